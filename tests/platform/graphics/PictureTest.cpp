/*
 * Tests for TPicture and TIcon. A picture keeps its own copy of the graphic it is given and
 * reports the held graphic's changes as its own. It chooses the graphic kind from the file
 * extension when loading and saving. An icon round-trips through a stream, reads classic DIB
 * entries with an AND mask, and raises EReadError on damaged data.
 */
#include "PaintFixture.h"

#include "platform/core/Streams.h"
#include "platform/graphics/Picture.h"

#include <QDir>
#include <QTemporaryDir>

TEST(Picture, HoldsACopyOfAnyGraphic) {
  TPicture p;
  int changes = 0;
  p.OnChange = [&](TObject*) { ++changes; };
  TBitmap b(3, 2);
  b.Canvas()->SetPixels(0, 0, clRed);
  p.SetGraphic(&b);
  EXPECT_EQ(p.Width(), 3);
  // The picture copies the graphic instead of keeping the pointer, so painting b blue afterwards
  // leaves the picture's pixel red.
  EXPECT_NE(p.Graphic(), &b);
  b.Canvas()->SetPixels(0, 0, clBlue);
  EXPECT_EQ(TColorRef(p.Bitmap()->Canvas()->Pixels(0, 0)), kRed);
  const int before = changes;
  p.Bitmap()->Canvas()->SetPixels(1, 1, clBlue);  // the held graphic's changes are the picture's
  EXPECT_GT(changes, before);
  EXPECT_NE(p.Metafile(), nullptr);  // asking for another kind replaces the graphic
  // The new, empty metafile has replaced the 3 x 2 bitmap, so the width drops from 3 to 0.
  EXPECT_EQ(p.Width(), 0);
  p.SetGraphic(nullptr);
  EXPECT_EQ(p.Graphic(), nullptr);
}

TEST(Picture, FilesByExtension) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TPicture p;
  p.Bitmap()->SetSize(4, 3);
  const String bmp = dir.filePath(QStringLiteral("a.bmp"));
  p.SaveToFile(bmp);
  TPicture q;
  q.LoadFromFile(bmp);
  // The ".bmp" extension decides the kind on load, so a bitmap 4 pixels wide comes back.
  EXPECT_NE(dynamic_cast<TBitmap*>(q.Graphic()), nullptr);
  EXPECT_EQ(q.Width(), 4);
  // Asking for an icon replaces the held bitmap, so the ".ico" save below writes this 5 x 5 image.
  q.Icon()->SetImage(QImage(5, 5, QImage::Format_ARGB32));
  const String ico = dir.filePath(QStringLiteral("a.ico"));
  q.SaveToFile(ico);
  TPicture r;
  r.LoadFromFile(ico);
  EXPECT_NE(dynamic_cast<TIcon*>(r.Graphic()), nullptr);
  EXPECT_EQ(r.Height(), 5);
  // An unknown extension raises EInvalidGraphic, and the picture keeps the icon it already held,
  // so its height is still 5.
  EXPECT_THROW(r.LoadFromFile(dir.filePath(QStringLiteral("a.xyz"))), EInvalidGraphic);
  EXPECT_EQ(r.Height(), 5);
}

TEST(Icon, RoundTripKeepsAlphaAndConsumesTheFile) {
  QImage img(4, 4, QImage::Format_ARGB32);
  img.fill(qRgba(255, 0, 0, 255));
  img.setPixel(0, 0, qRgba(0, 0, 0, 0));
  TIcon a;
  a.SetImage(img);
  TMemoryStream s;
  a.SaveToStream(s);
  const Int64 size = s.Size();
  // Four bytes after the icon let the test check that loading stops at the icon's own end, which
  // is position size, and not at the stream's end.
  s.WriteInt32(99);
  s.SetPosition(0);
  TIcon b;
  b.LoadFromStream(s);
  EXPECT_EQ(s.Position(), size);
  EXPECT_EQ(qAlpha(b.Image().pixel(0, 0)), 0);
  EXPECT_EQ(b.Image().pixel(1, 1), qRgba(255, 0, 0, 255));
}

