// The BMP file format. Reading trusts nothing: every size in the headers is
// checked against the bytes the file header declares before anything is
// allocated, and exactly those bytes are consumed.
#include "platform/graphics/Bitmap.h"

#include "platform/core/Exceptions.h"

#include <QByteArray>
#include <cstring>

namespace {

// Every parse failure raises the same EReadError, whatever the cause.
[[noreturn]] void Invalid() { throw EReadError(QStringLiteral("Bitmap image is not valid")); }

constexpr int kFileHeaderSize = 14;
// 1 << 15 is 32768 pixels per side.
constexpr int kMaxDimension = 1 << 15;  // larger pictures are refused, not allocated

// Reads little-endian integers from a byte array; any read past its end raises Invalid instead of
// touching memory outside it.
class TByteReader {
 public:
  TByteReader(const QByteArray& Data, int Pos) : FData(&Data), FPos(Pos) {}
  std::uint32_t U32() { return Get<std::uint32_t>(4); }
  std::int32_t I32() { return std::int32_t(U32()); }
  std::uint16_t U16() { return Get<std::uint16_t>(2); }
  int Pos() const { return FPos; }

 private:
  template <typename T>
  T Get(int n) {
    // Bytes 0x34 0x12 read by U16 give 0x1234; a read that would end beyond the data fails before
    // any byte is read.
    if (FPos < 0 || FPos + n > FData->size()) Invalid();
    T v = 0;
    for (int i = 0; i < n; ++i) v |= T(std::uint8_t((*FData)[FPos + i])) << (8 * i);
    FPos += n;
    return v;
  }
  const QByteArray* FData;
  int FPos;
};

// Counts the zero bits below the lowest set bit: 0x03E0 gives 5; a zero mask gives 0.
int MaskShift(std::uint32_t Mask) {
  int s = 0;
  while (Mask && !(Mask & 1)) {
    Mask >>= 1;
    ++s;
  }
  return s;
}

// The largest value the mask's field can hold: 0x03E0 shifted by 5 is 0x1F, 31.
int MaskMax(std::uint32_t Mask) {
  Mask >>= MaskShift(Mask);
  return int(Mask);
}

// Scales a field to 0..255: in a 5-bit field 31 gives 255 and 16 gives 131; a zero mask gives 0,
// and std::max keeps the divisor at least 1.
int Channel(std::uint32_t Pixel, std::uint32_t Mask) {
  if (!Mask) return 0;
  const int max = MaskMax(Mask);
  return int(((Pixel & Mask) >> MaskShift(Mask)) * 255 / std::max(1, max));
}

}  // namespace

