// Writes a recording as an enhanced metafile: a header, then for every record
// the objects it needs (brush, pen, font: created, selected and deleted when
// they change) and one drawing record, then the end-of-file record.
// Coordinates are the recorded device pixels at the recording's resolution.
#include "platform/graphics/EmfFormat.h"
#include "platform/graphics/Metafile.h"

#include "platform/core/SysUtils.h"

#include <QFontMetricsF>
#include <cmath>

using namespace emf;

namespace {

// Accumulates the file in little-endian byte order. Begin opens a record by writing its type and a
// zero size and returns its offset; End pads to four bytes, patches the real size in and counts
// the record. Every record must be closed before the next opens, and Records() counts only closed
// ones, the header and end record included.
class TEmfBuilder {
 public:
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) FData.append(char((v >> (8 * i)) & 0xFF));
  }
  void I32(std::int32_t v) { U32(std::uint32_t(v)); }
  void U16(std::uint16_t v) {
    FData.append(char(v & 0xFF));
    FData.append(char(v >> 8));
  }
  void U8(std::uint8_t v) { FData.append(char(v)); }
  // Writes the float's bit pattern unchanged, so 1.0f goes out as 0x3F800000.
  void F32(float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    U32(u);
  }
  void Rect(const QRect& r) {
    I32(r.left());
    I32(r.top());
    I32(r.right());  // inclusive, as the format wants
    I32(r.bottom());
  }
  void Pad() {
    while (FData.size() % 4) FData.append('\0');
  }
  int Begin(std::uint32_t Type) {
    const int at = int(FData.size());
    U32(Type);
    U32(0);
    return at;
  }
  void End(int At) {
    Pad();
    Patch(At + 4, std::uint32_t(FData.size() - At));
    ++FRecords;
  }
  void Patch(int At, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) FData[At + i] = char((v >> (8 * i)) & 0xFF);
  }
  int Size() const { return int(FData.size()); }
  int Records() const { return FRecords; }
  QByteArray& Data() { return FData; }

  // A record with one 32-bit argument, 12 bytes in all, used for every select, delete and mode
  // record here.
  void Simple(std::uint32_t Type, std::uint32_t Value) {
    const int at = Begin(Type);
    U32(Value);
    End(at);
  }

 private:
  QByteArray FData;
  int FRecords = 0;
};

// Red goes in the low byte, green next and blue above; alpha is dropped, so a translucent colour
// passed here draws opaque. Example: (255, 128, 0) gives 0x000080FF.
std::uint32_t ColorRef(const QColor& c) {
  return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) | (std::uint32_t(c.blue()) << 16);
}

// Each coordinate is rounded to the nearest pixel, halves away from zero: (2.5, -2.5) becomes (3,
// -3).
QPoint P(const QPointF& p) { return QPoint(int(std::lround(p.x())), int(std::lround(p.y()))); }

// True for four points, or five with the last repeating the first, when each of the first four
// lies on a corner of the bounding box, so the shape can be drawn as that box.
bool IsAxisRect(const QPolygonF& s) {
  if (s.size() != 4 && !(s.size() == 5 && s.first() == s.last())) return false;
  const QRectF b = s.boundingRect();
  for (int i = 0; i < 4; ++i)
    if ((s[i].x() != b.left() && s[i].x() != b.right()) || (s[i].y() != b.top() && s[i].y() != b.bottom()))
      return false;
  return true;
}

// Turns records into drawing records on one builder, remembering which brush, pen, font, fill mode
// and text colour the output already has so that none is written twice. At most one brush, one pen
// and one font are alive, each under its fixed handle; Finish must run after the last record.
class TEmfWriter {
 public:
  explicit TEmfWriter(TEmfBuilder& B) : b(B) {}

  void Write(const TMetaRecord& r) {
    switch (r.Kind) {
      case TMetaRecord::Fill: Fill(r); break;
      case TMetaRecord::Stroke: Stroke(r); break;
      case TMetaRecord::Text: Text(r); break;
      case TMetaRecord::Image: Image(r.Picture, r.Target.toAlignedRect(), 255); break;
      case TMetaRecord::Clip: Clip(r); break;
    }
  }

  void Finish() {
    // Leave no object of ours selected or alive.
    if (FBrush) {
      // Each object is deselected before its delete, the same order SelectBrush and SelectPen use
      // when they replace one.
      b.Simple(EMR_SELECTOBJECT, NULL_BRUSH);
      b.Simple(EMR_DELETEOBJECT, kBrushHandle);
    }
    if (FPen) {
      b.Simple(EMR_SELECTOBJECT, NULL_PEN);
      b.Simple(EMR_DELETEOBJECT, kPenHandle);
    }
    if (FFont) {
      b.Simple(EMR_SELECTOBJECT, SYSTEM_FONT);
      b.Simple(EMR_DELETEOBJECT, kFontHandle);
    }
  }

