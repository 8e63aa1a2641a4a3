#pragma once
// The pack's flat frame: two rings of one pixel, in the five frame colours
// or a line colour, on the chosen sides. Controls with a single border draw
// it in their non-client area.

#include "controls/VuPackTypes.h"
#include "platform/graphics/Colors.h"
#include "platform/core/Types.h"

class TCanvas;

struct TVuBorderColors {
  TColor Face = clBtnFace;
  TColor Shadow = clBtnShadow;
  TColor DkShadow = cl3DDkShadow;
  TColor Highlight = clBtnHighlight;
  TColor Window = clWindow;
};

// The width the frame takes on each side.
constexpr int VuFlatBorderWidth = 2;

// Draws the frame inside R (the two outermost rings); a side not in Sides
// takes the window colour, as does a ring the type leaves out.
void DrawVuFlatBorder(TCanvas* Canvas, const TRect& R, TVuFlatBorderType Type, TPyxBorderSides Sides,
                      const TVuBorderColors& Colors, TColor LineColor);
