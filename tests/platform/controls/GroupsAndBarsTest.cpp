/*
 * Checks grouped buttons, status bar panels and splitters. The radio and check group tests build
 * buttons from Items and check state set from code and by native clicks, along with the events
 * each fires. The status bar tests check panel rectangles and hit-testing. The splitter test drags
 * the splitter with the mouse on its parent for several alignments and checks the neighbour's new
 * size.
 */
#include "ControlTestSupport.h"

#include "platform/controls/Buttons.h"
#include "platform/controls/Cursors.h"
#include "platform/controls/RadioGroup.h"
#include "platform/controls/Splitter.h"
#include "platform/controls/StatusBar.h"
#include "platform/core/Strings.h"

#include <QAbstractButton>

namespace {

TEST(RadioGroup, ItemIndexInCodeAndAUsersClickBothCheckOneButtonAndFireOnClick) {
  TRadioGroup g(nullptr);
  g.SetBounds(0, 0, 200, 120);
  g.Items()->Add("one");
  g.Items()->Add("two");
  g.Items()->Add("three");
  ASSERT_EQ(g.ButtonCount(), 3);
  EXPECT_EQ(g.Buttons(1)->Caption(), String("two"));
  std::vector<int> clicks;
  g.OnClick = [&](TObject*) { clicks.push_back(g.ItemIndex()); };
  g.SetItemIndex(1);
  EXPECT_TRUE(g.Buttons(1)->Checked());
  g.HandleNeeded();
  ClickNativeButton(g.Buttons(2)->NativeButton());
  EXPECT_EQ(g.ItemIndex(), 2);
  EXPECT_FALSE(g.Buttons(1)->Checked());
  // SetItemIndex from code fires OnClick (1), and so does the native click on the third button
  // (2).
  EXPECT_EQ(clicks, (std::vector<int>{1, 2}));
  // An index of -1 unchecks every button.
  g.SetItemIndex(-1);
  EXPECT_FALSE(g.Buttons(2)->Checked());
  EXPECT_EQ(clicks.size(), 2u) << "unchecking all is no click";
}

TEST(RadioGroup, ColumnsArrangeTheButtonsDownwardsThenAcross) {
  TRadioGroup g(nullptr);
  g.SetBounds(0, 0, 200, 120);
  for (const char* s : {"a", "b", "c", "d"}) g.Items()->Add(s);
  // With 4 items in 2 columns, items 0 and 1 fill the first column top to bottom, and 2 and 3
  // start the second at half of the 200 width.
  g.SetColumns(2);
  EXPECT_EQ(g.Buttons(0)->Left(), g.Buttons(1)->Left());
  EXPECT_LT(g.Buttons(0)->Top(), g.Buttons(1)->Top());
  EXPECT_EQ(g.Buttons(0)->Top(), g.Buttons(2)->Top());
  EXPECT_GE(g.Buttons(2)->Left(), 100);
}

TEST(CheckGroup, ItemsCheckIndependentlyAndReportTheirIndex) {
  TCheckGroup g(nullptr);
  g.SetBounds(0, 0, 200, 120);
  g.Items()->Add("x");
  g.Items()->Add("y");
  std::vector<int> clicked;
  g.OnItemClick = [&](TObject*, int i) { clicked.push_back(i); };
  g.SetChecked(0, true);
  g.HandleNeeded();
  ClickNativeButton(g.Buttons(1)->NativeButton());
  EXPECT_TRUE(g.Checked(0));
  EXPECT_TRUE(g.Checked(1));
  // Checking item 0 from code is reported too, so the clicks are 0 and then 1.
  EXPECT_EQ(clicked, (std::vector<int>{0, 1}));
}

TEST(StatusBar, PanelsTakeTheirWidthsAndTheLastReachesTheEdge) {
  TStatusBar bar(nullptr);
  bar.SetBounds(0, 0, 300, 20);
  bar.Panels()->Add()->SetWidth(100);
  bar.Panels()->Add()->SetWidth(50);
  bar.Panels()->Add()->SetWidth(10);
  // Panel 1 starts where panel 0's 100 ends and takes its 50. The last panel ignores its width of
  // 10 and runs to the bar's right edge at 300.
  EXPECT_EQ(bar.PanelRect(1), TRect(100, 0, 150, 20));
  EXPECT_EQ(bar.PanelRect(2), TRect(150, 0, 300, 20));
  EXPECT_EQ(bar.PanelAt(120), 1);
  EXPECT_EQ(bar.PanelAt(299), 2);
  bar.SetSimplePanel(true);
  // In simple-panel mode no panel is hit, and panel 0 covers the whole bar.
  EXPECT_EQ(bar.PanelAt(120), -1);
  EXPECT_EQ(bar.PanelRect(0), TRect(0, 0, 300, 20));
}

TEST(StatusBar, AlignsToTheBottomOfItsParent) {
  TProbe parent(nullptr);
  parent.SetBounds(0, 0, 300, 200);
  auto* bar = new TStatusBar(&parent);
  bar->SetParent(&parent);
  // Added to a parent, the bar sits on the parent's bottom edge at full width.
  EXPECT_EQ(bar->Top() + bar->Height(), 200);
  EXPECT_EQ(bar->Width(), 300);
}

TEST(Splitter, DraggingResizesTheAlignedNeighbourAndStopsAtMinSize) {
  struct Case {
    TAlign Align;
    int Drag, Expected;
  };
  // alLeft by 40 gives 100 + 40 = 140. alLeft by -90 would give 10 but stops at 30. alTop by 25
  // gives 125. alRight by -20 grows the right-side neighbour to 120.
  for (const Case& c : {Case{alLeft, 40, 140}, Case{alLeft, -90, 30}, Case{alTop, 25, 125},
                        Case{alRight, -20, 120}}) {
    TProbe parent(nullptr);
    parent.SetBounds(0, 0, 400, 300);
    auto* side = new TProbe(&parent);
    side->SetBounds(0, 0, 100, 100);
    side->SetAlign(c.Align);
    side->SetParent(&parent);
    auto* split = new TSplitter(&parent);
    split->SetAlign(c.Align);
    split->SetParent(&parent);
    // The splitter resizes the control aligned the same way that sits next to it.
    ASSERT_EQ(split->FindNeighbour(), side) << c.Align;
    int moved = 0;
    split->OnMoved = [&](TObject*) { ++moved; };
    parent.HandleNeeded();
    bool vertical = c.Align == alLeft || c.Align == alRight;
    // The press lands one pixel inside the splitter, in the parent's coordinates, because the
    // events go to the parent.
    TPoint at(split->Left() + 1, split->Top() + 1);
    TPoint to = vertical ? TPoint(at.X + c.Drag, at.Y) : TPoint(at.X, at.Y + c.Drag);
    Press(&parent, at);
    Move(&parent, to, Qt::LeftButton);
    Release(&parent, to);
    EXPECT_EQ(vertical ? side->Width() : side->Height(), c.Expected) << c.Align << " " << c.Drag;
    // One drag fires OnMoved once.
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(split->Cursor(), vertical ? crHSplit : crVSplit);
  }
}

}  // namespace
