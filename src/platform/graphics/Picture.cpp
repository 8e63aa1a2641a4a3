/*
 * Implements TIcon, an image-backed graphic that reads and writes the icon file format, and
 * TPicture, which owns at most one graphic and forwards its changes. An icon file is read by
 * walking its directory and checking that each entry lies past the directory and inside the
 * stream. The entry with the largest area is then decoded as a PNG or as a 24- or 32-bit DIB.
 * TPicture keeps its own copy of any graphic it is given, hooks that graphic's OnChange to its
 * own, and fires OnChange whenever the graphic is replaced.
 */
#include "platform/graphics/Picture.h"

#include <QBuffer>

// --- TIcon ---------------------------------------------------------------------------

TIcon::TIcon() { FTransparent = true; }

// An icon or bitmap source hands over its image, which SetImage converts to premultiplied form;
// other sources go to the base class.
void TIcon::Assign(TPersistent* Source) {
  if (auto* i = dynamic_cast<TIcon*>(Source)) {
    SetImage(i->FImage);
    return;
  }
  if (auto* b = dynamic_cast<TBitmap*>(Source)) {
    SetImage(b->Image());
    return;
  }
  TGraphic::Assign(Source);
}

void TIcon::SetImage(const QImage& Value) {
  // A null image stays null, and Changed is called even when the image is unchanged.
  FImage = Value.isNull() ? QImage() : Value.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  Changed();
}

void TIcon::SetWidth(int Value) {
  if (Value == Width() || Value <= 0) return;
  // QImage::scaled ignores the aspect ratio by default, so the image is stretched to the new width
  // at the current height.
  SetImage(FImage.isNull() ? QImage() : FImage.scaled(Value, Height()));
}

void TIcon::SetHeight(int Value) {
  if (Value == Height() || Value <= 0) return;
  SetImage(FImage.isNull() ? QImage() : FImage.scaled(Width(), Value));
}

void TIcon::Draw(TCanvas* ACanvas, const TRect& Rect) {
  DrawImageOnCanvas(ACanvas, Rect, FImage, FImage.rect(), TImageDrawMode::Alpha);
}

namespace {
[[noreturn]] void InvalidIcon() { throw EReadError(QStringLiteral("Icon image is not valid")); }

// One icon directory entry's image: a PNG, or a DIB with a doubled height
// whose lower half is the transparency mask.
QImage DecodeIconImage(const QByteArray& Data) {
  if (Data.startsWith("\x89PNG")) {
    QImage img;
    if (!img.loadFromData(Data, "PNG")) InvalidIcon();
    return img;
  }
  if (Data.size() < 40) InvalidIcon();
  auto u32 = [&](int at) {
    return quint32(quint8(Data[at])) | quint32(quint8(Data[at + 1])) << 8 |
           quint32(quint8(Data[at + 2])) << 16 | quint32(quint8(Data[at + 3])) << 24;
  };
  // Header fields are little-endian: header size at byte 0, width at 4, doubled height at 8, bits
  // per pixel at 14.
  const int headerSize = int(u32(0));
  const int w = int(u32(4)), h2 = int(u32(8));
  const int bpp = quint8(Data[14]) | (quint8(Data[15]) << 8);
  if (headerSize < 40 || w <= 0 || w > 1024 || h2 <= 0 || h2 > 2048 || (bpp != 32 && bpp != 24)) InvalidIcon();
  const int h = h2 / 2;
  // Rows are padded to whole 32-bit words: a 10-pixel 24-bit row takes (240 + 31) / 32 * 4 = 32
  // bytes, and its 1-bit mask row takes (10 + 31) / 32 * 4 = 4 bytes.
  const qint64 stride = ((qint64(w) * bpp + 31) / 32) * 4;
  const qint64 maskStride = ((qint64(w) + 31) / 32) * 4;
  // Only 24-bit entries need their mask; 32-bit entries take alpha from each pixel's fourth byte.
  const qint64 need = headerSize + stride * h + (bpp == 24 ? maskStride * h : 0);
  if (need > Data.size()) InvalidIcon();
  QImage img(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y) {
    // Rows are stored bottom-up, so output row y reads stored row h - 1 - y.
    const auto* row = reinterpret_cast<const quint8*>(Data.constData() + headerSize + stride * (h - 1 - y));
    const auto* mask = reinterpret_cast<const quint8*>(Data.constData() + headerSize + stride * h + maskStride * (h - 1 - y));
    for (int x = 0; x < w; ++x) {
      const quint8* p = row + x * (bpp / 8);
      // A set mask bit, read most significant bit first, makes the pixel fully transparent.
      const int a = bpp == 32 ? p[3] : ((mask[x / 8] >> (7 - x % 8)) & 1 ? 0 : 255);
      // Pixel bytes are stored in blue, green, red order.
      img.setPixel(x, y, qRgba(p[2], p[1], p[0], a));
    }
  }
  return img;
}
}  // namespace

