// One cell painting itself: background, borders, colours, the main
// column's tree structure, the content (plain or HTML text, a picture, an
// image), grid lines, strike-out and the cell's focus rectangle.
//
// A row that was never touched has no cell objects; its cells are painted
// from the item's texts and styles alone (Cell nil), which is the same
// picture and keeps painting from making rows.

#include "cells/CellPainting.h"
#include "cells/VuXCellStyle.h"
#include "cells/VuXTreeCell.h"
#include "header/VuXHeader.h"
#include "html/HTMLData.h"
#include "html/HTMLRender.h"
#include "platform/core/SysUtils.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Edges.h"
#include "platform/graphics/Effects.h"
#include "platform/graphics/TextDraw.h"
#include "platform/graphics/Themes.h"
#include "tree/VuXTree.h"
#include "tree/VuXTreeView.h"

namespace {

// Paint compares a style's flags against this value to tell whether they are still the defaults.
// In virtual mode, default flags let the section's alignment decide placement.
constexpr Cardinal kDefaultTextFlags = TVuXCellStyleAncestor::DefaultTextFlags;

// System colours are first resolved to RGB, then each of the low 24 bits is flipped. For example,
// 0x00FF8000 becomes 0x00007FFF. GridLines uses this so that a vertical line stays visible on a
// cell background of the same colour.
TColor InvertColor(TColor C) {
  const TColor rgb = ColorToRGB(C);
  return TColor(~rgb & 0xFFFFFF);
}

// The item's colours that cells without their own colours show.
TColor ItemTextBackColor(TVuXTreeItem* Item, TCustomVuXTree& Tree) {
  // Past the root, or with no item at all, only a colour-filled tree yields a colour. Otherwise
  // the result is clNone, which Fill treats as "paint nothing".
  if (!Item) return Tree.BackgroundType() == bgtColorFill ? Tree.BackGroundColor() : clNone;
  // An item without an own style takes the tree style's text background, then its cell background.
  // This applies only when that style uses background colours and sets one of them. Otherwise the
  // tree's background colour is used.
  if (!Item->UseOwnStyle() || !Item->Style()) {
    TVuXCellStyle* s = Tree.Style();
    TColor c = Tree.BackGroundColor();
    if (s->UseBackGroundColor() && (s->TextBackGroundColor() != clNone || s->CellBackGroundColor() != clNone))
      c = s->TextBackGroundColor() != clNone ? s->TextBackGroundColor() : s->CellBackGroundColor();
    return c;
  }
  TVuXCellStyle* own = Item->Style();
  // An own style that defers to its parent, or that sets neither background, passes the question
  // to the parent item. The recursion climbs until a style answers or a null parent reaches the
  // first case.
  if (own->ParentColors() || (own->TextBackGroundColor() == clNone && own->CellBackGroundColor() == clNone))
    return ItemTextBackColor(Item->Parent(), Tree);
  return own->TextBackGroundColor() != clNone ? own->TextBackGroundColor() : own->CellBackGroundColor();
}

// The text colour is resolved the same way: the nearest item, itself included, whose own style
// neither defers to its parent nor leaves its text colour at clNone wins. Otherwise the tree's
// text colour is used.
TColor ItemTextColor(TVuXTreeItem* Item, TCustomVuXTree& Tree) {
  if (!Item || !Item->UseOwnStyle() || !Item->Style()) return Tree.TextColor();
  TVuXCellStyle* own = Item->Style();
  if (!own->ParentColors() && own->TextColor() != clNone) return own->TextColor();
  return ItemTextColor(Item->Parent(), Tree);
}

// Side flags: left 1, top 2, right 4, bottom 8.
unsigned SideFlags(TPyxBorderSides Sides) {
  // The result can be masked per cell position, so Borders can keep a left or right side only on
  // the row's outer cells.
  unsigned f = 0;
  if (Sides.Contains(ebsLeft)) f |= BF_LEFT;
  if (Sides.Contains(ebsTop)) f |= BF_TOP;
  if (Sides.Contains(ebsRight)) f |= BF_RIGHT;
  if (Sides.Contains(ebsBottom)) f |= BF_BOTTOM;
  return f;
}

// Only straight lines are drawn: equal X values mean vertical, anything else is treated as
// horizontal at Y1.
void DottedLine(TCanvas* C, int X1, int Y1, int X2, int Y2, TColor Color) {
  const bool vertical = X1 == X2;
  // The endpoints are swapped so the loop always runs from the smaller coordinate. The end pixel
  // itself is never set.
  if (!vertical && X2 < X1) std::swap(X1, X2);
  if (vertical && Y2 < Y1) std::swap(Y1, Y2);
  const int length = vertical ? Y2 - Y1 : X2 - X1;
  // Starting at the parity of X1 plus Y1 places every dot where x+y is even. For example, a line
  // from (3,4) begins at i=1, pixel (4,4). Neighbouring segments of one focus rectangle therefore
  // share the same checkerboard.
  for (int i = ((X1 & 1) ^ (Y1 & 1)); i < length; i += 2)
    C->SetPixels(vertical ? X1 : X1 + i, vertical ? Y1 + i : Y1, Color);
}

// The constructor snapshots every setting the cell needs, and Paint then runs the drawing steps
// once. TextTooLarge is the only result the caller reads back.
class TCellPainter {
 public:
  // The tree is taken from Item->Owner() without a check, so the caller must make sure the item
  // has an owner, as PaintTreeCell does.
  TCellPainter(TCanvas* C, TVuXTreeItem* Item, TVuXCustomTreeCell* Cell, int Column,
               const TRect& ARect, bool UsePartialCheck, int AVisIndex)
      : C(C), Item(Item), Cell(Cell), T(*Item->Owner()), V(*T.View()), ARect(ARect),
        UsePartialCheck(UsePartialCheck) {
    // A negative column means "no column". The cell is then painted as the main column at index 0,
    // using the item's main text.
    Index = Column < 0 ? 0 : Column;
    Main = Column < 0 || Index == T.MainTreeColumn();
    Section = T.ShowColumns() && Column >= 0 ? T.SectionOfColumn(Column) : nullptr;
    // With no cell object, the item's style stands in. OwnStyle is set only for a real cell that
    // uses its own style.
    Style = Cell ? Cell->CurrentStyle() : Item->CurrentStyle();
    ItemStyle = Item->CurrentStyle();
    OwnStyle = Cell && Cell->UseOwnStyle() ? Cell->Style() : nullptr;
    Selected = Cell && Cell->Selected();
    Focused = V.HasFocusFlag();
    // Selection is drawn while the view has focus, or at any time when HideSelection is off.
    Highlight = Focused || !T.HideSelection();
    ItemBorder = ItemStyle->BorderStyle() != ibsNone;
    CellBorder = Style->BorderStyle() != ibsNone;
    // Grid lines are suppressed in bar style, unless the bars are not raised.
    GridOk = !T.BarStyle() || T.BarStyleNotRaise();
    RightAligned = T.RightAlignedView();
    VisIndex = AVisIndex >= 0 ? AVisIndex : Item->VisIndex();
    // The count is at least one, so on an item without cells, index 0 is both the first and the
    // last cell for the border and focus checks.
    CellCount = std::max(1, Item->CellCount());
    Master = Cell && Cell->JointCellRole() == jcrMaster;
    // The text comes from the cell object when there is one, otherwise from the item's main text
    // or the item's text for this column.
    Text = Cell ? Cell->Text() : Column < 0 ? Item->Text() : Item->CellText(Index);
  }

