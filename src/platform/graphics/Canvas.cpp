/*
 * Draws on a QPaintDevice through a QPainter that is begun lazily and kept open until FreeHandle
 * or a target change. A device-context state, FDC, holds the text colour, raster op and
 * background; RequiredState rebuilds each part only after the font, pen or brush OnChange hook has
 * cleared its selected flag. Begin reapplies the mapping and clip when they are marked stale, and
 * SetComposition caches the composition mode. Raster ops become Qt raster modes only on QImage
 * targets and plain source-over drawing elsewhere; one-pixel lines in text mapping are rasterised
 * by hand into FillSolid rectangles so dashes and raster ops land pixel for pixel.
 */
#include "platform/graphics/Canvas.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Edges.h"

#include <QImage>
#include <QPaintDevice>
#include <cassert>

// Splits a TColorRef into its red, green and blue bytes with GetRValue, GetGValue and GetBValue.
QColor QColorFromRef(TColorRef C) { return QColor(GetRValue(C), GetGValue(C), GetBValue(C)); }
TColorRef RefFromQColor(const QColor& C) { return RGB(C.red(), C.green(), C.blue()); }
// TRect keeps right and bottom as exclusive edges: {2, 3, 5, 7} becomes QRect(2, 3, 3, 4).
QRect QtRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }
TRect RectFromQt(const QRect& R) { return Bounds(R.x(), R.y(), R.width(), R.height()); }

QColor TCanvas::QtColor(TColor Color) { return QColorFromRef(ColorToRGB(Color)); }

namespace {
int Rop2OfPenMode(TPenMode Mode) {
  // Indexed by TPenMode in its declared order, so a mode must be below 16.
  static constexpr int map[] = {R2_BLACK,      R2_WHITE,       R2_NOP,        R2_NOT,
                                R2_COPYPEN,    R2_NOTCOPYPEN,  R2_MERGEPENNOT, R2_MASKPENNOT,
                                R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,   R2_NOTMERGEPEN,
                                R2_MASKPEN,    R2_NOTMASKPEN,  R2_XORPEN,     R2_NOTXORPEN};
  return map[Mode];
}
}  // namespace

TCanvas::TCanvas() { Init(); }

TCanvas::TCanvas(QPaintDevice* Target) {
  Init();
  FTarget = Target;
}

TCanvas::~TCanvas() { FreeHandle(); }

void TCanvas::Init() {
  FFont = std::make_unique<TFont>();
  FPen = std::make_unique<TPen>();
  FBrush = std::make_unique<TBrush>();
  // The numbers 0, 1 and 2 tell ObjectChanged whether the font, pen or brush changed.
  FFont->OnChange = [this](TObject*) { ObjectChanged(0); };
  FPen->OnChange = [this](TObject*) { ObjectChanged(1); };
  FBrush->OnChange = [this](TObject*) { ObjectChanged(2); };
}

// Clearing a flag only marks that part stale; RequiredState rebuilds it on the next draw, and a
// font change also drops the cached metrics and painter font.
void TCanvas::ObjectChanged(int Which) {
  if (Which == 0) {
    FFontSelected = false;
    FPainterFontValid = false;
    FMetrics.reset();
  } else if (Which == 1) {
    FPenSelected = false;
  } else {
    FBrushSelected = false;
  }
}

void TCanvas::SetTarget(QPaintDevice* Target) {
  if (Target == FTarget) return;
  // Painting on the old device ends, and its DC state, saved states and selections are reset
  // because they belonged to that device.
  FreeHandle();
  FTarget = Target;
  FDC = TDCState();
  FSaved.clear();
  FFontSelected = FPenSelected = FBrushSelected = false;
  FMetrics.reset();
}

QImage* TCanvas::TargetImage() const {
  // Only a QImage target gives direct pixel access; raster ops, Pixels, FloodFill and blits from
  // this canvas depend on it.
  if (FTarget && FTarget->devType() == QInternal::Image) return static_cast<QImage*>(FTarget);
  return nullptr;
}

