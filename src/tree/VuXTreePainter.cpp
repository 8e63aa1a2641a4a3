/*
 * Paints the tree view onto a canvas, taking every position from the view's layout and every item,
 * cell and setting from the tree. Paint fills the background, paints each layout row that meets
 * the clip, draws every row's gutter, and then carries the vertical grid lines on below the last
 * row. PaintRow fills the row selection, paints each cell through PaintCell, draws the focus
 * rectangle and raises the post-draw event. The static RenderBackground prepares a bitmap for
 * gradient and picture kinds, which PaintBackground copies to the canvas, asking the view to
 * rebuild it when it is smaller than the client area.
 */
#include "tree/VuXTreePainter.h"

#include "cells/CellPainting.h"
#include "cells/VuXCellStyle.h"
#include "cells/VuXTreeCell.h"
#include "header/VuXHeader.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Effects.h"
#include "platform/graphics/Themes.h"
#include "tree/VuXTree.h"
#include "tree/VuXTreeView.h"

#include <cmath>

namespace {
// Sets every other pixel from X1 up to, but not including, X2, swapping the ends first so a
// reversed range works. The start is shifted by the parity of X1 and Y so dots line up in a
// checkerboard across lines: X1=3, Y=4 gives (1^0)=1, so pixels 4, 6, 8 are set.
void DottedHLine(TCanvas* C, int X1, int X2, int Y, TColor Color) {
  if (X2 < X1) std::swap(X1, X2);
  for (int x = X1 + ((X1 & 1) ^ (Y & 1)); x < X2; x += 2) C->SetPixels(x, Y, Color);
}
// Vertical counterpart with the same parity rule (X=5, Y1=2 starts at 3); there is no swap, so Y2
// <= Y1 draws nothing.
void DottedVLine(TCanvas* C, int X, int Y1, int Y2, TColor Color) {
  for (int y = Y1 + ((X & 1) ^ (Y1 & 1)); y < Y2; y += 2) C->SetPixels(X, y, Color);
}
}  // namespace

// Holds references only, so the view, its tree, its layout and the canvas must outlive the
// painter; View.Tree() is dereferenced here and must not be null.
TVuXTreePainter::TVuXTreePainter(TVuXTreeView& View, TCanvas& Canvas)
    : FView(View), FCanvas(Canvas), FTree(*View.Tree()), FLayout(View.Layout()) {}

