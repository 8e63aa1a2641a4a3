/*
 * Turns a text in the HTML dialect into the data's flat item list: character runs, tabs, images,
 * inputs, controls, variables, rules and indent gaps, with each line led by a break item. Parse
 * walks the characters and collects plain text in FRun with an estimated width. A tag, tab, break
 * or font change turns FRun into an item through FlushRun. With AutoWrap, every added character is
 * checked against FMaxWidth, and Wrap inserts soft breaks. Font, link and list settings live on
 * stacks capped by html_limits::MaxNesting; overflow counters absorb the tags beyond the cap.
 * After the walk, Parse makes sure the list opens with a paragraph break.
 */
#include "html/HTMLParser.h"

#include "html/HTMLAttributes.h"
#include "html/HTMLControlHost.h"
#include "html/HTMLEntities.h"
#include "html/HTMLRender.h"
#include "platform/core/SysUtils.h"
#include "platform/graphics/Picture.h"

#include <QHash>

namespace {

// Several tag names share one kind; "b", "strong" and "big" are all tkBold, and StyleTag tells the
// style kinds apart again by name.
enum TTagKind {
  tkSub, tkSup, tkBold, tkItalic, tkBoldItalic, tkStrike, tkUnderline, tkUL, tkOL, tkLI, tkP,
  tkBR, tkInd, tkImg, tkA, tkHR, tkFont, tkInput, tkControl, tkVar, tkHtml
};

// Built once on first use and shared by every parser. Keys are lower case and the lookup is exact.
const QHash<String, TTagKind>& TagTable() {
  static const QHash<String, TTagKind> T = {
      {QStringLiteral("sub"), tkSub},       {QStringLiteral("sup"), tkSup},
      {QStringLiteral("b"), tkBold},        {QStringLiteral("strong"), tkBold},
      {QStringLiteral("big"), tkBold},      {QStringLiteral("i"), tkItalic},
      {QStringLiteral("em"), tkItalic},     {QStringLiteral("var"), tkBoldItalic},
      {QStringLiteral("cite"), tkBoldItalic}, {QStringLiteral("strikeout"), tkStrike},
      {QStringLiteral("s"), tkStrike},      {QStringLiteral("u"), tkUnderline},
      {QStringLiteral("ul"), tkUL},         {QStringLiteral("ol"), tkOL},
      {QStringLiteral("li"), tkLI},         {QStringLiteral("p"), tkP},
      {QStringLiteral("br"), tkBR},         {QStringLiteral("ind"), tkInd},
      {QStringLiteral("img"), tkImg},       {QStringLiteral("a"), tkA},
      {QStringLiteral("hr"), tkHR},         {QStringLiteral("font"), tkFont},
      {QStringLiteral("input"), tkInput},   {QStringLiteral("control"), tkControl},
      {QStringLiteral("~~"), tkVar},        {QStringLiteral("html"), tkHtml}};
  return T;
}

// A reference name or number is short; looking further for its ";" would
// make a text full of ampersands quadratic.
constexpr int MaxReferenceLength = 32;

// Keeps attribute and picture sizes within 0..MaxAttrSize. A negative width becomes 0, and an
// oversized one stops at the limit.
int Clamp(Int64 V) { return int(std::clamp<Int64>(V, 0, html_limits::MaxAttrSize)); }

}  // namespace

THTMLParser::THTMLParser(TPyxHTMLRender& Render, TPyxHTMLData& Data, THTMLMeasurer& Measurer,
                         bool AutoWrap)
    : FRender(Render), FData(Data), FMeasurer(Measurer), FAutoWrap(AutoWrap),
      FMaxWidth(Data.MaxWidth()) {
  FFont.Face = Data.DefaultFont();
  FFont.Height = Data.DefaultHeight();
  FFont.Style = Data.DefaultStyle();
  FFont.Color = Data.DefaultColor();
  FFont.BgColor = Data.DefaultBgColor();
}

