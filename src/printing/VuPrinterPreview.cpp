/*
 * Builds the print preview window in code and shows a page printer's pages in it. The tool bar has
 * a scale box, page navigation and commands, and sits above a scroll box that holds one pages
 * panel; the pages panel holds the sheet panels. A scale request from the box or the view buttons
 * goes through ApplyScaleText to ApplyScale, which fits the scale with FittingScale and calls
 * Layout to place the sheets. Each sheet then paints its page through PaintPage, stretching the
 * printer's metafile. SetData must come before Execute, and FShown, set in DoShow, decides whether
 * resizes re-lay the sheets.
 */
#include "printing/VuPrinterPreview.h"

#include "platform/controls/Application.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Printers.h"
#include "platform/controls/ScrollBox.h"
#include "platform/controls/SpinEdit.h"
#include "platform/controls/StatusBar.h"
#include "platform/controls/ToolBar.h"
#include "platform/controls/VirtualKeys.h"
#include "platform/controls/VuHook.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/TextDraw.h"
#include "printing/ModalHook.h"
#include "printing/PreviewGridDlg.h"
#include "printing/VuPrinter.h"

#include <algorithm>
#include <cmath>

std::function<void(TVuPrinterPreviewDlg*)> TVuPrinterPreviewDlg::ExecuteHook;

VU_IMPLEMENT_CLASS(TVuPrinterPreviewDlg, TForm, b) { (void)b; }

namespace {
// The scale box's items; the last four are the fitting modes, in this order.
const char* const kScaleItems[] = {"500%", "200%", "150%", "100%", "75%", "50%", "25%", "10%",
                                   "Page width", "Text width", "Whole Page", "Multiple Pages"};
// These indices must match the order of kScaleItems: 8 is "Page width", 3 is "100%" (the header's
// FScaleIdx starts there too) and 11 is "Multiple Pages". Adding an item earlier in the list
// shifts all three.
constexpr int kFirstModeItem = 8, kHundredItem = 3, kMultiplePagesItem = 11;
// Indexed by item minus kFirstModeItem; for example, item 10 "Whole Page" gives kModeOfItem[2],
// psWholePage.
constexpr int kModeOfItem[] = {psPageWidth, psTextWidth, psWholePage, psMultiplePages};

// How far along its range a scroll bar stands (0 when it cannot scroll).
double ScrollFraction(TControlScrollBar* Bar) {
  // For example, position 50 of a maximum of 200 gives 0.25; ApplyScale uses this to keep the view
  // at the same relative place after a rescale.
  const int max = Bar->MaxPosition();
  return max > 0 ? double(Bar->Position()) / max : 0.0;
}
}  // namespace

// --- The sheets and the close button -----------------------------------------------------

TVuPreviewPagePanel::TVuPreviewPagePanel(TComponent* AOwner, TVuPrinterPreviewDlg* Dialog)
    : TCustomPanel(AOwner), FDialog(Dialog) {
  SetBevelOuter(bvNone);
  SetColor(clWhite);
}

void TVuPreviewPagePanel::SetPageNumber(int Value) {
  // Repaints only when the number really changes.
  if (FPageNumber == Value) return;
  FPageNumber = Value;
  Invalidate();
}

// The panel draws nothing itself; the dialog's PaintPage reads this panel's page number and the
// printer.
void TVuPreviewPagePanel::Paint() { FDialog->PaintPage(this); }

TVuFlatButton::TVuFlatButton(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 50, 21);
}