  // The order matters. Background first lets borders, tree lines and text draw over it. Colours
  // are chosen before content. Grid lines come after the content so text never covers them. The
  // focus rectangle is drawn last so it lies on top.
  void Paint() {
    // Content loses one pixel for each grid line that falls inside ARect. In a right-aligned view
    // the vertical line sits on the left. For example, ARect 0..100 with vertical lines in a
    // left-to-right view gives content 0..99.
    TRect content = ARect;
    if (RightAligned) ++content.Left;
    if (T.HorizontalLines() && GridOk) --content.Bottom;
    if (T.VerticalLines() && GridOk) {
      if (RightAligned) ++content.Left;
      else --content.Right;
    }
    Background();
    Borders(content);
    PrepareColours(content);
    if (Main) Decorations(content);
    // At design time an owner-drawn cell stops after decorations, which also skips its grid lines
    // and focus rectangle. OnItemDraw gets the content inset by one pixel on each side, plus the
    // section index or Index when there is no section.
    const bool ownerDraw = T.OwnerDrawsCell(Section, Text, Style);
    if (ownerDraw) {
      if (T.ComponentState().Contains(csDesigning)) return;
      TRect r(content.Left + 1, content.Top + 1, content.Right - 1, content.Bottom - 1);
      if (T.OnItemDraw) T.OnItemDraw(&T, Item, C, r, Section ? Section->Index() : Index);
    } else {
      Content(content);
    }
    GridLines();
    if (Style->StrikedOutLine()) StrikeOut(content);
    // With columns or row select, the focus rectangle starts at the cell's own left edge, so it
    // also encloses the tree decorations.
    if (T.ShowColumns() || T.RowSelect()) content.Left = ARect.Left;
    if (RightAligned) content.Left += 2;
    FocusRect(content);
  }

  bool TextTooLarge = false;

 private:
  void Fill(const TRect& R, TColor Color) {
    // Colours that are still unresolved (clNone) can be passed freely: they leave the canvas
    // untouched.
    if (Color == clNone) return;
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color);
    C->FillRect(R);
  }

