/*
 * Builds the demonstration's main window in code: actions, a menu, a tool bar, a status bar, an
 * explorer bar of link lists on the left and a form display that shows one of twelve page forms or
 * the introduction text. The constructor's order matters: the menu and tool bar find actions by
 * name, and BuildPages binds the link views made by BuildExplorer to the display. On creation the
 * page classes are registered, a style file is loaded into the data module's shared style manager
 * and the introduction is shown. The style actions reload that manager later, checking each file
 * in a scratch manager first.
 */
#include "d_PyxVuXTree.h"

#include "controls/VuExplorerBar.h"
#include "controls/VuHTMLContainer.h"
#include "controls/VuHTMLView.h"
#include "controls/VuStyleMan.h"
#include "d_PyxVuXTree_Calc.h"
#include "d_PyxVuXTree_Controls.h"
#include "d_PyxVuXTree_Dm.h"
#include "d_PyxVuXTree_Filtering.h"
#include "d_PyxVuXTree_FixedRows.h"
#include "d_PyxVuXTree_Images.h"
#include "d_PyxVuXTree_InplaceEdit.h"
#include "d_PyxVuXTree_MHeader.h"
#include "d_PyxVuXTree_MergedCells.h"
#include "d_PyxVuXTree_QuickFind.h"
#include "d_PyxVuXTree_Sorting.h"
#include "d_PyxVuXTree_Styles.h"
#include "d_PyxVuXTree_Virtuality.h"
#include "pages/VuFormContainer.h"
#include "pages/VuFormDisplay.h"
#include "platform/controls/ActnList.h"
#include "platform/controls/Application.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Menus.h"
#include "platform/controls/Panels.h"
#include "platform/controls/Splitter.h"
#include "platform/controls/StatusBar.h"
#include "platform/controls/ThemeModes.h"
#include "platform/controls/ToolBar.h"
#include "platform/core/Streams.h"
#include "platform/core/TypInfo.h"
#include "platform/graphics/ImageList.h"
#include "tree/VuXTree.h"

#include <algorithm>

VU_IMPLEMENT_CLASS(TfrmPyxVuXTree, TForm, b) {}

TfrmPyxVuXTree* frmPyxVuXTree = nullptr;

