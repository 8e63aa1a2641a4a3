/*
 * Keeps the settings tree in memory and handles its key paths, opening, structure changes and
 * whole-store loading and saving. Walk is the one path resolver: KeyEntry uses it without moving
 * the current key, while OpenKey moves FCurEntry to the result. Every change goes through
 * ValueWritten, which sets FModified and saves at once unless LazyWrite is on. With UseRegistry,
 * most operations hand their work to the Registry* methods instead of the tree. Operations that
 * remove entries or replace the root first move FCurEntry, so it stays inside the tree owned by
 * FRoot.
 */
#include "controls/VuIni.h"

#include "platform/controls/Registry.h"
#include "platform/core/Streams.h"
#include "platform/core/Strings.h"

TVuIniFile::TVuIniFile(TComponent* AOwner)
    : TComponent(AOwner), FRoot(std::make_unique<TVuIniEntry>(nullptr, String(), true)) {
  // The store starts as the bare root key, which is also the current key.
  FCurEntry = FRoot.get();
}

TVuIniFile::~TVuIniFile() {
  Destroying();
  // Only a lazy file store with unsaved changes is written here; without LazyWrite, each change
  // was already saved by ValueWritten.
  if (FLazyWrite && FModified && !FUseRegistry && !FPath.isEmpty()) {
    try {
      Save();
    } catch (...) {
      // A destructor has nobody to tell; the old file is intact (safe save).
    }
  }
}

void TVuIniFile::Loaded() {
  // Loading runs after the streamed properties are set, so Path and the other settings are already
  // in place.
  TComponent::Loaded();
  try {
    Load();
  } catch (...) {
    // A store made from a form resource starts empty when its file is bad.
  }
}

void TVuIniFile::CheckNotRegistry(const char* Operation) const {
  if (FUseRegistry)
    throw EVuIniError(QStringLiteral("%1 method is not available when using registry.")
                          .arg(QLatin1String(Operation)));
}

// --- Key paths -----------------------------------------------------------------------------

TVuIniEntry* TVuIniFile::Walk(TVuIniEntry* Root, TVuIniEntry* From, const String& Key,
                              bool CanCreate) {
  QStringList Names;
  TVuIniEntry* Entry = From;
  // In simple mode the whole key is one name under Root, and From is ignored. For example, "\a\b"
  // gives the single name "a\b".
  if (FSimple) {
    // One level: everything after an optional leading delimiter is the name.
    String Name = Key.startsWith(FDelimiter) ? Key.mid(1) : Key;
    Entry = Root;
    if (!Name.isEmpty()) Names.append(Name);
  } else {
    // A leading delimiter restarts at Root and a trailing one is dropped. So "\a\b\" gives names
    // a, b under the root, while "a\b" goes down from From.
    String Path = Key;
    if (Path.startsWith(FDelimiter)) {
      Path.remove(0, 1);
      Entry = Root;
    }
    if (Path.endsWith(FDelimiter)) Path.chop(1);
    // Doubled delimiters leave empty parts, which the check below rejects. A path of the delimiter
    // alone leaves no names, so the walk answers its start entry.
    if (!Path.isEmpty()) Names = Path.split(FDelimiter);
  }
  // Check the whole path before creating anything, so a bad path leaves no
  // half-made keys behind.
  // Names compare without their outer blanks, so a blank name is as empty
  // as an empty one (and would otherwise collide with one).
  for (const String& Name : Names)
    if (VuIniNameKey(Name).isEmpty()) return nullptr;
  // Only creation is limited: Entry's depth plus the number of names must not exceed
  // VuIniMaxKeyDepth.
  if (CanCreate && Entry->Depth() + Names.size() > VuIniMaxKeyDepth) return nullptr;

  for (const String& Name : Names) {
    TVuIniEntry* Next = Entry->Find(Name);
    // When creating, a plain value of the same name is turned into a key, so one entry can hold a
    // value and sub-entries at once. Without creating, the walk fails on it.
    if (Next && !Next->IsKey()) {
      if (!CanCreate) return nullptr;
      Next->SetIsKey(true);
      FModified = true;
    } else if (!Next) {
      if (!CanCreate) return nullptr;
      Next = Entry->AddChild(Name, true);
      FModified = true;
    }
    Entry = Next;
  }
  return Entry;
}

