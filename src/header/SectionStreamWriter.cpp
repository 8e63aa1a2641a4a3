// Writer of the current section stream version.

#include "header/SectionRecord.h"

#include <array>
#include <cstring>

namespace {

// A zero-filled fixed record, so bytes no field covers (0..3, 18..19 and the like) are written as
// zeros.
class TRecordBuffer {
 public:
  // Keeps the low 8 bits only, so a bool becomes 0 or 1.
  void Byte1(int Offset, int V) { FBytes[size_t(Offset)] = char(V); }
  // Little-endian, matching the reader's Int4: -1 is written as FF FF FF FF.
  void Int4(int Offset, int V) {
    const auto u = quint32(V);
    for (int i = 0; i < 4; ++i) FBytes[size_t(Offset + i)] = char((u >> (8 * i)) & 0xFF);
  }
  const char* Data() const { return FBytes.data(); }

 private:
  std::array<char, VuSectionRecordSize> FBytes{};
};

// Byte length, then the UTF-16 units and one terminating zero unit.
void WriteWideText(TStream& Stream, const String& S) {
  // The length counts the terminating unit: "AB" gives 6, then 41 00 42 00 00 00. The reader stops
  // at that zero unit.
  Stream.WriteInt32(2 * (int(S.size()) + 1));
  for (QChar ch : S) Stream.WriteWord(ch.unicode());
  Stream.WriteWord(0);
}

}  // namespace

// The offsets must stay equal to the reader's Layout15, since the version written here makes
// readers choose that layout.
void WriteSectionRecords(TStream& Stream, const std::vector<TVuSectionRecord>& Records) {
  Stream.WriteInt32(VuSectionStreamVersion);
  Stream.WriteInt32(int(Records.size()));
  for (const TVuSectionRecord& r : Records) {
    TRecordBuffer b;
    b.Byte1(4, r.LookupEnabled);
    b.Int4(8, r.ParentIdx);
    b.Byte1(12, r.Expandable);
    b.Byte1(13, r.Expanded);
    b.Byte1(14, r.Visible);
    b.Byte1(15, r.ClickSelect);
    b.Byte1(16, r.Resizable);
    b.Byte1(17, r.Style);
    b.Int4(20, r.Width);
    b.Int4(24, r.MinWidth);
    b.Int4(28, r.MaxWidth);
    b.Byte1(32, r.SortMode);
    b.Byte1(33, r.AllowClick);
    b.Byte1(34, r.Alignment);
    b.Int4(36, r.IntTag);
    b.Int4(40, r.Index);
    b.Byte1(44, r.FieldType);
    b.Byte1(45, r.Editable);
    b.Int4(48, r.ImageIndex);
    b.Byte1(52, r.PictureAlign);
    b.Byte1(53, r.Password);
    b.Byte1(54, r.ParentColor);
    b.Int4(56, r.Color);
    b.Int4(60, r.FontColor);
    b.Byte1(64, r.FilterEnabled);
    b.Byte1(65, r.TextLayout);
    b.Byte1(66, r.UseMainStyle);
    b.Byte1(67, r.AutoSize);
    b.Int4(68, r.Tag);
    Stream.WriteBuffer(b.Data(), VuSectionRecordSize);
    WriteWideText(Stream, r.Text);
    WriteWideText(Stream, r.FieldName);
    Stream.WriteCountedString(r.PopupName);
    Stream.WriteCountedString(r.Hint);
  }
}
