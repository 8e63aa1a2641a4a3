// The item collection: creating, linking, deleting, detaching and
// re-attaching items, and the collection-level lookups.

#include "tree/VuXTreeItems.h"

#include "cells/VuXTreeCell.h"
#include "containers/PyxObjectList.h"
#include "tree/VuXTree.h"

namespace {
// Items are stored in the flat list as untyped pointers.
TVuXTreeItem* AsItem(Pointer P) { return static_cast<TVuXTreeItem*>(P); }
}  // namespace

TVuXTreeItems::TVuXTreeItems(TCustomVuXTree* AOwner) : TVuXTreeItems(AOwner, nullptr) {}

// The root is created here and is its own FRoot, with no parent, static data always allocated and
// extra bool flags. No code here adds it to the flat list.
TVuXTreeItems::TVuXTreeItems(TCustomVuXTree* AOwner, TVuXTreeItemClass ItemClass)
    : FOwner(AOwner), FItemClass(std::move(ItemClass)) {
  FRoot = CreateItem(AOwner);
  FRoot->FList = this;
  FRoot->FParent = nullptr;
  FRoot->FRoot = FRoot;
  FRoot->AllocStaticData();
  FRoot->FBoolData |= TVuXTreeItem::RootExtraBoolData;
}

TVuXTreeItems::~TVuXTreeItems() {
  // The tree is being destroyed: its lock is taken and never released.
  if (FOwner) FOwner->FUpdateCount++;
  // Nobody watching: the lists go whole, as in a clear.
  if (FOwner && !FOwner->ItemDeletionsWatched()) DropAllItems();
  // A deletion handler that fails here cannot be reported: the rest of the
  // items go without the event rather than leak.
  for (;;) {
    // Each failed pass switches deletion events off, and the loop retries until the root has no
    // children.
    try {
      while (FRoot->HasChildren()) DeleteChild(FRoot->GetLastChild());
      break;
    } catch (...) {
      FSilentDeletion = true;
    }
  }
  delete FRoot;
}

// Uses the item-class factory when one is set, otherwise a plain item. AfterConstruction runs
// before the item is linked anywhere.
TVuXTreeItem* TVuXTreeItems::CreateItem(TCustomVuXTree* Tree) {
  TVuXTreeItem* item = FItemClass ? FItemClass(Tree) : new TVuXTreeItem(Tree);
  item->AfterConstruction();
  return item;
}

// Counts and positions come from the tree's flat pre-order list; without an owner they read as
// empty, null or -1.
int TVuXTreeItems::Count() const { return FOwner ? FOwner->AllList().Count() : 0; }

TVuXTreeItem* TVuXTreeItems::Item(int Index) const {
  if (!FOwner || Index < 0 || Index >= FOwner->AllList().Count()) return nullptr;
  return AsItem(FOwner->FAllList.Get(Index));
}

int TVuXTreeItems::VisCount() const { return FOwner ? FOwner->TotalVisCount() : 0; }

TVuXTreeItem* TVuXTreeItems::ItemAsVis(int Index) const {
  return FOwner ? FOwner->ItemAtVisRow(Index) : nullptr;
}

int TVuXTreeItems::GetAbsIndex(const TVuXTreeItem* Child) const {
  return (Child && FOwner) ? FOwner->FlatIndexOf(Child) : -1;
}

int TVuXTreeItems::GetVisIndex(const TVuXTreeItem* Child) const {
  return (Child && FOwner) ? FOwner->VisRowOf(Child) : -1;
}

// --- Creating and linking ---------------------------------------------------------------------

void TVuXTreeItems::CreateStaticData(TVuXTreeItem* Item) {
  // In a non-virtual tree an item gets static data if it lacks it. The extended data is skipped
  // only for vlAllProps outside design time.
  if (!FOwner) return;
  if (FOwner->VirtualityLevel() == vlNone && !Item->FStaticData)
    Item->AllocStaticData();
  if (FOwner->VirtualityLevel() != vlAllProps || FOwner->ComponentState().Contains(csDesigning))
    Item->AllocStaticDataEx();
}