bool TCanvas::SupportsRasterOps() const { return TargetImage() != nullptr; }

void TCanvas::FreeHandle() {
  if (FPainter.isActive()) FPainter.end();
}

int TCanvas::PixelsPerInch() const {
  // Images and a canvas without a target report the screen resolution.
  if (!FTarget || TargetImage()) return ScreenPixelsPerInch;
  return FTarget->logicalDpiY();
}

TSize TCanvas::DeviceSize() const {
  if (!FTarget) return {};
  return {FTarget->width(), FTarget->height()};
}

HDC TCanvas::Handle() {
  // The handle is the canvas itself, refreshed first so DC-level calls see the current font, pen
  // and brush.
  RequiredState();
  return this;
}

void TCanvas::RequiredState() {
  if (!FFontSelected) {
    FDC.TextColor = ColorToRGB(FFont->Color());
    FFontSelected = true;
  }
  if (!FPenSelected) {
    FDC.Rop2 = Rop2OfPenMode(FPen->Mode());
    FPenSelected = true;
  }
  if (!FBrushSelected) {
    // A solid brush makes text and line gaps opaque in its colour; any other
    // brush draws them transparently.
    const TColorRef c = ColorToRGB(FBrush->Color());
    if (FBrush->Style() == bsSolid && !FBrush->Bitmap()) {
      FDC.BkColor = c;
      FDC.BkMode = OPAQUE;
    } else {
      // Any other brush leaves gaps unpainted; the background colour becomes the bitwise
      // complement, so 0x00FF00 gives 0xFF00FF.
      FDC.BkColor = ~c & 0xFFFFFF;
      FDC.BkMode = TRANSPARENT;
    }
    FBrushSelected = true;
  }
}

void TCanvas::Changed() {
  if (OnChange) OnChange(this);
}

void TCanvas::Changing() {
  if (OnChanging) OnChanging(this);
}

QPainter& TCanvas::Begin() {
  if (!FPainter.isActive()) {
    // Aliasing and smooth scaling stay off so lines and fills land on whole pixels.
    FPainter.begin(FTarget);
    FPainter.setRenderHint(QPainter::Antialiasing, false);
    FPainter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    FComposition = QPainter::CompositionMode_SourceOver;
    // A freshly begun painter has none of the canvas's mapping, clip, font or composition, so
    // every cached flag is reset.
    FClipApplied = FMappingApplied = FPainterFontValid = false;
  }
  if (!FMappingApplied) ApplyMappingToPainter();
  if (!FClipApplied) ApplyClipToPainter();
  return FPainter;
}

QPainter& TCanvas::Painter() {
  QPainter& p = TextPainter();
  // The caller may change the painter's font, so the cached painter font is marked stale.
  FPainterFontValid = false;
  return p;
}

QPainter& TCanvas::TextPainter() {
  QPainter& p = Begin();
  // Callers get plain source-over drawing, whatever raster op the last fill left.
  SetComposition(QPainter::CompositionMode_SourceOver);
  return p;
}

void TCanvas::SetComposition(QPainter::CompositionMode Mode) {
  // The cache only holds while every composition change goes through this method.
  if (Mode == FComposition) return;
  FPainter.setCompositionMode(Mode);
  FComposition = Mode;
}

void TCanvas::ApplyMappingToPainter() {
  FPainter.setWorldTransform(Mapping());
  FMappingApplied = true;
}

void TCanvas::ApplyClipToPainter() {
  if (FDC.Clip) {
    // The clip is kept in device pixels; Qt maps clip regions through the
    // world transform, so set it while the transform is the identity.
    const QTransform t = FPainter.worldTransform();
    // Clearing the transform temporarily keeps the device-pixel clip from being mapped through the
    // logical mapping.
    FPainter.setWorldTransform(QTransform());
    FPainter.setClipRegion(*FDC.Clip);
    FPainter.setWorldTransform(t);
  } else {
    FPainter.setClipping(false);
  }
  FClipApplied = true;
}

