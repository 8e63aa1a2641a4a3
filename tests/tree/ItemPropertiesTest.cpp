/*
 * Checks one item property at a time on the TreeTest fixture, mostly through the tree's observable
 * side effects. These include change and selection events, the tree-wide counters for own heights
 * and hidden items, and the focused item. Several tests pin rules that tie item flags to tree
 * settings: root buttons and lines, the tree's line height, virtual texts and HTML rendering. Two
 * tests fix the default values, both for a new item and for an item whose flags-and-images object
 * has been taken away. The last test checks that controls embedded in HTML text are created only
 * for HTML items.
 */
#include "TreeFixture.h"

#include "cells/VuXCellStyle.h"

namespace {

TEST_F(TreeTest, WritingTheSameTextAnnouncesNothing) {
  TVuXTreeItem* a = Add(nullptr, "A");
  int changes = 0;
  // Every change raised in this test must be a text change; the handler counts them.
  Tree.OnItemChange = [&](TObject*, TVuXTreeItem*, TItemChangeMode m) {
    EXPECT_EQ(m, icmText);
    ++changes;
  };
  // Writing the text the item already has raises no change event.
  a->SetText(QStringLiteral("A"));
  EXPECT_EQ(changes, 0);
  a->SetText(QStringLiteral("B"));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(a->Text(), QStringLiteral("B"));
}

TEST_F(TreeTest, RadioButtonsUncheckTheirRadioSiblingsOnly) {
  TVuXTreeItem* p = Add(nullptr, "P");
  TVuXTreeItem* r[3];
  for (auto& item : r) {
    item = Add(p, "r");
    item->SetCheckBoxType(ectRadioButton);
  }
  TVuXTreeItem* box = Add(p, "box");
  // The plain check box is checked first, to show that radio exclusivity does not reach it.
  box->SetChecked(true);
  r[0]->SetChecked(true);
  // Checking r[1] unchecks the checked radio sibling r[0] but leaves box checked.
  r[1]->SetChecked(true);
  EXPECT_FALSE(r[0]->Checked());
  EXPECT_TRUE(r[1]->Checked());
  EXPECT_FALSE(r[2]->Checked());
  EXPECT_TRUE(box->Checked());
  box->SetCheckBoxState(cbGrayed);
  // After a grayed state, SetChecked(false) is expected to leave the state grayed.
  box->SetChecked(false);
  EXPECT_EQ(box->CheckBoxState(), cbGrayed);
}

TEST_F(TreeTest, OverlayIndexesStayWithinTheirRange) {
  TVuXTreeItem* a = Add(nullptr, "A");
  a->SetImageIndex(TVuXTreeItemStaticDataEx::isOverlayIndex, 2);
  // 7 is out of range for an overlay, so it is refused and the earlier 2 stays.
  a->SetImageIndex(TVuXTreeItemStaticDataEx::isOverlayIndex, 7);
  EXPECT_EQ(a->ImageIndex(TVuXTreeItemStaticDataEx::isOverlayIndex), 2);
  a->StaticDataEx()->SetImage(TVuXTreeItemStaticDataEx::isOverlayIndex2, 5);  // as a stream may leave it
  // The getter filters as well: a 5 written straight into the static data reads back as -1.
  EXPECT_EQ(a->ImageIndex(TVuXTreeItemStaticDataEx::isOverlayIndex2), -1);
  a->SetImageIndex(TVuXTreeItemStaticDataEx::isImageIndex, 42);
  EXPECT_EQ(a->ImageIndex(TVuXTreeItemStaticDataEx::isImageIndex), 42);
  // Setting the image index leaves the state image slot untouched at -1.
  EXPECT_EQ(a->ImageIndex(TVuXTreeItemStaticDataEx::isStImageIndex), -1);
}

TEST_F(TreeTest, OwnHeightsApplyOnlyWithoutTheTreesLineHeight) {
  TVuXTreeItem* a = Add(nullptr, "A");
  a->SetHeight(30);
  // While OwnerHeight is on (the default), Height reports the tree's line height, and the item
  // counts no share.
  EXPECT_EQ(a->Height(), Tree.LineHeight());
  EXPECT_EQ(Tree.TotalVarHeightCount(), 0);
  a->SetOwnerHeight(false);
  EXPECT_EQ(a->Height(), 30);
  EXPECT_EQ(Tree.TotalVarHeightCount(), 1);
  // Deleting the item takes its share out of the tree's counter.
  a->Delete();
  EXPECT_EQ(Tree.TotalVarHeightCount(), 0);
}

TEST_F(TreeTest, SelectionCanBeKeptWithinOneLevel) {
  TVuXTreeItem* a = Add(nullptr, "A");
  TVuXTreeItem* b = Add(nullptr, "B");
  TVuXTreeItem* child = Add(a, "a1");
  // With this setting, a selection at a different level from the selected items is refused.
  Tree.SetKeepSelectionWithinLevel(true);
  int events = 0;
  Tree.OnItemSelectedChange = [&](TObject*, TVuXTreeItem*) { ++events; };
  a->SetSelected(true);
  b->SetSelected(true);
  EXPECT_EQ(events, 2);
  // a1 sits one level below a and b, so it stays unselected and raises no event.
  child->SetSelected(true);
  EXPECT_FALSE(child->Selected());
  EXPECT_EQ(events, 2);
  EXPECT_EQ(Tree.SelectedCount(), 2);
  a->SetSelected(false);
  EXPECT_EQ(Tree.SelectedCount(), 1);
}

TEST_F(TreeTest, FocusWritesOnlyMoveTheFocusTheyConcern) {
  TVuXTreeItem* a = Add(nullptr, "A");
  TVuXTreeItem* b = Add(nullptr, "B");
  a->SetFocused(true);
  // Unfocusing an item that is not focused must not take the focus from a.
  b->SetFocused(false);
  EXPECT_EQ(Tree.ItemFocused(), a);
  a->SetFocused(false);
  EXPECT_EQ(Tree.ItemFocused(), nullptr);
}

TEST_F(TreeTest, ButtonsAndLinesOfTopLevelItemsFollowTheRootSettings) {
  TVuXTreeItem* a = Add(nullptr, "A");
  TVuXTreeItem* b = Add(a, "B");
  a->SetSuppressButtons(true);
  b->SetSuppressButtons(true);
  a->SetSuppressLines(true);
  Tree.SetShowRootButtons(false);
  // With root buttons off, a top-level item reads false whatever it stored, while child b keeps
  // its own setting.
  EXPECT_FALSE(a->SuppressButtons());
  EXPECT_TRUE(b->SuppressButtons());
  EXPECT_FALSE(a->SuppressLines());  // ShowRoot is off by default
  Tree.SetShowRoot(true);
  // Turning ShowRoot on makes the stored line suppression of the top-level item take effect.
  EXPECT_TRUE(a->SuppressLines());
}

TEST_F(TreeTest, MakingAnItemFullyVisibleUnhidesItsAncestors) {
  TVuXTreeItem* a = Add(nullptr, "A");
  TVuXTreeItem* b = Add(a, "B");
  TVuXTreeItem* c = Add(b, "C");
  a->SetHidden(true);
  c->SetHidden(true);
  // b is not hidden itself but counts as not fully visible because its ancestor a is hidden.
  EXPECT_FALSE(b->FullyVisible());
  // Unhides c and its hidden ancestor a, bringing the tree's hidden count back to 0.
  c->SetFullyVisible(true);
  EXPECT_FALSE(a->Hidden());
  EXPECT_FALSE(c->Hidden());
  EXPECT_TRUE(c->FullyVisible());
  EXPECT_EQ(Tree.TotalHiddenCount(), 0);
}

TEST_F(TreeTest, BackgroundComesFromTheNearestOwnStyle) {
  TVuXTreeItem* a = Add(nullptr, "A");
  TVuXTreeItem* b = Add(a, "B");
  EXPECT_EQ(b->BackGroundColor(), clNone);  // the tree style has no fill colour
  a->SetUseOwnStyle(true);
  // ParentColors is switched off below so that a's own fill colour takes effect.
  a->Style()->SetCellBackGroundColor(0x00FF00);
  a->Style()->SetParentColors(false);
  b->SetUseOwnStyle(true);  // its own style defers to the parent's colour
  EXPECT_EQ(b->BackGroundColor(), 0x00FF00);
  a->Style()->SetParentColors(true);
  // With ParentColors on again, a reports the tree's background colour.
  EXPECT_EQ(a->BackGroundColor(), Tree.BackGroundColor());
}

TEST_F(TreeTest, VirtualTextsAndHintsComeFromHandlers) {
  TVuXTreeItem* a = Add(nullptr, "stored");
  Tree.SetVirtualityLevel(vlTextAndStyles);
  // Under text virtuality with no handler, the stored text is not returned; the result is empty.
  EXPECT_EQ(a->Text(), QString());
  Tree.OnVirtualTextNeeded = [](TObject*, TVuXTreeItem*, int, String& Text) {
    Text = QStringLiteral("asked");
  };
  Tree.OnVirtualHintNeeded = [](TObject*, TVuXTreeItem*, String& Text) {
    Text = QStringLiteral("hint");
  };
  EXPECT_EQ(a->Text(), QStringLiteral("asked"));
  EXPECT_EQ(a->Hint(), QStringLiteral("hint"));
}

}  // namespace

