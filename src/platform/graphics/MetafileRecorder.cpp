/*
 * Turns QPainter calls into a flat list of device-coordinate records and plays them back.
 * TMetafileRecorder is a paint device whose engine, TRecordingEngine, follows pen, brush, font,
 * transform, opacity and clip through state updates. The engine converts each drawing call into a
 * Fill, Stroke, Text or Image record, with the transform and opacity already applied, and logs
 * clip changes as Clip records. The records are then read or taken from the recorder, and
 * PlayRecords replays them onto any painter under its current transform, wrapping each clip in
 * save and restore.
 */
#include "platform/graphics/MetafileRecorder.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>
#include <cmath>

// The device-space extent used to size a frameless metafile; clip records contribute an empty
// rectangle.
QRect TMetaRecord::Bounds() const {
  switch (Kind) {
    case Fill:
    case Stroke: {
      QRectF r;
      for (const QPolygonF& p : Shapes) r = r.united(p.boundingRect());
      // Strokes grow by half the pen width on each side, at least half a pixel: a width-4 pen adds
      // 2 on every side.
      const qreal pad = Kind == Stroke ? std::max<qreal>(1, PenWidth) / 2 : 0;
      return r.adjusted(-pad, -pad, pad, pad).toAlignedRect();
    }
    case Text: {
      QFontMetricsF m(Font);
      // The text box starts one ascent above the baseline origin and spans the string's advance
      // and the font's height.
      return QRectF(Origin.x(), Origin.y() - m.ascent(), m.horizontalAdvance(Str), m.height())
          .toAlignedRect();
    }
    case Image: return Target.toAlignedRect();
    default: return {};
  }
}

namespace {

class TRecordingEngine : public QPaintEngine {
 public:
  // Declares every feature so that QPainter passes paths, transforms and opacity to this engine
  // rather than emulating them.
  TRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

  bool begin(QPaintDevice*) override {
    // Each painting session starts fully opaque and unclipped.
    FOpacity = 1;
    FClip.reset();
    return true;
  }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }

  void updateState(const QPaintEngineState& S) override {
    // Only the dirty parts of the state are copied. The transform is kept and applied to every
    // coordinate, so the records are in device space.
    const DirtyFlags f = S.state();
    if (f & DirtyPen) FPen = S.pen();
    if (f & DirtyBrush) FBrush = S.brush();
    if (f & DirtyFont) FFont = S.font();
    if (f & DirtyTransform) FTransform = S.transform();
    if (f & DirtyOpacity) FOpacity = S.opacity();
    if (f & (DirtyClipRegion | DirtyClipPath)) {
      // Clip shapes are mapped to device space. IntersectClip narrows the current clip, other
      // operations replace it, and NoClip removes it.
      const Qt::ClipOperation op = S.clipOperation();
      std::optional<QRegion> next;
      if (op != Qt::NoClip) {
        QRegion r = (f & DirtyClipRegion) ? S.transform().map(S.clipRegion())
                                          : QRegion(S.transform().map(S.clipPath()).toFillPolygon().toPolygon());
        next = (op == Qt::IntersectClip && FClip) ? *FClip & r : r;
      }
      SetClip(next);
    } else if (f & DirtyClipEnabled) {
      // Turning clipping off records an unclipped state; turning it back on without a new shape
      // adds nothing.
      if (!S.isClipEnabled()) SetClip(std::nullopt);
    }
  }

  void drawPath(const QPainterPath& Path) override {
    // A path can give both a fill record and a stroke record, with the fill first so the outline
    // stays on top.
    if (FBrush.style() != Qt::NoBrush) {
      TMetaRecord r;
      r.Kind = TMetaRecord::Fill;
      r.Color = Faded(FBrush.color());
      r.Winding = Path.fillRule() == Qt::WindingFill;
      // toFillPolygons applies the transform and splits the path into closed polygons.
      for (const QPolygonF& p : Path.toFillPolygons(FTransform)) r.Shapes.push_back(p);
      Add(std::move(r));
    }
    if (FPen.style() != Qt::NoPen) {
      TMetaRecord r = StrokeRecord();
      for (const QPolygonF& p : Path.toSubpathPolygons(FTransform)) r.Shapes.push_back(p);
      Add(std::move(r));
    }
  }

  void drawPolygon(const QPointF* Points, int Count, PolygonDrawMode Mode) override {
    QPolygonF poly;
    for (int i = 0; i < Count; ++i) poly << FTransform.map(Points[i]);
    // Polyline mode never fills.
    if (Mode != PolylineMode && FBrush.style() != Qt::NoBrush) {
      TMetaRecord r;
      r.Kind = TMetaRecord::Fill;
      r.Color = Faded(FBrush.color());
      r.Winding = Mode == WindingMode;
      r.Shapes.push_back(poly);
      Add(std::move(r));
    }
    if (FPen.style() != Qt::NoPen) {
      TMetaRecord r = StrokeRecord();
      // Closed shapes get their first point appended, so that the drawPolyline used at playback
      // closes the outline.
      if (Mode != PolylineMode && !poly.isEmpty()) poly << poly.first();
      r.Shapes.push_back(poly);
      Add(std::move(r));
    }
  }

