/*
 * Declares the abstract string list and its vector-backed implementation. A subclass of TStrings
 * supplies Count, Get, Insert, Delete and Clear, while the object accessors default to storing
 * nothing. TStringList overrides those primitives and the searches, and adds sorting, duplicate
 * control, case sensitivity, object ownership and change events.
 */
#pragma once
// TStrings and TStringList: lists of strings with an object beside each.

#include "platform/core/Object.h"

#include <QStringList>
#include <functional>
#include <vector>

class TStream;

// Sets how a sorted list's Add treats a string it already holds: return the existing index, insert
// another copy, or raise EStringListError.
enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStrings : public TPersistent {
 public:
  virtual int Count() const = 0;
  virtual String Get(int Index) const = 0;
  virtual void Put(int Index, const String& S);
  // The base versions store nothing: GetObject returns null and PutObject drops the pointer.
  virtual TObject* GetObject(int Index) const;
  virtual void PutObject(int Index, TObject* AObject);
  virtual void Insert(int Index, const String& S) = 0;
  virtual void Delete(int Index) = 0;
  virtual void Clear() = 0;

  String Strings(int Index) const { return Get(Index); }
  TObject* Objects(int Index) const { return GetObject(Index); }
  // Virtual so that a sorted list can choose the position; the result is the index where the
  // string ended up.
  virtual int Add(const String& S);
  int AddObject(const String& S, TObject* AObject);
  void InsertObject(int Index, const String& S, TObject* AObject);
  void AddStrings(const TStrings& Source);
  void Append(const String& S) { Add(S); }
  // The base search ignores case, while TStringList uses its own comparison.
  virtual int IndexOf(const String& S) const;
  int IndexOfName(const String& Name) const;
  int IndexOfObject(TObject* AObject) const;
  virtual void Exchange(int Index1, int Index2);
  virtual void Move(int CurIndex, int NewIndex);

  // "Name=Value" lines.
  String Names(int Index) const;
  String ValueFromIndex(int Index) const;
  String Values(const String& Name) const;
  void SetValue(const String& Name, const String& Value);

  // The lines joined with sLineBreak, each line followed by one.
  virtual String Text() const;
  // Splits at CR, LF or CR LF.
  virtual void SetText(const String& Value);
  // Comma-separated, with quotes around items holding blanks, commas or quotes.
  String CommaText() const;
  void SetCommaText(const String& Value);
  QStringList ToStringList() const;

  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

  // UTF-8 text (a UTF-8 or UTF-16 byte-order mark is honoured when loading).
  void LoadFromStream(TStream& Stream);
  void SaveToStream(TStream& Stream) const;
  void LoadFromFile(const String& FileName);
  void SaveToFile(const String& FileName) const;

  void Assign(TPersistent* Source) override;
  bool Equals(const TStrings& Other) const;

 protected:
  // Called by the outermost BeginUpdate and the last EndUpdate; the base version does nothing.
  virtual void SetUpdateState(bool Updating) {}
  [[noreturn]] void Error(const String& Msg, int Data) const;
  int FUpdateCount = 0;
};

class TStringList;
using TStringListSortCompare = std::function<int(TStringList& List, int Index1, int Index2)>;

class TStringList : public TStrings {
 public:
  TStringList() = default;
  ~TStringList() override;

  int Count() const override { return int(FItems.size()); }
  String Get(int Index) const override;
  void Put(int Index, const String& S) override;
  TObject* GetObject(int Index) const override;
  void PutObject(int Index, TObject* AObject) override;
  int Add(const String& S) override;
  void Insert(int Index, const String& S) override;
  void Delete(int Index) override;
  void Clear() override;
  int IndexOf(const String& S) const override;
  void Exchange(int Index1, int Index2) override;

  // Binary search in a sorted list; Index is the match or the insertion point.
  bool Find(const String& S, int& Index) const;
  // Orders the items by CompareStrings through CustomSort.
  virtual void Sort();
  void CustomSort(const TStringListSortCompare& Compare);

  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool Value);
  // When owning, Delete, Clear and the destructor free the objects.
  bool OwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }

  // Fired after and before each change, except while an update is running.
  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  void SetUpdateState(bool Updating) override;
  virtual void Changed();
  virtual void Changing();
  int CompareStrings(const String& A, const String& B) const;

 private:
  struct TItem {
    String FString;
    TObject* FObject = nullptr;
  };
  void InsertItem(int Index, const String& S, TObject* AObject);
  void CheckIndex(int Index) const;

  // String/object pairs in list order. While FSorted is set, the strings stay ordered by
  // CompareStrings.
  std::vector<TItem> FItems;
  bool FSorted = false;
  // Defaults to dupIgnore, so adding an existing string to a sorted list returns the old index.
  TDuplicates FDuplicates = dupIgnore;
  bool FCaseSensitive = false;
  bool FOwnsObjects = false;
};
