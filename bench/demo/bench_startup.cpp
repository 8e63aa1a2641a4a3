// The demonstration program's start: making the data module and the main
// window up to its first paint, and showing each page the first time.

#include "demo/d_PyxVuXTree.h"
#include "demo/d_PyxVuXTree_Dm.h"
#include "pages/VuFormContainer.h"
#include "pages/VuFormDisplay.h"
#include "platform/controls/Application.h"
#include "platform/controls/WidgetBridge.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

struct TProgram {
  TProgram() {
    // The styles from the sources; a message would wait for a click.
    TfrmPyxVuXTree::SetStyleFolder(QStringLiteral(VU_DEMO_STYLES));
    Application->OnMessageBox = [](const String&, const String&, int) { return 1; };
    XTreeDm = new TXTreeDm(nullptr);
    Window = new TfrmPyxVuXTree(nullptr);
    Window->AfterConstruction();
    Window->Show();
    Window->Update();
    QCoreApplication::processEvents();
  }
  ~TProgram() {
    TVuFormList* List = Window->FormContainer()->FormList();
    for (int i = 0; i < List->Count(); ++i)
      if (TCustomForm* F = List->Items(i)->Form(); F && F->Owner() == Application) delete F;
    delete Window;
    delete XTreeDm;
  }
  TfrmPyxVuXTree* Window;
};

void BM_StartToFirstPaint(benchmark::State& State) {
  for (auto _ : State) {
    auto* P = new TProgram;
    State.PauseTiming();
    delete P;
    State.ResumeTiming();
  }
}

void BM_FirstSwitchToEachPage(benchmark::State& State) {
  const int Page = int(State.range(0));
  for (auto _ : State) {
    State.PauseTiming();
    auto* P = new TProgram;
    State.ResumeTiming();
    P->Window->FormDisplay()->SetActiveFormIndex(Page);
    P->Window->Update();
    QCoreApplication::processEvents();
    State.PauseTiming();
    delete P;
    State.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstSwitchToEachPage)->DenseRange(0, 11)->Unit(benchmark::kMillisecond)->Iterations(3);
