// The HTML view beside QTextBrowser on the same 200 KB HTML text, in one
// run: opening it and painting the first screen, then 100 wheel steps with
// a repaint after each. ratio = view time / QTextBrowser time.
//
// Both sides lay out a long text lazily: QTextBrowser lays out what the
// first screen needs and the rest in the background; the view prepares the
// first part and the rest right after the first paint. The wheel steps
// start once both have laid out everything.

#include "controls/VuHTMLView.h"
#include "platform/controls/Form.h"
#include "platform/controls/WidgetBridge.h"
#include "support/SideBySide.h"

#include <QApplication>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QWheelEvent>

namespace {

constexpr int ViewWidth = 600, ViewHeight = 400, WheelSteps = 100;

// About 200 KB of the kind of text the views show: headings in a larger
// font, paragraphs with bold and italic runs and links, and lists.
const String& Text200KB() {
  static const String Text = [] {
    String S;
    for (int Section = 0; S.size() < 200 * 1024; ++Section) {
      S += QStringLiteral("<p><font size=\"16\"><b>Section %1: sorting and filtering</b></font></p>").arg(Section);
      S += QStringLiteral(
               "<p>The tree keeps its items in a <b>flat list</b> in depth-first order, so that a branch is "
               "one contiguous range. <i>Moving a branch</i> is therefore one block move, and the visible "
               "rows are numbered lazily. See <a href=\"page%1\">the page on structure</a> for details, or "
               "<a href=\"http://example.invalid/%1\">the reference</a>.</p>")
               .arg(Section);
      S += QStringLiteral("<ul><li>independent item cells;</li><li>cascading styles;</li><li>cell joining;</li>"
                          "<li>rectangular range and random cell selection;</li><li>fixed top and bottom rows;"
                          "</li></ul>");
      S += QStringLiteral(
          "<p>Each header section has an Index that never changes and a Position that follows the user's "
          "moves; cells are bound to the Index, so moving a column moves no data at all.</p>");
    }
    return S;
  }();
  return Text;
}

class TSideBySide : public bench::TSideBySide {
 public:
  TSideBySide() : bench::TSideBySide("htmlview", "qtextbrowser") {}
};

// The view in a shown form, wrapping like the browser does.
struct TOurs {
  TOurs() {
    Form.SetBounds(0, 0, ViewWidth + 40, ViewHeight + 40);
    View = new TVuHTMLView(&Form);
    View->SetParent(&Form);
    View->SetBounds(10, 10, ViewWidth, ViewHeight);
    View->SetWordWrap(true);
    View->Font()->SetName(QStringLiteral("DejaVu Sans"));
    View->Font()->SetHeight(-13);
    Form.Show();
    View->HandleNeeded();
    QCoreApplication::processEvents();
  }
  void Open() {
    View->SetCaption(Text200KB());
    View->Update();
  }
  // Whatever the view left for after the first paint is done now.
  void Settle() { View->CompleteText(); }
  void Wheel() {
    View->Perform(WM_MOUSEWHEEL, WPARAM(MakeLParam(0, -120)));
    View->Update();
  }
  TForm Form{nullptr};
  TVuHTMLView* View;
};

struct TReference {
  TReference() {
    Browser.resize(ViewWidth, ViewHeight);
    QFont F(QStringLiteral("DejaVu Sans"));
    F.setPixelSize(13);
    Browser.setFont(F);
    Browser.show();
    QCoreApplication::processEvents();
  }
  void Open() {
    Browser.setHtml(Text200KB());
    Browser.viewport()->repaint();
  }
  // Qt lays the rest of a document out in the background; asking for its
  // size finishes that.
  void Settle() { Browser.document()->size(); }
  void Wheel() {
    QWidget* V = Browser.viewport();
    const QPointF At(V->width() / 2.0, V->height() / 2.0);
    QWheelEvent E(At, V->mapToGlobal(At), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(V, &E);
    // What the scroll left to paint, painted now (as the view's Update does).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  }
  QTextBrowser Browser;
};

void BM_OpenAndFirstPaint200KB(benchmark::State& State) {
  TSideBySide Times;
  for (auto _ : State) {
    TOurs Ours;
    TReference Reference;
    const double O = bench::Seconds([&] { Ours.Open(); });
    const double R = bench::Seconds([&] { Reference.Open(); });
    Times.Add(O, R);
  }
  Times.Report(State);
}

void BM_HundredWheelStepsWithRepaint(benchmark::State& State) {
  TSideBySide Times;
  for (auto _ : State) {
    TOurs Ours;
    TReference Reference;
    Ours.Open();
    Reference.Open();
    // Both texts wholly laid out: the steps time scrolling and painting alone.
    Ours.Settle();
    Reference.Settle();
    const double O = bench::Seconds([&] {
      for (int i = 0; i < WheelSteps; ++i) Ours.Wheel();
    });
    const double R = bench::Seconds([&] {
      for (int i = 0; i < WheelSteps; ++i) Reference.Wheel();
    });
    // Both really moved.
    if (Ours.View->ViewPos().Y == 0 || Reference.Browser.verticalScrollBar()->value() == 0)
      State.SkipWithError("a side did not scroll");
    Times.Add(O, R);
  }
  Times.Report(State);
}

}  // namespace

BENCHMARK(BM_OpenAndFirstPaint200KB)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HundredWheelStepsWithRepaint)->Unit(benchmark::kMillisecond)->Iterations(5);