  // The own-style or stripe fill happens only on a colour-filled tree, or when the style uses a
  // cell background. An unselected cell's own background beats the stripes. Even visible indexes
  // take StripedEvenColor.
  void Background() {
    if (T.BackgroundType() == bgtColorFill ||
        (Style->CellBackGroundColor() != clNone && Style->UseBackGroundColor())) {
      if (!Selected && OwnStyle && !OwnStyle->ParentColors() && OwnStyle->CellBackGroundColor() != clNone)
        Fill(ARect, OwnStyle->CellBackGroundColor());
      else if (!Selected && T.StripedItems())
        Fill(ARect, VisIndex % 2 == 0 ? T.StripedEvenColor() : T.StripedOddColor());
    }
    // The sorted column keeps its colour on unselected cells.
    if (!Selected && Section && Section->SortMode() != hsmNone && T.SortColumnColor() != clNone &&
        T.SortMode() != smNone)
      Fill(ARect, T.SortColumnColor());
    const bool rowWhole = T.FullRowSelect() || T.RowSelect();
    // The highlight is drawn here only with columns shown, no bar style and no borders. Under
    // full-row or row select, only the master cell of a joined area draws it.
    if (Selected && !T.BarStyle() && !ItemBorder && !CellBorder && Highlight && T.ShowColumns() &&
        (!rowWhole || Master)) {
      TRect r = ARect;
      if (RightAligned) r.Left += 2;
      const TColor color = Focused ? T.FocusedSelectColor() : T.HideSelectColor();
      // A themed, focused selection paints the list-view group-header element over the tree
      // background. An alpha level of 255 or more fills opaquely; lower levels blend with that
      // level as the alpha byte.
      if (T.IsThemed() && T.UseThemeForSelection() && Focused) {
        Fill(r, T.BackGroundColor());
        ThemeServices()->DrawElement(C, TThemeServices::GetElementDetails(teListView, LVP_GROUPHEADER, 11), r);
      } else if (T.HighlightAlphaLevel() >= 255) {
        Fill(r, color);
      } else {
        AlphaFillRect(C, r, color, Byte(T.HighlightAlphaLevel()));
      }
    }
  }

  // Raised, flat and sunken kinds map to DrawEdge. A space border draws plain pen lines, with the
  // right and bottom lines at R.Right-1 and R.Bottom-1 because those edges are exclusive. Any
  // other kind draws nothing.
  void Edge(TRect R, TVuItemBorderStyle Kind, unsigned Sides, TColor SpaceColor) {
    switch (Kind) {
      case ibsRaised: DrawEdge(C, R, BDR_RAISEDINNER, Sides); break;
      case ibsFlat: DrawEdge(C, R, BDR_SUNKENOUTER, Sides | BF_FLAT); break;
      case ibsSunken: DrawEdge(C, R, BDR_SUNKENOUTER, Sides); break;
      case ibsSpace: {
        C->Pen()->SetColor(SpaceColor);
        C->Pen()->SetStyle(psSolid);
        if (Sides & BF_LEFT) C->MoveTo(R.Left, R.Top), C->LineTo(R.Left, R.Bottom);
        if (Sides & BF_TOP) C->MoveTo(R.Left, R.Top), C->LineTo(R.Right, R.Top);
        if (Sides & BF_RIGHT) C->MoveTo(R.Right - 1, R.Top), C->LineTo(R.Right - 1, R.Bottom);
        if (Sides & BF_BOTTOM) C->MoveTo(R.Left, R.Bottom - 1), C->LineTo(R.Right, R.Bottom - 1);
        break;
      }
      default: break;
    }
  }

  void Borders(const TRect& content) {
    // Every bar cell gets top and bottom edges, but only the first cell gets a left edge and only
    // the last a right edge, so a whole row reads as one bar. A selected item is sunken. With
    // BarStyleNotRaise, unselected items get no edge at all.
    if (T.BarStyle()) {
      unsigned sides = BF_TOP | BF_BOTTOM;
      if (T.BarStyleVerticalLines()) sides |= BF_LEFT | BF_RIGHT;
      if (Index == 0) sides |= BF_LEFT;
      if (Index == CellCount - 1) sides |= BF_RIGHT;
      if (T.BarStyleNotRaise() && !Item->Selected()) return;
      TRect r = content;
      DrawEdge(C, r, Item->Selected() ? BDR_SUNKENOUTER : BDR_RAISEDINNER, sides);
      return;
    }
    TRect r = content;
    if (ItemBorder) {
      // The item border puts its top and bottom on every cell, but its left only on cell 0 and its
      // right only on the last cell, boxing the whole row. The rectangle then shrinks by one pixel
      // so the cell's own border sits inside it.
      unsigned sides = SideFlags(ItemStyle->BorderSides()) & (BF_TOP | BF_BOTTOM);
      if (Index == 0) sides |= SideFlags(ItemStyle->BorderSides()) & BF_LEFT;
      if (Index == CellCount - 1) sides |= SideFlags(ItemStyle->BorderSides()) & BF_RIGHT;
      Edge(r, ItemStyle->BorderStyle(), sides, ItemStyle->BorderSpaceColor());
      r = TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    }
    if (OwnStyle && OwnStyle->BorderStyle() != ibsNone)
      Edge(r, OwnStyle->BorderStyle(), SideFlags(OwnStyle->BorderSides()), OwnStyle->BorderSpaceColor());
  }

