// The tree structure inside the main cell: lines, expand buttons, check
// boxes and images. Each routine draws at the near edge of R and moves that
// edge on, so the main cell's parts follow one another as the layout placed
// them (TVuXTreeLayout::MainCellParts). A right-aligned view takes every part
// from R's right edge.

#include "cells/VuXTreeCell.h"
#include "platform/core/SysUtils.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Edges.h"
#include "platform/graphics/Effects.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Themes.h"
#include "tree/VuXTree.h"
#include "tree/VuXTreeItemData.h"
#include "tree/VuXTreeView.h"

namespace {

// Lines in the tree's pen: dotted lines set every second pixel, starting so
// that the dots of all lines meet in one checkerboard.
void DrawTreeLine(TCanvas* C, TPenStyle Style, TColor Color, int X1, int Y1, int X2, int Y2) {
  // The endpoints are ordered by X. A vertical line keeps its Y direction, which the dotted path
  // handles with dy.
  if (X2 < X1) std::swap(X1, X2);
  if (Style != psDot) {
    // Every style other than dotted and clear is drawn solid.
    C->Pen()->SetStyle(Style == psClear ? psClear : psSolid);
    C->Pen()->SetColor(Color);
    C->MoveTo(X1, Y1);
    C->LineTo(X2, Y2);
    return;
  }
  const bool vertical = X1 == X2;
  const int length = vertical ? std::abs(Y2 - Y1) : X2 - X1;
  const int dy = Y2 >= Y1 ? 1 : -1;
  // The start offset makes every set pixel have an even x + y. Example: (3,4) starts at i = 1,
  // giving (4,4) on a horizontal line; (2,4) starts at 0. The end point itself is never set.
  for (int i = ((X1 & 1) ^ (Y1 & 1)); i < length; i += 2)
    C->SetPixels(vertical ? X1 : X1 + i, vertical ? Y1 + i * dy : Y1, Color);
}

// The visible sibling after (or before) an item: hidden ones do not count
// while hidden items are filtered out.
TVuXTreeItem* NextShown(TVuXTreeItem* Item, bool Filtered) {
  for (TVuXTreeItem* s = Item->GetNextSibling(); s; s = s->GetNextSibling())
    if (!Filtered || !s->Hidden()) return s;
  return nullptr;
}
TVuXTreeItem* PrevShown(TVuXTreeItem* Item, bool Filtered) {
  for (TVuXTreeItem* s = Item->GetPrevSibling(); s; s = s->GetPrevSibling())
    if (!Filtered || !s->Hidden()) return s;
  return nullptr;
}
// Hidden siblings count here too: one later sibling that does not suppress lines is enough.
bool LaterLineSibling(TVuXTreeItem* Item) {
  for (TVuXTreeItem* s = Item->GetNextSibling(); s; s = s->GetNextSibling())
    if (!s->SuppressLines()) return true;
  return false;
}

// The built-in button pictures: a square with a grey border, white inside
// and a black sign, recoloured to the system colours.
TBitmap* BuiltInButton(int Kind) {
  // The pictures are made once per kind on first use and kept for the life of the program. Kind
  // must be 0, 1 or 2.
  static std::unique_ptr<TBitmap> pictures[3];
  std::unique_ptr<TBitmap>& p = pictures[Kind];
  if (!p) {
    p = std::make_unique<TBitmap>(9, 9);
    TCanvas* c = p->Canvas();
    c->Brush()->SetColor(clWindow);
    c->FillRect(TRect(0, 0, 9, 9));
    // Kinds 0 and 1 get the framed sign: kind 0 adds the vertical stroke, kind 1 has only the
    // horizontal one. Kind 2 gets a single centre dot.
    if (Kind != 2) {
      c->Brush()->SetColor(clBtnShadow);
      c->FrameRect(TRect(0, 0, 9, 9));
      for (int x = 2; x <= 6; ++x) c->SetPixels(x, 4, clWindowText);
      if (Kind == 0)
        for (int y = 2; y <= 6; ++y) c->SetPixels(4, y, clWindowText);
    } else {
      c->SetPixels(4, 4, clWindowText);
    }
  }
  return p.get();
}

}  // namespace

