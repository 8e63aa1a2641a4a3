/*
 * Tests TImageList: splitting a bitmap strip into 4 x 4 images with a key colour, transparent
 * drawing, draw styles, overlays, alpha lists, change links and image extraction. The Strip helper
 * builds each image as a lime border, which becomes transparent, around a 2 x 2 coloured centre.
 */
#include "PaintFixture.h"

#include "platform/graphics/ImageList.h"

namespace {
// A strip of Count 4 x 4 images: image i is filled with Colors[i] except a
// one-pixel border in the key colour (green).
std::unique_ptr<TBitmap> Strip(const std::vector<TColor>& Colors) {
  // The images sit side by side, one per colour. The whole strip starts lime and only the centres
  // are painted over.
  auto b = std::make_unique<TBitmap>(4 * int(Colors.size()), 4);
  b->Canvas()->Brush()->SetColor(clLime);
  b->Canvas()->FillRect(Rect(0, 0, b->Width(), 4));
  for (std::size_t i = 0; i < Colors.size(); ++i) {
    b->Canvas()->Brush()->SetColor(Colors[i]);
    b->Canvas()->FillRect(Rect(int(i) * 4 + 1, 1, int(i) * 4 + 3, 3));
  }
  return b;
}
}  // namespace

using ImageListTest = PaintTest;

TEST_F(ImageListTest, AddMaskedSplitsAndDrawsTransparently) {
  TImageList list(4, 4);
  auto strip = Strip({clRed, clBlue, clBlack});
  // AddMasked returns the index of the first added image, and a 12-pixel strip yields three
  // images.
  EXPECT_EQ(list.AddMasked(strip.get(), clLime), 0);
  EXPECT_EQ(list.Count(), 3);
  list.Draw(C, 10, 10, 1);
  // Only the 2 x 2 centre of image 1 is opaque, so at offset (10, 10) the ink covers 11..13.
  EXPECT_EQ(Ink(), Rect(11, 11, 13, 13));
  EXPECT_EQ(Px(11, 11), kBlue);
  list.Draw(C, 0, 0, 7);  // a missing index draws nothing
  EXPECT_EQ(Ink(), Rect(11, 11, 13, 13));
  // Drawing an out-of-range index is silent, but Delete with index 3 of three images throws.
  EXPECT_THROW(list.Delete(3), EInvalidOperation);
}

TEST_F(ImageListTest, DefaultMaskColourIsTheBottomLeftPixel) {
  TImageList list(4, 4);
  auto strip = Strip({clRed});
  list.AddMasked(strip.get(), clDefault);
  list.Draw(C, 0, 0, 0);
  // The bottom-left pixel is lime, so clDefault makes the border transparent and no green reaches
  // the canvas.
  EXPECT_EQ(CountOf(RGB(0, 255, 0)), 0);
}

TEST_F(ImageListTest, StylesOverlaysAndDisabledDrawing) {
  TImageList list(4, 4);
  auto strip = Strip({clRed, clBlack});
  list.AddMasked(strip.get(), clLime);
  list.SetBlendColor(clBlue);
  list.Draw(C, 0, 0, 0, dsSelected, itImage);
  // dsSelected mixes the image with the blend colour at half weight.
  EXPECT_EQ(Px(1, 1), BlendColors(kRed, kBlue, 128));
  // The trailing false draws the image disabled, as a light grey with equal channels.
  list.Draw(C, 10, 0, 0, dsNormal, itImage, false);
  const TColorRef grey = Px(11, 1);
  EXPECT_EQ(GetRValue(grey), GetGValue(grey));
  EXPECT_GT(GetRValue(grey), 128);
  list.SetBkColor(clYellow);
  list.Draw(C, 20, 0, 0, dsNormal, itImage);
  // With a background colour set, the transparent border is painted yellow.
  EXPECT_EQ(Px(20, 0), RGB(255, 255, 0));
  list.SetBkColor(clNone);
  EXPECT_TRUE(list.Overlay(1, 0));
  // Overlay slot 4 is out of range and is refused.
  EXPECT_FALSE(list.Overlay(1, 4));
  list.DrawOverlay(C, 30, 10, 0, 0);
  EXPECT_EQ(Px(31, 11), kBlack);  // the overlay lies on top
  list.Draw(C, 0, 20, 0, dsNormal, itMask);
  // itMask paints transparent pixels white and opaque ones black.
  EXPECT_EQ(Px(0, 20), kWhite);
  EXPECT_EQ(Px(1, 21), kBlack);
}

TEST_F(ImageListTest, AlphaListGivesPerPixelOpacity) {
  TImageList list(4, 4), alpha(4, 4);
  auto strip = Strip({clBlack});
  list.AddMasked(strip.get(), clLime);
  TBitmap mask(4, 4);  // white: opaque; a grey half
  mask.Canvas()->Brush()->SetColor(TColor(RGB(128, 128, 128)));
  mask.Canvas()->FillRect(Rect(0, 0, 2, 4));
  alpha.Add(&mask, nullptr);
  list.DrawAlpha(C, 0, 0, 0, &alpha);
  // The alpha image is grey 128 on its left half. Black drawn over white therefore comes out about
  // half grey there and fully black on the right.
  EXPECT_NEAR(GetRValue(Px(1, 1)), 127, 2);
  EXPECT_EQ(Px(2, 1), kBlack);
}

TEST_F(ImageListTest, ChangeLinksHearChangesAndForgetEachOther) {
  auto list = std::make_unique<TImageList>(4, 4);
  int heard = 0;
  TChangeLink a;
  a.OnChange = [&](TObject*) { ++heard; };
  auto b = std::make_unique<TChangeLink>();
  b->OnChange = [&](TObject*) { heard += 100; };
  list->RegisterChanges(&a);
  list->RegisterChanges(b.get());
  auto strip = Strip({clRed});
  list->AddMasked(strip.get(), clLime);
  EXPECT_EQ(heard, 101);
  b.reset();  // a link that goes first unregisters itself
  // Between BeginUpdate and EndUpdate, notifications are held back and delivered once, to the one
  // link left.
  list->BeginUpdate();
  list->Clear();
  list->AddMasked(strip.get(), clLime);
  EXPECT_EQ(heard, 101);
  list->EndUpdate();
  EXPECT_EQ(heard, 102);
  EXPECT_EQ(a.Sender(), list.get());
  list.reset();  // the list that goes first clears the link's sender
  EXPECT_EQ(a.Sender(), nullptr);
}

TEST_F(ImageListTest, GetBitmapAndReplace) {
  TImageList list(4, 4);
  auto strip = Strip({clRed, clBlue});
  list.AddMasked(strip.get(), clLime);
  auto repl = Strip({clBlack});
  list.ReplaceMasked(0, repl.get(), clLime);
  TBitmap out;
  list.GetBitmap(0, &out);
  EXPECT_EQ(out.Width(), 4);
  EXPECT_EQ(TColorRef(out.Canvas()->Pixels(1, 1)), kBlack);
  EXPECT_EQ(TColorRef(out.Canvas()->Pixels(0, 0)), kWhite);
  EXPECT_THROW(list.GetBitmap(5, &out), EInvalidOperation);
}
