// Structural operations of an item: deleting, clearing, moving, copying,
// assigning, expanding and collapsing. All run inside the tree's update lock.

#include "cells/VuXTreeCell.h"
#include "containers/PyxObjectList.h"
#include "tree/VuXTree.h"
#include "tree/VuXTreeItem.h"
#include "tree/VuXTreeItems.h"

namespace {
// Holds the tree's focus-event suppression for a scope.
class TFocusEventsSuppressed {
 public:
  // Turns the tree's focus events off for this object's lifetime and back on when it is destroyed.
  // With a null tree, both the constructor and the destructor do nothing.
  explicit TFocusEventsSuppressed(TCustomVuXTree* Tree) : FTree(Tree) {
    if (FTree) FTree->SetFireFocusEvents(false);
  }
  ~TFocusEventsSuppressed() {
    if (FTree) FTree->SetFireFocusEvents(true);
  }

 private:
  TCustomVuXTree* FTree;
};
}  // namespace

// The owning list does the work: it deselects the item, deletes its whole branch and refreshes the
// view. An item with no list is left as it is.
void TVuXTreeItem::Delete() {
  if (FList) FList->DeleteItem(this);
}

// The focused item is recorded first, so that one focused event can be fired at the end instead of
// one per deleted child. Children go last-first through DeleteChild, which frees each one's branch
// before the child itself.
void TVuXTreeItem::Clear() {
  TCustomVuXTree* tree = FOwner;
  TVuXTreeItem* focused = tree ? tree->ItemFocused() : nullptr;
  {
    TFocusEventsSuppressed suppressed(tree);
    while (HasChildren()) FList->DeleteChild(GetLastChild());
    FreeChildrenListIfEmpty();
    // The view is asked to recount visible rows only when FullyExpanded holds for this item.
    if (tree && FullyExpanded()) tree->View()->Request(vrVisUpdated);
  }
  // This runs after the suppression scope has closed. It fires only if focus really moved to
  // another item and focus events are enabled again.
  if (tree && tree->ItemFocused() != focused && tree->FireFocusEvents())
    tree->TriggerItemFocusedEvent();
}

// Appends the item as the last child of NewParent; a null NewParent means a top-level item under
// the root.
void TVuXTreeItem::MoveTo(TVuXTreeItem* NewParent) {
  if (NewParent == this) return;
  TVuXTreeItem* target = NewParent ? NewParent : FRoot;
  MoveToIns(NewParent, target->Count());
}

// Moves the whole branch under target at AnIndex, where AnIndex counts target's children after
// this item has left them. Example: parent with 5 children, item at 1, AnIndex 5:
// childrenAfterLeaving is 4, so the move is to the end of the same parent. With AnIndex 3, the
// item lands at index 3 of the remaining 4. Moving to another parent with 5 children accepts 0..5,
// and 6 throws.
void TVuXTreeItem::MoveToIns(TVuXTreeItem* NewParent, int AnIndex) {
  if (NewParent == this) return;
  TVuXTreeItem* target = NewParent ? NewParent : FRoot;
  // A target inside this item's own branch would make the item its own ancestor.
  if (target->IsUnder(this)) throw EVuTreeError(SVuTreeMoveIntoOwnBranch);
  TCustomVuXTree* tree = FOwner;
  TVuXTreeLock lock(tree);
  TVuXTreeItem* oldParent = FParent;
  const int oldIndex = Index();
  // Validate the target index before anything changes.
  int childrenAfterLeaving = target->Count() - (target == oldParent ? 1 : 0);
  bool toEndOfSameParent =
      target == oldParent && oldIndex < AnIndex && AnIndex >= childrenAfterLeaving;
  if (!toEndOfSameParent && (AnIndex < 0 || AnIndex > childrenAfterLeaving))
    throw EPyxListError(QStringLiteral("List index (%d) out of bounds "), {AnIndex});

  // With a stale flat list only the children lists change; it is rebuilt later.
  const bool flat = !tree->FlatListStale();
  // A branch is contiguous in the pre-order flat list, so first..last is its whole range there.
  // The positions below are computed while the branch still occupies that range.
  const int first = flat ? AbsoluteIndex() : -1;
  const int last = flat ? GetLastSubItem()->AbsoluteIndex() : -1;

  oldParent->ChildDelete(oldIndex);
  tree->View()->RemoveFromVisibleRows(this);

  int position = -1;  // flat-list position the branch must stand before
  if (toEndOfSameParent) {
    target->ChildAdd(this);
    TVuXTreeItem* before = target->Count() > 1 ? target->Children(target->Count() - 2) : target;
    if (flat) position = before->IsRoot() ? 0 : before->GetLastSubItem()->AbsoluteIndex() + 1;
  } else {
    target->ChildInsert(AnIndex, this);
    if (!flat) {
    } else if (AnIndex == 0) {
      position = target->IsRoot() ? 0 : target->AbsoluteIndex() + 1;
    } else {
      TVuXTreeItem* prev = target->Children(AnIndex - 1);
      position = prev->GetLastSubItem()->AbsoluteIndex() + 1;
    }
  }
  FParent = target;
  // A position from first to last+1 means the branch already stands there, so nothing moves.
  // Example: first 10, last 14, position 3 gives shifted 7; position 20 gives shifted 5. The range
  // is moved in place only when LeaveFlatListStale returns false.
  if (flat && (position < first || position > last + 1)) {
    const int shifted = position < first ? first - position : position - last - 1;
    if (!tree->LeaveFlatListStale(shifted)) tree->FlatMoveRange(first, last, position);
  }
  // Only sorting on add, with no sort already running and sorting by the main tree column or by
  // none, marks the tree for a re-sort.
  if ((tree->SortMode() == smAdd || tree->SortMode() == smAddClick) && tree->FInSorting == 0 &&
      (tree->SortSection() == tree->MainTreeColumn() || tree->SortSection() == -1))
    tree->FSortRequired = true;
  TVuXTreeView* view = tree->View();
  view->Request(vrVisUpdated | vrClearVis | vrClearAll);
  tree->FUpdated = true;
}

