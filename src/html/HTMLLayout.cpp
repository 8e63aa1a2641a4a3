/*
 * Turns parsed items into lines: each break item opens a line that runs up to the next break item.
 * Each line gets its width, height, baseline descent and top from the measurer. Items[0] must be a
 * break item, since it is cast as one. The same pass rebuilds the navigable items and the flags
 * that drawing reads. HTMLLineLeft and HTMLLineAt then map lines to positions.
 */
#include "html/HTMLLayout.h"

#include <algorithm>
#include <climits>

namespace {

// Positions are kept between 0 and INT_MAX/4 so that sums such as Top + Height + LineGap stay
// within int.
int Clamp(Int64 V) { return int(std::clamp<Int64>(V, 0, INT_MAX / 4)); }

// The height of the break item of an empty line: the font's for a blank
// line, nothing for the structural breaks of lists (so that a list never
// opens or closes with an empty line of its own).
int BreakHeight(const TPyxHTMLData& Data, THTMLMeasurer& M, size_t Index) {
  const auto& Items = Data.Items();
  const TPyxHTMLItem& Break = *Items[Index];
  int H = 0;
  // A line is empty when the next item is another break or the items end there. For the check
  // below, a missing next item counts as a paragraph.
  const bool Empty = Index + 1 >= Items.size() || Items[Index + 1]->IsBreak();
  if (Empty && Break.FItemType != hitUL && Break.FItemType != hitOL) {
    const TPyxHTMLItemType Next = Index + 1 < Items.size() ? Items[Index + 1]->FItemType : hitPara;
    if (Next != hitUL && Next != hitOL && Next != hitLI)
      H = M.Info(M.ItemFont(Break, Data)).Height;
  }
  if (Data.LineSpacing() != 0) H = std::max(H, Data.LineSpacing());
  return H + Data.LineGap();
}

}  // namespace

int HTMLItemHeight(const TPyxHTMLData& Data, const TPyxHTMLItem& Item) {
  return Item.FHeight + Data.LineGap();
}

void LayoutHTMLData(TPyxHTMLData& Data, THTMLMeasurer& M) {
  auto& Items = Data.Items();
  auto& Lines = Data.MutableLines();
  auto& Controls = Data.MutableControlsArray();
  Lines.clear();
  Controls.clear();
  Int64 Top = 0;
  Int64 Widest = 0;
  bool HasControls = false;
  bool HasOverhang = false;
  for (size_t i = 0; i < Items.size();) {
    THTMLLine Line;
    Line.First = int(i);
    auto& Break = static_cast<TPyxHTMLBreakItem&>(*Items[i]);
    if (Break.FItemType == hitLI && Break.FListItemN > 0) HasOverhang = true;
    Int64 Running = 0;
    int Height = BreakHeight(Data, M, i);
    int Descent = 0;
    size_t j = i + 1;
    for (; j < Items.size() && !Items[j]->IsBreak(); ++j) {
      TPyxHTMLItem& Item = *Items[j];
      if (Item.IsSuitable()) Controls.push_back(&Item);
      if (Item.FItemType == hitControl) HasControls = true;
      int ItemHeight;
      int ItemDescent = 0;
      if (Item.FItemType == hitChar || Item.FItemType == hitVar) {
        const int Font = M.ItemFont(Item, Data);
        const THTMLFontInfo& Info = M.Info(Font);
        // Text width is cached in FTWidth and measured only while it is NotMeasured, which SetText
        // restores.
        if (Item.FTWidth == TPyxHTMLItem::NotMeasured) Item.FTWidth = M.TextWidth(Font, Item.FText);
        Item.FWidth = Item.FTWidth;
        Item.FHeight = Info.Height;
        Item.FDescent = Info.Descent;
        ItemHeight = HTMLItemHeight(Data, Item);
        ItemDescent = Info.Descent;
        // Example: with an item height of 16, a subscript gets 4 more descent and a height of 20,
        // and a superscript gets 16 + 10 = 26.
        if (Item.IsSub()) {
          ItemDescent += ItemHeight / 4;
          ItemHeight += ItemHeight / 4;
        } else if (Item.IsSuper()) {
          ItemHeight += ItemHeight * 2 / 3;
        }
      } else if (Item.FItemType == hitIndent) {
        ItemHeight = 0;
      } else {
        ItemHeight = HTMLItemHeight(Data, Item);
      }
      // An absolutely positioned indent sets the running width instead of adding to it.
      if (Item.FItemType == hitIndent && Item.IsAbsolutePos()) Running = Item.FWidth;
      else Running += Item.FWidth;
      Height = std::max(Height, ItemHeight);
      Descent = std::max(Descent, ItemDescent);
    }
    Line.Last = int(j);
    Line.Width = Clamp(Running + Break.FIndent);
    Line.Height = Height;
    Line.Baseline = Descent;
    Line.Top = Clamp(Top);
    Break.FWidth = Line.Width;
    Break.FHeight = Line.Height;
    Break.FBaseline = Descent;
    // The high 16 bits get the descent, capped at 0x7FFF so that it fits; the alignment in the low
    // word is kept.
    Break.FParams = (Break.FParams & 0xFFFF) | (std::min(Descent, 0x7FFF) << 16);
    Lines.push_back(Line);
    Widest = std::max<Int64>(Widest, Line.Width);
    Top += Int64(Height) + Data.LineGap();
    i = j;
  }
  Data.SetTextSize({Clamp(Widest), Clamp(Top)});
  Data.SetHasControls(HasControls);
  Data.SetHasOverhang(HasOverhang);
}

int HTMLLineLeft(const TPyxHTMLData& Data, const THTMLLine& Line, const TRect& R, TPoint Src) {
  const int Base = R.Left - Src.X;
  const auto& Break = static_cast<const TPyxHTMLBreakItem&>(*Data.Items()[size_t(Line.First)]);
  const int Area = std::max(R.Width(), Data.TextSize().cx);
  switch (Break.Alignment()) {
    case 1: return Base + (Area - Line.Width) / 2;
    case 2: return Base + Area - Line.Width;
    default: return Base;
  }
}

int HTMLLineAt(const TPyxHTMLData& Data, int Y) {
  const auto& Lines = Data.Lines();
  const int Gap = Data.LineGap();
  // Lines are in top order, and the first line whose bottom plus gap lies beyond Y is returned. So
  // a Y in a gap belongs to the line above, a negative Y gives 0, and a Y past the text gives
  // LineCount.
  auto It = std::upper_bound(Lines.begin(), Lines.end(), Y, [Gap](int V, const THTMLLine& L) {
    return V < L.Top + L.Height + Gap;
  });
  return int(It - Lines.begin());
}
