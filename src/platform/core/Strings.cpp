/*
 * Implements the string lists. TStrings builds every general operation (name/value access, text
 * and comma-text conversion, loading, saving and assignment) on a few virtual primitives: Count,
 * Get, Insert, Delete, Clear and the object accessors. A subclass therefore only supplies storage.
 * TStringList keeps a vector of string/object pairs and adds sorted insertion by binary search,
 * duplicate handling and optional ownership of the objects, and it brackets each change with
 * Changing and Changed. BeginUpdate and EndUpdate share a counter that silences those
 * notifications while a batch runs.
 */
#include "platform/core/Strings.h"

#include "platform/core/Streams.h"
#include "platform/core/SysUtils.h"

#include <QStringDecoder>
#include <algorithm>

// --- TStrings -----------------------------------------------------------------------------

void TStrings::Put(int Index, const String& S) {
  // The base version keeps the line's object by deleting the line and reinserting it with the new
  // text at the same index.
  TObject* o = GetObject(Index);
  Delete(Index);
  InsertObject(Index, S, o);
}

TObject* TStrings::GetObject(int) const { return nullptr; }
void TStrings::PutObject(int, TObject*) {}

int TStrings::Add(const String& S) {
  int i = Count();
  Insert(i, S);
  return i;
}

int TStrings::AddObject(const String& S, TObject* AObject) {
  // Uses the index Add returns, because a sorted list may place the string somewhere other than
  // the end.
  int i = Add(S);
  PutObject(i, AObject);
  return i;
}

void TStrings::InsertObject(int Index, const String& S, TObject* AObject) {
  Insert(Index, S);
  PutObject(Index, AObject);
}

void TStrings::AddStrings(const TStrings& Source) {
  BeginUpdate();
  for (int i = 0; i < Source.Count(); ++i) AddObject(Source.Get(i), Source.GetObject(i));
  EndUpdate();
}

int TStrings::IndexOf(const String& S) const {
  // Matches ignore case whatever the list's own settings are; TStringList overrides this.
  for (int i = 0; i < Count(); ++i)
    if (AnsiSameText(Get(i), S)) return i;
  return -1;
}

int TStrings::IndexOfName(const String& Name) const {
  for (int i = 0; i < Count(); ++i) {
    String s = Get(i);
    int eq = s.indexOf(u'=');
    // Only the part before the first '=' is compared, so lines without '=' never match.
    if (eq >= 0 && AnsiSameText(s.left(eq), Name)) return i;
  }
  return -1;
}

int TStrings::IndexOfObject(TObject* AObject) const {
  for (int i = 0; i < Count(); ++i)
    if (GetObject(i) == AObject) return i;
  return -1;
}

void TStrings::Exchange(int Index1, int Index2) {
  BeginUpdate();
  // The first line and its object are saved before Put overwrites them.
  String s1 = Get(Index1);
  TObject* o1 = GetObject(Index1);
  Put(Index1, Get(Index2));
  PutObject(Index1, GetObject(Index2));
  Put(Index2, s1);
  PutObject(Index2, o1);
  EndUpdate();
}

void TStrings::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  BeginUpdate();
  String s = Get(CurIndex);
  TObject* o = GetObject(CurIndex);
  // NewIndex counts positions in the list after the removal: moving index 0 to 2 in a, b, c gives
  // b, c, a.
  Delete(CurIndex);
  InsertObject(NewIndex, s, o);
  EndUpdate();
}

// Splits at the first '=', so "k=a=b" has name "k" and value "a=b". A line without '=' has an
// empty name and an empty value.
String TStrings::Names(int Index) const {
  String s = Get(Index);
  int eq = s.indexOf(u'=');
  return eq < 0 ? String() : s.left(eq);
}

String TStrings::ValueFromIndex(int Index) const {
  String s = Get(Index);
  int eq = s.indexOf(u'=');
  return eq < 0 ? String() : s.mid(eq + 1);
}

String TStrings::Values(const String& Name) const {
  int i = IndexOfName(Name);
  return i < 0 ? String() : ValueFromIndex(i);
}

void TStrings::SetValue(const String& Name, const String& Value) {
  int i = IndexOfName(Name);
  // An empty value removes the line instead of storing "Name=".
  if (Value.isEmpty()) {
    if (i >= 0) Delete(i);
    return;
  }
  if (i < 0) Add(Name + u'=' + Value);
  else Put(i, Name + u'=' + Value);
}

String TStrings::Text() const {
  String out;
  // Each line, the last one included, is followed by a break, so an empty list gives an empty
  // string.
  for (int i = 0; i < Count(); ++i) out += Get(i) + sLineBreak;
  return out;
}

void TStrings::SetText(const String& Value) {
  BeginUpdate();
  Clear();
  int start = 0;
  const int n = Value.size();
  for (int i = 0; i < n; ++i) {
    QChar c = Value[i];
    if (c == u'\r' || c == u'\n') {
      Add(Value.mid(start, i - start));
      // CR LF counts as one break. Trace of "a\r\nb\n\nc": the lines are a, b, an empty one, then
      // c.
      if (c == u'\r' && i + 1 < n && Value[i + 1] == u'\n') ++i;
      start = i + 1;
    }
  }
  // Text after the last break becomes a line, but a trailing break adds none, so "a\n" gives one
  // line.
  if (start < n) Add(Value.mid(start));
  EndUpdate();
}

