#pragma once
// TVuXHeaderCellRow: one row of the multi-row header. Cell numbers are public
// (Cell(-1) is the gutter's cell in the tree's header); InsertCell and Delete
// take raw list positions.

#include "cells/VuXBaseCell.h"
#include "header/VuXHeaderCell.h"

class TVuXHeaderCellRow : public TVuXBaseCellRow {
 public:
  TVuXHeaderCellRow(TVuXHeaderModel* AOwner, int AHeight);
  ~TVuXHeaderCellRow() override;

  TVuXHeaderModel* Owner() const { return FOwner; }
  TVuXHeaderCell* Cell(int AIndex) const;
  TVuXHeaderCell* RawCell(int ARaw) const;
  int Count() const;
  int RawCount() const { return TPyxObjectList::Count(); }
  int Height() const { return FComplexHeight; }
  void SetHeight(int Value) { FComplexHeight = Value; }
  int RowIndex() const;

  TVuXHeaderCell* InsertCell(int AIndex, TVuXHeaderSection* AHeaderSection, bool Convert);
  // Takes the cell out of its block first, keeping what can be kept.
  void Delete(Integer AIndex) override;
  void Clear() override;

 private:
  TVuXHeaderModel* FOwner;
  int FComplexHeight;
};
