/*
 * Implements the tree printer component: its stored properties, guarded setters, tree lifetime
 * tracking, optional event hooks and Print. Print builds a hidden copy of the tree from the
 * settings unless PrintAsIs is set, opens the page printer's document if none is open, fills a
 * print setup and a print view from the settings, and hands both to a TTreePrintJob. A scope guard
 * frees the copy, clears the printing flag and closes only a document that Print itself opened.
 */
#include "printing/VuXTreePrinter.h"

#include "platform/controls/StdTypes.h"
#include "platform/core/Filer.h"
#include "platform/core/Reader.h"
#include "platform/core/ScopeEnd.h"
#include "platform/core/TypInfo.h"
#include "platform/graphics/Font.h"
#include "printing/TreePrintCopy.h"
#include "printing/TreePrintJob.h"
#include "printing/TreePrintView.h"
#include "tree/VuXTree.h"

const TTypeInfo* TypeInfoOf_TPNLayout() {
  static const TTypeInfo* t = RegisterEnumType(QStringLiteral("TPNLayout"), {"plTop", "plBottom"});
  return t;
}

VU_IMPLEMENT_CLASS(TVuXTreePrinter, TVuControlPrinter, b) {
  using T = TVuXTreePrinter;
  b.Obj("Tree", TCustomVuXTree::StaticClassInfo(), &T::Tree, &T::SetTree);
  b.Bool("PrintAsIs", &T::PrintAsIs, &T::SetPrintAsIs, 0);
  b.Obj("TreePrintSettings", TVuXTreePrintSettings::StaticClassInfo(), &T::TreePrintSettings,
        &T::SetTreePrintSettings);
  b.Obj("HeaderPrintSettings", TVuXHeaderPrintSettings::StaticClassInfo(), &T::HeaderPrintSettings,
        &T::SetHeaderPrintSettings);
  b.Bool("ShowPageNumbers", &T::ShowPageNumbers, &T::SetShowPageNumbers, 1);
  b.Enum("PageNumbersLayout", TypeInfoOf_TPNLayout(), &T::PageNumbersLayout, &T::SetPageNumbersLayout,
         plTop);
  b.Str("PageNumbersText", &T::PageNumbersText, &T::SetPageNumbersText);
  b.Enum("PageNumbersAlignment", TypeInfoOf_TAlignment(), &T::PageNumbersAlignment,
         &T::SetPageNumbersAlignment, taCenter);
  b.Str("Caption", &T::Caption, &T::SetCaption);
}

// Passing this makes both settings objects consult this printer's page printer when they decide
// whether they may change.
TVuXTreePrinter::TVuXTreePrinter(TComponent* AOwner)
    : TVuControlPrinter(AOwner),
      FTreePrintSettings(std::make_unique<TVuXTreePrintSettings>(this)),
      FHeaderPrintSettings(std::make_unique<TVuXHeaderPrintSettings>(this)) {}

TVuXTreePrinter::~TVuXTreePrinter() {
  // Ends the registration made in SetTree so the tree does not notify a destroyed printer.
  if (FTree) FTree->RemoveFreeNotification(this);
}

void TVuXTreePrinter::CheckNotPrinting() const {
  if (Printer() && Printer()->Active()) throw EPrinterError(SCantChangeProperties);
}

void TVuXTreePrinter::SetTree(TCustomVuXTree* Value) {
  if (FTree == Value) return;
  // This check uses its own message rather than CheckNotPrinting's.
  if (Printer() && Printer()->Active()) throw EPrinterError(SCantChangeTree);
  if (FTree) FTree->RemoveFreeNotification(this);
  FTree = Value;
  // Registering for free notification lets Notification clear FTree when the tree is destroyed
  // first.
  if (FTree) FTree->FreeNotification(this);
}

void TVuXTreePrinter::SetPrintAsIs(bool Value) {
  if (FPrintAsIs == Value) return;
  CheckNotPrinting();
  FPrintAsIs = Value;
}

void TVuXTreePrinter::SetTreePrintSettings(TVuXTreePrintSettings* Value) {
  CheckNotPrinting();
  // A null value is ignored; the owned settings object is never replaced, only overwritten by
  // value.
  if (Value) FTreePrintSettings->Assign(Value);
}

void TVuXTreePrinter::SetHeaderPrintSettings(TVuXHeaderPrintSettings* Value) {
  CheckNotPrinting();
  if (Value) FHeaderPrintSettings->Assign(Value);
}

void TVuXTreePrinter::Notification(TComponent* AComponent, TOperation Operation) {
  // The base class handles its own references first; only the removal of the assigned tree clears
  // FTree.
  TVuControlPrinter::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FTree) FTree = nullptr;
}

void TVuXTreePrinter::DefineProperties(TFiler* Filer) {
  TVuControlPrinter::DefineProperties(Filer);
  Filer->DefineProperty(
      QStringLiteral("PageNambersLayout"),
      [this](TReader& Reader) {
        const String ident = Reader.ReadIdent();
        // Identifiers are matched case-insensitively; any other identifier leaves the layout
        // unchanged, and no writer is given, so the old name is only read, never written.
        if (ident.compare(QStringLiteral("plBottom"), Qt::CaseInsensitive) == 0) FPageNumbersLayout = plBottom;
        else if (ident.compare(QStringLiteral("plTop"), Qt::CaseInsensitive) == 0) FPageNumbersLayout = plTop;
      },
      nullptr, false);
}

// --- Events -------------------------------------------------------------------------------------

