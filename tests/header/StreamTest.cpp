// The section stream: the current version byte for byte, hand-made records
// of every older version, and damaged input.

#include "HeaderFixture.h"
#include "header/SectionRecord.h"

namespace {

// Writes little-endian Int32 fields into a hand-made record.
void PutInts(QByteArray& Record, std::initializer_list<std::pair<int, int>> Fields) {
  for (auto [at, v] : Fields)
    for (int k = 0; k < 4; ++k) Record[at + k] = char((quint32(v) >> (8 * k)) & 0xFF);
}

// Builds stream bytes by hand.
class Bytes {
 public:
  // Appends V as four little-endian bytes.
  Bytes& I32(int V) {
    for (int i = 0; i < 4; ++i) FData.append(char((quint32(V) >> (8 * i)) & 0xFF));
    return *this;
  }
  Bytes& Raw(const QByteArray& B) {
    FData.append(B);
    return *this;
  }
  // The count includes the terminating NUL: "Fld" is written as 4, then F l d and a zero byte.
  Bytes& SingleByte(const QByteArray& Text) {
    I32(int(Text.size()) + 1);
    FData.append(Text).append('\0');
    return *this;
  }
  // The count is in characters, followed by UTF-16LE code units and no terminator: "pm" is 2 and
  // then four bytes.
  Bytes& Counted(const QString& S) {
    I32(int(S.size()));
    for (QChar c : S) FData.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return *this;
  }
  const QByteArray& Data() const { return FData; }

 private:
  QByteArray FData;
};

// Derives every streamed property from Seed so the four sections differ. For example, Seed 3 gives
// min 8, max 503, width 63, style 3 and field type 3. Data is set too but is not streamed.
void Fill(TVuHeaderSection* s, int Seed) {
  s->SetText(QStringLiteral("Caption %1 é").arg(Seed));
  s->SetFieldName(QStringLiteral("F%1").arg(Seed));
  s->SetHint(QStringLiteral("hint %1").arg(Seed));
  s->SetMinWidth(5 + Seed);
  s->SetMaxWidth(500 + Seed);
  s->SetWidth(60 + Seed);
  s->SetLookupEnabled(Seed % 2);
  s->SetClickSelect(Seed % 2);
  s->SetResizable(!(Seed % 2));
  s->SetStyle(TVuSectionStyle(Seed % 4));
  s->SetAllowClick(!(Seed % 3));
  s->SetAlignment(TVuSAlignment(Seed % 3));
  s->SetFieldType(TVuFieldType(Seed % 14));
  s->SetEditable(true);
  s->SetImageIndex(Seed);
  s->SetPictureAlign(hsaRight);
  s->SetPassword(Seed % 2);
  s->SetColor(0x123456 + Seed);
  s->SetFontColor(0x654321);
  s->SetFilterEnabled(true);
  s->SetTextLayout(tlBottom);
  s->SetUseMainStyle(true);
  s->SetAutoSize(true);
  s->SetTag(-7 * Seed);
  s->SetData(s);
}

}  // namespace

