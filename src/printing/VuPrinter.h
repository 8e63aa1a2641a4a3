#pragma once
// TVuPrinter: a printed document kept as a list of pages, each page a
// metafile with a recording canvas bound to the current printer.
//
// Life of a document: BeginDoc (measures the printer, opens page 0) ->
// drawing on Canvas(PageIndex()) and NewPage between pages -> EndDoc (the
// canvases go, which completes the metafiles). The pages stay after EndDoc
// until the next BeginDoc or Clear: they can be previewed, saved one by one
// as enhanced metafiles, or printed, each stretched into the sheet between
// the margins.
//
// Lengths are hundredths of a millimetre unless a name says pixels.
//
// TVuControlPrinter is the base of components that print one control through
// a TVuPrinter.

#include "containers/PyxObjectList.h"
#include "platform/controls/Printers.h"
#include "platform/core/Component.h"

#include <functional>
#include <memory>

class TCanvas;
class TMetafile;

VU_DECLARE_EXCEPTION(EPrinterError, Exception)
// A call the class does not support at all (a programming error).
VU_DECLARE_EXCEPTION(EAssertionFailed, Exception)

inline const String SCantChangeMargins = QStringLiteral("Can't change margins while printing");
inline const String SNoOpenDocument = QStringLiteral("No document is open on the printer");

using TPageEvent = std::function<void(TObject* Sender, int PageNumber)>;

class TVuPrinter : public TComponent {
  VU_CLASS(TVuPrinter)
 public:
  explicit TVuPrinter(TComponent* AOwner);
  ~TVuPrinter() override;

  // --- The document --------------------------------------------------------------------
  // Drops the pages, measures the platform's printer as it is set up now and
  // opens page 0 (OnBeforePage(0)).
  void BeginDoc();
  // Appends a page of the printable size with its canvas; returns its index.
  int AddPage();
  // Ends the current page (OnAfterPage) and moves to the next one, appending
  // it when the current page is the last (then OnBeforePage).
  void NewPage();
  // Ends the current page (OnAfterPage) and completes every page's metafile.
  void EndDoc();
  // Aborts the platform printer's job when one runs.
  void Abort();
  // Drops every page.
  void Clear();
  void DeletePage(int Index);
  // Pages are appended, never inserted: always fails.
  void InsertPage(int Index);

  bool Active() const { return FActive; }
  // The printer's information context while a document is open, else nullptr.
  HDC PrinterDC() const { return FDC.get(); }
  int PageCount() const { return FPages.Count(); }
  TMetafile* Page(int Index) const;
  // Copies the picture into the existing page.
  void SetPage(int Index, TMetafile* Value);
  // The recording canvas of a page (only while a document is open).
  TCanvas* Canvas(int Index) const;
  void SetCanvas(int Index, TCanvas* Value);
  int PageIndex() const { return FPageIndex; }
  // Pages are appended until Value exists; then it becomes current.
  void SetPageIndex(int Value);

  // The printable size of the pages (between the margins).
  int PageWidth() const { return FPageWidth; }
  int PageHeight() const { return FPageHeight; }
  // The printer's unprintable offset minus the left (top) margin.
  int PrintOffsetX() const { return FPrintOffsetX; }
  int PrintOffsetY() const { return FPrintOffsetY; }

  int LeftMargin() const { return FLeftMargin; }
  void SetLeftMargin(int Value) { SetMargin(FLeftMargin, Value); }
  int TopMargin() const { return FTopMargin; }
  void SetTopMargin(int Value) { SetMargin(FTopMargin, Value); }
  int RightMargin() const { return FRightMargin; }
  void SetRightMargin(int Value) { SetMargin(FRightMargin, Value); }
  int BottomMargin() const { return FBottomMargin; }
  void SetBottomMargin(int Value) { SetMargin(FBottomMargin, Value); }
  const String& Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }

  // --- Output -----------------------------------------------------------------------------
  // Shows the preview dialog modally; returns its modal result.
  int Preview();
  // Prints pages StartIndex to EndIndex (1-based, clipped to the document)
  // on the platform's printer. A range without any page starts no job.
  void PrintPages(int StartIndex, int EndIndex);
  // Saves page Index (0-based) as an enhanced metafile. The file is written
  // whole or not at all: a failure leaves any older file as it was.
  void SavePage(const String& FileName, int Index);

  // Hundredths of a millimetre in the printer's pixels (0 without a document).
  int HorzMMToPixel(int MM100s) const;
  int VertMMToPixel(int MM100s) const;

  TPageEvent OnBeforePage, OnAfterPage;

 protected:
  virtual void DoBeforePage(int PageNumber);
  virtual void DoAfterPage(int PageNumber);

 private:
  // What the document was measured against at BeginDoc. Physical sizes are
  // those of the sheet upright; the orientation says how it lies.
  struct TPrinterCaps {
    int PhysWidth = 0, PhysHeight = 0;    // pixels, upright sheet
    int OffsetX = 0, OffsetY = 0;         // pixels, upright sheet
    int DpiX = 0, DpiY = 0;
    int HorzRes = 0, VertRes = 0;         // printable pixels as the sheet lies
    int HorzSize = 0, VertSize = 0;       // printable millimetres as the sheet lies
    bool Landscape = false;
  };
  void SetMargin(int& Field, int Value);
  void CheckActive() const;
  // Frees the canvases (completing the pages) and the context.
  void CloseDocument();

  bool FActive = false;
  std::unique_ptr<TCanvas> FDC;
  TPrinterCaps FCaps;
  TPyxObjectList FPages;   // TMetafile, owned
  TPyxObjectList FCanvas;  // TMetafileCanvas, owned, one per page while active
  int FPageIndex = -1;
  int FPageWidth = 0, FPageHeight = 0;
  int FPrintOffsetX = 0, FPrintOffsetY = 0;
  int FLeftMargin = 2000, FTopMargin = 2000, FRightMargin = 2000, FBottomMargin = 2000;
  String FTitle;
};

// The base of printing components that draw one control through a page printer.
class TVuControlPrinter : public TComponent {
  VU_CLASS(TVuControlPrinter)
 public:
  explicit TVuControlPrinter(TComponent* AOwner) : TComponent(AOwner) {}
  ~TVuControlPrinter() override;
  TVuPrinter* Printer() const { return FPrinter; }
  virtual void SetPrinter(TVuPrinter* Value);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TVuPrinter* FPrinter = nullptr;
};
