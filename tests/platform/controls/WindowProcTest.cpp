/*
 * Tests how a control's window procedure can be chained. A Watcher saves the current procedure,
 * installs one that logs WM_USER + 1 and then calls the saved one, and on Restore puts its saved
 * procedure back. The tests restore three watchers in all six orders, swallow a message in a
 * subclass and recreate the window under a watcher, checking each time that the remaining chain
 * still works.
 */
#include "ControlTestSupport.h"

#include <algorithm>
#include <numeric>

namespace {

// A watcher in the classic style: saves the procedure it replaces, calls it,
// and puts it back when done.
struct Watcher {
  TControl* Control;
  std::string Name;
  std::vector<std::string>* Log;
  TWndMethod Old = TWndMethod();
  void Install() {
    Old = Control->WindowProc();
    TWndMethod saved = Old;
    // The lambda holds its own copy of the saved procedure, so the call keeps working whatever
    // happens to Old later.
    Control->SetWindowProc(TWndMethod([this, saved](TMessage& m) {
      if (m.Msg == WM_USER + 1) Log->push_back(Name);
      saved(m);
    }));
  }
  void Restore() { Control->SetWindowProc(Old); }
};

std::vector<std::string> Deliver(TControl* C, std::vector<std::string>& Log) {
  Log.clear();
  C->Perform(WM_USER + 1);
  return Log;
}

TEST(WindowProc, WatchersRestoredInAnyOrderKeepTheOthers) {
  // Every order of putting back three watchers installed A, B, C.
  std::vector<int> order{0, 1, 2};
  // Starting from the sorted order, next_permutation walks all six restore orders.
  do {
    TProbe control(nullptr);
    std::vector<std::string> log;
    TWndMethod original = control.WindowProc();
    Watcher w[3] = {{&control, "A", &log}, {&control, "B", &log}, {&control, "C", &log}};
    for (Watcher& x : w) x.Install();
    // The watcher installed last sees the message first.
    EXPECT_EQ(Deliver(&control, log), (std::vector<std::string>{"C", "B", "A"}));
    std::vector<std::string> left{"C", "B", "A"};
    for (int i : order) {
      w[i].Restore();
      // Only the restored watcher's name leaves the expected log; the other two must still see the
      // message.
      left.erase(std::find(left.begin(), left.end(), w[i].Name));
      EXPECT_EQ(Deliver(&control, log), left)
          << "order " << order[0] << order[1] << order[2] << " after restoring " << w[i].Name;
    }
    EXPECT_TRUE(control.WindowProc() == original);
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST(WindowProc, ASubclassCanSwallowAMessage) {
  TProbe control(nullptr);
  control.SetBounds(0, 0, 50, 50);
  std::vector<std::string> log;
  TScopedSubclass swallow(&control, [&](TMessage& m, const TWndMethod& old) {
    if (m.Msg == WM_LBUTTONDOWN) {
      log.push_back("swallowed");
      // Returning without calling the old procedure swallows the press, so OnMouseDown never runs.
      return;
    }
    old(m);
  });
  bool downs = false;
  control.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { downs = true; };
  Press(&control, {3, 3});
  EXPECT_EQ(log, std::vector<std::string>{"swallowed"});
  EXPECT_FALSE(downs);
}

TEST(WindowProc, RecreatingTheWindowKeepsTheChain) {
  TProbe control(nullptr);
  std::vector<std::string> log;
  Watcher w{&control, "W", &log};
  w.Install();
  control.HandleNeeded();
  TVuWidget* before = control.Handle();
  // The window is made again, and the watcher installed before that must still be in the chain.
  control.RecreateWnd();
  EXPECT_NE(control.Handle(), nullptr);
  (void)before;
  EXPECT_EQ(Deliver(&control, log), std::vector<std::string>{"W"});
}

}  // namespace
