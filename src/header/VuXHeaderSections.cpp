/*
 * Keeps every header row's cells in step with the sections. The cell hooks mirror section inserts,
 * moves, clears and reversals on each row. InsertSection, DeleteSection and MoveSection wrap the
 * base operations in a header update and record the section numbers that the tree's handlers read.
 * Public numbers skip the gutter, except while streaming or while the gutter state is ignored.
 * Assign copies sections, row count, cell texts, alignments and blocks, and the "Cells" form
 * property sets the owner's stored row count before reading the cells.
 */
#include "header/VuXHeaderSections.h"

#include "header/VuXHeaderModel.h"
#include "platform/core/Filer.h"

#include <algorithm>

TVuXHeaderSections::TVuXHeaderSections(TVuXHeaderModel* AOwner) : TVuHeaderSections(AOwner) {}

TVuXHeaderModel* TVuXHeaderSections::XOwner() const { return static_cast<TVuXHeaderModel*>(FOwner); }

TVuHeaderSection* TVuXHeaderSections::CreateSection() { return new TVuXHeaderSection(this); }

int TVuXHeaderSections::GutterCount() const { return XOwner() ? XOwner()->SectionOffsetField() : 0; }

int TVuXHeaderSections::SectionOffset() const {
  // Form resources and files hold raw numbers.
  if (!XOwner() || FIgnoreGutterState || XOwner()->IsStreaming()) return 0;
  return GutterCount();
}

TVuXHeaderSection* TVuXHeaderSections::GetXSection(int Index) const {
  return static_cast<TVuXHeaderSection*>(Item(Index));
}

TVuXHeaderSection* TVuXHeaderSections::GetXSectionByPos(int Pos) const {
  return static_cast<TVuXHeaderSection*>(ItemByPos(Pos));
}

void TVuXHeaderSections::ClearSorting() {
  // Index 0 up to the list count minus 2: every section but the last raw
  // Index, which in the tree's header leaves the gutter out.
  for (int i = 0; i <= RawCount() - 2; ++i)
    if (TVuHeaderSection* s = Item(i)) s->FSortMode = hsmNone;
  FOwner->Invalidate();
}

// --- Cells in step with the sections -----------------------------------------------------------------

void TVuXHeaderSections::CellsInserted(int RawPos, TVuHeaderSection* Section) {
  for (int r = 0; r < XOwner()->RowCount(); ++r)
    XOwner()->Rows(r)->InsertCell(RawPos, static_cast<TVuXHeaderSection*>(Section), false);
  // Once every row has its new cell, blocks that span the new position are widened over it.
  XOwner()->WidenBlocksOver(RawPos);
}

void TVuXHeaderSections::CellsMoved(int RawFrom, int RawTo) {
  for (int r = 0; r < XOwner()->RowCount(); ++r) XOwner()->Rows(r)->Move(RawFrom, RawTo);
}

void TVuXHeaderSections::ClearCells() {
  for (int r = 0; r < XOwner()->RowCount(); ++r) XOwner()->Rows(r)->Clear();
}

void TVuXHeaderSections::ReverseCells(int FirstRaw) {
  for (int r = 0; r < XOwner()->RowCount(); ++r) {
    TVuXHeaderCellRow* row = XOwner()->Rows(r);
    // Pairs are swapped from both ends inward, e.g. FirstRaw 1 with 5 cells swaps 1 with 4 and 2
    // with 3, leaving cell 0 in place.
    for (int a = FirstRaw, b = row->RawCount() - 1; a < b; ++a, --b) row->Exchange(a, b);
  }
}

// --- Structural operations -------------------------------------------------------------------------------

TVuHeaderSection* TVuXHeaderSections::InsertSection(int AColumnIndex) {
  // This is read before the lock below opens its own update, and only an already open update gets
  // DoSectionCreate from here.
  const bool outerUpdate = FOwner->UpdateCount() > 0;
  // The number is recorded before the update ends, where the notices that
  // read it fire.
  THeaderUpdate lock(FOwner);
  TVuHeaderSection* s = TVuHeaderSections::InsertSection(AColumnIndex);
  // The recorded number is the raw position, so it counts the gutter.
  XOwner()->SetAddedSectionNum(RawPositionOf(s));
  if (outerUpdate) FOwner->DoSectionCreate(s);
  return s;
}

