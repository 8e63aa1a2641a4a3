/*
 * Checks the conversion helpers: integer and float parsing, rounding and MulDiv, float and date
 * text, case handling, the seeded random generator, four-decimal Currency, and Variant
 * conversions. The fixture resets the shared format settings before and after each test. Some
 * tests change the decimal separator or the date format, and later tests expect the defaults.
 */
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/SysUtils.h"
#include "platform/core/Variant.h"

#include <gtest/gtest.h>

namespace {

class Conversion : public ::testing::Test {
 protected:
  void SetUp() override { ResetFormatSettings(); }
  void TearDown() override { ResetFormatSettings(); }
};

TEST_F(Conversion, IntegerParsingFollowsTheClassicRules) {
  struct Case {
    const char* Text;
    bool Ok;
    Integer Value;
  };
  // Both "$" and "0x" introduce hex, and "$FFFFFFFF" wraps to -1 as a 32-bit pattern. One past the
  // maximum is refused, and leading spaces are accepted while a trailing space is not. A sign or
  // prefix with no digits after it fails.
  const Case cases[] = {
      {"42", true, 42},        {"  -17", true, -17},   {"+5", true, 5},
      {"$FF", true, 255},      {"0x1f", true, 31},     {"$FFFFFFFF", true, -1},
      {"2147483647", true, 2147483647},                {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0}, {"12 ", false, 0},     {"12a", false, 0},
      {"", false, 0},          {"-", false, 0},        {"$", false, 0},
      {"1.5", false, 0},
  };
  for (const Case& c : cases) {
    Integer v = 0;
    EXPECT_EQ(TryStrToInt(QString::fromUtf8(c.Text), v), c.Ok) << c.Text;
    // On failure the output value is not checked, so nothing is assumed about what TryStrToInt
    // leaves in it.
    if (c.Ok) {
      EXPECT_EQ(v, c.Value) << c.Text;
    }
  }
  EXPECT_EQ(StrToIntDef(QStringLiteral("x"), 7), 7);
  // StrToIntDef falls back to its default where StrToInt raises EConvertError.
  EXPECT_THROW(StrToInt(QStringLiteral("x")), EConvertError);
}

TEST_F(Conversion, RoundingHalvesGoToEvenAndMulDivRoundsToNearest) {
  // Round sends an exact half to the even neighbour: 0.5 to 0, 1.5 to 2, 2.5 to 2, -2.5 to -2.
  // Only 2.51, which is above the half, goes up.
  EXPECT_EQ(Round(0.5), 0);
  EXPECT_EQ(Round(1.5), 2);
  EXPECT_EQ(Round(2.5), 2);
  EXPECT_EQ(Round(-2.5), -2);
  EXPECT_EQ(Round(2.51), 3);
  EXPECT_EQ(MulDiv(10, 3, 4), 8);    // 7.5 rounds away from zero
  EXPECT_EQ(MulDiv(-10, 3, 4), -8);
  // 7 * 1 / 3 is about 2.33, which rounds to 2.
  EXPECT_EQ(MulDiv(7, 1, 3), 2);
  // A zero divisor gives -1 instead of raising.
  EXPECT_EQ(MulDiv(5, 5, 0), -1);
  EXPECT_EQ(MulDiv(1 << 30, 1 << 30, 1 << 30), 1 << 30);  // 64-bit intermediate
}

TEST_F(Conversion, FloatTextUsesGeneralFormatAndTheSeparator) {
  EXPECT_EQ(FloatToStr(1.5), QStringLiteral("1.5"));
  EXPECT_EQ(FloatToStr(0.1), QStringLiteral("0.1"));
  EXPECT_EQ(FloatToStr(100), QStringLiteral("100"));
  // Exponent form uses an upper-case E with no plus sign or leading zeros. Small values switch to
  // it at some magnitude: 0.000001 becomes 1E-6, while -0.00001 stays plain.
  EXPECT_EQ(FloatToStr(1e20), QStringLiteral("1E20"));
  EXPECT_EQ(FloatToStr(0.000001), QStringLiteral("1E-6"));
  EXPECT_EQ(FloatToStr(-0.00001), QStringLiteral("-0.00001"));
  double d = 0;
  EXPECT_TRUE(TryStrToFloat(QStringLiteral(" 3.25 "), d));
  EXPECT_DOUBLE_EQ(d, 3.25);
  EXPECT_TRUE(TryStrToFloat(QStringLiteral("-1e3"), d));
  EXPECT_DOUBLE_EQ(d, -1000);
  // A comma is refused in parsing even though it is a common thousands separator.
  EXPECT_FALSE(TryStrToFloat(QStringLiteral("1,000"), d));
  EXPECT_FALSE(TryStrToFloat(QStringLiteral("abc"), d));
  FormatSettings().DecimalSeparator = u',';
  EXPECT_TRUE(TryStrToFloat(QStringLiteral("3,5"), d));
  EXPECT_DOUBLE_EQ(d, 3.5);
  // Once the separator is a comma, a point is no longer accepted.
  EXPECT_FALSE(TryStrToFloat(QStringLiteral("3.5"), d));
}

TEST_F(Conversion, CaseRules) {
  // UpperCase changes ASCII letters only, while AnsiUpperCase also maps é to É. SameText follows
  // the ASCII rule, so é and É count as different.
  EXPECT_EQ(UpperCase(QStringLiteral("abc\u00e9")), QStringLiteral("ABC\u00e9"));
  EXPECT_EQ(AnsiUpperCase(QStringLiteral("abc\u00e9")), QStringLiteral("ABC\u00c9"));
  EXPECT_TRUE(SameText(QStringLiteral("Hello"), QStringLiteral("hELLO")));
  EXPECT_FALSE(SameText(QStringLiteral("\u00e9"), QStringLiteral("\u00c9")));
  EXPECT_LT(CompareText(QStringLiteral("abc"), QStringLiteral("ABD")), 0);
  EXPECT_EQ(Trim(QStringLiteral("\t x \r\n")), QStringLiteral("x"));
}

TEST_F(Conversion, RandomIsReproducibleFromItsSeed) {
  // RandSeed is global state, so resetting it replays the same sequence.
  RandSeed = 12345;
  std::vector<int> first;
  for (int i = 0; i < 5; ++i) first.push_back(Random(100));
  RandSeed = 12345;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Random(100), first[size_t(i)]);
  for (int i = 0; i < 1000; ++i) {
    int r = Random(7);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 7);
  }
}

