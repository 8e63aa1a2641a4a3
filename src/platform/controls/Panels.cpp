/*
 * TCustomPanel and TGroupBox are containers that draw their own frame and shrink the client
 * rectangle by the space that frame takes. On the panel, each setter that changes the frame's size
 * calls FrameChangedHere, which realigns the children and repaints. Paint works from the outside
 * in: outer bevel, border ring, inner bevel, face fill, then the caption in whatever rectangle is
 * left. The group box reserves a caption strip at the top in AdjustClientRect. Its Paint draws the
 * frame line through the middle of the caption and blanks the line behind the text.
 */
#include "platform/controls/Panels.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Edges.h"
#include "platform/graphics/TextDraw.h"

#include <algorithm>

// The names are listed in the same order as the TBevelCut enumerators. The function-local static
// registers the type on the first call only.
const TTypeInfo* TypeInfoOf_TBevelCut() {
  static const TTypeInfo* t = RegisterEnumType(QStringLiteral("TBevelCut"),
                                               {"bvNone", "bvLowered", "bvRaised", "bvSpace"});
  return t;
}

// The defaults given here (bvNone, bvRaised, 1, 0, taCenter) are the same values the header uses
// to initialise the fields.
VU_IMPLEMENT_CLASS(TCustomPanel, TCustomControl, b) {
  b.Str("Caption", &TCustomPanel::Caption, &TCustomPanel::SetCaption);
  b.Enum("BevelInner", TypeInfoOf_TBevelCut(), &TCustomPanel::BevelInner,
         &TCustomPanel::SetBevelInner, bvNone);
  b.Enum("BevelOuter", TypeInfoOf_TBevelCut(), &TCustomPanel::BevelOuter,
         &TCustomPanel::SetBevelOuter, bvRaised);
  b.Int("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth, 1);
  b.Int("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth, 0);
  b.Enum("Alignment", TypeInfoOf_TAlignment(), &TCustomPanel::Alignment,
         &TCustomPanel::SetAlignment, taCenter);
}
VU_IMPLEMENT_CLASS(TPanel, TCustomPanel, b) {}
VU_IMPLEMENT_CLASS(TGroupBox, TCustomControl, b) {
  b.Str("Caption", &TGroupBox::Caption, &TGroupBox::SetCaption);
}

namespace {
// With bvSpace, R only shrinks by Width and nothing is painted, which leaves a gap in the face
// colour. Raised and lowered use the same two colours in swapped order: highlight on top for
// raised, shadow on top for lowered.
void PaintBevel(TCanvas* C, TRect& R, TBevelCut Cut, int Width) {
  if (Cut == bvNone) return;
  if (Cut == bvSpace) {
    InflateRect(R, -Width, -Width);
    return;
  }
  TColor top = Cut == bvRaised ? clBtnHighlight : clBtnShadow;
  TColor bottom = Cut == bvRaised ? clBtnShadow : clBtnHighlight;
  Frame3D(C, R, top, bottom, Width);
}

// Any alignment other than centre or right, including taLeftJustify, becomes DT_LEFT.
unsigned AlignmentFlags(TAlignment A) {
  return A == taCenter ? DT_CENTER : A == taRightJustify ? DT_RIGHT : DT_LEFT;
}
}  // namespace

// --- TCustomPanel --------------------------------------------------------------

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque,
                   csDoubleClicks};
  SetColor(clBtnFace);
  SetBounds(0, 0, 185, 41);
}

// An outer bevel of any cut except bvNone counts, including bvSpace. For example, BorderWidth 2
// with both bevels on and BevelWidth 1 gives 2 + 1 + 1 = 4 pixels on each side.
int TCustomPanel::FrameWidth() const {
  int w = FBorderWidth;
  if (FBevelOuter != bvNone) w += FBevelWidth;
  if (FBevelInner != bvNone) w += FBevelWidth;
  return w;
}

// The base adjustment runs first, and the frame is taken off all four sides after it, so children
// are laid out inside the bevels and the border.
void TCustomPanel::AdjustClientRect(TRect& Rect) {
  TCustomControl::AdjustClientRect(Rect);
  int w = FrameWidth();
  InflateRect(Rect, -w, -w);
}

