#pragma once
// TVuIniFile: the pack's hierarchical settings store.
//
// A tree of keys holding named, typed values, kept in memory and loaded from
// and saved to a file (text or binary form, see docs/settings-store.md) or a
// stream; or, with UseRegistry, mapped onto the registry stand-in.
//
// Every operation that takes a Key accepts an empty Key for the current key,
// works on the key reached and leaves the current key as it was (OpenKey
// excepted). Paths beginning with the delimiter are absolute; the root is the
// path made of the delimiter alone.
//
// Files:
//   VuIni.cpp          key paths, opening, structure operations, load and save
//   VuIniValues.cpp    typed reads and writes and the conversion table
//   VuIniText.cpp      the text form
//   VuIniBinary.cpp    the binary form
//   VuIniRegistry.cpp  the registry form

#include "controls/VuIniEntry.h"
#include "platform/core/Component.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TypInfo.h"

#include <memory>

class TRegistry;
class TStream;
class TStrings;

VU_DECLARE_EXCEPTION(EVuIniError, Exception)

enum TRegRootType {
  rrtUnknown, rrtHKEY_CLASSES_ROOT, rrtHKEY_CURRENT_USER, rrtHKEY_LOCAL_MACHINE, rrtHKEY_USERS,
  rrtHKEY_CURRENT_CONFIG
};

// Text encodings of LoadFromStream and SaveToStream.
enum TVuIniEncoding { ieDefault, ieUTF8, ieUnicode, ieANSI };

class TVuIniFile : public TComponent {
  VU_CLASS(TVuIniFile)

 public:
  explicit TVuIniFile(TComponent* AOwner = nullptr);
  // With LazyWrite on and unsaved changes, saves (errors are ignored).
  ~TVuIniFile() override;

  // --- Keys ---------------------------------------------------------------------------------
  bool OpenKey(const String& Key, bool CanCreate);
  bool KeyExists(const String& Key);
  // The current key's path (the delimiter alone for the root).
  String CurrentKey() const;
  TVuIniEntry* CurEntry() const { return FCurEntry; }
  TVuIniEntry* Root() const { return FRoot.get(); }
  String FullKey(const String& Key) const;
  String OwnKey(const String& Key) const;
  String ParentKey(const String& Key) const;

  // --- Values -------------------------------------------------------------------------------
  bool ValueExists(const String& Key, const String& ValueName);
  TVuValueType GetValueType(const String& Key, const String& ValueName);
  void SetValueType(const String& Key, const String& ValueName, TVuValueType NewType);
  // The entry of a value (nil when missing); in-memory store only.
  TVuIniEntry* GetValueEntry(const String& Key, const String& ValueName);
  // Creates an empty value (type evtUnknown) when missing; in-memory store only.
  TVuIniEntry* CreateValue(const String& Key, const String& ValueName);

  // Writes answer false (and write nothing) when Key cannot be opened.
  bool WriteBool(const String& Key, const String& ValueName, bool Value);
  bool WriteInteger(const String& Key, const String& ValueName, Integer Value);
  bool WriteString(const String& Key, const String& ValueName, const String& Value);
  bool WriteWideString(const String& Key, const String& ValueName, const String& Value);
  bool WriteDouble(const String& Key, const String& ValueName, double Value);
  bool WriteMultiString(const String& Key, const String& ValueName, const TStrings& Strings);
  bool WriteBinary(const String& Key, const String& ValueName, Integer Length, const void* Buffer);
  // Colours are written as their number in decimal.
  bool WriteColor(const String& Key, const String& ValueName, Integer Color);
  // "Left,Top,Right,Bottom".
  bool WriteRect(const String& Key, const String& ValueName, const TRect& Rect);