namespace {

// The tree's count of rows with their own height must equal the sum of the
// items' shares through every kind of change.
TEST_F(TreeTest, OwnHeightCountStaysTheSumOfTheItemsShares) {
  // Counts each item's expected shares: one for its own height, or for lines under
  // AdjustMultilineHeight, plus one for HTML. For example, b as HTML with its own height counts 2,
  // while a as multiline with its own height counts only 1.
  auto sum = [&] {
    int n = 0;
    for (int i = 0; i < Items().Count(); ++i) {
      TVuXTreeItem* item = Items().Item(i);
      n += (!item->OwnerHeight() || (item->Multiline() && Tree.AdjustMultilineHeight())) ? 1 : 0;
      n += item->IsHTML() ? 1 : 0;
    }
    return n;
  };
  TVuXTreeItem* a = Add(nullptr, "A");
  TVuXTreeItem* b = Add(a, "B");
  a->SetMultiline(true);
  a->SetOwnerHeight(false);  // already counted for its lines: no second share
  EXPECT_EQ(Tree.TotalVarHeightCount(), sum());
  b->SetIsHTML(true);
  b->SetOwnerHeight(false);
  EXPECT_EQ(Tree.TotalVarHeightCount(), sum());
  // CopyTo adds items, and the counter must include their shares too.
  a->CopyTo(nullptr);
  EXPECT_EQ(Tree.TotalVarHeightCount(), sum());
  // Removing and re-adding an existing item must take away and then restore exactly its subtree's
  // shares.
  Items().RemoveItem(a);
  EXPECT_EQ(Tree.TotalVarHeightCount(), sum());
  Items().AddExistingItem(a, nullptr);
  EXPECT_EQ(Tree.TotalVarHeightCount(), sum());
  a->SetMultiline(false);
  b->SetIsHTML(false);
  EXPECT_EQ(Tree.TotalVarHeightCount(), sum());
  Items().Clear();
  EXPECT_EQ(Tree.TotalVarHeightCount(), 0);
}

}  // namespace

