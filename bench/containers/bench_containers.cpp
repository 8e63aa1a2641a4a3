// The pointer containers against std::vector<void*> doing the same work. Each
// benchmark times both sides inside the same iteration and reports them as
// counters, with ratio = container time / vector time.
#include "containers/PyxArray.h"
#include "containers/PyxObjectList.h"

#include "support/SideBySide.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <random>
#include <vector>

namespace {

using bench::Seconds;

// The container under test against std::vector.
class TSideBySide : public bench::TSideBySide {
 public:
  TSideBySide() : bench::TSideBySide("container", "vector") {}
};

Pointer Fake(std::size_t I) { return reinterpret_cast<Pointer>(I + 1); }

constexpr int kMillion = 1000000;

template <typename Container>
void BM_Add1M(benchmark::State& State) {
  TSideBySide Sides;
  for (auto _ : State) {
    Container C;
    std::vector<Pointer> V;
    Sides.Add(Seconds([&] { for (int I = 0; I < kMillion; ++I) C.Add(Fake(size_t(I))); }),
              Seconds([&] { for (int I = 0; I < kMillion; ++I) V.push_back(Fake(size_t(I))); }));
    benchmark::DoNotOptimize(C.List());
    benchmark::DoNotOptimize(V.data());
  }
  Sides.Report(State);
}

// Front insertion moves the whole tail each time. A million insertions into a
// list of 100,000 would move about 4.8 TB; 100,000 insertions (about 120 GB)
// keep a run to seconds and still show the per-insert cost.
template <typename Container>
void BM_InsertFront(benchmark::State& State) {
  const int Base = 100000, Inserts = int(State.range(0));
  TSideBySide Sides;
  for (auto _ : State) {
    Container C;
    std::vector<Pointer> V;
    for (int I = 0; I < Base; ++I) {
      C.Add(Fake(size_t(I)));
      V.push_back(Fake(size_t(I)));
    }
    Sides.Add(Seconds([&] { for (int I = 0; I < Inserts; ++I) C.Insert(0, Fake(size_t(I))); }),
              Seconds([&] { for (int I = 0; I < Inserts; ++I) V.insert(V.begin(), Fake(size_t(I))); }));
    benchmark::DoNotOptimize(C.List());
    benchmark::DoNotOptimize(V.data());
  }
  Sides.Report(State);
}

// 1M entries over 16 distinct keys: the case where a poor partition scheme
// degrades. Both sides compare through the same key lookup.
struct TEntry {
  int Key;
};

Integer CompareEntries(Pointer A, Pointer B, Pointer) {
  int KA = static_cast<TEntry*>(A)->Key, KB = static_cast<TEntry*>(B)->Key;
  return KA < KB ? -1 : KA > KB ? 1 : 0;
}

template <typename Container>
void BM_SortFewKeys(benchmark::State& State) {
  std::vector<TEntry> Entries(kMillion);
  std::mt19937 Gen(7);
  for (auto& E : Entries) E.Key = int(Gen() % 16);
  TSideBySide Sides;
  for (auto _ : State) {
    Container C;
    std::vector<Pointer> V;
    for (auto& E : Entries) {
      C.Add(&E);
      V.push_back(&E);
    }
    Sides.Add(Seconds([&] { C.Sort(CompareEntries, nullptr); }), Seconds([&] {
                std::sort(V.begin(), V.end(),
                          [](Pointer A, Pointer B) { return CompareEntries(A, B, nullptr) < 0; });
              }));
    benchmark::DoNotOptimize(C.List());
    benchmark::DoNotOptimize(V.data());
  }
  Sides.Report(State);
}

}  // namespace

BENCHMARK(BM_Add1M<TPyxObjectList>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Add1M<TPyxArray>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertFront<TPyxObjectList>)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_InsertFront<TPyxArray>)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SortFewKeys<TPyxObjectList>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortFewKeys<TPyxArray>)->Unit(benchmark::kMillisecond);
