/*
 * A header section that keeps its caption in its cell of row 0 and copies its alignment to its
 * cell in every row. When the cell is not there, it falls back to the base section's own storage.
 * Cells are found through the owning model's rows at the section's raw position.
 */
#include "header/VuXHeaderSection.h"

#include "header/VuXHeaderModel.h"

TVuXHeaderSection::TVuXHeaderSection(TVuXHeaderSections* ACollection)
    : TVuHeaderSection(ACollection) {}

TVuXHeaderModel* TVuXHeaderSection::XOwner() const {
  return static_cast<TVuXHeaderModel*>(Owner());
}

TVuXHeaderCell* TVuXHeaderSection::Cell(int ARowIndex) const {
  TVuXHeaderModel* h = XOwner();
  if (!h) return nullptr;
  TVuXHeaderCellRow* row = h->Rows(ARowIndex);
  // The raw position is used because rows index cells by raw position, the gutter included.
  return row ? row->RawCell(Collection()->RawPositionOf(this)) : nullptr;
}

String TVuXHeaderSection::GetText() const {
  if (TVuXHeaderCell* c = Cell(0)) return c->StoredText();
  return TVuHeaderSection::GetText();
}

void TVuXHeaderSection::StoreText(const String& Value) {
  if (TVuXHeaderCell* c = Cell(0)) c->SetStoredText(Value);
  else TVuHeaderSection::StoreText(Value);
}

void TVuXHeaderSection::SetTextValue(const String& Value) {
  // An unchanged caption stores nothing and repaints nothing.
  if (GetText() == Value) return;
  StoreText(Value);
  if (Style() == vuhsText) UpdateSection();
}

void TVuXHeaderSection::SetAlignment(TVuSAlignment Value) {
  if (TVuXHeaderModel* h = XOwner())
    for (int r = 0; r < h->RowCount(); ++r)
      if (TVuXHeaderCell* c = Cell(r)) c->SetAlignmentField(Value);
  TVuHeaderSection::SetAlignment(Value);
}

void TVuXHeaderSection::SetSortMode(TVuSSortMode Value) {
  // Switching sorting on from none starts on cell 0, and a cell already chosen is kept.
  if (Value == hsmNone) FSortedCellIndx = -1;
  else if (FSortedCellIndx == -1) FSortedCellIndx = 0;
  TVuHeaderSection::SetSortMode(Value);
}

void TVuXHeaderSection::UpdateSection() {
  TVuXHeaderModel* h = XOwner();
  // Repainting needs a visible section and an owner with a window.
  if (!h || !EffectiveVisible() || !h->HasWindow()) return;
  h->InvalidateSection(this);
}