void TVuXTreeView::DrawItemLines(TCanvas* ACanvas, TVuXTreeItem* Item, TRect& R,
                                 const TRect& ItemRect) {
  TCustomVuXTree& t = *FTree;
  const int indent = t.ItemIndent();
  const bool ra = FLayout.RightAligned();
  const bool filtered = t.FilteredVisibility();
  const bool lines = t.ShowLines();
  const TPenStyle style = t.LinesStyle();
  const TColor color = t.LinesColor();
  // The pen's style and colour are saved and restored at the end, because the lines change them.
  const TPenStyle oldStyle = ACanvas->Pen()->Style();
  const TColor oldColor = ACanvas->Pen()->Color();
  // In a right-aligned view columns are counted from the right edge.
  auto lineX = [&](int ColumnStart) { return ra ? ColumnStart - indent / 2 - 1 : ColumnStart + indent / 2; };
  auto inside = [&](int X) { return ra ? X >= R.Left : X < R.Right; };
  // near is a reference to R's near edge, so moving it moves R for the parts drawn after this one.
  int& near = ra ? R.Right : R.Left;
  const int step = ra ? -indent : indent;
  // The vertical lines run one pixel past the row so that they join the next row's lines.
  const int bottom = R.Bottom + 1;
  const int mid = R.Top + (R.Bottom - R.Top + 1) / 2;
  auto vline = [&](int X, int Y1, int Y2) {
    if (lines) DrawTreeLine(ACanvas, style, color, X, Y1, X, Y2);
  };
  auto hline = [&](int X1, int X2, int Y) {
    if (lines) DrawTreeLine(ACanvas, style, color, X1, Y, X2, Y);
  };
  const int level = Item->Level();
  if (level > 0) {
    // The path from the top level down to the item's parent.
    std::vector<TVuXTreeItem*> path;
    for (TVuXTreeItem* p = Item->Parent(); p && !p->IsRoot(); p = p->Parent()) path.push_back(p);
    std::reverse(path.begin(), path.end());
    TVuXTreeItem* top = path.front();
    // R's initial near edge is the column of the first nesting level; the root column lies one
    // indent before it. The top-level ancestor's line continues there while it has a later shown
    // sibling.
    if (t.ShowRoot() && NextShown(top, filtered)) {
      const int x = lineX(near - step);
      if (inside(x)) vline(x, R.Top, bottom + 1);
    }
    // Each deeper ancestor continues its line only if a later sibling is shown and a later sibling
    // draws lines. The near edge advances one indent per ancestor, ending at the item's own
    // column.
    for (size_t k = 1; k < path.size(); ++k) {
      TVuXTreeItem* b = path[k];
      const int x = lineX(near);
      if (NextShown(b, filtered) && inside(x) && LaterLineSibling(b)) vline(x, R.Top, ItemRect.Bottom + 1);
      near += step;
    }
    // The item's own column.
    const int x = lineX(near);
    if (lines && inside(x)) {
      // The upper half-line is drawn unless the item suppresses lines and no later sibling draws
      // them. A right-aligned view always draws it.
      if (!(Item->SuppressLines() && !LaterLineSibling(Item)) || ra) vline(x, R.Top, mid);
      // The horizontal stub runs from the column's centre line toward the content and is clipped
      // to R.
      if (!Item->SuppressLines()) hline(x, ra ? std::max(near - indent, R.Left) : std::min(near + indent, R.Right), mid);
      if (NextShown(Item, filtered) && LaterLineSibling(Item)) vline(x, mid, bottom);
    }
  } else {
    // A top-level item: its column is the root column.
    near -= step;
    const int x = lineX(near);
    if (lines && t.ShowRoot() && inside(x)) {
      if (!Item->SuppressLines())
        hline(x, ra ? std::max(near - indent, R.Left) : std::min(near + indent, R.Right), mid);
      // The first shown top-level item has no line coming down into it from above.
      if (PrevShown(Item, filtered)) vline(x, R.Top, mid);
      if (NextShown(Item, filtered) && !Item->SuppressLines()) vline(x, mid, bottom);
    }
  }
  // A leaf keeps its column free of buttons: the content starts after it.
  if (!Item->HasVisibleChildren() && !Item->ForceButtons() && !t.ShowLeafButton()) near += step;
  ACanvas->Pen()->SetStyle(oldStyle);
  ACanvas->Pen()->SetColor(oldColor);
}

