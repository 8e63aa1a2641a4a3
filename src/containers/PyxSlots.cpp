#include "containers/PyxSlots.h"

#include "containers/PyxPool.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <memory>
#include <new>

String PyxListIndexMessage() { return QStringLiteral("List index (%d) out of bounds "); }

namespace {

// Where a block of a given capacity lives; the capacity alone tells, so
// nothing else needs remembering.
// - Small blocks (most children lists and cell rows) come from the object
//   pool: a tree with many parents would otherwise keep the general
//   allocator sorting and merging small free chunks through every clear.
// - Blocks of at least kMappedSlots live in their own memory mapping: the
//   allocator would serve a growing list of a million entries from the heap
//   and copy it on every step of the growth sequence, while a mapping grows
//   by remapping its pages, without copying.
// - Everything between comes from the general allocator.
enum class TBlockKind { Pooled, Heap, Mapped };

constexpr Integer kMappedSlots = 16384;

TBlockKind KindOf(Integer Capacity) {
  if (sizeof(Pointer) * size_t(Capacity) <= PyxPoolMaxObject) return TBlockKind::Pooled;
  return Capacity >= kMappedSlots ? TBlockKind::Mapped : TBlockKind::Heap;
}

size_t Bytes(Integer Capacity) { return sizeof(Pointer) * size_t(Capacity); }

size_t MappedBytes(Integer Capacity) {
  static const size_t page = size_t(sysconf(_SC_PAGESIZE));
  return (Bytes(Capacity) + page - 1) / page * page;
}

Pointer* Allocate(Integer Capacity) {
  void* block = nullptr;
  switch (KindOf(Capacity)) {
    case TBlockKind::Pooled:
      block = PyxPoolAlloc(Bytes(Capacity));
      break;
    case TBlockKind::Heap:
      block = std::malloc(Bytes(Capacity));
      if (!block) throw std::bad_alloc();
      break;
    case TBlockKind::Mapped:
      block = mmap(nullptr, MappedBytes(Capacity), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                   -1, 0);
      if (block == MAP_FAILED) throw std::bad_alloc();
      break;
  }
  return static_cast<Pointer*>(block);
}

void Release(Pointer* Block, Integer Capacity) {
  if (!Block) return;
  switch (KindOf(Capacity)) {
    case TBlockKind::Pooled:
      PyxPoolFree(Block, Bytes(Capacity));
      break;
    case TBlockKind::Heap:
      std::free(Block);
      break;
    case TBlockKind::Mapped:
      munmap(Block, MappedBytes(Capacity));
      break;
  }
}

Pointer* ResizeSlots(Pointer* Block, Integer OldCapacity, Integer NewCapacity) {
  if (!Block) return Allocate(NewCapacity);
  const TBlockKind kind = KindOf(OldCapacity);
  if (kind == KindOf(NewCapacity)) {
    if (kind == TBlockKind::Heap) {
      auto* grown = static_cast<Pointer*>(std::realloc(Block, Bytes(NewCapacity)));
      if (!grown) throw std::bad_alloc();
      return grown;
    }
    if (kind == TBlockKind::Mapped) {
      void* moved = mremap(Block, MappedBytes(OldCapacity), MappedBytes(NewCapacity), MREMAP_MAYMOVE);
      if (moved == MAP_FAILED) throw std::bad_alloc();
      return static_cast<Pointer*>(moved);
    }
  }
  // Another pool size or another kind: copy what fits into a new block.
  Pointer* other = Allocate(NewCapacity);
  std::memcpy(other, Block, Bytes(std::min(OldCapacity, NewCapacity)));
  Release(Block, OldCapacity);
  return other;
}

}  // namespace

Pointer* PyxReallocSlots(Pointer* Block, Integer OldCapacity, Integer NewCapacity) {
  if (NewCapacity <= 0) {
    Release(Block, OldCapacity);
    return nullptr;
  }
  auto* Grown = ResizeSlots(Block, OldCapacity, NewCapacity);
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
