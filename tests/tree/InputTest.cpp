// A user driving the tree: scripts of presses, moves, releases, keys and
// typing on one fixed fixture, each checked for the focused item, the
// selected items, the top row and the events in order. Points are named
// parts of the layout (an item's text, its button, the blank beside it).

#include "cells/VuXTreeCell.h"
#include "header/VuXHeader.h"
#include "platform/controls/ControlTestSupport.h"
#include "platform/controls/SystemMetrics.h"
#include "platform/controls/Timer.h"
#include "platform/controls/VirtualKeys.h"
#include "tree/VuXTree.h"
#include "tree/VuXTreeLayout.h"

#include <QRegularExpression>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Row height in pixels. The 200-pixel view holds ten rows, and with Alpha and Beta collapsed there
// are 23 shown rows: Alpha, Beta, Gamma, then D(n) at row n + 2.
constexpr int kLine = 20;

// Declared ahead so TStep can take the fixture by reference.
class InputTest;
using TStep = std::function<void(InputTest&)>;

// Rows of 20 pixels in a 300 x 200 view (ten rows): Alpha (A1, A2, collapsed),
// Beta (B1, collapsed), Gamma, then D1 ... D20.
class InputTest : public ::testing::Test {
 public:
  // Created without a parent; SetUp sizes and fills it.
  TVuXTree Tree{nullptr};
  // Handler log compared with TScript::Events.
  QStringList Events;

  void SetUp() override {
    // Timers run on the test clock from here until TearDown, so tests such as the search pause
    // move time with Advance.
    TTimerClock::Install();
    // No border, gutter or shown bars, and a fixed line height, keep the points and top rows in
    // the scripts exact.
    Tree.SetBorderStyle(bsNone);
    Tree.SetAutoLineHeight(false);
    Tree.SetLineHeight(kLine);
    Tree.SetGutterWidth(0);
    Tree.SetHideHorzScrollBar(true);
    Tree.SetHideVertScrollBar(true);
    Tree.SetChangeDelay(0);
    // Creates the view before bounds and items, since every step sends its events to View().
    Tree.HandleNeeded();
    Tree.SetBounds(0, 0, 300, 200);
    {
      // Items are added under a lock held for this block only.
      TVuXTreeLock lock(&Tree);
      TVuXTreeItem* alpha = Add(nullptr, "Alpha");
      Add(alpha, "A1");
      Add(alpha, "A2");
      Add(Add(nullptr, "Beta"), "B1");
      Add(nullptr, "Gamma");
      for (int i = 1; i <= 20; ++i) Add(nullptr, QStringLiteral("D%1").arg(i));
    }
    // The handlers are set after the items exist, so the adds above log nothing.
    Tree.OnItemSelectedChange = [this](TObject*, TVuXTreeItem* Item) {
      Events << (Item->Selected() ? "+" : "-") + Item->Text();
    };
    // Logs the new focus, or "-" when there is none.
    Tree.OnItemFocused = [this](TObject*) {
      Events << "f:" + (Tree.ItemFocused() ? Tree.ItemFocused()->Text() : String("-"));
    };
    Tree.OnAfterSelectionChange = [this](TObject*) { Events << "a"; };
  }
  // Restores the system-wide wheel line count that Wheel steps change, so it does not carry into
  // the next test.
  void TearDown() override {
    TTimerClock::Uninstall();
    int lines = 3;
    SystemParametersInfo(SPI_SETWHEELSCROLLLINES, lines);
  }