bool TCanvas::PrepareRop2(int Rop2, TColorRef& Color) {
  using CM = QPainter::CompositionMode;
  CM mode = QPainter::CompositionMode_SourceOver;
  switch (Rop2) {
    // R2_NOP returns false so the caller draws nothing; R2_BLACK and R2_WHITE replace the colour
    // and draw normally.
    case R2_NOP: return false;
    case R2_BLACK: Color = 0; break;
    case R2_WHITE: Color = 0xFFFFFF; break;
    case R2_COPYPEN: break;
    case R2_NOT: mode = QPainter::RasterOp_NotDestination; break;
    case R2_NOTCOPYPEN: mode = QPainter::RasterOp_NotSource; break;
    case R2_MERGEPENNOT: mode = QPainter::RasterOp_SourceOrNotDestination; break;
    case R2_MASKPENNOT: mode = QPainter::RasterOp_SourceAndNotDestination; break;
    case R2_MERGENOTPEN: mode = QPainter::RasterOp_NotSourceOrDestination; break;
    case R2_MASKNOTPEN: mode = QPainter::RasterOp_NotSourceAndDestination; break;
    case R2_MERGEPEN: mode = QPainter::RasterOp_SourceOrDestination; break;
    case R2_NOTMERGEPEN: mode = QPainter::RasterOp_NotSourceAndNotDestination; break;
    case R2_MASKPEN: mode = QPainter::RasterOp_SourceAndDestination; break;
    case R2_NOTMASKPEN: mode = QPainter::RasterOp_NotSourceOrNotDestination; break;
    case R2_XORPEN: mode = QPainter::RasterOp_SourceXorDestination; break;
    case R2_NOTXORPEN: mode = QPainter::RasterOp_NotSourceXorDestination; break;
    default: break;
  }
  // The painter is begun before the mode is set so the composition applies to an active painter.
  Begin();
  // Non-image targets draw raster ops as plain source-over.
  if (mode != QPainter::CompositionMode_SourceOver && !SupportsRasterOps())
    mode = QPainter::CompositionMode_SourceOver;
  SetComposition(static_cast<CM>(mode));
  return true;
}

void TCanvas::FillSolid(const TRect& Rect, TColorRef Color, int Rop2) {
  if (!FTarget || Rect.IsEmpty()) return;
  if (!PrepareRop2(Rop2, Color)) return;
  // FillSolid works in logical coordinates through the painter's mapping and ignores the brush.
  FPainter.fillRect(QtRect(Rect), QColorFromRef(Color));
}

QBrush TCanvas::BrushFor(const TBrush& B) const {
  // A non-empty brush bitmap wins over style and colour; hatch styles draw their pattern in the
  // brush colour.
  if (B.Bitmap() && !B.Bitmap()->Empty()) return QBrush(B.Bitmap()->Image());
  const QColor c = QtColor(B.Color());
  switch (B.Style()) {
    case bsClear: return QBrush(Qt::NoBrush);
    case bsHorizontal: return QBrush(c, Qt::HorPattern);
    case bsVertical: return QBrush(c, Qt::VerPattern);
    case bsFDiagonal: return QBrush(c, Qt::FDiagPattern);
    case bsBDiagonal: return QBrush(c, Qt::BDiagPattern);
    case bsCross: return QBrush(c, Qt::CrossPattern);
    case bsDiagCross: return QBrush(c, Qt::DiagCrossPattern);
    default: return QBrush(c);
  }
}

// --- Shapes -------------------------------------------------------------------