// A frame change moves the client area, so the children are realigned as well as repainted.
void TCustomPanel::FrameChangedHere() {
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut Value) {
  FBevelInner = Value;
  FrameChangedHere();
}
void TCustomPanel::SetBevelOuter(TBevelCut Value) {
  FBevelOuter = Value;
  FrameChangedHere();
}
void TCustomPanel::SetBevelWidth(int Value) {
  // A BevelWidth of 0 or less is stored as 1.
  FBevelWidth = std::max(1, Value);
  FrameChangedHere();
}
void TCustomPanel::SetBorderWidth(int Value) {
  FBorderWidth = std::max(0, Value);
  FrameChangedHere();
}
// Alignment only affects where the caption is drawn, so a repaint is enough and no realign is
// needed.
void TCustomPanel::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  Invalidate();
}
void TCustomPanel::SetText(const String& Value) {
  TCustomControl::SetText(Value);
  Invalidate();
}

// r is passed by reference through each step, so each layer is drawn inside the area left by the
// layer before it.
void TCustomPanel::Paint() {
  TCanvas* c = Canvas();
  TRect r = ClientRect();
  PaintBevel(c, r, FBevelOuter, FBevelWidth);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(Color());
  // The border is drawn as a frame with both edges in the control's colour, so it reads as flat
  // face between the two bevels.
  Frame3D(c, r, Color(), Color(), FBorderWidth);
  PaintBevel(c, r, FBevelInner, FBevelWidth);
  c->Brush()->SetColor(Color());
  c->FillRect(r);
  // bsClear makes the caption draw over the filled face without painting a background of its own.
  c->Brush()->SetStyle(bsClear);
  c->Font()->Assign(Font());
  DrawText(c, Caption(), -1, r, AlignmentFlags(FAlignment) | DT_VCENTER | DT_SINGLELINE);
}

// --- TGroupBox -----------------------------------------------------------------------

TGroupBox::TGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque,
                   csDoubleClicks};
  SetColor(clBtnFace);
  SetBounds(0, 0, 185, 105);
}

// The font height may be negative, so its absolute value is taken, with at least 8 pixels. For
// example, a height of -13 reserves 13 + 2 = 15 pixels at the top, and then 2 more come off every
// side.
void TGroupBox::AdjustClientRect(TRect& Rect) {
  TCustomControl::AdjustClientRect(Rect);
  // The caption sits on the top line of the frame.
  Rect.Top += std::max(Font()->Height() < 0 ? -Font()->Height() : Font()->Height(), 8) + 2;
  InflateRect(Rect, -2, -2);
}

void TGroupBox::SetText(const String& Value) {
  TCustomControl::SetText(Value);
  Invalidate();
}

void TGroupBox::Paint() {
  TCanvas* c = Canvas();
  TRect r = ClientRect();
  FillSolid(c, r, Color());
  c->Font()->Assign(Font());
  // The text rectangle starts 8 pixels in from the left. DT_CALCRECT only measures the caption
  // into it and draws nothing.
  TRect text(8, 0, 0, 0);
  DrawText(c, Caption(), -1, text, DT_CALCRECT | DT_SINGLELINE);
  TRect frame = r;
  // Moving the frame's top down by half the text height makes the frame line run through the
  // middle of the caption.
  frame.Top += text.Height() / 2;
  // The frame is drawn twice with the shadow and highlight colours swapped.
  Frame3D(c, frame, clBtnShadow, clBtnHighlight, 1);
  Frame3D(c, frame, clBtnHighlight, clBtnShadow, 1);
  // For a non-empty caption, the text rectangle widened by 2 pixels on each side is filled with
  // the face colour to break the frame line. The caption is then drawn in the unwidened rectangle.
  if (!Caption().isEmpty()) {
    c->Brush()->SetColor(Color());
    InflateRect(text, 2, 0);
    c->FillRect(text);
    InflateRect(text, -2, 0);
    c->Brush()->SetStyle(bsClear);
    DrawText(c, Caption(), -1, text, DT_SINGLELINE);
  }
}
