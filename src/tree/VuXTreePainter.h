#pragma once
// Paints the view: background, the rows on screen with their cells, the row
// selection and focus, the gutter and the long grid lines. Everything is
// placed by the view's layout; painting computes no geometry of its own and
// walks only the rows on screen.

#include "platform/core/Types.h"
#include "tree/VuXTreeLayout.h"

class TCanvas;
class TBitmap;
class TCustomVuXTree;
class TVuXTreeView;

class TVuXTreePainter {
 public:
  TVuXTreePainter(TVuXTreeView& View, TCanvas& Canvas);
  // Paints what lies in Clip (client coordinates).
  void Paint(const TRect& Clip);
  // Paints one row of the layout (its cells, selection and focus).
  void PaintRow(int Row, const TRect& Clip);
  // Renders picture and gradient backgrounds into Bitmap for a view of that size.
  static void RenderBackground(TCustomVuXTree& Tree, TBitmap& Bitmap, int Width, int Height);

 private:
  void PaintBackground(const TRect& Clip);
  bool RowReaches(int Row, const TRect& Clip) const;
  void PaintCell(const TLayoutCell& Cell, int VisIndex, bool RowSelected);
  void RowSelectionFill(int Row, const TRect& ItemRect, bool Opaque);
  void RowFocusRect(int Row, const TRect& ItemRect);
  void LongVerticalLines(const TRect& Clip);
  TRect MarkRect(int Row, const TRect& ItemRect) const;

  TVuXTreeView& FView;
  TCanvas& FCanvas;
  TCustomVuXTree& FTree;
  TVuXTreeLayout& FLayout;
};
