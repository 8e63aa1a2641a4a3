/*
 * Checks painting through a retained surface: each control paints into an image kept by its
 * surface, and tests read pixels back from it. TFiller records every PaintRect it is given and
 * fills its client area with Fill. Tests invalidate areas, call Update or Repaint, and check the
 * pixels, the rectangles painted, frame margins, scroll limits and the widget's grabbed image.
 * Further subclasses add a custom non-client frame and row stripes to test frame painting and area
 * scrolling.
 */
#include "ControlTestSupport.h"

#include "platform/controls/RetainedSurface.h"
#include "platform/controls/SystemMetrics.h"

#include "platform/graphics/Canvas.h"

namespace {

// Paints its client area in one colour through its canvas.
class TFiller : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  TColor Fill = clRed;
  // Each entry is the area that one Paint call was asked to cover.
  std::vector<TRect> PaintRects;

 protected:
  void Paint() override {
    PaintRects.push_back(PaintRect());
    Canvas()->Brush()->SetColor(Fill);
    Canvas()->FillRect(ClientRect());
  }
};

// Reads the surface image in whole-window coordinates, frame included, so the client origin sits
// at the frame margin.
QColor PixelAt(const TCustomControl& C, int X, int Y) { return C.Surface()->Image().pixelColor(X, Y); }

TEST(Painting, TheRetainedSurfaceCanBeReadBackAfterPainting) {
  TFiller c(nullptr);
  c.SetBounds(0, 0, 40, 30);
  c.HandleNeeded();
  c.Update();
  EXPECT_EQ(PixelAt(c, 0, 0), QColor(255, 0, 0));
  EXPECT_EQ(PixelAt(c, 39, 29), QColor(255, 0, 0));
  EXPECT_EQ(c.Surface()->Image().size(), QSize(40, 30));
}

TEST(Painting, ThePaintCycleIsClippedToTheInvalidArea) {
  TFiller c(nullptr);
  c.SetBounds(0, 0, 40, 30);
  c.HandleNeeded();
  c.Update();
  c.Fill = clBlue;
  // Rect takes left, top, right and bottom and is half-open. Blue is expected on x 10..19 and y
  // 5..14 only.
  TRect r = Rect(10, 5, 20, 15);
  c.InvalidateRect(&r, false);
  c.Update();
  EXPECT_EQ(PixelAt(c, 10, 5), QColor(0, 0, 255));
  EXPECT_EQ(PixelAt(c, 19, 14), QColor(0, 0, 255));
  EXPECT_EQ(PixelAt(c, 20, 14), QColor(255, 0, 0)) << "half-open: right edge outside";
  EXPECT_EQ(PixelAt(c, 9, 5), QColor(255, 0, 0));
}

TEST(Painting, DrawingOutsideThePaintCycleAndCopyingFromTheCanvas) {
  TFiller c(nullptr);
  c.SetBounds(0, 0, 40, 30);
  c.SetBorderStyle(bsSingle);
  c.HandleNeeded();
  c.Update();
  // Client coordinates, the frame left alone.
  c.Canvas()->Brush()->SetColor(clYellow);
  // The fill runs from -5 to 3 in client coordinates, so it is clipped to the client area. Yellow
  // covers window pixels e..e+2 and the frame stays untouched.
  c.Canvas()->FillRect(Rect(-5, -5, 3, 3));
  int e = c.FrameMargins().Left;
  EXPECT_EQ(PixelAt(c, e, e), QColor(255, 255, 0));
  EXPECT_NE(PixelAt(c, 0, 0), QColor(255, 255, 0)) << "clipped to the client area";
  QImage copy(5, 5, QImage::Format_ARGB32);
  copy.fill(Qt::white);
  TCanvas target(&copy);
  // The copy reads client pixels 0..4. Pixel 1,1 lies in the yellow 3x3 corner and pixel 4,4 is
  // still red.
  target.CopyRect(Rect(0, 0, 5, 5), c.Canvas(), Rect(0, 0, 5, 5));
  target.FreeHandle();
  EXPECT_EQ(copy.pixelColor(1, 1), QColor(255, 255, 0));
  EXPECT_EQ(copy.pixelColor(4, 4), QColor(255, 0, 0));
}

TEST(Painting, UpdatePaintsOnlyWhatIsInvalidAndAtOnce) {
  TFiller c(nullptr);
  c.SetBounds(0, 0, 40, 30);
  c.HandleNeeded();
  c.Update();
  c.PaintRects.clear();
  c.Fill = clBlue;
  TRect r = Rect(10, 5, 20, 15);
  c.InvalidateRect(&r, false);
  c.Update();
  ASSERT_EQ(c.PaintRects.size(), 1u);
  // The paint rectangle equals the invalid area exactly, and Update paints it in one call.
  EXPECT_EQ(c.PaintRects[0], r);
  c.Update();
  EXPECT_EQ(c.PaintRects.size(), 1u) << "nothing left to paint";
}

