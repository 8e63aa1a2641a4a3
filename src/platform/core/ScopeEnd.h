#pragma once
// Closing the second half of a begin/end pair from a destructor.

#include <exception>

// Runs End. An error from it passes on, except while another exception is
// already unwinding the stack: two at once would end the process, and the
// first one is the one worth reporting. Only the failing path asks whether an
// exception is in flight, so a lock taken per item costs nothing extra.
template <typename F>
void EndOfScope(F&& End) {
  try {
    End();
  } catch (...) {
    if (std::uncaught_exceptions() == 0) throw;
  }
}

// Sets a re-entrancy or state flag for a scope and puts back what it was.
class TScopedFlag {
 public:
  explicit TScopedFlag(bool& AFlag) : FFlag(AFlag), FOld(AFlag) { FFlag = true; }
  ~TScopedFlag() { FFlag = FOld; }
  TScopedFlag(const TScopedFlag&) = delete;
  TScopedFlag& operator=(const TScopedFlag&) = delete;

 private:
  bool& FFlag;
  bool FOld;
};
