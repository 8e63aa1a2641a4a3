/*
 * Implements TPyxObjectList. Its slots live either in the one-slot FInline array inside the object
 * or in a heap block, and after deletions at the front FList may point FHead slots into that
 * block. ResizeBlock is the only method that switches between the two kinds of storage; it first
 * calls MakeRoom so that it has the block start. Add, Insert and SetCount also call MakeRoom
 * before writing behind the last element. Each removal calls DoDelete, then frees owned elements
 * whose slot still holds them, then RemoveSlot either shifts the tail or advances the head, and
 * ShrinkAfterDelete halves the capacity.
 */
#include "containers/PyxObjectList.h"

#include <algorithm>
#include <cstring>

namespace {

// The cap is reached from Count 640 on: 2 * 640 + 1 = 1281, which becomes 1280. At Count 639 the
// step is 1279.
Integer ListGrowStep(Integer Count) { return std::min(2 * Count + 1, 1280); }

}  // namespace

TPyxObjectList::~TPyxObjectList() { TPyxObjectList::Clear(); }

void TPyxObjectList::Error(Integer Value) { throw EPyxListError(PyxListIndexMessage(), {Value}); }

void TPyxObjectList::CheckRange(Integer Index) const {
  if (Index < 0 || Index >= FCount) Error(Index);
}

void TPyxObjectList::FreeElement(Pointer Item) { delete static_cast<TObject*>(Item); }

void TPyxObjectList::Grow() { SetCapacity(FCapacity + ListGrowStep(FCount)); }

Integer TPyxObjectList::Add(Pointer Item) {
  // Add, Insert and Expand grow by the fixed step, not through the virtual Grow.
  if (FCount == FCapacity) SetCapacity(FCapacity + ListGrowStep(FCount));
  // With capacity 13, FHead 3 and FCount 10, the sum 3 + 11 = 14 exceeds 13, so the elements slide
  // back to the block start before the new slot is written.
  MakeRoom(FCount + 1);
  FList[FCount] = Item;
  return FCount++;
}

Integer TPyxObjectList::AddAndCheckDuplicates(Pointer Item) {
  // This is a linear scan, so adding n items this way costs O(n²) comparisons.
  Integer Index = IndexOf(Item);
  return Index >= 0 ? Index : Add(Item);
}

void TPyxObjectList::Insert(Integer Index, Pointer Item) {
  if (Index < 0 || Index > FCount) Error(Index);
  if (FCount == FCapacity) SetCapacity(FCapacity + ListGrowStep(FCount));
  MakeRoom(FCount + 1);
  PyxMoveSlots(FList, Index, Index + 1, FCount - Index);
  FList[Index] = Item;
  ++FCount;
}

TPyxObjectList* TPyxObjectList::Expand() {
  if (FCount == FCapacity) SetCapacity(FCapacity + ListGrowStep(FCount));
  return this;
}

Pointer TPyxObjectList::Get(Integer Index) const { return FastGet(Index); }

void TPyxObjectList::Put(Integer Index, Pointer Item) {
  CheckRange(Index);
  Pointer Old = FList[Index];
  // Nothing happens if the slot was nil or already holds Item: no notification and no free.
  if (Old && Old != Item) {
    DoDelete(Old, Index);
    // The handler may have taken the element back (slot cleared).
    if (FAutoClearObjects && Index < FCount && FList[Index] == Old) {
      FList[Index] = nullptr;
      FreeElement(Old);
    }
  }
  CheckRange(Index);  // a destructor or handler may have shortened the list
  FList[Index] = Item;
}

Pointer TPyxObjectList::First() const { return Get(0); }

// On an empty list Last returns nil, while First raises through the range check in Get(0).
Pointer TPyxObjectList::Last() const { return FCount > 0 ? Get(FCount - 1) : nullptr; }

Integer TPyxObjectList::IndexOf(Pointer Item) const {
  for (Integer I = 0; I < FCount; ++I)
    if (FList[I] == Item) return I;
  return -1;
}

Integer TPyxObjectList::IndexOfFrom(Integer StartIndex, Pointer Item) const {
  CheckRange(StartIndex);
  for (Integer I = StartIndex; I < FCount; ++I)
    if (FList[I] == Item) return I;
  return -1;
}

