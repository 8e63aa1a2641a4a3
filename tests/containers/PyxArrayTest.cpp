/*
 * Checks the growable pointer array TPyxArray, step by step. It covers its capacity steps and its
 * reads and writes past the end. It checks that range errors carry the offending value and leave
 * the contents untouched. It also covers searching, moving, assigning and packing, and, through
 * the PyxOwningArray fixture, the freeing of owned elements and the delete hook. Each test builds
 * its own array, compares through Contents and fills through FillLetters.
 */
#include "containers/PyxArray.h"
#include "containers/ContainerTestSupport.h"

namespace {

// Copies exactly Count() slots starting at List(), so comparisons ignore any spare capacity.
std::vector<Pointer> Contents(const TPyxArray& A) {
  return std::vector<Pointer>(A.List(), A.List() + A.Count());
}

void FillLetters(TPyxArray& A, int N) {
  for (int I = 0; I < N; ++I) A.Add(P('A' + I));
}

}  // namespace

// The recorded capacities read as steps of 4 up to 12, then steps of 16 up to 76, then a quarter
// of the current capacity: 76 + 19 = 95, 95 + 23 = 118, 118 + 29 = 147.
TEST(PyxArrayCapacity, GrowsByFourSixteenThenAQuarter) {
  TPyxArray A;
  std::vector<Integer> Seen;
  for (int I = 0; I < 147; ++I) {
    A.Add(P(I + 1));
    if (Seen.empty() || Seen.back() != A.Capacity()) Seen.push_back(A.Capacity());
  }
  EXPECT_EQ(Seen, (std::vector<Integer>{4, 8, 12, 28, 44, 60, 76, 95, 118, 147}));
}

TEST(PyxArrayCapacity, DeleteHalvesOnceAndKeepsUnusedSlotsNil) {
  TPyxArray A;
  FillLetters(A, 5);  // capacity 8
  // Count 4 is not below half of 8. The second deletion leaves 3 < 4, so the capacity halves to 4
  // just once.
  A.Delete(4);
  A.Delete(3);
  EXPECT_EQ(A.Capacity(), 4);
  EXPECT_EQ(A.Count(), 3);
  // Growing Count back over the slot that held the fourth letter must read nil: a vacated slot is
  // cleared, not left holding its old pointer.
  A.SetCapacity(4);
  A.SetCount(4);
  EXPECT_EQ(A.Items(3), nullptr);
}

TEST(PyxArray, ReadsPastTheEndAnswerNilAndWritesExtend) {
  TPyxArray A;
  // Reading at or beyond Count answers nil instead of raising. Put at index 10 extends Count to 11
  // and fills indices 0..9 with nil.
  EXPECT_EQ(A.Get(0), nullptr);
  A.Put(10, P(7));
  EXPECT_EQ(A.Count(), 11);
  for (int I = 0; I < 10; ++I) EXPECT_EQ(A.Get(I), nullptr) << I;
  EXPECT_EQ(A.Get(10), P(7));
  EXPECT_EQ(A.Get(A.Count()), nullptr);
  EXPECT_EQ(A.Last(), P(7));
}