String TVuIniFile::PathOf(const TVuIniEntry* Entry) const {
  QStringList Names;
  // The root has no parent and adds no name, so it yields the delimiter alone, and key b under a
  // yields "\a\b".
  for (; Entry && Entry->Parent(); Entry = Entry->Parent()) Names.prepend(Entry->ValueName());
  return String(FDelimiter) + Names.join(FDelimiter);
}

String TVuIniFile::CurrentKey() const { return FUseRegistry ? FCurrentKey : PathOf(FCurEntry); }

String TVuIniFile::FullKey(const String& Key) const {
  const String Current = CurrentKey();
  String Full;
  // The key is resolved as text, without touching the tree. With current "\a", key "b\" becomes
  // "\a\b\" and then "\a\b".
  if (Key.isEmpty())
    Full = Current;
  else if (Key.startsWith(FDelimiter))
    Full = Key;
  else if (Current == String(FDelimiter))
    Full = FDelimiter + Key;
  else
    Full = Current + FDelimiter + Key;
  // The size test keeps the root path "\" from being chopped to nothing.
  if (Full.size() > 1 && Full.endsWith(FDelimiter)) Full.chop(1);
  return Full;
}

String TVuIniFile::OwnKey(const String& Key) const {
  const String Full = FullKey(Key);
  // For "\a\b" this gives "b"; the root gives an empty name.
  return Full.mid(Full.lastIndexOf(FDelimiter) + 1);
}

String TVuIniFile::ParentKey(const String& Key) const {
  const String Full = FullKey(Key);
  if (Full == String(FDelimiter)) return String();
  const qsizetype Last = Full.lastIndexOf(FDelimiter);
  // "\a" has its delimiter at index 0, so its parent is the root "\".
  return Last <= 0 ? String(FDelimiter) : Full.left(Last);
}

TVuIniEntry* TVuIniFile::KeyEntry(const String& Key, bool CanCreate) {
  if (Key.isEmpty()) return FCurEntry;
  return Walk(FRoot.get(), FCurEntry, Key, CanCreate);
}

bool TVuIniFile::OpenKey(const String& Key, bool CanCreate) {
  if (FUseRegistry) return RegistryOpen(Key, CanCreate);
  // An empty key or the current path (compared case-insensitively) succeeds without walking. A
  // failed walk leaves the current key unchanged.
  if (Key.isEmpty() || Key.compare(CurrentKey(), Qt::CaseInsensitive) == 0) return true;
  TVuIniEntry* Entry = Walk(FRoot.get(), FCurEntry, Key, CanCreate);
  if (!Entry) return false;
  FCurEntry = Entry;
  return true;
}

bool TVuIniFile::KeyExists(const String& Key) {
  if (FUseRegistry) return FRegistry->KeyExists(RegistryPath(Key));
  return KeyEntry(Key, false) != nullptr;
}

// --- Structure -----------------------------------------------------------------------------

void TVuIniFile::ValueWritten() {
  FModified = true;
  // Without LazyWrite each change is written through to the file immediately.
  if (!FLazyWrite) Save();
}

bool TVuIniFile::EnumEntries(const String& Key, TStrings& Strings, bool Keys) {
  if (FUseRegistry) return RegistryEnum(Key, Strings, Keys);
  // Creating means that listing a missing key adds it and marks the store modified.
  TVuIniEntry* K = KeyEntry(Key, true);
  if (!K) return false;
  Strings.BeginUpdate();
  Strings.Clear();
  // An entry that is a key and also carries a value is listed only among the sub-keys.
  for (Integer I = 0; I < K->ChildCount(); ++I)
    if (K->Child(I)->IsKey() == Keys) Strings.Add(K->Child(I)->ValueName());
  Strings.EndUpdate();
  return true;
}

bool TVuIniFile::EnumSubKeys(const String& Key, TStrings& Strings) { return EnumEntries(Key, Strings, true); }

bool TVuIniFile::EnumValues(const String& Key, TStrings& Strings) { return EnumEntries(Key, Strings, false); }

Integer TVuIniFile::CountEntries(const String& Key, bool Keys) {
  if (FUseRegistry) {
    TStringList Names;
    // Existence is checked first, so a missing registry key gives -1.
    return KeyExists(Key) && RegistryEnum(Key, Names, Keys) ? Names.Count() : -1;
  }
  TVuIniEntry* K = KeyEntry(Key, false);
  if (!K) return -1;
  Integer N = 0;
  // Counted by the same rule as EnumEntries: a key carrying a value counts only as a sub-key.
  for (Integer I = 0; I < K->ChildCount(); ++I) N += K->Child(I)->IsKey() == Keys ? 1 : 0;
  return N;
}

