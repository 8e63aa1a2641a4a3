/*
 * Keeps a bitmap's pixels in one QImage in the 32-bit premultiplied format and lends a lazily
 * created canvas that paints straight into that image. SetSize and SetImage detach the canvas with
 * SetTarget(nullptr), replace the image, then point the canvas at the new one, so the painter is
 * never left begun on a replaced image. Each change ends in Changed, and edits made through the
 * canvas reach it through the canvas OnChange hook. Drawing goes through DrawImageOnCanvas in
 * opaque, key-colour or alpha mode; loading and saving go through ReadBmp and WriteBmp.
 */
#include "platform/graphics/Bitmap.h"

#include "platform/graphics/DeviceContext.h"

namespace {
// Every stored image is converted to this format, which is why ScanLine rows are always four bytes
// per pixel whatever PixelFormat says.
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int AWidth, int AHeight) { SetSize(AWidth, AHeight); }

// Ends any active painting on FImage before the bitmap's members are destroyed.
TBitmap::~TBitmap() {
  if (FCanvas) FCanvas->FreeHandle();
}

TCanvas* TBitmap::Canvas() {
  if (!FCanvas) {
    // A null image gives the canvas no target, so it draws nothing until SetSize or SetImage
    // supplies one.
    FCanvas = std::make_unique<TCanvas>(FImage.isNull() ? nullptr : &FImage);
    // The callback captures this; the bitmap owns the canvas through a unique_ptr, so the canvas
    // cannot outlive it.
    FCanvas->OnChange = [this](TObject*) { CanvasChanged(); };
  }
  return FCanvas.get();
}

void TBitmap::CanvasChanged() { Changed(); }

void TBitmap::Changed() { TGraphic::Changed(); }

void TBitmap::SetSize(int AWidth, int AHeight) {
  // Negative sizes clamp to 0, and a zero in either dimension leaves a null image, so Empty() is
  // true.
  AWidth = std::max(0, AWidth);
  AHeight = std::max(0, AHeight);
  if (AWidth == Width() && AHeight == Height()) return;
  // The canvas painter may be begun on the old image, so it is detached before FImage is
  // reassigned.
  if (FCanvas) FCanvas->SetTarget(nullptr);
  QImage img;
  if (AWidth > 0 && AHeight > 0) {
    img = QImage(AWidth, AHeight, kFormat);
    // QImage yields a null image when it cannot allocate the pixels.
    if (img.isNull()) throw EOutOfMemory(QStringLiteral("Out of system resources"));
    img.fill(Qt::white);
    if (!FImage.isNull()) {
      QPainter p(&img);
      // Source mode copies the old pixels with their alpha instead of blending them over the white
      // fill; growing 2x2 to 4x3 keeps the 2x2 block top-left, shrinking crops.
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(0, 0, FImage);
    }
  }
  FImage = img;
  if (FCanvas) FCanvas->SetTarget(FImage.isNull() ? nullptr : &FImage);
  Changed();
}

void TBitmap::SetImage(const QImage& Value) {
  if (FCanvas) FCanvas->SetTarget(nullptr);
  // Converting here keeps the invariant that FImage is null or in kFormat.
  FImage = Value.isNull() ? QImage() : Value.convertToFormat(kFormat);
  if (FCanvas) FCanvas->SetTarget(FImage.isNull() ? nullptr : &FImage);
  Changed();
}

void TBitmap::Assign(TPersistent* Source) {
  if (!Source) {
    SetImage(QImage());
    return;
  }
  if (auto* b = dynamic_cast<TBitmap*>(Source)) {
    // Self-assignment would otherwise detach the canvas and replace the image with a copy of
    // itself for nothing.
    if (b == this) return;
    FPixelFormat = b->FPixelFormat;
    FAlphaFormat = b->FAlphaFormat;
    FTransparentColor = b->FTransparentColor;
    FTransparentMode = b->FTransparentMode;
    FTransparent = b->FTransparent;
    // copy() gives this bitmap its own pixel data instead of sharing the source's.
    SetImage(b->FImage.copy());
    return;
  }
  if (auto* g = dynamic_cast<TGraphic*>(Source)) {
    // Any other graphic is drawn onto a white bitmap of its size.
    FImage = QImage();
    // With FImage cleared first, SetSize builds a fresh white image rather than keeping the old
    // pixels in the top-left corner.
    SetSize(g->Width(), g->Height());
    if (!Empty()) g->Draw(Canvas(), Rect(0, 0, Width(), Height()));
    return;
  }
  // Non-graphic sources go to the base class.
  TGraphic::Assign(Source);
}

Byte* TBitmap::ScanLine(int Row) {
  if (Row < 0 || Row >= Height()) throw EInvalidOperation(QStringLiteral("Scan line index out of range"));
  // Changed is signalled before handing out a writable row, since the caller may write through it;
  // the non-const scanLine also detaches a shared QImage so the pointer targets this bitmap's own
  // data.
  Changed();
  return FImage.scanLine(Row);
}

const Byte* TBitmap::ScanLine(int Row) const {
  if (Row < 0 || Row >= Height()) throw EInvalidOperation(QStringLiteral("Scan line index out of range"));
  return FImage.constScanLine(Row);
}