namespace {

// The start colour of the tool bar's and the display's gradient.
const TColor DemoGradientStart = TColor(0xD8C8B1);

// The href IntroText matches the form list entry that BuildPages adds after the pages.
const char* const GeneralText =
    "<br><br>\r\n<b>\r\n<a href=\"IntroText\">Introduction</a><br>\r\n<a "
    "href=\"frmPyxVUXTree_QuickFind\">Quick Find Tree</a>\r\n</b>";

const char* const TechniquesText =
    "<p>Here you can find samples of programming techniques for working with core VuXTree features:</p>\r\n"
    "<ul>\r\n"
    "<li><a href=\"frmPyxVUXTree_Calc\">Calculations</a></li>\r\n"
    "<li><a href=\"frmPyxVUXTree_Controls\">Controls</a></li>\r\n"
    "<li><a href=\"frmPyxVUXTree_FixedRows\">Fixed columns & rows</a></li>\r\n"
    "<li><a href=\"frmPyxVUXTree_Filtering\">Filtering</a></li>\r\n"
    "<li><a href=\"frmPyxVUXTree_InplaceEdit\">Inplace editors</a></li>\r\n"
    "<li><a href=\"frmPyxVUXTree_MergedCells\">Merging cells</a></li>\r\n"
    "<li><a href=\"frmPyxVUXTree_MHeader\">Multiline headers</a></li>\r\n"
    "<li><a href=\"frmPyxVUXTree_Sorting\">Sorting</a></li>\r\n"
    "<li><a href=\"frmPyxVUXTree_Images\">Using images</a></li>\r\n"
    "<li><a href=\"frmPyxVUXTree_Styles\">Using cell styles</a></li>\r\n"
    "<li><a href=\"frmPyxVUXTree_Virtuality\">Virtual tree</a></li>\r\n"
    "</ul>";

const char* const IntroText =
    "<p> <p>\r\n<b><FONT SIZE=\"20\">Welcome to the TVuXTree Megademo!</FONT><b><br>\r\n<p><b>VuXTree</b> is a "
    "vastly enhanced version of the well-known TVuTree component.</p>\r\n<p>The most notable enhancements "
    "are:</p>\r\n<p>\r\n<ul>\r\n<li>independent item cells;</li>\r\n<li>cascading styles;</li>\r\n<li>cell "
    "joining;</li>\r\n<li>rectangular range and random cell selection;</li>\r\n<li>fixed top and bottom "
    "rows;</li>\r\n<li>multiline header with independent cells;</li>\r\n<li>adjustable gutter "
    "column.</li>\r\n</ul>\r\n</p><br>\r\n<p>In order to provide you a quick way to find suitable properties, "
    "events or methods\r\n we set up a <b>quick find tree</b>.</p><p>In addition several new features are "
    "demonstrated in the <b>Programming techniques</b> section.</p><p>Click on the left explorer bar to select "
    "your option.</p>\r\n";

// The pages in the container's order: form name and class name.
const struct {
  // Entry i becomes index i of the form container's list, so these twelve take 0 to 11.
  const char* Name;
  // Class names match the classes RegisterPageClasses registers, spelling included.
  const char* Class;
} Pages[] = {{"frmPyxVuXTree_Virtuality", "TfrmPyxVuXTree_Virtuality"},
             {"frmPyxVuXTree_MergedCells", "TfrmPyxVuXTree_MergedCells"},
             {"frmPyxVuXTree_FixedRows", "TfrmPyxVUXTree_FixedRows"},
             {"frmPyxVuXTree_MHeader", "TfrmPyxVuXTree_MHeader"},
             {"frmPyxVuXTree_QuickFind", "TfrmPyxVuXTree_QuickFind"},
             {"frmPyxVuXTree_Calc", "TfrmPyxVuXTree_Calc"},
             {"frmPyxVuXTree_Sorting", "TfrmPyxVuXTRee_Sorting"},
             {"frmPyxVuXTree_Images", "TfrmPyxVuXTree_Images"},
             {"frmPyxVuXTree_Controls", "TfrmPyxVuXTree_Controls"},
             {"frmPyxVuXTree_InplaceEdit", "TfrmPyxVuXTree_InplaceEdit"},
             {"frmPyxVuXTree_Filtering", "TfrmPyxVuXTree_Filtering"},
             {"frmPyxVuXTree_Styles", "TfrmPyxVuXTree_Styles"}};

// The actions: name, category, caption, hint, image, tag, visible.
const struct {
  const char* Name;
  const char* Category;
  const char* Caption;
  const char* Hint;
  // An index into the tool bar's 24 x 24 list, whose order is print preview 0, print 1, exit 2; -1
  // shows no picture.
  int Image;
  // For the style actions the tag indexes StyleFiles; other actions keep 0.
  int Tag;
  // Actions with false stay hidden, as do the menu items that take them.
  bool Visible;
} Actions[] = {{"actExportToXML", "File", "XML", "", -1, 0, false},
               {"actExportToHTML", "File", "HTML", "", -1, 0, false},
               {"actExportToCVS", "File", "CVS", "", -1, 0, false},
               {"actExit", "File", "Exit", "Close VuXtree demo", 2, 0, true},
               {"actPageSetup", "File", "Page setup", "", -1, 0, false},
               {"actPrintPreview", "File", "Print preview...", "Print preview current vuxtree", 0, 0, true},
               {"actPrint", "File", "Print...", "Print current vuxtree without preview", 1, 0, true},
               {"actStyleBG", "Options", "Blue gradient", "", -1, 1, true},
               {"actStyleSG", "Options", "Silver gradient", "", -1, 0, true},
               {"actStyleFG", "Options", "Flat green", "", -1, 2, true},
               {"actStyleXP", "Options", "XP themed", "", -1, 3, true}};

// Indexed by a style action's tag: actStyleSG 0, actStyleBG 1, actStyleFG 2, actStyleXP 3.
const char* const StyleFiles[] = {"SilverGradient.vus", "BlueGradient.vus", "FlatGreen.vus", "XP.vus"};

// Makes a borderless, transparent HTML view that fills its explorer group and shows Text in navy;
// Owner owns it, Parent only lays it out.
TVuHTMLView* LinkView(TComponent* Owner, TWinControl* Parent, const char* Name, const char* Text) {
  auto* V = new TVuHTMLView(Owner);
  V->SetName(QString::fromLatin1(Name));
  V->SetParent(Parent);
  V->SetAlign(alClient);
  V->SetBorderStyle(bsNone);
  V->SetTransparent(true);
  V->SetWordWrap(true);
  V->Font()->SetName(QStringLiteral("Segoe UI"));
  V->Font()->SetHeight(-13);
  V->Font()->SetColor(clNavy);
  V->SetCaption(QString::fromLatin1(Text));
  return V;
}

}  // namespace

