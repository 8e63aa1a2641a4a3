/*
 * Paints a tree for printing straight from its item model and header sections. RowHeight and
 * HeaderHeight give the sizes the job paginates with. PaintRow fills the background, with stripes
 * chosen by row number, walks the visible sections by position, hands each column to PaintCell and
 * adds grid lines. PaintCell widens a joined master over its block, indents the main column and
 * draws single-line text ending in an ellipsis. PaintHeaderCell fills and frames one header cell,
 * flat or raised, and draws its caption clipped to the cell.
 */
#include "printing/TreePrintView.h"

#include "cells/VuXCellStyle.h"
#include "cells/VuXTreeCell.h"
#include "header/VuXHeaderModel.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Edges.h"
#include "platform/graphics/TextDraw.h"
#include "tree/VuXTree.h"

#include <algorithm>

namespace {
constexpr int kTextPadding = 2;

// Any other value falls back to left alignment.
unsigned HeaderAlignment(TVuSAlignment A) {
  return A == hsaCenter ? DT_CENTER : A == hsaRight ? DT_RIGHT : DT_LEFT;
}

unsigned CellAlignment(TAlignment A) {
  return A == taCenter ? DT_CENTER : A == taRightJustify ? DT_RIGHT : DT_LEFT;
}

void Line(TCanvas* C, int X1, int Y1, int X2, int Y2) {
  C->MoveTo(X1, Y1);
  C->LineTo(X2, Y2);
}
}  // namespace

TVuXTreePrintView::TVuXTreePrintView(TCustomVuXTree* Tree, TVuXTreePrintLook Look)
    : FTree(Tree), FLook(std::move(Look)) {}

TVuXTreePrintView::~TVuXTreePrintView() = default;

int TVuXTreePrintView::RowHeight(TVuXTreeItem* Item) { return Item->Height(); }

// A missing or hidden gutter section takes no width.
int TVuXTreePrintView::GutterWidth() {
  TVuXHeaderSection* g = FTree->HeaderModel()->GutterSection();
  return g && g->Visible() ? g->Width() : 0;
}

int TVuXTreePrintView::HeaderHeight() {
  // A positive look height wins; 0 or less uses the height the model computes.
  if (FLook.HeaderHeight > 0) return FLook.HeaderHeight;
  return FTree->HeaderModel()->CalcHeaderHeight();
}

void TVuXTreePrintView::PaintRow(TCanvas* Canvas, TVuXTreeItem* Item, int RowNumber, const TRect& Rect) {
  // No clip of its own: the page clips at its edges, cells end their texts
  // with an ellipsis, and a clip per row would cost a record per row.
  TColor back = FTree->BackGroundColor();
  // Row 0 takes the even colour, row 1 the odd one, and so on.
  if (FLook.Striped) back = RowNumber % 2 == 0 ? FLook.StripedEvenColor : FLook.StripedOddColor;
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(back);
  Canvas->FillRect(Rect);

  TVuXHeaderSections* sections = FTree->HeaderSections();
  // Without shown columns or sections, the whole row is the main tree column.
  const bool columns = FTree->ShowColumns() && sections && sections->Count() > 0;
  if (!columns) {
    PaintCell(Canvas, Item, FTree->MainTreeColumn(), Rect);
  } else {
    for (int pos = 0; pos < sections->Count(); ++pos) {
      TVuHeaderSection* s = sections->ItemByPos(pos);
      if (!s->EffectiveVisible()) continue;
      const int left = Rect.Left + s->Left();
      // The loop stops at the first visible section that starts at or past the row's right edge.
      if (left >= Rect.Right) break;
      const TRect cell(left, Rect.Top, left + s->Width(), Rect.Bottom);
      // The section's index, not its position, selects the item's cell.
      PaintCell(Canvas, Item, s->Index(), cell);
      if (FTree->VerticalLines()) {
        Canvas->Pen()->SetColor(FLook.VertLinesColor);
        // The line sits on the cell's last pixel column, inside the cell.
        Line(Canvas, cell.Right - 1, cell.Top, cell.Right - 1, cell.Bottom);
      }
    }
  }
  if (FTree->HorizontalLines()) {
    Canvas->Pen()->SetColor(FLook.HorzLinesColor);
    Line(Canvas, Rect.Left, Rect.Bottom - 1, Rect.Right, Rect.Bottom - 1);
  }
}

