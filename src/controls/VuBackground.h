#pragma once
// The pack's background painter: a colour, a picture (tiled, stretched,
// centred, at the top-left) or a gradient of one of several shapes. The
// HTML view, the page display and other pack controls paint with it.

#include "controls/VuPackTypes.h"
#include "platform/graphics/Colors.h"
#include "platform/core/Types.h"

class TCanvas;
class TBitmap;

struct TVuBackground {
  TPyxBackgroundType Kind = bgtColorFill;
  TColor Color = clWindow;
  TBitmap* Picture = nullptr;  // the picture kinds; empty or nullptr paints Color
  TColor GradientStartColor = clWhite;
  TColor GradientEndColor = clBtnFace;
  int GradientSteps = 16;
};

// Whether a kind needs a picture (with an empty one it paints as a colour fill).
bool IsPictureBackground(TPyxBackgroundType Kind);

// Colour k of a gradient of Steps bands: each channel start + k x (end -
// start) / (Steps - 1), rounded to the nearest integer.
TColor GradientBandColor(TColor Start, TColor End, int Steps, int k);

// Paints R of Canvas. Gradients and pictures are laid out over Area (the
// whole client area, of which R may be a part), so that painting a part
// gives the same pixels as painting everything.
void PaintVuBackground(TCanvas* Canvas, const TRect& R, const TRect& Area, const TVuBackground& B);
