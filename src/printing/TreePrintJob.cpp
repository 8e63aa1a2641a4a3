/*
 * Prints one tree onto the pages of a TVuPrinter, starting at the printer's current page. Run
 * walks the tree's AllList in order and drops items by Skipped and by the owner's DoItemPrinting.
 * It stacks each remaining row below the previous one in the band FR and calls NextPage when a row
 * no longer fits. StartPage and EndPage bracket every page with two saved DC levels, mapping first
 * and clip second, which are restored in reverse order; page numbers are drawn outside the clip.
 * One HTML renderer is shared: TextHeightOf leaves prepared text in it, and DrawTextAt draws that
 * prepared text.
 */
#include "printing/TreePrintJob.h"

#include "header/VuXHeaderModel.h"
#include "html/HTMLRender.h"
#include "platform/core/SysUtils.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Font.h"
#include "printing/TreePrintView.h"
#include "printing/VuPrinter.h"
#include "printing/VuXTreePrinter.h"
#include "tree/VuXTree.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kMM100PerInch = 2540;

// Case-insensitive prefix test: "<HTML>" counts, but leading spaces make it plain text.
bool IsHTMLText(const String& Text) { return Text.startsWith(QStringLiteral("<html>"), Qt::CaseInsensitive); }
}  // namespace

// Page sizes are in hundredths of a millimetre; e.g. 19000 at 96 dpi and scale 100 gives
// 19000*9600/254000 = 718 pixels, and scale 200 gives 359, so a larger scale paints the tree
// larger.
TSize LogicalPageSize(int PageWidth, int PageHeight, int Scale) {
  const int dpi = ScreenPixelsPerInch;
  return {MulDiv(PageWidth, dpi * 100, Scale * kMM100PerInch),
          MulDiv(PageHeight, dpi * 100, Scale * kMM100PerInch)};
}

TTreePrintJob::TTreePrintJob(TVuXTreePrinter& Owner, TVuPrinter& Pages, TCustomVuXTree& Tree,
                             TVuXTreePrintView& View, TTreePrintSetup Setup)
    : FOwner(Owner), FPages(Pages), FTree(Tree), FView(View), FSetup(std::move(Setup)),
      FRender(std::make_unique<TPyxHTMLRender>()) {
  FRender->SetDoubleBuffered(false);
  const TSize page = LogicalPageSize(Pages.PageWidth(), Pages.PageHeight(), FSetup.Scale);
  FW = page.cx;
  FH = page.cy;
}

TTreePrintJob::~TTreePrintJob() = default;

// Example: a 2000 margin at 96 dpi and scale 100 is 2000*9600/254000 = 76 logical pixels.
int TTreePrintJob::MMToLogical(int MM100s) const {
  return MulDiv(MM100s, ScreenPixelsPerInch * 100, FSetup.Scale * kMM100PerInch);
}

void TTreePrintJob::Run() {
  // PageIndex is -1 on a cleared printer, hence the max. FFirstPage lets the header go on the
  // first page only.
  FPage = FFirstPage = std::max(0, FPages.PageIndex());
  StartPage();
  const TPyxObjectList& all = FTree.AllList();
  const int count = all.Count();
  // i advances only when an item is printed or dropped; after NextPage the same item is tried
  // again on the empty page.
  for (int i = 0; i < count;) {
    auto* item = static_cast<TVuXTreeItem*>(all.Get(i));
    if (Skipped(item)) {
      ++i;
      continue;
    }
    // Runs before DoItemPrinting and RowHeight, so both see the item's style use; an item retried
    // after a page break passes through both again.
    if (FSetup.PrepareItem) FSetup.PrepareItem(item);
    bool print = true;
    FOwner.DoItemPrinting(item, print);
    if (!print) {
      ++i;
      continue;
    }
    const int h = FView.RowHeight(item);
    // Example: FH 1000, band bottom 950, row 60 high: 60 > 50 moves it on; on a page with no rows
    // it is printed anyway and clipped at the foot.
    if (h > FH - FR.Bottom && FRowsOnPage > 0) {
      // The row goes to the next page whole, and is considered again there.
      NextPage();
      continue;
    }
    FR.Top = FR.Bottom;
    FR.Bottom += h;
    // The row number runs on across pages, so stripes keep alternating.
    FView.PaintRow(FCanvas, item, FRowNumber++, TRect(0, FR.Top, FW, FR.Bottom));
    ++FRowsOnPage;
    ++i;
  }
  EndPage();
}

