// Cell and item services at scale: style resolution for a screen, adding and
// removing a column, rebuilding joined areas, lookups and text exchange.
#include "cells/VuXCellStyle.h"
#include "cells/VuXTreeCell.h"
#include "platform/core/Strings.h"
#include "tree/VuXTree.h"

#include <benchmark/benchmark.h>

namespace {

// A tree with a fixed number of 60-pixel columns.
class TColumnsTree : public TVuXTree {
 public:
  TColumnsTree(int Columns) : TVuXTree(nullptr), FColumns(Columns) {}
  // With Columns of 8, section 3 starts at 180 and the last section ends at 480, because every
  // section is 60 pixels wide and its left edge is 60 times its index.
  int SectionCount() const override { return FColumns; }
  int SectionWidth(int) const override { return 60; }
  int SectionLeft(int Index) const override { return 60 * Index; }
  int FColumns;
};

void BM_CurrentStyleOfAScreenTwentyLevelsDeep(benchmark::State& State) {
  TColumnsTree tree(8);
  TVuXTreeItem* parent = nullptr;
  // Builds a chain 20 deep, since each new item becomes the parent of the next one; parent ends as
  // the deepest item.
  for (int level = 0; level < 20; ++level) parent = tree.Items()->AddChild(parent, QStringLiteral("x"));
  // The top item of the chain is set to use its own style, 20 levels above the rows whose styles
  // are asked for.
  tree.Items()->RootItem(0)->SetUseOwnStyle(true);
  std::vector<TVuXTreeItem*> rows;
  for (int i = 0; i < 60; ++i) rows.push_back(tree.Items()->AddChild(parent, QStringLiteral("row")));
  // Each pass asks for the style of 8 cells in each of 60 rows, which gives the 480 reported as
  // items processed.
  for (auto _ : State)
    for (TVuXTreeItem* row : rows)
      for (int c = 0; c < 8; ++c) benchmark::DoNotOptimize(row->Cells()->Cell(c)->CurrentStyle());
  State.SetItemsProcessed(State.iterations() * 480);
}

void BM_AddAndRemoveAColumnIn100kItems(benchmark::State& State) {
  TColumnsTree tree(20);
  {
    TVuXTreeLock lock(&tree);
    // The items are added under the lock, before any pass is timed.
    for (int i = 0; i < 100000; ++i) tree.Items()->AddItem(nullptr);
  }
  for (auto _ : State) {
    // Both loops run under one lock. Every item first gets a new cell inserted at index 5, and
    // then the cell at index 5 is deleted.
    TVuXTreeLock lock(&tree);
    for (int i = 0; i < tree.Items()->Count(); ++i) tree.Items()->Item(i)->InsertNewCell(5);
    for (int i = 0; i < tree.Items()->Count(); ++i) tree.Items()->Item(i)->DeleteCell(5);
  }
}

void BM_RestoreJoins10kAreas(benchmark::State& State) {
  TColumnsTree tree(4);
  {
    TVuXTreeLock lock(&tree);
    for (int i = 0; i < 20000; ++i) tree.Items()->AddItem(nullptr);
  }
  tree.SetFixedColNum(0);
  for (auto _ : State) {
    // Every second item, 10,000 in all, gets a stored join on its cell 1 with the clock paused, so
    // only RestoreJoins is measured.
    State.PauseTiming();
    for (int i = 0; i < 20000; i += 2)
      tree.Items()->Item(i)->Cells()->Cell(1)->SetStoredJoin(jcrMaster, 2, 2);
    State.ResumeTiming();
    tree.Items()->RestoreJoins();
  }
}

void BM_CaseInsensitiveSubstringLookupIn1M(benchmark::State& State) {
  TVuXTree tree(nullptr);
  {
    TVuXTreeLock lock(&tree);
    // A million texts of the form Item number N.
    for (int i = 0; i < 1000000; ++i)
      tree.Items()->Add(nullptr, QStringLiteral("Item number %1").arg(i));
  }
  for (auto _ : State)
    benchmark::DoNotOptimize(tree.Items()->LookForItem2(nullptr, QStringLiteral("NOT THERE"), false,
                                                        nullptr, -1, false, true, false, false,
                                                        true, true));
}

void BM_ExportAndImport100kItemsOf10Cells(benchmark::State& State) {
  TColumnsTree tree(10);
  {
    TVuXTreeLock lock(&tree);
    for (int i = 0; i < 100000; ++i) {
      TVuXTreeItem* item = tree.Items()->Add(nullptr, QStringLiteral("row %1").arg(i));
      // Cells 1 to 9 hold the texts c1 to c9, which are the same in every row.
      for (int c = 1; c < 10; ++c) item->Cells()->Cell(c)->SetStoredText(QStringLiteral("c%1").arg(c));
    }
  }
  // The same list is reused: each pass saves the items into it and then loads them back from it.
  TStringList lines;
  for (auto _ : State) {
    tree.Items()->SaveToStringList(lines);
    tree.Items()->LoadFromStringList(lines);
  }
}

}  // namespace

BENCHMARK(BM_CurrentStyleOfAScreenTwentyLevelsDeep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddAndRemoveAColumnIn100kItems)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RestoreJoins10kAreas)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CaseInsensitiveSubstringLookupIn1M)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportAndImport100kItemsOf10Cells)->Unit(benchmark::kMillisecond)->Iterations(2);
