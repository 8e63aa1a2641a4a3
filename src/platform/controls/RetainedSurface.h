#pragma once
// The retained surface of a custom control: an ARGB32 picture of the whole
// window (frame included), the area of it that waits to be painted, and the
// one canvas that draws on it.
//
// The control and its graphic children share that canvas (a picture takes
// one painter at a time). The canvas is set up for whichever of them asked
// for it last: origin at that control's client corner, clip to its area; a
// control asking again keeps whatever origin and clip it set meanwhile.

#include "platform/graphics/Canvas.h"

#include <QImage>
#include <QRegion>
#include <memory>

class TControl;

class TRetainedSurface {
 public:
  // Keeps what fits of the old picture; new parts start transparent.
  TRetainedSurface();
  ~TRetainedSurface();
  void Resize(int Width, int Height);
  TCanvas* Canvas() const { return FCanvas.get(); }
  // Sets the canvas up for User (origin Origin, clip Area, both in surface
  // pixels) unless User has it already.
  TCanvas* CanvasFor(const TControl* User, TPoint Origin, const TRect& Area);
  // The next CanvasFor sets the canvas up again (geometry changed).
  // (The window's own frame asks as the null user, so forgetting must not
  // make the null user look like the one already set up.)
  void ForgetCanvasUser() {
    FCanvasUser = nullptr;
    FCanvasSetUp = false;
  }
  const TControl* CanvasUser() const { return FCanvasSetUp ? FCanvasUser : nullptr; }
  void SetCanvasUser(const TControl* User) {
    FCanvasUser = User;
    FCanvasSetUp = true;
  }
  QImage& Image() { return FImage; }
  const QImage& Image() const { return FImage; }
  void Invalidate(const QRect& R);
  void InvalidateAll();
  // Moves the picture of Area by DX, DY (the classic window scroll): parts
  // of Area still waiting to be painted move with it, and the part the move
  // uncovers waits to be painted.
  void Scroll(const QRect& Area, int DX, int DY);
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
  std::unique_ptr<TCanvas> FCanvas;
  const TControl* FCanvasUser = nullptr;
  bool FCanvasSetUp = false;
};
