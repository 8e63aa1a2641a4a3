/*
 * Gives GDI-style free functions over device context objects and region handles. Most calls
 * forward to the DC's DC-prefixed methods. A null DC or region handle is answered with a neutral
 * value (CLR_INVALID, 0, false, ERROR or -1) or nothing is done; the exception is that a null
 * region given to SelectClipRgn removes the clip. Regions wrap a QRegion that the Create functions
 * allocate with new and DeleteObject frees, and region and clip calls report their result through
 * the same complexity helper. Mapping, pixel and scaling helpers convert units through the DC or
 * MulDiv.
 */
#include "platform/graphics/DeviceContext.h"

#include "platform/core/SysUtils.h"

#include <QPainterPath>
#include <QPolygon>

TColorRef SetTextColor(HDC DC, TColorRef Color) { return DC ? DC->DCSetTextColor(Color) : CLR_INVALID; }
TColorRef GetTextColor(HDC DC) { return DC ? DC->DCTextColor() : CLR_INVALID; }
TColorRef SetBkColor(HDC DC, TColorRef Color) { return DC ? DC->DCSetBkColor(Color) : CLR_INVALID; }
TColorRef GetBkColor(HDC DC) { return DC ? DC->DCBkColor() : CLR_INVALID; }
int SetBkMode(HDC DC, int Mode) { return DC ? DC->DCSetBkMode(Mode) : 0; }
int GetBkMode(HDC DC) { return DC ? DC->DCBkMode() : 0; }
unsigned SetTextAlign(HDC DC, unsigned Align) { return DC ? DC->DCSetTextAlign(Align) : 0; }
unsigned GetTextAlign(HDC DC) { return DC ? DC->DCTextAlign() : 0; }
int SetROP2(HDC DC, int Rop2) { return DC ? DC->DCSetRop2(Rop2) : 0; }
int GetROP2(HDC DC) { return DC ? DC->DCRop2() : 0; }

int SaveDC(HDC DC) { return DC ? DC->SaveDC() : 0; }
bool RestoreDC(HDC DC, int SavedDC) { return DC && DC->RestoreDC(SavedDC); }

// --- Regions ----------------------------------------------------------------------

namespace {
// No rectangles is NULLREGION, one is SIMPLEREGION and more is COMPLEXREGION. An ellipse or a
// rectangle with a hole is stored as several rectangles, so it counts as complex.
int Complexity(const QRegion& R) {
  if (R.isEmpty()) return NULLREGION;
  return R.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
}  // namespace

// Corners are sorted first, so (10,10,0,0) builds the same region as (0,0,10,10).
HRGN CreateRectRgn(int X1, int Y1, int X2, int Y2) {
  return new TRegion(QRegion(QtRect(Rect(std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2),
                                         std::max(Y1, Y2)))));
}

HRGN CreateRectRgnIndirect(const TRect& R) { return CreateRectRgn(R.Left, R.Top, R.Right, R.Bottom); }

HRGN CreateEllipticRgn(int X1, int Y1, int X2, int Y2) {
  return new TRegion(QRegion(QRect(X1, Y1, X2 - X1, Y2 - Y1), QRegion::Ellipse));
}

// Odd-even filling leaves the overlap of a self-crossing outline outside the region.
HRGN CreatePolygonRgn(const std::vector<TPoint>& Points) {
  QPolygon poly;
  for (const TPoint& p : Points) poly << QPoint(p.X, p.Y);
  return new TRegion(QRegion(poly, Qt::OddEvenFill));
}

// The handle is freed here and must not be used again. A null handle does nothing and reports
// false.
bool DeleteObject(HRGN Region) {
  delete Region;
  return Region != nullptr;
}

int CombineRgn(HRGN Dest, HRGN Src1, HRGN Src2, int Mode) {
  // Src2 is needed only for modes other than RGN_COPY. Dest may be one of the sources, because
  // each result is built before it is assigned.
  if (!Dest || !Src1 || (Mode != RGN_COPY && !Src2)) return ERROR;
  switch (Mode) {
    case RGN_AND: Dest->Region = Src1->Region & Src2->Region; break;
    case RGN_OR: Dest->Region = Src1->Region | Src2->Region; break;
    case RGN_XOR: Dest->Region = Src1->Region ^ Src2->Region; break;
    case RGN_DIFF: Dest->Region = Src1->Region - Src2->Region; break;
    case RGN_COPY: Dest->Region = Src1->Region; break;
    default: return ERROR;
  }
  return Complexity(Dest->Region);
}

int OffsetRgn(HRGN Region, int DX, int DY) {
  if (!Region) return ERROR;
  Region->Region.translate(DX, DY);
  return Complexity(Region->Region);
}

bool PtInRegion(HRGN Region, int X, int Y) { return Region && Region->Region.contains(QPoint(X, Y)); }

bool RectInRegion(HRGN Region, const TRect& R) {
  return Region && Region->Region.intersects(QtRect(R));
}

bool EqualRgn(HRGN A, HRGN B) { return A && B && A->Region == B->Region; }