// The visible-row caches are cleared only when the parent's children can be shown. The range
// update and the updated flag are set in every case.
void TVuXTreeItems::FlagRelayoutForParent(TVuXTreeItem* Parent, bool ClearAll) {
  if (!FOwner) return;
  TVuXTreeView* view = FOwner->View();
  if (Parent->Expanded() && Parent->FullyExpanded()) {
    view->Request(vrClearVis | vrVisUpdated);
    if (ClearAll) view->Request(vrClearAll);
  }
  FOwner->FUpdated = true;
  view->Request(vrRangeUpdate);
}

// lastSub is read before ChildAdd, so it is the parent's old last descendant. Example: top level
// A(B), C with B at flat 1; a new child of A goes to 2, before C. lmAppendLast always appends at
// the list's end, which keeps pre-order only when the parent's branch is already last.
void TVuXTreeItems::LinkChild(TVuXTreeItem* Parent, TVuXTreeItem* Item, TLinkMode Mode) {
  Parent->CreateChildrenList();
  if (FOwner && !FOwner->FlatListStale()) {
    const TPyxObjectList& all = FOwner->FAllList;
    TVuXTreeItem* lastSub = Parent->GetLastSubItem();
    if (Mode == lmAppend && all.Count() > 0 && lastSub != all.Last()) {
      int position = lastSub->IsRoot() ? 0 : lastSub->AbsoluteIndex() + 1;
      FOwner->FlatInsert(position, Item);
    } else {
      FOwner->FlatAppend(Item);
    }
  }
  Parent->ChildAdd(Item);
  Item->FRoot = FRoot;
  Item->FParent = Parent;
  CreateStaticData(Item);
  if (FOwner) {
    FOwner->FUpdated = true;
    if (FOwner->VirtualityLevel() != vlNone) FOwner->SortOnAdd(Item);
  }
}

void TVuXTreeItems::InsertChild(TVuXTreeItem* Parent, TVuXTreeItem* Item, int Index) {
  Parent->CreateChildrenList();
  if (FOwner && !FOwner->FlatListStale()) {
    int position;
    // An empty parent takes the item right after itself. Index equal to Count goes after the last
    // child's branch. Otherwise the item takes the flat slot of the child now at Index.
    if (Parent->Count() == 0) {
      position = Parent->IsRoot() ? 0 : Parent->AbsoluteIndex() + 1;
    } else if (Index == Parent->Count()) {
      position = Parent->GetLastChild()->GetLastSubItem()->AbsoluteIndex() + 1;
    } else {
      position = Parent->Children(Index)->AbsoluteIndex();
    }
    FOwner->FlatInsert(position, Item);
  }
  Parent->ChildInsert(Index, Item);
  Item->FRoot = FRoot;
  Item->FParent = Parent;
  CreateStaticData(Item);
  if (FOwner) FOwner->FUpdated = true;
}

// Creation and linking happen under the lock. If Link throws, the unlinked item is freed and the
// error passed on. The created event fires after the lock is released.
TVuXTreeItem* TVuXTreeItems::NewItem(TVuXTreeItem* Parent,
                                     const std::function<void(TVuXTreeItem*)>& Link) {
  TVuXTreeItem* item;
  {
    TVuXTreeLock lock(FOwner);
    item = CreateItem(FOwner);
    item->FList = this;
    item->FOwner = FOwner;
    try {
      Link(item);
    } catch (...) {
      delete item;
      throw;
    }
  }
  if (FOwner) FOwner->TriggerItemCreatedEvent(item);
  return item;
}

