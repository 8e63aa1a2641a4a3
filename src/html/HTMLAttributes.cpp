/*
 * Reads tags out of marked-up text. FindTagEnd finds a tag's closing ">", and SplitTag breaks the
 * tag body into a lower-case name and "name=value" entries that AttrValue and HasBareAttr query.
 * Attributes without "=" get generated names p1, p2 and so on, which IsBareName recognizes.
 * ReadHTMLColor and ApplyControlProperties turn attribute values into colours and published
 * property settings.
 */
#include "html/HTMLAttributes.h"

#include "platform/core/TypInfo.h"

namespace {
// Longer "tags" are text: looking further would make texts full of "<"
// quadratic.
constexpr int MaxTagLength = 8192;

bool IsBareName(const String& Name) {
  // Only "p" followed by at least one digit matches, e.g. "p12"; "p" alone or "px" does not.
  if (Name.size() < 2 || Name[0] != u'p') return false;
  for (int i = 1; i < Name.size(); ++i)
    if (!Name[i].isDigit()) return false;
  return true;
}
}  // namespace

int FindTagEnd(const String& Text, int From) {
  const int N = int(Text.size());
  // A start at or past the end, or on a space or another "<", means no tag.
  if (From >= N || Text[From] == u' ' || Text[From] == u'<') return -1;
  const int Limit = std::min(N, From + MaxTagLength);
  QChar Quote;
  bool AfterSpace = false;
  for (int i = From; i < Limit; ++i) {
    const QChar C = Text[i];
    // Inside quotes only the matching quotation mark counts; ">" and "<" there are text.
    if (!Quote.isNull()) {
      if (C == Quote) Quote = QChar();
      continue;
    }
    if (C == u'>') return i;
    if (C == u'<') return -1;
    // Quotation marks count only where an attribute value can begin.
    if ((C == u'"' || C == u'\'') && AfterSpace && i > From && Text[i - 1] == u'=') Quote = C;
    if (C == u' ') AfterSpace = true;
  }
  if (!Quote.isNull()) {
    // An unclosed quotation mark: the tag ends at the first ">".
    for (int i = From; i < Limit; ++i)
      if (Text[i] == u'>') return i;
  }
  return -1;
}

void SplitTag(const String& Body, String& Name, TStringList& Params) {
  const int N = int(Body.size());
  int Pos = 0;
  while (Pos < N && Body[Pos] != u' ' && Body[Pos] != u'\r' && Body[Pos] != u'\n' && Body[Pos] != u'\t')
    ++Pos;
  // The name ends at the first space, CR, LF or tab.
  Name = Body.left(Pos).toLower();
  int Bare = 0;
  if (Name.startsWith(QStringLiteral("~~"))) {
    // The body "~~abc x" gives the name "~~" and "p1=abc", and "x" then becomes "p2=x".
    Params.Add(QStringLiteral("p%1=").arg(++Bare) + Body.mid(2, Pos - 2));
    Name = QStringLiteral("~~");
  }
  while (Pos < N) {
    while (Pos < N && Body[Pos].isSpace()) ++Pos;
    if (Pos >= N) break;
    const int Start = Pos;
    while (Pos < N && !Body[Pos].isSpace() && Body[Pos] != u'=') ++Pos;
    const String AttrName = Body.mid(Start, Pos - Start).toLower();
    if (Pos < N && Body[Pos] == u'=') {
      ++Pos;
      String Value;
      if (Pos < N && (Body[Pos] == u'"' || Body[Pos] == u'\'')) {
        const QChar Quote = Body[Pos++];
        const int End = int(Body.indexOf(Quote, Pos));
        // A value whose closing quote is missing runs to the end of the body.
        const int Stop = End < 0 ? N : End;
        Value = Body.mid(Pos, Stop - Pos);
        Pos = End < 0 ? N : End + 1;
      } else {
        const int VStart = Pos;
        while (Pos < N && !Body[Pos].isSpace()) ++Pos;
        Value = Body.mid(VStart, Pos - VStart);
      }
      Params.Add(AttrName + u'=' + Value);
    } else {
      // A word such as "checked" in "input checked" is stored as "p1=checked".
      Params.Add(QStringLiteral("p%1=").arg(++Bare) + Body.mid(Start, Pos - Start));
    }
  }
}

String AttrValue(const TStringList& Params, const String& Name) {
  for (int i = 0; i < Params.Count(); ++i) {
    const String S = Params.Strings(i);
    // The first entry whose name equals Name exactly, compared case-sensitively, wins; the result
    // is empty when there is none.
    if (S.size() > Name.size() && S[Name.size()] == u'=' && S.startsWith(Name))
      return S.mid(Name.size() + 1);
  }
  return String();
}

bool HasBareAttr(const TStringList& Params, const String& Word) {
  for (int i = 0; i < Params.Count(); ++i)
    if (IsBareName(Params.Names(i)) &&
        Params.ValueFromIndex(i).compare(Word, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

bool ReadHTMLColor(const String& Value, TColor& Color) {
  const String V = Value.trimmed();
  if (V.startsWith(u'#')) {
    // Exactly six hex digits are needed, so "#fff" is refused and Color is left as it was.
    if (V.size() != 7) return false;
    bool Ok = false;
    const uint Rgb = V.mid(1).toUInt(&Ok, 16);
    if (!Ok) return false;
    // The high byte is red, the middle one green and the low one blue, e.g. "#102030" gives red
    // 0x10, green 0x20 and blue 0x30.
    Color = TColor(RGB(int(Rgb >> 16), int(Rgb >> 8), int(Rgb)));
    return true;
  }
  if (V.isEmpty()) return false;
  // "cl" is put in front unless the value already starts with it in any case, so "Red" and "clred"
  // are both looked up with it.
  const String Ident = V.startsWith(QStringLiteral("cl"), Qt::CaseInsensitive) ? V : QStringLiteral("cl") + V;
  return IdentToColor(Ident, Color);
}

void ApplyControlProperties(TObject* Control, const TStringList& Params) {
  for (int i = 0; i < Params.Count(); ++i) {
    const String Name = Params.Names(i);
    // These names and the bare words are never set as properties.
    if (Name == u"vclclass" || Name == u"width" || Name == u"height" || IsBareName(Name)) continue;
    String Value = Params.ValueFromIndex(i);
    // A leading "#" is dropped before the value is set.
    if (Value.startsWith(u'#')) Value.remove(0, 1);
    try {
      if (IsPublishedProp(Control, Name)) SetPropText(Control, Name, Value);
    } catch (...) {
      // An attribute the property cannot take is skipped, as an unknown one is.
    }
  }
}
