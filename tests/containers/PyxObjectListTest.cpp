/*
 * Checks TPyxObjectList, a pointer list whose capacity step doubles up to a cap of 1280 and halves
 * on deletion. Its strict range checks raise EPyxListError with the bad value and change neither
 * contents nor capacity. The tests also cover searching and reordering, assignment, and sorting
 * with a comparison and a cargo pointer. Through the PyxOwningList fixture they cover ownership,
 * where an OnDelete hook can veto a free by clearing the item it is handed. Tests build their own
 * lists and compare their live slots through Contents.
 */
#include "containers/PyxObjectList.h"
#include "containers/ContainerTestSupport.h"

#include <memory>

namespace {

// Copies only the Count() live slots from List(), so spare capacity never affects a comparison.
std::vector<Pointer> Contents(const TPyxObjectList& L) {
  return std::vector<Pointer>(L.List(), L.List() + L.Count());
}

void FillLetters(TPyxObjectList& L, int N) {
  for (int I = 0; I < N; ++I) L.Add(P('A' + I));
}

}  // namespace

// Each step adds min(2 * Count + 1, 1280): 0 -> 1 -> 4 -> 13 -> 40 -> 121 -> 364 -> 1093. From
// there the step is capped: 1093 + 1280 = 2373, then 3653 and 4933.
TEST(PyxObjectListCapacity, GrowsByDoublingStepCappedAt1280) {
  TPyxObjectList L;
  std::vector<Integer> Seen;
  for (int I = 0; I < 3700; ++I) {
    // A capacity is recorded only when the list is full just before an Add; the final one is
    // recorded after the loop.
    if (L.Count() == L.Capacity() && I > 0) Seen.push_back(L.Capacity());
    L.Add(P(I + 1));
  }
  Seen.push_back(L.Capacity());
  EXPECT_EQ(Seen, (std::vector<Integer>{1, 4, 13, 40, 121, 364, 1093, 2373, 3653, 4933}));
}

TEST(PyxObjectListCapacity, ShrinksByHalfOncePerDeletion) {
  TPyxObjectList L;
  L.Add(P(1));
  L.Add(P(2));
  EXPECT_EQ(L.Capacity(), 4);
  // Count 1 is below 4 / 2, so the capacity halves to 2 and the remaining element moves to index
  // 0.
  L.Delete(0);
  EXPECT_EQ(L.Capacity(), 2);
  EXPECT_EQ(L.Items(0), P(2));

  // 40 slots, 13 elements: one call halves only once (40 -> 20), not to fit.
  TPyxObjectList M;
  // Fourteen adds fit in the preset 40 slots, so no growth step interferes.
  M.SetCapacity(40);
  FillLetters(M, 14);
  M.Remove(P('A'));
  EXPECT_EQ(M.Capacity(), 20);
  M.Clear();
  EXPECT_EQ(M.Capacity(), 0);
  EXPECT_EQ(M.List(), nullptr);
}

TEST(PyxObjectListCapacity, ExpandAndInsertUseTheSameStep) {
  TPyxObjectList L;
  // Expand grows an empty list by the first step, 2 * 0 + 1, and returns the list itself.
  EXPECT_EQ(L.Expand(), &L);
  EXPECT_EQ(L.Capacity(), 1);
  L.Insert(0, P(1));
  // The second insert finds Count 1 equal to capacity 1 and grows by 3 to 4.
  L.Insert(0, P(2));
  EXPECT_EQ(L.Capacity(), 4);
  EXPECT_EQ(Contents(L), (std::vector<Pointer>{P(2), P(1)}));
}