void TVuXTreePainter::RenderBackground(TCustomVuXTree& Tree, TBitmap& Bitmap, int Width, int Height) {
  const TPyxBackgroundType kind = Tree.BackgroundType();
  // Colour fill and the centred picture are painted straight onto the canvas by PaintBackground,
  // so for those kinds, and for a size that is not positive, the bitmap is emptied.
  if (kind == bgtColorFill || kind == bgtCenterBitmap || Width <= 0 || Height <= 0) {
    Bitmap.SetSize(0, 0);
    return;
  }
  // The bitmap is one pixel larger than the view in each direction.
  Bitmap.SetSize(Width + 1, Height + 1);
  TCanvas* c = Bitmap.Canvas();
  const TRect all(0, 0, Width + 1, Height + 1);
  c->Brush()->SetColor(Tree.BackGroundColor());
  // The background colour goes down first, so any part that a picture leaves uncovered shows it.
  c->FillRect(all);
  if (kind == bgtHorzGradient || kind == bgtVertGradient) {
    // At least one step, so the divisions below never divide by zero.
    const int n = std::max(1, Tree.GradientSteps());
    const TColor from = ColorToRGB(Tree.GradientStartColor()), to = ColorToRGB(Tree.GradientEndColor());
    // Interpolates one 8-bit channel linearly from the start value at step 0 to the end value at
    // step n-1. With a=0, b=255 and n=4, steps give 0, 85, 170 and 255; with n=1 only the start
    // colour is used, which avoids dividing by n-1=0.
    auto channel = [&](int Shift, int K) {
      const int a = (from >> Shift) & 0xFF, b = (to >> Shift) & 0xFF;
      return n == 1 ? a : int(std::lround(a + double(K) * (b - a) / (n - 1)));
    };
    const int w = all.Width(), h = all.Height();
    for (int k = 0; k < n; ++k) {
      // Packs the three interpolated channels back at bit positions 0, 8 and 16.
      c->Brush()->SetColor(TColor(channel(0, k) | (channel(8, k) << 8) | (channel(16, k) << 16)));
      // Band k runs from round(k*w/n) to round((k+1)*w/n), so neighbouring bands share an edge and
      // leave no gap. With w=101 and n=4 the bands are 0–25, 25–51, 51–76 and 76–101.
      if (kind == bgtHorzGradient)
        c->FillRect(TRect(int(std::lround(double(k) * w / n)), 0, int(std::lround(double(k + 1) * w / n)), h));
      else
        c->FillRect(TRect(0, int(std::lround(double(k) * h / n)), w, int(std::lround(double(k + 1) * h / n))));
    }
    return;
  }
  TBitmap* picture = Tree.Background();
  // Relies on the enumeration order: every kind at or after bgtSquareGradient gets this same
  // GradientFill call with gdVertical.
  if (kind >= bgtSquareGradient) {
    // The other gradients run from the start colour at the named corner (or
    // the middle) to the end colour.
    GradientFill(c, all, Tree.GradientStartColor(), Tree.GradientEndColor(), gdVertical);
    return;
  }
  // Without a picture, only the colour fill stays in the bitmap.
  if (picture->Empty()) return;
  switch (kind) {
    case bgtTileBitmap:
      // Tiles start at the origin and step by the picture's size, so the last row and column of
      // tiles are cut off at the bitmap's edge.
      for (int y = 0; y < all.Height(); y += picture->Height())
        for (int x = 0; x < all.Width(); x += picture->Width()) c->Draw(x, y, picture);
      break;
    case bgtStretchBitmap: c->StretchDraw(all, picture); break;
    case bgtTopLeftBitmap: c->Draw(0, 0, picture); break;
    // Any other kind keeps only the colour fill.
    default: break;
  }
}

void TVuXTreePainter::PaintBackground(const TRect& Clip) {
  const TPyxBackgroundType kind = FTree.BackgroundType();
  if (kind == bgtColorFill) {
    // While the tree reports a size or move, nothing is filled at all.
    if (FTree.InSizeMove()) return;
    FCanvas.Brush()->SetStyle(bsSolid);
    FCanvas.Brush()->SetColor(FTree.BackGroundColor());
    FCanvas.FillRect(Clip);
    return;
  }
  if (kind == bgtCenterBitmap) {
    FCanvas.Brush()->SetColor(FTree.BackGroundColor());
    FCanvas.FillRect(Clip);
    TBitmap* picture = FTree.Background();
    // The offset is negative when the picture is larger than the client area, so it stays centred
    // and is cropped on both sides. A 300-pixel picture in a 200-pixel view is drawn at x = -50.
    if (!picture->Empty())
      FCanvas.Draw((FView.ClientWidth() - picture->Width()) / 2,
                   (FView.ClientHeight() - picture->Height()) / 2, picture);
    return;
  }
  TBitmap* prepared = FView.BackgroundPicture();
  // Kinds that use the prepared bitmap need it at least as large as the client area; the whole
  // bitmap is then drawn at the origin, not only the clip.
  if (prepared->Width() < FView.ClientWidth() || prepared->Height() < FView.ClientHeight())
    FView.RebuildBackground();
  FCanvas.Draw(0, 0, prepared);
}

