// Where rows, cells and the parts of the main cell lie: a table of shapes,
// each checked against exact row and column sizes, and every cell the walk
// yields found again by the point query.

#include "cells/VuXTreeCell.h"
#include "header/VuXHeader.h"
#include "tree/VuXTree.h"
#include "tree/VuXTreeLayout.h"

#include <gtest/gtest.h>

namespace {

constexpr int kLine = 20;
constexpr int kGutter = 10;

// A tree whose view is exactly Width x Height, rows kLine high.
class LayoutTest : public ::testing::Test {
 protected:
  TVuXTree Tree{nullptr};

  void SetUp() override {
    Tree.SetBorderStyle(bsNone);
    Tree.SetAutoLineHeight(false);
    Tree.SetLineHeight(kLine);
    Tree.SetGutterWidth(kGutter);
    Tree.SetHideHorzScrollBar(true);
    Tree.SetHideVertScrollBar(true);
    Tree.HandleNeeded();
    Tree.SetBounds(0, 0, 400, 200);
  }
  TVuXTreeLayout& Layout() { return Tree.View()->Layout(); }
  TVuXTreeItem* Add(TVuXTreeItem* Parent, const String& Text) {
    return Tree.Items()->AddChild(Parent, Text);
  }
  void AddRows(int Count) {
    TVuXTreeLock lock(&Tree);
    for (int i = 0; i < Count; ++i) Add(nullptr, QStringLiteral("r%1").arg(i));
  }
  void AddColumns(std::initializer_list<int> Widths) {
    for (int w : Widths) Tree.HeaderSections()->AddSection()->SetWidth(w);
    Tree.SetShowColumns(true);
    Tree.SetAutoResizeColumns(false);
  }
  // The texts of the rows on screen.
  String Rows() {
    QStringList out;
    for (const TLayoutRow& r : Layout().Rows()) out << r.Item->Text();
    return out.join(u' ');
  }
  // Every cell the walk yields is found again at the centre of its visible part.
  void ExpectCellsHitBack() {
    int cells = 0;
    Layout().ForEachCell([&](const TLayoutCell& Cell) {
      ++cells;
      const TPoint centre((Cell.Clip.Left + Cell.Clip.Right) / 2, (Cell.Clip.Top + Cell.Clip.Bottom) / 2);
      const TLayoutHit hit = Layout().HitTest(centre);
      EXPECT_EQ(hit.Cell.Item, Cell.Item) << Cell.Item->Text().toStdString();
      EXPECT_EQ(hit.Cell.Column, Cell.Column) << Cell.Item->Text().toStdString();
    });
    EXPECT_GT(cells, 0);
    EXPECT_EQ(Layout().CheckInvariants(), String());
  }
};

TEST_F(LayoutTest, RowsFillTheViewFromTheTopIndex) {
  AddRows(30);
  ASSERT_EQ(Tree.View()->ClientHeight(), 200);
  // Ten rows fit; an eleventh would start at the bottom edge.
  EXPECT_EQ(Layout().RowCount(), 10);
  EXPECT_EQ(Layout().RowRect(3), TRect(0, 60, 400, 80));
  EXPECT_EQ(Layout().RowAtY(79), 3);
  EXPECT_EQ(Layout().RowAtY(80), 4);
  EXPECT_EQ(Layout().RowAtY(-1), -1);
  Tree.SetTopIndex(25);
  // The largest top index shows the last row as the page's last.
  EXPECT_EQ(Tree.TopIndex(), 30 - 10 + 1);
  EXPECT_EQ(Tree.BottomIndex(), 29);
  EXPECT_EQ(Rows().split(u' ').first(), QStringLiteral("r21"));
  ExpectCellsHitBack();
}

TEST_F(LayoutTest, CollapsedAndFilteredBranchesLeaveNoRows) {
  TVuXTreeItem* a = Add(nullptr, "a");
  Add(Add(a, "a1"), "a11");
  TVuXTreeItem* b = Add(nullptr, "b");
  Add(b, "b1");
  TVuXTreeItem* c = Add(nullptr, "c");
  a->Expand(true);
  EXPECT_EQ(Rows(), QStringLiteral("a a1 a11 b c"));
  a->Collapse(false);
  EXPECT_EQ(Rows(), QStringLiteral("a b c")) << "the expanded a1 goes with its parent";
  c->SetHidden(true);
  EXPECT_EQ(Rows(), QStringLiteral("a b c")) << "hidden items show without filtering";
  Tree.SetFilteredVisibility(true);
  EXPECT_EQ(Rows(), QStringLiteral("a b"));
  ExpectCellsHitBack();
}

TEST_F(LayoutTest, FixedRowsStayAtTheTopAndTheBottom) {
  AddRows(40);
  Tree.SetFixedTopRowNum(2);
  Tree.SetFixedBottomRowNum(1);
  Tree.SetTopIndex(1);
  EXPECT_EQ(Tree.TopIndex(), 2) << "the top index starts after the fixed rows";
  Tree.SetTopIndex(10);
  const TVuXTreeLayout& l = Layout();
  EXPECT_EQ(l.Row(0).Item->Text(), QStringLiteral("r0"));
  EXPECT_EQ(l.Row(1).Item->Text(), QStringLiteral("r1"));
  EXPECT_EQ(l.Row(2).Item->Text(), QStringLiteral("r10"));
  EXPECT_EQ(l.Row(2).Top, 2 * kLine + 2) << "a 2-pixel gap after the fixed top rows";
  EXPECT_EQ(l.Row(l.RowCount() - 1).Item->Text(), QStringLiteral("r39"));
  EXPECT_EQ(l.Row(l.RowCount() - 1).Top, 200 - kLine + 2);
  // The gap below the fixed top rows is no row at all.
  EXPECT_EQ(l.RowAtY(2 * kLine), -1);
  EXPECT_EQ(l.RowAtY(2 * kLine + 2), 2);
  // The last scrolled row is counted among the scrolled rows only.
  EXPECT_EQ(Tree.BottomIndex(), 10 + l.ScrolledRowCount() - 1);
  ExpectCellsHitBack();

  // Negative counts mean none.
  Tree.SetFixedTopRowNum(-3);
  Tree.SetFixedBottomRowNum(-1);
  EXPECT_EQ(Tree.FixedTopRowNum(), 0);
  EXPECT_EQ(Tree.FixedBottomRowNum(), 0);
}

TEST_F(LayoutTest, AFixedBottomRowIsListedOnceAfterACollapsedBranch) {
  // The last flat entries are children of a collapsed parent: walking the
  // scrolled rows passes over them and must not reach the fixed bottom row.
  TVuXTreeItem* a = Add(nullptr, "a");
  Add(nullptr, "b");
  TVuXTreeItem* c = Add(nullptr, "c");
  Add(c, "c1");
  Add(c, "c2");
  (void)a;
  Tree.SetFixedBottomRowNum(1);
  QStringList texts;
  for (const TLayoutRow& r : Layout().Rows()) texts << r.Item->Text();
  EXPECT_EQ(texts.count(QStringLiteral("c2")), 1);
  EXPECT_EQ(Layout().CheckInvariants(), String());
}

TEST_F(LayoutTest, ColumnsFollowTheHeadersOrderAndVisibility) {
  AddColumns({100, 80, 60, 70});
  AddRows(5);
  TVuXHeaderSections* s = Tree.HeaderSections();
  s->MoveSection(s->Item(3), 1);  // positions: 0, 3, 1, 2
  s->Item(2)->SetVisible(false);
  Layout();
  std::vector<int> order;
  for (const TLayoutColumn& c : Layout().Columns()) order.push_back(c.Index);
  EXPECT_EQ(order, (std::vector<int>{0, 3, 1}));
  EXPECT_EQ(Layout().Columns()[1].Left, kGutter + 100);
  EXPECT_EQ(Layout().CellRect(0, 2), TRect(kGutter + 170, 0, kGutter + 250, kLine));
  ExpectCellsHitBack();
}

TEST_F(LayoutTest, ScrolledCellsAreClippedAtTheFixedColumns) {
  AddColumns({100, 120, 120, 120, 120});
  AddRows(5);
  Tree.SetFixedColNum(2);  // the gutter and the first column
  Tree.View()->Layout();
  Tree.SetHideHorzScrollBar(false);
  Tree.UpdateScrollBars();
  Tree.SetLeftPosition(50);
  TVuXTreeLayout& l = Layout();
  EXPECT_EQ(l.FixedEdge(), kGutter + 100);
  bool sawClipped = false;
  l.ForEachCellOfRow(0, [&](const TLayoutCell& Cell) {
    if (Cell.Column == 0) EXPECT_EQ(Cell.Rect.Left, kGutter) << "a fixed cell does not scroll";
    if (Cell.Column == 1) {
      EXPECT_EQ(Cell.Rect.Left, kGutter + 100 - 50);
      EXPECT_EQ(Cell.Clip.Left, l.FixedEdge());
      sawClipped = true;
    }
  });
  EXPECT_TRUE(sawClipped);
  ExpectCellsHitBack();
}

TEST_F(LayoutTest, JoinedAreasComeOnceWithTheirMaster) {
  AddColumns({100, 80, 80});
  AddRows(12);
  Tree.SetFixedColNum(0);
  TVuXTreeCell* master = Tree.Items()->Item(2)->Cells()->Cell(1);
  master->Join(3, 2);
  int seen = 0;
  Layout().ForEachCell([&](const TLayoutCell& Cell) {
    if (Cell.Column == 1 || Cell.Column == 2) {
      const int row = Tree.Items()->GetAbsIndex(Cell.Item);
      if (row >= 2 && row <= 4) {
        ++seen;
        EXPECT_EQ(Cell.Cell, master);
        EXPECT_EQ(Cell.Rect, TRect(kGutter + 100, 2 * kLine, kGutter + 260, 5 * kLine));
      }
    }
  });
  EXPECT_EQ(seen, 1);
  // With its master scrolled out above, the area is walked once from its
  // first row on screen, reaching up to where the master's row would be.
  Tree.SetTopIndex(3);
  seen = 0;
  Layout().ForEachCell([&](const TLayoutCell& Cell) {
    if (Cell.Cell == master) {
      ++seen;
      EXPECT_EQ(Cell.Rect.Top, -kLine);
      EXPECT_EQ(Cell.Clip.Top, 0);
    }
  });
  EXPECT_EQ(seen, 1);
  ExpectCellsHitBack();
}

TEST_F(LayoutTest, ARightAlignedViewMirrorsColumnsAndGutter) {
  AddColumns({100, 80});
  AddRows(3);
  Tree.SetRightAlignedView(true);
  TVuXTreeLayout& l = Layout();
  ASSERT_TRUE(l.RightAligned());
  EXPECT_EQ(l.Columns()[0].Right, 400 - kGutter) << "the first column ends at the gutter";
  EXPECT_EQ(l.Columns()[1].Right, 400 - kGutter - 100);
  EXPECT_EQ(l.HitTest(TPoint(395, 5)).Part, ipGutter);
  ExpectCellsHitBack();
}

TEST_F(LayoutTest, RowsTallerThanThePageAndAnEmptyTree) {
  EXPECT_EQ(Layout().RowCount(), 0);
  EXPECT_EQ(Tree.BottomIndex(), 0);
  EXPECT_EQ(Layout().HitTest(TPoint(50, 5)).Row, -1);
  TVuXTreeItem* tall = Add(nullptr, "tall");
  tall->SetOwnerHeight(false);
  tall->SetHeight(500);
  Add(nullptr, "next");
  ASSERT_GT(Tree.TotalVarHeightCount(), 0);
  EXPECT_EQ(Layout().RowCount(), 1) << "the tall row fills the view";
  EXPECT_EQ(Layout().RowRect(0), TRect(0, 0, 400, 500));
  Tree.SetTopIndex(1);
  EXPECT_EQ(Tree.TopIndex(), 1) << "the next row can still come to the top";
  ExpectCellsHitBack();
}

TEST_F(LayoutTest, TheMainCellsPartsFollowOneAnother) {
  Tree.SetShowRoot(true);
  TVuXTreeItem* top = Add(nullptr, "top");
  TVuXTreeItem* child = Add(top, "child");
  TVuXTreeItem* leaf = Add(child, "leaf");
  Tree.FullExpand();
  Tree.SetShowCheckBoxes(true);
  child->SetShowCheckBox(true);
  const TVuXTreeLayout& l = Layout();
  auto parts = [&](TVuXTreeItem* Item) {
    return l.MainCellParts(Item, l.WholeRowCellRect(l.IndexOf(Item)));
  };
  const int indent = Tree.ItemIndent();
  // A top-level node has its button in the root column.
  EXPECT_TRUE(parts(top).HasButton);
  EXPECT_EQ(parts(top).Button.Left, kGutter);
  EXPECT_EQ(parts(top).Text.Left, kGutter + indent + indent / 5);
  // A child node: its button in its own column, then the check box.
  EXPECT_EQ(parts(child).Button.Left, kGutter + indent);
  EXPECT_EQ(parts(child).CheckBox.Left, kGutter + 2 * indent);
  EXPECT_EQ(parts(child).Text.Left, kGutter + 2 * indent + Tree.CheckBoxSize() + indent / 5);
  // A leaf keeps its column (its connector) and has no button.
  EXPECT_FALSE(parts(leaf).HasButton);
  EXPECT_EQ(parts(leaf).Text.Left, kGutter + 3 * indent + indent / 5);
  // Without root buttons a top-level node lines up with top-level leaves.
  Tree.SetShowRoot(false);
  Tree.SetShowRootButtons(false);
  Tree.SetShowLines(false);
  TVuXTreeItem* topLeaf = Add(nullptr, "top leaf");
  EXPECT_EQ(parts(top).Text.Left, parts(topLeaf).Text.Left);
}

}  // namespace