TEST(PyxObjectListRange, EveryViolationRaisesWithTheOffendingValueAndChangesNothing) {
  struct Case {
    const char* Name;
    std::function<void(TPyxObjectList&)> Call;
    int Value;
  };
  // Unlike the array, the list also raises for reads and writes past the end and for IndexOfFrom
  // past the end. DeleteRange reports its end index, and Move and MoveRange report whichever
  // argument is out. NewStart 1 lies inside the block 0..1.
  const std::vector<Case> Cases = {
      {"Get past end", [](TPyxObjectList& L) { L.Get(3); }, 3},
      {"Get negative", [](TPyxObjectList& L) { L.Get(-1); }, -1},
      {"FastGet", [](TPyxObjectList& L) { L.FastGet(3); }, 3},
      {"Put past end", [](TPyxObjectList& L) { L.Put(3, P(9)); }, 3},
      {"Insert past Count", [](TPyxObjectList& L) { L.Insert(4, P(9)); }, 4},
      {"Delete", [](TPyxObjectList& L) { L.Delete(3); }, 3},
      {"DeleteRange end before start", [](TPyxObjectList& L) { L.DeleteRange(2, 1); }, 1},
      {"DeleteRange end out", [](TPyxObjectList& L) { L.DeleteRange(0, 3); }, 3},
      {"Exchange", [](TPyxObjectList& L) { L.Exchange(0, 5); }, 5},
      {"Move target", [](TPyxObjectList& L) { L.Move(0, 3); }, 3},
      {"Move source", [](TPyxObjectList& L) { L.Move(-2, 1); }, -2},
      {"IndexOfFrom", [](TPyxObjectList& L) { L.IndexOfFrom(3, P('A')); }, 3},
      {"IndexOfBack", [](TPyxObjectList& L) { L.IndexOfBack(-1, P('A')); }, -1},
      {"MoveRange into own block", [](TPyxObjectList& L) { L.MoveRange(0, 1, 1); }, 1},
      {"MoveRange target out", [](TPyxObjectList& L) { L.MoveRange(0, 1, 3); }, 3},
      {"SetCapacity below Count", [](TPyxObjectList& L) { L.SetCapacity(2); }, 2},
      {"SetCapacity above limit", [](TPyxObjectList& L) { L.SetCapacity(134217728); }, 134217728},
      {"SetCount negative", [](TPyxObjectList& L) { L.SetCount(-1); }, -1},
      {"SetCount above limit", [](TPyxObjectList& L) { L.SetCount(134217728); }, 134217728},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPyxObjectList L;
    FillLetters(L, 3);
    const auto Before = Contents(L);
    const Integer Capacity = L.Capacity();
    ExpectRangeError<EPyxListError>([&] { C.Call(L); }, C.Value);
    EXPECT_EQ(Contents(L), Before);
    // A failing call must not even change the capacity.
    EXPECT_EQ(L.Capacity(), Capacity);
  }
}

// First on an empty list raises with 0, while Last answers nil.
TEST(PyxObjectListRange, FirstRaisesOnEmptyWhileLastAnswersNil) {
  TPyxObjectList L;
  EXPECT_EQ(L.Last(), nullptr);
  ExpectRangeError<EPyxListError>([&] { L.First(); }, 0);
  L.Add(P(1));
  L.Add(P(2));
  EXPECT_EQ(L.First(), P(1));
  EXPECT_EQ(L.Last(), P(2));
}

TEST(PyxObjectListRange, ErrorsBelongToTheExceptionFamily) {
  TPyxObjectList L;
  // A list range error is caught here as the general Exception.
  EXPECT_THROW(L.Get(0), Exception);
}

TEST(PyxObjectList, SetCountFillsWithNilAndDropsSilently) {
  TPyxObjectList L;
  std::vector<TTrackedObject*> Freed;
  L.SetAutoClearObjects(true);
  int Notified = 0;
  L.OnDelete = [&](TObject*, Pointer&) { ++Notified; };
  auto* Kept = new TTrackedObject(&Freed);
  L.Add(Kept);
  // Growing Count fills the new slots with nil.
  L.SetCount(4);
  EXPECT_EQ(Contents(L), (std::vector<Pointer>{Kept, nullptr, nullptr, nullptr}));
  L.SetCount(0);  // drops without notification or freeing
  EXPECT_EQ(Notified, 0);
  EXPECT_TRUE(Freed.empty());
  // SetCount(0) freed nothing, so the test frees the element itself.
  delete Kept;
}

