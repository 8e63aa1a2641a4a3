/*
 * Tests which pixels each canvas operation touches on the PaintTest fixture: fills, lines,
 * rectangles, polygons and ellipses, and how pen modes, brush styles, copy modes and pattern
 * brushes change them. Rectangles are half-open, so Rect(5,6,9,8) covers x 5..8 and y 6..7. Row
 * and Column return a string with '#' wherever a pixel in the span has the given colour.
 */
#include "PaintFixture.h"

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Effects.h"

using CanvasGeometry = PaintTest;

TEST_F(CanvasGeometry, FillRectCoversHalfOpenRectangle) {
  C->Brush()->SetColor(clRed);
  C->FillRect(Rect(5, 6, 9, 8));
  EXPECT_EQ(Ink(), Rect(5, 6, 9, 8));
  // 4 columns by 2 rows gives 8 pixels.
  EXPECT_EQ(CountOf(kRed), 8);
}

TEST_F(CanvasGeometry, FillRectWithClearBrushOrReversedRectDrawsNothing) {
  C->Brush()->SetColor(clRed);
  // A reversed rectangle is empty and a clear brush paints nothing, so no pixel changes at all.
  C->FillRect(Rect(9, 8, 5, 6));
  C->Brush()->SetStyle(bsClear);
  C->FillRect(Rect(1, 1, 10, 10));
  EXPECT_EQ(Ink(), TRect());
}

struct LineCase {
  TPoint From, To;
  std::vector<TPoint> Drawn;
};

// Lets gtest name a failing case by its endpoints.
void PrintTo(const LineCase& C, std::ostream* Os) {
  *Os << "(" << C.From.X << "," << C.From.Y << ")-(" << C.To.X << "," << C.To.Y << ")";
}

