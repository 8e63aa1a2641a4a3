/*
 * Implements the explorer bar and its foldable groups, and registers their published properties
 * with defaults. The bar stacks its visible groups in AlignControls and paints its client area
 * with the shared background painter. A group's folding and height setters resize it and call its
 * parent's Realign, so the bar restacks every group below it. Folding hides the group's child
 * controls and shrinks it to the caption band; a left click on the band toggles this state.
 */
#include "controls/VuExplorerBar.h"

#include "platform/core/TypInfo.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Effects.h"
#include "platform/graphics/TextDraw.h"

VU_IMPLEMENT_CLASS(TVuExplorerBar, TVuXPThemedControl, b) {
  // The default given here, 8, repeats the initial value of FSpacing, just as bgtColorFill repeats
  // the background record's initial kind.
  b.Int("Spacing", &TVuExplorerBar::Spacing, &TVuExplorerBar::SetSpacing, 8);
  b.Enum("BackgroundType", TypeInfoOf_TPyxBackgroundType(), &TVuExplorerBar::BackgroundType,
         &TVuExplorerBar::SetBackgroundType, bgtColorFill);
  b.Ordinal("GradientStartColor", TypeInfoTColor(), &TVuExplorerBar::GradientStartColor,
            &TVuExplorerBar::SetGradientStartColor);
  b.Ordinal("GradientEndColor", TypeInfoTColor(), &TVuExplorerBar::GradientEndColor,
            &TVuExplorerBar::SetGradientEndColor);
}

VU_IMPLEMENT_CLASS(TVuExplorerBarGroup, TVuXPThemedControl, b) {
  b.Str("Caption", &TVuExplorerBarGroup::Caption, &TVuExplorerBarGroup::SetCaption);
  b.Bool("Minimized", &TVuExplorerBarGroup::Minimized, &TVuExplorerBarGroup::SetMinimized, 0);
  // The defaults 0 and 100 repeat the initial values of FMinimized and FExpandedHeight.
  b.Int("ExpandedHeight", &TVuExplorerBarGroup::ExpandedHeight, &TVuExplorerBarGroup::SetExpandedHeight, 100);
  b.Ordinal("CaptionColor", TypeInfoTColor(), &TVuExplorerBarGroup::CaptionColor,
            &TVuExplorerBarGroup::SetCaptionColor);
  b.Ordinal("CaptionTextColor", TypeInfoTColor(), &TVuExplorerBarGroup::CaptionTextColor,
            &TVuExplorerBarGroup::SetCaptionTextColor);
}

// --- The bar --------------------------------------------------------------------------------

TVuExplorerBar::TVuExplorerBar(TComponent* AOwner, TVuCreating C) : TVuXPThemedControl(AOwner, C) {
  FControlStyle += csAcceptsControls;
  SetBounds(0, 0, 221, 300);
  SetColor(TColor(0xD8C8B1));
}

void TVuExplorerBar::SetSpacing(int Value) {
  if (FSpacing == Value) return;
  // Negative values are stored as 0. The early return compares the unclamped value, so setting a
  // negative spacing when it is already 0 still realigns.
  FSpacing = std::max(0, Value);
  Realign();
}

void TVuExplorerBar::SetBackgroundType(TPyxBackgroundType Value) {
  // Only the kind is checked for a change; the two colour setters below always repaint.
  if (FBackground.Kind == Value) return;
  FBackground.Kind = Value;
  Invalidate();
}

void TVuExplorerBar::SetGradientStartColor(TColor Value) {
  FBackground.GradientStartColor = Value;
  Invalidate();
}

void TVuExplorerBar::SetGradientEndColor(TColor Value) {
  FBackground.GradientEndColor = Value;
  Invalidate();
}

void TVuExplorerBar::AlignControls(TControl* AControl, TRect& Rect) {
  // Groups stand one under the other in the order they were put on the bar.
  std::vector<TVuExplorerBarGroup*> Groups;
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* G = dynamic_cast<TVuExplorerBarGroup*>(Controls(i)); G && G->Visible()) Groups.push_back(G);
  int Top = FSpacing;
  for (TVuExplorerBarGroup* G : Groups) {
    // With Spacing 8, an unfolded group of height 100 and then a folded one, the first is placed
    // at top 8 and the second at top 116 with height 25. Both are ClientWidth - 16 wide.
    const int H = G->Minimized() ? TVuExplorerBarGroup::CaptionHeight : G->ExpandedHeight();
    G->SetBounds(FSpacing, Top, std::max(0, ClientWidth() - 2 * FSpacing), H);
    Top += H + FSpacing;
  }
  TVuXPThemedControl::AlignControls(AControl, Rect);
}

