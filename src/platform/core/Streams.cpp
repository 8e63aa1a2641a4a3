/*
 * Implements the stream classes. TStream supplies exact-size reads and writes, little-endian
 * scalars, counted strings and copying, all built on the three virtual primitives Read, Write and
 * Seek that each concrete stream provides. TMemoryStream keeps a QByteArray and its own position,
 * while TFileStream and the local save-file stream forward to Qt file objects. SaveFileSafely
 * routes whole-file writes through QSaveFile, and the path helpers treat only '/' as a separator.
 */
#include "platform/core/Streams.h"

#include "platform/core/SysUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {
[[noreturn]] void ReadError() { throw EReadError(QStringLiteral("Stream read error")); }
[[noreturn]] void WriteError() { throw EWriteError(QStringLiteral("Stream write error")); }

// The value goes through ReadBuffer, so a stream that ends early raises EReadError instead of
// yielding a partly filled value.
template <typename T>
T ReadLE(TStream& s) {
  T v;
  s.ReadBuffer(&v, sizeof v);
  return qFromLittleEndian(v);
}

template <typename T>
void WriteLE(TStream& s, T v) {
  T le = qToLittleEndian(v);
  s.WriteBuffer(&le, sizeof le);
}
}  // namespace

// Finds the size by seeking to the end and then back to the saved position; streams that know
// their size override this.
Int64 TStream::Size() {
  Int64 pos = Seek(0, soCurrent);
  Int64 size = Seek(0, soEnd);
  Seek(pos, soBeginning);
  return size;
}

void TStream::SetSize(Int64) {}

// Clamped because a memory stream may be positioned past its end.
Int64 TStream::Remaining() { return std::max<Int64>(0, Size() - Position()); }

void TStream::ReadBuffer(void* Buffer, Integer Count) {
  if (Count < 0) ReadError();
  // A zero count succeeds without calling Read, so empty items read fine even at the end of a
  // stream.
  if (Count > 0 && Read(Buffer, Count) != Count) ReadError();
}

void TStream::WriteBuffer(const void* Buffer, Integer Count) {
  if (Count < 0) WriteError();
  if (Count > 0 && Write(Buffer, Count) != Count) WriteError();
}

Int64 TStream::CopyFrom(TStream& Source, Int64 Count) {
  // A zero count means the whole source from its start, so Source is rewound first.
  if (Count == 0) {
    Source.SetPosition(0);
    Count = Source.Size();
  }
  Int64 left = Count;
  char buf[65536];
  // Copies in chunks of at most 64 KiB: Count 150000 moves 65536, 65536, then 18928 bytes. If the
  // source runs short, ReadBuffer throws after the earlier chunks were already written.
  while (left > 0) {
    Integer n = Integer(std::min<Int64>(left, sizeof buf));
    Source.ReadBuffer(buf, n);
    WriteBuffer(buf, n);
    left -= n;
  }
  return Count;
}

Byte TStream::ReadByte() { return ReadLE<Byte>(*this); }
SmallInt TStream::ReadInt16() { return ReadLE<SmallInt>(*this); }
Word TStream::ReadWord() { return ReadLE<Word>(*this); }
Integer TStream::ReadInt32() { return ReadLE<Integer>(*this); }
Cardinal TStream::ReadUInt32() { return ReadLE<Cardinal>(*this); }
Int64 TStream::ReadInt64() { return ReadLE<Int64>(*this); }
bool TStream::ReadBool() { return ReadByte() != 0; }

