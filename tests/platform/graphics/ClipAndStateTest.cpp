/*
 * Tests clipping, the SaveDC/RestoreDC stack, mapping modes and canvas locking through
 * handle-level calls. Each test checks painted pixels, clip boxes, mapped points and saved levels.
 * Order matters inside a test: clip or map first, then fill, then inspect.
 */
#include "PaintFixture.h"

#include "platform/graphics/DeviceContext.h"

#include <thread>

using ClipAndState = PaintTest;

TEST_F(ClipAndState, IntersectAndExcludeLimitDrawing) {
  IntersectClipRect(C->Handle(), 2, 2, 12, 10);
  ExcludeClipRect(C->Handle(), 4, 4, 6, 6);
  C->Brush()->SetColor(clRed);
  C->FillRect(Rect(0, 0, 40, 30));
  EXPECT_EQ(Ink(), Rect(2, 2, 12, 10));
  // The clip is 10 x 8 = 80 pixels. The excluded 2 x 2 hole takes 4 of them, leaving 76 red.
  EXPECT_EQ(CountOf(kRed), 10 * 8 - 4);
  EXPECT_EQ(Px(4, 4), kWhite);
  EXPECT_EQ(C->ClipRect(), Rect(2, 2, 12, 10));
}

TEST_F(ClipAndState, RestoreDCBringsBackClipObjectsAndModes) {
  C->Font()->SetColor(clBlue);
  // Blue is set before the save, so the restore must bring it back. The first save is level 1.
  const int level = SaveDC(C->Handle());
  EXPECT_EQ(level, 1);
  IntersectClipRect(C->Handle(), 0, 0, 5, 5);
  C->Font()->SetColor(clRed);
  C->Brush()->SetStyle(bsClear);
  SetBkMode(C->Handle(), TRANSPARENT);
  // A level of -1 restores the latest save. That also undoes the clip, the brush style and the
  // background mode.
  EXPECT_TRUE(RestoreDC(C->Handle(), -1));
  EXPECT_EQ(C->Font()->Color(), clBlue);
  EXPECT_EQ(C->Brush()->Style(), bsSolid);
  EXPECT_EQ(GetBkMode(C->Handle()), OPAQUE);
  EXPECT_EQ(C->ClipRect(), Rect(0, 0, 40, 30));
  EXPECT_EQ(C->SavedLevel(), 0);
}

TEST_F(ClipAndState, ClipCanOnlyShrinkInsideASavedState) {
  IntersectClipRect(C->Handle(), 0, 0, 10, 10);
  {
    // Inside a saved state the test expects that neither a selected region nor a null one widens
    // the clip beyond the 0..10 box in force at the save.
    TCanvasStateSaver saver(C);
    HRGN big = CreateRectRgn(0, 0, 40, 30);
    SelectClipRgn(C->Handle(), big);
    DeleteObject(big);
    EXPECT_EQ(C->ClipRect(), Rect(0, 0, 10, 10));
    SelectClipRgn(C->Handle(), nullptr);
    EXPECT_EQ(C->ClipRect(), Rect(0, 0, 10, 10));
    IntersectClipRect(C->Handle(), 2, 2, 4, 4);
    EXPECT_EQ(C->ClipRect(), Rect(2, 2, 4, 4));
  }
  // Only outside any saved state does a null region give back the full 40 x 30 surface.
  EXPECT_EQ(C->ClipRect(), Rect(0, 0, 10, 10));
  SelectClipRgn(C->Handle(), nullptr);
  EXPECT_EQ(C->ClipRect(), Rect(0, 0, 40, 30));
}

TEST_F(ClipAndState, RestoreToAnOuterLevelDropsTheInnerOnes) {
  SaveDC(C->Handle());
  C->Pen()->SetColor(clRed);
  SaveDC(C->Handle());
  C->Pen()->SetColor(clBlue);
  SaveDC(C->Handle());
  // Red was saved at level 2. Restoring to 2 pops levels 3 and 2 and leaves level 1.
  EXPECT_TRUE(RestoreDC(C->Handle(), 2));
  EXPECT_EQ(C->Pen()->Color(), clRed);
  EXPECT_EQ(C->SavedLevel(), 1);
}

