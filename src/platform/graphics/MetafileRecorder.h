#pragma once
// Records what a painter draws as a list of simple device-independent
// operations (fills, strokes, text runs, images, clip changes), for metafiles:
// they play the list back at any scale and write it as an enhanced metafile.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPolygonF>
#include <QRegion>
#include <memory>
#include <optional>
#include <vector>

struct TMetaRecord {
  enum TKind { Fill, Stroke, Text, Image, Clip };
  TKind Kind = Fill;
  QColor Color;                  // fill, stroke and text colour
  std::vector<QPolygonF> Shapes;  // Fill: polygons; Stroke: polylines (closed ones repeat the start)
  bool Winding = false;          // Fill rule
  qreal PenWidth = 0;            // Stroke: 0 for one device pixel
  Qt::PenStyle PenStyle = Qt::SolidLine;
  QPointF Origin;                // Text: the baseline's left end
  QString Str;
  QFont Font;                    // Text: pixel size in device pixels
  QRectF Target;                 // Image
  QImage Picture;
  std::optional<QRegion> ClipRegion;  // Clip: nullopt removes the clip

  // The device pixels the record touches (empty for clip records).
  QRect Bounds() const;
};

using TMetaRecords = std::vector<TMetaRecord>;

// A paint device whose painting turns into records. Its size and resolution
// are those of the picture being recorded.
class TMetafileRecorder : public QPaintDevice {
 public:
  TMetafileRecorder(int Width, int Height, int Dpi);
  ~TMetafileRecorder() override;
  QPaintEngine* paintEngine() const override;
  const TMetaRecords& Records() const;
  TMetaRecords TakeRecords();

 protected:
  int metric(PaintDeviceMetric Metric) const override;

 private:
  int FWidth, FHeight, FDpi;
  std::unique_ptr<QPaintEngine> FEngine;
};

// Plays Records into a painter; the painter's transform maps recorded device
// pixels to its own coordinates. Clip records intersect with the clip the
// painter had on entry.
void PlayRecords(QPainter& Painter, const TMetaRecords& Records);
