/*
 * Tests DrawText, TextOut and TextRect on a 200 x 80 canvas with a 12-pixel DejaVu Sans font and a
 * clear brush. It checks measured rectangles, returned heights, wrapping, clipping, ellipsis,
 * placement flags, prefixes, tabs, opaque backgrounds, text colour, alignment and pen movement.
 * Most expectations are derived from the canvas's own TextWidth and TextHeight, so they hold for
 * whatever glyph widths the font yields. A parameterised suite replays one line under five
 * placement flag sets.
 */
#include "PaintFixture.h"

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/TextDraw.h"

class DrawTextTest : public PaintTest {
 protected:
  void SetUp() override {
    Reset(200, 80);
    C->Font()->SetName(QStringLiteral("DejaVu Sans"));
    C->Font()->SetHeight(-12);
    C->Font()->SetColor(clBlack);
    // The clear brush leaves the text background unpainted unless a test gives the brush a colour.
    C->Brush()->SetStyle(bsClear);
  }
  // The sample holds both a capital and a descender, so it spans a full line.
  int LineHeight() { return C->TextHeight(QStringLiteral("Xg")); }
};

TEST_F(DrawTextTest, CalcRectMeasuresOneLine) {
  TRect r = Rect(10, 10, 11, 11);
  // The 1-pixel rectangle is only a starting point. DT_CALCRECT widens it to the text and returns
  // the height without drawing.
  const int h = DrawText(C->Handle(), QStringLiteral("Hello world"), -1, r, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(h, LineHeight());
  EXPECT_EQ(r, Rect(10, 10, 10 + C->TextWidth(QStringLiteral("Hello world")), 10 + LineHeight()));
  EXPECT_EQ(Ink(), TRect());  // measuring draws nothing
}

TEST_F(DrawTextTest, WordBreakWrapsAtTheRectangleWidth) {
  const String text = QStringLiteral("one two three four five six");
  // Two spare pixels let "three four" fit on one line while "three four five" does not, so the
  // text wraps into exactly three lines.
  const int width = C->TextWidth(QStringLiteral("three four")) + 2;
  TRect r = Rect(0, 0, width, 0);
  const int h = DrawText(C->Handle(), text, -1, r, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(h, 3 * LineHeight());  // "one two" / "three four" / "five six"
  EXPECT_LE(r.Width(), width);
  EXPECT_EQ(r.Bottom, 3 * LineHeight());
  TRect d = Rect(0, 0, width, 80);
  DrawText(C->Handle(), text, -1, d, DT_WORDBREAK);
  const TRect ink = Ink();
  EXPECT_LE(ink.Right, width);
  EXPECT_GT(ink.Bottom, 2 * LineHeight());
  EXPECT_LE(ink.Bottom, 3 * LineHeight());
}

TEST_F(DrawTextTest, AWordWiderThanTheRectangleStaysWholeUnlessEditControl) {
  const String text = QStringLiteral("a extraordinary b");
  TRect r = Rect(0, 0, 10, 0);
  // Without DT_EDITCONTROL the 13-letter word stays whole on its own line and widens the rectangle
  // beyond 10 pixels.
  EXPECT_EQ(DrawText(C->Handle(), text, -1, r, DT_WORDBREAK | DT_CALCRECT), 3 * LineHeight());
  EXPECT_EQ(r.Width(), C->TextWidth(QStringLiteral("extraordinary")));
  r = Rect(0, 0, C->TextWidth(QStringLiteral("extra")), 0);
  // With DT_EDITCONTROL the word is broken inside to respect the width, which gives more than
  // three lines.
  EXPECT_GT(DrawText(C->Handle(), text, -1, r, DT_WORDBREAK | DT_EDITCONTROL | DT_CALCRECT),
            3 * LineHeight());
  EXPECT_LE(r.Width(), C->TextWidth(QStringLiteral("extra")));
}

TEST_F(DrawTextTest, LineBreaksSplitUnlessSingleLine) {
  TRect r = Rect(0, 0, 100, 0);
  // CR LF, a lone LF and a lone CR each end one line, so four letters give four lines.
  // DT_SINGLELINE ignores the break.
  EXPECT_EQ(DrawText(C->Handle(), QStringLiteral("a\r\nb\nc\rd"), -1, r, DT_CALCRECT), 4 * LineHeight());
  r = Rect(0, 0, 100, 0);
  EXPECT_EQ(DrawText(C->Handle(), QStringLiteral("a\r\nb"), -1, r, DT_CALCRECT | DT_SINGLELINE), LineHeight());
}

TEST_F(DrawTextTest, EndEllipsisShortensToTheRectangle) {
  const String text = QStringLiteral("A rather long cell text that cannot fit");
  TRect r = Rect(10, 10, 70, 30);
  DrawText(C->Handle(), text, -1, r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
  const TRect ink = Ink();
  EXPECT_GE(ink.Left, 10);
  EXPECT_LE(ink.Right, 70);
  // The dots are the last ink: three separate marks at the baseline.
  EXPECT_GT(ink.Right, 70 - C->TextWidth(QStringLiteral("...")) - 2);
  TRect calc = Rect(10, 10, 70, 30);
  DrawText(C->Handle(), text, -1, calc, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
  // Measuring with an ellipsis also keeps the right edge inside the 70 limit.
  EXPECT_LE(calc.Right, 70);
}

TEST_F(DrawTextTest, WithoutEllipsisTheTextIsClippedToTheRectangle) {
  TRect r = Rect(10, 10, 40, 30);
  DrawText(C->Handle(), QStringLiteral("WWWWWWWWWWWW"), -1, r, DT_SINGLELINE);
  // Clipping stops the ink at the rectangle's right edge, 40. With DT_NOCLIP the twelve Ws run
  // past 60.
  EXPECT_EQ(Ink().Right, 40);
  Reset(200, 80);
  r = Rect(10, 10, 40, 30);
  DrawText(C->Handle(), QStringLiteral("WWWWWWWWWWWW"), -1, r, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(Ink().Right, 60);
}

struct PlaceCase {
  unsigned Flags;
  const char* Name;
};

void PrintTo(const PlaceCase& C, std::ostream* Os) { *Os << C.Name; }

class DrawTextPlacement : public DrawTextTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(DrawTextPlacement, LinePositionFollowsTheFlags) {
  const unsigned f = GetParam().Flags | DT_SINGLELINE;
  const TRect box = Rect(20, 10, 180, 70);
  TRect r = box;
  const int lh = LineHeight();
  const int w = C->TextWidth(QStringLiteral("Mid"));
  const int ret = DrawText(C->Handle(), QStringLiteral("Mid"), -1, r, f);
  int top = box.Top, left = box.Left;
  // Example with lh 14 and a box height of 60: DT_VCENTER puts the cell top at 10 + 30 - 7 = 33.
  if (f & DT_VCENTER) top = box.Top + box.Height() / 2 - lh / 2;
  if (f & DT_BOTTOM) top = box.Bottom - lh;
  if (f & DT_CENTER) left = (box.Left + box.Right - w) / 2;
  if (f & DT_RIGHT) left = box.Right - w;
  const TRect ink = Ink();
  // Ink lies inside the text cell the flags place.
  EXPECT_GE(ink.Top, top);
  EXPECT_LE(ink.Bottom, top + lh);
  EXPECT_GE(ink.Left, left);
  EXPECT_LE(ink.Right, left + w);
  EXPECT_LE(ink.Left, left + 2);
  // The returned height is measured from the box top. A centred or bottom line returns its cell
  // bottom offset, 33 + 14 - 10 = 37 in that example, and a top line returns lh.
  EXPECT_EQ(ret, (f & (DT_VCENTER | DT_BOTTOM)) ? top + lh - box.Top : lh);
}

INSTANTIATE_TEST_SUITE_P(Flags, DrawTextPlacement,
                         ::testing::Values(PlaceCase{DT_LEFT, "TopLeft"},
                                           PlaceCase{DT_VCENTER, "VCenter"},
                                           PlaceCase{DT_BOTTOM, "Bottom"},
                                           PlaceCase{DT_CENTER | DT_VCENTER, "Centre"},
                                           PlaceCase{DT_RIGHT | DT_BOTTOM, "BottomRight"}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(DrawTextTest, PrefixUnderlinesUnlessNoPrefix) {
  TRect r = Rect(0, 0, 200, 40);
  TRect calc = r;
  DrawText(C->Handle(), QStringLiteral("&File"), -1, calc, DT_SINGLELINE | DT_CALCRECT);
  // A single & is left out of the measurement and underlines the next letter. DT_NOPREFIX measures
  // it as text, and && stands for one &.
  EXPECT_EQ(calc.Width(), C->TextWidth(QStringLiteral("File")));
  calc = r;
  DrawText(C->Handle(), QStringLiteral("&File"), -1, calc, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  EXPECT_EQ(calc.Width(), C->TextWidth(QStringLiteral("&File")));
  calc = r;
  DrawText(C->Handle(), QStringLiteral("a&&b"), -1, calc, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(calc.Width(), C->TextWidth(QStringLiteral("a&b")));

  DrawText(C->Handle(), QStringLiteral("&F"), -1, r, DT_SINGLELINE);
  // The underline row lies one pixel below the ascent and must span exactly the width of F.
  const int underlineY = C->FontMetrics().ascent() + 1;
  const int wF = C->TextWidth(QStringLiteral("F"));
  EXPECT_EQ(Row(underlineY, 0, wF, kBlack), std::string(std::size_t(wF), '#'));
}

TEST_F(DrawTextTest, ExpandTabsMovesToTabStops) {
  TRect r = Rect(0, 0, 200, 40);
  DrawText(C->Handle(), QStringLiteral("a\tb"), -1, r, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
  // Tab stops fall every 8 average character widths. "a" is narrower than that, so "b" starts at
  // the first stop.
  const int tab = 8 * C->TextMetrics().tmAveCharWidth;
  EXPECT_EQ(r.Width(), tab + C->TextWidth(QStringLiteral("b")));
}

TEST_F(DrawTextTest, OpaqueBackgroundFillsTheTextCell) {
  C->Brush()->SetColor(clRed);  // a solid brush makes the background opaque
  TRect r = Rect(5, 5, 150, 40);
  DrawText(C->Handle(), QStringLiteral("abc"), -1, r, DT_SINGLELINE);
  EXPECT_EQ(Px(5, 5), kRed);
  // The opaque cell covers the text's width and one line's height from the rectangle corner, not
  // the whole rectangle.
  EXPECT_EQ(Px(5 + C->TextWidth(QStringLiteral("abc")), 5), kWhite);
  EXPECT_EQ(Px(5, 5 + LineHeight()), kWhite);
}

TEST_F(DrawTextTest, TextColourComesFromTheFontThroughTheHandle) {
  C->Font()->SetColor(clRed);
  TRect r = Rect(0, 0, 200, 40);
  DrawText(C->Handle(), QStringLiteral("IIII"), -1, r, DT_SINGLELINE);
  EXPECT_GT(CountTinted(0), 10);
  SetTextColor(C->Handle(), kBlue);  // the DC colour wins until the font changes
  r = Rect(0, 40, 200, 80);
  DrawText(C, QStringLiteral("IIII"), -1, r, DT_SINGLELINE);
  EXPECT_GT(CountTinted(2), 10);
}

TEST_F(DrawTextTest, TextOutPlacesTheTopLeftCorner) {
  C->TextOut(30, 20, QStringLiteral("Hj"));
  const TRect ink = Ink();
  const TTextMetric m = C->TextMetrics();
  EXPECT_GE(ink.Top, 20);
  // Top alignment puts the cell top at y, so glyph ink may start only within the internal leading
  // below it.
  EXPECT_LE(ink.Top, 20 + m.tmInternalLeading + 2);
  EXPECT_LE(ink.Bottom, 20 + m.tmHeight);
  EXPECT_GE(ink.Left, 30);
  EXPECT_LE(ink.Left, 32);
}

TEST_F(DrawTextTest, TextOutWithSolidBrushFillsTheExtent) {
  C->Brush()->SetColor(clBlue);
  C->TextOut(10, 10, QStringLiteral("ab"));
  const TSize e = C->TextExtent(QStringLiteral("ab"));
  EXPECT_EQ(Px(10, 10), kBlue);
  // The brush fills the whole TextExtent: its last pixel is blue and the next column is white.
  EXPECT_EQ(Px(10 + e.cx - 1, 10 + e.cy - 1), kBlue);
  EXPECT_EQ(Px(10 + e.cx, 10), kWhite);
}

TEST_F(DrawTextTest, TextRectClipsToItsRectangle) {
  // Drawing starts at (10, 10), but all ink must stay within columns 10..20.
  C->TextRect(Rect(10, 10, 20, 30), 10, 10, QStringLiteral("WWWWWW"));
  const TRect ink = Ink();
  EXPECT_GE(ink.Left, 10);
  EXPECT_LE(ink.Right, 20);
}

TEST_F(DrawTextTest, BaselineAlignmentPutsTheBaselineAtY) {
  SetTextAlign(C->Handle(), TA_BASELINE | TA_LEFT);
  C->TextOut(10, 40, QStringLiteral("HHH"));
  const TRect ink = Ink();
  EXPECT_EQ(ink.Bottom, 40);  // capitals stand on the baseline
  EXPECT_LE(ink.Top, 40 - C->TextMetrics().tmAscent + C->TextMetrics().tmInternalLeading + 1);
  Reset(200, 80);  // a new canvas starts at the top-left alignment
  EXPECT_EQ(GetTextAlign(C->Handle()), unsigned(TA_LEFT | TA_TOP));
  SetTextAlign(C->Handle(), TA_RIGHT | TA_TOP);
  C->TextOut(100, 10, QStringLiteral("HHH"));
  // Right alignment ends the text at x 100, allowing up to 2 pixels of side bearing.
  EXPECT_LE(Ink().Right, 100);
  EXPECT_GE(Ink().Right, 98);
}

TEST_F(DrawTextTest, RightToLeftReadingKeepsTheLineInItsRectangle) {
  TRect r = Rect(20, 10, 180, 40);
  // Hebrew letters and digits: the reading order changes, the placement not.
  const String text = QStringLiteral("\u05D0\u05D1\u05D2 123");
  DrawText(C->Handle(), text, -1, r, DT_SINGLELINE | DT_RIGHT | DT_RTLREADING);
  const TRect ink = Ink();
  EXPECT_FALSE(ink.IsEmpty());
  EXPECT_LE(ink.Right, 180);
  // Right-to-left reading changes the glyph order only. The line still ends at the right edge 180
  // and is no wider than its measured width.
  EXPECT_GE(ink.Left, 180 - C->TextWidth(text) - 1);
}

// TextOut leaves the pen behind the text, measured in the font it was drawn
// in, whenever the position is read.
TEST_F(DrawTextTest, TextOutMovesThePenByTheTextsWidth) {
  const String text = QStringLiteral("Wide text");
  const int width = C->TextWidth(text);
  C->TextOut(7, 9, text);
  C->Font()->SetSize(C->Font()->Size() * 3);  // a later font change does not count
  // The advance is fixed when the text is drawn, so the tripled font still leaves the pen at 7 +
  // width.
  EXPECT_EQ(C->PenPos(), Point(7 + width, 9));
  C->TextOut(0, 0, text);
  C->MoveTo(3, 4);
  EXPECT_EQ(C->PenPos(), Point(3, 4));
  // TA_UPDATECP makes TextOut start at the pen and move it on by the text's width.
  SetTextAlign(C, TA_UPDATECP);
  // Dividing by three restores the original size, so each of the two lines advances by the same
  // width.
  C->Font()->SetSize(C->Font()->Size() / 3);
  C->TextOut(100, 100, text);  // from the pen, not from the given point
  C->TextOut(100, 100, text);
  EXPECT_EQ(C->PenPos(), Point(3 + 2 * width, 4));
}
