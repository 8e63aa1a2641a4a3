/*
 * Implements the text conversions and small helpers: a printf-like Format over typed argument
 * records, integer, float and boolean parsing and printing, ASCII and Unicode case handling and
 * comparison, and 1-based substring helpers. It also provides rounding arithmetic, a replaceable
 * millisecond tick counter and a seeded pseudo-random generator. Float text comes from the
 * floattext helpers and is then localised with the FormatSettings separators, while parsing
 * accepts only the configured decimal separator. The throwing variants raise EConvertError, the
 * Try forms return false, and the Def forms return the given default.
 */
#include "platform/core/SysUtils.h"

#include "platform/core/FloatText.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <cmath>
#include <limits>

namespace {

String ConvertErrorText(const String& Fmt) {
  return QStringLiteral("Format '%1' invalid or incompatible with argument").arg(Fmt);
}

// Decimal digits of |v| padded with zeros to at least MinDigits.
String PadDigits(String digits, int MinDigits) {
  while (digits.size() < MinDigits) digits.prepend(u'0');
  return digits;
}

String HexDigits(Int64 v) {
  // Negative values inside the Integer range print as their 32-bit pattern, so -1 gives FFFFFFFF.
  // A value below the Integer minimum prints all 16 digits of its 64-bit pattern.
  UInt64 u = (v < 0 && v >= std::numeric_limits<Integer>::min())
                 ? UInt64(std::uint32_t(Integer(v)))
                 : UInt64(v);
  return QString::number(u, 16).toUpper();
}

String CurrencyText(double Value, int Digits) {
  const TFormatSettings& fs = FormatSettings();
  String number = floattext::GroupThousands(floattext::Fixed(std::fabs(Value), Digits),
                                            fs.ThousandSeparator, fs.DecimalSeparator);
  String withSymbol;
  // CurrencyFormat places the symbol: 1 puts it after the number, 2 before it with a space, 3
  // after it with a space, and 0 or any other value before it with no space.
  switch (fs.CurrencyFormat) {
    case 1: withSymbol = number + fs.CurrencyString; break;
    case 2: withSymbol = fs.CurrencyString + u' ' + number; break;
    case 3: withSymbol = number + u' ' + fs.CurrencyString; break;
    default: withSymbol = fs.CurrencyString + number; break;
  }
  // The number above is built from the absolute value. A value counts as negative only if its
  // rounded fixed text still starts with '-', and the sign is then shown as parentheses when
  // NegCurrFormat is 0, or as a leading '-' otherwise.
  bool negative = Value < 0 && floattext::Fixed(Value, Digits).startsWith(u'-');
  if (!negative) return withSymbol;
  return fs.NegCurrFormat == 0 ? u'(' + withSymbol + u')' : u'-' + withSymbol;
}

}  // namespace