TfrmPyxVuXTree::TfrmPyxVuXTree(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("frmPyxVuXTree"));
  SetCaption(QStringLiteral("Pyx Vuset VuXTree demo"));
  SetClientSize(942, 635);
  SetPosition(poScreenCenter);
  SetColor(clBtnFace);
  Font()->SetName(QStringLiteral("Segoe UI"));
  Font()->SetHeight(-11);
  // Actions come first: BuildMenu and BuildToolBar look them up by name through Action.
  BuildActions();
  BuildMenu();
  BuildToolBar();
  FStatusBar = new TStatusBar(this);
  FStatusBar->SetName(QStringLiteral("VuStatusBar1"));
  FStatusBar->SetParent(this);
  FStatusBar->SetAlign(alBottom);
  FStatusBar->SetHeight(19);
  FStatusBar->Font()->SetColor(clNavy);
  FStatusBar->SetSimplePanel(true);
  // BuildExplorer must run before BuildPages, which hands FGeneralLinks and FTechniqueLinks the
  // form display.
  BuildExplorer();
  BuildPages();
  // FormCreate runs later, once the whole window is built, since it activates a page and loads a
  // style.
  OnCreate = [this](TObject* S) { FormCreate(S); };
}

void TfrmPyxVuXTree::BuildActions() {
  FActions = new TActionList(this);
  FActions->SetName(QStringLiteral("ActionList1"));
  for (const auto& A : Actions) {
    // Each action is owned by the form and named from the table, which is what lets Action find it
    // with FindComponent.
    auto* Act = new TAction(this);
    Act->SetName(QString::fromLatin1(A.Name));
    Act->SetActionList(FActions);
    Act->SetCategory(QString::fromLatin1(A.Category));
    Act->SetCaption(QString::fromLatin1(A.Caption));
    Act->SetHint(QString::fromLatin1(A.Hint));
    Act->SetImageIndex(A.Image);
    Act->SetTag(A.Tag);
    Act->SetVisible(A.Visible);
  }
  // A name missing from the Actions table gives nullptr here, so the names hooked up must match
  // the table.
  Action(QStringLiteral("actExit"))->OnExecute = [this](TObject* S) { actExitExecute(S); };
  for (const char* Name : {"actPrintPreview", "actPrint"})
    Action(QString::fromLatin1(Name))->OnUpdate = [this](TObject* S) { actPrintUpdate(S); };
  for (const char* Name : {"actStyleBG", "actStyleSG", "actStyleFG", "actStyleXP"})
    Action(QString::fromLatin1(Name))->OnExecute = [this](TObject* S) { actStyleXXXExecute(S); };
}

TAction* TfrmPyxVuXTree::Action(const String& Name) const {
  // Returns nullptr when no component has that name or the one found is not a TAction.
  return dynamic_cast<TAction*>(FindComponent(Name));
}

void TfrmPyxVuXTree::BuildMenu() {
  FMenu = new TMainMenu(this);
  FMenu->SetName(QStringLiteral("VuMainMenu1"));
  // An item with an action takes its caption from it; otherwise it gets Caption. Each new item is
  // owned by the form and appended to Parent.
  auto Item = [this](TMenuItem* Parent, const String& Caption, TAction* Act = nullptr) {
    auto* I = new TMenuItem(this);
    if (Act) I->SetAction(Act);
    else I->SetCaption(Caption);
    Parent->Add(I);
    return I;
  };
  TMenuItem* File = Item(FMenu->Items(), QStringLiteral("File"));
  TMenuItem* Export = Item(File, QStringLiteral("Export to"));
  // The export submenu is hidden as a whole; its three actions are invisible too.
  Export->SetVisible(false);
  for (const char* A : {"actExportToCVS", "actExportToHTML", "actExportToXML"})
    Item(Export, String(), Action(QString::fromLatin1(A)));
  // cLineCaption items separate the page commands from printing and from Exit.
  Item(File, cLineCaption);
  Item(File, String(), Action(QStringLiteral("actPageSetup")));
  Item(File, String(), Action(QStringLiteral("actPrintPreview")));
  Item(File, String(), Action(QStringLiteral("actPrint")));
  Item(File, cLineCaption);
  Item(File, String(), Action(QStringLiteral("actExit")));
  TMenuItem* Options = Item(FMenu->Items(), QStringLiteral("Options"));
  TMenuItem* Style = Item(Options, QStringLiteral("Visual Style"));
  for (const char* A : {"actStyleBG", "actStyleSG", "actStyleFG", "actStyleXP"})
    Item(Style, String(), Action(QString::fromLatin1(A)));
  SetMenu(FMenu);
}

