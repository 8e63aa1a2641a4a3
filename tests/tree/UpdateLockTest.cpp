/*
 * Tests of the tree's update lock, focus events and the work a tree defers until its outermost
 * unlock, run through the TreeTest fixture's Tree with its Add, Items and Flat helpers.
 * SetIsUpdating, TVuXTreeLock and ResetUpdateCounter share one counter, and each test checks it
 * through UpdateCount, VisCount or the view's RebuildCount. TProbeTree overrides each deferred
 * step to record its name, so one test can check the order those steps run in. Further tests cover
 * line height rules, image lists that notify the tree when freed, the form's size-move loop and
 * delayed focus announcements driven by TTimerClock.
 */
#include "TreeFixture.h"

namespace {

// The lock is taken twice, so one release only brings the counter from 2 to 1. The rebuild and the
// recount of the five added items must wait for the second release, when VisCount goes from 0 to
// 5.
TEST_F(TreeTest, NestedLocksRunTheDeferredWorkOnceAtTheOutermostRelease) {
  TVuXTreeView* view = Tree.View();
  int rebuilds = view->RebuildCount();
  Tree.SetIsUpdating(true);
  Tree.SetIsUpdating(true);
  int created = 0;
  Tree.OnItemCreated = [&](TObject*, TVuXTreeItem*) { ++created; };
  for (int i = 0; i < 5; ++i) Add(nullptr, "x");
  EXPECT_EQ(created, 5);  // each item's own lock is inner: the event is immediate
  Tree.SetIsUpdating(false);
  // After the inner release the counter is still 1, so nothing deferred has run yet.
  EXPECT_EQ(view->RebuildCount(), rebuilds);
  EXPECT_TRUE(Tree.IsUpdating());
  EXPECT_EQ(Items().VisCount(), 0);  // not recounted yet
  Tree.SetIsUpdating(false);
  EXPECT_EQ(view->RebuildCount(), rebuilds + 1);
  EXPECT_EQ(Items().VisCount(), 5);
  EXPECT_FALSE(Tree.IsUpdating());
}

// Three levels are taken, but ResetUpdateCounter drops them all with a single rebuild:
// RebuildCount rises by 1, not by 3.
TEST_F(TreeTest, ResetUpdateCounterReleasesEveryLevelOnce) {
  TVuXTreeView* view = Tree.View();
  for (int i = 0; i < 3; ++i) Tree.SetIsUpdating(true);
  Add(nullptr, "x");
  int rebuilds = view->RebuildCount();
  Tree.ResetUpdateCounter();
  EXPECT_EQ(Tree.UpdateCount(), 0);
  EXPECT_EQ(view->RebuildCount(), rebuilds + 1);
  Tree.SetIsUpdating(false);  // an extra unlock leaves the counter at zero
  EXPECT_EQ(Tree.UpdateCount(), 0);
  // After the reset a fresh lock still defers work: "y" stays uncounted (1 visible) until the
  // unlock brings it to 2.
  Tree.SetIsUpdating(true);
  Add(nullptr, "y");
  EXPECT_EQ(Items().VisCount(), 1);               // held back by the lock
  Tree.SetIsUpdating(false);
  EXPECT_EQ(Items().VisCount(), 2);
}

// Focus events are suppressed by a count. After two SetFireFocusEvents(false) calls and only one
// true, moving to b fires neither OnItemFocused nor OnChanging. Only after the second true does
// moving back to a fire each handler once.
TEST_F(TreeTest, SuppressedFocusEventsNeedAsManyReleases) {
  TVuXTreeItem* a = Add(nullptr, "A");
  TVuXTreeItem* b = Add(nullptr, "B");
  int focused = 0, changing = 0;
  Tree.OnItemFocused = [&](TObject*) { ++focused; };
  Tree.OnChanging = [&](TObject*, TVuXTreeItem*, bool& allow) {
    ++changing;
    allow = true;
  };
  Tree.SetFireFocusEvents(false);
  Tree.SetFireFocusEvents(false);
  Tree.SetItemFocused(a);
  Tree.SetFireFocusEvents(true);
  Tree.SetItemFocused(b);
  EXPECT_EQ(focused, 0);
  EXPECT_EQ(changing, 0);
  Tree.SetFireFocusEvents(true);
  Tree.SetItemFocused(a);
  EXPECT_EQ(focused, 1);
  EXPECT_EQ(changing, 1);
}

// A handler that leaves allow untouched blocks the focus change, so allow must arrive false; the
// change goes through only once the handler sets it to true.
TEST_F(TreeTest, AChangingHandlerStartsFromRefusal) {
  TVuXTreeItem* a = Add(nullptr, "A");
  Tree.OnChanging = [&](TObject*, TVuXTreeItem*, bool&) {};
  Tree.SetItemFocused(a);
  EXPECT_EQ(Tree.ItemFocused(), nullptr);
  Tree.OnChanging = [&](TObject*, TVuXTreeItem*, bool& allow) { allow = true; };
  Tree.SetItemFocused(a);
  EXPECT_EQ(Tree.ItemFocused(), a);
  EXPECT_TRUE(a->Focused());
}

// Each operation throws, once from MoveToIns with index 9 and once from a throwing OnItemDeletion
// handler, yet UpdateCount must return to 0 after each, so the lock is released on the exception
// path too.
TEST_F(TreeTest, AFailingOperationStillReleasesTheLock) {
  TVuXTreeItem* a = Add(nullptr, "A");
  TVuXTreeItem* b = Add(a, "B");
  EXPECT_THROW(b->MoveToIns(nullptr, 9), EPyxListError);
  EXPECT_EQ(Tree.UpdateCount(), 0);
  Tree.OnItemDeletion = [](TObject*, TVuXTreeItem*) { throw Exception(QStringLiteral("no")); };
  EXPECT_THROW(a->Delete(), Exception);
  EXPECT_EQ(Tree.UpdateCount(), 0);
}

}  // namespace