void TCanvas::FillRect(const TRect& Rect) {
  // A clear brush fills nothing even if it has a bitmap.
  if (!FTarget || Rect.IsEmpty() || FBrush->Style() == bsClear) return;
  Changing();
  RequiredState();
  // Solid colours go through FillSolid; patterned or bitmap brushes are filled in source-over
  // mode.
  if (FBrush->Style() == bsSolid && !FBrush->Bitmap()) {
    FillSolid(Rect, ColorToRGB(FBrush->Color()));
  } else {
    Begin();
    SetComposition(QPainter::CompositionMode_SourceOver);
    FPainter.fillRect(QtRect(Rect), BrushFor(*FBrush));
  }
  Changed();
}

void TCanvas::FrameRect(const TRect& R) {
  if (!FTarget || R.IsEmpty() || FBrush->Style() == bsClear) return;
  Changing();
  RequiredState();
  // Four one-pixel bands inside R that never overlap: for {0, 0, 4, 3} the top row, bottom row,
  // then x 0 and x 3 on row 1.
  const TColorRef c = ColorToRGB(FBrush->Color());
  FillSolid({R.Left, R.Top, R.Right, R.Top + 1}, c);
  FillSolid({R.Left, R.Bottom - 1, R.Right, R.Bottom}, c);
  FillSolid({R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1}, c);
  FillSolid({R.Right - 1, R.Top + 1, R.Right, R.Bottom - 1}, c);
  Changed();
}

namespace {
TRect Normalized(int X1, int Y1, int X2, int Y2) {
  return {std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
}
}  // namespace

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  if (!FTarget) return;
  Changing();
  RequiredState();
  const TRect r = Normalized(X1, Y1, X2, Y2);
  // An R2_NOP raster op counts as no pen at all.
  const bool hasPen = FPen->Style() != psClear && FDC.Rop2 != R2_NOP;
  const bool hasBrush = FBrush->Style() != bsClear || FBrush->Bitmap();
  if (!hasPen) {
    // Without a pen the old API fills one pixel less at the right and bottom.
    if (hasBrush) {
      Begin();
      SetComposition(QPainter::CompositionMode_SourceOver);
      FPainter.fillRect(QtRect({r.Left, r.Top, r.Right - 1, r.Bottom - 1}), BrushFor(*FBrush));
    }
    Changed();
    return;
  }
  // Widths 0 and 1 both draw one pixel.
  const int w = std::max(1, FPen->Width());
  // The brush fills only inside the border, so fill and border pixels never overlap.
  const TRect inner{r.Left + w, r.Top + w, r.Right - w, r.Bottom - w};
  if (hasBrush && !inner.IsEmpty()) {
    Begin();
    SetComposition(QPainter::CompositionMode_SourceOver);
    FPainter.fillRect(QtRect(inner), BrushFor(*FBrush));
  }
  if (FPen->Style() == psSolid || FPen->Style() == psInsideFrame || w > 1) {
    // Four bands that never overlap, so an inverting pen inverts each pixel once.
    const TColorRef c = ColorToRGB(FPen->Color());
    const int rop = FDC.Rop2;
    FillSolid({r.Left, r.Top, r.Right, std::min(r.Bottom, r.Top + w)}, c, rop);
    // A tall rectangle gets four bands; otherwise any rows left below the top band form one band:
    // height 3 with w = 2 fills rows 0-1, then row 2.
    if (r.Bottom - w > r.Top + w) {
      FillSolid({r.Left, r.Bottom - w, r.Right, r.Bottom}, c, rop);
      const int leftEnd = std::min(r.Right, r.Left + w);
      FillSolid({r.Left, r.Top + w, leftEnd, r.Bottom - w}, c, rop);
      // leftEnd clamps the left band and the right band starts no earlier than its end, so narrow
      // rectangles draw no pixel twice.
      FillSolid({std::max(leftEnd, r.Right - w), r.Top + w, r.Right, r.Bottom - w}, c, rop);
    } else if (r.Bottom > r.Top + w) {
      FillSolid({r.Left, r.Top + w, r.Right, r.Bottom}, c, rop);
    }
  } else {
    // Corners at Right - 1 and Bottom - 1 keep the outline inside the rectangle.
    const TPoint pts[] = {{r.Left, r.Top}, {r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1},
                          {r.Left, r.Bottom - 1}, {r.Left, r.Top}};
    for (int i = 0; i < 4; ++i) PenLine(pts[i], pts[i + 1]);
  }
  Changed();
}

