// Painting the scroll bar: the parts in a fixed order (left arrow, right
// arrow, second left button, second right button, then the track before
// the thumb, the thumb and the track after it, or the whole track as one
// area when there is no thumb or the bar is disabled). Each part is offered
// to OnDrawPart first when OwnerDraw is on, then drawn themed or plain.

#include "controls/VuScrollBar.h"

#include "controls/VuImageForm.h"
#include "controls/VuScrollBarColors.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Edges.h"
#include "platform/graphics/Themes.h"

namespace {

enum TArrowDir { adUp, adDown, adLeft, adRight };

// The classic arrow-button state numbers come in groups of four per
// direction: normal, hot, pressed, disabled.
constexpr int kArrowStateBase[] = {ABS_UPNORMAL, ABS_DOWNNORMAL, ABS_LEFTNORMAL, ABS_RIGHTNORMAL};

// A part's state as an offset within its group of four theme states.
constexpr int psNormal = 0, psHot = 1, psPressed = 2, psDisabled = 3;

// The solid arrow glyph: 7 pixels wide and 4 deep, pointing along Dir,
// centred in R, moved by Shift along its direction.
void FillArrow(TCanvas* C, const TRect& R, TArrowDir Dir, int Shift, TColor Color) {
  const bool across = Dir == adUp || Dir == adDown;
  if (across ? (R.Width() < 6 || R.Height() < 3) : (R.Width() < 3 || R.Height() < 6)) return;
  C->Brush()->SetColor(Color);
  if (across) {
    const int x0 = R.Left + (R.Width() - 7) / 2;
    const int y0 = R.Top + (R.Height() - 4) / 2 + Shift;
    for (int k = 0; k < 4; ++k) {
      const int row = Dir == adUp ? y0 + k : y0 + 3 - k;
      C->FillRect(Rect(x0 + 3 - k, row, x0 + 4 + k, row + 1));
    }
  } else {
    const int x0 = R.Left + (R.Width() - 4) / 2 + Shift;
    const int y0 = R.Top + (R.Height() - 7) / 2;
    for (int k = 0; k < 4; ++k) {
      const int col = Dir == adLeft ? x0 + k : x0 + 3 - k;
      C->FillRect(Rect(col, y0 + 3 - k, col + 1, y0 + 4 + k));
    }
  }
}

}  // namespace

class TVuScrollBarPainter {
 public:
  TVuScrollBarPainter(TCustomVuScrollBar& Bar, TCanvas* Canvas)
      : B(Bar), C(Canvas), FThemed(Bar.IsThemed()),
        FImageForm(Bar.FImageForm && !Bar.ComponentState().Contains(csDesigning) ? Bar.FImageForm
                                                                                 : nullptr) {}

  void PaintAll() {
    if (FImageForm && FImageForm->Control() != &B)
      FImageForm->PaintBackground(C, &B, B.ClientRect());
    for (TVuScrollBarPart p : {sbpLeftArrow, sbpRightArrow, sbpLeftSndArrow, sbpRightSndArrow}) {
      const TRect r = B.PartRect(p);
      if (!r.IsEmpty()) PaintButton(p, r);
    }
    if (B.ThumbLength() > 0 && B.Enabled()) {
      TRect before = B.PartRect(sbpLeftTop);
      const TRect thumb = B.PartRect(sbpThumb);
      // The platform's style draws the thumb over a groove that runs under it.
      if (B.UseThemeMode() == ttmPlatform) {
        if (B.Horizontal())
          before = Rect(B.ButtonCount(true) * B.ButtonSize(), 0, thumb.Right, thumb.Bottom);
        else
          before = Rect(0, B.ButtonCount(true) * B.ButtonSize(), thumb.Right, thumb.Bottom);
      }
      PaintTrack(sbpLeftTop, before, PartPressed(sbpLeftTop));
      PaintThumb(thumb);
      PaintTrack(sbpRightBottom, B.PartRect(sbpRightBottom), PartPressed(sbpRightBottom));
    } else {
      const int from = B.ButtonCount(true) * B.ButtonSize();
      const int to = B.BarLength() - B.ButtonCount(false) * B.ButtonSize();
      const TRect whole = B.Horizontal() ? Rect(from, 0, to, B.BarThickness())
                                         : Rect(0, from, B.BarThickness(), to);
      PaintTrack(sbpNowhere, whole, false);
    }
  }