  // clNone in either field means "no selection override": the style's colours apply later. The
  // brush is chosen only at full opacity, because a translucent highlight was already blended in
  // Background. A themed, focused selection keeps the style's text colour.
  void PrepareColours(const TRect&) {
    BrushColor = clNone;
    FontColor = clNone;
    if (Selected && Highlight && !T.BarStyle() && !ItemBorder && T.HighlightAlphaLevel() >= 255)
      BrushColor = Focused ? T.FocusedSelectColor() : T.HideSelectColor();
    if (Selected && Highlight && !T.BarStyle()) {
      if (Focused) {
        if (T.HighlightAlphaLevel() >= 255) BrushColor = T.FocusedSelectColor();
        if (!(T.IsThemed() && T.UseThemeForSelection())) FontColor = T.FocusedSelectTextColor();
      } else {
        if (T.HighlightAlphaLevel() >= 255) BrushColor = T.HideSelectColor();
        FontColor = T.HideSelectTextColor();
      }
    }
  }

  void Decorations(TRect& content) {
    // Each part — lines, button, check box, images — is drawn from the start the view's layout
    // gives it up to the content edge. In a right-aligned view the same is mirrored on the Right
    // side.
    const TMainCellParts parts = V.LayoutAsIs().MainCellParts(Item, ARect);
    TRect r = content;
    (RightAligned ? r.Right : r.Left) = parts.LinesStart;
    V.DrawItemLines(C, Item, r, content);
    if (parts.HasButton) {
      TRect b(parts.Button.Left, content.Top, parts.Button.Right, content.Bottom);
      if (RightAligned) b.Left = content.Left;
      else b.Right = content.Right;
      // A leaf with a leaf button shows the leaf picture.
      V.DrawButtons(C, Item, Item->HasVisibleChildren() || Item->ForceButtons(), b);
    }
    if (parts.HasCheckBox) {
      TRect b = content;
      (RightAligned ? b.Right : b.Left) = RightAligned ? parts.CheckBox.Right : parts.CheckBox.Left;
      V.DrawCheckBox(C, Item, b);
    }
    if (T.ShowImages()) {
      TRect b = content;
      (RightAligned ? b.Right : b.Left) = parts.ImagesStart;
      V.DrawImages(C, Item, b);
    }
    // Afterwards, content covers only the text part. Left is clamped so it never passes Right when
    // the column is narrower than the decorations.
    if (RightAligned) content.Right = parts.Text.Right;
    else content.Left = parts.Text.Left;
    if (content.Left > content.Right) content.Left = content.Right;
  }

  void Content(TRect content) {
    // A cell control shifts the text by one check-box width, on the right for right-aligned text
    // and on the left otherwise.
    TVuXCellControl* control = Style->Control();
    if (control) {
      // Cell controls paint themselves where they exist; the text gives way
      // to the box of a check-box control.
      if (T.RightAlignedText()) content.Right -= T.CheckBoxSize();
      else content.Left += T.CheckBoxSize();
    }
    const TVuSectionStyle sectionStyle = Section ? Section->Style() : vuhsText;
    // Under a section, text is drawn only for a non-picture section whose style draws text or
    // image indexes and has no control. A picture is drawn only when the cell has one and its
    // style, or its section when it has no style, says picture only. Without a section, text is
    // always drawn unless the style is picture only.
    if (Section || Style->DrawStyle() == vuhsPictureOnly) {
      const bool text = Section && sectionStyle != vuhsPictureOnly &&
                        (Style->DrawStyle() == vuhsText || Style->DrawStyle() == vuhsImageIndex) &&
                        !control;
      if (text) DrawContentText(content, sectionStyle);
      else if (Cell && Cell->Picture() &&
               ((Cell->Style() && Cell->Style()->DrawStyle() == vuhsPictureOnly) ||
                (!Cell->Style() && sectionStyle == vuhsPictureOnly)))
        DrawPicture(content);
    } else {
      DrawContentText(content, sectionStyle);
    }
  }

