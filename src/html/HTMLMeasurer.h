#pragma once
// Font metrics for the renderer, cached per font so that laying out a text
// costs one lookup per run and one table read per character.

#include "platform/graphics/Canvas.h"

#include <QHash>
#include <array>
#include <memory>
#include <vector>

class TPyxHTMLItem;
class TPyxHTMLData;

struct THTMLFontInfo {
  std::unique_ptr<TFont> Font;
  int Ascent = 0;
  int Descent = 0;
  int Height = 0;
  int AveCharWidth = 0;
  int MaxCharWidth = 0;
  // Advances of the ASCII characters, -1 until asked.
  std::array<int, 128> Ascii;
};

class THTMLMeasurer {
 public:
  explicit THTMLMeasurer(TCanvas* Canvas);
  // Measuring moves to another canvas; cached metrics are dropped.
  void SetCanvas(TCanvas* Canvas);
  TCanvas* Canvas() const { return FCanvas; }
  int PixelsPerInch() const;

  int FontIndex(const String& Face, int Height, TFontStyles Style, Byte Charset);
  const THTMLFontInfo& Info(int Index) const { return *FFonts[size_t(Index)]; }
  // The font an item is measured and drawn in (links with the data's link
  // style, subscript and superscript two pixels smaller).
  int ItemFont(const TPyxHTMLItem& Item, const TPyxHTMLData& Data);
  // Exact width of a text in a font.
  int TextWidth(int Index, const String& Text);
  // Width of one character (or surrogate pair), from the table for ASCII.
  int CharWidth(int Index, const String& Char);
  // Puts the font into the canvas, skipping the work when it is there.
  void Select(int Index);
  // Forgets every font when the cache has grown beyond reason (a text with
  // thousands of faces); indexes held by items are then looked up again.
  void Trim();
  unsigned Generation() const { return FGeneration; }

 private:
  void Clear();
  TCanvas* FCanvas;
  std::vector<std::unique_ptr<THTMLFontInfo>> FFonts;
  QHash<String, int> FIndex;
  int FSelected = -1;
  unsigned FGeneration = 1;
};