TEST(PyxObjectList, IndexOfVariantsScanByIdentity) {
  TPyxObjectList L;
  // Elements are compared by pointer identity; the list holds 1, 2, 1, 3, 1.
  for (auto V : {1, 2, 1, 3, 1}) L.Add(P(V));
  EXPECT_EQ(L.IndexOf(P(1)), 0);
  EXPECT_EQ(L.IndexOf(P(7)), -1);
  EXPECT_EQ(L.IndexOfFrom(1, P(1)), 2);
  EXPECT_EQ(L.IndexOfFrom(3, P(2)), -1);
  // IndexOfBack scans from the given index down to 0: from 3 it meets index 2 first, and from 4 it
  // finds the 2 at index 1.
  EXPECT_EQ(L.IndexOfBack(3, P(1)), 2);
  EXPECT_EQ(L.IndexOfBack(4, P(2)), 1);
  EXPECT_EQ(L.IndexOfBack(0, P(3)), -1);
  // An element already present is not added again, and its index 3 is answered. A new element is
  // appended at index 5.
  EXPECT_EQ(L.AddAndCheckDuplicates(P(3)), 3);
  EXPECT_EQ(L.AddAndCheckDuplicates(P(9)), 5);
}

TEST(PyxObjectList, MoveAndExchangeReorder) {
  TPyxObjectList L;
  FillLetters(L, 5);
  L.Move(0, 3);  // A to the place of D: B C D A E
  EXPECT_EQ(Contents(L), (std::vector<Pointer>{P('B'), P('C'), P('D'), P('A'), P('E')}));
  // Moving the last element to index 0 shifts every other element right by one.
  L.Move(4, 0);
  EXPECT_EQ(Contents(L), (std::vector<Pointer>{P('E'), P('B'), P('C'), P('D'), P('A')}));
  L.Exchange(0, 4);
  EXPECT_EQ(Contents(L), (std::vector<Pointer>{P('A'), P('B'), P('C'), P('D'), P('E')}));
}

TEST(PyxObjectList, MoveRangePlacesTheBlockBeforeTheTarget) {
  struct Case {
    Integer CurStart, CurEnd, NewStart;
    const char* Expected;
  };
  // The block CurStart..CurEnd ends up before the element that stood at NewStart; for example, (3,
  // 4, 1) puts D E before B. A NewStart equal to CurStart leaves the order alone, while one inside
  // the block raises, as the range table shows.
  const Case Cases[] = {
      {0, 1, 3, "CABDE"}, {3, 4, 1, "ADEBC"}, {2, 2, 0, "CABDE"},
      {0, 0, 4, "BCDAE"}, {1, 3, 0, "BCDAE"}, {2, 2, 2, "ABCDE"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Expected);
    TPyxObjectList L;
    FillLetters(L, 5);
    L.MoveRange(C.CurStart, C.CurEnd, C.NewStart);
    std::string Got;
    for (Pointer E : Contents(L)) Got += char(reinterpret_cast<std::intptr_t>(E));
    EXPECT_EQ(Got, C.Expected);
  }
}

TEST(PyxObjectList, MoveRangeToTheEndThroughATemporarySlot) {
  TPyxObjectList L;
  FillLetters(L, 5);
  const Integer OldCount = L.Count();
  // A target must be an existing index, so a temporary nil slot at OldCount serves as the element
  // to move before. Dropping that slot afterwards leaves B C at the end.
  L.SetCount(OldCount + 1);
  L.MoveRange(1, 2, OldCount);
  L.SetCount(OldCount);
  EXPECT_EQ(Contents(L), (std::vector<Pointer>{P('A'), P('D'), P('E'), P('B'), P('C')}));
}

TEST(PyxObjectList, PackRemovesNilsThroughDelete) {
  TPyxObjectList L;
  for (auto V : {0, 1, 0, 0, 2, 0}) L.Add(P(V));
  // Pack removes the nil slots, and the remaining elements keep their order.
  L.Pack();
  EXPECT_EQ(Contents(L), (std::vector<Pointer>{P(1), P(2)}));
}

TEST(PyxObjectList, AssignCopiesPointersIncludingNils) {
  TPyxObjectList Source, Dest;
  Source.Add(P(1));
  Source.Add(nullptr);
  Source.Add(P(2));
  Dest.Add(P(9));
  Dest.Assign(&Source);
  EXPECT_EQ(Contents(Dest), Contents(Source));
  // The capacity is copied along with the slots.
  EXPECT_EQ(Dest.Capacity(), Source.Capacity());
  // Assigning a list to itself keeps its three elements.
  Dest.Assign(&Dest);
  EXPECT_EQ(Dest.Count(), 3);
}