  void DrawContentText(TRect content, TVuSectionStyle SectionStyle) {
    // An image-index section reads its text as a number. For example, "3" draws image 3, while
    // "abc" gives -1.
    if (SectionStyle == vuhsImageIndex) {
      V.DrawCellImage(C, Item, StrToIntDef(Text, -1), Section ? Section->Index() : -1, content);
      return;
    }
    // Empty text still records the main column's text rectangle, with the full content width.
    if (Text.isEmpty()) {
      if (Main) Item->SetTextRect(ContentCoords(content));
      return;
    }
    Cardinal flags = Style ? Style->TextFlags() : kDefaultTextFlags;
    const bool useOwn = (Cell && Cell->UseOwnStyle()) || Item->UseOwnStyle();
    // The section's alignment replaces the style's flags when neither the cell nor the item uses
    // an own style, or in virtual mode when the flags are still the defaults. With right-aligned
    // text the sides are mirrored: a left section draws at the right, and a right section keeps
    // the default left flag.
    if (Section && ((T.VirtualityLevel() != vlNone && flags == kDefaultTextFlags) || !useOwn)) {
      flags = kDefaultTextFlags;
      switch (Section->Alignment()) {
        case hsaCenter: flags |= DT_CENTER; break;
        case hsaRight: if (!T.RightAlignedText()) flags |= DT_RIGHT; break;
        case hsaLeft: if (T.RightAlignedText()) flags |= DT_RIGHT; break;
      }
    }
    if (Item->Multiline()) flags &= ~Cardinal(DT_SINGLELINE);
    // Font and colours.
    TFont* font = C->Font();
    // Font properties are assigned only when they differ.
    if (font->Name() != Style->FontName()) font->SetName(Style->FontName());
    if (font->Style() != Style->FontStyles()) font->SetStyle(Style->FontStyles());
    if (font->Size() != Style->FontSize()) font->SetSize(Style->FontSize());
    // FontColor is set only for a highlighted selection. It wins even for bordered cells, where
    // drawnHighlighted is false, through the next line.
    const bool drawnHighlighted = Selected && Highlight && !T.BarStyle() && !ItemBorder && !CellBorder;
    TColor fontColor = drawnHighlighted && FontColor != clNone ? FontColor : Style->TextColor();
    if (!drawnHighlighted && FontColor != clNone) fontColor = FontColor;
    TColor brush = BrushColor;
    if (Style->UseBackGroundColor()) {
      const bool notHighlighted = (T.HideSelection() && !Focused) || !Selected || T.BarStyle();
      // A cell whose own style does not defer to its parent uses that style's text background
      // while not highlighted. An own style that defers takes the item chain's colours, but only
      // without stripes. Without an own style, an unselected cell on a colour-filled tree takes
      // the item chain's background.
      if (OwnStyle && !OwnStyle->ParentColors()) {
        if (brush != OwnStyle->TextBackGroundColor() && OwnStyle->TextBackGroundColor() != clNone &&
            notHighlighted)
          brush = OwnStyle->TextBackGroundColor();
      } else if (OwnStyle) {
        if (!T.StripedItems() && notHighlighted) {
          brush = ItemTextBackColor(Item, T);
          fontColor = ItemTextColor(Item, T);
        }
      } else if (!Selected && T.BackgroundType() == bgtColorFill && !T.StripedItems()) {
        brush = ItemTextBackColor(Item, T);
      }
    }
    TFontStyles styles = font->Style();
    // The tracked item gets the track colour, either across the row with RowHotTrack, or only in
    // the unselected main cell with HotTrack.
    if (Item == T.TrackItem() && (T.RowHotTrack() || (T.HotTrack() && Main && !Selected))) {
      if (T.UnderlineTracked()) styles.Include(fsUnderline);
      fontColor = T.TrackColor();
    }
    font->SetStyle(styles);
    font->SetColor(fontColor);
    // Without columns or row select, the selection shows as a brush behind the text alone. With
    // HideSelection and no focus, the text instead returns to the item's colour.
    if (Selected && !T.ShowColumns() && !T.RowSelect() && !T.BarStyle() && !ItemBorder && !CellBorder) {
      if (!Focused && T.HideSelection()) font->SetColor(ItemTextColor(Item, T));
      else brush = Focused ? T.FocusedSelectColor() : T.HideSelectColor();
    }
    font->SetCharset(T.Font()->Charset());

    // Only an HTML item whose text starts with the literal "<html>" goes to the HTML renderer.
    const bool html = Item->IsHTML() && Text.startsWith(QStringLiteral("<html>"));
    const unsigned lineFlags =
        !Item->Multiline() ? DT_SINGLELINE : Item->WordWrap() ? DT_WORDBREAK : 0;
    TPyxHTMLData* data = nullptr;
    TSize size;
    if (html) {
      data = T.HTMLDataOf(Item, Section ? Section->Index() : Index);
      // The HTML width is capped at content.Right, an absolute coordinate, not at the content
      // width.
      if (data) size = TSize(std::min(data->TextSize().cx, content.Right), data->TextSize().cy);
    } else {
      // DT_CALCRECT only measures. The width stays 0 (one long line) unless the item wraps words,
      // in which case the wrap width is the content width minus ItemIndent/5.
      TRect calc(0, 0, Item->Multiline() && Item->WordWrap() ? content.Width() - T.ItemIndent() / 5 : 0, 0);
      DrawText(C, Text, -1, calc, DT_CALCRECT | DT_NOPREFIX | lineFlags);
      size = TSize(calc.Width(), calc.Height());
    }
    // Without columns, or for a whole-line item, the text is too large when its end passes the
    // client width less the gutter. In a column it is too large when its width plus 2 reaches the
    // content width, or its height exceeds the content height. For example, content 100 wide and
    // text 98 wide gives true.
    TextTooLarge = (!T.ShowColumns() || Item->WholeLine())
                       ? V.ClientWidth() - V.LayoutAsIs().GutterWidth() < size.cx + content.Left
                       : size.cx + 2 >= content.Width() || size.cy > content.Height();
    // Placement.
    TRect area = content;
    // The low two bits hold the DT alignment: 0 left, 1 centre, 2 right. For centring, content
    // 0..100 and text 40 wide give w=45, Left=28 and Right=73. Left alignment indents by
    // ItemIndent/5; right alignment keeps ItemIndent/3 plus 2 pixels clear of the right edge.
    switch (flags & 3) {
      case 0:
        area.Left = content.Left + T.ItemIndent() / 5;
        area.Right = std::min(area.Left + size.cx + 2, content.Right);
        break;
      case 1: {
        const int w = std::min(content.Width(), size.cx + 5);
        area.Left = content.Left + content.Width() / 2 - w / 2;
        area.Right = area.Left + std::min(content.Right - area.Left, size.cx + 5);
        break;
      }
      default:
        area.Left = std::max(content.Right - T.ItemIndent() / 3 - size.cx - 2, content.Left);
        area.Right = std::max(content.Right - T.ItemIndent() / 5, area.Left);
    }
    area.Left = std::max(area.Left, content.Left);
    area.Right = std::min(area.Right, content.Right);
    // Main-column text is placed from the content edge, ignoring the alignment area. Other columns
    // use the area computed above.
    const TRect& reference = Main ? content : area;
    const int width = std::min(size.cx, reference.Width());
    const bool atRight = (T.RightAlignedText() && !Main) || (RightAligned && Main);
    TRect tr;
    tr.Left = atRight ? reference.Right - width : reference.Left;
    tr.Right = tr.Left + width;
    const int height = std::min(size.cy, content.Height());
    // Multiline or HTML text without vertical flags (bits 4 and 8) sticks to the top when the cell
    // is taller than one line. Otherwise it is centred: content 30 tall and text 16 tall start 7
    // pixels down.
    const bool topAligned =
        (Item->Multiline() || html) && (flags & 0xC) == 0 && content.Height() > T.LineHeight();
    tr.Top = topAligned ? content.Top : content.Top + (content.Height() - height) / 2;
    tr.Bottom = tr.Top + height;
    if (html) {
      if (Main) {
        // The stored rectangle spans the full content height. This happens before the data check,
        // so the main column records its text rectangle even when nothing is drawn.
        TRect stored = tr;
        stored.Top = content.Top;
        stored.Bottom = content.Bottom;
        Item->SetTextRect(ContentCoords(stored));
      }
      if (!data) return;
      TPyxHTMLRender* render = T.HTMLRender();
      render->SetData(data);
      TColor link = T.LinkColor();
      // A highlighted selected link XORs the link colour with the selection colour and then
      // inverts it. For example, 0xFF0000 on 0x800000 gives 0x80FFFF.
      if (Selected) link = Highlight ? TColor((T.LinkColor() ^ T.FocusedSelectColor() ^ 0xFFFFFF) & 0xFFFFFF)
                                     : T.HideSelectTextColor();
      data->SetLinkColor(link);
      data->SetLinkStyle(T.LinkStyle());
      if (!OwnStyle || (!OwnStyle->ParentColors() && OwnStyle->UseBackGroundColor() &&
                        OwnStyle->TextBackGroundColor() != clNone))
        if (brush != clNone) Fill(TRect(tr.Left - 1, tr.Top - 1, tr.Right + 1, tr.Bottom + 1), brush);
      // The offsets place the rendered data at the cell's origin, because DrawTextEx is called
      // with the point (0,0) inside tr.
      data->SetHOffset(ARect.Left);
      data->SetVOffset(ARect.Top);
      if (!UsePartialCheck) render->SetDoubleBuffered(false);
      const TColor adjust =
          OwnStyle && !OwnStyle->ParentColors() ? OwnStyle->CellBackGroundColor() : clNone;
      render->DrawTextEx(C, TPoint(0, 0), tr, true, fontColor, data->DefaultBgColor(),
                         data->HighlightColor(), data->HighlightBgColor(), adjust);
      return;
    }
    // Plain text gets a brush frame one pixel wider on each side only when the selection is not
    // drawn across columns or the row.
    if (Selected && !T.ShowColumns() && !T.RowSelect() && brush != clNone)
      Fill(TRect(tr.Left - 1, tr.Top - 1, tr.Right + 1, tr.Bottom + 1), brush);
    // The recorded rectangle has the text's width but the full content height.
    if (Main) Item->SetTextRect(ContentCoords(TRect(tr.Left, content.Top, tr.Right, content.Bottom)));
    unsigned drawFlags = flags | DT_NOPREFIX | DT_EXTERNALLEADING | lineFlags;
    if (!Item->Multiline()) drawFlags |= DT_SINGLELINE;
    // Placement is already resolved into tr, so the vertical and horizontal alignment flags are
    // cleared and DrawText draws from the top-left of dr. Italic right-aligned text had DT_NOCLIP
    // added first, to keep its overhang from being cut.
    drawFlags &= ~Cardinal(DT_VCENTER | DT_BOTTOM);
    if (T.RightAlignedText() && RightAligned) drawFlags |= DT_RTLREADING;
    if (font->Style().Contains(fsItalic) && (flags & DT_RIGHT)) drawFlags |= DT_NOCLIP;
    drawFlags &= ~Cardinal(DT_CENTER | DT_RIGHT);
    TRect dr = tr;
    dr.Right += 4;
    // The text background is opaque only with a brush, and only when the cell is selected or has
    // an own style. Otherwise it is transparent, so the background already painted shows through.
    if (brush != clNone && (Selected || OwnStyle)) {
      C->Brush()->SetStyle(bsSolid);
      C->Brush()->SetColor(brush);
      SetBkMode(C, OPAQUE);
    } else {
      C->Brush()->SetStyle(bsClear);
      SetBkMode(C, TRANSPARENT);
    }
    DrawText(C, Text, -1, dr, drawFlags);
    C->Brush()->SetStyle(bsSolid);
  }