  void drawPolygon(const QPoint* Points, int Count, PolygonDrawMode Mode) override {
    std::vector<QPointF> pts(Points, Points + Count);
    drawPolygon(pts.data(), Count, Mode);
  }

  void drawRects(const QRectF* Rects, int Count) override {
    for (int i = 0; i < Count; ++i) {
      const QRectF& q = Rects[i];
      const QPointF pts[4] = {q.topLeft(), q.topRight(), q.bottomRight(), q.bottomLeft()};
      // Each rectangle becomes a four-corner polygon, filled and stroked like any polygon.
      drawPolygon(pts, 4, OddEvenMode);
    }
  }

  void drawRects(const QRect* Rects, int Count) override {
    for (int i = 0; i < Count; ++i) {
      const QRectF q(Rects[i]);
      drawRects(&q, 1);
    }
  }

  void drawLines(const QLineF* Lines, int Count) override {
    if (FPen.style() == Qt::NoPen) return;
    TMetaRecord r = StrokeRecord();
    // Each line becomes a two-point shape within a single stroke record.
    for (int i = 0; i < Count; ++i)
      r.Shapes.push_back(QPolygonF({FTransform.map(Lines[i].p1()), FTransform.map(Lines[i].p2())}));
    Add(std::move(r));
  }

  void drawLines(const QLine* Lines, int Count) override {
    for (int i = 0; i < Count; ++i) {
      const QLineF l(Lines[i]);
      drawLines(&l, 1);
    }
  }

  // Points become 1x1 squares filled in the pen colour, at the pixel holding each mapped point;
  // the pen's width and style are not used.
  void drawPoints(const QPointF* Points, int Count) override {
    TMetaRecord r;
    r.Kind = TMetaRecord::Fill;
    r.Color = Faded(FPen.color());
    for (int i = 0; i < Count; ++i) {
      const QPointF p = FTransform.map(Points[i]);
      r.Shapes.push_back(QPolygonF(QRectF(std::floor(p.x()), std::floor(p.y()), 1, 1)));
    }
    Add(std::move(r));
  }

  void drawTextItem(const QPointF& P, const QTextItem& Item) override {
    TMetaRecord r;
    r.Kind = TMetaRecord::Text;
    r.Origin = FTransform.map(P);
    r.Str = Item.text();
    r.Font = Item.font();
    // The square root of the determinant's magnitude is the transform's average scale. The font
    // size is turned into pixels and multiplied by it, so text played back without the transform
    // keeps its size. Example: 12 points give 16 px, which a 2x scale makes 32 px.
    const qreal scale = std::sqrt(std::abs(FTransform.determinant()));
    const qreal px = r.Font.pixelSize() > 0 ? r.Font.pixelSize() : r.Font.pointSizeF() * 96 / 72;
    r.Font.setPixelSize(std::max(1, int(std::lround(px * scale))));
    r.Color = Faded(FPen.color());
    Add(std::move(r));
  }

  void drawImage(const QRectF& R, const QImage& Image, const QRectF& Src,
                 Qt::ImageConversionFlags) override {
    TMetaRecord r;
    r.Kind = TMetaRecord::Image;
    r.Target = FTransform.mapRect(R);
    // Only the source rectangle is kept, stored premultiplied.
    r.Picture = Image.copy(Src.toAlignedRect()).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Opacity is baked into the pixels, because playback sets no opacity.
    if (FOpacity < 1) {
      QImage faded(r.Picture.size(), QImage::Format_ARGB32_Premultiplied);
      faded.fill(Qt::transparent);
      QPainter p(&faded);
      p.setOpacity(FOpacity);
      p.drawImage(0, 0, r.Picture);
      p.end();
      r.Picture = faded;
    }
    Add(std::move(r));
  }

  void drawPixmap(const QRectF& R, const QPixmap& Pixmap, const QRectF& Src) override {
    drawImage(R, Pixmap.toImage(), Src, Qt::AutoColor);
  }