namespace {

// Records the deferred work's steps as the tree runs them.
class TProbeTree : public TVuXTree {
 public:
  // Built with no owner. Enable forces a handle through HandleNeeded before any steps are
  // recorded.
  TProbeTree() : TVuXTree(nullptr) {}
  QStringList Steps;
  void Enable() { HandleNeeded(); }

 protected:
  void DeferredLineHeight() override {
    Steps << QStringLiteral("line");
    TVuXTree::DeferredLineHeight();
  }
  void DeferredSort() override {
    Steps << QStringLiteral("sort");
    TVuXTree::DeferredSort();
  }
  void DeferredCountRows() override {
    Steps << QStringLiteral("count");
    TVuXTree::DeferredCountRows();
  }
  // Records the step without calling the base, so no scroll bar work is done.
  void UpdateScrollBars() override { Steps << QStringLiteral("bars"); }
  void DeferredRowsOnScreen() override {
    Steps << QStringLiteral("rows");
    TVuXTree::DeferredRowsOnScreen();
  }
  void DeferredColumnSizes() override {
    Steps << QStringLiteral("columns");
    TVuXTree::DeferredColumnSizes();
  }
  void DeferredRepaint() override {
    Steps << QStringLiteral("paint");
    TVuXTree::DeferredRepaint();
  }
};

// Steps are cleared after Enable and SetSortMode, so only the work caused inside the locked block
// is recorded. Nothing may run while the lock is held. When the TVuXTreeLock leaves scope the
// steps must run as line, sort, count, bars, rows, paint, and "columns" is not among them.
TEST(DeferredWork, RunsItsStepsInTheirOrderAtTheOutermostUnlock) {
  TProbeTree tree;
  tree.Enable();
  tree.SetSortMode(smAdd);
  tree.Steps.clear();
  {
    TVuXTreeLock outer(&tree);
    tree.Items()->Add(nullptr, QStringLiteral("b"));
    tree.Items()->Add(nullptr, QStringLiteral("a"));
    tree.SetSortSection(0);
    tree.RequestSort();
    EXPECT_TRUE(tree.Steps.isEmpty());
  }
  EXPECT_EQ(tree.Steps.join(u' '), QStringLiteral("line sort count bars rows paint"));
  tree.Steps.clear();
  tree.SetIsUpdating(true);
  tree.SetIsUpdating(false);  // nothing changed: only the line height is checked
  EXPECT_EQ(tree.Steps.join(u' '), QStringLiteral("line"));
}

// The default height is never below ItemIndent. Horizontal lines add 1, and bar style with check
// boxes brings the total to plain + 2, not plain + 3. With automatic height off, 0 falls back to
// the default and 40 is kept; with it back on, 50 is ignored.
TEST(DeferredWork, LineHeightAddsForBarsButNotAlsoForLines) {
  TVuXTree tree(nullptr);
  const int plain = tree.DefaultLineHeight();
  EXPECT_GE(plain, tree.ItemIndent());
  tree.SetHorizontalLines(true);
  EXPECT_EQ(tree.DefaultLineHeight(), plain + 1);
  tree.SetShowCheckBoxes(true);
  tree.SetBarStyle(true);
  EXPECT_EQ(tree.DefaultLineHeight(), plain + 2);
  tree.SetAutoLineHeight(false);
  tree.SetLineHeight(0);
  EXPECT_EQ(tree.LineHeight(), plain + 2);
  tree.SetLineHeight(40);
  EXPECT_EQ(tree.LineHeight(), 40);
  tree.SetAutoLineHeight(true);
  tree.SetLineHeight(50);  // ignored while automatic
  EXPECT_EQ(tree.LineHeight(), plain + 2);
  // A larger font is measured again, not answered from the last measurement.
  tree.Font()->SetHeight(-3 * tree.Font()->Handle().pixelSize());
  // The remeasured height must exceed the old plain + 2 by more than half an indent.
  EXPECT_GT(tree.DefaultLineHeight(), plain + 2 + tree.ItemIndent() / 2);
}

// Assigning a tree its own Items leaves "A B" as it was, and SetTopItem(nullptr) throws
// EVuTreeError. Assigning to another tree copies both items and keeps B's parent link to A.
TEST_F(TreeTest, AssigningTheTreesOwnItemsChangesNothingAndTopItemNeedsAnItem) {
  TVuXTreeItem* a = Add(nullptr, "A");
  Add(a, "B");
  Tree.SetItems(Tree.Items());
  EXPECT_EQ(Flat(), QStringLiteral("A B"));
  EXPECT_THROW(Tree.SetTopItem(nullptr), EVuTreeError);
  TVuXTree other(nullptr);
  other.SetItems(Tree.Items());
  EXPECT_EQ(other.Items()->Count(), 2);
  EXPECT_EQ(other.Items()->Item(1)->Parent(), other.Items()->Item(0));
}

}  // namespace