void TCanvas::ShapePen(QPainter& P, bool& HasPen) {
  HasPen = FPen->Style() != psClear && FDC.Rop2 != R2_NOP;
  if (!HasPen) {
    P.setPen(Qt::NoPen);
    return;
  }
  TColorRef c = ColorToRGB(FPen->Color());
  PrepareRop2(FDC.Rop2, c);
  // Widths 0 and 1 become Qt's cosmetic width 0, one device pixel whatever the mapping.
  QPen pen(QColorFromRef(c), FPen->Width() <= 1 ? 0 : FPen->Width());
  // Indexed by TPenStyle in its declared order, nine entries.
  static constexpr Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                            Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen,
                                            Qt::SolidLine, Qt::SolidLine, Qt::DotLine};
  pen.setStyle(styles[FPen->Style()]);
  P.setPen(pen);
}

void TCanvas::ShapeBrush(QPainter& P, bool& HasBrush) {
  HasBrush = FBrush->Style() != bsClear || FBrush->Bitmap();
  P.setBrush(HasBrush ? BrushFor(*FBrush) : QBrush(Qt::NoBrush));
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) {
  if (!FTarget) return;
  Changing();
  RequiredState();
  const TRect r = Normalized(X1, Y1, X2, Y2);
  QPainter& p = Begin();
  bool hasPen, hasBrush;
  ShapePen(p, hasPen);
  ShapeBrush(p, hasBrush);
  if (hasPen || hasBrush) {
    // An aliased outline of a w x h rectangle covers w + 1 pixels: pass one less.
    p.drawRoundedRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1), X3 / 2.0, Y3 / 2.0);
  }
  Changed();
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  if (!FTarget) return;
  Changing();
  RequiredState();
  const TRect r = Normalized(X1, Y1, X2, Y2);
  QPainter& p = Begin();
  bool hasPen, hasBrush;
  ShapePen(p, hasPen);
  ShapeBrush(p, hasBrush);
  if (hasPen || hasBrush) p.drawEllipse(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
  Changed();
}

void TCanvas::Polygon(const std::vector<TPoint>& Points) {
  // Fewer than two points draw nothing.
  if (!FTarget || Points.size() < 2) return;
  Changing();
  RequiredState();
  QPainter& p = Begin();
  // The interior is filled without a pen using the odd-even rule, before the outline is drawn over
  // it.
  if (FBrush->Style() != bsClear || FBrush->Bitmap()) {
    QPolygon poly;
    poly.reserve(int(Points.size()));
    for (const TPoint& pt : Points) poly << QPoint(pt.X, pt.Y);
    SetComposition(QPainter::CompositionMode_SourceOver);
    p.setPen(Qt::NoPen);
    p.setBrush(BrushFor(*FBrush));
    p.drawPolygon(poly, Qt::OddEvenFill);
  }
  // The closed outline covers every vertex once.
  for (std::size_t i = 0; i < Points.size(); ++i)
    PenLine(Points[i], Points[(i + 1) % Points.size()]);
  Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& Points) {
  if (!FTarget || Points.size() < 2) return;
  Changing();
  RequiredState();
  // In the hand-drawn one-pixel path each segment leaves out its end pixel, so a shared vertex is
  // drawn once, by the next segment.
  for (std::size_t i = 0; i + 1 < Points.size(); ++i) PenLine(Points[i], Points[i + 1]);
  Changed();
}

void TCanvas::MoveTo(int X, int Y) { SetPenPos({X, Y}); }

