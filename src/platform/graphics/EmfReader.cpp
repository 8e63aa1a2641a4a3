// Reads enhanced metafiles back into a recording. Every count and offset is
// checked against the record it belongs to before it is used.
#include "platform/graphics/EmfFormat.h"
#include "platform/graphics/Metafile.h"

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/graphics/Font.h"

#include <cmath>
#include <cstring>
#include <map>

using namespace emf;

namespace {

// Every malformed input ends here, so callers see a single EReadError for any bad file.
[[noreturn]] void Invalid() { throw EReadError(QStringLiteral("Metafile is not valid")); }

// Cap on the total size a header may claim (1 GiB), checked before a buffer for the whole file is
// allocated.
constexpr std::uint32_t kMaxFileSize = 1u << 30;

// A bounds-checked view of one record.
class TRecordView {
 public:
  // Does not own Data and must not outlive the buffer. Every read goes through Need first and is
  // assembled little-endian byte by byte, independent of host order and alignment.
  TRecordView(const char* Data, std::uint32_t Size) : FData(Data), FSize(Size) {}
  std::uint32_t Size() const { return FSize; }
  std::uint32_t U32(std::uint32_t At) const {
    Need(At, 4);
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(std::uint8_t(FData[At + i])) << (8 * i);
    return v;
  }
  std::int32_t I32(std::uint32_t At) const { return std::int32_t(U32(At)); }
  std::uint16_t U16(std::uint32_t At) const {
    Need(At, 2);
    return std::uint16_t(std::uint8_t(FData[At]) | (std::uint8_t(FData[At + 1]) << 8));
  }
  std::uint8_t U8(std::uint32_t At) const {
    Need(At, 1);
    return std::uint8_t(FData[At]);
  }
  void Need(std::uint64_t At, std::uint64_t Count) const {
    // Adds in 64 bits, so a huge At or Count cannot wrap around and pass.
    if (At + Count > FSize) Invalid();
  }
  const char* Data() const { return FData; }

 private:
  const char* FData;
  std::uint32_t FSize;
};

// Red sits in the lowest byte, then green, then blue; the top byte is ignored.
QColor FromRef(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QPolygonF ReadPoints(const TRecordView& r, std::uint32_t At, std::uint32_t Count) {
  r.Need(At, std::uint64_t(Count) * 8);
  QPolygonF poly;
  poly.reserve(int(Count));
  for (std::uint32_t i = 0; i < Count; ++i) poly << QPointF(r.I32(At + 8 * i), r.I32(At + 8 * i + 4));
  return poly;
}

// A 32- or 24-bit uncompressed device-independent bitmap inside a record.
QImage ReadDib(const TRecordView& r, std::uint32_t OffBmi, std::uint32_t OffBits, std::uint32_t CbBits) {
  // Only an info header of at least 40 bytes with compression 0 and 24 or 32 bits per pixel
  // passes, with each axis capped at 32768.
  if (r.U32(OffBmi) < 40) Invalid();
  const std::int32_t w = r.I32(OffBmi + 4), h = r.I32(OffBmi + 8);
  const int bpp = r.U16(OffBmi + 14);
  if (r.U32(OffBmi + 16) != 0 || (bpp != 32 && bpp != 24)) Invalid();
  if (w <= 0 || h == 0 || w > (1 << 15) || std::abs(h) > (1 << 15)) Invalid();
  // Rows are padded to whole 4-byte words: w = 3 at 24 bits gives (72 + 31) / 32 = 3 words, 12
  // bytes. All rows must fit both CbBits and the record. A positive height means bottom-up
  // storage; bytes run blue, green, red and every pixel comes out opaque.
  const std::uint64_t stride = ((std::uint64_t(w) * bpp + 31) / 32) * 4;
  const int rows = std::abs(h);
  if (stride * rows > CbBits) Invalid();
  r.Need(OffBits, stride * rows);
  QImage img(w, rows, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < rows; ++y) {
    const auto* src = reinterpret_cast<const std::uint8_t*>(r.Data() + OffBits + stride * (h > 0 ? rows - 1 - y : y));
    auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = src + x * (bpp / 8);
      out[x] = qRgb(p[2], p[1], p[0]);
    }
  }
  return img;
}

// What a create record described, kept by handle until selected or deleted; only the fields of its
// Kind matter, and a brush with an invalid Color stands for a non-solid style.
struct TObjectSpec {
  enum TKind { kBrush, kPen, kFont } Kind = kBrush;
  QColor Color;
  qreal Width = 0;
  Qt::PenStyle Style = Qt::SolidLine;
  QFont Font;
};

}  // namespace

