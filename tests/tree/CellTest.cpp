/*
 * Tests how a tree's items carry one cell per header section and how cells join into rectangular
 * areas. The fixture replaces the header with three fixed-width columns, so cell widths and
 * offsets follow from known pixel sums. It also adds six top-level rows, which At(row, col)
 * indexes. The tests cover text shared by an item and its main cell, and texts supplied through
 * tree handlers. They also cover joins, joins refused near fixed rows and columns, slaves released
 * when cells or items go, and stored joins being restored.
 */
#include "TreeFixture.h"

#include "cells/VuXTreeCell.h"

namespace {

// A tree with three fixed columns of 100, 50 and 30 pixels.
class TColumnsTree : public TVuXTree {
 public:
  using TVuXTree::TVuXTree;
  // Three columns whatever the header holds, so cell geometry follows from kWidths alone.
  int SectionCount() const override { return 3; }
  int SectionWidth(int Index) const override { return kWidths[Index]; }
  // Sums the widths of the earlier columns: column 2 starts at 100 + 50 = 150.
  int SectionLeft(int Index) const override {
    int left = 0;
    for (int i = 0; i < Index; ++i) left += kWidths[i];
    return left;
  }
  static constexpr int kWidths[3] = {100, 50, 30};
};

class CellTest : public ::testing::Test {
 protected:
  TColumnsTree Tree{nullptr};
  std::vector<TVuXTreeItem*> Rows;
  void SetUp() override {
    // No fixed column, so later tests may start joined areas in column 0.
    Tree.SetFixedColNum(0);
    for (int i = 0; i < 6; ++i)
      Rows.push_back(Tree.Items()->Add(nullptr, QStringLiteral("row %1").arg(i)));
  }
  // Rows keeps insertion order, so At(r, c) is row r's cell in section c.
  TVuXTreeCell* At(int Row, int Col) { return Rows[size_t(Row)]->Cells()->Cell(Col); }
};

TEST_F(CellTest, EveryItemHasOneCellPerSection) {
  EXPECT_EQ(Rows[0]->Cells()->Count(), 3);
  // Cell past the last section yields nullptr, while GetBaseCell with the same index throws.
  EXPECT_EQ(Rows[0]->Cells()->Cell(3), nullptr);
  EXPECT_EQ(At(2, 1)->Index(), 1);
  EXPECT_EQ(At(2, 1)->AbsoluteRowIndex(), 2);
  EXPECT_THROW(Rows[0]->Cells()->GetBaseCell(3), EPyxListError);
}

// The main column's cell and the item share one text. Setting it through the item raises only the
// item event, while setting it through the cell raises both. A cell in another column leaves the
// item text alone and leaves ColumnSizeUpdate set.
TEST_F(CellTest, MainColumnCellAndItemShareTheirText) {
  int itemChanges = 0, cellChanges = 0;
  Tree.OnItemChange = [&](TObject*, TVuXTreeItem*, TItemChangeMode) { ++itemChanges; };
  Tree.OnCellChange = [&](TObject*, TVuXTreeItem*, TVuXTreeCell*, TItemChangeMode) { ++cellChanges; };
  Rows[0]->SetText(QStringLiteral("first"));
  EXPECT_EQ(At(0, 0)->Text(), QStringLiteral("first"));
  EXPECT_EQ(itemChanges, 1);
  EXPECT_EQ(cellChanges, 0);
  At(0, 0)->SetText(QStringLiteral("second"));
  EXPECT_EQ(Rows[0]->Text(), QStringLiteral("second"));
  EXPECT_EQ(itemChanges, 2);
  EXPECT_EQ(cellChanges, 1);
  At(0, 2)->SetText(QStringLiteral("side"));
  EXPECT_EQ(Rows[0]->Text(), QStringLiteral("second"));
  EXPECT_TRUE(Tree.ColumnSizeUpdate());
}

TEST_F(CellTest, UserAndVirtualTextsComeFromTheTree) {
  Tree.OnUserCellTextNeeded = [](TObject*, TVuXTreeItem*, int Section, String& Text) {
    Text = QStringLiteral("user %1").arg(Section);
  };
  // A user-text cell asks OnUserCellTextNeeded for its text, passing its section, 2 here.
  At(1, 2)->SetUserText(true);
  EXPECT_EQ(At(1, 2)->Text(), QStringLiteral("user 2"));
  // At this virtuality level texts come from OnVirtualTextNeeded; before any handler is set the
  // text is empty.
  Tree.SetVirtualityLevel(vlTextAndStyles);
  EXPECT_EQ(At(1, 1)->Text(), QString());  // no handler: empty
  Tree.OnVirtualTextNeeded = [](TObject*, TVuXTreeItem* Item, int Section, String& Text) {
    Text = QStringLiteral("v%1.%2").arg(Item->AbsoluteIndex()).arg(Section);
  };
  // Row 1's absolute index and section 1 give "v1.1".
  EXPECT_EQ(At(1, 1)->Text(), QStringLiteral("v1.1"));
}

TEST_F(CellTest, JoiningMakesARectangleOfSlaves) {
  At(3, 1)->SetText(QStringLiteral("master"));
  // A 2 by 2 area: rows 3 and 4, sections 1 and 2.
  At(3, 1)->Join(2, 2);
  EXPECT_EQ(At(3, 1)->JointCellRole(), jcrMaster);
  for (auto [r, c] : {std::pair{3, 2}, {4, 1}, {4, 2}}) {
    EXPECT_EQ(At(r, c)->JointCellRole(), jcrSlave) << r << "," << c;
    EXPECT_EQ(At(r, c)->JointCellMaster(), At(3, 1));
  }
  EXPECT_EQ(At(4, 0)->JointCellRole(), jcrSingle);
  EXPECT_EQ(At(4, 2)->Text(), QStringLiteral("master"));
  // Width is 50 + 30 of the two spanned columns, Left is SectionLeft(1) = 100, and the height
  // covers two lines.
  EXPECT_EQ(At(3, 1)->Width(), 80);
  EXPECT_EQ(At(3, 1)->Height(), 2 * Tree.LineHeight());
  EXPECT_EQ(At(3, 1)->Left(), 100);
}

TEST_F(CellTest, JoiningOverAnAreaDissolvesAllOfIt) {
  // The first area covers rows 0 to 2 in sections 1 and 2. The second, rows 2 and 3 in sections 0
  // and 1, meets it only at (2, 1), yet every cell of the first area turns single.
  At(0, 1)->Join(3, 2);
  At(2, 0)->Join(2, 2);  // overlaps only the old area's last row
  EXPECT_EQ(At(0, 1)->JointCellRole(), jcrSingle);
  EXPECT_EQ(At(1, 2)->JointCellRole(), jcrSingle);
  EXPECT_EQ(At(2, 2)->JointCellRole(), jcrSingle);
  EXPECT_EQ(At(3, 1)->JointCellMaster(), At(2, 0));
}

TEST_F(CellTest, JoinsNeitherCoverNorPrecedeTheLastFixedRowOrColumn) {
  // Rows 0 and 1 are fixed: joins starting in either are refused, while one starting at row 2 is
  // made.
  Tree.SetFixedTopRowNum(2);
  At(0, 1)->Join(2, 1);
  EXPECT_TRUE(At(0, 1)->IsSingle());
  At(1, 1)->Join(2, 1);
  EXPECT_TRUE(At(1, 1)->IsSingle());
  At(2, 1)->Join(2, 1);
  EXPECT_EQ(At(2, 1)->JointCellRole(), jcrMaster);
  // With sections 0 and 1 fixed, a join from section 0 is refused; three sections from section 1
  // would need a fourth section.
  Tree.SetFixedColNum(2);
  At(4, 0)->Join(1, 2);
  EXPECT_TRUE(At(4, 0)->IsSingle());
  At(5, 1)->Join(1, 3);  // beyond the last section
  EXPECT_TRUE(At(5, 1)->IsSingle());
}

TEST_F(CellTest, DeletingASlavesCellSplitsItsWholeArea) {
  // Rows 1 and 2 over all three sections; removing section 2 from every row dissolves the area
  // rather than shrinking it, and leaves two cells per row.
  At(1, 0)->Join(2, 3);
  for (TVuXTreeItem* row : Rows) row->DeleteCell(2);
  EXPECT_TRUE(At(1, 0)->IsSingle());
  EXPECT_TRUE(At(2, 1)->IsSingle());
  EXPECT_EQ(Rows[1]->Cells()->Count(), 2);
}

// A master's item that goes away must not leave slaves linking to a freed cell.
TEST_F(CellTest, DeletingTheMastersItemReleasesSlavesInOtherRows) {
  // Master at (1, 1) over rows 1 to 3; deleting row 1 must turn (3, 2) single, its own master,
  // with empty text.
  At(1, 1)->Join(3, 2);
  TVuXTreeCell* slave = At(3, 2);
  Rows[1]->Delete();
  EXPECT_TRUE(slave->IsSingle());
  EXPECT_EQ(slave->JointCellMaster(), slave);
  EXPECT_EQ(slave->Text(), QString());
  // The same after the master's row was moved away from its slaves first.
  At(3, 0)->Join(2, 2);
  TVuXTreeCell* moved = At(4, 1);
  Rows[3]->MoveTo(nullptr);
  Rows[3]->Delete();
  EXPECT_TRUE(moved->IsSingle());
}

TEST_F(CellTest, NewCellsOfSelectedRowsAreSelected) {
  // Focusing row 0 also selects it, as the assertion checks.
  Tree.SetItemFocused(Rows[0]);
  ASSERT_TRUE(Rows[0]->Selected());
  // A cell inserted into a selected row is selected; one inserted with -1 into an unselected row
  // becomes the fourth cell, unselected.
  Rows[0]->InsertNewCell(1);
  EXPECT_TRUE(Rows[0]->Cells()->Cell(1)->Selected());
  Rows[1]->InsertNewCell(-1);
  EXPECT_EQ(Rows[1]->Cells()->Count(), 4);
  EXPECT_FALSE(Rows[1]->Cells()->Cell(3)->Selected());
}

}  // namespace

namespace {

// RestoreJoins turns stored roles into joins. The 2 by 2 master at (1, 1) takes in (1, 2) and the
// stored slave (2, 2). The master at (4, 2) spanning five rows would need rows 4 to 8 of six, so
// it is not joined and keeps only its stored role.
TEST_F(CellTest, StoredMastersAreJoinedAgainWhenTheyFit) {
  At(1, 1)->SetStoredJoin(jcrMaster, 2, 2);
  At(2, 2)->SetStoredJoin(jcrSlave, 1, 1);
  At(4, 2)->SetStoredJoin(jcrMaster, 5, 1);  // runs past the last row
  Tree.Items()->RestoreJoins();
  EXPECT_EQ(At(2, 2)->JointCellMaster(), At(1, 1));
  EXPECT_EQ(At(1, 2)->JointCellMaster(), At(1, 1));
  EXPECT_EQ(At(4, 2)->JointCellRole(), jcrMaster);  // kept as stored
  EXPECT_EQ(At(5, 2)->JointCellRole(), jcrSingle);
}

}  // namespace
