// The selection model without the mouse: focus changes and their events,
// the multi-selection list kept in step with the items' marks, whole-tree
// operations and ranges of items and of cells.

#include "cells/VuXTreeCell.h"
#include "header/VuXHeader.h"
#include "platform/controls/Timer.h"
#include "tree/VuXTree.h"

#include <gtest/gtest.h>

namespace {

// Builds six header sections and six top-level rows r0..r5, each with five more cells c1..c5, plus
// children k1 and k2 under r1, all under one lock, so Items counts eight. Selected turns
// AllSelectedEx into space-joined texts: Order true gives tree order, false the order of
// selection. ExpectListInStep compares SelectedCount with the number of items marked selected. The
// timer clock lets the delayed-focus test move time by hand.
class SelectionTest : public ::testing::Test {
 protected:
  TVuXTree Tree{nullptr};
  // Only the top-level rows, in order; k1 and k2 are reached through Rows[1].
  std::vector<TVuXTreeItem*> Rows;

  // Six top-level rows r0..r5 with six cells each; r1 has two children.
  void SetUp() override {
    TTimerClock::Install();
    TVuXTreeLock lock(&Tree);
    for (int i = 0; i < 6; ++i) Tree.HeaderSections()->AddSection();
    for (int i = 0; i < 6; ++i) {
      TVuXTreeItem* item = Tree.Items()->AddChild(nullptr, QStringLiteral("r%1").arg(i));
      // The main cell plus c1..c5 gives six cells per row, one for each section, which the cell
      // range test relies on.
      for (int c = 1; c < 6; ++c) item->Cells()->Add()->SetText(QStringLiteral("c%1").arg(c));
      Rows.push_back(item);
    }
    Tree.Items()->AddChild(Rows[1], "k1");
    Tree.Items()->AddChild(Rows[1], "k2");
  }
  void TearDown() override { TTimerClock::Uninstall(); }
  String Selected(bool Order = true) {
    TPyxObjectList list;
    Tree.AllSelectedEx(&list, Order);
    QStringList out;
    for (int i = 0; i < list.Count(); ++i) out << static_cast<TVuXTreeItem*>(list.Get(i))->Text();
    return out.join(u' ');
  }
  // The list agrees with the items' own marks.
  void ExpectListInStep() {
    int marked = 0;
    // Each true mark adds one.
    for (int i = 0; i < Tree.Items()->Count(); ++i) marked += Tree.Items()->Item(i)->Selected();
    EXPECT_EQ(Tree.SelectedCount(), marked);
  }
};

TEST_F(SelectionTest, FocusingSelectsAndTheListKeepsTheOrderOfSelection) {
  Rows[4]->SetFocused(true);
  Rows[2]->SetSelected(true);
  EXPECT_EQ(Selected(true), "r2 r4");
  EXPECT_EQ(Selected(false), "r4 r2");
  // Walks the list in order of selection from nullptr, and ends with nullptr after the last.
  EXPECT_EQ(Tree.GetNextSelected(nullptr), Rows[4]);
  EXPECT_EQ(Tree.GetNextSelected(Rows[4]), Rows[2]);
  EXPECT_EQ(Tree.GetNextSelected(Rows[2]), nullptr);
  // Without multi-selection the selection follows the focus.
  Tree.SetMultiSelect(false);
  Rows[3]->SetFocused(true);
  EXPECT_TRUE(Rows[3]->Selected());
  EXPECT_FALSE(Rows[4]->Selected());
  EXPECT_EQ(Tree.SelectedCount(), 1);
}

TEST_F(SelectionTest, ChangingTheFocusAsksAndTellsUnlessForcedOrSilenced) {
  QStringList log;
  Tree.OnChanging = [&](TObject*, TVuXTreeItem* Item, bool& Allow) {
    log << "ask " + Item->Text();
    // Only r5 is refused.
    Allow = Item != Rows[5];
  };
  Tree.OnItemFocused = [&](TObject*) { log << "now " + Tree.ItemFocused()->Text(); };
  Rows[2]->SetFocused(true);
  Rows[5]->SetFocused(true);
  EXPECT_EQ(Tree.ItemFocused(), Rows[2]);
  // A forced change still asks: the second "ask r5" in the log is this call, whose refusal is
  // ignored.
  EXPECT_TRUE(Tree.DoSetFocused(Rows[5], true, false)) << "a forced change cannot be refused";
  Tree.SetFireFocusEvents(false);
  Rows[3]->SetFocused(true);
  Tree.SetFireFocusEvents(true);
  // r3, focused with events off, leaves nothing in the log.
  EXPECT_EQ(log.join(u','), "ask r2,now r2,ask r5,ask r5,now r5");
  EXPECT_EQ(Tree.ItemFocused(), Rows[3]);
}

TEST_F(SelectionTest, ADelayedFocusIsAnnouncedOnceForTheItemStillFocused) {
  Tree.SetChangeDelay(500);
  int told = 0;
  Tree.OnItemFocused = [&](TObject*) { ++told; };
  for (int i = 0; i < 4; ++i) {
    // Four changes 100 ms apart keep within the 500 ms delay, so none is announced in the loop;
    // 500 ms more brings a single announcement, not one per change.
    Tree.DoSetFocused(Rows[i], false, true);
    TTimerClock::Advance(100);
  }
  EXPECT_EQ(told, 0);
  TTimerClock::Advance(500);
  EXPECT_EQ(told, 1);
}

TEST_F(SelectionTest, LevelsRestrictTheMultiSelection) {
  TVuXTreeItem* k1 = Rows[1]->GetFirstChild();
  Tree.SetKeepSelectionWithinLevel(true);
  Rows[0]->SetSelected(true);
  // k1 sits one level below r0, so it is refused.
  k1->SetSelected(true);
  EXPECT_EQ(Selected(), "r0") << "another level is refused";
  Tree.SetKeepSelectionWithinLevel(false);
  // Items of level 1 join each other; an item of level 0 replaces them.
  Tree.SetMultiSelectLevel(1);
  Tree.DoSelectItem(k1);
  Tree.DoSelectItem(Rows[1]->GetLastChild());
  EXPECT_EQ(Selected(), "k1 k2");
  Tree.DoSelectItem(Rows[3]);
  EXPECT_EQ(Selected(), "r3") << "an item of another level starts again";
  ExpectListInStep();
}

TEST_F(SelectionTest, WholeTreeOperationsKeepTheListInStep) {
  Tree.SelectAllEx(true);
  EXPECT_EQ(Tree.SelectedCount(), 8);
  ExpectListInStep();
  Tree.DeselectAll(true);
  EXPECT_EQ(Selected(), "");
  ExpectListInStep();
  Rows[1]->SetSelected(true);
  // Every item but r1 flips to selected, the collapsed children k1 and k2 included.
  Tree.InvertSelection();
  EXPECT_EQ(Selected(), "r0 k1 k2 r2 r3 r4 r5");
  ExpectListInStep();
  Tree.DeselectAllEx(true);
  Tree.SelectAll(false);
  EXPECT_EQ(Tree.SelectedCount(), 8) << "without filtering collapsed children are selected too";
  ExpectListInStep();
}

TEST_F(SelectionTest, RangesOfItemsAndOfCells) {
  const auto& all = Tree.AllList();
  auto at = [&](int i) { return static_cast<TVuXTreeItem*>(all.Get(i)); };
  // AllList runs r0 r1 k1 k2 r2, so indices 4 and 1 span r1 to r2 given in reverse.
  Tree.SelectRange2(at(4), at(1), true, true);
  EXPECT_EQ(Selected(), "r1 k1 k2 r2");
  Tree.DeselectAll(true);
  Tree.SelectRangeEx2(at(2), at(2), false, true, true);
  EXPECT_EQ(Selected(), "") << "the same item at both ends selects nothing";
  // The last argument false leaves out the children of the collapsed r1.
  Tree.SelectRange2(Rows[0], Rows[2], true, false);
  EXPECT_EQ(Selected(), "r0 r1 r2") << "a collapsed branch is passed over";
  Tree.DeselectAll(true);
  // Columns 3 to -1 mark cells 3 through 5 of the six in both rows.
  Tree.SelectRange3(Rows[3], Rows[4], 3, -1, true, true, true);
  for (TVuXTreeItem* row : {Rows[3], Rows[4]}) {
    QString cells;
    for (int c = 0; c < 6; ++c) cells += row->Cells()->Cell(c)->Selected() ? '1' : '0';
    EXPECT_EQ(cells, "000111") << row->Text().toStdString();
  }
  EXPECT_EQ(Selected(), "r3 r4");
  ExpectListInStep();
}

}  // namespace
