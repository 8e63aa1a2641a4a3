// DrawFrameControl: the classic check box, radio button, push button and
// scroll arrows, drawn from edges and a few pixel shapes.
#include "platform/graphics/Edges.h"

namespace {

// The largest square centred in R.
TRect SquareIn(const TRect& R) {
  // Example: a 10 by 6 rectangle at the origin gives {2, 0, 8, 6}.
  const int s = std::min(R.Width(), R.Height());
  const int l = R.Left + (R.Width() - s) / 2, t = R.Top + (R.Height() - s) / 2;
  return {l, t, l + s, t + s};
}

// A 7 x 7 check mark: every column a run of three pixels.
void CheckMark(TCanvas& C, const TRect& Inside, TColorRef Color) {
  // tops[i] is the first row of column i: the run falls for three columns, then rises to the
  // top-right corner.
  static constexpr int tops[7] = {2, 3, 4, 3, 2, 1, 0};
  // The 7 by 7 cell is centred in Inside, odd remainders going to the right and bottom.
  const int l = Inside.Left + (Inside.Width() - 7) / 2, t = Inside.Top + (Inside.Height() - 7) / 2;
  for (int i = 0; i < 7; ++i) C.FillSolid({l + i, t + tops[i], l + i + 1, t + tops[i] + 3}, Color);
}

// A filled triangle pointing in a direction (0 up, 1 down, 2 left, 3 right).
void Arrow(TCanvas& C, const TRect& R, int Direction, TColorRef Color) {
  // Example: 15 by 15 gives 5 rows of 1, 3, 5, 7 and 9 pixels around (7, 7); pointing up they fill
  // rows 5 to 9 with the single pixel on top.
  const int size = std::max(1, std::min(R.Width(), R.Height()) / 3);  // rows of the triangle
  const int cx = R.Left + R.Width() / 2, cy = R.Top + R.Height() / 2;
  for (int i = 0; i < size; ++i) {
    const int half = i;  // row i is 2i + 1 pixels long
    switch (Direction) {
      case 0: C.FillSolid({cx - half, cy - size / 2 + i, cx + half + 1, cy - size / 2 + i + 1}, Color); break;
      case 1: C.FillSolid({cx - half, cy + size / 2 - i, cx + half + 1, cy + size / 2 - i + 1}, Color); break;
      case 2: C.FillSolid({cx - size / 2 + i, cy - half, cx - size / 2 + i + 1, cy + half + 1}, Color); break;
      default: C.FillSolid({cx + size / 2 - i, cy - half, cx + size / 2 - i + 1, cy + half + 1}, Color); break;
    }
  }
}

// Sunken when pushed or checked, raised otherwise. BF_ADJUST shrinks r to the face inside the
// edge, which reaches the caller only with DFCS_ADJUSTRECT; without DFCS_TRANSPARENT the face is
// filled too.
void PushButton(TCanvas& C, TRect& R, unsigned State) {
  TRect r = R;
  unsigned edge = (State & (DFCS_PUSHED | DFCS_CHECKED)) ? EDGE_SUNKEN : EDGE_RAISED;
  unsigned flags = BF_RECT | BF_SOFT | BF_ADJUST;
  if (State & DFCS_FLAT) flags |= BF_FLAT;
  if (State & DFCS_MONO) flags |= BF_MONO;
  if (!(State & DFCS_TRANSPARENT)) flags |= BF_MIDDLE;
  DrawEdge(&C, r, edge, flags);
  if (State & DFCS_ADJUSTRECT) R = r;
}

void CheckBox(TCanvas& C, const TRect& R, unsigned State) {
  TRect box = SquareIn(R);
  // The whole square is filled with shadow and all but its outer pixel refilled below, leaving a
  // one-pixel ring.
  if (State & (DFCS_FLAT | DFCS_MONO)) {
    C.FillSolid(box, GetSysColor(COLOR_BTNSHADOW));  // one flat ring
    box = {box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1};
  } else {
    DrawEdge(&C, box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  }
  // Pushed or inactive boxes get the face colour behind the mark.
  const bool grey = State & (DFCS_PUSHED | DFCS_INACTIVE);
  C.FillSolid(box, GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW));
  if (State & DFCS_CHECKED) {
    // Every bit of DFCS_BUTTON3STATE must be set; an indeterminate or inactive box draws its mark
    // in shadow grey.
    const bool third = (State & DFCS_BUTTON3STATE) == DFCS_BUTTON3STATE;
    const TColorRef mark = (State & DFCS_INACTIVE) || third ? GetSysColor(COLOR_BTNSHADOW)
                                                            : GetSysColor(COLOR_WINDOWTEXT);
    CheckMark(C, box, mark);
  }
}

void RadioButton(TCanvas& C, const TRect& R, unsigned State) {
  const TRect box = SquareIn(R);
  QPainter& p = C.Painter();
  const int w = box.Width() - 1;
  // A circle inset by inset pixels, either filled without outline or outlined with a one-pixel
  // cosmetic pen.
  auto circle = [&](int inset, TColorRef Color, bool Fill) {
    const QRect q(box.Left + inset, box.Top + inset, w - 2 * inset, w - 2 * inset);
    p.setPen(Fill ? QPen(Qt::NoPen) : QPen(QColorFromRef(Color), 0));
    p.setBrush(Fill ? QBrush(QColorFromRef(Color)) : QBrush(Qt::NoBrush));
    p.drawEllipse(q);
  };
  const bool grey = State & (DFCS_PUSHED | DFCS_INACTIVE);
  if (State & (DFCS_FLAT | DFCS_MONO)) {
    circle(0, GetSysColor(COLOR_BTNSHADOW), true);
    circle(1, GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW), true);
  } else {
    // Outer ring shadow over highlight, inner ring dark shadow over light.
    p.setBrush(Qt::NoBrush);
    const QRect outer(box.Left, box.Top, w, w), inner(box.Left + 1, box.Top + 1, w - 2, w - 2);
    p.setPen(QPen(QColorFromRef(GetSysColor(COLOR_BTNHIGHLIGHT)), 0));
    // Angles are in sixteenths of a degree: -135 to 45 is the lower-right half, 45 to 225 the
    // upper-left half.
    p.drawArc(outer, -135 * 16, 180 * 16);
    p.setPen(QPen(QColorFromRef(GetSysColor(COLOR_BTNSHADOW)), 0));
    p.drawArc(outer, 45 * 16, 180 * 16);
    p.setPen(QPen(QColorFromRef(GetSysColor(COLOR_3DLIGHT)), 0));
    p.drawArc(inner, -135 * 16, 180 * 16);
    p.setPen(QPen(QColorFromRef(GetSysColor(COLOR_3DDKSHADOW)), 0));
    p.drawArc(inner, 45 * 16, 180 * 16);
    circle(2, GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW), true);
  }
  if (State & DFCS_CHECKED) {
    // The dot is a third of the box, at least 2 pixels, centred.
    const int d = std::max(2, box.Width() / 3);
    const int l = box.Left + (box.Width() - d) / 2, t = box.Top + (box.Height() - d) / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(QColorFromRef(GetSysColor((State & DFCS_INACTIVE) ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT)));
    p.drawEllipse(QRect(l, t, d, d));
  }
}