 private:
  // --- What the parts look like ---------------------------------------------------------

  bool PartPressed(TVuScrollBarPart P) const {
    if (P == sbpThumb) return B.FPressedIn == sbpThumb;
    return P != sbpNowhere && B.FPressedIn == P && B.FMouseOver == P;
  }
  bool ButtonEnabled(TVuScrollBarPart P) const { return B.Enabled() && B.PartMayAct(P); }
  bool PointerOver(TVuScrollBarPart P) const { return B.FMouseInControl && B.FMouseOver == P; }
  bool ButtonHot(TVuScrollBarPart P) const {
    if (!B.FFlat) return true;
    return !B.FPressed && B.FMouseInControl && !B.FActiveFlat && B.FMouseOver == P &&
           B.PartMayAct(P);
  }
  bool ThumbHot() const {
    if (!B.FFlat) return true;
    if (B.Focused() && !B.FActiveFlat) return true;
    return B.FMouseInControl && !B.FActiveFlat && B.FMouseOver == sbpThumb &&
           B.FMax >= B.FMin + 1 && B.FPage < B.FMax - B.FMin;
  }
  int ThemeState(bool Enabled, bool Pressed, TVuScrollBarPart P) const {
    if (!Enabled) return psDisabled;
    if (Pressed) return psPressed;
    if (!B.FPressed && PointerOver(P)) return psHot;
    return psNormal;
  }

  // The direction a button's glyph points, and whether it shows two.
  TArrowDir Dir(int Towards) const {
    if (B.Horizontal()) return Towards < 0 ? adLeft : adRight;
    return Towards < 0 ? adUp : adDown;
  }
  TArrowDir GlyphDir(TVuScrollBarPart P) const {
    const bool page = B.FSecondBtnKind == sbkPage;
    switch (P) {
      case sbpLeftArrow: return Dir(-1);
      case sbpRightArrow: return Dir(+1);
      case sbpLeftSndArrow: return Dir(page ? -1 : +1);
      default: return Dir(page ? +1 : -1);  // sbpRightSndArrow
    }
  }
  bool DoubleGlyph(TVuScrollBarPart P) const {
    return (P == sbpLeftSndArrow || P == sbpRightSndArrow) && B.FSecondBtnKind == sbkPage;
  }

  // Offers the part to the owner; true when the default drawing should run.
  bool Offer(TVuScrollBarPart P, const TRect& R, bool Enabled, bool Focused, bool Pressed) {
    bool defaultDraw = true;
    if (B.FOwnerDraw) {
      TCanvasStateSaver saved(C);
      B.DoDrawPart(C, R, P, Enabled, Focused, Pressed, defaultDraw);
    }
    return defaultDraw;
  }

  // --- Buttons ----------------------------------------------------------------------------

  void PaintButton(TVuScrollBarPart P, const TRect& R) {
    const bool enabled = ButtonEnabled(P), hot = ButtonHot(P), pressed = PartPressed(P);
    if (!Offer(P, R, enabled, hot, pressed)) return;
    TCanvasStateSaver saved(C);
    IntersectClipRect(C, R.Left, R.Top, R.Right, R.Bottom);
    const int state = ThemeState(enabled, pressed, P);
    const bool second = P == sbpLeftSndArrow || P == sbpRightSndArrow;
    if (FThemed && (!second || B.FSecondBtnKind == sbkOpposite)) {
      const int s = kArrowStateBase[GlyphDir(P)] + state;
      ThemeServices()->DrawElement(
          C, TThemeServices::GetElementDetails(teScrollBar, SBP_ARROWBTN, s), R);
      return;
    }
    TRect face = R;
    if (FThemed) {
      static constexpr int kButtonStates[] = {PBS_NORMAL, PBS_HOT, PBS_PRESSED, PBS_DISABLED};
      ThemeServices()->DrawElement(
          C, TThemeServices::GetElementDetails(teButton, BP_PUSHBUTTON, kButtonStates[state]), R);
    } else {
      if (!FImageForm) {
        if (B.FDrawArrowFrames)
          FillColor(R, B.Color());
        else
          FillTrack(R);
      }
      if (B.FDrawArrowFrames) DrawFrame(face, pressed, hot);
    }
    // A pressed framed button shows its glyph one pixel further in.
    const int push = pressed && (FThemed || B.FDrawArrowFrames) ? 1 : 0;
    OffsetRect(face, push, push);
    DrawGlyph(P, face, enabled);
  }