int GetRgnBox(HRGN Region, TRect& R) {
  if (!Region) return ERROR;
  // An empty region reports a default TRect.
  R = Region->Region.isEmpty() ? TRect() : RectFromQt(Region->Region.boundingRect());
  return Complexity(Region->Region);
}

bool SetRectRgn(HRGN Region, int X1, int Y1, int X2, int Y2) {
  if (!Region) return false;
  Region->Region = QRegion(QtRect(Rect(X1, Y1, X2, Y2)));
  return true;
}

namespace {
// With no clip region the whole device is drawable, which is reported as SIMPLEREGION.
int ClipComplexity(HDC DC) {
  if (!DC->DCClip()) return SIMPLEREGION;
  return Complexity(*DC->DCClip());
}
}  // namespace

int SelectClipRgn(HDC DC, HRGN Region) {
  if (!DC) return ERROR;
  // A null region removes the clip.
  DC->DCSelectClip(Region ? std::optional<QRegion>(Region->Region) : std::nullopt);
  return ClipComplexity(DC);
}

int ExtSelectClipRgn(HDC DC, HRGN Region, int Mode) {
  if (!DC) return ERROR;
  if (Mode == RGN_COPY) return SelectClipRgn(DC, Region);
  if (!Region) return ERROR;
  const TSize s = DC->DeviceSize();
  // Without a clip, the current area is taken as the whole device. On a 100x50 device, RGN_DIFF
  // with a 10x10 rectangle at the origin leaves an L shape, COMPLEXREGION.
  const QRegion cur = DC->DCClip() ? *DC->DCClip() : QRegion(0, 0, s.cx, s.cy);
  QRegion r;
  switch (Mode) {
    case RGN_AND: r = cur & Region->Region; break;
    case RGN_OR: r = cur | Region->Region; break;
    case RGN_XOR: r = cur ^ Region->Region; break;
    case RGN_DIFF: r = cur - Region->Region; break;
    default: return ERROR;
  }
  DC->DCSelectClip(r);
  return ClipComplexity(DC);
}

int GetClipRgn(HDC DC, HRGN Region) {
  // Returns -1 for a null handle and 0 when no clip is set, leaving Region untouched. It returns 1
  // after copying the clip.
  if (!DC || !Region) return -1;
  if (!DC->DCClip()) return 0;
  Region->Region = *DC->DCClip();
  return 1;
}

int GetClipBox(HDC DC, TRect& R) {
  if (!DC) return ERROR;
  R = DC->ClipRect();
  return ClipComplexity(DC);
}

int IntersectClipRect(HDC DC, int X1, int Y1, int X2, int Y2) {
  if (!DC) return ERROR;
  DC->DCIntersectClip(Rect(X1, Y1, X2, Y2));
  return ClipComplexity(DC);
}

int ExcludeClipRect(HDC DC, int X1, int Y1, int X2, int Y2) {
  if (!DC) return ERROR;
  DC->DCExcludeClip(Rect(X1, Y1, X2, Y2));
  return ClipComplexity(DC);
}

int OffsetClipRgn(HDC DC, int DX, int DY) {
  if (!DC) return ERROR;
  if (!DC->DCClip()) return SIMPLEREGION;
  // DX and DY are in logical units. Mapping both the offset and the origin and subtracting gives
  // the device-unit shift without the origin itself. If the mapping doubles coordinates, DX=5
  // moves the clip 10 pixels.
  const TPoint d = DC->LogicalToDevice(TPoint{DX, DY});
  const TPoint o = DC->LogicalToDevice(TPoint{0, 0});
  DC->DCSelectClip(DC->DCClip()->translated(d.X - o.X, d.Y - o.Y));
  return ClipComplexity(DC);
}

// --- Mapping --------------------------------------------------------------------------

int SetMapMode(HDC DC, int Mode) { return DC ? DC->DCSetMapMode(Mode) : 0; }
int GetMapMode(HDC DC) { return DC ? DC->DCMapMode() : 0; }

bool SetWindowOrgEx(HDC DC, int X, int Y, TPoint* Old) {
  if (!DC) return false;
  const TPoint o = DC->DCSetWindowOrg({X, Y});
  if (Old) *Old = o;
  return true;
}

bool GetWindowOrgEx(HDC DC, TPoint* Point) {
  if (!DC || !Point) return false;
  *Point = DC->DCWindowOrg();
  return true;
}

bool SetViewportOrgEx(HDC DC, int X, int Y, TPoint* Old) {
  if (!DC) return false;
  const TPoint o = DC->DCSetViewportOrg({X, Y});
  if (Old) *Old = o;
  return true;
}

bool GetViewportOrgEx(HDC DC, TPoint* Point) {
  if (!DC || !Point) return false;
  *Point = DC->DCViewportOrg();
  return true;
}

// Reads the current origin and sets it to the sum, so the move is relative.
bool OffsetWindowOrgEx(HDC DC, int DX, int DY, TPoint* Old) {
  if (!DC) return false;
  const TPoint o = DC->DCWindowOrg();
  return SetWindowOrgEx(DC, o.X + DX, o.Y + DY, Old);
}

