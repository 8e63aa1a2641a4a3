// Paints a screen of text cells (60 rows x 8 columns: fill, edges, text with
// an end ellipsis, vertically centred) through the canvas layer, and the same
// picture with plain QPainter calls, and prints how much the layer costs.

#include <benchmark/benchmark.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <map>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Edges.h"
#include "platform/graphics/TextDraw.h"

namespace {

// The frame is 8 × 110 = 880 pixels wide and 60 × 19 = 1140 pixels high.
constexpr int kRows = 60, kCols = 8, kColWidth = 110, kRowHeight = 19;
constexpr int kWidth = kCols * kColWidth, kHeight = kRows * kRowHeight;

// 480 texts in row-major order, indexed r * kCols + c. Columns 2 and 5 (c % 3 == 2) get the long
// description, which has to be cut with an ellipsis to fit the 106 pixels left inside the margins.
// The other columns get short item names.
const std::vector<QString>& Texts() {
  static const std::vector<QString> texts = [] {
    std::vector<QString> t;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c)
        t.push_back(c % 3 == 2 ? QStringLiteral("Row %1, a description too long for its cell").arg(r)
                               : QStringLiteral("Item %1.%2").arg(r).arg(c));
    return t;
  }();
  return texts;
}

// Per cell: a fill whose colour alternates by row (odd rows clWindow), a sunken outer edge on the
// right and bottom, then the text inset by 2 pixels on each side.
void LayerFrame(benchmark::State& State) {
  TBitmap bmp(kWidth, kHeight);
  TCanvas* c = bmp.Canvas();
  c->Font()->SetName(QStringLiteral("DejaVu Sans"));
  c->Font()->SetHeight(-11);
  const auto& texts = Texts();
  for (auto _ : State) {
    for (int r = 0; r < kRows; ++r) {
      for (int col = 0; col < kCols; ++col) {
        TRect cell = Bounds(col * kColWidth, r * kRowHeight, kColWidth, kRowHeight);
        c->Brush()->SetColor(r % 2 ? clWindow : clBtnFace);
        c->FillRect(cell);
        TRect edge = cell;
        DrawEdge(c->Handle(), edge, BDR_SUNKENOUTER, BF_RIGHT | BF_BOTTOM);
        TRect text = cell;
        InflateRect(text, -2, 0);
        c->Brush()->SetStyle(bsClear);
        DrawText(c->Handle(), texts[std::size_t(r * kCols + col)], -1, text,
                 DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
      }
    }
    benchmark::DoNotOptimize(bmp.Image().constBits());
  }
}

void QPainterFrame(benchmark::State& State) {
  QImage img(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&img);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(11);
  font.setKerning(false);
  p.setFont(font);
  const QFontMetrics fm(font);
  // Fixed RGB values stand in for the system colours the canvas side uses.
  const QColor face(212, 208, 200), window(255, 255, 255), shadow(128, 128, 128), light(255, 255, 255);
  const auto& texts = Texts();
  for (auto _ : State) {
    for (int r = 0; r < kRows; ++r) {
      for (int col = 0; col < kCols; ++col) {
        const QRect cell(col * kColWidth, r * kRowHeight, kColWidth, kRowHeight);
        p.fillRect(cell, r % 2 ? window : face);
        // QRect::right() is left + width - 1, so for column 0 the line lies at x = 109, the cell's
        // last pixel column. The bottom line works the same way.
        p.fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), light);
        p.fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), light);
        const QRect text = cell.adjusted(2, 0, -2, 0);
        // The elided string is computed again for every cell on every frame, as the canvas side's
        // ellipsis is.
        const QString s = fm.elidedText(texts[std::size_t(r * kCols + col)], Qt::ElideRight, text.width());
        p.setPen(Qt::black);
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, s);
        Q_UNUSED(shadow);
      }
    }
    benchmark::DoNotOptimize(img.constBits());
  }
}

BENCHMARK(LayerFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(QPainterFrame)->Unit(benchmark::kMillisecond);

// Prints the table as usual and remembers each benchmark's time per frame.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  // Only plain iteration runs are stored, not aggregates such as mean or median. A later run with
  // the same name overwrites the earlier one.
  void ReportRuns(const std::vector<Run>& Runs) override {
    for (const Run& r : Runs)
      // CPU time: the machine is shared, and waiting is not the layer's cost.
      if (r.run_type == Run::RT_Iteration) Times[r.benchmark_name()] = r.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(Runs);
  }
  std::map<std::string, double> Times;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The reporter is passed in so its map is filled as the benchmarks run.
  const auto layer = reporter.Times.find("LayerFrame"), plain = reporter.Times.find("QPainterFrame");
  // The ratio is printed only when both benchmarks ran, for example when a filter did not exclude
  // one, and the plain time is above zero. A run of 6.0 ms against 4.0 ms prints 1.50.
  if (layer != reporter.Times.end() && plain != reporter.Times.end() && plain->second > 0)
    std::printf("canvas layer / plain QPainter per frame: %.2f (target <= 1.50)\n",
                layer->second / plain->second);
  benchmark::Shutdown();
  return 0;
}