double TStream::ReadDouble() {
  // The bit pattern is read as an integer, byte-swapped if the host needs it, and copied into the
  // double with memcpy rather than a pointer cast.
  quint64 bits = ReadLE<quint64>(*this);
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

void TStream::WriteByte(Byte V) { WriteLE(*this, V); }
void TStream::WriteInt16(SmallInt V) { WriteLE(*this, V); }
void TStream::WriteWord(Word V) { WriteLE(*this, V); }
void TStream::WriteInt32(Integer V) { WriteLE(*this, V); }
void TStream::WriteUInt32(Cardinal V) { WriteLE(*this, V); }
void TStream::WriteInt64(Int64 V) { WriteLE(*this, V); }
void TStream::WriteBool(bool V) { WriteByte(V ? 1 : 0); }

void TStream::WriteDouble(double V) {
  quint64 bits;
  std::memcpy(&bits, &V, sizeof bits);
  WriteLE(*this, bits);
}

void TStream::CheckAvailable(Int64 Count, Int64 ItemSize) {
  if (Count < 0 || ItemSize < 0) ReadError();
  // Dividing Remaining by ItemSize avoids overflowing Count * ItemSize. Example: Count 10,
  // ItemSize 2 and 15 bytes left gives 10 > 7, so EReadError is raised.
  if (ItemSize > 0 && Count > Remaining() / ItemSize) ReadError();
}

String TStream::ReadCountedString() {
  Integer n = ReadInt32();
  // Checked before the string is allocated, so a corrupt count cannot request a huge buffer; each
  // UTF-16 unit takes two bytes.
  CheckAvailable(n, 2);
  String s(n, Qt::Uninitialized);
  ReadBuffer(s.data(), n * 2);
  // Units arrive in file order, so a big-endian host swaps each one.
  if (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
    for (QChar& c : s) c = QChar(qFromLittleEndian(c.unicode()));
  return s;
}

void TStream::WriteCountedString(const String& S) {
  WriteInt32(Integer(S.size()));
  // On a little-endian host the string's memory already has the file layout and is written in one
  // block.
  if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
    WriteBuffer(S.constData(), Integer(S.size() * 2));
  } else {
    for (QChar c : S) WriteWord(c.unicode());
  }
}

// --- TMemoryStream -----------------------------------------------------------------------

Integer TMemoryStream::Read(void* Buffer, Integer Count) {
  // A position at or past the end reads nothing, and ReadBuffer turns that into EReadError.
  if (Count <= 0 || FPosition >= FData.size()) return 0;
  Integer n = Integer(std::min<Int64>(Count, FData.size() - FPosition));
  std::memcpy(Buffer, FData.constData() + FPosition, size_t(n));
  FPosition += n;
  return n;
}

Integer TMemoryStream::Write(const void* Buffer, Integer Count) {
  if (Count <= 0) return 0;
  Int64 end = FPosition + Count;
  // Writing beyond the end first grows the array to cover the written range.
  if (end > FData.size()) FData.resize(qsizetype(end));
  std::memcpy(FData.data() + FPosition, Buffer, size_t(Count));
  FPosition = end;
  return Count;
}

Int64 TMemoryStream::Seek(Int64 Offset, TSeekOrigin Origin) {
  Int64 base = Origin == soBeginning ? 0 : Origin == soCurrent ? FPosition : FData.size();
  // A negative target clamps to 0. A target past the end is kept, and the next Write grows the
  // data to reach it.
  FPosition = std::max<Int64>(0, base + Offset);
  return FPosition;
}

void TMemoryStream::SetSize(Int64 NewSize) {
  FData.resize(qsizetype(std::max<Int64>(0, NewSize)));
  // Shrinking below the position pulls the position back to the new end.
  if (FPosition > FData.size()) FPosition = FData.size();
}

void TMemoryStream::Clear() {
  FData.clear();
  FPosition = 0;
}

void TMemoryStream::SetBytes(const QByteArray& Data) {
  FData = Data;
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& Stream) {
  // The whole source is read from its start, whatever its current position. Its size is narrowed
  // to Integer for ReadBuffer.
  Stream.SetPosition(0);
  Int64 n = Stream.Size();
  FData.resize(qsizetype(n));
  Stream.ReadBuffer(FData.data(), Integer(n));
  FPosition = 0;
}

void TMemoryStream::SaveToStream(TStream& Stream) {
  Stream.WriteBuffer(FData.constData(), Integer(FData.size()));
}

void TMemoryStream::LoadFromFile(const String& FileName) {
  TFileStream f(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(f);
}

void TMemoryStream::SaveToFile(const String& FileName) {
  // The lambda captures this, and SaveFileSafely calls it before returning.
  SaveFileSafely(FileName, [this](TStream& s) { SaveToStream(s); });
}

// --- TFileStream ---------------------------------------------------------------------------

TFileStream::TFileStream(const String& FileName, Word Mode)
    : FFileName(FileName), FFile(std::make_unique<QFile>(FileName)) {
  // Any mode whose high byte is all ones creates the file. For example, fmCreate |
  // fmShareExclusive is 0xFF10 and still opens for reading and writing with truncation.
  if (Mode == fmCreate || (Mode & 0xFF00) == fmCreate) {
    if (!FFile->open(QIODevice::ReadWrite | QIODevice::Truncate))
      throw EFCreateError(
          QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, FFile->errorString()));
    return;
  }
  QIODevice::OpenMode m;
  // Only the two low bits select access, and share bits are ignored. A value of 3 falls to the
  // default and opens read-only. ExistingOnly makes the write modes fail on a missing file rather
  // than create it.
  switch (Mode & 0x0003) {
    case fmOpenWrite: m = QIODevice::WriteOnly | QIODevice::ExistingOnly; break;
    case fmOpenReadWrite: m = QIODevice::ReadWrite | QIODevice::ExistingOnly; break;
    default: m = QIODevice::ReadOnly; break;
  }
  if (!FFile->open(m))
    throw EFOpenError(
        QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, FFile->errorString()));
}