void TfrmPyxVuXTree::BuildToolBar() {
  FToolBar = new TToolBar(this);
  FToolBar->SetName(QStringLiteral("TopToolbar"));
  FToolBar->SetParent(this);
  FToolBar->SetAlign(alTop);
  FToolBar->SetHeight(41);
  FToolBar->SetButtonWidth(36);
  FToolBar->SetButtonHeight(32);
  // Without the data module the buttons get no pictures; with it, each button shows its action's
  // Image from this list.
  if (XTreeDm) FToolBar->SetImages(XTreeDm->ImageList24x24());
  const struct {
    const char* Name;
    const char* Action;
    int Left;
  } Buttons[] = {{"vutbPrintPreview", "actPrintPreview", 4}, {"vutbPrint", "actPrint", 43}, {"vutbExit", "actExit", 82}};
  for (const auto& B : Buttons) {
    auto* Button = new TToolButton(this);
    Button->SetName(QString::fromLatin1(B.Name));
    Button->SetParent(FToolBar);
    Button->SetAction(Action(QString::fromLatin1(B.Action)));
    Button->SetBounds(B.Left, 4, 36, 32);
    Button->SetShowHint(true);
  }
}

void TfrmPyxVuXTree::BuildExplorer() {
  FExplorer = new TVuExplorerBar(this);
  FExplorer->SetName(QStringLiteral("VuExplorerBar2"));
  FExplorer->SetParent(this);
  FExplorer->SetAlign(alLeft);
  FExplorer->SetWidth(221);
  FExplorer->SetColor(DemoGradientStart);
  auto Group = [this](const char* Name, const char* Caption, int Height) {
    auto* G = new TVuExplorerBarGroup(this);
    G->SetName(QString::fromLatin1(Name));
    G->SetParent(FExplorer);
    G->SetCaption(QString::fromLatin1(Caption));
    // Height is the group's expanded height: 90 for General, 300 for the longer technique list.
    G->SetExpandedHeight(Height);
    return G;
  };
  TVuExplorerBarGroup* General = Group("VuExplorerBarGroup1", "General", 90);
  TVuExplorerBarGroup* Techniques = Group("VuExplorerBarGroup2", "Programming techniques", 300);
  TVuExplorerBarGroup* Changes = Group("VuExplorerBarGroup5", "Changes from VuTree to VuXtree", 60);
  // The changes group is created but kept minimised and out of sight.
  Changes->SetMinimized(true);
  Changes->SetVisible(false);
  FGeneralLinks = LinkView(this, General, "VuHTMLView4", GeneralText);
  FTechniqueLinks = LinkView(this, Techniques, "VuHTMLView1", TechniquesText);
  FSplitter = new TSplitter(this);
  FSplitter->SetName(QStringLiteral("VuSplitter1"));
  FSplitter->SetParent(this);
  FSplitter->SetAlign(alLeft);
  FSplitter->SetWidth(8);
  // Placing the splitter at the explorer's width puts it right of the explorer among the
  // left-aligned controls.
  FSplitter->SetLeft(FExplorer->Width());
}

