// The binary form of the settings store: a sequence of key and value records,
// integers little-endian (layout in docs/settings-store.md). The reader
// trusts nothing: every count and size is checked against the bytes left
// before anything is allocated, and a damaged stream raises EReadError
// before the store is touched.
#include "controls/VuIni.h"

#include "platform/core/Streams.h"
#include "platform/core/SysUtils.h"

namespace {

enum : Byte { kValueRecord = 0, kKeyRecord = 1 };

[[noreturn]] void Damaged(Int64 Offset, const char* Reason) {
  throw EReadError(QStringLiteral("Damaged settings data at offset %1: %2")
                       .arg(Offset)
                       .arg(QLatin1String(Reason)));
}

// The size field of strings counts characters, not bytes: 4 + length.
Integer CountedSize(const String& S) { return Integer(S.size()) + 4; }

void WriteValueRecord(TStream& S, const TVuIniEntry& E) {
  const TVuValueData& D = E.ValueData();
  S.WriteByte(kValueRecord);
  S.WriteCountedString(E.ValueName());
  S.WriteByte(Byte(D.ValueType));
  switch (D.ValueType) {
    case evtBoolean:
      S.WriteInt32(1);
      S.WriteBool(D.BoolValue);
      break;
    case evtInt:
      S.WriteInt32(4);
      S.WriteInt32(D.IntValue);
      break;
    case evtString:
      S.WriteInt32(CountedSize(D.StrValue));
      S.WriteCountedString(D.StrValue);
      break;
    case evtMultiString: {
      Int64 Size = 0;
      for (const String& L : D.MultiStrValue) Size += CountedSize(L);
      S.WriteInt32(Integer(Size));
      for (const String& L : D.MultiStrValue) S.WriteCountedString(L);
      break;
    }
    case evtBinary:
      S.WriteInt32(Integer(D.BinValue.size()) + 4);
      S.WriteInt32(Integer(D.BinValue.size()));
      S.WriteBuffer(D.BinValue.constData(), Integer(D.BinValue.size()));
      break;
    case evtDouble:
      S.WriteInt32(8);
      S.WriteDouble(D.DoubleValue);
      break;
    default: break;
  }
}

TVuValueData ReadValueData(TStream& S, Int64 Offset) {
  TVuValueData D;
  const Byte Type = S.ReadByte();
  if (Type < evtBoolean || Type > evtDouble) Damaged(Offset, "unknown value type");
  D.ValueType = TVuValueType(Type);
  const Integer Size = S.ReadInt32();
  if (Size < 0) Damaged(Offset, "negative value size");
  switch (D.ValueType) {
    case evtBoolean:
      if (Size != 1) Damaged(Offset, "bad size of a Boolean");
      D.BoolValue = S.ReadBool();
      break;
    case evtInt:
      if (Size != 4) Damaged(Offset, "bad size of an integer");
      D.IntValue = S.ReadInt32();
      break;
    case evtDouble:
      if (Size != 8) Damaged(Offset, "bad size of a double");
      D.DoubleValue = S.ReadDouble();
      break;
    case evtString:
      D.StrValue = S.ReadCountedString();
      if (CountedSize(D.StrValue) != Size) Damaged(Offset, "string size does not match");
      break;
    case evtMultiString: {
      // Each string takes at least its 4-byte count from the stream, so the
      // loop ends with the bytes, whatever Size claims.
      Int64 Left = Size;
      while (Left > 0) {
        D.MultiStrValue.append(S.ReadCountedString());
        Left -= CountedSize(D.MultiStrValue.back());
      }
      if (Left != 0) Damaged(Offset, "multi-string size does not match");
      break;
    }
    case evtBinary: {
      const Integer Count = S.ReadInt32();
      if (Count < 0 || Int64(Count) + 4 != Size) Damaged(Offset, "binary size does not match");
      S.CheckAvailable(Count);
      D.BinValue.resize(Count);
      S.ReadBuffer(D.BinValue.data(), Count);
      break;
    }
    default: break;
  }
  return D;
}

}  // namespace

void TVuIniFile::WriteBinaryForm(TStream& Stream) {
  std::vector<TVuIniEntry*> Pending{FRoot.get()};
  while (!Pending.empty()) {
    TVuIniEntry* Key = Pending.back();
    Pending.pop_back();
    Stream.WriteByte(kKeyRecord);
    Stream.WriteCountedString(Key == FRoot.get() ? String() : PathOf(Key).mid(1));
    for (Integer I = 0; I < Key->ChildCount(); ++I)
      if (Key->Child(I)->ValueType() != evtUnknown) WriteValueRecord(Stream, *Key->Child(I));
    for (Integer I = Key->ChildCount() - 1; I >= 0; --I)
      if (Key->Child(I)->IsKey()) Pending.push_back(Key->Child(I));
  }
}

std::unique_ptr<TVuIniEntry> TVuIniFile::ReadBinaryForm(TStream& Stream) {
  auto NewRoot = std::make_unique<TVuIniEntry>(nullptr, String(), true);
  TVuIniEntry* Key = NewRoot.get();
  while (Stream.Remaining() > 0) {
    const Int64 Offset = Stream.Position();
    const Byte Kind = Stream.ReadByte();
    if (Kind == kKeyRecord) {
      String Path = Stream.ReadCountedString();
      if (!Path.startsWith(FDelimiter)) Path.prepend(FDelimiter);
      // A key that cannot be opened (empty name, too deep) loses its values.
      Key = Walk(NewRoot.get(), NewRoot.get(), Path, true);
    } else if (Kind == kValueRecord) {
      const String Name = Stream.ReadCountedString();
      TVuValueData Data = ReadValueData(Stream, Offset);
      if (!Key) continue;
      TVuIniEntry* Entry = Key->Find(Name);
      if (!Entry) Entry = Key->AddChild(Name, false);
      Entry->ValueData() = std::move(Data);
    } else {
      Damaged(Offset, "unknown record");
    }
  }
  return NewRoot;
}
