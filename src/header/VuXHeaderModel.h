#pragma once
// TVuXHeaderModel: the non-visual part of the multi-row header. On top of the
// sections it owns the rows of header cells, their heights and the section
// offset that hides leading sections from the public numbering.
// TVuXTreeHeaderModel is the tree's header: one hidden gutter section whose
// cell spans every row.

#include "header/VuHeaderModel.h"
#include "header/VuXHeaderCellRow.h"
#include "header/VuXHeaderSections.h"

// A stored block: master cell's place and spans, as read before re-joining.
struct TVuStoredJoin {
  int Row, RawColumn, RowCount, ColumnCount;
};

class TVuXHeaderModel : public TVuHeaderModel {
 public:
  explicit TVuXHeaderModel(TComponent* AOwner, int ASectionOffset = 0);
  ~TVuXHeaderModel() override;

  TVuXHeaderSections* Sections() const { return static_cast<TVuXHeaderSections*>(FSections.get()); }
  // Hidden leading sections (the gutter); the numbering may ignore it, see
  // TVuXHeaderSections::SectionOffset.
  int SectionOffsetField() const { return FSectionOffset; }
  // Locked columns counted with the hidden leading sections (the tree's
  // FixedColNum): 0 leaves even the gutter free to scroll.
  int RawFixedColNum() const { return FixedColNum() + FSectionOffset; }
  void SetRawFixedColNum(int Value);

  // --- Rows ---------------------------------------------------------------------------------------
  int RowCount() const { return FRowsList.Count(); }
  // The row count the stored cells were written with: the owner's stored
  // value when it supplies one (the tree keeps HeaderRowCount), else RowCount.
  int StoredRowCount() const { return OnStoredRowCount ? OnStoredRowCount() : RowCount(); }
  std::function<int()> OnStoredRowCount;
  virtual void SetRowCount(int Value);
  int RowHeight() const { return FRowHeight; }
  void SetRowHeight(int Value);
  TVuXHeaderCellRow* Rows(int AIndex) const;
  const TPyxObjectList& RowsList() const { return FRowsList; }
  int RowIndexOf(const TVuXHeaderCellRow* Row) const;
  int CalcHeaderHeight() const;
  void AdjustHeight() override;

  // --- Geometry --------------------------------------------------------------------------------
  // Column of the section with this Index (public) over the full height.
  TRect GetSectionRect(int SectionNum) const;
  // Rectangle of the block covering the cell at a row and public column.
  TRect CellRect(int ARow, int AColumn) const;
  // Row and public column of the point (header coordinates after scrolling);
  // false when no cell is there.
  bool CellAt(int X, int Y, int& ARow, int& AColumn) const;
  int ElasticWidth() const override;

  // --- Cells ----------------------------------------------------------------------------------------
  void RejoinEqualCaptions(int AColumn);
  // Joins every block whose master fits, linking its slaves again; cells of
  // blocks that no longer fit stay single.
  void JoinStoredBlocks(const std::vector<TVuStoredJoin>& Blocks);
  std::vector<TVuStoredJoin> MasterBlocks() const;
  // A column inserted between two cells of one block becomes part of it,
  // so that the block still covers a rectangle of slaves.
  void WidenBlocksOver(int RawColumn);

  // --- What the tree reads in its section handlers -------------------------------------------------
  int DelSectionNum() const { return FDelSectionNum; }
  void SetDelSectionNum(int Value) { FDelSectionNum = Value; }
  int AddedSectionNum() const { return FAddedSectionNum; }
  void SetAddedSectionNum(int Value) { FAddedSectionNum = Value; }

  // Empty when numbering, rows and blocks are consistent, else what is wrong.
  String CheckInvariants() const;

 protected:
  void Loaded() override;

  TPyxObjectList FRowsList;
  int FRowHeight = 19;
  int FSectionOffset;
  int FDelSectionNum = -1;
  int FAddedSectionNum = -1;

 private:
  void AppendRow();
};

class TVuXTreeHeaderModel : public TVuXHeaderModel {
 public:
  explicit TVuXTreeHeaderModel(TComponent* AOwner);
  TVuXHeaderSection* GutterSection() const;
  void SetRowCount(int Value) override;
  // Joins the gutter's row-0 cell over all rows.
  void JoinGutter();

 protected:
  void Loaded() override;
};
