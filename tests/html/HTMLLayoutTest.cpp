// Fonts, wrapping and line geometry, checked against the canvas's own metrics.

#include "HTMLTestSupport.h"

TEST_F(HTMLFixture, FontSizesFollowTheirThreeForms) {
  // 20 gives -20, but 3 gives -(11+15) = -26. Signed sizes step from the default -11 in units of
  // 96/72, truncated: +2 gives -(11+2) = -13 and -2 gives -9. A px size is exact, a huge value
  // stops at -500, and junk keeps -11.
  struct Case { const char* Size; int Height; } Cases[] = {
      {"20", -20}, {"3", -(11 + 15)}, {"+2", -(11 + 2 * 96 / 72)}, {"-2", -(11 - 2 * 96 / 72)},
      {"12px", -12}, {"999999999", -500}, {"junk", -11}};
  for (const Case& C : Cases) {
    TPyxHTMLData& D = Prepare(QStringLiteral("<font size=%1>x</font>").arg(QString::fromLatin1(C.Size)));
    // Each case makes two items, the second being the "x" run.
    ASSERT_EQ(D.ItemCount(), 2) << C.Size;
    EXPECT_EQ(D.GetItem(2)->FontHeight, C.Height) << C.Size;
  }
}

TEST_F(HTMLFixture, UnmatchedClosingFontKeepsTheBaseSettings) {
  // The closing tags at the start have nothing to close and change nothing; FFntCnt counts how
  // deep the open font tags nest.
  TPyxHTMLData& D = Prepare(QStringLiteral(
      "</font></font><font color=#FF0000 face=Serif>r<font bgcolor=blue>b</font>r2</font></font>d"));
  ASSERT_EQ(D.ItemCount(), 5);
  EXPECT_EQ(D.GetItem(2)->FontColor, TColor(RGB(255, 0, 0)));
  EXPECT_EQ(D.GetItem(2)->FFntCnt, 1);
  EXPECT_EQ(D.GetItem(3)->FontBgColor, clBlue);
  EXPECT_EQ(D.GetItem(3)->FFntCnt, 2);
  // Closing the inner font goes back to depth 1 and drops its background colour.
  EXPECT_EQ(D.GetItem(4)->FFntCnt, 1);
  EXPECT_EQ(D.GetItem(4)->FontBgColor, clNone);
  // The surplus closing tag after the outer font leaves "d" at depth 0 with the data's default
  // font and colour.
  EXPECT_EQ(D.GetItem(5)->FontColor, D.DefaultColor());
  EXPECT_EQ(D.GetItem(5)->FFontRef, D.DefaultFont());
  EXPECT_EQ(D.GetItem(5)->FFntCnt, 0);
}

TEST_F(HTMLFixture, ClosingStyleTagKeepsDefaultStyle) {
  // With bold as the default style, closing </b> must not remove bold from the runs that follow.
  R.Data()->SetDefaultStyle({fsBold});
  TPyxHTMLData& D = Prepare(QStringLiteral("<b>a</b>b<i>c</i>d"));
  for (int i = 2; i <= D.ItemCount(); ++i) EXPECT_TRUE(D.GetItem(i)->FontStyle.Contains(fsBold)) << i;
  EXPECT_FALSE(D.GetItem(D.ItemCount())->FontStyle.Contains(fsItalic));
}

TEST_F(HTMLFixture, WrapBreaksAWordWiderThanTheLineAtTheOverflowingCharacter) {
  // Max is exactly the width of "abcde", so the word breaks before "f".
  const int Max = Width(QStringLiteral("abcde"));
  TPyxHTMLData& D = Prepare(QStringLiteral("abcdefghij"), Max, true);
  EXPECT_EQ(Lines(D), QStringLiteral("abcde|fghij"));
  for (const auto& L : D.Lines()) EXPECT_LE(L.Width, Max);
}