TVuXTreeItem* TVuXTreeItems::AddItem(TVuXTreeItem* Parent) {
  TVuXTreeItem* parent = Parent ? Parent : FRoot;
  return NewItem(parent, [&](TVuXTreeItem* item) {
    item->FParent = parent;
    LinkChild(parent, item, lmAppend);
    FlagRelayoutForParent(parent, false);
  });
}

TVuXTreeItem* TVuXTreeItems::AddLastItem(TVuXTreeItem* Parent) {
  TVuXTreeItem* parent = Parent ? Parent : FRoot;
  return NewItem(parent, [&](TVuXTreeItem* item) {
    item->FParent = parent;
    LinkChild(parent, item, lmAppendLast);
    FlagRelayoutForParent(parent, false);
  });
}

// Index is checked before anything is created; 0..Count is valid, so Count appends.
TVuXTreeItem* TVuXTreeItems::InsertItem(int Index, TVuXTreeItem* Parent) {
  TVuXTreeItem* parent = Parent ? Parent : FRoot;
  if (Index < 0 || Index > parent->Count()) throw EVuTreeError(SVuTreeIndexOutOfBounds);
  return NewItem(parent, [&](TVuXTreeItem* item) {
    item->FParent = parent;
    InsertChild(parent, item, Index);
    FlagRelayoutForParent(parent, true);
  });
}

// --- The adding family ---------------------------------------------------------------------------

namespace {
// Items without static data, as in virtual trees, keep no text here.
TVuXTreeItem* WithText(TVuXTreeItem* Item, const String& Text, Pointer Ptr) {
  // Setting the text of a fresh item is not a user change: no change event.
  if (Item->StaticData()) Item->StoreMainText(Text);
  Item->SetData(Ptr);
  return Item;
}
}  // namespace

TVuXTreeItem* TVuXTreeItems::Add(TVuXTreeItem* Item, const String& Text) {
  return AddObject(Item, Text, nullptr);
}

// Adds a last sibling of Item; a null Item adds a last top-level item.
TVuXTreeItem* TVuXTreeItems::AddObject(TVuXTreeItem* Item, const String& Text, Pointer Ptr) {
  return WithText(AddItem(Item ? Item->Parent() : nullptr), Text, Ptr);
}

TVuXTreeItem* TVuXTreeItems::AddFirst(TVuXTreeItem* Item, const String& Text) {
  return AddObjectFirst(Item, Text, nullptr);
}

TVuXTreeItem* TVuXTreeItems::AddObjectFirst(TVuXTreeItem* Item, const String& Text, Pointer Ptr) {
  // Adds the first sibling of Item; a null Item adds the first top-level item.
  return WithText(InsertItem(0, Item ? Item->Parent() : nullptr), Text, Ptr);
}

TVuXTreeItem* TVuXTreeItems::AddChild(TVuXTreeItem* Item, const String& Text) {
  return AddChildObject(Item, Text, nullptr);
}

TVuXTreeItem* TVuXTreeItems::AddChildObject(TVuXTreeItem* Item, const String& Text, Pointer Ptr) {
  return WithText(AddItem(Item), Text, Ptr);
}

TVuXTreeItem* TVuXTreeItems::AddChildFirst(TVuXTreeItem* Item, const String& Text) {
  return AddChildObjectFirst(Item, Text, nullptr);
}

TVuXTreeItem* TVuXTreeItems::AddChildObjectFirst(TVuXTreeItem* Item, const String& Text,
                                                 Pointer Ptr) {
  return WithText(InsertItem(0, Item), Text, Ptr);
}

TVuXTreeItem* TVuXTreeItems::Insert(TVuXTreeItem* Item, const String& Text) {
  return InsertObject(Item, Text, nullptr);
}

// Takes Item's own index, so the new item stands just before Item.
TVuXTreeItem* TVuXTreeItems::InsertObject(TVuXTreeItem* Item, const String& Text, Pointer Ptr) {
  if (!Item) return WithText(InsertItem(0, nullptr), Text, Ptr);
  return WithText(InsertItem(Item->Index(), Item->Parent()), Text, Ptr);
}