  // A null parent adds a top-level item, as the fixture's layout shows.
  TVuXTreeItem* Add(TVuXTreeItem* Parent, const String& Text) { return Tree.Items()->AddChild(Parent, Text); }
  // Linear search by text; a missing item fails the test and returns nullptr.
  TVuXTreeItem* Item(const String& Text) {
    for (int i = 0; i < Tree.Items()->Count(); ++i)
      if (Tree.Items()->Item(i)->Text() == Text) return Tree.Items()->Item(i);
    ADD_FAILURE() << "no item " << Text.toStdString();
    return nullptr;
  }
  TWinControl* View() { return Tree.View(); }
  TVuXTreeLayout& Layout() { return Tree.View()->Layout(); }
  // The main cell of an item on screen.
  TLayoutCell MainCell(const String& Text) {
    // Scans every laid-out cell; the last main cell whose item has this text wins, and an empty
    // result fails with the name.
    TLayoutCell found;
    Layout().ForEachCell([&](const TLayoutCell& C) {
      if (C.Main && C.Item->Text() == Text) found = C;
    });
    EXPECT_TRUE(found.Item) << Text.toStdString() << " is not on screen";
    return found;
  }
  TPoint TextPoint(const String& Text) {
    const TRect r = Layout().MainTextRect(MainCell(Text));
    // Three pixels inside the text's left edge, at its vertical middle.
    return {r.Left + 3, (r.Top + r.Bottom) / 2};
  }
  TPoint ButtonPoint(const String& Text) {
    const TLayoutCell c = MainCell(Text);
    const TMainCellParts p = Layout().MainCellParts(c.Item, c.Rect);
    // Centre of the expand button.
    return {(p.Button.Left + p.Button.Right) / 2, (p.Button.Top + p.Button.Bottom) / 2};
  }
  // x = 290 is 10 pixels from the right edge of the 300-pixel view, in the same row as the text.
  TPoint BesidePoint(const String& Text) { return {290, TextPoint(Text).Y}; }

  String Focused() { return Tree.ItemFocused() ? Tree.ItemFocused()->Text() : String("-"); }
  // Texts of the selected items in the order AllSelectedEx lists them, joined by single spaces;
  // empty when nothing is selected.
  String Selected() {
    TPyxObjectList list;
    Tree.AllSelectedEx(&list, true);
    QStringList out;
    for (int i = 0; i < list.Count(); ++i) out << static_cast<TVuXTreeItem*>(list.Get(i))->Text();
    return out.join(u' ');
  }
};

// Maps the tree's shift state onto Qt modifiers.
Qt::KeyboardModifiers Mods(TShiftState S) {
  Qt::KeyboardModifiers m;
  if (S.Contains(ssShift)) m |= Qt::ShiftModifier;
  if (S.Contains(ssCtrl)) m |= Qt::ControlModifier;
  if (S.Contains(ssAlt)) m |= Qt::AltModifier;
  return m;
}