void TCanvas::LineTo(int X, int Y) {
  if (!FTarget) return;
  Changing();
  RequiredState();
  ResolvePenPos();
  PenLine(FPenPos, {X, Y});
  // The end point becomes the next LineTo's start.
  FPenPos = {X, Y};
  Changed();
}

namespace {
// Dash patterns of one-pixel pens as runs of on and off pixels.
const std::vector<int>& PatternOf(TPenStyle Style) {
  // Lengths alternate on and off, starting on; an empty pattern means solid.
  static const std::vector<int> solid;
  static const std::vector<int> dash{18, 6};
  static const std::vector<int> dot{3, 3};
  static const std::vector<int> dashDot{9, 6, 3, 6};
  static const std::vector<int> dashDotDot{9, 3, 3, 3, 3, 3};
  static const std::vector<int> alternate{1, 1};
  switch (Style) {
    case psDash: return dash;
    case psDot: return dot;
    case psDashDot: return dashDot;
    case psDashDotDot: return dashDotDot;
    case psAlternate: return alternate;
    default: return solid;
  }
}
}  // namespace

void TCanvas::PenLine(TPoint From, TPoint To) {
  // A zero-length line draws nothing.
  if (FPen->Style() == psClear || FDC.Rop2 == R2_NOP || From == To) return;
  TColorRef c = ColorToRGB(FPen->Color());
  // Wide pens and non-text mappings go through QPainter; only one-pixel pens under text mapping
  // use StyledLine.
  if (FPen->Width() > 1 || !IsTextMapping()) {
    QPainter& p = Begin();
    bool hasPen;
    ShapePen(p, hasPen);
    if (FPen->Width() > 1) {
      QPen pen = p.pen();
      // Round caps and joins on wide pens.
      pen.setCapStyle(Qt::RoundCap);
      pen.setJoinStyle(Qt::RoundJoin);
      p.setPen(pen);
    }
    p.drawLine(From.X, From.Y, To.X, To.Y);
    return;
  }
  StyledLine(From, To, c);
}