void TVuXTreeView::DrawButtons(TCanvas* ACanvas, TVuXTreeItem* Item, bool IsNode, TRect& R) {
  TCustomVuXTree& t = *FTree;
  const int indent = t.ItemIndent();
  const bool ra = FLayout.RightAligned();
  // Nothing is drawn when R has no width left, but the edge below still advances one indent.
  if (R.Left < R.Right) {
    const int columnLeft = ra ? R.Right - indent : R.Left;
    const int rh = R.Bottom - R.Top + 1;
    auto box = [&](int W, int H) {
      // The button is centred in the indent column and the row, and cut down to their size.
      // Example: indent 16, row height 20 and a 10×10 box sit 3 pixels in and 5 pixels down.
      const int left = std::max(indent / 2 - W / 2, 0) + columnLeft;
      const int top = std::max(rh / 2 - H / 2, 0) + R.Top;
      return TRect(left, top, left + std::min(W, indent), top + std::min(H, rh));
    };
    const bool themed = t.IsThemed() && ThemeServices()->ThemesEnabled();
    if (!themed || t.CustomPlusMinus()) {
      TBitmap* picture;
      TColor transparent;
      int w, h;
      // All three custom pictures are sized by the plus picture. The transparent colour is the
      // shown picture's bottom-left pixel, or none when that picture is empty.
      if (t.CustomPlusMinus()) {
        picture = !IsNode ? t.LeafPicture() : Item->Expanded() ? t.MinusPicture() : t.PlusPicture();
        w = t.PlusPicture()->Width();
        h = t.PlusPicture()->Height();
        transparent = picture->Empty() ? clNone : picture->Canvas()->Pixels(0, picture->Height() - 1);
      } else {
        picture = BuiltInButton(!IsNode ? 2 : Item->Expanded() ? 1 : 0);
        w = h = 10;
        // Pixel (1,7) lies inside the 9×9 frame, so the fill colour is the transparent one. The
        // box of 10 centres the picture.
        transparent = picture->Canvas()->Pixels(1, picture->Height() - 2);
      }
      if (!picture->Empty()) {
        const TRect b = box(w, h).Intersect(R);
        if (!b.IsEmpty()) {
          TCanvasStateSaver saver(ACanvas);
          IntersectClipRect(ACanvas, b.Left, b.Top, b.Right, b.Bottom);
          if (t.PlusMinusTransparent()) DrawTransparentBitmap(ACanvas, b.Left, b.Top, picture, transparent);
          else ACanvas->Draw(b.Left, b.Top, picture);
        }
      }
    } else {
      // Themed glyphs have only opened and closed states, so leaves are drawn with the closed
      // glyph.
      const TThemedElementDetails glyph = TThemeServices::GetElementDetails(
          teTreeview, TVP_GLYPH, Item->Expanded() ? GLPS_OPENED : GLPS_CLOSED);
      TSize size(9, 9);
      if (!ThemeServices()->GetElementSize(ACanvas, glyph, esActual, size)) size = TSize(9, 9);
      // Example: a 9×9 glyph in a row 20 high draws 9×10, inside a centred box of 10×11.
      const int w = std::min(size.cx, (R.Bottom - R.Top) / 2);
      const int h = std::min(2 * size.cy, (R.Bottom - R.Top) / 2);
      const TRect b = box(w + 1, h + 1);
      const TRect drawn(b.Left, b.Top, b.Left + w, b.Top + h);
      const TRect clip = R;
      ThemeServices()->DrawElement(ACanvas, glyph, drawn, &clip);
    }
  }
  (ra ? R.Right : R.Left) += ra ? -indent : indent;
}