// Each specifier reads %[index:][-][width][.precision]type, where index, width and precision may
// be '*' taken from an integer argument, and "%%" gives one percent sign. Type letters match in
// either case. An unknown type or a wrong argument kind raises EConvertError that quotes the whole
// format.
String Format(const String& Fmt, TFormatArgs Args) {
  const TVarRec* args = Args.begin();
  const int argCount = int(Args.size());
  String out;
  out.reserve(Fmt.size() + 16);
  int argIndex = 0;
  const int n = Fmt.size();
  int i = 0;

  auto fail = [&]() -> void { throw EConvertError(ConvertErrorText(Fmt)); };
  // Arguments are taken in order from argIndex, which an explicit index resets. Running out of
  // arguments raises EConvertError.
  auto nextArg = [&]() -> const TVarRec& {
    if (argIndex >= argCount) fail();
    return args[argIndex++];
  };
  // Reads a number or "*" (taken from the arguments); -1 when absent.
  auto readNumber = [&]() -> int {
    if (i < n && Fmt[i] == u'*') {
      ++i;
      const TVarRec& a = nextArg();
      if (a.VType != TVarRec::vtInteger) fail();
      return int(a.VInteger);
    }
    if (i >= n || !Fmt[i].isDigit()) return -1;
    int v = 0;
    while (i < n && Fmt[i].isDigit()) {
      v = v * 10 + Fmt[i].digitValue();
      // Numbers above 100000 are rejected, which bounds widths, precisions and indexes.
      if (v > 100000) fail();
      ++i;
    }
    return v;
  };

  while (i < n) {
    QChar c = Fmt[i];
    if (c != u'%') {
      out += c;
      ++i;
      continue;
    }
    ++i;
    if (i >= n) fail();
    if (Fmt[i] == u'%') {
      out += u'%';
      ++i;
      continue;
    }
    bool leftJustify = false;
    int width = -1, prec = -1;
    int num = readNumber();
    // A number followed by ':' is an argument index, and later specifiers continue from there. For
    // example "%1:s" takes the second argument, and "%:s" means index 0.
    if (i < n && Fmt[i] == u':') {
      if (num < 0) num = 0;
      argIndex = num;
      ++i;
      num = -1;
    }
    // When no index was given, a number already read is the width; otherwise a '-' and then a
    // width may follow.
    if (num < 0) {
      if (i < n && Fmt[i] == u'-') {
        leftJustify = true;
        ++i;
      }
      width = readNumber();
    } else {
      width = num;
    }
    if (i < n && Fmt[i] == u'.') {
      ++i;
      prec = readNumber();
      // A '.' with no digits means precision 0.
      if (prec < 0) prec = 0;
    }
    if (i >= n) fail();
    QChar type = Fmt[i].toLower();
    ++i;
    const TVarRec& a = nextArg();
    String text;
    switch (type.unicode()) {
      case u'd':
      case u'u': {
        if (a.VType != TVarRec::vtInteger) fail();
        Int64 v = a.VInteger;
        // 'u' reinterprets a negative value as its 32-bit pattern, so -1 prints 4294967295.
        if (type == u'u' && v < 0) v = Int64(std::uint32_t(Integer(v)));
        // Negating through UInt64 keeps the Int64 minimum printable. Precision pads only the
        // digits, after the sign: "%.3d" of -7 gives -007.
        String digits = v < 0 ? QString::number(-(UInt64)v) : QString::number(v);
        text = (v < 0 ? QStringLiteral("-") : String()) + PadDigits(digits, prec);
        break;
      }
      case u'x':
        if (a.VType != TVarRec::vtInteger) fail();
        // Precision pads the hexadecimal digits with zeros.
        text = PadDigits(HexDigits(a.VInteger), prec);
        break;
      case u'e':
      case u'f':
      case u'g':
      case u'n':
      case u'm': {
        double v;
        // Float types require a float argument; an integer argument is not converted.
        if (a.VType == TVarRec::vtFloat) v = a.VFloat;
        else fail();
        QChar sep = FormatSettings().DecimalSeparator;
        if (type == u'e') {
          // With no precision given, e and g use 15 significant digits, f and n use 2 decimals,
          // and m uses CurrencyDecimals.
          text = floattext::Exponent(v, prec < 0 ? 15 : prec, 3);
        } else if (type == u'f') {
          text = floattext::Fixed(v, prec < 0 ? 2 : prec);
        } else if (type == u'g') {
          text = floattext::General(v, prec < 0 ? 15 : prec, 0);
        } else if (type == u'n') {
          text = floattext::GroupThousands(floattext::Fixed(v, prec < 0 ? 2 : prec),
                                           FormatSettings().ThousandSeparator, sep);
          sep = u'.';  // already localised
        } else {
          text = CurrencyText(v, prec < 0 ? FormatSettings().CurrencyDecimals : prec);
          sep = u'.';  // already localised
        }
        text = floattext::WithSeparator(text, sep);
        break;
      }
      case u's':
        if (a.VType != TVarRec::vtString && a.VType != TVarRec::vtChar) fail();
        text = a.VString;
        // For strings the precision is a maximum length: "%.2s" of "abc" gives "ab".
        if (prec >= 0 && text.size() > prec) text.truncate(prec);
        break;
      case u'p':
        if (a.VType != TVarRec::vtPointer) fail();
        // Pointers print as upper-case hexadecimal padded to two digits per pointer byte.
        text = PadDigits(QString::number(reinterpret_cast<quintptr>(a.VPointer), 16).toUpper(),
                         int(sizeof(void*) * 2));
        break;
      default:
        fail();
    }
    // Width pads with blanks, on the right when '-' was given, and longer text is never cut:
    // "%-4d" of 7 gives "7   ".
    if (width > text.size()) {
      String pad(width - text.size(), u' ');
      text = leftJustify ? text + pad : pad + text;
    }
    out += text;
  }
  return out;
}

// --- Integers ---------------------------------------------------------------

String IntToStr(Int64 Value) { return QString::number(Value); }

