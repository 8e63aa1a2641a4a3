// The tree's structure against Qt's QTreeWidget doing the same work in the
// same iteration; ratio = tree time / QTreeWidget time.
#include "support/SideBySide.h"
#include "tree/VuXTree.h"

#include <QApplication>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <random>
#include <vector>

namespace {

using bench::Seconds;

// Fixes the two names, so each benchmark reports tree_ms, qtreewidget_ms and ratio.
class TSideBySide : public bench::TSideBySide {
 public:
  TSideBySide() : bench::TSideBySide("tree", "qtreewidget") {}
};

// Creates one offscreen QApplication on the first call and keeps it for the whole process. The
// argc and argv variables are static because QApplication keeps a reference to argc for as long as
// it exists.
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "bench_tree";
  static char* argv[] = {name, nullptr};
  // Kept for the life of the process: trees and widgets may outlive a local one.
  static QApplication* app = nullptr;
  if (!app) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = new QApplication(argc, argv);
  }
}

constexpr int kMillion = 1000000;

// Adds N top-level items under one lock.
void FillFlat(TVuXTree& Tree, int N) {
  TVuXTreeLock lock(&Tree);
  for (int i = 0; i < N; ++i) Tree.Items()->AddItem(nullptr);
}

// Builds all N items first and then hands them over in a single addTopLevelItems call.
void FillFlat(QTreeWidget& W, int N) {
  QList<QTreeWidgetItem*> items;
  items.reserve(N);
  for (int i = 0; i < N; ++i) items.append(new QTreeWidgetItem);
  W.addTopLevelItems(items);
}

// Gives Parents top-level items Children children each, making Parents plus Parents times Children
// items; for example, 1000 by 1000 makes 1,001,000.
void FillNested(TVuXTree& Tree, int Parents, int Children) {
  TVuXTreeLock lock(&Tree);
  for (int p = 0; p < Parents; ++p) {
    TVuXTreeItem* parent = Tree.Items()->AddItem(nullptr);
    for (int c = 0; c < Children; ++c) Tree.Items()->AddItem(parent);
  }
}

void FillNested(QTreeWidget& W, int Parents, int Children) {
  for (int p = 0; p < Parents; ++p) {
    auto* parent = new QTreeWidgetItem(&W);
    // An item constructed with a parent adds itself to that parent, so no pointer needs to be
    // kept.
    for (int c = 0; c < Children; ++c) new QTreeWidgetItem(parent);
  }
}

void BM_FillFlat1M(benchmark::State& State) {
  EnsureApplication();
  TSideBySide sides;
  for (auto _ : State) {
    // Each iteration uses fresh, empty controls, and only the filling runs inside the timer.
    TVuXTree tree(nullptr);
    QTreeWidget widget;
    sides.Add(Seconds([&] { FillFlat(tree, kMillion); }), Seconds([&] { FillFlat(widget, kMillion); }));
  }
  sides.Report(State);
}

void BM_FillParentByParent1000x1000(benchmark::State& State) {
  EnsureApplication();
  TSideBySide sides;
  for (auto _ : State) {
    TVuXTree tree(nullptr);
    QTreeWidget widget;
    sides.Add(Seconds([&] { FillNested(tree, 1000, 1000); }),
              Seconds([&] { FillNested(widget, 1000, 1000); }));
  }
  sides.Report(State);
}

void BM_Clear1M(benchmark::State& State) {
  EnsureApplication();
  TSideBySide sides;
  for (auto _ : State) {
    TVuXTree tree(nullptr);
    QTreeWidget widget;
    // The filling happens outside the timers, so only Clear and clear are measured.
    FillNested(tree, 1000, 1000);
    FillNested(widget, 1000, 1000);
    sides.Add(Seconds([&] { tree.Items()->Clear(); }), Seconds([&] { widget.clear(); }));
  }
  sides.Report(State);
}

// One deletion at a time from the front of a flat tree; range(0) items.
void BM_DeleteFirstTenthOneByOne(benchmark::State& State) {
  EnsureApplication();
  const int n = int(State.range(0));
  TSideBySide sides;
  for (auto _ : State) {
    TVuXTree tree(nullptr);
    QTreeWidget widget;
    FillFlat(tree, n);
    FillFlat(widget, n);
    sides.Add(Seconds([&] {
                // With 100,000 items this makes 10,000 deletions, each one removing whichever item
                // is currently first at the top level.
                for (int i = 0; i < n / 10; ++i) tree.Items()->RootItem(0)->Delete();
              }),
              Seconds([&] {
                // takeTopLevelItem detaches the item and returns it, and delete frees it.
                for (int i = 0; i < n / 10; ++i) delete widget.takeTopLevelItem(0);
              }));
  }
  sides.Report(State);
}

void BM_ExpandCollapseAll100kParents(benchmark::State& State) {
  EnsureApplication();
  TSideBySide sides;
  for (auto _ : State) {
    TVuXTree tree(nullptr);
    QTreeWidget widget;
    // Creates 100,000 parents with one child each.
    FillNested(tree, 100000, 1);
    FillNested(widget, 100000, 1);
    sides.Add(Seconds([&] {
                tree.FullExpand();
                tree.FullCollapse();
              }),
              Seconds([&] {
                widget.expandAll();
                widget.collapseAll();
              }));
  }
  sides.Report(State);
}