bool OffsetViewportOrgEx(HDC DC, int DX, int DY, TPoint* Old) {
  if (!DC) return false;
  const TPoint o = DC->DCViewportOrg();
  return SetViewportOrgEx(DC, o.X + DX, o.Y + DY, Old);
}

bool SetWindowExtEx(HDC DC, int X, int Y, TSize* Old) {
  if (!DC) return false;
  const TSize o = DC->DCSetWindowExt({X, Y});
  if (Old) *Old = o;
  return true;
}

bool GetWindowExtEx(HDC DC, TSize* Size) {
  if (!DC || !Size) return false;
  *Size = DC->DCWindowExt();
  return true;
}

bool SetViewportExtEx(HDC DC, int X, int Y, TSize* Old) {
  if (!DC) return false;
  const TSize o = DC->DCSetViewportExt({X, Y});
  if (Old) *Old = o;
  return true;
}

bool GetViewportExtEx(HDC DC, TSize* Size) {
  if (!DC || !Size) return false;
  *Size = DC->DCViewportExt();
  return true;
}

bool LPtoDP(HDC DC, TPoint* Points, int Count) {
  if (!DC || !Points) return false;
  for (int i = 0; i < Count; ++i) Points[i] = DC->LogicalToDevice(Points[i]);
  return true;
}

bool DPtoLP(HDC DC, TPoint* Points, int Count) {
  if (!DC || !Points) return false;
  for (int i = 0; i < Count; ++i) Points[i] = DC->DeviceToLogical(Points[i]);
  return true;
}

// The window origin moves opposite to DX and DY, so DX=10 lowers its X by 10.
void MoveWindowOrg(HDC DC, int DX, int DY) {
  if (!DC) return;
  const TPoint o = DC->DCWindowOrg();
  DC->DCSetWindowOrg({o.X - DX, o.Y - DY});
}

// HORZSIZE and VERTSIZE are millimetres: pixels times 25.4 divided by dpi. So 800 pixels at 96 dpi
// give 800*254/960, about 212. Colour depth is reported as 32 and unknown indexes as 0.
int GetDeviceCaps(HDC DC, int Index) {
  if (!DC) return 0;
  const TSize s = DC->DeviceSize();
  const int dpi = DC->PixelsPerInch();
  switch (Index) {
    case HORZRES: case PHYSICALWIDTH: return s.cx;
    case VERTRES: case PHYSICALHEIGHT: return s.cy;
    case HORZSIZE: return MulDiv(s.cx, 254, dpi * 10);
    case VERTSIZE: return MulDiv(s.cy, 254, dpi * 10);
    case BITSPIXEL: return 32;
    case LOGPIXELSX: case LOGPIXELSY: return dpi;
    default: return 0;
  }
}

// --- Lines and pixels ----------------------------------------------------------------------

bool MoveToEx(HDC DC, int X, int Y, TPoint* Old) {
  if (!DC) return false;
  if (Old) *Old = DC->PenPos();
  DC->SetPenPos({X, Y});
  return true;
}

bool LineTo(HDC DC, int X, int Y) {
  if (!DC || !DC->CanDraw()) return false;
  // Draws from the pen and then moves the pen to the end point, so consecutive LineTo calls draw a
  // connected polyline.
  DC->PenLine(DC->PenPos(), {X, Y});
  DC->SetPenPos({X, Y});
  return true;
}

TColorRef GetPixel(HDC DC, int X, int Y) {
  if (!DC) return CLR_INVALID;
  return TColorRef(DC->Pixels(X, Y));
}

TColorRef SetPixel(HDC DC, int X, int Y, TColorRef Color) {
  if (!DC || !DC->CanDraw()) return CLR_INVALID;
  // A pixel is drawn as a 1x1 fill. The top byte of Color is masked off, and the masked colour is
  // returned rather than the pixel's former colour.
  DC->FillSolid({X, Y, X + 1, Y + 1}, Color & 0xFFFFFF);
  return Color & 0xFFFFFF;
}

// --- MulDiv helpers ---------------------------------------------------------------------------

int ScaleValue(int Value, int Num, int Den) { return MulDiv(Value, Num, Den); }
TPoint ScalePoint(TPoint P, int Num, int Den) { return {MulDiv(P.X, Num, Den), MulDiv(P.Y, Num, Den)}; }
TRect ScaleRect(const TRect& R, int Num, int Den) {
  return {MulDiv(R.Left, Num, Den), MulDiv(R.Top, Num, Den), MulDiv(R.Right, Num, Den),
          MulDiv(R.Bottom, Num, Den)};
}
// With 72 points to the inch, 12 points at 96 dpi are 16 pixels.
int PointsToPixels(int Points, int PixelsPerInch) { return MulDiv(Points, PixelsPerInch, 72); }
int PixelsToPoints(int Pixels, int PixelsPerInch) { return MulDiv(Pixels, 72, PixelsPerInch); }
