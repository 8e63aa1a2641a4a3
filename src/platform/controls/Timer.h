#pragma once
// TTimer: a timer on the user-interface thread. A test installs the manual
// clock to drive every timer deterministically instead of by wall-clock time.

#include "platform/core/Component.h"

#include <memory>

class QTimer;

class TTimer : public TComponent {
  VU_CLASS(TTimer)
 public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  Cardinal Interval() const { return FInterval; }
  void SetInterval(Cardinal Value);
  // Runs one tick now, as if the interval had passed.
  void Fire() { Timer(); }

  TNotifyEvent OnTimer;

 protected:
  virtual void Timer();

 private:
  friend class TTimerClock;
  void UpdateTimer();
  bool FEnabled = true;
  Cardinal FInterval = 1000;
  std::unique_ptr<QTimer> FTimer;
};

// The manual clock for tests: while installed, enabled timers run on it and
// Advance fires the ticks that fall due, in order of time.
class TTimerClock {
 public:
  // Timers enabled while the clock is installed run on it; uninstalling
  // hands them back to Qt.
  static void Install();
  static void Uninstall();
  static bool Installed();
  static void Advance(Cardinal Ms);
  // Enabled timers that the clock runs.
  static int ActiveCount();
};
