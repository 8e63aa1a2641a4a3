#pragma once
// Drawing laid-out data on a canvas.

#include "html/HTMLData.h"
#include "html/HTMLMeasurer.h"

class THTMLControlHost;

struct THTMLDrawRequest {
  TCanvas* Canvas = nullptr;
  TPoint Src;  // scroll offset of the text
  TRect R;     // area on Canvas
  bool UseOverColors = false;
  TColor Color = clNone, BkColor = clNone, SelColor = clNone, SelBkColor = clNone;
  TColor AdjustFromColor = clNone;
  // Added to item positions to place embedded controls in their window
  // (drawing into a buffer moves the canvas origin, not the window's).
  TPoint ControlShift;
};

// Called for every embedded control on the drawn lines with its place.
using THTMLPlaceControl = std::function<void(TPyxHTMLControlItem& Item, int X, int Y)>;

void DrawHTMLData(TPyxHTMLData& Data, THTMLMeasurer& Measurer, const THTMLDrawRequest& Req,
                  const THTMLPlaceControl& PlaceControl);
// A text colour moved away from the lightness of Background: darker by 50
// on a light background, lighter by 50 on a dark one.
TColor AdjustHTMLColor(TColor Color, TColor Background);
