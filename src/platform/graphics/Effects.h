#pragma once
// Gradients, alpha blends and transparent draws.

#include "platform/graphics/Bitmap.h"

enum TGradientDirection { gdHorizontal, gdVertical };

// Fills R from StartColor to EndColor (left to right, or top to bottom) in
// Steps bands (one band per pixel when Steps <= 0), blended over the picture
// with Alpha (255 paints opaquely).
void GradientFill(TCanvas* Canvas, const TRect& R, TColor StartColor, TColor EndColor,
                  TGradientDirection Direction, int Steps = 0, Byte Alpha = 255);

// Blends a solid colour over R with constant opacity Alpha (0..255).
void AlphaFillRect(TCanvas* Canvas, const TRect& R, TColor Color, Byte Alpha);

// Draws Bitmap at (X, Y) with constant opacity Alpha.
void AlphaDrawBitmap(TCanvas* Canvas, int X, int Y, TBitmap* Bitmap, Byte Alpha);

// Draws Bitmap at (X, Y) leaving out the pixels of colour Key (clDefault: the
// bitmap's bottom-left pixel).
void DrawTransparentBitmap(TCanvas* Canvas, int X, int Y, TBitmap* Bitmap, TColor Key);

// Draws Image into Dest with per-pixel opacity taken from Mask: the mask's
// grey level (its red channel) is the opacity, white opaque, black invisible.
// The mask is read at the same pixel positions as the image.
void DrawAlphaMasked(TCanvas* Canvas, const TRect& Dest, const QImage& Image, const QRect& ImageRect,
                     const QImage& Mask, const QRect& MaskRect);

// An 8 x 8 checkerboard of two colours, the classic dither pattern for
// scroll-bar tracks (owned by the caller).
std::unique_ptr<TBitmap> AllocPatternBitmap(TColor BkColor, TColor FgColor);