QImage ReadBmp(TStream& Stream) {
  // At least the 14-byte file header must be present before anything is read.
  if (Stream.Remaining() < kFileHeaderSize) Invalid();
  QByteArray head(kFileHeaderSize, Qt::Uninitialized);
  Stream.ReadBuffer(head.data(), kFileHeaderSize);
  if (head[0] != 'B' || head[1] != 'M') Invalid();
  TByteReader h(head, 2);
  Int64 fileSize = h.U32();
  h.U32();
  const std::uint32_t offBits = h.U32();
  const Int64 left = Stream.Remaining();
  // A zero file size is taken to mean everything left in the stream.
  if (fileSize == 0) fileSize = kFileHeaderSize + left;  // some writers leave it out
  // The file must hold the file header plus at least a 12-byte core header, fit in what the stream
  // holds and stay at most 1 << 30 bytes so it fits an int.
  if (fileSize < kFileHeaderSize + 12 || fileSize - kFileHeaderSize > left || fileSize > (1 << 30))
    Invalid();
  // The whole file is read into memory so every later offset is checked against this array's size.
  QByteArray data(int(fileSize), Qt::Uninitialized);
  std::memcpy(data.data(), head.constData(), kFileHeaderSize);
  Stream.ReadBuffer(data.data() + kFileHeaderSize, int(fileSize - kFileHeaderSize));

  TByteReader r(data, kFileHeaderSize);
  const std::uint32_t infoSize = r.U32();
  int width, height, bitCount;
  std::uint32_t compression = 0, colorsUsed = 0;
  // The 12-byte core header stores 16-bit sizes, with the height signed.
  bool core = infoSize == 12;
  if (core) {
    width = r.U16();
    height = std::int16_t(r.U16());
    if (r.U16() != 1) Invalid();
    bitCount = r.U16();
  } else {
    // Other info headers must be between 40 and 124 bytes long.
    if (infoSize < 40 || infoSize > 124) Invalid();
    width = r.I32();
    height = r.I32();
    if (r.U16() != 1) Invalid();
    bitCount = r.U16();
    compression = r.U32();
    r.U32();  // image size
    r.U32();
    r.U32();  // resolution
    colorsUsed = r.U32();
    r.U32();  // important colours
  }
  // A negative height means rows are stored top row first.
  const bool topDown = height < 0;
  // INT32_MIN has no positive counterpart, so std::abs cannot be applied to it.
  if (height == INT32_MIN) Invalid();
  height = std::abs(height);
  if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) Invalid();

  // Colour masks: in a version 4/5 header or after a version 3 header.
  std::uint32_t rMask = 0x7C00, gMask = 0x03E0, bMask = 0x001F, aMask = 0;
  if (bitCount == 32) {
    rMask = 0x00FF0000;
    gMask = 0x0000FF00;
    bMask = 0x000000FF;
    aMask = 0xFF000000;
  }
  constexpr std::uint32_t BI_RGB = 0, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6;
  const int afterInfo = kFileHeaderSize + int(infoSize);
  if (compression == BI_BITFIELDS || compression == BI_ALPHABITFIELDS) {
    if (bitCount != 16 && bitCount != 32) Invalid();
    // The masks sit right after the 40 bytes of a version 3 header; in larger headers the same
    // bytes are part of the header.
    TByteReader m(data, kFileHeaderSize + 40);
    rMask = m.U32();
    gMask = m.U32();
    bMask = m.U32();
    // An alpha mask is present with BI_ALPHABITFIELDS or in a header of at least 56 bytes.
    aMask = (compression == BI_ALPHABITFIELDS || infoSize >= 56) ? m.U32() : 0;
    // With a 40-byte header the masks come after it, so the palette position moves past them.
    if (infoSize == 40) r = TByteReader(data, m.Pos());
  } else if (compression != BI_RGB) {
    Invalid();  // run-length encoded and embedded formats are not supported
  }
  // pos is where the palette starts.
  int pos = std::max(afterInfo, r.Pos());

  std::vector<QRgb> palette;
  if (bitCount <= 8) {
    if (bitCount != 1 && bitCount != 4 && bitCount != 8) Invalid();
    const std::uint32_t maxColors = 1u << bitCount;
    // A colour count of 0 means the full palette: 16 entries for 4 bits; a larger count is
    // refused.
    const std::uint32_t n = colorsUsed == 0 ? maxColors : colorsUsed;
    if (n > maxColors) Invalid();
    // Core palette entries are 3 bytes (blue, green, red); others carry a fourth unused byte.
    const int entry = core ? 3 : 4;
    if (Int64(pos) + Int64(n) * entry > fileSize) Invalid();
    for (std::uint32_t i = 0; i < n; ++i) {
      const auto* p = reinterpret_cast<const std::uint8_t*>(data.constData() + pos + i * entry);
      palette.push_back(qRgb(p[2], p[1], p[0]));
    }
  } else if (bitCount != 16 && bitCount != 24 && bitCount != 32) {
    Invalid();
  }

  // Rows are padded to whole 32-bit words: width 3 at 24 bits is 72 bits, (72 + 31) / 32 = 3
  // words, 12 bytes.
  const Int64 stride = ((Int64(width) * bitCount + 31) / 32) * 4;
  // All rows must fit between offBits and the end of the file, so the loops below never read
  // outside data.
  if (offBits < std::uint32_t(kFileHeaderSize) || offBits > fileSize ||
      stride * height > fileSize - offBits)
    Invalid();

  const bool alpha = bitCount == 32 && aMask != 0;
  QImage img(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (img.isNull()) Invalid();
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint8_t*>(data.constData() + offBits + stride * (topDown ? y : height - 1 - y));
    auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < width; ++x) {
      switch (bitCount) {
        case 1:
        case 4:
        case 8: {
          const int bitPos = x * bitCount;
          // Indices are packed from the most significant bits: at 4 bits, x = 1 has bitPos 4 and
          // shift 0, the low nibble.
          const int idx = (row[bitPos / 8] >> (8 - bitCount - bitPos % 8)) & ((1 << bitCount) - 1);
          // An index beyond a short palette draws black.
          out[x] = idx < int(palette.size()) ? palette[std::size_t(idx)] : qRgb(0, 0, 0);
          break;
        }
        case 16: {
          const std::uint32_t v = row[2 * x] | (row[2 * x + 1] << 8);
          out[x] = qRgb(Channel(v, rMask), Channel(v, gMask), Channel(v, bMask));
          break;
        }
        case 24: out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
        default: {
          const std::uint32_t v = row[4 * x] | (row[4 * x + 1] << 8) | (row[4 * x + 2] << 16) |
                                  (std::uint32_t(row[4 * x + 3]) << 24);
          const int a = aMask ? Channel(v, aMask) : 255;
          anyAlpha |= a != 0;
          out[x] = qRgba(Channel(v, rMask), Channel(v, gMask), Channel(v, bMask), a);
        }
      }
    }
  }
  // A 32-bit file whose alpha bytes are all zero was written by a program
  // that does not use them: the picture is opaque.
  if (alpha && !anyAlpha) {
    for (int y = 0; y < height; ++y) {
      auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < width; ++x) out[x] |= 0xFF000000u;
    }
    img = img.convertToFormat(QImage::Format_RGB32);
  }
  return img;
}

