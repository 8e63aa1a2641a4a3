// The registry form of the settings store: keys are registry keys below
// RegRoot and Path, and values go straight to the registry. Doubles are kept
// as eight-byte binary values, Booleans as integers.
#include "controls/VuIni.h"

#include "platform/controls/Registry.h"
#include "platform/core/Strings.h"

#include <cstring>

namespace {

// rrtUnknown, like any value not listed, maps to HKEY_CURRENT_USER.
HKEY RootKeyOf(TRegRootType Root) {
  switch (Root) {
    case rrtHKEY_CLASSES_ROOT: return HKEY_CLASSES_ROOT;
    case rrtHKEY_LOCAL_MACHINE: return HKEY_LOCAL_MACHINE;
    case rrtHKEY_USERS: return HKEY_USERS;
    case rrtHKEY_CURRENT_CONFIG: return HKEY_CURRENT_CONFIG;
    default: return HKEY_CURRENT_USER;
  }
}

bool SameOrBelow(const String& Path, const String& Key, QChar Delimiter) {
  // The delimiter is appended so that "\Ab" does not count as lying below "\A"; matching ignores
  // case.
  return Path.compare(Key, Qt::CaseInsensitive) == 0 ||
         Path.startsWith(Key + Delimiter, Qt::CaseInsensitive);
}

}  // namespace

void TVuIniFile::SetUseRegistry(bool Value) {
  // Setting the same value again is a no-op, so the existing registry object is kept.
  if (Value == FUseRegistry) return;
  FUseRegistry = Value;
  if (Value) {
    FRegistry = std::make_unique<TRegistry>();
    FRegistry->SetRootKey(RootKeyOf(FRegRoot));
    FRegistry->SetLazyWrite(FLazyWrite);
    if (FPath.isEmpty()) FPath = QStringLiteral("\\SOFTWARE");
    // Switching modes resets the current key to the root.
    FCurrentKey = String(FDelimiter);
  } else {
    FRegistry.reset();
    FCurEntry = FRoot.get();
  }
}

void TVuIniFile::SetRegRoot(TRegRootType Value) {
  FRegRoot = Value;
  // Without a registry object, SetUseRegistry applies FRegRoot later when it creates one.
  if (FRegistry) FRegistry->SetRootKey(RootKeyOf(Value));
}

void TVuIniFile::SetLazyWrite(bool Value) {
  FLazyWrite = Value;
  if (FRegistry) FRegistry->SetLazyWrite(Value);
}

String TVuIniFile::RegistryPath(const String& Key) const {
  String Base = FPath;
  if (!Base.startsWith(u'\\')) Base.prepend(u'\\');
  while (Base.size() > 1 && Base.endsWith(u'\\')) Base.chop(1);
  String Full = FullKey(Key);
  // The root key maps to the base path itself.
  if (Full == String(FDelimiter)) return Base;
  Full.replace(FDelimiter, u'\\');
  // A base of "\" alone is dropped so that the path does not start with two backslashes.
  return Base == QLatin1String("\\") ? Full : Base + Full;
}

bool TVuIniFile::RegistryOpen(const String& Key, bool CanCreate) {
  if (!FRegistry->OpenKey(RegistryPath(Key), CanCreate)) return false;
  // The current key changes only when the open succeeds.
  FCurrentKey = FullKey(Key);
  return true;
}

bool TVuIniFile::RegistryFetch(const String& Key, const String& ValueName, TVuValueData& Data) {
  try {
    // The key is opened without creating it, so a read never makes keys.
    if (!FRegistry->OpenKey(RegistryPath(Key), false)) return false;
    switch (FRegistry->GetDataType(ValueName)) {
      case rdString:
      case rdExpandString:
        Data.ValueType = evtString;
        Data.StrValue = FRegistry->ReadString(ValueName);
        return true;
      case rdInteger:
        Data.ValueType = evtInt;
        Data.IntValue = FRegistry->ReadInteger(ValueName);
        return true;
      case rdBinary:
        Data.ValueType = evtBinary;
        // The buffer is sized from the reported data size before the data is read into it.
        Data.BinValue.resize(FRegistry->GetDataSize(ValueName));
        FRegistry->ReadBinaryData(ValueName, Data.BinValue.data(), Integer(Data.BinValue.size()));
        return true;
      case rdMultiString: {
        TStringList Lines;
        FRegistry->ReadMultiString(ValueName, Lines);
        Data.ValueType = evtMultiString;
        Data.MultiStrValue = Lines.ToStringList();
        return true;
      }
      // Other registry types are reported as missing.
      default: return false;
    }
  } catch (const Exception&) {
    return false;  // reads never raise
  }
}

