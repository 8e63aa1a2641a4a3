/*
 * Tests the vertical scroll bar drawn in a window's frame. SetUp gives a 100 x 100 probe a bar
 * over 0..99 with a page of 10, installs the manual timer clock and subclasses the probe to log
 * every WM_VSCROLL it receives, then computes the bar's layout. Each test presses, moves and
 * releases the mouse over rectangles of that layout and compares the logged codes. The arrow
 * auto-repeat runs from the manual clock, so time moves only through Advance.
 */
#include "ControlTestSupport.h"

#include "platform/controls/Capture.h"
#include "platform/controls/RetainedSurface.h"
#include "platform/controls/StandardScrollBars.h"
#include "platform/controls/SystemMetrics.h"
#include "platform/controls/Timer.h"

namespace {

// A window 100 x 100 with a vertical bar over 0..99, a page of 10 rows.
class StandardBars : public ::testing::Test {
 protected:
  void SetUp() override {
    TTimerClock::Install();
    C = new TProbe(nullptr);
    C->SetBounds(0, 0, 100, 100);
    C->ShowScrollBar(SB_VERT, true);
    TScrollInfo si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMax = 99;
    si.nPage = 10;
    C->SetScrollInfo(SB_VERT, si, false);
    C->HandleNeeded();
    C->Update();
    // Thumb codes are logged as code * 1000 + position, so a single int carries both the code and
    // where the thumb went.
    Watch = std::make_unique<TScopedSubclass>(C, [this](TMessage& m, const TWndMethod& old) {
      if (m.Msg == WM_VSCROLL) {
        TWMScroll s(m);
        Codes.push_back(s.ScrollCode() == SB_THUMBTRACK || s.ScrollCode() == SB_THUMBPOSITION
                            ? s.ScrollCode() * 1000 + s.Pos()
                            : s.ScrollCode());
      }
      // The message is always passed on, so the logging never changes what the control does.
      old(m);
    });
    Bar = StandardScrollBarLayout(C, SB_VERT);
  }
  void TearDown() override {
    // The subclass is reset before the probe is deleted, and the clock is uninstalled last.
    Watch.reset();
    delete C;
    TTimerClock::Uninstall();
  }
  // Window pixels to the client coordinates the helpers take.
  TPoint At(TPoint WindowPt) const {
    return {WindowPt.X - C->FrameMargins().Left, WindowPt.Y - C->FrameMargins().Top};
  }
  TPoint Middle(const TRect& R) const { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

  TProbe* C = nullptr;
  std::unique_ptr<TScopedSubclass> Watch;
  TScrollBarLayout Bar;
  std::vector<int> Codes;
};

TEST_F(StandardBars, TheBarTakesItsPlaceFromTheClientAndShowsTheThumb) {
  int w = GetSystemMetrics(SM_CXVSCROLL);
  // The bar is a strip of the system scroll bar width on the right edge, running the full height
  // of the window.
  EXPECT_EQ(Bar.Bar, Rect(100 - w, 0, 100, 100));
  EXPECT_TRUE(Bar.Enabled);
  // 66 pixels of track, a tenth of them for the page (at least half a thumb).
  EXPECT_EQ(Bar.Thumb.Top, Bar.Arrow1.Bottom);
  EXPECT_EQ(Bar.Thumb.Height(), std::max(GetSystemMetrics(SM_CYVTHUMB) / 2, 66 / 10));
  // The middle of the thumb counts as the vertical scroll area, while a point near the top left is
  // client area.
  EXPECT_EQ(C->NonClientHitTest(Middle(Bar.Thumb)), HTVSCROLL);
  EXPECT_EQ(C->NonClientHitTest({5, 5}), HTCLIENT);
  // The frame is painted on the surface: the arrow is not the client colour.
  QColor arrow = C->Surface()->Image().pixelColor(Bar.Arrow1.Left + 1, Bar.Arrow1.Top + 1);
  EXPECT_NE(arrow, C->Surface()->Image().pixelColor(5, 5));
}

TEST_F(StandardBars, HoldingAnArrowRepeatsAfterTheKeyboardDelay) {
  TPoint p = At(Middle(Bar.Arrow2));
  Press(C, p);
  // The first line-down is sent as soon as the button goes down, and the bar takes the mouse
  // capture.
  EXPECT_EQ(Codes, std::vector<int>{SB_LINEDOWN});
  EXPECT_TRUE(C->MouseCapture());
  // One millisecond short of the keyboard delay, nothing has repeated yet.
  TTimerClock::Advance(KeyboardDelayMs() - 1);
  EXPECT_EQ(Codes.size(), 1u);
  TTimerClock::Advance(1 + 2 * KeyboardRepeatMs());
  // The first repeat comes at the delay and two more follow one repeat interval apart, giving four
  // codes in all.
  EXPECT_EQ(Codes, (std::vector<int>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN}));
  // Off the arrow the repeat pauses.
  Move(C, {5, 5}, Qt::LeftButton);
  TTimerClock::Advance(10 * KeyboardRepeatMs());
  EXPECT_EQ(Codes.size(), 4u);
  // Releasing the button ends with SB_ENDSCROLL and gives the capture back.
  Release(C, {5, 5});
  EXPECT_EQ(Codes.back(), SB_ENDSCROLL);
  EXPECT_FALSE(C->MouseCapture());
  TTimerClock::Advance(5000);
  // Even 5000 ms later nothing more arrives, so the repeat timer stopped when the button was
  // released.
  EXPECT_EQ(Codes.back(), SB_ENDSCROLL);
}

TEST_F(StandardBars, TheTrackPagesAndTheThumbTracks) {
  // Three pixels above the down arrow lies the track below the thumb, so a click there pages down.
  Press(C, At({Bar.Bar.Left + 5, Bar.Arrow2.Top - 3}));
  Release(C, At({Bar.Bar.Left + 5, Bar.Arrow2.Top - 3}));
  EXPECT_EQ(Codes, (std::vector<int>{SB_PAGEDOWN, SB_ENDSCROLL}));
  Codes.clear();
  TPoint grab = Middle(Bar.Thumb);
  Press(C, At(grab));
  // Dragging the thumb to the end of the track gives the last page's position.
  Move(C, At({grab.X, grab.Y + 200}), Qt::LeftButton);
  Release(C, At({grab.X, grab.Y + 200}));
  // The last page begins at nMax - nPage + 1 = 99 - 10 + 1 = 90, which is where dragging past the
  // track's end leaves the thumb.
  EXPECT_EQ(Codes, (std::vector<int>{SB_THUMBTRACK * 1000 + 90, SB_THUMBPOSITION * 1000 + 90,
                                     SB_ENDSCROLL}));
}

TEST_F(StandardBars, ADisabledBarOrAWindowWithoutOneSendsNothing) {
  TScrollInfo si;
  si.fMask = SIF_PAGE;
  si.nPage = 200;
  // A page of 200 covers more than the whole 0..99 range, which disables the bar.
  C->SetScrollInfo(SB_VERT, si, true);
  TScrollBarLayout l = StandardScrollBarLayout(C, SB_VERT);
  EXPECT_FALSE(l.Enabled);
  Press(C, At(Middle(l.Arrow2)));
  Release(C, At(Middle(l.Arrow2)));
  EXPECT_TRUE(Codes.empty());
  // No horizontal bar was ever shown, so its layout is empty.
  EXPECT_TRUE(StandardScrollBarLayout(C, SB_HORZ).Bar.IsEmpty());
}

}  // namespace