TEST(PyxArray, RangeViolationsRaiseWithTheOffendingValue) {
  struct Case {
    const char* Name;
    std::function<void(TPyxArray&)> Call;
    int Value;
  };
  // Each call runs on a fresh three-letter array, and Value is what the raised error must report.
  // Insert accepts Count itself, so 4 is the first bad insert index. Exchange reports its first
  // argument, and MoveRange(0, 1, 1) aims inside its own block.
  const std::vector<Case> Cases = {
      {"Get negative", [](TPyxArray& A) { A.Get(-1); }, -1},
      {"Put negative", [](TPyxArray& A) { A.Put(-3, P(1)); }, -3},
      {"Insert past Count", [](TPyxArray& A) { A.Insert(4, P(1)); }, 4},
      {"Delete past end", [](TPyxArray& A) { A.Delete(3); }, 3},
      {"Exchange", [](TPyxArray& A) { A.Exchange(3, 0); }, 3},
      {"IndexOfFrom negative", [](TPyxArray& A) { A.IndexOfFrom(-1, P(1)); }, -1},
      {"IndexOfBack negative", [](TPyxArray& A) { A.IndexOfBack(-1, P(1)); }, -1},
      {"Move to negative", [](TPyxArray& A) { A.Move(0, -1); }, -1},
      {"Move from past end", [](TPyxArray& A) { A.Move(5, 8); }, 5},
      {"MoveRange into own block", [](TPyxArray& A) { A.MoveRange(0, 1, 1); }, 1},
      {"SetCapacity below Count", [](TPyxArray& A) { A.SetCapacity(1); }, 1},
      {"SetCount above limit", [](TPyxArray& A) { A.SetCount(134217728); }, 134217728},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPyxArray A;
    FillLetters(A, 3);
    const auto Before = Contents(A);
    ExpectRangeError<EPyxArrayError>([&] { C.Call(A); }, C.Value);
    // A failing call must leave the contents exactly as they were.
    EXPECT_EQ(Contents(A), Before);
  }
}

// Last reports Count - 1, which is -1 on an empty array, while First reports 0.
TEST(PyxArray, FirstAndLastOfAnEmptyArrayBothRaise) {
  TPyxArray A;
  ExpectRangeError<EPyxArrayError>([&] { A.First(); }, 0);
  ExpectRangeError<EPyxArrayError>([&] { A.Last(); }, -1);
}

// An IndexOfBack start past the end is clamped to the last index, while IndexOfFrom past the end
// simply finds nothing. IndexOfBack(1, 'C') scans only indices 1 and 0.
TEST(PyxArray, IndexOfBackStartsAtTheLastElementWhenPastTheEnd) {
  TPyxArray A;
  FillLetters(A, 3);
  EXPECT_EQ(A.IndexOfBack(99, P('C')), 2);
  EXPECT_EQ(A.IndexOfBack(1, P('C')), -1);
  EXPECT_EQ(A.IndexOfFrom(99, P('A')), -1);
  EXPECT_EQ(A.IndexOfFrom(1, P('C')), 2);
}

// Regression: Move extended Count before it checked CurIndex, so a failing
// call left the array longer than before.
TEST(PyxArray, MoveValidatesBeforeExtending) {
  TPyxArray A;
  FillLetters(A, 3);
  // CurIndex 3 equals Count, so the call must raise before the array is extended.
  EXPECT_THROW(A.Move(3, 6), EPyxArrayError);
  EXPECT_EQ(A.Count(), 3);
  // B leaves index 1, leaving A C. The array is padded with nils up to index 5, and B lands there,
  // giving six slots.
  A.Move(1, 5);
  EXPECT_EQ(Contents(A), (std::vector<Pointer>{P('A'), P('C'), nullptr, nullptr, nullptr, P('B')}));
  A.Move(5, 0);
  EXPECT_EQ(A.First(), P('B'));
}

TEST(PyxArray, MoveRangeMatchesTheList) {
  TPyxArray A;
  FillLetters(A, 5);
  // The block D..E is placed before B, the element at index 1.
  A.MoveRange(3, 4, 1);
  EXPECT_EQ(Contents(A), (std::vector<Pointer>{P('A'), P('D'), P('E'), P('B'), P('C')}));
}

TEST(PyxArray, AssignCopiesNilsInPlace) {
  TPyxArray Source, Dest;
  Source.Add(P(1));
  Source.Add(nullptr);
  Source.Add(P(2));
  Dest.Put(7, P(9));
  // Dest had eight slots; afterwards it holds exactly the three source slots, nil included.
  Dest.Assign(&Source);
  EXPECT_EQ(Contents(Dest), (std::vector<Pointer>{P(1), nullptr, P(2)}));
  // A nil source empties the array instead of raising.
  Dest.Assign(nullptr);
  EXPECT_EQ(Dest.Count(), 0);
}