bool TVuIniFile::RegistryStore(const String& Key, const String& ValueName, const TVuValueData& Data) {
  if (!FRegistry->OpenKey(RegistryPath(Key), true)) return false;
  switch (Data.ValueType) {
    // Booleans are stored as 0 or 1 and read back as integers.
    case evtBoolean: FRegistry->WriteInteger(ValueName, Data.BoolValue ? 1 : 0); break;
    case evtInt: FRegistry->WriteInteger(ValueName, Data.IntValue); break;
    case evtString: FRegistry->WriteString(ValueName, Data.StrValue); break;
    case evtMultiString: {
      TStringList Lines;
      for (const String& L : Data.MultiStrValue) Lines.Add(L);
      FRegistry->WriteMultiString(ValueName, Lines);
      break;
    }
    case evtDouble:
      // The double's raw eight bytes are stored; ReadDouble restores them only in registry mode.
      FRegistry->WriteBinaryData(ValueName, &Data.DoubleValue, Integer(sizeof(double)));
      break;
    default:
      // This branch covers evtBinary and evtUnknown; an unknown value writes its empty byte array.
      FRegistry->WriteBinaryData(ValueName, Data.BinValue.constData(), Integer(Data.BinValue.size()));
      break;
  }
  return true;
}

bool TVuIniFile::RegistryEnum(const String& Key, TStrings& Strings, bool SubKeys) {
  // The key is opened with CanCreate set, so listing a missing key creates it.
  if (!FRegistry->OpenKey(RegistryPath(Key), true)) return false;
  if (SubKeys) {
    FRegistry->GetKeyNames(Strings);
    return true;
  }
  TStringList Keys, Values;
  FRegistry->GetKeyNames(Keys);
  FRegistry->GetValueNames(Values);
  Strings.BeginUpdate();
  Strings.Clear();
  for (int I = 0; I < Values.Count(); ++I)
    if (Keys.IndexOf(Values.Strings(I)) < 0) Strings.Add(Values.Strings(I));
  Strings.EndUpdate();
  return true;
}

bool TVuIniFile::RegistryDelete(const String& Key, const String& ValueName) {
  // A non-empty value name deletes that value; an empty one deletes the key itself.
  if (!ValueName.isEmpty())
    return FRegistry->OpenKey(RegistryPath(Key), false) && FRegistry->DeleteValue(ValueName);
  const String Full = FullKey(Key);
  // The root key cannot be deleted.
  if (Full == String(FDelimiter)) return false;
  // The parent is computed before the key is deleted.
  const String Parent = ParentKey(Full);
  if (!FRegistry->DeleteKey(RegistryPath(Full))) return false;
  // If the current key lay inside the deleted subtree, it moves to the deleted key's parent.
  if (SameOrBelow(FCurrentKey, Full, FDelimiter)) FCurrentKey = Parent;
  return true;
}

bool TVuIniFile::RegistryClearKey(const String& Key) {
  const String Full = FullKey(Key);
  if (!FRegistry->OpenKey(RegistryPath(Full), false)) return false;
  TStringList Keys, Values;
  FRegistry->GetKeyNames(Keys);
  FRegistry->GetValueNames(Values);
  // Values go first, then sub-keys; the key itself stays, and failures on single items are
  // ignored.
  for (int I = 0; I < Values.Count(); ++I) FRegistry->DeleteValue(Values.Strings(I));
  const String Base = RegistryPath(Full);
  for (int I = 0; I < Keys.Count(); ++I) FRegistry->DeleteKey(Base + u'\\' + Keys.Strings(I));
  // If the current key lay inside the cleared subtree, it moves back to the cleared key.
  if (SameOrBelow(FCurrentKey, Full, FDelimiter)) FCurrentKey = Full;
  return true;
}