void ScrollPart(TCanvas& C, TRect& R, unsigned State) {
  // The low byte of State names the part; higher bits are flags.
  const unsigned kind = State & 0xFF;
  if (kind == DFCS_SCROLLSIZEGRIP || kind == DFCS_SCROLLSIZEGRIPRIGHT) {
    C.FillSolid(R, GetSysColor(COLOR_BTNFACE));
    const int s = std::min(R.Width(), R.Height());
    // Diagonal lines every four pixels from the bottom-right corner: line k has k pixels from
    // (Right-1, Bottom-1-k) down-left to (Right-k, Bottom-2).
    for (int k = 3; k < s; k += 4) {
      for (int i = 0; i < k; ++i) {
        const int x = R.Right - 1 - i, y = R.Bottom - 1 - (k - i);
        C.FillSolid({x, y, x + 1, y + 1}, GetSysColor(COLOR_BTNSHADOW));
      }
    }
    return;
  }
  TRect face = R;
  // Part bits are stripped so they cannot read as button flags, and ADJUSTRECT is forced so face
  // becomes the area inside the edge, where the arrow goes.
  PushButton(C, face, (State & ~0xFFu) | DFCS_ADJUSTRECT);
  int dir = 1;
  switch (kind) {
    case DFCS_SCROLLUP: dir = 0; break;
    case DFCS_SCROLLLEFT: dir = 2; break;
    case DFCS_SCROLLRIGHT: dir = 3; break;
    // Down covers DFCS_SCROLLDOWN and every other part value.
    default: dir = 1; break;
  }
  if (State & DFCS_PUSHED) OffsetRect(face, 1, 1);
  // Inactive arrows are embossed: a highlight copy one pixel down-right under the shadow-coloured
  // arrow.
  if (State & DFCS_INACTIVE) {
    TRect shadow = face;
    OffsetRect(shadow, 1, 1);
    Arrow(C, shadow, dir, GetSysColor(COLOR_BTNHIGHLIGHT));
    Arrow(C, face, dir, GetSysColor(COLOR_BTNSHADOW));
  } else {
    Arrow(C, face, dir, GetSysColor(COLOR_BTNTEXT));
  }
  // The caller gets the arrow's face, pressed offset included.
  if (State & DFCS_ADJUSTRECT) R = face;
}

}  // namespace

// Returns false without drawing for a null or undrawable DC, an empty rectangle or an unknown
// Type; Rect is a reference so parts asked for DFCS_ADJUSTRECT can shrink it.
bool DrawFrameControl(HDC DC, TRect& Rect, unsigned Type, unsigned State) {
  if (!DC || !DC->CanDraw() || Rect.IsEmpty()) return false;
  TCanvas& c = *DC;
  switch (Type) {
    case DFC_BUTTON:
      // Push is tested first, then radio; any other button state, no flags included, draws a check
      // box.
      if (State & DFCS_BUTTONPUSH) PushButton(c, Rect, State);
      else if (State & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE)) RadioButton(c, Rect, State);
      else CheckBox(c, Rect, State);
      return true;
    case DFC_SCROLL:
      ScrollPart(c, Rect, State);
      return true;
    // These types draw only the push-button frame, with no glyph.
    case DFC_CAPTION:
    case DFC_MENU:
    case DFC_POPUPMENU:
      PushButton(c, Rect, State);
      return true;
    default: return false;
  }
}
