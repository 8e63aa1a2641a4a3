/*
 * Holds the header's rows of cells beside its sections, keeps the header height equal to the row
 * heights, and maps rows and columns to rectangles and points back to cells in scrolled header
 * coordinates. The row list owns its rows and frees them on clear; AppendRow gives each new row
 * one cell per raw section. Shrinking the row count splits the blocks that reach into the rows
 * being removed before those rows go. The tree subclass adds one gutter section at raw position 0.
 * Outside streaming, and again after loading, it joins the gutter's row-0 cell over all rows.
 */
#include "header/VuXHeaderModel.h"

#include <algorithm>

TVuXHeaderModel::TVuXHeaderModel(TComponent* AOwner, int ASectionOffset)
    : TVuHeaderModel(AOwner, true), FSectionOffset(ASectionOffset) {
  SetSections(new TVuXHeaderSections(this));
  FRowsList.SetAutoClearObjects(true);
  // A header starts with one row, and SetRowCount refuses values below 1, so it keeps at least
  // one.
  AppendRow();
  SetHeight(CalcHeaderHeight());
}

TVuXHeaderModel::~TVuXHeaderModel() {
  TComponent::Destroying();
  // Cells go before their sections.
  FSections->ClearForReading();
  FRowsList.Clear();
}

TVuXHeaderCellRow* TVuXHeaderModel::Rows(int AIndex) const {
  if (AIndex < 0 || AIndex >= RowCount()) return nullptr;
  return static_cast<TVuXHeaderCellRow*>(FRowsList.Get(AIndex));
}

int TVuXHeaderModel::RowIndexOf(const TVuXHeaderCellRow* Row) const {
  return FRowsList.IndexOf(const_cast<TVuXHeaderCellRow*>(Row));
}

void TVuXHeaderModel::AppendRow() {
  auto* row = new TVuXHeaderCellRow(this, FRowHeight);
  FRowsList.Add(row);
  for (int c = 0; c < FSections->RawCount(); ++c)
    row->InsertCell(c, static_cast<TVuXHeaderSection*>(FSections->RawItemByPos(c)), false);
}

void TVuXHeaderModel::SetRowCount(int Value) {
  // Zero or a negative count is ignored, as is the current count.
  if (Value < 1 || Value == RowCount()) return;
  // Rows from Value on go, the lowest first: each shortens the blocks that
  // reach into it before it leaves the list.
  while (RowCount() > Value) {
    // Rows(Value) is always the first surplus row because each pass deletes it: going from 4 rows
    // to 2 deletes index 2 twice, the second time the former row 3.
    TVuXHeaderCellRow* row = Rows(Value);
    for (int i = 0; i < row->RawCount(); ++i)
      if (TVuXHeaderCell* c = row->RawCell(i); !c->IsSingle()) c->SmartSplit();
    FRowsList.Delete(Value);
  }
  while (RowCount() < Value) AppendRow();
  SetHeight(CalcHeaderHeight());
  Invalidate();
}

void TVuXHeaderModel::SetRowHeight(int Value) {
  FRowHeight = Value;
  for (int r = 0; r < RowCount(); ++r) Rows(r)->SetHeight(Value);
  // The height is the product here, e.g. 19 with 3 rows gives 57.
  SetHeight(Value * RowCount());
  Invalidate();
}

void TVuXHeaderModel::SetRawFixedColNum(int Value) {
  // The value is clamped to 0..raw section count and the gutter offset is then taken off, so with
  // offset 1 a raw value of 3 sets FixedColNum to 2.
  Value = std::clamp(Value, 0, FSections->RawCount());
  TVuHeaderModel::SetFixedColNum(Value - FSectionOffset);
}

int TVuXHeaderModel::CalcHeaderHeight() const {
  int h = 0;
  for (int r = 0; r < RowCount(); ++r) h += Rows(r)->Height();
  return h;
}

void TVuXHeaderModel::AdjustHeight() {
  if (LockHeight()) return;
  SetHeight(CalcHeaderHeight());
  // The shared height is the integer mean, e.g. rows of 20, 20 and 21 sum to 61 and give 61 / 3 =
  // 20, which every row then takes.
  FRowHeight = RowCount() > 0 ? Height() / RowCount() : Height();
  for (int r = 0; r < RowCount(); ++r) Rows(r)->SetHeight(FRowHeight);
  TVuHeaderModel::AdjustHeight();
}