void THTMLParser::Parse(const String& Text) {
  const int N = int(Text.size());
  int Pos = 0;
  while (Pos < N) {
    const QChar C = Text[Pos];
    if (C == u'<') {
      Pos = ReadTag(Text, Pos);
    } else if (C == u'&') {
      Pos = ReadReference(Text, Pos);
    } else if (C == u'\r' || C == u'\n') {
      // Line breaks come only from tags; a line feed alone is treated like
      // the pair, so texts with either convention read the same.
      ++Pos;
    } else if (C == u' ') {
      // Passing false collapses a space that directly follows another space in the current run.
      AppendSpace(false);
      ++Pos;
    } else if (C == u'\t') {
      AppendTab();
      ++Pos;
    } else if (C.isHighSurrogate() && Pos + 1 < N && Text[Pos + 1].isLowSurrogate()) {
      AppendChar(Text.mid(Pos, 2));
      Pos += 2;
    } else {
      AppendChar(String(C));
      ++Pos;
    }
  }
  // The last run must become an item before the trailing soft break is checked.
  FlushRun();
  auto& Items = FData.Items();
  // A wrap at the very end (a space that overflowed) leaves an empty line.
  if (!Items.empty() && Items.back()->FItemType == hitSoftBreak) Items.pop_back();
  // Layout reads each line's first item as its break. A text that does not open with a paragraph
  // gets one. The swap lets FillFont use the data's default face, height and style, together with
  // TFontState's default colors and no link, sub or super. The second swap restores the font in
  // force.
  if (Items.empty() || Items.front()->FItemType != hitPara) {
    auto Para = std::make_unique<TPyxHTMLBreakItem>(&FData, hitPara);
    TFontState Defaults;
    Defaults.Face = FData.DefaultFont();
    Defaults.Height = FData.DefaultHeight();
    Defaults.Style = FData.DefaultStyle();
    std::swap(FFont, Defaults);
    FillFont(*Para);
    std::swap(FFont, Defaults);
    Items.insert(Items.begin(), std::move(Para));
  }
}

// --- Characters ---------------------------------------------------------------------

int THTMLParser::ReadReference(const String& Text, int Pos) {
  const int N = int(Text.size());
  // Scanning stops at the first ";" or delimiter, or after about MaxReferenceLength characters.
  int End = Pos + 1;
  while (End < N && End - Pos <= MaxReferenceLength) {
    const QChar C = Text[End];
    if (C == u';' || C == u' ' || C == u'<' || C == u'&' || C == u'\r' || C == u'\n' || C == u'\t')
      break;
    ++End;
  }
  // With no ";" in reach, or an empty name as in "&;", the "&" is plain text, and reading resumes
  // right after it, so "a & b" stays as written.
  if (End >= N || Text[End] != u';' || End == Pos + 1) {
    AppendChar(QStringLiteral("&"));
    return Pos + 1;
  }
  const String Name = Text.mid(Pos + 1, End - Pos - 1);
  char32_t Code = 0;
  if (Name.startsWith(u'#')) {
    // An unreadable number reads as a space.
    if (!DecodeHTMLNumber(Name.mid(1), Code) || Code == U' ' || Code < 0x20) {
      if (Code == U'\t') AppendTab();
      else AppendSpace(false);
    } else {
      AppendChar(QString::fromUcs4(&Code, 1));
    }
  } else if (LookupHTMLEntity(Name, Code)) {
    if (Code == U'\t') AppendTab();
    else if (Name == u"nbsp") AppendSpace(true);
    else AppendChar(QString::fromUcs4(&Code, 1));
  }
  return End + 1;
}

void THTMLParser::AppendSpace(bool Always) {
  // Collapsing looks only at the current run, so a space after a flushed run or an item is still
  // added.
  if (!Always && FRun.endsWith(u' ')) return;
  AppendChar(QStringLiteral(" "));
}

void THTMLParser::AppendTab() {
  // BeforeContent runs first so that a pending line after a rule comes before the tab. FlushRun
  // makes FLineWidth include the text before the tab.
  BeforeContent();
  FlushRun();
  const int TabWidth = FData.HTMLTabWidth();
  // A tab width of 0 (or less) means no tab stops: the tab is an empty gap.
  const Int64 Offset = FLineWidth - LineIndent();
  // Stops count from the line's indent. With TabWidth 40, indent 20 and line width 70, the offset
  // is 50, 50 % 40 is 10, and the tab is 30 wide, ending 80 past the indent.
  const int Width = TabWidth > 0 ? int(TabWidth - (Offset % TabWidth)) : 0;
  auto Tab = std::make_unique<TPyxHTMLItem>(&FData, hitChar);
  FillFont(*Tab);
  Tab->FText = QStringLiteral("\t");
  Tab->FTWidth = Width;
  Tab->FWidth = Width;
  AddItem(std::move(Tab));
}

