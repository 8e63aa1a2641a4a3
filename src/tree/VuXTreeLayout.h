#pragma once
// TVuXTreeLayout: where every row, cell and part of the main cell of a tree
// lies, for one viewport. The view keeps one for the screen; the tree printer
// can keep another for a page. Nothing else computes x or y.
//
// Call flow: changes mark the layout dirty (Invalidate); paint, hit tests and
// scrolling into view call Update first, which rebuilds the rows on screen
// from the top index and the columns from the header once. Rows are found by
// their visible index through the tree's cached numbering, so nothing here
// walks the whole tree: filling the rows costs the rows on screen.
//
// Coordinates are the viewport's: x = 0 is the left edge of the view (the
// gutter), y = 0 the top of the first row. Row rectangles span the whole
// viewport width; horizontal scrolling moves cells, not rows.
//
// Invariants (checked by CheckInvariants):
// - the rows read: fixed top rows, scrolled rows, fixed bottom rows;
// - row tops grow with the rows, with a 2-pixel gap after the fixed top rows,
//   and the fixed bottom rows end at the viewport's bottom;
// - columns are the visible sections in position order, fixed ones first.

#include "platform/core/Types.h"
#include "tree/TreeTypes.h"

#include <functional>
#include <vector>

class TCustomVuXTree;
class TVuXTreeItem;
class TVuXTreeCell;
class TVuHeaderSection;

enum TLayoutRowGroup { lrgFixedTop, lrgScrolled, lrgFixedBottom };

struct TLayoutRow {
  TVuXTreeItem* Item = nullptr;
  int Top = 0;
  int Height = 0;
  TLayoutRowGroup Group = lrgScrolled;
};

// A visible column: a section and its unscrolled edges in view coordinates.
struct TLayoutColumn {
  TVuHeaderSection* Section = nullptr;
  int Index = 0;  // the section's Index, which numbers the item cells
  int Left = 0;
  int Right = 0;
  bool Fixed = false;
};

// The parts of the main cell from its left edge (mirrored in a right-aligned
// view). A part without room is an empty rectangle.
struct TMainCellParts {
  TRect Content;     // the cell less its grid lines
  TRect Indent;      // indent adjustment, root column and the level columns
  int LinesStart = 0;   // just past the root column: where the level columns begin
  int ImagesStart = 0;  // just past the check box step: where the images begin
  TRect Button;      // the expand button's column
  TRect CheckBox;
  TRect Image2;      // the secondary image (Images2)
  TRect Image;       // the primary image (Images)
  TRect Text;        // the text, to the content's right edge
  int Level = 0;
  bool HasButton = false;
  bool HasCheckBox = false;
  bool HasImage2 = false;
  bool HasImage = false;
};

// One cell as painting and hit testing see it.
struct TLayoutCell {
  int Row = 0;                 // index among the rows on screen
  TVuXTreeItem* Item = nullptr;
  int Column = -1;             // the section's Index; -1 for the single cell without columns
  TRect Rect;                  // the whole cell (a joined area for its master)
  TRect Clip;                  // the part that may be painted
  bool Main = false;           // holds the tree structure
  bool Fixed = false;
  TVuXTreeCell* Cell = nullptr;  // the cell object (the master of a joined area), if made
};

// What lies at a point of the viewport.
struct TLayoutHit {
  int Row = -1;
  TVuXTreeItem* Item = nullptr;
  int Column = -1;
  TSTItemPart Part = ipOutside;
  TLayoutCell Cell;
};

class TVuXTreeLayout {
 public:
  explicit TVuXTreeLayout(TCustomVuXTree* Tree);

  TCustomVuXTree* Tree() const { return FTree; }

  // --- Viewport ----------------------------------------------------------------------------
  int ClientWidth() const { return FClientWidth; }
  int ClientHeight() const { return FClientHeight; }
  void SetClientSize(int Width, int Height);

  // --- Staleness ------------------------------------------------------------------------------
  enum : unsigned { lpRows = 1, lpColumns = 2 };
  void Invalidate(unsigned Parts) { FDirty |= Parts; }
  bool Dirty() const { return FDirty != 0; }
  // Brings the rows and the columns up to date.
  void Update();

  // --- Rows ------------------------------------------------------------------------------------
  int TopIndex() const { return FTopIndex; }
  int BottomIndex() const { return FBottomIndex; }
  // Clamps and stores the top index and refills the rows on screen.
  void ApplyTopIndex(int Value);
  // Stores a top index as it is (while a stored form is read).
  void StoreTopIndex(int Value) { FTopIndex = Value; }
  // The largest top index with which the last row is still reached.
  int MaxTopIndex() const;
  // Rows of the common height that fit (a part row counts) and that fit whole.
  int PageRowCount() const;
  int VisibleRowCount() const;
  // The topmost row for which Row is the last that fits, and the last row
  // that fits below Row.
  int TopIndexForBottom(int Row) const;
  int LastRowFromTop(int Row) const;
  // Flat index of the n-th displayable row (the flat count when past the end).
  int AllListIndexOfRow(int N) const;
  // Height of the last FixedBottomRowNum items of the flat list.
  int FixedBottomHeight() const;
  int BottomHeight() const { return FBottomHeight; }
  int RowHeightOf(const TVuXTreeItem* Item) const;

