#include "platform/controls/RetainedSurface.h"

#include <QPainter>

void TRetainedSurface::Resize(int Width, int Height) {
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  if (FImage.width() == Width && FImage.height() == Height) return;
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

QColor ColorToQColor(TColor Color) {
  auto u = std::uint32_t(Color);
  if ((u & 0xFF000000u) == 0xFF000000u) {
    // The classic system palette, indexed by system colour number.
    static const std::uint32_t palette[] = {
        0xC8D0D4, 0x6E3A0A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000,
        0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4,
        0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000,
        0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0, 0xFF9933, 0xF0F0F0};
    std::uint32_t idx = u & 0xFF;
    std::uint32_t bgr = idx < std::size(palette) ? palette[idx] : 0;
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
  }
  return QColor(int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF));
}
