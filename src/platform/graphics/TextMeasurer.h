#pragma once
// Measures texts the way DrawText lays them out, for one font at a time.
// Column auto-size measures every cell of a column, mostly single-line texts
// in one font, and often the same texts again, so single-line sizes are
// cached per font twice over: by the text's buffer (texts are implicitly
// shared; the cache keeps a reference, so a buffer it knows cannot change or
// be reused) and by content, for equal texts in different buffers.

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"

#include <QHash>
#include <array>
#include <memory>
#include <vector>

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
  // Drops every cached size.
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
  // One text buffer and its size; Keep holds the buffer alive.
  struct TBufferEntry {
    const QChar* Data = nullptr;
    String Keep;
    TSize Size;
  };
  struct TFontCache {
    QHash<String, TSize> ByContent;
    std::vector<TBufferEntry> ByBuffer;  // open addressing, a power of two long
    size_t BufferCount = 0;
    // Fractional advances of the printable ASCII characters (negative: not
    // known yet), whose sum is the width of a text they make up.
    std::array<double, 95> Advances;
    int LineHeight = -1;
  };

  // A text of printable ASCII without ligatures: the sum of its advances.
  TSize AdditiveSize(const String& Text);
  int LineHeight();
  const TSize* FindBuffer(const String& Text) const;
  void RememberBuffer(const String& Text, TSize Size);

  std::unique_ptr<TBitmap> FBitmap;
  QHash<TFontKey, TFontCache> FCache;
  TFontCache* FCurrent = nullptr;
  TFontKey FKey{String(), 0, ~0u};
};