void THTMLParser::AppendChar(const String& Char) {
  BeforeContent();
  FRun += Char;
  // FRunWidth is a sum of single advances, and the run is measured whole only when the sum would
  // overflow.
  FRunWidth += FMeasurer.CharWidth(RunFont(), Char);
  // FLineWidth counts only flushed items of this line, so the test adds the run to it before
  // comparing with FMaxWidth.
  if (FAutoWrap && FLineWidth + FRunWidth > FMaxWidth) {
    // The estimate adds single advances; check with the whole run before
    // deciding, since kerning can make the run narrower.
    FRunWidth = FMeasurer.TextWidth(RunFont(), FRun);
    if (FLineWidth + FRunWidth > FMaxWidth) Wrap(Char);
  }
}

void THTMLParser::Wrap(const String& Added) {
  // Each pass either ends the loop or moves strictly less text to a new
  // line, so wrapping always makes progress; a line keeps at least one
  // character even when that character or the indent is wider than the line.
  for (;;) {
    if (FLineWidth + FRunWidth <= FMaxWidth) return;
    String Moved;
    String Swallowed;
    // An overflowing space is cut from the run and stored in the soft break, and the new line
    // starts empty.
    if (Added == u" " && FRun.endsWith(u' ')) {
      // The space that overflowed ends the line; the break keeps it for the
      // plain text. Alone on its line it stays, as any single character does.
      if (FLineItems == 0 && FRun.size() == 1) return;
      FRun.chop(1);
      Swallowed = QStringLiteral(" ");
    } else if (const int Space = int(FRun.lastIndexOf(u' ')); Space >= 0) {
      Moved = FRun.mid(Space + 1);
      FRun.truncate(Space + 1);
    } else if (FLineItems == 0) {
      if (FRun.size() <= Added.size()) return;
      Moved = Added;
      FRun.chop(Added.size());
    } else {
      Moved = FRun;
      FRun.clear();
    }
    // AddBreak flushes what is left of the run as the old line's last item. The moved text then
    // becomes the new run, measured exactly.
    auto* Soft = AddBreak(hitSoftBreak);
    Soft->FText = Swallowed;
    FRun = Moved;
    FRunWidth = FMeasurer.TextWidth(RunFont(), FRun);
    // After a swallowed space the new run is empty and cannot overflow, so the loop ends.
    if (!Swallowed.isEmpty()) return;
  }
}

// --- Items ----------------------------------------------------------------------------------

int THTMLParser::RunFont() {
  // A probe item filled from FFont gets the same index ItemFont will give the run's own item. The
  // cached index is dropped by SetFontState and FontTag.
  if (FRunFont < 0) {
    TPyxHTMLItem Probe(&FData, hitChar);
    FillFont(Probe);
    FRunFont = FMeasurer.ItemFont(Probe, FData);
  }
  return FRunFont;
}

void THTMLParser::FillFont(TPyxHTMLItem& Item) const {
  Item.FFontRef = FFont.Face;
  Item.FontHeight = FFont.Height;
  Item.FontStyle = FFont.Style;
  Item.FontColor = FFont.Color;
  Item.FontBgColor = FFont.BgColor;
  Item.FFntCnt = FFont.FntCnt;
  Item.FLinkRef = FFont.LinkRef;
  Item.SetBoolBit(TPyxHTMLItem::bsLink, FFont.Link);
  Item.SetBoolBit(TPyxHTMLItem::bsSub, FFont.Sub);
  Item.SetBoolBit(TPyxHTMLItem::bsSuper, FFont.Super);
}

void THTMLParser::SetFontState(const TFontState& State) {
  // Flushing first keeps the text read so far in the old settings.
  FlushRun();
  FFont = State;
  FRunFont = -1;
}

void THTMLParser::FlushRun() {
  if (FRun.isEmpty()) return;
  auto Run = std::make_unique<TPyxHTMLItem>(&FData, hitChar);
  FillFont(*Run);
  Run->FText = FRun;
  // The exact width replaces the per-character estimate.
  Run->FTWidth = FMeasurer.TextWidth(RunFont(), FRun);
  Run->FWidth = Run->FTWidth;
  FRun.clear();
  FRunWidth = 0;
  AddItem(std::move(Run));
}