String IntToHex(Int64 Value, int Digits) {
  // Negative values print their 64-bit two's-complement pattern. Digits is a minimum:
  // IntToHex(255, 4) gives 00FF.
  String s = QString::number(UInt64(Value), 16).toUpper();
  while (s.size() < Digits) s.prepend(u'0');
  return s;
}

namespace {

// Classic Val: blanks, sign, "$"/"0x"/"x" hexadecimal, digits, nothing after.
bool ParseInteger(const String& S, Int64& Value, bool Is64) {
  int i = 0;
  const int n = S.size();
  while (i < n && S[i] == u' ') ++i;
  bool neg = false;
  // Only spaces are skipped before the sign, and nothing may follow the digits, not even blanks.
  if (i < n && (S[i] == u'+' || S[i] == u'-')) {
    neg = S[i] == u'-';
    ++i;
  }
  bool hex = false;
  if (i < n && S[i] == u'$') {
    hex = true;
    ++i;
  } else if (i + 1 < n && S[i] == u'0' && (S[i + 1] == u'x' || S[i + 1] == u'X')) {
    hex = true;
    i += 2;
  } else if (i < n && (S[i] == u'x' || S[i] == u'X')) {
    hex = true;
    ++i;
  }
  // A sign or prefix with no digits after it fails.
  if (i >= n) return false;
  UInt64 acc = 0;
  const UInt64 hexLimit = Is64 ? std::numeric_limits<UInt64>::max() : 0xFFFFFFFFull;
  // The decimal limit allows one more when the number is negative, so "-2147483648" is accepted
  // for Integer while "2147483648" is not.
  const UInt64 decLimit = Is64 ? UInt64(std::numeric_limits<Int64>::max()) + (neg ? 1 : 0)
                               : UInt64(std::numeric_limits<Integer>::max()) + (neg ? 1 : 0);
  for (; i < n; ++i) {
    int d;
    QChar c = S[i];
    if (c >= u'0' && c <= u'9') d = c.unicode() - u'0';
    else if (hex && c >= u'a' && c <= u'f') d = c.unicode() - u'a' + 10;
    else if (hex && c >= u'A' && c <= u'F') d = c.unicode() - u'A' + 10;
    else return false;
    if (hex) {
      // Rejects a shift that would push set bits out, which caps the significant digits at 8 for
      // Integer or 16 for Int64; leading zeros pass freely.
      if (acc > (hexLimit >> 4)) return false;
      acc = (acc << 4) | UInt64(d);
    } else {
      // Checks that acc * 10 + d stays within decLimit without overflowing.
      if (acc > (decLimit - d) / 10) return false;
      acc = acc * 10 + d;
    }
  }
  if (hex) {
    // Hexadecimal gives the bit pattern of the target width.
    Int64 v = Is64 ? Int64(acc) : Int64(Integer(std::uint32_t(acc)));
    // Example: "$FFFFFFFF" parsed for Integer gives -1, and a minus sign then negates that
    // pattern.
    Value = neg ? -v : v;
  } else {
    // Negation happens in unsigned arithmetic, so a magnitude one past the positive maximum maps
    // to the minimum value.
    Value = neg ? Int64(0 - acc) : Int64(acc);
  }
  return true;
}

}  // namespace

bool TryStrToInt(const String& S, Integer& Value) {
  Int64 v;
  if (!ParseInteger(S, v, false)) return false;
  // For decimal input the parse already kept the value inside the Integer limits, so this
  // narrowing is exact.
  Value = Integer(v);
  return true;
}

bool TryStrToInt64(const String& S, Int64& Value) { return ParseInteger(S, Value, true); }

Integer StrToInt(const String& S) {
  Integer v;
  if (!TryStrToInt(S, v))
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(S));
  return v;
}

Integer StrToIntDef(const String& S, Integer Default) {
  Integer v;
  return TryStrToInt(S, v) ? v : Default;
}

Int64 StrToInt64(const String& S) {
  Int64 v;
  if (!TryStrToInt64(S, v))
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(S));
  return v;
}

Int64 StrToInt64Def(const String& S, Int64 Default) {
  Int64 v;
  return TryStrToInt64(S, v) ? v : Default;
}

// --- Floats -----------------------------------------------------------------

String FloatToStr(double Value) {
  // Uses 15 significant digits, then swaps in the configured decimal separator.
  return floattext::WithSeparator(floattext::General(Value, 15, 0),
                                  FormatSettings().DecimalSeparator);
}