// A press with the button down, then a release with no buttons, at the same point.
void ClickAt(InputTest& T, TPoint P, TShiftState S = {}, Qt::MouseButton B = Qt::LeftButton) {
  SendMouse(T.View(), QEvent::MouseButtonPress, P, B, B, Mods(S));
  SendMouse(T.View(), QEvent::MouseButtonRelease, P, B, {}, Mods(S));
}
// Steps look up their points when run, not when built, so they follow scrolling and expansion done
// by earlier steps.
TStep Click(const char* Text, TShiftState S = {}) {
  return [=](InputTest& T) { ClickAt(T, T.TextPoint(Text), S); };
}
TStep RightClick(const char* Text) {
  return [=](InputTest& T) { ClickAt(T, T.TextPoint(Text), {}, Qt::RightButton); };
}
// Clicks the expand button instead of the text; a script shows this expands without focusing or
// selecting.
TStep ClickButton(const char* Text) {
  return [=](InputTest& T) { ClickAt(T, T.ButtonPoint(Text)); };
}
TStep ClickBeside(const char* Text, TShiftState S = {}) {
  return [=](InputTest& T) { ClickAt(T, T.BesidePoint(Text), S); };
}
TStep DblClick(const char* Text) {
  return [=](InputTest& T) { DoubleClick(T.View(), T.TextPoint(Text)); };
}
TStep Key(int QtKey, TShiftState S = {}) {
  return [=](InputTest& T) { TypeKey(T.View(), QtKey, Mods(S)); };
}
TStep Type(const char* Text) {
  return [=](InputTest& T) {
    // Each character goes as its upper-case key code, with the character itself as the typed text.
    for (QChar c : QString::fromUtf8(Text)) TypeKey(T.View(), c.toUpper().unicode(), {}, QString(c));
  };
}
// Also sets the lines scrolled per notch. One notch of -120 with 3 lines moves the top from 0 to
// 3; with 100 lines it stops at the last top row, 14.
TStep Wheel(int Delta, int Lines = 3) {
  return [=](InputTest& T) {
    // The copy of Lines captured by this non-mutable lambda is const, while SystemParametersInfo
    // takes a reference.
    SystemParametersInfo(SPI_SETWHEELSCROLLLINES, const_cast<int&>(Lines));
    TVuWidget* w = T.View()->Handle();
    // Sent at (50, 50) in the view widget, with its global position mapped from that point.
    QWheelEvent e(QPointF(50, 50), w->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, Delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
  };
}
// Press on one item's text, move in steps to another's, release there.
TStep Band(const char* From, const char* To) {
  // Four equal moves, a quarter of the way each: from Beta to D2, rows 1 to 4, each move covers 15
  // of the 60 pixels.
  return [=](InputTest& T) {
    const TPoint a = T.TextPoint(From), b = T.TextPoint(To);
    SendMouse(T.View(), QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
    for (int k = 1; k <= 4; ++k)
      Move(T.View(), TPoint(a.X + (b.X - a.X) * k / 4, a.Y + (b.Y - a.Y) * k / 4), Qt::LeftButton);
    SendMouse(T.View(), QEvent::MouseButtonRelease, b, Qt::LeftButton, {});
  };
}
// Wraps a tree setting as a step, so settings can sit between gestures in a script.
TStep Set(std::function<void(TVuXTree&)> F) {
  return [=](InputTest& T) { F(T.Tree); };
}

TStep ShowBar() {
  return Set([](TVuXTree& t) { t.SetHideVertScrollBar(false); });
}
TStep Search() {
  return Set([](TVuXTree& t) { t.SetIncrementalSearch(true); });
}

// One script: its steps, then the expected focus, selection list and top row. Unless Events is
// nullptr, the space-joined log is checked too; a single click on Gamma gives "+Gamma a f:Gamma
// a".
struct TScript {
  const char* Name;
  std::vector<TStep> Steps;
  const char* Focused;
  const char* Selected;
  int Top;
  const char* Events;  // nullptr: not checked
};

// Events: +X / -X an item's selection changed, f:X the focus moved, a after a selection gesture.
const std::vector<TScript> kScripts = {
    {"a click focuses and selects", {Click("Gamma")}, "Gamma", "Gamma", 0, "+Gamma a f:Gamma a"},
    {"a second click moves both", {Click("Gamma"), Click("Beta")}, "Beta", "Beta", 0, nullptr},
    {"ctrl adds and removes", {Click("Beta"), Click("D1", {ssCtrl}), Click("D3", {ssCtrl}), Click("D1", {ssCtrl})},
     "D1", "Beta D3", 0, nullptr},
    {"shift selects the range from the anchor, collapsed children too", {Click("Beta"), Click("D2", {ssShift})}, "D2",
     "Beta B1 Gamma D1 D2",
     0, nullptr},
    {"a plain click on the anchor tells of every item it deselects",
     {Click("Beta"), Click("D1", {ssCtrl}), Click("Gamma", {ssCtrl}), [](InputTest& T) { T.Events.clear(); },
      Click("Gamma")},
     "Gamma", "Gamma", 0, "-Beta -D1 a"},
    {"the button expands, the text does not", {ClickButton("Alpha")}, "-", "", 0, nullptr},
    {"a right click on a selected row keeps the selection",
     {Click("Beta"), Click("Gamma", {ssCtrl}), RightClick("Beta")}, "Beta", "Beta Gamma", 0, nullptr},
    {"a double click toggles expansion", {DblClick("Alpha"), Key(Qt::Key_Down), Key(Qt::Key_Down)}, "A2",
     "A2", 0, nullptr},
    {"down and up move the focus", {Click("Beta"), Key(Qt::Key_Down), Key(Qt::Key_Down), Key(Qt::Key_Up)}, "Gamma",
     "Gamma", 0, nullptr},
    {"down without a focus takes the first row", {Key(Qt::Key_Down)}, "Alpha", "Alpha", 0, nullptr},
    {"home without a focus does nothing", {Key(Qt::Key_Home)}, "-", "", 0, nullptr},
    {"shift+down extends from the anchor", {Click("Beta"), Key(Qt::Key_Down, {ssShift}), Key(Qt::Key_Down, {ssShift})},
     "D1", "Beta B1 Gamma D1", 0, nullptr},
    {"ctrl+down moves only the focus", {Click("Beta"), Key(Qt::Key_Down, {ssCtrl})}, "Gamma", "Beta", 0, nullptr},
    {"page down moves a page, then scrolls", {Click("Alpha"), Key(Qt::Key_PageDown), Key(Qt::Key_PageDown)}, "D16",
     "D16", 9, nullptr},
    {"end goes to the last row, one blank row below it", {Click("Beta"), Key(Qt::Key_End)}, "D20", "D20", 14, nullptr},
    {"end then home", {Click("Beta"), Key(Qt::Key_End), Key(Qt::Key_Home)}, "Alpha", "Alpha", 0, nullptr},
    {"down past the bottom row scrolls", {Click("D6"), Key(Qt::Key_Down), Key(Qt::Key_Down)}, "D8", "D8", 2,
     nullptr},
    {"right expands, right again enters, left goes back to the parent",
     {Click("Alpha"), Key(Qt::Key_Right), Key(Qt::Key_Right), Key(Qt::Key_Left)}, "Alpha", "Alpha", 0, nullptr},
    {"left on an expanded item collapses it and keeps the focus",
     {Click("Alpha"), Key(Qt::Key_Right), Key(Qt::Key_Left), Key(Qt::Key_Down)}, "Beta", "Beta", 0, nullptr},
    {"left on a collapsed top-level item changes nothing", {Click("Gamma"), Key(Qt::Key_Left)}, "Gamma", "Gamma", 0,
     nullptr},
    {"right on a leaf changes nothing", {Click("Gamma"), Key(Qt::Key_Right)}, "Gamma", "Gamma", 0, nullptr},
    {"space toggles the focused item", {Click("Beta"), Key(Qt::Key_Down, {ssCtrl}), Key(Qt::Key_Space, {ssCtrl})},
     "Gamma", "Beta Gamma", 0, nullptr},
    {"a wheel notch of three lines scrolls three rows", {ShowBar(), Wheel(-120)}, "-", "", 3, nullptr},
    {"a wheel with many lines a notch stops at the last top row", {ShowBar(), Wheel(-120, 100)}, "-", "", 14, nullptr},
    {"a wheel without a bar to show it does nothing", {Wheel(-120)}, "-", "", 0, nullptr},
    {"the rubber band selects the rows it spans", {Band("Beta", "D2")}, "Beta", "Beta B1 Gamma D1 D2", 0, nullptr},
    {"typing focuses the next item starting with the text, leaving the selection",
     {Search(), Click("Beta"), Type("d1")}, "D1", "Beta", 0, nullptr},
    {"typing on finds later items and scrolls them to the top", {Search(), Click("D5"), Type("d1")}, "D10", "", 12,
     nullptr},
    {"a key that types nothing does not search again", {Search(), Click("Beta"), Type("d1"), Key(Qt::Key_Down)}, "D2",
     "D2", 0, nullptr},
};

// Runs each script on a fresh fixture.
class InputScriptTest : public InputTest, public ::testing::WithParamInterface<TScript> {};

TEST_P(InputScriptTest, GivesItsFocusSelectionTopRowAndEvents) {
  const TScript& s = GetParam();
  // Only events raised by the steps are compared.
  Events.clear();
  for (const TStep& step : s.Steps) step(*this);
  EXPECT_EQ(Focused(), s.Focused);
  EXPECT_EQ(Selected(), s.Selected);
  // TopIndex counts rows scrolled off the top: End from Beta gives 14, leaving D20 above one blank
  // row.
  EXPECT_EQ(Tree.TopIndex(), s.Top);
  if (s.Events) EXPECT_EQ(Events.join(u' '), s.Events);
  // The selection list and the items' marks agree.
  EXPECT_EQ(Tree.SelectedCount(), Selected().isEmpty() ? 0 : int(Selected().split(u' ').size()));
}

// Test names keep only letters and digits, with each run of other characters becoming one
// underscore: "a click focuses and selects" runs as a_click_focuses_and_selects.
INSTANTIATE_TEST_SUITE_P(Scripts, InputScriptTest, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<TScript>& Info) {
                           String name = QString::fromUtf8(Info.param.Name);
                           name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
                           return name.toStdString();
                         });

}  // namespace

