/*
 * Records a document as metafile pages for later printing, preview or saving. BeginDoc reads the
 * system printer's sheet and resolution, opens an info context and adds the first page. While the
 * document is open, each page has a recording canvas at the same index in FCanvas. NewPage and
 * SetPageIndex move on and add pages, and EndDoc and CloseDocument free the canvases, which ends
 * their recordings and keeps the pages. Margins in hundredths of a millimetre fix each page's size
 * and can't change while a document is open. PrintPages stretches recorded pages into the margins
 * of a real print job.
 */
#include "printing/VuPrinter.h"

#include "platform/core/Streams.h"
#include "platform/core/SysUtils.h"
#include "platform/graphics/Metafile.h"
#include "printing/VuPrinterPreview.h"

#include <algorithm>
#include <utility>

namespace {
constexpr int kMM100PerInch = 2540;
}  // namespace

VU_IMPLEMENT_CLASS(TVuPrinter, TComponent, b) {
  using T = TVuPrinter;
  // Hundredths of a millimetre, as the kMM100PerInch conversions show: 2000 is 20 mm.
  b.Int("LeftMargin", &T::LeftMargin, &T::SetLeftMargin, 2000);
  b.Int("TopMargin", &T::TopMargin, &T::SetTopMargin, 2000);
  b.Int("RightMargin", &T::RightMargin, &T::SetRightMargin, 2000);
  b.Int("BottomMargin", &T::BottomMargin, &T::SetBottomMargin, 2000);
  b.Str("Title", &T::Title, &T::SetTitle);
}

VU_IMPLEMENT_CLASS(TVuControlPrinter, TComponent, b) {
  b.Obj("Printer", TVuPrinter::StaticClassInfo(), &TVuControlPrinter::Printer,
        &TVuControlPrinter::SetPrinter);
}

TVuPrinter::TVuPrinter(TComponent* AOwner) : TComponent(AOwner) {
  FPages.SetAutoClearObjects(true);
  FCanvas.SetAutoClearObjects(true);
}

TVuPrinter::~TVuPrinter() {
  // No page events from a printer being destroyed: their handlers may be
  // half gone already.
  CloseDocument();
  // CloseDocument fires no after-page event, unlike EndDoc.
  FPages.Clear();
}

// --- The document ----------------------------------------------------------------------------

void TVuPrinter::CheckActive() const {
  if (!FActive) throw EPrinterError(SNoOpenDocument);
}

// Setting an equal value is accepted even while a document is open; a change throws.
void TVuPrinter::SetMargin(int& Field, int Value) {
  if (Field == Value) return;
  if (FActive) throw EPrinterError(SCantChangeMargins);
  Field = Value;
}

void TVuPrinter::BeginDoc() {
  // An open document is closed without page events and its pages are discarded.
  CloseDocument();
  Clear();
  TPrinter* p = ::Printer();
  TPrinterCaps c;
  c.Landscape = p->Orientation() == poLandscape;
  c.PhysWidth = p->GetDeviceCaps(PHYSICALWIDTH);
  c.PhysHeight = p->GetDeviceCaps(PHYSICALHEIGHT);
  c.OffsetX = p->GetDeviceCaps(PHYSICALOFFSETX);
  c.OffsetY = p->GetDeviceCaps(PHYSICALOFFSETY);
  c.DpiX = p->GetDeviceCaps(LOGPIXELSX);
  c.DpiY = p->GetDeviceCaps(LOGPIXELSY);
  // The page size below works on the upright sheet and turns it itself.
  if (c.Landscape) {
    std::swap(c.PhysWidth, c.PhysHeight);
    std::swap(c.OffsetX, c.OffsetY);
    std::swap(c.DpiX, c.DpiY);
  }
  // Read after the swap, so these stay as the device reports them; HorzMMToPixel and VertMMToPixel
  // use them.
  c.HorzRes = p->GetDeviceCaps(HORZRES);
  c.VertRes = p->GetDeviceCaps(VERTRES);
  c.HorzSize = p->GetDeviceCaps(HORZSIZE);
  c.VertSize = p->GetDeviceCaps(VERTSIZE);
  FCaps = c;
  FDC = p->CreateInfoContext();
  // Set before AddPage, which checks it.
  FActive = true;
  try {
    AddPage();
  } catch (...) {
    CloseDocument();
    Clear();
    throw;
  }
  FPageIndex = 0;
  FPageWidth = Page(0)->MMWidth();
  FPageHeight = Page(0)->MMHeight();
  // Example: offset 100 at 600 dpi is 423, less a 2000 margin gives -1577.
  FPrintOffsetX = MulDiv(c.OffsetX, kMM100PerInch, c.DpiX) - FLeftMargin;
  FPrintOffsetY = MulDiv(c.OffsetY, kMM100PerInch, c.DpiY) - FTopMargin;
  DoBeforePage(0);
}