void THTMLParser::AddItem(std::unique_ptr<TPyxHTMLItem> Item) {
  // An absolute indent places the next item at LineIndent plus its width and discards the widths
  // before it, as ForEachHTMLLineItem does when it resets its running sum.
  if (Item->FItemType == hitIndent && Item->IsAbsolutePos())
    FLineWidth = LineIndent() + Int64(Item->FWidth);
  else
    FLineWidth += Item->FWidth;
  ++FLineItems;
  FData.Items().push_back(std::move(Item));
}

// RuleTag sets FNeedBreak so the first content after a rule starts a new line. Tags that make
// their own break clear the flag instead.
void THTMLParser::BeforeContent() {
  if (FNeedBreak) {
    FNeedBreak = false;
    AddBreak(hitBreak);
  }
}

TPyxHTMLBreakItem* THTMLParser::AddBreak(TPyxHTMLItemType Type) {
  auto& Items = FData.Items();
  // Applies only to a hard break on an empty line whose break is a soft one, with a run of nothing
  // but spaces.
  if (Type != hitSoftBreak && FLineItems == 0 && FHasBreak &&
      Items[FLastBreak]->FItemType == hitSoftBreak && FRun.trimmed().isEmpty()) {
    // A wrap that left only spaces on its line would show as an empty line
    // before the new break: drop both.
    FRun.clear();
    Items.erase(Items.begin() + Int64(FLastBreak));
    FHasBreak = false;
    // After the erase, the current break is found again by searching back for the nearest break
    // item.
    for (size_t i = Items.size(); i-- > 0;)
      if (Items[i]->IsBreak()) {
        FLastBreak = i;
        FHasBreak = true;
        break;
      }
  }
  FlushRun();
  auto Break = std::make_unique<TPyxHTMLBreakItem>(&FData, Type);
  FillFont(*Break);
  // Break items take the face, size and colors, but never link, subscript or superscript state.
  Break->FBoolState &= ~(TPyxHTMLItem::bsLink | TPyxHTMLItem::bsSub | TPyxHTMLItem::bsSuper);
  Break->FLinkRef.clear();
  if (Type == hitSoftBreak && FHasBreak) {
    // A wrapped line continues the alignment, indent and list of its line.
    const auto& Prev = static_cast<const TPyxHTMLBreakItem&>(*Items[FLastBreak]);
    // Copies the low 16 bits of the previous break's params, with its indent and list level.
    Break->FParams = Prev.FParams & 0xFFFF;
    Break->FIndent = Prev.FIndent;
    Break->FListLevel = Prev.FListLevel;
  } else {
    Break->SetAlignment(FAlign);
    Break->FIndent = LineIndent();
    Break->FListLevel = int(FLists.size());
  }
  TPyxHTMLBreakItem* Result = Break.get();
  Items.push_back(std::move(Break));
  // Every new break becomes the current line's: the item count resets and the width restarts at
  // the break's indent.
  FLastBreak = Items.size() - 1;
  FHasBreak = true;
  FLineItems = 0;
  FLineWidth = Result->FIndent;
  return Result;
}

// --- Tags -----------------------------------------------------------------------------------

int THTMLParser::ReadTag(const String& Text, int Pos) {
  const int N = int(Text.size());
  // A comment is skipped through its "-->", and the search starts after "<!--". An unclosed
  // comment swallows the rest of the text.
  if (QStringView(Text).mid(Pos + 1, 3) == u"!--") {
    const int End = int(Text.indexOf(QStringLiteral("-->"), Pos + 4));
    return End < 0 ? N : End + 3;
  }
  const int End = FindTagEnd(Text, Pos + 1);
  if (End < 0) {
    // A "<" that opens no tag is text ("a < b").
    AppendChar(QStringLiteral("<"));
    return Pos + 1;
  }
  const String Body = Text.mid(Pos + 1, End - Pos - 1);
  String Name;
  // One list serves every tag: a text of short cells has many tags.
  FParams.Clear();
  SplitTag(Body, Name, FParams);
  // A slash anywhere in the name marks a closing tag and is then removed.
  const bool Closing = Name.contains(u'/');
  Name.remove(u'/');
  HandleTag(Name, Closing, FParams);
  return End + 1;
}

