/*
 * Reads and writes the two kinds of counted text. A negative count leaves the value as it was and
 * reading goes on after the count. A count is passed to CheckAvailable, with the size of one unit,
 * before any text is read.
 */
#include "cells/StreamRecords.h"

#include "platform/core/CodePage.h"

namespace {
// The count of a counted text, or -1 for a damaged (negative) one.
Int64 ReadCount(TStream& Stream, int UnitSize) {
  const Integer n = Stream.ReadInt32();
  if (n < 0) return -1;
  Stream.CheckAvailable(n, UnitSize);
  return n;
}
}  // namespace

void ReadStreamString(TStream& Stream, String& Value) {
  if (ReadCount(Stream, 2) < 0) return;
  // ReadCount has already used the four-byte count; stepping back lets ReadCountedString read the
  // count and its units itself.
  Stream.Seek(-4, soCurrent);
  Value = Stream.ReadCountedString();
}

void ReadStreamByteString(TStream& Stream, String& Value) {
  const Int64 n = ReadCount(Stream, 1);
  if (n < 0) return;
  QByteArray bytes(qsizetype(n), '\0');
  if (n > 0) Stream.ReadBuffer(bytes.data(), Integer(n));
  Value = CodePage1252ToString(bytes);
}

void WriteStreamByteString(TStream& Stream, const String& Value) {
  // Text goes through code page 1252 both ways, and the count written is the number of bytes, not
  // of characters.
  const QByteArray bytes = StringToCodePage1252(Value);
  Stream.WriteInt32(Integer(bytes.size()));
  if (!bytes.isEmpty()) Stream.WriteBuffer(bytes.constData(), Integer(bytes.size()));
}