TEST(PyxObjectList, AssignFromAnythingElseIsRefused) {
  TPyxObjectList L;
  TPersistent Other;
  // Only another list is accepted: any other TPersistent or a nil source raises EConvertError,
  // whereas the array empties on nil.
  EXPECT_THROW(L.Assign(&Other), EConvertError);
  EXPECT_THROW(L.Assign(nullptr), EConvertError);
}

// --- Ownership and the delete hook ---------------------------------------------------------

class PyxOwningList : public ::testing::Test {
 protected:
  // Ownership is on for every fixture test, so dropped elements are freed and recorded in Freed.
  PyxOwningList() { L.SetAutoClearObjects(true); }
  TTrackedObject* NewObject(int Key = 0) { return new TTrackedObject(&Freed, Key); }
  bool WasFreed(TTrackedObject* O) const {
    return std::find(Freed.begin(), Freed.end(), O) != Freed.end();
  }

  std::vector<TTrackedObject*> Freed;
  TPyxObjectList L;
};

TEST_F(PyxOwningList, DeletePutAndClearFreeWhatTheyDrop) {
  auto *A = NewObject(), *B = NewObject(), *C = NewObject(), *D = NewObject();
  L.Add(A);
  L.Add(B);
  L.Add(C);
  L.Delete(0);
  EXPECT_EQ(Freed, std::vector<TTrackedObject*>{A});
  // Replacing B in slot 0 frees B.
  L.Put(0, D);
  EXPECT_EQ(Freed, (std::vector<TTrackedObject*>{A, B}));
  L.Put(0, D);  // storing the same pointer frees nothing
  EXPECT_EQ(Freed.size(), 2u);
  L.Clear();  // from the end towards the start
  // Clear frees slot 1 (C) before slot 0 (D).
  EXPECT_EQ(Freed, (std::vector<TTrackedObject*>{A, B, C, D}));
}

TEST_F(PyxOwningList, RemoveAndDeleteRangeNeverFree) {
  auto *A = NewObject(), *B = NewObject(), *C = NewObject();
  L.Add(A);
  L.Add(B);
  L.Add(C);
  // Remove answers the index and drops the pointer without freeing it. DeleteRange(0, 1) covers
  // both ends inclusively.
  EXPECT_EQ(L.Remove(B), 1);
  EXPECT_EQ(L.Remove(B), -1);
  L.DeleteRange(0, 1);
  EXPECT_EQ(L.Count(), 0);
  EXPECT_TRUE(Freed.empty());
  // Nothing was freed, so the test deletes the objects itself.
  for (auto* O : {A, B, C}) delete O;
}

TEST_F(PyxOwningList, DestructorFreesTheElements) {
  auto* Owner = new TPyxObjectList;
  Owner->SetAutoClearObjects(true);
  Owner->Add(NewObject());
  Owner->Add(nullptr);
  Owner->Add(NewObject());
  delete Owner;
  // The destructor frees only the two non-nil slots.
  EXPECT_EQ(Freed.size(), 2u);
}

TEST_F(PyxOwningList, HandlerThatTakesTheElementBackKeepsItAlive) {
  auto *A = NewObject(), *B = NewObject();
  L.Add(A);
  L.Add(B);
  std::vector<Pointer> Seen;
  // The handler gets the item by reference. Setting it to nil keeps the list from freeing it,
  // though the slot is still removed.
  L.OnDelete = [&](TObject* Sender, Pointer& Item) {
    EXPECT_EQ(Sender, &L);
    Seen.push_back(Item);
    if (Item == A) Item = nullptr;
  };
  L.Delete(0);
  EXPECT_EQ(L.Count(), 1);
  EXPECT_FALSE(WasFreed(A));
  L.Put(0, A);  // B is not vetoed: freed
  EXPECT_TRUE(WasFreed(B));
  L.Clear();  // A is vetoed again
  EXPECT_FALSE(WasFreed(A));
  EXPECT_EQ(Seen, (std::vector<Pointer>{A, B, A}));
  delete A;
}