TEST_F(HTMLFixture, WrapMovesAWordAfterOtherItemsWhole) {
  // One pixel short of "ab cdefg", which forces a wrap.
  const int Max = Width(QStringLiteral("ab cdefg")) - 1;
  TPyxHTMLData& D = Prepare(QStringLiteral("<b>ab</b> cdefg"), Max, true);
  // "ab" is its own item, so the following run " cdefg" has a space:
  // only what follows the space moves.
  EXPECT_EQ(Lines(D), QStringLiteral("ab |cdefg"));
  // Without a space, the whole of "cdefg" moves to the next line.
  TPyxHTMLData& D2 = Prepare(QStringLiteral("<b>ab</b>cdefg"), Width(QStringLiteral("cdefg")) + 1, true);
  EXPECT_EQ(Lines(D2), QStringLiteral("ab|cdefg"));
}

TEST_F(HTMLFixture, WrapAlwaysKeepsOneCharacterPerLine) {
  // Narrower than any character, and an indent wider than the line: each
  // line still takes a character and preparing ends.
  TPyxHTMLData& D = Prepare(QStringLiteral("abc"), 1, true);
  EXPECT_EQ(Lines(D), QStringLiteral("a|b|c"));
  // The indent of 50 is wider than the whole 10-pixel line.
  TPyxHTMLData& D2 = Prepare(QStringLiteral("<p indent=50>xy"), 10, true);
  EXPECT_EQ(Lines(D2), QStringLiteral("x|y"));
  // With a width of 0, the text still survives preparing.
  TPyxHTMLData& D3 = Prepare(QStringLiteral("a b"), 0, true);
  EXPECT_EQ(D3.AsText(), QStringLiteral("a b"));
}

TEST_F(HTMLFixture, WrapAtASpaceKeepsTheWordsApartInPlainText) {
  // The line is just wide enough for the longest word, "three".
  const int Max = Width(QStringLiteral("three")) + 1;
  TPyxHTMLData& D = Prepare(QStringLiteral("one two three"), Max, true);
  EXPECT_GE(D.LineCount(), 2);
  for (const auto& L : D.Lines()) EXPECT_LE(L.Width, Max);
  // Wrapping must not drop the spaces from the text.
  EXPECT_EQ(D.AsText(), QStringLiteral("one two three"));
}

TEST_F(HTMLFixture, TabsStopAtMultiplesOfTheTabWidth) {
  R.Data()->SetHTMLTabWidth(40);
  TPyxHTMLData& D = Prepare(QStringLiteral("ab&tab;c"));
  ASSERT_EQ(D.ItemCount(), 4);
  // The tab runs to the next multiple of 40: if "ab" were 13 wide, the tab would be 27.
  EXPECT_EQ(D.GetItem(3)->FWidth, 40 - Width(QStringLiteral("ab")) % 40);
  R.Data()->SetHTMLTabWidth(0);
  TPyxHTMLData& D0 = Prepare(QStringLiteral("ab&tab;c"));
  ASSERT_EQ(D0.ItemCount(), 4);
  // With a tab width of 0, the tab takes no space.
  EXPECT_EQ(D0.GetItem(3)->FWidth, 0);
}

TEST_F(HTMLFixture, LineHeightAndBaselineComeFromTheLargestFont) {
  TPyxHTMLData& D = Prepare(QStringLiteral("a<font size=30px>B</font>c<br><sub>s</sub>"));
  ASSERT_EQ(D.LineCount(), 2);
  const TTextMetric Small = Metrics(-11), Big = Metrics(-30), Sub = Metrics(-9);
  EXPECT_EQ(D.Lines()[0].Height, Big.tmHeight);
  // Baseline is measured up from the bottom: it is the largest descent among the line's fonts.
  EXPECT_EQ(D.Lines()[0].Baseline, std::max(Small.tmDescent, Big.tmDescent));
  EXPECT_EQ(D.Lines()[0].Width, Width(QStringLiteral("a")) +
                                    Width(QStringLiteral("B"), -30) + Width(QStringLiteral("c")));
  // A subscript line adds a quarter of its height: a tmHeight of 12 gives 15.
  EXPECT_EQ(D.Lines()[1].Height, Sub.tmHeight + Sub.tmHeight / 4);
  EXPECT_EQ(D.Lines()[1].Baseline, Sub.tmDescent + Sub.tmHeight / 4);
  EXPECT_EQ(D.TextSize().cy, D.Lines()[0].Height + D.Lines()[1].Height);
  EXPECT_EQ(D.Lines()[1].Top, D.Lines()[0].Height);
}

