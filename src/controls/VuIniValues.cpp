// Typed reads and writes of the settings store and the conversions between
// the stored type and the type asked for.
#include "controls/VuIni.h"
#include "controls/VuIniFormat.h"

#include "platform/controls/Registry.h"
#include "platform/core/Strings.h"
#include "platform/core/SysUtils.h"

#include <cmath>
#include <cstring>
#include <limits>

// --- Finding and storing -------------------------------------------------------------------

TVuIniEntry* TVuIniFile::FindValueEntry(const String& Key, const String& ValueName) {
  // The lookup never creates keys.
  TVuIniEntry* K = KeyEntry(Key, false);
  TVuIniEntry* E = K ? K->Find(ValueName) : nullptr;
  // A plain key is not a value; a key that also carries one is.
  if (!E || (E->IsKey() && E->ValueType() == evtUnknown)) return nullptr;
  return E;
}

TVuIniEntry* TVuIniFile::PrepareValue(const String& Key, const String& ValueName) {
  // Missing keys along the path are created.
  TVuIniEntry* K = KeyEntry(Key, true);
  if (!K) return nullptr;
  TVuIniEntry* E = K->Find(ValueName);
  if (!E) E = K->AddChild(ValueName, false);
  // ResetValue clears any earlier content, whatever its type, but leaves the entry's children in
  // place.
  E->ResetValue();
  return E;
}

bool TVuIniFile::FetchValue(const String& Key, const String& ValueName, TVuValueData& Data) {
  // In registry mode the tree is bypassed, and ValueWritten is not called.
  if (FUseRegistry) return RegistryFetch(Key, ValueName, Data);
  TVuIniEntry* E = FindValueEntry(Key, ValueName);
  if (!E) return false;
  Data = E->ValueData();
  return true;
}

bool TVuIniFile::StoreValue(const String& Key, const String& ValueName, const TVuValueData& Data) {
  if (FUseRegistry) return RegistryStore(Key, ValueName, Data);
  TVuIniEntry* E = PrepareValue(Key, ValueName);
  if (!E) return false;
  E->ValueData() = Data;
  // ValueWritten runs only after the tree has really changed.
  ValueWritten();
  return true;
}

bool TVuIniFile::ValueExists(const String& Key, const String& ValueName) {
  // The registry key is opened without creating it.
  if (FUseRegistry) return FRegistry->OpenKey(RegistryPath(Key), false) && FRegistry->ValueExists(ValueName);
  TVuIniEntry* K = KeyEntry(Key, false);
  TVuIniEntry* E = K ? K->Find(ValueName) : nullptr;
  // Unlike FindValueEntry, an entry flagged as a key never counts here, even when it carries a
  // value.
  return E && !E->IsKey();
}

TVuValueType TVuIniFile::GetValueType(const String& Key, const String& ValueName) {
  TVuValueData Data;
  // A missing value answers evtUnknown.
  return FetchValue(Key, ValueName, Data) ? Data.ValueType : evtUnknown;
}

void TVuIniFile::SetValueType(const String& Key, const String& ValueName, TVuValueType NewType) {
  CheckNotRegistry("SetValueType");
  if (TVuIniEntry* E = PrepareValue(Key, ValueName)) {
    // Only the type changes while the content stays reset, so switching to evtInt gives IntValue
    // 0.
    E->ValueData().ValueType = NewType;
    ValueWritten();
  }
}

TVuIniEntry* TVuIniFile::GetValueEntry(const String& Key, const String& ValueName) {
  CheckNotRegistry("GetValueEntry");
  return FindValueEntry(Key, ValueName);
}

// An existing entry keeps its value, and ValueWritten runs only when a new entry is added.
TVuIniEntry* TVuIniFile::CreateValue(const String& Key, const String& ValueName) {
  CheckNotRegistry("CreateValue");
  TVuIniEntry* K = KeyEntry(Key, true);
  if (!K) return nullptr;
  TVuIniEntry* E = K->Find(ValueName);
  if (!E) {
    E = K->AddChild(ValueName, false);
    ValueWritten();
  }
  return E;
}

// --- Writing -------------------------------------------------------------------------------

