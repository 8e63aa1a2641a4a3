// One case per tag family: what each tag sets on the items it makes.

#include "HTMLTestSupport.h"

namespace {
// Linear search from item 1 that returns the first run whose text matches exactly, or nullptr.
const TPyxHTMLItem* FirstRun(const TPyxHTMLData& D, const char16_t* Text) {
  for (int i = 1; i <= D.ItemCount(); ++i)
    if (D.GetItem(i)->FText == String::fromUtf16(Text)) return D.GetItem(i);
  return nullptr;
}
}  // namespace

TEST_F(HTMLFixture, StyleTagsSwitchTheirStylesOnAndOff) {
  // The "B" case shows that tag names match regardless of case.
  struct Case { const char* Tag; TFontStyles Style; } Cases[] = {
      {"b", {fsBold}}, {"strong", {fsBold}}, {"big", {fsBold}}, {"i", {fsItalic}}, {"em", {fsItalic}},
      {"var", {fsBold, fsItalic}}, {"cite", {fsBold, fsItalic}}, {"s", {fsStrikeOut}},
      {"strikeout", {fsStrikeOut}}, {"u", {fsUnderline}}, {"B", {fsBold}}};
  for (const Case& C : Cases) {
    const String Tag = QString::fromLatin1(C.Tag);
    // Builds, for example, "<b>in</b>out".
    TPyxHTMLData& D = Prepare(QStringLiteral("<%1>in</%1>out").arg(Tag));
    const TPyxHTMLItem* In = FirstRun(D, u"in");
    const TPyxHTMLItem* Out = FirstRun(D, u"out");
    ASSERT_TRUE(In && Out) << C.Tag;
    EXPECT_EQ(In->FontStyle, C.Style) << C.Tag;
    EXPECT_TRUE(Out->FontStyle.Empty()) << C.Tag;
  }
}

TEST_F(HTMLFixture, SubscriptAndSuperscriptAreSmallerAndMarked) {
  TPyxHTMLData& D = Prepare(QStringLiteral("x<sub>1</sub><sup>2</sup>"));
  const TPyxHTMLItem* Sub = FirstRun(D, u"1");
  const TPyxHTMLItem* Sup = FirstRun(D, u"2");
  ASSERT_TRUE(Sub && Sup);
  EXPECT_TRUE(Sub->IsSub());
  EXPECT_FALSE(Sub->IsSuper());
  EXPECT_TRUE(Sup->IsSuper());
  // Subscript runs are measured in the -9 font.
  EXPECT_EQ(Sub->FHeight, Metrics(-9).tmHeight);
  EXPECT_EQ(Sub->FWidth, Width(QStringLiteral("1"), -9));
  // The superscript line is two thirds taller than its run.
  EXPECT_EQ(D.Lines()[0].Height,
            std::max({Metrics(-11).tmHeight, Metrics(-9).tmHeight * 5 / 4, Metrics(-9).tmHeight + Metrics(-9).tmHeight * 2 / 3}));
}

TEST_F(HTMLFixture, LinksTakeTheirReferenceColourAndRestoreAfterwards) {
  // Three hrefs, in double, single and no quotes; the third link's colour name is unknown.
  TPyxHTMLData& D = Prepare(QStringLiteral(
      "<font color=green><a href=\"one\">a</a><a href='two' color=red>b</a><a href=three color=nosuch>c</a>d</font>"));
  const TPyxHTMLItem *A = FirstRun(D, u"a"), *B = FirstRun(D, u"b"), *C = FirstRun(D, u"c"), *Dd = FirstRun(D, u"d");
  ASSERT_TRUE(A && B && C && Dd);
  EXPECT_TRUE(A->IsLink());
  EXPECT_EQ(A->LinkRef(), QStringLiteral("one"));
  EXPECT_EQ(A->FontColor, clNone);  // drawn in the data's LinkColor
  EXPECT_EQ(B->LinkRef(), QStringLiteral("two"));
  EXPECT_EQ(B->FontColor, clRed);
  // An unknown colour name leaves the default link colour (clNone).
  EXPECT_EQ(C->FontColor, clNone);
  EXPECT_FALSE(Dd->IsLink());
  // After the links, runs return to the surrounding green.
  EXPECT_EQ(Dd->FontColor, clGreen);
  // Links are measured in the link style.
  EXPECT_EQ(A->FWidth, Width(QStringLiteral("a"), -11, {fsUnderline}));
}

