// Applying a style of 300 values to 200 bound controls through the style
// manager (one load re-styles every control).
#include "controls/VuStyleMan.h"
#include "platform/core/Streams.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

void EnsureApplication() {
  static int argc = 1;
  static char name[] = "bench_style";
  static char* argv[] = {name, nullptr};
  // Kept for the life of the process: controls may outlive a local one.
  static QApplication* app = nullptr;
  if (!app) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = new QApplication(argc, argv);
  }
}

void BM_Apply300ValuesTo200Controls(benchmark::State& State) {
  EnsureApplication();
  TVuStyleManager manager(nullptr);
  QByteArray text("[(Default)]\r\nColor=clBtnFace\r\nFont.Color=clNavy\r\nFont.Size=9\r\n");
  // Most values name properties a control does not have: the lookups still run.
  for (int i = 0; i < 297; ++i) text += "Unused" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
  std::vector<std::unique_ptr<TVuXPThemedControl>> controls;
  for (int i = 0; i < 200; ++i) {
    controls.push_back(std::make_unique<TVuXPThemedControl>(nullptr));
    controls.back()->SetStyleManager(&manager);
  }
  for (auto _ : State) {
    TMemoryStream s;
    s.SetBytes(text);
    manager.LoadFromStream(s);
  }
  State.SetItemsProcessed(State.iterations() * 200);
}

}  // namespace

BENCHMARK(BM_Apply300ValuesTo200Controls)->Unit(benchmark::kMillisecond);