void TVuXTreePrintView::PaintCell(TCanvas* Canvas, TVuXTreeItem* Item, int Column, const TRect& Rect) {
  TRect r = Rect;
  // A joined block is painted by its master across the columns it spans;
  // its slaves show nothing of their own.
  if (Item->HasCellRow()) {
    if (TVuXTreeCell* cell = Item->Cells()->Cell(Column)) {
      // A slave draws nothing; PaintRow has already filled its background.
      if (cell->JointCellRole() == jcrSlave) return;
      if (cell->JointCellRole() == jcrMaster && FTree->HeaderSections()) {
        TVuHeaderSection* s = FTree->HeaderSections()->Item(Column);
        // Widens by the next sections in position order; e.g. a master spanning 3 followed by a
        // visible 50 and a hidden 40 gains 50.
        for (int k = 1; s && k < cell->JointColumnCount(); ++k)
          if (TVuHeaderSection* next = FTree->HeaderSections()->ItemByPos(s->Position() + k))
            r.Right += next->EffectiveVisible() ? next->Width() : 0;
      }
    }
  }
  TVuXCellStyle* style = Item->CurrentStyle();
  // The item's current style gives the font, or else the tree's font.
  Canvas->Font()->Assign(style ? static_cast<TFont*>(style->Font()) : FTree->Font());
  if (Column == FTree->MainTreeColumn()) {
    // Example: level 2, root shown, indent 16: (2+1)*16 = 48 pixels.
    r.Left += (Item->Level() + (FTree->ShowRoot() ? 1 : 0)) * FTree->ItemIndent();
  }
  r.Left += kTextPadding;
  r.Right -= kTextPadding;
  // Too narrow after indent and padding: nothing is drawn.
  if (r.Right <= r.Left) return;
  const String text = Column == FTree->MainTreeColumn() ? Item->Text() : Item->CellText(Column);
  Canvas->Brush()->SetStyle(bsClear);
  const unsigned align = style ? CellAlignment(style->TextAlignment()) : DT_LEFT;
  // Without a clip, DT_END_ELLIPSIS is what keeps the text within the cell's width.
  DrawText(Canvas, text, -1, r, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | DT_NOCLIP);
}

void TVuXTreePrintView::PaintHeaderCell(TCanvas* Canvas, TVuXHeaderCell* Cell, const TRect& Rect) {
  TCanvasStateSaver saved(Canvas);
  // The caption and frame cannot spill outside the cell.
  IntersectClipRect(Canvas, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(FLook.HeaderColor);
  Canvas->FillRect(Rect);
  TRect r = Rect;
  if (FLook.HeaderFlat) {
    Canvas->Pen()->SetColor(clBtnShadow);
    Line(Canvas, r.Right - 1, r.Top, r.Right - 1, r.Bottom);
    Line(Canvas, r.Left, r.Bottom - 1, r.Right, r.Bottom - 1);
    // The text stays inside the drawn lines; BF_ADJUST shrinks r the same way for the raised edge.
    r.Right -= 1;
    r.Bottom -= 1;
  } else {
    DrawEdge(Canvas, r, EDGE_RAISED, BF_RECT | BF_ADJUST);
  }
  Canvas->Font()->Assign(FLook.HeaderFont ? FLook.HeaderFont.get() : FTree->Font());
  Canvas->Brush()->SetStyle(bsClear);
  r.Left += kTextPadding;
  r.Right -= kTextPadding;
  // Wrapped captions run from the top over several lines; otherwise one line, centred vertically,
  // with an ellipsis.
  const unsigned lines = FLook.HeaderWrapCaptions ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
  DrawText(Canvas, Cell->Text(), -1, r, HeaderAlignment(Cell->Alignment()) | lines | DT_NOPREFIX);
}
