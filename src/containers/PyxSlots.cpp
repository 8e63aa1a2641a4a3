#include "containers/PyxSlots.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <memory>
#include <new>

String PyxListIndexMessage() { return QStringLiteral("List index (%d) out of bounds "); }

namespace {

// Blocks of at least this many slots live in their own memory mapping. The
// allocator would otherwise serve a growing list of a million entries from
// the heap and copy it on every step of the growth sequence; a mapping grows
// by remapping its pages, without copying. The capacity alone tells which kind
// a block is, so nothing else needs remembering.
constexpr Integer kMappedSlots = 16384;

bool IsMapped(Integer Capacity) { return Capacity >= kMappedSlots; }

size_t MappedBytes(Integer Capacity) {
  static const size_t page = size_t(sysconf(_SC_PAGESIZE));
  const size_t bytes = sizeof(Pointer) * size_t(Capacity);
  return (bytes + page - 1) / page * page;
}

Pointer* MapSlots(Integer Capacity) {
  void* block = mmap(nullptr, MappedBytes(Capacity), PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  return static_cast<Pointer*>(block);
}

Pointer* ResizeSlots(Pointer* Block, Integer OldCapacity, Integer NewCapacity) {
  if (!Block) return IsMapped(NewCapacity) ? MapSlots(NewCapacity)
                                           : static_cast<Pointer*>(std::malloc(sizeof(Pointer) * size_t(NewCapacity)));
  if (IsMapped(OldCapacity) && IsMapped(NewCapacity)) {
    void* moved = mremap(Block, MappedBytes(OldCapacity), MappedBytes(NewCapacity), MREMAP_MAYMOVE);
    if (moved == MAP_FAILED) throw std::bad_alloc();
    return static_cast<Pointer*>(moved);
  }
  if (!IsMapped(OldCapacity) && !IsMapped(NewCapacity))
    return static_cast<Pointer*>(std::realloc(Block, sizeof(Pointer) * size_t(NewCapacity)));
  // Crossing between the two kinds: copy what fits into a block of the other kind.
  Pointer* other = IsMapped(NewCapacity) ? MapSlots(NewCapacity)
                                         : static_cast<Pointer*>(std::malloc(sizeof(Pointer) * size_t(NewCapacity)));
  if (!other) return nullptr;
  std::memcpy(other, Block, sizeof(Pointer) * size_t(std::min(OldCapacity, NewCapacity)));
  if (IsMapped(OldCapacity)) munmap(Block, MappedBytes(OldCapacity));
  else std::free(Block);
  return other;
}

}  // namespace

Pointer* PyxReallocSlots(Pointer* Block, Integer OldCapacity, Integer NewCapacity) {
  if (NewCapacity <= 0) {
    if (Block && IsMapped(OldCapacity)) munmap(Block, MappedBytes(OldCapacity));
    else std::free(Block);
    return nullptr;
  }
  auto* Grown = ResizeSlots(Block, OldCapacity, NewCapacity);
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
