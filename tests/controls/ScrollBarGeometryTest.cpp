// The bar's state: defaults, range and position setters, the scroll-info
// messages, the thumb's length and place, hit testing and loading.

#include "ScrollBarTestSupport.h"

#include "platform/core/SysUtils.h"

namespace {

// Button size and height follow the system metrics because UseSystemMetrics starts true.
TEST(ScrollBarDefaults, EveryPropertyStartsAtItsValue) {
  TVuScrollBar b(nullptr);
  EXPECT_EQ(b.Kind(), sbHorizontal);
  EXPECT_EQ(b.Min(), 0);
  EXPECT_EQ(b.Max(), 100);
  EXPECT_EQ(b.Position(), 0);
  EXPECT_EQ(b.Page(), 14);
  EXPECT_EQ(b.Step(), 1);
  EXPECT_EQ(b.ThumbMode(), etmAuto);
  EXPECT_EQ(b.ThumbSize(), 0);
  EXPECT_EQ(b.MinThumbSize(), 15);
  EXPECT_EQ(b.ButtonSize(), GetSystemMetrics(SM_CXHSCROLL));
  EXPECT_TRUE(b.UseSystemMetrics());
  EXPECT_TRUE(b.ShowLeftArrows());
  EXPECT_TRUE(b.ShowRightArrows());
  EXPECT_FALSE(b.SecondaryButtons());
  EXPECT_EQ(b.SecondBtnKind(), sbkOpposite);
  EXPECT_FALSE(b.NoDisableButtons());
  EXPECT_FALSE(b.AltDisablingArrows());
  EXPECT_TRUE(b.Flat());
  EXPECT_FALSE(b.ActiveFlat());
  EXPECT_TRUE(b.ShowBorder());
  EXPECT_TRUE(b.DrawArrowFrames());
  EXPECT_FALSE(b.ThinFrame());
  EXPECT_TRUE(b.DrawBars());
  EXPECT_EQ(b.BarOffset(), 2u);
  EXPECT_EQ(b.BarColor(), clBtnShadow);
  EXPECT_EQ(b.ArrowColor(), clBtnText);
  EXPECT_EQ(b.ArrowHotTrackColor(), clHighlight);
  EXPECT_TRUE(b.BlendBackground());
  EXPECT_TRUE(b.SystemBkColor());
  EXPECT_TRUE(b.ChangeColorsOnScroll());
  EXPECT_FALSE(b.NoSunkenThumb());
  EXPECT_FALSE(b.ShowTrackHint());
  EXPECT_FALSE(b.IsHTML());
  EXPECT_FALSE(b.OwnerDraw());
  EXPECT_EQ(b.ImageForm(), nullptr);
  EXPECT_EQ(b.Color(), clBtnFace);
  EXPECT_FALSE(b.ParentColor());
  EXPECT_EQ(b.Width(), 121);
  EXPECT_EQ(b.Height(), GetSystemMetrics(SM_CYHSCROLL));
  EXPECT_TRUE(b.TabStop());
  EXPECT_EQ(b.HintColor(), clInfoBk);
  EXPECT_EQ(b.HintTextColor(), clInfoText);
  EXPECT_FALSE(b.NoScrollMessages());
  EXPECT_EQ(b.TrackPos(), -1);
  EXPECT_FALSE(b.Pressed());
}

// --- The thumb's length and place --------------------------------------------------------

struct TThumbCase {
  // Labels the case in test output through PrintTo.
  const char* Name;
  int Length;  // of a horizontal bar
  // All four values are applied together in one SetScrollInfo call with SIF_RANGE, SIF_PAGE and
  // SIF_POS.
  int Min, Max, Page, Pos;
  // Runs before the scroll info is set; it is nil when the defaults apply.
  std::function<void(TCustomVuScrollBar*)> Setting;
  // The expected thumb length and left edge, in pixels.
  int Thumb, ThumbPos;
};

void PrintTo(const TThumbCase& C, std::ostream* os) { *os << C.Name; }

// With 17-pixel buttons at both ends, a 200-pixel bar has a 166-pixel track starting at 17. The
// thumb is MulDiv(Page, track, Max - Min + 1): 14 * 166 / 101 = 23. It travels 166 - 23 = 143
// pixels over positions 0..87. Position 50 gives 50 * 143 / 87 = 82, so 17 + 82 = 99, and 87 or
// more gives 160.
const TThumbCase kThumbCases[] = {
    {"a page of 14 in 101 positions", 200, 0, 100, 14, 0, nullptr, 23, 17},
    {"in the middle", 200, 0, 100, 14, 50, nullptr, 23, 17 + 82},
    {"on the last page the thumb touches the right arrow", 200, 0, 100, 14, 87, nullptr, 23, 160},
    {"beyond the last page the same", 200, 0, 100, 14, 100, nullptr, 23, 160},
    {"page 0 takes the system thumb length", 200, 0, 100, 0, 100, nullptr, 17, 17 + 148},
    {"page over the range fills the track at its start", 200, 0, 10, 20, 5, nullptr, 166, 17},
    {"page equal to the range", 200, 0, 10, 10, 0, nullptr, MulDiv(10, 166, 11), 17},
    {"empty range fills the track", 200, 0, 0, 14, 0, nullptr, 166, 17},
    {"a long range keeps MinThumbSize", 200, 0, 10000, 1, 0, nullptr, 15, 17},
    {"MinThumbSize of 30", 200, 0, 10000, 1, 0,
     [](TCustomVuScrollBar* b) { b->SetMinThumbSize(30); }, 30, 17},
    {"fixed thumb with the system metrics", 200, 0, 100, 14, 0,
     [](TCustomVuScrollBar* b) { b->SetThumbMode(etmFixed); }, 17, 17},
    {"fixed thumb of 40 pixels", 200, 0, 100, 14, 100,
     [](TCustomVuScrollBar* b) {
       // With its own metrics and a fixed 40-pixel thumb, position 100 puts the left edge at 200 -
       // 17 - 40 = 143.
       b->SetUseSystemMetrics(false);
       b->SetThumbMode(etmFixed);
       b->SetThumbSize(40);
     },
     40, 143},
    {"secondary buttons take two buttons at each end", 200, 0, 100, 14, 0,
     [](TCustomVuScrollBar* b) { b->SetSecondaryButtons(true); }, 18, 34},
    {"no left arrows", 200, 0, 100, 14, 0,
     [](TCustomVuScrollBar* b) { b->SetShowLeftArrows(false); }, MulDiv(14, 183, 101), 0},
    {"own button size", 200, 0, 100, 14, 0,
     [](TCustomVuScrollBar* b) {
       // Buttons of 30 leave a 140-pixel track starting at 30.
       b->SetUseSystemMetrics(false);
       b->SetButtonSize(30);
     },
     MulDiv(14, 140, 101), 30},
    {"a 30-pixel bar shrinks the buttons to 15 and shows no thumb", 30, 0, 100, 14, 0, nullptr, 0,
     15},
};

// With secondary buttons, four buttons take 68 pixels, leaving 132 and a thumb of 14 * 132 / 101 =
// 18 at 34. Without left arrows the track is 183 pixels long from 0. A 30-pixel bar halves its
// buttons to 15 and has no room for a thumb.
class ScrollBarThumb : public ::testing::TestWithParam<TThumbCase> {};

TEST_P(ScrollBarThumb, LengthAndPlace) {
  const TThumbCase& c = GetParam();
  TVuScrollBar b(nullptr);
  b.SetBounds(0, 0, c.Length, 17);
  if (c.Setting) c.Setting(&b);
  TScrollInfo si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = c.Min, si.nMax = c.Max, si.nPage = c.Page, si.nPos = c.Pos;
  b.SetScrollInfo(si, false);
  EXPECT_EQ(b.ThumbLength(), c.Thumb);
  EXPECT_EQ(b.ThumbPos(), c.ThumbPos);
}

INSTANTIATE_TEST_SUITE_P(Table, ScrollBarThumb, ::testing::ValuesIn(kThumbCases));

// Turning the bar swaps its width and height. With the same 17-by-200 geometry, the thumb spans
// 17..40 vertically and the down arrow takes the last 17 pixels.
TEST(ScrollBarGeometry, AVerticalBarMeasuresAlongItsHeight) {
  TVuScrollBar b(nullptr);
  b.SetKind(sbVertical);
  EXPECT_EQ(b.Width(), GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(b.Height(), 121) << "turning the bar swaps its length and thickness";
  b.SetBounds(0, 0, 17, 200);
  EXPECT_EQ(b.ThumbLength(), 23);
  EXPECT_EQ(b.PartRect(sbpThumb), Rect(0, 17, 17, 40));
  EXPECT_EQ(b.PartRect(sbpRightArrow), Rect(0, 183, 17, 200));
}

// Two buttons of 30 would need 60 of the bar's 50 pixels, so the setter keeps 17. A size of 0 is
// refused too, while 25 fits exactly.
TEST(ScrollBarGeometry, ButtonSizeIsIgnoredWhenTwoButtonsWouldNotFit) {
  TVuScrollBar b(nullptr);
  b.SetUseSystemMetrics(false);
  b.SetBounds(0, 0, 50, 17);
  b.HandleNeeded();
  b.SetButtonSize(30);
  EXPECT_EQ(b.ButtonSize(), 17);
  b.SetButtonSize(0);
  EXPECT_EQ(b.ButtonSize(), 17);
  b.SetButtonSize(25);
  EXPECT_EQ(b.ButtonSize(), 25);
}

// --- Hit testing ---------------------------------------------------------------------------

TEST_F(ScrollBarTest, HitTestFindsEachPart) {
  // A boundary pixel belongs to the part on its left: 17 still hits the left arrow, 40 the track
  // after the thumb, and 183 the track before the right arrow. The row at y 17 still counts, and a
  // point left of the bar reads as track before the thumb.
  Setup(0, 100, 14, 0);  // thumb 17..40
  const struct {
    TPoint P;
    TVuScrollBarPart Part;
  } points[] = {
      {{0, 8}, sbpLeftArrow},      {{17, 8}, sbpLeftArrow},   {{18, 8}, sbpThumb},
      {{39, 8}, sbpThumb},         {{40, 8}, sbpRightBottom}, {{183, 8}, sbpRightBottom},
      {{184, 8}, sbpRightArrow},   {{199, 8}, sbpRightArrow}, {{100, -1}, sbpNowhere},
      {{100, 17}, sbpRightBottom}, {{100, 18}, sbpNowhere},   {{-5, 8}, sbpLeftTop},
  };
  for (const auto& p : points)
    EXPECT_EQ(Bar->GetHitTest(p.P.X, p.P.Y), p.Part) << p.P.X << "," << p.P.Y;
  Setup(0, 100, 14, 50);  // thumb 99..122
  // Pixel 98, just before the thumb, is track on the left side.
  EXPECT_EQ(Bar->GetHitTest(98, 8), sbpLeftTop);
  // Secondary buttons add a second arrow next to each primary one, covering 18..34 on the left and
  // 166..183 on the right in these probes.
  Bar->SetSecondaryButtons(true);
  EXPECT_EQ(Bar->GetHitTest(20, 8), sbpLeftSndArrow);
  EXPECT_EQ(Bar->GetHitTest(34, 8), sbpLeftSndArrow);
  EXPECT_EQ(Bar->GetHitTest(166, 8), sbpRightSndArrow);
  EXPECT_EQ(Bar->GetHitTest(183, 8), sbpRightSndArrow);
  // Without right arrows, the track runs to the bar's end.
  Bar->SetShowRightArrows(false);
  EXPECT_EQ(Bar->GetHitTest(199, 8), sbpRightBottom);
}

TEST_F(ScrollBarTest, OnHitTestMayAnswerInstead) {
  Setup(0, 100, 14, 10);
  // The handler leaves points left of 100 to the default test and claims the rest as the left
  // arrow by clearing DefaultTest.
  Bar->OnHitTest = [](TObject*, int X, int, TVuScrollBarPart& Part, bool& DefaultTest) {
    if (X < 100) return;
    Part = sbpLeftArrow;
    DefaultTest = false;
  };
  EXPECT_EQ(Bar->GetHitTest(70, 8), sbpRightBottom);
  EXPECT_EQ(Bar->GetHitTest(150, 8), sbpLeftArrow);
  // The answer decides what a press does.
  ClickAt({150, 8});
  // A press on the claimed left arrow steps the position down by Step 1, from 10 to 9.
  EXPECT_EQ(Bar->Position(), 9);
}

// --- Range, page and position -------------------------------------------------------------

TEST_F(ScrollBarTest, SetPositionClampsAndReportsTheClampedValue) {
  Setup(0, 100, 14, 10);
  // SetPosition clamps 150 to Max and reports escPosition with 100.
  Bar->SetPosition(150);
  EXPECT_EQ(Bar->Position(), 100);
  EXPECT_EQ(Reports, (TReports{{escPosition, 100}}));
  Bar->SetPosition(100);
  // 300 clamps to the same 100, so again nothing is reported.
  Bar->SetPosition(300);
  EXPECT_EQ(Reports.size(), 1u) << "a position that stays the same reports nothing";
  Bar->SetPosition(-4);
  EXPECT_EQ(Reports.back(), (TScrollReport{escPosition, 0}));
  EXPECT_EQ(Changes, 0) << "OnChange is for the user's scrolls";
  // A handler's answer to escPosition is ignored.
  OnScrollHook = [](TVuScrollCode, int& Pos, bool& DoChange) {
    Pos = 77;
    DoChange = true;
  };
  // Although the hook writes 77 and sets DoChange, the position stays 20.
  Bar->SetPosition(20);
  EXPECT_EQ(Bar->Position(), 20);
}

TEST_F(ScrollBarTest, ChangingTheRangeKeepsPageAndPositionInsideIt) {
  Setup(0, 100, 14, 50);
  // Page 14 still fits the 21 positions of 0..20, so only the position is clamped.
  Bar->SetMax(20);
  EXPECT_EQ(Bar->Page(), 14);
  EXPECT_EQ(Bar->Position(), 20);
  EXPECT_EQ(Reports, (TReports{{escPosition, 20}}));
  // The range 0..5 has six positions, so the page shrinks to 6.
  Bar->SetMax(5);
  EXPECT_EQ(Bar->Page(), 6);
  EXPECT_EQ(Bar->Position(), 5);
  // A Min above Max lifts Max to match, and the one-position range 10..10 leaves page 1.
  Bar->SetMin(10);
  EXPECT_EQ(Bar->Max(), 10) << "Max follows a Min set above it";
  EXPECT_EQ(Bar->Page(), 1);
  EXPECT_EQ(Bar->Position(), 10);
  // A Max below Min is refused.
  Bar->SetMax(3);
  EXPECT_EQ(Bar->Max(), 10);
  EXPECT_EQ(Bar->Min(), 10);
}

TEST_F(ScrollBarTest, ChangingThePageMovesAndSizesTheThumbAtOnce) {
  Setup(0, 100, 14, 70);
  // Position 70 of 0..87 gives 17 + 70 * 143 / 87 = 17 + 115.
  EXPECT_EQ(Bar->ThumbPos(), 132);
  // With page 50 the last page starts at 51, so position 70 lies past it.
  Bar->SetPage(50);
  // The same as a bar that had the page from the start: position 70 is on
  // the last page, so the thumb touches the right arrow.
  TVuScrollBar fresh(nullptr);
  fresh.SetBounds(0, 0, 200, 17);
  fresh.SetPage(50);
  fresh.SetPosition(70);
  EXPECT_EQ(Bar->ThumbLength(), fresh.ThumbLength());
  EXPECT_EQ(Bar->ThumbPos(), fresh.ThumbPos());
  EXPECT_EQ(Bar->ThumbPos(), 183 - Bar->ThumbLength());
  // A negative page is ignored.
  Bar->SetPage(-1);
  EXPECT_EQ(Bar->Page(), 50);
}

struct TInfoCase {
  const char* Name;
  int Mask, nMin, nMax, nPage, nPos;
  int Min, Max, Page, Pos;  // afterwards, from 0..100, page 14, position 50
};

void PrintTo(const TInfoCase& C, std::ostream* os) { *os << C.Name; }

// When the mask sets a range, a position outside it is clamped to the nearer end. Without a range,
// a position outside 0..100 drops the whole call, page included. A reversed range drops the call
// too, and a negative page is ignored.
const TInfoCase kInfoCases[] = {
    {"everything", SIF_RANGE | SIF_PAGE | SIF_POS, 10, 60, 5, 30, 10, 60, 5, 30},
    {"a position above the new range goes to its end", SIF_RANGE | SIF_POS, 0, 20, 0, 40, 0, 20, 14,
     20},
    {"a position below the new range goes to its start", SIF_RANGE | SIF_POS, 60, 90, 0, 40, 60, 90,
     14, 60},
    {"a range around the position", SIF_RANGE, 20, 80, 0, 0, 20, 80, 14, 50},
    {"a range that leaves the position out is taken, the position clamped", SIF_RANGE, 0, 30, 0, 0,
     0, 30, 14, 30},
    {"range and page", SIF_RANGE | SIF_PAGE, 0, 200, 40, 0, 0, 200, 40, 50},
    {"a reversed range changes nothing", SIF_RANGE | SIF_POS, 50, 10, 0, 20, 0, 100, 14, 50},
    {"a position in range", SIF_POS, 0, 0, 0, 70, 0, 100, 14, 70},
    {"a position out of range changes nothing", SIF_POS | SIF_PAGE, 0, 0, 3, 170, 0, 100, 14, 50},
    {"position and page", SIF_POS | SIF_PAGE, 0, 0, 3, 70, 0, 100, 3, 70},
    {"the page alone", SIF_PAGE, 0, 0, 30, 0, 0, 100, 30, 50},
    {"a negative page is no page", SIF_PAGE, 0, 0, -3, 0, 0, 100, 14, 50},
};

class ScrollBarInfo : public ScrollBarTest, public ::testing::WithParamInterface<TInfoCase> {};

TEST_P(ScrollBarInfo, SetScrollInfoTakesWhatTheMaskSaysWithoutEvents) {
  const TInfoCase& c = GetParam();
  Setup(0, 100, 14, 50);
  TScrollInfo si;
  si.fMask = c.Mask;
  si.nMin = c.nMin, si.nMax = c.nMax, si.nPage = c.nPage, si.nPos = c.nPos;
  // The message answers the resulting position and raises neither reports nor OnChange.
  EXPECT_EQ(Bar->Perform(SBM_SETSCROLLINFO, 1, reinterpret_cast<LPARAM>(&si)), c.Pos);
  EXPECT_EQ(Bar->Min(), c.Min);
  EXPECT_EQ(Bar->Max(), c.Max);
  EXPECT_EQ(Bar->Page(), c.Page);
  EXPECT_EQ(Bar->Position(), c.Pos);
  EXPECT_TRUE(Reports.empty());
  EXPECT_EQ(Changes, 0);
  // The thumb is where those values put it.
  TVuScrollBar fresh(nullptr);
  fresh.SetBounds(0, 0, 200, 17);
  TScrollInfo all;
  all.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  all.nMin = c.Min, all.nMax = c.Max, all.nPage = c.Page, all.nPos = c.Pos;
  fresh.SetScrollInfo(all, false);
  EXPECT_EQ(Bar->ThumbPos(), fresh.ThumbPos());
  EXPECT_EQ(Bar->ThumbLength(), fresh.ThumbLength());
}

INSTANTIATE_TEST_SUITE_P(Table, ScrollBarInfo, ::testing::ValuesIn(kInfoCases));

TEST_F(ScrollBarTest, GetScrollInfoFillsWhatTheMaskAsks) {
  Setup(5, 100, 14, 50);
  TScrollInfo si;
  si.fMask = SIF_ALL;
  // With a record, the message answers -1 and fills every field the mask names; nTrackPos equals
  // the position here.
  EXPECT_EQ(Bar->Perform(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&si)), -1);
  EXPECT_EQ(si.nMin, 5);
  EXPECT_EQ(si.nMax, 100);
  EXPECT_EQ(si.nPage, 14);
  EXPECT_EQ(si.nPos, 50);
  EXPECT_EQ(si.nTrackPos, 50);
  TScrollInfo pageOnly;
  pageOnly.fMask = SIF_PAGE;
  // A field outside the mask keeps what the caller put there.
  pageOnly.nPos = -7;
  Bar->Perform(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&pageOnly));
  EXPECT_EQ(pageOnly.nPage, 14);
  EXPECT_EQ(pageOnly.nPos, -7);
  // Without a record nothing happens.
  EXPECT_EQ(Bar->Perform(SBM_GETSCROLLINFO, 0, 0), 0);
  // SBM_SETSCROLLINFO without a record still answers the current position, 50.
  EXPECT_EQ(Bar->Perform(SBM_SETSCROLLINFO, 1, 0), 50);
}