void TMetafile::LoadFromStream(TStream& Stream) {
  if (Stream.Remaining() < 88) Invalid();
  char head[16];
  // The stream is read from start and rewound twice: 16 bytes to check the record type, then 88
  // for the signature at 40 and total size at 48, before the whole file is read at once.
  const Int64 start = Stream.Position();
  Stream.ReadBuffer(head, 16);
  Stream.SetPosition(start);
  TRecordView h0(head, 16);
  if (h0.U32(0) != EMR_HEADER) Invalid();
  QByteArray peek(88, Qt::Uninitialized);
  Stream.ReadBuffer(peek.data(), 88);
  Stream.SetPosition(start);
  TRecordView hp(peek.constData(), 88);
  if (hp.U32(40) != kSignature) Invalid();
  const std::uint32_t total = hp.U32(48);
  if (total < 88 || total > kMaxFileSize || total > Stream.Remaining()) Invalid();
  QByteArray data(int(total), Qt::Uninitialized);
  Stream.ReadBuffer(data.data(), int(total));

  TRecordView header(data.constData(), hp.U32(4));
  if (header.Size() < 88 || header.Size() > total) Invalid();
  const int mmW = header.I32(32) + 1, mmH = header.I32(36) + 1;
  const std::int32_t devW = header.I32(72), mmDevW = header.I32(80);
  if (devW <= 0 || mmDevW <= 0) Invalid();
  // Resolution from the reference device's width in pixels and millimetres: 1920 pixels over 508
  // mm give 1920 * 25.4 / 508 = 96.
  const int dpi = std::max(1, int(std::lround(devW * 25.4 / mmDevW)));
  QString createdBy, description;
  const std::uint32_t nDesc = header.U32(60), offDesc = header.U32(64);
  if (nDesc > 0) {
    header.Need(offDesc, std::uint64_t(nDesc) * 2);
    QString all;
    for (std::uint32_t i = 0; i < nDesc; ++i) all += QChar(header.U16(offDesc + 2 * i));
    // The description holds two NUL-separated strings; a missing one comes out empty.
    const QStringList parts = all.split(QChar(0));
    createdBy = parts.value(0);
    description = parts.value(1);
  }

  TMetaRecords records;
  std::map<std::uint32_t, TObjectSpec> objects;
  std::optional<QColor> brush;
  std::optional<TObjectSpec> pen, font;
  bool winding = false;
  QColor textColor(Qt::black);
  std::uint32_t pos = header.Size();
  bool ended = false;
  while (!ended) {
    // Only EMR_EOF ends the loop; running past the end first, or a size under 8, not a multiple of
    // 4 or past the end, rejects the whole file.
    if (pos + 8 > total) Invalid();
    TRecordView probe(data.constData() + pos, 8);
    const std::uint32_t type = probe.U32(0), size = probe.U32(4);
    if (size < 8 || size % 4 || size > total - pos) Invalid();
    TRecordView r(data.constData() + pos, size);
    // A shape becomes a fill record if a brush is selected, then a stroke record if a pen is; the
    // stroke's copy is closed by repeating the first point, and pens of width 1 or less get width
    // 0.
    auto fillAndStroke = [&](std::vector<QPolygonF> shapes) {
      if (brush) {
        TMetaRecord f;
        f.Kind = TMetaRecord::Fill;
        f.Color = *brush;
        f.Winding = winding;
        f.Shapes = shapes;
        records.push_back(std::move(f));
      }
      if (pen) {
        TMetaRecord s;
        s.Kind = TMetaRecord::Stroke;
        s.Color = pen->Color;
        s.PenWidth = pen->Width <= 1 ? 0 : pen->Width;
        s.PenStyle = pen->Style;
        for (QPolygonF& p : shapes) {
          if (!p.isEmpty()) p << p.first();
          s.Shapes.push_back(p);
        }
        records.push_back(std::move(s));
      }
    };
    switch (type) {
      case EMR_EOF: ended = true; break;
      case EMR_SETPOLYFILLMODE: winding = r.U32(8) == WINDING; break;
      case EMR_SETTEXTCOLOR: textColor = FromRef(r.U32(8)); break;
      case EMR_CREATEBRUSHINDIRECT: {
        TObjectSpec o;
        o.Kind = TObjectSpec::kBrush;
        o.Color = FromRef(r.U32(16));
        // A non-solid brush is kept with an invalid colour, which selects as no brush.
        if (r.U32(12) != BS_SOLID) o.Color = QColor();
        objects[r.U32(8)] = o;
        break;
      }
      case EMR_CREATEPEN: {
        TObjectSpec o;
        o.Kind = TObjectSpec::kPen;
        o.Color = FromRef(r.U32(24));
        o.Width = r.I32(16);
        static constexpr Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                                  Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
        // The style is the low four bits; 5 and above all map to Qt::NoPen, which selects as no
        // pen.
        o.Style = styles[std::min<std::uint32_t>(r.U32(12) & 0xF, 5)];
        objects[r.U32(8)] = o;
        break;
      }
      case EMR_EXTCREATEFONTINDIRECTW: {
        TObjectSpec o;
        o.Kind = TObjectSpec::kFont;
        QString face;
        for (int i = 0; i < 32; ++i) {
          // Font fields start at offset 12: height, weight at +16, italic, underline and
          // strike-out bytes at +20..22, and a face of up to 32 UTF-16 units at +28.
          const std::uint16_t ch = r.U16(12 + 28 + 2 * i);
          if (!ch) break;
          face += QChar(ch);
        }
        o.Font = QFont(face);
        o.Font.setKerning(false);  // as every font of this layer
        // The height becomes a pixel size whatever its sign, limited to 1..16384.
        o.Font.setPixelSize(std::max(1, std::min(std::abs(r.I32(12)), 1 << 14)));
        o.Font.setBold(r.I32(12 + 16) >= 600);
        o.Font.setItalic(r.U8(12 + 20));
        o.Font.setUnderline(r.U8(12 + 21));
        o.Font.setStrikeOut(r.U8(12 + 22));
        objects[r.U32(8)] = o;
        break;
      }
      case EMR_SELECTOBJECT: {
        const std::uint32_t ih = r.U32(8);
        // A handle not in the table, such as SYSTEM_FONT, changes nothing. Selections are copies,
        // so deleting an object later leaves the selection as it is.
        if (ih == NULL_BRUSH) brush.reset();
        else if (ih == NULL_PEN) pen.reset();
        else if (auto it = objects.find(ih); it != objects.end()) {
          if (it->second.Kind == TObjectSpec::kBrush) brush = it->second.Color.isValid() ? std::optional(it->second.Color) : std::nullopt;
          else if (it->second.Kind == TObjectSpec::kPen) pen = it->second.Style == Qt::NoPen ? std::nullopt : std::optional(it->second);
          else font = it->second;
        }
        break;
      }
      case EMR_DELETEOBJECT: objects.erase(r.U32(8)); break;
      case EMR_POLYGON: fillAndStroke({ReadPoints(r, 28, r.U32(24))}); break;
      case EMR_POLYPOLYGON: {
        const std::uint32_t n = r.U32(24), count = r.U32(28);
        // Counts start at 32 with the points after them; once they fit the record, 32 + n * 4
        // cannot overflow, and the running sum is held to the declared total.
        r.Need(32, std::uint64_t(n) * 4);
        std::uint64_t sum = 0;
        std::vector<QPolygonF> shapes;
        std::uint32_t at = 32 + n * 4;
        for (std::uint32_t i = 0; i < n; ++i) {
          const std::uint32_t k = r.U32(32 + 4 * i);
          sum += k;
          if (sum > count) Invalid();
          shapes.push_back(ReadPoints(r, at, k));
          at += k * 8;
        }
        fillAndStroke(std::move(shapes));
        break;
      }
      case EMR_POLYLINE:
        if (pen) {
          TMetaRecord s;
          s.Kind = TMetaRecord::Stroke;
          s.Color = pen->Color;
          s.PenWidth = pen->Width <= 1 ? 0 : pen->Width;
          s.PenStyle = pen->Style;
          s.Shapes.push_back(ReadPoints(r, 28, r.U32(24)));
          records.push_back(std::move(s));
        }
        break;
      case EMR_EXTTEXTOUTW: {
        const std::uint32_t n = r.U32(44), off = r.U32(48);
        r.Need(off, std::uint64_t(n) * 2);
        TMetaRecord t;
        t.Kind = TMetaRecord::Text;
        t.Origin = QPointF(r.I32(36), r.I32(40));
        for (std::uint32_t i = 0; i < n; ++i) t.Str += QChar(r.U16(off + 2 * i));
        t.Font = font ? font->Font : QFont(QString::fromLatin1(DefaultFontFace));
        // With no font selected, text uses the default face at 8 points for the file's resolution,
        // about 11 pixels at 96 dpi.
        if (!font) t.Font.setPixelSize(MulDiv(8, dpi, 72));
        t.Color = textColor;
        records.push_back(std::move(t));
        break;
      }
      case EMR_STRETCHDIBITS: {
        TMetaRecord i;
        i.Kind = TMetaRecord::Image;
        i.Target = QRectF(r.I32(24), r.I32(28), r.I32(72), r.I32(76));
        i.Picture = ReadDib(r, r.U32(48), r.U32(56), r.U32(60));
        records.push_back(std::move(i));
        break;
      }
      case EMR_ALPHABLEND: {
        TMetaRecord i;
        i.Kind = TMetaRecord::Image;
        i.Target = QRectF(r.I32(24), r.I32(28), r.I32(32), r.I32(36));
        QImage img = ReadDib(r, r.U32(84), r.U32(92), r.U32(96));
        // Constant alpha is byte 42 and the alpha format byte 43; per-pixel alpha also needs a
        // 32-bit source.
        const int constant = r.U8(42);
        const bool perPixel = r.U8(43) != 0 && r.U16(r.U32(84) + 14) == 32;
        // Alpha is in the fourth byte of each pixel (premultiplied); the
        // constant alpha scales everything.
        const std::uint32_t offBits = r.U32(92);
        const int w = img.width(), rows = img.height();
        const bool bottomUp = r.I32(r.U32(84) + 8) > 0;
        for (int y = 0; y < rows; ++y) {
          auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
          // Rows are found again w * 4 bytes apart, the 32-bit stride, in ReadDib's order; the row
          // is read only when perPixel holds.
          const std::uint32_t row = offBits + std::uint32_t(w) * 4 * std::uint32_t(bottomUp ? rows - 1 - y : y);
          for (int x = 0; x < w; ++x) {
            const int a = perPixel ? r.U8(row + std::uint32_t(x) * 4 + 3) : 255;
            // Colour is clamped to alpha so the premultiplied pixel stays valid, then all scales
            // by the constant: (200, 100, 50) at a = 128, constant 255, gives (128, 100, 50, 128).
            auto scale = [&](int v) { return std::min(v, a) * constant / 255; };
            out[x] = qRgba(scale(qRed(out[x])), scale(qGreen(out[x])), scale(qBlue(out[x])), a * constant / 255);
          }
        }
        i.Picture = img;
        records.push_back(std::move(i));
        break;
      }
      case EMR_EXTSELECTCLIPRGN: {
        TMetaRecord c;
        c.Kind = TMetaRecord::Clip;
        const std::uint32_t cb = r.U32(8);
        // A zero data size yields a clip record without a region. Otherwise the rectangles follow
        // the region's 32-byte header at offset 16, stored with exclusive right and bottom edges,
        // hence the - 1 for QRect's inclusive corner.
        if (cb > 0) {
          const std::uint32_t n = r.U32(24);  // the region header's rectangle count
          r.Need(16 + 32, std::uint64_t(n) * 16);
          QRegion rgn;
          for (std::uint32_t k = 0; k < n; ++k) {
            const std::uint32_t at = 16 + 32 + 16 * k;
            rgn += QRect(QPoint(r.I32(at), r.I32(at + 4)), QPoint(r.I32(at + 8) - 1, r.I32(at + 12) - 1));
          }
          c.ClipRegion = rgn;
        }
        records.push_back(std::move(c));
        break;
      }
      default: break;  // records that change nothing we keep
    }
    pos += size;
  }
  FMMWidth = std::max(0, mmW);
  FMMHeight = std::max(0, mmH);
  SetRecording(std::move(records), dpi, createdBy, description);
}