 private:
  // What is selected: nothing known yet, the stock null object, or ours.
  enum class TSel { Unknown, Null, Ours };

  // A selected brush of the same colour costs nothing; one of the same colour deselected by
  // NoBrush is only reselected; another colour replaces the object, deselecting the old one before
  // deleting it so the handle can be reused.
  void SelectBrush(std::uint32_t Color) {
    if (FBrush == Color && FBrushSel == TSel::Ours) return;
    if (FBrush && *FBrush != Color) {
      b.Simple(EMR_SELECTOBJECT, NULL_BRUSH);
      b.Simple(EMR_DELETEOBJECT, kBrushHandle);
      FBrush.reset();
    }
    if (!FBrush) {
      const int at = b.Begin(EMR_CREATEBRUSHINDIRECT);
      b.U32(kBrushHandle);
      b.U32(BS_SOLID);
      b.U32(Color);
      b.U32(0);
      b.End(at);
      FBrush = Color;
    }
    b.Simple(EMR_SELECTOBJECT, kBrushHandle);
    FBrushSel = TSel::Ours;
  }
  // Strokes select the null brush; the Unknown start state makes the first call always write it.
  void NoBrush() {
    if (FBrushSel == TSel::Null) return;
    b.Simple(EMR_SELECTOBJECT, NULL_BRUSH);
    FBrushSel = TSel::Null;
  }

  // Defaulted equality lets SelectPen compare the whole spec: any change of colour, style or width
  // means a new pen object.
  struct TPenSpec {
    std::uint32_t Color, Style, Width;
    bool operator==(const TPenSpec&) const = default;
  };
  // Follows the same steps as SelectBrush for the pen handle; the width goes out as a point whose
  // second value is zero.
  void SelectPen(const TPenSpec& Spec) {
    if (FPen == Spec && FPenSel == TSel::Ours) return;
    if (FPen && !(*FPen == Spec)) {
      b.Simple(EMR_SELECTOBJECT, NULL_PEN);
      b.Simple(EMR_DELETEOBJECT, kPenHandle);
      FPen.reset();
    }
    if (!FPen) {
      const int at = b.Begin(EMR_CREATEPEN);
      b.U32(kPenHandle);
      b.U32(Spec.Style);
      b.I32(std::int32_t(Spec.Width));
      b.I32(0);
      b.U32(Spec.Color);
      b.End(at);
      FPen = Spec;
    }
    b.Simple(EMR_SELECTOBJECT, kPenHandle);
    FPenSel = TSel::Ours;
  }
  // Fills select the null pen so polygons get no outline.
  void NoPen() {
    if (FPenSel == TSel::Null) return;
    b.Simple(EMR_SELECTOBJECT, NULL_PEN);
    FPenSel = TSel::Null;
  }

  // Writes the mode only on change; as the tracked value starts at ALTERNATE, the first even-odd
  // fill writes nothing and the reader's starting mode stays in force.
  void FillMode(bool Winding) {
    const std::uint32_t mode = Winding ? WINDING : ALTERNATE;
    if (mode == FFillMode) return;
    b.Simple(EMR_SETPOLYFILLMODE, mode);
    FFillMode = mode;
  }

  // Writes each point as two 32-bit pixel values; the caller writes the count first.
  void Points(const QPolygonF& s) {
    for (const QPointF& p : s) {
      const QPoint q = P(p);
      b.I32(q.x());
      b.I32(q.y());
    }
  }

  // A translucent single axis-aligned rectangle becomes a blended image; every other fill draws
  // opaque, since ColorRef drops alpha.
  void Fill(const TMetaRecord& r) {
    if (r.Color.alpha() < 255 && r.Shapes.size() == 1 && IsAxisRect(r.Shapes[0])) {
      // A translucent rectangle: one opaque pixel blended over it with a
      // constant alpha, which every reader agrees on.
      QImage px(1, 1, QImage::Format_ARGB32_Premultiplied);
      // The pixel is opaque, so Image takes the blend path with only the constant alpha and no
      // per-pixel alpha.
      px.fill(QColor(r.Color.red(), r.Color.green(), r.Color.blue()));
      Image(px, r.Shapes[0].boundingRect().toRect(), r.Color.alpha());
      return;
    }
    NoPen();
    SelectBrush(ColorRef(r.Color));
    FillMode(r.Winding);
    const QRect bounds = r.Bounds();
    if (r.Shapes.size() == 1) {
      const int at = b.Begin(EMR_POLYGON);
      b.Rect(bounds);
      b.U32(std::uint32_t(r.Shapes[0].size()));
      Points(r.Shapes[0]);
      b.End(at);
      return;
    }
    // Several shapes share one record: shape count, total point count, each shape's count, then
    // all points. Example: shapes of 4 and 5 points write 2, 9, 4, 5 and then nine points.
    std::uint32_t total = 0;
    for (const QPolygonF& s : r.Shapes) total += std::uint32_t(s.size());
    const int at = b.Begin(EMR_POLYPOLYGON);
    b.Rect(bounds);
    b.U32(std::uint32_t(r.Shapes.size()));
    b.U32(total);
    for (const QPolygonF& s : r.Shapes) b.U32(std::uint32_t(s.size()));
    for (const QPolygonF& s : r.Shapes) Points(s);
    b.End(at);
  }

