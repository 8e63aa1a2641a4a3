#pragma once
// What the printing tests share: the platform printer pointed at a PDF file
// in a folder of the test's own, and readers of what came out (poppler's
// pdftotext and pdftoppm turn the PDF's pages into text and pictures; an
// EMF file is walked record by record).

#include "platform/controls/Printers.h"
#include "platform/core/Types.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Skips the test when a tool of poppler is missing (scripts/setup installs
// poppler-utils).
#define REQUIRE_PDF_TOOLS()                                                                    \
  do {                                                                                         \
    if (!PdfToolsPresent())                                                                    \
      GTEST_SKIP() << "pdftotext/pdftoppm are not installed; scripts/setup installs them "    \
                      "(package poppler-utils)";                                             \
  } while (0)

bool PdfToolsPresent();
// The text of one page (1-based), or of every page with Page 0; pages are
// separated by form feeds.
QString PdfText(const QString& File, int Page = 0);
// The number of pages poppler finds.
int PdfPageCount(const QString& File);
// One page as a picture at Dpi.
QImage PdfPage(const QString& File, int Page, int Dpi);

// The box around the pixels of Image inside Area that Match accepts (an
// empty rectangle when none does).
TRect FindPixels(const QImage& Image, const TRect& Area, const std::function<bool(QRgb)>& Match);
inline bool IsDark(QRgb P) { return qRed(P) < 96 && qGreen(P) < 96 && qBlue(P) < 96; }
inline bool IsWhite(QRgb P) { return qRed(P) > 240 && qGreen(P) > 240 && qBlue(P) > 240; }

// The records of an enhanced metafile: type and size of each, in order.
struct TEmfRecord {
  quint32 Type = 0, Size = 0, Offset = 0;
};
struct TEmfFile {
  bool HeaderOk = false;  // header record first, signature " EMF"
  quint32 DeclaredBytes = 0, DeclaredRecords = 0;
  TRect Frame;  // rclFrame, in hundredths of a millimetre
  std::vector<TEmfRecord> Records;
  qint64 FileBytes = 0;
};
TEmfFile ReadEmfFile(const QString& File);

class TVuPrinter;
// A document of Count pages. Each has a black 10 mm square in the top-left
// and in the bottom-right corner of its printable area and "Page n" in
// large letters between them.
void MakeDocument(TVuPrinter& P, int Count);

// The platform printer printing to a PDF in a folder of the test's own, at
// 300 dots per inch on A4, upright; the settings go back afterwards.
class PrinterFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  QString PdfFile() const { return Dir.filePath(QStringLiteral("out.pdf")); }
  QTemporaryDir Dir;

 private:
  String FSavedFile;
  TPrinterOrientation FSavedOrientation = poPortrait;
  int FSavedPaper = 0, FSavedResolution = 0;
};
