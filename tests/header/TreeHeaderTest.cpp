// The tree and its header: columns answered from the sections, and every
// item keeping one cell per section through creates, deletes and moves.

#include "cells/VuXTreeCell.h"
#include "header/VuXHeader.h"
#include "tree/VuXTree.h"

#include <gtest/gtest.h>

namespace {

class TreeHeaderTest : public ::testing::Test {
 protected:
  TVuXTree Tree{nullptr};
  std::vector<TVuXTreeItem*> Items;
  TVuXHeaderSections& S() { return *Tree.HeaderSections(); }

  void SetUp() override {
    for (int i = 0; i < 4; ++i) Items.push_back(Tree.Items()->Add(nullptr, QStringLiteral("row %1").arg(i)));
    Items.push_back(Tree.Items()->AddChild(Items[1], "child"));
  }
  // Tags every item's cells with their column, e.g. "c0", "c1".
  void TagCells() {
    for (TVuXTreeItem* item : Items)
      for (int c = 0; c < item->Cells()->Count(); ++c)
        item->Cells()->Cell(c)->SetStoredText(QStringLiteral("c%1").arg(c));
  }
  // Cell tags of an item, blank for new cells.
  String Tags(TVuXTreeItem* Item) {
    QStringList out;
    for (int c = 0; c < Item->Cells()->Count(); ++c) out << Item->Cells()->Cell(c)->StoredText();
    return out.join(u' ');
  }
  void ExpectOneCellPerSection() {
    for (TVuXTreeItem* item : Items)
      EXPECT_EQ(item->Cells()->Count(), std::max(S().Count(), 1)) << item->Text().toStdString();
    EXPECT_EQ(Tree.HeaderModel()->CheckInvariants(), String());
    EXPECT_EQ(Tree.CheckInvariants(), String());
  }
};

}  // namespace

TEST_F(TreeHeaderTest, ColumnsComeFromThePublicSections) {
  EXPECT_EQ(Tree.SectionCount(), 0);
  Tree.Header()->GutterSection()->SetWidth(15);
  S().AddSection()->SetWidth(100);
  S().AddSection()->SetWidth(40);
  S().Item(1)->SetFieldType(sftPicture);
  EXPECT_EQ(Tree.SectionCount(), 2);
  EXPECT_EQ(Tree.SectionWidth(1), 40);
  EXPECT_EQ(Tree.SectionLeft(1), 115);
  EXPECT_TRUE(Tree.SectionDrawsPicture(1));
  S().Item(0)->SetVisible(false);
  EXPECT_FALSE(Tree.SectionVisible(0));
  EXPECT_EQ(Tree.SectionLeft(1), 15);
  ExpectOneCellPerSection();
}

TEST_F(TreeHeaderTest, CellsFollowSectionsCreatedDeletedAndMoved) {
  for (int i = 0; i < 4; ++i) S().AddSection();
  ExpectOneCellPerSection();
  TagCells();
  // Inserted before column 1: the new section takes Index 4, so its cells go
  // to the end and the others stay bound to their Index.
  S().InsertSection(S().Numbering().PublicToRaw(1));
  ExpectOneCellPerSection();
  EXPECT_EQ(Tags(Items[4]), "c0 c1 c2 c3 ");
  // Moves leave cells where they are.
  S().MoveSection(S().Item(3), 0);
  EXPECT_EQ(Tags(Items[0]), "c0 c1 c2 c3 ");
  // A deletion renumbers by position: cells are rearranged to match.
  S().DeleteSection(S().Item(1));
  ExpectOneCellPerSection();
  for (int p = 0; p < S().Count(); ++p) EXPECT_EQ(S().ItemByPos(p)->Index(), p);
  EXPECT_EQ(Tags(Items[2]), "c3 c0  c2");
}

TEST_F(TreeHeaderTest, ChangesUnderTheTreeLockLandOnce) {
  S().AddSection();
  {
    TVuXTreeLock lock(&Tree);
    EXPECT_EQ(Tree.HeaderUpdateCount(), 1);
    S().AddSection();
    S().AddSection();
    S().DeleteSection(S().Item(0));
    S().AddSection();
  }
  EXPECT_EQ(Tree.HeaderUpdateCount(), 0);
  EXPECT_EQ(S().Count(), 3);
  ExpectOneCellPerSection();
}

TEST_F(TreeHeaderTest, LastSectionGoneSwitchesColumnsOffAndResetsTheSortColumn) {
  S().AddSection();
  S().AddSection();
  Tree.SetShowColumns(true);
  Tree.SetSortSection(1);
  S().DeleteSection(S().Item(1));
  EXPECT_EQ(Tree.SortSection(), -1);
  EXPECT_TRUE(Tree.ShowColumns());
  S().Clear();
  EXPECT_FALSE(Tree.ShowColumns());
  ExpectOneCellPerSection();
  // Columns cannot be shown without sections.
  Tree.SetShowColumns(true);
  EXPECT_FALSE(Tree.ShowColumns());
}

