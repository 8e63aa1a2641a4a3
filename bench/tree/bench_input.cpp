// A user's gestures at scale, beside QTreeWidget in the same run, on the
// demo's person rows (an identifier and five short texts):
// - select all, then deselect all, on 1,000,000 items;
// - a Shift-click range over 500,000 items (press on the first row, scroll,
//   Shift-press on the row 500,000 further on);
// - Page Down through 10,000 pages;
// - one Down key and one mouse move over the rows, at 10,000 and at
//   1,000,000 items, to show that their cost does not grow with the tree.
// ratio = tree / QTreeWidget.

#include "platform/controls/Messages.h"
#include "platform/controls/VirtualKeys.h"
#include "support/PersonTrees.h"
#include "support/SideBySide.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace {

using bench::Seconds;

// Holds the tree and the QTreeWidget filled from the same generated persons, both sized 900 by 700
// and shown before any timing.
struct TBoth {
  TVuXTree Tree{nullptr};
  QTreeWidget Widget;
  explicit TBoth(int N) {
    const std::vector<bench::TPersonRow> rows = bench::MakePersons(N);
    bench::FillPersonTree(Tree, rows);
    bench::ShowTree(Tree);
    bench::FillPersonWidget(Widget, rows);
    // Extended selection lets a Shift-press extend a range in the widget, as the tree's
    // Shift-press does.
    Widget.setSelectionMode(QAbstractItemView::ExtendedSelection);
    Widget.resize(900, 700);
    Widget.show();
    // Lets the widget's show and resize settle before any benchmark starts its clock.
    QApplication::processEvents();
  }
  // Sends the key as a WM_KEYDOWN message to the tree's view through Perform.
  void Key(Word Vk) { Tree.View()->Perform(WM_KEYDOWN, Vk, 0); }
  void WidgetKey(int Key, Qt::KeyboardModifiers Mods = {}) {
    QKeyEvent e(QEvent::KeyPress, Key, Mods);
    QCoreApplication::sendEvent(&Widget, &e);
  }
  void Press(int X, int Y, WPARAM Keys) {
    // The down message carries MK_LBUTTON with the extra keys, while the up message carries only
    // the extra keys because the button is released.
    Tree.View()->Perform(WM_LBUTTONDOWN, MK_LBUTTON | Keys, MakeLParam(X, Y));
    Tree.View()->Perform(WM_LBUTTONUP, Keys, MakeLParam(X, Y));
  }
  void WidgetPress(int X, int Y, Qt::KeyboardModifiers Mods) {
    // The events go to the viewport, which is where the item view handles clicks.
    QWidget* port = Widget.viewport();
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(X, Y), port->mapToGlobal(QPointF(X, Y)), Qt::LeftButton,
                     Qt::LeftButton, Mods);
    QCoreApplication::sendEvent(port, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(X, Y), port->mapToGlobal(QPointF(X, Y)), Qt::LeftButton,
                   Qt::NoButton, Mods);
    QCoreApplication::sendEvent(port, &up);
  }
};

