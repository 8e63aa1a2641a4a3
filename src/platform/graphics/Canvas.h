#pragma once
// TCanvas: drawing with the classic device-context rules over any Qt paint
// target (an image such as a bitmap or a control's surface, a metafile
// recorder, a printer).
//
// Geometry: integer coordinates; FillRect covers [Left, Right) x [Top, Bottom);
// a one-pixel pen draws without anti-aliasing and LineTo leaves out its end
// pixel; Rectangle outlines with the pen inside the rectangle and fills the
// rest with the brush; a clear brush draws text and shapes transparently;
// TextOut places the top-left corner of the text.
//
// The canvas is also the device context that the free functions of
// DeviceContext.h, TextDraw.h and Edges.h work on (HDC is a TCanvas*): it
// holds the text colour, background mode and colour, text alignment, raster
// operation, clip region, mapping mode and a stack of saved states.
//
// Painting goes through one QPainter that stays open between calls (opening
// one per call costs more than most of the calls). FreeHandle closes it, which
// the owner of the target does before it resizes, replaces or frees the
// target (or hands it to another painter).

#include "platform/graphics/Colors.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/PenBrush.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QPaintDevice;
class QImage;
class TGraphic;
class TCanvas;

using HDC = TCanvas*;

// Background modes.
enum : int { TRANSPARENT = 1, OPAQUE = 2 };

// Text alignment flags of TextOut.
enum : unsigned {
  TA_NOUPDATECP = 0, TA_UPDATECP = 1, TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_TOP = 0,
  TA_BOTTOM = 8, TA_BASELINE = 24, TA_RTLREADING = 256
};

// Mapping modes.
enum : int {
  MM_TEXT = 1, MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4, MM_HIENGLISH = 5,
  MM_TWIPS = 6, MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8
};

// Raster operations of BitBlt and CopyMode.
using TCopyMode = Cardinal;
enum : Cardinal {
  SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6, SRCINVERT = 0x00660046,
  SRCERASE = 0x00440328, NOTSRCCOPY = 0x00330008, NOTSRCERASE = 0x001100A6,
  MERGECOPY = 0x00C000CA, MERGEPAINT = 0x00BB0226, PATCOPY = 0x00F00021, PATPAINT = 0x00FB0A09,
  PATINVERT = 0x005A0049, DSTINVERT = 0x00550009, BLACKNESS = 0x00000042,
  WHITENESS = 0x00FF0062
};
// Binary raster operations (SetROP2), the pen modes plus one.
enum : int {
  R2_BLACK = 1, R2_NOTMERGEPEN = 2, R2_MASKNOTPEN = 3, R2_NOTCOPYPEN = 4, R2_MASKPENNOT = 5,
  R2_NOT = 6, R2_XORPEN = 7, R2_NOTMASKPEN = 8, R2_MASKPEN = 9, R2_NOTXORPEN = 10, R2_NOP = 11,
  R2_MERGENOTPEN = 12, R2_COPYPEN = 13, R2_MERGEPENNOT = 14, R2_MERGEPEN = 15, R2_WHITE = 16
};

// GetPixel outside the target or the clip.
constexpr TColor CLR_INVALID = TColorOf(0xFFFFFFFF);

struct TTextMetric {
  int tmHeight = 0;
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
  int tmWeight = 400;
  Byte tmItalic = 0;
  Byte tmUnderlined = 0;
  Byte tmStruckOut = 0;
  Byte tmCharSet = 0;
};

enum TCanvasState { csHandleValid, csFontValid, csPenValid, csBrushValid };
enum TFillStyle { fsSurface, fsBorder };
enum TCanvasOrientation { coLeftToRight, coRightToLeft };

class TCanvas : public TPersistent {
 public:
  TCanvas();
  explicit TCanvas(QPaintDevice* Target);
  ~TCanvas() override;

  // --- The target ----------------------------------------------------------
  // Changing the target closes painting on the old one and resets the
  // device-context state (clip, mapping, saved states).
  void SetTarget(QPaintDevice* Target);
  QPaintDevice* Target() const { return FTarget; }
  // The target as an image when it is one (bitmaps, control surfaces).
  QImage* TargetImage() const;
  // The device context: selects the font, pen and brush into it first.
  HDC Handle();
  bool HandleAllocated() const { return FTarget != nullptr; }
  // Closes the open painter; the next drawing call opens it again.
  void FreeHandle();
  // Resolution of the target (96 for images).
  int PixelsPerInch() const;

  // --- Drawing objects ---------------------------------------------------------
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  TPen* Pen() const { return FPen.get(); }
  void SetPen(TPen* Value) { FPen->Assign(Value); }
  TBrush* Brush() const { return FBrush.get(); }
  void SetBrush(TBrush* Value) { FBrush->Assign(Value); }
  TPoint PenPos() const {
    ResolvePenPos();
    return FPenPos;
  }
  void SetPenPos(TPoint Value) {
    FAdvancePending.reset();
    FPenPos = Value;
  }
  TCopyMode CopyMode() const { return FCopyMode; }
  void SetCopyMode(TCopyMode Value) { FCopyMode = Value; }
  // Flags TextRect passes to the text output (ETO_... values).
  int TextFlags() const { return FTextFlags; }
  void SetTextFlags(int Value) { FTextFlags = Value; }
  TCanvasOrientation CanvasOrientation() const { return coLeftToRight; }

