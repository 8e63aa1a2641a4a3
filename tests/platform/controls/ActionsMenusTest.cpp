/*
 * Tests that actions, menus, the toolbar and a form's main menu bar behave as their clients
 * expect. The tests drive real objects through setters, direct Click calls and the synthetic key
 * and mouse input from the support header. The Actions fixture builds one action inside a list and
 * logs each execution, so every action test can compare a log of event names against the order it
 * expects. Menu tests build item trees with NewItem, which gives an item a logging OnClick only
 * when a log is passed.
 */
#include "ControlTestSupport.h"

#include "platform/controls/ActnList.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Form.h"
#include "platform/controls/Menus.h"
#include "platform/controls/ToolBar.h"
#include "platform/controls/VirtualKeys.h"

namespace {

// Each test gets a fresh list and one action owned by it, so no state carries from one action test
// to the next.
class Actions : public ::testing::Test {
 protected:
  void SetUp() override {
    Act = new TAction(&List);
    // SetActionList puts the action into List; the list's OnExecute and ActionCount checks below
    // rely on this.
    Act->SetActionList(&List);
    // Each run of the action's own handler leaves "Execute" in Log, the marker the tests count.
    Act->OnExecute = [this](TObject*) { Log.push_back("Execute"); };
  }
  TActionList List{nullptr};
  TAction* Act = nullptr;
  std::vector<std::string> Log;
};

// Three kinds of client are linked, and each later setter on the action must reach all of them;
// for the check-style tool button, Checked shows as Down.
TEST_F(Actions, LinkedClientsFollowEveryChangeOfTheAction) {
  TCheckBox box(nullptr);
  TMenuItem item(nullptr);
  TToolBar bar(nullptr);
  auto* tool = new TToolButton(&bar);
  // The check style is what lets Down be compared with the action's Checked below.
  tool->SetStyle(tbsCheck);
  tool->SetParent(&bar);
  Act->SetCaption("Bold");
  box.SetAction(Act);
  item.SetAction(Act);
  tool->SetAction(Act);
  EXPECT_EQ(Act->ClientCount(), 3);
  EXPECT_EQ(box.Caption(), String("Bold")) << "linking copies the state";
  Act->SetHint("Makes it bold");
  Act->SetEnabled(false);
  Act->SetChecked(true);
  Act->SetImageIndex(4);
  Act->SetVisible(false);
  EXPECT_EQ(box.Hint(), String("Makes it bold"));
  EXPECT_FALSE(box.Enabled());
  EXPECT_TRUE(box.Checked());
  EXPECT_FALSE(box.Visible());
  EXPECT_FALSE(item.Enabled());
  EXPECT_TRUE(item.Checked());
  EXPECT_EQ(item.ImageIndex(), 4);
  EXPECT_EQ(tool->ImageIndex(), 4);
  EXPECT_TRUE(tool->Down());
  EXPECT_FALSE(tool->Visible());
  // Checking the action must not count as a click on the check box or the check-style button.
  EXPECT_TRUE(Log.empty()) << "following the action clicks nothing";
}

// A client's own OnClick takes precedence. Once the item has one, its click logs ItemClick and the
// action does not run, so the log grows from 2 entries to 3.
TEST_F(Actions, AClickRunsTheActionUnlessTheClientHasItsOwnOnClick) {
  TButton button(nullptr);
  TMenuItem item(nullptr);
  button.SetAction(Act);
  item.SetAction(Act);
  button.Click();
  item.Click();
  EXPECT_EQ(Log, (std::vector<std::string>{"Execute", "Execute"}));
  item.OnClick = [this](TObject*) { Log.push_back("ItemClick"); };
  item.Click();
  EXPECT_EQ(Log.back(), "ItemClick");
  EXPECT_EQ(Log.size(), 3u);
}

// Execute calls OnUpdate first and goes by the Enabled it leaves. With allow false, the first call
// returns false and logs only Update. With allow true, it logs Update and then Execute.
TEST_F(Actions, ExecuteUpdatesFirstAndADisabledActionDoesNotRun) {
  bool allow = false;
  Act->OnUpdate = [&](TObject*) {
    Log.push_back("Update");
    Act->SetEnabled(allow);
  };
  EXPECT_FALSE(Act->Execute());
  allow = true;
  EXPECT_TRUE(Act->Execute());
  EXPECT_EQ(Log, (std::vector<std::string>{"Update", "Update", "Execute"}));
}

// The list's OnExecute runs before the action's handler, and setting Handled to true stops the
// action. With Tag 0 both run; with Tag 1 only ListExecute is logged, giving three entries.
TEST_F(Actions, TheListsHandlersComeFirstAndMayHandleTheAction) {
  List.OnExecute = [this](TBasicAction* A, bool& Handled) {
    Log.push_back("ListExecute");
    Handled = A->Tag() == 1;
  };
  Act->Execute();
  Act->SetTag(1);
  Act->Execute();
  EXPECT_EQ(Log, (std::vector<std::string>{"ListExecute", "Execute", "ListExecute"}));
}

// DoIdle reaches the action through Application->OnActionUpdate, so the hook is asserted to be set
// before exactly one OnUpdate is expected.
TEST_F(Actions, TheApplicationsIdleStepUpdatesEveryAction) {
  int updates = 0;
  Act->OnUpdate = [&](TObject*) { ++updates; };
  ASSERT_TRUE(bool(Application->OnActionUpdate));
  Application->DoIdle();
  EXPECT_EQ(updates, 1);
}

// Deleting the action must clear the item's link and remove the action from List; the final Click
// then has no action to run.
TEST_F(Actions, FreeingTheActionUnlinksItsClients) {
  TMenuItem item(nullptr);
  item.SetAction(Act);
  delete Act;
  EXPECT_EQ(item.Action(), nullptr);
  EXPECT_EQ(List.ActionCount(), 0);
  item.Click();  // nothing to run, nothing to crash
}

// Creates an unowned item under Parent. The lambda captures the Caption pointer, so callers pass
// string literals that outlive the item.
TMenuItem* NewItem(TMenuItem* Parent, const char* Caption, std::vector<std::string>* Log) {
  auto* item = new TMenuItem(nullptr);
  item->SetCaption(Caption);
  if (Log) item->OnClick = [Log, Caption](TObject*) { Log->push_back(Caption); };
  Parent->Add(item);
  return item;
}

// Caption "-" makes a separator line that still takes an index, so Quit sits at 2. A matching
// IsShortCut clicks the item, which is why Open is logged. A disabled item's shortcut no longer
// matches. Deleting an item removes it from its parent, so 3 items become 2.
TEST(Menus, SubItemsSeparatorsAndShortCuts) {
  TMainMenu menu(nullptr);
  std::vector<std::string> log;
  TMenuItem* file = NewItem(menu.Items(), "File", nullptr);
  TMenuItem* open = NewItem(file, "Open", &log);
  NewItem(file, "-", nullptr);
  TMenuItem* quit = NewItem(file, "Quit", &log);
  open->SetShortCut(ShortCut('O', {ssCtrl}));
  quit->SetShortCut(ShortCut(VK_F4, {ssAlt}));
  EXPECT_TRUE(file->Items(1)->IsLine());
  EXPECT_EQ(file->IndexOf(quit), 2);
  EXPECT_EQ(ShortCutToText(open->ShortCut()), String("Ctrl+O"));
  EXPECT_EQ(ShortCutToText(quit->ShortCut()), String("Alt+F4"));
  EXPECT_TRUE(menu.IsShortCut('O', {ssCtrl}));
  EXPECT_FALSE(menu.IsShortCut('O', {}));
  quit->SetEnabled(false);
  EXPECT_FALSE(menu.IsShortCut(VK_F4, {ssAlt}));
  EXPECT_EQ(log, (std::vector<std::string>{"Open"}));
  delete open;
  EXPECT_EQ(file->Count(), 2);
}

// Ctrl+S typed into a child control is taken by the form's menu: Save is clicked and the probe
// never logs KeyDown 83. Plain S is no shortcut and reaches the probe, logged with its empty name
// before the colon.
TEST(Menus, AShortCutPressedInAControlClicksTheFormsMenuItemAndGoesNoFurther) {
  TForm form(nullptr);
  auto* menu = new TMainMenu(&form);
  form.SetMenu(menu);
  std::vector<std::string> log;
  NewItem(menu->Items(), "Save", &log)->SetShortCut(ShortCut('S', {ssCtrl}));
  std::vector<std::string> keys;
  auto* probe = new TProbe(&form, &keys);
  probe->SetParent(&form);
  // Key events go to the control's window, so the windows must exist before typing.
  form.HandleNeeded();
  TypeKey(probe, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(log, (std::vector<std::string>{"Save"}));
  EXPECT_TRUE(std::none_of(keys.begin(), keys.end(),
                           [](const std::string& k) { return k.find("KeyDown 83") != std::string::npos; }));
  TypeKey(probe, Qt::Key_S, Qt::NoModifier, "s");
  EXPECT_EQ(log.size(), 1u) << "S without Ctrl is no shortcut";
  EXPECT_NE(std::find(keys.begin(), keys.end(), ":KeyDown 83"), keys.end()) << "and reaches the control";
}

// Checking a radio item unchecks only the items of its own group: checking b clears a in group 0,
// while other in group 1 stays checked. AutoCheck flips Checked on each Click.
TEST(Menus, RadioItemsInAGroupCheckOneAtATimeAndAutoCheckToggles) {
  TMenuItem root(nullptr);
  TMenuItem* a = NewItem(&root, "a", nullptr);
  TMenuItem* b = NewItem(&root, "b", nullptr);
  TMenuItem* other = NewItem(&root, "other", nullptr);
  for (TMenuItem* i : {a, b, other}) i->SetRadioItem(true);
  other->SetGroupIndex(1);
  a->SetChecked(true);
  other->SetChecked(true);
  b->SetChecked(true);
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(other->Checked());
  TMenuItem* toggle = NewItem(&root, "t", nullptr);
  toggle->SetAutoCheck(true);
  toggle->Click();
  EXPECT_TRUE(toggle->Checked());
  toggle->Click();
  EXPECT_FALSE(toggle->Checked());
}

TEST(Menus, AControlsContextMenuPopsUpItsAutoPopupMenuAtThePointer) {
  TProbe control(nullptr);
  control.SetBounds(0, 0, 100, 50);
  control.HandleNeeded();
  TPopupMenu popup(nullptr);
  std::vector<std::string> log;
  TMenuItem* copy = NewItem(popup.Items(), "Copy", &log);
  popup.OnPopup = [&](TObject*) { log.push_back("Popup"); };
  TPoint shownAt;
  // The hook takes the place of showing the menu. It records the screen point and returns Copy as
  // the chosen item, so OnPopup runs and then Copy's OnClick.
  TPopupMenu::PopupHook = [&](TPopupMenu*, TPoint At) {
    shownAt = At;
    return copy;
  };
  control.SetPopupMenu(&popup);
  // WM_CONTEXTMENU carries a screen position packed into LParam, so the client point (10,20) is
  // converted first.
  control.Perform(WM_CONTEXTMENU, 0, PointToLParam(control.ClientToScreen(TPoint(10, 20))));
  EXPECT_EQ(log, (std::vector<std::string>{"Popup", "Copy"}));
  EXPECT_EQ(shownAt, control.ClientToScreen(TPoint(10, 20)));
  EXPECT_EQ(popup.PopupComponent(), &control);
  // With AutoPopup off, the context message shows nothing. Popup called directly still goes
  // through the hook, at the screen point it was given.
  popup.SetAutoPopup(false);
  control.Perform(WM_CONTEXTMENU, 0, PointToLParam(control.ClientToScreen(TPoint(10, 20))));
  EXPECT_EQ(log.size(), 2u);
  popup.Popup(5, 6);
  EXPECT_EQ(shownAt, TPoint(5, 6));
  // PopupHook is static and would outlive this test, so it is cleared here.
  TPopupMenu::PopupHook = nullptr;
}

// Buttons line up left to right: the separator starts after one 30-pixel button, and the check
// button starts SeparatorWidth later. A click on the bar reaches the button under the point,
// toggling Down and firing OnClick each time.
TEST(ToolBar, ButtonsLineUpWithSeparatorsAndACheckButtonToggles) {
  TToolBar bar(nullptr);
  bar.SetButtonWidth(30);
  std::vector<TToolButton*> b;
  for (TToolButtonStyle s : {tbsButton, tbsSeparator, tbsCheck}) {
    b.push_back(new TToolButton(&bar));
    b.back()->SetStyle(s);
    b.back()->SetParent(&bar);
  }
  EXPECT_EQ(bar.ButtonCount(), 3);
  EXPECT_EQ(b[1]->Left(), 30);
  EXPECT_EQ(b[2]->Left(), 30 + TToolBar::SeparatorWidth);
  int clicks = 0;
  b[2]->OnClick = [&](TObject*) { ++clicks; };
  bar.HandleNeeded();
  TPoint p(b[2]->Left() + 5, b[2]->Top() + 5);
  Click(&bar, p);
  EXPECT_TRUE(b[2]->Down());
  Click(&bar, p);
  EXPECT_FALSE(b[2]->Down());
  EXPECT_EQ(clicks, 2);
}

}  // namespace

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// A form's main menu is a bar above the client area; choosing an entry
// clicks its item.
TEST(MainMenuBar, TheBarTakesItsHeightFromTheClientAndClicksItems) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  form.HandleNeeded();
  // This height, taken before any menu is set, is the baseline. The bar takes exactly its size
  // hint from it and must give it back when removed.
  const int clientHeight = form.ClientRect().Height();
  auto* menu = new TMainMenu(&form);
  auto* file = new TMenuItem(menu);
  file->SetCaption("File");
  auto* exit = new TMenuItem(menu);
  exit->SetCaption("Exit");
  int clicks = 0;
  exit->OnClick = [&](TObject*) { ++clicks; };
  file->Add(exit);
  menu->Items()->Add(file);
  form.SetMenu(menu);
  QMenuBar* bar = form.MenuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(form.ClientRect().Height(), clientHeight - bar->sizeHint().height());
  ASSERT_EQ(bar->actions().size(), 1);
  // The bar holds one QAction per top-level item. File's QAction carries a submenu whose first
  // action is Exit, and triggering that action must reach Exit's OnClick.
  QMenu* fileMenu = bar->actions().first()->menu();
  ASSERT_NE(fileMenu, nullptr);
  fileMenu->actions().first()->trigger();
  EXPECT_EQ(clicks, 1);
  form.SetMenu(nullptr);
  EXPECT_EQ(form.MenuBar(), nullptr);
  EXPECT_EQ(form.ClientRect().Height(), clientHeight);
}

}  // namespace