  // The item's text rectangle is kept in content coordinates: scrolled
  // columns include the horizontal offset.
  TRect ContentCoords(TRect R) const {
    // A locked main section does not scroll, so its rectangle stays as is. Otherwise a left
    // position of 50 turns 10..60 into 60..110.
    TVuHeaderSection* mainSection = T.ShowColumns() ? T.SectionOfColumn(T.MainTreeColumn()) : nullptr;
    const bool fixed = mainSection && mainSection->Locked();
    if (!fixed) {
      R.Left += V.LeftPosition();
      R.Right += V.LeftPosition();
    }
    return R;
  }

  void DrawPicture(const TRect& content) {
    TBitmap* picture = Cell->Picture();
    // A missing or empty picture leaves the content blank, and no text rectangle is recorded for
    // it.
    if (!picture || picture->Empty()) return;
    const int w = picture->Width(), h = picture->Height();
    const int cx = (content.Left + content.Right) / 2;
    const int middle = content.Top + (content.Height() + 1) / 2;
    // The picture is centred, and an odd extra pixel goes right or down. For content 0..100 and
    // width 41, cx is 50, so dest runs 30..71. Only the horizontal sides are clamped to the
    // content.
    const TRect dest(std::max(content.Left, cx - w / 2), middle - h / 2,
                     std::min(content.Right, cx + w - w / 2), middle + h - h / 2);
    if (dest.IsEmpty()) return;
    // The saver restores the canvas state when it leaves scope, removing the clip applied for the
    // picture.
    TCanvasStateSaver saver(C);
    IntersectClipRect(C, dest.Left, dest.Top, dest.Right, dest.Bottom);
    if (picture->Transparent())
      DrawTransparentBitmap(C, dest.Left, dest.Top, picture, picture->TransparentColor());
    else
      C->Draw(dest.Left, dest.Top, picture);
    if (Main) Item->SetTextRect(ContentCoords(dest));
  }

