/*
 * Tests colour constants and their text and HLS forms, and colour and font properties reached by
 * name through the class info. It also covers font height and size arithmetic, text metrics,
 * change notification on fonts, pens and brushes, and published defaults. TFontHolder is a small
 * persistent class registered with a font object property and a colour ordinal, so that dotted
 * property paths can be exercised.
 */
#include <gtest/gtest.h>

#include "platform/core/TypInfo.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/PenBrush.h"

TEST(Colors, SystemColoursResolveToTheFixedPalette) {
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(212, 208, 200));
  EXPECT_EQ(ColorToRGB(clWindow), RGB(255, 255, 255));
  EXPECT_EQ(ColorToRGB(clHighlight), RGB(10, 36, 106));
  EXPECT_EQ(ColorToRGB(clRed), RGB(255, 0, 0));
  // A plain RGB value is expected to pass through unchanged, unlike the system colours above.
  EXPECT_EQ(ColorToRGB(TColor(0x00123456)), 0x123456u);
  EXPECT_EQ(clNone, 0x1FFFFFFF);
  EXPECT_EQ(clBtnFace, TColorOf(0xFF00000F));
}

TEST(Colors, TextFormsGoBothWays) {
  struct Case {
    TColor Color;
    const char* Text;
  };
  for (const Case& c : {Case{clBtnFace, "clBtnFace"}, Case{clRed, "clRed"},
                        Case{clNone, "clNone"}, Case{TColor(0x00FF8000), "$00FF8000"},
                        Case{clDefault, "clDefault"}}) {
    EXPECT_EQ(ColorToString(c.Color), QString::fromLatin1(c.Text));
    // Each case must survive both directions. Named constants, clNone and clDefault travel by
    // name, and other values as a $ hex literal.
    EXPECT_EQ(StringToColor(QString::fromLatin1(c.Text)), c.Color);
  }
  // Names match regardless of case, a decimal number is accepted, and an unknown name throws
  // EConvertError.
  EXPECT_EQ(StringToColor(QStringLiteral("clbtnface")), clBtnFace);
  EXPECT_EQ(StringToColor(QStringLiteral("255")), clRed);
  EXPECT_THROW(StringToColor(QStringLiteral("clNoSuchColour")), EConvertError);
}

TEST(Colors, HueLuminanceSaturationRoundTrip) {
  struct Case {
    TColorRef Rgb;
    Word H, L, S;
  };
  // Hue, luminance and saturation run 0..240. Pure primaries have L 120 and S 240. Greys have S 0,
  // and the test expects hue 160 for them.
  for (const Case& c : {Case{RGB(255, 0, 0), 0, 120, 240}, Case{RGB(0, 255, 0), 80, 120, 240},
                        Case{RGB(0, 0, 255), 160, 120, 240}, Case{RGB(128, 128, 128), 160, 120, 0},
                        Case{RGB(255, 255, 255), 160, 240, 0}}) {
    Word h, l, s;
    ColorRGBToHLS(c.Rgb, h, l, s);
    EXPECT_EQ(h, c.H);
    EXPECT_EQ(l, c.L);
    EXPECT_EQ(s, c.S);
    EXPECT_EQ(ColorHLSToRGB(h, l, s), c.Rgb);
  }
  Word h, l, s;
  // A mixed colour loses a little to rounding on the 0..240 scale, so each channel may drift by up
  // to 2.
  ColorRGBToHLS(RGB(177, 200, 216), h, l, s);
  const TColorRef back = ColorHLSToRGB(h, l, s);
  EXPECT_NEAR(GetRValue(back), 177, 2);
  EXPECT_NEAR(GetGValue(back), 200, 2);
  EXPECT_NEAR(GetBValue(back), 216, 2);
}

namespace {
class TFontHolder : public TPersistent {
  VU_CLASS(TFontHolder)
 public:
  TFont* Font() const { return FFont.get(); }
  // The setter copies through Assign, so the holder keeps owning its own font.
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }

 private:
  std::unique_ptr<TFont> FFont = std::make_unique<TFont>();
  TColor FColor = clWindow;
};
}  // namespace

VU_IMPLEMENT_CLASS(TFontHolder, TPersistent, b) {
  b.Obj("Font", TFont::StaticClassInfo(), &TFontHolder::Font, &TFontHolder::SetFont);
  // clWindow is both the published default and the field's start value.
  b.Ordinal("Color", TypeInfoTColor(), &TFontHolder::Color, &TFontHolder::SetColor, clWindow);
}

TEST(Colors, ColourPropertiesReadAndWriteByIdentifier) {
  TFontHolder h;
  // A dotted path reaches the Color of the nested Font object.
  SetPropText(&h, QStringLiteral("Font.Color"), QStringLiteral("clHighlight"));
  EXPECT_EQ(h.Font()->Color(), clHighlight);
  EXPECT_EQ(GetPropText(&h, QStringLiteral("Font.Color")), QStringLiteral("clHighlight"));
  SetPropText(&h, QStringLiteral("Color"), QStringLiteral("$00FF8000"));
  EXPECT_EQ(h.Color(), TColor(0x00FF8000));
  EXPECT_EQ(GetPropText(&h, QStringLiteral("Color")), QStringLiteral("$00FF8000"));
  SetPropText(&h, QStringLiteral("Font.Style"), QStringLiteral("[fsBold,fsItalic]"));
  EXPECT_EQ(h.Font()->Style(), (TFontStyles{fsBold, fsItalic}));
  SetPropText(&h, QStringLiteral("Font.Name"), QStringLiteral("Courier New"));
  EXPECT_EQ(h.Font()->Name(), QStringLiteral("Courier New"));
}

