/*
 * Checks TPrinter writing print jobs as PDF files into a temporary directory. ReadPdf scans the
 * raw file text with regular expressions to count the page objects and collect each MediaBox size.
 * The PrinterJob fixture points the printer at one output file, and PrintPages prints a numbered
 * line on each page. Tests check page count and paper size, device capabilities at a chosen
 * resolution, job state and the errors raised outside or inside a job, abort, naming the file from
 * an environment variable, and an information context that measures like the printer without
 * starting a job.
 */
#include "ControlTestSupport.h"

#include "platform/controls/Printers.h"
#include "platform/graphics/Canvas.h"

#include <QFile>
#include <QPageSize>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

struct TPdfFacts {
  int Pages = 0;
  // Each entry is the width and height of one MediaBox, upper corner minus lower corner.
  QList<QSizeF> MediaBoxes;  // in points
};

// What a PDF file says about its pages: the page objects and their media boxes.
TPdfFacts ReadPdf(const QString& File) {
  QFile f(File);
  TPdfFacts facts;
  // An unreadable file gives zero pages and no boxes, which the tests then report as failures.
  if (!f.open(QIODevice::ReadOnly)) return facts;
  // Latin-1 maps every byte to one character, so binary streams in the file cannot break the text
  // search.
  QString text = QString::fromLatin1(f.readAll());
  // The negative lookahead stops the pages-tree node, /Type /Pages, from being counted as a page.
  facts.Pages = int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
  QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)"));
  for (auto it = box.globalMatch(text); it.hasNext();) {
    auto m = it.next();
    facts.MediaBoxes << QSizeF(m.captured(3).toDouble() - m.captured(1).toDouble(),
                               m.captured(4).toDouble() - m.captured(2).toDouble());
  }
  return facts;
}

class PrinterJob : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    P.SetOutputFileName(Dir.filePath("out.pdf"));
  }
  void PrintPages(int Count) {
    P.BeginDoc();
    for (int i = 0; i < Count; ++i) {
      // NewPage is called only between pages, so Count lines give Count pages.
      if (i > 0) P.NewPage();
      P.Canvas()->TextOut(100, 100, QStringLiteral("Page %1").arg(i + 1));
    }
    P.EndDoc();
  }
  QTemporaryDir Dir;
  TPrinter P;
};

TEST_F(PrinterJob, ATwoPageDocumentArrivesAsATwoPagePdfOfThePaperChosen) {
  struct Case {
    int Paper;
    TPrinterOrientation Orientation;
    QPageSize::PageSizeId Id;
  };
  // Every case writes the same output file again, so each check reads only that case's job.
  for (const Case& c : {Case{DMPAPER_A4, poPortrait, QPageSize::A4},
                        Case{DMPAPER_LETTER, poLandscape, QPageSize::Letter},
                        Case{DMPAPER_A5, poPortrait, QPageSize::A5}}) {
    P.SetPaperSize(c.Paper);
    P.SetOrientation(c.Orientation);
    PrintPages(2);
    TPdfFacts pdf = ReadPdf(P.OutputFileName());
    EXPECT_EQ(pdf.Pages, 2) << c.Paper;
    ASSERT_FALSE(pdf.MediaBoxes.isEmpty());
    // Sizes are compared in points within 1 point. For landscape, the expected width and height
    // are swapped.
    QSizeF want = QPageSize(c.Id).size(QPageSize::Point);
    if (c.Orientation == poLandscape) want.transpose();
    for (const QSizeF& got : pdf.MediaBoxes) {
      EXPECT_NEAR(got.width(), want.width(), 1.0) << c.Paper;
      EXPECT_NEAR(got.height(), want.height(), 1.0) << c.Paper;
    }
  }
}

