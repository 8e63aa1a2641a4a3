// Sizing a text column to its content over a million items, beside
// QTreeView::resizeColumnToContents with its header told to measure every
// row, in the same run; ratio = tree / QTreeView. A second sizing without
// changes shows what the per-font cache of text sizes saves.

#include "cells/VuXTreeCell.h"
#include "header/VuXHeader.h"
#include "platform/graphics/TextMeasurer.h"
#include "support/PersonData.h"
#include "support/SideBySide.h"
#include "tree/VuXTree.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QTreeView>
#include <benchmark/benchmark.h>

namespace {

using bench::Seconds;

// Serves the person rows to QTreeView as a flat table of six columns that gives only display text.
class TPersonModel : public QAbstractTableModel {
 public:
  explicit TPersonModel(const std::vector<bench::TPersonRow>& Rows) : FRows(Rows) {}
  int rowCount(const QModelIndex& Parent) const override {
    // Only the invisible root has rows, which keeps the model flat.
    return Parent.isValid() ? 0 : int(FRows.size());
  }
  int columnCount(const QModelIndex&) const override { return 6; }
  QVariant data(const QModelIndex& Index, int Role) const override {
    // Every role other than display gets an empty QVariant, so everything besides the text comes
    // from the view's defaults.
    if (Role != Qt::DisplayRole) return {};
    return FRows[size_t(Index.row())][size_t(Index.column())];
  }

 private:
  // This is a reference, so the rows must outlive the model; in the benchmark they do, because
  // they are declared before it.
  const std::vector<bench::TPersonRow>& FRows;
};

void Fill(TVuXTree& Tree, const std::vector<bench::TPersonRow>& Rows) {
  TVuXTreeLock lock(&Tree);
  // Automatic sizing is turned off on every section and on the tree, so widths change only when
  // AutoSizeColumnEx is called.
  for (int c = 0; c < 6; ++c) Tree.HeaderSections()->AddSection()->SetAutoSize(false);
  Tree.SetShowColumns(true);
  Tree.SetAutoResizeColumns(false);
  for (const bench::TPersonRow& row : Rows) {
    TVuXTreeItem* item = Tree.Items()->Add(nullptr, row[0]);
    for (int c = 1; c < 6; ++c) item->Cells()->Cell(c)->SetText(row[size_t(c)]);
  }
}

void BM_AutoSizeOneTextColumnOf1M(benchmark::State& State) {
  const int n = int(State.range(0));
  const std::vector<bench::TPersonRow> rows = bench::MakePersons(n);
  TVuXTree tree(nullptr);
  Fill(tree, rows);
  TPersonModel model(rows);
  QTreeView view;
  view.setRootIsDecorated(false);
  // A precision of -1 makes the header measure every row instead of a sample, so both sides
  // examine all n rows.
  view.header()->setResizeContentsPrecision(-1);
  view.setModel(&model);
  view.resize(900, 700);

  bench::TSideBySide first("tree", "qtreeview");
  double cachedTotal = 0, firstTotal = 0;
  for (auto _ : State) {
    // The identifier column holds a distinct text in every row.
    tree.Measurer()->Clear();
    // The text-size cache was just cleared, so this first sizing has to measure every text; the
    // same call repeated two lines below, with nothing changed in between, gives the cached
    // figure.
    const double ours = Seconds([&] { tree.AutoSizeColumnEx(0, false); });
    const double reference = Seconds([&] { view.resizeColumnToContents(0); });
    const double cached = Seconds([&] { tree.AutoSizeColumnEx(0, false); });
    first.Add(ours, reference);
    firstTotal += ours;
    cachedTotal += cached;
    // Reading both widths keeps the results in use.
    benchmark::DoNotOptimize(tree.SectionOfColumn(0)->Width());
    benchmark::DoNotOptimize(view.columnWidth(0));
  }
  first.Report(State);
  // This is the average time of the repeated sizing in milliseconds. An again_over_first of 0.1
  // means the repeat took a tenth of the time of the first sizing.
  State.counters["tree_again_ms"] = cachedTotal * 1000 / double(State.iterations());
  State.counters["again_over_first"] = cachedTotal / firstTotal;
}
BENCHMARK(BM_AutoSizeOneTextColumnOf1M)->Arg(1000000)->Arg(200000)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