TEST_F(TreeHeaderTest, MoveEventCountsColumnsWithoutTheGutter) {
  for (int i = 0; i < 3; ++i) S().AddSection();
  std::vector<int> got;
  Tree.OnHeaderColumnMove = [&](TObject*, TVuHeaderSection*, int o, int n) { got = {o, n}; };
  S().MoveSection(S().Item(0), 2);
  EXPECT_EQ(got, (std::vector<int>{0, 2}));
}

TEST_F(TreeHeaderTest, LoadingAHeaderStreamKeepsItemsInStep) {
  for (int i = 0; i < 2; ++i) S().AddSection();
  TVuXTreeHeaderModel other(nullptr);
  for (int i = 0; i < 5; ++i) other.Sections()->AddSection();
  TMemoryStream m;
  other.Sections()->SaveToStream(m);
  m.SetPosition(0);
  S().LoadFromStream(m);
  EXPECT_EQ(S().Count(), 5);
  ExpectOneCellPerSection();
}

// Items of the plain class make their cell rows on first use. Twin items, one
// whose row is made at once and one left alone, must answer alike through
// every kind of column change, and the late row must come out identical.
TEST_F(TreeHeaderTest, AnUnmadeRowAnswersLikeAMadeOne) {
  std::vector<std::pair<TVuXTreeItem*, TVuXTreeItem*>> twins;
  for (int i = 0; i < 3; ++i) {
    String text = i == 2 ? String() : QStringLiteral("text %1").arg(i);
    TVuXTreeItem* made = Tree.Items()->Add(nullptr, text);
    TVuXTreeItem* unmade = Tree.Items()->Add(nullptr, text);
    made->Cells();
    twins.push_back({made, unmade});
  }
  auto compare = [&](const char* step) {
    for (auto [made, unmade] : twins) {
      ASSERT_FALSE(unmade->HasCellRow()) << step;
      ASSERT_EQ(unmade->CellCount(), made->CellCount()) << step;
      EXPECT_EQ(unmade->Text(), made->Text()) << step;
      for (int c = -1; c <= made->CellCount(); ++c)
        EXPECT_EQ(unmade->CellText(c), made->CellText(c)) << step << " cell " << c;
    }
  };
  compare("fresh");
  for (int i = 0; i < 3; ++i) S().AddSection();
  compare("three sections");
  S().InsertSection(S().Numbering().PublicToRaw(0));
  compare("inserted");
  S().DeleteSection(S().Item(0));  // the cell that mirrors the text goes
  compare("text cell deleted");
  twins[0].first->SetText("again");
  twins[0].second->SetText("again");
  compare("text set after the deletion");
  S().MoveSection(S().Item(2), 0);
  S().DeleteSection(S().Item(1));
  compare("moved and deleted");
  while (S().Count() > 0) S().DeleteSection(S().Item(0));
  compare("no sections");
  S().AddSection();
  S().AddSection();
  compare("sections again");
  for (auto [made, unmade] : twins) {
    TVuXTreeCellRow* late = unmade->Cells();
    ASSERT_EQ(late->Count(), made->Cells()->Count());
    for (int c = 0; c < late->Count(); ++c)
      EXPECT_EQ(late->Cell(c)->StoredText(), made->Cells()->Cell(c)->StoredText()) << c;
  }
  EXPECT_EQ(Tree.CheckInvariants(), String());
}

// Resizing a column reflows wrapped rows (their heights are measured again)
// and is announced with the column's index; a column shown or hidden forgets
// only the heights of rows on screen when only those count.
TEST(TreeHeaderEvents, ResizeRemeasuresMultilineRowsAndAnnouncesTheColumn) {
  struct TCountingTree : TVuXTree {
    TCountingTree() : TVuXTree(nullptr) {}
    int Measured = 0;  // measures for a height: at a width (widths are measured without one)
    void MeasureCell(TVuXTreeItem* Item, int Column, int Width, TPoint& Size) override {
      if (Width > 0) ++Measured;
      TVuXTree::MeasureCell(Item, Column, Width, Size);
    }
  } tree;
  TVuXHeaderSections& s = *tree.HeaderSections();
  s.AddSection();
  s.AddSection();
  TVuXTreeItem* wrapped = tree.Items()->Add(nullptr, "long text");
  tree.Items()->Add(nullptr, "plain");
  wrapped->SetMultiline(true);
  std::vector<int> resized;
  tree.OnHeaderColumnResize = [&](TObject*, int Index) { resized.push_back(Index); };

  wrapped->Height();
  const int afterFirst = tree.Measured;
  wrapped->Height();
  EXPECT_EQ(tree.Measured, afterFirst) << "the height is kept between changes";
  s.Item(1)->SetWidth(s.Item(1)->Width() + 30);
  EXPECT_EQ(resized, std::vector<int>{1});
  wrapped->Height();
  EXPECT_GT(tree.Measured, afterFirst) << "measured again for the new width";

  // Without a window no row is on screen: hiding a column keeps the height
  // when only visible columns count for it (and no column is sized to fit,
  // which measures every row again).
  tree.SetAutoResizeColumns(false);
  tree.SetAutoLineVisibleOnly(true);
  const int beforeHide = tree.Measured;
  s.Item(0)->SetVisible(false);
  wrapped->Height();
  EXPECT_EQ(tree.Measured, beforeHide);
}
