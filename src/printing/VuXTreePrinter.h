#pragma once
// TVuXTreePrinter: renders a tree onto the pages of a page printer: an
// optional caption and page number on every page, the header on the first
// or every page, then the items row by row in the order of the tree's flat
// list, a new page whenever the next row does not fit. Only rows are
// paginated: what lies right of the page's width is not printed.
//
// With PrintAsIs the tree prints as it looks; otherwise a hidden copy of the
// tree takes the print settings (lines, buttons, images, stripes, fonts,
// styles, header look) and is printed instead.
//
// Call flow of Print: prepare the copy (TreePrintCopy.cpp) -> open the
// document unless one is open -> TTreePrintJob (TreePrintJob.cpp) walks the
// items, asking the print view (TreePrintView.h) for row heights and row and
// header painting -> close what was opened here, free the copy.

#include "platform/core/Types.h"
#include "printing/VuPrinter.h"
#include "printing/VuXTreePrintSettings.h"

#include <functional>
#include <memory>

class TCustomVuXTree;
class TVuXTreeItem;
class TVuHeaderSection;
class TVuXTreePrintView;
struct TVuXTreePrintLook;

VU_DECLARE_EXCEPTION(EVuXTreePrinterError, Exception)

inline const String SNoTreeAssigned = QStringLiteral("No tree assigned to VuTreePrinter");
inline const String SCantChangeTree = QStringLiteral("Can't change tree object while printing");

enum TPNLayout { plTop, plBottom };
const TTypeInfo* TypeInfoOf_TPNLayout();

using TVuXPrintTreeItemEvent = std::function<void(TObject* Sender, TVuXTreeItem* Item, bool& Print)>;
using TVuXPrintHeaderSectionEvent =
    std::function<void(TObject* Sender, TVuHeaderSection* Section, bool& Print)>;
using TDrawPageNumberEvent = std::function<void(TObject* Sender, String& Text, int PageNumber)>;
using TDrawPageCaptionEvent =
    std::function<void(TObject* Sender, String& Text, int PageNumber, TRect& Rec)>;

class TVuXTreePrinter : public TVuControlPrinter {
  VU_CLASS(TVuXTreePrinter)
 public:
  explicit TVuXTreePrinter(TComponent* AOwner);
  ~TVuXTreePrinter() override;

  // Prints the whole tree onto the page printer's pages. Without a page
  // printer nothing happens; without a tree EVuXTreePrinterError.
  void Print();
  // True only while Print runs.
  bool Printing() const { return FPrinting; }

  TCustomVuXTree* Tree() const { return FTree; }
  void SetTree(TCustomVuXTree* Value);
  bool PrintAsIs() const { return FPrintAsIs; }
  void SetPrintAsIs(bool Value);
  TVuXTreePrintSettings* TreePrintSettings() const { return FTreePrintSettings.get(); }
  void SetTreePrintSettings(TVuXTreePrintSettings* Value);
  TVuXHeaderPrintSettings* HeaderPrintSettings() const { return FHeaderPrintSettings.get(); }
  void SetHeaderPrintSettings(TVuXHeaderPrintSettings* Value);
  bool ShowPageNumbers() const { return FShowPageNumbers; }
  void SetShowPageNumbers(bool Value) { FShowPageNumbers = Value; }
  TPNLayout PageNumbersLayout() const { return FPageNumbersLayout; }
  void SetPageNumbersLayout(TPNLayout Value) { FPageNumbersLayout = Value; }
  const String& PageNumbersText() const { return FPageNumbersText; }
  void SetPageNumbersText(const String& Value) { FPageNumbersText = Value; }
  TAlignment PageNumbersAlignment() const { return FPageNumbersAlignment; }
  void SetPageNumbersAlignment(TAlignment Value) { FPageNumbersAlignment = Value; }
  // Printed at the top of every page; plain text, or HTML after "<html>".
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value) { FCaption = Value; }

  // Page events carry 0-based page numbers.
  TPageEvent OnBeforePage, OnAfterPage;
  TVuXPrintTreeItemEvent OnItemPrinting;
  TVuXPrintHeaderSectionEvent OnSectionPrinting;
  TDrawPageNumberEvent OnDrawPageNumber;
  TDrawPageCaptionEvent OnDrawCaption;

  // --- Used by the print job ---------------------------------------------------------------
  virtual void DoBeforePage(int PageNumber);
  virtual void DoAfterPage(int PageNumber);
  virtual void DoItemPrinting(TVuXTreeItem* Item, bool& Print);
  virtual void DoSectionPrinting(TVuHeaderSection* Section, bool& Print);
  virtual void DoDrawPageNumber(String& Text, int PageNumber);
  virtual void DoDrawCaption(String& Text, int PageNumber, TRect& Rec);

 protected:
  // The painting the job uses for a tree: the seam where the view's layout
  // and painting plug in.
  virtual std::unique_ptr<TVuXTreePrintView> CreatePrintView(TCustomVuXTree* Tree,
                                                             const TVuXTreePrintLook& Look);
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Older forms stored the page number place as "PageNambersLayout".
  void DefineProperties(TFiler* Filer) override;

 private:
  void CheckNotPrinting() const;
  // The look of the tree as it is (PrintAsIs) or as the settings make it.
  TVuXTreePrintLook LookFor(TCustomVuXTree* Printed) const;

  TCustomVuXTree* FTree = nullptr;
  bool FPrintAsIs = false;
  std::unique_ptr<TVuXTreePrintSettings> FTreePrintSettings;
  std::unique_ptr<TVuXHeaderPrintSettings> FHeaderPrintSettings;
  bool FShowPageNumbers = true;
  TPNLayout FPageNumbersLayout = plTop;
  String FPageNumbersText = QStringLiteral("Page ");
  TAlignment FPageNumbersAlignment = taCenter;
  String FCaption;
  bool FPrinting = false;
};
