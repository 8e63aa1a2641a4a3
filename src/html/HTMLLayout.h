#pragma once
// Line layout after parsing, and the one walk over laid-out lines that
// drawing and hit testing share, so that they never disagree on geometry.

#include "html/HTMLData.h"
#include "html/HTMLMeasurer.h"

#include <algorithm>
#include <climits>

// Measures the items, fills the data's lines, the break items' sizes and
// baselines, the controls array and the text size.
void LayoutHTMLData(TPyxHTMLData& Data, THTMLMeasurer& Measurer);

// The left edge of a line's content area (before its indent) when the data
// is shown in R scrolled by Src.
int HTMLLineLeft(const TPyxHTMLData& Data, const THTMLLine& Line, const TRect& R, TPoint Src);
// Calls Fn(Item, X) for each item after the line's break item, X being the
// item's left edge. Left is the value of HTMLLineLeft.
template <typename F>
void ForEachHTMLLineItem(const TPyxHTMLData& Data, const THTMLLine& Line, int Left, F&& Fn) {
  const auto& Items = Data.Items();
  const int Start = Left + Items[size_t(Line.First)]->FIndent;
  Int64 Running = 0;
  for (int i = Line.First + 1; i < Line.Last; ++i) {
    TPyxHTMLItem& Item = *Items[size_t(i)];
    if (Item.FItemType == hitIndent && Item.IsAbsolutePos()) Running = 0;
    const int X = int(std::clamp<Int64>(Start + Running, INT_MIN / 2, INT_MAX / 2));
    if (!Fn(Item, X)) return;
    Running += Item.FWidth;
  }
}
// Index of the first line whose bottom lies below Y (in text coordinates),
// LineCount() when none.
int HTMLLineAt(const TPyxHTMLData& Data, int Y);
// Height a line gives to an item: the item's own plus the data's LineGap.
int HTMLItemHeight(const TPyxHTMLData& Data, const TPyxHTMLItem& Item);