void BM_SelectAllThenDeselectAll(benchmark::State& State) {
  TBoth both(int(State.range(0)));
  bench::TSideBySide sides("tree", "qtreewidget");
  for (auto _ : State) {
    const double ours = Seconds([&] {
      both.Tree.SelectAll(false);
      both.Tree.DeselectAll(true);
    });
    const double reference = Seconds([&] {
      both.Widget.selectAll();
      both.Widget.clearSelection();
    });
    sides.Add(ours, reference);
  }
  sides.Report(State);
}
BENCHMARK(BM_SelectAllThenDeselectAll)->Arg(1000000)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_ShiftClickRange(benchmark::State& State) {
  const int n = int(State.range(0));
  // There are 100 rows beyond n, so that after scrolling by n there are still rows below the one
  // pressed.
  TBoth both(n + 100);
  const int rowY = 10;
  bench::TSideBySide sides("tree", "qtreewidget");
  for (auto _ : State) {
    // Outside the timed part, each pass puts both sides back at the top with nothing selected.
    both.Tree.SetTopIndex(0);
    both.Tree.DeselectAll(true);
    both.Widget.clearSelection();
    both.Widget.verticalScrollBar()->setValue(0);
    const double ours = Seconds([&] {
      // Both presses hit the same point, with a scroll to n in between, so the Shift-press extends
      // the selection to the row shown there after scrolling.
      both.Press(300, rowY, 0);
      both.Tree.SetTopIndex(n);
      both.Press(300, rowY, MK_SHIFT);
    });
    const double reference = Seconds([&] {
      both.WidgetPress(300, rowY, {});
      both.Widget.verticalScrollBar()->setValue(n);
      both.WidgetPress(300, rowY, Qt::ShiftModifier);
    });
    sides.Add(ours, reference);
  }
  // The two selected counts show whether both sides took the same range.
  State.counters["tree_selected"] = both.Tree.SelectedCount();
  State.counters["qtreewidget_selected"] = double(both.Widget.selectedItems().size());
  sides.Report(State);
}
BENCHMARK(BM_ShiftClickRange)->Arg(500000)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_PageDownThroughPages(benchmark::State& State) {
  const int pages = int(State.range(0));
  TBoth both(1000000);
  bench::TSideBySide sides("tree", "qtreewidget");
  for (auto _ : State) {
    // Focus goes back to the first row before each pass, so every pass starts from the same place.
    both.Tree.SetItemFocused(both.Tree.Items()->Item(0));
    both.Widget.setCurrentItem(both.Widget.topLevelItem(0));
    const double ours = Seconds([&] {
      for (int i = 0; i < pages; ++i) both.Key(VK_NEXT);
    });
    const double reference = Seconds([&] {
      for (int i = 0; i < pages; ++i) both.WidgetKey(Qt::Key_PageDown);
    });
    sides.Add(ours, reference);
  }
  // The final focused rows show whether a page moved the same number of rows on both sides.
  State.counters["tree_row"] = both.Tree.ItemFocused()->AbsoluteIndex();
  State.counters["qtreewidget_row"] = both.Widget.indexOfTopLevelItem(both.Widget.currentItem());
  sides.Report(State);
}
BENCHMARK(BM_PageDownThroughPages)->Arg(10000)->Iterations(2)->Unit(benchmark::kMillisecond);

// Per-gesture cost at two sizes: the figures at 10,000 and 1,000,000 items
// should match.
void BM_DownKeyAndMouseMove(benchmark::State& State) {
  const int n = int(State.range(0));
  constexpr int kRepeats = 1000;
  TBoth both(n);
  // Both sides start scrolled to and focused on row n/2, which is row 5,000 for 10,000 items, so
  // the keys never meet either end of the tree.
  both.Tree.SetTopIndex(n / 2);
  both.Tree.SetItemFocused(both.Tree.Items()->Item(n / 2));
  both.Widget.verticalScrollBar()->setValue(n / 2);
  both.Widget.setCurrentItem(both.Widget.topLevelItem(n / 2));
  bench::TSideBySide keys("tree_key", "qtreewidget_key", true);
  bench::TSideBySide moves("tree_move", "qtreewidget_move", true);
  for (auto _ : State) {
    const double ourKeys = Seconds([&] {
      // Even i presses Down and odd i presses Up, so after 1,000 presses the focus is back where
      // it began.
      for (int i = 0; i < kRepeats; ++i) both.Key(i % 2 ? VK_UP : VK_DOWN);
    });
    const double theirKeys = Seconds([&] {
      for (int i = 0; i < kRepeats; ++i) both.WidgetKey(i % 2 ? Qt::Key_Up : Qt::Key_Down);
    });
    // The totals are divided by kRepeats to give the time of one gesture, and the Micro flag
    // reports that time in microseconds.
    keys.Add(ourKeys / kRepeats, theirKeys / kRepeats);
    const double ourMoves = Seconds([&] {
      for (int i = 0; i < kRepeats; ++i)
        both.Tree.View()->Perform(WM_MOUSEMOVE, 0, MakeLParam(300, 5 + (i * 7) % 600));
    });
    QWidget* port = both.Widget.viewport();
    // Mouse tracking is switched on before the timed moves, outside the measured part.
    both.Widget.setMouseTracking(true);
    const double theirMoves = Seconds([&] {
      for (int i = 0; i < kRepeats; ++i) {
        const QPointF p(300, 5 + (i * 7) % 600);
        QMouseEvent e(QEvent::MouseMove, p, port->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(port, &e);
      }
    });
    moves.Add(ourMoves / kRepeats, theirMoves / kRepeats);
  }
  // Per gesture, in microseconds.
  keys.Report(State);
  // Report writes the shared ratio counter, and moves.Report overwrites it with the move ratio, so
  // the key ratio is read here first and saved as key_ratio.
  const double keyRatio = State.counters["ratio"];
  moves.Report(State);
  State.counters["key_ratio"] = keyRatio;
}
BENCHMARK(BM_DownKeyAndMouseMove)->Arg(10000)->Arg(1000000)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform is chosen before QApplication exists, so no display is needed; the
  // application itself must exist before any tree or widget is made.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