void TfrmPyxVuXTree::BuildPages() {
  FHTMLContainer = new TVuHTMLContainer(this);
  FHTMLContainer->SetName(QStringLiteral("VuHTMLContainer1"));
  // Item 0 holds the introduction; the list entry added below points at it by that index.
  FHTMLContainer->Items()->Add(QString(), DemoIntroductionText());
  FFormContainer = new TVuFormContainer(this);
  FFormContainer->SetName(QStringLiteral("FormContainer"));
  for (const auto& P : Pages) {
    TVuFormListItem* I = FFormContainer->FormList()->Add();
    I->SetFormName(QString::fromLatin1(P.Name));
    I->SetFormClassName(QString::fromLatin1(P.Class));
  }
  FFormContainer->SetHTMLContainer(FHTMLContainer);
  // Added after the twelve pages, this entry has index 12, the one FormCreate activates first.
  TVuFormListItem* Intro = FFormContainer->FormList()->Add();
  Intro->SetFormName(QStringLiteral("IntroText"));
  Intro->SetHTMLContainerIndex(0);

  FFormDisplay = new TVuFormDisplay(this);
  FFormDisplay->SetName(QStringLiteral("FormDisplay"));
  FFormDisplay->SetParent(this);
  FFormDisplay->SetAlign(alClient);
  FFormDisplay->SetBorderWidth(4);
  FFormDisplay->SetBackgroundType(bgtHorzGradient);
  FFormDisplay->SetGradientStartColor(DemoGradientStart);
  FFormDisplay->SetGradientEndColor(clWhite);
  FFormDisplay->SetGradientSteps(32);
  FFormDisplay->SetHTMLFormBackColor(clInfoBk);
  FFormDisplay->SetCloseInactiveForms(false);
  // Each page change puts the new page's caption in the status bar.
  FFormDisplay->OnChange = [this](TObject* S) { FormDisplayChange(S); };
  FFormDisplay->SetFormContainer(FFormContainer);
  // The link views need the display, so they are bound only now that it exists.
  FGeneralLinks->SetFormDisplay(FFormDisplay);
  FTechniqueLinks->SetFormDisplay(FFormDisplay);
  // The display takes the look of the visual style chosen.
  if (XTreeDm) FFormDisplay->SetStyleManager(XTreeDm->StyleManager());
}

String DemoIntroductionText() { return QString::fromLatin1(IntroText); }

void TfrmPyxVuXTree::RegisterPageClasses() {
  // Registers the twelve page classes that Pages names by string, before FormCreate shows any
  // page.
  for (const TClassInfo* C :
       {TfrmPyxVuXTree_Virtuality::StaticClassInfo(), TfrmPyxVuXTree_MergedCells::StaticClassInfo(),
        TfrmPyxVUXTree_FixedRows::StaticClassInfo(), TfrmPyxVuXTree_MHeader::StaticClassInfo(),
        TfrmPyxVuXTree_QuickFind::StaticClassInfo(), TfrmPyxVuXTree_Calc::StaticClassInfo(),
        TfrmPyxVuXTRee_Sorting::StaticClassInfo(), TfrmPyxVuXTree_Images::StaticClassInfo(),
        TfrmPyxVuXTree_Controls::StaticClassInfo(), TfrmPyxVuXTree_InplaceEdit::StaticClassInfo(),
        TfrmPyxVuXTree_Filtering::StaticClassInfo(), TfrmPyxVuXTree_Styles::StaticClassInfo()})
    RegisterClass(C);
}

void TfrmPyxVuXTree::FormCreate(TObject*) {
  RegisterPageClasses();
  // Loads the XP style (tag 3) when theming is on, else the blue gradient (tag 1), passing the
  // action as Sender as a menu click would.
  actStyleXXXExecute(Action(TVuThemeModes::GlobalThemeMode() != ttmNone ? QStringLiteral("actStyleXP")
                                                                         : QStringLiteral("actStyleBG")));
  FFormDisplay->SetActiveFormIndex(12);
}

// --- Pages --------------------------------------------------------------------------------------

TVuXTree* TfrmPyxVuXTree::CurrentXTree() const {
  // Returns the first TVuXTree among the active form's components, or nullptr when no form is
  // active or it owns none.
  if (FFormDisplay->ActiveFormIndex() < 0) return nullptr;
  TCustomForm* F = FFormDisplay->ActiveForm();
  if (!F) return nullptr;
  for (int i = 0; i < F->ComponentCount(); ++i)
    if (auto* T = dynamic_cast<TVuXTree*>(F->Components(i))) return T;
  return nullptr;
}

