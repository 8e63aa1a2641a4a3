// The text measurer answers what DrawText computes, from its caches too.

#include "platform/graphics/TextDraw.h"
#include "platform/graphics/TextMeasurer.h"

#include <gtest/gtest.h>

namespace {

// With DT_CALCRECT, DrawText paints nothing and only resizes r to the text's extent. r starts
// MaxWidth wide, which is 0 for single lines, and its final size is the reference the measurer
// must match.
TSize DrawTextSize(TTextMeasurer& M, const String& Text, unsigned Format, int MaxWidth) {
  TRect r(0, 0, MaxWidth, 0);
  DrawText(M.Canvas(), Text, -1, r, Format | DT_CALCRECT);
  return TSize(r.Width(), r.Height());
}

TEST(TextMeasurer, SizesMatchDrawTextAcrossFontsAndTexts) {
  const char* const texts[] = {
      "100123", "Hoffmann", "office fluffy", "AVA To Wa", "W.A.V.", "Straße", "Müller-Lüdenscheidt",
      "teşekkür", "   spaced   ", "x", "tabs\there", "a&b", "ff", "ffi ffl"};
  // 3 families x 4 sizes x 3 styles gives 36 fonts. Each gets a fresh measurer, so every first
  // Measure call starts with an empty cache.
  for (const char* family : {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"})
    for (int size : {7, 8, 10, 13})
      for (TFontStyles styles : {TFontStyles(), TFontStyles{fsBold}, TFontStyles{fsItalic}}) {
        TTextMeasurer m;
        m.SetFont(QString::fromLatin1(family), size, styles);
        for (const char* t : texts) {
          const String text = QString::fromUtf8(t);
          const unsigned line = DT_NOPREFIX | DT_VCENTER | DT_SINGLELINE;
          // The reference is taken on the measurer's own canvas, so both sizes come from the same
          // font.
          const TSize expected = DrawTextSize(m, text, line, 0);
          // Twice: the second answer comes from the cache.
          EXPECT_EQ(m.Measure(text, line, 0), expected) << family << " " << size << " " << t;
          EXPECT_EQ(m.Measure(text, line, 0), expected) << family << " " << size << " " << t;
          // Equal text in another buffer.
          EXPECT_EQ(m.Measure(String(text.constData(), text.size()), line, 0), expected) << t;
        }
      }
}

TEST(TextMeasurer, WrappedAndPrefixedTextsAreMeasuredAsDrawn) {
  TTextMeasurer m;
  m.SetFont(QStringLiteral("DejaVu Sans"), 9, TFontStyles());
  const String text = QStringLiteral("several short words in a row");
  const unsigned wrap = DT_NOPREFIX | DT_WORDBREAK;
  EXPECT_EQ(m.Measure(text, wrap, 60), DrawTextSize(m, text, wrap, 60));
  // Wrapping at 60 pixels breaks the text onto several lines, so the height must exceed that of
  // the single line.
  EXPECT_GT(m.Measure(text, wrap, 60).cy, m.Measure(text, DT_SINGLELINE | DT_NOPREFIX, 0).cy);
  const String prefixed = QStringLiteral("&File");
  // Without DT_NOPREFIX the ampersand is a prefix marker, and Measure must treat it as DrawText
  // does.
  EXPECT_EQ(m.Measure(prefixed, DT_SINGLELINE, 0), DrawTextSize(m, prefixed, DT_SINGLELINE, 0));
  // A font change is a different cache: sizes follow the font.
  const TSize small = m.Measure(text, DT_SINGLELINE | DT_NOPREFIX, 0);
  m.SetFont(QStringLiteral("DejaVu Sans"), 14, TFontStyles());
  // After the larger font is set, the same text and flags must give a wider answer, not the cached
  // one for size 9.
  EXPECT_GT(m.Measure(text, DT_SINGLELINE | DT_NOPREFIX, 0).cx, small.cx);
}

}  // namespace