void TBitmap::SetPixelFormat(TPixelFormat Value) {
  if (Value == FPixelFormat) return;
  FPixelFormat = Value;
  Changed();
}

void TBitmap::SetAlphaFormat(TAlphaFormat Value) {
  if (Value == FAlphaFormat) return;
  FAlphaFormat = Value;
  Changed();
}

TColor TBitmap::TransparentColor() const {
  // A fixed mode with a real colour wins; otherwise an empty bitmap has no pixel to sample and
  // reports clDefault.
  if (FTransparentMode == tmFixed && FTransparentColor != clDefault) return FTransparentColor;
  if (Empty()) return clDefault;
  // The bottom-left pixel, marked as a colour that never matches a system one.
  const QRgb px = FImage.pixel(0, Height() - 1);
  return TColor(RGB(qRed(px), qGreen(px), qBlue(px)) | 0x02000000);
}

void TBitmap::SetTransparentColor(TColor Value) {
  if (Value == FTransparentColor && FTransparentMode == tmFixed) return;
  FTransparentColor = Value;
  // Setting clDefault switches back to automatic mode, any other colour fixes it.
  FTransparentMode = Value == clDefault ? tmAuto : tmFixed;
  Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode Value) {
  if (Value == FTransparentMode) return;
  // Returning to tmAuto forgets the fixed colour so TransparentColor samples the pixel again.
  if (Value == tmAuto) FTransparentColor = clDefault;
  FTransparentMode = Value;
  Changed();
}

void TBitmap::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (!ACanvas || Empty()) return;
  const QRect src(0, 0, Width(), Height());
  // The modes are chosen in order: transparency wins over alpha, alpha needs pf32bit with an
  // AlphaFormat other than afIgnored, and everything else draws opaque.
  if (FTransparent) {
    // Masking to the low 24 bits drops the marker bits TransparentColor adds, leaving a plain RGB
    // value.
    const TColorRef key = ColorToRGB(TransparentColor() & 0xFFFFFF);
    DrawImageOnCanvas(ACanvas, Rect, FImage, src, TImageDrawMode::KeyColor, key);
  } else if (FPixelFormat == pf32bit && FAlphaFormat != afIgnored) {
    DrawImageOnCanvas(ACanvas, Rect, FImage, src, TImageDrawMode::Alpha);
  } else {
    DrawImageOnCanvas(ACanvas, Rect, FImage, src, TImageDrawMode::Opaque);
  }
}

void TBitmap::LoadFromStream(TStream& Stream) {
  QImage img = ReadBmp(Stream);  // raises before anything changes
  // A picture with an alpha channel becomes pf32bit, so SaveToStream writes it back with 32 bits
  // per pixel.
  FPixelFormat = img.hasAlphaChannel() ? pf32bit : pf24bit;
  SetImage(img);
}

void TBitmap::SaveToStream(TStream& Stream) {
  // Only pf32bit writes the alpha byte; every other format is saved as 24 bits per pixel.
  WriteBmp(Stream, FImage, FPixelFormat == pf32bit);
}

void DrawImageOnCanvas(TCanvas* Canvas, const TRect& Dest, const QImage& Source, const QRect& Src,
                       TImageDrawMode Mode, TColorRef Key, Byte Opacity) {
  if (!Canvas || !Canvas->CanDraw() || Source.isNull() || Dest.IsEmpty()) return;
  QPainter& p = Canvas->Painter();
  const qreal old = p.opacity();
  // Opacity scales the painter's current opacity rather than replacing it: 128 with an old value
  // of 1.0 gives about 0.502; it is restored at the end.
  if (Opacity != 255) p.setOpacity(old * Opacity / 255.0);
  const QRect dst = QtRect(Dest);
  switch (Mode) {
    case TImageDrawMode::Opaque:
      if (Source.hasAlphaChannel()) {
        // The old API copies the colour bits and ignores alpha.
        p.drawImage(dst, Source.copy(Src).convertToFormat(QImage::Format_RGB32));
      } else {
        // Without an alpha channel the source rectangle is drawn directly, with no copy.
        p.drawImage(dst, Source, Src);
      }
      break;
    case TImageDrawMode::Alpha: p.drawImage(dst, Source, Src); break;
    // Only the Src part is copied and keyed, so the cost follows the drawn rectangle, not the
    // whole image.
    case TImageDrawMode::KeyColor: p.drawImage(dst, ClearKeyColor(Source.copy(Src), Key)); break;
  }
  if (Opacity != 255) p.setOpacity(old);
}

QImage ClearKeyColor(const QImage& Source, TColorRef Key) {
  // Converting from premultiplied to straight ARGB means colours are compared after
  // unpremultiplying.
  QImage piece = Source.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = QColorFromRef(Key).rgb() & 0xFFFFFF;
  for (int y = 0; y < piece.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(piece.scanLine(y));
    for (int x = 0; x < piece.width(); ++x)
      line[x] = (line[x] & 0xFFFFFF) == key ? 0 : (line[x] | 0xFF000000u);
  }
  return piece;
}
