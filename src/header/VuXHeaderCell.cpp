/*
 * Answers a header cell's numbering and geometry from its row, its section and its block master.
 * Columns come from the cell's list position in its row, and rows from the master. Widths and
 * heights are summed over the block's span.
 */
#include "header/VuXHeaderCell.h"

#include "header/VuXHeaderModel.h"

TVuXHeaderCell::TVuXHeaderCell(TVuXHeaderCellRow* AOwner, TVuXHeaderSection* ASection)
    : TVuXBaseCell(AOwner), FRow(AOwner), FHeaderSection(ASection) {}

// The row takes a cell out of its block before freeing it; the base
// destructor unlinks whatever is left.
TVuXHeaderCell::~TVuXHeaderCell() = default;

TVuXHeaderModel* TVuXHeaderCell::Header() const { return FRow ? FRow->Owner() : nullptr; }

int TVuXHeaderCell::RawColumn() const { return FRow ? FRow->IndexOf(this) : -1; }

int TVuXHeaderCell::OwnRowIndex() const { return FRow ? FRow->RowIndex() : -1; }

int TVuXHeaderCell::GetIndex() const {
  TVuXHeaderModel* h = Header();
  // Without a model, the raw column is returned unchanged.
  return h ? h->Sections()->Numbering().RawToPublic(RawColumn()) : RawColumn();
}

// Every cell of a block reports the master's row, so the whole block shares one Top.
int TVuXHeaderCell::GetRowIndex() const { return JointMaster()->OwnRowIndex(); }

void TVuXHeaderCell::Repaint() const {
  // Invalidation is skipped while the model is being destroyed.
  if (TVuXHeaderModel* h = Header(); h && !h->ComponentState().Contains(csDestroying)) h->Invalidate();
}

void TVuXHeaderCell::SetAlignment(TVuSAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  if (FHeaderSection) FHeaderSection->UpdateSection();
}

int TVuXHeaderCell::Left() const { return FHeaderSection ? FHeaderSection->Left() : 0; }

int TVuXHeaderCell::Width() const {
  // Hidden sections inside a block still widen it.
  if (!FRow || !FHeaderSection) return 0;
  const int span = IsSingle() ? 1 : JointMaster()->JointColumnCount();
  const int first = RawColumn();
  int w = 0;
  // Example: a span of 3 over widths 50, 30 and 70 gives 150. The span is clipped at the row's
  // cell count.
  for (int c = first; c < first + span && c < FRow->RawCount(); ++c)
    if (TVuXHeaderCell* cell = FRow->RawCell(c); cell->FHeaderSection) w += cell->FHeaderSection->Width();
  return w;
}

int TVuXHeaderCell::Height() const {
  TVuXHeaderModel* h = Header();
  if (!h) return 0;
  const TVuXHeaderCell* m = JointMaster();
  const int first = m->OwnRowIndex();
  const int span = m->IsSingle() ? 1 : m->JointRowCount();
  int height = 0;
  // Rows are summed from the master's row over its row span, clipped at RowCount; two rows of 20
  // give 40.
  for (int r = first; r < first + span && r < h->RowCount(); ++r) height += h->Rows(r)->Height();
  return height;
}

int TVuXHeaderCell::Top() const {
  TVuXHeaderModel* h = Header();
  if (!h) return 0;
  int top = 0;
  // Sums the heights of all rows above the master's row.
  for (int r = 0; r < GetRowIndex(); ++r) top += h->Rows(r)->Height();
  return top;
}