  void Stroke(const TMetaRecord& r) {
    // Qt pen styles without a case below, including custom dashes, draw solid.
    std::uint32_t style = PS_SOLID;
    switch (r.PenStyle) {
      case Qt::DashLine: style = PS_DASH; break;
      case Qt::DotLine: style = PS_DOT; break;
      case Qt::DashDotLine: style = PS_DASHDOT; break;
      case Qt::DashDotDotLine: style = PS_DASHDOTDOT; break;
      default: break;
    }
    NoBrush();
    // Width is rounded with a floor of one pixel: 0.4 gives 1, 2.5 gives 3.
    SelectPen({ColorRef(r.Color), style, std::uint32_t(std::lround(std::max<qreal>(1, r.PenWidth)))});
    for (const QPolygonF& s : r.Shapes) {
      // A shape of fewer than two points has no segment and writes no record.
      if (s.size() < 2) continue;
      const int at = b.Begin(EMR_POLYLINE);
      b.Rect(s.boundingRect().toAlignedRect());
      b.U32(std::uint32_t(s.size()));
      Points(s);
      b.End(at);
    }
  }

  // The font object is rebuilt whenever the QFont differs in any way; no selected-state tracking
  // is needed because nothing else deselects the font.
  void SelectFont(const QFont& f) {
    if (FFont && *FFont == f) return;
    if (FFont) {
      b.Simple(EMR_SELECTOBJECT, SYSTEM_FONT);
      b.Simple(EMR_DELETEOBJECT, kFontHandle);
    }
    const int at = b.Begin(EMR_EXTCREATEFONTINDIRECTW);
    b.U32(kFontHandle);
    // pixelSize() is -1 for a font sized in points, which the max turns into a height of 1 pixel.
    b.I32(-std::max(1, f.pixelSize()));  // negative: the character height
    b.I32(0);
    b.I32(0);
    b.I32(0);
    b.I32(f.bold() ? 700 : 400);
    b.U8(f.italic());
    b.U8(f.underline());
    b.U8(f.strikeOut());
    b.U8(1);  // default character set
    b.U8(0);
    b.U8(0);
    b.U8(0);
    b.U8(0);
    // The face is cut to 31 units and written as 32, zero-padded, so it always ends with a zero.
    const QString face = f.family().left(31);
    for (int i = 0; i < 32; ++i) b.U16(i < face.size() ? face[i].unicode() : 0);
    b.End(at);
    b.Simple(EMR_SELECTOBJECT, kFontHandle);
    FFont = f;
  }

  // Writes the text at its origin with an explicit advance per character, so readers place glyphs
  // by these widths.
  void Text(const TMetaRecord& r) {
    SelectFont(r.Font);
    const std::uint32_t color = ColorRef(r.Color);
    if (color != FTextColor) {
      b.Simple(EMR_SETTEXTCOLOR, color);
      FTextColor = color;
    }
    const QRect bounds = r.Bounds();
    const QPoint o = P(r.Origin);
    const std::uint32_t n = std::uint32_t(r.Str.size());
    // 76 is everything written before the string: 8 bytes of type and size, 16 of bounds, 52 of
    // fields. The advances follow the string rounded up to four bytes: 3 characters take 6 bytes,
    // padded to 8, so offDx is 84.
    const std::uint32_t offString = 76;
    const std::uint32_t offDx = offString + ((n * 2 + 3) / 4) * 4;
    const int at = b.Begin(EMR_EXTTEXTOUTW);
    b.Rect(bounds);
    b.U32(GM_COMPATIBLE);
    b.F32(0);
    b.F32(0);
    b.I32(o.x());
    b.I32(o.y());
    b.U32(n);
    b.U32(offString);
    b.U32(0);  // no clipping or opaque rectangle
    for (int i = 0; i < 4; ++i) b.I32(0);
    b.U32(offDx);
    // One unit per UTF-16 code unit, matching n, so a surrogate pair counts as two characters with
    // two advances.
    for (QChar ch : r.Str) b.U16(ch.unicode());
    b.Pad();
    // Advances rounded so that their sum follows the unrounded positions.
    QFontMetricsF m(r.Font);
    // Example: three advances of 6.4 run 6.4, 12.8, 19.2, round to 6, 13, 19 and write 6, 7, 6;
    // the last glyph ends at 19, where the unrounded run rounds to.
    qreal x = 0;
    int placed = 0;
    for (QChar ch : r.Str) {
      x += m.horizontalAdvance(ch);
      const int next = int(std::lround(x));
      b.I32(next - placed);
      placed = next;
    }
    b.End(at);
  }