  // Reads set the output to the default first and answer whether the value
  // was found and usable; they never raise.
  bool ReadBool(const String& Key, const String& ValueName, bool& Value, bool DefValue);
  bool ReadInteger(const String& Key, const String& ValueName, Integer& Value, Integer DefValue);
  bool ReadString(const String& Key, const String& ValueName, String& Value, const String& DefValue);
  bool ReadWideString(const String& Key, const String& ValueName, String& Value, const String& DefValue);
  bool ReadDouble(const String& Key, const String& ValueName, double& Value, double DefValue);
  bool ReadMultiString(const String& Key, const String& ValueName, TStrings& Strings);
  // Copies the bytes when BufferLen is large enough (BufferLen becomes their
  // number); otherwise sets BufferLen to the length needed and answers false.
  bool ReadBinary(const String& Key, const String& ValueName, Integer& BufferLen, void* Buffer);
  bool ReadColor(const String& Key, const String& ValueName, Integer& Value, Integer DefValue);
  bool ReadRect(const String& Key, const String& ValueName, TRect& Value, const TRect& DefValue);

  // --- Structure ----------------------------------------------------------------------------
  // Both open Key with creating, as they always have.
  bool EnumSubKeys(const String& Key, TStrings& Strings);
  bool EnumValues(const String& Key, TStrings& Strings);
  // -1 when Key cannot be opened.
  Integer SubKeysCount(const String& Key);
  Integer ValuesCount(const String& Key);
  // With a ValueName removes that value, without one the key Key and all
  // below it (never the root). A current key inside what was removed moves up
  // to the nearest key that is left.
  bool Delete(const String& Key, const String& ValueName);
  bool ClearKey(const String& Key);
  void Clear();
  bool CopyValue(const String& Key, const String& ValueName, const String& DestKey);
  // Moves the entry (value or key) ValueName of Key under NewKey (created
  // when missing). Fails when NewKey already has an entry of that name or
  // lies inside the entry being moved.
  bool MoveEntry(const String& Key, const String& ValueName, const String& NewKey);
  // Renames the key Key; fails for the root or when the name is taken.
  bool RenameKey(const String& Key, const String& NewName);
  bool RenameValue(const String& Key, const String& ValueName, const String& NewName);

  // --- Objects ------------------------------------------------------------------------------
  // Stores the published properties of Obj under Key, one string value per
  // property in its text form and one sub-key per object property.
  bool WriteObject(const String& Key, TObject* Obj);
  // Sets the published properties of Obj from what WriteObject stored;
  // values that are missing or do not convert are left alone. Never raises.
  bool ReadObject(const String& Key, TObject* Obj);

  // --- Files and streams --------------------------------------------------------------------
  // Both do nothing (and answer false) with UseRegistry or without Path.
  // A damaged file raises and leaves the store as it was.
  bool Load();
  bool Save();
  void LoadFromStream(TStream& Stream, TVuIniEncoding Encoding = ieDefault);
  void SaveToStream(TStream& Stream, TVuIniEncoding Encoding = ieDefault);
  bool Modified() const { return FModified; }

  // --- Properties ---------------------------------------------------------------------------
  const String& Path() const { return FPath; }
  void SetPath(const String& Value) { FPath = Value; }
  QChar Delimiter() const { return FDelimiter; }
  void SetDelimiter(QChar Value) { FDelimiter = Value; }
  QChar DivChar() const { return FDivChar; }
  void SetDivChar(QChar Value) { FDivChar = Value; }
  const String& Comment() const { return FComment; }
  void SetComment(const String& Value) { FComment = Value; }
  const String& WarningMessage() const { return FWarningMessage; }
  void SetWarningMessage(const String& Value) { FWarningMessage = Value; }
  bool LazyWrite() const { return FLazyWrite; }
  void SetLazyWrite(bool Value);
  bool BinaryMode() const { return FBinaryMode; }
  void SetBinaryMode(bool Value) { FBinaryMode = Value; }
  bool Simple() const { return FSimple; }
  // Re-reads the store under the new setting (see docs/settings-store.md).
  void SetSimple(bool Value);
  bool TrimSpaces() const { return FTrimSpaces; }
  void SetTrimSpaces(bool Value) { FTrimSpaces = Value; }
  bool UseRegistry() const { return FUseRegistry; }
  void SetUseRegistry(bool Value);
  TRegRootType RegRoot() const { return FRegRoot; }
  void SetRegRoot(TRegRootType Value);

