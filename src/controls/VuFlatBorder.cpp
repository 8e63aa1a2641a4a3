/*
 * Draws flat-style borders as two one-pixel rings: the outer ring on the rectangle's edge and the
 * inner ring one pixel inside it. Each ring has a top-left and a bottom-right colour, picked by
 * the border type from a colour set or from the given line colour. A side missing from the side
 * set is painted in the window colour instead of being skipped. The file also registers the names
 * of the border type and of the side set with the type system.
 */
#include "controls/VuFlatBorder.h"

#include "platform/core/TypInfo.h"
#include "platform/graphics/Canvas.h"

const TTypeInfo* TypeInfoOf_TVuFlatBorderType() {
  static const TTypeInfo* t = RegisterEnumType(
      QStringLiteral("TVuFlatBorderType"),
      {"fbtFlat", "fbtSunken", "fbtSunkenInner", "fbtSunkenOuter", "fbtRaised", "fbtRaisedInner",
       "fbtRaisedOuter", "fbtBump", "fbtBigBump", "fbtEtched", "fbtFramed", "fbtLine",
       "fbtLineBorder", "fbtNone", "fbtColorLineBorder"});
  return t;
}

const TTypeInfo* TypeInfoOf_TPyxBorderSides() {
  static const TTypeInfo* side = RegisterEnumType(QStringLiteral("TPyxBorderSide"),
                                                  {"ebsLeft", "ebsRight", "ebsTop", "ebsBottom"});
  static const TTypeInfo* t = RegisterSetType(QStringLiteral("TPyxBorderSides"), side);
  return t;
}

namespace {

// One ring: the colour of its top and left lines and of its right and bottom lines.
struct TRing {
  TColor TopLeft, BottomRight;
};

// The outer and the inner ring of each type.
void RingsOf(TVuFlatBorderType Type, const TVuBorderColors& C, TColor Line, TRing& Outer, TRing& Inner) {
  const TRing window{C.Window, C.Window};
  // Both rings start as the window colour. Types that set only one ring leave the other in the
  // window colour, and fbtNone leaves both that way.
  Outer = Inner = window;
  switch (Type) {
    case fbtFlat: Outer = Inner = {C.Face, C.Face}; break;
    case fbtSunken: Outer = {C.Shadow, C.Highlight}; Inner = {C.DkShadow, C.Face}; break;
    case fbtSunkenInner: Inner = {C.DkShadow, C.Face}; break;
    case fbtSunkenOuter: Outer = {C.Shadow, C.Highlight}; break;
    case fbtRaised: Outer = {C.Face, C.DkShadow}; Inner = {C.Highlight, C.Shadow}; break;
    case fbtRaisedInner: Inner = {C.Highlight, C.Shadow}; break;
    case fbtRaisedOuter: Outer = {C.Highlight, C.Shadow}; break;
    case fbtBump:
    case fbtBigBump: Outer = {C.Highlight, C.Shadow}; Inner = {C.Shadow, C.Highlight}; break;
    case fbtEtched: Outer = {C.Shadow, C.Highlight}; Inner = {C.Highlight, C.Shadow}; break;
    case fbtFramed: Outer = {C.Shadow, C.Shadow}; break;
    case fbtLine: Outer = {C.DkShadow, C.DkShadow}; break;
    case fbtLineBorder:
    case fbtColorLineBorder: Outer = {Line, Line}; break;
    case fbtNone: break;
  }
}

void FillLine(TCanvas* Canvas, const TRect& R, TColor Color) {
  Canvas->Brush()->SetColor(Color);
  Canvas->FillRect(R);
}

void DrawRing(TCanvas* Canvas, const TRect& R, const TRing& Ring, TPyxBorderSides Sides, TColor Window) {
  // A ring with no width or height is not drawn; the inner ring of a rectangle narrower than 3
  // pixels ends up here.
  if (R.Width() <= 0 || R.Height() <= 0) return;
  auto pick = [&](TPyxBorderSide Side, TColor Color) { return Sides.Contains(Side) ? Color : Window; };
  // The top and left lines stop one pixel short, and the right and bottom lines run the full
  // length. The top-right and bottom-left corner pixels therefore take the bottom-right colour;
  // with R = (0, 0, 10, 10), the top line covers x 0..8 and the right line covers x 9.
  FillLine(Canvas, Rect(R.Left, R.Top, R.Right - 1, R.Top + 1), pick(ebsTop, Ring.TopLeft));
  FillLine(Canvas, Rect(R.Left, R.Top, R.Left + 1, R.Bottom - 1), pick(ebsLeft, Ring.TopLeft));
  FillLine(Canvas, Rect(R.Right - 1, R.Top, R.Right, R.Bottom), pick(ebsRight, Ring.BottomRight));
  FillLine(Canvas, Rect(R.Left, R.Bottom - 1, R.Right, R.Bottom), pick(ebsBottom, Ring.BottomRight));
}

}  // namespace

void DrawVuFlatBorder(TCanvas* Canvas, const TRect& R, TVuFlatBorderType Type, TPyxBorderSides Sides,
                      const TVuBorderColors& Colors, TColor LineColor) {
  TRing outer, inner;
  RingsOf(Type, Colors, LineColor, outer, inner);
  // The solid brush style is set once here, because FillLine only changes the brush colour.
  Canvas->Brush()->SetStyle(bsSolid);
  DrawRing(Canvas, R, outer, Sides, Colors.Window);
  DrawRing(Canvas, Rect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1), inner, Sides, Colors.Window);
}
