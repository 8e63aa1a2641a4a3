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

String TPyxHTMLData::GenerateHTML() const {
  String Out = QStringLiteral("<html>");
  for (const auto& P : FItems) {
    const TPyxHTMLItem& I = *P;
    switch (I.FItemType) {
      case hitChar: case hitSoftBreak:
        // Escaped, so that a run reading "<b>" stays text instead of turning bold.
        Out += EscapeHTMLText(I.FText);
        break;
      case hitBreak:
        Out += QStringLiteral("<br>\r\n");
        break;
      case hitInput:
        Out += static_cast<const TPyxHTMLInputItem&>(I).MarkUp() + QStringLiteral("\r\n");
        break;
      case hitControl:
        Out += static_cast<const TPyxHTMLControlItem&>(I).MarkUp() + QStringLiteral("\r\n");
        break;
      case hitVar:
        Out += QStringLiteral("<~~") + I.FVarName + QStringLiteral(">");
        break;
      default:
        break;
    }
  }
  return Out + QStringLiteral("</html>");
}