// Always writes an uncompressed 40-byte info header and bottom-up rows of 24 or 32 bits;
// converting to straight ARGB stores unpremultiplied colours.
void WriteBmp(TStream& Stream, const QImage& Image, bool WithAlpha) {
  const QImage img = Image.convertToFormat(QImage::Format_ARGB32);
  const int w = img.width(), h = img.height();
  const int bpp = WithAlpha ? 32 : 24;
  const int stride = ((w * bpp + 31) / 32) * 4;
  const Cardinal imageSize = Cardinal(stride) * Cardinal(h);
  const Cardinal offBits = kFileHeaderSize + 40;
  Stream.WriteByte('B');
  Stream.WriteByte('M');
  // The file size field is headers plus pixel data.
  Stream.WriteUInt32(offBits + imageSize);
  Stream.WriteUInt32(0);
  Stream.WriteUInt32(offBits);
  Stream.WriteUInt32(40);
  Stream.WriteInt32(w);
  Stream.WriteInt32(h);
  Stream.WriteWord(1);
  Stream.WriteWord(Word(bpp));
  Stream.WriteUInt32(0);
  Stream.WriteUInt32(imageSize);
  Stream.WriteInt32(3780);  // 96 pixels per inch
  Stream.WriteInt32(3780);
  Stream.WriteUInt32(0);
  Stream.WriteUInt32(0);
  // The row buffer starts zeroed and only pixel bytes are overwritten, so the padding at each
  // row's end stays zero.
  QByteArray row(stride, '\0');
  for (int y = h - 1; y >= 0; --y) {
    const auto* in = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    auto* out = reinterpret_cast<std::uint8_t*>(row.data());
    for (int x = 0; x < w; ++x) {
      out[0] = std::uint8_t(qBlue(in[x]));
      out[1] = std::uint8_t(qGreen(in[x]));
      out[2] = std::uint8_t(qRed(in[x]));
      if (WithAlpha) out[3] = std::uint8_t(qAlpha(in[x]));
      out += WithAlpha ? 4 : 3;
    }
    Stream.WriteBuffer(row.constData(), stride);
  }
}
