/*
 * TPrinter keeps its job settings in its own fields and pushes them onto a QPrinter, created on
 * first use, each time QtPrinter is asked for it while no job is running. TakeSettingsFromQt reads
 * the dialog-changed values back. FPrinting is the job state: CheckPrinting makes the setters
 * refuse during a job and makes Canvas, NewPage, EndDoc and Abort refuse outside one. BeginDoc
 * opens a TCanvas on the QPrinter, and EndDoc or Abort destroys it. TInfoCanvas gives the
 * printer's measurements on a recording device without starting a job.
 */
#include "platform/controls/Printers.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/MetafileRecorder.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
// Any paper number other than the four listed becomes A4.
QPageSize::PageSizeId QtPaper(int Paper) {
  switch (Paper) {
    case DMPAPER_LETTER: return QPageSize::Letter;
    case DMPAPER_LEGAL: return QPageSize::Legal;
    case DMPAPER_A3: return QPageSize::A3;
    case DMPAPER_A5: return QPageSize::A5;
    default: return QPageSize::A4;
  }
}

// Any Qt page size other than the four listed reads back as DMPAPER_A4, so a size such as B5
// chosen in a dialog is lost.
int PaperFromQt(QPageSize::PageSizeId Id) {
  switch (Id) {
    case QPageSize::Letter: return DMPAPER_LETTER;
    case QPageSize::Legal: return DMPAPER_LEGAL;
    case QPageSize::A3: return DMPAPER_A3;
    case QPageSize::A5: return DMPAPER_A5;
    default: return DMPAPER_A4;
  }
}
// A canvas over a device with the printer's metrics whose drawing is
// recorded and dropped: measuring on it gives printer figures without
// opening a job on the printer itself.
class TInfoCanvas : public TCanvas {
 public:
  // The font size is read before the resolution changes and then set again, so the point size
  // stays the same while the font now works at the printer's pixels per inch.
  TInfoCanvas(int Width, int Height, int Dpi) : FDevice(Width, Height, Dpi) {
    SetTarget(&FDevice);
    const int size = Font()->Size();
    Font()->SetPixelsPerInch(Dpi);
    Font()->SetSize(size);
  }
  // FDevice is a member and is destroyed before the TCanvas base destructor runs, so the handle is
  // released and the target detached here, while the device still exists.
  ~TInfoCanvas() override {
    FreeHandle();
    SetTarget(nullptr);
  }

 private:
  TMetafileRecorder FDevice;
};
}  // namespace

// A function-local static, so there is one printer object, made on the first call.
TPrinter* Printer() {
  static TPrinter printer;
  return &printer;
}

TPrinter::TPrinter() = default;
// Destroying the object with a job still running aborts that job, which also deletes a partial
// PDF.
TPrinter::~TPrinter() {
  if (FPrinting) Abort();
}

// The list of printer names is built on the first call and cached. Printers installed after that
// are not seen.
TStrings* TPrinter::Printers() const {
  if (!FPrinters) {
    FPrinters = std::make_unique<TStringList>();
    for (const QString& name : QPrinterInfo::availablePrinterNames()) FPrinters->Add(name);
  }
  return FPrinters.get();
}

// Throws unless FPrinting equals Value: true demands a running job and false demands none.
void TPrinter::CheckPrinting(bool Value) const {
  if (FPrinting == Value) return;
  throw EPrinter(Value ? QStringLiteral("Printer is not currently printing")
                       : QStringLiteral("Printing in progress"));
}

// -1 selects the default printer. Dropping FPrinter makes the next QtPrinter call build a fresh
// QPrinter for the new choice.
void TPrinter::SetPrinterIndex(int Value) {
  CheckPrinting(false);
  if (Value < -1 || Value >= Printers()->Count()) throw EPrinter(QStringLiteral("Printer selected is not valid"));
  FPrinterIndex = Value;
  FPrinter.reset();
}

// Output goes to PDF when a file name is set or when no printer is installed.
bool TPrinter::PrintsToFile() const { return !FOutputFileName.isEmpty() || Printers()->Count() == 0; }

void TPrinter::SetOutputFileName(const String& Value) {
  CheckPrinting(false);
  FOutputFileName = Value;
}

// The file name is chosen by priority: the explicit name, then the environment variable, then the
// title in the temp folder. Slashes in the title become underscores, so "Q1/Q2" gives "Q1_Q2.pdf"
// rather than a subfolder.
String TPrinter::PdfFileName() const {
  if (!FOutputFileName.isEmpty()) return FOutputFileName;
  String env = qEnvironmentVariable("VU_PRINT_FILE");
  if (!env.isEmpty()) return env;
  String name = FTitle.isEmpty() ? QStringLiteral("print") : FTitle;
  name.replace(QLatin1Char('/'), QLatin1Char('_'));
  return QDir::temp().filePath(name + QStringLiteral(".pdf"));
}

#define VU_PRINTER_SETTER(Name, Type, Field) \
  void TPrinter::Set##Name(Type Value) {     \
    CheckPrinting(false);                    \
    Field = Value;                           \
  }
VU_PRINTER_SETTER(Orientation, TPrinterOrientation, FOrientation)
VU_PRINTER_SETTER(PaperSize, int, FPaperSize)
VU_PRINTER_SETTER(Copies, int, FCopies)
#undef VU_PRINTER_SETTER