void THTMLParser::HandleTag(String Name, bool Closing, TStringList& Params) {
  const auto& Table = TagTable();
  if (FRender.OnTagFound) {
    TPyxHTMLItem* Current = FData.Items().empty() ? nullptr : FData.Items().back().get();
    // The handler sees the name as written, the last item or null, and whether the table knows the
    // name. Only on this path is the name lowered before lookup.
    FRender.OnTagFound(&FRender, Name, Current, &Params, Closing, Table.contains(Name));
    Name = Name.toLower();
  }
  auto It = Table.constFind(Name);
  if (It == Table.constEnd()) return;
  switch (*It) {
    case tkSub: case tkSup: case tkBold: case tkItalic: case tkBoldItalic: case tkStrike:
    case tkUnderline:
      StyleTag(Name, Closing);
      break;
    case tkUL: ListTag(false, Closing); break;
    case tkOL: ListTag(true, Closing); break;
    case tkLI: if (!Closing) ListItemTag(); break;
    case tkP: ParagraphTag(Closing, Params); break;
    case tkBR:
      // A "br" cancels a pending break after a rule, so the two do not make two lines.
      FNeedBreak = false;
      AddBreak(hitBreak);
      break;
    case tkInd: if (!Closing) IndentTag(Params); break;
    case tkImg: if (!Closing) ImageTag(Params); break;
    case tkA: LinkTag(Closing, Params); break;
    case tkHR: if (!Closing) RuleTag(Params); break;
    case tkFont: FontTag(Closing, Params); break;
    case tkInput: if (!Closing) InputTag(Params); break;
    case tkControl: if (!Closing) ControlTag(Params); break;
    case tkVar: if (!Closing) VariableTag(Params); break;
    case tkHtml: break;
  }
}

void THTMLParser::StyleTag(const String& Name, bool Closing) {
  // Works on a copy so that SetFontState can flush the run in the old settings before the change.
  TFontState S = FFont;
  const auto Switch = [&](TFontStyle Style) {
    if (!Closing) S.Style += Style;
    // A style that belongs to the defaults stays on.
    else if (!FData.DefaultStyle().Contains(Style)) S.Style -= Style;
  };
  // Exact names are checked first, then the first letter. "big" falls under b, and "strikeout" and
  // "s" under s. A closing tag clears the flag rather than restoring an earlier state.
  const QChar C = Name[0];
  if (Name == u"sub") S.Sub = !Closing;
  else if (Name == u"sup") S.Super = !Closing;
  else if (Name == u"var" || Name == u"cite") { Switch(fsBold); Switch(fsItalic); }
  else if (C == u'b' || Name == u"strong") Switch(fsBold);
  else if (C == u'i' || Name == u"em") Switch(fsItalic);
  else if (C == u's') Switch(fsStrikeOut);
  else if (C == u'u') Switch(fsUnderline);
  SetFontState(S);
}

void THTMLParser::FontTag(bool Closing, const TStringList& Params) {
  if (Closing) {
    // Closing tags first pay off the overflow count, so the tags that were never pushed leave the
    // stack untouched.
    if (FFontOverflow > 0) {
      --FFontOverflow;
    } else if (!FFontStack.empty()) {
      // An unmatched "/font" finds the stack at its base and changes nothing.
      SetFontState(FFontStack.back());
      FFontStack.pop_back();
    }
    return;
  }
  // Beyond MaxNesting the font is not saved, and the settings still change below.
  if (int(FFontStack.size()) < html_limits::MaxNesting) FFontStack.push_back(FFont);
  else ++FFontOverflow;
  TFontState S = FFont;
  // Same state: this only flushes the run and resets the cached font index.
  SetFontState(S);  // ends the run in the old settings
  String Face = AttrValue(Params, QStringLiteral("face"));
  if (Face.isEmpty()) Face = AttrValue(Params, QStringLiteral("name"));
  if (!Face.isEmpty()) FFont.Face = Face;
  if (const String Size = AttrValue(Params, QStringLiteral("size")); !Size.isEmpty())
    ApplyFontSize(Size);
  bool ColorSet = false;
  if (const String V = AttrValue(Params, QStringLiteral("color")); !V.isEmpty())
    ColorSet |= ReadHTMLColor(V, FFont.Color);
  String Bg = AttrValue(Params, QStringLiteral("bgcolor"));
  if (Bg.isEmpty()) Bg = AttrValue(Params, QStringLiteral("background"));
  if (!Bg.isEmpty()) ColorSet |= ReadHTMLColor(Bg, FFont.BgColor);
  // FntCnt increments only when a color or background actually parses.
  if (ColorSet) ++FFont.FntCnt;
  FRunFont = -1;
}