TEST_F(HeaderTest, CurrentVersionRoundTripsByteForByte) {
  for (int i = 0; i < 4; ++i) Fill(Add("x"), i);
  S().Item(1)->SetExpandable(true);
  S().Item(1)->SetExpanded(true);
  S().Item(2)->SetParentSection(S().Item(1));
  S().Item(3)->SetVisible(false);
  S().Item(0)->SetSortMode(hsmDescend);
  S().MoveSection(S().Item(3), 0);
  TMemoryStream first;
  S().SaveToStream(first);
  first.SetPosition(0);
  // The stream starts with the version, then the count: 5 is the four sections plus the gutter.
  EXPECT_EQ(first.ReadInt32(), -15);
  EXPECT_EQ(first.ReadInt32(), 5);  // the gutter is stored too
  // The 8 header bytes are followed by the gutter's record, whose Index field sits at offset 40.
  first.SetPosition(8 + 40);
  EXPECT_EQ(first.ReadInt32(), 0);  // its raw Index
  TVuXTreeHeaderModel other(nullptr);
  first.SetPosition(0);
  other.Sections()->LoadFromStream(first);
  EXPECT_EQ(other.CheckInvariants(), String());
  TMemoryStream second;
  other.Sections()->SaveToStream(second);
  // Reloading into a fresh tree header and saving again must give identical bytes.
  EXPECT_EQ(first.Bytes(), second.Bytes());
  TVuHeaderSection* s = other.Sections()->Item(2);
  EXPECT_EQ(s->ParentSection(), other.Sections()->Item(1));
  EXPECT_EQ(s->Text(), "Caption 2 é");
  EXPECT_EQ(s->Hint(), "hint 2");
  EXPECT_EQ(s->Data(), nullptr);  // never streamed
  // The earlier move of Index 3 to the front survives the round trip.
  EXPECT_EQ(other.Sections()->ItemByPos(0)->Index(), 3);
  EXPECT_FALSE(other.Sections()->Ver13());
}

// Offsets are byte positions inside a record of Size bytes, and -1 means the version has no such
// field. AutoSizeRead says whether the loader keeps the autosize byte.
struct OldVersionCase {
  int Version;
  bool ForceAnsi;
  int Size, VisibleAt, WidthAt, MaxAt, IndexAt, ParentAt, AutoSizeAt;
  bool AutoSizeRead;
  int TagAt;
  bool Wide;
  int Popup;  // 0 none, 1 counted string, 2 single-byte counted
  bool Hint;
};

// One section of width 77, caption "Café", field "Fld", popup "pm", hint "h".
Bytes OldStream(const OldVersionCase& c) {
  Bytes b;
  // A version, a count of 1, then a zeroed record with the visible byte and, where present, the
  // autosize byte set to 1.
  b.I32(c.Version).I32(1);
  std::vector<std::pair<int, int>> bytes{{c.VisibleAt, 1}};
  if (c.AutoSizeAt >= 0) bytes.push_back({c.AutoSizeAt, 1});
  QByteArray r(c.Size, '\0');
  for (auto [at, v] : bytes) r[at] = char(v);
  auto put = [&r](int at, int v) {
    if (at >= 0) PutInts(r, {{at, v}});
  };
  put(c.WidthAt, 77);
  put(c.MaxAt, 10000);
  put(c.IndexAt, 0);
  put(c.ParentAt, -1);
  put(c.TagAt, 9);
  b.Raw(r);
  if (c.Wide) {
    for (const QString& t : {QStringLiteral("Café"), QStringLiteral("Fld")}) {
      // The wide length counts bytes including a two-byte terminator: "Café" gives 2*(4+1) = 10.
      b.I32(2 * (int(t.size()) + 1));
      QByteArray raw;
      for (QChar ch : t) raw.append(char(ch.unicode() & 0xFF)).append(char(ch.unicode() >> 8));
      b.Raw(raw.append(2, '\0'));
    }
  } else {
    b.SingleByte("Caf\xE9").SingleByte("Fld");
  }
  if (c.Popup == 1) b.Counted("pm");
  // Popup form 2 is a count followed by single bytes, with no terminator.
  if (c.Popup == 2) b.I32(2).Raw("pm");
  if (c.Hint) b.Counted("h");
  return b;
}