namespace {

TEST_F(TreeTest, ANewItemHasTheDocumentedDefaults) {
  TVuXTreeItem* a = Add(nullptr, "A");
  struct Case {
    const char* Name;
    bool Value, Expected;
  };
  const Case flags[] = {
      {"Expanded", a->Expanded(), false},     {"Hidden", a->Hidden(), false},
      {"Enabled", a->Enabled(), true},        {"Multiline", a->Multiline(), false},
      {"WordWrap", a->WordWrap(), false},     {"WholeLine", a->WholeLine(), false},
      {"IsHTML", a->IsHTML(), false},         {"OwnerHeight", a->OwnerHeight(), true},
      {"UseOwnStyle", a->UseOwnStyle(), false}, {"AllowEdit", a->AllowEdit(), true},
      {"DrawHLine", a->DrawHLine(), true},    {"ForceButtons", a->ForceButtons(), false},
      {"SuppressButtons", a->SuppressButtons(), false},
      {"SuppressLines", a->SuppressLines(), false},
      {"ShowCheckBox", a->ShowCheckBox(), false},
      {"CheckBoxEnabled", a->CheckBoxEnabled(), false},
      {"Checked", a->Checked(), false},       {"HintIsHTML", a->HintIsHTML(), false},
      {"Selected", a->Selected(), false},     {"Focused", a->Focused(), false},
  };
  // The name is streamed with each failure, so a failing flag can be told apart.
  for (const Case& c : flags) EXPECT_EQ(c.Value, c.Expected) << c.Name;
  EXPECT_EQ(a->CheckBoxType(), ectCheckBox);
  EXPECT_EQ(a->CheckBoxState(), cbUnchecked);
  EXPECT_EQ(a->IndentAdjust(), 0);
  EXPECT_EQ(a->Tag(), 0);
  EXPECT_EQ(a->Hint(), String());
  // All six image slots, overlays included, start at -1.
  for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(a->ImageIndex(slot), -1) << slot;
  EXPECT_EQ(a->BoolData(), TVuXTreeItem::NewItemBoolData);
  EXPECT_EQ(a->StaticDataEx()->FBoolData1, TVuXTreeItemStaticDataEx::DefaultBoolData1);
}

}  // namespace

#include "html/HTMLData.h"

