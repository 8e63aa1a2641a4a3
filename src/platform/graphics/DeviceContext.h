#pragma once
// The classic device-context functions over a canvas (HDC = TCanvas*):
// colours and modes, saved states, clip regions, mapping modes and block
// transfers. Coordinates are logical unless a name says otherwise; regions
// are in device pixels, as they always were.

#include "platform/graphics/Canvas.h"

// --- Colours and modes ----------------------------------------------------------
TColorRef SetTextColor(HDC DC, TColorRef Color);
TColorRef GetTextColor(HDC DC);
TColorRef SetBkColor(HDC DC, TColorRef Color);
TColorRef GetBkColor(HDC DC);
int SetBkMode(HDC DC, int Mode);
int GetBkMode(HDC DC);
unsigned SetTextAlign(HDC DC, unsigned Align);
unsigned GetTextAlign(HDC DC);
int SetROP2(HDC DC, int Rop2);
int GetROP2(HDC DC);

// --- Saved states -----------------------------------------------------------------
int SaveDC(HDC DC);
bool RestoreDC(HDC DC, int SavedDC);

// Saves the state of a canvas for the lifetime of the object and restores it
// on every path out of the scope, exceptions included.
class TCanvasStateSaver {
 public:
  explicit TCanvasStateSaver(TCanvas* Canvas) : FCanvas(Canvas), FLevel(Canvas->SaveDC()) {}
  ~TCanvasStateSaver() { FCanvas->RestoreDC(FLevel); }
  TCanvasStateSaver(const TCanvasStateSaver&) = delete;
  TCanvasStateSaver& operator=(const TCanvasStateSaver&) = delete;

 private:
  TCanvas* FCanvas;
  int FLevel;
};

// --- Regions and clipping -------------------------------------------------------------
enum : int { ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };
enum : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };

// A region handle owns its region until DeleteObject.
class TRegion {
 public:
  TRegion() = default;
  explicit TRegion(const QRegion& R) : Region(R) {}
  QRegion Region;
};
using HRGN = TRegion*;

HRGN CreateRectRgn(int X1, int Y1, int X2, int Y2);
HRGN CreateRectRgnIndirect(const TRect& R);
HRGN CreateEllipticRgn(int X1, int Y1, int X2, int Y2);
HRGN CreatePolygonRgn(const std::vector<TPoint>& Points);
bool DeleteObject(HRGN Region);
int CombineRgn(HRGN Dest, HRGN Src1, HRGN Src2, int Mode);
int OffsetRgn(HRGN Region, int DX, int DY);
bool PtInRegion(HRGN Region, int X, int Y);
bool RectInRegion(HRGN Region, const TRect& R);
bool EqualRgn(HRGN A, HRGN B);
int GetRgnBox(HRGN Region, TRect& R);
bool SetRectRgn(HRGN Region, int X1, int Y1, int X2, int Y2);

// Selects a copy of Region as the clip (nullptr removes the clip; inside a
// saved state the clip stays within the saved one).
int SelectClipRgn(HDC DC, HRGN Region);
int ExtSelectClipRgn(HDC DC, HRGN Region, int Mode);
// 1 and a copy of the clip in Region when there is one, 0 when nothing clips.
int GetClipRgn(HDC DC, HRGN Region);
int GetClipBox(HDC DC, TRect& R);
int IntersectClipRect(HDC DC, int X1, int Y1, int X2, int Y2);
int ExcludeClipRect(HDC DC, int X1, int Y1, int X2, int Y2);
int OffsetClipRgn(HDC DC, int DX, int DY);

// --- Mapping modes -----------------------------------------------------------------------
int SetMapMode(HDC DC, int Mode);
int GetMapMode(HDC DC);
bool SetWindowOrgEx(HDC DC, int X, int Y, TPoint* Old = nullptr);
bool GetWindowOrgEx(HDC DC, TPoint* Point);
bool SetViewportOrgEx(HDC DC, int X, int Y, TPoint* Old = nullptr);
bool GetViewportOrgEx(HDC DC, TPoint* Point);
bool OffsetWindowOrgEx(HDC DC, int DX, int DY, TPoint* Old = nullptr);
bool OffsetViewportOrgEx(HDC DC, int DX, int DY, TPoint* Old = nullptr);
bool SetWindowExtEx(HDC DC, int X, int Y, TSize* Old = nullptr);
bool GetWindowExtEx(HDC DC, TSize* Size);
bool SetViewportExtEx(HDC DC, int X, int Y, TSize* Old = nullptr);
bool GetViewportExtEx(HDC DC, TSize* Size);
bool LPtoDP(HDC DC, TPoint* Points, int Count);
bool DPtoLP(HDC DC, TPoint* Points, int Count);
// Moves the window origin so that drawing at (0, 0) lands at (DX, DY) further on.
void MoveWindowOrg(HDC DC, int DX, int DY);

enum : int {
  HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, LOGPIXELSX = 88,
  LOGPIXELSY = 90, PHYSICALWIDTH = 110, PHYSICALHEIGHT = 111, PHYSICALOFFSETX = 112,
  PHYSICALOFFSETY = 113
};
int GetDeviceCaps(HDC DC, int Index);

// --- Lines and pixels -----------------------------------------------------------------------
bool MoveToEx(HDC DC, int X, int Y, TPoint* Old = nullptr);
bool LineTo(HDC DC, int X, int Y);
TColorRef GetPixel(HDC DC, int X, int Y);
TColorRef SetPixel(HDC DC, int X, int Y, TColorRef Color);

// --- Block transfers ---------------------------------------------------------------------------
// Source may be the destination itself; it must then be an image target.
bool BitBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc,
            Cardinal Rop);
// Stretches by nearest neighbour; negative sizes mirror.
bool StretchBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc,
                int WidthSrc, int HeightSrc, Cardinal Rop);
// Fills with the canvas brush in PATCOPY, PATINVERT, DSTINVERT, BLACKNESS or WHITENESS.
bool PatBlt(HDC DC, int X, int Y, int Width, int Height, Cardinal Rop);
// Copies leaving out the source pixels of colour Transparent.
bool TransparentBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc,
                    int WidthSrc, int HeightSrc, TColorRef Transparent);

enum : Byte { AC_SRC_OVER = 0, AC_SRC_ALPHA = 1 };
struct BLENDFUNCTION {
  Byte BlendOp = AC_SRC_OVER;
  Byte BlendFlags = 0;
  Byte SourceConstantAlpha = 255;
  Byte AlphaFormat = 0;  // AC_SRC_ALPHA: the source has premultiplied per-pixel alpha
};
bool AlphaBlend(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc,
                int WidthSrc, int HeightSrc, BLENDFUNCTION Blend);

// --- MulDiv helpers --------------------------------------------------------------------------------
// Scales a value, a point or a rectangle by Num / Den with the classic rounding.
int ScaleValue(int Value, int Num, int Den);
TPoint ScalePoint(TPoint P, int Num, int Den);
TRect ScaleRect(const TRect& R, int Num, int Den);
// Points to pixels at a resolution and back.
int PointsToPixels(int Points, int PixelsPerInch = ScreenPixelsPerInch);
int PixelsToPoints(int Pixels, int PixelsPerInch = ScreenPixelsPerInch);
