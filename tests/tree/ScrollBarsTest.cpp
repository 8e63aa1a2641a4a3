// The tree's own scroll bars: placed beside the view, fed the rows' range and
// position, driven by real clicks into moving the view, asking for track
// hints, and following their style sets.

#include "cells/VuXTreeCell.h"
#include "tree/VuXTree.h"
#include "tree/VuXTreeScrollBar.h"

#include "platform/controls/ControlTestSupport.h"
#include "platform/controls/Form.h"
#include "platform/controls/SystemMetrics.h"
#include "platform/controls/Timer.h"

#include <gtest/gtest.h>

namespace {

// Builds a borderless 400 x 200 tree with a hundred fixed-height rows under a controllable timer
// clock, then checks the vertical bar's bounds, range and position against the tree's layout.
// Clicks go through the test support's Click at part centres from Centre, so the bar's own hit
// testing decides what scrolls. Hints are read by calling the bar's OnScrollHintNeeded handler
// directly through HintAt. A separate test fills a tree inside a form before any window exists.
constexpr int kLine = 20;

// 100 rows of kLine pixels in a 400 x 200 tree without border: ten rows fit.
class ScrollBarsTest : public ::testing::Test {
 protected:
  TVuXTree Tree{nullptr};

  void SetUp() override {
    // Paired with the Uninstall in TearDown, so each test starts and ends with its own clock.
    TTimerClock::Install();
    Tree.SetBorderStyle(bsNone);
    Tree.SetAutoLineHeight(false);
    Tree.SetLineHeight(kLine);
    // The window exists before the bounds are set, so the bar placement checked below follows this
    // resize.
    Tree.HandleNeeded();
    Tree.SetBounds(0, 0, 400, 200);
    // The rows are added under one lock, released when SetUp returns.
    TVuXTreeLock lock(&Tree);
    for (int i = 0; i < 100; ++i) {
      TVuXTreeItem* item = Tree.Items()->AddChild(nullptr, QStringLiteral("row %1").arg(i));
      // Each row gets one more cell, which the hint test reaches through sort section 1.
      item->Cells()->Add()->SetText(QStringLiteral("cell %1").arg(i));
    }
  }
  void TearDown() override { TTimerClock::Uninstall(); }
  TVuXTreeScrollBar* VBar() { return Tree.VScrollBar(); }
  // Integer midpoint of the part's rectangle, so a click lands inside that part.
  TPoint Centre(TVuScrollBarPart Part) {
    const TRect r = VBar()->PartRect(Part);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  // Starts from an empty hint: a row nobody answers for comes back empty, as rows 1000 and 8 show.
  String HintAt(int Row) {
    String hint;
    VBar()->OnScrollHintNeeded(VBar(), Row, hint);
    return hint;
  }
};

TEST_F(ScrollBarsTest, TheVerticalBarStandsBesideTheViewAndShowsTheRows) {
  ASSERT_TRUE(VBar()->Visible());
  EXPECT_FALSE(Tree.HScrollBar()->Visible());
  const int w = GetSystemMetrics(SM_CXVSCROLL);
  // The bar takes the system scroll-bar width at the right edge, and the view gets the rest.
  EXPECT_EQ(VBar()->BoundsRect(), TRect(400 - w, 0, 400, 200));
  EXPECT_EQ(Tree.View()->BoundsRect(), TRect(0, 0, 400 - w, 200));
  EXPECT_EQ(VBar()->Min(), 0);
  EXPECT_EQ(VBar()->Max(), 99);
  // Page is one less than the layout's rows per page.
  EXPECT_EQ(VBar()->Page(), Tree.View()->Layout().PageRowCount() - 1);
  Tree.SetTopIndex(30);
  EXPECT_EQ(VBar()->Position(), 30);

  // On the other side when asked, and gone when the rows all fit.
  Tree.SetScrollbarOpposite(true);
  EXPECT_EQ(VBar()->Left(), 0);
  EXPECT_EQ(Tree.View()->Left(), w);
  // With no rows left, the bar hides and the view takes the whole width again.
  Tree.Items()->Clear();
  EXPECT_FALSE(VBar()->Visible());
  EXPECT_EQ(Tree.View()->BoundsRect(), TRect(0, 0, 400, 200));
}

TEST_F(ScrollBarsTest, ClicksOnTheBarMoveTheView) {
  std::vector<int> scrolls;
  Tree.OnScroll = [&](TObject*, TScrollBarKind Kind, int) {
    if (Kind == sbVertical) scrolls.push_back(Tree.TopIndex());
  };
  Click(VBar(), Centre(sbpRightArrow));
  EXPECT_EQ(Tree.TopIndex(), 1);
  EXPECT_EQ(VBar()->Position(), 1);
  const int page = Tree.View()->Layout().PageRowCount();
  // Two pixels above the sbpRightArrow part is track below the thumb: a page step moves page - 1
  // rows, from 1 to 1 + page - 1.
  Click(VBar(), {Centre(sbpRightArrow).X, VBar()->PartRect(sbpRightArrow).Top - 2});
  EXPECT_EQ(Tree.TopIndex(), 1 + page - 1);
  Click(VBar(), Centre(sbpLeftArrow));
  EXPECT_EQ(Tree.TopIndex(), page - 1);
  EXPECT_FALSE(scrolls.empty());
  // The handler records TopIndex, so the last vertical event already sees the final position.
  EXPECT_EQ(scrolls.back(), page - 1);
}

TEST_F(ScrollBarsTest, SecondButtonsActAsTheirKindSays) {
  TVuScrollBarStyles* styles = Tree.VertScrollBarStyles();
  styles->SetSecondaryButtons(true);
  struct Case {
    TVuSecButtonsKind Kind;
    TVuScrollBarPart Part;
    int Top;
  };
  const int page = Tree.View()->Layout().PageRowCount();
  // From top row 10: sbkOpposite on sbpRightSndArrow steps one row back to 9, while sbkPage moves
  // page - 1 rows down or up.
  for (const Case& c : {Case{sbkOpposite, sbpRightSndArrow, 9}, Case{sbkPage, sbpRightSndArrow, 10 + page - 1},
                        Case{sbkPage, sbpLeftSndArrow, 10 - page + 1}}) {
    styles->SetSecondBtnKind(c.Kind);
    Tree.SetTopIndex(10);
    // An empty rectangle would mean the button is not shown and the click would miss it.
    ASSERT_FALSE(VBar()->PartRect(c.Part).IsEmpty());
    Click(VBar(), Centre(c.Part));
    EXPECT_EQ(Tree.TopIndex(), c.Top) << int(c.Kind) << " " << int(c.Part);
  }
}

TEST_F(ScrollBarsTest, TheTrackHintIsTheApplicationsTextOrTheRowsSortText) {
  // Section -1 gives the row's own text, section 1 its added cell, and section 5, beyond the
  // cells, nothing.
  Tree.SetSortSection(-1);
  EXPECT_EQ(HintAt(42), "row 42");
  Tree.SetSortSection(1);
  EXPECT_EQ(HintAt(42), "cell 42");
  Tree.SetSortSection(5);
  EXPECT_EQ(HintAt(42), "");
  EXPECT_EQ(HintAt(1000), "");
  // Once the application's handler is set, its answer is used even when it is empty.
  Tree.OnVertScrollHintNeeded = [](TObject*, int Row, String& Hint) {
    if (Row == 7) Hint = "seven";
  };
  EXPECT_EQ(HintAt(7), "seven");
  EXPECT_EQ(HintAt(8), "");
}

TEST_F(ScrollBarsTest, AStyleChangeReplacesThePieces) {
  // The Width setting takes effect only with system metrics off; the view shrinks to 400 - 30.
  Tree.VertScrollBarStyles()->SetUseSystemMetrics(false);
  Tree.VertScrollBarStyles()->SetWidth(30);
  EXPECT_EQ(VBar()->Width(), 30);
  EXPECT_EQ(Tree.View()->Width(), 370);
}

TEST_F(ScrollBarsTest, WithoutCustomBarsNoneShowsAndALostBarIsForgotten) {
  Tree.SetUseCustomScrollBars(false);
  EXPECT_FALSE(VBar()->Visible());
  EXPECT_EQ(Tree.View()->Width(), 400);
  Tree.SetUseCustomScrollBars(true);
  // Deleting the bar clears the tree's pointer and its styles; scrolling by TopIndex still works
  // without them.
  delete VBar();
  EXPECT_EQ(Tree.VScrollBar(), nullptr);
  EXPECT_EQ(Tree.VertScrollBarStyles(), nullptr);
  Tree.SetTopIndex(50);
  EXPECT_EQ(Tree.TopIndex(), 50);
}

// Filled before any window exists, the tree shows its bar once the form's
// window is made (placing the view there brings the bar in).
TEST(ScrollBarsBeforeWindowTest, TheBarAppearsWithTheWindow) {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetClientSize(640, 300);
  auto* tree = new TVuXTree(form.get());
  tree->SetParent(form.get());
  tree->SetBounds(0, 0, 640, 300);
  for (int i = 0; i < 60; ++i) tree->Items()->AddChild(nullptr, QStringLiteral("row %1").arg(i));
  // The position is set before any window exists and is carried into the bar once the form's
  // window is made.
  tree->SetTopIndex(20);
  form->HandleNeeded();
  ASSERT_TRUE(tree->VScrollBar()->Visible());
  EXPECT_EQ(tree->VScrollBar()->Position(), 20);
  // View and bar together fill the tree's client width.
  EXPECT_EQ(tree->View()->Width() + tree->VScrollBar()->Width(), tree->ClientWidth());
}

}  // namespace