String TStrings::CommaText() const {
  QStringList parts;
  for (int i = 0; i < Count(); ++i) {
    String s = Get(i);
    // An empty item is quoted only when the list has other items, so a list holding one empty
    // string gives an empty text.
    bool quote = s.isEmpty() && Count() > 1;
    for (QChar c : s)
      if (c <= u' ' || c == u',' || c == u'"') quote = true;
    if (quote) {
      // Quotes inside an item are doubled: a"b becomes "a""b".
      s.replace(u'"', QStringLiteral("\"\""));
      s = u'"' + s + u'"';
    }
    parts << s;
  }
  return parts.join(u',');
}

void TStrings::SetCommaText(const String& Value) {
  BeginUpdate();
  Clear();
  int i = 0;
  const int n = Value.size();
  auto skipBlanks = [&] {
    while (i < n && Value[i] <= u' ' && Value[i] != u',') ++i;
  };
  skipBlanks();
  while (i < n) {
    String item;
    // A quoted item runs to the closing quote, with a doubled quote standing for one quote. An
    // unterminated quote takes the rest of the text.
    if (Value[i] == u'"') {
      ++i;
      while (i < n) {
        if (Value[i] == u'"') {
          if (i + 1 < n && Value[i + 1] == u'"') {
            item += u'"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += Value[i++];
      }
    } else {
      while (i < n && Value[i] > u' ' && Value[i] != u',') item += Value[i++];
    }
    // Unquoted items stop at any blank as well as at a comma, so "a b" yields two items, a and b.
    Add(item);
    skipBlanks();
    if (i < n && Value[i] == u',') {
      ++i;
      skipBlanks();
      // A comma at the very end adds an empty item: "a," gives a and an empty string, and ",,"
      // gives three empty items.
      if (i >= n) Add(String());
    }
  }
  EndUpdate();
}

QStringList TStrings::ToStringList() const {
  QStringList out;
  for (int i = 0; i < Count(); ++i) out << Get(i);
  return out;
}

void TStrings::BeginUpdate() {
  // Only the outermost BeginUpdate and the matching last EndUpdate call SetUpdateState; nested
  // pairs just move the counter.
  if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  if (--FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::LoadFromStream(TStream& Stream) {
  // Reads from the current position to the end, not from the start.
  Int64 size = Stream.Remaining();
  QByteArray bytes(qsizetype(size), Qt::Uninitialized);
  Stream.ReadBuffer(bytes.data(), Integer(size));
  // The encoding comes from a byte-order mark when one is found, otherwise UTF-8. A decoded mark
  // character left at the start is removed.
  auto encoding = QStringConverter::encodingForData(bytes);
  QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
  String text = decoder(bytes);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  SetText(text);
}

void TStrings::SaveToStream(TStream& Stream) const {
  // Writes UTF-8 with no byte-order mark.
  QByteArray bytes = Text().toUtf8();
  Stream.WriteBuffer(bytes.constData(), Integer(bytes.size()));
}

void TStrings::LoadFromFile(const String& FileName) {
  TFileStream f(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(f);
}

void TStrings::SaveToFile(const String& FileName) const {
  SaveFileSafely(FileName, [this](TStream& s) { SaveToStream(s); });
}

void TStrings::Assign(TPersistent* Source) {
  // Another list replaces the contents, objects included, inside one update bracket; any other
  // source goes to TPersistent.
  if (auto* src = dynamic_cast<TStrings*>(Source)) {
    BeginUpdate();
    Clear();
    AddStrings(*src);
    EndUpdate();
    return;
  }
  TPersistent::Assign(Source);
}

bool TStrings::Equals(const TStrings& Other) const {
  if (Count() != Other.Count()) return false;
  // Strings are compared exactly, case included, and the objects are ignored.
  for (int i = 0; i < Count(); ++i)
    if (Get(i) != Other.Get(i)) return false;
  return true;
}

void TStrings::Error(const String& Msg, int Data) const {
  throw EStringListError(Msg, {Data});
}

// --- TStringList ---------------------------------------------------------------------------

TStringList::~TStringList() {
  // The handlers are dropped first. Owned objects are then freed and their slots nulled.
  OnChange = nullptr;
  OnChanging = nullptr;
  if (FOwnsObjects)
    for (TItem& item : FItems) delete std::exchange(item.FObject, nullptr);
}

void TStringList::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count()) Error(QStringLiteral("List index out of bounds (%d)"), Index);
}

String TStringList::Get(int Index) const {
  CheckIndex(Index);
  return FItems[size_t(Index)].FString;
}

void TStringList::Put(int Index, const String& S) {
  // A sorted list keeps its order only through Add, so replacing text is refused. The object
  // beside the string is kept.
  if (FSorted) throw EStringListError(QStringLiteral("Operation not allowed on sorted list"));
  CheckIndex(Index);
  Changing();
  FItems[size_t(Index)].FString = S;
  Changed();
}

TObject* TStringList::GetObject(int Index) const {
  CheckIndex(Index);
  return FItems[size_t(Index)].FObject;
}

void TStringList::PutObject(int Index, TObject* AObject) {
  CheckIndex(Index);
  Changing();
  FItems[size_t(Index)].FObject = AObject;
  Changed();
}

int TStringList::Add(const String& S) {
  int index;
  if (!FSorted) {
    index = Count();
  } else if (Find(S, index)) {
    switch (FDuplicates) {
      // Returns the index of the existing string without inserting anything.
      case dupIgnore: return index;
      case dupError:
        throw EStringListError(QStringLiteral("String list does not allow duplicates"));
      case dupAccept: break;
    }
  }
  InsertItem(index, S, nullptr);
  return index;
}

void TStringList::Insert(int Index, const String& S) {
  if (FSorted) throw EStringListError(QStringLiteral("Operation not allowed on sorted list"));
  // Index may equal Count, which appends.
  if (Index < 0 || Index > Count()) Error(QStringLiteral("List index out of bounds (%d)"), Index);
  InsertItem(Index, S, nullptr);
}

void TStringList::InsertItem(int Index, const String& S, TObject* AObject) {
  Changing();
  FItems.insert(FItems.begin() + Index, TItem{S, AObject});
  Changed();
}

void TStringList::Delete(int Index) {
  CheckIndex(Index);
  Changing();
  TObject* o = FItems[size_t(Index)].FObject;
  FItems.erase(FItems.begin() + Index);
  // The object is freed after its item has left the vector and before Changed fires.
  if (FOwnsObjects) delete o;
  Changed();
}

void TStringList::Clear() {
  if (FItems.empty()) return;
  Changing();
  std::vector<TItem> old;
  // The items are swapped out first, so the list is already empty while owned objects are freed.
  // An empty list returns early and sends no notifications.
  old.swap(FItems);
  if (FOwnsObjects)
    for (TItem& item : old) delete item.FObject;
  Changed();
}

int TStringList::IndexOf(const String& S) const {
  if (!FSorted) {
    for (int i = 0; i < Count(); ++i)
      if (CompareStrings(FItems[size_t(i)].FString, S) == 0) return i;
    return -1;
  }
  int i;
  return Find(S, i) ? i : -1;
}

void TStringList::Exchange(int Index1, int Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  Changing();
  // Strings and objects swap together; no sorted check is made here.
  std::swap(FItems[size_t(Index1)], FItems[size_t(Index2)]);
  Changed();
}

bool TStringList::Find(const String& S, int& Index) const {
  int lo = 0, hi = Count() - 1;
  bool found = false;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    // Every match moves hi below mid. Searching b in a, b, b, c with dupAccept: mid 1 matches, mid
    // 0 is less, and Index ends at 1. In other modes lo jumps to the match and the loop stops at
    // once. An absent b in a, c gives false and Index 1.
    int c = CompareStrings(FItems[size_t(mid)].FString, S);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) {
        found = true;
        if (FDuplicates != dupAccept) lo = mid;
      }
    }
  }
  Index = lo;
  return found;
}

