#pragma once
// Storage for the many small objects a large tree is made of.
//
// A tree of a million items asks the general allocator for a million blocks
// of the same size and gives them back one by one. The pool serves such sizes
// from 2 MB slabs instead: one block costs no header, a fresh slab is faulted
// in as one large page where the system allows it, and freeing is a push on
// the slab's own free list. A slab whose objects are all gone stays as its
// size's spare; further empty slabs wait for any size, the first few with
// their pages in place, the next ones giving their pages back to the system
// lazily, up to a cap beyond which they are unmapped.
//
// Classes opt in with PYX_POOLED_ALLOCATION; derived classes of another size
// land in another size class, sizes above the largest class go to the general
// allocator. The pool is safe to use from any thread.

#include <cstddef>

// Largest object size the pool serves itself.
inline constexpr std::size_t PyxPoolMaxObject = 1024;

void* PyxPoolAlloc(std::size_t Size);
void PyxPoolFree(void* Block, std::size_t Size) noexcept;

// Holds the pool's lock across many allocations and frees on this thread (a
// clear of a million items would otherwise pay an atomic exchange per item).
// The lock is let go and taken again every few thousand operations so that
// other threads are not kept waiting long.
class TPyxPoolBatch {
 public:
  TPyxPoolBatch();
  ~TPyxPoolBatch();
  TPyxPoolBatch(const TPyxPoolBatch&) = delete;
  TPyxPoolBatch& operator=(const TPyxPoolBatch&) = delete;
};

// Unmaps every emptied slab the pool keeps for later (as malloc_trim gives
// back what the C library keeps); for applications that know they are done
// with a large tree, and for benchmarks that compare allocation from scratch.
void PyxPoolTrim();

// Live objects and mapped slabs of the pool, for tests and benchmarks.
std::size_t PyxPoolLiveObjects();
std::size_t PyxPoolMappedSlabs();

#define PYX_POOLED_ALLOCATION                                                        \
  static void* operator new(std::size_t Size) { return PyxPoolAlloc(Size); }        \
  static void operator delete(void* Block, std::size_t Size) noexcept {             \
    PyxPoolFree(Block, Size);                                                        \
  }
