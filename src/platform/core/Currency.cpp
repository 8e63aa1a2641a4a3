/*
 * Turns Currency values to text and back. The text goes through a double and is then scaled by
 * 10,000, with its size limited first so the scaled value fits in 64 bits.
 */
#include "platform/core/Currency.h"

#include "platform/core/SysUtils.h"

#include <cmath>

Currency Currency::FromDouble(double Value) {
  // std::nearbyint uses the current rounding mode, which by default rounds halves to even.
  return FromScaled(Int64(std::nearbyint(Value * 10000.0)));
}

String CurrToStr(Currency Value) {
  Int64 v = Value.Scaled();
  bool neg = v < 0;
  UInt64 a = neg ? UInt64(-v) : UInt64(v);
  // Works on the magnitude and adds the sign last. For example, scaled -12345 gives "1" with
  // fraction 2345, so the result is "-1.2345".
  String s = QString::number(a / 10000);
  UInt64 frac = a % 10000;
  if (frac) {
    String f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
    while (f.endsWith(u'0')) f.chop(1);
    s += FormatSettings().DecimalSeparator + f;
  }
  return neg ? u'-' + s : s;
}

bool TryStrToCurr(const String& S, Currency& Value) {
  double d;
  // 922337203685477 is about the largest Int64 divided by 10,000, so larger values are refused
  // rather than scaled out of range.
  if (!TryStrToFloat(S, d) || std::fabs(d) > 922337203685477.0) return false;
  Value = Currency::FromDouble(d);
  return true;
}

Currency StrToCurr(const String& S) {
  Currency c;
  if (!TryStrToCurr(S, c))
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(S));
  return c;
}