void TPrinter::SetResolution(int Value) {
  CheckPrinting(false);
  // A resolution of 0 or less falls back to 300.
  FResolution = Value > 0 ? Value : 300;
}

// Outside a job, the settings are re-applied on every call. Anything changed directly on the
// QPrinter is therefore overwritten unless TakeSettingsFromQt has copied it back first. During a
// job, the QPrinter is left as it is.
QPrinter* TPrinter::QtPrinter() const {
  if (!FPrinter) FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!FPrinting) ApplySettings();
  return FPrinter.get();
}

// Requires FPrinter to exist, which QtPrinter ensures. A printer index of -1 selects the system
// default printer's name.
void TPrinter::ApplySettings() const {
  QPrinter* p = FPrinter.get();
  if (PrintsToFile()) {
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(PdfFileName());
  } else {
    p->setOutputFormat(QPrinter::NativeFormat);
    p->setPrinterName(FPrinterIndex >= 0 ? Printers()->Get(FPrinterIndex)
                                         : QPrinterInfo::defaultPrinterName());
  }
  p->setResolution(FResolution);
  p->setPageSize(QPageSize(QtPaper(FPaperSize)));
  p->setPageOrientation(FOrientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  p->setCopyCount(FCopies);
  p->setDocName(FTitle);
}

// Does nothing before a QPrinter exists. Resolution, title and printer choice are not read back,
// and the output file only when it is a named PDF.
void TPrinter::TakeSettingsFromQt() {
  if (!FPrinter) return;
  QPrinter* p = FPrinter.get();
  FOrientation = p->pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
  FPaperSize = PaperFromQt(p->pageLayout().pageSize().id());
  FCopies = p->copyCount();
  if (p->outputFormat() == QPrinter::PdfFormat && !p->outputFileName().isEmpty())
    FOutputFileName = p->outputFileName();
}

// Goes through QtPrinter, so outside a job the current settings are applied first. The offsets are
// the margin between the paper's corner and the printable area's corner, the sizes are rounded
// millimetres, and any unknown index returns 0.
int TPrinter::GetDeviceCaps(int Index) const {
  QPrinter* p = QtPrinter();
  QRect paper = p->paperRect(QPrinter::DevicePixel).toRect();
  QRect page = p->pageRect(QPrinter::DevicePixel).toRect();
  switch (Index) {
    case HORZRES: return page.width();
    case VERTRES: return page.height();
    case LOGPIXELSX: return p->logicalDpiX();
    case LOGPIXELSY: return p->logicalDpiY();
    case PHYSICALWIDTH: return paper.width();
    case PHYSICALHEIGHT: return paper.height();
    case PHYSICALOFFSETX: return page.left() - paper.left();
    case PHYSICALOFFSETY: return page.top() - paper.top();
    case HORZSIZE: return qRound(p->pageRect(QPrinter::Millimeter).width());
    case VERTSIZE: return qRound(p->pageRect(QPrinter::Millimeter).height());
    default: return 0;
  }
}

// The vertical dpi is used as the info canvas's only resolution.
std::unique_ptr<TCanvas> TPrinter::CreateInfoContext() const {
  return std::make_unique<TInfoCanvas>(GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES),
                                       GetDeviceCaps(LOGPIXELSY));
}

TCanvas* TPrinter::Canvas() const {
  CheckPrinting(true);
  return FCanvas.get();
}

// QtPrinter is called while FPrinting is still false, so the current settings reach the QPrinter
// before the job starts. If the painter fails to open, the state is rolled back so BeginDoc can be
// tried again, and the error names the file or the printer.
void TPrinter::BeginDoc() {
  CheckPrinting(false);
  QPrinter* p = QtPrinter();
  FPrinting = true;
  FAborted = false;
  FPageNumber = 1;
  FCanvas = std::make_unique<TCanvas>(p);
  // Opening the painter starts the job, so an empty document is a document.
  FCanvas->Handle();
  if (!FCanvas->Painter().isActive()) {
    FCanvas.reset();
    FPrinting = false;
    throw EPrinter(QStringLiteral("Printing could not start on \"%1\"")
                       .arg(PrintsToFile() ? PdfFileName() : p->printerName()));
  }
}

void TPrinter::NewPage() {
  CheckPrinting(true);
  FCanvas->Handle();
  FPrinter->newPage();
  ++FPageNumber;
}

// Releasing the canvas finishes the job. PageNumber goes back to 0 outside a job.
void TPrinter::EndDoc() {
  CheckPrinting(true);
  FCanvas.reset();  // ends the painter, which finishes the job
  FPrinting = false;
  FPageNumber = 0;
}

// The output format and file name are read before abort and cleared state, because the partial PDF
// is deleted only after the canvas has been released.
void TPrinter::Abort() {
  CheckPrinting(true);
  bool toFile = FPrinter->outputFormat() == QPrinter::PdfFormat;
  String file = FPrinter->outputFileName();
  FPrinter->abort();
  FCanvas.reset();
  FPrinting = false;
  FAborted = true;
  FPageNumber = 0;
  if (toFile) QFile::remove(file);
}