void THTMLParser::ApplyFontSize(const String& Value) {
  // The result takes the current height's sign; a height of zero or less gives a negative one.
  const int Sign = FFont.Height > 0 ? 1 : -1;
  const int Base = std::abs(FData.DefaultHeight());
  Int64 Height;
  String V = Value.trimmed();
  int N = 0;
  if (V.startsWith(u'+') || V.startsWith(u'-')) {
    if (!TryStrToInt(V.mid(V.startsWith(u'+') ? 1 : 0), N)) return;
    // Relative sizes are points over the default. With Base 11 and 96 ppi, "+2" gives 11 + 192/72
    // = 13 and "-2" gives 9.
    Height = Base + Int64(N) * FMeasurer.PixelsPerInch() / 72;
  } else {
    const bool Px = V.endsWith(QStringLiteral("px"), Qt::CaseInsensitive);
    if (Px) V.chop(2);
    if (!TryStrToInt(V, N)) return;
    // Plain 1 to 9 steps by 5 from the base, so "3" gives 26. "14px", "0" or "12" are taken as
    // pixels. The result is clamped to 1..MaxFontHeight.
    Height = (Px || N < 1 || N > 9) ? Int64(N) : Base + 5 * Int64(N);
  }
  FFont.Height = Sign * int(std::clamp<Int64>(Height, 1, html_limits::MaxFontHeight));
}

void THTMLParser::LinkTag(bool Closing, const TStringList& Params) {
  if (Closing) {
    // "/a" returns to the settings from before the link.
    if (!FLinkStack.empty()) {
      SetFontState(FLinkStack.back());
      FLinkStack.pop_back();
    } else if (FFont.Link) {
      TFontState S = FFont;
      S.Link = false;
      S.LinkRef.clear();
      S.Color = FData.DefaultColor();
      S.Style = FData.DefaultStyle();
      SetFontState(S);
    }
    return;
  }
  // A link inside a link replaces it rather than nesting.
  if (!FFont.Link) FLinkStack.push_back(FFont);
  TFontState S = FFont;
  S.Link = true;
  S.LinkRef = AttrValue(Params, QStringLiteral("href"));
  // clNone unless a color attribute parses.
  S.Color = clNone;
  if (const String V = AttrValue(Params, QStringLiteral("color")); !V.isEmpty()) {
    TColor C = clNone;
    if (ReadHTMLColor(V, C)) S.Color = C;
  }
  SetFontState(S);
}

void THTMLParser::ListTag(bool Ordered, bool Closing) {
  if (!Closing) {
    // Levels beyond MaxNesting only count, and their closing tags consume the count.
    if (int(FLists.size()) >= html_limits::MaxNesting) {
      ++FListOverflow;
      return;
    }
    FLists.push_back({Ordered, 0, FListIndent});
    // The indent grows by the widest character of the font in force at the tag. With MaxCharWidth
    // 12, two levels indent by 24. The list break made next already carries it.
    FListIndent += FMeasurer.Info(RunFont()).MaxCharWidth;
    FNeedBreak = false;
    AddBreak(Ordered ? hitOL : hitUL);
    return;
  }
  if (FListOverflow > 0) {
    --FListOverflow;
    return;
  }
  if (FLists.empty()) return;
  // The closing break uses the restored indent and is marked as closing a paragraph.
  FListIndent = FLists.back().IndentBefore;
  FLists.pop_back();
  FNeedBreak = false;
  AddBreak(Ordered ? hitOL : hitUL)->FBoolState |= TPyxHTMLItem::bsClosingPara;
}

void THTMLParser::ListItemTag() {
  int Number = -1;
  // Numbers count from 1 per ordered level. -1 is used in unordered lists and outside any list.
  if (!FLists.empty() && FLists.back().Ordered) Number = ++FLists.back().Counter;
  FNeedBreak = false;
  AddBreak(hitLI)->FListItemN = Number;
}