  // --- Shapes ------------------------------------------------------------------
  void FillRect(const TRect& Rect);
  void FrameRect(const TRect& Rect);
  void Rectangle(int X1, int Y1, int X2, int Y2);
  void Rectangle(const TRect& Rect) { Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
  void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3);
  void Ellipse(int X1, int Y1, int X2, int Y2);
  void Ellipse(const TRect& Rect) { Ellipse(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
  void Polygon(const std::vector<TPoint>& Points);
  void Polyline(const std::vector<TPoint>& Points);
  void MoveTo(int X, int Y);
  void LineTo(int X, int Y);
  void DrawFocusRect(const TRect& Rect);
  // Fills the area of colour Color around (X, Y) (fsSurface) or up to a border
  // of colour Color (fsBorder) with the brush.
  void FloodFill(int X, int Y, TColor Color, TFillStyle FillStyle);

  // --- Text ------------------------------------------------------------------------
  void TextOut(int X, int Y, const String& Text);
  // Text clipped to Rect; with a solid brush Rect is filled first.
  void TextRect(const TRect& Rect, int X, int Y, const String& Text);
  int TextWidth(const String& Text);
  int TextHeight(const String& Text);
  TSize TextExtent(const String& Text);
  TTextMetric TextMetrics();

  // --- Pictures and copies ---------------------------------------------------------
  void Draw(int X, int Y, TGraphic* Graphic);
  // Draws with constant opacity 0..255.
  void Draw(int X, int Y, TGraphic* Graphic, Byte Opacity);
  void StretchDraw(const TRect& Rect, TGraphic* Graphic);
  // Copies Source of Canvas (which may be this canvas) into Dest with CopyMode.
  void CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source);
  // Copies Source of Bitmap into Dest, leaving out pixels of colour Color.
  void BrushCopy(const TRect& Dest, class TBitmap* Bitmap, const TRect& Source, TColor Color);

  TColor Pixels(int X, int Y);
  void SetPixels(int X, int Y, TColor Color);
  // The clip box in logical coordinates (the whole target when nothing clips).
  TRect ClipRect();

  // --- Locking and notifications ----------------------------------------------------
  // Serialises painting from several threads; nested locks by one thread count.
  void Lock();
  void Unlock();
  bool TryLock();
  int LockCount() const { return FLockCount; }
  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

  // --- Device-context state (used through HDC by the free functions) ---------------
  TColorRef DCTextColor() const { return FDC.TextColor; }
  TColorRef DCSetTextColor(TColorRef Value);
  TColorRef DCBkColor() const { return FDC.BkColor; }
  TColorRef DCSetBkColor(TColorRef Value);
  int DCBkMode() const { return FDC.BkMode; }
  int DCSetBkMode(int Value);
  unsigned DCTextAlign() const { return FDC.TextAlign; }
  unsigned DCSetTextAlign(unsigned Value);
  int DCRop2() const { return FDC.Rop2; }
  int DCSetRop2(int Value);

  // Saved states: SaveDC returns the new level (1 for the first save).
  // RestoreDC(-1) restores the last one, RestoreDC(n) the one at level n.
  // A saved state holds the font, pen, brush, colours, modes, pen position,
  // clip and mapping; inside a saved state the clip can only shrink.
  int SaveDC();
  bool RestoreDC(int Level);
  int SavedLevel() const { return int(FSaved.size()); }

  // Clip in device coordinates; nullopt when nothing clips.
  const std::optional<QRegion>& DCClip() const { return FDC.Clip; }
  // Replaces the clip (bounded by the saved state's clip); nullopt removes it.
  void DCSelectClip(const std::optional<QRegion>& Region);
  void DCIntersectClip(const TRect& LogicalRect);
  void DCExcludeClip(const TRect& LogicalRect);

  // Mapping: device = (logical - WindowOrg) * ViewportExt / WindowExt + ViewportOrg.
  int DCMapMode() const { return FDC.MapMode; }
  int DCSetMapMode(int Mode);
  TPoint DCWindowOrg() const { return FDC.WindowOrg; }
  TPoint DCSetWindowOrg(TPoint Value);
  TPoint DCViewportOrg() const { return FDC.ViewportOrg; }
  TPoint DCSetViewportOrg(TPoint Value);
  TSize DCWindowExt() const { return FDC.WindowExt; }
  TSize DCSetWindowExt(TSize Value);
  TSize DCViewportExt() const { return FDC.ViewportExt; }
  TSize DCSetViewportExt(TSize Value);
  // Whether logical and device coordinates differ only by an offset.
  bool IsTextMapping() const;
  TPoint LogicalToDevice(TPoint P) const;
  TPoint DeviceToLogical(TPoint P) const;
  TRect LogicalToDevice(const TRect& R) const;
  TRect DeviceToLogical(const TRect& R) const;
  // The target's size in device pixels.
  TSize DeviceSize() const;

  // The open painter with the current clip and mapping applied; for the
  // platform's own drawing code (themes, text layout, controls). The caller
  // may change the painter's pen, brush and font.
  QPainter& Painter();
  // The same for this layer's text output, which leaves the font alone.
  QPainter& TextPainter();
  // Qt colour of a classic colour (system colours resolved).
  static QColor QtColor(TColor Color);

  // --- Internal drawing steps shared by the free functions --------------------------
  // Fills a device-independent rectangle with a colour in the given binary
  // raster operation (R2_...).
  void FillSolid(const TRect& Rect, TColorRef Color, int Rop2 = R2_COPYPEN);
  // Draws a line with the DC's pen and raster operation, leaving out the end pixel.
  void PenLine(TPoint From, TPoint To);
  // Draws Text with its top-left corner (or baseline/alignment per DC text
  // align) at X, Y with the DC's text colour and background.
  void DCTextOut(int X, int Y, const String& Text, const TRect* Clip, bool Opaque);
  // Sets the painter's composition (tracked, so repeated calls cost nothing).
  void SetComposition(QPainter::CompositionMode Mode);
  // The brush as a Qt brush (pattern bitmap, hatch or solid; none when clear).
  QBrush BrushFor(const TBrush& B) const;
  // Whether drawing is possible at all (a target is set).
  bool CanDraw() const { return FTarget != nullptr; }
  // Sets the canvas font on the painter unless it is there already.
  void ApplyFont(QPainter& P);
  // Metrics of the current font on this target.
  const QFontMetrics& FontMetrics();
  // Whether raster operations other than copying work on the target.
  bool SupportsRasterOps() const;
  // Sets the painter's composition for a binary raster operation and returns
  // the colour to paint with; false when nothing is to be drawn (R2_NOP).
  bool PrepareRop2(int Rop2, TColorRef& Color);

 protected:
  virtual void Changed();
  virtual void Changing();
  // Copies the font, pen and brush into the device-context state (text
  // colour, background colour and mode, raster operation) when they changed.
  void RequiredState();

 private:
  struct TDCState {
    TColorRef TextColor = 0;
    TColorRef BkColor = 0xFFFFFF;
    int BkMode = OPAQUE;
    unsigned TextAlign = TA_LEFT | TA_TOP;
    int Rop2 = R2_COPYPEN;
    std::optional<QRegion> Clip;
    std::optional<QRegion> ClipLimit;
    int MapMode = MM_TEXT;
    TPoint WindowOrg, ViewportOrg;
    TSize WindowExt{1, 1}, ViewportExt{1, 1};
  };
  struct TSavedState {
    TDCState DC;
    std::unique_ptr<TFont> Font;
    std::unique_ptr<TPen> Pen;
    std::unique_ptr<TBrush> Brush;
    TPoint PenPos;
  };

  void Init();
  QPainter& Begin();
  void ObjectChanged(int Which);
  void ApplyMappingToPainter();
  void ApplyClipToPainter();
  QTransform Mapping() const;
  void ExtentsForMapMode();
  void FixIsotropic();
  void ShapePen(QPainter& P, bool& HasPen);
  void ShapeBrush(QPainter& P, bool& HasBrush);
  void StyledLine(TPoint From, TPoint To, TColorRef Color);

  QPaintDevice* FTarget = nullptr;
  QPainter FPainter;
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TPen> FPen;
  std::unique_ptr<TBrush> FBrush;
  // TextOut moves the pen by the text's width. Measuring it shapes the text a
  // second time, so the advance waits (with the metrics of the font it was
  // drawn in) until something reads the pen position.
  void ResolvePenPos() const;
  mutable TPoint FPenPos;
  struct TPendingAdvance {
    QFontMetrics Metrics;
    String Text;
  };
  mutable std::optional<TPendingAdvance> FAdvancePending;
  TCopyMode FCopyMode = SRCCOPY;
  int FTextFlags = 0;
  TDCState FDC;
  std::vector<TSavedState> FSaved;
  bool FFontSelected = false, FPenSelected = false, FBrushSelected = false;
  bool FClipApplied = false, FMappingApplied = false;
  QPainter::CompositionMode FComposition = QPainter::CompositionMode_SourceOver;
  std::optional<QFontMetrics> FMetrics;
  bool FPainterFontValid = false;
  std::recursive_mutex FLock;
  int FLockCount = 0;
};

// Classic colour conversions for Qt colours, for the platform's own use.
QColor QColorFromRef(TColorRef C);
TColorRef RefFromQColor(const QColor& C);
QRect QtRect(const TRect& R);
TRect RectFromQt(const QRect& R);
