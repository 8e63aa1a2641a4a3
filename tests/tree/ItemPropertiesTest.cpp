#include "TreeFixture.h"

#include "cells/VuXCellStyle.h"

namespace {

TEST_F(TreeTest, WritingTheSameTextAnnouncesNothing) {
  TVuXTreeItem* a = Add(nullptr, "A");
  int changes = 0;
  Tree.OnItemChange = [&](TObject*, TVuXTreeItem*, TItemChangeMode m) {
    EXPECT_EQ(m, icmText);
    ++changes;
  };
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
  box->SetChecked(true);
  r[0]->SetChecked(true);
  r[1]->SetChecked(true);
  EXPECT_FALSE(r[0]->Checked());
  EXPECT_TRUE(r[1]->Checked());
  EXPECT_FALSE(r[2]->Checked());
  EXPECT_TRUE(box->Checked());
  box->SetCheckBoxState(cbGrayed);
  box->SetChecked(false);
  EXPECT_EQ(box->CheckBoxState(), cbGrayed);
}

TEST_F(TreeTest, OverlayIndexesStayWithinTheirRange) {
  TVuXTreeItem* a = Add(nullptr, "A");
  a->SetImageIndex(TVuXTreeItemStaticDataEx::isOverlayIndex, 2);
  a->SetImageIndex(TVuXTreeItemStaticDataEx::isOverlayIndex, 7);
  EXPECT_EQ(a->ImageIndex(TVuXTreeItemStaticDataEx::isOverlayIndex), 2);
  a->StaticDataEx()->SetImage(TVuXTreeItemStaticDataEx::isOverlayIndex2, 5);  // as a stream may leave it
  EXPECT_EQ(a->ImageIndex(TVuXTreeItemStaticDataEx::isOverlayIndex2), -1);
  a->SetImageIndex(TVuXTreeItemStaticDataEx::isImageIndex, 42);
  EXPECT_EQ(a->ImageIndex(TVuXTreeItemStaticDataEx::isImageIndex), 42);
  EXPECT_EQ(a->ImageIndex(TVuXTreeItemStaticDataEx::isStImageIndex), -1);
}

TEST_F(TreeTest, OwnHeightsApplyOnlyWithoutTheTreesLineHeight) {
  TVuXTreeItem* a = Add(nullptr, "A");
  a->SetHeight(30);
  EXPECT_EQ(a->Height(), Tree.LineHeight());
  EXPECT_EQ(Tree.TotalVarHeightCount(), 0);
  a->SetOwnerHeight(false);
  EXPECT_EQ(a->Height(), 30);
  EXPECT_EQ(Tree.TotalVarHeightCount(), 1);
  a->Delete();
  EXPECT_EQ(Tree.TotalVarHeightCount(), 0);
}

TEST_F(TreeTest, SelectionCanBeKeptWithinOneLevel) {
  TVuXTreeItem* a = Add(nullptr, "A");
  TVuXTreeItem* b = Add(nullptr, "B");
  TVuXTreeItem* child = Add(a, "a1");
  Tree.Look().KeepSelectionWithinLevel = true;
  int events = 0;
  Tree.OnItemSelectedChange = [&](TObject*, TVuXTreeItem*) { ++events; };
  a->SetSelected(true);
  b->SetSelected(true);
  EXPECT_EQ(events, 2);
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
  Tree.Look().ShowRootButtons = false;
  EXPECT_FALSE(a->SuppressButtons());
  EXPECT_TRUE(b->SuppressButtons());
  EXPECT_FALSE(a->SuppressLines());  // ShowRoot is off by default
  Tree.Look().ShowRoot = true;
  EXPECT_TRUE(a->SuppressLines());
}

TEST_F(TreeTest, MakingAnItemFullyVisibleUnhidesItsAncestors) {
  TVuXTreeItem* a = Add(nullptr, "A");
  TVuXTreeItem* b = Add(a, "B");
  TVuXTreeItem* c = Add(b, "C");
  a->SetHidden(true);
  c->SetHidden(true);
  EXPECT_FALSE(b->FullyVisible());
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
  a->Style()->SetCellBackGroundColor(0x00FF00);
  a->Style()->SetParentColors(false);
  b->SetUseOwnStyle(true);  // its own style defers to the parent's colour
  EXPECT_EQ(b->BackGroundColor(), 0x00FF00);
  a->Style()->SetParentColors(true);
  EXPECT_EQ(a->BackGroundColor(), Tree.Look().BackGroundColor);
}

TEST_F(TreeTest, VirtualTextsAndHintsComeFromHandlers) {
  TVuXTreeItem* a = Add(nullptr, "stored");
  Tree.SetVirtualityLevel(vlTextAndStyles);
  EXPECT_EQ(a->Text(), QString());
  Tree.OnVirtualTextNeeded = [](TObject*, TVuXTreeItem*, int, String& Text) {
    Text = QStringLiteral("asked");
  };
  Tree.OnVirtualHintNeeded = [](TObject*, TVuXTreeItem*, int, String& Text) {
    Text = QStringLiteral("hint");
  };
  EXPECT_EQ(a->Text(), QStringLiteral("asked"));
  EXPECT_EQ(a->Hint(), QStringLiteral("hint"));
}

}  // namespace