void TVuXTreePainter::Paint(const TRect& ClipArea) {
  TRect clip = ClipArea;
  // An empty area means the whole client area.
  if (clip.IsEmpty()) clip = TRect(0, 0, FView.ClientWidth(), FView.ClientHeight());
  if (FTree.IsUpdating()) {
    // A paint while the tree is locked shows nothing new; the next unlocked
    // one repaints everything.
    FView.Request(vrClearAll);
    return;
  }
  // A main tree column beyond the header's sections is reset before any cell is painted.
  if (FTree.ShowColumns() && FTree.MainTreeColumn() >= FTree.SectionCount())
    FTree.ResetMainTreeColumn();
  PaintBackground(clip);
  // Walks every row of the layout. The gutter is drawn for each row, even one that is not painted.
  for (int i = 0; i < FLayout.RowCount(); ++i) {
    const TRect row = FLayout.RowRect(i);
    // A row outside the area to paint is still painted when a joined area
    // it carries reaches into it, or the area would be lost there.
    if (!row.Intersect(clip).IsEmpty() || RowReaches(i, clip)) PaintRow(i, clip);
    FView.DrawGutter(&FCanvas, FLayout.Row(i).Item, row);
  }
  // Drawn after the rows so the lines below the last row sit over the background.
  LongVerticalLines(clip);
}

bool TVuXTreePainter::RowReaches(int Row, const TRect& Clip) const {
  bool reaches = false;
  // Visits every cell of the row; true when any cell's clip rectangle meets Clip.
  FLayout.ForEachCellOfRow(Row, [&](const TLayoutCell& Cell) {
    if (!Cell.Clip.Intersect(Clip).IsEmpty()) reaches = true;
  });
  return reaches;
}

void TVuXTreePainter::PaintRow(int Row, const TRect& Clip) {
  const TLayoutRow& row = FLayout.Row(Row);
  TVuXTreeItem* item = row.Item;
  const TRect rowRect = FLayout.RowRect(Row);
  const int left = FLayout.LeftPosition();
  // Without columns, or with full row select, the row reaches at least to the horizontal range or
  // to the scrolled client width; otherwise it ends at the header sections' width.
  const int right = (!FTree.ShowColumns() || FTree.FullRowSelect())
                        ? std::max(FLayout.HRange(), left + FView.ClientWidth())
                        : FTree.Header()->SectionsWidth();
  // The item rectangle spans the content: scrolled with the cells.
  const TRect itemRect(-left, rowRect.Top, right - left - 1, rowRect.Bottom);
  // Visible index of the row, counted from the layout's top item and passed to cell painting.
  const int visIndex = FLayout.TopIndex() + Row;
  if (FTree.OnItemPreDraw) FTree.OnItemPreDraw(&FTree, item);
  // Read after the pre-draw event, so a handler's change to the selection is painted.
  const bool selected = item->Selected();
  const bool wholeRow = FTree.FullRowSelect() || FTree.RowSelect();
  // A whole-row selection is only painted in a row-select mode and never in bar style.
  const bool rowSelection = selected && wholeRow && !FTree.BarStyle();
  TCanvasStateSaver rowState(&FCanvas);
  // Limits this row's painting to Clip, while the saver above holds the canvas state for this row.
  IntersectClipRect(&FCanvas, Clip.Left, Clip.Top, Clip.Right, Clip.Bottom);
  if (rowSelection && FTree.HighlightAlphaLevel() >= 255) RowSelectionFill(Row, itemRect, true);
  FLayout.ForEachCellOfRow(Row, [&](const TLayoutCell& cell) { PaintCell(cell, visIndex, rowSelection); });
  // The row focus rectangle is drawn only for the focused, selected item under full row select.
  if (selected && FTree.FullRowSelect() && !FTree.BarStyle() && item == FTree.ItemFocused() &&
      FTree.DrawFocusRect())
    RowFocusRect(Row, itemRect);
  if (rowSelection && FTree.HighlightAlphaLevel() < 255) RowSelectionFill(Row, itemRect, false);
  if (FTree.OnItemPostDraw) {
    // Starts true only when the view has focus and the focus rectangle is not hidden.
    bool drawFocusRect = FView.HasFocusFlag() && !FTree.HideFocusRect();
    FTree.OnItemPostDraw(&FTree, &FCanvas, item, MarkRect(Row, itemRect), drawFocusRect);
  }
}