TEST_F(PyxOwningList, FailingHandlerIsSwallowedAndItsVetoStillCounts) {
  auto *A = NewObject(), *B = NewObject();
  L.Add(A);
  L.Add(B);
  // The handler's exception does not escape the list, and a nil written before the throw still
  // prevents the free.
  L.OnDelete = [&](TObject*, Pointer& Item) {
    if (Item == A) Item = nullptr;
    throw Exception(QStringLiteral("handler failed"));
  };
  EXPECT_NO_THROW(L.Delete(1));
  EXPECT_TRUE(WasFreed(B));
  EXPECT_NO_THROW(L.Delete(0));
  EXPECT_FALSE(WasFreed(A));
  EXPECT_EQ(L.Count(), 0);
  delete A;
}

TEST_F(PyxOwningList, HandlerSeesDeleteRangeFromTheEndBackwards) {
  for (int I = 0; I < 5; ++I) L.Add(P(I + 1));
  std::vector<Pointer> Seen;
  L.OnDelete = [&](TObject*, Pointer& Item) { Seen.push_back(Item); };
  // Indices 1..3 inclusive are removed and reported from index 3 down to 1.
  L.DeleteRange(1, 3);
  EXPECT_EQ(Seen, (std::vector<Pointer>{P(4), P(3), P(2)}));
  EXPECT_EQ(Contents(L), (std::vector<Pointer>{P(1), P(5)}));
  L.SetAutoClearObjects(false);  // the fake pointers must not be freed
  L.OnDelete = nullptr;
}

// Regression: an element freed by the list could still be found in it from
// its own destructor, which then looked at (or freed again) a dead pointer.
TEST_F(PyxOwningList, ElementDestructorNoLongerFindsItselfInTheList) {
  std::vector<Integer> IndexSeenWhileDying;
  auto Watch = [&](TTrackedObject* O) {
    // Each object records its index in the list during its own destruction. After Delete, Put of
    // nil and Clear, all three answers must be -1.
    O->OnDestroy = [&](TTrackedObject* Self) { IndexSeenWhileDying.push_back(L.IndexOf(Self)); };
    return O;
  };
  L.Add(Watch(NewObject()));
  L.Add(Watch(NewObject()));
  L.Add(Watch(NewObject()));
  L.Delete(0);
  L.Put(0, nullptr);
  L.Clear();
  EXPECT_EQ(IndexSeenWhileDying, (std::vector<Integer>{-1, -1, -1}));
}

// --- Sorting -------------------------------------------------------------------------------

Integer CompareKeys(Pointer A, Pointer B, Pointer Cargo) {
  // Keys compare by TTrackedObject::Key, and equal keys answer 0.
  auto KA = static_cast<TTrackedObject*>(A)->Key, KB = static_cast<TTrackedObject*>(B)->Key;
  int Sign = Cargo ? -1 : 1;  // a non-nil cargo asks for descending order
  return Sign * (KA < KB ? -1 : KA > KB ? 1 : 0);
}

TEST_F(PyxOwningList, SortAndSortCOrderByTheComparisonAndPassTheCargo) {
  for (int K : {5, 3, 9, 1, 3, 7}) L.Add(NewObject(K));
  auto Keys = [&] {
    std::vector<int> R;
    for (Pointer E : Contents(L)) R.push_back(static_cast<TTrackedObject*>(E)->Key);
    return R;
  };
  // The list sorts ascending with a nil cargo; SortC with a non-nil cargo then reverses it to
  // descending. Sorting an empty list leaves it empty.
  L.Sort(CompareKeys, nullptr);
  EXPECT_EQ(Keys(), (std::vector<int>{1, 3, 3, 5, 7, 9}));
  L.SortC([](Pointer A, Pointer B, Pointer C) { return CompareKeys(A, B, C); }, P(1));
  EXPECT_EQ(Keys(), (std::vector<int>{9, 7, 5, 3, 3, 1}));
  TPyxObjectList Empty;
  Empty.Sort(CompareKeys, nullptr);
  EXPECT_EQ(Empty.Count(), 0);
}
