/*
 * Exercises the item structure of the tree through the TreeTest fixture by adding, inserting,
 * moving, copying, removing and deleting items. After each change it compares the pre-order text
 * from Flat() and asks the fixture to check consistency. Further tests cover expansion, visibility
 * under filtering, focus after deletion, clearing and destroying with and without a deletion
 * handler, path selection and the text outline written to a stream. A seeded random run drives
 * many structural operations, both unlocked and under a TVuXTreeLock, checking the tree's own
 * invariants and whether the flat list ever went stale.
 */
#include "TreeFixture.h"

#include "containers/PyxPool.h"
#include "cells/VuXTreeCell.h"
#include "header/VuXHeaderSections.h"
#include "platform/core/Streams.h"

namespace {

// D lands right after B because B has no children yet; E, added later under B, must slide in
// before D, since a new child follows its parent's last sub-item rather than the parent itself.
TEST_F(TreeTest, ChildrenFollowTheirParentsLastSubItemInTheFlatList) {
  TVuXTreeItem* a = Add(nullptr, "A");
  Add(a, "B");
  Add(nullptr, "C");
  Add(a, "D");
  EXPECT_EQ(Flat(), QStringLiteral("A B D C"));
  TVuXTreeItem* b = a->Children(0);
  Add(b, "E");
  EXPECT_EQ(Flat(), QStringLiteral("A B E D C"));
  // The expected 3 counts the whole branch below A (B, E and D), not only its two direct children.
  EXPECT_EQ(a->ChildrenCount(), 3);
  ExpectConsistent();
}

TEST_F(TreeTest, IdentityOfTopLevelAndNestedItems) {
  TVuXTreeItem* a = Add(nullptr, "A");
  TVuXTreeItem* c = Add(nullptr, "C");
  TVuXTreeItem* b = Add(a, "B");
  EXPECT_EQ(a->Level(), 0);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(a->GetNextSibling(), c);
  EXPECT_EQ(b->Level(), 1);
  EXPECT_EQ(b->Parent(), a);
  EXPECT_EQ(b->Ancestor(), a);
  // The root entry sits above the top level, so it reports -1 for both level and index.
  EXPECT_EQ(Items().Root()->Level(), -1);
  EXPECT_EQ(Items().Root()->Index(), -1);
  EXPECT_TRUE(b->IsUnder(a));
  EXPECT_FALSE(a->IsUnder(b));
  EXPECT_EQ(a->IndexOf(b), 0);
  EXPECT_EQ(c->IndexOf(b), -1);
  // GetNext walks in pre-order: B is the last item under A, so C follows it, and GetPrev walks the
  // same order backwards.
  EXPECT_EQ(b->GetNext(), c);
  EXPECT_EQ(c->GetPrev(), b);
  // An absolute index past the end gives null, while a bad child index below throws instead.
  EXPECT_EQ(Items().Item(99), nullptr);
  EXPECT_THROW(a->GetChildByIndex(1), EVuTreeError);
  EXPECT_THROW(c->GetChildByIndex(0), EVuTreeError);
  // A has one child, so only indexes 0 and 1 are valid; 2 is refused.
  EXPECT_THROW(Items().InsertItem(2, a), EVuTreeError);
}

TEST_F(TreeTest, AddingFamilyPlacesItemsRelativeToTheGivenOne) {
  // Add and Insert here take a sibling, not a parent: AddFirst and Add place at the start and end
  // of B's level, InsertAfter and Insert place right after and before B, and AddChildFirst places
  // under B. The expected text traces those steps: B, then A B, A B D, A B C D, A a2 B C D, and
  // finally b1 b2 inside B.
  TVuXTreeItem* b = Items().Add(nullptr, QStringLiteral("B"));
  Items().AddFirst(b, QStringLiteral("A"));
  Items().Add(b, QStringLiteral("D"));
  Items().InsertAfter(b, QStringLiteral("C"));
  Items().Insert(b, QStringLiteral("a2"));
  Items().AddChildFirst(b, QStringLiteral("b2"));
  Items().AddChildFirst(b, QStringLiteral("b1"));
  EXPECT_EQ(Flat(), QStringLiteral("A a2 B b1 b2 C D"));
  ExpectConsistent();
}

TEST_F(TreeTest, MovingKeepsBranchesTogether) {
  TVuXTreeItem* p = Add(nullptr, "P");
  TVuXTreeItem* k[4];
  for (int i = 0; i < 4; ++i) k[i] = Add(p, QByteArray(1, char('a' + i)).constData());
  Add(k[0], "a1");
  // The child a1 travels with a, so the branch stays contiguous in the flat list.
  k[0]->MoveTo(p);  // the first of four becomes the last
  EXPECT_EQ(Flat(), QStringLiteral("P b c d a a1"));
  ExpectConsistent();
  k[0]->MoveToItem(k[1], naInsert);  // ends right before b
  EXPECT_EQ(Flat(), QStringLiteral("P a a1 b c d"));
  k[3]->MoveToItem(k[1], naInsert);
  EXPECT_EQ(Flat(), QStringLiteral("P a a1 d b c"));
  // b becomes a's first child, so it comes before a1 and carries nothing with it.
  k[1]->MoveToItem(k[0], naAddChildFirst);
  EXPECT_EQ(Flat(), QStringLiteral("P a b a1 d c"));
  k[0]->MoveTo(nullptr);  // to the end, through the temporary entry
  EXPECT_EQ(Flat(), QStringLiteral("P d c a b a1"));
  // P's children are d and c at this point, so index 0 puts c first.
  k[2]->SetIndex(0);
  EXPECT_EQ(Flat(), QStringLiteral("P c d a b a1"));
  // P has only two children, so index 5 is refused.
  EXPECT_THROW(k[2]->SetIndex(5), EVuTreeError);
  EXPECT_THROW(k[0]->MoveToItem(nullptr, naAdd), EVuTreeError);
  ExpectConsistent();
}

TEST_F(TreeTest, MovingOrCopyingIntoOwnBranchIsRefusedAndChangesNothing) {
  TVuXTreeItem* a = Add(nullptr, "A");
  TVuXTreeItem* b = Add(a, "B");
  Add(b, "C");
  String before = Flat();
  EXPECT_THROW(a->CopyTo(b), EVuTreeError);
  EXPECT_THROW(a->MoveTo(b), EVuTreeError);
  EXPECT_THROW(a->MoveToIns(b->Children(0), 0), EVuTreeError);
  EXPECT_THROW(b->MoveToIns(nullptr, 5), EPyxListError);  // index beyond the children
  // None of the refused calls may have moved anything partway.
  EXPECT_EQ(Flat(), before);
  ExpectConsistent();
}

TEST_F(TreeTest, CopyDuplicatesTheWholeBranch) {
  TVuXTreeItem* a = Add(nullptr, "A");
  TVuXTreeItem* b = Add(a, "B");
  Add(b, "C");
  TVuXTreeItem* d = Add(nullptr, "D");
  a->SetTag(7);
  int created = 0;
  Tree.OnItemCreated = [&](TObject*, TVuXTreeItem*) { ++created; };
  // The copy becomes a branch under D, so the whole A B C branch appears again after D.
  a->CopyTo(d);
  EXPECT_EQ(Flat(), QStringLiteral("A B C D A B C"));
  EXPECT_EQ(created, 1);  // only the top of the copy announces itself
  // The tag set on A before copying is carried to its copy.
  EXPECT_EQ(d->Children(0)->Tag(), 7);
  ExpectConsistent();
}

TEST_F(TreeTest, DeletingMovesFocusAndSelectionToANeighbour) {
  TVuXTreeItem* p = Add(nullptr, "P");
  TVuXTreeItem* a = Add(p, "a");
  TVuXTreeItem* b = Add(p, "b");
  TVuXTreeItem* c = Add(p, "c");
  Tree.SetItemFocused(b);
  b->Delete();
  // Focus on a deleted item goes first to its next sibling, then to the previous sibling, and only
  // then to the parent.
  EXPECT_EQ(Tree.ItemFocused(), c);  // next sibling
  c->Delete();
  EXPECT_EQ(Tree.ItemFocused(), a);  // previous sibling
  a->Delete();
  EXPECT_EQ(Tree.ItemFocused(), p);  // the parent
  int after = 0;
  Tree.OnAfterSelectionChange = [&](TObject*) { ++after; };
  // With P gone no neighbour or parent is left, so focus clears and the selection handler fires
  // exactly once.
  p->Delete();
  EXPECT_EQ(Tree.ItemFocused(), nullptr);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(Items().Count(), 0);
  ExpectConsistent();
}

TEST_F(TreeTest, DeletionAnnouncesChildrenFirst) {
  TVuXTreeItem* a = Add(nullptr, "A");
  TVuXTreeItem* b = Add(a, "B");
  Add(b, "C");
  Add(a, "D");
  QStringList order;
  Tree.OnItemDeletion = [&](TObject*, TVuXTreeItem* item) { order << item->Text(); };
  a->Delete();
  // Deletion is reported in reverse pre-order: the last child first, and each parent after its
  // whole branch.
  EXPECT_EQ(order.join(u' '), QStringLiteral("D C B A"));
  EXPECT_EQ(Items().Count(), 0);
}

TEST_F(TreeTest, RemovedBranchesCanBePutBackInPreOrder) {
  TVuXTreeItem* a = Add(nullptr, "A");
  TVuXTreeItem* b = Add(a, "B");
  Add(b, "C");
  Add(b, "D");
  TVuXTreeItem* e = Add(nullptr, "E");
  // RemoveItem detaches the B C D branch without deleting it, so the same pointer can be attached
  // again.
  Items().RemoveItem(b);
  EXPECT_EQ(Flat(), QStringLiteral("A E"));
  ExpectConsistent();
  Items().AddExistingItem(b, e);
  EXPECT_EQ(Flat(), QStringLiteral("A E B C D"));
  ExpectConsistent();
  Items().RemoveItem(b);
  Items().InsertExistingItem(b, nullptr, 0);
  EXPECT_EQ(Flat(), QStringLiteral("B C D A E"));
  ExpectConsistent();
  // A has no children now, so index 3 is out of range.
  EXPECT_THROW(Items().InsertExistingItem(b, a, 3), EVuTreeError);
}

TEST_F(TreeTest, ExpandingRecursivelyHonoursARefusal) {
  TVuXTreeItem* a = Add(nullptr, "A");
  TVuXTreeItem* b = Add(a, "B");
  TVuXTreeItem* c = Add(b, "C");
  Add(c, "D");
  TVuXTreeItem* e = Add(a, "E");
  Add(e, "F");
  Tree.OnItemExpanding = [&](TObject*, TVuXTreeItem* item, bool& can) {
    if (item == c) can = false;
  };
  // The refusal stops only C; its sibling branch under E still expands, and B, above C, was
  // already expanded.
  a->Expand(true);
  EXPECT_TRUE(a->Expanded());
  EXPECT_TRUE(b->Expanded());
  EXPECT_FALSE(c->Expanded());
  EXPECT_TRUE(e->Expanded());
}

TEST_F(TreeTest, FullyExpandedOpensEachAncestorOnce) {
  TVuXTreeItem* a = Add(nullptr, "A");
  TVuXTreeItem* b = Add(a, "B");
  TVuXTreeItem* c = Add(b, "C");
  Add(c, "D");
  EXPECT_FALSE(c->FullyExpanded());
  QStringList expanded;
  Tree.OnItemExpand = [&](TObject*, TVuXTreeItem* item) { expanded << item->Text(); };
  // Every closed ancestor is opened from the item upwards, each announced once.
  c->SetFullyExpanded(true);
  EXPECT_EQ(expanded.join(u' '), QStringLiteral("C B A"));
  EXPECT_TRUE(c->FullyExpanded());
}

TEST_F(TreeTest, VisibleRowsSkipCollapsedAndFilteredBranches) {
  TVuXTreeItem* a = Add(nullptr, "A");
  TVuXTreeItem* b = Add(a, "B");
  TVuXTreeItem* c = Add(nullptr, "C");
  // A is collapsed, so only A and C count as visible rows, and B has no visible index.
  EXPECT_EQ(Items().VisCount(), 2);
  EXPECT_EQ(b->VisIndex(), -1);
  EXPECT_EQ(c->VisIndex(), 1);
  // Asking for the row just past the last visible one gives null.
  EXPECT_EQ(Items().ItemAsVis(Items().VisCount()), nullptr);
  a->Expand(false);
  EXPECT_EQ(Items().VisCount(), 3);
  EXPECT_EQ(b->VisIndex(), 1);
  EXPECT_EQ(Items().ItemAsVis(2), c);
  EXPECT_TRUE(b->IsVisible());
  a->SetHidden(true);  // hides only under filtered visibility
  EXPECT_EQ(Items().VisCount(), 3);
  Tree.SetFilteredVisibility(true);
  // With filtering on, the hidden A takes its child B with it, leaving only C.
  EXPECT_EQ(Items().VisCount(), 1);
  EXPECT_EQ(c->VisIndex(), 0);
  EXPECT_FALSE(b->IsVisible());
  // Only A carries the hidden flag, so the total is 1, and it drops back to 0 once A is deleted.
  EXPECT_EQ(Tree.TotalHiddenCount(), 1);
  a->Delete();
  EXPECT_EQ(Tree.TotalHiddenCount(), 0);
  ExpectConsistent();
}

TEST_F(TreeTest, CollapsingMovesTheFocusOutOfTheBranchWhenAskedTo) {
  TVuXTreeItem* a = Add(nullptr, "A");
  TVuXTreeItem* b = Add(a, "B");
  a->Expand(false);
  Tree.SetItemFocused(b);
  a->Collapse(false);
  EXPECT_EQ(Tree.ItemFocused(), b) << "the focus stays where it was by default";
  EXPECT_TRUE(Tree.Collapsing());
  Tree.SetMoveFocusOnCollapse(true);
  a->Expand(false);
  a->Collapse(false);
  // With the option set, the focus inside the collapsed branch moves up to the collapsed item
  // itself.
  EXPECT_EQ(Tree.ItemFocused(), a);
}

TEST_F(TreeTest, ClearingEmptiesTheTreeAndItsFocus) {
  TVuXTreeItem* a = Add(nullptr, "A");
  Add(a, "B");
  Tree.SetItemFocused(a);
  // Clearing removes the focused item too, so focus must drop to null rather than dangle.
  Items().Clear();
  EXPECT_EQ(Items().Count(), 0);
  EXPECT_EQ(Items().RootCount(), 0);
  EXPECT_EQ(Tree.ItemFocused(), nullptr);
  Add(nullptr, "C");
  EXPECT_EQ(Flat(), QStringLiteral("C"));
}

// Without anyone watching deletions a clear drops the lists whole; with a
// handler it deletes item by item. Both must end in the same state: counts
// back to zero, joined areas dissolved, every item's memory returned.
TEST(TreeClear, DroppingTheListsWholeEndsLikeDeletingOneByOne) {
  // The same checks run once with no deletion handler and once with one, so the two clearing paths
  // are compared.
  for (bool watched : {false, true}) {
    SCOPED_TRACE(watched ? "deleted one by one" : "dropped whole");
    std::vector<String> deleted;  // outlives the tree, whose handler fills it
    TVuXTree tree(nullptr);
    tree.HeaderSections()->AddSection();
    tree.HeaderSections()->AddSection();
    tree.SetFilteredVisibility(true);
    tree.SetFixedColNum(0);  // areas may not touch the fixed columns
    // The baseline is taken after the header and settings are in place, so the final comparison
    // covers only the items.
    const std::size_t pooled = PyxPoolLiveObjects();
    if (watched)
      tree.OnItemDeletion = [&](TObject*, TVuXTreeItem* Item) { deleted.push_back(Item->Text()); };
    TVuXTreeItem* a = tree.Items()->Add(nullptr, "a");
    TVuXTreeItem* b = tree.Items()->AddChild(a, "b");
    tree.Items()->AddChild(b, "c");
    TVuXTreeItem* d = tree.Items()->Add(nullptr, "d");
    b->SetHidden(true);
    d->SetHeight(40);
    a->SetIsHTML(true);
    // Cell 0 of a is the area's master, and the join marks the covered cells of b and c as not
    // single.
    a->Cells()->Cell(0)->Join(3, 2);  // an area over a, b and c
    ASSERT_FALSE(b->Cells()->Cell(1)->IsSingle());
    EXPECT_GT(tree.TotalHiddenCount(), 0);
    EXPECT_GT(tree.TotalVarHeightCount(), 0);

    tree.Items()->Clear();
    EXPECT_EQ(tree.Items()->Count(), 0);
    EXPECT_EQ(tree.TotalHiddenCount(), 0);
    EXPECT_EQ(tree.TotalVarHeightCount(), 0);
    EXPECT_EQ(tree.CheckInvariants(), String());
    EXPECT_EQ(PyxPoolLiveObjects(), pooled);
    if (watched) {
      // Items are reported in reverse pre-order, as in single deletion.
      EXPECT_EQ(QStringList(deleted.begin(), deleted.end()).join(u' '), "d c b a");
    }
    // The tree must take new items after either path.
    tree.Items()->Add(nullptr, "again");
    EXPECT_EQ(tree.Items()->Count(), 1);
  }
}

// A tree destroyed with its items returns every item's memory, watched or not.
TEST(TreeClear, DestroyingTheTreeReturnsEveryItem) {
  for (bool watched : {false, true}) {
    const std::size_t pooled = PyxPoolLiveObjects();
    int deleted = 0;
    {
      TVuXTree tree(nullptr);
      if (watched) tree.OnItemDeletion = [&](TObject*, TVuXTreeItem*) { ++deleted; };
      TVuXTreeItem* a = tree.Items()->Add(nullptr, "a");
      // Odd steps add under a and even steps add at the top level, 25 each, so with a the tree
      // holds 51 items and the watched run reports 51 deletions.
      for (int i = 0; i < 50; ++i) tree.Items()->AddChild(i % 2 ? a : nullptr, "x");
    }
    EXPECT_EQ(PyxPoolLiveObjects(), pooled) << (watched ? "watched" : "dropped whole");
    EXPECT_EQ(deleted, watched ? 51 : 0);
  }
}

TEST_F(TreeTest, PathSelectionFindsTheFirstBranchThatHasThePath) {
  TVuXTreeItem* a1 = Add(nullptr, "A");
  Add(a1, "X");
  TVuXTreeItem* a2 = Add(nullptr, "A");
  TVuXTreeItem* b = Add(a2, "B");
  // The first A has no child B, so the search moves on to the second A, expands it and focuses its
  // B.
  EXPECT_TRUE(Tree.SetByFullName(QStringLiteral("\\A\\B"), u'\\', nullptr));
  EXPECT_EQ(Tree.ItemFocused(), b);
  EXPECT_TRUE(a2->Expanded());
  // An empty path and a path whose last part is missing both fail.
  EXPECT_FALSE(Tree.SetByFullName(QString(), u'\\', nullptr));
  EXPECT_FALSE(Tree.SetByFullName(QStringLiteral("A\\Q"), u'\\', nullptr));
  EXPECT_FALSE(Tree.SetByFullName(QStringLiteral("a\\b"), u'\\', nullptr));  // case matters
}

TEST_F(TreeTest, TextOutlineIndentsFromTheSecondLevelInUtf16) {
  TVuXTreeItem* a = Add(nullptr, "A");
  TVuXTreeItem* b = Add(a, "B");
  Add(b, "C");
  TMemoryStream s;
  Tree.SaveStringsToStream(s);
  String expected = QStringLiteral("A\r\nB\r\n C\r\n");
  // The outline is UTF-16, so 10 characters take 20 bytes; A and B are both unindented and only C,
  // at level 2, gets one space.
  ASSERT_EQ(s.Size(), expected.size() * 2);
  EXPECT_EQ(String(reinterpret_cast<const QChar*>(s.Memory()), expected.size()), expected);
}

// Random structural operations must keep the flat list a pre-order walk.
// Random adds, inserts, moves, deletes, copies and expansions; the checker
// runs every CheckEvery steps. Answers whether the flat list was ever left
// stale for a later rebuild.
bool RunRandomOperations(TreeTest& T, TVuXTreeItems& Items, TVuXTree& Tree, int Steps,
                         int CheckEvery) {
  // A fixed seed makes every run repeat the same sequence of operations.
  RandSeed = 4242;
  bool sawStale = false;
  std::vector<TVuXTreeItem*> live;
  // An empty list yields null, which the operations below treat as the top level.
  auto pick = [&]() -> TVuXTreeItem* {
    return live.empty() ? nullptr : live[size_t(Random(int(live.size())))];
  };
  // The item and its whole branch must be dropped before Delete, because IsUnder needs the item
  // still alive and later picks must not reach freed items.
  auto forget = [&](TVuXTreeItem* gone) {
    std::erase_if(live, [&](TVuXTreeItem* i) { return i == gone || i->IsUnder(gone); });
  };
  for (int step = 0; step < Steps; ++step) {
    TVuXTreeItem* x = pick();
    TVuXTreeItem* y = pick();
    // Cases 0 and 1 both add, and cases 3 and 7 both move, so adds and moves come up twice as
    // often as the rest.
    switch (Random(8)) {
      case 0:
      case 1: live.push_back(Items.AddChild(x, "n")); break;
      case 2: {
        // A null x means the top level, so the root's count bounds the index; Count() + 1 also
        // allows appending at the end.
        TVuXTreeItem* parent = x ? x : Items.Root();
        live.push_back(Items.InsertItem(Random(parent->Count() + 1), x));
        break;
      }
      case 3:
      case 7:
        // Moving an item onto itself or into its own branch would throw, so those picks are
        // skipped.
        if (x && y && !(y == x || y->IsUnder(x))) x->MoveToItem(y, TNodeAttachMode(Random(5)));
        break;
      case 4:
        // Deletion waits until more than 20 items are live, so the tree does not drain away.
        if (x && live.size() > 20) {
          forget(x);
          x->Delete();
        }
        break;
      case 5:
        // A null y copies to the top level, which cannot lie inside x's branch.
        if (x && (!y || !(y == x || y->IsUnder(x)))) x->CopyTo(y);
        // A copy adds items that were never tracked, so the live list is rebuilt from a full
        // pre-order walk.
        live.clear();
        for (TVuXTreeItem* i = Items.Root()->GetFirstChild(); i; i = i->GetNext()) live.push_back(i);
        break;
      case 6:
        if (x) x->Expand(Random(2) == 1);
        break;
    }
    sawStale = sawStale || Tree.FlatListStale();
    if (step % CheckEvery == 0) {
      EXPECT_EQ(Tree.CheckInvariants(), String()) << "after step " << step;
      // The run stops at the first broken invariant, so one fault does not flood the output.
      if (T.HasFailure()) return sawStale;
    }
  }
  return sawStale;
}

TEST_F(TreeTest, RandomOperationsKeepTheStructureConsistent) {
  // Unlocked, every operation keeps the flat list current, and the invariants are checked after
  // every step.
  EXPECT_FALSE(RunRandomOperations(*this, Items(), Tree, 600, 1)) << "no lock, no batch";
}

// Under one lock a run of moves leaves the flat list stale; adds, deletes and
// copies meanwhile touch only the children lists, and readers see it rebuilt.
TEST_F(TreeTest, MovesUnderOneLockRebuildTheFlatListForItsReaders) {
  {
    TVuXTreeLock lock(&Tree);
    // Under the lock the flat list must go stale at some point, and it is checked only every 97
    // steps.
    EXPECT_TRUE(RunRandomOperations(*this, Items(), Tree, 3000, 97));
  }
  // Releasing the lock must leave the flat list rebuilt.
  EXPECT_FALSE(Tree.FlatListStale());
  ExpectConsistent();
  // Every item's absolute index is its place in a walk of the tree.
  int expected = 0;
  for (TVuXTreeItem* i = Items().Root()->GetFirstChild(); i; i = i->GetNext())
    ASSERT_EQ(i->AbsoluteIndex(), expected++);
  EXPECT_EQ(expected, Items().Count());
}

}  // namespace