void BM_RandomMoves10kIn100k(benchmark::State& State) {
  EnsureApplication();
  TSideBySide sides;
  for (auto _ : State) {
    TVuXTree tree(nullptr);
    QTreeWidget widget;
    // Creates 1,000 parents with 99 children each, 100,000 items in all.
    FillNested(tree, 1000, 99);
    FillNested(widget, 1000, 99);
    std::mt19937 rng(7);
    std::vector<std::pair<int, int>> moves(10000);
    // The fixed seed gives both sides the same 10,000 pairs of top-level indexes, and the pairs
    // are drawn before either clock starts.
    for (auto& m : moves) m = {int(rng() % 1000), int(rng() % 1000)};
    sides.Add(Seconds([&] {
                TVuXTreeLock lock(&tree);
                for (auto [from, to] : moves) {
                  TVuXTreeItem* src = tree.Items()->RootItem(from);
                  // A pair is skipped when its source has no children or when its source and
                  // target are the same, and the widget side skips exactly the same pairs.
                  if (src->HasChildren() && from != to)
                    src->GetLastChild()->MoveTo(tree.Items()->RootItem(to));
                }
              }),
              Seconds([&] {
                for (auto [from, to] : moves) {
                  QTreeWidgetItem* src = widget.topLevelItem(from);
                  if (src->childCount() && from != to)
                    widget.topLevelItem(to)->addChild(src->takeChild(src->childCount() - 1));
                }
              }));
  }
  sides.Report(State);
}

void BM_IndexesOfLastItemIn1M(benchmark::State& State) {
  EnsureApplication();
  TVuXTree tree(nullptr);
  QTreeWidget widget;
  // 1,000 parents with 999 children each make exactly one million items. Both sides are fully
  // expanded, so the visible indexes cover every item.
  FillNested(tree, 1000, 999);
  FillNested(widget, 1000, 999);
  tree.FullExpand();
  widget.expandAll();
  TSideBySide sides;
  for (auto _ : State) {
    // A change before each lookup, so no cached answer is simply reread.
    TVuXTreeItem* last = tree.Items()->Item(tree.Items()->Count() - 1);
    QTreeWidgetItem* wlast = widget.topLevelItem(999)->child(998);
    sides.Add(Seconds([&] {
                // Moves the first parent's last child to the front of that parent, so the
                // structure changes before each pair of lookups.
                tree.Items()->RootItem(0)->GetLastChild()->MoveToIns(tree.Items()->RootItem(0), 0);
                benchmark::DoNotOptimize(last->AbsoluteIndex());
                benchmark::DoNotOptimize(last->VisIndex());
              }),
              Seconds([&] {
                QTreeWidgetItem* first = widget.topLevelItem(0);
                first->insertChild(0, first->takeChild(first->childCount() - 1));
                benchmark::DoNotOptimize(widget.indexFromItem(wlast));
                benchmark::DoNotOptimize(widget.visualItemRect(wlast));
              }));
  }
  sides.Report(State);
}

// Resident memory in bytes (second field of /proc/self/statm, in pages).
long ResidentBytes() {
  // Trims the heap first, so memory that has been freed but is still held is given back before the
  // reading is taken.
  malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  // The second field counts resident pages, and multiplying by the page size gives bytes; for
  // example, 25,000 pages of 4,096 bytes make 102,400,000 bytes.
  return resident * sysconf(_SC_PAGESIZE);
}

void BM_BytesPerItem(benchmark::State& State) {
  EnsureApplication();
  for (auto _ : State) {
    long before = ResidentBytes();
    auto tree = std::make_unique<TVuXTree>(nullptr);
    FillNested(*tree, 1000, 1000);
    long tree_bytes = ResidentBytes() - before;
    // The tree is freed before the widget's baseline is read, so the tree's pages do not count
    // against the widget.
    tree.reset();
    before = ResidentBytes();
    auto widget = std::make_unique<QTreeWidget>();
    FillNested(*widget, 1000, 1000);
    long qt_bytes = ResidentBytes() - before;
    // 1,001,000 is 1,000 parents plus 1,000,000 children.
    State.counters["tree_bytes_per_item"] = double(tree_bytes) / 1001000;
    State.counters["qtreewidget_bytes_per_item"] = double(qt_bytes) / 1001000;
  }
}

}  // namespace

BENCHMARK(BM_BytesPerItem)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FillFlat1M)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FillParentByParent1000x1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Clear1M)->Unit(benchmark::kMillisecond)->Iterations(1);
// Runs at 100,000 and at 1,000,000 items, deleting a tenth of each.
BENCHMARK(BM_DeleteFirstTenthOneByOne)->Arg(100000)->Arg(kMillion)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExpandCollapseAll100kParents)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RandomMoves10kIn100k)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_IndexesOfLastItemIn1M)->Unit(benchmark::kMillisecond)->Iterations(20);
