#pragma once
// TVuXHeaderCell: one cell of a header row. Every row holds one cell per
// section, in the sections' list order; cells join into rectangular blocks
// painted as one by their top-left cell, the master.

#include "cells/VuXBaseCell.h"
#include "header/HeaderTypes.h"

class TVuXHeaderCellRow;
class TVuXHeaderSection;
class TVuXHeaderModel;

class TVuXHeaderCell : public TVuXBaseCell {
 public:
  TVuXHeaderCell(TVuXHeaderCellRow* AOwner, TVuXHeaderSection* ASection);
  ~TVuXHeaderCell() override;

  TVuXHeaderCellRow* Owner() const { return FRow; }
  TVuXHeaderModel* Header() const;
  TVuXHeaderSection* HeaderSection() const { return FHeaderSection; }
  TVuXHeaderCell* JointMaster() const { return static_cast<TVuXHeaderCell*>(ActualCell()); }

  // Public column of the cell (the section's position; the gutter's is -1).
  int GetIndex() const override;
  // Row of the effective master.
  int GetRowIndex() const override;
  // Raw list position in its row and the row's own place.
  int RawColumn() const;
  int OwnRowIndex() const;

  void Join(int ARowCount, int AColumnCount) override;
  void Split() override;
  // Leaves its block, keeping as much of the block as possible.
  void SmartSplit();

  TVuSAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TVuSAlignment Value);
  // Without the repaint (stream readers, Assign, the section's alignment).
  void SetAlignmentField(TVuSAlignment Value) { FAlignment = Value; }
  bool Dithered() const { return FDithered; }
  void SetDithered(bool Value) { FDithered = Value; }
  int XOffset() const { return FXOffset; }
  void SetXOffset(int Value) { FXOffset = Value; }
  int Tag() const { return FTag; }
  void SetTag(int Value) { FTag = Value; }

  // Geometry in header coordinates (before horizontal scrolling).
  int Left() const;
  int Width() const;
  int Height() const;
  int Top() const;
  int Bottom() const { return Top() + Height(); }

 private:
  friend class TVuXHeaderCellRow;
  friend class TVuXHeaderModel;
  using TVuXBaseCell::BecomeMaster;
  using TVuXBaseCell::LinkToMaster;
  void Repaint() const;
  void SetMasterSpans(int ARowCount, int AColumnCount);

  TVuXHeaderCellRow* FRow;
  TVuXHeaderSection* FHeaderSection;
  TVuSAlignment FAlignment = hsaLeft;
  bool FDithered = false;
  int FXOffset = 0;
  int FTag = 0;
};