TEST_F(ClipAndState, RegionsCombineAndSelect) {
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN b = CreateRectRgn(5, 5, 15, 15);
  HRGN d = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(d, a, b, RGN_OR), COMPLEXREGION);
  EXPECT_EQ(CombineRgn(d, a, b, RGN_AND), SIMPLEREGION);
  TRect box;
  GetRgnBox(d, box);
  EXPECT_EQ(box, Rect(5, 5, 10, 10));
  EXPECT_EQ(CombineRgn(d, a, a, RGN_DIFF), NULLREGION);
  CombineRgn(d, a, b, RGN_XOR);
  SelectClipRgn(C->Handle(), d);
  C->Brush()->SetColor(clRed);
  C->FillRect(Rect(0, 0, 40, 30));
  // XOR keeps each 10 x 10 square minus their shared 5 x 5 part: 100 + 100 - 2 x 25 = 150.
  EXPECT_EQ(CountOf(kRed), 100 + 100 - 2 * 25);
  HRGN clip = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(C->Handle(), clip), 1);
  EXPECT_TRUE(EqualRgn(clip, d));
  for (HRGN r : {a, b, d, clip}) DeleteObject(r);
}

TEST_F(ClipAndState, WindowOriginShiftsDrawingAndClip) {
  SetWindowOrgEx(C->Handle(), -10, -5);
  C->Brush()->SetColor(clRed);
  C->FillRect(Rect(0, 0, 3, 3));
  // Origin (-10, -5) maps logical (0, 0) to device (10, 5), so the 3 x 3 fill lands at 10..13 by
  // 5..8. The clip box below stays in logical units.
  EXPECT_EQ(Ink(), Rect(10, 5, 13, 8));
  IntersectClipRect(C->Handle(), 0, 0, 2, 2);
  EXPECT_EQ(C->ClipRect(), Rect(0, 0, 2, 2));
  EXPECT_EQ(TColorRef(C->Pixels(0, 0)), kRed);  // logical coordinates
}

TEST_F(ClipAndState, AnisotropicMappingScalesEachAxis) {
  SetMapMode(C->Handle(), MM_ANISOTROPIC);
  SetWindowExtEx(C->Handle(), 10, 10);
  SetViewportExtEx(C->Handle(), 20, 30);
  C->Brush()->SetColor(clRed);
  C->FillRect(Rect(1, 1, 3, 2));
  // The scale is x2 across and x3 down. (1,1)-(3,2) becomes (2,3)-(6,6), and (5,5) becomes
  // (10,15).
  EXPECT_EQ(Ink(), Rect(2, 3, 6, 6));
  TPoint p{5, 5};
  LPtoDP(C->Handle(), &p, 1);
  EXPECT_EQ(p, Point(10, 15));
}

TEST_F(ClipAndState, IsotropicMappingKeepsUnitsSquare) {
  SetMapMode(C->Handle(), MM_ISOTROPIC);
  SetWindowExtEx(C->Handle(), 100, 100);
  SetViewportExtEx(C->Handle(), 20, 10);
  TSize ext;
  GetViewportExtEx(C->Handle(), &ext);
  // One scale serves both axes: the smaller of 20/100 and 10/100. The viewport extent therefore
  // shrinks to 10 x 10, and the 100 x 100 fill covers 10 x 10 pixels.
  EXPECT_EQ(ext, TSize(10, 10));
  C->Brush()->SetColor(clRed);
  C->FillRect(Rect(0, 0, 100, 100));
  EXPECT_EQ(Ink(), Rect(0, 0, 10, 10));
}

TEST_F(ClipAndState, MetricModeCountsUpwards) {
  SetMapMode(C->Handle(), MM_LOENGLISH);  // 0.01 inch, 96 pixels per inch
  SetViewportOrgEx(C->Handle(), 0, 30);
  TPoint p{100, 25};
  LPtoDP(C->Handle(), &p, 1);
  // 100 units are one inch, or 96 pixels. 25 units are 24 pixels upwards from the origin at y 30,
  // giving 6.
  EXPECT_EQ(p, Point(96, 6));
}

TEST_F(ClipAndState, LockKeepsOtherThreadsOut) {
  C->Lock();
  C->Lock();
  EXPECT_EQ(C->LockCount(), 2);
  bool other = true;
  std::thread t([&] { other = C->TryLock(); });
  // join makes the thread's write visible before the check. TryLock must fail while the count is
  // 2.
  t.join();
  EXPECT_FALSE(other);
  C->Unlock();
  C->Unlock();
  std::thread u([&] {
    other = C->TryLock();
    if (other) C->Unlock();
  });
  u.join();
  EXPECT_TRUE(other);
  EXPECT_EQ(C->LockCount(), 0);
}

TEST_F(ClipAndState, UnbalancedRestoreIsAnAssertionFailure) {
  // The threadsafe style re-runs the binary for each death statement, which gtest advises when
  // threads may exist in the process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(RestoreDC(C->Handle(), -1), "RestoreDC without a matching SaveDC");
  SaveDC(C->Handle());
  EXPECT_DEATH(RestoreDC(C->Handle(), 2), "RestoreDC without a matching SaveDC");
  EXPECT_TRUE(RestoreDC(C->Handle(), 1));
}