void TStringList::Sort() {
  CustomSort([](TStringList& list, int a, int b) {
    return list.CompareStrings(list.FItems[size_t(a)].FString, list.FItems[size_t(b)].FString);
  });
}

void TStringList::CustomSort(const TStringListSortCompare& Compare) {
  if (FItems.size() < 2) return;
  Changing();
  // Sort a permutation with the caller's index-based compare, then apply it.
  std::vector<int> order(FItems.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
  // Compare receives the original indices, which stay valid because FItems is untouched until the
  // permutation is applied. stable_sort keeps equal items in their old order.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return Compare(*this, a, b) < 0; });
  std::vector<TItem> sorted;
  sorted.reserve(FItems.size());
  for (int i : order) sorted.push_back(std::move(FItems[size_t(i)]));
  FItems.swap(sorted);
  Changed();
}

void TStringList::SetSorted(bool Value) {
  if (FSorted == Value) return;
  // The list is sorted before the flag is set. Turning sorting off keeps the current order.
  if (Value) Sort();
  FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
  if (FCaseSensitive == Value) return;
  FCaseSensitive = Value;
  // Order depends on case sensitivity, so a sorted list is re-sorted.
  if (FSorted) Sort();
}

int TStringList::CompareStrings(const String& A, const String& B) const {
  // Case-sensitive order is locale-aware; otherwise Qt's case-insensitive comparison is used.
  return FCaseSensitive ? AnsiCompareStr(A, B) : AnsiCompareText(A, B);
}

void TStringList::SetUpdateState(bool Updating) {
  if (Updating) Changing();
  else Changed();
}

void TStringList::Changed() {
  // Both notifications are silent while the update counter is above zero.
  if (FUpdateCount == 0 && OnChange) OnChange(this);
}

void TStringList::Changing() {
  if (FUpdateCount == 0 && OnChanging) OnChanging(this);
}
