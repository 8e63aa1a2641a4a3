#pragma once
// The pieces behind typing to find an item: the keyboard input processor
// that collects the typed characters, and the timeout that forgets them
// after a pause.
//
// The timeout is a timer on the user-interface thread, restarted by every
// key: the text is forgotten exactly one timeout after the last key (a
// sleeping worker renewed by a flag could keep it for up to two). Nothing is
// shared across threads, tests drive it with the timer clock, and destroying
// its owner stops it.

#include "platform/controls/ControlTypes.h"
#include "platform/core/Types.h"

#include <functional>
#include <memory>

class TTimer;

class TVuKeyboardInput {
 public:
  const String& Text() const { return FText; }
  // A typed character: Backspace removes the last one, control characters
  // add nothing. Returns whether the text changed.
  bool AddChar(Char C);
  // An input method's composed string.
  void AddString(const String& S) { FText += S; }
  void Reset() { FText.clear(); }

 private:
  String FText;
};

class TSearchTextTimeout {
 public:
  // Ended runs when the pause ran out.
  explicit TSearchTextTimeout(std::function<void()> Ended);
  ~TSearchTextTimeout();
  // A key came: the period starts again, with the current setting.
  void Renew(int TimeoutMs);
  bool Running() const;
  void Stop();

 private:
  void Tick();
  std::unique_ptr<TTimer> FTimer;
  std::function<void()> FEnded;
};
