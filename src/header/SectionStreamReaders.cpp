// Readers of every section stream version. Each version is a record layout
// (where each field sits in the fixed record, -1 for absent) and a string
// layout; one loop reads them all.

#include "header/SectionRecord.h"

#include <QByteArray>

namespace {

// Byte offsets of each field within a fixed record of Size bytes; -1 means the version lacks the
// field and it keeps the record's default. Whether a field is read as one byte or four is set by
// the read loop.
struct TRecordLayout {
  int Size;
  int LookupEnabled, ParentIdx, Expandable, Expanded, Visible, ClickSelect, Resizable, Style;
  int Width, MinWidth, MaxWidth, SortMode, AllowClick, Alignment, IntTag, Index, FieldType;
  int Editable, ImageIndex, PictureAlign, Password, ParentColor, Color, FontColor;
  int FilterEnabled, TextLayout, UseMainStyle, AutoSize, Tag;
};

// clang-format off
constexpr TRecordLayout Layout15 = {140, 4, 8, 12, 13, 14, 15, 16, 17, 20, 24, 28, 32, 33, 34, 36, 40,
                                    44, 45, 48, 52, 53, 54, 56, 60, 64, 65, 66, 67, 68};
// Layout10 matches the current layout minus Tag. Layout9 also lacks IntTag, and the fields after
// it sit 4 bytes earlier. Layout4 has no LookupEnabled, ParentIdx, Expandable or Expanded, and
// starts at offset 0.
constexpr TRecordLayout Layout10 = {68, 4, 8, 12, 13, 14, 15, 16, 17, 20, 24, 28, 32, 33, 34, 36, 40,
                                    44, 45, 48, 52, 53, 54, 56, 60, 64, 65, 66, 67, -1};
constexpr TRecordLayout Layout9 = {64, 4, 8, 12, 13, 14, 15, 16, 17, 20, 24, 28, 32, 33, 34, -1, 36,
                                   40, 41, 44, 48, 49, 50, 52, 56, 60, 61, 62, 63, -1};
constexpr TRecordLayout Layout8 = {64, 4, 8, 12, 13, 14, 15, 16, 17, 20, 24, 28, 32, 33, 34, -1, 36,
                                   40, 41, 44, 48, 49, 50, 52, 56, 60, 61, 62, -1, -1};
constexpr TRecordLayout Layout6 = {52, 4, 8, 12, 13, 14, 15, 16, 17, 20, 24, 28, 32, 33, 34, -1, 36,
                                   40, 41, 44, 48, 49, -1, -1, -1, -1, -1, -1, -1, -1};
constexpr TRecordLayout Layout4 = {36, -1, -1, -1, -1, 0, 1, 2, 3, 4, 8, 12, 16, 17, 18, -1, 20,
                                   24, 25, 28, 32, 33, -1, -1, -1, -1, -1, -1, -1, -1};
// clang-format on

enum TTextKind { tkNone, tkWide, tkSingleByte, tkCounted, tkSingleByteCounted };

// How each of a record's strings is stored. Captions serves both Text and FieldName.
struct TStringLayout {
  TTextKind Captions;  // caption and field name
  TTextKind Popup;
  TTextKind Hint;
};

struct TVersion {
  const TRecordLayout* Record;
  TStringLayout Strings;
};

// Versions -15 and below share the current layout, and ForceAnsi switches their captions to single
// bytes. -14..-11 use the current record with single-byte captions. Numbers not listed here, such
// as -7 or -3, are unknown.
bool FindVersion(int Version, bool ForceAnsi, TVersion& Out) {
  const TTextKind ansiPopup = ForceAnsi ? tkSingleByteCounted : tkCounted;
  if (Version <= -15) {
    Out = {&Layout15, ForceAnsi ? TStringLayout{tkSingleByte, tkSingleByteCounted, tkCounted}
                                : TStringLayout{tkWide, tkCounted, tkCounted}};
  } else if (Version >= -14 && Version <= -11) {
    Out = {&Layout15, {tkSingleByte, ansiPopup, tkCounted}};
  } else if (Version == -10) {
    Out = {&Layout10, {tkSingleByte, tkCounted, tkCounted}};
  } else if (Version == -9) {
    Out = {&Layout9, {tkSingleByte, tkCounted, tkCounted}};
  } else if (Version == -8) {
    Out = {&Layout8, {tkSingleByte, tkCounted, tkCounted}};
  } else if (Version == -6) {
    Out = {&Layout6, {tkSingleByte, tkCounted, tkNone}};
  } else if (Version == -5) {
    Out = {&Layout6, {tkSingleByte, tkNone, tkNone}};
  } else if (Version == -4) {
    Out = {&Layout4, {tkSingleByte, tkNone, tkNone}};
  } else {
    return false;
  }
  return true;
}

// Little-endian: bytes 78 56 34 12 give 0x12345678. A set top bit gives a negative value, so FF FF
// FF FF reads as -1.
int Int4(const QByteArray& B, int Offset) {
  quint32 u = 0;
  for (int i = 0; i < 4; ++i) u |= quint32(quint8(B[Offset + i])) << (8 * i);
  return int(u);
}

void Get(const QByteArray& B, int Offset, int& Field) {
  // One unsigned byte, so an ordinal is 0..255 until Repair bounds it.
  if (Offset >= 0) Field = quint8(B[Offset]);
}
void GetBool(const QByteArray& B, int Offset, bool& Field) {
  if (Offset >= 0) Field = B[Offset] != 0;
}
void GetInt(const QByteArray& B, int Offset, int& Field) {
  if (Offset >= 0) Field = Int4(B, Offset);
}

// Int32 byte count checked against what is left; nothing is allocated
// before the check.
QByteArray ReadBytes(TStream& Stream) {
  const int n = Stream.ReadInt32();
  if (n < 0) throw EReadError("Invalid string length in the section stream");
  Stream.CheckAvailable(n);
  QByteArray b(n, '\0');
  if (n > 0) Stream.ReadBuffer(b.data(), n);
  return b;
}

String ReadText(TStream& Stream, TTextKind Kind) {
  switch (Kind) {
    case tkWide: {
      const QByteArray b = ReadBytes(Stream);
      String s;
      // Pairs of bytes are read as little-endian UTF-16 units up to the first zero unit; an odd
      // last byte is ignored. For example, 41 00 42 00 00 00 gives "AB".
      for (int i = 0; i + 1 < b.size(); i += 2) {
        const char16_t unit = char16_t(quint8(b[i]) | (quint8(b[i + 1]) << 8));
        if (unit == 0) break;
        s.append(QChar(unit));
      }
      return s;
    }
    case tkSingleByte: {
      QByteArray b = ReadBytes(Stream);
      // The string is cut at the first zero byte, then decoded as code page 1252.
      if (const int z = b.indexOf('\0'); z >= 0) b.truncate(z);
      return CodePage1252ToString(b);
    }
    case tkSingleByteCounted:
      // Unlike tkSingleByte, every byte is kept, zeros included.
      return CodePage1252ToString(ReadBytes(Stream));
    case tkCounted: {
      // A negative count is a damaged string, not a damaged stream: the
      // string stays empty and reading goes on with the next field.
      const Int64 at = Stream.Position();
      // The count is read ahead and then rewound, so ReadCountedString reads its own count. A
      // negative count leaves only those 4 bytes consumed.
      if (Stream.ReadInt32() < 0) return String();
      Stream.SetPosition(at);
      return Stream.ReadCountedString();
    }
    case tkNone:
      break;
  }
  return String();
}

// The fewest bytes a record's strings can take.
int MinStringBytes(const TStringLayout& L) {
  int n = 0;
  // Each present string costs at least its 4-byte length, and Captions is counted twice for Text
  // and FieldName. The current layout then needs 140 + 16 = 156 bytes per record at least.
  for (TTextKind k : {L.Captions, L.Captions, L.Popup, L.Hint})
    if (k != tkNone) n += 4;
  return n;
}

}  // namespace