String FloatToStrF(double Value, TFloatFormat Fmt, int Precision, int Digits) {
  QChar sep = FormatSettings().DecimalSeparator;
  switch (Fmt) {
    case ffExponent:
      return floattext::WithSeparator(floattext::Exponent(Value, Precision, Digits), sep);
    case ffFixed:
      return floattext::WithSeparator(floattext::Fixed(Value, Digits), sep);
    case ffNumber:
      return floattext::GroupThousands(floattext::Fixed(Value, Digits),
                                       FormatSettings().ThousandSeparator, sep);
    case ffCurrency:
      return CurrencyText(Value, Digits);
    case ffGeneral:
    default:
      return floattext::WithSeparator(floattext::General(Value, Precision, Digits), sep);
  }
}

bool TryStrToFloat(const String& S, double& Value) {
  String t = S.trimmed();
  if (t.isEmpty()) return false;
  QChar sep = FormatSettings().DecimalSeparator;
  // Only the configured separator is a decimal point; a '.' is not, unless it is
  // the separator.
  String ascii;
  ascii.reserve(t.size());
  for (QChar c : t) {
    if (c == sep) ascii += u'.';
    else if (c == u'.') return false;
    else if (c.isDigit() || c == u'+' || c == u'-' || c == u'e' || c == u'E') ascii += c;
    else return false;
  }
  bool ok = false;
  double v = ascii.toDouble(&ok);  // QString::toDouble uses the C locale
  // Non-finite results are refused.
  if (!ok || !std::isfinite(v)) return false;
  Value = v;
  return true;
}

double StrToFloat(const String& S) {
  double v;
  if (!TryStrToFloat(S, v))
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(S));
  return v;
}

double StrToFloatDef(const String& S, double Default) {
  double v;
  return TryStrToFloat(S, v) ? v : Default;
}

// --- Booleans ---------------------------------------------------------------

String BoolToStr(bool Value, bool UseBoolStrs) {
  if (UseBoolStrs) return Value ? QStringLiteral("True") : QStringLiteral("False");
  // Without the word form, true is written as "-1", which TryStrToBool reads back as true.
  return Value ? QStringLiteral("-1") : QStringLiteral("0");
}

bool TryStrToBool(const String& S, bool& Value) {
  // The words are matched ignoring ASCII case. Any other text must be a number, and every non-zero
  // number is true: "-1" is true and "0" is false.
  if (SameText(S, QStringLiteral("True"))) {
    Value = true;
    return true;
  }
  if (SameText(S, QStringLiteral("False"))) {
    Value = false;
    return true;
  }
  double d;
  if (TryStrToFloat(S, d)) {
    Value = d != 0;
    return true;
  }
  return false;
}

bool StrToBool(const String& S) {
  bool v;
  if (!TryStrToBool(S, v))
    throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(S));
  return v;
}

bool StrToBoolDef(const String& S, bool Default) {
  bool v;
  return TryStrToBool(S, v) ? v : Default;
}

// --- Case and comparison ------------------------------------------------------

String UpperCase(const String& S) {
  String r = S;
  for (QChar& c : r)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
  return r;
}

String LowerCase(const String& S) {
  String r = S;
  for (QChar& c : r)
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
  return r;
}

String AnsiUpperCase(const String& S) { return S.toUpper(); }
String AnsiLowerCase(const String& S) { return S.toLower(); }
String WideUpperCase(const String& S) { return S.toUpper(); }
String WideLowerCase(const String& S) { return S.toLower(); }

int CompareStr(const String& A, const String& B) { return QString::compare(A, B); }

int CompareText(const String& A, const String& B) {
  const int n = std::min(A.size(), B.size());
  for (int i = 0; i < n; ++i) {
    ushort a = A[i].unicode(), b = B[i].unicode();
    if (a >= u'a' && a <= u'z') a -= 32;
    if (b >= u'a' && b <= u'z') b -= 32;
    // Only ASCII letters are folded to upper case. The result is the difference of the first
    // unequal code units, otherwise of the lengths, so "ab" against "ABC" gives -1.
    if (a != b) return int(a) - int(b);
  }
  return int(A.size()) - int(B.size());
}

bool SameText(const String& A, const String& B) {
  // Sizes are compared first, so strings of different lengths skip the loop.
  return A.size() == B.size() && CompareText(A, B) == 0;
}

int AnsiCompareStr(const String& A, const String& B) { return QString::localeAwareCompare(A, B); }

int AnsiCompareText(const String& A, const String& B) {
  // Case folding compares without building lower-cased copies: sorted string
  // lists call this for every comparison.
  return QString::compare(A, B, Qt::CaseInsensitive);
}