TEST_F(PrinterJob, DeviceCapabilitiesDescribeThePaperAtTheResolution) {
  P.SetResolution(300);
  P.SetPaperSize(DMPAPER_A4);
  P.SetOrientation(poPortrait);
  EXPECT_EQ(P.GetDeviceCaps(LOGPIXELSX), 300);
  // A4 is 210 by 297 mm, and at 300 dpi 210/25.4*300 is about 2480 and 297/25.4*300 is about 3508
  // pixels.
  EXPECT_NEAR(P.GetDeviceCaps(PHYSICALWIDTH), 2480, 2);  // 210 mm at 300 dpi
  EXPECT_NEAR(P.GetDeviceCaps(PHYSICALHEIGHT), 3508, 2);
  // The printable width plus a margin on each side must fit the physical width, with 1 pixel
  // allowed for rounding.
  EXPECT_LE(P.PageWidth() + 2 * P.GetDeviceCaps(PHYSICALOFFSETX), P.GetDeviceCaps(PHYSICALWIDTH) + 1);
  EXPECT_LE(P.GetDeviceCaps(HORZSIZE), 210);
  EXPECT_GT(P.GetDeviceCaps(HORZSIZE), 180);
  P.SetOrientation(poLandscape);
  EXPECT_NEAR(P.GetDeviceCaps(PHYSICALWIDTH), 3508, 2);
}

TEST_F(PrinterJob, PrintingStateAndPageNumbersFollowTheJob) {
  EXPECT_FALSE(P.Printing());
  // Outside a job, NewPage and Canvas throw. Inside one, BeginDoc and orientation changes throw
  // too.
  EXPECT_THROW(P.NewPage(), EPrinter);
  EXPECT_THROW(P.Canvas(), EPrinter);
  P.BeginDoc();
  EXPECT_TRUE(P.Printing());
  EXPECT_EQ(P.PageNumber(), 1);
  EXPECT_THROW(P.BeginDoc(), EPrinter);
  EXPECT_THROW(P.SetOrientation(poLandscape), EPrinter);
  P.NewPage();
  EXPECT_EQ(P.PageNumber(), 2);
  P.EndDoc();
  EXPECT_FALSE(P.Printing());
  EXPECT_TRUE(QFile::exists(P.OutputFileName()));
}

TEST_F(PrinterJob, AbortThrowsThePrintedPagesAway) {
  P.BeginDoc();
  P.Canvas()->TextOut(10, 10, QStringLiteral("x"));
  // After Abort no output file is left behind.
  P.Abort();
  EXPECT_FALSE(P.Printing());
  EXPECT_TRUE(P.Aborted());
  EXPECT_FALSE(QFile::exists(P.OutputFileName()));
}

TEST(Printer, WithoutAFileNameThePdfNameComesFromTheSetting) {
  TPrinter p;
  // With a printer installed the job would not go to a PDF file, so the test is skipped.
  if (p.Printers()->Count() > 0) GTEST_SKIP() << "a printer is installed here";
  EXPECT_TRUE(p.PrintsToFile());
  QTemporaryDir dir;
  qputenv("VU_PRINT_FILE", dir.filePath("setting.pdf").toUtf8());
  EXPECT_EQ(p.PdfFileName(), dir.filePath("setting.pdf"));
  p.BeginDoc();
  p.EndDoc();
  qunsetenv("VU_PRINT_FILE");
  // A job with nothing drawn still yields one page. Printer() is expected to return the same
  // object each time.
  EXPECT_EQ(ReadPdf(dir.filePath("setting.pdf")).Pages, 1);
  EXPECT_EQ(Printer(), Printer());
}

}  // namespace

TEST_F(PrinterJob, AnInformationContextMeasuresLikeThePrinterWithoutStartingAJob) {
  P.SetResolution(300);
  P.SetPaperSize(DMPAPER_A5);
  std::unique_ptr<TCanvas> ic = P.CreateInfoContext();
  EXPECT_EQ(GetDeviceCaps(ic.get(), LOGPIXELSX), 300);
  EXPECT_EQ(GetDeviceCaps(ic.get(), HORZRES), P.GetDeviceCaps(HORZRES));
  EXPECT_EQ(GetDeviceCaps(ic.get(), VERTRES), P.GetDeviceCaps(VERTRES));
  // Text is measured in printer pixels: a 10-point font is about 42 of them high.
  ic->Font()->SetSize(10);
  // 10*300/72 uses integer division and gives 41, and 41*1.17 is about 48. With a tolerance of 8,
  // heights from about 40 to 56 pass.
  EXPECT_NEAR(ic->TextHeight(QStringLiteral("Hg")), 10 * 300 / 72 * 1.17, 8);
  ic->TextOut(10, 10, QStringLiteral("nowhere"));
  ic.reset();
  EXPECT_FALSE(P.Printing());
  EXPECT_FALSE(QFile::exists(P.OutputFileName()));
}