  int RowCount() const { return int(FRows.size()); }
  const TLayoutRow& Row(int I) const { return FRows[size_t(I)]; }
  const std::vector<TLayoutRow>& Rows() const { return FRows; }
  int ScrolledRowCount() const { return FScrolledCount; }
  int IndexOf(const TVuXTreeItem* Item) const;
  // Drops the rows on screen (an item on them is going); they are filled
  // again at the next update.
  void ClearRows() {
    FRows.clear();
    FScrolledCount = 0;
  }
  // The row's rectangle (empty outside the rows on screen).
  TRect RowRect(int I) const;
  // The row containing Y; -1 in the gap below the fixed top rows or below the rows.
  int RowAtY(int Y) const;
  int VisibleRowsHeight() const;

  // --- Horizontal ------------------------------------------------------------------------------
  int LeftPosition() const { return FLeftPosition; }
  void StoreLeftPosition(int Value) { FLeftPosition = Value; }
  // Width of the content: the sections' total with columns, else measured.
  int HRange() const { return FHRange; }
  void SetHRange(int Value) { FHRange = Value; }
  // Measures the widest displayable item for the layout without columns.
  void DefineHRange();
  // The largest horizontal offset.
  int MaxLeftPosition() const { return std::max(0, FHRange - FClientWidth); }

  // --- Columns --------------------------------------------------------------------------------
  bool HasColumns() const;
  const std::vector<TLayoutColumn>& Columns() const { return FColumns; }
  int GutterWidth() const { return FGutterWidth; }
  // Where scrolled cells start (gutter and fixed sections); the other edge
  // in a right-aligned view.
  int FixedEdge() const { return FFixedEdge; }
  bool RightAligned() const { return FRightAligned; }
  // The column of a section Index among the visible ones; -1 when hidden.
  int ColumnOf(int Index) const;

  // --- Cells ------------------------------------------------------------------------------------
  // The rectangle of a cell (a master's joined area) on row I.
  TRect CellRect(int I, int Column) const;
  // The single main cell of an item laid out without columns (or WholeLine).
  TRect WholeRowCellRect(int I) const;
  // The parts of the main cell within a cell rectangle.
  TMainCellParts MainCellParts(TVuXTreeItem* Item, const TRect& CellRect) const;
  // The cells of one row on screen, fixed columns first (see ForEachCell).
  void ForEachCellOfRow(int Row, const std::function<void(const TLayoutCell&)>& Visit) const;
  // Every cell of the rows on screen, row by row, fixed columns first. A
  // joined area comes once, with its master: on the master's row, or on the
  // first row on screen it covers when its master is above.
  void ForEachCell(const std::function<void(const TLayoutCell&)>& Visit) const;
  // Where the main text lies in its cell: as wide as the text, at the
  // content's near edge (the whole content for an empty text).
  TRect MainTextRect(const TLayoutCell& MainCell) const;
  // The row, cell and part under a point: the gutter, then the column by
  // section Index, then the bands of the main cell measured outwards from
  // its text (text, images, check box, button).
  TLayoutHit HitTest(TPoint P) const;

  // Empty when the structure is consistent, else what is wrong.
  String CheckInvariants() const;

 private:
  int FillVisibleList(int TopIndex);
  // Adds up to N rows from flat index Start, stopping before flat index Stop.
  int AddRows(int Start, int N, int Stop, TLayoutRowGroup Group, int& Total);
  void BuildColumns();
  void PlaceRows();
  TLayoutCell MakeCell(int Row, int Column, bool& Skip) const;
  void FineHitTest(TLayoutHit& Hit, const TLayoutCell& MainCell, int X) const;

  TCustomVuXTree* FTree;
  int FClientWidth = 0;
  int FClientHeight = 0;
  unsigned FDirty = lpRows | lpColumns;

  std::vector<TLayoutRow> FRows;
  int FTopIndex = 0;
  int FBottomIndex = 0;
  int FBottomHeight = 0;
  int FScrolledCount = 0;

  int FLeftPosition = 0;
  int FHRange = -1;

  std::vector<TLayoutColumn> FColumns;
  int FGutterWidth = 0;
  int FFixedEdge = 0;
  bool FRightAligned = false;
};
