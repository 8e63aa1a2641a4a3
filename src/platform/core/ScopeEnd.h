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

// Sets a flag for the life of the object and puts its old value back, also
// when an exception passes.
class TFlagScope {
 public:
  explicit TFlagScope(bool& AFlag) : FFlag(AFlag), FOld(AFlag) { FFlag = true; }
  ~TFlagScope() { FFlag = FOld; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

 private:
  bool& FFlag;
  bool FOld;
};
