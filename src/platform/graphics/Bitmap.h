#pragma once
// TBitmap: a 32-bit picture in memory with its own canvas, saved and loaded
// in the BMP format.

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphic.h"

#include <QImage>

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TAlphaFormat { afIgnored, afDefined, afPremultiplied };
enum TTransparentMode { tmAuto, tmFixed };

class TBitmap : public TGraphic {
 public:
  TBitmap();
  TBitmap(int AWidth, int AHeight);
  ~TBitmap() override;

  void Assign(TPersistent* Source) override;

  int Width() const override { return FImage.width(); }
  int Height() const override { return FImage.height(); }
  void SetWidth(int Value) override { SetSize(Value, Height()); }
  void SetHeight(int Value) override { SetSize(Width(), Value); }
  // Keeps the old pixels at the top-left; new pixels are white.
  void SetSize(int AWidth, int AHeight);
  bool Empty() const override { return FImage.isNull() || Width() == 0 || Height() == 0; }

  TCanvas* Canvas();
  // The picture itself; the canvas draws into it. Qt copies it deeply while
  // the canvas paints, so a copy never changes behind its holder's back.
  const QImage& Image() const { return FImage; }
  // Replaces the picture (converted to the 32-bit format).
  void SetImage(const QImage& Value);

  // Rows are always 4 bytes per pixel in blue, green, red, alpha order
  // (premultiplied), whatever PixelFormat says.
  Byte* ScanLine(int Row);
  const Byte* ScanLine(int Row) const;

  // Decides the bits per pixel of a saved file (24 unless pf32bit) and
  // whether drawing uses the alpha channel (pf32bit with an AlphaFormat).
  TPixelFormat PixelFormat() const { return FPixelFormat; }
  void SetPixelFormat(TPixelFormat Value);
  TAlphaFormat AlphaFormat() const { return FAlphaFormat; }
  void SetAlphaFormat(TAlphaFormat Value);

  // With tmAuto the transparent colour is the bottom-left pixel's.
  TColor TransparentColor() const;
  void SetTransparentColor(TColor Value);
  TTransparentMode TransparentMode() const { return FTransparentMode; }
  void SetTransparentMode(TTransparentMode Value);
  bool Monochrome() const { return false; }

  void Draw(TCanvas* ACanvas, const TRect& Rect) override;
  // Reads a BMP stream: exactly the bytes its file header declares. Raises
  // EReadError on damaged data and keeps the old picture then.
  void LoadFromStream(TStream& Stream) override;
  void SaveToStream(TStream& Stream) override;
  void Dormant() {}
  void FreeImage() {}

 protected:
  void Changed() override;

 private:
  void CanvasChanged();
  QImage FImage;
  std::unique_ptr<TCanvas> FCanvas;
  TPixelFormat FPixelFormat = pfDevice;
  TAlphaFormat FAlphaFormat = afIgnored;
  TColor FTransparentColor = clDefault;
  TTransparentMode FTransparentMode = tmAuto;
};

// BMP reading and writing (also used by image lists and streams).
QImage ReadBmp(TStream& Stream);
void WriteBmp(TStream& Stream, const QImage& Image, bool WithAlpha);

// Draws Source (its rectangle Src) into Dest of the canvas the way TBitmap
// draws: opaque, with a key colour left out, or with per-pixel alpha.
// Source as straight ARGB with the pixels of colour Key transparent and all
// others opaque.
QImage ClearKeyColor(const QImage& Source, TColorRef Key);

enum class TImageDrawMode { Opaque, KeyColor, Alpha };
void DrawImageOnCanvas(TCanvas* Canvas, const TRect& Dest, const QImage& Source, const QRect& Src,
                       TImageDrawMode Mode, TColorRef Key = 0, Byte Opacity = 255);
