#include "containers/PyxPool.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <new>

namespace {

constexpr std::size_t kSlabBytes = std::size_t(2) << 20;
constexpr std::size_t kGranule = 16;  // also the alignment of every object
constexpr int kClasses = int(PyxPoolMaxObject / kGranule);

// The head of a slab; the objects follow it in the same 2 MB block, so an
// object finds its slab by rounding its address down.
struct TSlab {
  TSlab* Next = nullptr;  // among the slabs of its class that have room
  TSlab* Prev = nullptr;
  void* FreeList = nullptr;
  char* Bump = nullptr;  // start of the part never handed out
  char* End = nullptr;
  std::size_t ObjectSize = 0;
  int Class = 0;
  int Live = 0;
  bool Listed = false;
};

struct TSizeClass {
  TSlab* WithRoom = nullptr;
  int EmptySlabs = 0;  // at most one is kept, so that add-delete-add at a
                       // slab boundary does not map and unmap every time
};

TSizeClass gClasses[kClasses + 1];
// A ticket lock: threads are served in the order they asked, so a batch that
// lets go and asks again lets every thread already waiting in first.
std::atomic<unsigned> gNextTicket{0};
std::atomic<unsigned> gServing{0};
std::size_t gLive = 0;
std::size_t gSlabs = 0;

// Emptied slabs beyond each class's spare wait for any class. The first ones
// keep their pages as they are, as the C library keeps the memory of freed
// blocks (a cleared tree of a million Qt items stays resident whole), so a
// tree cleared and filled again neither pays for handing pages back nor for
// faulting them in anew; further ones hand their pages back lazily (the
// system takes them only when it needs memory); past the cap they are
// unmapped.
constexpr int kKeptSlabsCap = 128;     // 256 MB kept as is
constexpr int kCachedSlabsCap = 256;  // all cached slabs together
TSlab* gKept = nullptr;
TSlab* gCached = nullptr;
int gKeptCount = 0;
int gCachedCount = 0;

void Acquire() {
  const unsigned ticket = gNextTicket.fetch_add(1, std::memory_order_relaxed);
  while (gServing.load(std::memory_order_acquire) != ticket) {
  }
}

void Release() { gServing.fetch_add(1, std::memory_order_release); }

// Batches open on this thread, and operations done under them since the lock
// was last taken.
thread_local int tBatchDepth = 0;
thread_local int tBatchOps = 0;
constexpr int kOpsPerBatchHold = 4096;

class TPoolLock {
 public:
  TPoolLock() {
    if (tBatchDepth == 0) {
      Acquire();
    } else if (++tBatchOps == kOpsPerBatchHold) {
      tBatchOps = 0;
      Release();
      Acquire();
    }
  }
  ~TPoolLock() {
    if (tBatchDepth == 0) Release();
  }
};

constexpr std::size_t RoundUp(std::size_t N, std::size_t To) { return (N + To - 1) / To * To; }

TSlab* SlabOf(void* Block) {
  return reinterpret_cast<TSlab*>(reinterpret_cast<std::uintptr_t>(Block) & ~(kSlabBytes - 1));
}

void Link(TSizeClass& C, TSlab* S) {
  S->Prev = nullptr;
  S->Next = C.WithRoom;
  if (C.WithRoom) C.WithRoom->Prev = S;
  C.WithRoom = S;
  S->Listed = true;
}

void Unlink(TSizeClass& C, TSlab* S) {
  if (S->Prev) S->Prev->Next = S->Next;
  else C.WithRoom = S->Next;
  if (S->Next) S->Next->Prev = S->Prev;
  S->Next = S->Prev = nullptr;
  S->Listed = false;
}

bool HasRoom(const TSlab* S) { return S->FreeList || S->Bump + S->ObjectSize <= S->End; }

void Reset(TSlab* S, int Class) {
  S->ObjectSize = std::size_t(Class) * kGranule;
  S->Class = Class;
  S->FreeList = nullptr;
  S->Bump = reinterpret_cast<char*>(S) + RoundUp(sizeof(TSlab), kGranule);
  S->End = reinterpret_cast<char*>(S) + kSlabBytes;
}

TSlab* MapSlab(int Class) {
  // Twice the size, then the unaligned ends are given back.
  void* raw = mmap(nullptr, 2 * kSlabBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto base = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t start = (base + kSlabBytes - 1) & ~(kSlabBytes - 1);
  const std::size_t head = start - base;
  if (head) munmap(raw, head);
  if (kSlabBytes - head) munmap(reinterpret_cast<char*>(start) + kSlabBytes, kSlabBytes - head);
  // One call faults in the whole slab: far cheaper than a fault per page as
  // the objects are handed out.
  madvise(reinterpret_cast<void*>(start), kSlabBytes, MADV_POPULATE_WRITE);
  auto* slab = new (reinterpret_cast<void*>(start)) TSlab;
  Reset(slab, Class);
  ++gSlabs;
  return slab;
}

TSlab* Pop(TSlab*& List, int& Count) {
  TSlab* slab = List;
  List = slab->Next;
  --Count;
  slab->Next = slab->Prev = nullptr;
  return slab;
}

void Push(TSlab*& List, int& Count, TSlab* S) {
  S->Next = List;
  List = S;
  ++Count;
}

TSlab* TakeSlab(int Class) {
  TSlab* slab;
  if (gKept) slab = Pop(gKept, gKeptCount);  // pages still in place: the cheapest
  else if (gCached) slab = Pop(gCached, gCachedCount);
  else return MapSlab(Class);
  Reset(slab, Class);
  return slab;
}

void ReleaseSlab(TSlab* S) {
  if (gKeptCount < kKeptSlabsCap) {
    Push(gKept, gKeptCount, S);
    return;
  }
  if (gKeptCount + gCachedCount >= kCachedSlabsCap) {
    --gSlabs;
    munmap(S, kSlabBytes);
    return;
  }
  // The head must stay readable: only the pages after it are given back.
  static const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
  madvise(reinterpret_cast<char*>(S) + page, kSlabBytes - page, MADV_FREE);
  Push(gCached, gCachedCount, S);
}

}  // namespace

void* PyxPoolAlloc(std::size_t Size) {
  if (Size == 0 || Size > PyxPoolMaxObject) return ::operator new(Size);
  const int cls = int(RoundUp(Size, kGranule) / kGranule);
  TPoolLock lock;
  TSizeClass& c = gClasses[cls];
  TSlab* slab = c.WithRoom;
  if (!slab) {
    slab = TakeSlab(cls);
    Link(c, slab);
    ++c.EmptySlabs;
  }
  if (slab->Live == 0) --c.EmptySlabs;
  void* block;
  if (slab->FreeList) {
    block = slab->FreeList;
    slab->FreeList = *static_cast<void**>(block);
  } else {
    block = slab->Bump;
    slab->Bump += slab->ObjectSize;
  }
  ++slab->Live;
  ++gLive;
  if (!HasRoom(slab)) Unlink(c, slab);
  return block;
}

void PyxPoolFree(void* Block, std::size_t Size) noexcept {
  if (!Block) return;
  if (Size == 0 || Size > PyxPoolMaxObject) {
    ::operator delete(Block);
    return;
  }
  TPoolLock lock;
  TSlab* slab = SlabOf(Block);
  TSizeClass& c = gClasses[slab->Class];
  *static_cast<void**>(Block) = slab->FreeList;
  slab->FreeList = Block;
  --slab->Live;
  --gLive;
  if (!slab->Listed) Link(c, slab);
  if (slab->Live > 0) return;
  if (c.EmptySlabs > 0) {
    Unlink(c, slab);
    ReleaseSlab(slab);
    return;
  }
  // Kept for the next objects of this size: handed out from its start again.
  ++c.EmptySlabs;
  Reset(slab, slab->Class);
}

std::size_t PyxPoolLiveObjects() {
  TPoolLock lock;
  return gLive;
}

std::size_t PyxPoolMappedSlabs() {
  TPoolLock lock;
  return gSlabs;
}

TPyxPoolBatch::TPyxPoolBatch() {
  if (tBatchDepth++ == 0) {
    Acquire();
    tBatchOps = 0;
  }
}

TPyxPoolBatch::~TPyxPoolBatch() {
  if (--tBatchDepth == 0) Release();
}

void PyxPoolTrim() {
  TPoolLock lock;
  for (TSlab** list : {&gKept, &gCached}) {
    while (*list) {
      TSlab* slab = *list;
      *list = slab->Next;
      --gSlabs;
      munmap(slab, kSlabBytes);
    }
  }
  gKeptCount = gCachedCount = 0;
}
