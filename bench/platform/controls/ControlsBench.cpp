// The costs that every mouse move and every repaint of a control pays in the
// window layer, beside a plain Qt widget doing the same work:
// - a mouse move through the widget bridge, the WindowProc chain with three
//   message hooks, the hint machinery and the graphic-child lookup among 50
//   children, to the control's MouseMove;
// - a full repaint of an 800 x 600 custom control (erase, Paint filling the
//   client through the canvas) beside filling a QImage with QPainter.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "platform/controls/CustomControl.h"
#include "platform/controls/VuHook.h"
#include "platform/controls/WidgetBridge.h"
#include "platform/graphics/Canvas.h"
#include "support/SideBySide.h"

namespace {

constexpr int kMoves = 1000;

class TMover : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  int Moves = 0;

 protected:
  void MouseMove(TShiftState, int, int) override { ++Moves; }
  void Paint() override {
    Canvas()->Brush()->SetColor(clWindow);
    Canvas()->FillRect(ClientRect());
  }
};

class QMover : public QWidget {
 public:
  int Moves = 0;

 protected:
  void mouseMoveEvent(QMouseEvent*) override { ++Moves; }
};

void MouseMove(benchmark::State& State) {
  TComponent owner(nullptr);
  auto* control = new TMover(&owner);
  control->SetBounds(0, 0, 800, 600);
  for (int i = 0; i < 50; ++i) {
    auto* g = new TGraphicControl(&owner);
    g->SetBounds(i * 16, 500, 12, 12);
    g->SetParent(control);
  }
  for (int i = 0; i < 3; ++i) {
    auto* h = new TVuHook(&owner);
    h->OnBeforeProcess = [](TObject*, TMessage&, bool&) {};
    h->SetControl(control);
    h->SetActive(true);
  }
  QWidget* ours = control->Handle();
  QMover plain;
  plain.resize(800, 600);
  plain.setMouseTracking(true);
  bench::TSideBySide side("layer", "qwidget");
  auto run = [](QWidget* w) {
    for (int i = 0; i < kMoves; ++i) {
      QPointF p(i % 700, (i * 7) % 400);
      QMouseEvent e(QEvent::MouseMove, p, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
      QCoreApplication::sendEvent(w, &e);
    }
  };
  for (auto _ : State) side.Add(bench::Seconds([&] { run(ours); }), bench::Seconds([&] { run(&plain); }));
  side.Report(State);
}
BENCHMARK(MouseMove)->Unit(benchmark::kMillisecond);

void FullRepaint(benchmark::State& State) {
  TMover control(nullptr);
  control.SetBounds(0, 0, 800, 600);
  control.HandleNeeded();
  QImage img(800, 600, QImage::Format_ARGB32);
  bench::TSideBySide side("layer", "qpainter");
  for (auto _ : State) {
    side.Add(bench::Seconds([&] {
               control.Invalidate();
               control.Update();
             }),
             bench::Seconds([&] {
               QPainter p(&img);
               p.fillRect(img.rect(), Qt::white);
               p.fillRect(img.rect(), Qt::white);
             }));
  }
  side.Report(State);
}
BENCHMARK(FullRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
