// The view at scale, beside Qt's item views in the same run:
// - layout after a one-row scroll with rows of their own heights (QTreeView
//   with non-uniform rows and scrollTo);
// - a repaint after a one-row scroll of person rows at 900 x 700 (QTreeWidget
//   scrolled one step and its viewport rendered into an image);
// - a full repaint with an HTML column against the same without it.
// Both sizes of each run in one process so the per-step cost can be compared
// between 10,000 and 1,000,000 items. ratio = tree / Qt.

#include "cells/VuXTreeCell.h"
#include "header/VuXHeader.h"
#include "support/PersonTrees.h"
#include "support/SideBySide.h"
#include "tree/VuXTree.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

using bench::Seconds;
constexpr int kSteps = 100;

using bench::FillPersonTree;
using bench::ShowTree;

void BM_LayoutAfterAOneRowScroll(benchmark::State& State) {
  const int n = int(State.range(0));
  // Items of their own heights: 16 to 31 pixels.
  TVuXTree tree(nullptr);
  {
    TVuXTreeLock lock(&tree);
    for (int i = 0; i < n; ++i) {
      TVuXTreeItem* item = tree.Items()->Add(nullptr, QStringLiteral("item %1").arg(i));
      item->SetOwnerHeight(false);
      item->SetHeight(16 + (i * 7) % 16);
    }
  }
  ShowTree(tree);
  QStandardItemModel model(n, 1);
  for (int i = 0; i < n; ++i) {
    auto* item = new QStandardItem(QStringLiteral("item %1").arg(i));
    item->setSizeHint(QSize(80, 16 + (i * 7) % 16));
    model.setItem(i, item);
  }
  QTreeView view;
  view.setUniformRowHeights(false);
  view.setModel(&model);
  view.resize(900, 700);
  view.show();
  const int middle = n / 2;
  tree.SetTopIndex(middle);
  view.scrollTo(model.index(middle, 0), QAbstractItemView::PositionAtTop);
  QApplication::processEvents();

  bench::TSideBySide sides("tree", "qtreeview");
  for (auto _ : State) {
    const double ours = Seconds([&] {
      for (int k = 1; k <= kSteps; ++k) tree.SetTopIndex(middle + k);
    });
    const double reference = Seconds([&] {
      for (int k = 1; k <= kSteps; ++k) {
        view.scrollTo(model.index(middle + k, 0), QAbstractItemView::PositionAtTop);
        // QTreeView lays out on demand: ask where the row went.
        benchmark::DoNotOptimize(view.visualRect(model.index(middle + k, 0)));
      }
    });
    sides.Add(ours / kSteps, reference / kSteps);
    tree.SetTopIndex(middle);
    view.scrollTo(model.index(middle, 0), QAbstractItemView::PositionAtTop);
  }
  sides.Report(State);
}
BENCHMARK(BM_LayoutAfterAOneRowScroll)->Arg(10000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_RepaintAfterAOneRowScroll(benchmark::State& State) {
  const int n = int(State.range(0));
  const std::vector<bench::TPersonRow> rows = bench::MakePersons(n);
  TVuXTree tree(nullptr);
  FillPersonTree(tree, rows);
  ShowTree(tree);
  QTreeWidget widget;
  bench::FillPersonWidget(widget, rows);
  widget.resize(900, 700);
  widget.show();
  QApplication::processEvents();
  const int middle = n / 2;
  tree.SetTopIndex(middle);
  widget.verticalScrollBar()->setValue(middle);
  QImage target(widget.viewport()->size(), QImage::Format_ARGB32_Premultiplied);

  bench::TSideBySide sides("tree", "qtreewidget");
  for (auto _ : State) {
    const double ours = Seconds([&] {
      for (int k = 1; k <= kSteps; ++k) {
        tree.SetTopIndex(middle + k);
        tree.View()->Update();
      }
    });
    const double reference = Seconds([&] {
      for (int k = 1; k <= kSteps; ++k) {
        widget.verticalScrollBar()->setValue(middle + k);
        widget.viewport()->render(&target);
      }
    });
    sides.Add(ours / kSteps, reference / kSteps);
    tree.SetTopIndex(middle);
    widget.verticalScrollBar()->setValue(middle);
  }
  sides.Report(State);
}
BENCHMARK(BM_RepaintAfterAOneRowScroll)->Arg(10000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_FullRepaintWithAnHtmlColumn(benchmark::State& State) {
  const std::vector<bench::TPersonRow> rows = bench::MakePersons(10000);
  TVuXTree plain(nullptr), html(nullptr);
  FillPersonTree(plain, rows);
  FillPersonTree(html, rows, true);
  ShowTree(plain);
  ShowTree(html);
  bench::TSideBySide sides("html", "plain");
  for (auto _ : State) {
    const double withHtml = Seconds([&] {
      for (int k = 0; k < kSteps; ++k) {
        html.View()->Invalidate();
        html.View()->Update();
      }
    });
    const double withoutHtml = Seconds([&] {
      for (int k = 0; k < kSteps; ++k) {
        plain.View()->Invalidate();
        plain.View()->Update();
      }
    });
    sides.Add(withHtml / kSteps, withoutHtml / kSteps);
  }
  sides.Report(State);
}
BENCHMARK(BM_FullRepaintWithAnHtmlColumn)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
