#include "containers/PyxPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace {

// Blocks are aligned, distinct and writable to their full size, and freed
// blocks are reused; a few thousand blocks of mixed sizes through the pool
// keep its live count exact.
TEST(PyxPool, BlocksAreAlignedDistinctAndCounted) {
  const std::size_t before = PyxPoolLiveObjects();
  std::vector<std::pair<void*, std::size_t>> blocks;
  std::set<void*> seen;
  for (int i = 0; i < 3000; ++i) {
    const std::size_t size = std::size_t(8 + (i % 7) * 40);
    void* block = PyxPoolAlloc(size);
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u);
    ASSERT_TRUE(seen.insert(block).second);
    std::memset(block, i & 0xFF, size);
    blocks.push_back({block, size});
  }
  EXPECT_EQ(PyxPoolLiveObjects(), before + 3000);
  for (int i = 0; i < 3000; ++i) {
    auto* bytes = static_cast<unsigned char*>(blocks[size_t(i)].first);
    // The last byte of each block is still its own: nothing overlapped.
    ASSERT_EQ(bytes[blocks[size_t(i)].second - 1], i & 0xFF) << i;
  }
  void* reused = blocks.back().first;
  PyxPoolFree(blocks.back().first, blocks.back().second);
  blocks.pop_back();
  EXPECT_EQ(PyxPoolAlloc(8 + (2999 % 7) * 40), reused);
  blocks.push_back({reused, 8 + (2999 % 7) * 40});
  for (auto [block, size] : blocks) PyxPoolFree(block, size);
  EXPECT_EQ(PyxPoolLiveObjects(), before);
}

// Emptied slabs do not pile up as mappings beyond the spare each size keeps
// and the cache of lazily freed ones; sizes beyond the pool's go elsewhere.
TEST(PyxPool, EmptySlabsAreRecycledAndLargeBlocksPassThrough) {
  std::vector<void*> blocks;
  std::size_t mapped = 0;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 40000; ++i) blocks.push_back(PyxPoolAlloc(256));
    if (round == 0) mapped = PyxPoolMappedSlabs();
    EXPECT_EQ(PyxPoolMappedSlabs(), mapped) << "round " << round << " reuses the emptied slabs";
    for (void* block : blocks) PyxPoolFree(block, 256);
    blocks.clear();
  }
  // Trimming gives the kept slabs back; each size keeps only its spare.
  PyxPoolTrim();
  EXPECT_LT(PyxPoolMappedSlabs(), mapped);
  const std::size_t live = PyxPoolLiveObjects();
  void* big = PyxPoolAlloc(PyxPoolMaxObject + 1);
  EXPECT_EQ(PyxPoolLiveObjects(), live);
  PyxPoolFree(big, PyxPoolMaxObject + 1);
}

// A batch holds the lock for its thread and batches nest; a thread that asks
// meanwhile is served once the batch lets go.
TEST(PyxPool, BatchesNestAndOtherThreadsGetTheirTurn) {
  const std::size_t live = PyxPoolLiveObjects();
  std::vector<void*> mine;
  void* theirs = nullptr;
  std::thread other;
  {
    TPyxPoolBatch outer;
    other = std::thread([&] {
      theirs = PyxPoolAlloc(64);
      PyxPoolFree(theirs, 64);
    });
    {
      TPyxPoolBatch inner;
      for (int i = 0; i < 10000; ++i) mine.push_back(PyxPoolAlloc(48));
    }
    for (void* block : mine) PyxPoolFree(block, 48);
  }
  other.join();
  EXPECT_NE(theirs, nullptr);
  EXPECT_EQ(PyxPoolLiveObjects(), live);
}

}  // namespace