TEST_F(HTMLFixture, SizesAreNotCutTo16Bits) {
  TPyxHTMLData& D = Prepare(QStringLiteral("<img src=x width=70000 height=66000><ind width=100000>"));
  // 70000 + 100000 = 170000, well past 65535.
  EXPECT_EQ(D.TextSize().cx, 170000);
  EXPECT_EQ(D.TextSize().cy, 66000);
}

TEST_F(HTMLFixture, ListsIndentByTheWidestCharacterAndNumber) {
  TPyxHTMLData& D = Prepare(QStringLiteral("t<ol><li>a<li>b<ul><li>c</ul></ol>e"));
  std::vector<const TPyxHTMLBreakItem*> Marks;
  for (int i = 1; i <= D.ItemCount(); ++i)
    if (D.GetItem(i)->FItemType == hitLI) Marks.push_back(static_cast<const TPyxHTMLBreakItem*>(D.GetItem(i)));
  ASSERT_EQ(Marks.size(), 3u);
  // Each list level indents by the font's widest character: one width at level 1 and two at level
  // 2.
  const int W = Metrics().tmMaxCharWidth;
  EXPECT_EQ(Marks[0]->FListItemN, 1);
  EXPECT_EQ(Marks[1]->FListItemN, 2);
  // An item of the unordered list carries no positive number.
  EXPECT_LE(Marks[2]->FListItemN, 0);
  EXPECT_EQ(Marks[0]->FIndent, W);
  EXPECT_EQ(Marks[2]->FIndent, 2 * W);
  EXPECT_EQ(Marks[2]->FListLevel, 2);
  EXPECT_EQ(D.GetItem(D.ItemCount())->FText, QStringLiteral("e"));
  // No empty line between the text and its list, nor after it.
  for (const auto& L : D.Lines())
    if (L.Last == L.First + 1) {
      EXPECT_EQ(L.Height, 0);
    }
}

TEST_F(HTMLFixture, CentredAndRightAlignedLinesUseTheWiderOfAreaAndText) {
  TPyxHTMLData& D = Prepare(QStringLiteral("<p align=center>ab</p><p align=right>ab"));
  const int W = Width(QStringLiteral("ab"));
  String Href;
  // The link test below pins hit geometry; here the first run's place.
  const TRect Area(0, 0, 200, 100);
  int CentreLine = -1, RightLine = -1;
  for (int i = 0; i < D.LineCount(); ++i)
    if (D.Lines()[size_t(i)].Width == W) (CentreLine < 0 ? CentreLine : RightLine) = i;
  ASSERT_GE(RightLine, 0);
  const int CentreTop = D.Lines()[size_t(CentreLine)].Top, RightTop = D.Lines()[size_t(RightLine)].Top;
  // The same layout is prepared again with links so that the lines found above can be hit.
  R.Data()->ClearArray();
  TPyxHTMLData& D2 = Prepare(QStringLiteral("<p align=center><a href=c>ab</a></p><p align=right><a href=r>ab</a>"));
  // The centred run starts at (200-W)/2, and the right-aligned run ends at column 199.
  EXPECT_TRUE(R.IsCursorOverLink({(200 - W) / 2 + 1, CentreTop + 1}, {0, 0}, Area, Href));
  EXPECT_EQ(Href, QStringLiteral("c"));
  EXPECT_FALSE(R.IsCursorOverLink({1, CentreTop + 1}, {0, 0}, Area, Href));
  EXPECT_TRUE(R.IsCursorOverLink({199, RightTop + 1}, {0, 0}, Area, Href));
  EXPECT_EQ(Href, QStringLiteral("r"));
  (void)D2;
}
