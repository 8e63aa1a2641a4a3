#pragma once
// TPyxArray: a sparse pointer array. Reading past the end yields nil and
// writing past the end extends the array with nil slots; negative indexes are
// errors (EPyxArrayError).
//
// - Capacity grows by 4 up to 8 slots, by 16 up to 64, then by a quarter:
//   4, 8, 12, 28, 44, 60, 76, 95, 118, 147, ... Delete halves it once when
//   fewer than half the slots are in use. Unused slots are always nil.
// - With AutoClearObjects the array owns its elements (TObject descendants):
//   Delete, Remove, Put and Clear free the ones they drop.
// - OnDelete is a notification only; exceptions from it pass through, except
//   that Clear still empties the array before passing on the first one.
//
// Element destructors must not throw (C++ destructors are noexcept); a slot is
// cleared before its element is freed.

#include "containers/PyxSlots.h"
#include "platform/core/Object.h"

#include <functional>

VU_DECLARE_EXCEPTION(EPyxArrayError, Exception)

using TPyxArrayDeleteEvent = std::function<void(TObject* Sender, Pointer Item)>;
using TPyxArraySortCompare = Integer (*)(Pointer Item1, Pointer Item2, Pointer Cargo);

class TPyxArray : public TObject {
 public:
  TPyxArray() = default;
  ~TPyxArray() override;

  Integer Add(Pointer Item);
  void Insert(Integer Index, Pointer Item);
  // nil for an index at or past Count.
  virtual Pointer Get(Integer Index) const;
  // An index at or past Count first extends the array to Index + 1.
  virtual void Put(Integer Index, Pointer Item);
  Pointer Items(Integer Index) const { return Get(Index); }
  void SetItems(Integer Index, Pointer Item) { Put(Index, Item); }
  Pointer First() const;
  Pointer Last() const;

  Integer IndexOf(Pointer Item) const;
  Integer IndexOfFrom(Integer StartIndex, Pointer Item) const;
  Integer IndexOfBack(Integer StartIndex, Pointer Item) const;

  virtual void Delete(Integer Index);
  // Deletes (and, when owning, frees) Item; returns the index it had, or -1.
  Integer Remove(Pointer Item);
  void Clear();
  void Pack();

  void Exchange(Integer Index1, Integer Index2);
  // A NewIndex at or past Count extends the array to NewIndex + 1 first.
  // CurIndex must name an existing element; it is checked before anything
  // changes.
  void Move(Integer CurIndex, Integer NewIndex);
  void MoveRange(Integer CurStart, Integer CurEnd, Integer NewStart);
  TPyxArray* Expand();

  // Copies the pointers of AList (not the elements).
  void Assign(const TPyxArray* AList);

  // Elements that compare equal to the pivot on both sides are never swapped.
  void Sort(TPyxArraySortCompare Compare, Pointer Cargo);

  void CheckRange(Integer Index) const;

  Integer Capacity() const { return FCapacity; }
  void SetCapacity(Integer Value);
  Integer Count() const { return FCount; }
  void SetCount(Integer Value);
  Pointer* List() const { return FList; }
  bool AutoClearObjects() const { return FAutoClearObjects; }
  void SetAutoClearObjects(bool Value) { FAutoClearObjects = Value; }

  TPyxArrayDeleteEvent OnDelete;

 protected:
  virtual void Grow();
  virtual void DoDelete(Pointer Item);
  [[noreturn]] static void Error(Integer Value);

 private:
  // Clears the slot at Index, then frees the element that was in it.
  void FreeSlot(Integer Index);

  Pointer* FList = nullptr;
  Integer FCount = 0;
  Integer FCapacity = 0;
  bool FAutoClearObjects = false;
};
