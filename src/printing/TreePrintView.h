#pragma once
// TVuXTreePrintView: what the tree printer needs of a tree's view to put it
// on paper: how high an item's row is, how a row is painted into a
// rectangle, how high the header is and how one header cell is painted.
// The tree printer paginates with these and nothing else, so it never
// computes a row's geometry or draws a cell itself.
//
// This implementation paints plainly from the item model (row heights from
// the items, cell texts, column lefts and widths from the header sections,
// header cells as framed captions). The view's layout and row painting and
// the header control's cell painting replace the bodies of RowHeight,
// PaintRow, HeaderHeight and PaintHeaderCell when they exist; the callers
// stay as they are.
//
// Coordinates are the tree's screen pixels: the page canvas maps them onto
// the printed page.

#include "platform/core/Types.h"
#include "platform/graphics/Colors.h"

#include <memory>

class TCanvas;
class TFont;
class TCustomVuXTree;
class TVuXTreeItem;
class TVuXHeaderCell;

// The look a printed tree takes beyond what the tree itself holds (the
// settings the tree printer gives its hidden copy that the tree cannot take
// yet). With PrintAsIs it describes the tree as it is.
struct TVuXTreePrintLook {
  bool Striped = false;
  TColor StripedEvenColor = clBtnHighlight;
  TColor StripedOddColor = clBtnShadow;
  TColor HorzLinesColor = clBtnFace;
  TColor VertLinesColor = clBtnFace;
  TColor HeaderColor = clBtnFace;
  bool HeaderFlat = false;
  bool HeaderWrapCaptions = false;
  // The header's font; nullptr: the tree's font.
  std::shared_ptr<TFont> HeaderFont;
  // The header's height; 0: the sum of its rows' heights.
  int HeaderHeight = 0;
};

class TVuXTreePrintView {
 public:
  TVuXTreePrintView(TCustomVuXTree* Tree, TVuXTreePrintLook Look);
  virtual ~TVuXTreePrintView();
  TCustomVuXTree* Tree() const { return FTree; }
  const TVuXTreePrintLook& Look() const { return FLook; }

  // The height of the item's row as the view lays it out.
  virtual int RowHeight(TVuXTreeItem* Item);
  // Paints the item's row into Rect: background, cells of the visible
  // columns from the left edge of the tree, grid lines. Nothing is drawn
  // right of Rect.Right. RowNumber counts the printed rows from 0 (stripes).
  virtual void PaintRow(TCanvas* Canvas, TVuXTreeItem* Item, int RowNumber, const TRect& Rect);
  // The header's height over all its rows.
  virtual int HeaderHeight();
  // Paints one header cell (a joined block whole) into Rect.
  virtual void PaintHeaderCell(TCanvas* Canvas, TVuXHeaderCell* Cell, const TRect& Rect);
  // The width of the gutter left of the first column.
  virtual int GutterWidth();

 private:
  // The left edge and width of the block a cell starts (a joined master
  // spans its columns), in the row's coordinates.
  void PaintCell(TCanvas* Canvas, TVuXTreeItem* Item, int Column, const TRect& Rect);
  TCustomVuXTree* FTree;
  TVuXTreePrintLook FLook;
};
