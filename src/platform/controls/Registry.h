#pragma once
// TRegistry: a stand-in for the system registry with the classic interface.
//
// Keys form a tree under the classic root keys; names are case-insensitive and
// keep the case they were created with. Values are strings, 32-bit integers,
// byte blocks or lists of strings. The whole store lives in one JSON file in
// the user's configuration folder, shared by every TRegistry object of the
// process; tests point it elsewhere with SetStoreFileName.
//
// Writes reach the file when the key is closed (or the object destroyed);
// with LazyWrite off, after every change.

#include "platform/core/Exceptions.h"
#include "platform/core/Object.h"

#include <cstdint>

class TStrings;
struct TRegNode;

using HKEY = std::uintptr_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr HKEY HKEY_USERS = 0x80000003u;
inline constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005u;

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary, rdMultiString };

VU_DECLARE_EXCEPTION(ERegistryException, Exception)

class TRegistry : public TObject {
 public:
  TRegistry();
  ~TRegistry() override;

  HKEY RootKey() const { return FRootKey; }
  // Changing the root closes the current key.
  void SetRootKey(HKEY Value);
  bool LazyWrite() const { return FLazyWrite; }
  void SetLazyWrite(bool Value) { FLazyWrite = Value; }
  // The open key's path below the root, without a leading delimiter; empty
  // while no key is open (operations then act on the root key itself).
  const String& CurrentPath() const { return FCurrentPath; }

  // Key arguments beginning with "\" are taken from the root, others from the
  // open key. Empty names between delimiters are refused.
  bool OpenKey(const String& Key, bool CanCreate);
  bool OpenKeyReadOnly(const String& Key);
  void CloseKey();
  bool CreateKey(const String& Key);
  // Removes the key with everything below it.
  bool DeleteKey(const String& Key);
  bool KeyExists(const String& Key);
  // Copies OldName (with everything below it) to NewName, and removes OldName
  // when Delete is set. Nothing happens when NewName exists already.
  void MoveKey(const String& OldName, const String& NewName, bool Delete);
  bool HasSubKeys();
  void GetKeyNames(TStrings& Strings);
  void GetValueNames(TStrings& Strings);

  bool ValueExists(const String& Name);
  bool DeleteValue(const String& Name);
  TRegDataType GetDataType(const String& ValueName);
  // Size of the data in bytes (strings count UTF-16 units with a terminator);
  // -1 when the value is missing.
  Integer GetDataSize(const String& ValueName);

  // Reading a missing string answers an empty string; the other reads raise
  // ERegistryException when the value is missing or of another type.
  String ReadString(const String& Name);
  void WriteString(const String& Name, const String& Value);
  void WriteExpandString(const String& Name, const String& Value);
  Integer ReadInteger(const String& Name);
  void WriteInteger(const String& Name, Integer Value);
  bool ReadBool(const String& Name) { return ReadInteger(Name) != 0; }
  void WriteBool(const String& Name, bool Value) { WriteInteger(Name, Value ? 1 : 0); }
  // Copies the value's bytes into Buffer and answers their number; raises
  // when the value does not fit in BufSize bytes.
  Integer ReadBinaryData(const String& Name, void* Buffer, Integer BufSize);
  void WriteBinaryData(const String& Name, const void* Buffer, Integer BufSize);
  void ReadMultiString(const String& Name, TStrings& Strings);
  void WriteMultiString(const String& Name, const TStrings& Strings);

  // Where the store lives; setting it (re)loads the store from that file.
  static String StoreFileName();
  static void SetStoreFileName(const String& FileName);
  // Writes pending changes to the file.
  static void Flush();

 private:
  TRegNode* CurrentNode() const;
  TRegNode* NodeForWrite() const;
  // Resolves Key against the open key into names below the root; false for
  // an empty segment.
  bool ResolvePath(const String& Key, QStringList& Names) const;
  void Changed();

  HKEY FRootKey = HKEY_CURRENT_USER;
  String FCurrentPath;
  bool FReadOnly = false;
  bool FLazyWrite = true;
};
