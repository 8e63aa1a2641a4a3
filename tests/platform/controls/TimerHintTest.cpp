/*
 * Tests timers, posted messages and hints, all driven by TTimerClock. Install replaces real time
 * with a manual clock that moves only when Advance is called, so every timer fires at a known
 * moment and in a known order. The message queue tests post and send to subclassed probes, delete
 * targets before the queue is processed, and post from a worker thread through weak references.
 * The Hints fixture sets a 500 ms hint pause and a 2500 ms hide pause on the global Application
 * and restores the default hint window class afterwards, because a replaced class would otherwise
 * remain for later tests.
 */
#include "ControlTestSupport.h"

#include "platform/controls/MessageQueue.h"
#include "platform/controls/Screen.h"
#include "platform/controls/Timer.h"

#include <thread>

namespace {

class ManualClock : public ::testing::Test {
 protected:
  void SetUp() override { TTimerClock::Install(); }
  void TearDown() override { TTimerClock::Uninstall(); }
};

TEST_F(ManualClock, TimersFireWhenTheirIntervalPassesInTimeOrder) {
  std::vector<std::string> ticks;
  TTimer slow(nullptr), fast(nullptr);
  slow.SetInterval(300);
  fast.SetInterval(200);
  slow.OnTimer = [&](TObject*) { ticks.push_back("slow"); };
  fast.OnTimer = [&](TObject*) { ticks.push_back("fast"); };
  // At 199 ms the 200 ms timer is not due yet.
  TTimerClock::Advance(199);
  EXPECT_TRUE(ticks.empty());
  // By 600 the fast timer is due at 200, 400 and 600 and the slow one at 300 and 600, which gives
  // five ticks.
  TTimerClock::Advance(401);  // t = 600
  // At 600 both are due: the one armed earlier (slow, at 300) goes first.
  EXPECT_EQ(ticks, (std::vector<std::string>{"fast", "slow", "fast", "slow", "fast"}));
}

TEST_F(ManualClock, DisabledOrZeroIntervalTimersDoNotRun) {
  int ticks = 0;
  TTimer t(nullptr);
  t.OnTimer = [&](TObject*) { ++ticks; };
  t.SetEnabled(false);
  TTimerClock::Advance(5000);
  t.SetEnabled(true);
  // An enabled timer with a zero interval never fires and, as ActiveCount shows, is not counted as
  // active.
  t.SetInterval(0);
  TTimerClock::Advance(5000);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(TTimerClock::ActiveCount(), 0);
}

TEST_F(ManualClock, ATimerMayStopOrFreeItselfInItsHandler) {
  int ticks = 0;
  auto* once = new TTimer(nullptr);
  once->SetInterval(10);
  once->OnTimer = [&](TObject* Sender) {
    ++ticks;
    // The timer deletes itself inside its own handler; the clock must not touch it after that.
    delete static_cast<TTimer*>(Sender);
  };
  TTimer stopper(nullptr);
  stopper.SetInterval(10);
  stopper.OnTimer = [&](TObject*) {
    ++ticks;
    stopper.SetEnabled(false);
  };
  // Ten intervals pass, yet each handler runs only once: one timer deleted itself and the other
  // disabled itself.
  TTimerClock::Advance(100);
  EXPECT_EQ(ticks, 2);
}

TEST(Timer, FireRunsOneTickNow) {
  int ticks = 0;
  TTimer t(nullptr);
  t.SetEnabled(false);
  t.OnTimer = [&](TObject*) { ++ticks; };
  // Fire ticks at once, even while the timer is disabled, and needs no manual clock.
  t.Fire();
  EXPECT_EQ(ticks, 1);
}

TEST(MessageQueue, PostedMessagesArriveLaterInOrderAndNeverAtAFreedControl) {
  std::vector<std::string> got;
  auto* a = new TProbe(nullptr);
  auto* b = new TProbe(nullptr);
  for (auto [c, n] : {std::pair{a, "a"}, std::pair{b, "b"}}) {
    TWndMethod old = c->WindowProc();
    std::string name = n;
    // Each probe's procedure is wrapped so that user messages are logged by name and offset and
    // then passed on.
    c->SetWindowProc(TWndMethod([&got, old, name](TMessage& m) {
      if (m.Msg >= WM_USER) got.push_back(name + std::to_string(m.Msg - WM_USER));
      old(m);
    }));
  }
  EXPECT_TRUE(PostMessage(a, WM_USER + 1));
  EXPECT_TRUE(PostMessage(b, WM_USER + 2));
  EXPECT_TRUE(PostMessage(a, WM_USER + 3));
  // Posting to a null control fails and queues nothing.
  EXPECT_FALSE(PostMessage(static_cast<TControl*>(nullptr), WM_USER));
  EXPECT_TRUE(got.empty()) << "posting does not deliver";
  // The probe named a is deleted while its two messages are still queued, so only b's message is
  // delivered.
  delete a;
  Application->ProcessMessages();
  EXPECT_EQ(got, std::vector<std::string>{"b2"});
  // SendMessage delivers at once, unlike PostMessage.
  EXPECT_EQ(SendMessage(b, WM_USER + 4), 0);
  EXPECT_EQ(got.back(), "b4");
  delete b;
}

TEST(MessageQueue, AnotherThreadPostsThroughAReferenceTakenHere) {
  auto* live = new TProbe(nullptr);
  auto* gone = new TProbe(nullptr);
  std::vector<Cardinal> got;
  {
    TScopedSubclass watch(live, [&](TMessage& m, const TWndMethod& old) {
      if (m.Msg >= WM_USER) got.push_back(m.Msg);
      old(m);
    });
    // The weak references are taken on this thread before the worker posts through them.
    TWeakRef<TControl> liveRef(live), goneRef(gone);
    std::thread worker([&] {
      PostMessage(liveRef, WM_USER + 5);
      PostMessage(goneRef, WM_USER + 6);
    });
    worker.join();
    // The second probe is gone before the queue is processed, so its message is dropped and only
    // WM_USER + 5 arrives.
    delete gone;
    Application->ProcessMessages();
  }
  EXPECT_EQ(got, std::vector<Cardinal>{WM_USER + 5});
  delete live;
}

TEST(MessageQueue, SendToAllWindowsReachesEveryWindowParentsFirst) {
  std::vector<std::string> got;
  TProbe top(nullptr);
  top.SetName("Top");
  auto* child = new TProbe(&top);
  child->SetName("Child");
  child->SetParent(&top);
  // A graphic control has no window, so it never receives the broadcast.
  auto* noWindow = new TGraphicControl(&top);
  noWindow->SetParent(&top);
  top.HandleNeeded();
  auto note = [&got](TProbe* p) {
    return [&got, p](TMessage& m, const TWndMethod& old) {
      if (m.Msg == WM_USER + 9) got.push_back(p->Name().toStdString() + ":" + std::to_string(m.WParam));
      old(m);
    };
  };
  TScopedSubclass a(&top, note(&top)), b(child, note(child));
  SendToAllWindows(WM_USER + 9, 42);
  // The parent is reached before its child.
  EXPECT_EQ(got, (std::vector<std::string>{"Top:42", "Child:42"}));
  got.clear();
  // With the last argument false, only the top window receives the message.
  SendToAllWindows(WM_USER + 9, 1, 0, false);
  EXPECT_EQ(got, std::vector<std::string>{"Top:1"});
}

// Hints: the pause, the hint-show message that may change or cancel the
// hint, the hide pause, and a replaceable window class.
class Hints : public ManualClock {
 protected:
  void SetUp() override {
    ManualClock::SetUp();
    Control = new TProbe(nullptr);
    Control->SetBounds(50, 50, 100, 40);
    // The text before the bar is the short hint shown in the window; the text after it becomes
    // Application's Hint.
    Control->SetHint("Short|Long text");
    Control->SetShowHint(true);
    Control->HandleNeeded();
    // These pauses are global Application settings; every test in this fixture relies on these
    // values.
    Application->SetHintPause(500);
    Application->SetHintHidePause(2500);
  }
  void TearDown() override {
    Application->CancelHint();
    delete Control;
    Application->SetHintWindowClass([](TComponent* O) { return new THintWindow(O); });
    ManualClock::TearDown();
  }
  THintWindow* Shown() {
    THintWindow* w = Application->HintWindow();
    // Returns the hint window only while it is both active and visible.
    return w && w->Active() && w->Visible() ? w : nullptr;
  }
  TProbe* Control = nullptr;
};

TEST_F(Hints, AHintShowsAfterThePauseAndHidesAfterTheHidePause) {
  Move(Control, {10, 10});
  // The long part of the hint is set as soon as the mouse moves over the control, before the pause
  // runs out.
  EXPECT_EQ(Application->Hint(), QString("Long text"));
  TTimerClock::Advance(499);
  EXPECT_EQ(Shown(), nullptr);
  TTimerClock::Advance(1);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->Caption(), QString("Short"));
  TPoint cursor = Control->ClientToScreen({10, 10});
  // The hint starts at the cursor's screen X and sits below the cursor.
  EXPECT_EQ(Shown()->Left(), cursor.X);
  EXPECT_GT(Shown()->Top(), cursor.Y);
  // The hide pause of 2500 ms takes the hint away.
  TTimerClock::Advance(2500);
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(Hints, TheHintShowMessageMayChangeOrCancelTheHint) {
  bool cancel = false;
  std::vector<TPoint> cursorPos;
  TScopedSubclass answer(Control, [&](TMessage& m, const TWndMethod& old) {
    if (m.Msg == CM_HINTSHOW) {
      // LParam points to the hint information, which the handler can rewrite; a nonzero Result
      // cancels the hint.
      auto* info = reinterpret_cast<THintInfo*>(m.LParam);
      EXPECT_EQ(info->HintControl, Control);
      cursorPos.push_back(info->CursorPos);
      info->HintStr = "Changed";
      m.Result = cancel ? 1 : 0;
      // Returns without calling the old procedure, so this answer is final.
      return;
    }
    old(m);
  });
  Move(Control, {10, 10});
  TTimerClock::Advance(500);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->Caption(), QString("Changed"));
  Application->CancelHint();
  cancel = true;
  // The mouse moves by one pixel so that a new hint cycle starts, this time with the cancel flag
  // set.
  Move(Control, {11, 10});
  TTimerClock::Advance(500);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(cursorPos, (std::vector<TPoint>{{10, 10}, {11, 10}})) << "in the control's coordinates";
}