TFileStream::~TFileStream() = default;

Integer TFileStream::Read(void* Buffer, Integer Count) {
  if (Count <= 0) return 0;
  qint64 n = FFile->read(static_cast<char*>(Buffer), Count);
  // Qt reports errors as -1. Mapping that to 0 lets ReadBuffer and WriteBuffer raise their errors.
  return n < 0 ? 0 : Integer(n);
}

Integer TFileStream::Write(const void* Buffer, Integer Count) {
  if (Count <= 0) return 0;
  qint64 n = FFile->write(static_cast<const char*>(Buffer), Count);
  return n < 0 ? 0 : Integer(n);
}

Int64 TFileStream::Seek(Int64 Offset, TSeekOrigin Origin) {
  Int64 base = Origin == soBeginning ? 0 : Origin == soCurrent ? FFile->pos() : FFile->size();
  // QFile::seek can fail, so the position actually reached is returned rather than the one
  // requested.
  FFile->seek(std::max<Int64>(0, base + Offset));
  return FFile->pos();
}

Int64 TFileStream::Size() { return FFile->size(); }

void TFileStream::SetSize(Int64 NewSize) { FFile->resize(NewSize); }

// --- Files ---------------------------------------------------------------------------------------

namespace {
// A stream over a QSaveFile, which writes to a temporary file until commit.
class TSaveFileStream : public TStream {
 public:
  explicit TSaveFileStream(QSaveFile& File) : FFile(File) {}
  // Reading is not supported, so ReadBuffer on this stream raises EReadError for any positive
  // count.
  Integer Read(void*, Integer) override { return 0; }
  Integer Write(const void* Buffer, Integer Count) override {
    qint64 n = FFile.write(static_cast<const char*>(Buffer), Count);
    return n < 0 ? 0 : Integer(n);
  }
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override {
    Int64 base = Origin == soBeginning ? 0 : Origin == soCurrent ? FFile.pos() : FFile.size();
    FFile.seek(std::max<Int64>(0, base + Offset));
    return FFile.pos();
  }

 private:
  QSaveFile& FFile;
};
}  // namespace

// Only commit replaces the target. An exception from Writer discards the temporary file and is
// rethrown unchanged, and a failed commit raises EFCreateError.
void SaveFileSafely(const String& FileName, const std::function<void(TStream&)>& Writer) {
  QSaveFile file(FileName);
  if (!file.open(QIODevice::WriteOnly))
    throw EFCreateError(
        QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, file.errorString()));
  TSaveFileStream stream(file);
  try {
    Writer(stream);
  } catch (...) {
    file.cancelWriting();
    throw;
  }
  if (!file.commit())
    throw EFCreateError(
        QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, file.errorString()));
}

bool FileExists(const String& FileName) {
  QFileInfo info(FileName);
  // A directory of that name does not count.
  return info.exists() && info.isFile();
}

bool DeleteFile(const String& FileName) { return QFile::remove(FileName); }

String ExtractFilePath(const String& FileName) {
  int i = FileName.lastIndexOf(u'/');
  // Example: "dir/a.txt" gives "dir/", and a name without '/' gives an empty string.
  return i < 0 ? String() : FileName.left(i + 1);
}

String ExtractFileName(const String& FileName) { return FileName.mid(FileName.lastIndexOf(u'/') + 1); }

String ExtractFileExt(const String& FileName) {
  int dot = FileName.lastIndexOf(u'.');
  int slash = FileName.lastIndexOf(u'/');
  // The dot must come after the last '/': "a.b/c" gives "", "x.tar.gz" gives ".gz", and ".bashrc"
  // gives ".bashrc".
  return dot > slash ? FileName.mid(dot) : String();
}

String ChangeFileExt(const String& FileName, const String& Extension) {
  int dot = FileName.lastIndexOf(u'.');
  int slash = FileName.lastIndexOf(u'/');
  // Extension is appended as given, so it carries its own dot: "a/b.txt" with ".bak" gives
  // "a/b.bak".
  return (dot > slash ? FileName.left(dot) : FileName) + Extension;
}

String IncludeTrailingPathDelimiter(const String& Path) {
  return Path.endsWith(u'/') ? Path : Path + u'/';
}
