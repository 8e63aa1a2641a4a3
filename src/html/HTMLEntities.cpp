/*
 * Maps named and numeric character references to code points, and escapes text and attribute
 * values for writing mark-up back out. The named table is built once, on first use, from a few
 * fixed names plus the Latin-1 names taken in order. LookupHTMLEntity only reads that table.
 */
#include "html/HTMLEntities.h"

#include <QHash>

namespace {

// The Latin-1 names run from U+00A1 to U+00FF in code order.
const char* const Latin1Names[] = {
    "iexcl", "cent", "pound", "curren", "yen", "brvbar", "sect", "uml", "copy", "ordf", "laquo",
    "not", "shy", "reg", "macr", "deg", "plusmn", "sup2", "sup3", "acute", "micro", "para",
    "middot", "cedil", "sup1", "ordm", "raquo", "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc", "Atilde", "Auml", "Aring", "AElig", "Ccedil", "Egrave", "Eacute", "Ecirc",
    "Euml", "Igrave", "Iacute", "Icirc", "Iuml", "ETH", "Ntilde", "Ograve", "Oacute", "Ocirc",
    "Otilde", "Ouml", "times", "Oslash", "Ugrave", "Uacute", "Ucirc", "Uuml", "Yacute", "THORN",
    "szlig", "agrave", "aacute", "acirc", "atilde", "auml", "aring", "aelig", "ccedil", "egrave",
    "eacute", "ecirc", "euml", "igrave", "iacute", "icirc", "iuml", "eth", "ntilde", "ograve",
    "oacute", "ocirc", "otilde", "ouml", "divide", "oslash", "ugrave", "uacute", "ucirc", "uuml",
    "yacute", "thorn", "yuml"};
// The count ties the names to the Code++ loop below: with exactly 95 names, the last one lands on
// U+00FF.
static_assert(sizeof(Latin1Names) / sizeof(Latin1Names[0]) == 0xFF - 0xA1 + 1);

const QHash<String, char32_t>& EntityTable() {
  static const QHash<String, char32_t> Table = [] {
    QHash<String, char32_t> T;
    // "nbsp" reads as an ordinary space: the renderer has no glue between words.
    T.insert(QStringLiteral("nbsp"), U' ');
    T.insert(QStringLiteral("quot"), U'"');
    T.insert(QStringLiteral("amp"), U'&');
    T.insert(QStringLiteral("lt"), U'<');
    T.insert(QStringLiteral("gt"), U'>');
    char32_t Code = 0xA1;
    for (const char* Name : Latin1Names) T.insert(QString::fromLatin1(Name), Code++);
    T.insert(QStringLiteral("trade"), 0x2122);
    T.insert(QStringLiteral("euro"), 0x20AC);
    T.insert(QStringLiteral("tab"), U'\t');
    return T;
  }();
  return Table;
}

}  // namespace

bool LookupHTMLEntity(const String& Name, char32_t& Code) {
  const auto& T = EntityTable();
  auto It = T.constFind(Name);
  if (It == T.constEnd()) return false;
  Code = *It;
  return true;
}

bool DecodeHTMLNumber(const String& Digits, char32_t& Code) {
  if (Digits.isEmpty()) return false;
  char32_t Value = 0;
  for (QChar C : Digits) {
    if (C < u'0' || C > u'9') return false;
    Value = Value * 10 + char32_t(C.unicode() - u'0');
    // Checking after each digit keeps Value at most 0x10FFFF before the next multiply. It
    // therefore never passes about 11.2 million and cannot wrap a char32_t.
    if (Value > 0x10FFFF) return false;  // stops before the value can overflow
  }
  // Example: "65" yields U+0041, while "0" and "55296" (U+D800) are rejected.
  if (Value == 0 || (Value >= 0xD800 && Value <= 0xDFFF)) return false;
  Code = Value;
  return true;
}

String EscapeHTMLText(const String& Text, QChar& Prev) {
  String Out;
  Out.reserve(Text.size());
  for (QChar C : Text) {
    if (C == u'<') Out += QStringLiteral("&lt;");
    else if (C == u'>') Out += QStringLiteral("&gt;");
    else if (C == u'&') Out += QStringLiteral("&amp;");
    else if (C == u'\t') Out += QStringLiteral("&tab;");
    else if (C == u' ' && Prev == u' ') Out += QStringLiteral("&nbsp;");
    else Out += C;
    Prev = C;
  }
  return Out;
}

String QuoteHTMLAttr(const String& Text) {
  // Attribute values are read without references, so the quotation mark is
  // chosen to be one the value does not contain.
  if (!Text.contains(u'"')) return u'"' + Text + u'"';
  // When both marks are present, the double quotes are turned into single ones, so such a value
  // reads back with single quotes only.
  if (!Text.contains(u'\'')) return u'\'' + Text + u'\'';
  String Safe = Text;
  Safe.replace(u'"', u'\'');
  return u'"' + Safe + u'"';
}