void TVuXTreePainter::PaintCell(const TLayoutCell& Cell, int VisIndex, bool RowSelected) {
  TVuXTreeItem* item = Cell.Item;
  // A negative column stands for the item's own main text; a column past the item's cells is
  // skipped.
  if (Cell.Column >= 0 && Cell.Column >= item->CellCount()) return;
  TVuXTreeCell* cell = Cell.Cell;
  if (!cell && item->HasCellRow() && item->CellCount() > 0)
    cell = item->Cells()->Cell(std::max(0, Cell.Column));
  const TRect& r = Cell.Rect;
  if (r.IsEmpty()) return;
  if (cell) cell->SetCellRect(r);
  TCanvasStateSaver state(&FCanvas);
  IntersectClipRect(&FCanvas, Cell.Clip.Left, Cell.Clip.Top, Cell.Clip.Right, Cell.Clip.Bottom);
  // The row's fill, unless the row or cell shows the selection over it.
  const bool drawnSelected = (cell && cell->Selected()) || RowSelected;
  const TColor fill = item->BackGroundColor();
  // Taken whenever the item has a colour other than clNone, except when the cell is drawn selected
  // under an opaque highlight, which would cover it anyway.
  if ((FTree.BackgroundType() == bgtColorFill || fill != clNone) && fill != clNone &&
      !(drawnSelected && FTree.HighlightAlphaLevel() >= 255)) {
    FCanvas.Brush()->SetStyle(bsSolid);
    FCanvas.Brush()->SetColor(fill);
    TRect area = r;
    if (item->WholeLine() && FTree.ShowColumns())
      area.Right = std::max(area.Right, FTree.Header()->SectionsWidth() - FLayout.LeftPosition());
    FCanvas.FillRect(area);
  }
  TVuHeaderSection* section = FTree.ShowColumns() && Cell.Column >= 0 ? FTree.SectionOfColumn(Cell.Column) : nullptr;
  const String text = cell ? cell->Text() : Cell.Column < 0 ? item->Text() : item->CellText(Cell.Column);
  TVuXCellStyleRead* style = cell ? cell->CurrentStyle() : item->CurrentStyle();
  // Owner drawing applies when the cell style asks for it; otherwise, with OwnerDrawByColumn, when
  // the column's section does, and without it, when the text equals the tree's owner-draw mask.
  const bool ownerDraw = style->DrawStyle() == vuhsOwnerDraw ||
                         (FTree.OwnerDrawByColumn() && section && section->Style() == vuhsOwnerDraw) ||
                         (!FTree.OwnerDrawByColumn() && text == FTree.OwnerDrawMask());
  if (ownerDraw && Cell.Column >= 0) {
    // The application paints the cell; it gets the cell object.
    TVuXTreeCell* drawn = cell ? cell : item->Cells()->Cell(Cell.Column);
    if (FTree.OnCellDraw) FTree.OnCellDraw(&FTree, drawn, &FCanvas, r);
    return;
  }
  // The main text goes to OnItemDraw only when owner drawing is not by column. With
  // OwnerDrawByColumn and an owner-draw style on column -1, painting falls through to
  // PaintTreeCell.
  if (ownerDraw && Cell.Column < 0 && !FTree.OwnerDrawByColumn()) {
    if (FTree.OnItemDraw) FTree.OnItemDraw(&FTree, item, &FCanvas, r, FTree.MainTreeColumn());
    return;
  }
  PaintTreeCell(&FCanvas, item, cell, Cell.Column, r, true, VisIndex);
}

