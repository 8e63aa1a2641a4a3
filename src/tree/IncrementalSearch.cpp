/*
 * Implements the typed-text buffer of incremental search and a restartable one-shot timer that
 * ends a search pause.
 */
#include "tree/IncrementalSearch.h"

#include "platform/controls/Timer.h"

#include <algorithm>

bool TVuKeyboardInput::AddChar(Char C) {
  // Backspace on empty text returns false; on "ab" it leaves "a".
  if (C.unicode() == 8) {
    if (FText.isEmpty()) return false;
    FText.chop(1);
    return true;
  }
  // Example: Tab (9) and Delete (127) are refused.
  if (C.unicode() < 32 || C.unicode() == 127) return false;
  FText += C;
  return true;
}

TSearchTextTimeout::TSearchTextTimeout(std::function<void()> Ended)
    : FTimer(std::make_unique<TTimer>(nullptr)), FEnded(std::move(Ended)) {
  FTimer->SetEnabled(false);
  FTimer->OnTimer = [this](TObject*) { Tick(); };
}

TSearchTextTimeout::~TSearchTextTimeout() { FTimer->SetEnabled(false); }

void TSearchTextTimeout::Renew(int TimeoutMs) {
  FTimer->SetEnabled(false);
  // Zero or negative timeouts become 1 millisecond.
  FTimer->SetInterval(Cardinal(std::max(1, TimeoutMs)));
  FTimer->SetEnabled(true);
}

bool TSearchTextTimeout::Running() const { return FTimer->Enabled(); }

void TSearchTextTimeout::Stop() { FTimer->SetEnabled(false); }

void TSearchTextTimeout::Tick() {
  // Disabled before Ended runs, so Ended fires once per period and may call Renew itself.
  FTimer->SetEnabled(false);
  if (FEnded) FEnded();
}
