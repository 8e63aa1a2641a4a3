#pragma once
// TVuIniEntry: one node of the settings store. A node is a key (it holds
// sub-keys and values in insertion order), a value, or both.
//
// Names match without regard to case and to leading and trailing blanks.
// Within one key a name appears at most once: every operation that adds or
// renames an entry looks the name up first. Large keys keep a hash index of
// their children so that a lookup does not scan thousands of values.

#include "containers/PyxObjectList.h"
#include "platform/core/Object.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

enum TVuValueType { evtUnknown, evtBoolean, evtInt, evtString, evtMultiString, evtBinary, evtDouble };

// The value of an entry: the field that ValueType names is the one in use.
struct TVuValueData {
  TVuValueType ValueType = evtUnknown;
  bool BoolValue = false;
  Integer IntValue = 0;
  String StrValue;
  QStringList MultiStrValue;
  QByteArray BinValue;
  double DoubleValue = 0;
};

// Keys nested deeper than this are refused, so that walking, saving and
// freeing the tree never recurse without bound.
inline constexpr int VuIniMaxKeyDepth = 512;

// The form names are compared in: blanks trimmed, upper-cased.
String VuIniNameKey(const String& Name);

class TVuIniEntry : public TObject {
 public:
  TVuIniEntry(TVuIniEntry* Parent, const String& Name, bool IsKey);
  ~TVuIniEntry() override;

  const String& ValueName() const { return FValueName; }
  Integer NameHash() const { return FNameHash; }
  bool IsKey() const { return FIsKey; }
  void SetIsKey(bool Value) { FIsKey = Value; }
  TVuIniEntry* Parent() const { return FParent; }
  TVuValueData& ValueData() { return FValueData; }
  const TVuValueData& ValueData() const { return FValueData; }
  TVuValueType ValueType() const { return FValueData.ValueType; }
  // Releases the content; the type becomes evtUnknown.
  void ResetValue() { FValueData = TVuValueData(); }
  // Number of keys above this entry (0 for the root).
  int Depth() const;
  // True when Entry is this entry or lies below it.
  bool Contains(const TVuIniEntry* Entry) const;

  Integer ChildCount() const { return FChildren.Count(); }
  TVuIniEntry* Child(Integer Index) const { return static_cast<TVuIniEntry*>(FChildren.FastGet(Index)); }
  TVuIniEntry* Find(const String& Name) const;
  // Appends a new child; the caller has made sure the name is free.
  TVuIniEntry* AddChild(const String& Name, bool IsKey);
  // Appends an entry taken from elsewhere (see Detach).
  void Attach(TVuIniEntry* Entry);
  // Takes the entry out of its parent without freeing it.
  TVuIniEntry* Detach();
  void DeleteChild(TVuIniEntry* Entry);
  void ClearChildren();
  // The caller has made sure no sibling has the new name.
  void Rename(const String& NewName);

 private:
  void IndexChild(TVuIniEntry* Entry);
  void UnindexChild(TVuIniEntry* Entry);

  TPyxObjectList FChildren;
  bool FIsKey;
  TVuIniEntry* FParent;
  TVuValueData FValueData;
  String FValueName;
  Integer FNameHash;
  String FNameKey;
  // Built once a key holds more than a handful of children; kept up to date
  // from then on.
  QHash<String, TVuIniEntry*> FIndex;
};