TEST(HeaderStream, ReadsEveryOlderVersion) {
  // clang-format off
  const OldVersionCase cases[] = {
    // ver  ansi   size vis wid max idx par autosz read   tag  wide   pop hint
    {-15, false, 140, 14, 20, 28, 40,  8, 67, true,  68, true,  1, true},
    {-15, true,  140, 14, 20, 28, 40,  8, 67, true,  68, false, 2, true},
    {-14, false, 140, 14, 20, 28, 40,  8, 67, true,  68, false, 1, true},
    {-12, true,  140, 14, 20, 28, 40,  8, 67, true,  68, false, 2, true},
    {-11, false, 140, 14, 20, 28, 40,  8, 67, true,  68, false, 1, true},
    {-10, false,  68, 14, 20, 28, 40,  8, 67, true,  -1, false, 1, true},
    { -9, false,  64, 14, 20, 28, 36,  8, 63, true,  -1, false, 1, true},
    { -8, false,  64, 14, 20, 28, 36,  8, 63, false, -1, false, 1, true},
    { -6, false,  52, 14, 20, 28, 36,  8, -1, false, -1, false, 1, false},
    { -5, false,  52, 14, 20, 28, 36,  8, -1, false, -1, false, 0, false},
    { -4, false,  36,  0,  4, 12, 20, -1, -1, false, -1, false, 0, false},
  };
  // clang-format on
  for (const OldVersionCase& c : cases) {
    SCOPED_TRACE(c.Version);
    TVuHeaderModel h(nullptr);
    h.Sections()->SetForceAnsiStrs(c.ForceAnsi);
    TMemoryStream m;
    m.SetBytes(OldStream(c).Data());
    h.Sections()->LoadFromStream(m);
    // Nothing is left over, so every version consumes exactly the bytes laid down.
    EXPECT_EQ(m.Remaining(), 0);
    ASSERT_EQ(h.Sections()->Count(), 1);
    TVuHeaderSection* s = h.Sections()->Item(0);
    EXPECT_EQ(s->Width(), 77);
    EXPECT_TRUE(s->Visible());
    EXPECT_EQ(s->Text(), QStringLiteral("Café"));
    EXPECT_EQ(s->FieldName(), "Fld");
    EXPECT_EQ(s->AutoSize(), c.AutoSizeRead);
    EXPECT_EQ(s->Tag(), c.TagAt >= 0 ? 9 : 0);
    EXPECT_EQ(s->PopupName(), c.Popup ? "pm" : "");
    EXPECT_EQ(s->Hint(), c.Hint ? "h" : "");
    // Ver13 reports true only for versions -13 to -4, which are the numbers at or above -13.
    EXPECT_EQ(h.Sections()->Ver13(), c.Version >= -13);
  }
}

// A version -12 stream of sections captioned "a", "b", ... with Index = position.
QByteArray OlderStream(int Count) {
  Bytes b;
  // Each record is 140 bytes: visible byte 14, width 50 at 20, MaxWidth 10000 at 28, Index i at 40
  // and parent -1 at 8. Then come a one-letter single-byte caption, an empty field name, and empty
  // counted popup and hint.
  b.I32(-12).I32(Count);
  for (int i = 0; i < Count; ++i) {
    QByteArray r(140, '\0');
    r[14] = 1;
    PutInts(r, {{20, 50}, {28, 10000}, {40, i}, {8, -1}});
    b.Raw(r).SingleByte(QByteArray(1, char('a' + i))).SingleByte("").Counted("").Counted("");
  }
  return b.Data();
}

TEST(HeaderStream, OlderStreamIsReversedUnderRightAlignedOrder) {
  {
    TVuHeaderModel h(nullptr);
    // With RightAlignedOrder, a version -12 stream is laid out reversed: "cba", with Index 2 at
    // position 0.
    h.SetRightAlignedOrder(true);
    TMemoryStream m;
    m.SetBytes(OlderStream(3));
    h.Sections()->LoadFromStream(m);
    QString order;
    for (int p = 0; p < 3; ++p) order += h.Sections()->ItemByPos(p)->Text();
    EXPECT_EQ(order, "cba");
    EXPECT_EQ(h.Sections()->ItemByPos(0)->Index(), 2);
  }
  {
    // The tree's header: the stream holds the gutter first (raw numbers); it
    // stays first, and every row's cells follow their sections.
    TVuXTreeHeaderModel h(nullptr);
    h.SetRowCount(2);
    h.SetRightAlignedOrder(true);
    TMemoryStream m;
    m.SetBytes(OlderStream(4));
    h.Sections()->LoadFromStream(m);
    // Of the four records, the first becomes the gutter, and only "b", "c", "d" are reversed.
    EXPECT_EQ(h.GutterSection()->Text(), "a");
    QString order;
    for (int p = 0; p < 3; ++p) order += h.Sections()->ItemByPos(p)->Text();
    EXPECT_EQ(order, "dcb");
    EXPECT_EQ(h.CheckInvariants(), String());
  }
}

