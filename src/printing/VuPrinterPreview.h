#pragma once
// TVuPrinterPreviewDlg: the modal window that shows the pages of a page
// printer's last document as white sheets on grey, one page or a grid of
// pages at a chosen scale, with page navigation, printing of a page range,
// printer set-up and saving the current page as an enhanced metafile.
//
// Call flow: TVuPrinter::Preview -> SetData (page count, page 1) -> Execute
// (modal). Showing, resizing the scroll box and every scale change run
// Layout, which places the pages panel and the sheets; each sheet is a
// TVuPreviewPagePanel that paints its page through PaintPage. A scale
// request is a percentage or a fitting mode (PreviewGeometry.h); the last
// request is applied again when the window's size changes, so fitting modes
// follow the window.

#include "containers/PyxObjectList.h"
#include "platform/controls/Form.h"
#include "platform/controls/Panels.h"
#include "printing/PreviewGeometry.h"

#include <functional>

class TToolBar;
class TToolButton;
class TComboBox;
class TSpinEdit;
class TScrollBox;
class TStatusBar;
class TPrintDialog;
class TPrinterSetupDialog;
class TSaveDialog;
class TImageList;
class TVuHook;
class TVuPrinter;
class TVuPrinterPreviewDlg;

// One sheet of the preview: shows the page whose 1-based number it holds.
class TVuPreviewPagePanel : public TCustomPanel {
 public:
  TVuPreviewPagePanel(TComponent* AOwner, TVuPrinterPreviewDlg* Dialog);
  int PageNumber() const { return FPageNumber; }
  void SetPageNumber(int Value);

 protected:
  void Paint() override;

 private:
  TVuPrinterPreviewDlg* FDialog;
  int FPageNumber = 0;
};

// A flat button without a window that shows its caption (the "Close" button).
class TVuFlatButton : public TGraphicControl {
 public:
  explicit TVuFlatButton(TComponent* AOwner);
  // A user's click (a press and release on the button): OnClick.
  void Click() override { TGraphicControl::Click(); }

 protected:
  void Paint() override;
};

class TVuPrinterPreviewDlg : public TForm {
  VU_CLASS(TVuPrinterPreviewDlg)
 public:
  explicit TVuPrinterPreviewDlg(TComponent* AOwner);
  ~TVuPrinterPreviewDlg() override;

  // Takes the document of a page printer and goes to page 1.
  void SetData(TVuPrinter* Printer);
  // Shows the window modally and returns its modal result: mrCancel when
  // closed, mrAbort when the printer set-up changed (the document should be
  // made again). With ExecuteHook set the hook acts as the user inside the
  // modal loop.
  TModalResult Execute();
  static std::function<void(TVuPrinterPreviewDlg* Dialog)> ExecuteHook;

  // --- The controls, named as on the form (owned by it) -------------------------------
  TToolBar* Toolbar;
  TToolButton* PrintSetupBtn;
  TToolButton* PrintBtn;
  TToolButton* SaveBtn;
  TToolButton* OnePageBtn;
  TToolButton* MultipageBtn;
  TComboBox* ScaleCombo;
  TToolButton* PrevPageBtn;
  TSpinEdit* PageSpin;
  TToolButton* NextPageBtn;
  TVuFlatButton* CloseBtn;
  TScrollBox* ScrollBox;
  TPanel* PagesPanel;
  TVuPreviewPagePanel* MainPagePanel;
  TStatusBar* StatusBar;
  TPrintDialog* PrintDialog;
  TPrinterSetupDialog* PrinterSetupDialog;
  TSaveDialog* SaveDialog;

  // --- State ------------------------------------------------------------------------------
  TVuPrinter* PagePrinter() const { return FPrinter; }
  // The scale in percent the sheets are shown at.
  int Scale() const { return FScale; }
  // The last scale requested: a percentage or a fitting mode (ps...).
  int RealIdx() const { return FRealIdx; }
  int CurrentPage() const { return FCurrentPage; }
  int TotalPages() const { return FTotalPages; }
  // Sheets in use (1, or columns x rows of the grid).
  int PagePanels() const { return FPagePanels; }
  int HorzPages() const { return FHorzPages; }
  int VertPages() const { return FVertPages; }
  TVuPreviewPagePanel* PagePanel(int Index) const;
  // The size of one sheet at the current scale.
  TSize SheetSize() const;

  // Applies a scale request (a percentage or a fitting mode); nothing when
  // it is the one in force.
  void SetScale(int Value);
  // Shows page Value (1-based, kept within the document) on the first sheet.
  void SetCurrentPage(int Value);
  // Asked before a page is saved; may refuse.
  std::function<void(const String& FileName, bool& Allowed)> OnBeforeSave;

  // Paints a sheet: white, and its page stretched between the margins.
  void PaintPage(TVuPreviewPagePanel* Panel);

 protected:
  void DoShow() override;

 private:
  void CreateControls();
  void CreateToolbar();
  TToolButton* AddToolButton(int ImageIndex, const char* Hint);
  void AddDivider();
  void ArrangeToolbar();
  // Places the pages panel and the sheets for the current scale and grid.
  void Layout();
  // Applies Value; AskGrid: the multiple-pages mode asks for its grid (a
  // request made again after a resize keeps the grid it has).
  void ApplyScale(int Value, bool AskGrid);
  void SetPagePanelCount(int Count);
  void AssignPages();
  void ShowScaleInBox();
  // The scale box's text (or chosen item) as a request.
  void ApplyScaleText();
  void PagesPanelKeyDown(Word& Key);
  void ScrollByLines(TScrollBox* Box, int Dx, int Dy);
  // Runs a command; an error is shown to the user, not passed on.
  void Guarded(const std::function<void()>& Command);

  void PrintSetupClick();
  void PrintClick();
  void SaveClick();
  void OnePageClick();
  void MultipageClick();
  void ChooseItemAndApply(int ItemIndex);

  TVuPrinter* FPrinter = nullptr;
  TImageList* FGlyphs = nullptr;
  TVuHook* FPagesHook = nullptr;
  TVuHook* FScrollHook = nullptr;
  int FScale = 100;
  int FRealIdx = 100;
  int FScaleIdx = 3;
  int FCurrentPage = 0;
  int FTotalPages = 0;
  TPyxObjectList Panels;  // the sheets, MainPagePanel first (owned by the form)
  int FPagePanels = 1;
  int FHorzPages = 1, FVertPages = 1;
  bool FGrid = false;
  bool FShown = false;
};

// The pictures of the preview's tool buttons, in the order of the buttons.
enum TPreviewGlyph { pgPrintSetup, pgPrint, pgSave, pgOnePage, pgMultiplePages, pgPrevPage, pgNextPage };
void MakePreviewGlyphs(TImageList* Images);