bool TTreePrintJob::Skipped(TVuXTreeItem* Item) const {
  const bool filtered = FTree.FilteredVisibility();
  // As is, exactly what the tree shows prints; filtered-out items are dropped only when the tree
  // filters.
  if (FSetup.AsIs) return (filtered && Item->Hidden()) || !Item->IsVisible();
  const bool showHidden = FSetup.Options.Contains(tpoShowHiddenItems);
  if (filtered && Item->Hidden() && !showHidden) return true;
  if (FSetup.Options.Contains(tpoShowInvisibleItems)) return false;
  // Inside a collapsed branch, or under a hidden item that does not print.
  for (TVuXTreeItem* p = Item->Parent(); p && !p->IsRoot(); p = p->Parent())
    if (!p->Expanded() || (filtered && p->Hidden() && !showHidden)) return true;
  return false;
}

// --- Pages ----------------------------------------------------------------------------------

void TTreePrintJob::StartPage() {
  // The printer's current page; NextPage has already moved to or added it.
  FCanvas = FPages.Canvas(FPages.PageIndex());
  // The tree paints in screen pixels: the page maps them onto its device
  // pixels with one scale for both directions, and fonts are sized in them.
  const int deviceW = GetDeviceCaps(FCanvas, HORZRES), deviceH = GetDeviceCaps(FCanvas, VERTRES);
  FMappingLevel = FCanvas->SaveDC();
  // Isotropic mapping keeps one scale for both axes, so the W x H page is fitted into the device
  // area without distortion.
  SetMapMode(FCanvas, MM_ISOTROPIC);
  SetWindowExtEx(FCanvas, FW, FH);
  SetViewportExtEx(FCanvas, deviceW, deviceH);
  FCanvas->Font()->SetPixelsPerInch(ScreenPixelsPerInch);
  FOwner.DoBeforePage(FPage);
  // Drawn before the clip is set, so it may lie above the page in the top margin.
  if (FOwner.ShowPageNumbers() && FOwner.PageNumbersLayout() == plTop) DrawPageNumber(true);
  // Caption, header and rows stay on the page; the page numbers sit in the margins.
  FClipLevel = FCanvas->SaveDC();
  IntersectClipRect(FCanvas, 0, 0, FW, FH);
  // A zero-height band at the top; each band starts where the last one ended.
  FR = TRect(0, 0, FW, 0);
  FRowsOnPage = 0;
  CaptionBand();
  if (FSetup.Options.Contains(tpoShowHeader) && (FPage == FFirstPage || FSetup.HeaderOnEveryPage))
    HeaderBand();
}

void TTreePrintJob::EndPage() {
  // The clip goes first so the bottom page number can reach the margin; the mapping level is
  // restored last.
  FCanvas->RestoreDC(FClipLevel);
  if (FOwner.ShowPageNumbers() && FOwner.PageNumbersLayout() == plBottom) DrawPageNumber(false);
  FOwner.DoAfterPage(FPage);
  FCanvas->RestoreDC(FMappingLevel);
}

void TTreePrintJob::NextPage() {
  EndPage();
  // The printer's own after-page and before-page events fire between the owner's DoAfterPage and
  // DoBeforePage.
  FPages.NewPage();
  ++FPage;
  StartPage();
}

// --- Decorations -------------------------------------------------------------------------------

int TTreePrintJob::TextHeightOf(const String& Text, int MaxWidth) {
  // Leaves the canvas font set to the setup font, which TextWidth in DrawPageNumber relies on.
  if (!IsHTMLText(Text)) {
    FCanvas->Font()->Assign(FSetup.Font);
    return FCanvas->TextHeight(Text);
  }
  TPyxHTMLData* d = FRender->Data();
  d->SetDefaultFont(FSetup.Font->Name());
  d->SetDefaultHeight(FSetup.Font->Height());
  d->SetDefaultStyle(FSetup.Font->Style());
  d->SetDefaultColor(FSetup.Font->Color());
  // The prepared layout stays in the renderer for DrawTextAt, which ignores its Text argument for
  // HTML.
  FRender->PrepareText(Text, MaxWidth, false);
  return d->TextSize().cy;
}

