// The data module: the random columns in their order of draws, the sample
// tree that pages fill, the two-row header and the helpers.

#include "demo/d_PyxVuXTree_Dm.h"

#include "cells/VuXTreeCell.h"
#include "header/VuXHeaderCell.h"
#include "header/VuXHeaderSection.h"
#include "header/VuXHeaderSections.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"
#include "platform/graphics/ImageList.h"
#include "tree/VuXTree.h"
#include "tree/VuXTreeItem.h"
#include "tree/VuXTreeItems.h"

#include <gtest/gtest.h>

namespace {

// Cell returns the text of column C of item I. The module and the tree are created without an
// owner.
class DataModule : public ::testing::Test {
 protected:
  String Cell(TVuXTreeItem* I, int C) { return I->Cells()->Cell(C)->Text(); }
  TXTreeDm Dm{nullptr};
  TVuXTree Tree{nullptr};
};

// The draws in order: month 1..12, day 1..28 and year 1900..2005; a payment of 100 - Random(100),
// which lies in 1..100 and is never 0; an amount of 1..999 and cents of 0..99. RandDate,
// RandPayment and RandAccSt are called in the same order, so they consume the same draws.
TEST_F(DataModule, RandomColumnsDrawInTheirOrderAndStayInRange) {
  // The same draws by hand: month, day, year; then the payment; then the status.
  RandSeed = 4242;
  const int Month = Random(12) + 1, Day = Random(28) + 1, Year = Random(106) + 1900;
  const int Pay = 100 - Random(100);
  const int Whole = 999 - Random(999), Cents = Random(100);
  RandSeed = 4242;
  EXPECT_EQ(TXTreeDm::RandDate(), QStringLiteral("%1.%2.%3")
                                      .arg(Month, 2, 10, QChar(u'0'))
                                      .arg(Day, 2, 10, QChar(u'0'))
                                      .arg(Year, 4, 10, QChar(u'0')));
  EXPECT_EQ(TXTreeDm::RandPayment(), QStringLiteral("$%1").arg(Pay));
  EXPECT_EQ(TXTreeDm::RandAccSt(), QStringLiteral("$%1%2%3")
                                       .arg(Whole)
                                       .arg(FormatSettings().DecimalSeparator)
                                       .arg(Cents, 2, 10, QChar(u'0')));
  for (int i = 0; i < 2000; ++i) {
    const String P = TXTreeDm::RandPayment();
    EXPECT_NE(P, QStringLiteral("$0"));
    const String S = TXTreeDm::RandAccSt();
    EXPECT_FALSE(S.startsWith(QStringLiteral("$0"))) << S.toStdString();
    // The cents are padded to two digits, so the separator is always the third character from the
    // end. For example, in "$12.05" the size is 6 and the index is 3, which gives 3.
    EXPECT_EQ(S.size() - S.indexOf(FormatSettings().DecimalSeparator), 3) << S.toStdString();
  }
}

// The tree holds 25 top-level persons. Two children hang under the first person, one under the
// second and one under that child, which makes 29 items.
TEST_F(DataModule, PopulateTreeMakesTwentyNinePersonsInCreationOrder) {
  Dm.BuildHeader(&Tree);
  RandSeed = 7;
  Dm.PopulateTree(&Tree);
  TVuXTreeItems* Items = Tree.Items();
  ASSERT_EQ(Items->Count(), 29);
  ASSERT_EQ(Items->RootItem(0)->Parent(), nullptr);
  int TopLevel = 0;
  for (int i = 0; i < Items->Count(); ++i)
    if (!Items->Item(i)->Parent()) ++TopLevel;
  EXPECT_EQ(TopLevel, 25);
  TVuXTreeItem* First = Items->RootItem(0);
  TVuXTreeItem* Second = Items->RootItem(1);
  ASSERT_EQ(First->Count(), 2);
  EXPECT_EQ(Cell(First->Children(0), 1), QStringLiteral("Lee"));
  EXPECT_EQ(Cell(First->Children(1), 1), QStringLiteral("Kim"));
  EXPECT_EQ(Cell(First->Children(0), 2), Cell(First, 2));
  ASSERT_EQ(Second->Count(), 1);
  TVuXTreeItem* Anna = Second->Children(0);
  EXPECT_EQ(Cell(Anna, 1), QStringLiteral("Anna"));
  ASSERT_EQ(Anna->Count(), 1);
  EXPECT_EQ(Cell(Anna->Children(0), 1), QStringLiteral("Helen"));
  // Identifiers in creation order: persons 1..25, then 26..29.
  EXPECT_EQ(Cell(First, 0), QStringLiteral("1"));
  EXPECT_EQ(Cell(Items->RootItem(24), 0), QStringLiteral("25"));
  EXPECT_EQ(Cell(First->Children(0), 0), QStringLiteral("26"));
  EXPECT_EQ(Cell(First->Children(1), 0), QStringLiteral("27"));
  EXPECT_EQ(Cell(Anna, 0), QStringLiteral("28"));
  EXPECT_EQ(Cell(Anna->Children(0), 0), QStringLiteral("29"));
  // The first person's name and last name, joined by a comma, equal the first entry of Persons.
  EXPECT_EQ(Cell(First, 1) + u',' + Cell(First, 2), Dm.Persons()->Strings(0));
  // Only the second child of the first person is expanded.
  EXPECT_TRUE(First->Children(1)->Expanded());
  EXPECT_FALSE(First->Expanded());
  EXPECT_FALSE(Second->Expanded());
  // Filling again restarts the identifiers and keeps the old items.
  Dm.PopulateTree(&Tree);
  EXPECT_EQ(Items->Count(), 58);
  EXPECT_EQ(Cell(Items->RootItem(25), 0), QStringLiteral("1"));
}

TEST_F(DataModule, TheSameSeedFillsTheSameTree) {
  // Each tree is filled after the generator is reset to the same seed. Then the text of all six
  // columns of every item is concatenated and compared.
  auto Fill = [&](TVuXTree& T) {
    Dm.BuildHeader(&T);
    RandSeed = 99;
    Dm.PopulateTree(&T);
    String All;
    for (int i = 0; i < T.Items()->Count(); ++i)
      for (int c = 0; c < 6; ++c) All += Cell(T.Items()->Item(i), c) + u'|';
    return All;
  };
  TVuXTree Other(nullptr);
  EXPECT_EQ(Fill(Tree), Fill(Other));
}

TEST_F(DataModule, TheHeaderHasTwoRowsAndJoinedCells) {
  Dm.BuildHeader(&Tree);
  TVuXHeaderSections* S = Tree.HeaderSections();
  ASSERT_EQ(S->Count(), 6);
  EXPECT_EQ(Tree.HeaderRowCount(), 2);
  EXPECT_TRUE(Tree.ShowColumns());
  const int Widths[] = {60, 60, 60, 90, 100, 100};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(S->GetXSection(i)->Width(), Widths[i]);
    EXPECT_TRUE(S->GetXSection(i)->AutoSize());
  }
  EXPECT_EQ(S->GetXSection(1)->Cell(0)->Text(), QStringLiteral("Name"));
  EXPECT_EQ(S->GetXSection(2)->Cell(1)->Text(), QStringLiteral("Last name"));
  // The first row joins cells: section 0 is a master, and section 1 is a master spanning two
  // columns with section 2 as its slave.
  EXPECT_EQ(S->GetXSection(0)->Cell(0)->JointCellRole(), jcrMaster);
  EXPECT_EQ(S->GetXSection(1)->Cell(0)->JointColumnCount(), 2);
  EXPECT_EQ(S->GetXSection(2)->Cell(0)->JointCellRole(), jcrSlave);
  // SplitHeaderCells turns every first-row cell back into a single cell.
  TXTreeDm::SplitHeaderCells(&Tree);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(S->GetXSection(i)->Cell(0)->JointCellRole(), jcrSingle) << i;
  // A section titled "Picture" does not size itself.
  EXPECT_FALSE(TXTreeDm::AddSection(&Tree, QStringLiteral("Picture"), 40)->AutoSize());
}

