#pragma once
// Helpers for the pack's visible controls: pixels of a control's surface as
// classic colours, and scroll messages.

#include "platform/controls/ControlTestSupport.h"
#include "platform/controls/RetainedSurface.h"
#include "platform/graphics/Bitmap.h"

#include <QColor>

// The colour at a point of the control's surface (frame included), as 0x00BBGGRR.
inline TColor SurfacePixel(const TCustomControl& C, int X, int Y) {
  const QColor q = C.Surface()->Image().pixelColor(X, Y);
  return TColor(q.red() | (q.green() << 8) | (q.blue() << 16));
}

// The colour at a point of the control's client area.
inline TColor ClientPixel(const TCustomControl& C, int X, int Y) {
  const TRect& f = C.FrameMargins();
  return SurfacePixel(C, X + f.Left, Y + f.Top);
}

inline TColor RGBOf(TColor C) { return TColor(ColorToRGB(C)); }

inline void SendScroll(TControl* C, Cardinal Msg, int Code, int Pos = 0) {
  C->Perform(Msg, WPARAM(MakeLParam(Code, Pos)));
}

inline TScrollInfo ScrollInfoOf(const TWinControl* C, int Bar) {
  TScrollInfo si;
  si.fMask = SIF_ALL;
  C->GetScrollInfo(Bar, si);
  return si;
}

// Is the colour dark (text) rather than a light background?
inline bool IsDark(TColor C) {
  const TColorRef v = ColorToRGB(C);
  return (v & 0xFF) + ((v >> 8) & 0xFF) + ((v >> 16) & 0xFF) < 3 * 128;
}
