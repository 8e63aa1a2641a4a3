#pragma once
// Times our code and a reference doing the same work in one iteration and
// reports both, with ratio = ours / reference, as benchmark counters.

#include <benchmark/benchmark.h>

#include "containers/PyxPool.h"

#include <malloc.h>

#include <chrono>
#include <ctime>
#include <string>

namespace bench {

using Clock = std::chrono::steady_clock;

// The time the calling thread spent running: other programs on a busy
// machine do not count against either side.
inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

template <typename F>
double Seconds(F&& Work) {
  // The C library merges the small chunks freed so far only at the next large
  // request or free, whoever makes it; settling them first keeps one side's
  // garbage off the other side's clock. Both allocators give back what they
  // keep, so that each side starts from the same memory.
  malloc_trim(0);
  PyxPoolTrim();
  const double start = ThreadSeconds();
  Work();
  return ThreadSeconds() - start;
}

class TSideBySide {
 public:
  // Times are added in seconds and reported in milliseconds, or in
  // microseconds with Micro (for gestures that take less than one).
  TSideBySide(std::string Ours, std::string Reference, bool Micro = false)
      : FOursName(std::move(Ours)), FReferenceName(std::move(Reference)), FMicro(Micro) {}
  void Add(double Ours, double Reference) {
    FOurs += Ours;
    FReference += Reference;
  }
  void Report(benchmark::State& State) const {
    const double n = double(State.iterations());
    const std::string unit = FMicro ? "_us" : "_ms";
    const double scale = FMicro ? 1e6 : 1e3;
    State.counters[FOursName + unit] = FOurs * scale / n;
    State.counters[FReferenceName + unit] = FReference * scale / n;
    State.counters["ratio"] = FReference > 0 ? FOurs / FReference : 0;
  }

 private:
  std::string FOursName, FReferenceName;
  double FOurs = 0;
  double FReference = 0;
  bool FMicro = false;
};

}  // namespace bench