void TVuXTreeView::DrawCheckBox(TCanvas* ACanvas, TVuXTreeItem* Item, TRect& R) {
  TCustomVuXTree& t = *FTree;
  // An item without a check box leaves R unchanged.
  if (!Item->ShowCheckBox()) return;
  const bool ra = FLayout.RightAligned();
  const int mid = R.Top + (R.Bottom - R.Top + 1) / 2;
  const bool radio = Item->CheckBoxType() == ectRadioButton;
  const bool enabled = Item->CheckBoxEnabled();
  int p = t.CheckBoxSize();
  if (R.Left < R.Right) {
    const bool themed = t.IsThemed() && ThemeServices()->ThemesEnabled();
    if (themed && !t.CustomCheckboxes()) {
      int q = p;
      TSize size;
      if (ThemeServices()->GetElementSize(ACanvas,
                                          TThemeServices::GetElementDetails(teButton, BP_CHECKBOX, 1),
                                          esActual, size)) {
        // The theme's check box size is used for radio buttons as well.
        p = size.cx;
        q = size.cy;
      }
      int state;
      if (radio) {
        // A radio button's state looks only at the item's own enabled flag; a check box also needs
        // the tree to be enabled.
        state = Item->Checked() ? (enabled ? RBS_CHECKEDNORMAL : RBS_CHECKEDDISABLED)
                                : (enabled ? RBS_UNCHECKEDNORMAL : RBS_UNCHECKEDDISABLED);
      } else {
        const bool on = enabled && t.Enabled();
        switch (Item->CheckBoxState()) {
          case cbChecked: state = on ? CBS_CHECKEDNORMAL : CBS_CHECKEDDISABLED; break;
          case cbGrayed: state = on ? CBS_MIXEDNORMAL : CBS_MIXEDDISABLED; break;
          default: state = on ? CBS_UNCHECKEDNORMAL : CBS_UNCHECKEDDISABLED;
        }
      }
      // The box is R's share of the element and serves as the clip rect; the element itself is
      // always drawn at full size.
      const TRect box = ra ? TRect(std::max(R.Left, R.Right - p), mid - q / 2, R.Right, mid + q / 2 + 1)
                           : TRect(R.Left, mid - q / 2, std::min(R.Right, R.Left + p), mid + q / 2 + 1);
      if (!box.IsEmpty()) {
        const TRect element = ra ? TRect(R.Right - p, box.Top, R.Right, box.Top + q)
                                 : TRect(box.Left, box.Top, box.Left + p, box.Top + q);
        ThemeServices()->DrawElement(
            ACanvas, TThemeServices::GetElementDetails(teButton, radio ? BP_RADIOBUTTON : BP_CHECKBOX, state),
            element, &box);
      }
    } else if (t.CustomCheckboxes()) {
      TBitmap* glyph = radio ? t.RadioButtonGlyph() : t.CheckBoxGlyph();
      // The glyph is a strip of six equal frames: 0 unchecked, 2 checked, 4 grayed, each followed
      // by its disabled frame. Example: width 78 gives p = 13, so a checked, disabled item copies
      // x 39..52.
      p = glyph->Width() / 6;
      const int q = glyph->Height();
      int frame;
      if (Item->CheckBoxType() == ect3SCheckBox)
        frame = Item->CheckBoxState() == cbGrayed ? 4 : Item->CheckBoxState() == cbChecked ? 2 : 0;
      else
        frame = Item->Checked() ? 2 : 0;
      if (!enabled) ++frame;
      const int left = ra ? R.Right - p + 1 : R.Left;
      const TRect box = TRect(left, mid - q / 2, left + p, mid + q / 2).Intersect(R);
      if (!box.IsEmpty() && p > 0) {
        TCanvasStateSaver saver(ACanvas);
        IntersectClipRect(ACanvas, box.Left, box.Top, box.Right, box.Bottom);
        TBitmap part(p, q);
        part.Canvas()->CopyRect(TRect(0, 0, p, q), glyph->Canvas(), TRect(frame * p, 0, frame * p + p, q));
        // The glyph's bottom-left pixel gives the transparent colour.
        DrawTransparentBitmap(ACanvas, left, mid - q / 2, &part, glyph->Canvas()->Pixels(0, q - 1));
      }
    } else {
      p = t.StoredCheckBoxSize();
      unsigned state = radio ? DFCS_BUTTONRADIO
                             : Item->CheckBoxType() == ect3SCheckBox ? DFCS_BUTTON3STATE : DFCS_BUTTONCHECK;
      // A grayed three-state box is drawn as a checked three-state button.
      if (Item->Checked() || (Item->CheckBoxType() == ect3SCheckBox && Item->CheckBoxState() == cbGrayed))
        state |= DFCS_CHECKED;
      if (!enabled || !t.Enabled()) state |= DFCS_INACTIVE;
      if (t.CheckBoxFlat()) state |= DFCS_FLAT;
      TRect box = ra ? TRect(std::max(R.Left, R.Right - p + 2), mid - p / 2, R.Right + 2, mid + p / 2)
                     : TRect(R.Left, mid - p / 2, std::min(R.Right, R.Left + p), mid + p / 2);
      if (!box.IsEmpty()) DrawFrameControl(ACanvas, box, DFC_BUTTON, state);
    }
  }
  (ra ? R.Right : R.Left) += ra ? -p : p;
}