  void drawTiledPixmap(const QRectF& R, const QPixmap& Pixmap, const QPointF& Offset) override {
    // The tiling is rendered once into an image the size of R and recorded as an ordinary image.
    QImage tiled(R.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    tiled.fill(Qt::transparent);
    QPainter p(&tiled);
    p.drawTiledPixmap(tiled.rect(), Pixmap, Offset);
    p.end();
    drawImage(R, tiled, tiled.rect(), Qt::AutoColor);
  }

  // The output list: clip records are appended directly, all other records through Add.
  TMetaRecords Records;

 private:
  QColor Faded(QColor C) const {
    // Opacity is folded into alpha: a colour at alpha 1 under opacity 0.5 is recorded with alpha
    // 0.5.
    if (FOpacity < 1) C.setAlphaF(C.alphaF() * FOpacity);
    return C;
  }

  TMetaRecord StrokeRecord() const {
    TMetaRecord r;
    r.Kind = TMetaRecord::Stroke;
    r.Color = Faded(FPen.color());
    r.PenStyle = FPen.style();
    const qreal scale = std::sqrt(std::abs(FTransform.determinant()));
    // Cosmetic pens keep their width; other pens are scaled by the transform.
    r.PenWidth = FPen.isCosmetic() ? FPen.widthF() : FPen.widthF() * scale;
    // Widths of 1 or less become 0, which Qt draws as a one-pixel cosmetic pen.
    if (r.PenWidth <= 1) r.PenWidth = 0;
    return r;
  }

  void SetClip(const std::optional<QRegion>& Clip) {
    // A Clip record is added only when the clip actually changes; std::nullopt means unclipped.
    if (Clip == FClip) return;
    FClip = Clip;
    TMetaRecord r;
    r.Kind = TMetaRecord::Clip;
    r.ClipRegion = Clip;
    Records.push_back(std::move(r));
  }

  void Add(TMetaRecord R) {
    // Empty shapes, empty text and fully transparent colours are dropped; images are kept whatever
    // their Color field holds.
    if ((R.Kind == TMetaRecord::Fill || R.Kind == TMetaRecord::Stroke) && R.Shapes.empty()) return;
    if (R.Kind == TMetaRecord::Text && R.Str.isEmpty()) return;
    if (R.Color.alpha() == 0 && R.Kind != TMetaRecord::Image) return;
    Records.push_back(std::move(R));
  }

  QPen FPen;
  QBrush FBrush;
  QFont FFont;
  QTransform FTransform;
  qreal FOpacity = 1;
  std::optional<QRegion> FClip;
};

}  // namespace

TMetafileRecorder::TMetafileRecorder(int Width, int Height, int Dpi)
    : FWidth(Width), FHeight(Height), FDpi(Dpi), FEngine(std::make_unique<TRecordingEngine>()) {}

TMetafileRecorder::~TMetafileRecorder() = default;

QPaintEngine* TMetafileRecorder::paintEngine() const { return FEngine.get(); }

const TMetaRecords& TMetafileRecorder::Records() const {
  return static_cast<TRecordingEngine*>(FEngine.get())->Records;
}

TMetaRecords TMetafileRecorder::TakeRecords() {
  // Moves the records out of the engine rather than copying them.
  return std::move(static_cast<TRecordingEngine*>(FEngine.get())->Records);
}

int TMetafileRecorder::metric(PaintDeviceMetric Metric) const {
  switch (Metric) {
    case PdmWidth: return FWidth;
    case PdmHeight: return FHeight;
    // Millimetres follow from pixels and dpi: 3000 px at 300 dpi gives 3000*254/3000 = 254 mm.
    case PdmWidthMM: return FWidth * 254 / (FDpi * 10);
    case PdmHeightMM: return FHeight * 254 / (FDpi * 10);
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return FDpi;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return QPaintDevice::metric(Metric);
  }
}

void PlayRecords(QPainter& P, const TMetaRecords& Records) {
  // The outer save and restore return the painter's pen, brush, font and clip to the caller's
  // state.
  P.save();
  // The transform is captured so that clip regions, stored in device coordinates, are applied
  // under the same transform as the shapes.
  const QTransform t = P.worldTransform();
  bool clipped = false;
  for (const TMetaRecord& r : Records) {
    switch (r.Kind) {
      case TMetaRecord::Clip:
        // The previous clip's save is undone before the next clip is set, so clips replace one
        // another rather than piling up; each is still intersected with the caller's clip.
        if (clipped) {
          P.restore();
          clipped = false;
        }
        if (r.ClipRegion) {
          P.save();
          P.setWorldTransform(t);
          P.setClipRegion(*r.ClipRegion, Qt::IntersectClip);
          clipped = true;
        }
        break;
      case TMetaRecord::Fill:
        P.setPen(Qt::NoPen);
        P.setBrush(r.Color);
        // Each record carries its own fill rule.
        for (const QPolygonF& s : r.Shapes) P.drawPolygon(s, r.Winding ? Qt::WindingFill : Qt::OddEvenFill);
        break;
      case TMetaRecord::Stroke: {
        QPen pen(r.Color, r.PenWidth);
        pen.setStyle(r.PenStyle);
        P.setPen(pen);
        P.setBrush(Qt::NoBrush);
        for (const QPolygonF& s : r.Shapes) P.drawPolyline(s);
        break;
      }
      case TMetaRecord::Text:
        P.setFont(r.Font);
        P.setPen(r.Color);
        P.drawText(r.Origin, r.Str);
        break;
      case TMetaRecord::Image: P.drawImage(r.Target, r.Picture); break;
    }
  }
  // Closes a clip still open at the end before the outer restore, keeping save and restore
  // balanced.
  if (clipped) P.restore();
  P.restore();
}
