/*
 * Holds one node of the settings tree, its children in insertion order, and a name key compared
 * without regard to case or outer blanks. Each node caches its key's hash, so Find's linear scan
 * can compare integers before strings. A key switches to a QHash index once it holds more than
 * eight children. From then on, every add, attach, detach, delete, clear and rename keeps that
 * index in step with the child list.
 */
#include "controls/VuIniEntry.h"

namespace {

// The index is built on the add that takes the child count from 8 to 9, since the test is Count >
// 8.
constexpr int kIndexThreshold = 8;

}  // namespace

String VuIniNameKey(const String& Name) {
  // Only U+0020 blanks are trimmed, so " ab c " gives "AB C" while tabs stay; an all-blank name
  // becomes the empty key.
  qsizetype First = 0, Last = Name.size();
  while (First < Last && Name[First] == u' ') ++First;
  while (Last > First && Name[Last - 1] == u' ') --Last;
  return Name.mid(First, Last - First).toUpper();
}

TVuIniEntry::TVuIniEntry(TVuIniEntry* Parent, const String& Name, bool IsKey)
    : FIsKey(IsKey), FParent(Parent), FValueName(Name), FNameKey(VuIniNameKey(Name)) {
  // The cached hash lets Find reject most non-matching children without a string comparison.
  FNameHash = Integer(qHash(FNameKey));
  FChildren.SetAutoClearObjects(true);
}

TVuIniEntry::~TVuIniEntry() = default;

int TVuIniEntry::Depth() const {
  int D = 0;
  for (const TVuIniEntry* E = FParent; E; E = E->FParent) ++D;
  return D;
}

bool TVuIniEntry::Contains(const TVuIniEntry* Entry) const {
  // Walks upward from Entry, so the cost grows with Entry's depth, and Entry == this counts as
  // contained.
  for (; Entry; Entry = Entry->FParent)
    if (Entry == this) return true;
  return false;
}

TVuIniEntry* TVuIniEntry::Find(const String& Name) const {
  const String Key = VuIniNameKey(Name);
  // Once the index exists it answers alone, returning nullptr when the key is absent.
  if (!FIndex.isEmpty()) return FIndex.value(Key, nullptr);
  const Integer Hash = Integer(qHash(Key));
  for (Integer I = 0; I < FChildren.Count(); ++I) {
    TVuIniEntry* E = Child(I);
    if (E->FNameHash == Hash && E->FNameKey == Key) return E;
  }
  return nullptr;
}

void TVuIniEntry::IndexChild(TVuIniEntry* Entry) {
  if (!FIndex.isEmpty()) {
    // QHash::insert replaces any entry already mapped under the same key.
    FIndex.insert(Entry->FNameKey, Entry);
  } else if (FChildren.Count() > kIndexThreshold) {
    // The new entry is already in FChildren here, so this indexes all nine children including it.
    for (Integer I = 0; I < FChildren.Count(); ++I) FIndex.insert(Child(I)->FNameKey, Child(I));
  }
}

void TVuIniEntry::UnindexChild(TVuIniEntry* Entry) {
  auto It = FIndex.find(Entry->FNameKey);
  // The entry is erased only when it maps to this very entry, so removing one entry never drops
  // the mapping of another entry that shares its key.
  if (It != FIndex.end() && It.value() == Entry) FIndex.erase(It);
}

TVuIniEntry* TVuIniEntry::AddChild(const String& Name, bool IsKey) {
  auto* Entry = new TVuIniEntry(this, Name, IsKey);
  FChildren.Add(Entry);
  IndexChild(Entry);
  return Entry;
}

void TVuIniEntry::Attach(TVuIniEntry* Entry) {
  // The entry's previous parent is not touched, so an entry still linked elsewhere must be
  // detached first.
  Entry->FParent = this;
  FChildren.Add(Entry);
  IndexChild(Entry);
}

TVuIniEntry* TVuIniEntry::Detach() {
  if (FParent) {
    // The entry is unindexed before Remove because the index lookup uses this entry's name key.
    FParent->UnindexChild(this);
    FParent->FChildren.Remove(this);  // Remove never frees
    FParent = nullptr;
  }
  return this;
}

void TVuIniEntry::DeleteChild(TVuIniEntry* Entry) {
  Integer Index = FChildren.IndexOf(Entry);
  // An entry that is not a child of this node is ignored.
  if (Index < 0) return;
  // The index is cleaned before Delete, while Entry's name key can still be read.
  UnindexChild(Entry);
  FChildren.Delete(Index);
}

void TVuIniEntry::ClearChildren() {
  // With the index empty, lookups scan again until the count next exceeds eight.
  FIndex.clear();
  FChildren.Clear();
}

void TVuIniEntry::Rename(const String& NewName) {
  // The entry is unindexed under its old key before that key changes.
  if (FParent) FParent->UnindexChild(this);
  FValueName = NewName;
  FNameKey = VuIniNameKey(NewName);
  FNameHash = Integer(qHash(FNameKey));
  // Without a parent index, Find's scan picks up the new key and hash by itself.
  if (FParent && !FParent->FIndex.isEmpty()) FParent->FIndex.insert(FNameKey, this);
}
