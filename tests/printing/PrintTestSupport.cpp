/*
 * Test helpers for printing tests. They run the poppler tools `pdftotext` and `pdftoppm` on a PDF
 * and read back text and page images. They find the box of matching pixels in an image and walk an
 * enhanced metafile record by record. They point the platform printer at a PDF and restore its
 * settings afterwards, and they draw a fixed test document. `PrinterFixture::SetUp` saves the four
 * printer settings that `TearDown` puts back, so both must run as a pair around each test.
 */
#include "PrintTestSupport.h"

#include "platform/graphics/Canvas.h"
#include "printing/VuPrinter.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

namespace {
// Waits up to 60 seconds and reports success only for a normal exit with code 0. The standard
// output is returned either way, so callers that pass no `Ok` get whatever was printed, possibly
// nothing.
QByteArray Run(const QString& Program, const QStringList& Args, bool* Ok = nullptr) {
  QProcess p;
  p.start(Program, Args);
  const bool done = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit &&
                    p.exitCode() == 0;
  if (Ok) *Ok = done;
  return p.readAllStandardOutput();
}

// Reads a little-endian 32-bit value byte by byte. An offset whose four bytes would run past the
// end yields 0 instead of reading out of range.
quint32 U32(const QByteArray& D, qint64 At) {
  if (At + 4 > D.size()) return 0;
  return quint32(quint8(D[At])) | quint32(quint8(D[At + 1])) << 8 |
         quint32(quint8(D[At + 2])) << 16 | quint32(quint8(D[At + 3])) << 24;
}
qint32 I32(const QByteArray& D, qint64 At) { return qint32(U32(D, At)); }
}  // namespace

bool PdfToolsPresent() {
  return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
         !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

QString PdfText(const QString& File, int Page) {
  QStringList args{QStringLiteral("-layout")};
  // With Page 0 the range flags are left out, so the whole document is converted.
  if (Page > 0) args << QStringLiteral("-f") << QString::number(Page) << QStringLiteral("-l") << QString::number(Page);
  // The "-" output name makes `pdftotext` write to standard output, which `Run` captures.
  args << File << QStringLiteral("-");
  return QString::fromUtf8(Run(QStringLiteral("pdftotext"), args));
}

int PdfPageCount(const QString& File) {
  // pdftotext ends every page with a form feed.
  return int(PdfText(File).count(QChar(u'\f')));
}

QImage PdfPage(const QString& File, int Page, int Dpi) {
  // The directory and the PNG in it are removed when `dir` goes out of scope, after the image has
  // been loaded into memory.
  QTemporaryDir dir;
  const QString prefix = dir.filePath(QStringLiteral("page"));
  bool ok = false;
  Run(QStringLiteral("pdftoppm"),
      {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-f"), QString::number(Page),
       QStringLiteral("-l"), QString::number(Page), QStringLiteral("-png"),
       QStringLiteral("-singlefile"), File, prefix},
      &ok);
  if (!ok) return {};
  // `-singlefile` makes the output exactly prefix plus ".png" with no page suffix. Converting to
  // RGB32 lets callers compare `pixel()` values directly.
  return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The returned box is half-open like `Area`: matches at x 3, 4 and 5 give Left 3 and Right 6.
// `Area` is clipped to the image first, so it may reach past the edges.
TRect FindPixels(const QImage& Image, const TRect& Area, const std::function<bool(QRgb)>& Match) {
  int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
  const int x0 = std::max(0, Area.Left), y0 = std::max(0, Area.Top);
  const int x1 = std::min(Image.width(), Area.Right), y1 = std::min(Image.height(), Area.Bottom);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (Match(Image.pixel(x, y))) {
        l = std::min(l, x);
        t = std::min(t, y);
        r = std::max(r, x + 1);
        b = std::max(b, y + 1);
      }
  // `l` stays at `INT_MAX` only when no pixel matched, which yields the empty rectangle.
  return l == INT_MAX ? TRect() : TRect(l, t, r, b);
}

TEmfFile ReadEmfFile(const QString& File) {
  TEmfFile out;
  QFile f(File);
  if (!f.open(QIODevice::ReadOnly)) return out;
  const QByteArray d = f.readAll();
  out.FileBytes = d.size();
  // A file shorter than the header fields read below leaves everything but `FileBytes` at its
  // defaults.
  if (d.size() < 88) return out;
  // Requires record type 1 at offset 0 and the signature value at offset 40.
  out.HeaderOk = U32(d, 0) == 1 && U32(d, 40) == 0x464D4520;
  out.Frame = TRect(I32(d, 24), I32(d, 28), I32(d, 32), I32(d, 36));
  out.DeclaredBytes = U32(d, 48);
  out.DeclaredRecords = U32(d, 52);
  // Each record starts with its type and byte size, so the walk jumps by `Size`. The record that
  // stops the walk (size under 8 or not a multiple of 4) is still appended, so it can be
  // inspected.
  for (qint64 at = 0; at + 8 <= d.size();) {
    TEmfRecord r{U32(d, at), U32(d, at + 4), quint32(at)};
    out.Records.push_back(r);
    if (r.Size < 8 || r.Size % 4 != 0) break;
    at += r.Size;
  }
  return out;
}

void PrinterFixture::SetUp() {
  // A failed temporary directory ends the test before the printer is touched, and `PdfFile` would
  // have no folder.
  ASSERT_TRUE(Dir.isValid());
  TPrinter* p = Printer();
  // The current settings are saved before they are overridden so that `TearDown` can restore them.
  FSavedFile = p->OutputFileName();
  FSavedOrientation = p->Orientation();
  FSavedPaper = p->PaperSize();
  FSavedResolution = p->Resolution();
  p->SetOutputFileName(PdfFile());
  p->SetOrientation(poPortrait);
  p->SetPaperSize(DMPAPER_A4);
  p->SetResolution(300);
}

void PrinterFixture::TearDown() {
  TPrinter* p = Printer();
  // A job left open by a failed test is aborted before the saved settings go back.
  if (p->Printing()) p->Abort();
  p->SetOutputFileName(FSavedFile);
  p->SetOrientation(FSavedOrientation);
  p->SetPaperSize(FSavedPaper);
  p->SetResolution(FSavedResolution);
}

void MakeDocument(TVuPrinter& P, int Count) {
  P.BeginDoc();
  for (int i = 0; i < Count; ++i) {
    // The first page exists after `BeginDoc`, so only later pages need `NewPage`.
    if (i > 0) P.NewPage();
    TCanvas* c = P.Canvas(P.PageIndex());
    // 1000 hundredths of a millimetre is 10 mm, about 118 printer pixels at the fixture's 300 dots
    // per inch.
    const int sq = P.HorzMMToPixel(1000);
    // The page in its canvas's pixels.
    const int w = GetDeviceCaps(c, HORZRES), h = GetDeviceCaps(c, VERTRES);
    c->Brush()->SetColor(clBlack);
    c->FillRect(TRect(0, 0, sq, sq));
    // The second square ends exactly at the page's far corner, at (w, h).
    c->FillRect(TRect(w - sq, h - sq, w, h));
    // A clear brush keeps the text from painting a background box over the page.
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetSize(24);
    c->TextOut(2 * sq, 2 * sq, QStringLiteral("Page %1").arg(i + 1));
  }
  P.EndDoc();
}
