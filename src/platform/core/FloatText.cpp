/*
 * Formats doubles as text in three styles, fixed, general and exponent, with NaN and infinity
 * handled first. The C library supplies the raw digits: Fixed rounds that decimal text itself in
 * RoundDecimal, while General and Exponent get rounded significant digits from Digits. The decimal
 * point is always '.', and GroupThousands and WithSeparator swap in local separators afterwards.
 */
#include "platform/core/FloatText.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace floattext {
namespace {

// Rounds a plain decimal string ("-123.456789") to Digits decimals, halves up
// in magnitude.
std::string RoundDecimal(const std::string& s, int Digits) {
  bool neg = !s.empty() && s[0] == '-';
  std::string body = neg ? s.substr(1) : s;
  auto dot = body.find('.');
  std::string intPart = dot == std::string::npos ? body : body.substr(0, dot);
  std::string frac = dot == std::string::npos ? std::string() : body.substr(dot + 1);
  // Pads the fraction so that the digit deciding the rounding always exists.
  if (int(frac.size()) < Digits + 1) frac.append(Digits + 1 - frac.size(), '0');
  bool roundUp = frac[Digits] >= '5';
  std::string digits = intPart + frac.substr(0, Digits);
  // The carry runs leftward through the nines. For example, "1.995" at 2 decimals becomes "2.00",
  // and "9.99" at 1 decimal becomes "10.0".
  if (roundUp) {
    int i = int(digits.size()) - 1;
    while (i >= 0) {
      if (digits[i] == '9') {
        digits[i] = '0';
        --i;
      } else {
        ++digits[i];
        break;
      }
    }
    if (i < 0) digits.insert(digits.begin(), '1');
  }
  std::string ip = digits.substr(0, digits.size() - Digits);
  std::string fp = digits.substr(digits.size() - Digits);
  bool allZero = ip.find_first_not_of('0') == std::string::npos &&
                 fp.find_first_not_of('0') == std::string::npos;
  // A result of all zeros drops the sign, so "-0.001" at 2 decimals gives "0.00".
  std::string out = (neg && !allZero) ? "-" : "";
  out += ip.empty() ? "0" : ip;
  if (Digits > 0) out += "." + fp;
  return out;
}

// Significant digits and decimal exponent: Value = 0.d1d2d3... * 10^Exp.
void Digits(double Value, int Precision, std::string& digits, int& exp, bool& neg) {
  neg = std::signbit(Value) && Value != 0;
  double a = std::fabs(Value);
  if (a == 0) {
    digits = "0";
    exp = 1;
    return;
  }
  char buf[64];
  // "%.*e" with Precision-1 decimals yields Precision significant digits, already rounded by the C
  // library.
  std::snprintf(buf, sizeof buf, "%.*e", Precision - 1, a);
  std::string s(buf);
  auto e = s.find('e');
  std::string mant = s.substr(0, e);
  int e10 = std::stoi(s.substr(e + 1));
  digits.clear();
  for (char c : mant)
    if (c != '.') digits += c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // For example, 1234.5 at precision 15 gives digits "12345" and exp 4, meaning 0.12345 × 10^4.
  exp = e10 + 1;
}

String ExpText(int e, int ExpDigits, bool PlusSign) {
  String sign = e < 0 ? QStringLiteral("-") : (PlusSign ? QStringLiteral("+") : String());
  String n = QString::number(std::abs(e));
  while (n.size() < ExpDigits) n.prepend(u'0');
  return QStringLiteral("E") + sign + n;
}

}  // namespace

String Fixed(double Value, int Digits) {
  if (std::isnan(Value)) return QStringLiteral("NAN");
  if (std::isinf(Value)) return Value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  if (Digits < 0) Digits = 0;
  if (Digits > 18) Digits = 18;
  // Enough extra digits to see the value's own expansion past the rounding point.
  static thread_local char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", Digits + 20, Value);
  return QString::fromStdString(RoundDecimal(buf, Digits));
}

String General(double Value, int Precision, int ExpDigits) {
  if (std::isnan(Value)) return QStringLiteral("NAN");
  if (std::isinf(Value)) return Value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  if (Precision < 1) Precision = 1;
  if (Precision > 18) Precision = 18;
  std::string digits;
  int exp;
  bool neg;
  Digits(Value, Precision, digits, exp, neg);
  String out = neg ? QStringLiteral("-") : String();
  // Zero returns here, so negative zero prints as "0".
  if (Value == 0) return QStringLiteral("0");
  // Plain notation is used only for exponents from -4 up to Precision. At precision 15, 1e20 has
  // exp 21 and prints as "1E20" (before exponent padding), while 0.001 has exp -2 and prints as
  // "0.001".
  if (exp > Precision || exp < -4) {
    out += QChar(digits[0]);
    if (digits.size() > 1) out += u'.' + QString::fromStdString(digits.substr(1));
    return out + ExpText(exp - 1, ExpDigits, false);
  }
  if (exp <= 0) {
    out += QStringLiteral("0.") + String(-exp, u'0') + QString::fromStdString(digits);
  } else if (int(digits.size()) <= exp) {
    out += QString::fromStdString(digits) + String(exp - int(digits.size()), u'0');
  } else {
    out += QString::fromStdString(digits.substr(0, exp)) + u'.' +
           QString::fromStdString(digits.substr(exp));
  }
  return out;
}

String Exponent(double Value, int Precision, int ExpDigits) {
  if (std::isnan(Value)) return QStringLiteral("NAN");
  if (std::isinf(Value)) return Value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  if (Precision < 1) Precision = 1;
  if (Precision > 18) Precision = 18;
  std::string digits;
  int exp;
  bool neg;
  Digits(Value, Precision, digits, exp, neg);
  // Pads back the trailing zeros that Digits removed. 1500 at precision 3 and 2 exponent digits
  // gives "1.50E+03".
  digits.append(Precision - digits.size(), '0');
  String out = neg ? QStringLiteral("-") : String();
  out += QChar(digits[0]);
  if (Precision > 1) out += u'.' + QString::fromStdString(digits.substr(1));
  // Zero always gets exponent 0 with a plus sign.
  return out + ExpText(Value == 0 ? 0 : exp - 1, ExpDigits, true);
}

String GroupThousands(const String& Number, QChar Thousand, QChar Decimal) {
  int start = Number.startsWith(u'-') ? 1 : 0;
  int dot = Number.indexOf(u'.');
  int end = dot < 0 ? Number.size() : dot;
  String out = WithSeparator(Number, Decimal);
  // Inserts from the right of the integer part, so earlier positions stay valid. The loop stops
  // before a leading '-'. "-1234567.5" becomes "-1,234,567.5".
  for (int i = end - 3; i > start; i -= 3) out.insert(i, Thousand);
  return out;
}

String WithSeparator(String Number, QChar Separator) {
  // Only '.' is replaced, one character for one, so positions in the string do not change.
  if (Separator != u'.') Number.replace(u'.', Separator);
  return Number;
}

}  // namespace floattext