namespace {

// A value of Type whose content Fill sets.
template <typename F>
TVuValueData Typed(TVuValueType Type, F&& Fill) {
  // Fields other than the one Fill sets keep their defaults.
  TVuValueData D;
  D.ValueType = Type;
  Fill(D);
  return D;
}

}  // namespace

bool TVuIniFile::WriteBool(const String& Key, const String& ValueName, bool Value) {
  return StoreValue(Key, ValueName, Typed(evtBoolean, [&](TVuValueData& D) { D.BoolValue = Value; }));
}

bool TVuIniFile::WriteInteger(const String& Key, const String& ValueName, Integer Value) {
  return StoreValue(Key, ValueName, Typed(evtInt, [&](TVuValueData& D) { D.IntValue = Value; }));
}

bool TVuIniFile::WriteString(const String& Key, const String& ValueName, const String& Value) {
  return StoreValue(Key, ValueName, Typed(evtString, [&](TVuValueData& D) { D.StrValue = Value; }));
}

bool TVuIniFile::WriteWideString(const String& Key, const String& ValueName, const String& Value) {
  return WriteString(Key, ValueName, Value);
}

bool TVuIniFile::WriteDouble(const String& Key, const String& ValueName, double Value) {
  return StoreValue(Key, ValueName, Typed(evtDouble, [&](TVuValueData& D) { D.DoubleValue = Value; }));
}

bool TVuIniFile::WriteMultiString(const String& Key, const String& ValueName, const TStrings& Strings) {
  return StoreValue(Key, ValueName, Typed(evtMultiString, [&](TVuValueData& D) {
                      D.MultiStrValue = Strings.ToStringList();
                    }));
}

bool TVuIniFile::WriteBinary(const String& Key, const String& ValueName, Integer Length,
                             const void* Buffer) {
  // A negative length is refused; zero stores an empty binary value.
  if (Length < 0) return false;
  return StoreValue(Key, ValueName, Typed(evtBinary, [&](TVuValueData& D) {
                      D.BinValue = QByteArray(static_cast<const char*>(Buffer), Length);
                    }));
}

bool TVuIniFile::WriteColor(const String& Key, const String& ValueName, Integer Color) {
  // The color is stored as decimal text, which ReadColor converts back through its string case.
  return WriteString(Key, ValueName, IntToStr(Color));
}

bool TVuIniFile::WriteRect(const String& Key, const String& ValueName, const TRect& Rect) {
  // The rectangle becomes "Left,Top,Right,Bottom", for example "0,0,640,480", which ReadRect
  // splits again.
  return WriteString(Key, ValueName,
                     QStringLiteral("%1,%2,%3,%4").arg(Rect.Left).arg(Rect.Top).arg(Rect.Right).arg(Rect.Bottom));
}

// --- Reading -------------------------------------------------------------------------------
// Each read starts from the default and answers false when the value is
// missing or its type does not convert.

bool TVuIniFile::ReadBool(const String& Key, const String& ValueName, bool& Value, bool DefValue) {
  // The default is set first, so every failure path returns it.
  Value = DefValue;
  TVuValueData D;
  if (!FetchValue(Key, ValueName, D)) return false;
  switch (D.ValueType) {
    case evtBoolean: Value = D.BoolValue; return true;
    // Any non-zero integer reads as true; strings are not converted.
    case evtInt: Value = D.IntValue != 0; return true;
    default: return false;
  }
}

bool TVuIniFile::ReadInteger(const String& Key, const String& ValueName, Integer& Value,
                             Integer DefValue) {
  Value = DefValue;
  TVuValueData D;
  if (!FetchValue(Key, ValueName, D)) return false;
  switch (D.ValueType) {
    // A Boolean reads as 1 or 0.
    case evtBoolean: Value = D.BoolValue ? 1 : 0; return true;
    case evtInt: Value = D.IntValue; return true;
    case evtString: {
      Integer Parsed = 0;
      // Text that does not parse leaves the default in place.
      if (!TryStrToInt(D.StrValue, Parsed)) return false;
      Value = Parsed;
      return true;
    }
    case evtDouble: {
      // Out of the 32-bit range (or not a number) does not convert.
      if (!(std::fabs(D.DoubleValue) < 2147483647.5)) return false;
      Value = Integer(Round(D.DoubleValue));
      return true;
    }
    default: return false;
  }
}

