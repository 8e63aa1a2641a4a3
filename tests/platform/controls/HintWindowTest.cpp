/*
 * Checks THintWindow sizing and display. CalcHintRect measures text at the origin and wraps at the
 * given maximum width. ActivateHint shows the window, moved back onto the desktop if needed.
 * ReleaseHandle takes it down again.
 */
#include "ControlTestSupport.h"

#include "platform/controls/HintWindow.h"
#include "platform/controls/RetainedSurface.h"
#include "platform/controls/Screen.h"

namespace {

TEST(HintWindow, MeasuresWithinTheMaximumWidthAndWraps) {
  THintWindow h(nullptr);
  TRect one = h.CalcHintRect(1000, "Short", nullptr);
  TRect wrapped =
      h.CalcHintRect(80, "A hint long enough to wrap over several lines of text", nullptr);
  EXPECT_EQ(one.TopLeft(), TPoint(0, 0));
  EXPECT_GT(one.Width(), 6);
  // The wrapped rectangle may be at most 6 pixels wider than the wrap width of 80.
  EXPECT_LE(wrapped.Width(), 80 + 6);
  EXPECT_GE(wrapped.Height(), 3 * (one.Height() - 2));
}

TEST(HintWindow, ShowsOnTheDesktopAndGoesAwayWithItsWindow) {
  THintWindow h(nullptr);
  TRect desk = Screen->DesktopRect();
  h.ActivateHint(Rect(desk.Right - 10, desk.Bottom - 5, desk.Right + 90, desk.Bottom + 15), "Hint");
  EXPECT_TRUE(h.Active());
  EXPECT_TRUE(h.Showing());
  // The requested 100 by 20 rectangle reaches 90 past the right edge and 15 past the bottom. It is
  // moved to end exactly at the desktop's right and bottom, keeping its size.
  EXPECT_EQ(h.BoundsRect(), Rect(desk.Right - 100, desk.Bottom - 20, desk.Right, desk.Bottom));
  // Border in the frame, the hint colour inside.
  QColor inside = h.Surface()->Image().pixelColor(h.Width() - 3, 2);
  // The expected colour unpacks ColorToRGB's value with red in the low byte, green next and blue
  // at bit 16.
  EXPECT_EQ(inside, QColor::fromRgb(ColorToRGB(clInfoBk) & 0xFF, (ColorToRGB(clInfoBk) >> 8) & 0xFF,
                                    (ColorToRGB(clInfoBk) >> 16) & 0xFF));
  h.ReleaseHandle();
  // Releasing the handle also ends the hint and hides the window.
  EXPECT_FALSE(h.Active());
  EXPECT_FALSE(h.HandleAllocated());
  EXPECT_FALSE(h.Visible());
}

}  // namespace