namespace {

TEST_F(TreeTest, HTMLTextsAreRenderedOnlyWithThePrefixAndTheFlag) {
  // The uppercase prefix is expected to count as HTML; the later text uses the lowercase form.
  TVuXTreeItem* a = Add(nullptr, "<HTML><b>bold</b>");
  TVuXTreeItem* b = Add(nullptr, "plain <b>text</b>");
  // No HTML data is made before the flag is set, even with the prefix present.
  EXPECT_EQ(a->HTMLData(0), nullptr);  // not an HTML item yet
  a->SetIsHTML(true);
  b->SetIsHTML(true);
  ASSERT_NE(a->HTMLData(0), nullptr);
  EXPECT_GT(a->HTMLData(0)->ItemCount(), 0);
  // HintIsHTML follows IsHTML without being set itself.
  EXPECT_TRUE(a->HintIsHTML());
  EXPECT_EQ(b->HTMLData(0), nullptr);  // no prefix: painted as plain text
  // Changing the text of an HTML item renders it again from the new text.
  a->SetText(QStringLiteral("<html>two <i>runs</i>"));
  ASSERT_NE(a->HTMLData(0), nullptr);
  EXPECT_EQ(a->HTMLData(0)->DefaultColor(), Tree.TextColor());
  Tree.SetLinkColor(clRed);
  // A link colour set on the tree reaches the HTML data that is already rendered.
  EXPECT_EQ(a->HTMLData(0)->LinkColor(), clRed);
  a->SetIsHTML(false);
  EXPECT_EQ(a->HTMLData(0), nullptr);
  // b has no rendered HTML data, yet its flag alone keeps one share in the counter.
  EXPECT_EQ(Tree.TotalVarHeightCount(), 1);  // b is still HTML
}

}  // namespace

namespace {

// Without its flags-and-images object an item reads the documented defaults
// and ignores writes to what that object keeps.
TEST_F(TreeTest, AnItemWithoutStaticDataReadsDefaultsAndIgnoresWrites) {
  TVuXTreeItem* a = Add(nullptr, "A");
  a->SetIsHTML(true);
  // Removes the item's flags-and-images object; data keeps hold of it for the rest of the test.
  auto data = a->TakeStaticDataEx();
  ASSERT_NE(data, nullptr);
  struct Case {
    const char* Name;
    bool Value, Expected;
  };
  // Without the object DrawHLine reads false, unlike the true default of a new item.
  const Case flags[] = {
      {"AllowEdit", a->AllowEdit(), true},       {"DrawHLine", a->DrawHLine(), false},
      {"ForceButtons", a->ForceButtons(), false}, {"SuppressButtons", a->SuppressButtons(), false},
      {"SuppressLines", a->SuppressLines(), false}, {"ShowCheckBox", a->ShowCheckBox(), false},
      {"CheckBoxEnabled", a->CheckBoxEnabled(), false}, {"Checked", a->Checked(), false},
      {"HintIsHTML follows IsHTML", a->HintIsHTML(), true},
  };
  for (const Case& c : flags) EXPECT_EQ(c.Value, c.Expected) << c.Name;
  EXPECT_EQ(a->CheckBoxType(), ectCheckBox);
  EXPECT_EQ(a->CheckBoxState(), cbUnchecked);
  EXPECT_EQ(a->IndentAdjust(), 0);
  for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(a->ImageIndex(slot), -1) << slot;
  a->SetChecked(true);
  a->SetImageIndex(0, 3);
  a->SetIndentAdjust(4);
  // None of the three writes took effect, since the object that would store them is absent.
  EXPECT_FALSE(a->Checked());
  EXPECT_EQ(a->ImageIndex(0), -1);
  EXPECT_EQ(a->IndentAdjust(), 0);
}

}  // namespace

#include "html/HTMLControlHost.h"
#include "platform/controls/CustomControl.h"

namespace {

TEST_F(TreeTest, ControlsOfHTMLTextsAreFoundByNameAndHidden) {
  // The class is registered both for streaming and as an HTML control class; only the latter is
  // unregistered at the end.
  RegisterClass(TCustomControl::StaticClassInfo());
  RegisterHTMLControlClass(TCustomControl::StaticClassInfo());
  TVuXTreeItem* a = Add(nullptr, "<html>x<control vclclass=TCustomControl name=Box1>");
  // Controls are made only once the item is HTML, so none exists yet.
  EXPECT_EQ(a->GetHTMLControlByName(QStringLiteral("Box1")), nullptr);  // not HTML yet
  a->SetIsHTML(true);
  TControl* box = a->GetHTMLControlByName(QStringLiteral("Box1"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(a->GetHTMLControlByName(QStringLiteral("box1")), nullptr);  // names match exactly
  box->SetVisible(true);
  // Hiding the HTML controls turns off even a control that was made visible by hand.
  a->HideHTMLControls();
  EXPECT_FALSE(box->Visible());
  UnRegisterHTMLControlClass(TCustomControl::StaticClassInfo());
}

}  // namespace