int TVuPrinter::AddPage() {
  CheckActive();
  const TPrinterCaps& c = FCaps;
  // Example: 4960 at 600 dpi is 4960*2540/600 = 20997; upright with 2000 margins the page is 16997
  // wide.
  const int sheetW = MulDiv(c.PhysWidth, kMM100PerInch, c.DpiX);
  const int sheetH = MulDiv(c.PhysHeight, kMM100PerInch, c.DpiY);
  // In landscape the upright sheet lies on its side: its height runs across
  // the page, less the top and bottom margins.
  const int w = c.Landscape ? sheetH - FTopMargin - FBottomMargin : sheetW - FLeftMargin - FRightMargin;
  const int h = c.Landscape ? sheetW - FLeftMargin - FRightMargin : sheetH - FTopMargin - FBottomMargin;
  // Thrown before anything is added, so both lists stay parallel.
  if (w <= 0 || h <= 0)
    throw EPrinterError(QStringLiteral("The margins leave no room on the page"));
  auto page = std::make_unique<TMetafile>();
  page->SetMMWidth(w);
  page->SetMMHeight(h);
  auto canvas = std::make_unique<TMetafileCanvas>(page.get(), FDC.get(), QStringLiteral("VuPrinter"), FTitle);
  // Page and canvas get the same index because they are added together.
  const int index = FPages.Add(page.release());
  FCanvas.Add(canvas.release());
  return index;
}

void TVuPrinter::NewPage() {
  CheckActive();
  DoAfterPage(FPageIndex);
  // A page is added only at the end; after SetPageIndex moved back, NewPage steps onto an existing
  // page.
  if (FPageIndex == PageCount() - 1) AddPage();
  ++FPageIndex;
  DoBeforePage(FPageIndex);
}

void TVuPrinter::EndDoc() {
  if (!FActive) return;
  try {
    DoAfterPage(FPageIndex);
  } catch (...) {
    // The document is closed even when the handler throws, then the error goes on.
    CloseDocument();
    throw;
  }
  CloseDocument();
}

void TVuPrinter::CloseDocument() {
  // Freeing a canvas hands its recording to its page.
  FCanvas.Clear();
  FDC.reset();
  FActive = false;
}

void TVuPrinter::Abort() {
  if (FActive && ::Printer()->Printing()) ::Printer()->Abort();
}

void TVuPrinter::Clear() {
  // Canvases exist only while a document is open.
  if (FActive) FCanvas.Clear();
  FPages.Clear();
  // -1 means no current page.
  FPageIndex = -1;
}

void TVuPrinter::DeletePage(int Index) {
  FPages.CheckRange(Index);
  // The canvas list is kept parallel to the pages.
  if (FActive) FCanvas.Delete(Index);
  FPages.Delete(Index);
  // The current page stays the same page when one before it goes, and moves
  // back when it went itself from the end.
  if (Index < FPageIndex || (Index == FPageIndex && FPageIndex >= PageCount())) --FPageIndex;
}

void TVuPrinter::InsertPage(int) {
  // Always throws.
  throw EAssertionFailed(QStringLiteral("TVuPrinter.InsertPage is not supported"));
}

TMetafile* TVuPrinter::Page(int Index) const { return static_cast<TMetafile*>(FPages.Get(Index)); }

void TVuPrinter::SetPage(int Index, TMetafile* Value) { Page(Index)->Assign(Value); }

TCanvas* TVuPrinter::Canvas(int Index) const {
  CheckActive();
  return static_cast<TCanvas*>(FCanvas.Get(Index));
}

void TVuPrinter::SetCanvas(int Index, TCanvas* Value) { Canvas(Index)->Assign(Value); }

// Moving past the end adds pages up to Value, with no page events; AddPage needs an open document.
void TVuPrinter::SetPageIndex(int Value) {
  if (Value == FPageIndex) return;
  if (Value < 0) FPages.CheckRange(Value);
  while (PageCount() <= Value) AddPage();
  FPageIndex = Value;
}

