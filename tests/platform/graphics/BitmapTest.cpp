/*
 * Tests TBitmap's file format, its properties and its drawing effects. File tests save to a
 * TMemoryStream and load back, read header fields at fixed byte offsets, and feed damaged data;
 * the DrawEffects tests draw onto the PaintTest fixture's canvas C and read pixels back through
 * its helpers.
 */
#include "PaintFixture.h"

#include "platform/core/Streams.h"
#include "platform/graphics/Effects.h"

namespace {
// Gives each pixel a colour from its coordinates, so a swapped row or column shows up: (2,1) gets
// RGB(40,30,30).
void Pattern(TBitmap& B) {
  TCanvas* c = B.Canvas();
  for (int y = 0; y < B.Height(); ++y)
    for (int x = 0; x < B.Width(); ++x) c->SetPixels(x, y, TColor(RGB(x * 20, y * 30, (x + y) * 10)));
}

QByteArray Saved(TBitmap& B) {
  TMemoryStream s;
  B.SaveToStream(s);
  return s.Bytes();
}
}  // namespace

TEST(BitmapFile, RoundTripConsumesExactlyTheDeclaredBytes) {
  for (TPixelFormat pf : {pf24bit, pf32bit}) {
    // At 24 bits, a row of 5 pixels is 15 bytes, padded to 16.
    TBitmap a(5, 3);  // 5 pixels: rows need padding at 24 bits
    a.SetPixelFormat(pf);
    Pattern(a);
    TMemoryStream s;
    a.SaveToStream(s);
    const Int64 size = s.Size();
    s.WriteInt32(0x12345678);  // whatever follows belongs to someone else
    s.SetPosition(0);
    TBitmap b;
    b.LoadFromStream(s);
    // Loading must stop right after the bitmap, leaving the trailing Int32 unread.
    EXPECT_EQ(s.Position(), size);
    ASSERT_EQ(b.Width(), 5);
    ASSERT_EQ(b.Height(), 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(b.Canvas()->Pixels(x, y), a.Canvas()->Pixels(x, y));
  }
}

TEST(BitmapFile, HeaderFieldsAreClassic) {
  TBitmap a(5, 3);
  const QByteArray d = Saved(a);
  // Reads a little-endian 32-bit field at a byte offset.
  auto u32 = [&](int at) { return quint32(quint8(d[at])) | quint32(quint8(d[at + 1])) << 8 |
                                  quint32(quint8(d[at + 2])) << 16 | quint32(quint8(d[at + 3])) << 24; };
  EXPECT_EQ(d.left(2), QByteArray("BM"));
  // Offset 2 holds the file size, 10 the pixel offset (14-byte file header plus 40-byte info
  // header = 54), and 14 the info header size.
  EXPECT_EQ(u32(2), quint32(d.size()));
  EXPECT_EQ(u32(10), 54u);
  EXPECT_EQ(u32(14), 40u);
  EXPECT_EQ(d.size(), 54 + 16 * 3);  // 5 * 3 bytes padded to 16 per row
}

TEST(BitmapFile, AlphaSurvivesIn32Bits) {
  TBitmap a(2, 1);
  a.SetPixelFormat(pf32bit);
  QImage img(2, 1, QImage::Format_ARGB32);
  img.setPixel(0, 0, qRgba(255, 0, 0, 128));
  img.setPixel(1, 0, qRgba(0, 0, 255, 255));
  a.SetImage(img);
  TMemoryStream s;
  a.SaveToStream(s);
  s.SetPosition(0);
  TBitmap b;
  b.LoadFromStream(s);
  EXPECT_EQ(b.PixelFormat(), pf32bit);
  // An alpha of 128 may come back one off, hence NEAR.
  EXPECT_NEAR(qAlpha(b.Image().pixel(0, 0)), 128, 1);
  EXPECT_EQ(qAlpha(b.Image().pixel(1, 0)), 255);
}

TEST(BitmapFile, DamagedDataRaisesAndKeepsThePicture) {
  TBitmap good(4, 4);
  Pattern(good);
  const QByteArray valid = Saved(good);
  // Takes the array by value, so each case patches its own copy of valid.
  auto put32 = [](QByteArray d, int at, quint32 v) {
    for (int i = 0; i < 4; ++i) d[at + i] = char((v >> (8 * i)) & 0xFF);
    return d;
  };
  struct Case {
    const char* Name;
    QByteArray Data;
  };
  // Patched offsets: 2 file size, 10 pixel offset, 14 header size, 18 width, 22 height, 28 bits
  // per pixel, 30 compression, 46 palette count.
  const std::vector<Case> cases = {
      {"empty", QByteArray()},
      {"short header", valid.left(10)},
      {"wrong magic", QByteArray("XM") + valid.mid(2)},
      {"size beyond the data", put32(valid, 2, quint32(valid.size() + 100))},
      {"truncated pixels", valid.left(valid.size() - 5)},
      {"bits beyond the file", put32(valid, 10, quint32(valid.size()))},
      {"zero width", put32(valid, 18, 0)},
      {"huge width", put32(valid, 18, 0x7FFFFFFF)},
      {"huge height", put32(valid, 22, 0x40000000)},
      {"unknown header size", put32(valid, 14, 20)},
      {"run-length compression", put32(valid, 30, 1)},
      {"palette larger than allowed", put32(put32(valid, 28, 8), 46, 100000)},
  };
  // After each failed load, target must still be 2 wide with its red pixel.
  TBitmap target(2, 2);
  target.Canvas()->SetPixels(0, 0, clRed);
  for (const Case& c : cases) {
    TMemoryStream s;
    s.SetBytes(c.Data);
    EXPECT_THROW(target.LoadFromStream(s), EReadError) << c.Name;
    EXPECT_EQ(target.Width(), 2) << c.Name;
    EXPECT_EQ(TColorRef(target.Canvas()->Pixels(0, 0)), kRed) << c.Name;
  }
}

TEST(BitmapFile, ReadsPaletteAndTopDownPictures) {
  // A 2 x 2 top-down 8-bit picture with a two-colour palette, written by hand.
  TMemoryStream s;
  // 14-byte file header, 40-byte info header and two 4-byte palette entries: 62.
  const int offBits = 14 + 40 + 2 * 4;
  s.WriteByte('B');
  s.WriteByte('M');
  // File size is offBits plus 8 pixel bytes: 2 rows of 2 index bytes, each padded to 4.
  s.WriteUInt32(offBits + 8);
  s.WriteUInt32(0);
  s.WriteUInt32(offBits);
  s.WriteUInt32(40);
  s.WriteInt32(2);
  // A negative height means the rows are stored top row first.
  s.WriteInt32(-2);
  s.WriteWord(1);
  s.WriteWord(8);
  // Compression, image size and both resolutions are 0; then 2 palette colours in use and 0
  // important ones.
  for (int i = 0; i < 3; ++i) s.WriteUInt32(0);
  s.WriteUInt32(0);
  s.WriteUInt32(2);
  s.WriteUInt32(0);
  // Each palette entry is blue, green, red, reserved, so 0x000000FF written little-endian is pure
  // blue.
  s.WriteUInt32(0x000000FF);  // blue
  s.WriteUInt32(0x00FF0000);  // red
  // Row 0 holds indices 0 and 1 (blue, red) plus padding; row 1 holds 1 and 1 (both red).
  const Byte rows[8] = {0, 1, 0, 0, 1, 1, 0, 0};
  s.WriteBuffer(rows, 8);
  s.SetPosition(0);
  TBitmap b;
  b.LoadFromStream(s);
  EXPECT_EQ(TColorRef(b.Canvas()->Pixels(0, 0)), kBlue);
  EXPECT_EQ(TColorRef(b.Canvas()->Pixels(1, 0)), kRed);
  EXPECT_EQ(TColorRef(b.Canvas()->Pixels(0, 1)), kRed);
}

TEST(BitmapProps, SetSizeKeepsPixelsAndNotifies) {
  TBitmap b(3, 3);
  int changes = 0;
  b.OnChange = [&](TObject*) { ++changes; };
  b.Canvas()->SetPixels(1, 1, clRed);
  EXPECT_EQ(changes, 1);
  // Growing keeps the old pixels, fills the new area white and counts as one change.
  b.SetSize(5, 4);
  EXPECT_EQ(TColorRef(b.Canvas()->Pixels(1, 1)), kRed);
  EXPECT_EQ(TColorRef(b.Canvas()->Pixels(4, 3)), kWhite);
  EXPECT_EQ(changes, 2);
  TBitmap c;
  c.Assign(&b);
  b.Canvas()->SetPixels(1, 1, clBlue);  // the copy does not follow
  EXPECT_EQ(TColorRef(c.Canvas()->Pixels(1, 1)), kRed);
}

TEST(BitmapProps, TransparentColourFollowsTheBottomLeftPixelUntilFixed) {
  TBitmap b(4, 4);
  b.Canvas()->SetPixels(0, 3, clRed);
  // In auto mode the transparent colour is the bottom-left pixel, (0,3) here; only the low 24 bits
  // are compared as RGB.
  EXPECT_EQ(ColorToRGB(b.TransparentColor() & 0xFFFFFF), kRed);
  // Setting a colour switches to tmFixed; going back to tmAuto reads the pixel again.
  b.SetTransparentColor(clBlue);
  EXPECT_EQ(b.TransparentMode(), tmFixed);
  EXPECT_EQ(b.TransparentColor(), clBlue);
  b.SetTransparentMode(tmAuto);
  EXPECT_EQ(ColorToRGB(b.TransparentColor() & 0xFFFFFF), kRed);
}

using DrawEffects = PaintTest;

TEST_F(DrawEffects, TransparentBitmapLeavesOutItsKeyColour) {
  TBitmap b(4, 4);
  b.Canvas()->Brush()->SetColor(clRed);
  b.Canvas()->FillRect(Rect(0, 0, 4, 4));
  b.Canvas()->SetPixels(1, 1, clBlue);
  b.SetTransparent(true);  // auto: the bottom-left pixel is red
  C->Draw(10, 10, &b);
  EXPECT_EQ(CountOf(kRed), 0);
  EXPECT_EQ(Px(11, 11), kBlue);
  b.SetTransparent(false);
  C->Draw(20, 10, &b);
  // Drawn opaque, the 16 pixels land at 20..23, one of them blue, leaving 15 red.
  EXPECT_EQ(CountOf(kRed), 15);
}

TEST_F(DrawEffects, ConstantAlphaBlendsColourAndBitmap) {
  // Half-strength red over white keeps red at 255 and brings green and blue to about 127.
  AlphaFillRect(C, Rect(0, 0, 4, 4), clRed, 128);
  const TColorRef p = Px(1, 1);
  EXPECT_EQ(GetRValue(p), 255);
  EXPECT_NEAR(GetGValue(p), 127, 2);
  TBitmap b(2, 2);
  b.Canvas()->Brush()->SetColor(clBlack);
  b.Canvas()->FillRect(Rect(0, 0, 2, 2));
  // Black at alpha 64 over white gives about 255 - 64 = 191; (12,10) is just past the 2-pixel-wide
  // bitmap.
  AlphaDrawBitmap(C, 10, 10, &b, 64);
  EXPECT_NEAR(GetRValue(Px(10, 10)), 191, 2);
  EXPECT_EQ(Px(12, 10), kWhite);
}

TEST_F(DrawEffects, PerPixelAlphaFromAMask) {
  QImage img(3, 1, QImage::Format_ARGB32);
  img.fill(qRgb(0, 0, 0));
  QImage mask(3, 1, QImage::Format_ARGB32);
  mask.setPixel(0, 0, qRgb(255, 255, 255));
  mask.setPixel(1, 0, qRgb(128, 128, 128));
  mask.setPixel(2, 0, qRgb(0, 0, 0));
  // The mask's brightness acts as alpha: white draws the black image fully, mid-grey about half,
  // black not at all.
  DrawAlphaMasked(C, Rect(0, 0, 3, 1), img, img.rect(), mask, mask.rect());
  EXPECT_EQ(Px(0, 0), kBlack);
  EXPECT_NEAR(GetRValue(Px(1, 0)), 127, 2);
  EXPECT_EQ(Px(2, 0), kWhite);
}

TEST_F(DrawEffects, Pf32BitmapWithAlphaBlendsPerPixel) {
  TBitmap b;
  QImage img(2, 1, QImage::Format_ARGB32);
  img.setPixel(0, 0, qRgba(0, 0, 0, 0));
  img.setPixel(1, 0, qRgba(0, 0, 0, 255));
  b.SetImage(img);
  b.SetPixelFormat(pf32bit);
  // With afDefined the alpha channel counts: the fully transparent pixel leaves the canvas white.
  b.SetAlphaFormat(afDefined);
  C->Draw(0, 0, &b);
  EXPECT_EQ(Px(0, 0), kWhite);
  EXPECT_EQ(Px(1, 0), kBlack);
}

TEST_F(DrawEffects, GradientRunsFromStartToEndInSteps) {
  // Four bands over 32 pixels, 8 each; the second band is a third of the way, 255 / 3 = 85, and
  // row 4 lies outside the rectangle.
  GradientFill(C, Rect(0, 0, 32, 4), clBlack, clWhite, gdHorizontal, 4);
  EXPECT_EQ(Px(0, 0), kBlack);
  EXPECT_EQ(Px(31, 3), kWhite);
  EXPECT_EQ(Px(8, 0), RGB(85, 85, 85));
  EXPECT_EQ(Px(7, 0), kBlack);  // 4 bands of 8 pixels
  EXPECT_EQ(Px(0, 4), kWhite);
  // With no step count, the ends still hit the exact start and end colours.
  GradientFill(C, Rect(0, 10, 4, 20), clRed, clBlue, gdVertical);
  EXPECT_EQ(Px(0, 10), kRed);
  EXPECT_EQ(Px(0, 19), kBlue);
}

TEST_F(DrawEffects, StretchDrawScalesByNearestNeighbour) {
  TBitmap b(2, 1);
  b.Canvas()->SetPixels(0, 0, clRed);
  b.Canvas()->SetPixels(1, 0, clBlue);
  C->StretchDraw(Rect(0, 0, 8, 2), &b);
  // Each source pixel becomes 4 columns, and the ninth column stays untouched.
  EXPECT_EQ(Row(1, 0, 9, kRed), "####.....");
  EXPECT_EQ(Row(1, 0, 9, kBlue), "....####.");
}

TEST(BitmapProps, ScanLinesAreBlueGreenRedAlpha) {
  TBitmap b(3, 2);
  b.Canvas()->SetPixels(2, 1, TColor(RGB(10, 20, 30)));
  // Each pixel takes 4 bytes, so pixel 2 starts at byte 8; an opaque pixel has alpha 255.
  const Byte* row = static_cast<const TBitmap&>(b).ScanLine(1);
  EXPECT_EQ(row[8], 30);
  EXPECT_EQ(row[9], 20);
  EXPECT_EQ(row[10], 10);
  EXPECT_EQ(row[11], 255);
  // Writes through ScanLine show up in Pixels; row 2 is past the 2-row bitmap and raises.
  Byte* w = b.ScanLine(0);
  w[0] = 0;
  w[1] = 0;
  w[2] = 255;
  EXPECT_EQ(TColorRef(b.Canvas()->Pixels(0, 0)), kRed);
  EXPECT_THROW(b.ScanLine(2), EInvalidOperation);
}
