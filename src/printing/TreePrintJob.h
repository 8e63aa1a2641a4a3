#pragma once
// One run of the tree printer over a tree: the page geometry, the page
// decorations (page number, caption, header) and the pagination of the
// rows. Internal to the tree printer.
//
// Geometry: the logical page is W x H screen pixels, the printable page
// at the print scale; each page canvas maps it isotropically onto its
// device pixels, so the tree paints in its own screen terms. The band R
// runs down the page: caption, header, then rows; a row that does not fit
// in what is left of H goes to the next page whole, unless the page holds
// no row yet (then it is printed clipped at the page's foot, so that an
// item taller than a page still ends the job).

#include "platform/core/Types.h"
#include "printing/VuXTreePrintSettings.h"

#include <memory>

class TCanvas;
class TFont;
class TCustomVuXTree;
class TVuXTreeItem;
class TVuPrinter;
class TVuXTreePrinter;
class TVuXTreePrintView;
class TPyxHTMLRender;

struct TTreePrintSetup {
  bool AsIs = false;
  int Scale = 100;
  TVuXTreePrintOptions Options;
  bool HeaderOnEveryPage = false;
  // The font of the caption and the page numbers.
  TFont* Font = nullptr;
  // Applied to an item before its row is measured and painted (the copy's
  // style use); may be empty.
  std::function<void(TVuXTreeItem*)> PrepareItem;
};

// The logical page: the printable size at the scale, in screen pixels.
TSize LogicalPageSize(int PageWidth, int PageHeight, int Scale);

class TTreePrintJob {
 public:
  TTreePrintJob(TVuXTreePrinter& Owner, TVuPrinter& Pages, TCustomVuXTree& Tree,
                TVuXTreePrintView& View, TTreePrintSetup Setup);
  ~TTreePrintJob();
  void Run();

 private:
  void StartPage();
  void EndPage();
  void NextPage();
  void DrawPageNumber(bool Top);
  void CaptionBand();
  void HeaderBand();
  bool Skipped(TVuXTreeItem* Item) const;
  // The text height on the page canvas (HTML through the renderer).
  int TextHeightOf(const String& Text, int MaxWidth);
  void DrawTextAt(const String& Text, const TRect& Rect, TColor Background);
  // Hundredths of a millimetre in logical units.
  int MMToLogical(int MM100s) const;

  TVuXTreePrinter& FOwner;
  TVuPrinter& FPages;
  TCustomVuXTree& FTree;
  TVuXTreePrintView& FView;
  TTreePrintSetup FSetup;
  std::unique_ptr<TPyxHTMLRender> FRender;
  TCanvas* FCanvas = nullptr;
  int FW = 0, FH = 0;
  int FPage = 0;
  int FFirstPage = 0;
  TRect FR;
  int FMappingLevel = 0, FClipLevel = 0;
  int FRowsOnPage = 0;
  int FRowNumber = 0;
};