void TTreePrintJob::DrawTextAt(const String& Text, const TRect& Rect, TColor Background) {
  if (IsHTMLText(Text)) {
    FRender->Data()->SetDefaultBgColor(Background);
    FRender->DrawText(FCanvas, TPoint(0, 0), Rect, clNone);
    return;
  }
  FCanvas->Font()->Assign(FSetup.Font);
  FCanvas->Brush()->SetStyle(bsClear);
  FCanvas->TextOut(Rect.Left, Rect.Top, Text);
}

void TTreePrintJob::DrawPageNumber(bool Top) {
  // FPage counts from the printer's page index, so the first printed number is that index plus 1;
  // the handler may rewrite the text.
  String text = FOwner.PageNumbersText() + QString::number(FPage + 1);
  FOwner.DoDrawPageNumber(text, FPage);
  const int h = TextHeightOf(text, FW);
  const int w = IsHTMLText(text) ? FRender->Data()->TextSize().cx : FCanvas->TextWidth(text);
  // In the top margin above the page, or in the bottom margin below it.
  const int y = Top ? (h - MMToLogical(FPages.TopMargin())) / 2
                    : FH + std::abs(MMToLogical(FPages.BottomMargin()) - h) / 2;
  int x = 0;
  // Any other alignment keeps the number at x 0.
  switch (FOwner.PageNumbersAlignment()) {
    case taRightJustify: x = FW - w; break;
    case taCenter: x = (FW - w) / 2; break;
    default: break;
  }
  DrawTextAt(text, TRect(x, y, x + w, y + h), FCanvas->Brush()->Color());
}

void TTreePrintJob::CaptionBand() {
  TRect r = FR;
  // The caption starts right of the gutter, level with the first column.
  r.Left += FView.GutterWidth();
  // A copy: a handler that adds to the text changes this page's caption,
  // not the caption of every later page.
  String text = FOwner.Caption();
  // Measured before the handler so it gets a rectangle; it may change both text and rectangle.
  r.Bottom = r.Top + TextHeightOf(text, r.Width());
  FOwner.DoDrawCaption(text, FPage, r);
  if (!text.isEmpty()) {
    // Prepares the possibly changed HTML again at the possibly changed width, so the renderer
    // draws the final text.
    if (IsHTMLText(text)) TextHeightOf(text, r.Width());
    DrawTextAt(text, r, clWhite);
  }
  // The band ends one pixel below wherever the handler left the caption.
  FR.Bottom = r.Bottom + 1;
}

void TTreePrintJob::HeaderBand() {
  TVuXTreeHeaderModel* header = FTree.HeaderModel();
  // Without a header model the band takes no space.
  if (!header) return;
  FR.Top = FR.Bottom;
  FR.Bottom += FView.HeaderHeight();
  TCanvasStateSaver saved(FCanvas);
  IntersectClipRect(FCanvas, 0, FR.Top, FW, FR.Bottom);
  TVuXHeaderSections* sections = header->Sections();
  for (int row = header->RowCount() - 1; row >= 0; --row) {
    TVuXHeaderCellRow* cells = header->Rows(row);
    for (int pos = 0; pos < sections->Count(); ++pos) {
      TVuHeaderSection* s = sections->ItemByPos(pos);
      if (!s->EffectiveVisible()) continue;
      bool print = true;
      FOwner.DoSectionPrinting(s, print);
      if (!print) continue;
      TVuXHeaderCell* cell = cells->Cell(pos);
      // Cells are looked up by position; a joined block's slaves are skipped because the master
      // paints the whole block.
      if (!cell || cell->JointCellRole() == jcrSlave) continue;
      TRect r = header->CellRect(row, pos);
      // CellRect is in header coordinates, shifted down to the band.
      r.Top += FR.Top;
      r.Bottom += FR.Top;
      FView.PaintHeaderCell(FCanvas, cell, r);
    }
  }
}
