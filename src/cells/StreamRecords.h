#pragma once
// Pieces of the item stream shared by items, cells and styles: the two kinds
// of counted text, and fixed-size records filled and read at byte offsets
// (little-endian), so that a record's layout never depends on the compiler's
// structure padding.

#include "platform/core/Streams.h"

#include <algorithm>
#include <cstring>

// Int32 n, then n UTF-16 units. A negative n is a damaged header, not a
// damaged stream: Value keeps what it had and reading goes on after the count.
void ReadStreamString(TStream& Stream, String& Value);
// Int32 n, then n bytes of single-byte text; a negative n as above.
void ReadStreamByteString(TStream& Stream, String& Value);
void WriteStreamByteString(TStream& Stream, const String& Value);

template <int Size>
class TStreamRecord {
 public:
  TStreamRecord() { std::memset(FBytes, 0, Size); }
  // Reads the first Count bytes; the rest stay as they were.
  void Read(TStream& Stream, int Count = Size) { Stream.ReadBuffer(FBytes, std::min(Count, Size)); }
  void Write(TStream& Stream) const { Stream.WriteBuffer(FBytes, Size); }

  Byte GetByte(int Offset) const { return FBytes[Offset]; }
  void PutByte(int Offset, Byte Value) { FBytes[Offset] = Value; }
  Cardinal GetUInt32(int Offset) const {
    return Cardinal(FBytes[Offset]) | Cardinal(FBytes[Offset + 1]) << 8 |
           Cardinal(FBytes[Offset + 2]) << 16 | Cardinal(FBytes[Offset + 3]) << 24;
  }
  Integer GetInt32(int Offset) const { return Integer(GetUInt32(Offset)); }
  void PutInt32(int Offset, Integer Value) {
    const Cardinal v = Cardinal(Value);
    for (int i = 0; i < 4; ++i) FBytes[Offset + i] = Byte(v >> (8 * i));
  }

 private:
  static_assert(Size > 0);
  Byte FBytes[Size];
};
