#pragma once
// TfrmPyxVuXTree: the demonstration program's main window: the tool bar,
// the page links on the left, the page display with the introduction at
// start, the status bar with the caption of the page shown, the main menu
// and its actions, and the switch between the four visual styles.

#include "platform/controls/Form.h"

class TAction;
class TActionList;
class TMainMenu;
class TSplitter;
class TStatusBar;
class TToolBar;
class TToolButton;
class TVuFormContainer;
class TVuFormDisplay;
class TVuHTMLContainer;
class TVuHTMLView;
class TVuXTree;
class TVuExplorerBar;
class TVuExplorerBarGroup;

class TfrmPyxVuXTree : public TForm {
  VU_CLASS(TfrmPyxVuXTree)
 public:
  explicit TfrmPyxVuXTree(TComponent* AOwner);

  // The first tree of the page shown; nullptr without a page or a tree.
  TVuXTree* CurrentXTree() const;
  String CurrentFormCaption() const;
  TVuFormDisplay* FormDisplay() const { return FFormDisplay; }
  TVuFormContainer* FormContainer() const { return FFormContainer; }
  TStatusBar* StatusBar() const { return FStatusBar; }
  TVuHTMLView* GeneralLinks() const { return FGeneralLinks; }
  TVuHTMLView* TechniqueLinks() const { return FTechniqueLinks; }
  TAction* Action(const String& Name) const;
  TVuExplorerBar* ExplorerBar() const { return FExplorer; }

  // The style file of a style action's tag, in the program's folder (or
  // the folder set here; tests use it).
  static String StyleFileName(int Tag);
  static void SetStyleFolder(const String& Folder);
  // Registers the twelve page classes by name.
  static void RegisterPageClasses();

  void FormCreate(TObject* Sender);
  void FormDisplayChange(TObject* Sender);
  void actExitExecute(TObject* Sender);
  void actPrintUpdate(TObject* Sender);
  void actStyleXXXExecute(TObject* Sender);

 private:
  void BuildActions();
  void BuildMenu();
  void BuildToolBar();
  void BuildExplorer();
  void BuildPages();

  TActionList* FActions = nullptr;
  TMainMenu* FMenu = nullptr;
  TToolBar* FToolBar = nullptr;
  TVuExplorerBar* FExplorer = nullptr;
  TVuHTMLView* FGeneralLinks = nullptr;
  TVuHTMLView* FTechniqueLinks = nullptr;
  TSplitter* FSplitter = nullptr;
  TVuFormDisplay* FFormDisplay = nullptr;
  TVuFormContainer* FFormContainer = nullptr;
  TVuHTMLContainer* FHTMLContainer = nullptr;
  TStatusBar* FStatusBar = nullptr;
};

extern TfrmPyxVuXTree* frmPyxVuXTree;

// The introduction page's HTML text.
String DemoIntroductionText();