TVuSectionStreamContent ReadSectionRecords(TStream& Stream, bool ForceAnsiStrs) {
  TVuSectionStreamContent content;
  content.Version = Stream.ReadInt32();
  TVersion v{};
  if (!FindVersion(content.Version, ForceAnsiStrs, v))
    throw EReadError("Unknown section stream version");
  const int count = Stream.ReadInt32();
  if (count < 0) throw EReadError("Invalid section count");
  // The count is weighed against the bytes left, at this minimum size per record, before anything
  // is reserved.
  Stream.CheckAvailable(count, v.Record->Size + MinStringBytes(v.Strings));
  content.Records.reserve(size_t(count));
  const TRecordLayout& L = *v.Record;
  // A single buffer serves all records, since each read fills all L.Size bytes.
  QByteArray b(L.Size, '\0');
  for (int i = 0; i < count; ++i) {
    Stream.ReadBuffer(b.data(), L.Size);
    TVuSectionRecord r;
    GetBool(b, L.LookupEnabled, r.LookupEnabled);
    GetInt(b, L.ParentIdx, r.ParentIdx);
    GetBool(b, L.Expandable, r.Expandable);
    GetBool(b, L.Expanded, r.Expanded);
    GetBool(b, L.Visible, r.Visible);
    GetBool(b, L.ClickSelect, r.ClickSelect);
    GetBool(b, L.Resizable, r.Resizable);
    Get(b, L.Style, r.Style);
    GetInt(b, L.Width, r.Width);
    GetInt(b, L.MinWidth, r.MinWidth);
    GetInt(b, L.MaxWidth, r.MaxWidth);
    Get(b, L.SortMode, r.SortMode);
    GetBool(b, L.AllowClick, r.AllowClick);
    Get(b, L.Alignment, r.Alignment);
    GetInt(b, L.IntTag, r.IntTag);
    GetInt(b, L.Index, r.Index);
    Get(b, L.FieldType, r.FieldType);
    GetBool(b, L.Editable, r.Editable);
    GetInt(b, L.ImageIndex, r.ImageIndex);
    Get(b, L.PictureAlign, r.PictureAlign);
    GetBool(b, L.Password, r.Password);
    GetBool(b, L.ParentColor, r.ParentColor);
    GetInt(b, L.Color, r.Color);
    GetInt(b, L.FontColor, r.FontColor);
    GetBool(b, L.FilterEnabled, r.FilterEnabled);
    Get(b, L.TextLayout, r.TextLayout);
    GetBool(b, L.UseMainStyle, r.UseMainStyle);
    GetBool(b, L.AutoSize, r.AutoSize);
    GetInt(b, L.Tag, r.Tag);
    // Versions without an IntTag field take the record's position as its IntTag.
    if (L.IntTag < 0) r.IntTag = i;
    r.Text = ReadText(Stream, v.Strings.Captions);
    r.FieldName = ReadText(Stream, v.Strings.Captions);
    r.PopupName = ReadText(Stream, v.Strings.Popup);
    r.Hint = ReadText(Stream, v.Strings.Hint);
    // Ordinals and widths are bounded per record, before the whole set's numbering is checked.
    r.Repair();
    content.Records.push_back(std::move(r));
  }
  if (!content.HasParents())
    for (auto& r : content.Records) r.ParentIdx = -1;
  // Whether it renumbered is not used; the content is accepted either way.
  RepairSectionNumbers(content.Records);
  return content;
}