  void GridLines() {
    // Lines are drawn on ARect's edges, the pixels Paint kept out of the content. The pen colour
    // is restored afterwards.
    if (!GridOk) return;
    const TColor old = C->Pen()->Color();
    C->Pen()->SetStyle(psSolid);
    if (T.HorizontalLines()) {
      C->Pen()->SetColor(T.HorzDivLinesColor());
      V.DrawHorzLine(C, Item, TRect(ARect.Left, ARect.Bottom, ARect.Right, ARect.Bottom));
    }
    // The last cell under an item border gets no vertical line, because the border already draws
    // that side. A line whose colour matches the cell background is inverted so it stays visible.
    if (T.VerticalLines() && !(Index == CellCount - 1 && ItemBorder)) {
      TColor color = T.VertDivLinesColor();
      if (Style->UseBackGroundColor() && !CellBorder && Style->CellBackGroundColor() == color)
        color = InvertColor(color);
      C->Pen()->SetColor(color);
      V.DrawVertLine(C, Item, ARect, !RightAligned);
    }
    C->Pen()->SetColor(old);
  }

  void StrikeOut(const TRect& content) {
    // A highlighted row-select selection uses the selection text colour. clNone falls back to the
    // style's text colour.
    TColor color = Style->StrikedLineColor();
    if (Selected && T.RowSelect() && !T.BarStyle() && !ItemBorder && Highlight)
      color = Focused ? T.FocusedSelectTextColor() : T.HideSelectTextColor();
    const TColor old = C->Pen()->Color();
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetColor(color == clNone ? Style->TextColor() : color);
    // The line runs one pixel below the middle: content 0..20 puts it at y=11.
    const int y = (content.Top + content.Bottom) / 2 + 1;
    C->MoveTo(content.Left, y);
    C->LineTo(content.Right, y);
    C->Pen()->SetColor(old);
  }