void TVuFlatButton::Paint() {
  TCanvas* c = Canvas();
  // Without a canvas there is nothing to draw on.
  if (!c) return;
  TRect r = ClientRect();
  c->Brush()->SetStyle(bsClear);
  c->Font()->Assign(Font());
  if (!Enabled()) c->Font()->SetColor(clGrayText);
  DrawText(c, Caption(), -1, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// --- Construction ---------------------------------------------------------------------------

TVuPrinterPreviewDlg::TVuPrinterPreviewDlg(TComponent* AOwner) : TForm(AOwner) {
  SetCaption(QStringLiteral("Print Preview"));
  SetPosition(poDefault);
  SetBounds(0, 0, 640, 450);
  Font()->SetName(QStringLiteral("MS Sans Serif"));
  Font()->SetHeight(-11);
  // Every control exists once the constructor returns, so SetData can be called straight away.
  CreateControls();
}

TVuPrinterPreviewDlg::~TVuPrinterPreviewDlg() = default;

void TVuPrinterPreviewDlg::CreateControls() {
  // The glyphs must exist before the tool bar, which takes them as its images in CreateToolbar.
  FGlyphs = new TImageList(this);
  MakePreviewGlyphs(FGlyphs);
  CreateToolbar();

  StatusBar = new TStatusBar(this);
  StatusBar->SetParent(this);

  ScrollBox = new TScrollBox(this);
  ScrollBox->SetParent(this);
  ScrollBox->SetAlign(alClient);
  ScrollBox->SetColor(clBtnShadow);
  ScrollBox->VertScrollBar()->SetIncrement(16);
  ScrollBox->HorzScrollBar()->SetIncrement(16);
  // Ignored until DoShow has run. After that it replays the last request with AskGrid false, so a
  // fitting mode refits the new size and the multiple-pages mode keeps its grid without asking
  // again.
  ScrollBox->OnResize = [this](TObject*) {
    if (!FShown) return;
    ApplyScale(FRealIdx, false);
    Layout();
  };

  PagesPanel = new TPanel(this);
  PagesPanel->SetParent(ScrollBox);
  PagesPanel->SetBevelOuter(bvNone);
  PagesPanel->SetColor(clBtnShadow);
  PagesPanel->OnKeyDown = [this](TObject*, Word& Key, TShiftState) { PagesPanelKeyDown(Key); };
  // The arrow keys scroll the sheets instead of moving the focus.
  FPagesHook = new TVuHook(this);
  FPagesHook->SetControl(PagesPanel);
  FPagesHook->OnBeforeProcess = [](TObject*, TMessage& Msg, bool& Handled) {
    if (Msg.Msg != WM_GETDLGCODE) return;
    Msg.Result = DLGC_WANTARROWS;
    Handled = true;
  };
  FPagesHook->SetActive(true);
  FScrollHook = new TVuHook(this);
  FScrollHook->SetControl(ScrollBox);
  // The scroll box claims the arrow keys too, and itself handles Page Up/Down (one page of the
  // vertical bar) and Up/Down (one increment, 16 as set above). Left and Right fall through
  // unhandled.
  FScrollHook->OnBeforeProcess = [this](TObject*, TMessage& Msg, bool& Handled) {
    if (Msg.Msg == WM_GETDLGCODE) {
      Msg.Result = DLGC_WANTARROWS;
      Handled = true;
      return;
    }
    if (Msg.Msg != WM_KEYDOWN) return;
    TControlScrollBar* v = ScrollBox->VertScrollBar();
    switch (Msg.WParam) {
      case VK_PRIOR: v->SetPosition(v->Position() - v->PageSize()); break;
      case VK_NEXT: v->SetPosition(v->Position() + v->PageSize()); break;
      case VK_UP: v->SetPosition(v->Position() - v->Increment()); break;
      case VK_DOWN: v->SetPosition(v->Position() + v->Increment()); break;
      default: return;
    }
    Handled = true;
  };
  FScrollHook->SetActive(true);

  // The first sheet, at index 0 of Panels; SetPagePanelCount removes from the end, so this one is
  // always kept.
  MainPagePanel = new TVuPreviewPagePanel(this, this);
  MainPagePanel->SetParent(PagesPanel);
  Panels.Add(MainPagePanel);

  PrintDialog = new TPrintDialog(this);
  PrinterSetupDialog = new TPrinterSetupDialog(this);
  SaveDialog = new TSaveDialog(this);
  // The extension without its "*." (the dialog adds the dot).
  SaveDialog->SetDefaultExt(QStringLiteral("emf"));
  SaveDialog->SetFilter(
      QStringLiteral("Enhanced Windows Metafiles (*.emf)|*.emf|All files (*.*)|*.*"));
}

TToolButton* TVuPrinterPreviewDlg::AddToolButton(int ImageIndex, const char* Hint) {
  auto* b = new TToolButton(this);
  b->SetParent(Toolbar);
  b->SetImageIndex(ImageIndex);
  if (Hint) b->SetHint(QString::fromLatin1(Hint));
  return b;
}

void TVuPrinterPreviewDlg::AddDivider() {
  auto* d = new TToolButton(this);
  d->SetParent(Toolbar);
  d->SetStyle(tbsDivider);
}

void TVuPrinterPreviewDlg::CreateToolbar() {
  Toolbar = new TToolBar(this);
  Toolbar->SetParent(this);
  Toolbar->SetImages(FGlyphs);
  Toolbar->SetShowHint(true);

  // Commands that can fail run through Guarded, so their exceptions are shown to the user; the
  // view buttons below do not need it.
  PrintSetupBtn = AddToolButton(pgPrintSetup, nullptr);
  PrintSetupBtn->OnClick = [this](TObject*) { Guarded([this] { PrintSetupClick(); }); };
  PrintBtn = AddToolButton(pgPrint, "Print ...");
  PrintBtn->OnClick = [this](TObject*) { Guarded([this] { PrintClick(); }); };
  SaveBtn = AddToolButton(pgSave, "Save current page");
  SaveBtn->OnClick = [this](TObject*) { Guarded([this] { SaveClick(); }); };
  AddDivider();
  OnePageBtn = AddToolButton(pgOnePage, "One page");
  OnePageBtn->OnClick = [this](TObject*) { OnePageClick(); };
  MultipageBtn = AddToolButton(pgMultiplePages, "Multiple pages");
  MultipageBtn->OnClick = [this](TObject*) { MultipageClick(); };
  AddDivider();

  ScaleCombo = new TComboBox(this);
  ScaleCombo->SetParent(Toolbar);
  ScaleCombo->SetWidth(85);
  // Added in kScaleItems order, so item indices match kFirstModeItem and the other constants.
  for (const char* item : kScaleItems) ScaleCombo->Items()->Add(QString::fromLatin1(item));
  ScaleCombo->SetDropDownCount(12);
  // Starts at 100%, matching the initial FScale, FRealIdx and FScaleIdx.
  ScaleCombo->SetItemIndex(kHundredItem);
  // Applying the same value twice is harmless: ApplyScale returns early for the scale already in
  // force.
  ScaleCombo->OnSelect = [this](TObject*) { ApplyScaleText(); };
  ScaleCombo->OnExit = [this](TObject*) { ApplyScaleText(); };
  ScaleCombo->OnKeyDown = [this](TObject*, Word& Key, TShiftState Shift) {
    if (Key != VK_RETURN || !Shift.Empty()) return;
    Key = 0;
    // The typed text becomes a free value; leaving the box applies it.
    const String typed = ScaleCombo->Text();
    // Item -1 makes ApplyScaleText parse the typed text rather than a list item.
    ScaleCombo->SetItemIndex(-1);
    ScaleCombo->SetText(typed);
    const bool hadFocus = ScaleCombo->Focused();
    if (PagesPanel->CanFocus()) PagesPanel->SetFocus();
    // This applies the text exactly once. If the box did not have focus, no exit will follow, so
    // apply here. If it kept the focus, apply here. If focus moved to the pages panel, OnExit has
    // already applied it.
    if (!hadFocus || ScaleCombo->Focused()) ApplyScaleText();
  };
  AddDivider();

  PrevPageBtn = AddToolButton(pgPrevPage, "Previous page");
  // SetCurrentPage clamps the value, so going back from page 1 stays on page 1.
  PrevPageBtn->OnClick = [this](TObject*) { SetCurrentPage(FCurrentPage - 1); };
  PageSpin = new TSpinEdit(this);
  PageSpin->SetParent(Toolbar);
  PageSpin->SetWidth(49);
  PageSpin->SetMinValue(1);
  // Range 1 to 1 until SetData raises the maximum to the page count.
  PageSpin->SetMaxValue(1);
  PageSpin->SetValue(1);
  PageSpin->SetTabStop(false);
  PageSpin->OnChange = [this](TObject*) {
    SetCurrentPage(PageSpin->Value());
    // Focus returns to the pages panel so the keys navigate again after using the spin.
    if (FShown && PagesPanel->CanFocus()) PagesPanel->SetFocus();
  };
  NextPageBtn = AddToolButton(pgNextPage, "Next page");
  NextPageBtn->OnClick = [this](TObject*) { SetCurrentPage(FCurrentPage + 1); };
  AddDivider();

  CloseBtn = new TVuFlatButton(this);
  CloseBtn->SetParent(Toolbar);
  CloseBtn->SetCaption(QStringLiteral("Close"));
  CloseBtn->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
  // Run last, once every control it places exists.
  ArrangeToolbar();
}

void TVuPrinterPreviewDlg::ArrangeToolbar() {
  // The tool bar places its tool buttons only; the box, the spin edit and
  // the close button sit between them in the order they were made.
  const std::vector<TControl*> order = {
      PrintSetupBtn, PrintBtn,    SaveBtn,     Toolbar->Buttons(3), OnePageBtn, MultipageBtn,
      Toolbar->Buttons(6), ScaleCombo, Toolbar->Buttons(7), PrevPageBtn, PageSpin, NextPageBtn,
      Toolbar->Buttons(10), CloseBtn};
  // The divider indices count tool buttons only: setup 0, print 1, save 2, divider 3, one page 4,
  // multiple pages 5, divider 6, divider 7 (after the box), previous 8, next 9, divider 10. Adding
  // a button shifts them.
  const int h = Toolbar->ButtonHeight();
  int x = 0;
  for (TControl* c : order) {
    auto* tb = dynamic_cast<TToolButton*>(c);
    int w = c->Width();
    if (tb) w = tb->Style() == tbsDivider ? TToolBar::SeparatorWidth : Toolbar->ButtonWidth();
    // Other controls may be at most one pixel taller than a button and are centred vertically; for
    // example, h 22 and a box 21 high gives a top of 2 + 0 = 2.
    const int ch = tb ? h : std::min(c->Height(), h + 1);
    c->SetBounds(x, 2 + (h - ch) / 2, w, ch);
    x += w;
  }
}

// --- Data and showing -----------------------------------------------------------------------

void TVuPrinterPreviewDlg::SetData(TVuPrinter* Printer) {
  FPrinter = Printer;
  // With no printer, FTotalPages is 0; PaintPage then leaves the one sheet blank.
  FTotalPages = Printer ? Printer->PageCount() : 0;
  PageSpin->SetMaxValue(std::max(1, FTotalPages));
  // Reset so SetCurrentPage(1) is not skipped by its equality check and always refreshes the spin
  // and the buttons.
  FCurrentPage = 0;
  SetCurrentPage(1);
}

TModalResult TVuPrinterPreviewDlg::Execute() {
  std::function<void()> hook;
  if (ExecuteHook) hook = [this] { ExecuteHook(this); };
  return ShowModalWithHook(this, hook);
}

void TVuPrinterPreviewDlg::DoShow() {
  TForm::DoShow();
  // Set before applying, so resizes from now on are handled. With the initial 100% request,
  // ApplyScale only updates the box, which is why Layout follows it.
  FShown = true;
  ApplyScale(FRealIdx, false);
  Layout();
  // Focus on the pages panel makes the page and arrow keys work at once.
  SetActiveControl(PagesPanel);
}

// --- Scale and layout -------------------------------------------------------------------------

TVuPreviewPagePanel* TVuPrinterPreviewDlg::PagePanel(int Index) const {
  // Panels holds only TVuPreviewPagePanel objects, added at construction and in SetPagePanelCount,
  // so the cast holds.
  return static_cast<TVuPreviewPagePanel*>(Panels.Get(Index));
}

TSize TVuPrinterPreviewDlg::SheetSize() const {
  TPreviewPage page;
  if (FPrinter) {
    page = {FPrinter->PageWidth(),   FPrinter->PageHeight(),  FPrinter->LeftMargin(),
            FPrinter->TopMargin(),   FPrinter->RightMargin(), FPrinter->BottomMargin()};
  }
  return page.Sheet(FScale);
}

void TVuPrinterPreviewDlg::Layout() {
  // Showing or hiding a scroll bar changes the room the sheet is centred
  // in: a second round settles it.
  for (int round = 0; round < 2; ++round) {
    const TSize client(ScrollBox->ClientWidth(), ScrollBox->ClientHeight());
    const TPreviewLayout l = LayoutSheets(SheetSize(), FGrid, FHorzPages, FVertPages, client);
    // The layout is unscrolled; the scroll box has moved its content.
    const int sx = ScrollBox->HorzScrollBar()->Position();
    const int sy = ScrollBox->VertScrollBar()->Position();
    PagesPanel->SetBounds(l.PagesPanel.Left - sx, l.PagesPanel.Top - sy, l.PagesPanel.Width(),
                          l.PagesPanel.Height());
    // Bounded by both counts, so a layout with fewer rectangles than sheets does not index past
    // its end.
    for (int i = 0; i < FPagePanels && i < int(l.Sheets.size()); ++i)
      PagePanel(i)->SetBoundsRect(l.Sheets[size_t(i)]);
    ScrollBox->UpdateScrollBars();
    // An unchanged client size means the scroll bars settled, so the loop runs at most two rounds.
    if (client == TSize(ScrollBox->ClientWidth(), ScrollBox->ClientHeight())) break;
  }
  for (int i = 0; i < FPagePanels; ++i) PagePanel(i)->Invalidate();
}

void TVuPrinterPreviewDlg::ShowScaleInBox() {
  // Item -1 lets the box show free text, such as "63%" computed for a fitting mode, instead of a
  // list entry.
  ScaleCombo->SetItemIndex(-1);
  ScaleCombo->SetText(QStringLiteral("%1%").arg(FScale));
}

void TVuPrinterPreviewDlg::SetScale(int Value) { ApplyScale(Value, true); }

void TVuPrinterPreviewDlg::ApplyScale(int Value, bool AskGrid) {
  // The code treats values above zero as percentages and the rest as fitting modes; only a
  // repeated percentage outside the grid is skipped.
  if (Value > 0 && Value == FScale && !FGrid) {
    ShowScaleInBox();
    return;
  }
  // Default to the current grid, so a replay after a resize keeps it.
  int columns = FHorzPages, rows = FVertPages;
  if (Value == psMultiplePages && AskGrid) {
    TVuPreviewGridDlg grid(nullptr);
    if (!grid.Execute()) {
      // Cancelled: the box shows its previous choice and nothing else changes.
      ScaleCombo->SetItemIndex(FScaleIdx);
      if (FShown && PagesPanel->CanFocus()) PagesPanel->SetFocus();
      return;
    }
    columns = grid.Columns();
    rows = grid.Rows();
  }
  if (FGrid && Value != psMultiplePages) {
    SetPagePanelCount(1);
    FGrid = false;
    FHorzPages = FVertPages = 1;
  }
  TControlScrollBar* horz = ScrollBox->HorzScrollBar();
  TControlScrollBar* vert = ScrollBox->VertScrollBar();
  // Taken before the positions are reset below and restored at the end.
  const double fx = ScrollFraction(horz), fy = ScrollFraction(vert);
  // Stored before fitting so the resize handler can replay this request.
  FRealIdx = Value;
  TPreviewPage page;
  if (FPrinter) {
    page = {FPrinter->PageWidth(),   FPrinter->PageHeight(),  FPrinter->LeftMargin(),
            FPrinter->TopMargin(),   FPrinter->RightMargin(), FPrinter->BottomMargin()};
  }
  if (Value == psMultiplePages) {
    FGrid = true;
    FHorzPages = columns;
    FVertPages = rows;
    SetPagePanelCount(columns * rows);
    // Gives the new sheets consecutive page numbers and hides those past the last page.
    AssignPages();
  }
  // Layout subtracts the scroll positions, so zeroing them lets the new size be laid out
  // unscrolled.
  horz->SetPosition(0);
  vert->SetPosition(0);
  // A fitting mode is fitted again when the new sheet brought or took away
  // a scroll bar, which changes the room it is fitted into.
  for (int round = 0; round < 2; ++round) {
    const TSize client(ScrollBox->ClientWidth(), ScrollBox->ClientHeight());
    // The orientation comes from the platform's printer as it is set up now, not from the
    // document.
    FScale = FittingScale(Value, page, client, ::Printer()->Orientation() == poLandscape, columns, rows);
    Layout();
    // A percentage needs one round; a fitting mode is refitted only when the client size changed.
    if (Value > 0 || client == TSize(ScrollBox->ClientWidth(), ScrollBox->ClientHeight())) break;
  }
  ShowScaleInBox();
  horz->SetPosition(int(std::lround(fx * horz->MaxPosition())));
  // For example, fy 0.5 with a new maximum of 800 puts the vertical bar at 400.
  vert->SetPosition(int(std::lround(fy * vert->MaxPosition())));
}

void TVuPrinterPreviewDlg::ApplyScaleText() {
  const int item = ScaleCombo->ItemIndex();
  int request;
  if (item >= kFirstModeItem) {
    request = kModeOfItem[item - kFirstModeItem];
  } else {
    // A list item's own text is parsed too, for example "150%", just as typed text is.
    const String text = item >= 0 ? ScaleCombo->Items()->Get(item) : ScaleCombo->Text();
    const std::optional<int> parsed = ParseScaleText(text);
    if (!parsed) {
      // Unparseable text changes nothing; the box shows the scale in force again.
      ShowScaleInBox();
      return;
    }
    request = *parsed;
  }
  ApplyScale(request, true);
  // A cancelled grid leaves the previous choice in force.
  const bool cancelled = request == psMultiplePages && !FGrid;
  // Typed values (item -1) leave FScaleIdx alone, so a later cancel falls back to the last list
  // item chosen.
  if (item >= 0 && !cancelled) FScaleIdx = item;
}

void TVuPrinterPreviewDlg::SetPagePanelCount(int Count) {
  Count = std::max(1, Count);
  while (Panels.Count() < Count) {
    auto* p = new TVuPreviewPagePanel(this, this);
    p->SetParent(PagesPanel);
    Panels.Add(p);
  }
  // Removal is from the end, so MainPagePanel at index 0 survives.
  while (Panels.Count() > Count) {
    TVuPreviewPagePanel* p = PagePanel(Panels.Count() - 1);
    Panels.Delete(Panels.Count() - 1);
    delete p;
  }
  FPagePanels = Count;
  MainPagePanel->SetVisible(true);
}

void TVuPrinterPreviewDlg::AssignPages() {
  for (int i = 0; i < FPagePanels; ++i) {
    TVuPreviewPagePanel* p = PagePanel(i);
    p->SetPageNumber(FCurrentPage + i);
    // In the grid, sheets past the last page are hidden.
    p->SetVisible(i == 0 || FCurrentPage + i <= FTotalPages);
  }
}

// --- Pages ---------------------------------------------------------------------------------

void TVuPrinterPreviewDlg::SetCurrentPage(int Value) {
  // Kept within 1 to the page count; a document without pages stays at 1.
  Value = std::clamp(Value, 1, std::max(1, FTotalPages));
  // The early return also ends any change echoed back through the spin's OnChange when SetValue
  // below updates it.
  if (Value == FCurrentPage) return;
  FCurrentPage = Value;
  AssignPages();
  NextPageBtn->SetEnabled(Value < FTotalPages);
  PrevPageBtn->SetEnabled(Value > 1);
  PageSpin->SetValue(Value);
  for (int i = 0; i < FPagePanels; ++i) PagePanel(i)->Invalidate();
}

void TVuPrinterPreviewDlg::PaintPage(TVuPreviewPagePanel* Panel) {
  TCanvas* c = Panel->Canvas();
  const TRect client = Panel->ClientRect();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(clWhite);
  // Filled before the checks, so a sheet without a page shows blank white.
  c->FillRect(client);
  const int n = Panel->PageNumber();
  // Sheet numbers are 1-based; Page takes a 0-based index, hence n - 1.
  if (!FPrinter || n < 1 || n > FPrinter->PageCount()) return;
  TPreviewPage page{FPrinter->PageWidth(),  FPrinter->PageHeight(),  FPrinter->LeftMargin(),
                    FPrinter->TopMargin(),  FPrinter->RightMargin(), FPrinter->BottomMargin()};
  // PrintArea places the printable area between the margins at FScale inside the sheet, and the
  // metafile is stretched into it.
  c->StretchDraw(page.PrintArea({0, 0}, {client.Width(), client.Height()}, FScale),
                 FPrinter->Page(n - 1));
}

void TVuPrinterPreviewDlg::ScrollByLines(TScrollBox* Box, int Dx, int Dy) {
  TControlScrollBar* h = Box->HorzScrollBar();
  TControlScrollBar* v = Box->VertScrollBar();
  // Moves by whole increments; the scroll box's increments are 16, set in CreateControls.
  if (Dx) h->SetPosition(h->Position() + Dx * h->Increment());
  if (Dy) v->SetPosition(v->Position() + Dy * v->Increment());
}

void TVuPrinterPreviewDlg::PagesPanelKeyDown(Word& Key) {
  switch (Key) {
    case VK_PRIOR: SetCurrentPage(FCurrentPage - 1); break;
    case VK_NEXT: SetCurrentPage(FCurrentPage + 1); break;
    // End goes to the last page; Home is not handled.
    case VK_END: SetCurrentPage(FTotalPages); break;
    case VK_LEFT: ScrollByLines(ScrollBox, -1, 0); break;
    case VK_RIGHT: ScrollByLines(ScrollBox, 1, 0); break;
    case VK_UP: ScrollByLines(ScrollBox, 0, -1); break;
    case VK_DOWN: ScrollByLines(ScrollBox, 0, 1); break;
    default: return;
  }
  // Clearing the key marks it handled only for the keys listed above.
  Key = 0;
}

// --- Commands ----------------------------------------------------------------------------------

void TVuPrinterPreviewDlg::Guarded(const std::function<void()>& Command) {
  try {
    Command();
  } catch (const Exception& e) {
    Application->ShowException(e);
  }
}

void TVuPrinterPreviewDlg::PrintSetupClick() {
  // A new set-up needs a new document: the caller builds it again.
  if (PrinterSetupDialog->Execute()) SetModalResult(mrAbort);
}

void TVuPrinterPreviewDlg::PrintClick() {
  if (!FPrinter) return;
  PrintDialog->SetMinPage(1);
  PrintDialog->SetMaxPage(std::max(1, FTotalPages));
  PrintDialog->SetFromPage(1);
  // The dialog offers the whole document by default.
  PrintDialog->SetToPage(std::max(1, FTotalPages));
  if (!PrintDialog->Execute()) return;
  int from = 1, to = FTotalPages;
  if (PrintDialog->PrintRange() == prPageNums) {
    from = std::max(1, PrintDialog->FromPage());
    // For example, with 5 pages, a range of 3 to 9 becomes 3 to 5, and 7 to 9 becomes 7 to 5,
    // which fails below.
    to = PrintDialog->ToPage() < 1 || PrintDialog->ToPage() > FTotalPages ? FTotalPages
                                                                            : PrintDialog->ToPage();
  }
  // The error reports the range as entered; Guarded shows it to the user.
  if (from > to)
    throw EPrinterError(QStringLiteral("Nothing to print: the document has %1 page(s), and the "
                                       "range asks for pages %2 to %3")
                            .arg(FTotalPages)
                            .arg(PrintDialog->FromPage())
                            .arg(PrintDialog->ToPage()));
  FPrinter->PrintPages(from, to);
}

void TVuPrinterPreviewDlg::SaveClick() {
  // Nothing to save when the current page does not exist, for example page 1 of an empty document.
  if (!FPrinter || FCurrentPage > FPrinter->PageCount()) return;
  if (!SaveDialog->Execute()) return;
  bool allowed = true;
  // The handler may set allowed to false to stop the save.
  if (OnBeforeSave) OnBeforeSave(SaveDialog->FileName(), allowed);
  if (allowed) FPrinter->SavePage(SaveDialog->FileName(), FCurrentPage - 1);
}

void TVuPrinterPreviewDlg::ChooseItemAndApply(int ItemIndex) {
  ScaleCombo->SetItemIndex(ItemIndex);
  // Goes through the same path as a user's selection, so FScaleIdx is updated as well.
  ApplyScaleText();
  if (FShown && PagesPanel->CanFocus()) PagesPanel->SetFocus();
}

void TVuPrinterPreviewDlg::OnePageClick() { ChooseItemAndApply(kHundredItem); }
void TVuPrinterPreviewDlg::MultipageClick() { ChooseItemAndApply(kMultiplePagesItem); }
