#include "platform/controls/RetainedSurface.h"

#include <QPainter>

TRetainedSurface::TRetainedSurface() : FCanvas(std::make_unique<TCanvas>()) {}

TRetainedSurface::~TRetainedSurface() = default;

TCanvas* TRetainedSurface::CanvasFor(const TControl* User, TPoint Origin, const TRect& Area) {
  if (FCanvasSetUp && FCanvasUser == User && FCanvas->Target()) return FCanvas.get();
  FCanvasUser = User;
  FCanvasSetUp = true;
  if (FCanvas->Target() != &FImage) FCanvas->SetTarget(&FImage);
  FCanvas->DCSetViewportOrg(Origin);
  FCanvas->DCSelectClip(QRegion(Area.Left, Area.Top, Area.Width(), Area.Height()));
  return FCanvas.get();
}

void TRetainedSurface::Resize(int Width, int Height) {
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  if (FImage.width() == Width && FImage.height() == Height) return;
  // The canvas lets go of the old picture first.
  FCanvas->FreeHandle();
  FCanvasUser = nullptr;
  FCanvasSetUp = false;
  QImage next(Width, Height, QImage::Format_ARGB32);
  next.fill(Qt::transparent);
  if (!FImage.isNull()) {
    QPainter p(&next);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, FImage);
  }
  FImage = next;
  InvalidateAll();
}

void TRetainedSurface::Invalidate(const QRect& R) {
  FInvalid += R.intersected(FImage.rect());
}

void TRetainedSurface::InvalidateAll() {
  FInvalid = QRegion(FImage.rect());
  FFrameInvalid = true;
}

QRegion TRetainedSurface::TakeInvalid() {
  QRegion r = FInvalid;
  FInvalid = QRegion();
  return r;
}

