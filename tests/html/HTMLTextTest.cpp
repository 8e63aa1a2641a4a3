// Reading texts: references, spaces, tags, and the plain-text form.

#include "HTMLTestSupport.h"

namespace {
// One parameterised case: the markup given to Prepare and the plain text it must read as. Both are
// UTF-16 literals so characters outside Latin-1, such as "€" or U+1F600, can be written directly.
struct TextCase {
  const char16_t* Html;
  const char16_t* Text;
};
// Shows the case's text in test output instead of its bytes.
void PrintTo(const TextCase& C, std::ostream* Os) { *Os << String::fromUtf16(C.Html).toStdString(); }
}  // namespace

// One table of references and one of the plain-text forms of the tags.
class HTMLPlainTextTest : public HTMLFixture, public ::testing::WithParamInterface<TextCase> {};

// Each case is parsed with Prepare and its AsText is compared with the expected text. The markup
// is streamed as the failure message, so a failing row names itself.
TEST_P(HTMLPlainTextTest, ReadsAs) {
  const TextCase& C = GetParam();
  Prepare(String::fromUtf16(C.Html));
  EXPECT_EQ(R.AsText(), String::fromUtf16(C.Text)) << String::fromUtf16(C.Html).toStdString();
}

// These rows show how references and spaces are read. An unknown name gives nothing, and a name
// without ";" stays as written. A numeric reference that overflows, is a surrogate, is above
// U+10FFFF, is zero or holds a non-digit becomes one space, and that space merges with a space
// before it. Runs of spaces collapse to one, and CR LF in the source disappears.
INSTANTIATE_TEST_SUITE_P(
    References, HTMLPlainTextTest,
    ::testing::Values(
        TextCase{u"a&amp;b", u"a&b"}, TextCase{u"a & b", u"a & b"}, TextCase{u"a&nbsp;&nbsp;b", u"a  b"},
        TextCase{u"&lt;b&gt;", u"<b>"}, TextCase{u"&quot;&copy;&euro;&trade;", u"\"©€™"},
        TextCase{u"&iexcl;&Agrave;&times;&szlig;&divide;&yuml;", u"¡À×ß÷ÿ"},
        TextCase{u"x&AMP;y", u"xy"},            // names are case-sensitive; unknown gives nothing
        TextCase{u"x&bogus;y", u"xy"}, TextCase{u"a&amp", u"a&amp"},  // no ";": kept as written
        TextCase{u"&#65;&#66;", u"AB"}, TextCase{u"&#128512;", u"\U0001F600"},
        TextCase{u"x&#99999999999999999999;y", u"x y"},  // overflow reads as unreadable
        TextCase{u"x&#55296;y", u"x y"},                  // a surrogate
        TextCase{u"x&#1114112;y", u"x y"},                // above U+10FFFF
        TextCase{u"x&#0;y", u"x y"}, TextCase{u"x&#12a;y", u"x y"}, TextCase{u"x &#32;y", u"x y"},
        TextCase{u"a  b", u"a b"}, TextCase{u"a\r\nb", u"ab"}, TextCase{u"a <  b", u"a < b"}));

// These rows show the plain-text forms of tags. <br> gives CR LF, and a paragraph end adds a
// second CR LF ("one\r\ntwo\r\n\r\nthree"). Comments are dropped even when they contain tags, list
// items become "- " lines, and links, fonts and unknown tags keep only their text. Images, inputs
// and <hr> add no text.
INSTANTIATE_TEST_SUITE_P(
    Forms, HTMLPlainTextTest,
    ::testing::Values(
        TextCase{u"<p>one<br>two</p>", u"one\r\ntwo"},
        TextCase{u"<p>one<br>two</p><p>three</p>", u"one\r\ntwo\r\n\r\nthree"},
        TextCase{u"<b>bold</b> <i>it</i><!-- <b>hidden</b> -->!", u"bold it!"},
        TextCase{u"text<ul><li>a</li><li>b</li></ul>after", u"text\r\n- a\r\n- b\r\nafter"},
        TextCase{u"<unknown attr=1>x</unknown>", u"x"},
        TextCase{u"<a href=\"u\">link</a> <font color=red size=5>big</font>", u"link big"},
        TextCase{u"<img src=x><input type=checkbox><hr>z", u"z"}));

// GetItem counts from 1, and item 1 is a paragraph even for empty input or input that opens with
// <br> or <p>. Index 0 and one past ItemCount both give nullptr.
TEST_F(HTMLFixture, EveryDataBeginsWithAParagraphBreak) {
  for (const char* T : {"", "plain", "<br>x", "<p align=right>x"}) {
    TPyxHTMLData& D = Prepare(QString::fromLatin1(T));
    ASSERT_GE(D.ItemCount(), 1) << T;
    EXPECT_EQ(D.GetItem(1)->FItemType, hitPara) << T;
    EXPECT_EQ(D.GetItem(0), nullptr);
    EXPECT_EQ(D.GetItem(D.ItemCount() + 1), nullptr);
  }
}

