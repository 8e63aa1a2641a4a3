/*
 * Draws classic 3D borders, multi-ring colour frames and dotted focus outlines onto a TCanvas.
 * Ring paints one pixel-wide border and Shrink then pulls the rectangle in by one pixel on the
 * same sides, so DrawEdge and Frame3D nest rings by calling them in turn, outermost first.
 * DrawFocusRect works differently: it XORs pixels straight in the canvas's target image in device
 * coordinates, and draws black dots through the canvas when there is no image.
 */
#include "platform/graphics/Edges.h"

#include <QImage>

namespace {

// The light sides stop one pixel short of the far corners, the dark sides run full length and are
// painted last, so the dark colour owns both far corners. For R = {0, 0, 4, 3}: light on row 0 at
// x 0..2 and column 0 at y 0..1; dark on column 3 at y 0..2 and row 2 at x 0..3.
void Ring(TCanvas& C, const TRect& R, TColorRef Light, TColorRef Dark, unsigned Sides) {
  if (R.IsEmpty()) return;
  if (Sides & BF_TOP) C.FillSolid({R.Left, R.Top, R.Right - 1, R.Top + 1}, Light);
  if (Sides & BF_LEFT) C.FillSolid({R.Left, R.Top, R.Left + 1, R.Bottom - 1}, Light);
  if (Sides & BF_RIGHT) C.FillSolid({R.Right - 1, R.Top, R.Right, R.Bottom}, Dark);
  if (Sides & BF_BOTTOM) C.FillSolid({R.Left, R.Bottom - 1, R.Right, R.Bottom}, Dark);
}

void Shrink(TRect& R, unsigned Sides) {
  if (Sides & BF_LEFT) ++R.Left;
  if (Sides & BF_TOP) ++R.Top;
  if (Sides & BF_RIGHT) --R.Right;
  if (Sides & BF_BOTTOM) --R.Bottom;
}

}  // namespace

bool DrawEdge(HDC DC, TRect& Rect, unsigned Edge, unsigned Flags) {
  if (!DC || (Flags & BF_DIAGONAL)) return false;
  TCanvas& c = *DC;
  TRect r = Rect;
  const unsigned sides = Flags & BF_RECT;
  const unsigned outer = Edge & BDR_OUTER, inner = Edge & BDR_INNER;
  const TColorRef face = GetSysColor(COLOR_BTNFACE);
  TColorRef ol = 0, od = 0, il = 0, id = 0;
  // MONO and FLAT give both halves of each ring the same colour, so those edges look flat whatever
  // raised or sunken bits Edge holds; MONO is tested first and wins when both flags are set.
  if (Flags & BF_MONO) {
    ol = od = GetSysColor(COLOR_WINDOWFRAME);
    il = id = GetSysColor(COLOR_WINDOW);
  } else if (Flags & BF_FLAT) {
    ol = od = GetSysColor(COLOR_BTNSHADOW);
    il = id = face;
  } else {
    const bool soft = Flags & BF_SOFT;
    // When a ring has both its raised and sunken bit set, the raised colours are used. BF_SOFT
    // changes only the colour of the light (top and left) half.
    if (outer & BDR_RAISEDOUTER) {
      ol = GetSysColor(soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT);
      od = GetSysColor(COLOR_3DDKSHADOW);
    } else if (outer & BDR_SUNKENOUTER) {
      ol = GetSysColor(soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW);
      od = GetSysColor(COLOR_BTNHIGHLIGHT);
    }
    if (inner & BDR_RAISEDINNER) {
      il = GetSysColor(soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT);
      id = GetSysColor(COLOR_BTNSHADOW);
    } else if (inner & BDR_SUNKENINNER) {
      il = GetSysColor(soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW);
      id = GetSysColor(COLOR_3DLIGHT);
    }
  }
  // The outer ring is drawn first, then the inner one on the shrunk rectangle; a ring with neither
  // bit set neither draws nor shrinks. EDGE_SUNKEN with BF_RECT | BF_ADJUST on {0, 0, 10, 10}
  // leaves Rect as {2, 2, 8, 8}.
  if (outer) {
    Ring(c, r, ol, od, sides);
    Shrink(r, sides);
  }
  if (inner) {
    Ring(c, r, il, id, sides);
    Shrink(r, sides);
  }
  if (Flags & BF_MIDDLE)
    c.FillSolid(r, (Flags & BF_MONO) ? GetSysColor(COLOR_WINDOW) : face);
  if (Flags & BF_ADJUST) Rect = r;
  return true;
}

// A Width of zero or less draws nothing and leaves Rect alone; Rect keeps shrinking even once a
// ring finds it empty.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width) {
  if (!Canvas) return;
  const TColorRef top = ColorToRGB(TopColor), bottom = ColorToRGB(BottomColor);
  for (int i = 0; i < Width; ++i) {
    Ring(*Canvas, Rect, top, bottom, BF_RECT);
    Shrink(Rect, BF_RECT);
  }
}

bool DrawFocusRect(HDC DC, const TRect& Rect) {
  if (!DC || !DC->CanDraw() || Rect.IsEmpty()) return false;
  TCanvas& c = *DC;
  QImage* img = c.TargetImage();
  const TRect dev = c.LogicalToDevice(Rect);
  if (!img) {
    // Printers and metafiles cannot invert: draw the dotted outline in black.
    for (int x = Rect.Left; x < Rect.Right; x += 2) {
      c.FillSolid({x, Rect.Top, x + 1, Rect.Top + 1}, 0);
      c.FillSolid({x, Rect.Bottom - 1, x + 1, Rect.Bottom}, 0);
    }
    for (int y = Rect.Top; y < Rect.Bottom; y += 2) {
      c.FillSolid({Rect.Left, y, Rect.Left + 1, y + 1}, 0);
      c.FillSolid({Rect.Right - 1, y, Rect.Right, y + 1}, 0);
    }
    return true;
  }
  // Pixels on the even checkerboard squares of the device are inverted; the
  // colour bits flip, the alpha stays. Premultiplied colour bits can only be
  // inverted like that in opaque pixels, so translucent ones stay as they are.
  const QImage::Format fmt = img->format();
  if (fmt != QImage::Format_ARGB32 && fmt != QImage::Format_ARGB32_Premultiplied &&
      fmt != QImage::Format_RGB32)
    return false;
  const bool premultiplied = fmt == QImage::Format_ARGB32_Premultiplied;
  const std::optional<QRegion>& clip = c.DCClip();
  const QRect bounds = img->rect();
  auto invert = [&](int x, int y) {
    // Pixels are written directly, bypassing the painter, so the image bounds and the device clip
    // are tested for each pixel here.
    if (!bounds.contains(x, y) || ((x + y) & 1)) return;
    if (clip && !clip->contains(QPoint(x, y))) return;
    QRgb& px = reinterpret_cast<QRgb*>(img->scanLine(y))[x];
    if (premultiplied && qAlpha(px) != 255) return;
    px ^= 0x00FFFFFFu;
  };
  for (int x = dev.Left; x < dev.Right; ++x) {
    invert(x, dev.Top);
    // The test keeps a one-row outline from inverting the same pixels twice, which would cancel
    // out; the vertical loop then leaves out the corner rows already done.
    if (dev.Bottom - 1 > dev.Top) invert(x, dev.Bottom - 1);
  }
  for (int y = dev.Top + 1; y < dev.Bottom - 1; ++y) {
    invert(dev.Left, y);
    if (dev.Right - 1 > dev.Left) invert(dev.Right - 1, y);
  }
  return true;
}