namespace {

// --- Faults mended, each on the smallest fixture that shows it ---------------------------------

TEST_F(InputTest, APressOnAColumnThatDoesNotSelectOnlyTellsTheApplication) {
  // Two 100-pixel columns: x = 150 falls in column 1, whose click selection is off.
  for (int w : {100, 100}) Tree.HeaderSections()->AddSection()->SetWidth(w);
  Tree.SetShowColumns(true);
  Tree.SetAutoResizeColumns(false);
  Tree.HeaderSections()->Item(1)->SetClickSelect(false);
  Click("Beta")(*this);
  int downs = 0;
  Tree.OnMouseDown = [&](TObject* Sender, TMouseButton, TShiftState, int, int) {
    EXPECT_EQ(Sender, &Tree);
    ++downs;
  };
  // The press reaches OnMouseDown once, with the tree as sender, while focus and selection stay on
  // Beta.
  ClickAt(*this, TPoint(150, TextPoint("Gamma").Y));
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(Focused(), "Beta");
  EXPECT_EQ(Selected(), "Beta");
}

TEST_F(InputTest, CtrlOnTheBlankPartOfARowTogglesItLikeItsText) {
  // One 120-pixel column; x = 290 lies right of it and of Gamma's text.
  Tree.HeaderSections()->AddSection()->SetWidth(120);
  Tree.SetShowColumns(true);
  Tree.SetAutoResizeColumns(false);
  Click("Beta")(*this);
  ClickBeside("Gamma", {ssCtrl})(*this);
  EXPECT_EQ(Selected(), "Beta Gamma");
  ClickBeside("Gamma", {ssCtrl})(*this);
  EXPECT_EQ(Selected(), "Beta");
}

TEST_F(InputTest, SteppingBackToTheFirstColumnScrollsToTheStart) {
  // Four 150-pixel columns make 600 pixels against a 300-pixel view, so stepping right has to
  // scroll horizontally.
  for (int i = 0; i < 4; ++i) Tree.HeaderSections()->AddSection()->SetWidth(150);
  Tree.SetShowColumns(true);
  Tree.SetAutoResizeColumns(false);
  // Right and Left then step FHitColumn, as the checks below show.
  Tree.SetRowSelect(false);
  Tree.SetGutterWidth(15);
  Tree.SetHideHorzScrollBar(false);
  Tree.UpdateScrollBars();
  Click("Beta")(*this);
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Right)(*this);
  // Three steps right from column 0 reach column 3, which needs scrolling.
  EXPECT_EQ(Tree.View()->FHitColumn, 3);
  EXPECT_GT(Tree.LeftPosition(), 0);
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Left)(*this);
  EXPECT_EQ(Tree.View()->FHitColumn, 0);
  EXPECT_EQ(Tree.LeftPosition(), 0);
}