TEST_F(Conversion, DatesRoundTripThroughTheirText) {
  TDateTime d = EncodeDate(2024, 2, 29);
  EXPECT_DOUBLE_EQ(d, 45351.0);  // days since 1899-12-30
  EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0.0);
  // 2023 is not a leap year, so February 29 is refused.
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
  EXPECT_EQ(DateToStr(d), QStringLiteral("2/29/2024"));
  TDateTime t = EncodeTime(13, 5, 9, 0);
  EXPECT_EQ(FormatDateTime(QStringLiteral("hh:nn:ss"), t), QStringLiteral("13:05:09"));
  EXPECT_EQ(TimeToStr(t), QStringLiteral("1:05:09 PM"));
  EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:mm"), d + t),
            QStringLiteral("2024-02-29 13:05"));
  TDateTime parsed = 0;
  ASSERT_TRUE(TryStrToDate(QStringLiteral("2/29/2024"), parsed));
  EXPECT_DOUBLE_EQ(parsed, d);
  EXPECT_FALSE(TryStrToDate(QStringLiteral("2/30/2024"), parsed));
  EXPECT_FALSE(TryStrToDate(QStringLiteral("hello"), parsed));
  ASSERT_TRUE(TryStrToTime(QStringLiteral("1:05:09 PM"), parsed));
  // A tolerance is used because the time of day is a fraction of a day and is not exact in binary.
  EXPECT_NEAR(parsed, t, 1e-9);
  ASSERT_TRUE(TryStrToDateTime(QStringLiteral("2/29/2024 13:05:09"), parsed));
  EXPECT_NEAR(parsed, d + t, 1e-9);
  FormatSettings().ShortDateFormat = QStringLiteral("dd.mm.yyyy");
  FormatSettings().DateSeparator = u'.';
  ASSERT_TRUE(TryStrToDate(QStringLiteral("29.02.2024"), parsed));
  EXPECT_DOUBLE_EQ(parsed, d);
}

TEST_F(Conversion, CurrencyKeepsFourExactDecimals) {
  Currency c = Currency::FromDouble(1.23455);
  EXPECT_EQ(c.Scaled(), 12346);  // 12345.5 in binary is just above the half
  EXPECT_EQ(Currency::FromDouble(0.00005).Scaled(), 0);  // an exact half goes to even
  // Scaled values carry four implied decimals: -12500 is -1.25 and 30000 is 3, with trailing zeros
  // dropped.
  EXPECT_EQ(CurrToStr(Currency::FromScaled(-12500)), QStringLiteral("-1.25"));
  EXPECT_EQ(CurrToStr(Currency::FromScaled(30000)), QStringLiteral("3"));
  // Each term is rounded to four decimals first, so the sum is exactly 3000 with no binary error.
  EXPECT_EQ((Currency::FromDouble(0.1) + Currency::FromDouble(0.2)).Scaled(), 3000);
}

TEST_F(Conversion, VariantsConvertOrRaise) {
  EXPECT_EQ(Variant(42).AsString(), QStringLiteral("42"));
  EXPECT_EQ(Variant(QStringLiteral("17")).AsInteger(), 17);
  EXPECT_DOUBLE_EQ(Variant(QStringLiteral("2.5")).AsDouble(), 2.5);
  EXPECT_EQ(Variant(true).AsString(), QStringLiteral("True"));
  EXPECT_EQ(Variant(2.5).AsInteger(), 2);  // halves to even
  EXPECT_EQ(Variant().AsInteger(), 0);
  EXPECT_EQ(VarType(Variant(Int64(1))), varInt64);
  EXPECT_THROW(Variant(QStringLiteral("abc")).AsInteger(), EVariantError);
  EXPECT_THROW(Variant::Null().AsDouble(), EVariantError);
  // 2^40 does not fit an Integer, so narrowing raises rather than truncating.
  EXPECT_THROW(Variant(Int64(1) << 40).AsInteger(), EVariantError);
  EXPECT_TRUE(Variant(1) == Variant(1));
  EXPECT_FALSE(Variant(1) == Variant(QStringLiteral("1")));
}

}  // namespace