String TfrmPyxVuXTree::CurrentFormCaption() const {
  // Empty when no form is active, so the status bar is cleared.
  TCustomForm* F = FFormDisplay->ActiveFormIndex() < 0 ? nullptr : FFormDisplay->ActiveForm();
  return F ? F->Caption() : String();
}

void TfrmPyxVuXTree::FormDisplayChange(TObject*) { FStatusBar->SetSimpleText(CurrentFormCaption()); }

// --- Actions --------------------------------------------------------------------------------------

void TfrmPyxVuXTree::actExitExecute(TObject*) { Close(); }

void TfrmPyxVuXTree::actPrintUpdate(TObject* Sender) {
  // Leaves Sender unchanged unless it is a TAction; printing stays disabled on pages with no tree.
  if (auto* A = dynamic_cast<TAction*>(Sender))
    A->SetEnabled(FFormDisplay->ActiveFormIndex() >= 0 && CurrentXTree() != nullptr);
}

namespace {
String& StyleFolder() {
  // Function-local static: empty until SetStyleFolder sets it, and shared by every call.
  static String Folder;
  return Folder;
}
}  // namespace

void TfrmPyxVuXTree::SetStyleFolder(const String& Folder) { StyleFolder() = Folder; }

String TfrmPyxVuXTree::StyleFileName(int Tag) {
  // A tag outside 0 to 3 gives an empty name; tag 1 with no folder set gives the program's folder
  // with a trailing delimiter, then BlueGradient.vus.
  if (Tag < 0 || Tag >= int(std::size(StyleFiles))) return String();
  const String Folder = StyleFolder().isEmpty() ? ExtractFilePath(Application->ExeName()) : StyleFolder();
  return IncludeTrailingPathDelimiter(Folder) + QString::fromLatin1(StyleFiles[Tag]);
}

void TfrmPyxVuXTree::actStyleXXXExecute(TObject* Sender) {
  auto* A = dynamic_cast<TAction*>(Sender);
  // Does nothing without an action as Sender or without the data module whose manager it loads.
  if (!A || !XTreeDm) return;
  const int Tag = A->Tag();
  const bool Themes = TVuThemeModes::GlobalThemeMode() != ttmNone;
  // The XP style is only loaded under theming; without it the action is ignored and no message is
  // shown.
  if (Tag == 3 && !Themes) return;
  const String File = StyleFileName(Tag);
  // A style file is read whole into a scratch manager first: a missing or
  // damaged file says so and leaves the look as it is.
  try {
    TMemoryStream Bytes;
    Bytes.LoadFromFile(File);
    // A style file is text: bytes of zero say it is something else or damaged.
    const char* Data = Bytes.Memory();
    // An empty file passes this check and fails the next one, since it yields no style names.
    if (std::find(Data, Data + Bytes.Size(), '\0') != Data + Bytes.Size())
      throw Exception(QStringLiteral("the file is not a style file"));
    // Probe has no owner and is destroyed when the try block ends, on success or failure.
    TVuStyleManager Probe(nullptr);
    Bytes.SetPosition(0);
    Probe.LoadFromStream(Bytes);
    TStringList Names;
    Probe.GetStyleNames(Names);
    if (Names.Count() == 0) throw Exception(QStringLiteral("the file holds no styles"));
    // Rewound again because Probe's load read the stream; only a file that passed both checks
    // reaches the shared manager.
    Bytes.SetPosition(0);
    XTreeDm->StyleManager()->LoadFromStream(Bytes);
  } catch (const Exception& E) {
    // The message names the file and the exception's text, and the look stays as it was.
    MessageDlg(QStringLiteral("The visual style could not be loaded from \"%1\": %2").arg(File, E.Message()),
               mtError, TMsgDlgButtons{mbOK});
    return;
  }
  // Both link lists draw their own look in every style; the explorer takes
  // the style's colour.
  for (TVuHTMLView* V : {FGeneralLinks, FTechniqueLinks}) V->SetThemeMode(ttmNone);
  // Flat green (tag 2) gives the explorer its own colour and XP (tag 3) the window colour; both
  // gradients keep DemoGradientStart.
  FExplorer->SetColor(Tag == 2 ? TColor(0x96B672) : Tag == 3 ? clWindow : DemoGradientStart);
}
