// The hint window: measuring plain and HTML hints, placement inside the
// work area of its monitor, painting, links, and never taking the focus.

#include "PackTestSupport.h"

#include "controls/VuHintWnd.h"
#include "html/HTMLRender.h"
#include "platform/controls/Focus.h"
#include "platform/controls/Form.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Themes.h"

namespace {

// Two monitors side by side; the first has a panel along its bottom.
class HintWindow : public ::testing::Test {
 protected:
  // Two fake monitors replace the real ones. The first is 1000 by 700, and its work area stops at
  // y = 660, leaving a 40-pixel panel. The second spans x 1000 to 1800 and is 600 high, with no
  // panel.
  void SetUp() override {
    TScreen::SetMonitorsHook([] {
      return std::vector<TMonitorInfo>{
          {Rect(0, 0, 1000, 700), Rect(0, 0, 1000, 660), true},
          {Rect(1000, 0, 1800, 600), Rect(1000, 0, 1800, 600), false}};
    });
  }
  // Removing the hook keeps the fake monitors from reaching later tests.
  void TearDown() override { TScreen::SetMonitorsHook(nullptr); }
  // Measures and shows an HTML hint at (100, 100) and paints it.
  void ShowHTML(const String& Text) {
    Hint.SetIsHTML(true);
    // The measured rectangle starts at the origin, with a maximum width of 400. The offset moves
    // it to (100, 100) before showing, and Update makes it paint so pixels can be read.
    TRect R = Hint.CalcHintRect(400, Text, nullptr);
    OffsetRect(R, 100, 100);
    Hint.ActivateHint(R, Text);
    Hint.Update();
  }
  TVuHintWindow Hint{nullptr};
};

TEST_F(HintWindow, APlainHintIsOneLineAsWideAsItsTextPlusSix) {
  const String Text = QStringLiteral("A plain hint");
  TRect R = Hint.CalcHintRect(1000, Text, nullptr);
  TCanvas* C = Hint.Canvas();
  C->Font()->Assign(Hint.Font());
  // For a plain hint the width is the text width plus 6 and the height the text height plus 2.
  // Text 70 wide and 14 high gives a 76 by 16 rectangle.
  EXPECT_EQ(R, Rect(0, 0, C->TextWidth(Text) + 6, C->TextHeight(Text) + 2));
  // CalcHintRect remembers the width limit it was given.
  EXPECT_EQ(Hint.MaxWidth(), 1000);
  // Word wrap keeps it within the limit, on several lines.
  Hint.SetWordWrap(true);
  TRect W = Hint.CalcHintRect(60, QStringLiteral("several words that cannot stand on one short line"), nullptr);
  EXPECT_LE(W.Width(), 60 + 6);
  // Staying within 66 pixels forces the sentence onto at least three lines.
  EXPECT_GE(W.Height(), 3 * C->TextHeight(Text));
}

TEST_F(HintWindow, AnHTMLHintIsMeasuredByTheRenderer) {
  Hint.SetIsHTML(true);
  TRect R = Hint.CalcHintRect(1000, QStringLiteral("<b>bold</b> and <a href=x>link</a>"), nullptr);
  const TSize S = Hint.Render()->Data()->TextSize();
  // An HTML hint is 2 pixels taller than a plain one: the renderer's text size plus 6 across and
  // plus 4 down.
  EXPECT_EQ(R, Rect(0, 0, S.cx + 6, S.cy + 2 + 2));
  // The renderer paints its default background in the hint's own colour.
  EXPECT_EQ(Hint.Render()->Data()->DefaultBgColor(), Hint.Color());
}

// Where a hint asked for at a rectangle ends up.
struct PlaceCase {
  const char* Name;
  TRect Asked;
  TPoint Expected;
};

TEST_F(HintWindow, StaysInsideTheWorkAreaOfItsMonitor) {
  // Every requested rectangle is 20 high and grows to 24. The expected points follow from that. On
  // the panel, 660 - 24 = 636. Past the right edge of the second monitor, 1800 - 100 = 1700. A
  // rectangle on no monitor lands in the second monitor's bottom-right corner at (1700, 600 - 24).
  const PlaceCase Cases[] = {
      {"room enough", Rect(100, 100, 200, 120), {100, 100}},
      {"past the right edge of the second monitor", Rect(1750, 100, 1850, 120), {1700, 100}},
      {"over the first monitor's panel", Rect(100, 650, 200, 670), {100, 660 - 24}},
      {"above the top", Rect(100, -30, 200, -10), {100, 0}},
      {"left of the desktop", Rect(-40, 100, 60, 120), {0, 100}},
      {"past the right and bottom of the first", Rect(960, 650, 990, 670), {960, 636}},
      {"below the second monitor", Rect(1200, 590, 1300, 610), {1200, 600 - 24}},
      {"on no monitor at all", Rect(3000, 3000, 3100, 3020), {1700, 576}},
  };
  for (const PlaceCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Hint.ActivateHint(C.Asked, QStringLiteral("hint"));
    // The window keeps the requested width, and its height gains 4 pixels.
    EXPECT_EQ(Hint.BoundsRect(), Bounds(C.Expected.X, C.Expected.Y, C.Asked.Width(), C.Asked.Height() + 4));
    EXPECT_TRUE(Hint.Showing());
    // Activating is set only while ActivateHint is running, so it is false once the hint is
    // showing.
    EXPECT_FALSE(Hint.Activating());
  }
}

TEST_F(HintWindow, ShowingAHintNeverTakesTheFocus) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 200, 100);
  TProbe* Probe = new TProbe(&Form);
  Probe->SetParent(&Form);
  Probe->SetTabStop(true);
  Form.Show();
  Probe->SetFocus();
  ASSERT_EQ(GetFocusedWindow(), Probe);
  Hint.ActivateHint(Rect(10, 10, 90, 30), QStringLiteral("hint"));
  EXPECT_EQ(GetFocusedWindow(), Probe);
  // Even a mouse press on the hint leaves the focus on the probe.
  Press(&Hint, {5, 5});
  EXPECT_EQ(GetFocusedWindow(), Probe);
}

