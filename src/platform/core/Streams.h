#pragma once
// Byte streams with the classic interface. Readers of outside data ask
// Remaining() before they allocate, and ReadBuffer refuses short reads.

#include "platform/core/Object.h"

#include <QByteArray>
#include <functional>
#include <memory>

class QFile;

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
 public:
  // Reads up to Count bytes; returns how many were read.
  virtual Integer Read(void* Buffer, Integer Count) = 0;
  // Writes up to Count bytes; returns how many were written.
  virtual Integer Write(const void* Buffer, Integer Count) = 0;
  virtual Int64 Seek(Int64 Offset, TSeekOrigin Origin) = 0;

  Int64 Position() { return Seek(0, soCurrent); }
  void SetPosition(Int64 Value) { Seek(Value, soBeginning); }
  virtual Int64 Size();
  virtual void SetSize(Int64 NewSize);
  // Bytes between the position and the end; never negative.
  Int64 Remaining();

  // Reads exactly Count bytes or raises EReadError ("Stream read error").
  void ReadBuffer(void* Buffer, Integer Count);
  // Writes exactly Count bytes or raises EWriteError ("Stream write error").
  void WriteBuffer(const void* Buffer, Integer Count);
  // Copies Count bytes from Source (all of Source from its start when 0).
  Int64 CopyFrom(TStream& Source, Int64 Count);

  // Little-endian values.
  Byte ReadByte();
  SmallInt ReadInt16();
  Word ReadWord();
  Integer ReadInt32();
  Cardinal ReadUInt32();
  Int64 ReadInt64();
  double ReadDouble();
  bool ReadBool();  // one byte, non-zero is true
  void WriteByte(Byte V);
  void WriteInt16(SmallInt V);
  void WriteWord(Word V);
  void WriteInt32(Integer V);
  void WriteUInt32(Cardinal V);
  void WriteInt64(Int64 V);
  void WriteDouble(double V);
  void WriteBool(bool V);

  // Counted string: an Int32 count of UTF-16 code units, then the units. A
  // negative count or one larger than the bytes left raises EReadError.
  String ReadCountedString();
  void WriteCountedString(const String& S);
  // Raises EReadError unless Count items of ItemSize bytes can still be read.
  void CheckAvailable(Int64 Count, Int64 ItemSize = 1);
};

// A stream over a growable block of memory.
class TMemoryStream : public TStream {
 public:
  Integer Read(void* Buffer, Integer Count) override;
  Integer Write(const void* Buffer, Integer Count) override;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  Int64 Size() override { return FData.size(); }
  void SetSize(Int64 NewSize) override;

  void Clear();
  const char* Memory() const { return FData.constData(); }
  const QByteArray& Bytes() const { return FData; }
  void SetBytes(const QByteArray& Data);  // replaces the content, position 0
  void LoadFromStream(TStream& Stream);
  void SaveToStream(TStream& Stream);
  void LoadFromFile(const String& FileName);
  void SaveToFile(const String& FileName);

 private:
  QByteArray FData;
  Int64 FPosition = 0;
};

// Open modes: one of the access modes, or fmCreate, combined with a share mode.
enum : Word {
  fmOpenRead = 0x0000,
  fmOpenWrite = 0x0001,
  fmOpenReadWrite = 0x0002,
  fmShareCompat = 0x0000,
  fmShareExclusive = 0x0010,
  fmShareDenyWrite = 0x0020,
  fmShareDenyRead = 0x0030,
  fmShareDenyNone = 0x0040,
  fmCreate = 0xFF00,
};

// A stream over a file. Share modes are accepted and ignored: Linux has no
// mandatory locking.
class TFileStream : public TStream {
 public:
  TFileStream(const String& FileName, Word Mode);
  ~TFileStream() override;
  Integer Read(void* Buffer, Integer Count) override;
  Integer Write(const void* Buffer, Integer Count) override;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  Int64 Size() override;
  void SetSize(Int64 NewSize) override;
  const String& FileName() const { return FFileName; }

 private:
  String FFileName;
  std::unique_ptr<QFile> FFile;
};

// Writes a file through a temporary file in the same folder and renames it
// over the target only when Writer returned normally, so a failure never
// destroys the old file. Raises EFCreateError when the file cannot be made.
void SaveFileSafely(const String& FileName, const std::function<void(TStream&)>& Writer);
bool FileExists(const String& FileName);
bool DeleteFile(const String& FileName);
String ExtractFilePath(const String& FileName);  // with the trailing separator
String ExtractFileName(const String& FileName);
String ExtractFileExt(const String& FileName);  // with the dot
String ChangeFileExt(const String& FileName, const String& Extension);
String IncludeTrailingPathDelimiter(const String& Path);
