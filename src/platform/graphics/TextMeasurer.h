#pragma once
// Measures texts the way DrawText lays them out, for one font at a time.
// Column auto-size measures every cell of a column, mostly single-line texts
// in one font, and often the same texts again: single-line sizes are cached
// per font, so measuring a column a second time costs a lookup per cell.

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"

#include <QHash>
#include <memory>

class TTextMeasurer {
 public:
  TTextMeasurer();
  ~TTextMeasurer();

  // The font later measurements use (its name, size and styles).
  void SetFont(const String& Name, int Size, TFontStyles Styles);
  // The canvas measuring is done on, carrying the current font.
  TCanvas* Canvas() const;
  // The bounding size of Text drawn with Format (DT_ flags without
  // DT_CALCRECT) in a rectangle MaxWidth wide (0: no limit).
  TSize Measure(const String& Text, unsigned Format, int MaxWidth);
  // Drops every cached size (the tree's font or resolution changed).
  void Clear();
  // How many single-line sizes are cached for the current font.
  int CachedCount() const;

 private:
  struct TFontKey {
    String Name;
    int Size;
    unsigned Styles;
    bool operator==(const TFontKey&) const = default;
  };
  friend size_t qHash(const TFontKey& Key, size_t Seed) {
    return qHashMulti(Seed, Key.Name, Key.Size, Key.Styles);
  }
  using TSizes = QHash<String, TSize>;

  std::unique_ptr<TBitmap> FBitmap;
  QHash<TFontKey, TSizes> FCache;
  TSizes* FCurrent = nullptr;
  TFontKey FKey{String(), 0, ~0u};
};
