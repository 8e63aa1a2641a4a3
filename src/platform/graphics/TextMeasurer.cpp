#include "platform/graphics/TextMeasurer.h"

#include "platform/graphics/TextDraw.h"

namespace {
// A cache this large holds the distinct texts of a million-row column; past
// it the texts are not repeating and the cache starts over.
constexpr int kMaxCachedPerFont = 1 << 20;
}  // namespace

TTextMeasurer::TTextMeasurer() : FBitmap(std::make_unique<TBitmap>()) { FBitmap->SetSize(1, 1); }

TTextMeasurer::~TTextMeasurer() = default;

TCanvas* TTextMeasurer::Canvas() const { return FBitmap->Canvas(); }

void TTextMeasurer::SetFont(const String& Name, int Size, TFontStyles Styles) {
  TFontKey key{Name, Size, unsigned(Styles.Bits())};
  if (FCurrent && key == FKey) return;
  FKey = key;
  TFont* font = Canvas()->Font();
  font->SetName(Name);
  font->SetSize(Size);
  font->SetStyle(Styles);
  FCurrent = &FCache[key];
}

TSize TTextMeasurer::Measure(const String& Text, unsigned Format, int MaxWidth) {
  if (!FCurrent) SetFont(Canvas()->Font()->Name(), Canvas()->Font()->Size(), Canvas()->Font()->Style());
  // A single line does not depend on the width limit: its size is the text's own.
  const bool cacheable = (Format & DT_SINGLELINE) && !(Format & DT_WORDBREAK);
  if (cacheable) {
    auto it = FCurrent->constFind(Text);
    if (it != FCurrent->constEnd()) return it.value();
  }
  TRect r(0, 0, std::max(0, MaxWidth), 0);
  DrawText(Canvas(), Text, -1, r, Format | DT_CALCRECT);
  const TSize size(r.Width(), r.Height());
  if (cacheable) {
    if (FCurrent->size() >= kMaxCachedPerFont) FCurrent->clear();
    FCurrent->insert(Text, size);
  }
  return size;
}

void TTextMeasurer::Clear() {
  FCache.clear();
  FCurrent = nullptr;
}

int TTextMeasurer::CachedCount() const { return FCurrent ? int(FCurrent->size()) : 0; }