TEST(ScrollBarLoading, ValuesAreStoredAsTheyComeAndSettledWhenLoadingEnds) {
  TVuScrollBar b(nullptr);
  // While loading, the setters store values unclamped, even a Min above Max.
  b.BeginLoading();
  b.SetPosition(500);
  b.SetMax(50);
  b.SetMin(60);
  EXPECT_EQ(b.Position(), 500);
  EXPECT_EQ(b.Max(), 50);
  // EndLoading settles the stored values: Max follows Min to 60, the page shrinks to 1 and the
  // position clamps to 60. The height is set to the system metric again.
  b.EndLoading();
  EXPECT_EQ(b.Min(), 60);
  EXPECT_EQ(b.Max(), 60);
  EXPECT_EQ(b.Page(), 1);
  EXPECT_EQ(b.Position(), 60);
  EXPECT_EQ(b.Height(), GetSystemMetrics(SM_CYHSCROLL));
}

// --- State changes ---------------------------------------------------------------------------

TEST_F(ScrollBarTest, FlatRecreatesTheWindow) {
  int destroyed = 0;
  // Counts WM_DESTROY messages through a subclass that still passes every message on.
  TScopedSubclass watch(Bar, [&](TMessage& m, const TWndMethod& old) {
    if (m.Msg == WM_DESTROY) ++destroyed;
    old(m);
  });
  // Changing Flat destroys the window once, and a new handle is allocated.
  Bar->SetFlat(false);
  EXPECT_EQ(destroyed, 1);
  EXPECT_TRUE(Bar->HandleAllocated());
  Bar->SetActiveFlat(true);
  // Changing ActiveFlat does not recreate the window.
  EXPECT_EQ(destroyed, 1);
}