TEST_F(HintWindow, ChangingTheTextRemeasuresTheWindow) {
  Hint.ActivateHint(Rect(100, 100, 140, 120), QStringLiteral("x"));
  Hint.SetCaption(QStringLiteral("a rather longer hint text"));
  // Changing the caption after showing re-measures with the stored maximum width, so the window
  // must match a fresh measurement.
  const TRect R = Hint.CalcHintRect(Hint.MaxWidth(), Hint.Caption(), nullptr);
  EXPECT_EQ(Hint.Width(), R.Width());
  EXPECT_EQ(Hint.Height(), R.Height());
}

TEST_F(HintWindow, ALinkOfAnHTMLHintAnswersWhereItIsDrawn) {
  ShowHTML(QStringLiteral("see <a href=\"target\">here</a> now"));
  // The link's left edge as drawn: the text area starts 2 pixels in.
  TPyxHTMLData* D = Hint.Render()->Data();
  // The walk starts at the text area's left edge. Adding each item's width on the first line gives
  // the drawn x of the first link item.
  int X = Hint.TextArea().Left;
  int LinkLeft = -1, LinkWidth = 0;
  for (int i = D->Lines()[0].First + 1; i < D->Lines()[0].Last; ++i) {
    const TPyxHTMLItem& Item = *D->Items()[size_t(i)];
    if (Item.IsLink() && LinkLeft < 0) {
      LinkLeft = X;
      LinkWidth = Item.FWidth;
    }
    X += Item.FWidth;
  }
  ASSERT_GE(LinkLeft, 0);
  // Its first pixel drawn in the link colour is clicked.
  const int Y = Hint.TextArea().Top + D->Lines()[0].Height / 2;
  std::vector<String> Clicked;
  Hint.OnLinkClick = [&](TObject*, const String& HRef) { Clicked.push_back(HRef); };
  int Presses = 0;
  Hint.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++Presses; };
  // The presses fall just inside both ends of the link, one pixel in on each side. Each press
  // reports the href, and OnMouseDown never fires for them.
  Press(&Hint, {LinkLeft + 1, Y});
  Release(&Hint, {LinkLeft + 1, Y});
  Press(&Hint, {LinkLeft + LinkWidth - 2, Y});
  Release(&Hint, {LinkLeft + LinkWidth - 2, Y});
  EXPECT_EQ(Clicked, (std::vector<String>{QStringLiteral("target"), QStringLiteral("target")}));
  EXPECT_EQ(Presses, 0);
  // Three pixels left of the link lies in the plain text "see ", so no link is clicked.
  Press(&Hint, {LinkLeft - 3, Y});
  EXPECT_EQ(Clicked.size(), 2u);
  EXPECT_EQ(Presses, 1) << "elsewhere the press is an ordinary one";
}

TEST_F(HintWindow, PaintsTheHintOnTheHintColour) {
  ShowHTML(QStringLiteral("<b>Bold</b> hint"));
  // The bottom-right corner lies inside the 2-pixel margin, where only the background colour is
  // painted.
  EXPECT_EQ(ClientPixel(Hint, Hint.ClientWidth() - 2, Hint.ClientHeight() - 2), RGBOf(clInfoBk));
  bool Dark = false;
  // The bold word begins near the left, so a dark pixel must appear in the first columns.
  for (int x = 2; x < 20 && !Dark; ++x)
    for (int y = 2; y < Hint.ClientHeight() && !Dark; ++y) Dark = IsDark(ClientPixel(Hint, x, y));
  EXPECT_TRUE(Dark);
  EXPECT_FALSE(IsDark(ClientPixel(Hint, 0, 0))) << "the text starts 2 pixels in";
}

TEST_F(HintWindow, TheThemedHintColourIsTheAverageOfTheToolTipPart) {
  ThemeServices()->SetThemesEnabled(false);
  // With themes turned off, the hint colour falls back to clInfoBk.
  EXPECT_EQ(TVuHintWindow::GetThemedHintColor(), clInfoBk);
  ThemeServices()->SetThemesEnabled(true);
  // The tool-tip part is painted in one colour, so its average is that colour.
  TBitmap B(16, 16);
  ThemeServices()->DrawElement(B.Canvas(), TThemeServices::GetElementDetails(teToolTip, TTP_STANDARD, TTSS_NORMAL),
                               Rect(0, 0, 16, 16));
  // The tool-tip part is drawn in a single colour, so the pixel at the centre stands for the
  // average.
  EXPECT_EQ(TVuHintWindow::GetThemedHintColor(), TColor(ColorToRGB(B.Canvas()->Pixels(8, 8))));
}

}  // namespace
