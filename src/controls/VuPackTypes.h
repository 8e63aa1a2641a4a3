#pragma once
// Enumerations that the pack's controls share with the tree: how a
// background is painted, the look of the flat frame and its sides.

#include "platform/core/Set.h"

class TTypeInfo;

enum TPyxBackgroundType {
  bgtTileBitmap, bgtStretchBitmap, bgtColorFill, bgtCenterBitmap, bgtTopLeftBitmap,
  bgtHorzGradient, bgtVertGradient, bgtSquareGradient, bgtEllipticGradient, bgtTopLeftGradient,
  bgtTopRightGradient, bgtBottomLeftGradient, bgtBottomRightGradient, bgtTopLeftDiagonalGradient,
  bgtTopRightDiagonalGradient
};

enum TVuFlatBorderType {
  fbtFlat, fbtSunken, fbtSunkenInner, fbtSunkenOuter, fbtRaised, fbtRaisedInner, fbtRaisedOuter,
  fbtBump, fbtBigBump, fbtEtched, fbtFramed, fbtLine, fbtLineBorder, fbtNone, fbtColorLineBorder
};

enum TPyxBorderSide { ebsLeft, ebsRight, ebsTop, ebsBottom };
using TPyxBorderSides = TSet<TPyxBorderSide>;
inline constexpr TPyxBorderSides AllBorderSides{ebsLeft, ebsRight, ebsTop, ebsBottom};

const TTypeInfo* TypeInfoOf_TPyxBackgroundType();
const TTypeInfo* TypeInfoOf_TVuFlatBorderType();
const TTypeInfo* TypeInfoOf_TPyxBorderSides();