void THTMLParser::ParagraphTag(bool Closing, const TStringList& Params) {
  auto& Items = FData.Items();
  // True when nothing follows the current paragraph break on its line.
  const bool AfterPara = LineIsEmpty() && FHasBreak && Items[FLastBreak]->FItemType == hitPara;
  int Align = 0;
  if (!Closing) {
    const String A = AttrValue(Params, QStringLiteral("align")).toLower();
    Align = A == u"center" ? 1 : A == u"right" ? 2 : 0;
    // A closing "p" resets both indent and alignment to 0.
    FParaIndent = Clamp(StrToIntDef(AttrValue(Params, QStringLiteral("indent")), 0));
  } else {
    FParaIndent = 0;
  }
  FAlign = Align;
  FNeedBreak = false;
  if (AfterPara) {
    auto& Prev = static_cast<TPyxHTMLBreakItem&>(*Items[FLastBreak]);
    // "/p" right after a paragraph break adds nothing; "p" right after one
    // opened by "p" takes it over. A "p" after "/p" starts a new one, which
    // leaves an empty line between paragraphs.
    if (Closing) return;
    if (!(Prev.FBoolState & TPyxHTMLItem::bsClosingPara)) {
      Prev.SetAlignment(Align);
      // The taken-over break gets the new indent, and the line width restarts from it.
      Prev.FIndent = LineIndent();
      FLineWidth = Prev.FIndent;
      return;
    }
  }
  auto* Para = AddBreak(hitPara);
  if (Closing) Para->FBoolState |= TPyxHTMLItem::bsClosingPara;
}

void THTMLParser::RuleTag(const TStringList& Params) {
  // A rule on a line with content starts a new line. The rule then holds its line until FNeedBreak
  // opens the next.
  if (!LineIsEmpty()) AddBreak(hitBreak);
  auto Rule = std::make_unique<TPyxHTMLItem>(&FData, hitHR);
  FillFont(*Rule);
  Rule->FWidth = Clamp(StrToIntDef(AttrValue(Params, QStringLiteral("width")), 0));
  // Rule height comes from the font in force.
  Rule->FHeight = FMeasurer.Info(RunFont()).Height;
  AddItem(std::move(Rule));
  FNeedBreak = true;
}

void THTMLParser::IndentTag(const TStringList& Params) {
  BeforeContent();
  FlushRun();
  auto Gap = std::make_unique<TPyxHTMLItem>(&FData, hitIndent);
  FillFont(*Gap);
  Gap->FWidth = Clamp(StrToIntDef(AttrValue(Params, QStringLiteral("width")), 0));
  // Absolute positioning needs pos="abs" in any letter case.
  if (AttrValue(Params, QStringLiteral("pos")).compare(QStringLiteral("abs"), Qt::CaseInsensitive) == 0)
    Gap->FBoolState |= TPyxHTMLItem::bsAbsPos;
  AddItem(std::move(Gap));
}

void THTMLParser::ImageTag(const TStringList& Params) {
  BeforeContent();
  FlushRun();
  auto Image = std::make_unique<TPyxHTMLItem>(&FData, hitBitmap);
  FillFont(*Image);
  Image->FText = AttrValue(Params, QStringLiteral("src"));
  Image->FPicture = std::make_unique<TPicture>();
  // A failing handler leaves the picture empty instead of losing the text.
  try {
    TBitmap* Bitmap = nullptr;
    if (FRender.OnImageNeeded) FRender.OnImageNeeded(&FRender, Image->FText, Bitmap);
    if (Bitmap && !Bitmap->Empty()) Image->FPicture->SetGraphic(Bitmap);
  } catch (...) {
  }
  try {
    // OnImageNeededEx is asked only when the picture still has zero width. Its exceptions are
    // dropped as well.
    if (Image->FPicture->Width() == 0 && FRender.OnImageNeededEx)
      FRender.OnImageNeededEx(&FRender, Image->FText, Image->FPicture.get());
  } catch (...) {
  }
  Image->FWidth = Clamp(Image->FPicture->Width());
  Image->FHeight = Clamp(Image->FPicture->Height());
  int V = 0;
  // The width and height attributes override the picture's size when they parse as integers.
  if (TryStrToInt(AttrValue(Params, QStringLiteral("width")), V)) Image->FWidth = Clamp(V);
  if (TryStrToInt(AttrValue(Params, QStringLiteral("height")), V)) Image->FHeight = Clamp(V);
  const String T = AttrValue(Params, QStringLiteral("transparent"));
  // Any transparent value except "solid", in any case, makes the image transparent; an absent
  // value does not.
  Image->FTransparent = !T.isEmpty() && T.compare(QStringLiteral("solid"), Qt::CaseInsensitive) != 0;
  AddItem(std::move(Image));
}

