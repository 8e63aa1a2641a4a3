/*
 * Tests DrawEdge, Frame3D, DrawFocusRect and DrawFrameControl on a 40 x 30 canvas pre-filled with
 * red. Since no edge colour is red, any pixel that is not red was drawn. Each expected Row or
 * Column string marks with # the pixels a given colour must cover, and with a dot those it must
 * not.
 */
#include "PaintFixture.h"

#include "platform/graphics/Edges.h"

class EdgesTest : public PaintTest {
 protected:
  void SetUp() override {
    Reset(40, 30);
    C->Brush()->SetColor(clRed);  // a background no edge colour has
    C->FillRect(Rect(0, 0, 40, 30));
  }
};

TEST_F(EdgesTest, RaisedEdgeRingsTakeTheirCornersAndAdjust) {
  TRect r = Rect(2, 2, 10, 8);
  // EDGE_RAISED draws two rings. The outer one is light at top-left and dark shadow at
  // bottom-right; the inner one is highlight and shadow.
  DrawEdge(C->Handle(), r, EDGE_RAISED, BF_RECT | BF_ADJUST);
  const TColorRef light = GetSysColor(COLOR_3DLIGHT), dark = GetSysColor(COLOR_3DDKSHADOW);
  const TColorRef hi = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
  EXPECT_EQ(Row(2, 0, 12, light), "..#######...");   // top row stops before the right corner
  EXPECT_EQ(Row(7, 0, 12, dark), "..########..");    // bottom row in full
  EXPECT_EQ(Column(2, 0, 10, light), "..#####...");
  EXPECT_EQ(Column(9, 0, 10, dark), "..######..");
  EXPECT_EQ(Row(3, 0, 12, hi), "...#####....");
  EXPECT_EQ(Row(6, 0, 12, shadow), "...######...");
  // BF_ADJUST shrinks the rectangle by both rings, 2 pixels per side, so (2,2,10,8) becomes
  // (4,4,8,6).
  EXPECT_EQ(r, Rect(4, 4, 8, 6));
  EXPECT_EQ(Px(5, 5), kRed);  // no BF_MIDDLE: the inside stays
}

TEST_F(EdgesTest, SidesFlatAndMiddle) {
  TRect r = Rect(2, 2, 10, 8);
  // BF_FLAT draws the top side in one shadow colour, and BF_MIDDLE fills the rest with the button
  // face.
  DrawEdge(C->Handle(), r, BDR_SUNKENOUTER, BF_TOP | BF_FLAT | BF_MIDDLE);
  const TColorRef shadow = GetSysColor(COLOR_BTNSHADOW);
  EXPECT_EQ(Row(2, 0, 12, shadow), "..#######...");
  EXPECT_EQ(Px(2, 5), GetSysColor(COLOR_BTNFACE));  // the middle starts below the top ring only
  EXPECT_EQ(Px(9, 7), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(r, Rect(2, 2, 10, 8));  // without BF_ADJUST the rectangle stays
}

TEST_F(EdgesTest, Frame3DDrawsRingsAndShrinks) {
  TRect r = Rect(1, 1, 9, 9);
  Frame3D(C, r, clWhite, clBlack, 2);
  // A width of 2 shrinks each side by 2, so (1,1,9,9) becomes (3,3,7,7).
  EXPECT_EQ(r, Rect(3, 3, 7, 7));
  EXPECT_EQ(Row(1, 0, 10, kWhite), ".#######..");
  // The inner white ring is one pixel shorter, since the black bottom-right rings own the corners.
  EXPECT_EQ(Row(2, 0, 10, kWhite), ".######...");
  EXPECT_EQ(Column(8, 0, 10, kBlack), ".########.");
}

TEST_F(EdgesTest, FocusRectInvertsEveryOtherPixelAndUndoes) {
  const TRect r = Rect(4, 4, 14, 10);
  DrawFocusRect(C->Handle(), r);
  // Inverting red gives cyan, so alternate border pixels turn cyan.
  EXPECT_EQ(Row(4, 4, 14, RGB(0, 255, 255)), "#.#.#.#.#.");
  EXPECT_EQ(Px(5, 5), kRed);  // the inside is untouched
  DrawFocusRect(C->Handle(), r);
  // The inversion undoes itself: a second call leaves all 1200 pixels red.
  EXPECT_EQ(CountOf(kRed), 40 * 30);
}

TEST_F(EdgesTest, CheckBoxShowsTheMarkOnlyWhenChecked) {
  struct Case {
    unsigned State;
    int BlackPixels;
    TColorRef Inside;
  };
  for (const Case& c : {Case{DFCS_BUTTONCHECK, 0, GetSysColor(COLOR_WINDOW)},
                        Case{DFCS_BUTTONCHECK | DFCS_CHECKED, 21, GetSysColor(COLOR_WINDOW)},
                        Case{DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE, 0, GetSysColor(COLOR_BTNFACE)},
                        Case{DFCS_BUTTONCHECK | DFCS_PUSHED, 0, GetSysColor(COLOR_BTNFACE)}}) {
    // SetUp repaints the red background between cases, so black counts do not carry over.
    SetUp();
    TRect r = Rect(2, 2, 15, 15);
    DrawFrameControl(C->Handle(), r, DFC_BUTTON, c.State);
    // Only the checked, active state draws the 21-pixel mark. Inactive and pushed boxes show the
    // button face inside.
    EXPECT_EQ(CountOf(kBlack), c.BlackPixels) << c.State;
    EXPECT_EQ(Px(4, 4), c.Inside) << c.State;
    EXPECT_EQ(Px(2, 2), GetSysColor(COLOR_BTNSHADOW)) << c.State;  // sunken frame
  }
}

TEST_F(EdgesTest, PushButtonPressedLooksSunken) {
  TRect r = Rect(0, 0, 20, 12);
  DrawFrameControl(C->Handle(), r, DFC_BUTTON, DFCS_BUTTONPUSH);
  EXPECT_EQ(Px(0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(Px(19, 11), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(Px(10, 6), GetSysColor(COLOR_BTNFACE));
  DrawFrameControl(C->Handle(), r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
  // The pressed state swaps the outer ring's two colours.
  EXPECT_EQ(Px(0, 0), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(Px(19, 11), GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST_F(EdgesTest, ScrollArrowsPointTheirWay) {
  TRect r = Rect(0, 0, 16, 16);
  DrawFrameControl(C->Handle(), r, DFC_SCROLL, DFCS_SCROLLDOWN);
  int first = -1, last = -1;
  for (int y = 0; y < 16; ++y) {
    if (Row(y, 0, 16, kBlack).find('#') == std::string::npos) continue;
    if (first < 0) first = y;
    last = y;
  }
  ASSERT_GE(first, 0);
  auto width = [&](int y) { int n = 0; for (char ch : Row(y, 0, 16, kBlack)) n += ch == '#'; return n; };
  // The first and last rows holding black bound the arrow. Its tip at the bottom is one pixel
  // wide.
  EXPECT_GT(width(first), width(last));  // widest at the top: pointing down
  EXPECT_EQ(width(last), 1);
}

TEST_F(EdgesTest, RadioButtonDotOnlyWhenChecked) {
  TRect r = Rect(0, 0, 13, 13);
  DrawFrameControl(C->Handle(), r, DFC_BUTTON, DFCS_BUTTONRADIO);
  EXPECT_EQ(CountOf(kBlack), 0);
  EXPECT_EQ(Px(6, 6), GetSysColor(COLOR_WINDOW));
  DrawFrameControl(C->Handle(), r, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
  EXPECT_EQ(Px(6, 6), kBlack);
}
