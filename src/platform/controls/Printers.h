#pragma once
// TPrinter (the Printer() object): print jobs over Qt's print support. A job
// runs BeginDoc, drawing on Canvas(), NewPage between pages, EndDoc (or
// Abort). With no printer installed, or when OutputFileName is set, the job
// goes to a PDF file: OutputFileName, else the file the VU_PRINT_FILE
// environment variable names, else "<Title>.pdf" in the temporary folder.

#include "platform/core/Component.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
// The device capability indexes (HORZRES, LOGPIXELSX, PHYSICALWIDTH, ...),
// shared with the canvas's GetDeviceCaps.
#include "platform/graphics/DeviceContext.h"

#include <memory>

class QPrinter;
class TCanvas;

VU_DECLARE_EXCEPTION(EPrinter, Exception)

enum TPrinterOrientation { poPortrait, poLandscape };

// Paper sizes by their classic numbers.
constexpr int DMPAPER_LETTER = 1, DMPAPER_LEGAL = 5, DMPAPER_A3 = 8, DMPAPER_A4 = 9,
              DMPAPER_A5 = 11;


class TPrinter : public TObject {
 public:
  TPrinter();
  ~TPrinter() override;

  // The installed printers' names; empty when there are none (PDF then).
  TStrings* Printers() const;
  // -1: the default printer (or PDF when none).
  int PrinterIndex() const { return FPrinterIndex; }
  void SetPrinterIndex(int Value);
  // Printing to a PDF file rather than a printer.
  bool PrintsToFile() const;
  const String& OutputFileName() const { return FOutputFileName; }
  void SetOutputFileName(const String& Value);
  // The file the job goes to when it goes to PDF.
  String PdfFileName() const;

  TPrinterOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TPrinterOrientation Value);
  int PaperSize() const { return FPaperSize; }
  void SetPaperSize(int Value);
  // Dots per inch of the canvas.
  int Resolution() const { return FResolution; }
  void SetResolution(int Value);
  int Copies() const { return FCopies; }
  void SetCopies(int Value);
  const String& Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }

  void BeginDoc();
  void NewPage();
  void EndDoc();
  // Ends the job and throws away what was printed.
  void Abort();
  bool Printing() const { return FPrinting; }
  bool Aborted() const { return FAborted; }
  // The page being printed, from 1.
  int PageNumber() const { return FPageNumber; }
  // The printable area in device pixels.
  int PageWidth() const { return GetDeviceCaps(HORZRES); }
  int PageHeight() const { return GetDeviceCaps(VERTRES); }
  int GetDeviceCaps(int Index) const;
  // The canvas of the page being printed (origin at the printable area's corner).
  TCanvas* Canvas() const;
  // An information context of the printer as it is set up now: a canvas with
  // the printer's resolution and printable size, for measuring (GetDeviceCaps,
  // text metrics, the reference device of a metafile). Making it starts no
  // job, and what is drawn on it goes nowhere.
  std::unique_ptr<TCanvas> CreateInfoContext() const;
  // The Qt printer with the settings applied (the print dialogs use it).
  QPrinter* QtPrinter() const;
  // Reads the settings back from the Qt printer after a dialog changed them.
  void TakeSettingsFromQt();

 private:
  void CheckPrinting(bool Value) const;
  void ApplySettings() const;
  mutable std::unique_ptr<QPrinter> FPrinter;
  mutable std::unique_ptr<TStringList> FPrinters;
  std::unique_ptr<TCanvas> FCanvas;
  int FPrinterIndex = -1;
  String FOutputFileName;
  TPrinterOrientation FOrientation = poPortrait;
  int FPaperSize = DMPAPER_A4;
  int FResolution = 300;
  int FCopies = 1;
  String FTitle;
  bool FPrinting = false, FAborted = false;
  int FPageNumber = 0;
};

// The application's printer.
TPrinter* Printer();