  void DrawGlyph(TVuScrollBarPart P, const TRect& R, bool Enabled) {
    const TArrowDir dir = GlyphDir(P);
    // Two arrows of a page button sit three pixels apart along the bar.
    const std::vector<int> shifts = DoubleGlyph(P) ? std::vector<int>{-2, 1} : std::vector<int>{0};
    auto draw = [&](const TRect& At, TColor Color) {
      for (int s : shifts) FillArrow(C, At, dir, s, Color);
    };
    if (!Enabled) {
      // Embossed: a highlight one pixel right and down under the shadow.
      TRect light = R;
      OffsetRect(light, 1, 1);
      draw(light, clBtnHighlight);
      draw(R, clBtnShadow);
      return;
    }
    draw(R, PointerOver(P) ? B.FArrowHotTrackColor : B.FArrowColor);
  }

  // --- Frames -----------------------------------------------------------------------------

  struct TFrameColors {
    TColor Light, Face, Shadow, DkShadow;
  };
  TFrameColors FrameColors() const {
    const TColor c = B.Color();
    if (c == clBtnFace) return {clBtnHighlight, clBtnFace, clBtnShadow, cl3DDkShadow};
    const TColor dark = ScrollBarDarker(c);
    return {ScrollBarLighter(c), c, dark, ScrollBarDarker(dark)};
  }

  // Two rings (one with ThinFrame): sunken while pressed; raised otherwise,
  // fully 3-D when hot and a thin raised edge when not.
  void DrawFrame(TRect& R, bool Sunken, bool Hot) {
    const TFrameColors k = FrameColors();
    struct TRing {
      TColor TopLeft, BottomRight;
    } outer, inner;
    if (Sunken)
      outer = {k.Shadow, k.Shadow}, inner = {k.Face, k.Face};
    else if (Hot)
      outer = {k.Face, k.DkShadow}, inner = {k.Light, k.Shadow};
    else
      outer = {k.Light, k.Shadow}, inner = {k.Face, k.Face};
    Frame3D(C, R, outer.TopLeft, outer.BottomRight, 1);
    if (!B.FThinFrame) Frame3D(C, R, inner.TopLeft, inner.BottomRight, 1);
  }

  // --- Track ------------------------------------------------------------------------------

  void FillColor(const TRect& R, TColor Color) {
    C->Brush()->SetBitmap(nullptr);
    C->Brush()->SetColor(Color);
    C->FillRect(R);
  }

  // The track fill: this bar's dither pattern, the system scroll-bar colour
  // or the bar's colour.
  void FillTrack(const TRect& R) {
    const bool sysLikeFace = ColorToRGB(clScrollBar) == ColorToRGB(clBtnFace);
    if ((B.FBlendBackground && !B.FSystemBkColor) || (B.FSystemBkColor && sysLikeFace)) {
      C->Brush()->SetBitmap(ScrollBarPattern(B.Color()));
      C->FillRect(R);
      C->Brush()->SetBitmap(nullptr);
    } else {
      FillColor(R, B.FSystemBkColor ? clScrollBar : B.Color());
    }
  }