void TVuExplorerBar::Paint() {
  // The background record keeps its own colour, so it is copied from the control's colour before
  // every paint.
  FBackground.Color = Color();
  TRect R = PaintRect();
  // An empty paint rectangle means the whole client area is painted.
  if (R.IsEmpty()) R = ClientRect();
  PaintVuBackground(Canvas(), R, ClientRect(), FBackground);
}

// --- A group --------------------------------------------------------------------------------

TVuExplorerBarGroup::TVuExplorerBarGroup(TComponent* AOwner, TVuCreating C) : TVuXPThemedControl(AOwner, C) {
  FControlStyle += csAcceptsControls;
  SetColor(TColor(0xFFF8F0));
  // FExpandedHeight already holds its initial value of 100 here, so a new group starts unfolded at
  // that height.
  SetBounds(0, 0, 200, FExpandedHeight);
}

void TVuExplorerBarGroup::HeightChanged() {
  SetHeight(FMinimized ? CaptionHeight : FExpandedHeight);
  // The parent is realigned so that sibling groups below move up or down to follow the new height.
  if (Parent()) Parent()->Realign();
  Invalidate();
}

void TVuExplorerBarGroup::SetMinimized(bool Value) {
  if (FMinimized == Value) return;
  FMinimized = Value;
  // The content goes with the unfolded part.
  for (int i = 0; i < ControlCount(); ++i) Controls(i)->SetVisible(!Value);
  HeightChanged();
}

void TVuExplorerBarGroup::SetExpandedHeight(int Value) {
  if (FExpandedHeight == Value) return;
  // The height is clamped to at least CaptionHeight, so an unfolded group always shows its whole
  // caption band.
  FExpandedHeight = std::max(int(CaptionHeight), Value);
  HeightChanged();
}

void TVuExplorerBarGroup::SetCaptionColor(TColor Value) {
  FCaptionColor = Value;
  Invalidate();
}

void TVuExplorerBarGroup::SetCaptionTextColor(TColor Value) {
  FCaptionTextColor = Value;
  Invalidate();
}

void TVuExplorerBarGroup::SetText(const String& Value) {
  if (Value == Text()) return;
  TVuXPThemedControl::SetText(Value);
  Invalidate();
}

// Moving the client top down by CaptionHeight makes aligned children sit below the band.
void TVuExplorerBarGroup::AdjustClientRect(TRect& Rect) { Rect.Top += CaptionHeight; }

TRect TVuExplorerBarGroup::ButtonRect() const {
  // A square inset by 4 pixels at the right end of the band; with ClientWidth 200 it is (179, 4,
  // 196, 21), 17 pixels on each side.
  return Rect(ClientWidth() - CaptionHeight + 4, 4, ClientWidth() - 4, CaptionHeight - 4);
}

void TVuExplorerBarGroup::Paint() {
  TCanvas* C = Canvas();
  const TRect Band = Rect(0, 0, ClientWidth(), CaptionHeight);
  GradientFill(C, Band, clWhite, FCaptionColor, gdHorizontal, 24);
  C->Brush()->SetColor(Color());
  C->FillRect(Rect(0, CaptionHeight, ClientWidth(), ClientHeight()));
  C->Brush()->SetColor(FCaptionColor);
  C->FrameRect(ClientRect());
  // The caption, bold, and the folding button with its chevron.
  C->Font()->Assign(Font());
  C->Font()->SetStyle(TFontStyles{fsBold});
  C->Font()->SetColor(FCaptionTextColor);
  C->Brush()->SetStyle(bsClear);
  // The caption text ends 4 pixels before the button and is cut with an ellipsis when it does not
  // fit.
  TRect T = Rect(8, 0, ButtonRect().Left - 4, CaptionHeight);
  DrawText(C, Caption(), -1, T, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  C->Brush()->SetStyle(bsSolid);
  const TRect B = ButtonRect();
  C->Brush()->SetColor(clWhite);
  C->Pen()->SetColor(FCaptionTextColor);
  C->Ellipse(B);
  const int Cx = (B.Left + B.Right) / 2, Cy = (B.Top + B.Bottom) / 2;
  // Two chevrons: down to unfold, up to fold.
  for (int k = 0; k < 2; ++k) {
    // The two chevrons are drawn at Cy - 4 and Cy. When folded, their points run Y, Y + 3, Y - 1,
    // so each bends downward; when unfolded, the shape is reversed.
    const int Y = Cy - 4 + k * 4;
    if (FMinimized) C->Polyline({{Cx - 3, Y}, {Cx, Y + 3}, {Cx + 4, Y - 1}});
    else C->Polyline({{Cx - 3, Y + 3}, {Cx, Y}, {Cx + 4, Y + 4}});
  }
}

void TVuExplorerBarGroup::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TVuXPThemedControl::MouseUp(Button, Shift, X, Y);
  // A click on the caption band folds or unfolds the group.
  if (Button == mbLeft && Y >= 0 && Y < CaptionHeight) SetMinimized(!FMinimized);
}
