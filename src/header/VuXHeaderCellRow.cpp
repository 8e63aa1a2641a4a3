/*
 * Keeps one header row as a list of cells indexed by raw section position, translating public
 * column numbers through the owner's section numbering when there is an owner. Removing one cell,
 * or the whole row, first calls SmartSplit on any cell in a multi-cell block, so the block is
 * shortened instead of keeping a cell that is gone.
 */
#include "header/VuXHeaderCellRow.h"

#include "header/VuXHeaderModel.h"

TVuXHeaderCellRow::TVuXHeaderCellRow(TVuXHeaderModel* AOwner, int AHeight)
    : FOwner(AOwner), FComplexHeight(AHeight) {}

TVuXHeaderCellRow::~TVuXHeaderCellRow() {
  // Blocks reaching into this row are shortened rather than dissolved.
  for (int i = 0; i < RawCount(); ++i)
    if (TVuXHeaderCell* c = RawCell(i); c && !c->IsSingle()) c->SmartSplit();
  Clear();
}

TVuXHeaderCell* TVuXHeaderCellRow::RawCell(int ARaw) const {
  if (ARaw < 0 || ARaw >= RawCount()) return nullptr;
  return static_cast<TVuXHeaderCell*>(Get(ARaw));
}

TVuXHeaderCell* TVuXHeaderCellRow::Cell(int AIndex) const {
  // Without an owner the public number is used as the raw position.
  return RawCell(FOwner ? FOwner->Sections()->Numbering().PublicToRaw(AIndex) : AIndex);
}

int TVuXHeaderCellRow::Count() const {
  return FOwner ? FOwner->Sections()->Numbering().PublicCount(RawCount()) : RawCount();
}

int TVuXHeaderCellRow::RowIndex() const { return FOwner ? FOwner->RowIndexOf(this) : -1; }

TVuXHeaderCell* TVuXHeaderCellRow::InsertCell(int AIndex, TVuXHeaderSection* AHeaderSection, bool) {
  auto* cell = new TVuXHeaderCell(this, AHeaderSection);
  // Any position outside the list, negative ones included, appends the cell at the end.
  if (AIndex < 0 || AIndex >= RawCount()) Add(cell);
  else Insert(AIndex, cell);
  return cell;
}

void TVuXHeaderCellRow::Delete(Integer AIndex) {
  if (TVuXHeaderCell* c = RawCell(AIndex); c && !c->IsSingle()) c->SmartSplit();
  TVuXBaseCellRow::Delete(AIndex);
}

void TVuXHeaderCellRow::Clear() { TVuXBaseCellRow::Clear(); }
