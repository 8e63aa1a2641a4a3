/*
 * Tests the memory and file streams, the string list and the Western code page conversion against
 * exact byte layouts and edge cases. Each round trip writes values, rewinds with SetPosition(0)
 * and reads them back in the same order.
 */
#include "platform/core/CodePage.h"
#include "platform/core/Streams.h"
#include "platform/core/Strings.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Streams, LittleEndianValuesAndCountedStringsRoundTrip) {
  TMemoryStream s;
  s.WriteInt32(-17);
  s.WriteWord(0xBEEF);
  s.WriteDouble(2.5);
  s.WriteCountedString(QStringLiteral("h\u00e9llo"));
  // 4 for the Int32, 2 for the word, 8 for the double, then a 4-byte count plus 5 UTF-16 units of
  // 2 bytes each.
  EXPECT_EQ(s.Size(), 4 + 2 + 8 + 4 + 10);
  const auto& b = s.Bytes();
  EXPECT_EQ(uchar(b[0]), 0xEF);  // -17 little-endian
  // Bytes 4 and 5 hold 0xBEEF, low byte first.
  EXPECT_EQ(uchar(b[4]), 0xEF);
  EXPECT_EQ(uchar(b[5]), 0xBE);
  s.SetPosition(0);
  EXPECT_EQ(s.ReadInt32(), -17);
  EXPECT_EQ(s.ReadWord(), 0xBEEF);
  EXPECT_DOUBLE_EQ(s.ReadDouble(), 2.5);
  EXPECT_EQ(s.ReadCountedString(), QStringLiteral("h\u00e9llo"));
  EXPECT_EQ(s.Remaining(), 0);
}

TEST(Streams, ShortReadsAndDamagedCountsAreRefused) {
  TMemoryStream s;
  s.WriteInt16(1);
  s.SetPosition(0);
  EXPECT_THROW(s.ReadInt32(), EReadError);

  // A count far beyond the bytes left must fail before allocating.
  TMemoryStream bad;
  // A count of 0x3FFFFFFF units is far more than the four bytes that follow, so the read has to
  // raise rather than allocate.
  bad.WriteInt32(0x3FFFFFFF);
  bad.WriteInt32(0);
  bad.SetPosition(0);
  EXPECT_THROW(bad.ReadCountedString(), EReadError);
  TMemoryStream negative;
  negative.WriteInt32(-1);
  negative.SetPosition(0);
  EXPECT_THROW(negative.ReadCountedString(), EReadError);
}

TEST(Streams, FilesOpenCreateAndSaveSafely) {
  QTemporaryDir dir;
  String path = dir.filePath(QStringLiteral("data.bin"));
  // Opening a missing file for reading raises; fmCreate then makes it.
  EXPECT_THROW(TFileStream(path, fmOpenRead), EFOpenError);
  {
    TFileStream f(path, fmCreate);
    f.WriteInt32(7);
  }
  {
    TFileStream f(path, fmOpenRead | fmShareDenyWrite);
    EXPECT_EQ(f.ReadInt32(), 7);
  }
  // A writer that fails leaves the old file untouched.
  EXPECT_THROW(SaveFileSafely(path,
                              [](TStream& s) {
                                s.WriteInt32(99);
                                throw EWriteError(QStringLiteral("Stream write error"));
                              }),
               EWriteError);
  TMemoryStream m;
  m.LoadFromFile(path);
  // The failed save left the earlier 7 in place, and the directory still holds only data.bin.
  EXPECT_EQ(m.ReadInt32(), 7);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);  // no temporary left behind
  EXPECT_THROW(SaveFileSafely(dir.filePath(QStringLiteral("no/such/dir/x")), [](TStream&) {}),
               EFCreateError);
}

TEST(StringList, SortedListsFindAndHandleDuplicates) {
  TStringList l;
  l.SetSorted(true);
  for (const char* s : {"pear", "Apple", "fig", "apple"}) l.Add(QString::fromUtf8(s));
  ASSERT_EQ(l.Count(), 3);  // "apple" is a duplicate of "Apple" without case
  // Sorted order is Apple, fig, pear; IndexOf also ignores case, so FIG is found at 1.
  EXPECT_EQ(l.Strings(0), QStringLiteral("Apple"));
  EXPECT_EQ(l.IndexOf(QStringLiteral("FIG")), 1);
  l.SetDuplicates(dupError);
  // Under dupError a duplicate raises, Insert at a position is refused on a sorted list, and index
  // 3 is past the end.
  EXPECT_THROW(l.Add(QStringLiteral("PEAR")), EStringListError);
  EXPECT_THROW(l.Insert(0, QStringLiteral("x")), EStringListError);
  EXPECT_THROW(l.Strings(3), EStringListError);
  // With case sensitivity on, apple no longer matches Apple and is added, giving 4.
  l.SetCaseSensitive(true);
  l.SetDuplicates(dupIgnore);
  l.Add(QStringLiteral("apple"));
  EXPECT_EQ(l.Count(), 4);
}

TEST(StringList, TextAndCommaTextSplitAndJoin) {
  TStringList l;
  // CRLF, LF and CR each end a line; Text joins with CRLF and ends with one.
  l.SetText(QStringLiteral("a\r\nb\nc\rd"));
  EXPECT_EQ(l.Count(), 4);
  EXPECT_EQ(l.Text(), QStringLiteral("a\r\nb\r\nc\r\nd\r\n"));
  // The space before a quoted item is skipped, doubled quotes become one, and the trailing comma
  // yields an empty fourth item, which CommaText writes back as "".
  l.SetCommaText(QStringLiteral("one, \"two words\",\"say \"\"hi\"\"\","));
  ASSERT_EQ(l.Count(), 4);
  EXPECT_EQ(l.Strings(1), QStringLiteral("two words"));
  EXPECT_EQ(l.Strings(2), QStringLiteral("say \"hi\""));
  EXPECT_EQ(l.Strings(3), QString());
  EXPECT_EQ(l.CommaText(), QStringLiteral("one,\"two words\",\"say \"\"hi\"\"\",\"\""));
  l.Clear();
  l.Add(QStringLiteral("Key=Value"));
  EXPECT_EQ(l.Values(QStringLiteral("key")), QStringLiteral("Value"));
  // Setting a key to an empty value removes its line.
  l.SetValue(QStringLiteral("Key"), QString());
  EXPECT_EQ(l.Count(), 0);
}

TEST(StringList, ChangeEventsWaitForTheOutermostEndUpdate) {
  TStringList l;
  int changes = 0;
  l.OnChange = [&](TObject*) { ++changes; };
  l.Add(QStringLiteral("a"));
  EXPECT_EQ(changes, 1);
  l.BeginUpdate();
  // The two additions made inside BeginUpdate/EndUpdate produce one event, at EndUpdate.
  l.Add(QStringLiteral("b"));
  l.Add(QStringLiteral("c"));
  EXPECT_EQ(changes, 1);
  l.EndUpdate();
  EXPECT_EQ(changes, 2);
}

TEST(CodePage, WesternCodePageRoundTrips) {
  QByteArray bytes("\x80\x93" "Caf\xe9\x9f", 7);
  String s = CodePage1252ToString(bytes);
  EXPECT_EQ(s, QStringLiteral("\u20ac\u201cCaf\u00e9\u0178"));
  // Converting back gives the same seven bytes; a character outside code page 1252 becomes '?'.
  EXPECT_EQ(StringToCodePage1252(s), bytes);
  EXPECT_EQ(StringToCodePage1252(QStringLiteral("\u4e2d")), QByteArray("?"));
}

}  // namespace