void TCanvas::StyledLine(TPoint From, TPoint To, TColorRef Color) {
  const std::vector<int>& pattern = PatternOf(FPen->Style());
  const int rop = FDC.Rop2;
  // From (5, 2) to (1, 2) fills {2, 2, 6, 3}, x 2 to 5, leaving out the end pixel at x 1.
  if (pattern.empty() && (From.X == To.X || From.Y == To.Y)) {
    // Straight solid lines are one rectangle without the end pixel.
    TRect r;
    if (From.Y == To.Y)
      r = From.X < To.X ? TRect{From.X, From.Y, To.X, From.Y + 1}
                        : TRect{To.X + 1, From.Y, From.X + 1, From.Y + 1};
    else
      r = From.Y < To.Y ? TRect{From.X, From.Y, From.X + 1, To.Y}
                        : TRect{From.X, To.Y + 1, From.X + 1, From.Y + 1};
    FillSolid(r, Color, rop);
    return;
  }
  // Bresenham without the end pixel; runs along a row become one rectangle.
  const int dx = std::abs(To.X - From.X), dy = std::abs(To.Y - From.Y);
  const int sx = From.X < To.X ? 1 : -1, sy = From.Y < To.Y ? 1 : -1;
  int err = dx - dy, x = From.X, y = From.Y;
  std::size_t seg = 0;
  // left counts the pixels still to go in the current pattern segment.
  int left = pattern.empty() ? 0 : pattern[0];
  const bool opaqueGaps = FDC.BkMode == OPAQUE;
  int runStart = x, runY = y, runLen = 0;
  bool runOn = true;
  auto flush = [&] {
    if (runLen == 0) return;
    // Stepping left, runStart is the rightmost pixel: runStart 10, runLen 3 gives l = 8, covering
    // 8 to 10.
    const int l = sx > 0 ? runStart : runStart - runLen + 1;
    if (runOn)
      FillSolid({l, runY, l + runLen, runY + 1}, Color, rop);
    else if (opaqueGaps)
      FillSolid({l, runY, l + runLen, runY + 1}, FDC.BkColor, R2_COPYPEN);
    runLen = 0;
  };
  while (x != To.X || y != To.Y) {
    const bool on = pattern.empty() || seg % 2 == 0;
    // A run ends when the row changes or the pattern switches between on and off.
    if (runLen > 0 && (y != runY || on != runOn)) flush();
    if (runLen == 0) {
      runStart = x;
      runY = y;
      runOn = on;
    }
    ++runLen;
    // The pattern advances one pixel per step and wraps around to the first segment.
    if (!pattern.empty() && --left == 0) {
      seg = (seg + 1) % pattern.size();
      left = pattern[seg];
    }
    // A Bresenham step may move x and y together on diagonal stretches.
    const int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
  // The last run is still pending when the loop ends.
  flush();
}

void TCanvas::DrawFocusRect(const TRect& Rect) { ::DrawFocusRect(Handle(), Rect); }

void TCanvas::FloodFill(int X, int Y, TColor Color, TFillStyle FillStyle) {
  QImage* img = TargetImage();
  // The fill works in device pixels on the image itself, so it needs an image target and the text
  // mapping.
  if (!img || !IsTextMapping()) return;
  Changing();
  RequiredState();
  const TPoint d = LogicalToDevice(TPoint{X, Y});
  // The search stays within the clip's bounding box intersected with the image.
  const QRect bounds = FDC.Clip ? FDC.Clip->boundingRect() & img->rect() : img->rect();
  if (!bounds.contains(d.X, d.Y)) return;
  // Alpha is forced to 255 on both sides so only RGB is compared.
  const QRgb key = QtColor(Color).rgb() | 0xFF000000u;
  const QImage& src = *img;
  auto inside = [&](int x, int y) {
    const bool same = (src.pixel(x, y) | 0xFF000000u) == key;
    // fsSurface fills pixels of the given colour; any other style fills pixels that differ from
    // it.
    return FillStyle == fsSurface ? same : !same;
  };
  // A seed pixel outside the fillable set fills nothing.
  if (!inside(d.X, d.Y)) return;
  // Scan-line fill into a mask first: painting while scanning would change
  // the colours being compared.
  std::vector<std::uint8_t> mask(std::size_t(img->width()) * img->height(), 0);
  std::vector<QPoint> stack{QPoint(d.X, d.Y)};
  while (!stack.empty()) {
    QPoint p = stack.back();
    stack.pop_back();
    int x = p.x();
    const int y = p.y();
    auto at = [&](int xx) -> std::uint8_t& { return mask[std::size_t(y) * img->width() + xx]; };
    // A pixel can be pushed more than once; already-marked or outside pixels are skipped here.
    if (at(x) || !inside(x, y)) continue;
    while (x > bounds.left() && !at(x - 1) && inside(x - 1, y)) --x;
    int l = x;
    while (x <= bounds.right() && !at(x) && inside(x, y)) at(x++) = 1;
    for (int xx = l; xx < x; ++xx) {
      // Every pixel of the span pushes its neighbours above and below, within the bounds.
      if (y > bounds.top()) stack.emplace_back(xx, y - 1);
      if (y < bounds.bottom()) stack.emplace_back(xx, y + 1);
    }
  }
  QPainter& p = Begin();
  SetComposition(QPainter::CompositionMode_SourceOver);
  const QTransform t = p.worldTransform();
  // The mask is in device pixels, so the mapping is suspended while the runs are painted and
  // restored after.
  p.setWorldTransform(QTransform());
  const QBrush b = BrushFor(*FBrush);
  for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
    int x = bounds.left();
    while (x <= bounds.right()) {
      if (!mask[std::size_t(y) * img->width() + x]) {
        ++x;
        continue;
      }
      int s = x;
      while (x <= bounds.right() && mask[std::size_t(y) * img->width() + x]) ++x;
      // Each horizontal run of marked pixels becomes one brush-filled rectangle.
      p.fillRect(QRect(s, y, x - s, 1), b);
    }
  }
  p.setWorldTransform(t);
  Changed();
}