TEST_F(HeaderTest, DamagedStreamLeavesTheHeaderAsItWas) {
  Add("keep", 70);
  Add("me", 80);
  TMemoryStream good;
  S().SaveToStream(good);
  // Holds a valid stream; the truncated cases below cut it.
  const QByteArray bytes = good.Bytes();
  TMemoryStream before;
  S().SaveToStream(before);
  struct Case {
    const char* Name;
    QByteArray Data;
  } cases[] = {
      {"empty", QByteArray()},
      {"unknown version", Bytes().I32(-7).I32(0).Data()},
      {"huge count", Bytes().I32(-15).I32(0x7FFFFFFF).Data()},
      {"negative count", Bytes().I32(-15).I32(-1).Data()},
      {"no gutter section", Bytes().I32(-15).I32(0).Data()},
      {"truncated record", bytes.left(8 + 100)},
      {"truncated caption", bytes.left(8 + 140 + 6)},
      {"caption longer than the stream",
       Bytes().I32(-15).I32(1).Raw(QByteArray(140, '\0')).I32(1 << 30).Data()},
  };
  for (const Case& c : cases) {
    TMemoryStream m;
    m.SetBytes(c.Data);
    // Every case must throw EReadError and leave the saved bytes, the update count and the
    // invariants as they were.
    EXPECT_THROW(S().LoadFromStream(m), EReadError) << c.Name;
    TMemoryStream after;
    S().SaveToStream(after);
    EXPECT_EQ(after.Bytes(), before.Bytes()) << c.Name;
    EXPECT_EQ(Header.UpdateCount(), 0) << c.Name;
    ExpectConsistent();
  }
}

TEST(HeaderStream, RepairsNumbersParentsAndOrdinals) {
  // Record bytes: 14 visible, 12 expandable, 13 expanded, 17 style. Width 40, MinWidth 50 and
  // MaxWidth 10 sit at 20, 24 and 28. Caption and field name are empty wide strings (byte length
  // 2, then two zero bytes), followed by an empty popup and a hint count of -5.
  auto record = [](Bytes& b, int Index, int Parent, int Style) {
    QByteArray r(140, '\0');
    r[14] = 1;
    r[12] = 1;  // expandable
    r[13] = 1;  // expanded
    r[17] = char(Style);
    PutInts(r, {{20, 40}, {24, 50}, {28, 10}, {40, Index}, {8, Parent}});
    b.Raw(r).I32(2).Raw(QByteArray(2, '\0')).I32(2).Raw(QByteArray(2, '\0')).Counted("").I32(-5);
  };
  {
    SCOPED_TRACE("duplicate Index");
    Bytes b;
    b.I32(-15).I32(3);
    record(b, 1, -1, 0);
    record(b, 1, -1, 0);
    record(b, 7, -1, 0);
    TVuHeaderModel h(nullptr);
    TMemoryStream m;
    m.SetBytes(b.Data());
    h.Sections()->LoadFromStream(m);
    // Indexes 1, 1 and 7 are replaced by the positions 0, 1 and 2.
    for (int p = 0; p < 3; ++p) EXPECT_EQ(h.Sections()->ItemByPos(p)->Index(), p);
  }
  {
    SCOPED_TRACE("parent cycle and bad ordinal");
    Bytes b;
    b.I32(-15).I32(3);
    // Records 0 and 1 name each other as parent, and 0 carries style 99.
    record(b, 0, 1, 99);
    record(b, 1, 0, 1);
    record(b, 2, 0, 2);
    TVuHeaderModel h(nullptr);
    TMemoryStream m;
    m.SetBytes(b.Data());
    h.Sections()->LoadFromStream(m);
    TVuHeaderSections& s = *h.Sections();
    // The parent link of record 2 to record 0 survives; at least one link of the cycle is dropped.
    EXPECT_EQ(s.Item(2)->ParentSection(), s.Item(0));
    EXPECT_TRUE(s.Item(0)->ParentSection() == nullptr || s.Item(1)->ParentSection() == nullptr);
    // An out-of-range style ordinal falls back to vuhsText, while ordinal 1 loads as
    // vuhsOwnerDraw.
    EXPECT_EQ(s.Item(0)->Style(), vuhsText);
    EXPECT_EQ(s.Item(1)->Style(), vuhsOwnerDraw);
    // MinWidth 50 above MaxWidth 10: the upper bound is lifted.
    EXPECT_EQ(s.Item(0)->MaxWidth(), 50);
    EXPECT_EQ(s.Item(0)->Width(), 50);
    // A negative hint count damages the hint only.
    EXPECT_EQ(s.Item(2)->Hint(), "");
  }
}