void TIcon::LoadFromStream(TStream& Stream) {
  const Int64 start = Stream.Position();
  if (Stream.Remaining() < 6) InvalidIcon();
  if (Stream.ReadWord() != 0 || Stream.ReadWord() != 1) InvalidIcon();
  const int count = Stream.ReadWord();
  if (count == 0) InvalidIcon();
  Stream.CheckAvailable(count, 16);
  struct TEntry {
    int Area;
    quint32 Size, Offset;
  };
  std::vector<TEntry> entries;
  for (int i = 0; i < count; ++i) {
    const int w = Stream.ReadByte(), h = Stream.ReadByte();
    Stream.ReadByte();
    Stream.ReadByte();
    Stream.ReadWord();
    Stream.ReadWord();
    const quint32 size = Stream.ReadUInt32(), offset = Stream.ReadUInt32();
    // A zero size byte stands for 256, so a 0 x 0 entry has an area of 65536 and beats a 32 x 32
    // entry with 1024.
    entries.push_back({(w ? w : 256) * (h ? h : 256), size, offset});
  }
  const Int64 available = Stream.Size() - start;
  // end tracks the furthest byte used by any entry, so the stream is left after the whole file and
  // not just after the chosen image.
  quint64 end = 6 + quint64(count) * 16;
  for (const TEntry& e : entries) {
    if (e.Offset < 6 + quint64(count) * 16) InvalidIcon();  // inside the directory
    if (quint64(e.Offset) + e.Size > quint64(available) || e.Size == 0) InvalidIcon();
    end = std::max<quint64>(end, quint64(e.Offset) + e.Size);
  }
  // max_element keeps the first of several equally large entries.
  const TEntry best = *std::max_element(entries.begin(), entries.end(),
                                        [](const TEntry& a, const TEntry& b) { return a.Area < b.Area; });
  QByteArray data(int(best.Size), Qt::Uninitialized);
  Stream.SetPosition(start + best.Offset);
  Stream.ReadBuffer(data.data(), int(best.Size));
  const QImage img = DecodeIconImage(data);
  Stream.SetPosition(start + Int64(end));
  SetImage(img);
}

void TIcon::SaveToStream(TStream& Stream) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  FImage.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
  Stream.WriteWord(0);
  Stream.WriteWord(1);
  Stream.WriteWord(1);
  // Sizes of 256 and over are written as 0, which the reader decodes back as 256.
  Stream.WriteByte(Byte(Width() >= 256 ? 0 : Width()));
  Stream.WriteByte(Byte(Height() >= 256 ? 0 : Height()));
  Stream.WriteByte(0);
  Stream.WriteByte(0);
  Stream.WriteWord(1);
  Stream.WriteWord(32);
  Stream.WriteUInt32(Cardinal(png.size()));
  // The single image starts right after the 6-byte header and the one 16-byte entry.
  Stream.WriteUInt32(6 + 16);
  Stream.WriteBuffer(png.constData(), int(png.size()));
}

// --- TPicture --------------------------------------------------------------------------

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed() {
  if (OnChange) OnChange(this);
}

void TPicture::Adopt(std::unique_ptr<TGraphic> Value) {
  FGraphic = std::move(Value);
  // Changes inside the graphic reach the picture's OnChange through this hook.
  if (FGraphic) FGraphic->OnChange = [this](TObject*) { Changed(); };
  Changed();
}

namespace {
std::unique_ptr<TGraphic> NewGraphicLike(TGraphic* G) {
  if (dynamic_cast<TMetafile*>(G)) return std::make_unique<TMetafile>();
  if (dynamic_cast<TIcon*>(G)) return std::make_unique<TIcon>();
  // A graphic of any other class is copied into a bitmap through Assign.
  return std::make_unique<TBitmap>();
}
}  // namespace

void TPicture::SetGraphic(TGraphic* Value) {
  if (!Value) {
    Adopt(nullptr);
    return;
  }
  // Value may be the picture's own graphic when a picture is assigned from itself; the copy is
  // made before Adopt destroys the old graphic.
  auto g = NewGraphicLike(Value);
  g->Assign(Value);
  Adopt(std::move(g));
}

void TPicture::Assign(TPersistent* Source) {
  if (!Source) {
    SetGraphic(nullptr);
  } else if (auto* p = dynamic_cast<TPicture*>(Source)) {
    SetGraphic(p->Graphic());
  } else if (auto* g = dynamic_cast<TGraphic*>(Source)) {
    SetGraphic(g);
  } else {
    TPersistent::Assign(Source);
  }
}

template <typename T>
T* TPicture::As() {
  if (auto* g = dynamic_cast<T*>(FGraphic.get())) return g;
  // A graphic of another kind, or no graphic, is replaced by an empty T, and OnChange fires.
  Adopt(std::make_unique<T>());
  return static_cast<T*>(FGraphic.get());
}

TBitmap* TPicture::Bitmap() { return As<TBitmap>(); }
TMetafile* TPicture::Metafile() { return As<TMetafile>(); }
TIcon* TPicture::Icon() { return As<TIcon>(); }

void TPicture::LoadFromFile(const String& FileName) {
  // The extension is matched case-insensitively, so .BMP and .bmp both load as bitmaps.
  const String ext = ExtractFileExt(FileName).toLower();
  std::unique_ptr<TGraphic> g;
  if (ext == u".bmp") g = std::make_unique<TBitmap>();
  else if (ext == u".emf") g = std::make_unique<TMetafile>();
  else if (ext == u".ico") g = std::make_unique<TIcon>();
  else throw EInvalidGraphic(QStringLiteral("Unknown picture file extension (%1)").arg(ext.mid(1)));
  g->LoadFromFile(FileName);  // raises before the picture changes
  Adopt(std::move(g));
}

void TPicture::SaveToFile(const String& FileName) {
  if (FGraphic) FGraphic->SaveToFile(FileName);
}
