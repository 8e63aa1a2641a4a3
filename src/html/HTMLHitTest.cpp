/*
 * Finds the item under a point. The point is moved into text coordinates and HTMLLineAt picks the
 * line. A point in the gap below that line is rejected. Otherwise the first non-indent item whose
 * span covers x wins.
 */
#include "html/HTMLHitTest.h"

#include "html/HTMLLayout.h"

TPyxHTMLItem* HTMLItemAt(const TPyxHTMLData& Data, TPoint P, TPoint Src, const TRect& R) {
  const int Y = P.Y - R.Top + Src.Y;
  const int Index = HTMLLineAt(Data, Y);
  if (Index >= Data.LineCount()) return nullptr;
  const THTMLLine& Line = Data.Lines()[size_t(Index)];
  if (Y < Line.Top || Y >= Line.Top + Line.Height) return nullptr;
  TPyxHTMLItem* Found = nullptr;
  ForEachHTMLLineItem(Data, Line, HTMLLineLeft(Data, Line, R, Src), [&](TPyxHTMLItem& Item, int X) {
    if (P.X >= X && P.X < X + Item.FWidth && Item.FItemType != hitIndent) {
      Found = &Item;
      return false;
    }
    return true;
  });
  return Found;
}