bool TVuIniFile::ReadString(const String& Key, const String& ValueName, String& Value,
                            const String& DefValue) {
  Value = DefValue;
  TVuValueData D;
  // An untyped value counts as missing.
  if (!FetchValue(Key, ValueName, D) || D.ValueType == evtUnknown) return false;
  // The double uses the locale's separator here, unlike the text form.
  Value = D.ValueType == evtDouble ? FloatToStr(D.DoubleValue) : VuIniValueText(D, false);
  return true;
}

bool TVuIniFile::ReadWideString(const String& Key, const String& ValueName, String& Value,
                                const String& DefValue) {
  return ReadString(Key, ValueName, Value, DefValue);
}

bool TVuIniFile::ReadDouble(const String& Key, const String& ValueName, double& Value,
                            double DefValue) {
  Value = DefValue;
  TVuValueData D;
  if (!FetchValue(Key, ValueName, D)) return false;
  switch (D.ValueType) {
    // An integer widens to a double without loss of its sign.
    case evtInt: Value = D.IntValue; return true;
    case evtDouble: Value = D.DoubleValue; return true;
    // Only "." is accepted as the separator, and on failure the default stays.
    case evtString: return VuIniParseDouble(D.StrValue, Value);
    case evtBinary:
      // The registry keeps doubles as eight-byte binary values.
      if (!FUseRegistry || D.BinValue.size() != qsizetype(sizeof(double))) return false;
      std::memcpy(&Value, D.BinValue.constData(), sizeof(double));
      return true;
    default: return false;
  }
}

bool TVuIniFile::ReadMultiString(const String& Key, const String& ValueName, TStrings& Strings) {
  // The list is cleared first, so every failure leaves it empty.
  Strings.Clear();
  TVuValueData D;
  if (!FetchValue(Key, ValueName, D)) return false;
  Strings.BeginUpdate();
  switch (D.ValueType) {
    // SetText splits a stored string into one line per line break.
    case evtString: Strings.SetText(D.StrValue); break;
    case evtMultiString:
      for (const String& L : D.MultiStrValue) Strings.Add(L);
      break;
    // EndUpdate runs on this exit as well, so BeginUpdate stays balanced.
    default: Strings.EndUpdate(); return false;
  }
  Strings.EndUpdate();
  return true;
}

bool TVuIniFile::ReadBinary(const String& Key, const String& ValueName, Integer& BufferLen,
                            void* Buffer) {
  TVuValueData D;
  if (!FetchValue(Key, ValueName, D) || D.ValueType != evtBinary) return false;
  const Integer Needed = Integer(D.BinValue.size());
  // A buffer that is too small gets the needed size back and stays untouched, so BufferLen 0
  // queries the size: 6 stored bytes set BufferLen to 6 and answer false.
  if (BufferLen < Needed) {
    BufferLen = Needed;
    return false;
  }
  // The copy is skipped for an empty value, so a null buffer with length 0 is not written to.
  if (Needed > 0) std::memcpy(Buffer, D.BinValue.constData(), size_t(Needed));
  BufferLen = Needed;
  return true;
}

bool TVuIniFile::ReadColor(const String& Key, const String& ValueName, Integer& Value,
                           Integer DefValue) {
  return ReadInteger(Key, ValueName, Value, DefValue);
}

bool TVuIniFile::ReadRect(const String& Key, const String& ValueName, TRect& Value,
                          const TRect& DefValue) {
  Value = DefValue;
  String Text;
  // Reading through ReadString first turns any stored type into text.
  if (!ReadString(Key, ValueName, Text, String())) return false;
  const QStringList Parts = Text.split(u',');
  Integer N[4];
  // Exactly four parts are required, so "1,2,3" and "1,2,3,4,5" both fail and keep the default.
  if (Parts.size() != 4) return false;
  for (int I = 0; I < 4; ++I)
    if (!TryStrToInt(Parts[I], N[I])) return false;
  Value = TRect(N[0], N[1], N[2], N[3]);
  return true;
}