// This is a round trip: the generated HTML is parsed again and must read as the same text. The
// handler answers any variable with its name plus "!", so <~~V> gives visible text in both
// readings.
TEST_F(HTMLFixture, GenerateHTMLEscapesRunTexts) {
  // A run that reads "<b>" must come back as text, not as a bold tag.
  R.OnVariableNeeded = [](TObject*, const String& Name, String& Value) { Value = Name + u'!'; };
  TPyxHTMLData& D = Prepare(QStringLiteral("&lt;b&gt;x &amp; y&nbsp;&nbsp;z<br>w<~~V>"));
  const String Html = D.GenerateHTML();
  const String First = D.AsText();
  Prepare(Html);
  EXPECT_EQ(R.AsText(), First) << Html.toStdString();
  // The output opens with an <html> tag and writes each line break as "<br>" followed by CR LF.
  EXPECT_EQ(Html.left(6), QStringLiteral("<html>"));
  EXPECT_TRUE(Html.contains(QStringLiteral("<br>\r\n")));
  // No item may come back bold, which shows that "&lt;b&gt;" was written back escaped and not as a
  // tag.
  for (int i = 1; i <= R.Data()->ItemCount(); ++i)
    EXPECT_FALSE(R.Data()->GetItem(i)->FontStyle.Contains(fsBold));
}

// Asked collects every variable name requested. It equals "Count" after each Prepare, so the
// variable is asked for once per parse, including when the generated HTML is read back.
TEST_F(HTMLFixture, GenerateHTMLKeepsInputsAndVariables) {
  String Asked;
  R.OnVariableNeeded = [&](TObject*, const String& Name, String& Value) {
    Asked += Name;
    Value = QStringLiteral("42");
  };
  TPyxHTMLData& D = Prepare(QStringLiteral(
      "<input type=\"radio\" name=\"g\" value=\"v\" checked=\"True\">n=<~~Count>"));
  EXPECT_EQ(Asked, QStringLiteral("Count"));
  EXPECT_EQ(D.AsText(), QStringLiteral("n=42 "));
  const String Html = D.GenerateHTML();
  // The comparison is exact, so this fixes the written attribute order (checked before value) and
  // the " >" ending followed by CR LF.
  EXPECT_TRUE(Html.contains(QStringLiteral("<input type=\"radio\" name=\"g\" checked=\"True\" value=\"v\" >\r\n")))
      << Html.toStdString();
  Asked.clear();
  Prepare(Html);
  EXPECT_EQ(Asked, QStringLiteral("Count"));
  // After reparsing, the radio input is found by its name "g" and keeps both its checked state and
  // its value.
  auto* In = R.FindInputItemByName(QStringLiteral("g"), nullptr);
  ASSERT_NE(In, nullptr);
  EXPECT_TRUE(In->Checked());
  EXPECT_EQ(In->Value(), QStringLiteral("v"));
}

// OnTagFound gets each tag, its parameters, and whether the tag is closing and supported, and it
// may rewrite Tag. "heavy" is reported as unsupported ("-") both times. Once it is renamed to "b",
// the opening tag makes "x" bold and the closing tag ends the bold before "y".
TEST_F(HTMLFixture, TagFoundMayRenameTags) {
  std::vector<String> Seen;
  R.OnTagFound = [&](TObject*, String& Tag, TPyxHTMLItem*&, TStrings* Params, bool Closing, bool Supported) {
    Seen.push_back(Tag + QString::fromLatin1(Closing ? "/" : "") + QString::fromLatin1(Supported ? "+" : "-") +
                   Params->Values(QStringLiteral("k")));
    if (Tag == u"heavy") Tag = QStringLiteral("b");
  };
  TPyxHTMLData& D = Prepare(QStringLiteral("<heavy k=v>x</heavy>y"));
  ASSERT_EQ(Seen.size(), 2u);
  EXPECT_EQ(Seen[0], QStringLiteral("heavy-v"));
  // The closing tag carries no "k" parameter, so its entry ends right after the "-".
  EXPECT_EQ(Seen[1], QStringLiteral("heavy/-"));
  // The three items are the leading paragraph, "x" and "y".
  ASSERT_EQ(D.ItemCount(), 3);
  EXPECT_TRUE(D.GetItem(2)->FontStyle.Contains(fsBold));
  EXPECT_FALSE(D.GetItem(3)->FontStyle.Contains(fsBold));
}