Integer TVuIniFile::SubKeysCount(const String& Key) { return CountEntries(Key, true); }

Integer TVuIniFile::ValuesCount(const String& Key) { return CountEntries(Key, false); }

bool TVuIniFile::Delete(const String& Key, const String& ValueName) {
  if (FUseRegistry) return RegistryDelete(Key, ValueName);
  TVuIniEntry* K = KeyEntry(Key, false);
  if (!K) return false;
  if (!ValueName.isEmpty()) {
    TVuIniEntry* V = K->Find(ValueName);
    if (!V) return false;
    if (V->IsKey()) {
      // A key that also carries a value loses the value and stays a key.
      if (V->ValueType() == evtUnknown) return false;
      V->ResetValue();
    } else {
      // A plain value is removed outright.
      K->DeleteChild(V);
    }
    ValueWritten();
    return true;
  }
  if (K == FRoot.get()) return false;
  // The current key may be K or lie anywhere below it: it moves to K's
  // parent, the nearest key that survives.
  if (K->Contains(FCurEntry)) FCurEntry = K->Parent();
  K->Parent()->DeleteChild(K);
  ValueWritten();
  return true;
}

bool TVuIniFile::ClearKey(const String& Key) {
  if (FUseRegistry) return RegistryClearKey(Key);
  TVuIniEntry* K = KeyEntry(Key, false);
  if (!K) return false;
  // A current key inside K's children moves up to K, which survives the clearing.
  if (K->Contains(FCurEntry)) FCurEntry = K;
  K->ClearChildren();
  ValueWritten();
  return true;
}

void TVuIniFile::Clear() {
  if (FUseRegistry)
    throw EVuIniError(QStringLiteral("Clearing the whole registry is not allowed. Use ClearKey instead."));
  FRoot->ClearChildren();
  // The root can itself carry a value; it is dropped along with all entries.
  FRoot->ResetValue();
  FCurEntry = FRoot.get();
  ValueWritten();
}

bool TVuIniFile::CopyValue(const String& Key, const String& ValueName, const String& DestKey) {
  TVuValueData Data;
  // Going through FetchValue and StoreValue makes the copy work in both the memory and registry
  // forms, under the same value name.
  if (!FetchValue(Key, ValueName, Data)) return false;
  return StoreValue(DestKey, ValueName, Data);
}

bool TVuIniFile::MoveEntry(const String& Key, const String& ValueName, const String& NewKey) {
  CheckNotRegistry("MoveEntry");
  TVuIniEntry* K = KeyEntry(Key, false);
  TVuIniEntry* E = K ? K->Find(ValueName) : nullptr;
  if (!E) return false;
  // A key cannot go into its own branch; check by path before anything is created.
  const String Target = FullKey(NewKey), Own = PathOf(E);
  if (E->IsKey() && (Target.compare(Own, Qt::CaseInsensitive) == 0 ||
                     Target.startsWith(Own + FDelimiter, Qt::CaseInsensitive)))
    return false;
  TVuIniEntry* D = KeyEntry(NewKey, true);
  if (!D) return false;
  // Moving an entry into the key it already sits in succeeds and changes nothing.
  if (D == K) return true;
  if (D->Find(E->ValueName())) return false;
  // The entry is taken out of K with its whole subtree and attached to D.
  D->Attach(E->Detach());
  ValueWritten();
  return true;
}