TEST_F(HTMLFixture, ParagraphsCarryAlignmentAndIndent) {
  TPyxHTMLData& D = Prepare(QStringLiteral("<p align=right indent=12>r</p><p align=center>c<br>c2</p>l"));
  std::vector<const TPyxHTMLBreakItem*> Breaks;
  // Each line's First item is its break item, which carries the paragraph settings.
  for (const auto& L : D.Lines()) Breaks.push_back(static_cast<const TPyxHTMLBreakItem*>(D.Items()[size_t(L.First)].get()));
  ASSERT_EQ(Lines(D), QStringLiteral("r||c|c2|l"));
  // Alignment values seen here: 2 for right, 1 for centre, 0 for left.
  EXPECT_EQ(Breaks[0]->Alignment(), 2);
  EXPECT_EQ(Breaks[0]->FIndent, 12);
  // The indent adds to the line width: 12 + width of "r".
  EXPECT_EQ(D.Lines()[0].Width, 12 + Width(QStringLiteral("r")));
  // The line after </p> starts with a break flagged bsClosingPara.
  EXPECT_TRUE(Breaks[1]->FBoolState & TPyxHTMLItem::bsClosingPara);
  // The empty line between paragraphs is as high as the font.
  EXPECT_EQ(D.Lines()[1].Height, Metrics().tmHeight);
  EXPECT_EQ(Breaks[2]->Alignment(), 1);
  // A <br> inside the centred paragraph keeps the centre alignment.
  EXPECT_EQ(Breaks[3]->FItemType, hitBreak);
  EXPECT_EQ(Breaks[3]->Alignment(), 1);
  EXPECT_EQ(Breaks[4]->Alignment(), 0);
}

TEST_F(HTMLFixture, GapsAndAbsolutePositions) {
  TPyxHTMLData& D = Prepare(QStringLiteral("ab<ind width=30>c<ind width=100 pos=abs>d"));
  // pos=abs puts "d" at x=100, so "ab", the 30-pixel gap and "c" add nothing to the width.
  EXPECT_EQ(D.Lines()[0].Width, 100 + Width(QStringLiteral("d")));
  TPyxHTMLData& D2 = Prepare(QStringLiteral("ab<ind width=30>c"));
  EXPECT_EQ(D2.Lines()[0].Width, Width(QStringLiteral("ab")) + 30 + Width(QStringLiteral("c")));
}

TEST_F(HTMLFixture, RuleStandsOnALineOfItsOwn) {
  TPyxHTMLData& D = Prepare(QStringLiteral("a<hr width=40>b"));
  ASSERT_EQ(D.LineCount(), 3);
  // The item after the middle line's break is the rule; its width comes from width=40.
  EXPECT_EQ(D.Items()[size_t(D.Lines()[1].First + 1)]->FItemType, hitHR);
  EXPECT_EQ(D.Lines()[1].Width, 40);
  EXPECT_EQ(Lines(D), QStringLiteral("a||b"));
}

TEST_F(HTMLFixture, InputAttributesAndUnreadableSizes) {
  TPyxHTMLData& D = Prepare(QStringLiteral(
      "<input type=checkbox name=a width=x height=30 checked><input type=radio value=v checked=false>"
      "<input type=text name=ignored>"));
  ASSERT_EQ(D.ItemCount(), 3);
  auto* A = static_cast<TPyxHTMLInputItem*>(D.GetItem(2));
  auto* B = static_cast<TPyxHTMLInputItem*>(D.GetItem(3));
  EXPECT_EQ(A->InputType(), itCheckBox);
  // width=x cannot be read, so the checkbox keeps its width of 17; the bare "checked" still checks
  // it.
  EXPECT_EQ(A->FWidth, 17);
  EXPECT_EQ(A->FHeight, 30);
  EXPECT_TRUE(A->Checked());
  EXPECT_EQ(B->InputType(), itRadioButton);
  EXPECT_FALSE(B->Checked());
  EXPECT_EQ(B->Value(), QStringLiteral("v"));
  // The text input makes no item, so only two controls exist.
  EXPECT_EQ(D.ControlsArray().size(), 2u);
}

TEST_F(HTMLFixture, LineGapAndLineSpacingAddToHeights) {
  R.Data()->SetLineGap(3);
  TPyxHTMLData& D = Prepare(QStringLiteral("a<br>b"));
  const int H = Metrics().tmHeight;
  EXPECT_EQ(D.Lines()[0].Height, H + 3);
  // Each line is H+3 high and adds another 3 to the total: 2 x (H+6).
  EXPECT_EQ(D.TextSize().cy, 2 * (H + 3 + 3));
  R.Data()->SetLineGap(0);
  R.Data()->SetLineSpacing(40);
  TPyxHTMLData& D2 = Prepare(QStringLiteral("a<br>b"));
  // A line spacing of 40 sets each line's height to 40.
  EXPECT_EQ(D2.Lines()[0].Height, 40);
}
