/*
 * Tests recording into a TMetafile through a TMetafileCanvas and playing it back into other
 * canvases. It also covers the reference device's resolution and saving and loading the file
 * format. RecordPage draws a small fixed page. U32 reads little-endian fields from the saved
 * bytes, so the header and record chain can be checked and deliberately damaged.
 */
#include "PaintFixture.h"

#include "platform/core/Streams.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/TextDraw.h"

namespace {
quint32 U32(const QByteArray& d, int at) {
  // Bytes are combined least significant first; at must leave four bytes in range.
  return quint32(quint8(d[at])) | quint32(quint8(d[at + 1])) << 8 | quint32(quint8(d[at + 2])) << 16 |
         quint32(quint8(d[at + 3])) << 24;
}

// A 100 x 50 picture: a red square, a blue line and a word.
void RecordPage(TMetafile& Mf) {
  Mf.SetWidth(100);
  Mf.SetHeight(50);
  TMetafileCanvas mc(&Mf, nullptr, QStringLiteral("Tests"), QStringLiteral("Page"));
  mc.Brush()->SetColor(clRed);
  mc.FillRect(Rect(10, 10, 20, 20));
  mc.Pen()->SetColor(clBlue);
  mc.MoveTo(30, 5);
  mc.LineTo(60, 5);
  mc.Brush()->SetStyle(bsClear);
  mc.Font()->SetName(QStringLiteral("DejaVu Sans"));
  mc.Font()->SetHeight(-12);
  TRect r = Rect(30, 20, 100, 40);
  DrawText(mc.Handle(), QStringLiteral("Total"), -1, r, DT_SINGLELINE);
}
}  // namespace

using MetafileTest = PaintTest;

TEST_F(MetafileTest, RecordsSizeInHundredthsOfAMillimetre) {
  TMetafile mf;
  RecordPage(mf);
  // 100 / 96 inch x 2540 = 2645.8 hundredths of a millimetre, rounded to 2646.
  EXPECT_EQ(mf.MMWidth(), 2646);  // 100 px at 96 per inch
  EXPECT_EQ(mf.Width(), 100);
  EXPECT_FALSE(mf.Empty());
}

TEST_F(MetafileTest, PlaysBackScaledIntoAnotherCanvas) {
  TMetafile mf;
  RecordPage(mf);
  Reset(200, 100);
  // Stretching 100 x 50 into 200 x 100 doubles every coordinate, so the square at 10..20 must land
  // at 20..40.
  C->StretchDraw(Rect(0, 0, 200, 100), &mf);
  int redL = 1000, redT = 1000, redR = -1, redB = -1;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (Px(x, y) == kRed) {
        redL = std::min(redL, x);
        redT = std::min(redT, y);
        redR = std::max(redR, x + 1);
        redB = std::max(redB, y + 1);
      }
  EXPECT_EQ(Rect(redL, redT, redR, redB), Rect(20, 20, 40, 40));
  // The line at y 5 from x 30 to 60 doubles to y 10, x 60..120, with two clear pixels on either
  // side.
  EXPECT_EQ(Row(10, 58, 122, kBlue), ".." + std::string(60, '#') + "..");
  int dark = 0;  // the word, twice as large, below the line
  for (int y = 40; y < 80; ++y)
    for (int x = 60; x < 200; ++x) dark += GetRValue(Px(x, y)) < 100;
  EXPECT_GT(dark, 40);
}

TEST_F(MetafileTest, PlaybackIsNotClippedToTheFrameButKeepsRecordedClips) {
  TMetafile mf;
  mf.SetWidth(20);
  mf.SetHeight(20);
  {
    TMetafileCanvas mc(&mf, nullptr);
    mc.Brush()->SetColor(clBlue);
    mc.FillRect(Rect(25, 0, 30, 5));  // outside the frame
    IntersectClipRect(mc.Handle(), 0, 0, 5, 20);
    mc.Brush()->SetColor(clRed);
    mc.FillRect(Rect(0, 0, 10, 10));
  }
  Reset(60, 40);
  C->Draw(0, 0, &mf);
  // The blue 5 x 5 square outside the 20 x 20 frame still plays back as 25 pixels. The red fill
  // keeps its recorded 5 x 10 clip, giving 50 pixels.
  EXPECT_EQ(CountOf(kBlue), 25);
  EXPECT_EQ(CountOf(kRed), 50);
  EXPECT_EQ(Px(5, 0), kWhite);
}

TEST_F(MetafileTest, ReferenceDeviceResolutionSetsFontSizes) {
  TMetafileRecorder printerLike(2480, 3508, 300);  // any device that reports 300 per inch
  TCanvas ref(&printerLike);
  EXPECT_EQ(ref.PixelsPerInch(), 300);
  TMetafile mf;
  TMetafileCanvas mc(&mf, ref.Handle());
  EXPECT_EQ(mc.Font()->Size(), 8);  // the default size in points survives
  // At 300 ppi, 8 points is 8 x 300 / 72 = 33.3 pixels and 10 points is 41.7, hence -33 and -42.
  EXPECT_EQ(mc.Font()->Height(), -33);
  mc.Font()->SetSize(10);
  EXPECT_EQ(mc.Font()->Height(), -42);
  EXPECT_EQ(mc.PixelsPerInch(), 300);
}

