#include "containers/PyxSlots.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

String PyxListIndexMessage() { return QStringLiteral("List index (%d) out of bounds "); }

Pointer* PyxReallocSlots(Pointer* Block, Integer OldCapacity, Integer NewCapacity) {
  if (NewCapacity <= 0) {
    std::free(Block);
    return nullptr;
  }
  auto* Grown = static_cast<Pointer*>(std::realloc(Block, sizeof(Pointer) * size_t(NewCapacity)));
  if (!Grown) throw std::bad_alloc();
  if (NewCapacity > OldCapacity)
    std::memset(Grown + OldCapacity, 0, sizeof(Pointer) * size_t(NewCapacity - OldCapacity));
  return Grown;
}

void PyxMoveSlots(Pointer* Block, Integer From, Integer To, Integer Count) {
  if (Count > 0 && From != To) std::memmove(Block + To, Block + From, sizeof(Pointer) * size_t(Count));
}

void PyxMoveSlot(Pointer* Block, Integer CurIndex, Integer NewIndex) {
  Pointer Item = Block[CurIndex];
  if (CurIndex < NewIndex)
    PyxMoveSlots(Block, CurIndex + 1, CurIndex, NewIndex - CurIndex);
  else
    PyxMoveSlots(Block, NewIndex, NewIndex + 1, CurIndex - NewIndex);
  Block[NewIndex] = Item;
}

void PyxMoveRangeSlots(Pointer* Block, Integer CurStart, Integer CurEnd, Integer NewStart) {
  const Integer N = CurEnd - CurStart + 1;
  std::unique_ptr<Pointer[]> Saved(new Pointer[size_t(N)]);
  std::memcpy(Saved.get(), Block + CurStart, sizeof(Pointer) * size_t(N));
  if (NewStart < CurStart) {
    PyxMoveSlots(Block, NewStart, NewStart + N, CurStart - NewStart);
    std::memcpy(Block + NewStart, Saved.get(), sizeof(Pointer) * size_t(N));
  } else {
    PyxMoveSlots(Block, CurEnd + 1, CurStart, NewStart - CurEnd - 1);
    std::memcpy(Block + NewStart - N, Saved.get(), sizeof(Pointer) * size_t(N));
  }
}
