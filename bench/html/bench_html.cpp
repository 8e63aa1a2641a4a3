// The HTML renderer beside Qt's QTextDocument on the same work, in the same
// run: short cell texts parsed, laid out and drawn; a long description laid
// out at several widths; hit tests on the long text. The "ratio" counter is
// our time / Qt's time (below 1: we are faster).

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include "html/HTMLRender.h"
#include "platform/graphics/Bitmap.h"
#include "support/SideBySide.h"

namespace {

// One short cell of each kind of run the renderers must handle: bold, a coloured font and a link.
const QString CellText = QStringLiteral("<b>Name</b> <font color=#FF0000>12</font> <a href=\"x\">link</a>");

// About 50 KB: paragraphs with styled runs and links, and lists.
const QString& LongText() {
  // Built once, on the first call. The loop stops at the first length of 50,000 characters or
  // more, so the text ends a little past it. A list follows every fourth paragraph (i = 0, 4, 8,
  // …).
  static const QString Text = [] {
    QString T;
    for (int i = 0; T.size() < 50000; ++i) {
      T += QStringLiteral("<p>Paragraph %1 tells about <b>cells</b>, <i>styles</i> and "
                          "<font color=#008000>colours</font>; see <a href=\"p%1\">page %1</a> for "
                          "the details of how a tree shows its items in columns.</p>\r\n")
               .arg(i);
      if (i % 4 == 0)
        T += QStringLiteral("<ul><li>independent item cells;</li><li>cascading styles;</li>"
                            "<li>cell joining across rows and columns;</li></ul>\r\n");
    }
    return T;
  }();
  return Text;
}

// Qt's side of every benchmark: DejaVu Sans at 11 pixels, the HTML, then the wrap width.
void Prepare(QTextDocument& Doc, const QString& Html, int Width) {
  QFont Font(QStringLiteral("DejaVu Sans"));
  Font.setPixelSize(11);
  Doc.setDefaultFont(Font);
  Doc.setHtml(Html);
  Doc.setTextWidth(Width);
}

// The argument turns double buffering of the renderer off (0) or on (1). Each side handles 10,000
// cells per iteration. The renderer is reused and re-prepares the same text, while Qt builds a new
// QTextDocument for every cell and so also pays for its construction.
void CellTexts(benchmark::State& State) {
  const bool Buffered = State.range(0) != 0;
  TPyxHTMLRender R;
  R.SetDoubleBuffered(Buffered);
  R.Data()->SetDefaultFont(QStringLiteral("DejaVu Sans"));
  TBitmap Target(200, 20);
  QImage QtTarget(200, 20, QImage::Format_ARGB32_Premultiplied);
  // One painter over the Qt image serves every iteration, so its set-up is not timed.
  QPainter P(&QtTarget);
  constexpr int Cells = 10000;
  bench::TSideBySide Side("pyx", "qt");
  for (auto _ : State) {
    const double Ours = bench::Seconds([&] {
      for (int i = 0; i < Cells; ++i) {
        R.PrepareText(CellText, 200, false);
        R.DrawText(Target.Canvas(), {0, 0}, TRect(0, 0, 200, 20), clNone);
      }
    });
    const double Theirs = bench::Seconds([&] {
      for (int i = 0; i < Cells; ++i) {
        QTextDocument Doc;
        Prepare(Doc, CellText, 200);
        Doc.drawContents(&P, QRectF(0, 0, 200, 20));
      }
    });
    Side.Add(Ours, Theirs);
  }
  Side.Report(State);
}

// The same cells without drawing: parsing and layout only.
void CellPrepare(benchmark::State& State) {
  TPyxHTMLRender R;
  R.Data()->SetDefaultFont(QStringLiteral("DejaVu Sans"));
  constexpr int Cells = 10000;
  bench::TSideBySide Side("pyx", "qt");
  for (auto _ : State) {
    const double Ours = bench::Seconds([&] {
      for (int i = 0; i < Cells; ++i) R.PrepareText(CellText, 200, false);
    });
    const double Theirs = bench::Seconds([&] {
      for (int i = 0; i < Cells; ++i) {
        QTextDocument Doc;
        Prepare(Doc, CellText, 200);
        // Asking for the size forces Qt's lazy layout, the counterpart of the renderer's
        // PrepareText.
        benchmark::DoNotOptimize(Doc.size());
      }
    });
    Side.Add(Ours, Theirs);
  }
  Side.Report(State);
}

// Lays the 50 KB text out at 150, 300 or 800 pixels. The QTextDocument is made outside the timed
// lambda, so only setting it up and laying it out is timed.
void LongLayout(benchmark::State& State) {
  const int Width = int(State.range(0));
  TPyxHTMLRender R;
  R.Data()->SetDefaultFont(QStringLiteral("DejaVu Sans"));
  bench::TSideBySide Side("pyx", "qt");
  for (auto _ : State) {
    const double Ours = bench::Seconds([&] { R.PrepareText(LongText(), Width, true); });
    QTextDocument Doc;
    const double Theirs = bench::Seconds([&] {
      Prepare(Doc, LongText(), Width);
      // Layout is lazy in Qt; asking for the size finishes it.
      benchmark::DoNotOptimize(Doc.size());
    });
    Side.Add(Ours, Theirs);
  }
  // Reports the line count of the last layout, at this benchmark's width.
  State.counters["lines"] = R.Data()->LineCount();
  Side.Report(State);
}

void LongDraw(benchmark::State& State) {
  TPyxHTMLRender R;
  R.SetDoubleBuffered(false);
  R.Data()->SetDefaultFont(QStringLiteral("DejaVu Sans"));
  R.PrepareText(LongText(), 300, true);
  QTextDocument Doc;
  Prepare(Doc, LongText(), 300);
  // Finishes Qt's layout before the loop, so the loop times drawing alone.
  Doc.size();
  TBitmap Target(300, 400);
  QImage QtTarget(300, 400, QImage::Format_ARGB32_Premultiplied);
  QPainter P(&QtTarget);
  // The renderer's text height bounds the scroll positions. With a height of 10,000 the modulus is
  // 9,600, and Y runs 3571, 7142, then 10713 % 9600 = 1113. std::max keeps the modulus at least 1
  // when the text is 400 pixels high or less.
  const int Height = R.Data()->TextSize().cy;
  bench::TSideBySide Side("pyx", "qt");
  int Y = 0;
  for (auto _ : State) {
    // One screen at a different scroll position each time.
    Y = (Y + 3571) % std::max(1, Height - 400);
    const double Ours = bench::Seconds([&] { R.DrawText(Target.Canvas(), {0, Y}, TRect(0, 0, 300, 400), clNone); });
    const double Theirs = bench::Seconds([&] {
      P.save();
      // Shifting the painter up by Y and asking for the rectangle that starts at Y puts document
      // row Y at the image's top edge.
      P.translate(0, -Y);
      Doc.drawContents(&P, QRectF(0, Y, 300, 400));
      P.restore();
    });
    Side.Add(Ours, Theirs);
  }
  Side.Report(State);
}

// 10,000 points per side per iteration: x = (i * 37) % 300 and y = (i * 7919) modulo that side's
// own text height, worked out in 64 bits. For i = 1 that gives x 37 and y 7919 modulo the height.
// Hits from both sides add up in Links, which DoNotOptimize keeps alive.
void HitTests(benchmark::State& State) {
  TPyxHTMLRender R;
  R.Data()->SetDefaultFont(QStringLiteral("DejaVu Sans"));
  R.PrepareText(LongText(), 300, true);
  QTextDocument Doc;
  Prepare(Doc, LongText(), 300);
  // Reading the size here also finishes Qt's layout before any hit test.
  const QSize Size = Doc.size().toSize();
  const TSize Ours = R.Data()->TextSize();
  constexpr int Points = 10000;
  bench::TSideBySide Side("pyx", "qt");
  int Links = 0;
  for (auto _ : State) {
    const double A = bench::Seconds([&] {
      String Href;
      for (int i = 0; i < Points; ++i)
        Links += R.IsCursorOverLink({(i * 37) % 300, int((Int64(i) * 7919) % std::max(1, Ours.cy))}, {0, 0},
                                    TRect(0, 0, 300, Ours.cy), Href);
    });
    const double B = bench::Seconds([&] {
      for (int i = 0; i < Points; ++i)
        Links += !Doc.documentLayout()
                      ->anchorAt(QPointF((i * 37) % 300, (qint64(i) * 7919) % std::max(1, Size.height())))
                      .isEmpty();
    });
    Side.Add(A, B);
  }
  benchmark::DoNotOptimize(Links);
  Side.Report(State);
}

}  // namespace

BENCHMARK(CellTexts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CellPrepare)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LongLayout)->Arg(150)->Arg(300)->Arg(800)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(LongDraw)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(HitTests)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
  // Set before the QGuiApplication exists, so the run needs no display. The application object
  // must exist before fonts and painters are used.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