TVuXTreeItem* TVuXTreeItems::InsertAfter(TVuXTreeItem* Item, const String& Text) {
  return InsertAfterObject(Item, Text, nullptr);
}

TVuXTreeItem* TVuXTreeItems::InsertAfterObject(TVuXTreeItem* Item, const String& Text,
                                               Pointer Ptr) {
  if (!Item) return WithText(InsertItem(0, nullptr), Text, Ptr);
  // Index+1 places the new item right after Item. A null Item still inserts at the top.
  return WithText(InsertItem(Item->Index() + 1, Item->Parent()), Text, Ptr);
}

// --- Deleting ---------------------------------------------------------------------------------------

void TVuXTreeItems::Delete(TVuXTreeItem* Item) { DeleteItem(Item); }

// Null and the root are ignored. parent is saved before DeleteChild because Child is freed there.
void TVuXTreeItems::DeleteItem(TVuXTreeItem* Child) {
  if (!Child || Child == FRoot) return;
  TCustomVuXTree* tree = FOwner;
  {
    TVuXTreeLock lock(tree);
    if (tree && Child->Selected()) {
      // Without multi-select, the view's single selected pointer is simply dropped.
      if (tree->MultiSelect()) tree->SetItemSelected(Child, false);
      else tree->View()->FSelected = nullptr;
    }
    TVuXTreeItem* parent = Child->FParent;
    DeleteChild(Child);
    if (tree && parent->Expanded() && parent->FullyExpanded()) {
      TVuXTreeView* view = tree->View();
      view->Request(vrClearVis | vrClearAll | vrVisUpdated);
      tree->FUpdated = true;
    }
  }
  // Fires after the lock is released, and only when deletion left nothing focused.
  if (tree && !tree->ItemFocused()) tree->TriggerAfterSelectionChangeEvent();
}

// Detaches one item (children already gone) from selection, focus, editing, visible rows, its
// parent's list and the flat list. It does not free the item itself.
void TVuXTreeItems::UnlinkFromTree(TVuXTreeItem* Child, bool FreeData) {
  TCustomVuXTree* tree = FOwner;
  TVuXTreeItem* parent = Child->FParent;
  if (tree) {
    if (Child->Hidden()) {
      --tree->FTotalHiddenCount;
      Child->SetBoolDataBit(TVuXTreeItem::ibHidden, false);
    }
    TVuXTreeView* view = tree->View();
    // Selection and focus move to the next sibling, else the previous, else the
    // parent unless that is the root.
    auto successor = [&]() -> TVuXTreeItem* {
      if (tree->IsDestroying()) return nullptr;
      if (TVuXTreeItem* n = Child->GetNextSibling()) return n;
      if (TVuXTreeItem* p = Child->GetPrevSibling()) return p;
      return parent->IsRoot() ? nullptr : parent;
    };
    // successor is evaluated again for focus because the selection change above may have altered
    // siblings' state.
    if (view->FSelected == Child) view->FSelected = successor();
    tree->SetItemSelected(Child, false);
    if (view->FFocused == Child) {
      TVuXTreeItem* next = successor();
      if (next) {
        tree->DoSetFocused(next, true, false);
      } else {
        Child->SetBoolDataBit(TVuXTreeItem::ibFocused, false);
        view->FFocused = nullptr;
      }
      // Guards against DoSetFocused leaving focus on the dying item.
      if (view->FFocused == Child) view->FFocused = nullptr;
    }
    if (view->FItemToEdit == Child) view->CancelEdit();
    view->ForgetItem(Child);
    if (tree->FDelayedItem == Child) tree->FDelayedItem = nullptr;
    if (!tree->IsDestroying()) view->RemoveFromVisibleRows(Child);
    if (!FSilentDeletion) tree->TriggerItemDeletionEvent(Child);
  }
  int index = parent->ChildIndexOf(Child);
  if (index >= 0) parent->ChildDelete(index);
  if (tree) {
    tree->FTotalVarHeightCount -= Child->VarHeightWeight();
    // Joined areas are kept by flat-list row; one that involves this item
    // would cover the wrong rows once it leaves.
    if (Child->FCells) Child->FCells->SplitAll();
    tree->FlatRemove(Child);
  }
  // When the data is kept, ItemRef points back to this item; when freed, it is cleared first.
  if (Child->FStaticDataEx) Child->FStaticDataEx->ItemRef = FreeData ? nullptr : Child;
  if (FreeData) Child->ReleaseStaticDataEx();
}