bool TVuIniFile::RenameKey(const String& Key, const String& NewName) {
  // The new name must be non-blank and, outside simple mode, a single path segment.
  if (VuIniNameKey(NewName).isEmpty() || (!FSimple && NewName.contains(FDelimiter))) return false;
  if (FUseRegistry) {
    const String Full = FullKey(Key);
    if (Full == String(FDelimiter) || !KeyExists(Full)) return false;
    // The sibling path: renaming "\a\b" to "c" gives "\a\c", and "\b" gives "\c".
    const String Target = ParentKey(Full) == String(FDelimiter) ? FDelimiter + NewName
                                                               : ParentKey(Full) + FDelimiter + NewName;
    if (KeyExists(Target)) return false;
    FRegistry->MoveKey(RegistryPath(Full), RegistryPath(Target), true);
    if (FCurrentKey.compare(Full, Qt::CaseInsensitive) == 0 ||
        FCurrentKey.startsWith(Full + FDelimiter, Qt::CaseInsensitive))
      FCurrentKey = Target + FCurrentKey.mid(Full.size());
    return true;
  }
  TVuIniEntry* K = KeyEntry(Key, false);
  if (!K || K == FRoot.get()) return false;
  TVuIniEntry* Taken = K->Parent()->Find(NewName);
  // Renaming to its present name is allowed, because Find returns K itself.
  if (Taken && Taken != K) return false;
  K->Rename(NewName);
  ValueWritten();
  return true;
}

bool TVuIniFile::RenameValue(const String& Key, const String& ValueName, const String& NewName) {
  if (VuIniNameKey(NewName).isEmpty()) return false;
  if (FUseRegistry) {
    TVuValueData Data;
    if (ValueExists(Key, NewName) || !FetchValue(Key, ValueName, Data)) return false;
    // In the registry a rename is a copy followed by deleting the old value.
    return StoreValue(Key, NewName, Data) && RegistryDelete(Key, ValueName);
  }
  TVuIniEntry* K = KeyEntry(Key, false);
  TVuIniEntry* V = K ? K->Find(ValueName) : nullptr;
  // Only plain values are renamed here; keys go through RenameKey.
  if (!V || V->IsKey()) return false;
  TVuIniEntry* Taken = K->Find(NewName);
  if (Taken && Taken != V) return false;
  V->Rename(NewName);
  ValueWritten();
  return true;
}

// --- Loading and saving --------------------------------------------------------------------

void TVuIniFile::ReplaceRoot(std::unique_ptr<TVuIniEntry> NewRoot) {
  FRoot = std::move(NewRoot);
  // The old tree is freed, so the current key returns to the new root. The store then matches what
  // was read and counts as unmodified.
  FCurEntry = FRoot.get();
  FModified = false;
}

bool TVuIniFile::Load() {
  if (FUseRegistry || FPath.isEmpty()) return false;
  if (OnBeforeLoad) OnBeforeLoad(this);
  // A missing file is first created empty, so loading a new path gives an empty store. The
  // temporary stream closes at the end of the statement.
  if (!FileExists(FPath)) TFileStream Create(FPath, fmCreate);
  TFileStream File(FPath, fmOpenRead | fmShareDenyWrite);
  LoadFrom(File, ieANSI, true);
  if (OnAfterLoad) OnAfterLoad(this);
  return true;
}

bool TVuIniFile::Save() {
  if (OnBeforeSave) OnBeforeSave(this);
  if (FUseRegistry) {
    // The registry form only flushes and answers false.
    TRegistry::Flush();
    return false;
  }
  if (FPath.isEmpty()) return false;
  // Written beside the old file and renamed over it, so a failure part-way
  // never destroys the settings that were there.
  SaveFileSafely(FPath, [this](TStream& S) { SaveTo(S, ieANSI, true); });
  // These steps run only when the save returned. If SaveFileSafely raises, FModified stays set and
  // OnAfterSave is not called.
  FModified = false;
  if (OnAfterSave) OnAfterSave(this);
  return true;
}

void TVuIniFile::LoadFromStream(TStream& Stream, TVuIniEncoding Encoding) {
  LoadFrom(Stream, Encoding, false);
}

void TVuIniFile::SaveToStream(TStream& Stream, TVuIniEncoding Encoding) {
  SaveTo(Stream, Encoding, false);
}

void TVuIniFile::SetSimple(bool Value) {
  if (Value == FSimple) return;
  if (FUseRegistry) {
    // The registry form has no tree to rebuild, so only the flag changes.
    FSimple = Value;
    return;
  }
  // Re-read the store under the new rule: in simple mode whole section names
  // become keys, leaving it they are split at the delimiter again.
  TMemoryStream Buffer;
  // The tree is round-tripped through UTF-8 in memory. Re-reading is not a change by the caller,
  // so the modified flag is restored afterwards.
  SaveTo(Buffer, ieUTF8, false);
  const bool WasModified = FModified;
  FSimple = Value;
  Buffer.SetPosition(0);
  LoadFrom(Buffer, ieUTF8, false);
  FModified = WasModified;
}
