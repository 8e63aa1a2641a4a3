#pragma once
// The retained surface of a custom control: an ARGB32 picture of the whole
// window (frame included) and the area of it that waits to be painted.

#include "platform/controls/GraphicsStandIn.h"

#include <QColor>
#include <QImage>
#include <QRegion>

class TRetainedSurface {
 public:
  // Keeps what fits of the old picture; new parts start transparent.
  void Resize(int Width, int Height);
  QImage& Image() { return FImage; }
  const QImage& Image() const { return FImage; }
  void Invalidate(const QRect& R);
  void InvalidateAll();
  bool HasInvalid() const { return !FInvalid.isEmpty(); }
  // The area to paint now; the surface then counts as painted.
  QRegion TakeInvalid();
  // Whether the frame must be painted with the next paint.
  bool FrameInvalid() const { return FFrameInvalid; }
  void SetFrameInvalid(bool Value) { FFrameInvalid = Value; }

 private:
  QImage FImage;
  QRegion FInvalid;
  bool FFrameInvalid = true;
};

// Colour values to Qt colours; system colours come from a fixed classic
// palette. (The graphics layer's ColorToRGB takes this over.)
QColor ColorToQColor(TColor Color);