// AddItem fills only as many cells as the tree has sections, so the last name is dropped with two
// sections. This is the first insert, so the identifier is 1.
TEST_F(DataModule, ATreeWithFewerSectionsGetsOnlyItsCells) {
  TXTreeDm::AddSection(&Tree, QStringLiteral("ID"), 60);
  TXTreeDm::AddSection(&Tree, QStringLiteral("First"), 60);
  TVuXTreeItem* I = Dm.AddItem(&Tree, nullptr, QStringLiteral("Ann"), QStringLiteral("Lee"));
  EXPECT_EQ(I->Cells()->Count(), 2);
  EXPECT_EQ(Cell(I, 1), QStringLiteral("Ann"));
  EXPECT_EQ(Dm.LastInsertID(), 1);
}

TEST_F(DataModule, InsertItemPutsASiblingAtItsPlace) {
  Dm.BuildHeader(&Tree);
  TVuXTreeItem* A = Dm.AddItem(&Tree, nullptr, QStringLiteral("A"), QStringLiteral("a"));
  TVuXTreeItem* B = Dm.AddItem(&Tree, nullptr, QStringLiteral("B"), QStringLiteral("b"));
  // The new item goes in front of B among the roots. It is the third insert, so its identifier is
  // 3.
  TVuXTreeItem* I = Dm.InsertItem(&Tree, B, QStringLiteral("I"), QStringLiteral("i"));
  EXPECT_EQ(Tree.Items()->RootItem(0), A);
  EXPECT_EQ(Tree.Items()->RootItem(1), I);
  EXPECT_EQ(Tree.Items()->RootItem(2), B);
  EXPECT_EQ(Cell(I, 0), QStringLiteral("3"));
}

