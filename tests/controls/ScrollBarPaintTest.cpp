// What the bar paints, checked at named pixels: the thumb's face, frame and
// grip lines, the arrow glyphs (normal, under the pointer, embossed when
// disabled, pressed), the track's fill (the bar's own pattern, solid,
// darker while held), owner drawing and themed drawing.

#include "ScrollBarTestSupport.h"

#include "controls/VuImageForm.h"
#include "controls/VuScrollBarColors.h"
#include "platform/graphics/Bitmap.h"

namespace {

TColorRef Rgb(TColor C) { return ColorToRGB(C); }

// Default geometry at position 0: left arrow 0..17 (its glyph's tip at
// (6, 8)), thumb 17..40 (centre 28, grip lines at 25, 27, 29, 31), right
// arrow 183..200 (glyph tip at (192, 8), base column 189).
class ScrollBarPaint : public ScrollBarTest {
 protected:
  void SetUp() override {
    ScrollBarTest::SetUp();
    Setup(0, 100, 14, 0);
  }
  // Two neighbours of a track row: the pattern alternates, a fill does not.
  std::pair<TColorRef, TColorRef> Pair(TCustomVuScrollBar* B, int X, int Y) {
    B->Update();
    const QImage& img = B->Surface()->Image();
    return {RefFromQColor(img.pixelColor(X, Y)), RefFromQColor(img.pixelColor(X + 1, Y))};
  }
  bool IsPattern(TCustomVuScrollBar* B, int X, int Y, TColor Color) {
    auto [a, b] = Pair(B, X, Y);
    const TColorRef c = Rgb(Color), l = Rgb(ScrollBarLighter(Color));
    return (a == c && b == l) || (a == l && b == c);
  }
};

TEST_F(ScrollBarPaint, ThumbFaceFrameAndGripLines) {
  EXPECT_EQ(Pixel(28, 8), Rgb(clBtnFace));
  EXPECT_EQ(Pixel(29, 8), Rgb(clBtnShadow)) << "a grip line";
  EXPECT_EQ(Pixel(25, 8), Rgb(clBtnShadow));
  EXPECT_EQ(Pixel(29, 2), Rgb(clBtnFace)) << "grip lines stop BarOffset + 1 from the edge";
  // A flat thumb that is not hot: a thin raised edge.
  EXPECT_EQ(Pixel(17, 8), Rgb(clBtnHighlight));
  EXPECT_EQ(Pixel(39, 8), Rgb(clBtnShadow));
  Bar->SetBarColor(clRed);
  EXPECT_EQ(Pixel(29, 8), Rgb(clRed));
  Bar->SetDrawBars(false);
  EXPECT_EQ(Pixel(29, 8), Rgb(clBtnFace));
}

TEST_F(ScrollBarPaint, ArrowGlyphInArrowColorAndHotColorUnderThePointer) {
  EXPECT_EQ(Pixel(192, 8), Rgb(clBtnText)) << "the tip";
  EXPECT_EQ(Pixel(189, 5), Rgb(clBtnText)) << "the base, 7 pixels tall";
  EXPECT_EQ(Pixel(189, 11), Rgb(clBtnText));
  EXPECT_EQ(Pixel(192, 7), Rgb(clBtnFace));
  EXPECT_EQ(Pixel(188, 8), Rgb(clBtnFace)) << "4 pixels deep";
  Bar->SetArrowColor(clRed);
  EXPECT_EQ(Pixel(192, 8), Rgb(clRed));
  Bar->Perform(CM_MOUSEENTER);
  Move(Bar, Centre(sbpRightArrow));
  EXPECT_EQ(Pixel(192, 8), Rgb(clHighlight));
  // Hot and flat: the full raised frame, its outer ring dark at the far side.
  EXPECT_EQ(Pixel(199, 8), Rgb(cl3DDkShadow));
  Move(Bar, {100, 8});
  EXPECT_EQ(Pixel(192, 8), Rgb(clRed));
  EXPECT_EQ(Pixel(199, 8), Rgb(clBtnShadow));
}

TEST_F(ScrollBarPaint, AVerticalBarsGlyphsPointUpAndDown) {
  Bar->SetKind(sbVertical);
  Bar->SetBounds(0, 0, 17, 200);
  Setup(0, 100, 14, 10);
  // 7 wide and 4 deep: the up arrow's tip at (8, 6), its base row 9 from x 5 to 11.
  EXPECT_EQ(Pixel(8, 6), Rgb(clBtnText));
  EXPECT_EQ(Pixel(5, 9), Rgb(clBtnText));
  EXPECT_EQ(Pixel(11, 9), Rgb(clBtnText));
  EXPECT_EQ(Pixel(7, 6), Rgb(clBtnFace));
  EXPECT_EQ(Pixel(8, 10), Rgb(clBtnFace));
  // The down arrow's base row at 189, its tip at (8, 192).
  EXPECT_EQ(Pixel(5, 189), Rgb(clBtnText));
  EXPECT_EQ(Pixel(8, 192), Rgb(clBtnText));
  EXPECT_EQ(Pixel(7, 192), Rgb(clBtnFace));
  // Grip lines run across a vertical thumb: rows around its centre.
  const TRect thumb = Bar->PartRect(sbpThumb);
  const int centre = (thumb.Top + thumb.Bottom) / 2;
  EXPECT_EQ(Pixel(8, centre + 1), Rgb(clBtnShadow));
  EXPECT_EQ(Pixel(8, centre), Rgb(clBtnFace));
}

TEST_F(ScrollBarPaint, AnArrowThatCannotActIsEmbossed) {
  // At Min the left arrow cannot scroll back.
  EXPECT_EQ(Pixel(6, 8), Rgb(clBtnShadow));
  EXPECT_EQ(Pixel(9, 5), Rgb(clBtnShadow));
  EXPECT_EQ(Pixel(10, 12), Rgb(clBtnHighlight)) << "the highlight copy one pixel right and down";
  EXPECT_EQ(Pixel(10, 6), Rgb(clBtnHighlight));
  Bar->SetNoDisableButtons(true);
  EXPECT_EQ(Pixel(6, 8), Rgb(clBtnText));
  EXPECT_EQ(Pixel(10, 12), Rgb(clBtnFace));
}

TEST_F(ScrollBarPaint, APressedArrowIsSunkenWithItsGlyphMovedIn) {
  Setup(0, 100, 14, 10);
  EXPECT_EQ(Pixel(183, 8), Rgb(clBtnHighlight));
  PressAt(Centre(sbpRightArrow));
  EXPECT_EQ(Pixel(183, 8), Rgb(clBtnShadow));
  EXPECT_EQ(Pixel(193, 9), Rgb(clBtnText)) << "the tip one pixel right and down";
  EXPECT_EQ(Pixel(189, 5), Rgb(clBtnFace)) << "where the base was";
  ReleaseAt(Centre(sbpRightArrow));
  EXPECT_EQ(Pixel(183, 8), Rgb(clBtnHighlight));
}

TEST_F(ScrollBarPaint, AHeldTrackAreaIsDrawnDarker) {
  Setup(0, 100, 14, 10);
  EXPECT_TRUE(IsPattern(Bar, 150, 8, clBtnFace));
  PressAt({120, 8});
  EXPECT_EQ(Pixel(150, 8), Rgb(clBtnShadow));
  EXPECT_EQ(Pixel(151, 8), Rgb(clBtnShadow));
  EXPECT_TRUE(IsPattern(Bar, 40, 8, clBtnFace)) << "the area before the thumb is not held";
  // Off the held area it looks as usual.
  MoveHeld({100, 40});
  EXPECT_TRUE(IsPattern(Bar, 150, 8, clBtnFace));
  ReleaseAt({100, 40});
  Bar->SetChangeColorsOnScroll(false);
  PressAt({150, 8});
  EXPECT_TRUE(IsPattern(Bar, 160, 8, clBtnFace));
  ReleaseAt({150, 8});
}

TEST_F(ScrollBarPaint, TheTrackFillFollowsTheSettings) {
  // Default: the system scroll-bar colour equals the face colour, so the pattern.
  EXPECT_TRUE(IsPattern(Bar, 100, 8, clBtnFace));
  Bar->SetBlendBackground(false);
  EXPECT_TRUE(IsPattern(Bar, 100, 8, clBtnFace));
  Bar->SetSystemBkColor(false);
  EXPECT_EQ(Pair(Bar, 100, 8), std::make_pair(Rgb(clBtnFace), Rgb(clBtnFace)));
  Bar->SetColor(clYellow);
  EXPECT_EQ(Pair(Bar, 100, 8), std::make_pair(Rgb(clYellow), Rgb(clYellow)));
  Bar->SetBlendBackground(true);
  EXPECT_TRUE(IsPattern(Bar, 100, 8, clYellow));
}

// Two bars of different colours each paint their own pattern, in whichever
// order they are made and painted.
TEST_F(ScrollBarPaint, EachBarPaintsItsTrackInItsOwnColours) {
  const TColor blue = TColor(0xD2C0A6), green = TColor(0x90C890);
  TCustomVuScrollBar* second = new TVuScrollBar(Parent);
  second->SetParent(Parent);
  second->SetParentThemeMode(false);
  second->SetThemeMode(ttmNone);
  second->SetBounds(0, 40, 200, 17);
  for (TCustomVuScrollBar* b : {Bar, second}) b->SetSystemBkColor(false);
  Bar->SetColor(blue);
  second->SetColor(green);
  EXPECT_TRUE(IsPattern(second, 100, 8, green));
  EXPECT_TRUE(IsPattern(Bar, 100, 8, blue));
  Bar->Invalidate();
  second->Invalidate();
  EXPECT_TRUE(IsPattern(second, 100, 8, green));
  EXPECT_TRUE(IsPattern(Bar, 100, 8, blue));
  // A colour change of one leaves the other alone.
  second->SetColor(clYellow);
  Bar->Invalidate();
  EXPECT_TRUE(IsPattern(Bar, 100, 8, blue));
  EXPECT_TRUE(IsPattern(second, 100, 8, clYellow));
}

TEST(ScrollBarColors, DarkerAndLighterShadesMoveTheLightnessByAQuarter) {
  EXPECT_EQ(ScrollBarDarker(clBtnFace), clBtnShadow);
  EXPECT_EQ(ScrollBarLighter(clBtnFace), clBtnHighlight);
  const TColor c = TColor(RGB(70, 130, 180));
  Word h, l, s, h2, l2, s2;
  ColorRGBToHLS(Rgb(c), h, l, s, 252);
  ColorRGBToHLS(Rgb(ScrollBarDarker(c)), h2, l2, s2, 252);
  EXPECT_NEAR(l2, l - l / 4, 2);
  EXPECT_NEAR(h2, h, 2);
  ColorRGBToHLS(Rgb(ScrollBarLighter(c)), h2, l2, s2, 252);
  EXPECT_NEAR(l2, l + l / 4, 2);
  EXPECT_NEAR(h2, h, 2);
  // Lighter than white stays white; darker than black stays black.
  EXPECT_EQ(Rgb(ScrollBarLighter(clWhite)), Rgb(clWhite));
  EXPECT_EQ(Rgb(ScrollBarDarker(clBlack)), Rgb(clBlack));
}

// --- Owner drawing --------------------------------------------------------------------------

struct TDrawn {
  TVuScrollBarPart Part;
  TRect R;
  bool Enabled, Focused, Pressed;
};

class ScrollBarOwnerDraw : public ScrollBarPaint {
 protected:
  void SetUp() override {
    ScrollBarPaint::SetUp();
    Bar->SetOwnerDraw(true);
    Bar->OnDrawPart = [this](TObject*, TCanvas* C, const TRect& R, TVuScrollBarPart Part, bool E,
                             bool F, bool P, bool& DefaultDraw) {
      Drawn.push_back({Part, R, E, F, P});
      if (Part == Own) {
        C->Brush()->SetColor(clLime);
        C->FillRect(R);
        DefaultDraw = false;
      }
    };
  }
  std::vector<TVuScrollBarPart> Parts() {
    Drawn.clear();
    Bar->Invalidate();
    Bar->Update();
    std::vector<TVuScrollBarPart> parts;
    for (const TDrawn& d : Drawn) parts.push_back(d.Part);
    return parts;
  }
  const TDrawn& Find(TVuScrollBarPart Part) {
    for (const TDrawn& d : Drawn)
      if (d.Part == Part) return d;
    throw std::runtime_error("part not drawn");
  }
  std::vector<TDrawn> Drawn;
  TVuScrollBarPart Own = sbpNowhere;
};

TEST_F(ScrollBarOwnerDraw, PartsComeInTheirOrder) {
  Setup(0, 100, 14, 10);
  using V = std::vector<TVuScrollBarPart>;
  EXPECT_EQ(Parts(), (V{sbpLeftArrow, sbpRightArrow, sbpLeftTop, sbpThumb, sbpRightBottom}));
  Bar->SetSecondaryButtons(true);
  EXPECT_EQ(Parts(), (V{sbpLeftArrow, sbpRightArrow, sbpLeftSndArrow, sbpRightSndArrow, sbpLeftTop,
                        sbpThumb, sbpRightBottom}));
  // Disabled, or without room for a thumb, the track is one area.
  Bar->SetEnabled(false);
  EXPECT_EQ(Parts(),
            (V{sbpLeftArrow, sbpRightArrow, sbpLeftSndArrow, sbpRightSndArrow, sbpNowhere}));
  Bar->SetEnabled(true);
  Bar->SetSecondaryButtons(false);
  Bar->SetBounds(0, 0, 40, 17);
  EXPECT_EQ(Parts(), (V{sbpLeftArrow, sbpRightArrow, sbpNowhere}));
  EXPECT_EQ(Find(sbpNowhere).R, Rect(17, 0, 23, 17));
  EXPECT_FALSE(Find(sbpNowhere).Pressed);
}

TEST_F(ScrollBarOwnerDraw, FlagsTellWhatEachPartIs) {
  Setup(0, 100, 14, 0);
  Parts();
  EXPECT_FALSE(Find(sbpLeftArrow).Enabled) << "cannot scroll back";
  EXPECT_TRUE(Find(sbpRightArrow).Enabled);
  EXPECT_FALSE(Find(sbpRightArrow).Focused) << "a flat button is hot only under the pointer";
  EXPECT_TRUE(Find(sbpThumb).Enabled);
  EXPECT_EQ(Find(sbpThumb).R, Rect(17, 0, 40, 17));
  EXPECT_EQ(Find(sbpRightBottom).R, Rect(40, 0, 183, 17));
  Bar->SetFlat(false);
  Parts();
  EXPECT_TRUE(Find(sbpRightArrow).Focused);
  EXPECT_TRUE(Find(sbpThumb).Focused);
  Bar->SetFlat(true);
  Bar->Perform(CM_MOUSEENTER);
  Move(Bar, Centre(sbpRightArrow));
  Parts();
  EXPECT_TRUE(Find(sbpRightArrow).Focused);
  Bar->SetActiveFlat(true);
  Parts();
  EXPECT_FALSE(Find(sbpRightArrow).Focused);
  // Held: pressed while the pointer stays on the part.
  PressAt(Centre(sbpRightArrow));
  Parts();
  EXPECT_TRUE(Find(sbpRightArrow).Pressed);
  MoveHeld({100, 40});
  Parts();
  EXPECT_FALSE(Find(sbpRightArrow).Pressed);
  ReleaseAt({100, 40});
  PressAt(Centre(sbpThumb));
  MoveHeld({100, 40});
  Parts();
  EXPECT_TRUE(Find(sbpThumb).Pressed) << "the thumb stays pressed wherever the pointer is";
  ReleaseAt({100, 40});
}

TEST_F(ScrollBarOwnerDraw, ClearingDefaultDrawLeavesThePartToTheOwner) {
  Own = sbpThumb;
  Parts();
  EXPECT_EQ(Pixel(28, 8), Rgb(clLime));
  EXPECT_EQ(Pixel(17, 8), Rgb(clLime)) << "no frame";
  EXPECT_EQ(Pixel(192, 8), Rgb(clBtnText)) << "other parts drawn as usual";
  // Without OwnerDraw the event is not asked.
  Bar->SetOwnerDraw(false);
  EXPECT_TRUE(Parts().empty());
  EXPECT_EQ(Pixel(28, 8), Rgb(clBtnFace));
}

TEST_F(ScrollBarOwnerDraw, UnderThePlatformThemeTheAreaBeforeTheThumbRunsUnderIt) {
  Setup(0, 100, 14, 10);  // thumb 33..56
  Bar->SetThemeMode(ttmPlatform);
  Parts();
  EXPECT_EQ(Find(sbpLeftTop).R, Rect(17, 0, 56, 17));
  Bar->SetThemeMode(ttmNative);
  Parts();
  EXPECT_EQ(Find(sbpLeftTop).R, Rect(17, 0, 33, 17));
}

// --- Themes and the image form ----------------------------------------------------------------

TEST_F(ScrollBarPaint, AThemedTrackIsTheThemesGrooveNotThePattern) {
  EXPECT_TRUE(IsPattern(Bar, 100, 8, clBtnFace));
  Bar->SetThemeMode(ttmPlatform);
  auto [a, b] = Pair(Bar, 100, 8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, Rgb(clBtnFace));
  EXPECT_NE(Pixel(192, 8), Pixel(100, 8)) << "the themed arrow shows";
}

TEST_F(ScrollBarPaint, AnImageFormShowsBehindTheTrackAndFaces) {
  TVuImageForm form(nullptr);
  form.SetControl(Parent);
  TBitmap picture(8, 8);
  picture.Canvas()->Brush()->SetColor(clFuchsia);
  picture.Canvas()->FillRect(Rect(0, 0, 8, 8));
  form.SetBitmap(&picture);
  Bar->SetImageForm(&form);
  EXPECT_EQ(Pixel(100, 8), Rgb(clFuchsia));
  EXPECT_EQ(Pixel(28, 8), Rgb(clFuchsia)) << "the thumb's face";
  EXPECT_EQ(Pixel(29, 8), Rgb(clBtnShadow)) << "its grip lines are drawn";
  EXPECT_EQ(Pixel(192, 8), Rgb(clBtnText)) << "and the glyphs";
  // A change of the picture repaints; its going away too.
  picture.Canvas()->Brush()->SetColor(clAqua);
  picture.Canvas()->FillRect(Rect(0, 0, 8, 8));
  form.SetBitmap(&picture);
  EXPECT_EQ(Pixel(100, 8), Rgb(clAqua));
}

TEST(ScrollBarImageForm, FreeingTheFormDropsItFromTheBar) {
  TVuScrollBar bar(nullptr);
  auto* form = new TVuImageForm(nullptr);
  bar.SetImageForm(form);
  delete form;
  EXPECT_EQ(bar.ImageForm(), nullptr);
}

}  // namespace