TEST_F(ScrollBarTest, TheMetricsMessageAppliesTheSystemMetricsAgain) {
  Bar->SetHeight(30);
  // For a bar that follows the system metrics, the message restores the system height.
  Bar->Perform(VU_NCMETRICSCHANGED, 42);
  EXPECT_EQ(Bar->Height(), GetSystemMetrics(SM_CYHSCROLL));
  // Not for a bar with its own metrics.
  Bar->SetUseSystemMetrics(false);
  Bar->SetHeight(30);
  Bar->Perform(VU_NCMETRICSCHANGED, 42);
  EXPECT_EQ(Bar->Height(), 30);
  // The message number is fixed at 2323.
  EXPECT_EQ(VU_NCMETRICSCHANGED, 2323u);
}

TEST_F(ScrollBarTest, TheMouseLeavingForgetsThePartItWasOver) {
  Setup(0, 100, 14, 10);
  Bar->Perform(CM_MOUSEENTER);
  Move(Bar, Centre(sbpRightArrow));
  EXPECT_TRUE(Bar->MouseInControl());
  EXPECT_EQ(Bar->MouseOver(), sbpRightArrow);
  // Leaving clears both the in-control flag and the part under the mouse.
  Bar->Perform(CM_MOUSELEAVE);
  EXPECT_FALSE(Bar->MouseInControl());
  EXPECT_EQ(Bar->MouseOver(), sbpNowhere);
}

}  // namespace
