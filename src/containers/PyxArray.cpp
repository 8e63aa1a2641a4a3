/*
 * Implements TPyxArray over one heap block of pointer slots from PyxReallocSlots. Each removal
 * follows one order: DoDelete raises OnDelete, then the element is freed only if the array owns
 * its elements and the slot still holds it, then the index is checked again because a handler or
 * destructor may have shortened the array. Put and Move lengthen the array through SetCount, which
 * zero-fills the new slots. Delete and SetCount set the slots they give up to nil. Clear runs
 * every handler before freeing anything, then releases the whole block.
 */
#include "containers/PyxArray.h"

#include <algorithm>
#include <cstring>
#include <exception>

TPyxArray::~TPyxArray() {
  try {
    Clear();
  } catch (...) {
    // A destructor cannot report a failing OnDelete handler; Clear has
    // emptied the array all the same.
  }
}

void TPyxArray::Error(Integer Value) { throw EPyxArrayError(PyxListIndexMessage(), {Value}); }

void TPyxArray::CheckRange(Integer Index) const {
  if (Index < 0 || Index >= FCount) Error(Index);
}

void TPyxArray::Grow() {
  // Only capacities above 64 grow by a quarter, and 64 itself still gets 16. The quarter is
  // rounded down: 95 / 4 = 23, so 95 becomes 118.
  Integer Delta = FCapacity > 64 ? FCapacity / 4 : FCapacity > 8 ? 16 : 4;
  SetCapacity(FCapacity + Delta);
}

void TPyxArray::FreeSlot(Integer Index) {
  Pointer Item = FList[Index];
  FList[Index] = nullptr;
  // The cast relies on every owned element being a TObject descendant, because FreeSlot is reached
  // only when AutoClearObjects is on.
  delete static_cast<TObject*>(Item);
}

Integer TPyxArray::Add(Pointer Item) {
  if (FCount == FCapacity) Grow();
  FList[FCount] = Item;
  return FCount++;
}

void TPyxArray::Insert(Integer Index, Pointer Item) {
  // Index may equal FCount, which appends.
  if (Index < 0 || Index > FCount) Error(Index);
  if (FCount == FCapacity) Grow();
  // Grow has already made sure slot FCount exists, so shifting FCount - Index slots up by one
  // stays inside the block.
  PyxMoveSlots(FList, Index, Index + 1, FCount - Index);
  FList[Index] = Item;
  ++FCount;
}

Pointer TPyxArray::Get(Integer Index) const {
  if (Index < 0) Error(Index);
  return Index < FCount ? FList[Index] : nullptr;
}

void TPyxArray::Put(Integer Index, Pointer Item) {
  if (Index < 0) Error(Index);
  // The array is extended before Old is read, so FList[Index] is always a valid slot.
  if (Index >= FCount) SetCount(Index + 1);
  Pointer Old = FList[Index];
  // Storing the same pointer again neither notifies nor frees it.
  if (Old == Item) return;
  if (Old) {
    DoDelete(Old);
    // The element is freed only if the handler left it in place and did not shrink the array past
    // Index.
    if (FAutoClearObjects && Index < FCount && FList[Index] == Old) FreeSlot(Index);
  }
  if (Index >= FCount) SetCount(Index + 1);  // a destructor may have shortened us
  FList[Index] = Item;
}

Pointer TPyxArray::First() const {
  CheckRange(0);
  return FList[0];
}

// On an empty array this calls Get(-1), which raises instead of returning nil.
Pointer TPyxArray::Last() const { return Get(FCount - 1); }

Integer TPyxArray::IndexOf(Pointer Item) const {
  for (Integer I = 0; I < FCount; ++I)
    if (FList[I] == Item) return I;
  return -1;
}

Integer TPyxArray::IndexOfFrom(Integer StartIndex, Pointer Item) const {
  if (StartIndex < 0) Error(StartIndex);
  for (Integer I = StartIndex; I < FCount; ++I)
    if (FList[I] == Item) return I;
  return -1;
}

Integer TPyxArray::IndexOfBack(Integer StartIndex, Pointer Item) const {
  if (StartIndex < 0) Error(StartIndex);
  // A StartIndex past the end is clamped to the last element. On an empty array the loop starts at
  // -1 and the search returns -1.
  for (Integer I = std::min(StartIndex, FCount - 1); I >= 0; --I)
    if (FList[I] == Item) return I;
  return -1;
}

void TPyxArray::DoDelete(Pointer Item) {
  if (OnDelete) OnDelete(this, Item);
}