bool AnsiSameText(const String& A, const String& B) {
  return QString::compare(A, B, Qt::CaseInsensitive) == 0;
}

String TrimLeft(const String& S) {
  int i = 0;
  while (i < S.size() && S[i] <= u' ') ++i;
  return S.mid(i);
}

String TrimRight(const String& S) {
  int i = S.size();
  while (i > 0 && S[i - 1] <= u' ') --i;
  return S.left(i);
}

String Trim(const String& S) { return TrimLeft(TrimRight(S)); }

String QuotedStr(const String& S) {
  String r = S;
  // Embedded single quotes are doubled: it's becomes 'it''s'.
  r.replace(u'\'', QStringLiteral("''"));
  return u'\'' + r + u'\'';
}

String StringOfChar(QChar C, int Count) { return Count > 0 ? String(Count, C) : String(); }

int Pos(const String& Sub, const String& S) {
  // Positions are 1-based: 0 means not found, and an empty Sub also gives 0.
  if (Sub.isEmpty()) return 0;
  return S.indexOf(Sub) + 1;
}

String Copy(const String& S, int Index, int Count) {
  // Index is 1-based and clamped up to 1, so Copy("abcdef", 0, 3) gives "abc". An Index past the
  // end gives an empty string.
  if (Index < 1) Index = 1;
  if (Count <= 0 || Index > S.size()) return String();
  return S.mid(Index - 1, Count);
}

// --- Arithmetic ---------------------------------------------------------------

int MulDiv(int a, int b, int c) {
  // Returns -1 for a zero divisor.
  if (c == 0) return -1;
  Int64 p = Int64(a) * b;
  bool neg = (p < 0) != (c < 0);
  UInt64 ap = p < 0 ? UInt64(-p) : UInt64(p);
  UInt64 ac = c < 0 ? UInt64(-Int64(c)) : UInt64(c);
  // The product is computed in 64 bits and rounded half away from zero: MulDiv(5, 3, 2) is 15/2
  // and gives 8, while MulDiv(-5, 3, 2) gives -8.
  UInt64 q = (ap + ac / 2) / ac;
  // Results outside int give -1. The limit admits one more when the result is negative, so the int
  // minimum can be returned.
  if (q > UInt64(std::numeric_limits<int>::max()) + (neg ? 1 : 0)) return -1;
  return neg ? int(-Int64(q)) : int(q);
}

// nearbyint follows the current rounding mode. Under the default mode, halves go to the even
// neighbour, so Round(2.5) is 2.
Int64 Round(double Value) { return Int64(std::nearbyint(Value)); }
Int64 Trunc(double Value) { return Int64(std::trunc(Value)); }
double Frac(double Value) { return Value - std::trunc(Value); }

// --- Time and random numbers ----------------------------------------------------

namespace {
std::function<Cardinal()>& TickSource() {
  static std::function<Cardinal()> source;
  return source;
}
}  // namespace

Cardinal GetTickCount() {
  // An installed source takes over completely. Otherwise the count is milliseconds since the first
  // call that used the built-in timer, narrowed to Cardinal.
  if (TickSource()) return TickSource()();
  static QElapsedTimer timer = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return Cardinal(timer.elapsed());
}

// Passing an empty function restores the built-in timer.
void SetTickCountSource(std::function<Cardinal()> Source) { TickSource() = std::move(Source); }

Integer RandSeed = 0;

// The seed is the current number of milliseconds since the epoch, narrowed to Integer.
void Randomize() { RandSeed = Integer(QDateTime::currentMSecsSinceEpoch()); }

namespace {
std::uint32_t NextRandom() {
  // A linear congruential step modulo 2^32 over the unsigned view of RandSeed, so the same seed
  // always yields the same sequence.
  RandSeed = Integer(std::uint32_t(RandSeed) * 0x08088405u + 1u);
  return std::uint32_t(RandSeed);
}
}  // namespace

Integer Random(Integer Range) {
  std::uint32_t r = NextRandom();
  // The generator advances before the range check, so a call with Range 0 still consumes a value.
  if (Range <= 0) return 0;
  // Scales the 32-bit value into [0, Range) with a multiply and a shift: r = 2^31 and Range 10
  // give 5.
  return Integer((UInt64(r) * UInt64(Range)) >> 32);
}

// Divides by 2^32, so the result lies in [0, 1).
double Random() { return double(NextRandom()) / 4294967296.0; }
