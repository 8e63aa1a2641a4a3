// The data's text forms: plain text and mark-up that reads back.

#include "html/HTMLData.h"
#include "html/HTMLEntities.h"

String TPyxHTMLData::AsText() const {
  // Separators are held back until text follows, so that a text never ends
  // or begins with empty lines of its own making.
  String Out, Pending;
  auto Emit = [&](const String& Text) {
    if (Text.isEmpty()) return;
    if (!Out.isEmpty()) Out += Pending;
    Pending.clear();
    Out += Text;
  };
  for (const auto& P : FItems) {
    const TPyxHTMLItem& I = *P;
    switch (I.FItemType) {
      case hitChar: case hitVar: case hitSoftBreak:
        Emit(I.FText);
        break;
      case hitBreak:
        Pending += QStringLiteral("\r\n");
        break;
      case hitPara:
        if (Pending.size() < 4) Pending = QStringLiteral("\r\n\r\n");
        break;
      case hitLI:
        if (Pending.isEmpty()) Pending = QStringLiteral("\r\n");
        if (Out.isEmpty()) Pending.clear();
        Out += Pending;
        Pending.clear();
        Out += QStringLiteral("- ");
        break;
      case hitUL: case hitOL:
        if ((I.FBoolState & TPyxHTMLItem::bsClosingPara) && Pending.isEmpty())
          Pending = QStringLiteral("\r\n");
        break;
      default:
        break;
    }
  }
  return Out;
}

namespace {
bool IsPlainVarName(const String& Name) {
  if (Name.isEmpty()) return false;
  for (QChar C : Name)
    if (C.isSpace() || C == u'>' || C == u'<' || C == u'/' || C == u'"' || C == u'\'' || C == u'=') return false;
  return true;
}
}  // namespace

String TPyxHTMLData::GenerateHTML() const {
  String Out = QStringLiteral("<html>");
  QChar Prev;
  for (const auto& P : FItems) {
    const TPyxHTMLItem& I = *P;
    switch (I.FItemType) {
      case hitChar: case hitSoftBreak:
        // Escaped, so that a run reading "<b>" stays text instead of turning bold.
        Out += EscapeHTMLText(I.FText, Prev);
        break;
      case hitBreak:
        Out += QStringLiteral("<br>\r\n");
        Prev = QChar();
        break;
      case hitInput:
        Out += static_cast<const TPyxHTMLInputItem&>(I).MarkUp() + QStringLiteral("\r\n");
        break;
      case hitControl:
        Out += static_cast<const TPyxHTMLControlItem&>(I).MarkUp() + QStringLiteral("\r\n");
        break;
      case hitVar:
        // The name, not the value: read again, the text asks for the same variable.
        if (IsPlainVarName(I.FVarName))
          Out += QStringLiteral("<~~") + I.FVarName + QStringLiteral(">");
        else
          Out += QStringLiteral("<~~ name=") + QuoteHTMLAttr(I.FVarName) + QStringLiteral(">");
        // Read again, the variable is followed by a space of its own, which
        // the run's first space merges with.
        Prev = QChar();
        break;
      default:
        break;
    }
  }
  return Out + QStringLiteral("</html>");
}
