#pragma once
// DrawText with the classic flag values and layout rules.

#include "platform/graphics/Canvas.h"

enum : unsigned {
  DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4,
  DT_BOTTOM = 0x8, DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40,
  DT_TABSTOP = 0x80, DT_NOCLIP = 0x100, DT_EXTERNALLEADING = 0x200, DT_CALCRECT = 0x400,
  DT_NOPREFIX = 0x800, DT_INTERNAL = 0x1000, DT_EDITCONTROL = 0x2000,
  DT_PATH_ELLIPSIS = 0x4000, DT_END_ELLIPSIS = 0x8000, DT_MODIFYSTRING = 0x10000,
  DT_RTLREADING = 0x20000, DT_WORD_ELLIPSIS = 0x40000, DT_NOFULLWIDTHCHARBREAK = 0x80000,
  DT_HIDEPREFIX = 0x100000, DT_PREFIXONLY = 0x200000
};

// Draws Text (its first Count characters; all when Count < 0) in Rect with
// the DC's font, text colour and background mode.
//
// - Lines break at CR LF, LF or CR unless DT_SINGLELINE; DT_WORDBREAK also
//   breaks between words at the rectangle's width. A word wider than the
//   rectangle stays whole (DT_CALCRECT widens the rectangle to it), is shortened
//   with an ellipsis flag, or is broken between characters with DT_EDITCONTROL.
// - DT_CENTER / DT_RIGHT align each line; DT_VCENTER / DT_BOTTOM place a
//   single line (DT_SINGLELINE) in the rectangle's middle or bottom.
// - DT_END_ELLIPSIS, DT_WORD_ELLIPSIS and DT_PATH_ELLIPSIS shorten a line
//   that is too wide with "...".
// - Without DT_NOPREFIX "&x" underlines x and "&&" shows one "&";
//   DT_HIDEPREFIX removes the marks without underlining.
// - DT_EXPANDTABS expands tabs to every eighth average character width (or
//   the count in bits 8..15 with DT_TABSTOP).
// - Output is clipped to Rect unless DT_NOCLIP.
// - DT_CALCRECT draws nothing: Rect's right edge becomes the widest line's
//   end and its bottom the last line's bottom.
//
// Returns the height of the text; with DT_VCENTER or DT_BOTTOM the distance
// from Rect's top to the bottom of the text.
int DrawText(HDC DC, const String& Text, int Count, TRect& Rect, unsigned Format);

struct DRAWTEXTPARAMS {
  unsigned cbSize = sizeof(DRAWTEXTPARAMS);
  int iTabLength = 0;
  int iLeftMargin = 0;
  int iRightMargin = 0;
  unsigned uiLengthDrawn = 0;
};
// DrawText with margins and a tab length in average character widths.
int DrawTextEx(HDC DC, const String& Text, int Count, TRect& Rect, unsigned Format,
               DRAWTEXTPARAMS* Params);

// The text with prefix marks removed, as DrawText shows it.
String StripPrefix(const String& Text);
