/*
 * Paints gradients, translucent fills and bitmaps onto a TCanvas, mostly through its QPainter, and
 * builds a small dither pattern. Every drawing function returns early on a null canvas and on its
 * own empty inputs; DrawAlphaMasked does its per-pixel work on a copy before a single drawImage.
 */
#include "platform/graphics/Effects.h"

#include "platform/core/SysUtils.h"

void GradientFill(TCanvas* Canvas, const TRect& R, TColor StartColor, TColor EndColor,
                  TGradientDirection Direction, int Steps, Byte Alpha) {
  if (!Canvas || !Canvas->CanDraw() || R.IsEmpty() || Alpha == 0) return;
  const int length = Direction == gdHorizontal ? R.Width() : R.Height();
  // Band i covers MulDiv(i, length, n) up to MulDiv(i + 1, length, n); length 10 with Steps 5
  // gives bands starting at 0, 2, 4, 6 and 8. A band that rounds to no width is skipped.
  const int n = Steps <= 0 ? length : std::min(Steps, length);
  const TColorRef a = ColorToRGB(StartColor), b = ColorToRGB(EndColor);
  QPainter& p = Canvas->Painter();
  for (int i = 0; i < n; ++i) {
    const int from = MulDiv(i, length, n), to = MulDiv(i + 1, length, n);
    if (to <= from) continue;
    // Band i lies i / (n - 1) of the way from the start colour to the end colour, so the first
    // band is StartColor and the last EndColor exactly; the max gives a single band StartColor
    // instead of dividing by zero.
    auto mix = [&](int ca, int cb) { return ca + MulDiv(cb - ca, i, std::max(1, n - 1)); };
    QColor c(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
             mix(GetBValue(a), GetBValue(b)), Alpha);
    const QRect band = Direction == gdHorizontal
                           ? QRect(R.Left + from, R.Top, to - from, R.Height())
                           : QRect(R.Left, R.Top + from, R.Width(), to - from);
    p.fillRect(band, c);
  }
}

void AlphaFillRect(TCanvas* Canvas, const TRect& R, TColor Color, Byte Alpha) {
  if (!Canvas || !Canvas->CanDraw() || R.IsEmpty() || Alpha == 0) return;
  QColor c = TCanvas::QtColor(Color);
  c.setAlpha(Alpha);
  Canvas->Painter().fillRect(QtRect(R), c);
}

void AlphaDrawBitmap(TCanvas* Canvas, int X, int Y, TBitmap* Bitmap, Byte Alpha) {
  if (!Canvas || !Bitmap || Bitmap->Empty()) return;
  Canvas->Draw(X, Y, Bitmap, Alpha);
}

void DrawTransparentBitmap(TCanvas* Canvas, int X, int Y, TBitmap* Bitmap, TColor Key) {
  if (!Canvas || !Bitmap || Bitmap->Empty()) return;
  // Only the low 24 bits of the key reach ColorToRGB.
  const TColor key = Key == clDefault ? Bitmap->TransparentColor() : Key;
  DrawImageOnCanvas(Canvas, Bounds(X, Y, Bitmap->Width(), Bitmap->Height()), Bitmap->Image(),
                    QRect(0, 0, Bitmap->Width(), Bitmap->Height()), TImageDrawMode::KeyColor,
                    ColorToRGB(key & 0xFFFFFF));
}

void DrawAlphaMasked(TCanvas* Canvas, const TRect& Dest, const QImage& Image, const QRect& ImageRect,
                     const QImage& Mask, const QRect& MaskRect) {
  if (!Canvas || !Canvas->CanDraw() || Image.isNull() || Dest.IsEmpty()) return;
  // Both pieces become non-premultiplied ARGB32 so alpha can be scaled without touching the colour
  // channels.
  QImage piece = Image.copy(ImageRect).convertToFormat(QImage::Format_ARGB32);
  const QImage mask = Mask.copy(MaskRect).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < piece.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(piece.scanLine(y));
    const auto* m = y < mask.height() ? reinterpret_cast<const QRgb*>(mask.constScanLine(y)) : nullptr;
    for (int x = 0; x < piece.width(); ++x) {
      // Mask pixels beyond the mask's width or height count as black, leaving that part invisible.
      // Image alpha 255 with mask red 128 gives alpha 128.
      const int opacity = m && x < mask.width() ? qRed(m[x]) : 0;
      line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), qAlpha(line[x]) * opacity / 255);
    }
  }
  Canvas->Painter().drawImage(QtRect(Dest), piece);
}

std::unique_ptr<TBitmap> AllocPatternBitmap(TColor BkColor, TColor FgColor) {
  auto b = std::make_unique<TBitmap>(8, 8);
  const QRgb bk = TCanvas::QtColor(BkColor).rgb(), fg = TCanvas::QtColor(FgColor).rgb();
  QImage img(8, 8, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) img.setPixel(x, y, ((x + y) & 1) ? fg : bk);
  b->SetImage(img);
  return b;
}