TEST_F(MetafileTest, SavedFileHasAValidHeaderAndRecordChain) {
  TMetafile mf;
  RecordPage(mf);
  TMemoryStream s;
  mf.SaveToStream(s);
  const QByteArray d = s.Bytes();
  ASSERT_GE(d.size(), 108);
  EXPECT_EQ(U32(d, 0), 1u);                 // EMR_HEADER
  EXPECT_EQ(U32(d, 40), 0x464D4520u);       // " EMF"
  EXPECT_EQ(U32(d, 44), 0x00010000u);       // version
  EXPECT_EQ(U32(d, 48), quint32(d.size()));  // bytes
  EXPECT_EQ(qint32(U32(d, 32)), 2645);      // frame, inclusive, 0.01 mm
  // 50 px is 1322.9, which rounds to 1323; the inclusive frame subtracts one, just as 2646 became
  // 2645.
  EXPECT_EQ(qint32(U32(d, 36)), 1322);
  // Bounds enclose the red square and the line.
  EXPECT_LE(qint32(U32(d, 8)), 10);
  EXPECT_LE(qint32(U32(d, 12)), 5);
  const quint32 headerSize = U32(d, 4);
  EXPECT_GE(headerSize, 108u);
  // The string's offset is read from the header. Its first five UTF-16 units must be "Tests", the
  // first string passed to the canvas.
  EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(d.constData() + U32(d, 64)), 5),
            QStringLiteral("Tests"));
  // Walk the records: sizes chain to the end and the count matches.
  quint32 pos = 0, count = 0, last = 0;
  std::set<quint32> types;
  // Each record starts with its type and its byte size. Sizes must be at least 8 and multiples of
  // 4, and must chain exactly to the file's end.
  while (pos < quint32(d.size())) {
    const quint32 size = U32(d, int(pos + 4));
    ASSERT_GE(size, 8u);
    ASSERT_EQ(size % 4, 0u);
    last = U32(d, int(pos));
    types.insert(last);
    pos += size;
    ++count;
  }
  EXPECT_EQ(pos, quint32(d.size()));
  EXPECT_EQ(count, U32(d, 52));
  EXPECT_EQ(last, 14u);  // EMR_EOF
  for (quint32 t : {3u, 39u, 37u, 82u, 84u}) EXPECT_TRUE(types.count(t)) << t;
}

TEST_F(MetafileTest, SavedFileReadsBackToTheSamePicture) {
  TMetafile mf;
  RecordPage(mf);
  TMemoryStream s;
  mf.SaveToStream(s);
  // Loading must stop at the file's own byte count, leaving these 4 bytes unread.
  s.WriteInt32(7);  // bytes after the file stay unread
  s.SetPosition(0);
  TMetafile back;
  back.LoadFromStream(s);
  EXPECT_EQ(s.Position(), s.Size() - 4);
  EXPECT_EQ(back.MMWidth(), mf.MMWidth());
  EXPECT_EQ(back.Description(), QStringLiteral("Page"));
  TBitmap a(100, 50), b(100, 50);
  a.Canvas()->Draw(0, 0, &mf);
  b.Canvas()->Draw(0, 0, &back);
  int differing = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 100; ++x)
      if (a.Image().pixel(x, y) != b.Image().pixel(x, y)) {
        // Only the first five differences are reported, to keep the output short.
        if (differing < 5) ADD_FAILURE() << "differs at " << x << "," << y << ": " << std::hex << a.Image().pixel(x, y) << " vs " << b.Image().pixel(x, y);
        ++differing;
      }
  EXPECT_EQ(differing, 0);
}

TEST_F(MetafileTest, DamagedFilesRaise) {
  TMetafile mf;
  RecordPage(mf);
  TMemoryStream s;
  mf.SaveToStream(s);
  const QByteArray valid = s.Bytes();
  QByteArray badSignature = valid;
  badSignature[40] = 'X';
  QByteArray longRecord = valid;
  // The header is the first record, so its size is the offset of the second record.
  const int second = int(U32(valid, 4));
  // Setting the two low bytes of the second record's size to 0xF0 and 0xFF makes that size at
  // least 65520 bytes.
  longRecord[second + 4] = char(0xF0);
  longRecord[second + 5] = char(0xFF);
  // There are four damaged inputs: one cut inside the header, a bad signature, a missing tail and
  // an overlong record. Each must throw EReadError and leave the target empty.
  for (const QByteArray& d : {valid.left(60), badSignature, valid.left(valid.size() - 20), longRecord}) {
    TMemoryStream in;
    in.SetBytes(d);
    TMetafile target;
    EXPECT_THROW(target.LoadFromStream(in), EReadError);
    EXPECT_TRUE(target.Empty());
  }
}

TEST_F(MetafileTest, ComplexClipsSurviveTheFile) {
  TMetafile mf;
  mf.SetWidth(20);
  mf.SetHeight(20);
  {
    TMetafileCanvas mc(&mf, nullptr);
    ExcludeClipRect(mc.Handle(), 5, 5, 10, 10);  // a region of several rectangles
    mc.Brush()->SetColor(clRed);
    mc.FillRect(Rect(0, 0, 20, 20));
  }
  TMemoryStream s;
  mf.SaveToStream(s);
  s.SetPosition(0);
  TMetafile back;
  back.LoadFromStream(s);
  C->Draw(0, 0, &back);
  // The excluded 5 x 5 hole must survive saving and loading, leaving 400 - 25 = 375 red pixels.
  EXPECT_EQ(CountOf(kRed), 400 - 25);
  EXPECT_EQ(Px(7, 7), kWhite);
}