  TNotifyEvent OnBeforeLoad;
  TNotifyEvent OnAfterLoad;
  TNotifyEvent OnBeforeSave;
  TNotifyEvent OnAfterSave;

 protected:
  void Loaded() override;

 private:
  friend class TVuIniKeyScope;
  friend class TVuIniTextReader;
  friend class TVuIniBinaryReader;

  // Walks Key from From (or from Root when Key is absolute) in the rules of
  // the current Delimiter and Simple settings; nil when it cannot be opened.
  TVuIniEntry* Walk(TVuIniEntry* Root, TVuIniEntry* From, const String& Key, bool CanCreate);
  String PathOf(const TVuIniEntry* Entry) const;
  // The absolute path of the sub-key Name of Key.
  String SubKey(const String& Key, const String& Name) const;
  bool WriteObjectAt(const String& Key, TObject* Obj, int Depth);
  bool ReadObjectAt(const String& Key, TObject* Obj, int Depth);
  // The key reached from the current key, without changing it.
  TVuIniEntry* KeyEntry(const String& Key, bool CanCreate);
  TVuIniEntry* FindValueEntry(const String& Key, const String& ValueName);
  TVuIniEntry* PrepareValue(const String& Key, const String& ValueName);
  void ValueWritten();
  // Names of the sub-keys (Keys) or the values of Key, and their number.
  bool EnumEntries(const String& Key, TStrings& Strings, bool Keys);
  Integer CountEntries(const String& Key, bool Keys);
  void CheckNotRegistry(const char* Operation) const;
  void SetCurrent(TVuIniEntry* Entry);
  void ReplaceRoot(std::unique_ptr<TVuIniEntry> NewRoot);

  // The value named ValueName under Key, from memory or the registry.
  bool FetchValue(const String& Key, const String& ValueName, TVuValueData& Data);
  bool StoreValue(const String& Key, const String& ValueName, const TVuValueData& Data);

  // Text and binary forms: readers build a new tree that replaces the store
  // only when the whole input was read.
  std::unique_ptr<TVuIniEntry> ReadText(const String& Text);
  QStringList TextLines();
  std::unique_ptr<TVuIniEntry> ReadBinaryForm(TStream& Stream);
  void WriteBinaryForm(TStream& Stream);
  void LoadFrom(TStream& Stream, TVuIniEncoding Encoding, bool FromFile);
  void SaveTo(TStream& Stream, TVuIniEncoding Encoding, bool ToFile);

  // Registry form.
  String RegistryPath(const String& Key) const;
  bool RegistryOpen(const String& Key, bool CanCreate);
  bool RegistryFetch(const String& Key, const String& ValueName, TVuValueData& Data);
  bool RegistryStore(const String& Key, const String& ValueName, const TVuValueData& Data);
  bool RegistryEnum(const String& Key, TStrings& Strings, bool SubKeys);
  bool RegistryDelete(const String& Key, const String& ValueName);
  bool RegistryClearKey(const String& Key);

  std::unique_ptr<TVuIniEntry> FRoot;
  TVuIniEntry* FCurEntry = nullptr;
  String FCurrentKey;  // kept in the registry form, where there are no entries
  bool FModified = false;
  std::unique_ptr<TRegistry> FRegistry;

  String FPath;
  QChar FDelimiter = u'\\';
  QChar FDivChar = u'=';
  String FComment = QStringLiteral(";");
  String FWarningMessage = QStringLiteral("Automatically generated file. DO NOT MODIFY!!!");
  bool FLazyWrite = true;
  bool FBinaryMode = false;
  bool FSimple = false;
  bool FTrimSpaces = false;
  bool FUseRegistry = false;
  TRegRootType FRegRoot = rrtHKEY_CURRENT_USER;
};