void TVuXTreeView::DrawImages(TCanvas* ACanvas, TVuXTreeItem* Item, TRect& R) {
  TCustomVuXTree& t = *FTree;
  const bool ra = FLayout.RightAligned();
  // Example: an indent of 18 gives a 6-pixel gap between parts.
  const int gap = t.ItemIndent() / 3;
  const bool boxed = t.ShowCheckBoxes() && Item->ShowCheckBox();
  const bool state = t.ShowsStateImage(Item);
  int& near = ra ? R.Right : R.Left;
  auto skip = [&](int Width) { near += ra ? -Width : Width; };
  auto draw = [&](TCustomImageList* List, TCustomImageList* Alpha, int Index, int Overlay) {
    const int w = List->Width(), h = List->Height();
    const int middle = R.Top + (R.Bottom - R.Top + 1) / 2;
    // middle + h - h/2 keeps the full height for odd sizes: for h = 15 the rect runs from middle -
    // 7 to middle + 8.
    const TRect image = ra ? TRect(std::max(R.Left, R.Right - w), middle - h / 2, R.Right, middle + h - h / 2)
                           : TRect(R.Left, middle - h / 2, std::min(R.Right, R.Left + w), middle + h - h / 2);
    if (!image.IsEmpty()) {
      TCanvasStateSaver saver(ACanvas);
      IntersectClipRect(ACanvas, image.Left, image.Top, image.Right, image.Bottom);
      TDrawingStyle styleOf = List->DrawingStyle();
      // ChangeStateImage overrides the list's style: by selection and focus in row-select mode,
      // otherwise always as selected. The style is used only by the plain draw.
      if (t.ChangeStateImage()) {
        if (t.RowSelect()) styleOf = Item->Selected() ? dsSelected : Item->Focused() ? dsFocus : dsNormal;
        else styleOf = dsSelected;
      }
      const int x = ra ? R.Right - w : R.Left;
      // An alpha image takes precedence over an overlay, and either one replaces the plain draw.
      if (Alpha && Index < Alpha->Count()) {
        // The alpha list's image gives each pixel its opacity.
        List->DrawAlpha(ACanvas, x, image.Top, Index, Alpha);
      } else if (Overlay >= 0) {
        List->DrawOverlay(ACanvas, x, image.Top, Index, TOverlay(Overlay));
      } else {
        List->Draw(ACanvas, x, image.Top, Index, styleOf, List->ImageType(), true);
      }
    }
    // The width is skipped even when the image was fully clipped away.
    skip(w);
  };
  bool drawn2 = false;
  if (TCustomImageList* list = t.Images2()) {
    int index = Item->ImageIndex(state ? TVuXTreeItemStaticDataEx::isStImageIndex2
                                       : TVuXTreeItemStaticDataEx::isImageIndex2);
    // The tree may change the index it was given before the index is range-checked.
    index = t.ItemImageIndex2(Item, index);
    if (index >= 0 && index < list->Count()) {
      if (boxed) skip(gap);
      draw(list, t.AlphaForImages2(), index, Item->ImageIndex(TVuXTreeItemStaticDataEx::isOverlayIndex2));
      drawn2 = true;
    } else if (t.ShowEmptyImages2()) {
      skip(list->Width());
      drawn2 = true;
    }
  }
  // The item records whether its second image took room.
  Item->SetBoolDataBit(TVuXTreeItem::ibImage2Drawn, drawn2);
  bool drawn = false;
  if (TCustomImageList* list = t.Images()) {
    int index = Item->ImageIndex(state ? TVuXTreeItemStaticDataEx::isStImageIndex
                                       : TVuXTreeItemStaticDataEx::isImageIndex);
    index = t.ItemImageIndex(Item, -1, index);
    if (index >= 0 && index < list->Count()) {
      // The gap goes before this image when a second image or a check box precedes it.
      if (drawn2 || boxed) skip(gap);
      draw(list, t.AlphaForImages(), index, Item->ImageIndex(TVuXTreeItemStaticDataEx::isOverlayIndex));
      drawn = true;
    } else if (t.ShowEmptyImages()) {
      // An empty slot gets a gap only after a second image, not after a check box.
      if (drawn2) skip(gap);
      skip(list->Width());
      drawn = true;
    }
  }
  Item->SetBoolDataBit(TVuXTreeItem::ibImageDrawn, drawn);
}