  // A plain copy when every pixel is opaque and ConstantAlpha is 255, an alpha blend otherwise.
  // Both carry the same 40-byte bitmap header and 32-bit pixels after record fields of 80 or 108
  // bytes, the counts written on each path.
  void Image(const QImage& Picture, const QRect& Dest, int ConstantAlpha) {
    // A null picture or empty target writes nothing.
    if (Picture.isNull() || Dest.isEmpty()) return;
    const QImage img = Picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    bool opaque = true;
    // The outer condition ends the scan at the first translucent pixel.
    for (int y = 0; y < img.height() && opaque; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      for (int x = 0; x < img.width(); ++x)
        if (qAlpha(line[x]) != 255) {
          opaque = false;
          break;
        }
    }
    const std::uint32_t w = std::uint32_t(img.width()), h = std::uint32_t(img.height());
    const std::uint32_t bitsSize = w * h * 4;
    const bool copy = opaque && ConstantAlpha == 255;
    const std::uint32_t headerSize = copy ? 80 : 108;
    const int at = b.Begin(copy ? EMR_STRETCHDIBITS : EMR_ALPHABLEND);
    b.Rect(Dest);
    if (copy) {
      b.I32(Dest.x());
      b.I32(Dest.y());
      b.I32(0);
      b.I32(0);
      b.I32(std::int32_t(w));
      b.I32(std::int32_t(h));
      b.U32(headerSize);
      b.U32(40);
      // Bits start right after the 40-byte bitmap header, which follows the record fields.
      b.U32(headerSize + 40);
      b.U32(bitsSize);
      b.U32(0);           // colours in the bits
      b.U32(0x00CC0020);  // copy
      // The destination size comes last, so the w by h picture is stretched onto Dest.
      b.I32(Dest.width());
      b.I32(Dest.height());
    } else {
      b.I32(Dest.x());
      b.I32(Dest.y());
      b.I32(Dest.width());
      b.I32(Dest.height());
      b.U8(0);  // source over
      b.U8(0);
      b.U8(std::uint8_t(ConstantAlpha));
      b.U8(opaque ? 0 : 1);  // per-pixel alpha (premultiplied) only where there is some
      b.I32(0);
      b.I32(0);
      const float identity[6] = {1, 0, 0, 1, 0, 0};
      for (float v : identity) b.F32(v);
      b.U32(0);
      b.U32(0);
      b.U32(headerSize);
      b.U32(40);
      b.U32(headerSize + 40);
      b.U32(bitsSize);
      b.I32(std::int32_t(w));
      b.I32(std::int32_t(h));
    }
    b.U32(40);
    b.I32(std::int32_t(w));
    b.I32(std::int32_t(h));  // bottom-up rows
    b.U16(1);
    b.U16(32);
    b.U32(0);
    b.U32(bitsSize);
    b.I32(3780);
    b.I32(3780);
    b.U32(0);
    b.U32(0);
    // Rows go last-first to match the positive height; opaque pixels lose their alpha byte,
    // translucent ones keep their premultiplied values.
    for (int y = int(h) - 1; y >= 0; --y) {
      const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      for (std::uint32_t x = 0; x < w; ++x) b.U32(opaque ? (line[x] & 0xFFFFFF) : line[x]);
    }
    b.End(at);
  }