TEST_F(InputTest, ARefusedFocusChangeChangesNothing) {
  Click("Beta")(*this);
  Tree.OnChanging = [](TObject*, TVuXTreeItem*, bool&) {};  // leaves AllowChange false
  // Neither the click nor the key moves focus or selection while the handler refuses.
  Click("Gamma")(*this);
  Key(Qt::Key_Down)(*this);
  EXPECT_EQ(Focused(), "Beta");
  EXPECT_EQ(Selected(), "Beta");
  EXPECT_TRUE(Item("Beta")->Selected());
}

TEST_F(InputTest, SearchSkipsHiddenBranchesAndASingleSelectionKeepsTheFoundItem) {
  // Filtered visibility with Beta hidden takes its branch out of the search.
  Tree.SetIncrementalSearch(true);
  Tree.SetFilteredVisibility(true);
  Item("Beta")->SetHidden(true);
  Click("Alpha")(*this);
  Type("b")(*this);
  EXPECT_EQ(Focused(), "Alpha") << "B1 lies under a hidden parent";
  // From here a found item also becomes the one selected item.
  Tree.SetMultiSelect(false);
  Type("g")(*this);  // "bg" finds nothing; the text starts again after the pause
  // Advancing the test clock by 600 ends the pause and empties the search text.
  TTimerClock::Advance(600);
  EXPECT_EQ(Tree.View()->SearchText(), "");
  Type("g")(*this);
  EXPECT_EQ(Focused(), "Gamma");
  EXPECT_TRUE(Item("Gamma")->Selected());
}