void TVuXTreePainter::RowSelectionFill(int Row, const TRect& ItemRect, bool Opaque) {
  TCanvasStateSaver state(&FCanvas);
  if (FTree.ShowColumns()) {
    // A joined cell from a row above keeps its content.
    TVuXTreeItem* item = FLayout.Row(Row).Item;
    // Excludes the span of each slave cell whose master belongs to another item, over the row's
    // full height, so the selection fill leaves it untouched.
    if (item->HasCellRow())
      for (int c = 0; c < int(FLayout.Columns().size()); ++c) {
        const TLayoutColumn& col = FLayout.Columns()[size_t(c)];
        if (col.Index >= item->CellCount()) continue;
        TVuXTreeCell* cell = item->Cells()->Cell(col.Index);
        if (cell->JointCellRole() != jcrSlave) continue;
        auto* master = static_cast<TVuXTreeCell*>(cell->JointCellMaster());
        if (master && master->Item() != item) {
          const TRect span = FLayout.CellRect(Row, c);
          ExcludeClipRect(&FCanvas, span.Left, ItemRect.Top, span.Right, ItemRect.Bottom);
        }
      }
  }
  const bool focused = FView.HasFocusFlag();
  // The themed path draws the theme element over the whole item rectangle and ignores Opaque and
  // the alpha level.
  if (FTree.UseThemeForSelection() && FTree.IsThemed() && ThemeServices()->ThemesEnabled()) {
    if (focused || !FTree.HideSelection())
      ThemeServices()->DrawElement(&FCanvas, TThemeServices::GetElementDetails(teListView, LVP_GROUPHEADER, 11),
                                   ItemRect);
    return;
  }
  TColor color;
  // Focused uses the focused select colour; unfocused uses the hidden-selection colour unless
  // HideSelection is set, and then nothing is drawn.
  if (focused) color = FTree.FocusedSelectColor();
  else if (!FTree.HideSelection()) color = FTree.HideSelectColor();
  else return;
  if (Opaque) {
    FCanvas.Brush()->SetStyle(bsSolid);
    FCanvas.Brush()->SetColor(color);
    FCanvas.FillRect(ItemRect);
  } else {
    // Blends the colour over the painted cells at the tree's alpha level.
    AlphaFillRect(&FCanvas, ItemRect, color, Byte(FTree.HighlightAlphaLevel()));
  }
}

void TVuXTreePainter::RowFocusRect(int Row, const TRect& ItemRect) {
  const bool focused = FView.HasFocusFlag();
  if (!focused && FTree.HideFocusRect()) return;
  // Focused rows take the focused text colour, unfocused rows the selection colour.
  const TColor color = focused ? FTree.FocusedSelectTextColor() : FTree.FocusedSelectColor();
  const int l = ItemRect.Left, t = ItemRect.Top, r = ItemRect.Right, b = ItemRect.Bottom;
  // Without columns, only the top, right and bottom edges are drawn.
  if (!FTree.ShowColumns()) {
    DottedHLine(&FCanvas, l, r, t, color);
    DottedVLine(&FCanvas, r - 1, t, b - 1, color);
    DottedHLine(&FCanvas, l, r - 1, b - 1, color);
    return;
  }
  TVuXTreeItem* item = FLayout.Row(Row).Item;
  // tail follows the rightmost cell edge (Right - 1) over every column, including joined cells.
  // Only cells that are not joined and reach right of x=0 get top and bottom segments, which start
  // one pixel left of the cell and are clamped to 0.
  int tail = l;
  for (int c = 0; c < int(FLayout.Columns().size()); ++c) {
    const TLayoutColumn& col = FLayout.Columns()[size_t(c)];
    const TRect cell = FLayout.CellRect(Row, c);
    const bool joined = item->HasCellRow() && col.Index < item->CellCount() &&
                        !item->Cells()->Cell(col.Index)->IsSingle();
    tail = std::max(tail, cell.Right - 1);
    if (joined || cell.Right <= 0) continue;
    const int x = std::max(cell.Left - 1, 0);
    DottedHLine(&FCanvas, x, x + cell.Width(), t, color);
    DottedHLine(&FCanvas, x, x + cell.Width(), b - 1, color);
  }
  // The rest of the item, from tail to its right edge, is closed with top, right and bottom edges.
  // With cells ending at 150 and r=300, the top runs from 149 to 300 and the right edge is at
  // x=299.
  if (tail > r) return;
  DottedHLine(&FCanvas, tail, r, t, color);
  DottedVLine(&FCanvas, r - 1, t, b - 1, color);
  DottedHLine(&FCanvas, tail, r - 1, b - 1, color);
}