namespace {

// Each list's height raises LineHeight to plain + 10, then plain + 20. The stack list freed at the
// end of its scope and the deleted heap list are both nulled in the tree. The height is checked
// again only after an empty update cycle, and by then it is back to plain.
TEST(TreeImages, ImageListsSetTheLineHeightAndAreDroppedWhenFreed) {
  TVuXTree tree(nullptr);
  const int plain = tree.LineHeight();
  auto* big = new TImageList(nullptr);
  big->SetHeight(plain + 10);
  tree.SetImages(big);
  EXPECT_EQ(tree.LineHeight(), plain + 10);
  {
    TImageList second(nullptr);
    second.SetHeight(plain + 20);
    tree.SetImages2(&second);
    EXPECT_EQ(tree.LineHeight(), plain + 20);
  }
  EXPECT_EQ(tree.Images2(), nullptr);  // told by free-notification
  delete big;
  EXPECT_EQ(tree.Images(), nullptr);
  tree.SetIsUpdating(true);
  tree.SetIsUpdating(false);
  EXPECT_EQ(tree.LineHeight(), plain);
}

// Changing the height of a list already attached updates LineHeight with no further call on the
// tree.
TEST(TreeImages, AChangeInsideAListRecomputesTheLineHeight) {
  TVuXTree tree(nullptr);
  TImageList list(nullptr);
  tree.SetImages(&list);
  list.SetHeight(tree.LineHeight() + 7);
  EXPECT_EQ(tree.LineHeight(), list.Height());
  tree.SetImages(nullptr);
}

}  // namespace

#include "platform/controls/Form.h"

namespace {

// The tree is owned by the form and freed with it. While parented, the form's
// WM_ENTERSIZEMOVE/WM_EXITSIZEMOVE toggle InSizeMove. Once SetParent(nullptr) is called, the
// form's messages no longer reach it.
TEST(TreeForm, TheTreeNoticesItsFormsMoveOrSizeLoop) {
  TForm form(nullptr);
  auto* tree = new TVuXTree(&form);
  tree->SetParent(&form);
  form.Perform(WM_ENTERSIZEMOVE, 0, 0);
  EXPECT_TRUE(tree->InSizeMove());
  form.Perform(WM_EXITSIZEMOVE, 0, 0);
  EXPECT_FALSE(tree->InSizeMove());
  tree->SetParent(nullptr);
  form.Perform(WM_ENTERSIZEMOVE, 0, 0);
  EXPECT_FALSE(tree->InSizeMove());  // no longer watching a form it left
}

}  // namespace

namespace {

// A delayed focus change announces itself after ChangeDelay, and only for the
// item still focused then.
TEST_F(TreeTest, DelayedFocusChangesAnnounceTheLastItemOnce) {
  // The test clock makes Advance fire the timers, and Uninstall at the end restores it. Timeline:
  // a at 0, b at 200 restarts the wait; at 400 after b nothing has fired, and at 500 after b
  // exactly one announcement comes, for b. So the default ChangeDelay lies above 400 and at most
  // 500 test-clock units.
  TTimerClock::Install();
  TVuXTreeItem* a = Add(nullptr, "A");
  TVuXTreeItem* b = Add(nullptr, "B");
  int focused = 0;
  Tree.OnItemFocused = [&](TObject*) { ++focused; };
  Tree.DoSetFocused(a, false, true);
  TTimerClock::Advance(200);
  Tree.DoSetFocused(b, false, true);  // restarts the wait
  TTimerClock::Advance(400);
  EXPECT_EQ(focused, 0);
  TTimerClock::Advance(100);
  EXPECT_EQ(focused, 1);
  EXPECT_EQ(Tree.ItemFocused(), b);
  Tree.DoSetFocused(a, false, true);
  a->Delete();  // the focus moves to b at once (a forced change is never delayed)
  EXPECT_EQ(focused, 2);
  TTimerClock::Advance(1000);
  EXPECT_EQ(focused, 2);  // nothing more for the deleted delayed item
  // With the delay at zero, the same delayed call announces at once, bringing the count to 3.
  Tree.SetChangeDelay(0);
  Tree.DoSetFocused(a = Add(nullptr, "A2"), false, true);
  EXPECT_EQ(focused, 3);  // without a delay the change is announced at once
  TTimerClock::Uninstall();
}

}  // namespace
