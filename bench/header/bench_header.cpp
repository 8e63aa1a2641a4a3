// The header model with many sections: lookups by Index after moves, the
// left edge of the last section, move sweeps, stream loads and the order
// string. There is no Qt counterpart to compare with.
#include "header/VuXHeaderModel.h"

#include <benchmark/benchmark.h>

namespace {

// Builds the model with Sections sections between BeginUpdate and EndUpdate; widths run from 40 to
// 89 (section 57 gets 40 + 7 = 47). The scatter then moves the section at every third position, i
// to (i * 7) % Sections: with 1000 sections, position 3 goes to 21 and 300 goes to 100. Each
// ItemByPos is read after the earlier moves, so the result depends on this order.
void Fill(TVuXTreeHeaderModel& H, int Sections, int Rows) {
  H.SetRowCount(Rows);
  H.BeginUpdate();
  for (int i = 0; i < Sections; ++i) {
    TVuHeaderSection* s = H.Sections()->AddSection();
    s->SetText(QStringLiteral("Column %1").arg(i / 2));  // pairs of equal captions
    s->SetWidth(40 + i % 50);
  }
  H.EndUpdate();
  // Scatter the visual order so that Index and position differ.
  for (int i = 0; i < Sections; i += 3) H.Sections()->MoveSection(H.Sections()->ItemByPos(i), (i * 7) % Sections);
}

// Each iteration first moves the section at position 5 to position 900, so the 1000 lookups by
// Index follow a fresh move. The 1000 lookups per iteration match SetItemsProcessed.
void BM_FindByIndexAfterMoves(benchmark::State& State) {
  TVuXTreeHeaderModel h(nullptr);
  Fill(h, 1000, 1);
  for (auto _ : State) {
    h.Sections()->MoveSection(h.Sections()->ItemByPos(5), 900);
    int sum = 0;
    for (int i = 0; i < 1000; ++i) sum += h.Sections()->Item(i)->Position();
    benchmark::DoNotOptimize(sum);
  }
  State.SetItemsProcessed(State.iterations() * 1000);
}
BENCHMARK(BM_FindByIndexAfterMoves);

void BM_LeftOfLastAfterResize(benchmark::State& State) {
  TVuXTreeHeaderModel h(nullptr);
  Fill(h, 1000, 1);
  TVuHeaderSection* first = h.Sections()->ItemByPos(0);
  TVuHeaderSection* last = h.Sections()->ItemByPos(999);
  int w = 40;
  for (auto _ : State) {
    // Alternates the first section's width, 40, 41, 40, …, so every iteration changes a width in
    // front of the last section before its Left is read.
    first->SetWidth(w = w == 40 ? 41 : 40);
    benchmark::DoNotOptimize(last->Left());
  }
}
BENCHMARK(BM_LeftOfLastAfterResize);

// Mirrors the order one position at a time: with 1000 sections, position 0 goes to 999 and
// position 999 to 0. The second argument only sets the model's row count.
void BM_MoveSweep(benchmark::State& State) {
  const int sections = int(State.range(0)), rows = int(State.range(1));
  TVuXTreeHeaderModel h(nullptr);
  Fill(h, sections, rows);
  for (auto _ : State)
    for (int i = 0; i < sections; ++i) h.Sections()->MoveSection(h.Sections()->ItemByPos(i), sections - 1 - i);
  State.SetItemsProcessed(State.iterations() * sections);
}
BENCHMARK(BM_MoveSweep)->Args({1000, 1})->Args({300, 5})->Unit(benchmark::kMillisecond);

void BM_LoadStream(benchmark::State& State) {
  const int sections = int(State.range(0)), rows = int(State.range(1));
  TVuXTreeHeaderModel source(nullptr);
  Fill(source, sections, rows);
  TMemoryStream data;
  source.Sections()->SaveWithCells(data);
  TVuXTreeHeaderModel h(nullptr);
  for (auto _ : State) {
    // Rewinds so that each load reads the saved bytes from their start, not from where the
    // previous load stopped.
    data.SetPosition(0);
    h.Sections()->LoadWithCells(data);
  }
  State.SetBytesProcessed(State.iterations() * data.Size());
}
BENCHMARK(BM_LoadStream)->Args({1000, 1})->Args({300, 5})->Unit(benchmark::kMillisecond);

void BM_SectionsOrderRoundTrip(benchmark::State& State) {
  TVuXTreeHeaderModel h(nullptr);
  Fill(h, 1000, 1);
  for (auto _ : State) {
    // Setting back the order just read leaves the model unchanged, so every iteration times both
    // directions on the same state.
    const String order = h.Sections()->SectionsOrder();
    h.Sections()->SetSectionsOrder(order);
  }
}
BENCHMARK(BM_SectionsOrderRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
