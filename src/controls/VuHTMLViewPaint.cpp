// The HTML view's painting: the background of its kind (or the parent
// showing through), the text, and the frame in the non-client area.

#include "controls/VuHTMLView.h"

#include "html/HTMLRender.h"
#include "platform/controls/StandardScrollBars.h"
#include "platform/controls/RetainedSurface.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Themes.h"

#include <algorithm>

void TVuHTMLView::Paint() {
  TCanvas* C = Canvas();
  TRect R = PaintRect();
  if (R.IsEmpty()) R = ClientRect();
  PaintBackground(C, R);
  // Only the lines in the rows being painted are drawn (a scroll step
  // paints a strip). The band keeps the text area's width, so centred and
  // right-aligned lines stand where they stand in the whole area.
  TRect Band = FTextRect;
  Band.Top = std::max(Band.Top, R.Top);
  Band.Bottom = std::min(Band.Bottom, R.Bottom);
  if (Band.IsEmpty()) return;
  FRender->DrawText(C, {FViewPos.X, FViewPos.Y + Band.Top - FTextRect.Top}, Band, clNone);
  // Clicks and moves handed to the renderer are tested against the whole area.
  if (TPyxHTMLData* D = FRender->Data()) {
    D->SetRect(FTextRect);
    D->SetSrcPoint(FViewPos);
  }
}

void TVuHTMLView::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

bool TVuHTMLView::PaintParentUnder(TCanvas* Canvas, const TRect& R) {
  auto* P = dynamic_cast<TCustomControl*>(Parent());
  if (!P || !P->HandleAllocated()) return false;
  // The parent's picture under the view, brought up to date first.
  P->PaintInvalid();
  const TPoint Origin = ClientToParent(TPoint());
  TRect Source = R;
  OffsetRect(Source, Origin.X, Origin.Y);
  Canvas->CopyRect(R, P->Canvas(), Source);
  return true;
}

void TVuHTMLView::PaintBackground(TCanvas* Canvas, const TRect& R) {
  if (FTransparent && PaintParentUnder(Canvas, R)) return;
  TVuBackground B;
  B.Kind = FBackgroundType;
  B.Color = Color();
  B.Picture = FBackground.get();
  B.GradientStartColor = FGradientStartColor;
  B.GradientEndColor = FGradientEndColor;
  B.GradientSteps = FGradientSteps;
  PaintVuBackground(Canvas, R, ClientRect(), B);
}

TVuFlatBorderType TVuHTMLView::CurrentBorderType() const {
  if (!FFlat) return fbtSunken;
  const bool Active = FMouseOver || (HandleAllocated() && Focused());
  const TVuFlatBorderType T = Active ? FActiveBorderType : FInactiveBorderType;
  return T == fbtRaised ? fbtRaisedOuter : T;
}

void TVuHTMLView::RedrawFrame() {
  if (HandleAllocated()) FrameChanged();
}

void TVuHTMLView::WMNCPaint(TMessage& Message) {
  // The standard frame, scroll bars and corner first; the view's own frame
  // then goes over the two outer rings.
  TVuXPThemedControl::WMNCPaint(Message);
  if (BorderStyle() != bsSingle) return;
  TCanvas* C = Surface()->CanvasFor(nullptr, {0, 0}, Rect(0, 0, Width(), Height()));
  const TRect R = Rect(0, 0, Width(), Height());
  if (IsThemed()) {
    const int State = !Enabled() ? ETS_DISABLED : (HandleAllocated() && Focused()) ? ETS_FOCUSED
                      : FMouseOver                                                  ? ETS_HOT
                                                                                    : ETS_NORMAL;
    // The theme's frame is drawn once per size and state and copied from
    // then on: the frame is painted again with every move of a bar.
    if (!FThemedFrame || FThemedFrame->Width() != Width() || FThemedFrame->Height() != Height() ||
        FThemedFrameState != State) {
      FThemedFrame = std::make_unique<TBitmap>(Width(), Height());
      ThemeServices()->DrawElement(FThemedFrame->Canvas(),
                                   TThemeServices::GetElementDetails(teEdit, EP_EDITTEXT, State), R);
      FThemedFrameState = State;
    }
    const int B = VuFlatBorderWidth, W = Width(), H = Height();
    for (const TRect& Strip : {Rect(0, 0, W, B), Rect(0, H - B, W, H), Rect(0, B, B, H - B), Rect(W - B, B, W, H - B)})
      C->CopyRect(Strip, FThemedFrame->Canvas(), Strip);
  } else {
    const bool Active = FMouseOver || (HandleAllocated() && Focused());
    DrawVuFlatBorder(C, R, CurrentBorderType(), FBorderSides, FBorderColors,
                     Active ? FLineBorderActiveColor : FLineBorderInactiveColor);
  }
  Surface()->ForgetCanvasUser();
}

void TVuHTMLView::CMColorChanged(TMessage& Message) {
  TVuXPThemedControl::CMColorChanged(Message);
  RedrawFrame();
  Invalidate();
}

void TVuHTMLView::CMParentColorChanged(TMessage& Message) {
  TVuXPThemedControl::CMParentColorChanged(Message);
  // The parent shows through a transparent view: its new colour does too.
  if (FTransparent) Invalidate();
}

// --- Background and frame settings ----------------------------------------------------------

void TVuHTMLView::SetBackgroundType(TPyxBackgroundType Value) {
  if (FBackgroundType == Value) return;
  FBackgroundType = Value;
  Invalidate();
}

void TVuHTMLView::SetBackground(TBitmap* Value) {
  FBackground->Assign(Value);
  Invalidate();
}

void TVuHTMLView::SetGradientStartColor(TColor Value) {
  if (FGradientStartColor == Value) return;
  FGradientStartColor = Value;
  Invalidate();
}

void TVuHTMLView::SetGradientEndColor(TColor Value) {
  if (FGradientEndColor == Value) return;
  FGradientEndColor = Value;
  Invalidate();
}

void TVuHTMLView::SetGradientSteps(int Value) {
  if (FGradientSteps == Value) return;
  FGradientSteps = Value;
  Invalidate();
}

void TVuHTMLView::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  Invalidate();
}

void TVuHTMLView::SetFlat(bool Value) {
  if (FFlat == Value) return;
  FFlat = Value;
  RedrawFrame();
}

void TVuHTMLView::SetActiveBorderType(TVuFlatBorderType Value) {
  if (FActiveBorderType == Value) return;
  FActiveBorderType = Value;
  RedrawFrame();
}

void TVuHTMLView::SetInactiveBorderType(TVuFlatBorderType Value) {
  if (FInactiveBorderType == Value) return;
  FInactiveBorderType = Value;
  RedrawFrame();
}

void TVuHTMLView::SetBorderSides(TPyxBorderSides Value) {
  if (FBorderSides == Value) return;
  FBorderSides = Value;
  RedrawFrame();
}

void TVuHTMLView::SetBorderColor(TColor& Field, TColor Value) {
  if (Field == Value) return;
  Field = Value;
  RedrawFrame();
}