// Post-order: descendants are deleted last-first before the item, each unlinked and freed.
void TVuXTreeItems::DeleteChild(TVuXTreeItem* Child) {
  TVuXTreeLock lock(FOwner);
  Child->SetBoolDataBit(TVuXTreeItem::ibDeleting, true);
  while (Child->HasChildren()) DeleteChild(Child->GetLastChild());
  UnlinkFromTree(Child, true);
  delete Child;
  if (FOwner) {
    FOwner->FUpdated = true;
    FOwner->View()->Request(vrRangeUpdate);
  }
}

// Unlike UnlinkFromTree, there is no successor for selection or focus, the item stays in its
// parent's children list and nothing is freed.
void TVuXTreeItems::DetachChild(TVuXTreeItem* Child) {
  // Deepest items first, so that each leaves a list where it is the last of
  // its branch; the children lists themselves stay with their items.
  for (int i = Child->Count() - 1; i >= 0; --i) DetachChild(Child->Children(i));
  TCustomVuXTree* tree = FOwner;
  if (tree) {
    if (Child->Hidden()) {
      --tree->FTotalHiddenCount;
      Child->SetBoolDataBit(TVuXTreeItem::ibHidden, false);
    }
    TVuXTreeView* view = tree->View();
    if (view->FSelected == Child) view->FSelected = nullptr;
    tree->SetItemSelected(Child, false);
    if (view->FFocused == Child) {
      Child->SetBoolDataBit(TVuXTreeItem::ibFocused, false);
      view->FFocused = nullptr;
    }
    if (view->FItemToEdit == Child) view->CancelEdit();
    view->ForgetItem(Child);
    if (tree->FDelayedItem == Child) tree->FDelayedItem = nullptr;
    view->RemoveFromVisibleRows(Child);
    tree->TriggerItemDeletionEvent(Child);
    tree->FTotalVarHeightCount -= Child->VarHeightWeight();
    if (Child->FCells) Child->FCells->SplitAll();
    tree->FlatRemove(Child);
  }
}

// The branch leaves the tree and its parent but stays allocated with its children, so
// AddExistingItem can link it back in.
void TVuXTreeItems::RemoveItem(TVuXTreeItem* Child) {
  if (!Child || Child == FRoot) return;
  TVuXTreeLock lock(FOwner);
  TVuXTreeItem* parent = Child->FParent;
  DetachChild(Child);
  int index = parent->ChildIndexOf(Child);
  if (index >= 0) parent->ChildDelete(index);
  if (FOwner) {
    TVuXTreeView* view = FOwner->View();
    view->Request(vrClearVis | vrClearAll | vrVisUpdated);
    FOwner->FUpdated = true;
  }
}

// Example: X at flat 5 with children a, b. b goes to 6 and its branch follows it; then a goes to 6
// and pushes b's branch down, giving X, a…, b…. Every descendant's height weight is added back.
void TVuXTreeItems::RelinkBranch(TVuXTreeItem* Item) {
  // Children from the last to the first, each inserted right after its
  // parent, leave the branch in pre-order.
  for (int i = Item->Count() - 1; i >= 0; --i) {
    TVuXTreeItem* child = Item->Children(i);
    if (FOwner) {
      if (!FOwner->FlatListStale()) FOwner->FlatInsert(FOwner->FlatIndexOf(Item) + 1, child);
      FOwner->FTotalVarHeightCount += child->VarHeightWeight();
    }
    RelinkBranch(child);
  }
}