class LineToPixels : public PaintTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineToPixels, DrawsEveryPixelButTheLast) {
  const LineCase& c = GetParam();
  C->Pen()->SetColor(clBlack);
  C->MoveTo(c.From.X, c.From.Y);
  C->LineTo(c.To.X, c.To.Y);
  EXPECT_EQ(CountOf(kBlack), int(c.Drawn.size()));
  for (TPoint p : c.Drawn) EXPECT_EQ(Px(p.X, p.Y), kBlack) << p.X << "," << p.Y;
  EXPECT_EQ(Px(c.To.X, c.To.Y), kWhite);
  EXPECT_EQ(C->PenPos(), c.To);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineToPixels,
    ::testing::Values(LineCase{{2, 3}, {6, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
                      LineCase{{6, 3}, {2, 3}, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
                      LineCase{{4, 1}, {4, 4}, {{4, 1}, {4, 2}, {4, 3}}},
                      LineCase{{4, 4}, {4, 1}, {{4, 4}, {4, 3}, {4, 2}}},
                      LineCase{{1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
                      LineCase{{4, 1}, {1, 4}, {{4, 1}, {3, 2}, {2, 3}}}));

TEST_F(CanvasGeometry, LinesOfAPathMeetWithoutGapsOrOverlap) {
  // An inverting pen shows overlaps: a pixel drawn twice would come back white.
  C->Pen()->SetMode(pmNot);
  C->Polyline({{2, 2}, {10, 2}, {10, 8}, {2, 8}, {2, 2}});
  // 8-pixel horizontal runs and 6-pixel vertical runs make 28; under pmNot, a corner set by both
  // lines would turn white again.
  EXPECT_EQ(CountOf(kBlack), 8 * 2 + 6 * 2);
  EXPECT_EQ(Row(2, 0, 12, kBlack), "..#########.");
  EXPECT_EQ(Column(10, 0, 10, kBlack), "..#######.");
}

TEST_F(CanvasGeometry, RectangleOutlinesInsideAndFillsTheRest) {
  C->Pen()->SetColor(clBlack);
  C->Brush()->SetColor(clRed);
  C->Rectangle(2, 2, 8, 6);
  EXPECT_EQ(Ink(), Rect(2, 2, 8, 6));
  // The outline lies on the rectangle's own edge pixels, x 2..7 and y 2..5; the brush fills x 3..6
  // inside.
  EXPECT_EQ(Row(2, 0, 10, kBlack), "..######..");
  EXPECT_EQ(Row(3, 0, 10, kBlack), "..#....#..");
  EXPECT_EQ(Row(3, 0, 10, kRed), "...####...");
  EXPECT_EQ(Row(5, 0, 10, kBlack), "..######..");
}

TEST_F(CanvasGeometry, RectangleWithoutPenFillsOnePixelLess) {
  C->Pen()->SetStyle(psClear);
  C->Brush()->SetColor(clRed);
  C->Rectangle(2, 2, 8, 6);
  // Without an outline the fill stops one pixel short on the right and bottom.
  EXPECT_EQ(Ink(), Rect(2, 2, 7, 5));
}

TEST_F(CanvasGeometry, RectangleWithClearBrushKeepsTheInside) {
  C->Brush()->SetColor(clRed);
  C->FillRect(Rect(0, 0, 40, 30));
  C->Brush()->SetStyle(bsClear);
  C->Pen()->SetColor(clBlack);
  C->Rectangle(2, 2, 8, 6);
  EXPECT_EQ(Px(4, 4), kRed);
  EXPECT_EQ(Px(2, 4), kBlack);
}

TEST_F(CanvasGeometry, InvertingPenTwiceRestoresThePicture) {
  C->Brush()->SetColor(clRed);
  C->FillRect(Rect(0, 0, 20, 20));
  C->Pen()->SetMode(pmXor);
  C->Pen()->SetColor(clWhite);
  C->Brush()->SetStyle(bsClear);
  C->Rectangle(1, 1, 15, 15);
  // XOR with white turns red (255,0,0) into (0,255,255); the second pass restores red, so all 400
  // pixels of the 20x20 fill match.
  EXPECT_EQ(Px(1, 1), RGB(0, 255, 255));
  EXPECT_EQ(qAlpha(Bmp->Image().pixel(1, 1)), 255);  // raster operations keep pixels opaque
  C->Rectangle(1, 1, 15, 15);
  EXPECT_EQ(CountOf(kRed), 400);
}

TEST_F(CanvasGeometry, DottedPenLeavesGapsInTheBackgroundColour) {
  C->Pen()->SetStyle(psDot);
  C->Pen()->SetColor(clBlack);
  C->Brush()->SetStyle(bsClear);  // transparent gaps
  C->MoveTo(0, 1);
  C->LineTo(12, 1);
  // Dots run 3 on and 3 off, starting with a dash; x 12 is the end point and is left out.
  EXPECT_EQ(Row(1, 0, 13, kBlack), "###...###....");
  C->Brush()->SetColor(clRed);  // a solid brush makes gaps opaque
  C->MoveTo(0, 2);
  C->LineTo(12, 2);
  EXPECT_EQ(Row(2, 0, 13, kRed), "...###...###.");
}

TEST_F(CanvasGeometry, PolygonFillsHalfOpenAndOutlinesEveryVertex) {
  C->Pen()->SetStyle(psClear);
  C->Brush()->SetColor(clRed);
  C->Polygon({{2, 2}, {8, 2}, {8, 6}, {2, 6}});
  // The fill alone covers x 2..7 and y 2..5, like a rectangle.
  EXPECT_EQ(Ink(), Rect(2, 2, 8, 6));
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetColor(clBlack);
  C->Polygon({{12, 2}, {18, 2}, {18, 6}, {12, 6}});
  // With a pen the outline also reaches the vertex row and column, so row 6 is black from x 12 to
  // 18.
  EXPECT_EQ(Row(6, 10, 20, kBlack), "..#######.");
}

TEST_F(CanvasGeometry, EllipseStaysInsideItsRectangle) {
  C->Pen()->SetColor(clBlack);
  C->Brush()->SetColor(clRed);
  C->Ellipse(4, 4, 14, 12);
  EXPECT_EQ(Ink(), Rect(4, 4, 14, 12));
  EXPECT_EQ(Px(9, 8), kRed);
}

TEST_F(CanvasGeometry, FrameRectUsesTheBrushOnePixelInside) {
  C->Brush()->SetColor(clBlue);
  C->FrameRect(Rect(3, 3, 9, 7));
  EXPECT_EQ(Ink(), Rect(3, 3, 9, 7));
  // 6 pixels each on top and bottom plus 2 on each side between them: 16.
  EXPECT_EQ(CountOf(kBlue), 6 * 2 + 2 * 2);
}

TEST_F(CanvasGeometry, PixelsReadAndWriteAndRefuseOutside) {
  C->SetPixels(3, 4, clRed);
  EXPECT_EQ(Px(3, 4), kRed);
  // Outside the bitmap Pixels returns CLR_INVALID, whether x is past the width or negative.
  EXPECT_EQ(C->Pixels(40, 0), CLR_INVALID);
  EXPECT_EQ(C->Pixels(-1, 0), CLR_INVALID);
}

TEST_F(CanvasGeometry, SystemColoursResolveThroughThePalette) {
  C->Brush()->SetColor(clBtnFace);
  C->FillRect(Rect(0, 0, 2, 2));
  EXPECT_EQ(Px(0, 0), ColorToRGB(clBtnFace));
}

TEST_F(CanvasGeometry, CopyRectReadsBackFromItsOwnTarget) {
  C->Brush()->SetColor(clRed);
  C->FillRect(Rect(0, 0, 4, 4));
  C->Brush()->SetColor(clBlue);
  C->FillRect(Rect(4, 0, 8, 4));
  // Overlapping source and destination: the copy sees the picture before it.
  C->CopyRect(Rect(2, 0, 10, 4), C, Rect(0, 0, 8, 4));
  // Source x 0..7 lands at 2..9, so red spans 0..5 and blue 6..9.
  EXPECT_EQ(Row(1, 0, 12, kRed), "######......");
  EXPECT_EQ(Row(1, 0, 12, kBlue), "......####..");
}

TEST_F(CanvasGeometry, CopyModeAppliesRasterOperation) {
  TBitmap src(4, 4);
  src.Canvas()->Brush()->SetColor(clWhite);
  src.Canvas()->FillRect(Rect(0, 0, 4, 4));
  C->Brush()->SetColor(clRed);
  C->FillRect(Rect(0, 0, 4, 4));
  C->SetCopyMode(SRCINVERT);
  C->CopyRect(Rect(0, 0, 4, 4), src.Canvas(), Rect(0, 0, 4, 4));
  // SRCINVERT XORs white into red, giving cyan; SRCAND with white then keeps the target, so cyan
  // stays.
  EXPECT_EQ(Px(1, 1), RGB(0, 255, 255));
  EXPECT_EQ(qAlpha(Bmp->Image().pixel(1, 1)), 255);
  C->SetCopyMode(SRCAND);
  C->CopyRect(Rect(0, 0, 4, 4), src.Canvas(), Rect(0, 0, 4, 4));
  EXPECT_EQ(Px(1, 1), RGB(0, 255, 255));
}

TEST_F(CanvasGeometry, PatternBitmapBrushTilesFromTheOrigin) {
  auto pattern = AllocPatternBitmap(clWhite, clBlack);
  C->Brush()->SetBitmap(pattern.get());
  C->FillRect(Rect(3, 3, 9, 5));
  EXPECT_EQ(Row(3, 2, 10, kBlack), "..#.#.#.");  // odd x + y is the foreground
  EXPECT_EQ(Row(4, 2, 10, kBlack), ".#.#.#..");
  C->Brush()->SetBitmap(nullptr);
}

TEST_F(CanvasGeometry, WidePenOutlinesInsideEvenWhenTheRectangleIsNarrow) {
  C->Pen()->SetWidth(2);
  C->Pen()->SetMode(pmNot);  // every pixel exactly once, or it shows
  C->Brush()->SetStyle(bsClear);
  C->Rectangle(2, 2, 5, 10);  // 3 wide: the two sides meet
  // With a 2-pixel pen on a 3-wide rectangle, the two sides together cover all 3 columns over 8
  // rows, 24 pixels, each exactly once.
  EXPECT_EQ(CountOf(kBlack), 3 * 8);
  C->Rectangle(10, 2, 18, 10);
  // The 8x8 rectangle keeps a 4x4 hole inside its 2-pixel frame: 64 - 16 = 48 more.
  EXPECT_EQ(CountOf(kBlack), 3 * 8 + 8 * 8 - 4 * 4);
}