// --- Pixels ------------------------------------------------------------------------

TColor TCanvas::Pixels(int X, int Y) {
  const QImage* img = TargetImage();
  // CLR_INVALID comes back for a non-image target, a point off the image or a point outside the
  // clip.
  if (!img) return CLR_INVALID;
  const TPoint d = LogicalToDevice(TPoint{X, Y});
  if (!img->rect().contains(d.X, d.Y)) return CLR_INVALID;
  if (FDC.Clip && !FDC.Clip->contains(QPoint(d.X, d.Y))) return CLR_INVALID;
  // Only the RGB of the pixel is returned; alpha is dropped.
  return TColor(RefFromQColor(QColor::fromRgb(img->pixel(d.X, d.Y))));
}

void TCanvas::SetPixels(int X, int Y, TColor Color) {
  if (!FTarget) return;
  Changing();
  // A one-pixel copy-mode fill; the pen raster op does not apply.
  FillSolid({X, Y, X + 1, Y + 1}, ColorToRGB(Color));
  Changed();
}

TRect TCanvas::ClipRect() {
  const TSize s = DeviceSize();
  // The clip's bounding box, or the whole device without a clip, in logical coordinates.
  const TRect dev = FDC.Clip ? RectFromQt(FDC.Clip->boundingRect()) : TRect{0, 0, s.cx, s.cy};
  return DeviceToLogical(dev);
}

// --- Pictures and copies -----------------------------------------------------------

void TCanvas::Draw(int X, int Y, TGraphic* Graphic) {
  if (!Graphic || Graphic->Empty() || !FTarget) return;
  Changing();
  // Draws the graphic at its natural size with its top-left at X, Y.
  Graphic->Draw(this, Bounds(X, Y, Graphic->Width(), Graphic->Height()));
  Changed();
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic, Byte Opacity) {
  if (!Graphic || Graphic->Empty() || !FTarget || Opacity == 0) return;
  // Begin keeps an already active painter, so the opacity set here is still in effect when the
  // graphic draws; it is put back afterwards.
  QPainter& p = Begin();
  const qreal old = p.opacity();
  p.setOpacity(Opacity / 255.0);
  Draw(X, Y, Graphic);
  p.setOpacity(old);
}

void TCanvas::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
  if (!Graphic || Graphic->Empty() || !FTarget) return;
  Changing();
  Graphic->Draw(this, Rect);
  Changed();
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
  if (!Canvas || !FTarget) return;
  Changing();
  // Copies with the FCopyMode raster op; the source piece is copied out first, so a canvas may
  // copy from itself.
  StretchBlt(Handle(), Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Canvas->Handle(),
             Source.Left, Source.Top, Source.Width(), Source.Height(), FCopyMode);
  Changed();
}

void TCanvas::BrushCopy(const TRect& Dest, TBitmap* Bitmap, const TRect& Source, TColor Color) {
  if (!Bitmap || Bitmap->Empty() || !FTarget) return;
  Changing();
  // Color is the key colour left out of the copy.
  TransparentBlt(Handle(), Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Bitmap->Canvas()->Handle(),
                 Source.Left, Source.Top, Source.Width(), Source.Height(), ColorToRGB(Color));
  Changed();
}

// --- Locking -------------------------------------------------------------------------

void TCanvas::Lock() {
  FLock.lock();
  // FLockCount counts current holds; it only changes after the lock is taken.
  ++FLockCount;
}

void TCanvas::Unlock() {
  // Unlocking more times than locking trips the assertion in debug builds.
  assert(FLockCount > 0);
  --FLockCount;
  FLock.unlock();
}

bool TCanvas::TryLock() {
  // A failed attempt leaves the count unchanged.
  if (!FLock.try_lock()) return false;
  ++FLockCount;
  return true;
}