TEST(Icon, ReadsDibEntriesWithMasks) {
  // A 2 x 2 24-bit entry whose mask makes the top-left pixel transparent.
  TMemoryStream s;
  // ICO header: a reserved 0, type 1 for icons, then one directory entry.
  s.WriteWord(0);
  s.WriteWord(1);
  s.WriteWord(1);
  // Directory entry: width 2, height 2, a zero word for the colour-count and reserved bytes, 1
  // plane and 24 bits per pixel.
  s.WriteByte(2);
  s.WriteByte(2);
  s.WriteWord(0);
  s.WriteWord(1);
  s.WriteWord(24);
  // 40-byte BITMAPINFOHEADER, plus 2 colour rows of 6 bytes each padded to 8, plus 2 mask rows of
  // 1 bit per pixel padded to 4 bytes: 40 + 16 + 8 = 64.
  const int dibSize = 40 + 2 * 8 + 2 * 4;
  s.WriteUInt32(dibSize);
  // The image starts at byte 22, after the 6-byte header and the 16-byte entry.
  s.WriteUInt32(22);
  // The DIB header gives height 4, twice the icon's 2, because the colour rows and the mask rows
  // are counted together.
  s.WriteUInt32(40);
  s.WriteInt32(2);
  s.WriteInt32(4);
  s.WriteWord(1);
  s.WriteWord(24);
  // The six remaining header fields (compression, image size, both resolutions, both colour
  // counts) are zero.
  for (int i = 0; i < 6; ++i) s.WriteUInt32(0);
  // Each pixel is stored in blue, green, red order, and rows run bottom-up.
  const Byte rows[16] = {0, 0, 255, 0, 0, 255, 0, 0,   // bottom row: red red
                         255, 0, 0, 255, 0, 0, 0, 0};  // top row: blue blue
  s.WriteBuffer(rows, 16);
  const Byte mask[8] = {0, 0, 0, 0, 0x80, 0, 0, 0};  // bottom row opaque, top-left clear
  s.WriteBuffer(mask, 8);
  s.SetPosition(0);
  TIcon i;
  i.LoadFromStream(s);
  // Rows are stored bottom-up, so image row 0 is the top row: its left pixel is masked out and its
  // right pixel is blue, while row 1 is red.
  EXPECT_EQ(qAlpha(i.Image().pixel(0, 0)), 0);
  EXPECT_EQ(i.Image().pixel(1, 0), qRgb(0, 0, 255));
  EXPECT_EQ(i.Image().pixel(0, 1), qRgb(255, 0, 0));
}

TEST(Icon, DamagedFilesRaise) {
  TIcon a;
  a.SetImage(QImage(3, 3, QImage::Format_ARGB32));
  TMemoryStream s;
  a.SaveToStream(s);
  const QByteArray valid = s.Bytes();
  // Byte 4 is the low byte of the entry count, so 0xFF claims 255 entries that the data does not
  // hold.
  QByteArray manyEntries = valid;
  manyEntries[4] = char(0xFF);
  // Byte 18 is the low byte of the first entry's image offset, at 6 + 12, so writing 0x7F moves
  // where the image is read from.
  QByteArray offsetOut = valid;
  offsetOut[18] = char(0x7F);
  // Four inputs: a header cut to 4 of its 6 bytes, too many entries, a moved offset, and an image
  // missing its last 3 bytes. Each must raise EReadError.
  for (const QByteArray& d : {valid.left(4), manyEntries, offsetOut, valid.left(valid.size() - 3)}) {
    TMemoryStream in;
    in.SetBytes(d);
    TIcon t;
    EXPECT_THROW(t.LoadFromStream(in), EReadError);
  }
}