// GetDepth counts the deepest level below the item. Top→deep→deeper→deepest gives 3 even though
// the last child is shallow, and a leaf gives 0.
TEST_F(DataModule, DepthIsTheDeepestLevelOfTheBranch) {
  TVuXTreeItems* Items = Tree.Items();
  TVuXTreeItem* Top = Items->Add(nullptr, QStringLiteral("top"));
  TVuXTreeItem* Deep = Items->AddChild(Top, QStringLiteral("deep"));
  Items->AddChild(Items->AddChild(Deep, QStringLiteral("deeper")), QStringLiteral("deepest"));
  Items->AddChild(Top, QStringLiteral("shallow last"));
  EXPECT_EQ(TXTreeDm::GetDepth(Top), 3);
  EXPECT_EQ(TXTreeDm::GetDepth(Items->Add(nullptr, QStringLiteral("leaf"))), 0);
}

TEST_F(DataModule, NamesAndPictures) {
  // GetName takes the text before the first comma, and GetLastName keeps the rest, including any
  // later commas.
  EXPECT_EQ(TXTreeDm::GetName(QStringLiteral("Anna,Berg,Jr")), QStringLiteral("Anna"));
  EXPECT_EQ(TXTreeDm::GetLastName(QStringLiteral("Anna,Berg,Jr")), QStringLiteral("Berg,Jr"));
  EXPECT_EQ(Dm.Persons()->Count(), 25);
  for (int i = 0; i < 25; ++i) EXPECT_EQ(Dm.Persons()->Strings(i).count(u','), 1) << i;
  EXPECT_EQ(Dm.ImageList14x14()->Count(), 7);
  EXPECT_EQ(Dm.ImageList14x14()->Width(), 14);
  EXPECT_EQ(Dm.ImageList24x24()->Count(), 3);
  // Picture index 2 turns the custom plus/minus buttons on, and index 0 turns them off.
  Dm.SetPlusMinusBtnPicture(&Tree, 2);
  EXPECT_TRUE(Tree.CustomPlusMinus());
  Dm.SetPlusMinusBtnPicture(&Tree, 0);
  EXPECT_FALSE(Tree.CustomPlusMinus());
  TXTreeDm::SetImageList(&Tree, Dm.ImageList16x16(), true);
  EXPECT_EQ(Tree.Images(), Dm.ImageList16x16());
}

}  // namespace
