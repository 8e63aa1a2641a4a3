/*
 * Checks that a scroll box sizes its scroll ranges from its child's far edges, shows a bar only
 * when the child does not fit, moves the child by the bar position on scroll messages, and scrolls
 * a child into view. Each test starts from SetUp's 120 x 100 box holding one 300 x 250 child
 * placed at (10, 20).
 */
#include "ControlTestSupport.h"

#include "platform/controls/ScrollBox.h"

namespace {

class ScrollBox : public ::testing::Test {
 protected:
  void SetUp() override {
    Box.SetBounds(0, 0, 120, 100);
    // The child is created with Box as its owner and is never deleted by the fixture.
    Child = new TProbe(&Box);
    Child->SetBounds(10, 20, 300, 250);
    Child->SetParent(&Box);
  }
  void Scroll(Cardinal Msg, int Code, int Pos = 0) {
    // The scroll code and the thumb position are packed into one value and passed as the WParam
    // that the scroll message reads.
    Box.Perform(Msg, WPARAM(MakeLParam(Code, Pos)));
  }
  TScrollBox Box{nullptr};
  TProbe* Child = nullptr;
};

TEST_F(ScrollBox, RangesFollowTheChildrenAndTheBarsShowWhenTheyDoNotFit) {
  // Each range is the child's far edge: 10 + 300 = 310 across and 20 + 250 = 270 down.
  EXPECT_EQ(Box.HorzScrollBar()->Range(), 310);
  EXPECT_EQ(Box.VertScrollBar()->Range(), 270);
  EXPECT_TRUE(Box.WindowStyle() & WS_HSCROLL);
  EXPECT_TRUE(Box.WindowStyle() & WS_VSCROLL);
  EXPECT_LT(Box.ClientWidth(), 120) << "the vertical bar takes room";
  Child->SetBounds(0, 0, 20, 20);
  EXPECT_FALSE(Box.WindowStyle() & (WS_HSCROLL | WS_VSCROLL));
  EXPECT_EQ(Box.ClientWidth(), 120);
}

TEST_F(ScrollBox, ScrollMessagesMoveTheChildrenAndStopAtTheEnds) {
  TControlScrollBar* v = Box.VertScrollBar();
  v->SetIncrement(8);
  Scroll(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(v->Position(), 8);
  // One line of 8 moves the child up from 20 to 20 - 8 = 12.
  EXPECT_EQ(Child->Top(), 12);
  Scroll(WM_VSCROLL, SB_BOTTOM);
  // SB_BOTTOM stops at the range less the client height, so the child's bottom edge meets the
  // client's bottom.
  EXPECT_EQ(v->Position(), 270 - Box.ClientHeight());
  EXPECT_EQ(Child->Top() + Child->Height(), Box.ClientHeight());
  Scroll(WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(v->Position(), 270 - Box.ClientHeight());
  Scroll(WM_VSCROLL, SB_THUMBTRACK, 30);
  // Thumb position 30 puts the child at 20 - 30 = -10.
  EXPECT_EQ(Child->Top(), -10);
  Scroll(WM_HSCROLL, SB_THUMBPOSITION, 50);
  EXPECT_EQ(Child->Left(), -40);
  Scroll(WM_VSCROLL, SB_LINEUP);
  Scroll(WM_VSCROLL, SB_TOP);
  EXPECT_EQ(Child->Top(), 20);
  TScrollInfo si;
  si.fMask = SIF_ALL;
  Box.GetScrollInfo(SB_HORZ, si);
  EXPECT_EQ(si.nPos, 50);
  // The horizontal position is still 50 after the vertical scrolling, and nMax is the range 310
  // less one.
  EXPECT_EQ(si.nMax, 309);
}

TEST_F(ScrollBox, ScrollInViewBringsAChildIntoTheClientArea) {
  auto* far = new TProbe(&Box);
  far->SetBounds(200, 400, 30, 30);
  far->SetParent(&Box);
  Box.ScrollInView(far);
  EXPECT_EQ(far->Top() + far->Height(), Box.ClientHeight());
  EXPECT_EQ(far->Left() + far->Width(), Box.ClientWidth());
  Box.ScrollInView(Child);
  EXPECT_EQ(Child->Top(), 0);
  EXPECT_EQ(Child->Left(), 0);
}

}  // namespace