  void FocusRect(const TRect& content) {
    // Each guard ends the method early. Under full-row select only a master cell draws the
    // rectangle. Under row select the item itself must be selected. Without focus, HideFocusRect
    // suppresses it.
    if (!Selected || Item != T.ItemFocused() || !T.DrawFocusRect()) return;
    if (!(Master || !T.FullRowSelect())) return;
    if (!(Item->Selected() || !T.RowSelect())) return;
    if (!Focused && T.HideFocusRect()) return;
    const TColor color = !Focused || T.BarStyle() || ItemBorder || CellBorder ? T.FocusedSelectColor()
                                                                                : T.FocusedSelectTextColor();
    const TRect& r = content;
    unsigned sides = BF_TOP | BF_BOTTOM;
    if (T.RowSelect()) {
      // Position is the section's place in the header, so the left side goes to the column shown
      // first, even when columns have been reordered.
      const int position = Section ? Section->Position() : Index;
      if (position == 0) sides |= BF_LEFT;
      if (position == CellCount - 1 && !T.FullRowSelect()) sides |= BF_RIGHT;
      if (Master) sides |= BF_LEFT | BF_RIGHT;
    } else {
      // Without row select, each focused cell gets a full rectangle.
      sides = BF_RECT;
    }
    if (sides & BF_TOP) DottedLine(C, r.Left, r.Top, r.Right, r.Top, color);
    if (sides & BF_BOTTOM) DottedLine(C, r.Left, r.Bottom - 1, r.Right, r.Bottom - 1, color);
    if (sides & BF_LEFT) DottedLine(C, r.Left, r.Top, r.Left, r.Bottom - 1, color);
    if (sides & BF_RIGHT) DottedLine(C, r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1, color);
  }

  TCanvas* C;
  TVuXTreeItem* Item;
  TVuXCustomTreeCell* Cell;
  TCustomVuXTree& T;
  TVuXTreeView& V;
  TRect ARect;
  bool UsePartialCheck;
  int Index = 0;
  bool Main = false;
  TVuHeaderSection* Section = nullptr;
  // Paint dereferences Style and ItemStyle without a check, so CurrentStyle is expected to return
  // a style.
  TVuXCellStyleRead* Style = nullptr;
  TVuXCellStyleRead* ItemStyle = nullptr;
  TVuXCellStyle* OwnStyle = nullptr;
  bool Selected = false, Focused = false, Highlight = false;
  bool ItemBorder = false, CellBorder = false, GridOk = true, RightAligned = false;
  bool Master = false;
  int VisIndex = 0;
  int CellCount = 1;
  String Text;
  // PrepareColours fills these fields. clNone means the selection does not override the style's
  // colour.
  TColor BrushColor = clNone, FontColor = clNone;
};

}  // namespace

void PaintTreeCell(TCanvas* ACanvas, TVuXTreeItem* Item, TVuXCustomTreeCell* Cell, int Column,
                   const TRect& ARect, bool AUsePartialCheck, int AVisIndex) {
  // Nothing is painted for a missing item or one without an owning tree.
  if (!Item || !Item->Owner()) return;
  TCellPainter painter(ACanvas, Item, Cell, Column, ARect, AUsePartialCheck, AVisIndex);
  painter.Paint();
  // Only a real cell stores the measurement. An untouched row (Cell nil) stays without cell
  // objects.
  if (Cell) Cell->SetTextTooLarge(painter.TextTooLarge);
}

void TVuXCustomTreeCell::Paint(TCanvas* ACanvas, const TRect& ARect, bool AUsePartialCheck,
                               int AAbsIndex, int AVisIndex) {
  (void)AAbsIndex;
  // The cell's own index serves as the column, so a cell without a section still paints its item's
  // text for that index.
  PaintTreeCell(ACanvas, Item(), this, GetIndex(), ARect, AUsePartialCheck, AVisIndex);
}