void THTMLParser::InputTag(const TStringList& Params) {
  const String Type = AttrValue(Params, QStringLiteral("type")).toLower();
  // Only checkbox and radio inputs make items; other types are ignored entirely.
  if (Type != u"checkbox" && Type != u"radio") return;
  BeforeContent();
  FlushRun();
  auto Input = std::make_unique<TPyxHTMLInputItem>(&FData);
  FillFont(*Input);
  Input->FInputType = Type == u"radio" ? itRadioButton : itCheckBox;
  Input->FName = AttrValue(Params, QStringLiteral("name"));
  Input->FValue = AttrValue(Params, QStringLiteral("value"));
  bool Checked = false;
  // A value that parses as boolean decides; otherwise a bare "checked" attribute turns the input
  // on.
  if (TryStrToBool(AttrValue(Params, QStringLiteral("checked")), Checked)) Input->FChecked = Checked;
  else if (HasBareAttr(Params, QStringLiteral("checked"))) Input->FChecked = true;
  int V = 0;
  if (TryStrToInt(AttrValue(Params, QStringLiteral("width")), V)) Input->FWidth = Clamp(V);
  if (TryStrToInt(AttrValue(Params, QStringLiteral("height")), V)) Input->FHeight = Clamp(V);
  AddItem(std::move(Input));
}

void THTMLParser::ControlTag(const TStringList& Params) {
  THTMLControlHost* Host = FRender.ControlHost();
  const TClassInfo* Class = FindHTMLControlClass(AttrValue(Params, QStringLiteral("vclclass")));
  // Nothing is added without a host and a class found under the vclclass attribute.
  if (!Host || !Class) return;
  std::unique_ptr<TObject> Control;
  try {
    Control = Host->CreateControl(Class);
  } catch (...) {
    // A control that cannot be made is left out; the rest of the text stays.
  }
  if (!Control) return;
  BeforeContent();
  FlushRun();
  auto Item = std::make_unique<TPyxHTMLControlItem>(&FData);
  FillFont(*Item);
  Item->FControlClass = Class->Name();
  // Every attribute of the tag is kept with the item.
  Item->FControlPropList->Assign(const_cast<TStringList*>(&Params));
  TObject* C = Control.get();
  Item->SetControl(std::move(Control));
  // When the control goes, the hook hands it back to the host.
  Item->FControlHook = [Host](TObject* Gone) { Host->ReleaseControl(Gone); };
  const TSize Size = Host->ControlSize(C);
  Item->FWidth = Clamp(Size.cx);
  Item->FHeight = Clamp(Size.cy);
  int V = 0;
  if (TryStrToInt(AttrValue(Params, QStringLiteral("width")), V)) Item->FWidth = Clamp(V);
  if (TryStrToInt(AttrValue(Params, QStringLiteral("height")), V)) Item->FHeight = Clamp(V);
  // The host learns the final size before the properties apply. The created-control callback runs
  // only after the item is in the list.
  Host->SetControlSize(C, Item->FWidth, Item->FHeight);
  ApplyControlProperties(C, Params);
  AddItem(std::move(Item));
  if (FRender.OnControlCreated) FRender.OnControlCreated(&FRender, C);
}

void THTMLParser::VariableTag(const TStringList& Params) {
  String Name = AttrValue(Params, QStringLiteral("name"));
  // The name comes from "name", or else from "p1". Without a handler the value stays empty and the
  // item is zero wide.
  if (Name.isEmpty()) Name = AttrValue(Params, QStringLiteral("p1"));
  String Value;
  if (FRender.OnVariableNeeded) FRender.OnVariableNeeded(&FRender, Name, Value);
  BeforeContent();
  FlushRun();
  auto Var = std::make_unique<TPyxHTMLItem>(&FData, hitVar);
  FillFont(*Var);
  Var->FText = Value;
  Var->FVarName = Name;
  Var->FTWidth = FMeasurer.TextWidth(RunFont(), Value);
  Var->FWidth = Var->FTWidth;
  AddItem(std::move(Var));
  // A forced space always follows the value, even after another space.
  AppendSpace(true);
}
