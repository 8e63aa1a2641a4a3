#pragma once
// TPyxObjectList: the strict pointer list behind every collection of the
// tree-grid (item children, the flat item list, cell rows, view lists).
//
// - Every index outside 0..Count-1 is an error (EPyxListError).
// - Capacity grows by min(2 * Count + 1, 1280): 1, 4, 13, 40, 121, 364, 1093,
//   2373, then +1280 each time. Delete, DeleteRange and Remove halve it once
//   when fewer than half the slots are in use.
// - With AutoClearObjects the list owns its elements, which are TObject
//   descendants: Delete, Put and Clear free the ones they drop. Remove and
//   DeleteRange never free.
// - OnDelete sees every non-nil element that leaves the list and may take it
//   back by setting Item to nil; the list then clears the slot and frees
//   nothing. Exceptions of the Exception family from the handler are swallowed.
//
// Element destructors must not throw (C++ destructors are noexcept); a slot is
// cleared before its element is freed, so a destructor that looks at the list
// no longer finds itself in it.

#include "containers/PyxSlots.h"
#include "platform/core/Object.h"

#include <functional>

VU_DECLARE_EXCEPTION(EPyxListError, Exception)

// The handler may set Item to nil to keep the element alive.
using TPyxListDeleteEvent = std::function<void(TObject* Sender, Pointer& Item)>;
using TPyxListSortCompare = Integer (*)(Pointer Item1, Pointer Item2, Pointer Cargo);
using TPyxListSortCompareEx = std::function<Integer(Pointer Item1, Pointer Item2, Pointer Cargo)>;

class TPyxObjectList : public TPersistent {
 public:
  TPyxObjectList() = default;
  // Clears through this class's Clear; a subclass that overrides Clear calls
  // its own from its destructor.
  ~TPyxObjectList() override;

  Integer Add(Pointer Item);
  Integer AddAndCheckDuplicates(Pointer Item);
  void Insert(Integer Index, Pointer Item);
  virtual Pointer Get(Integer Index) const;
  Pointer FastGet(Integer Index) const {
    CheckRange(Index);
    return FList[Index];
  }
  virtual void Put(Integer Index, Pointer Item);
  Pointer Items(Integer Index) const { return Get(Index); }
  void SetItems(Integer Index, Pointer Item) { Put(Index, Item); }
  Pointer First() const;
  Pointer Last() const;

  Integer IndexOf(Pointer Item) const;
  Integer IndexOfFrom(Integer StartIndex, Pointer Item) const;
  Integer IndexOfBack(Integer StartIndex, Pointer Item) const;

  virtual void Delete(Integer Index);
  // Notifies for EndIndex down to StartIndex and drops the range; the
  // elements are not freed even when the list owns them.
  virtual void DeleteRange(Integer StartIndex, Integer EndIndex);
  // Drops Item without freeing it; returns the index it had, or -1.
  Integer Remove(Pointer Item);
  virtual void Clear();
  void Pack();

  void Exchange(Integer Index1, Integer Index2);
  void Move(Integer CurIndex, Integer NewIndex);
  // Moves CurStart..CurEnd to sit just before the element now at NewStart. To
  // move a block to the end, raise Count by one first, pass the old Count as
  // NewStart and lower Count again afterwards.
  void MoveRange(Integer CurStart, Integer CurEnd, Integer NewStart);
  TPyxObjectList* Expand();

  // Copies the pointers of another list (not the elements: when both lists
  // own them, only one of them may keep AutoClearObjects on).
  void Assign(TPersistent* Source) override;

  void Sort(TPyxListSortCompare Compare, Pointer Cargo);
  void SortC(const TPyxListSortCompareEx& Compare, Pointer Cargo);

  void CheckRange(Integer Index) const;

  Integer Capacity() const { return FCapacity; }
  void SetCapacity(Integer Value);
  Integer Count() const { return FCount; }
  void SetCount(Integer Value);
  Pointer* List() const { return FList; }
  // How far the elements have moved from the start of their block through
  // deletions at the front. An index remembered as HintBase() + index stays
  // right across such deletions, which shift every index by one.
  Integer HintBase() const { return FHead; }
  bool AutoClearObjects() const { return FAutoClearObjects; }
  void SetAutoClearObjects(bool Value) { FAutoClearObjects = Value; }

  TPyxListDeleteEvent OnDelete;

 protected:
  virtual void Grow();
  // Runs OnDelete for a non-nil Item that sits at Index; clears that slot
  // when the handler took the element back.
  virtual void DoDelete(Pointer Item, Integer Index);
  [[noreturn]] static void Error(Integer Value);

 private:
  // Frees an owned element whose slot has already been cleared.
  static void FreeElement(Pointer Item);
  void ShrinkAfterDelete();
  void RemoveSlot(Integer Index);

  // Moves the slots to a block of NewCapacity slots. A list of one slot keeps
  // it inside the object: most children lists and cell rows hold one
  // element, and a separate allocation each would dominate a large tree.
  Pointer* ResizeBlock(Integer NewCapacity);
  // Elements may start FHead slots into the block (after deletions at the
  // front); this moves them back when Slots elements would not fit behind.
  void MakeRoom(Integer Slots);

  bool FAutoClearObjects = false;
  Integer FCapacity = 0;
  Integer FCount = 0;
  Pointer* FList = nullptr;
  Pointer FInline[1] = {nullptr};
  Integer FHead = 0;  // slots between the block's start and FList
};