Integer TPyxObjectList::IndexOfBack(Integer StartIndex, Pointer Item) const {
  CheckRange(StartIndex);
  // StartIndex must name an existing element. It is not clamped.
  for (Integer I = StartIndex; I >= 0; --I)
    if (FList[I] == Item) return I;
  return -1;
}

void TPyxObjectList::DoDelete(Pointer Item, Integer Index) {
  if (!OnDelete || !Item) return;
  // Taken is passed by reference. A handler that sets it to nil vetoes freeing the element.
  Pointer Taken = Item;
  try {
    OnDelete(this, Taken);
  } catch (const Exception&) {
    // A failing handler must not stop the removal; a veto given before the
    // failure still counts.
  }
  // The slot is cleared only if Index is still inside the list after the handler ran.
  if (!Taken && Index >= 0 && Index < FCount) FList[Index] = nullptr;
}

void TPyxObjectList::ShrinkAfterDelete() {
  if (FCount < FCapacity / 2) SetCapacity(FCapacity / 2);
}

void TPyxObjectList::RemoveSlot(Integer Index) {
  if (Index == 0) {
    // Dropping the first element only moves the start of the list: a queue-like
    // use (deleting the first of many) costs nothing per element.
    ++FList;
    // FCapacity still counts from the block start. MakeRoom uses FHead to find that start again.
    ++FHead;
  } else {
    PyxMoveSlots(FList, Index + 1, Index, FCount - Index - 1);
  }
  --FCount;
  // If a shrink is needed, ResizeBlock first slides the elements back to the block start.
  ShrinkAfterDelete();
}

void TPyxObjectList::Delete(Integer Index) {
  CheckRange(Index);
  Pointer Item = FList[Index];
  if (Item) {
    DoDelete(Item, Index);
    if (FAutoClearObjects && Index < FCount && FList[Index] == Item) {
      FList[Index] = nullptr;
      FreeElement(Item);
    }
  }
  CheckRange(Index);  // a destructor may have removed entries behind our back
  RemoveSlot(Index);
}

void TPyxObjectList::DeleteRange(Integer StartIndex, Integer EndIndex) {
  CheckRange(StartIndex);
  CheckRange(EndIndex);
  if (EndIndex < StartIndex) Error(EndIndex);
  for (Integer I = EndIndex; I >= StartIndex; --I)
    if (I < FCount) DoDelete(FList[I], I);
  const Integer N = EndIndex - StartIndex + 1;
  // If a handler shortened the list, this raises after all the notifications but before any slot
  // is dropped.
  if (EndIndex >= FCount) Error(EndIndex);
  PyxMoveSlots(FList, EndIndex + 1, StartIndex, FCount - EndIndex - 1);
  FCount -= N;
  ShrinkAfterDelete();
}

Integer TPyxObjectList::Remove(Pointer Item) {
  Integer Index = IndexOf(Item);
  if (Index >= 0) {
    DoDelete(Item, Index);
    // Even when the handler vetoed and cleared the slot, that nil slot is still removed.
    if (Index < FCount) RemoveSlot(Index);
  }
  return Index;
}

void TPyxObjectList::Clear() {
  // Every handler runs before any element is freed. A vetoed element has a nil slot, so the
  // freeing pass below skips it.
  for (Integer I = FCount - 1; I >= 0; --I)
    if (I < FCount) DoDelete(FList[I], I);
  if (FAutoClearObjects) {
    for (Integer I = FCount - 1; I >= 0; --I) {
      if (I >= FCount) continue;
      Pointer Item = Get(I);
      if (!Item) continue;
      FList[I] = nullptr;
      FreeElement(Item);
    }
  }
  FCount = 0;
  // ResizeBlock(0) frees any heap block, nils the inline slot, and returns nil.
  FList = ResizeBlock(0);
  FCapacity = 0;
}

void TPyxObjectList::Pack() {
  for (Integer I = FCount - 1; I >= 0; --I)
    if (I < FCount && !FList[I]) Delete(I);
}

void TPyxObjectList::Exchange(Integer Index1, Integer Index2) {
  CheckRange(Index1);
  CheckRange(Index2);
  std::swap(FList[Index1], FList[Index2]);
}