// naAdd and naAddFirst make this item a sibling of Item, as last or first. The child modes put it
// under Item. naInsert puts it just before Item.
void TVuXTreeItem::MoveToItem(TVuXTreeItem* Item, TNodeAttachMode Mode) {
  switch (Mode) {
    case naAdd:
      if (!Item) throw EVuTreeError(SVuTreeItemNotSpecified);
      MoveToIns(Item->Parent(), Item->FParent->Count());
      break;
    case naAddFirst:
      MoveToIns(Item ? Item->Parent() : nullptr, 0);
      break;
    case naAddChild:
      MoveTo(Item);
      break;
    case naAddChildFirst:
      MoveToIns(Item, 0);
      break;
    case naInsert:
      if (!Item) {
        MoveToIns(nullptr, 0);
      } else if (Item->FParent == FParent && Index() < Item->Index()) {
        // Removing this item first shifts Item one place left. Example: this at 1, Item at 4, so
        // index 3 is where Item stands after the removal.
        MoveToIns(Item->Parent(), Item->Index() - 1);
      } else {
        MoveToIns(Item->Parent(), Item->Index());
      }
      break;
  }
}

// Adds a fresh last child under NewParent (the root when null) and copies this item's data and
// whole branch into it. Targets inside this item's own branch are refused.
void TVuXTreeItem::CopyTo(TVuXTreeItem* NewParent) {
  if (NewParent == this) return;
  TVuXTreeItem* target = NewParent ? NewParent : FRoot;
  if (target->IsUnder(this)) throw EVuTreeError(SVuTreeMoveIntoOwnBranch);
  TVuXTreeLock lock(FOwner);
  TVuXTreeItem* copy = FList->AddItem(NewParent);
  copy->Assign(this);
}

// An item source is copied under the lock and the view rebuilt. Any other source goes to the base
// class.
void TVuXTreeItem::Assign(TPersistent* Source) {
  if (auto* item = dynamic_cast<TVuXTreeItem*>(Source)) {
    if (item == this) return;
    TVuXTreeLock lock(FOwner);
    AssignFrom(item);
    if (FOwner) {
      TVuXTreeView* view = FOwner->View();
      FOwner->FUpdated = true;
      view->Request(vrVisUpdated | vrClearVis | vrClearAll);
    }
    return;
  }
  TPersistent::Assign(Source);
}