// LinkChild places the item itself. RelinkBranch then restores its detached descendants right
// after it, and the item's own weight is added here.
void TVuXTreeItems::AddExistingItem(TVuXTreeItem* Item, TVuXTreeItem* Parent) {
  if (!Item || Item == FRoot) return;
  TVuXTreeItem* parent = Parent ? Parent : FRoot;
  if (parent == Item || parent->IsUnder(Item)) throw EVuTreeError(SVuTreeMoveIntoOwnBranch);
  TVuXTreeLock lock(FOwner);
  Item->FParent = parent;
  Item->FList = this;
  Item->FRoot = FRoot;
  Item->FOwner = FOwner;
  LinkChild(parent, Item, lmAppend);
  RelinkBranch(Item);
  if (FOwner) {
    FOwner->FTotalVarHeightCount += Item->VarHeightWeight();
    TVuXTreeView* view = FOwner->View();
    view->Request(vrClearVis | vrClearAll | vrVisUpdated | vrRangeUpdate);
    FOwner->FUpdated = true;
  }
}

// Index is checked against the count before the append. Example: 3 children, Index 1, the item
// appended at 3 moves before the child at 1. With Index 3 it stays last.
void TVuXTreeItems::InsertExistingItem(TVuXTreeItem* Item, TVuXTreeItem* Parent, int Index) {
  TVuXTreeItem* parent = Parent ? Parent : FRoot;
  if (Index < 0 || Index > parent->Count()) throw EVuTreeError(SVuTreeIndexOutOfBounds);
  TVuXTreeLock lock(FOwner);
  AddExistingItem(Item, Parent);
  if (Index < parent->Count() - 1) Item->MoveToItem(parent->Children(Index), naInsert);
}

void TVuXTreeItems::DropAllItems() {
  // Nothing can see the items go one by one, so instead of unlinking each
  // from its parent and the flat list, the lists are dropped whole. The
  // items still go in the same order (the flat list read backwards: children
  // before their parents, last ones first), each dissolving its joined
  // areas and taking its share out of the tree's counts.
  TCustomVuXTree* tree = FOwner;
  // The drop walks the flat list, so a stale one is rebuilt first.
  tree->EnsureFlatList();
  TPyxObjectList& all = tree->FAllList;
  TPyxPoolBatch batch;
  constexpr int kAhead = 8;  // items fetched ahead: the loop is bound by memory latency
  for (int i = all.Count() - 1; i >= 0; --i) {
    // Cache lines of the item eight places further down the walk are prefetched with a write hint,
    // since its flags are written next.
    if (i >= kAhead) {
      const char* next = static_cast<const char*>(all.Get(i - kAhead));
      for (size_t line = 0; line < sizeof(TVuXTreeItem); line += 64) __builtin_prefetch(next + line, 1);
    }
    auto* item = AsItem(all.Get(i));
    item->SetBoolDataBit(TVuXTreeItem::ibDeleting, true);
    if (item->Hidden()) --tree->FTotalHiddenCount;
    tree->FTotalVarHeightCount -= item->VarHeightWeight();
    if (item->FCells) item->FCells->SplitAll();
    delete item;  // its children list goes with it; the children went before
  }
  // Dropped without the per-entry delete hook: the list is the tree's own
  // and nothing hooks it.
  all.SetCount(0);
  all.SetCapacity(0);
  // The root's list still holds pointers to the items just freed.
  if (FRoot->FChildren) FRoot->FChildren->Clear();
  FRoot->FreeChildrenListIfEmpty();
  TVuXTreeView* view = tree->View();
  view->ForgetAllItems();
  tree->FDelayedItem = nullptr;
  if (FRoot->FullyExpanded()) view->Request(vrVisUpdated);
  view->Request(vrRangeUpdate);
  tree->FUpdated = true;
}