TEST(PyxArray, PackDropsNils) {
  TPyxArray A;
  A.Put(5, P(2));
  A.Put(1, P(1));
  // Before packing, the non-nil slots are 1 and 5; Pack keeps those two elements in their order.
  A.Pack();
  EXPECT_EQ(Contents(A), (std::vector<Pointer>{P(1), P(2)}));
}

class PyxOwningArray : public ::testing::Test {
 protected:
  // Every test of this fixture owns its elements: the array frees what it drops, and Freed records
  // the order of destruction.
  PyxOwningArray() { A.SetAutoClearObjects(true); }
  TTrackedObject* NewObject() { return new TTrackedObject(&Freed); }
  std::vector<TTrackedObject*> Freed;
  TPyxArray A;
};

TEST_F(PyxOwningArray, RemoveFreesUnlikeTheList) {
  auto *X = NewObject(), *Y = NewObject();
  A.Add(X);
  A.Add(Y);
  // Remove answers the index it removed from and frees the element; a second Remove of the same
  // pointer answers -1.
  EXPECT_EQ(A.Remove(X), 0);
  EXPECT_EQ(Freed, std::vector<TTrackedObject*>{X});
  EXPECT_EQ(A.Remove(X), -1);
}

TEST_F(PyxOwningArray, PutAndClearFreeWhatTheyDrop) {
  auto *X = NewObject(), *Y = NewObject(), *Z = NewObject();
  std::vector<Pointer> Notified;
  A.OnDelete = [&](TObject*, Pointer Item) { Notified.push_back(Item); };
  A.Put(2, X);
  // Storing the pointer a slot already holds frees nothing. Replacing X with Y frees X, and
  // filling the nil slot 0 with Z frees nothing.
  A.Put(2, X);
  EXPECT_TRUE(Freed.empty());
  A.Put(2, Y);
  A.Put(0, Z);
  EXPECT_EQ(Freed, std::vector<TTrackedObject*>{X});
  A.Clear();  // from the start towards the end
  // Clear walks up from index 0: Z, then the nil slot 1 with no notification, then Y. X was
  // reported earlier, when Put replaced it.
  EXPECT_EQ(Freed, (std::vector<TTrackedObject*>{X, Z, Y}));
  EXPECT_EQ(Notified, (std::vector<Pointer>{X, Z, Y}));
  EXPECT_EQ(A.Capacity(), 0);
}

TEST_F(PyxOwningArray, FailingHandlerPassesThroughButClearStillEmpties) {
  auto *X = NewObject(), *Y = NewObject();
  A.Add(X);
  A.Add(Y);
  A.OnDelete = [](TObject*, Pointer) { throw Exception(QStringLiteral("handler failed")); };
  // The array lets the handler's exception through and keeps the element: Count is still 2.
  EXPECT_THROW(A.Delete(0), Exception);
  EXPECT_EQ(A.Count(), 2);
  // Clear raises too but still ends with an empty array, and the test expects two frees in total.
  EXPECT_THROW(A.Clear(), Exception);
  EXPECT_EQ(A.Count(), 0);
  EXPECT_EQ(Freed.size(), 2u);
}

// Regression: an owned element was freed while its slot still held it.
TEST_F(PyxOwningArray, ElementDestructorNoLongerFindsItselfInTheArray) {
  std::vector<Integer> IndexSeenWhileDying;
  for (int I = 0; I < 3; ++I) {
    auto* O = NewObject();
    // Each element records where the array finds it while that element is being destroyed.
    O->OnDestroy = [&](TTrackedObject* Self) { IndexSeenWhileDying.push_back(A.IndexOf(Self)); };
    A.Add(O);
  }
  A.Delete(0);
  A.Put(0, nullptr);
  A.Clear();
  // After Delete, Put of nil and Clear, each object's own destructor finds no index for it in the
  // array.
  EXPECT_EQ(IndexSeenWhileDying, (std::vector<Integer>{-1, -1, -1}));
}