TEST(Painting, NoPaintingWithoutAWindow) {
  TFiller c(nullptr);
  c.SetBounds(0, 0, 10, 10);
  // With no window created, Repaint does nothing and Paint is never called.
  c.Repaint();
  EXPECT_TRUE(c.PaintRects.empty());
}

TEST(Painting, TheWidgetShowsTheSurface) {
  TFiller c(nullptr);
  c.SetBounds(0, 0, 16, 16);
  c.Fill = clLime;
  c.HandleNeeded();
  // Grabbing the widget renders it, and the red is expected to come from the surface the control
  // painted.
  QImage shot = c.Handle()->grab().toImage();
  EXPECT_EQ(shot.pixelColor(8, 8), QColor(0, 255, 0));
}

TEST(Painting, BorderIsANonClientFrameOutsideTheClientArea) {
  TFiller c(nullptr);
  c.SetBounds(0, 0, 50, 40);
  c.SetBorderStyle(bsSingle);
  int e = GetSystemMetrics(SM_CXEDGE);
  // A single border reserves SM_CXEDGE pixels on every side, so the 50x40 window has a client area
  // of (50-2e) x (40-2e).
  EXPECT_EQ(c.FrameMargins(), Rect(e, e, e, e));
  EXPECT_EQ(c.ClientRect(), Rect(0, 0, 50 - 2 * e, 40 - 2 * e));
  c.HandleNeeded();
  c.Update();
  EXPECT_EQ(PixelAt(c, e, e), QColor(255, 0, 0));
  EXPECT_NE(PixelAt(c, 0, 0), QColor(255, 0, 0)) << "the frame is painted, not the client";
  // The client origin on the screen is inside the frame.
  TPoint o = c.ClientOrigin();
  QPoint w = c.Handle()->mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(o, TPoint(w.x() + e, w.y() + e));
}

TEST(Painting, CalcSizeMessageDecidesTheClientArea) {
  // A control with a frame of its own: 3 pixels left, 5 at the bottom.
  class TFramed : public TFiller {
   public:
    using TFiller::TFiller;

   protected:
    // Whatever this leaves in the rectangle becomes the client area. Here 30x30 becomes 27 wide
    // and 25 high.
    void WMNCCalcSize(TMessage& M) override {
      TRect& r = TWMNCCalcSize(M).Rect();
      r.Left += 3;
      r.Bottom -= 5;
    }
  };
  TFramed c(nullptr);
  c.SetBounds(0, 0, 30, 30);
  // FrameChanged makes the control ask for WM_NCCALCSIZE again. SetClientWidth(40) then adds the
  // 3-pixel left frame back, giving a width of 43.
  c.FrameChanged();
  EXPECT_EQ(c.ClientRect(), Rect(0, 0, 27, 25));
  c.SetClientWidth(40);
  EXPECT_EQ(c.Width(), 43);
}

TEST(Painting, ScrollBarStylesTakeTheirSpaceFromTheClient) {
  TFiller c(nullptr);
  c.SetBounds(0, 0, 100, 100);
  c.ShowScrollBar(SB_VERT, true);
  EXPECT_EQ(c.ClientWidth(), 100 - GetSystemMetrics(SM_CXVSCROLL));
  TScrollInfo si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMax = 99;
  si.nPage = 10;
  si.nPos = 95;
  // With nMax 99 and nPage 10, the highest position is 99-10+1 = 90, so a request for 95 is
  // clamped to 90.
  EXPECT_EQ(c.SetScrollInfo(SB_VERT, si, true), 90) << "the position stops at max - page + 1";
  EXPECT_EQ(c.GetScrollPos(SB_VERT), 90);
}

