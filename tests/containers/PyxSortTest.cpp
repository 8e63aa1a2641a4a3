// Sorting of both containers: correct order, the same order as the plain
// recursive scheme they were designed with, bounded stack depth on hostile
// input, and no swaps of equal elements in the array.
#include "containers/PyxArray.h"
#include "containers/PyxObjectList.h"
#include "containers/ContainerTestSupport.h"

#include <algorithm>
#include <random>

namespace {

struct TKeyed {
  int Key;
};

Integer CompareKeyed(Pointer A, Pointer B, Pointer) {
  int KA = static_cast<TKeyed*>(A)->Key, KB = static_cast<TKeyed*>(B)->Key;
  return KA < KB ? -1 : KA > KB ? 1 : 0;
}

// The scheme as first written: partition, recurse into the left part, loop on
// the right one. The containers must produce exactly this order.
template <bool KeepEquals>
void ReferenceSort(std::vector<Pointer>& V, int L, int R) {
  int I, J;
  do {
    I = L;
    J = R;
    Pointer Pivot = V[(L + R) / 2];
    do {
      int CI = CompareKeyed(V[I], Pivot, nullptr), CJ = CompareKeyed(V[J], Pivot, nullptr);
      while (CI < 0) CI = CompareKeyed(V[++I], Pivot, nullptr);
      while (CJ > 0) CJ = CompareKeyed(V[--J], Pivot, nullptr);
      if (I <= J) {
        if (I != J && (!KeepEquals || CI != 0 || CJ != 0)) std::swap(V[I], V[J]);
        ++I;
        --J;
      }
    } while (I <= J);
    if (L < J) ReferenceSort<KeepEquals>(V, L, J);
    L = I;
  } while (I < R);
}

std::vector<TKeyed> RandomKeys(size_t N, int Distinct, unsigned Seed) {
  std::mt19937 Gen(Seed);
  std::vector<TKeyed> Keys(N);
  for (auto& K : Keys) K.Key = int(Gen() % unsigned(Distinct));
  return Keys;
}

}  // namespace

TEST(PyxSort, BothContainersMatchTheReferenceOrderOnRandomInput) {
  for (auto [N, Distinct] : {std::pair{1, 1}, {2, 2}, {17, 3}, {500, 5}, {3000, 1000000}}) {
    SCOPED_TRACE(N);
    auto Keys = RandomKeys(size_t(N), Distinct, unsigned(N));
    std::vector<Pointer> Input;
    for (auto& K : Keys) Input.push_back(&K);

    TPyxObjectList L;
    TPyxArray A;
    for (Pointer E : Input) {
      L.Add(E);
      A.Add(E);
    }
    L.Sort(CompareKeyed, nullptr);
    A.Sort(CompareKeyed, nullptr);

    auto ExpectedList = Input, ExpectedArray = Input;
    ReferenceSort<false>(ExpectedList, 0, N - 1);
    ReferenceSort<true>(ExpectedArray, 0, N - 1);
    EXPECT_EQ(std::vector<Pointer>(L.List(), L.List() + N), ExpectedList);
    EXPECT_EQ(std::vector<Pointer>(A.List(), A.List() + N), ExpectedArray);
    EXPECT_TRUE(std::is_sorted(ExpectedList.begin(), ExpectedList.end(),
                               [](Pointer X, Pointer Y) { return CompareKeyed(X, Y, nullptr) < 0; }));
  }
}

TEST(PyxSort, ArrayLeavesEqualElementsWhereTheyAre) {
  std::vector<TKeyed> Keys(100, TKeyed{7});
  TPyxArray A;
  for (auto& K : Keys) A.Add(&K);
  A.Sort(CompareKeyed, nullptr);
  for (int I = 0; I < 100; ++I) EXPECT_EQ(A.Get(I), &Keys[size_t(I)]) << I;
}

// McIlroy's adversary: decides the keys while the sort runs so that every
// pivot turns out to be the largest element. A quicksort that always recursed
// into the left part would nest once per element here.
class TAdversary {
 public:
  explicit TAdversary(int N) : FValue(size_t(N), kGas), FSolid(N - 1) {}
  Integer operator()(Pointer A, Pointer B) {
    int X = Index(A), Y = Index(B);
    char Marker;
    FDeepest = std::max(FDeepest, FTop - &Marker);
    if (Gas(X) && Gas(Y)) Freeze(X == FCandidate ? X : Y);
    if (Gas(X)) FCandidate = X;
    else if (Gas(Y)) FCandidate = Y;
    return FValue[size_t(X)] - FValue[size_t(Y)];
  }
  void SetTop(const char* Top) { FTop = Top; }
  std::ptrdiff_t Deepest() const { return FDeepest; }

 private:
  static int Index(Pointer P) { return int(reinterpret_cast<std::intptr_t>(P)) - 1; }
  // Undecided keys are below every decided one; each decision takes the
  // largest key still free.
  static constexpr int kGas = -1;
  bool Gas(int I) const { return FValue[size_t(I)] == kGas; }
  void Freeze(int I) { FValue[size_t(I)] = FSolid--; }

  std::vector<int> FValue;
  int FSolid;
  int FCandidate = -1;
  const char* FTop = nullptr;
  std::ptrdiff_t FDeepest = 0;
};

TEST(PyxSort, StackStaysShallowOnHostileInput) {
  constexpr int N = 20000;
  for (bool Array : {false, true}) {
    SCOPED_TRACE(Array ? "array" : "list");
    TAdversary Adversary(N);
    TPyxObjectList L;
    TPyxArray A;
    for (int I = 0; I < N; ++I) (Array ? A.Add(P(I + 1)) : L.Add(P(I + 1)));
    char Top;
    Adversary.SetTop(&Top);
    auto Cmp = [](Pointer X, Pointer Y, Pointer Cargo) { return (*static_cast<TAdversary*>(Cargo))(X, Y); };
    if (Array)
      A.Sort(Cmp, &Adversary);
    else
      L.Sort(Cmp, &Adversary);
    // A few hundred bytes per level: log2(20000) levels fit easily in 16 KB,
    // one level per element would need megabytes.
    EXPECT_LT(Adversary.Deepest(), 16 * 1024);
    Pointer* Slots = Array ? A.List() : L.List();
    for (int I = 1; I < N; ++I)
      ASSERT_LE(Adversary(Slots[I - 1], Slots[I]), 0) << I;
  }
}

TEST(PyxSort, InconsistentComparisonStaysInsideTheBlockAndEnds) {
  std::mt19937 Gen(42);
  TPyxObjectList L;
  TPyxArray A;
  for (int I = 0; I < 2000; ++I) {
    L.Add(P(I + 1));
    A.Add(P(I + 1));
  }
  auto Coin = [](Pointer, Pointer, Pointer Cargo) {
    return Integer((*static_cast<std::mt19937*>(Cargo))() % 3) - 1;
  };
  auto Always = [](Pointer, Pointer, Pointer) -> Integer { return 1; };
  L.Sort(Coin, &Gen);
  A.Sort(Coin, &Gen);
  L.Sort(Always, nullptr);
  A.Sort(+[](Pointer, Pointer, Pointer) -> Integer { return -1; }, nullptr);
  // Still a permutation of what went in.
  for (Pointer* Slots : {L.List(), A.List()}) {
    std::vector<Pointer> V(Slots, Slots + 2000);
    std::sort(V.begin(), V.end());
    for (int I = 0; I < 2000; ++I) ASSERT_EQ(V[size_t(I)], P(I + 1));
  }
}