void TVuXTreeView::DrawCellImage(TCanvas* ACanvas, TVuXTreeItem* Item, int ImageIndex,
                                 int SectionIndex, TRect& R) {
  TCustomVuXTree& t = *FTree;
  TCustomImageList* list = t.Images();
  if (!list) return;
  ImageIndex = t.ItemImageIndex(Item, SectionIndex, ImageIndex);
  if (ImageIndex < 0 || ImageIndex >= list->Count()) return;
  const int w = list->Width(), h = list->Height();
  const int middle = R.Top + (R.Bottom - R.Top + 1) / 2;
  int left = R.Left;
  // The image is centred when the cell is wide enough. Example: width 50 and image 16 start 17
  // pixels in; narrower cells start at the left and clip.
  if (R.Width() >= w) left += (R.Width() - w) / 2;
  const TRect image = TRect(left, middle - h / 2, std::min(R.Right, left + w), middle + h - h / 2);
  if (!image.IsEmpty()) {
    TCanvasStateSaver saver(ACanvas);
    IntersectClipRect(ACanvas, image.Left, image.Top, image.Right, image.Bottom);
    list->Draw(ACanvas, left, image.Top, ImageIndex, dsNormal, list->ImageType(), true);
  }
  // R advances only when an image was drawn, because the early returns leave R unchanged.
  R.Left += w;
}

void TVuXTreeView::DrawHorzLine(TCanvas* ACanvas, TVuXTreeItem*, const TRect& R) {
  // The line is drawn on the pixel row just above R.
  ACanvas->MoveTo(R.Left, R.Top - 1);
  ACanvas->LineTo(R.Right, R.Top - 1);
}

void TVuXTreeView::DrawVertLine(TCanvas* ACanvas, TVuXTreeItem*, const TRect& R, bool OnRight) {
  // A right-hand line takes R's last column. Otherwise a right-aligned view draws one pixel inside
  // R's left edge, and a left-to-right view one pixel outside it.
  const int x = OnRight ? R.Right - 1 : FLayout.RightAligned() ? R.Left + 1 : R.Left - 1;
  ACanvas->MoveTo(x, R.Top);
  ACanvas->LineTo(x, R.Bottom);
}

void TVuXTreeView::DrawGutter(TCanvas* ACanvas, TVuXTreeItem* Item, const TRect& R) {
  TCustomVuXTree& t = *FTree;
  const int gutter = FLayout.GutterWidth();
  if (gutter <= 0) return;
  const bool ra = FLayout.RightAligned();
  // In a right-aligned view the gutter sits at the view's right edge whatever R is; otherwise it
  // starts at R.Left.
  TRect cell = ra ? TRect(ClientWidth() - gutter, R.Top, ClientWidth(), R.Bottom)
                  : TRect(R.Left, R.Top, R.Left + gutter, R.Bottom);
  const TColor oldBrush = ACanvas->Brush()->Color();
  const bool focused = Item == FFocused;
  if (t.IsThemed() && ThemeServices()->ThemesEnabled()) {
    ThemeServices()->DrawElement(
        ACanvas, TThemeServices::GetElementDetails(teHeader, HP_HEADERITEM, focused ? HIS_PRESSED : HIS_NORMAL),
        cell);
  } else {
    ACanvas->Brush()->SetColor(t.Color());
    ACanvas->FillRect(cell);
    TRect edge = cell;
    if (t.Flat()) DrawEdge(ACanvas, edge, BDR_RAISEDINNER, BF_RECT);
    else DrawEdge(ACanvas, edge, EDGE_RAISED, BF_RECT);
  }
  if (focused) {
    // The marker size is kept even. Example: row height 20 and gutter 16 give a = 16, so the
    // triangle runs from (Left+5, cy-6) to (Left+11, cy) to (Left+5, cy+6), pointing inward.
    int a = std::min(cell.Height() - 4, gutter);
    if (a % 2) --a;
    const int cy = (cell.Top + cell.Bottom) / 2;
    ACanvas->Brush()->SetColor(clBlack);
    ACanvas->Pen()->SetColor(clBlack);
    ACanvas->Pen()->SetStyle(psSolid);
    if (!ra) {
      ACanvas->Polygon({TPoint(cell.Left + 5, cy - a / 2 + 2), TPoint(cell.Left + a / 2 + 3, cy),
                        TPoint(cell.Left + 5, cy + a / 2 - 2)});
    } else {
      ACanvas->Polygon({TPoint(cell.Right - 6, cy - a / 2 + 2), TPoint(cell.Right - a / 2 - 4, cy),
                        TPoint(cell.Right - 6, cy + a / 2 - 2)});
    }
  }
  // Only the brush colour is put back; the pen keeps the black solid settings.
  ACanvas->Brush()->SetColor(oldBrush);
}