TEST(Painting, GraphicChildrenArePaintedByTheirParent) {
  struct TMark : TGraphicControl {
    using TGraphicControl::TGraphicControl;
    int Painted = 0;
    void Paint() override {
      ++Painted;
      // In its own coordinates; the overhang is clipped to the control.
      Canvas()->Brush()->SetColor(clLime);
      // The 20x20 child sits at 10,10, so only parent pixels 10..29 turn lime. The rest of the
      // 100x100 fill falls outside the child.
      Canvas()->FillRect(Rect(0, 0, 100, 100));
    }
  };
  TFiller parent(nullptr);
  parent.SetBounds(0, 0, 100, 100);
  auto* g = new TMark(&parent);
  g->SetBounds(10, 10, 20, 20);
  g->SetParent(&parent);
  parent.HandleNeeded();
  parent.Update();
  EXPECT_EQ(g->Painted, 1);
  EXPECT_EQ(PixelAt(parent, 10, 10), QColor(0, 255, 0));
  EXPECT_EQ(PixelAt(parent, 29, 29), QColor(0, 255, 0));
  EXPECT_EQ(PixelAt(parent, 30, 30), QColor(255, 0, 0));
  EXPECT_EQ(PixelAt(parent, 9, 9), QColor(255, 0, 0));
  TRect away = Rect(60, 60, 80, 80);
  // The invalid area 60..80 does not touch the child at 10..30, so the child is not painted again
  // until its own Repaint.
  parent.InvalidateRect(&away, false);
  parent.Update();
  EXPECT_EQ(g->Painted, 1) << "outside the invalid area";
  g->Repaint();
  EXPECT_EQ(g->Painted, 2);
}

// Paints its frame in a colour of its own choosing.
class TFramed : public TFiller {
 public:
  using TFiller::TFiller;
  TColor FrameColor = clBlue;

 protected:
  void WMNCPaint(TMessage&) override {
    // The canvas is set up for the whole window from 0,0 rather than for the client area.
    // ForgetCanvasUser then hands it back so the next user can set it up again.
    TCanvas* c = Surface()->CanvasFor(nullptr, {0, 0}, Rect(0, 0, Width(), Height()));
    c->Brush()->SetColor(FrameColor);
    c->FillRect(Rect(0, 0, Width(), 2));
    Surface()->ForgetCanvasUser();
  }
};

TEST(Painting, TheFrameIsPaintedAfterAPaintCycleToo) {
  TFramed c(nullptr);
  c.SetBorderStyle(bsSingle);
  c.SetBounds(0, 0, 40, 30);
  c.HandleNeeded();
  c.Update();
  EXPECT_EQ(PixelAt(c, 10, 0), QColor(0, 0, 255));
  // The paint cycle has just let the canvas go; the frame's canvas is set up
  // for the whole window again, not left clipped to the client area.
  c.FrameColor = clLime;
  // Perform sends the message straight to the control. The colour check shows the frame is drawn
  // over the full window even though a paint cycle has just ended.
  c.Perform(WM_NCPAINT, 1);
  EXPECT_EQ(PixelAt(c, 10, 0), QColor(0, 255, 0));
}

// Paints a horizontal stripe pattern that shows where each row came from.
class TStriped : public TFiller {
 public:
  using TFiller::TFiller;
  int Offset = 0;

 protected:
  void Paint() override {
    PaintRects.push_back(PaintRect());
    for (int y = PaintRect().Top; y < PaintRect().Bottom; ++y) {
      // Rows alternate every 5 between red and blue, shifted by Offset. The colour of each row
      // therefore shows which content row it holds after a scroll.
      Canvas()->Brush()->SetColor(((y + Offset) / 5) % 2 ? clRed : clBlue);
      Canvas()->FillRect(Rect(0, y, ClientWidth(), y + 1));
    }
  }
};

TEST(Painting, ScrollingAnAreaMovesItsPictureAndPaintsOnlyWhatItUncovers) {
  TStriped c(nullptr);
  c.SetBounds(0, 0, 40, 60);
  c.HandleNeeded();
  c.Show();
  c.Update();
  c.PaintRects.clear();
  c.Offset = 7;  // the content moved up by 7 rows
  // Scrolling up by 7 moves rows 7..59 to 0..52, and only the uncovered rows 53..59 are painted.
  c.ScrollWindowArea(0, -7, Rect(0, 0, 40, 60));
  c.Update();
  ASSERT_EQ(c.PaintRects.size(), 1u);
  EXPECT_EQ(c.PaintRects[0], Rect(0, 53, 40, 60));
  for (int y = 0; y < 60; ++y) {
    SCOPED_TRACE(y);
    const QColor Expected = ((y + 7) / 5) % 2 ? QColor(255, 0, 0) : QColor(0, 0, 255);
    EXPECT_EQ(PixelAt(c, 20, y), Expected);
  }
  // A part still waiting to be painted moves with the picture: rows 20..30
  // wait, the area moves up by 10, so rows 10..20 are painted (with the
  // uncovered rows at the bottom).
  c.PaintRects.clear();
  const TRect Waiting = Rect(0, 20, 40, 30);
  c.InvalidateRect(&Waiting, false);
  c.Offset = 17;
  c.ScrollWindowArea(0, -10, Rect(0, 0, 40, 60));
  c.Update();
  ASSERT_EQ(c.PaintRects.size(), 1u);
  EXPECT_EQ(c.PaintRects[0], Rect(0, 10, 40, 60));
}

}  // namespace
