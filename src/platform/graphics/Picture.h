#pragma once
// TPicture holds one graphic of any kind; TIcon is a picture with its own
// transparency, read and written in the icon file format.

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"

VU_DECLARE_EXCEPTION(EInvalidGraphic, Exception)

class TIcon : public TGraphic {
 public:
  TIcon();
  void Assign(TPersistent* Source) override;
  int Width() const override { return FImage.width(); }
  int Height() const override { return FImage.height(); }
  void SetWidth(int Value) override;
  void SetHeight(int Value) override;
  bool Empty() const override { return FImage.isNull(); }
  const QImage& Image() const { return FImage; }
  void SetImage(const QImage& Value);
  void Draw(TCanvas* ACanvas, const TRect& Rect) override;
  // Reads the largest image of an icon file (PNG or 32-, 24-bit entries),
  // consuming the file up to the end of its last image; raises EReadError on
  // damaged data.
  void LoadFromStream(TStream& Stream) override;
  // Writes a one-image icon file holding a PNG.
  void SaveToStream(TStream& Stream) override;

 private:
  QImage FImage;  // premultiplied ARGB
};

class TPicture : public TPersistent {
 public:
  TPicture();
  ~TPicture() override;
  void Assign(TPersistent* Source) override;

  TGraphic* Graphic() const { return FGraphic.get(); }
  // Keeps a copy of Value (nullptr empties the picture).
  void SetGraphic(TGraphic* Value);
  // The graphic as a bitmap, metafile or icon; a graphic of another kind is
  // replaced by an empty one first.
  TBitmap* Bitmap();
  void SetBitmap(TBitmap* Value) { SetGraphic(Value); }
  TMetafile* Metafile();
  TIcon* Icon();
  int Width() const { return FGraphic ? FGraphic->Width() : 0; }
  int Height() const { return FGraphic ? FGraphic->Height() : 0; }

  // The kind follows the extension: .bmp, .emf, .ico. Raises EInvalidGraphic
  // for any other.
  void LoadFromFile(const String& FileName);
  void SaveToFile(const String& FileName);
  TNotifyEvent OnChange;

 private:
  template <typename T>
  T* As();
  void Adopt(std::unique_ptr<TGraphic> Value);
  void Changed();
  std::unique_ptr<TGraphic> FGraphic;
};