TEST(HeaderStream, HugeWidthsAreBoundedSoThatSumsStayInRange) {
  // Regression: widths near the integer limit made the left edges overflow.
  Bytes b;
  b.I32(-15).I32(3);
  for (int i = 0; i < 3; ++i) {
    QByteArray r(140, '\0');
    r[14] = 1;
    // Width 2000000000 with MaxWidth 2100000000. Unbounded, three left edges would pass the int
    // range.
    PutInts(r, {{20, 2000000000}, {24, 2000000000}, {28, 2100000000}, {40, i}, {8, -1}});
    b.Raw(r).I32(2).Raw(QByteArray(2, '\0')).I32(2).Raw(QByteArray(2, '\0')).Counted("").Counted("");
  }
  TVuHeaderModel h(nullptr);
  TMemoryStream m;
  m.SetBytes(b.Data());
  h.Sections()->LoadFromStream(m);
  // Each width is held to VuMaxSectionWidth, so the third left edge is 2 times that bound and the
  // total 3 times (no gutter in this model).
  EXPECT_EQ(h.Sections()->Item(2)->Width(), VuMaxSectionWidth);
  EXPECT_EQ(h.Sections()->Item(2)->Left(), 2 * VuMaxSectionWidth);
  EXPECT_EQ(h.Sections()->TotalWidth(), 3 * VuMaxSectionWidth);
}

TEST(HeaderStream, GutterOutOfPlaceIsRenumbered) {
  // Regression: a stream whose first record was not Index 0 left the tree's
  // gutter somewhere in the middle of the public numbering.
  Bytes b;
  b.I32(-15).I32(3);
  // Indexes arrive as 2, 0, 1, and the record with Index 1 names Index 2 as parent. Loading must
  // still leave the tree header consistent, with two public sections and public Index 0 at
  // position 0.
  for (int index : {2, 0, 1}) {
    QByteArray r(140, '\0');
    r[14] = 1;
    PutInts(r, {{20, 50}, {28, 10000}, {40, index}, {8, index == 1 ? 2 : -1}});
    b.Raw(r).I32(2).Raw(QByteArray(2, '\0')).I32(2).Raw(QByteArray(2, '\0')).Counted("").Counted("");
  }
  TVuXTreeHeaderModel h(nullptr);
  TMemoryStream m;
  m.SetBytes(b.Data());
  h.Sections()->LoadFromStream(m);
  EXPECT_EQ(h.CheckInvariants(), String());
  EXPECT_EQ(h.Sections()->Count(), 2);
  EXPECT_EQ(h.Sections()->Item(0)->Position(), 0);
}
