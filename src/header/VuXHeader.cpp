/*
 * Builds the multi-row header controls over a TVuXHeaderModel, creating one when none is passed.
 * The tree header passes its own model and locks that model's gutter section. Fixed columns,
 * height and measuring defer to the model and its rows.
 */
#include "header/VuXHeader.h"

#include "header/VuXHeaderCell.h"

#include <algorithm>

VU_IMPLEMENT_CLASS(TVuXCustomHeader, TCustomVuHeader, b) { (void)b; }
VU_IMPLEMENT_CLASS(TVuXTreeHeader, TVuXCustomHeader, b) { (void)b; }

TVuXCustomHeader::TVuXCustomHeader(TComponent* AOwner, TVuXHeaderModel* AModel, TVuCreating C)
    : TCustomVuHeader(AOwner, AModel ? AModel : new TVuXHeaderModel(AOwner), C) {}

void TVuXCustomHeader::SetFixedColNum(int Value) {
  // The value is clamped to the public count: with 5 sections, 9 becomes 5.
  Value = std::clamp(Value, 0, Sections()->Count());
  if (Value == FixedColNum()) return;
  Model()->SetFixedColNum(Value);
}

void TVuXCustomHeader::AdjustHeight() {
  // The rows decide the height; the model spreads a new height over its rows.
  if (LockHeight() || !HandleAllocated()) return;
  SetClientSize(ClientWidth(), CalcHeaderHeight());
}

TVuXTreeHeader::TVuXTreeHeader(TComponent* AOwner, TVuCreating C)
    : TVuXCustomHeader(AOwner, new TVuXTreeHeaderModel(AOwner), C) {
  GutterSection()->SetAllowClick(false);
  // A raw fixed count of 1 locks the gutter, which precedes every public section.
  Model()->SetRawFixedColNum(1);
}

int TVuXCustomHeader::MeasureSectionWidth(TVuHeaderSection* Section, int* TextWidth,
                                          int* SectionHeight) {
  auto* xs = static_cast<TVuXHeaderSection*>(Section);
  // The section is measured with the longest caption of its rows and that
  // cell's alignment.
  String longest = xs->Text();
  TVuSAlignment alignment = xs->Alignment();
  if (TVuXHeaderCell* first = xs->Cell(0)) alignment = first->Alignment();
  for (int row = 1; row < RowCount(); ++row) {
    TVuXHeaderCell* cell = xs->Cell(row);
    // Captions are compared by character count: "Name" loses to "Full name", whose alignment is
    // then used.
    if (cell && cell->Text().size() > longest.size()) {
      longest = cell->Text();
      alignment = cell->Alignment();
    }
  }
  int height = 0;
  const int width = MeasureSection(Section, longest, alignment, TextWidth, &height);
  // Example: a measured height of 18 with 3 rows reports 54.
  if (SectionHeight) *SectionHeight = height * RowCount();
  return width;
}