// Overwrites this item's data, cells and children with copies of Source's, recursing into each
// child. Cells beyond Source's count are kept; missing ones are added.
void TVuXTreeItem::AssignFrom(TVuXTreeItem* Source) {
  // The cells are copied one by one below, into a made row.
  Cells();
  if (FStaticData) {
    FStaticData->FText = Source->Text();
    FStaticData->FHint = Source->Hint();
  }
  FData = Source->FData;
  if (FStaticDataEx && Source->FStaticDataEx) FStaticDataEx->CopyFrom(*Source->FStaticDataEx);
  // Only the bits in AssignBoolDataMask come from the source.
  SetHeightFlags(Source->FBoolData & AssignBoolDataMask);
  FComplexHeight = Source->FComplexHeight;
  SetAnObject(Source->AnObject());
  SetDataInterface(Source->DataInterface());
  FTag = Source->FTag;
  FUseOwnStyle = Source->FUseOwnStyle;
  SetIsHTML(Source->IsHTML());
  TVuXTreeCellRow* source = Source->Cells();
  for (int i = 0; i < source->Count(); ++i) {
    if (i >= FCells->Count()) FCells->Add();
    FCells->Cell(i)->Assign(source->Cell(i));
  }
  // Children: drop ours, then copy the source's branch in pre-order.
  if (FList) {
    while (HasChildren()) FList->DeleteChild(GetLastChild());
  }
  FreeChildrenListIfEmpty();
  // Without a list no children can be created, so only this item's own data is copied.
  if (!Source->HasChildren() || !FList) return;
  for (int i = 0; i < Source->Count(); ++i) {
    // Each copy is linked directly and placed in the flat list right after the current last item
    // of this branch. Its own AssignFrom then fills its children after it, keeping pre-order.
    TVuXTreeItem* child = FList->CreateItem(FOwner);
    FList->CreateStaticData(child);
    TVuXTreeItem* after = GetLastSubItem();
    ChildAdd(child);
    child->FRoot = FRoot;
    child->FList = FList;
    child->FParent = this;
    child->FOwner = FOwner;
    if (FOwner && !FOwner->FlatListStale()) {
      int position = after->IsRoot() ? 0 : after->AbsoluteIndex() + 1;
      FOwner->FlatInsert(position, child);
    }
    child->AssignFrom(Source->Children(i));
  }
}

// Does nothing if the state already matches; never recursive.
void TVuXTreeItem::SetExpanded(bool Value) {
  if (Expanded() == Value) return;
  TVuXTreeLock lock(FOwner);
  if (Value) Expand(false);
  else Collapse(false);
}

// A handler can veto through canProcess; the root fires no events. The expanded event and the
// column autosize run after the lock is released.
void TVuXTreeItem::Expand(bool Recursive) {
  TCustomVuXTree* tree = FOwner;
  bool canProcess = true;
  if (!IsRoot() && tree) tree->TriggerItemExpandingEvent(this, canProcess);
  if (!canProcess) return;
  {
    TVuXTreeLock lock(tree);
    TVuXTreeView* view = tree ? tree->View() : nullptr;
    if (view) view->Request(vrVisUpdated | vrRangeUpdate);
    SetBoolDataBit(ibExpanded, true);
    // Recursive expansion sets the flag on every descendant, depth-first.
    if (Recursive)
      for (int i = 0; i < Count(); ++i) Children(i)->Expand(true);
    if (view) {
      if (!tree->ShowColumns() && FullyExpanded()) view->Request(vrHRange);
      view->Request(vrClearVis);
      tree->FUpdated = true;
    }
  }
  if (tree) {
    tree->AutoSizeMainColumn();
    if (!IsRoot()) tree->TriggerItemExpandEvent(this);
  }
}

// Mirrors Expand: the collapsing handler may veto, and the collapse event fires after the lock is
// released.
void TVuXTreeItem::Collapse(bool Recursive) {
  TCustomVuXTree* tree = FOwner;
  if (tree) tree->FCollapsing = true;
  bool canProcess = true;
  if (!IsRoot() && tree) tree->TriggerItemCollapsingEvent(this, canProcess);
  if (!canProcess) return;
  {
    TVuXTreeLock lock(tree);
    TVuXTreeView* view = tree ? tree->View() : nullptr;
    if (view) view->Request(vrRangeUpdate | vrVisUpdated);
    SetBoolDataBit(ibExpanded, false);
    if (tree) {
      TVuXTreeItem* focused = tree->ItemFocused();
      // Focus on an item that is becoming hidden moves up to this item. With a single selection,
      // AutoExpand is switched off while focusing and then restored, and the old item is
      // deselected.
      if (focused && focused != this && focused->IsUnder(this) && tree->MoveFocusOnCollapse()) {
        if (tree->SelectedCount() == 1) {
          bool autoExpand = tree->AutoExpand();
          tree->SetAutoExpand(false);
          tree->SetItemFocused(this);
          tree->SetAutoExpand(autoExpand);
          tree->SetItemSelected(focused, false);
        } else {
          tree->SetItemFocused(this);
        }
      }
    }
    if (Recursive)
      for (int i = 0; i < Count(); ++i) Children(i)->Collapse(true);
    // GetNext walks pre-order, so the loop visits exactly this item's descendants and stops at the
    // first item outside the branch.
    if (tree && tree->DeselectChildrenOnCollapse() && HasChildren()) {
      for (TVuXTreeItem* p = GetNext(); p && p->IsUnder(this); p = p->GetNext())
        tree->SetItemSelected(p, false);
    }
    if (view) {
      if (!tree->ShowColumns() && FullyExpanded()) view->Request(vrHRange);
      view->Request(vrClearVis | vrClearAll);
      tree->FUpdated = true;
    }
  }
  if (tree) {
    tree->AutoSizeMainColumn();
    if (!IsRoot()) tree->TriggerItemCollapseEvent(this);
  }
}