  // Replaces the clip with a region made of rectangles; a record without a region writes no region
  // data, only RGN_COPY.
  void Clip(const TMetaRecord& r) {
    const int at = b.Begin(EMR_EXTSELECTCLIPRGN);
    if (!r.ClipRegion) {
      b.U32(0);
      b.U32(RGN_COPY);
      b.End(at);
      return;
    }
    const QRegion& rgn = *r.ClipRegion;
    const std::uint32_t n = std::uint32_t(rgn.rectCount());
    // 32 bytes of region header (four counts and the bounding box) plus 16 per rectangle: three
    // rectangles make 80.
    b.U32(32 + n * 16);
    b.U32(RGN_COPY);
    b.U32(32);
    b.U32(1);  // rectangles
    b.U32(n);
    b.U32(n * 16);
    const QRect box = rgn.boundingRect();
    b.I32(box.left());
    b.I32(box.top());
    // Right and bottom are exclusive: QRect(0, 0, 10, 5) writes 0, 0, 10, 5, where right() would
    // give 9.
    b.I32(box.left() + box.width());
    b.I32(box.top() + box.height());
    for (const QRect& q : rgn) {  // region rectangles are exclusive at the right and bottom
      b.I32(q.left());
      b.I32(q.top());
      b.I32(q.left() + q.width());
      b.I32(q.top() + q.height());
    }
    b.End(at);
  }

  TEmfBuilder& b;
  // Colour of the live brush object; empty while none exists.
  std::optional<std::uint32_t> FBrush;
  std::optional<TPenSpec> FPen;
  std::optional<QFont> FFont;
  // Whether the stock object or ours is selected; Unknown makes the first NoBrush or NoPen write.
  TSel FBrushSel = TSel::Unknown, FPenSel = TSel::Unknown;
  std::uint32_t FFillMode = ALTERNATE;
  // Starts at 0, so black text before any other colour writes no colour record.
  std::uint32_t FTextColor = 0;
};

}  // namespace

// The header's bounds are the union of all record bounds, its frame comes from MMWidth and
// MMHeight, its reference device from Dpi. The records follow three fixed mode records, then
// Finish's cleanup and the end record; file size and record count are patched in last.
QByteArray WriteEmf(const TMetaRecords& Records, int Dpi, int MMWidth, int MMHeight,
                    const String& CreatedBy, const String& Description) {
  TEmfBuilder b;
  QRect bounds;
  for (const TMetaRecord& r : Records) bounds = bounds.united(r.Bounds());
  QString desc;
  // CreatedBy, a zero, Description and two zeros, left out when both are empty: "A" and "B" give 5
  // units.
  if (!CreatedBy.isEmpty() || !Description.isEmpty())
    desc = CreatedBy + QChar(0) + Description + QChar(0) + QChar(0);

  const int at = b.Begin(EMR_HEADER);
  if (bounds.isEmpty()) b.Rect(QRect(0, 0, 0, 0));
  else b.Rect(bounds);
  b.I32(0);  // the frame in 0.01 mm, inclusive
  b.I32(0);
  b.I32(std::max(0, MMWidth - 1));
  b.I32(std::max(0, MMHeight - 1));
  b.U32(kSignature);
  b.U32(kVersion);
  const int bytesAt = b.Size();
  b.U32(0);  // file size, patched below
  const int recordsAt = b.Size();
  b.U32(0);  // record count, patched below
  b.U16(std::uint16_t(kHandleCount));
  b.U16(0);
  // The length counts UTF-16 units, zeros included.
  b.U32(std::uint32_t(desc.size()));
  // The description starts right after the 108 bytes this record has so far, so kHeaderSize must
  // equal that offset.
  b.U32(desc.isEmpty() ? 0 : kHeaderSize);
  b.U32(0);  // no palette
  // The reference device: ten inches square at the recording's resolution.
  b.I32(Dpi * 10);
  b.I32(Dpi * 10);
  // 254 mm is the same ten inches; the micrometre sizes below repeat it.
  b.I32(254);
  b.I32(254);
  b.U32(0);  // no pixel format
  b.U32(0);
  b.U32(0);  // not OpenGL
  b.I32(254000);
  b.I32(254000);
  for (QChar ch : desc) b.U16(ch.unicode());
  b.End(at);

  b.Simple(EMR_SETMAPMODE, 1);     // device pixels
  b.Simple(EMR_SETBKMODE, 1);      // text backgrounds are recorded as fills
  b.Simple(EMR_SETTEXTALIGN, 24);  // text positions are baselines
  TEmfWriter w(b);
  for (const TMetaRecord& r : Records) w.Write(r);
  // Runs before the end record so no object of ours outlives the records.
  w.Finish();

  const int eof = b.Begin(EMR_EOF);
  // No palette: 16 is where entries would start (type, size and the two fields before), and 20 is
  // this record's own size.
  b.U32(0);
  b.U32(16);
  b.U32(20);
  b.End(eof);
  // The count includes the header and end record.
  b.Patch(bytesAt, std::uint32_t(b.Size()));
  b.Patch(recordsAt, std::uint32_t(b.Records()));
  return b.Data();
}