// Builds the rectangle passed to the post-draw event.
TRect TVuXTreePainter::MarkRect(int Row, const TRect& ItemRect) const {
  TRect mark = ItemRect;
  if (FTree.RowSelect()) {
    // With columns and full row select, the mark reaches the client's right edge.
    if (FTree.ShowColumns() && FTree.FullRowSelect()) mark.Right = FView.ClientWidth();
    return mark;
  }
  if (FTree.SelectColumn() != -1 && FTree.ShowColumns() && FTree.SelectColumn() < FTree.SectionCount()) {
    const int c = FLayout.ColumnOf(FTree.SelectColumn());
    if (c >= 0) {
      const TRect cell = FLayout.CellRect(Row, c);
      // With a select column on screen, only that cell's horizontal span is used, one pixel
      // narrower when vertical lines are shown.
      return TRect(cell.Left, ItemRect.Top, cell.Right - (FTree.VerticalLines() ? 1 : 0), ItemRect.Bottom);
    }
  }
  TRect text = FLayout.Row(Row).Item->TextRect();
  TVuHeaderSection* main = FTree.ShowColumns() ? FTree.SectionOfColumn(FTree.MainTreeColumn()) : nullptr;
  // The item's text rectangle is in content coordinates; it is shifted by the scroll position
  // unless the main column's section is locked.
  if (!(main && main->Locked())) {
    text.Left -= FLayout.LeftPosition();
    text.Right -= FLayout.LeftPosition();
  }
  return text;
}

void TVuXTreePainter::LongVerticalLines(const TRect& Clip) {
  if (!FTree.VerticalLines() || !FTree.ShowColumns() || FLayout.RowCount() == 0) return;
  const TLayoutRow& last = FLayout.Row(FLayout.RowCount() - 1);
  if (!FTree.VerticalLinesLong()) {
    // Outside long mode, lines continue only when the last row's item has a next sibling that
    // filtering does not hide.
    TVuXTreeItem* next = last.Item->GetNextSibling();
    if (!next || (FTree.FilteredVisibility() && next->Hidden())) return;
  }
  // Lines start at the bottom of the last row, never below the clip's bottom, and are skipped when
  // fewer than 2 pixels remain.
  const int top = std::min(Clip.Bottom, last.Top + last.Height);
  if (Clip.Bottom - top < 2) return;
  FCanvas.Pen()->SetStyle(psSolid);
  FCanvas.Pen()->SetColor(FTree.VertDivLinesColor());
  const int gutter = FLayout.GutterWidth();
  const bool ra = FLayout.RightAligned();
  auto line = [&](int X) {
    FCanvas.MoveTo(X, top);
    FCanvas.LineTo(X, Clip.Bottom);
  };
  if (!ra) {
    // A gutter of 20 puts its line at x=18; a gutter of 0 draws none.
    if (gutter > 0) line(std::max(gutter - 1, 0) - 1);
    for (const TLayoutColumn& c : FLayout.Columns()) {
      const int x = c.Fixed ? c.Right - 1 : c.Right - FLayout.LeftPosition() - 1;
      // Fixed columns are in client coordinates; scrolled columns are shifted by LeftPosition and
      // are drawn only right of the fixed edge, so they never cross fixed columns.
      if (c.Fixed ? x >= gutter : x >= FLayout.FixedEdge()) line(x - 1);
    }
  } else {
    const int width = FView.ClientWidth();
    // Right-aligned layouts mirror this, using left edges and drawing at x+1. With width 500 and
    // gutter 20, the gutter line sits at x=480.
    line(std::max(width - gutter + 1, 0) - 1);
    for (const TLayoutColumn& c : FLayout.Columns()) {
      const int x = c.Fixed ? c.Left : c.Left - FLayout.LeftPosition();
      if (x < (c.Fixed ? width - gutter : FLayout.FixedEdge())) line(x + 1);
    }
  }
}