TEST_F(InputTest, TheSearchTimeoutStopsWithTheTree) {
  // A tree of its own, so it can be deleted while its search timeout runs.
  auto* tree = new TVuXTree(nullptr);
  tree->SetIncrementalSearch(true);
  tree->HandleNeeded();
  tree->Items()->AddChild(nullptr, "x");
  TypeKey(tree->View(), 'X', {}, "x");
  EXPECT_TRUE(tree->View()->SearchTimeoutRunning());
  // Counts the clock's active timers so the deletion can be seen to stop one.
  const int before = TTimerClock::ActiveCount();
  delete tree;
  EXPECT_LT(TTimerClock::ActiveCount(), before);
  TTimerClock::Advance(1000);  // nothing left to fire into a freed view
}

TEST_F(InputTest, CheckBoxesCycleAsTheirKindSaysAndAHandlerMayRefuse) {
  Tree.SetShowCheckBoxes(true);
  TVuXTreeItem* gamma = Item("Gamma");
  gamma->SetShowCheckBox(true);
  gamma->SetCheckBoxEnabled(true);
  // A three-state box starting unchecked cycles to grayed, checked and unchecked, as seen records.
  gamma->SetCheckBoxType(ect3SCheckBox);
  // Centre of Gamma's check box, worked out afresh for each click.
  auto box = [&] {
    const TLayoutCell c = MainCell("Gamma");
    const TMainCellParts p = Layout().MainCellParts(c.Item, c.Rect);
    return TPoint((p.CheckBox.Left + p.CheckBox.Right) / 2, (p.CheckBox.Top + p.CheckBox.Bottom) / 2);
  };
  std::vector<TCheckBoxState> seen;
  for (int i = 0; i < 3; ++i) {
    ClickAt(*this, box());
    seen.push_back(gamma->CheckBoxState());
  }
  EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
  // A handler that sets Allow false keeps the state unchecked.
  Tree.OnItemCheckStateChanging = [](TObject*, TVuXTreeItem*, TCheckBoxState, TCheckBoxState&, bool& Allow) {
    Allow = false;
  };
  ClickAt(*this, box());
  EXPECT_EQ(gamma->CheckBoxState(), cbUnchecked);
  // With whole-row checking any click on the row toggles it.
  Tree.OnItemCheckStateChanging = nullptr;
  // A click on the text now moves the box to grayed, the next state in its cycle.
  Tree.SetRowCheck(true);
  Click("Gamma")(*this);
  EXPECT_EQ(gamma->CheckBoxState(), cbGrayed);
}

TEST_F(InputTest, HotTrackingFollowsRowsNotSinglePixels) {
  std::vector<String> tracked;
  // Logs each new hot item, or "-".
  Tree.OnHotTrack = [&](TObject*, TVuXTreeItem*, TVuXTreeItem* New) { tracked.push_back(New ? New->Text() : "-"); };
  const TPoint beta = TextPoint("Beta");
  Move(View(), beta);
  // A one-pixel move within Beta's row raises no second event.
  Move(View(), TPoint(beta.X + 1, beta.Y));
  Move(View(), TextPoint("Gamma"));
  EXPECT_EQ(tracked, (std::vector<String>{"Beta", "Gamma"}));
  EXPECT_EQ(Tree.TrackItem(), Item("Gamma"));
}