int TVuXHeaderModel::ElasticWidth() const {
  int e = TVuHeaderModel::ElasticWidth();
  // The gutter is not elastic; without right alignment it also takes room
  // from the elastic sections.
  if (!RightAlignedOrder())
    for (int i = 0; i < FSectionOffset && i < FSections->RawCount(); ++i)
      if (TVuHeaderSection* g = FSections->RawItemByPos(i); g->EffectiveVisible() && g->Resizable())
        e -= g->Width();
  return e;
}

TRect TVuXHeaderModel::GetSectionRect(int SectionNum) const {
  TVuHeaderSection* s = FSections->Item(SectionNum);
  if (!s) return TRect();
  // Locked sections do not scroll, so only unlocked ones are shifted by LeftPos.
  const int shift = s->Locked() ? 0 : LeftPos();
  return TRect(s->Left() - shift, 0, s->Right() - shift, Height());
}

TRect TVuXHeaderModel::CellRect(int ARow, int AColumn) const {
  TVuXHeaderCellRow* row = Rows(ARow);
  TVuXHeaderCell* cell = row ? row->Cell(AColumn) : nullptr;
  if (!cell) return TRect();
  // Left edge, width and height come from the block's master, so every cell of a block reports the
  // block's width.
  TVuXHeaderCell* m = cell->JointMaster();
  TVuHeaderSection* s = m->HeaderSection();
  int top = 0;
  for (int r = 0; r < ARow; ++r) top += Rows(r)->Height();
  int left, right;
  // In right-aligned order the block grows leftward from the master section's right edge.
  if (!RightAlignedOrder()) {
    left = s->Left();
    right = left + m->Width();
  } else {
    right = s->Right();
    left = right - m->Width();
  }
  const int shift = s->Locked() ? 0 : LeftPos();
  return TRect(left - shift, top, right - shift, top + m->Height());
}

bool TVuXHeaderModel::CellAt(int X, int Y, int& ARow, int& AColumn) const {
  int top = 0;
  ARow = -1;
  for (int r = 0; r < RowCount(); ++r) {
    // Rows are stacked from 0 downward; a Y above 0 or at or below the total height leaves ARow at
    // -1.
    if (Y >= top && Y < top + Rows(r)->Height()) ARow = r;
    top += Rows(r)->Height();
  }
  if (ARow < 0) return false;
  const THeaderNumbering num = FSections->Numbering();
  // Sections are scanned in raw order and the first visible one containing X wins. Its raw
  // position becomes a public column, so in the tree's header the gutter reports -1.
  for (int raw = 0; raw < FSections->RawCount(); ++raw) {
    TVuHeaderSection* s = FSections->RawItemByPos(raw);
    const int shift = s->Locked() ? 0 : LeftPos();
    if (s->EffectiveVisible() && X >= s->Left() - shift && X < s->Right() - shift) {
      AColumn = num.RawToPublic(raw);
      return true;
    }
  }
  return false;
}

void TVuXHeaderModel::Loaded() {
  TVuHeaderModel::Loaded();
  // Blocks are joined only after the base class has finished loading, using the masters the cells
  // recorded.
  JoinStoredBlocks(MasterBlocks());
}

// --- The tree's header ------------------------------------------------------------------------------

TVuXTreeHeaderModel::TVuXTreeHeaderModel(TComponent* AOwner) : TVuXHeaderModel(AOwner, 1) {
  // The one gutter section is added after the base constructor has built the first row;
  // GutterSection reads it back at raw position 0.
  FSections->AddSection();
}

TVuXHeaderSection* TVuXTreeHeaderModel::GutterSection() const {
  return static_cast<TVuXHeaderSection*>(FSections->RawItemByPos(0));
}

void TVuXTreeHeaderModel::JoinGutter() {
  // Needs at least two rows, since with one row the cell already covers the full height.
  if (RowCount() >= 2 && GutterSection())
    if (TVuXHeaderCell* c = GutterSection()->Cell(0)) c->Join(RowCount(), 1);
}

void TVuXTreeHeaderModel::SetRowCount(int Value) {
  TVuXHeaderModel::SetRowCount(Value);
  // While streaming, the join waits for Loaded, after the cells have been read.
  if (!IsStreaming()) JoinGutter();
}

void TVuXTreeHeaderModel::Loaded() {
  TVuXHeaderModel::Loaded();
  JoinGutter();
}
