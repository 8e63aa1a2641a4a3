#pragma once
// Colour values the window layer needs before the graphics layer is merged.
// The model is the graphics layer's: 0x00BBGGRR, a system colour as
// 0xFF000000 plus its index, clNone as 0x1FFFFFFF. This header goes away when
// the window layer switches to the graphics layer's TColor.

#include "platform/core/Types.h"

using TColor = Integer;

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clWindowText = TColor(0xFF000008);
constexpr TColor clWindow = TColor(0xFF000005);
constexpr TColor clBtnFace = TColor(0xFF00000F);
constexpr TColor clInfoText = TColor(0xFF000017);
constexpr TColor clInfoBk = TColor(0xFF000018);
