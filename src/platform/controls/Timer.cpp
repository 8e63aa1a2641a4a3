/*
 * A timer component run either by a QTimer or, once TTimerClock is installed, by a manual clock
 * that advances only when asked. UpdateTimer is the one place that arms the timer: it removes it
 * from the clock list, stops the QTimer, then registers it with whichever source is active.
 * Advance fires due entries by due time, then by registration order. It moves the clock's time to
 * each entry and reschedules that entry by its interval.
 */
#include "platform/controls/Timer.h"

#include "platform/controls/Application.h"
#include "platform/core/TypInfo.h"

#include <QTimer>
#include <algorithm>
#include <vector>

VU_IMPLEMENT_CLASS(TTimer, TComponent, b) {
  b.Bool("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, 1);
  b.Int("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000);
}

namespace {
struct ClockEntry {
  TTimer* Timer;
  Int64 Due;
  // Order breaks ties between equal due times: the entry registered or rescheduled earlier fires
  // first.
  std::uint64_t Order;
};
struct ClockState {
  bool Installed = false;
  Int64 Now = 0;
  std::uint64_t NextOrder = 0;
  std::vector<ClockEntry> Entries;
};
ClockState& Clock() {
  static ClockState c;
  return c;
}
void ClockRemove(TTimer* t) {
  auto& e = Clock().Entries;
  e.erase(std::remove_if(e.begin(), e.end(), [t](const ClockEntry& x) { return x.Timer == t; }),
          e.end());
}
}  // namespace

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) { UpdateTimer(); }

TTimer::~TTimer() {
  ClockRemove(this);
  if (FTimer) {
    // The timer may be freed by its own tick: Qt deletes its timer after the
    // tick has returned.
    FTimer->stop();
    FTimer->disconnect();
    FTimer.release()->deleteLater();
  }
}

void TTimer::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  UpdateTimer();
}

void TTimer::SetInterval(Cardinal Value) {
  if (FInterval == Value) return;
  FInterval = Value;
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  ClockRemove(this);
  if (FTimer) FTimer->stop();
  // A disabled timer, a zero interval or a designing component ends here with nothing armed.
  if (!FEnabled || FInterval == 0 || ComponentState().Contains(csDesigning)) return;
  if (Clock().Installed) {
    // Due is counted on the clock's time: at Now 100 with Interval 50, the timer fires when
    // Advance reaches 150.
    Clock().Entries.push_back({this, Clock().Now + FInterval, Clock().NextOrder++});
    return;
  }
  if (!FTimer) {
    FTimer = std::make_unique<QTimer>();
    QObject::connect(FTimer.get(), &QTimer::timeout, [this] {
      // Nothing may escape into Qt's event loop.
      try {
        Timer();
      } catch (const Exception& e) {
        Application->HandleException(e);
      }
    });
  }
  FTimer->start(int(FInterval));
}

void TTimer::Timer() {
  if (OnTimer) OnTimer(this);
}

void TTimerClock::Install() {
  if (Clock().Installed) return;
  Clock().Installed = true;
  Clock().Now = 0;
}

void TTimerClock::Uninstall() {
  // The clock's timers go back to running on Qt.
  std::vector<ClockEntry> entries = std::move(Clock().Entries);
  Clock().Entries.clear();
  Clock().Installed = false;
  for (const ClockEntry& e : entries) e.Timer->UpdateTimer();
}

bool TTimerClock::Installed() { return Clock().Installed; }

int TTimerClock::ActiveCount() { return int(Clock().Entries.size()); }

void TTimerClock::Advance(Cardinal Ms) {
  ClockState& c = Clock();
  Int64 target = c.Now + Ms;
  for (;;) {
    auto it = std::min_element(c.Entries.begin(), c.Entries.end(),
                               [](const ClockEntry& a, const ClockEntry& b) {
                                 return a.Due != b.Due ? a.Due < b.Due : a.Order < b.Order;
                               });
    // The minimum is searched for again after every tick because the handler may change the list.
    // Example: Advance(100) from 0 with a 30 ms timer fires it at 30, 60 and 90, then Now ends at
    // 100.
    if (it == c.Entries.end() || it->Due > target) break;
    c.Now = it->Due;
    TTimer* t = it->Timer;
    // The entry is rescheduled before the handler runs, so a handler that stops or re-times the
    // timer through UpdateTimer replaces this entry.
    it->Due += t->Interval();
    it->Order = c.NextOrder++;
    // The handler may free, stop or re-time the timer; the list copes.
    t->Timer();
  }
  c.Now = target;
}
