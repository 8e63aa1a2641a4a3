// The HTML view's painting: the background of its kind (or the parent
// showing through), the text, and the frame in the non-client area.

#include "controls/VuHTMLView.h"

#include "html/HTMLRender.h"
#include "platform/controls/StandardScrollBars.h"
#include "platform/controls/RetainedSurface.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Themes.h"

void TVuHTMLView::Paint() {
  TCanvas* C = Canvas();
  TRect R = PaintRect();
  if (R.IsEmpty()) R = ClientRect();
  PaintBackground(C, R);
  FRender->DrawText(C, FViewPos, FTextRect, clNone);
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
    TCanvasStateSaver Saver(C);
    C->DCExcludeClip(Rect(VuFlatBorderWidth, VuFlatBorderWidth, Width() - VuFlatBorderWidth,
                          Height() - VuFlatBorderWidth));
    const int State = !Enabled() ? ETS_DISABLED : (HandleAllocated() && Focused()) ? ETS_FOCUSED
                      : FMouseOver                                                  ? ETS_HOT
                                                                                    : ETS_NORMAL;
    ThemeServices()->DrawElement(C, TThemeServices::GetElementDetails(teEdit, EP_EDITTEXT, State), R);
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
