#pragma once
// What the object list and the array share: the size limit, the range error,
// block moves of pointer slots, and the quicksort scheme both containers use.
//
// The slot block is a plain array of Pointer so that shifting the tail is one
// memmove, whatever the element; it is only ever resized and freed through
// PyxReallocSlots, which picks the allocation by capacity.

#include "platform/core/Exceptions.h"
#include "platform/core/Types.h"

#include <utility>

// Largest Count and Capacity either container accepts.
inline constexpr Integer PyxMaxListSize = 134217727;

// The one range message of both containers; the trailing blank is part of it.
String PyxListIndexMessage();

// Reallocates Block from OldCapacity to NewCapacity slots; slots beyond the
// old capacity are set to nil. A NewCapacity of 0 frees the block.
Pointer* PyxReallocSlots(Pointer* Block, Integer OldCapacity, Integer NewCapacity);

// Moves Count slots starting at From to start at To (ranges may overlap).
void PyxMoveSlots(Pointer* Block, Integer From, Integer To, Integer Count);

// Takes the slot at CurIndex out and puts it back so that it ends at NewIndex.
void PyxMoveSlot(Pointer* Block, Integer CurIndex, Integer NewIndex);

// Moves the slots CurStart..CurEnd so that they end up just before the slot
// that was at NewStart. The caller has validated all three indexes and that
// NewStart lies outside CurStart..CurEnd.
void PyxMoveRangeSlots(Pointer* Block, Integer CurStart, Integer CurEnd, Integer NewStart);

// Quicksort over Block[L..R] with the middle element as pivot (taken by value
// at the start of each partition pass).
//
// KeepEquals selects the array's variant: a pair of elements that both compare
// equal to the pivot is not swapped, so a block of equal elements stays put.
//
// The smaller side of each partition is sorted recursively and the larger one
// by the loop, so the stack depth stays O(log n) whatever the input. Each part
// is partitioned exactly as a plain "recurse left, loop right" version would,
// so the order produced for a given input is the same. The scans also stop at
// the ends of the range: a consistent comparison never gets there, and an
// inconsistent one (cmp(x, x) != 0) must not walk off the block.
template <bool KeepEquals, typename Compare>
void PyxQuickSort(Pointer* Block, Integer L, Integer R, Compare& Cmp) {
  while (L < R) {
    Integer I = L;
    Integer J = R;
    const Pointer Pivot = Block[L + (R - L) / 2];
    do {
      Integer CI = Cmp(Block[I], Pivot);
      Integer CJ = 0;
      if constexpr (KeepEquals) CJ = Cmp(Block[J], Pivot);
      while (CI < 0 && I < R) CI = Cmp(Block[++I], Pivot);
      if constexpr (!KeepEquals) CJ = Cmp(Block[J], Pivot);
      while (CJ > 0 && J > L) CJ = Cmp(Block[--J], Pivot);
      if (CI < 0 || CJ > 0) {
        // Only an inconsistent comparison gets here: one scan ran off its end.
        if (CI < 0) ++I;
        if (CJ > 0) --J;
      }
      if (I <= J) {
        if (I != J && (!KeepEquals || CI != 0 || CJ != 0)) std::swap(Block[I], Block[J]);
        ++I;
        --J;
      }
    } while (I <= J);
    // No progress is possible only with an inconsistent comparison; drop the
    // stuck end so the loop always terminates.
    if (J < L && I == L) I = L + 1;
    if (I > R && J == R) J = R - 1;
    if (J - L < R - I) {
      if (L < J) PyxQuickSort<KeepEquals>(Block, L, J, Cmp);
      L = I;
    } else {
      if (I < R) PyxQuickSort<KeepEquals>(Block, I, R, Cmp);
      R = J;
    }
  }
}
