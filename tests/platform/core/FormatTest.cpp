/*
 * Checks Format directive by directive against expected text, then the cases that must raise, then
 * the effect of the configured separators. Cases hold their arguments in a vector, and
 * FormatCaseText rebuilds the initializer list Format needs.
 */
#include "platform/core/SysUtils.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
  const char* Fmt;
  std::vector<TVarRec> Args;
  const char* Expected;
};

// The default branch passes exactly three arguments, so a case with more would be cut to three.
String FormatCaseText(const FormatCase& c) {
  // Format takes an initializer list; rebuild one of the case's size.
  switch (c.Args.size()) {
    case 0: return Format(QString::fromUtf8(c.Fmt), {});
    case 1: return Format(QString::fromUtf8(c.Fmt), {c.Args[0]});
    case 2: return Format(QString::fromUtf8(c.Fmt), {c.Args[0], c.Args[1]});
    default: return Format(QString::fromUtf8(c.Fmt), {c.Args[0], c.Args[1], c.Args[2]});
  }
}

TEST(Format, ClassicDirectives) {
  ResetFormatSettings();
  // Precision on %d and %x pads with zeros, and %x of -1 shows the 32-bit pattern. "%1:s %0:s"
  // picks arguments by index, and "%*d" takes the width 4 from the first argument. %m puts a
  // negative amount in parentheses.
  const std::vector<FormatCase> cases = {
      {"%d", {42}, "42"},
      {"%d", {-7}, "-7"},
      {"%2.2d", {5}, "05"},
      {"%4.4d", {5}, "0005"},
      {"%.3d", {-5}, "-005"},
      {"%5d|", {42}, "   42|"},
      {"%-5d|", {42}, "42   |"},
      {"%x", {255}, "FF"},
      {"%.4x", {255}, "00FF"},
      {"%x", {-1}, "FFFFFFFF"},
      {"%s and %s", {"a", "b"}, "a and b"},
      {"%.2s", {"abcdef"}, "ab"},
      {"%f", {1.5}, "1.50"},
      {"%.2f", {2.675}, "2.67"},   // 2.675 is below the half in binary
      {"%.2f", {0.125}, "0.13"},   // an exact half rounds away from zero
      {"%.0f", {-0.4}, "0"},       // no negative zero
      {"%.1f", {-1.25}, "-1.3"},
      {"%n", {1234567.891}, "1,234,567.89"},
      {"%g", {0.1}, "0.1"},
      {"%g", {1e20}, "1E20"},
      {"%e", {1234.5}, "1.23450000000000E+003"},
      {"%m", {-3.5}, "($3.50)"},
      {"100%%", {}, "100%"},
      {"%1:s %0:s", {"x", "y"}, "y x"},
      {"%*d", {4, 7}, "   7"},
      {"List index (%d) out of bounds ", {134217728}, "List index (134217728) out of bounds "},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatCaseText(c), QString::fromUtf8(c.Expected)) << c.Fmt;
}

TEST(Format, BadDirectivesRaiseConvertError) {
  // The errors are a missing argument, an argument of the wrong type, an unknown directive letter,
  // and a lone % at the end.
  EXPECT_THROW(Format(QStringLiteral("%d"), {}), EConvertError);
  EXPECT_THROW(Format(QStringLiteral("%d"), {"text"}), EConvertError);
  EXPECT_THROW(Format(QStringLiteral("%s"), {1.5}), EConvertError);
  EXPECT_THROW(Format(QStringLiteral("%q"), {1}), EConvertError);
  EXPECT_THROW(Format(QStringLiteral("50%"), {}), EConvertError);
}

TEST(Format, UsesTheConfiguredSeparators) {
  ResetFormatSettings();
  FormatSettings().DecimalSeparator = u',';
  FormatSettings().ThousandSeparator = u'.';
  EXPECT_EQ(Format(QStringLiteral("%n"), {1234.5}), QStringLiteral("1.234,50"));
  EXPECT_EQ(FloatToStr(2.5), QStringLiteral("2,5"));
  // With no fixture here, the settings are restored by hand so later tests see the defaults.
  ResetFormatSettings();
}

}  // namespace
