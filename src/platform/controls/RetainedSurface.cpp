/*
 * Keeps one window picture, the region of it still waiting to be painted, and a single shared
 * canvas. CanvasFor reuses the canvas as long as the same user asks again. Otherwise it binds the
 * canvas to the image and sets that user's origin and clip. Resize and Scroll change the pixels
 * directly, so they first release the canvas and forget its user; the next CanvasFor then sets
 * origin and clip again. TakeInvalid hands the pending region to the painter and leaves nothing
 * pending.
 */
#include "platform/controls/RetainedSurface.h"

#include <cstring>

#include <QPainter>

TRetainedSurface::TRetainedSurface() : FCanvas(std::make_unique<TCanvas>()) {}

TRetainedSurface::~TRetainedSurface() = default;

TCanvas* TRetainedSurface::CanvasFor(const TControl* User, TPoint Origin, const TRect& Area) {
  // A repeat request from the same user leaves origin and clip as that user last changed them.
  if (FCanvasSetUp && FCanvasUser == User && FCanvas->Target()) return FCanvas.get();
  FCanvasUser = User;
  FCanvasSetUp = true;
  // The canvas is rebound only when it points at something other than this image.
  if (FCanvas->Target() != &FImage) FCanvas->SetTarget(&FImage);
  FCanvas->DCSetViewportOrg(Origin);
  FCanvas->DCSelectClip(QRegion(Area.Left, Area.Top, Area.Width(), Area.Height()));
  return FCanvas.get();
}

void TRetainedSurface::Resize(int Width, int Height) {
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  // Negative sizes count as 0; an unchanged size keeps both the picture and the pending region.
  if (FImage.width() == Width && FImage.height() == Height) return;
  // The canvas lets go of the old picture first.
  FCanvas->FreeHandle();
  FCanvasUser = nullptr;
  FCanvasSetUp = false;
  // The raster engine's own format: drawing on it and showing it need no conversion.
  QImage next(Width, Height, QImage::Format_ARGB32_Premultiplied);
  next.fill(Qt::transparent);
  if (!FImage.isNull()) {
    QPainter p(&next);
    // Source mode copies the old pixels, alpha included, instead of blending them over the
    // transparent fill.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, FImage);
  }
  FImage = next;
  // Everything waits to be painted after a resize, the frame included.
  InvalidateAll();
}

void TRetainedSurface::Invalidate(const QRect& R) {
  FInvalid += R.intersected(FImage.rect());
}

void TRetainedSurface::InvalidateAll() {
  FInvalid = QRegion(FImage.rect());
  FFrameInvalid = true;
}

void TRetainedSurface::Scroll(const QRect& Area, int DX, int DY) {
  const QRect A = Area.intersected(FImage.rect());
  if (A.isEmpty() || (DX == 0 && DY == 0)) return;
  // Source is the part of A whose pixels still land inside A after the move. For A 100 wide with
  // DX = 10, Source spans x 0..89 and Dest spans 10..99. With |DX| of 100 or more Source is empty,
  // so all of A is repainted.
  const QRect Source = A.translated(-DX, -DY).intersected(A);
  if (Source.isEmpty()) {
    Invalidate(A);
    return;
  }
  // The rows are moved in place; the canvas lets go of the picture first
  // (its painter opens again with the next drawing).
  FCanvas->FreeHandle();
  FCanvasUser = nullptr;
  FCanvasSetUp = false;
  const QRect Dest = Source.translated(DX, DY);
  const qsizetype Line = FImage.bytesPerLine();
  // Four bytes per ARGB32 pixel.
  const int Bytes = Source.width() * 4;
  uchar* Bits = FImage.bits();
  auto Row = [&](int Y, int X) { return Bits + Y * Line + X * 4; };
  // When moving down, rows are copied bottom first so no source row is overwritten before it is
  // read; memmove handles overlap within a row.
  if (DY > 0) {
    for (int i = Source.height() - 1; i >= 0; --i)
      std::memmove(Row(Dest.top() + i, Dest.left()), Row(Source.top() + i, Source.left()), size_t(Bytes));
  } else {
    for (int i = 0; i < Source.height(); ++i)
      std::memmove(Row(Dest.top() + i, Dest.left()), Row(Source.top() + i, Source.left()), size_t(Bytes));
  }
  // Pending paint inside A moves with the picture and is clipped to A. The strip the move uncovers
  // (A minus Dest) is added; for example DY = 10 on A rows 0..99 adds rows 0..9.
  const QRegion Pending = FInvalid & QRegion(A);
  FInvalid -= QRegion(A);
  FInvalid += Pending.translated(DX, DY) & QRegion(A);
  FInvalid += QRegion(A) - QRegion(Dest);
}

QRegion TRetainedSurface::TakeInvalid() {
  QRegion r = FInvalid;
  FInvalid = QRegion();
  return r;
}

