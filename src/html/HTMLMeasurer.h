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

struct THTMLFontKey {
  String Face;
  int Height = 0;
  std::uint64_t Style = 0;
  int Charset = 0;
  friend bool operator==(const THTMLFontKey&, const THTMLFontKey&) = default;
};
size_t qHash(const THTMLFontKey& Key, size_t Seed = 0);

struct THTMLFontInfo {
  std::unique_ptr<TFont> Font;
  // A canvas of its own holding the font, so that measuring never switches
  // fonts back and forth.
  std::unique_ptr<TCanvas> Canvas;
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
  // The canvas whose resolution relative font sizes use.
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
  // Puts the font, in Color, into a drawing canvas.
  void Select(TCanvas* Target, int Index, TColor Color);
  // Forgets every font when the cache has grown beyond reason (a text with
  // thousands of faces); indexes held by items are then looked up again.
  void Trim();
  unsigned Generation() const { return FGeneration; }

 private:
  void Clear();
  TCanvas* FCanvas;
  std::vector<std::unique_ptr<THTMLFontInfo>> FFonts;
  QHash<THTMLFontKey, int> FIndex;
  unsigned FGeneration = 1;
};