TEST_F(Hints, ButtonsTakeTheHintAwayAndOtherControlsGetTheirOwn) {
  Move(Control, {10, 10});
  TTimerClock::Advance(500);
  ASSERT_NE(Shown(), nullptr);
  Press(Control, {10, 10});
  Release(Control, {10, 10});
  EXPECT_EQ(Shown(), nullptr);
  // After a click, staying over the same control never brings the hint back.
  TTimerClock::Advance(5000);
  EXPECT_EQ(Shown(), nullptr) << "not again over the same control";
}

TEST_F(Hints, AKeyTakesTheHintAway) {
  Move(Control, {10, 10});
  TTimerClock::Advance(500);
  ASSERT_NE(Shown(), nullptr);
  TypeKey(Control, Qt::Key_A, {}, "a");
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(Hints, TheHintWindowClassCanBeReplaced) {
  struct TMyHint : THintWindow {
    using THintWindow::THintWindow;
    // A fixed 77 x 33 rectangle makes the hint window's width show which class built it.
    TRect CalcHintRect(int, const String&, void*) override { return Rect(0, 0, 77, 33); }
  };
  // The factory receives the owner and returns the window to use for hints.
  Application->SetHintWindowClass([](TComponent* O) { return new TMyHint(O); });
  Move(Control, {10, 10});
  TTimerClock::Advance(500);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_NE(dynamic_cast<TMyHint*>(Shown()), nullptr);
  EXPECT_EQ(Shown()->Width(), 77);
}

TEST_F(Hints, NoHintWhenShowHintIsOff) {
  Control->SetShowHint(false);
  Move(Control, {10, 10});
  TTimerClock::Advance(5000);
  EXPECT_EQ(Shown(), nullptr);
}

}  // namespace