void TPyxArray::Delete(Integer Index) {
  CheckRange(Index);
  // Nil slots are removed without notification.
  if (Pointer Item = FList[Index]) {
    DoDelete(Item);
    if (FAutoClearObjects && Index < FCount && FList[Index] == Item) FreeSlot(Index);
  }
  CheckRange(Index);  // a destructor may have removed entries behind our back
  --FCount;
  PyxMoveSlots(FList, Index + 1, Index, FCount - Index);
  // The vacated last slot is set to nil, so unused slots stay nil.
  FList[FCount] = nullptr;
  // Capacity 28 with FCount dropping to 13 gives 13 < 14, so capacity becomes 14. The new capacity
  // is never below FCount.
  if (FCount < FCapacity / 2) SetCapacity(FCapacity / 2);
}

Integer TPyxArray::Remove(Pointer Item) {
  Integer Index = IndexOf(Item);
  // This goes through Delete, so Remove both notifies and, when the array owns its elements,
  // frees.
  if (Index >= 0) Delete(Index);
  return Index;
}

void TPyxArray::Clear() {
  std::exception_ptr HandlerFailure;
  if (OnDelete) {
    for (Integer I = 0; I < FCount; ++I) {
      if (!FList[I]) continue;
      try {
        DoDelete(FList[I]);
      } catch (...) {
        // Only the first failure is kept; the remaining handlers still run for their elements.
        if (!HandlerFailure) HandlerFailure = std::current_exception();
      }
    }
  }
  // Freeing waits until every handler has run, so no handler is given an element that was already
  // freed.
  if (FAutoClearObjects)
    for (Integer I = 0; I < FCount; ++I)
      if (FList[I]) FreeSlot(I);
  FCount = 0;
  // Releasing to zero slots leaves FList as whatever PyxReallocSlots returns for an empty block.
  FList = PyxReallocSlots(FList, FCapacity, 0);
  FCapacity = 0;
  if (HandlerFailure) std::rethrow_exception(HandlerFailure);
}

void TPyxArray::Pack() {
  for (Integer I = FCount - 1; I >= 0; --I)
    if (I < FCount && !FList[I]) Delete(I);
}

void TPyxArray::Exchange(Integer Index1, Integer Index2) {
  CheckRange(Index1);
  CheckRange(Index2);
  std::swap(FList[Index1], FList[Index2]);
}

void TPyxArray::Move(Integer CurIndex, Integer NewIndex) {
  if (CurIndex == NewIndex) return;
  if (NewIndex < 0) Error(NewIndex);
  CheckRange(CurIndex);
  if (NewIndex >= FCount) SetCount(NewIndex + 1);
  PyxMoveSlot(FList, CurIndex, NewIndex);
}

void TPyxArray::MoveRange(Integer CurStart, Integer CurEnd, Integer NewStart) {
  if (CurStart == NewStart) return;
  CheckRange(CurStart);
  CheckRange(CurEnd);
  CheckRange(NewStart);
  // A target inside the source block is rejected, because the block cannot move into itself.
  if (NewStart >= CurStart && NewStart <= CurEnd) Error(NewStart);
  if (CurEnd < CurStart) return;  // an empty block moves nothing
  PyxMoveRangeSlots(FList, CurStart, CurEnd, NewStart);
}

TPyxArray* TPyxArray::Expand() {
  if (FCount == FCapacity) Grow();
  return this;
}

void TPyxArray::Assign(const TPyxArray* AList) {
  if (AList == this) return;
  Clear();
  if (!AList) return;
  // Capacity is copied first so that SetCount does not reallocate. SetCount zero-fills the slots,
  // then memcpy overwrites them with the source pointers.
  SetCapacity(AList->FCapacity);
  SetCount(AList->FCount);
  if (FCount > 0) std::memcpy(FList, AList->FList, sizeof(Pointer) * size_t(FCount));
}

void TPyxArray::SetCapacity(Integer Value) {
  // Capacity can never drop below Count or exceed PyxMaxListSize.
  if (Value < FCount || Value > PyxMaxListSize) Error(Value);
  if (Value == FCapacity) return;
  FList = PyxReallocSlots(FList, FCapacity, Value);
  FCapacity = Value;
}

void TPyxArray::SetCount(Integer Value) {
  if (Value < 0 || Value > PyxMaxListSize) Error(Value);
  if (Value > FCapacity) SetCapacity(Value);
  if (Value > FCount) std::memset(FList + FCount, 0, sizeof(Pointer) * size_t(Value - FCount));
  // Slots given up keep the "unused slots are nil" rule.
  if (Value < FCount) std::memset(FList + Value, 0, sizeof(Pointer) * size_t(FCount - Value));
  FCount = Value;
}

void TPyxArray::Sort(TPyxArraySortCompare Compare, Pointer Cargo) {
  if (!FList || FCount <= 0) return;
  auto Cmp = [&](Pointer A, Pointer B) { return Compare(A, B, Cargo); };
  PyxQuickSort<true>(FList, 0, FCount - 1, Cmp);
}