void TVuXHeaderSections::DeleteSection(TVuHeaderSection* Section) {
  const int raw = RawPositionOf(Section);
  // The number is set before the check, so an invalid section leaves -1 recorded when the
  // exception is thrown.
  XOwner()->SetDelSectionNum(raw >= 0 ? Section->Index() : -1);
  if (raw < 0) throw EVuHeaderError("Invalid section");
  THeaderUpdate lock(FOwner);
  // Each row deletes its cell, splitting that cell's block, before the base class removes the
  // section.
  for (int r = 0; r < XOwner()->RowCount(); ++r) XOwner()->Rows(r)->Delete(raw);
  TVuHeaderSections::DeleteSection(Section);
}

void TVuXHeaderSections::MoveSection(TVuHeaderSection* Section, int NewPos) {
  if (RawPositionOf(Section) < 0) return;
  const int p = Section->Position();
  // Locked sections and targets past the last public position are refused.
  if (NewPos >= Count() || Section->Locked()) return;
  // The target is kept right of the fixed columns, e.g. NewPos 0 with two fixed columns becomes 2;
  // if that is the current position, nothing happens.
  int q = std::max(NewPos, FOwner->FixedColNum());
  if (q == p || q >= Count()) return;
  THeaderUpdate lock(FOwner);
  TVuXHeaderModel* h = XOwner();
  const THeaderNumbering num = Numbering();
  // Blocks wider than one column are cut where the column leaves and where
  // it arrives.
  for (int r = 0; r < h->RowCount(); ++r)
    for (int col : {p, q})
      if (TVuXHeaderCell* c = h->Rows(r)->Cell(col); c && !c->IsSingle() && c->JointMaster()->JointColumnCount() > 1)
        c->SmartSplit();
  RawMove(num.PublicToRaw(p), num.PublicToRaw(q));
  // Equal captions are rejoined at the old place and at the new one with its neighbours, q-1 to
  // q+1 clamped to the public range.
  h->RejoinEqualCaptions(p);
  for (int c = std::max(0, q - 1); c <= std::min(Count() - 1, q + 1); ++c) h->RejoinEqualCaptions(c);
  // The move notice gets raw positions.
  FOwner->DoSectionMove(Section, num.PublicToRaw(p), num.PublicToRaw(q));
  FOwner->Invalidate();
}

void TVuXHeaderSections::Clear() {
  if (FIgnoreGutterState || FOwner->IsStreaming()) {
    ClearForReading();
    return;
  }
  // One by one from the last, so that the gutter stays and the tree hears
  // of every deletion.
  THeaderUpdate lock(FOwner);
  while (RawCount() > GutterCount()) DeleteSection(RawItemByPos(RawCount() - 1));
}

void TVuXHeaderSections::Assign(TPersistent* Source) {
  auto* src = dynamic_cast<TVuXHeaderSections*>(Source);
  if (!src) {
    TVuHeaderSections::Assign(Source);
    return;
  }
  // Assigning to itself would clear the source before copying.
  if (src == this) return;
  THeaderUpdate lock(FOwner);
  TVuXHeaderModel* h = XOwner();
  TVuXHeaderModel* sh = src->XOwner();
  ClearForReading();
  CopySections(*src);
  // The row count is matched before texts are copied; cells past the shorter row are left as they
  // are.
  h->SetRowCount(sh->RowCount());
  for (int r = 0; r < std::min(h->RowCount(), sh->RowCount()); ++r) {
    TVuXHeaderCellRow* to = h->Rows(r);
    TVuXHeaderCellRow* from = sh->Rows(r);
    for (int c = 0; c < std::min(to->RawCount(), from->RawCount()); ++c) {
      to->RawCell(c)->SetStoredText(from->RawCell(c)->StoredText());
      to->RawCell(c)->SetAlignmentField(from->RawCell(c)->Alignment());
    }
  }
  // Blocks are joined last, from the source's masters, once all texts are in place.
  h->JoinStoredBlocks(sh->MasterBlocks());
  if (FOwner->StickySections()) FOwner->MarkStickySections();
  FOwner->Invalidate();
}

VU_IMPLEMENT_CLASS(TVuXHeaderSections, TVuHeaderSections, b) { (void)b; }

void TVuXHeaderSections::DefineProperties(TFiler* Filer) {
  TVuHeaderSections::DefineProperties(Filer);
  Filer->DefineBinaryProperty(
      QStringLiteral("Cells"),
      [this](TStream& Stream) {
        // Inside a tree the row count was stored with the tree, before the cells.
        const int rows = XOwner()->StoredRowCount();
        // Rows are created before the records are read, so that ReadCells finds one row for each
        // stored row.
        XOwner()->SetRowCount(rows);
        ReadCells(Stream, rows);
      },
      [this](TStream& Stream) { WriteCells(Stream); }, true);
}