TEST_F(InputTest, TheRubberBandGivesTheMouseBackAndScrollsBelowTheView) {
  const TPoint a = TextPoint("Beta");
  // A press on Beta, then a 30-pixel drag, starts the frame and captures the mouse.
  SendMouse(View(), QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
  Move(View(), TPoint(a.X, a.Y + 30), Qt::LeftButton);
  ASSERT_TRUE(Tree.View()->MouseFrameActive());
  EXPECT_TRUE(View()->MouseCapture());
  // y = 230 and 240 are below the 200-pixel view; each move scrolls one row, so two moves give top
  // 2.
  Move(View(), TPoint(a.X, 230), Qt::LeftButton);
  Move(View(), TPoint(a.X, 240), Qt::LeftButton);
  EXPECT_EQ(Tree.TopIndex(), 2) << "one row a move below the view";
  SendMouse(View(), QEvent::MouseButtonRelease, TPoint(a.X, 240), Qt::LeftButton, {});
  // The release ends the frame and gives the mouse back.
  EXPECT_FALSE(Tree.View()->MouseFrameActive());
  EXPECT_FALSE(View()->MouseCapture());
}

// --- Hit bands ------------------------------------------------------------------------------------

TEST_F(InputTest, EveryPartOfARowIsFoundInItsBand) {
  // A 12-pixel gutter and a shown check box give the row every part tested below.
  Tree.SetGutterWidth(12);
  Tree.SetShowCheckBoxes(true);
  Item("Alpha")->SetShowCheckBox(true);
  const TLayoutCell c = MainCell("Alpha");
  const TMainCellParts p = Layout().MainCellParts(c.Item, c.Rect);
  const TRect text = Layout().MainTextRect(c);
  const int y = (c.Rect.Top + c.Rect.Bottom) / 2;
  struct Case {
    const char* Where;
    int X;
    TSTItemPart Part;
  };
  const int indent = Tree.ItemIndent();
  // The text's band starts indent / 5 + 1 pixels left of the text rect: an indent of 20 would
  // start it 5 pixels left of text.Left.
  const int c0 = text.Left - 1 - indent / 5;  // where the text's band starts
  // x = 5 lies in the 12-pixel gutter; text.Right still counts as text, and 5 pixels past it is
  // outside.
  const Case cases[] = {
      {"gutter", 5, ipGutter},
      {"text start", c0, ipMainText},
      {"text end", text.Right, ipMainText},
      {"beside the text", text.Right + 5, ipOutside},
      {"check box", p.CheckBox.Left + 2, ipCheckBox},
      {"button", p.Button.Left + 2, ipButton},
  };
  for (const Case& k : cases) {
    const TLayoutHit hit = Layout().HitTest(TPoint(k.X, y));
    EXPECT_EQ(hit.Part, k.Part) << k.Where << " at " << k.X;
  }
  EXPECT_EQ(Layout().HitTest(TPoint(c0 - 1, y)).Part, ipCheckBox) << "the band left of the text is the box's";
}

}  // namespace

namespace {

TEST_F(InputTest, ASecondClickOnTheSameTextArmsAnEditAndAnyPressDropsIt) {
  Click("Beta")(*this);
  EXPECT_EQ(Tree.View()->FItemToEdit, nullptr) << "the first click only selects";
  // A second click on the focused text arms FItemToEdit with that item.
  Click("Beta")(*this);
  EXPECT_EQ(Tree.View()->FItemToEdit, Item("Beta"));
  // A press anywhere, here on Gamma, disarms it.
  SendMouse(View(), QEvent::MouseButtonPress, TextPoint("Gamma"), Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(Tree.View()->FItemToEdit, nullptr);
  SendMouse(View(), QEvent::MouseButtonRelease, TextPoint("Gamma"), Qt::LeftButton, {});
  // A release away from the press is no click: nothing is armed.
  const TPoint p = TextPoint("Gamma");
  // A press and release one pixel apart is no click, so nothing is armed; ClickItem still holds
  // Gamma from the press and release above.
  SendMouse(View(), QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
  SendMouse(View(), QEvent::MouseButtonRelease, TPoint(p.X + 1, p.Y), Qt::LeftButton, {});
  EXPECT_EQ(Tree.View()->FItemToEdit, nullptr);
  EXPECT_EQ(Tree.View()->ClickItem(), Item("Gamma")) << "the earlier click stays recorded";
}

}  // namespace