void TPyxObjectList::Move(Integer CurIndex, Integer NewIndex) {
  if (CurIndex == NewIndex) return;
  CheckRange(CurIndex);
  CheckRange(NewIndex);
  PyxMoveSlot(FList, CurIndex, NewIndex);
}

void TPyxObjectList::MoveRange(Integer CurStart, Integer CurEnd, Integer NewStart) {
  if (CurStart == NewStart) return;
  CheckRange(CurStart);
  CheckRange(CurEnd);
  CheckRange(NewStart);
  if (NewStart >= CurStart && NewStart <= CurEnd) Error(NewStart);
  if (CurEnd < CurStart) return;  // an empty block moves nothing
  PyxMoveRangeSlots(FList, CurStart, CurEnd, NewStart);
}

void TPyxObjectList::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TPyxObjectList*>(Source);
  if (!Other) {
    // Sources that are not object lists are handed to TPersistent::Assign.
    TPersistent::Assign(Source);
    return;
  }
  if (Other == this) return;
  Clear();
  // Capacity is copied first, so SetCount only zero-fills the slots and memcpy then overwrites
  // them.
  SetCapacity(Other->FCapacity);
  SetCount(Other->FCount);
  if (FCount > 0) std::memcpy(FList, Other->FList, sizeof(Pointer) * size_t(FCount));
}

void TPyxObjectList::SetCapacity(Integer Value) {
  if (Value < FCount || Value > PyxMaxListSize) Error(Value);
  if (Value == FCapacity) return;
  FList = ResizeBlock(Value);
  FCapacity = Value;
}

void TPyxObjectList::MakeRoom(Integer Slots) {
  // The early return covers a list with no head offset, and one whose elements still fit behind
  // their current start.
  if (FHead == 0 || FHead + Slots <= FCapacity) return;
  Pointer* block = FList - FHead;
  PyxMoveSlots(block, FHead, 0, FCount);  // same block: the slots are addressed from its start
  FList = block;
  FHead = 0;
}

Pointer* TPyxObjectList::ResizeBlock(Integer NewCapacity) {
  // Whenever FHead > 0, FHead + FCapacity + 1 exceeds FCapacity, so the elements always slide back
  // here.
  MakeRoom(FCapacity + 1);  // back to the start of the block before it changes
  if (NewCapacity <= 1) {
    // At one slot the single element is kept in FInline. At zero slots the list holds no storage
    // at all and returns nil.
    Pointer first = (FList && FCapacity > 0) ? FList[0] : nullptr;
    if (FList != FInline) PyxReallocSlots(FList, FCapacity, 0);
    FInline[0] = NewCapacity == 1 ? first : nullptr;
    return NewCapacity == 1 ? FInline : nullptr;
  }
  if (FList == FInline) {
    // Leaving the inline slot always starts a fresh block, and the one inline element is carried
    // over into its first slot.
    Pointer* block = PyxReallocSlots(nullptr, 0, NewCapacity);
    block[0] = FInline[0];
    return block;
  }
  return PyxReallocSlots(FList, FCapacity, NewCapacity);
}

void TPyxObjectList::SetCount(Integer Value) {
  if (Value < 0 || Value > PyxMaxListSize) Error(Value);
  if (Value > FCapacity) SetCapacity(Value);
  MakeRoom(Value);
  // Lowering Count only moves FCount: the dropped elements are neither notified nor freed, and
  // their slots are not cleared.
  if (Value > FCount) std::memset(FList + FCount, 0, sizeof(Pointer) * size_t(Value - FCount));
  FCount = Value;
}

void TPyxObjectList::Sort(TPyxListSortCompare Compare, Pointer Cargo) {
  if (FCount <= 0) return;
  auto Cmp = [&](Pointer A, Pointer B) { return Compare(A, B, Cargo); };
  // Sort and SortC sort the same way and differ only in the comparer type: a plain function
  // pointer versus a std::function.
  PyxQuickSort<false>(FList, 0, FCount - 1, Cmp);
}

void TPyxObjectList::SortC(const TPyxListSortCompareEx& Compare, Pointer Cargo) {
  if (FCount <= 0) return;
  auto Cmp = [&](Pointer A, Pointer B) { return Compare(A, B, Cargo); };
  PyxQuickSort<false>(FList, 0, FCount - 1, Cmp);
}