TEST(Fonts, HeightAndSizeFollowTheSignRuleAt96Ppi) {
  TFont f;
  EXPECT_EQ(f.Size(), 8);
  // At 96 ppi, 8 points is 8 x 96 / 72 = 10.67 pixels, rounded to 11. A negative height means
  // character height. 10 points gives 13.33, hence -13.
  EXPECT_EQ(f.Height(), -11);
  f.SetSize(10);
  EXPECT_EQ(f.Height(), -13);
  EXPECT_EQ(f.Handle().pixelSize(), 13);  // negative: the character height
  f.SetHeight(20);                          // positive: the cell height
  QFontMetrics m(f.Handle());
  // A positive height is the whole cell including internal leading, so the font's pixel size stays
  // below 20.
  EXPECT_NEAR(m.height(), 20, 1);
  EXPECT_LT(f.Handle().pixelSize(), 20);
}

TEST(Fonts, MetricsAreConsistent) {
  TCanvas c;  // metrics need no target
  c.Font()->SetName(QStringLiteral("DejaVu Sans"));
  c.Font()->SetHeight(-16);
  const TTextMetric m = c.TextMetrics();
  EXPECT_EQ(m.tmHeight, m.tmAscent + m.tmDescent);
  // With height -16 the character height is 16, so internal leading is whatever the cell adds
  // above that.
  EXPECT_EQ(m.tmInternalLeading, m.tmHeight - 16);
  EXPECT_GT(m.tmAveCharWidth, 0);
  EXPECT_GE(m.tmMaxCharWidth, m.tmAveCharWidth);
  EXPECT_EQ(c.TextWidth(QStringLiteral("abab")), 2 * c.TextWidth(QStringLiteral("ab")));
}

TEST(Fonts, MissingFaceFallsBackToTheDefault) {
  EXPECT_EQ(ResolveFontFace(QStringLiteral("No Such Face 123")), QString::fromLatin1(DefaultFontFace));
  EXPECT_EQ(ResolveFontFace(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
}

TEST(Fonts, AssignCopiesAndNotifiesOnlyOnChange) {
  TFont a, b;
  int changes = 0;
  b.OnChange = [&](TObject*) { ++changes; };
  a.SetStyle({fsBold});
  a.SetColor(clRed);
  b.Assign(&a);
  // The first Assign changes both style and colour yet fires OnChange once. A repeated Assign, or
  // setting an equal colour, fires nothing.
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(b.Equals(a));
  b.Assign(&a);
  EXPECT_EQ(changes, 1);
  b.SetColor(clRed);
  EXPECT_EQ(changes, 1);
}

TEST(Brushes, ColourOnAClearBrushMakesItSolid) {
  TBrush b;
  b.SetColor(clRed);
  b.SetStyle(bsClear);
  EXPECT_EQ(b.Color(), clRed);  // clearing keeps the colour
  b.SetColor(clRed);
  // Setting a colour on a clear brush switches it back to solid, even when the colour is
  // unchanged.
  EXPECT_EQ(b.Style(), bsSolid);
}

TEST(Pens, PropertiesNotify) {
  TPen p;
  int changes = 0;
  p.OnChange = [&](TObject*) { ++changes; };
  p.SetWidth(2);
  p.SetMode(pmXor);
  p.SetStyle(psDot);
  p.SetStyle(psDot);
  // Three distinct changes fire three times. Repeating psDot fires nothing.
  EXPECT_EQ(changes, 3);
}

TEST(Defaults, PublishedOrdinalsStartAtTheirDefaults) {
  TFont font;
  TPen pen;
  TBrush brush;
  TImageList images(nullptr);
  for (TObject* o : std::initializer_list<TObject*>{&font, &pen, &brush, &images}) {
    for (const TPropInfo* p : o->ClassInfo()->Props()) {
      // Properties without an ordinal getter, or marked NoDefault, have nothing to compare
      // against.
      if (!p->GetOrd || p->Default == NoDefault) continue;
      EXPECT_EQ(p->GetOrd(o), p->Default) << o->ClassName().toStdString() << "." << p->Name.toStdString();
    }
  }
  EXPECT_EQ(font.Name(), QStringLiteral("Tahoma"));
  EXPECT_EQ(font.Size(), 8);
  EXPECT_EQ(GetPropText(&pen, QStringLiteral("Color")), QStringLiteral("clBlack"));
  EXPECT_EQ(GetPropText(&brush, QStringLiteral("Style")), QStringLiteral("bsSolid"));
  EXPECT_EQ(GetPropText(&images, QStringLiteral("BkColor")), QStringLiteral("clNone"));
}
