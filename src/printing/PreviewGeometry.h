#pragma once
// The arithmetic of the print preview, apart from its window: what a scale
// text asks for, how large a sheet is on screen at a scale, which scale fits
// a sheet into the window, and where the sheets go.
//
// Screen lengths are pixels at the screen's 96 per inch; printed lengths are
// hundredths of a millimetre.

#include "platform/core/Types.h"

#include <optional>
#include <vector>

// Scale requests that are not percentages: the fitting modes of the scale box.
enum : int {
  psPageWidth = -5, psTextWidth = -4, psWholePage = -3, psMultiplePages = -2
};
// Percentages beyond these are taken as the nearest of them: below 1% a
// sheet has no size, and beyond the largest item of the scale box every
// sheet (a window with a surface of its own) would cost hundreds of
// megabytes.
constexpr int MinPreviewScale = 1, MaxPreviewScale = 500;

// The request a text of the scale box makes: a whole number with or without
// a trailing "%" (a percentage, or one of the fitting modes -5 to -2);
// nullopt for anything else, including -1 and other numbers below 1.
std::optional<int> ParseScaleText(const String& Text);

// A length in hundredths of a millimetre in screen pixels at Scale percent.
int MMToScreen(int MM100s, int Scale);

// The page as the preview sees it: its printable size and the margins.
struct TPreviewPage {
  int Width = 0, Height = 0;  // printable size
  int LeftMargin = 0, TopMargin = 0, RightMargin = 0, BottomMargin = 0;
  // The whole sheet on screen at Scale percent.
  TSize Sheet(int Scale) const;
  // The printable area inside a sheet drawn at Origin, at Scale percent.
  TRect PrintArea(TPoint Origin, TSize Sheet, int Scale) const;
};

// The percentage that makes Length (pixels at 100%) fill Available pixels,
// kept within MinPreviewScale and MaxPreviewScale.
int FitScale(int Available, int Length);

// The scale of a fitting mode for a scroll-box client area; Columns and Rows
// matter only for psMultiplePages. Landscape: the printer lies the sheet on
// its side, so "Whole page" fits the width.
int FittingScale(int Mode, const TPreviewPage& Page, TSize Client, bool Landscape, int Columns,
                 int Rows);

// Where the pages panel and the sheets go: one sheet centred (never at a
// negative position), or a grid of Columns x Rows from the corner.
struct TPreviewLayout {
  TRect PagesPanel;
  std::vector<TRect> Sheets;  // row by row
};
TPreviewLayout LayoutSheets(TSize Sheet, bool Grid, int Columns, int Rows, TSize Client);

// The gap around and between the sheets.
constexpr int PreviewGap = 40;
