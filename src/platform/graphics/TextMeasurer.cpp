#include "platform/graphics/TextMeasurer.h"

#include "platform/graphics/TextDraw.h"

#include <QFontMetricsF>
#include <cmath>

namespace {
// Caches this large hold the distinct texts of a million-row column; past
// that the texts are not repeating and a cache starts over.
constexpr size_t kMaxCachedPerFont = size_t(1) << 20;

size_t BufferSlot(const QChar* Data, size_t Mask) {
  return (size_t(reinterpret_cast<quintptr>(Data) >> 3) * 0x9E3779B97F4A7C15ull >> 20) & Mask;
}

// Whether a text is made of printable ASCII characters that the font draws
// one after the other, so that its width is the sum of their advances. The
// fonts draw "ff", "fi", "fl" and their longer forms as one ligature glyph:
// those texts are shaped instead.
bool AdditiveText(const String& Text) {
  const QChar* c = Text.constData();
  for (qsizetype i = 0, n = Text.size(); i < n; ++i) {
    const char16_t u = c[i].unicode();
    if (u < 0x20 || u > 0x7E) return false;
    if (u == u'f' && i + 1 < n) {
      const char16_t next = c[i + 1].unicode();
      if (next == u'f' || next == u'i' || next == u'l' || next == u'j' || next == u't') return false;
    }
  }
  return true;
}
}  // namespace

TTextMeasurer::TTextMeasurer() : FBitmap(std::make_unique<TBitmap>()) { FBitmap->SetSize(1, 1); }

TTextMeasurer::~TTextMeasurer() = default;

TCanvas* TTextMeasurer::Canvas() const { return FBitmap->Canvas(); }

void TTextMeasurer::SetFont(const String& Name, int Size, TFontStyles Styles) {
  // Cells mostly share one font object, whose name is one shared buffer.
  if (FCurrent && Size == FKey.Size && unsigned(Styles.Bits()) == FKey.Styles &&
      (Name.constData() == FKey.Name.constData() || Name == FKey.Name))
    return;
  TFontKey key{Name, Size, unsigned(Styles.Bits())};
  FKey = key;
  TFont* font = Canvas()->Font();
  font->SetName(Name);
  font->SetSize(Size);
  font->SetStyle(Styles);
  auto it = FCache.find(key);
  if (it == FCache.end()) {
    it = FCache.insert(key, TFontCache());
    it->Advances.fill(-1);
    it->ByBuffer.resize(1024);
  }
  FCurrent = &it.value();
}

const TSize* TTextMeasurer::FindBuffer(const String& Text) const {
  const std::vector<TBufferEntry>& table = FCurrent->ByBuffer;
  const size_t mask = table.size() - 1;
  for (size_t i = BufferSlot(Text.constData(), mask);; i = (i + 1) & mask) {
    const TBufferEntry& e = table[i];
    if (!e.Data) return nullptr;
    if (e.Data == Text.constData() && e.Keep.size() == Text.size()) return &e.Size;
  }
}

void TTextMeasurer::RememberBuffer(const String& Text, TSize Size) {
  TFontCache& c = *FCurrent;
  if (c.BufferCount >= kMaxCachedPerFont) {
    c.ByBuffer.assign(1024, TBufferEntry());
    c.BufferCount = 0;
  }
  if (2 * (c.BufferCount + 1) > c.ByBuffer.size()) {
    // Growing places the entries again by their buffer address alone.
    std::vector<TBufferEntry> old(c.ByBuffer.size() * 2);
    old.swap(c.ByBuffer);
    const size_t mask = c.ByBuffer.size() - 1;
    for (TBufferEntry& e : old) {
      if (!e.Data) continue;
      size_t i = BufferSlot(e.Data, mask);
      while (c.ByBuffer[i].Data) i = (i + 1) & mask;
      c.ByBuffer[i] = std::move(e);
    }
  }
  const size_t mask = c.ByBuffer.size() - 1;
  size_t i = BufferSlot(Text.constData(), mask);
  while (c.ByBuffer[i].Data) i = (i + 1) & mask;
  c.ByBuffer[i] = TBufferEntry{Text.constData(), Text, Size};
  ++c.BufferCount;
}

int TTextMeasurer::LineHeight() {
  TFontCache& c = *FCurrent;
  if (c.LineHeight < 0) c.LineHeight = Canvas()->FontMetrics().height();
  return c.LineHeight;
}

TSize TTextMeasurer::AdditiveSize(const String& Text) {
  TFontCache& c = *FCurrent;
  double width = 0;
  for (QChar ch : Text) {
    double& advance = c.Advances[size_t(ch.unicode() - 0x20)];
    if (advance < 0) advance = QFontMetricsF(Canvas()->Font()->Handle()).horizontalAdvance(ch);
    width += advance;
  }
  return TSize(int(std::lround(width)), LineHeight());
}

TSize TTextMeasurer::Measure(const String& Text, unsigned Format, int MaxWidth) {
  if (!FCurrent) SetFont(Canvas()->Font()->Name(), Canvas()->Font()->Size(), Canvas()->Font()->Style());
  // One plain line does not depend on the width limit: its size is the text's own.
  const bool plainLine = (Format & DT_SINGLELINE) && !(Format & DT_WORDBREAK) &&
                         (Format & DT_NOPREFIX) && !(Format & DT_EXPANDTABS) &&
                         !(Format & DT_EXTERNALLEADING) && !Text.isEmpty();
  if (plainLine && !Text.contains(u'\r') && !Text.contains(u'\n')) {
    if (const TSize* known = FindBuffer(Text)) return *known;
    TFontCache& c = *FCurrent;
    TSize size;
    if (AdditiveText(Text)) {
      // Adding up advances costs less than looking the text up.
      size = AdditiveSize(Text);
    } else {
      // Shaping is dear: equal texts in other buffers reuse its result.
      auto it = c.ByContent.constFind(Text);
      if (it != c.ByContent.constEnd()) {
        size = it.value();
      } else {
        size = TSize(Canvas()->FontMetrics().horizontalAdvance(Text), LineHeight());
        if (size_t(c.ByContent.size()) >= kMaxCachedPerFont) c.ByContent.clear();
        c.ByContent.insert(Text, size);
      }
    }
    RememberBuffer(Text, size);
    return size;
  }
  TRect r(0, 0, std::max(0, MaxWidth), 0);
  DrawText(Canvas(), Text, -1, r, Format | DT_CALCRECT);
  return TSize(r.Width(), r.Height());
}

void TTextMeasurer::Clear() {
  FCache.clear();
  FCurrent = nullptr;
}

int TTextMeasurer::CachedCount() const { return FCurrent ? int(FCurrent->ByContent.size()) : 0; }
