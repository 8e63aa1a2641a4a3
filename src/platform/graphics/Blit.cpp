// Block transfers between canvases. The source is read from its target image,
// which is copied first, so a canvas can copy from itself.
#include "platform/graphics/DeviceContext.h"

#include "platform/graphics/Bitmap.h"

#include <QImage>

namespace {

// The composition mode to draw with, plus MaskWithBrush for MERGECOPY, which first ANDs the source
// with the destination brush colour.
struct TBlitMode {
  QPainter::CompositionMode Mode = QPainter::CompositionMode_Source;
  bool MaskWithBrush = false;
};

// Maps the raster codes that read a source to Qt raster modes; any other code returns false, and
// StretchBlt then hands pattern-only codes to PatBlt or fails.
bool BlitModeOf(Cardinal Rop, TBlitMode& M) {
  switch (Rop) {
    case SRCCOPY: M.Mode = QPainter::CompositionMode_Source; break;
    case SRCPAINT: M.Mode = QPainter::RasterOp_SourceOrDestination; break;
    case SRCAND: M.Mode = QPainter::RasterOp_SourceAndDestination; break;
    case SRCINVERT: M.Mode = QPainter::RasterOp_SourceXorDestination; break;
    case SRCERASE: M.Mode = QPainter::RasterOp_SourceAndNotDestination; break;
    case NOTSRCCOPY: M.Mode = QPainter::RasterOp_NotSource; break;
    case NOTSRCERASE: M.Mode = QPainter::RasterOp_NotSourceAndNotDestination; break;
    case MERGEPAINT: M.Mode = QPainter::RasterOp_NotSourceOrDestination; break;
    case MERGECOPY:
      M.Mode = QPainter::CompositionMode_Source;
      M.MaskWithBrush = true;
      break;
    default: return false;
  }
  return true;
}

// The source rectangle of Src as an image in its device pixels, mirrored
// where a size is negative.
QImage SourcePiece(HDC Src, int X, int Y, int W, int H) {
  // Only canvases whose target is a QImage can be read, so a source drawing elsewhere, or a zero
  // size, yields a null piece and makes the caller fail.
  const QImage* img = Src ? Src->TargetImage() : nullptr;
  if (!img || W == 0 || H == 0) return {};
  const TRect dev = Src->LogicalToDevice(Rect(X, Y, X + W, Y + H));
  QImage piece = img->copy(QtRect(dev));
  if (W < 0 || H < 0) piece = piece.mirrored(W < 0, H < 0);
  return piece;
}

}  // namespace

bool StretchBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc,
                int WidthSrc, int HeightSrc, Cardinal Rop) {
  if (!Dest || !Dest->CanDraw()) return false;
  TBlitMode m;
  // PATCOPY, PATINVERT, DSTINVERT, BLACKNESS and WHITENESS use no source, so they are handed to
  // PatBlt.
  if (!BlitModeOf(Rop, m)) {
    if (Rop == PATCOPY || Rop == PATINVERT || Rop == DSTINVERT || Rop == BLACKNESS ||
        Rop == WHITENESS)
      return PatBlt(Dest, X, Y, Width, Height, Rop);
    return false;
  }
  QImage piece = SourcePiece(Src, XSrc, YSrc, WidthSrc, HeightSrc);
  if (piece.isNull()) return false;
  if (m.MaskWithBrush) {
    // MERGECOPY: every source pixel is ANDed with the destination canvas's brush colour before
    // drawing.
    QPainter mp(&piece);
    mp.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    mp.fillRect(piece.rect(), TCanvas::QtColor(Dest->Brush()->Color()));
  }
  // A negative destination size mirrors the piece and moves the origin to the real edge: X = 10,
  // Width = -4 draws mirrored at X = 6 with width 4.
  if (Width < 0) {
    piece = piece.mirrored(true, false);
    X += Width;
    Width = -Width;
  }
  if (Height < 0) {
    piece = piece.mirrored(false, true);
    Y += Height;
    Height = -Height;
  }
  QPainter& p = Dest->Painter();
  // Printers and metafiles know no raster operations: they get a plain copy.
  if (!Dest->SupportsRasterOps()) m.Mode = QPainter::CompositionMode_SourceOver;
  // The composition is set through the canvas so its cache stays in step, and reset afterwards so
  // later drawing blends normally.
  Dest->SetComposition(m.Mode);
  p.drawImage(QRect(X, Y, Width, Height), piece);
  Dest->SetComposition(QPainter::CompositionMode_SourceOver);
  return true;
}

bool BitBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc,
            Cardinal Rop) {
  // A plain copy is a stretch with equal source and destination sizes.
  return StretchBlt(Dest, X, Y, Width, Height, Src, XSrc, YSrc, Width, Height, Rop);
}

bool PatBlt(HDC DC, int X, int Y, int Width, int Height, Cardinal Rop) {
  if (!DC || !DC->CanDraw()) return false;
  // The rectangle is normalised, so X = 10, Width = -4 covers 6 to 10.
  const TRect r = Rect(std::min(X, X + Width), std::min(Y, Y + Height), std::max(X, X + Width),
                       std::max(Y, Y + Height));
  const TColorRef brush = ColorToRGB(DC->Brush()->Color());
  switch (Rop) {
    case BLACKNESS: DC->FillSolid(r, 0); return true;
    case WHITENESS: DC->FillSolid(r, 0xFFFFFF); return true;
    // R2_NOT ignores the colour and inverts every destination pixel.
    case DSTINVERT: DC->FillSolid(r, 0, R2_NOT); return true;
    case PATINVERT: DC->FillSolid(r, brush, R2_XORPEN); return true;
    case PATCOPY: {
      // A clear brush without a bitmap paints nothing but still counts as success.
      if (DC->Brush()->Style() == bsClear && !DC->Brush()->Bitmap()) return true;
      QPainter& p = DC->Painter();
      p.fillRect(QtRect(r), DC->BrushFor(*DC->Brush()));
      return true;
    }
    default: return false;
  }
}

bool TransparentBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc,
                    int WidthSrc, int HeightSrc, TColorRef Transparent) {
  if (!Dest || !Dest->CanDraw() || Width <= 0 || Height <= 0) return false;
  QImage piece = SourcePiece(Src, XSrc, YSrc, WidthSrc, HeightSrc);
  if (piece.isNull()) return false;
  // Pixels of the Transparent colour are cleared before the piece is stretched into the
  // destination.
  Dest->Painter().drawImage(QRect(X, Y, Width, Height), ClearKeyColor(piece, Transparent));
  return true;
}

bool AlphaBlend(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc,
                int WidthSrc, int HeightSrc, BLENDFUNCTION Blend) {
  // Unlike StretchBlt, no size may be zero or negative here, so no mirroring happens.
  if (!Dest || !Dest->CanDraw() || Width <= 0 || Height <= 0 || WidthSrc <= 0 || HeightSrc <= 0)
    return false;
  QImage piece = SourcePiece(Src, XSrc, YSrc, WidthSrc, HeightSrc);
  if (piece.isNull()) return false;
  // Without per-pixel alpha the source counts as opaque.
  if (Blend.AlphaFormat != AC_SRC_ALPHA) piece = piece.convertToFormat(QImage::Format_RGB32);
  QPainter& p = Dest->Painter();
  const qreal old = p.opacity();
  // SourceConstantAlpha scales the whole piece: 128 gives about 0.502 opacity; the old opacity is
  // put back afterwards.
  p.setOpacity(Blend.SourceConstantAlpha / 255.0);
  p.drawImage(QRect(X, Y, Width, Height), piece);
  p.setOpacity(old);
  return true;
}