void TVuPrinter::DoBeforePage(int PageNumber) {
  if (OnBeforePage) OnBeforePage(this, PageNumber);
}

void TVuPrinter::DoAfterPage(int PageNumber) {
  if (OnAfterPage) OnAfterPage(this, PageNumber);
}

// Example: HorzRes 4800 over 203 mm: 2000 gives 2000*4800/20300 = 473; without an info context or
// size it is 0.
int TVuPrinter::HorzMMToPixel(int MM100s) const {
  if (!FDC || FCaps.HorzSize <= 0) return 0;
  return MulDiv(MM100s, FCaps.HorzRes, FCaps.HorzSize * 100);
}

int TVuPrinter::VertMMToPixel(int MM100s) const {
  if (!FDC || FCaps.VertSize <= 0) return 0;
  return MulDiv(MM100s, FCaps.VertRes, FCaps.VertSize * 100);
}

// --- Output ----------------------------------------------------------------------------------

int TVuPrinter::Preview() {
  TVuPrinterPreviewDlg dialog(nullptr);
  dialog.SetData(this);
  return dialog.Execute();
}

void TVuPrinter::PrintPages(int StartIndex, int EndIndex) {
  // Indexes here are 1-based and clamped; 0..10 on a 3-page document prints 1..3.
  const int first = std::max(1, StartIndex);
  const int last = std::min(PageCount(), EndIndex);
  // Nothing to print starts no job: a job without pages would still come
  // out as a blank sheet.
  if (first > last) return;
  TPrinter* p = ::Printer();
  // Inside a job already running, pages join it and the job is neither begun nor ended here.
  const bool ownJob = !p->Printing();
  if (ownJob) {
    p->SetTitle(FTitle);
    p->BeginDoc();
  }
  try {
    // The sheet as it lies now. The printer's canvas starts at the printable
    // area's corner, so the unprintable offset comes off the margins, which
    // are measured from the sheet's edges.
    const int dpiX = p->GetDeviceCaps(LOGPIXELSX), dpiY = p->GetDeviceCaps(LOGPIXELSY);
    const int offX = p->GetDeviceCaps(PHYSICALOFFSETX), offY = p->GetDeviceCaps(PHYSICALOFFSETY);
    // Example: a 2000 margin at 600 dpi is 472 pixels, less an offset of 100 gives 372.
    const TRect area(MulDiv(FLeftMargin, dpiX, kMM100PerInch) - offX,
                     MulDiv(FTopMargin, dpiY, kMM100PerInch) - offY,
                     p->GetDeviceCaps(PHYSICALWIDTH) - MulDiv(FRightMargin, dpiX, kMM100PerInch) - offX,
                     p->GetDeviceCaps(PHYSICALHEIGHT) - MulDiv(FBottomMargin, dpiY, kMM100PerInch) - offY);
    for (int i = first; i <= last; ++i) {
      // The events here get the 1-based page number.
      DoBeforePage(i);
      p->Canvas()->StretchDraw(area, Page(i - 1));
      DoAfterPage(i);
      // New sheets only between pages, so no blank sheet trails.
      if (i < last) p->NewPage();
    }
  } catch (...) {
    // A job of our own that fails leaves nothing behind (a PDF is removed).
    if (ownJob && p->Printing()) p->Abort();
    throw;
  }
  if (ownJob) p->EndDoc();
}

void TVuPrinter::SavePage(const String& FileName, int Index) {
  // Index is 0-based; the message shows it 1-based.
  if (Index < 0 || Index >= PageCount())
    throw EPrinterError(QStringLiteral("Page %1 is not in the document (%2 pages)")
                            .arg(Index + 1)
                            .arg(PageCount()));
  TMetafile* page = Page(Index);
  SaveFileSafely(FileName, [page](TStream& Stream) { page->SaveToStream(Stream); });
}

// --- TVuControlPrinter -------------------------------------------------------------------------

TVuControlPrinter::~TVuControlPrinter() { SetPrinter(nullptr); }

void TVuControlPrinter::SetPrinter(TVuPrinter* Value) {
  if (FPrinter == Value) return;
  // Unregistering from the old printer means its destruction no longer notifies this component.
  if (FPrinter) FPrinter->RemoveFreeNotification(this);
  FPrinter = Value;
  if (FPrinter) FPrinter->FreeNotification(this);
}

void TVuControlPrinter::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // A destroyed printer is dropped so no dangling pointer stays.
  if (Operation == opRemove && AComponent == FPrinter) FPrinter = nullptr;
}