// Focus and selection are cleared before any item goes. Multi-select is off during the deletion so
// that per-item deselection does not run, and it is restored afterwards.
void TVuXTreeItems::Clear() {
  TCustomVuXTree* tree = FOwner;
  TVuXTreeLock lock(tree);
  bool hadItems = Count() > 0;
  if (tree) {
    tree->DoSetFocused(nullptr, true, false);
    tree->View()->FSelected = nullptr;
    tree->View()->ClearVisibleRows();
  }
  bool multi = tree && tree->MultiSelect();
  if (multi) tree->SetMultiSelect(false);
  // With no one watching deletions, the lists are dropped whole; otherwise items are deleted one
  // by one with events.
  if (tree && !tree->ItemDeletionsWatched()) DropAllItems();
  else FRoot->Clear();
  if (multi) tree->SetMultiSelect(true);
  if (tree) {
    TVuXTreeView* view = tree->View();
    view->Request(vrHRange);
    if (hadItems) view->Request(vrVisUpdated | vrClearVis | vrClearAll);
    tree->FUpdated = true;
  }
}

// Both calls pass straight to the tree's updating flag.
void TVuXTreeItems::BeginUpdate() {
  if (FOwner) FOwner->SetIsUpdating(true);
}

void TVuXTreeItems::EndUpdate() {
  if (FOwner) FOwner->SetIsUpdating(false);
}

void TVuXTreeItems::AllocateStorage(int MaxItems) {
  if (!FOwner) return;
  int wanted = (MaxItems + 1279) & ~1279;
  TPyxObjectList& all = FOwner->FAllList;
  // Capacity is only ever raised here, never lowered.
  if (all.Capacity() < wanted) all.SetCapacity(wanted);
}

// Rows are flat-list indexes, so joins restored here span rows in pre-order.
void TVuXTreeItems::RestoreJoins() {
  TVuXTreeLock lock(FOwner);
  const int items = Count();
  for (int row = 0; row < items; ++row) {
    // A row that is not made has no masters.
    if (!Item(row)->HasCellRow()) continue;
    TVuXTreeCellRow* cells = Item(row)->Cells();
    for (int col = 0; col < cells->Count(); ++col) {
      TVuXTreeCell* cell = cells->Cell(col);
      // Only masters not yet linked to slaves, as a reader leaves them.
      if (cell->JointCellRole() != jcrMaster || cell->JointCellMaster() != cell) continue;
      const int rows = cell->JointRowCount(), columns = cell->JointColumnCount();
      // Compared as differences: counts read from a stream may be near the
      // integer limit.
      if (rows <= items - row && columns <= cells->Count() - col) cell->Join(rows, columns);
    }
  }
}

void TVuXTreeItems::AllocateStorageInRoot(int MaxItems) { FRoot->AllocateStorage(MaxItems); }

// Copying root to root replaces every item with copies of the source's branch.
void TVuXTreeItems::Assign(TPersistent* Source) {
  if (auto* items = dynamic_cast<TVuXTreeItems*>(Source)) {
    if (items == this) return;
    TVuXTreeLock lock(FOwner);
    FRoot->Assign(items->FRoot);
    if (FOwner) {
      TVuXTreeView* view = FOwner->View();
      view->Request(vrHRange);
      view->Request(vrVisUpdated | vrClearVis | vrClearAll);
      FOwner->FUpdated = true;
    }
    return;
  }
  TPersistent::Assign(Source);
}

// An out-of-range Index does nothing. Otherwise the existing item is overwritten in place with
// Value's data and branch.
void TVuXTreeItems::SetItem(int Index, TVuXTreeItem* Value) {
  if (TVuXTreeItem* item = Item(Index)) item->Assign(Value);
}
