/*
 * Turns stored values into text and back: binary blocks, shortest round-trip doubles with a "."
 * separator, and type inference for loaded text. Inference accepts a Boolean, integer, double or
 * binary block only when the text has that type's exact form, so integers and doubles must format
 * back to the same text. A text such as "007" or "1.50" therefore stays a string.
 */
#include "controls/VuIniFormat.h"

#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"

#include <QLocale>
#include <cmath>

namespace {

// This prefix and one blank open every binary block.
const String kBinaryMarker = QStringLiteral("5655");

// Only upper-case digits count, so "0xff" is not read as an integer and stays a string.
int HexDigit(QChar C) {
  if (C >= u'0' && C <= u'9') return C.unicode() - u'0';
  if (C >= u'A' && C <= u'F') return C.unicode() - u'A' + 10;
  return -1;
}

bool IsUpperHex(const String& Digits) {
  if (Digits.isEmpty()) return false;
  for (QChar C : Digits)
    if (HexDigit(C) < 0) return false;
  return true;
}

}  // namespace

String VuIniBinaryText(const QByteArray& Bytes) {
  // The count is hexadecimal, so two bytes 0x0A and 0xFF give the marker, then " 2 0A FF ", with a
  // trailing blank.
  String Text = kBinaryMarker + u' ' + QString::number(Bytes.size(), 16).toUpper() + u' ';
  Text.reserve(Text.size() + Bytes.size() * 3);
  for (char B : Bytes) Text += QStringLiteral("%1 ").arg(Byte(B), 2, 16, QChar(u'0')).toUpper();
  return Text;
}

bool VuIniParseBinaryText(const String& Text, QByteArray& Bytes) {
  if (!Text.startsWith(kBinaryMarker + u' ')) return false;
  qsizetype Pos = kBinaryMarker.size() + 1;
  const qsizetype CountEnd = Text.indexOf(u' ', Pos);
  if (CountEnd < 0) return false;
  const String CountText = Text.mid(Pos, CountEnd - Pos);
  // At most eight hex digits of count are accepted.
  if (!IsUpperHex(CountText) || CountText.size() > 8) return false;
  bool Ok = false;
  const qint64 Count = CountText.toLongLong(&Ok, 16);
  // Three characters per byte must be present before anything is allocated.
  if (!Ok || Count > (Text.size() - CountEnd - 1) / 3) return false;
  Pos = CountEnd + 1;
  // The length must match exactly: with count 2, exactly six characters must follow the count's
  // blank, so any extra text or a missing final blank fails.
  if (Text.size() - Pos != Count * 3) return false;
  QByteArray Result(qsizetype(Count), '\0');
  for (qsizetype I = 0; I < Count; ++I, Pos += 3) {
    int Hi = HexDigit(Text[Pos]), Lo = HexDigit(Text[Pos + 1]);
    // Text[Pos + 2] is in range because the exact-length check above has passed.
    if (Hi < 0 || Lo < 0 || Text[Pos + 2] != u' ') return false;
    Result[I] = char(Hi * 16 + Lo);
  }
  // Bytes is assigned only on success, so a failed parse leaves it unchanged.
  Bytes = Result;
  return true;
}

String VuIniDoubleText(double Value) {
  // QString::number ignores the locale, so 0.1 gives "0.1" and 1e20 gives "1e+20".
  return QString::number(Value, 'g', QLocale::FloatingPointShortest);
}

bool VuIniParseDouble(const String& Text, double& Value) {
  // The locale is built once, and RejectGroupSeparator makes "1,000" fail instead of reading as
  // 1000.
  static const QLocale Dotted = [] {
    QLocale L = QLocale::c();
    L.setNumberOptions(QLocale::RejectGroupSeparator);
    return L;
  }();
  bool Ok = false;
  double V = Dotted.toDouble(Text.trimmed(), &Ok);
  // Infinities and NaN are refused.
  if (!Ok || !std::isfinite(V)) return false;
  Value = V;
  return true;
}

String VuIniValueText(const TVuValueData& Data, bool Simple) {
  switch (Data.ValueType) {
    case evtBoolean:
      // Simple writes 1 or 0, which load back as integers, and ReadBool accepts integers.
      if (Simple) return Data.BoolValue ? QStringLiteral("1") : QStringLiteral("0");
      return Data.BoolValue ? QStringLiteral("True") : QStringLiteral("False");
    case evtInt: return IntToStr(Data.IntValue);
    case evtString: return Data.StrValue;
    case evtBinary: return VuIniBinaryText(Data.BinValue);
    case evtDouble: return VuIniDoubleText(Data.DoubleValue);
    case evtMultiString: return Data.MultiStrValue.join(sLineBreak);
    default: return String();
  }
}

TVuValueData VuIniInferValue(const String& Text) {
  TVuValueData Data;
  const String Upper = Text.toUpper();
  // Boolean words match in any case, so "true" and "TRUE" both load as Booleans.
  if (Upper == QLatin1String("TRUE") || Upper == QLatin1String("FALSE")) {
    Data.ValueType = evtBoolean;
    Data.BoolValue = Upper == QLatin1String("TRUE");
    return Data;
  }

  Integer Int = 0;
  // The round-trip check keeps "007" and "+5" as strings, because IntToStr does not reproduce
  // them.
  if (TryStrToInt(Text, Int) && IntToStr(Int) == Text) {
    Data.ValueType = evtInt;
    Data.IntValue = Int;
    return Data;
  }
  // Only a lower-case "0x" or a "$" prefix is recognised, so "0X1F" stays a string.
  const String Hex = Text.startsWith(QLatin1String("0x")) ? Text.mid(2)
                     : Text.startsWith(u'$')               ? Text.mid(1)
                                                           : String();
  // With at most eight digits, the value fits the unsigned 32-bit result of toUInt.
  if (IsUpperHex(Hex) && Hex.size() <= 8) {
    Data.ValueType = evtInt;
    Data.IntValue = Integer(Hex.toUInt(nullptr, 16));
    return Data;
  }

  const QChar Sep = FormatSettings().DecimalSeparator;
  double Dbl = 0;
  // The round trip keeps "1.50" a string, because the shortest form is "1.5".
  if (VuIniParseDouble(Text, Dbl) && VuIniDoubleText(Dbl) == Text) {
    Data.ValueType = evtDouble;
    Data.DoubleValue = Dbl;
    return Data;
  }
  // When the locale uses ',' as its separator, "1,5" becomes "1.5", loads as the double 1.5, and
  // is later saved as "1.5".
  if (Sep != u'.' && !Text.contains(u'.')) {
    String Dotted = Text;
    Dotted.replace(Sep, u'.');
    if (VuIniParseDouble(Dotted, Dbl) && VuIniDoubleText(Dbl) == Dotted) {
      Data.ValueType = evtDouble;
      Data.DoubleValue = Dbl;
      return Data;
    }
  }

  // The cheap prefix test comes before the full parse.
  if (Text.startsWith(kBinaryMarker) && VuIniParseBinaryText(Text, Data.BinValue)) {
    Data.ValueType = evtBinary;
    return Data;
  }

  Data.ValueType = evtString;
  Data.StrValue = Text;
  return Data;
}
