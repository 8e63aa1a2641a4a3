// What the user does to a bar and what the bar reports: one table of
// (range, page, position, action) -> (position, OnScroll reports, OnChange
// count), driven through real window input and the test clock.

#include "ScrollBarTestSupport.h"

#include "platform/controls/Capture.h"
#include "platform/controls/VirtualKeys.h"

#include <QWheelEvent>

namespace {

using TAction = std::function<void(ScrollBarTest&)>;

// Builds a wheel event at local point (100, 8) with a vertical angle delta of Delta and sends it
// straight to the bar's widget, so it is handled before sendEvent returns. In the table, -120 is
// one notch down and +120 one notch up.
void Wheel(TCustomVuScrollBar* Bar, int Delta) {
  TVuWidget* w = Bar->Handle();
  QWheelEvent e(QPointF(100, 8), w->mapToGlobal(QPointF(100, 8)), QPoint(), QPoint(0, Delta),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(w, &e);
}

TAction ClickPart(TVuScrollBarPart Part) {
  return [Part](ScrollBarTest& t) { t.ClickAt(t.Centre(Part)); };
}
// Clicks at the point AlongBar gives for coordinate X. The table uses it for track and
// second-button clicks, whose positions come from the default geometry and not from a named part.
TAction ClickX(int X) {
  return [X](ScrollBarTest& t) { t.ClickAt(t.AlongBar(X)); };
}
// Presses, moves along the bar through the given coordinates, releases at the last.
TAction Drag(TPoint From, std::vector<int> Through) {
  // Through must not be empty, because the release is made at Through.back(). Each listed
  // coordinate becomes one held move, so {301, 58} first goes far away and then comes back.
  return [From, Through](ScrollBarTest& t) {
    t.PressAt(From);
    for (int c : Through) t.MoveHeld(t.AlongBar(c));
    t.ReleaseAt(t.AlongBar(Through.back()));
  };
}
// Holds a point for a while (on the test clock), then lets go.
TAction Hold(TPoint At, Cardinal Ms) {
  // The repeat timers run on the test clock, so every repeat due within Ms fires inside Advance.
  // For example, kDelay + kRepeat gives the first step on the press plus two repeats.
  return [At, Ms](ScrollBarTest& t) {
    t.PressAt(At);
    TTimerClock::Advance(Ms);
    t.ReleaseAt(At);
  };
}
TAction Key(int QtKey, Qt::KeyboardModifiers Mods = {}) {
  return [QtKey, Mods](ScrollBarTest& t) { TypeKey(t.Bar, QtKey, Mods); };
}
TAction WheelBy(int Delta) {
  return [Delta](ScrollBarTest& t) { Wheel(t.Bar, Delta); };
}
// An action with a setting made first.
TAction With(std::function<void(ScrollBarTest&)> Setting, TAction Then) {
  // Update runs between the setting and the action, so the action meets the bar as the setting
  // leaves it.
  return [Setting, Then](ScrollBarTest& t) {
    Setting(t);
    t.Bar->Update();
    Then(t);
  };
}
TAction Secondary(TVuSecButtonsKind Kind, TAction Then) {
  return With(
      [Kind](ScrollBarTest& t) {
        // Both calls are needed: the kind only matters once the second buttons are shown.
        t.Bar->SetSecondaryButtons(true);
        t.Bar->SetSecondBtnKind(Kind);
      },
      Then);
}
// OnScroll handlers: clearing DoChange for a code, or moving ScrollPos elsewhere.
TAction Vetoing(TVuScrollCode Code, TAction Then) {
  return With([Code](ScrollBarTest& t) {
    // DoChange is cleared only for the matching code. The report still carries the proposed
    // position (escLineDown 11), while the bar stays put and the end report shows 10.
    t.OnScrollHook = [Code](TVuScrollCode C, int&, bool& DoChange) {
      if (C == Code) DoChange = false;
    };
  }, Then);
}
TAction Redirecting(TVuScrollCode Code, int To, TAction Then) {
  return With([Code, To](ScrollBarTest& t) {
    // Only the matching code's position is replaced. In "handler moves ScrollPos" the proposed 11
    // becomes 50, and the bar then reports and lands on 50.
    t.OnScrollHook = [Code, To](TVuScrollCode C, int& Pos, bool&) {
      if (C == Code) Pos = To;
    };
  }, Then);
}

// One row of the table: the bar is set up with Min, Max, Page and Pos, then Action runs. The row
// expects the final position NewPos, the exact sequence of (code, position) reports, and Changes
// OnChange calls.
struct TCase {
  const char* Name;
  int Min, Max, Page, Pos;
  TAction Action;
  int NewPos;
  TReports Reports;
  int Changes;
};

// Makes gtest print a failing case by its name rather than by its bytes.
void PrintTo(const TCase& C, std::ostream* os) { *os << C.Name; }

// Default geometry (see the fixture): at position 0 the thumb spans
// 17..40, at 10 it spans 33..56, at 50 99..122; the right arrow is 183..200.
const TPoint kThumbAt0{28, 8};
// Hold times are sums of these. A press steps once at once, the first repeat comes after kDelay,
// and each later one after a further kRepeat; the test at the bottom of the file confirms that
// holding for kDelay reaches position 12 from 10.
const Cardinal kDelay = 500, kRepeat = 31;  // the classic settings 1 and 31

// Paging moves by Page and is clamped to the range: 10 + 14 = 24, 50 - 14 = 36, 5 - 14 becomes 0.
// A drag turns thumb pixels into positions. Dropping at 58 puts the thumb's left edge at 58 - 11 =
// 47, which is 30 pixels in, and 30 * 87 / 143 = 18.25, read as 18. The bar is 200 pixels long, so
// 250 and 301 lie 50 and 101 beyond it: the first clamps to 87, the second gives the thumb back.
// Wheel rows expect 0 changes even though the position moves; only a handler-moved end counts one.
const TCase kCases[] = {
    {"right arrow steps on", 0, 100, 14, 10, ClickPart(sbpRightArrow), 11,
     {{escLineDown, 11}, {escPosition, 11}, {escEndScroll, 11}}, 1},
    {"left arrow steps back", 0, 100, 14, 10, ClickPart(sbpLeftArrow), 9,
     {{escLineUp, 9}, {escPosition, 9}, {escEndScroll, 9}}, 1},
    {"left arrow at the start does nothing", 0, 100, 14, 0, ClickPart(sbpLeftArrow), 0, {}, 0},
    {"left arrow at the start acts with NoDisableButtons", 0, 100, 14, 0,
     With([](ScrollBarTest& t) { t.Bar->SetNoDisableButtons(true); }, ClickPart(sbpLeftArrow)), 0,
     {{escLineUp, 0}, {escEndScroll, 0}}, 0},
    {"Step sets the line", 0, 100, 14, 10,
     With([](ScrollBarTest& t) { t.Bar->SetStep(5); }, ClickPart(sbpRightArrow)), 15,
     {{escLineDown, 15}, {escPosition, 15}, {escEndScroll, 15}}, 1},
    {"track after the thumb pages on", 0, 100, 14, 10, ClickX(120), 24,
     {{escPageDown, 24}, {escPosition, 24}, {escEndScroll, 24}}, 1},
    {"track before the thumb pages back", 0, 100, 14, 50, ClickX(50), 36,
     {{escPageUp, 36}, {escPosition, 36}, {escEndScroll, 36}}, 1},
    {"paging back stops at Min", 0, 100, 14, 5, ClickX(20), 0,
     {{escPageUp, 0}, {escPosition, 0}, {escEndScroll, 0}}, 1},
    {"page larger than the range: nothing scrolls", 0, 10, 20, 0, ClickPart(sbpRightArrow), 0, {}, 0},
    {"page larger than the range: the thumb cannot be dragged", 0, 10, 20, 0,
     Drag({100, 8}, {150}), 0, {}, 0},
    {"empty range: nothing scrolls", 0, 0, 14, 0, ClickPart(sbpRightArrow), 0, {}, 0},
    {"empty range: the thumb cannot be dragged", 0, 0, 14, 0, Drag({100, 8}, {150}), 0, {}, 0},
    {"right arrow on the last page", 0, 100, 14, 87, ClickPart(sbpRightArrow), 88,
     {{escLineDown, 88}, {escPosition, 88}, {escEndScroll, 88}}, 1},
    {"AltDisablingArrows: right arrow off from the last page on", 0, 100, 14, 87,
     With([](ScrollBarTest& t) { t.Bar->SetAltDisablingArrows(true); }, ClickPart(sbpRightArrow)), 87,
     {}, 0},
    {"handler clears DoChange", 0, 100, 14, 10, Vetoing(escLineDown, ClickPart(sbpRightArrow)), 10,
     {{escLineDown, 11}, {escEndScroll, 10}}, 0},
    {"handler moves ScrollPos", 0, 100, 14, 10, Redirecting(escLineDown, 50, ClickPart(sbpRightArrow)), 50,
     {{escLineDown, 11}, {escPosition, 50}, {escEndScroll, 50}}, 1},
    {"handler moves the end of a scroll", 0, 100, 14, 10,
     Redirecting(escEndScroll, 70, ClickPart(sbpRightArrow)), 70,
     {{escLineDown, 11}, {escPosition, 11}, {escEndScroll, 11}, {escPosition, 70}}, 2},

    // Dragging: the thumb grabbed 11 pixels in; 143 free pixels stand for 87 positions.
    {"drag the thumb", 0, 100, 14, 0, Drag(kThumbAt0, {58}), 18,
     {{escTrack, 18}, {escPosition, 18}, {escPosition, 18}}, 1},
    {"drag past the end within half the length stops at Max - Page + 1", 0, 100, 14, 0,
     Drag(kThumbAt0, {250}), 87, {{escTrack, 87}, {escPosition, 87}, {escPosition, 87}}, 1},
    {"drag far past the end puts the thumb back", 0, 100, 14, 0, Drag(kThumbAt0, {301}), 0,
     {{escPosition, 0}}, 0},
    {"drag far before the start puts the thumb back", 0, 100, 14, 50, Drag({110, 8}, {-101}), 50,
     {{escPosition, 50}}, 0},
    {"coming back from far away resumes tracking", 0, 100, 14, 0, Drag(kThumbAt0, {301, 58}), 18,
     {{escTrack, 18}, {escPosition, 18}, {escPosition, 18}}, 1},
    // Position 377 puts the thumb at pixel 74, which reads back as 374.
    {"pressing the thumb without moving it keeps the position", 0, 1000, 10, 377,
     ClickPart(sbpThumb), 377, {{escPosition, 377}}, 0},
    {"handler vetoes the drop", 0, 100, 14, 0, Vetoing(escPosition, Drag(kThumbAt0, {58})), 0,
     {{escTrack, 18}, {escPosition, 18}}, 0},

    // Auto-repeat after the keyboard delay, then at the repeat rate.
    {"holding an arrow repeats", 0, 100, 14, 10, Hold({190, 8}, kDelay + kRepeat), 13,
     {{escLineDown, 11}, {escPosition, 11}, {escLineDown, 12}, {escPosition, 12}, {escLineDown, 13},
      {escPosition, 13}, {escEndScroll, 13}},
     3},
    {"held shorter than the delay: one step", 0, 100, 14, 10, Hold({190, 8}, kDelay - 1), 11,
     {{escLineDown, 11}, {escPosition, 11}, {escEndScroll, 11}}, 1},
    {"holding the track pages until the thumb reaches the pointer", 0, 100, 14, 0,
     Hold({70, 8}, kDelay + 5 * kRepeat), 28,
     {{escPageDown, 14}, {escPosition, 14}, {escPageDown, 28}, {escPosition, 28}, {escEndScroll, 28}}, 2},
    {"page 0: the track moves by 0, then by 1 on each repeat", 0, 100, 0, 10,
     Hold({120, 8}, kDelay + kRepeat), 12,
     {{escPageDown, 10}, {escPageDown, 11}, {escPosition, 11}, {escPageDown, 12}, {escPosition, 12},
      {escEndScroll, 12}},
     2},

    // Second buttons beside each arrow: left one at 17..34, right one at 166..183.
    {"second right button, opposite", 0, 100, 14, 10, Secondary(sbkOpposite, ClickX(170)), 9,
     {{escLineUp, 9}, {escPosition, 9}, {escEndScroll, 9}}, 1},
    {"second right button, page", 0, 100, 14, 10, Secondary(sbkPage, ClickX(170)), 24,
     {{escPageDown, 24}, {escPosition, 24}, {escEndScroll, 24}}, 1},
    {"second right button, custom", 0, 100, 14, 10, Secondary(sbkCustom, ClickX(170)), 10,
     {{escSndLineUp, 10}, {escEndScroll, 10}}, 0},
    {"second left button, opposite", 0, 100, 14, 10, Secondary(sbkOpposite, ClickX(25)), 11,
     {{escLineDown, 11}, {escPosition, 11}, {escEndScroll, 11}}, 1},
    {"second left button, page", 0, 100, 14, 10, Secondary(sbkPage, ClickX(25)), 0,
     {{escPageUp, 0}, {escPosition, 0}, {escEndScroll, 0}}, 1},
    {"second left button, custom acts even at the start", 0, 100, 14, 0, Secondary(sbkCustom, ClickX(25)), 0,
     {{escSndLineDown, 0}, {escEndScroll, 0}}, 0},

    // Keys without modifiers; all clamped to the range.
    {"End", 0, 100, 14, 10, Key(Qt::Key_End), 100, {{escBottom, 100}, {escPosition, 100}}, 1},
    {"Home", 5, 100, 14, 10, Key(Qt::Key_Home), 5, {{escTop, 5}, {escPosition, 5}}, 1},
    {"Page Down", 0, 100, 14, 10, Key(Qt::Key_PageDown), 24, {{escPageDown, 24}, {escPosition, 24}}, 1},
    {"Page Up near the start", 0, 100, 14, 10, Key(Qt::Key_PageUp), 0, {{escPageUp, 0}, {escPosition, 0}}, 1},
    {"Down", 0, 100, 14, 10, Key(Qt::Key_Down), 11, {{escLineDown, 11}, {escPosition, 11}}, 1},
    {"Right at Max", 0, 100, 14, 100, Key(Qt::Key_Right), 100, {{escLineDown, 100}}, 0},
    {"Up", 0, 100, 14, 10, Key(Qt::Key_Up), 9, {{escLineUp, 9}, {escPosition, 9}}, 1},
    {"Left", 0, 100, 14, 10, Key(Qt::Key_Left), 9, {{escLineUp, 9}, {escPosition, 9}}, 1},
    {"another key scrolls nothing", 0, 100, 14, 10, Key(Qt::Key_A), 10, {}, 0},
    {"keys with Ctrl are left to the platform", 0, 100, 14, 10, Key(Qt::Key_End, Qt::ControlModifier), 10, {}, 0},

    // The wheel: lines per notch from the system, one position per line.
    {"wheel down one notch of three lines", 0, 100, 14, 10, WheelBy(-120), 13,
     {{escLineDown, 11}, {escPosition, 11}, {escLineDown, 12}, {escPosition, 12}, {escLineDown, 13},
      {escPosition, 13}, {escEndScroll, 13}},
     0},
    {"wheel up stops at Min", 0, 100, 14, 1, WheelBy(120), 0,
     {{escLineUp, 0}, {escPosition, 0}, {escEndScroll, 0}}, 0},
    {"wheel with 0 lines counts one", 0, 100, 14, 10,
     With([](ScrollBarTest&) {
       // Zero wheel lines is still read as one line per notch, so the position moves from 10 to
       // 11.
       int none = 0;
       SystemParametersInfo(SPI_SETWHEELSCROLLLINES, none);
     }, WheelBy(-120)),
     11, {{escLineDown, 11}, {escPosition, 11}, {escEndScroll, 11}}, 0},
    {"wheel smaller than a line does nothing", 0, 100, 14, 10, WheelBy(-30), 10, {}, 0},
    {"wheel stopped by the handler", 0, 100, 14, 10, Vetoing(escLineDown, WheelBy(-120)), 10,
     {{escLineDown, 11}, {escEndScroll, 10}}, 0},
    {"wheel end moved by the handler", 0, 100, 14, 10, Redirecting(escEndScroll, 40, WheelBy(-120)), 40,
     {{escLineDown, 11}, {escPosition, 11}, {escLineDown, 12}, {escPosition, 12}, {escLineDown, 13},
      {escPosition, 13}, {escEndScroll, 13}, {escPosition, 40}},
     1},
};

// Joins the bar fixture with gtest's parameter interface, so each TCase runs on a fresh bar.
class ScrollBarActions : public ScrollBarTest, public ::testing::WithParamInterface<TCase> {};

// Besides the row's own expectations, every case must leave the bar unpressed, with no timer
// running and without the mouse capture, whichever action it took.
TEST_P(ScrollBarActions, ReportAndMove) {
  const TCase& c = GetParam();
  Setup(c.Min, c.Max, c.Page, c.Pos);
  c.Action(*this);
  EXPECT_EQ(Bar->Position(), c.NewPos);
  EXPECT_EQ(Reports, c.Reports);
  EXPECT_EQ(Changes, c.Changes);
  // Whatever happened, the press is over and the mouse is free.
  EXPECT_FALSE(Bar->Pressed());
  EXPECT_EQ(TTimerClock::ActiveCount(), 0);
  EXPECT_NE(GetCaptureControl(), Bar);
}

// gtest accepts only letters, digits and underscores in generated names, so everything else
// becomes '_'. The cast avoids passing a negative char to isalnum. Names must stay distinct after
// this mapping, or the instantiation fails.
std::string CaseName(const ::testing::TestParamInfo<TCase>& I) {
  std::string s;
  for (const char* p = I.param.Name; *p; ++p) s += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return s;
}

INSTANTIATE_TEST_SUITE_P(Table, ScrollBarActions, ::testing::ValuesIn(kCases), CaseName);

// --- The press in detail --------------------------------------------------------------

TEST_F(ScrollBarTest, APressTakesTheCaptureAndTheReleaseGivesBackTheOneItFound) {
  // Another control holds the capture before the press. This shows the press saves that holder and
  // the release hands the capture back to it, rather than releasing it.
  Setup(0, 100, 14, 10);
  auto* other = new TProbe(Parent);
  other->SetParent(Parent);
  SetCaptureControl(other);
  // With the capture elsewhere the window's input would go there: the
  // messages go to the bar directly, as a captured press would.
  const LPARAM at = PointToLParam(Centre(sbpRightArrow));
  // Perform delivers the message to the bar itself, bypassing the routing that would send it to
  // the capturing control.
  Bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, at);
  EXPECT_EQ(GetCaptureControl(), Bar);
  EXPECT_TRUE(Bar->Pressed());
  EXPECT_EQ(Bar->PressedIn(), sbpRightArrow);
  Bar->Perform(WM_LBUTTONUP, 0, at);
  EXPECT_EQ(GetCaptureControl(), other);
  EXPECT_EQ(Bar->PressedIn(), sbpNowhere);
  // Frees the capture that was handed back to the probe, so it does not outlast the test.
  ReleaseCapture();
}

TEST_F(ScrollBarTest, PressingADisabledArrowNeitherCapturesNorRepeats) {
  // At position 0 the left arrow cannot scroll back. Its press is ignored outright: no press
  // state, no capture and no repeat timer.
  Setup(0, 100, 14, 0);
  PressAt(Centre(sbpLeftArrow));
  EXPECT_FALSE(Bar->Pressed());
  EXPECT_NE(GetCaptureControl(), Bar);
  EXPECT_EQ(TTimerClock::ActiveCount(), 0);
  ReleaseAt(Centre(sbpLeftArrow));

  // With NoDisableButtons the same press is taken: the bar captures the mouse and starts exactly
  // one timer.
  Bar->SetNoDisableButtons(true);
  PressAt(Centre(sbpLeftArrow));
  EXPECT_TRUE(Bar->Pressed());
  EXPECT_EQ(GetCaptureControl(), Bar);
  EXPECT_EQ(TTimerClock::ActiveCount(), 1);
  ReleaseAt(Centre(sbpLeftArrow));
}

TEST_F(ScrollBarTest, TheRepeatPausesOffTheHeldPartAndGoesOnWhenThePointerComesBack) {
  // The press steps 10 to 11 and the first repeat after kDelay gives 12. While the pointer is off
  // the arrow, ten repeat periods change nothing. Back on the arrow, one more period gives 13.
  Setup(0, 100, 14, 10);
  PressAt({190, 8});
  TTimerClock::Advance(kDelay);
  EXPECT_EQ(Bar->Position(), 12);
  MoveHeld({100, 40});
  TTimerClock::Advance(10 * kRepeat);
  EXPECT_EQ(Bar->Position(), 12);
  MoveHeld({190, 8});
  TTimerClock::Advance(kRepeat);
  EXPECT_EQ(Bar->Position(), 13);
  ReleaseAt({190, 8});
}

TEST_F(ScrollBarTest, TheRepeatFollowsTheSystemKeyboardSettings) {
  // The repeat times come from these system settings, read at setup. The trace goes 11 on the
  // press, still 11 at 249 ms, and 12 at 250. Then it stays 12 for 99 ms more and reaches 13 at
  // the 100th.
  int delay = 0, speed = 9;  // 250 ms, then 100 ms
  SystemParametersInfo(SPI_SETKEYBOARDDELAY, delay);
  SystemParametersInfo(SPI_SETKEYBOARDSPEED, speed);
  Setup(0, 100, 14, 10);
  PressAt({190, 8});
  TTimerClock::Advance(249);
  EXPECT_EQ(Bar->Position(), 11);
  TTimerClock::Advance(1);
  EXPECT_EQ(Bar->Position(), 12);
  TTimerClock::Advance(99);
  EXPECT_EQ(Bar->Position(), 12);
  TTimerClock::Advance(1);
  EXPECT_EQ(Bar->Position(), 13);
  ReleaseAt({190, 8});
}

TEST_F(ScrollBarTest, DraggingTellsTheParentUnlessTheOwnerSaysNot) {
  // Moving the grabbed thumb to 58 sends the parent one WM_HSCROLL carrying SB_THUMBPOSITION,
  // position 18 and the bar as its source. During the drag TrackPos holds 18 and Position stays 0;
  // after the release TrackPos reads -1.
  Setup(0, 100, 14, 0);
  PressAt(kThumbAt0);
  MoveHeld({58, 8});
  ASSERT_EQ(ParentScrolls.size(), 1u);
  TWMScroll s(ParentScrolls[0]);
  EXPECT_EQ(ParentScrolls[0].Msg, Cardinal(WM_HSCROLL));
  EXPECT_EQ(s.ScrollCode(), SB_THUMBPOSITION);
  EXPECT_EQ(s.Pos(), 18);
  EXPECT_EQ(s.ScrollBar(), Bar);
  EXPECT_EQ(Bar->TrackPos(), 18);
  EXPECT_TRUE(Bar->Tracking());
  // The thumb follows the pointer while the position stays.
  EXPECT_EQ(Bar->ThumbPos(), 47);
  EXPECT_EQ(Bar->Position(), 0);
  ReleaseAt({58, 8});
  EXPECT_EQ(Bar->TrackPos(), -1);

  ParentScrolls.clear();
  // With NoScrollMessages nothing reaches the parent, yet the drag still moves the position past
  // 18.
  Bar->SetNoScrollMessages(true);
  PressAt(Centre(sbpThumb));
  MoveHeld({120, 8});
  ReleaseAt({120, 8});
  EXPECT_TRUE(ParentScrolls.empty());
  EXPECT_GT(Bar->Position(), 18);
}

TEST_F(ScrollBarTest, TheOwnerUpdatingTheBarWhileTheThumbIsDraggedDoesNotMoveTheThumb) {
  // The hook writes each tracked position back into the bar, as an owner that scrolls along would.
  Setup(0, 100, 14, 0);
  // An owner that scrolls with the thumb and feeds the bar its new position.
  OnScrollHook = [this](TVuScrollCode Code, int& Pos, bool&) {
    if (Code != escTrack) return;
    TScrollInfo si;
    si.fMask = SIF_POS;
    si.nPos = Pos;
    Bar->SetScrollInfo(si, true);
  };
  PressAt(kThumbAt0);
  MoveHeld({60, 8});
  // The thumb stays where the pointer put it, 60 - 11 = 49. Position 19 alone would place it at 17
  // + 19 * 143 / 87 = 48, which is where it lands after the release.
  EXPECT_EQ(Bar->Position(), 19);
  EXPECT_EQ(Bar->ThumbPos(), 49) << "under the pointer, not where position 19 would put it (48)";
  ReleaseAt({60, 8});
  EXPECT_EQ(Bar->ThumbPos(), 48);
}

TEST_F(ScrollBarTest, EndScrollEndsAPressAsAReleaseDoes) {
  // The press stepped to 11. EndScroll stops the repeat, frees the capture and reports
  // escEndScroll with 11, as a release would.
  Setup(0, 100, 14, 10);
  PressAt({190, 8});
  Bar->EndScroll();
  EXPECT_FALSE(Bar->Pressed());
  EXPECT_EQ(TTimerClock::ActiveCount(), 0);
  EXPECT_NE(GetCaptureControl(), Bar);
  EXPECT_EQ(Reports.back(), (TScrollReport{escEndScroll, 11}));
  ReleaseAt({190, 8});
}

TEST_F(ScrollBarTest, LosingTheMouseOrBeingDisabledEndsAPress) {
  // Losing the mouse mode and being disabled each end a held press on their own; the second press
  // starts from scratch.
  Setup(0, 100, 14, 10);
  PressAt({190, 8});
  CancelMouseMode();
  EXPECT_FALSE(Bar->Pressed());
  EXPECT_EQ(TTimerClock::ActiveCount(), 0);

  PressAt({190, 8});
  Bar->SetEnabled(false);
  EXPECT_FALSE(Bar->Pressed());
  EXPECT_EQ(TTimerClock::ActiveCount(), 0);
  EXPECT_NE(GetCaptureControl(), Bar);
}

TEST_F(ScrollBarTest, ABarFreedWhileHeldLetsGo) {
  // Deleting the bar mid-press must give up the capture and stop its timer. Bar is cleared so that
  // nothing afterwards refers to the freed bar.
  Setup(0, 100, 14, 10);
  PressAt({190, 8});
  delete Bar;
  Bar = nullptr;
  EXPECT_EQ(GetCaptureControl(), nullptr);
  EXPECT_EQ(TTimerClock::ActiveCount(), 0);
}

// DLGC_WANTARROWS asks dialog navigation to leave arrow keys to the bar, which the Up, Down, Left
// and Right cases rely on.
TEST_F(ScrollBarTest, TheBarWantsTheArrowKeys) {
  EXPECT_EQ(Bar->Perform(WM_GETDLGCODE) & DLGC_WANTARROWS, DLGC_WANTARROWS);
}

// The bar asks OnMouseWheel first. Setting Handled there stops its own wheel scrolling, so the
// position stays at 10 and nothing is reported.
TEST_F(ScrollBarTest, WheelEventsComeFirstAndMayTakeTheWheel) {
  Setup(0, 100, 14, 10);
  Bar->OnMouseWheel = [](TObject*, TShiftState, int, TPoint, bool& Handled) { Handled = true; };
  Wheel(Bar, -120);
  EXPECT_EQ(Bar->Position(), 10);
  EXPECT_TRUE(Reports.empty());
}

}  // namespace