  void PaintTrack(TVuScrollBarPart P, const TRect& R, bool Pressed) {
    if (R.IsEmpty()) return;
    if (!Offer(P, R, B.Enabled(), B.Focused(), Pressed)) return;
    TCanvasStateSaver saved(C);
    IntersectClipRect(C, R.Left, R.Top, R.Right, R.Bottom);
    if (FThemed) {
      const bool before = P != sbpRightBottom;
      const int part = B.Horizontal() ? (before ? SBP_UPPERTRACKHORZ : SBP_LOWERTRACKHORZ)
                                      : (before ? SBP_UPPERTRACKVERT : SBP_LOWERTRACKVERT);
      const bool enabled = P != sbpNowhere && B.Enabled();
      ThemeServices()->DrawElement(
          C,
          TThemeServices::GetElementDetails(teScrollBar, part,
                                            SCRBS_NORMAL + ThemeState(enabled, Pressed, P)),
          R);
      return;
    }
    if (FImageForm) return;
    if (Pressed && B.FChangeColorsOnScroll)
      FillColor(R, ScrollBarDarker(B.Color()));
    else
      FillTrack(R);
  }

  // --- Thumb ------------------------------------------------------------------------------

  void PaintThumb(const TRect& R) {
    const bool hot = ThumbHot(), pressed = PartPressed(sbpThumb);
    if (!Offer(sbpThumb, R, B.Enabled(), hot, pressed)) return;
    TCanvasStateSaver saved(C);
    IntersectClipRect(C, R.Left, R.Top, R.Right, R.Bottom);
    if (FThemed) {
      const bool enabled = B.Enabled() && (B.CanScrollBack() || B.CanScrollOn());
      const int state = SCRBS_NORMAL + ThemeState(enabled, pressed, sbpThumb);
      ThemeServices()->DrawElement(
          C,
          TThemeServices::GetElementDetails(
              teScrollBar, B.Horizontal() ? SBP_THUMBBTNHORZ : SBP_THUMBBTNVERT, state),
          R);
      if (B.FDrawBars)
        ThemeServices()->DrawElement(
            C,
            TThemeServices::GetElementDetails(
                teScrollBar, B.Horizontal() ? SBP_GRIPPERHORZ : SBP_GRIPPERVERT, state),
            R);
      return;
    }
    if (!FImageForm) FillColor(R, B.Color());
    const bool sunken = pressed && !B.FNoSunkenThumb;
    if (B.FShowBorder) {
      TRect inner = R;
      DrawFrame(inner, sunken, hot);
    }
    if (B.FDrawBars && B.ThumbLength() > 14) DrawGrip(R, hot && sunken);
  }

  // Four short lines across the thumb's middle.
  void DrawGrip(const TRect& R, bool Shifted) {
    const int inset = int(B.FBarOffset) + (B.FShowBorder ? 1 : 0);
    const int k = Shifted ? 1 : 0;
    const int thickness = B.BarThickness();
    if (thickness < 2 * inset + 3) return;
    C->Brush()->SetBitmap(nullptr);
    C->Brush()->SetColor(B.FBarColor);
    const int centre = B.Horizontal() ? (R.Left + R.Right) / 2 : (R.Top + R.Bottom) / 2;
    for (int offset : {-3, -1, 1, 3}) {
      const int at = centre + offset + k;
      const int from = inset + k, to = thickness - inset + k;
      C->FillRect(B.Horizontal() ? Rect(at, from, at + 1, to) : Rect(from, at, to, at + 1));
    }
  }

  TCustomVuScrollBar& B;
  TCanvas* C;
  bool FThemed;
  TVuImageForm* FImageForm;
};

void TCustomVuScrollBar::Paint() { TVuScrollBarPainter(*this, Canvas()).PaintAll(); }

// Without a theme the parts cover the whole client area: nothing to erase.
// With one, the parent's colour shows where the theme leaves gaps.
void TCustomVuScrollBar::WMEraseBkgnd(TMessage& Message) {
  if (IsThemed()) {
    TCanvas* c = Canvas();
    c->Brush()->SetColor(Parent() ? Parent()->Color() : Color());
    c->FillRect(PaintRect());
  }
  Message.Result = 1;
}