void TVuXTreePrinter::DoBeforePage(int PageNumber) {
  if (OnBeforePage) OnBeforePage(this, PageNumber);
}
void TVuXTreePrinter::DoAfterPage(int PageNumber) {
  if (OnAfterPage) OnAfterPage(this, PageNumber);
}
void TVuXTreePrinter::DoItemPrinting(TVuXTreeItem* Item, bool& Print) {
  // Print is passed by reference so a handler can set it to false for this item.
  if (OnItemPrinting) OnItemPrinting(this, Item, Print);
}
void TVuXTreePrinter::DoSectionPrinting(TVuHeaderSection* Section, bool& Print) {
  if (OnSectionPrinting) OnSectionPrinting(this, Section, Print);
}
void TVuXTreePrinter::DoDrawPageNumber(String& Text, int PageNumber) {
  if (OnDrawPageNumber) OnDrawPageNumber(this, Text, PageNumber);
}
void TVuXTreePrinter::DoDrawCaption(String& Text, int PageNumber, TRect& Rec) {
  if (OnDrawCaption) OnDrawCaption(this, Text, PageNumber, Rec);
}

// --- Printing -----------------------------------------------------------------------------------

std::unique_ptr<TVuXTreePrintView> TVuXTreePrinter::CreatePrintView(TCustomVuXTree* Tree,
                                                                    const TVuXTreePrintLook& Look) {
  return std::make_unique<TVuXTreePrintView>(Tree, Look);
}

TVuXTreePrintLook TVuXTreePrinter::LookFor(TCustomVuXTree* Printed) const {
  TVuXTreePrintLook look;
  // With PrintAsIs a default-constructed look is returned and none of the settings apply.
  if (FPrintAsIs) return look;
  const TVuXTreePrintSettings& t = *FTreePrintSettings;
  const TVuXHeaderPrintSettings& h = *FHeaderPrintSettings;
  look.Striped = t.StripedItems();
  look.StripedEvenColor = t.StripedEvenColor();
  look.StripedOddColor = t.StripedOddColor();
  look.HorzLinesColor = t.HorzDivLinesColor();
  look.VertLinesColor = t.VertDivLinesColor();
  look.HeaderColor = h.Color();
  look.HeaderFlat = h.HeaderPrintOptions().Contains(hpoFlat);
  look.HeaderWrapCaptions = h.HeaderPrintOptions().Contains(hpoWrapCaptions);
  // The look gets its own font copy, so later changes to the header settings do not reach a view
  // already built.
  look.HeaderFont = std::make_shared<TFont>();
  look.HeaderFont->Assign(h.Font());
  look.HeaderHeight = h.Height();
  (void)Printed;
  return look;
}

void TVuXTreePrinter::Print() {
  // A missing tree is checked before the page printer, so it throws even when no page printer is
  // set.
  if (!FTree) throw EVuXTreePrinterError(SNoTreeAssigned);
  TVuPrinter* pages = Printer();
  // A call made while Print is already running, or without a page printer, returns without
  // printing.
  if (!pages || FPrinting) return;
  FPrinting = true;
  std::unique_ptr<TTreePrintCopy> copy;
  bool opened = false;
  // Whatever happens, the copy goes, a document opened here is closed and
  // the printing flag is cleared.
  struct TCleanup {
    TVuXTreePrinter* Self;
    TVuPrinter* Pages;
    bool& Opened;
    std::unique_ptr<TTreePrintCopy>& Copy;
    ~TCleanup() noexcept(false) {
      Copy.reset();
      Self->FPrinting = false;
      if (Opened) EndOfScope([this] { Pages->EndDoc(); });
    }
  } cleanup{this, pages, opened, copy};

  TCustomVuXTree* printed = FTree;
  if (!FPrintAsIs) {
    copy = std::make_unique<TTreePrintCopy>(FTree, *FTreePrintSettings, *FHeaderPrintSettings);
    printed = copy->Tree();
  }
  // With PrintAsIs this deselects the items of the user's own tree, not a copy.
  printed->DeselectAll(false);
  if (!pages->Active()) {
    pages->BeginDoc();
    opened = true;
  }
  TTreePrintSetup setup;
  setup.AsIs = FPrintAsIs;
  setup.Scale = FTreePrintSettings->Scale();
  setup.Options = FTreePrintSettings->TreePrintOptions();
  setup.HeaderOnEveryPage = FHeaderPrintSettings->HeaderPrintOptions().Contains(hpoPrintOnEveryPage);
  // With PrintAsIs the tree's own font is used and the settings' font is ignored.
  setup.Font = FPrintAsIs ? FTree->Font() : FTreePrintSettings->Font();
  if (copy) {
    // Only the copy is resized to the scaled page, so a tree printed as it is keeps its on-screen
    // bounds.
    const TSize page = LogicalPageSize(pages->PageWidth(), pages->PageHeight(), setup.Scale);
    printed->SetBounds(0, 0, page.cx, page.cy);
    const TVuXTreePrintSettings* settings = FTreePrintSettings.get();
    // The lambda keeps a pointer, not a copy, so it reads the settings as they are when the job
    // calls it.
    setup.PrepareItem = [settings](TVuXTreeItem* Item) { ApplyStyleUse(Item, *settings); };
  }
  std::unique_ptr<TVuXTreePrintView> view = CreatePrintView(printed, LookFor(printed));
  TTreePrintJob job(*this, *pages, *printed, *view, std::move(setup));
  job.Run();
}
