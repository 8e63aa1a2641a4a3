#include "PrintTestSupport.h"

#include "platform/core/Streams.h"
#include "platform/core/SysUtils.h"
#include "platform/core/TypInfo.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Metafile.h"
#include "printing/VuPrinter.h"

#include <QDir>
#include <QFile>

#include <string>
#include <vector>

namespace {

class PagePrinter : public PrinterFixture {
 protected:
  TVuPrinter P{nullptr};
  std::vector<std::string> Events;
  void Record() {
    P.OnBeforePage = [this](TObject*, int n) { Events.push_back("before " + std::to_string(n)); };
    P.OnAfterPage = [this](TObject*, int n) { Events.push_back("after " + std::to_string(n)); };
  }
  // The sheet in printer pixels as the platform printer lays it now.
  int Caps(int Index) { return Printer()->GetDeviceCaps(Index); }
};

TEST_F(PagePrinter, PageSizeIsTheSheetLessTheMarginsTurnedWithTheOrientation) {
  struct Case {
    TPrinterOrientation Orientation;
    int Left, Top, Right, Bottom;
  };
  for (const Case& c : {Case{poPortrait, 2000, 2000, 2000, 2000}, Case{poPortrait, 1000, 500, 3000, 1500},
                        Case{poLandscape, 2000, 2000, 2000, 2000}, Case{poLandscape, 1000, 500, 3000, 1500}}) {
    Printer()->SetOrientation(c.Orientation);
    P.SetLeftMargin(c.Left);
    P.SetTopMargin(c.Top);
    P.SetRightMargin(c.Right);
    P.SetBottomMargin(c.Bottom);
    P.BeginDoc();
    // The upright A4 sheet in hundredths of a millimetre, from the printer's pixels.
    const bool land = c.Orientation == poLandscape;
    const int sheetW = MulDiv(Caps(land ? PHYSICALHEIGHT : PHYSICALWIDTH), 2540, 300);
    const int sheetH = MulDiv(Caps(land ? PHYSICALWIDTH : PHYSICALHEIGHT), 2540, 300);
    EXPECT_NEAR(sheetW, 21000, 12);
    if (!land) {
      EXPECT_EQ(P.PageWidth(), sheetW - c.Left - c.Right);
      EXPECT_EQ(P.PageHeight(), sheetH - c.Top - c.Bottom);
    } else {
      // Lying on its side: the top and bottom margins come off the width.
      EXPECT_EQ(P.PageWidth(), sheetH - c.Top - c.Bottom);
      EXPECT_EQ(P.PageHeight(), sheetW - c.Left - c.Right);
      EXPECT_GT(P.PageWidth(), P.PageHeight());
    }
    EXPECT_EQ(P.Page(0)->MMWidth(), P.PageWidth());
    // The PDF printer keeps 10 points unprintable around the sheet.
    EXPECT_EQ(P.PrintOffsetX(), MulDiv(Caps(land ? PHYSICALOFFSETY : PHYSICALOFFSETX), 2540, 300) - c.Left);
    P.EndDoc();
  }
  // Default margins: 20 mm each, so an A4 page is 170 mm wide.
  TVuPrinter fresh(nullptr);
  Printer()->SetOrientation(poPortrait);
  fresh.BeginDoc();
  EXPECT_NEAR(fresh.PageWidth(), 17000, 12);
  fresh.EndDoc();
}

TEST_F(PagePrinter, PagesAreAppendedVisitedAndReportedAroundEachPage) {
  Record();
  P.BeginDoc();
  EXPECT_TRUE(P.Active());
  EXPECT_NE(P.PrinterDC(), nullptr);
  EXPECT_EQ(P.PageCount(), 1);
  EXPECT_EQ(P.PageIndex(), 0);
  P.NewPage();  // on the last page: appends
  P.NewPage();
  EXPECT_EQ(P.PageCount(), 3);
  P.SetPageIndex(0);
  P.NewPage();  // on an earlier page: moves to the existing next one
  EXPECT_EQ(P.PageCount(), 3);
  EXPECT_EQ(P.PageIndex(), 1);
  P.SetPageIndex(4);  // appends up to the page asked for
  EXPECT_EQ(P.PageCount(), 5);
  P.EndDoc();
  EXPECT_EQ(Events, (std::vector<std::string>{"before 0", "after 0", "before 1", "after 1", "before 2",
                                              "after 0", "before 1", "after 4"}));
  // The pages stay after the document; their canvases go.
  EXPECT_FALSE(P.Active());
  EXPECT_EQ(P.PrinterDC(), nullptr);
  EXPECT_EQ(P.PageCount(), 5);
  EXPECT_THROW(P.Canvas(0), EPrinterError);
  EXPECT_THROW(P.NewPage(), EPrinterError);
  EXPECT_THROW(P.SetPageIndex(7), EPrinterError);
  // The next document starts afresh.
  P.BeginDoc();
  EXPECT_EQ(P.PageCount(), 1);
  P.EndDoc();
  P.Clear();
  EXPECT_EQ(P.PageCount(), 0);
  EXPECT_EQ(P.PageIndex(), -1);
}

TEST_F(PagePrinter, DeletingAPageKeepsTheCurrentPageOnItsPage) {
  P.BeginDoc();
  P.SetPageIndex(3);
  for (int i = 0; i < 4; ++i) P.Canvas(i)->TextOut(0, 0, QString::number(i));
  // The current last page goes: the page before becomes current.
  P.DeletePage(3);
  EXPECT_EQ(P.PageCount(), 3);
  EXPECT_EQ(P.PageIndex(), 2);
  // A page before the current one goes: the current page stays the same page.
  TCanvas* current = P.Canvas(2);
  P.DeletePage(0);
  EXPECT_EQ(P.PageIndex(), 1);
  EXPECT_EQ(P.Canvas(1), current);
  EXPECT_THROW(P.DeletePage(5), EPyxListError);
  P.EndDoc();
  ASSERT_EQ(P.PageCount(), 2);
  EXPECT_EQ(P.Page(0)->Records().back().Str, QStringLiteral("1"));
  EXPECT_EQ(P.Page(1)->Records().back().Str, QStringLiteral("2"));
}

TEST_F(PagePrinter, MarginsAreFrozenWhileADocumentIsOpenAndPagesAreNeverInserted) {
  P.BeginDoc();
  try {
    P.SetLeftMargin(100);
    FAIL() << "margin changed while printing";
  } catch (const EPrinterError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Can't change margins while printing"));
  }
  EXPECT_EQ(P.LeftMargin(), 2000);
  P.SetTopMargin(2000);  // the same value is no change
  EXPECT_THROW(P.InsertPage(0), EAssertionFailed);
  EXPECT_EQ(P.PageCount(), 1);
  P.EndDoc();
  P.SetLeftMargin(100);
  EXPECT_EQ(P.LeftMargin(), 100);
  // Margins that leave no room are refused when the document opens.
  P.SetLeftMargin(15000);
  P.SetRightMargin(15000);
  EXPECT_THROW(P.BeginDoc(), EPrinterError);
  EXPECT_FALSE(P.Active());
  EXPECT_EQ(P.PageCount(), 0);
}

TEST_F(PagePrinter, MillimetresBecomePrinterPixelsOnlyWithADocument) {
  EXPECT_EQ(P.HorzMMToPixel(2540), 0);
  P.BeginDoc();
  EXPECT_NEAR(P.HorzMMToPixel(2540), 300, 3);  // an inch at 300 dots per inch
  EXPECT_NEAR(P.VertMMToPixel(2540), 300, 3);
  // The canvas records in printer pixels.
  P.Canvas(0)->Font()->SetSize(10);
  EXPECT_NEAR(P.Canvas(0)->TextHeight(QStringLiteral("Hg")), 10 * 300 / 72 * 1.17, 8);
  P.EndDoc();
  EXPECT_EQ(P.Page(0)->RecordDpi(), 300);
  EXPECT_EQ(P.VertMMToPixel(2540), 0);
}

TEST_F(PagePrinter, PrintedPagesLandBetweenTheMarginsOfTheSheet) {
  REQUIRE_PDF_TOOLS();
  Record();
  MakeDocument(P, 3);
  Events.clear();
  P.SetTitle(QStringLiteral("Three pages"));
  P.PrintPages(0, 100);
  EXPECT_EQ(Events, (std::vector<std::string>{"before 1", "after 1", "before 2", "after 2", "before 3",
                                              "after 3"}));
  EXPECT_EQ(Printer()->Title(), QStringLiteral("Three pages"));
  ASSERT_EQ(PdfPageCount(PdfFile()), 3);
  for (int n = 1; n <= 3; ++n)
    EXPECT_TRUE(PdfText(PdfFile(), n).contains(QStringLiteral("Page %1").arg(n))) << n;
  // At 50 dots per inch 20 mm is 39.4 pixels and 10 mm 19.7: the squares
  // sit 20 mm in from the sheet's edges, although the printer cannot print
  // the outer 10 points.
  const QImage page = PdfPage(PdfFile(), 2, 50);
  ASSERT_FALSE(page.isNull());
  const TRect topLeft = FindPixels(page, TRect(0, 0, 70, 70), IsDark);
  EXPECT_NEAR(topLeft.Left, 39.4, 1.5);
  EXPECT_NEAR(topLeft.Top, 39.4, 1.5);
  EXPECT_NEAR(topLeft.Width(), 19.7, 1.5);
  const TRect bottomRight =
      FindPixels(page, TRect(page.width() - 120, page.height() - 120, page.width(), page.height()), IsDark);
  EXPECT_NEAR(bottomRight.Right, page.width() - 39.4, 1.5);
  EXPECT_NEAR(bottomRight.Bottom, page.height() - 39.4, 1.5);
  // Nothing outside the margins.
  EXPECT_TRUE(FindPixels(page, TRect(0, 0, page.width(), 36), IsDark).IsEmpty());
}

TEST_F(PagePrinter, APageRangeIsClippedToTheDocumentAndAnEmptyRangePrintsNothing) {
  REQUIRE_PDF_TOOLS();
  MakeDocument(P, 3);
  struct Case {
    int From, To;
    QStringList Pages;  // the page texts expected, in order; none: no file at all
  };
  for (const Case& c : {Case{2, 2, {"Page 2"}}, Case{-4, 2, {"Page 1", "Page 2"}},
                        Case{3, 9, {"Page 3"}}, Case{4, 9, {}}, Case{3, 2, {}}}) {
    QFile::remove(PdfFile());
    P.PrintPages(c.From, c.To);
    if (c.Pages.isEmpty()) {
      EXPECT_FALSE(QFile::exists(PdfFile())) << c.From << ".." << c.To;
      continue;
    }
    ASSERT_EQ(PdfPageCount(PdfFile()), c.Pages.size()) << c.From << ".." << c.To;
    for (int i = 0; i < c.Pages.size(); ++i)
      EXPECT_TRUE(PdfText(PdfFile(), i + 1).contains(c.Pages[i])) << c.From << ".." << c.To;
  }
  EXPECT_FALSE(Printer()->Printing());
  // No pages at all: nothing.
  TVuPrinter empty(nullptr);
  QFile::remove(PdfFile());
  empty.PrintPages(1, 1);
  EXPECT_FALSE(QFile::exists(PdfFile()));
}

TEST_F(PagePrinter, AnUnwritablePdfFailsClearlyAndLeavesTheDocumentAsItWas) {
  MakeDocument(P, 2);
  const QString bad = Dir.filePath(QStringLiteral("no-such-folder/out.pdf"));
  Printer()->SetOutputFileName(bad);
  try {
    P.PrintPages(1, 2);
    FAIL() << "printing to an unwritable file succeeded";
  } catch (const EPrinter& e) {
    EXPECT_TRUE(e.Message().contains(bad)) << e.Message().toStdString();
  }
  EXPECT_FALSE(Printer()->Printing());
  EXPECT_FALSE(QFile::exists(bad));
  EXPECT_EQ(P.PageCount(), 2);
}

TEST_F(PagePrinter, AFailingPageEventAbortsTheJobAndLeavesNoFile) {
  MakeDocument(P, 3);
  P.OnAfterPage = [](TObject*, int n) {
    if (n == 2) throw EPrinterError(QStringLiteral("stop"));
  };
  EXPECT_THROW(P.PrintPages(1, 3), EPrinterError);
  EXPECT_FALSE(Printer()->Printing());
  EXPECT_FALSE(QFile::exists(PdfFile()));
}

TEST_F(PagePrinter, AbortStopsThePlatformJobOfAnOpenDocument) {
  P.BeginDoc();
  P.Abort();  // no job yet: nothing
  Printer()->BeginDoc();
  P.Abort();
  EXPECT_FALSE(Printer()->Printing());
  EXPECT_TRUE(Printer()->Aborted());
  EXPECT_FALSE(QFile::exists(PdfFile()));
  P.EndDoc();
}

TEST_F(PagePrinter, ASavedPageIsAnEnhancedMetafileThatPlaysBack) {
  MakeDocument(P, 2);
  const QString file = Dir.filePath(QStringLiteral("page2.emf"));
  P.SavePage(file, 1);
  const TEmfFile emf = ReadEmfFile(file);
  ASSERT_TRUE(emf.HeaderOk);
  EXPECT_EQ(emf.DeclaredBytes, quint32(emf.FileBytes));
  ASSERT_EQ(emf.Records.size(), size_t(emf.DeclaredRecords));
  EXPECT_EQ(emf.Records.back().Type, 14u);  // EMR_EOF
  // The frame is the page, in hundredths of a millimetre.
  EXPECT_NEAR(emf.Frame.Width(), P.PageWidth(), 5);
  EXPECT_NEAR(emf.Frame.Height(), P.PageHeight(), 5);
  // Read back and played into a bitmap a tenth of the page's printer size:
  // the squares are in their corners and the words in between.
  TMetafile back;
  TFileStream in(file, fmOpenRead);
  back.LoadFromStream(in);
  EXPECT_EQ(back.MMWidth(), P.PageWidth());
  TBitmap bmp(P.Page(1)->Width() / 2, P.Page(1)->Height() / 2);
  bmp.Canvas()->Brush()->SetColor(clWhite);
  bmp.Canvas()->FillRect(TRect(0, 0, bmp.Width(), bmp.Height()));
  bmp.Canvas()->StretchDraw(TRect(0, 0, bmp.Width(), bmp.Height()), &back);
  bmp.Canvas()->FreeHandle();
  const QImage img = bmp.Image().convertToFormat(QImage::Format_RGB32);
  const double mm = bmp.Width() / (P.PageWidth() / 100.0);  // pixels per millimetre
  const TRect tl = FindPixels(img, TRect(0, 0, int(20 * mm), int(20 * mm)), IsDark);
  EXPECT_EQ(tl.Left, 0);
  EXPECT_NEAR(tl.Width(), 10 * mm, 1.5);
  const TRect words = FindPixels(img, TRect(int(15 * mm), int(15 * mm), int(120 * mm), int(40 * mm)), IsDark);
  EXPECT_FALSE(words.IsEmpty());
}

TEST_F(PagePrinter, SavingFailsClearlyAndLeavesNoFileBehind) {
  MakeDocument(P, 1);
  const QString old = Dir.filePath(QStringLiteral("old.emf"));
  {
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("older content");
  }
  // A page that is not there.
  try {
    P.SavePage(old, 3);
    FAIL() << "saved a missing page";
  } catch (const EPrinterError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Page 4 is not in the document (1 pages)"));
  }
  QFile f(old);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("older content"));
  // A folder that is not there.
  const QString bad = Dir.filePath(QStringLiteral("missing/page.emf"));
  EXPECT_THROW(P.SavePage(bad, 0), EFCreateError);
  EXPECT_FALSE(QFile::exists(bad));
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.emf")});
}

TEST(ControlPrinter, ForgetsItsPagePrinterWhenThatGoes) {
  TVuControlPrinter cp(nullptr);
  auto* p = new TVuPrinter(nullptr);
  cp.SetPrinter(p);
  EXPECT_EQ(cp.Printer(), p);
  delete p;
  EXPECT_EQ(cp.Printer(), nullptr);
}

TEST(PagePrinterDefaults, MarginsAreTwentyMillimetresAndNothingIsOpen) {
  TVuPrinter p(nullptr);
  EXPECT_EQ(p.LeftMargin(), 2000);
  EXPECT_EQ(p.TopMargin(), 2000);
  EXPECT_EQ(p.RightMargin(), 2000);
  EXPECT_EQ(p.BottomMargin(), 2000);
  EXPECT_FALSE(p.Active());
  EXPECT_EQ(p.PageIndex(), -1);
  EXPECT_EQ(p.PageCount(), 0);
  EXPECT_EQ(GetPropText(&p, QStringLiteral("LeftMargin")), QStringLiteral("2000"));
}

}  // namespace
