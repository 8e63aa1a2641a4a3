#pragma once
// Colours a scroll bar derives from its Color, and the dither pattern of its
// track.

#include "platform/graphics/Colors.h"

class TBitmap;

// The darker and lighter shades of a bar colour: the button shadow and
// highlight for clBtnFace, else the colour with its lightness (on the
// 0..252 scale) moved by a quarter of itself down or up.
TColor ScrollBarDarker(TColor Color);
TColor ScrollBarLighter(TColor Color);

// The 8 x 8 track pattern for a bar colour: pixel (i, j) is Color where
// i xor j is odd and the lighter shade elsewhere. Bars of one colour share a
// pattern and bars of different colours each get their own, so no bar ever
// paints with another bar's colours. The pointer stays valid until the next
// call; the patterns are freed when the program ends.
TBitmap* ScrollBarPattern(TColor Color);
// The system colours changed: patterns are drawn afresh on their next use.
void ScrollBarPatternsChanged();
