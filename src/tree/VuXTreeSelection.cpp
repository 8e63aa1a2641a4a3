// Focus and selection: the focus change with its events and delay, the
// view's select operation, the multi-selection list, and the whole-tree
// selection operations (all, invert, ranges of items and of cells).
//
// An item counts as selected while one of its cells is. The list of a
// multi-selection holds each selected item once, in the order of selection;
// every operation here keeps the list and the items' marks in step, so that
// SelectedCount and a later DeselectAll see exactly the marked items.

#include "cells/VuXTreeCell.h"
#include "tree/VuXTree.h"

#include <algorithm>
#include <unordered_set>

namespace {
TVuXTreeItem* AsItem(Pointer P) { return static_cast<TVuXTreeItem*>(P); }
}  // namespace

// Null is never usable; a disabled item is usable only while IgnoreEnabled is on.
bool TCustomVuXTree::ItemUsable(const TVuXTreeItem* Item) const {
  return Item && (Item->Enabled() || IgnoreEnabled());
}

// Marks or unmarks the item's cells only: no list, no anchor, no event.
void TCustomVuXTree::SelectItemLow(TVuXTreeItem* Item, bool Select) {
  if (Item) Item->SelectCells(Select);
}

void TCustomVuXTree::SetItemSelected(TVuXTreeItem* Item, bool Value) {
  if (!Item) return;
  // The old state is taken before marking, so the list and the event react only to a real change.
  const bool was = Item->Selected();
  SelectItemLow(Item, Value);
  // An item enters the list when it becomes selected and leaves it when it
  // stops being so; most deletions happen with nothing selected: no search then.
  if (FSelectedList && Value && !was) FSelectedList->Add(Item);
  if (FSelectedList && !Value && FSelectedList->Count() > 0) FSelectedList->Remove(Item);
  // The anchor is cleared only in multi-select; in single select FSelected stays on the item.
  if (!Value && FView->FSelected == Item && MultiSelect()) FView->FSelected = nullptr;
  if (was != Value && !IsDestroying()) TriggerItemSelectedChangeEvent(Item);
}

// Returns whether the item changed. It assumes the selection list exists, so it serves
// multi-select only.
bool TCustomVuXTree::ChangeListedSelection(TVuXTreeItem* Item, bool Value) {
  if (Value == Item->Selected()) return false;
  // Keeping the selection within a level refuses an item whose level differs from the first listed
  // one: with the first at level 1, an item at level 2 is left alone and false is returned.
  if (Value && KeepSelectionWithinLevel() && FSelectedList->Count() > 0) {
    const TVuXTreeItem* first = AsItem(FSelectedList->Get(0));
    if (first != Item && first->Level() != Item->Level()) return false;
  }
  FView->FSelChange = true;
  SelectItemLow(Item, Value);
  // An item is listed exactly while it is selected: a newly selected one is
  // not listed yet (no search, so selecting a million items stays linear).
  if (Value) {
    FSelectedList->Add(Item);
    // The first item selected while there is no anchor becomes the anchor.
    if (!FView->FSelected) FView->FSelected = Item;
  } else {
    FSelectedList->Remove(Item);
    if (FView->FSelected == Item) FView->FSelected = nullptr;
  }
  TriggerItemSelectedChangeEvent(Item);
  return true;
}

// --- Focus ----------------------------------------------------------------------------------

bool TCustomVuXTree::DoSetFocused(TVuXTreeItem* Item, bool Forced, bool Delayed) {
  // Returns true only when focus moved. A forced change goes ahead whatever the handler says.
  // Without a changing handler, or with focus events off, the change is allowed without asking.
  TVuXTreeView* view = FView;
  if (Item == view->FFocused) return false;
  bool allow = Forced;
  if (!OnChanging || !FireFocusEvents()) allow = true;
  else DoChanging(Item, allow);
  // A refused change leaves focus and selection exactly as they were.
  if (!Forced && !allow) return false;
  {
    TVuXTreeLock lock(this);
    if (TVuXTreeItem* old = view->FFocused) {
      old->SetBoolDataBit(TVuXTreeItem::ibFocused, false);
      // In single select, selection follows focus, so the old item loses its selection along with
      // its focus.
      if (!MultiSelect()) SelectItemLow(old, false);
      view->FFocused = nullptr;
      view->InvalidateItem(old);
      // With both auto-expand and auto-collapse, the old item and its ancestors are collapsed
      // unless the new item lies beneath them. Moving from A/B/C to A/D collapses C and B when
      // expanded, but leaves A open.
      if (FSettings.FAutoExpand && Item && FSettings.FAutoCollapse) {
        for (TVuXTreeItem* p = old; p && !p->IsRoot(); p = p->Parent())
          if (!Item->IsUnder(p) && p->Expanded()) p->Collapse(false);
      }
      FUpdated = true;
    }
    view->StopEditTimer();
    view->FFocused = Item;
    // The new item goes through DoSelectItem when it is not selected yet, or whenever the
    // keep-selection setting is off. A null focus in single select clears the selection.
    if ((Item && !Item->Selected()) || !FSettings.FAlwaysKeepSelection) DoSelectItem(Item);
    else if (!Item && !MultiSelect()) DoSelectItem(nullptr);
    if (Item) {
      Item->SetBoolDataBit(TVuXTreeItem::ibFocused, true);
      view->InvalidateItem(Item);
      if (FSettings.FAutoExpand && !Item->Expanded()) Item->Expand(false);
      if (!IsDestroying()) view->ScrollLastRowFullyIn(Item);
    }
    // With a change delay, the focused event is not fired now. The timer is restarted with the
    // delay as its interval and FDelayedItem remembers the item, so each quick move restarts the
    // wait.
    if (FSettings.FChangeDelay > 0 && Delayed) {
      FDelayTimer->SetEnabled(false);
      FDelayedItem = view->FFocused;
      FDelayTimer->SetInterval(Cardinal(FSettings.FChangeDelay));
      FDelayTimer->SetEnabled(true);
    } else if (FireFocusEvents()) {
      TriggerItemFocusedEvent();
    }
    FUpdated = true;
  }
  return true;
}

// In single select, the old item is unmarked with its event before the new one is marked; null
// clears both the selected and the focused item.
void TCustomVuXTree::DoSelectItem(TVuXTreeItem* Item) {
  TVuXTreeView* view = FView;
  if (!MultiSelect()) {
    if (TVuXTreeItem* old = view->FSelected) {
      view->FSelChange = true;
      SelectItemLow(old, false);
      old->UpdateItem();
      TriggerItemSelectedChangeEvent(old);
      view->FSelected = view->FFocused;
    }
    if (Item) {
      view->FSelChange = true;
      SelectItemLow(Item, true);
      view->FSelected = Item;
      TriggerItemSelectedChangeEvent(Item);
      Item->UpdateItem();
    } else {
      view->FSelected = nullptr;
      view->FFocused = nullptr;
    }
    return;
  }
  if (!Item) return;
  // With a level of 0 or more, if either the item or the first listed item is off that level,
  // everything is deselected first. With level 0, picking a level-1 item empties the selection
  // before the item is taken.
  const int level = FMultiSelectLevel;
  if (level >= 0) {
    const TVuXTreeItem* first = FSelectedList->Count() > 0 ? AsItem(FSelectedList->Get(0)) : nullptr;
    if (Item->Level() != level || (first ? first->Level() : level) != level) DeselectAll(true);
  }
  // In multi-select, an item that is already selected is toggled off.
  if (Item->Selected()) {
    SelectItemLow(Item, false);
    FSelectedList->Remove(Item);
    if (view->FSelected == Item) view->FSelected = nullptr;
  } else {
    if (KeepSelectionWithinLevel() && FSelectedList->Count() > 0) {
      const TVuXTreeItem* first = AsItem(FSelectedList->Get(0));
      if (first != Item && first->Level() != Item->Level()) return;
    }
    SelectItemLow(Item, true);
    // The search guards against a duplicate entry.
    if (FSelectedList->IndexOf(Item) < 0) FSelectedList->Add(Item);
    if (!view->FSelected) view->FSelected = Item;
  }
  view->FSelChange = true;
  TriggerItemSelectedChangeEvent(Item);
  Item->UpdateItem();
  TriggerAfterSelectionChangeEvent();
}

void TCustomVuXTree::SetSelected(TVuXTreeItem* Item) {
  if (MultiSelect()) {
    // With keep-selection on, clearing is refused while fewer than two items are selected.
    if (!Item && FSettings.FAlwaysKeepSelection && SelectedCount() < 2) return;
    // The old anchor is deselected before the new one is set, then focus moves to the new item.
    if (TVuXTreeItem* old = FView->FSelected) old->SetSelected(false);
    FView->FSelected = Item;
    if (Item && !Item->Selected()) Item->SetSelected(true);
    SetItemFocused(Item);
  } else {
    if (!Item && FSettings.FAlwaysKeepSelection) return;
    SetItemFocused(Item);
  }
}

// --- The list -------------------------------------------------------------------------------

int TCustomVuXTree::SelectedCount() const {
  // Without multi-select, the count is 1 when an item has focus and 0 otherwise.
  if (MultiSelect() && FSelectedList) return FSelectedList->Count();
  return FView->FFocused ? 1 : 0;
}

TVuXTreeItem* TCustomVuXTree::GetNextSelected(TVuXTreeItem* Prev) const {
  // Iteration starts from null. Without the list, the focused item is the only one returned.
  if (!MultiSelect() || !FSelectedList) return Prev ? nullptr : FView->FFocused;
  if (!Prev) return FSelectedList->Count() > 0 ? AsItem(FSelectedList->Get(0)) : nullptr;
  // Prev is found by searching the list; a Prev that is not listed, or is last, ends the walk.
  const int i = FSelectedList->IndexOf(Prev);
  return i >= 0 && i + 1 < FSelectedList->Count() ? AsItem(FSelectedList->Get(i + 1)) : nullptr;
}

void TCustomVuXTree::AllSelected(TPyxObjectList* SelectedItems) const {
  if (!SelectedItems) return;
  if (MultiSelect() && FSelectedList) {
    // Gives selection order; AllSelectedEx with Order gives tree order.
    SelectedItems->Assign(FSelectedList.get());
    return;
  }
  SelectedItems->Clear();
  if (FView->FFocused) SelectedItems->Add(FView->FFocused);
}

void TCustomVuXTree::AllSelectedEx(TPyxObjectList* SelectedItems, bool Order) const {
  // Does nothing without multi-select. Unlike Assign, the ordered branch adds to whatever the
  // caller's list already holds.
  if (!SelectedItems || !MultiSelect() || !FSelectedList) return;
  if (!Order) {
    SelectedItems->Assign(FSelectedList.get());
    return;
  }
  // In tree order: one walk of the flat list, asking the items' own marks.
  const TPyxObjectList& all = AllList();
  for (int i = 0; i < all.Count(); ++i)
    if (TVuXTreeItem* item = AsItem(all.FastGet(i)); item->Selected()) SelectedItems->Add(item);
}

void TCustomVuXTree::SetMultiSelect(bool Value) {
  if (MultiSelect() == Value) return;
  TVuXTreeLock lock(this);
  if (Value) {
    // The new list starts with the current selected item, if any, so the list and the marks agree.
    FSelectedList = std::make_unique<TPyxObjectList>();
    if (FView->FSelected) FSelectedList->Add(FView->FSelected);
  } else {
    // Everything, hidden items included, is deselected before the list goes. The focused item is
    // then marked selected again, as single select keeps selection on focus.
    DeselectAllEx(true);
    FSelectedList.reset();
    if (TVuXTreeItem* focused = FView->FFocused) {
      SelectItemLow(focused, true);
      FView->FSelected = focused;
    }
  }
  FUpdated = true;
}

void TCustomVuXTree::SetMultiSelectLevel(int Value) {
  if (FMultiSelectLevel == Value) return;
  TVuXTreeLock lock(this);
  FMultiSelectLevel = Value;
  // A new level empties the selection. Only the focused item is selected again, and it is listed
  // when multi-select is on.
  DeselectAllEx(true);
  if (TVuXTreeItem* focused = FView->FFocused) {
    SelectItemLow(focused, true);
    if (MultiSelect() && FSelectedList->IndexOf(focused) < 0) FSelectedList->Add(focused);
    FView->FSelected = focused;
  }
  FUpdated = true;
}

void TCustomVuXTree::SetSelectColumn(int Value) {
  // -1 is accepted, lower values never; a column past the sections is refused except while
  // loading.
  if (Value < -1) return;
  if (Value >= SectionCount() && !ComponentState().Contains(csLoading)) return;
  FSelectColumn = Value;
  // The selected item's cell selection moves to the new column when that cell exists.
  if (TVuXTreeItem* selected = FView->FSelected; selected && Value >= 0) {
    SelectItemLow(selected, false);
    if (TVuXTreeCell* cell = selected->Cells()->Cell(Value)) {
      cell->SetSelectedLow(true);
      selected->Cells()->SetCol(Value);
    }
  }
  FView->StopEditTimer();
  // With row select, no repaint is asked for here.
  if (RowSelect()) return;
  if (MultiSelect()) {
    TVuXTreeLock lock(this);
    FView->Request(vrClearAll);
    FUpdated = true;
  } else if (TVuXTreeItem* focused = FView->FFocused) {
    focused->UpdateItem();
  }
}

// --- Deselecting ----------------------------------------------------------------------------

void TCustomVuXTree::DeselectAll(bool Notification) {
  // The mouse frame ends even when there is nothing to deselect.
  FView->EndMouseFrame();
  if (!MultiSelect() || !FSelectedList) return;
  TVuXTreeLock lock(this);
  // Taken from the front in one pass: the list is emptied first, so a
  // million entries cost one walk, and an item a handler selects meanwhile
  // lands in the emptied list and is taken in the next pass.
  while (FSelectedList->Count() > 0) {
    std::vector<TVuXTreeItem*> batch;
    batch.reserve(size_t(FSelectedList->Count()));
    for (int i = 0; i < FSelectedList->Count(); ++i) batch.push_back(AsItem(FSelectedList->FastGet(i)));
    FSelectedList->Clear();
    for (TVuXTreeItem* item : batch) {
      // An item that a handler already unselected gets no second event.
      const bool was = item->Selected();
      FView->FSelChange = true;
      SelectItemLow(item, false);
      if (FView->FSelected == item) FView->FSelected = nullptr;
      if (was && Notification) TriggerItemSelectedChangeEvent(item);
    }
  }
  FView->Request(vrClearAll);
  FUpdated = true;
}

void TCustomVuXTree::DeselectOthers(TVuXTreeItem* Keep) {
  if (!MultiSelect() || !FSelectedList) return;
  TVuXTreeLock lock(this);
  // Keep is taken out of the list first so the loop leaves its cells alone. It is added back after
  // the others, and gets the anchor back if it had it.
  const bool listed = Keep && FSelectedList->Remove(Keep) >= 0;
  TVuXTreeItem* anchor = FView->FSelected;
  if (anchor == Keep) FView->FSelected = nullptr;
  // Keep's cells stay as they are while the others are taken.
  std::vector<TVuXTreeItem*> batch;
  for (int i = 0; i < FSelectedList->Count(); ++i) batch.push_back(AsItem(FSelectedList->FastGet(i)));
  FSelectedList->Clear();
  for (TVuXTreeItem* item : batch) {
    const bool was = item->Selected();
    FView->FSelChange = true;
    SelectItemLow(item, false);
    if (FView->FSelected == item) FView->FSelected = nullptr;
    if (was) TriggerItemSelectedChangeEvent(item);
  }
  if (listed) FSelectedList->Add(Keep);
  if (anchor == Keep) FView->FSelected = Keep;
  FView->Request(vrClearAll);
  FUpdated = true;
}

void TCustomVuXTree::DeselectAllEx(bool IncludeHidden) {
  // Without hidden items, this is DeselectAll with events.
  if (!IncludeHidden) {
    DeselectAll(true);
    return;
  }
  if (!MultiSelect() || !FSelectedList) return;
  TVuXTreeLock lock(this);
  while (FSelectedList->Count() > 0) {
    std::vector<TVuXTreeItem*> batch;
    for (int i = 0; i < FSelectedList->Count(); ++i) batch.push_back(AsItem(FSelectedList->FastGet(i)));
    FSelectedList->Clear();
    // Here every listed item gets an event, selected or not, and is repainted one by one rather
    // than through one clear request.
    for (TVuXTreeItem* item : batch) {
      SelectItemLow(item, false);
      if (FView->FSelected == item) FView->FSelected = nullptr;
      TriggerItemSelectedChangeEvent(item);
      item->UpdateItem();
    }
  }
  FUpdated = true;
}

// --- Whole-tree walks -----------------------------------------------------------------------

namespace {
// Walks the flat list, skipping a branch by jumping past its last item.
template <typename Skip, typename Visit>
void WalkFlat(const TPyxObjectList& All, Skip SkipBranch, Visit VisitItem) {
  // SkipBranch returns 0 to visit the item and go to the next, 1 to visit it and jump past its
  // branch, and 2 to skip both. The branch is taken as the ChildrenCount entries after the item.
  // For an item at 4 with 3 children, 0 goes on to 5, while 1 and 2 go to 8.
  for (int i = 0; i < All.Count();) {
    TVuXTreeItem* item = AsItem(All.FastGet(i));
    const int skip = SkipBranch(item);
    if (skip == 2) {  // the item and its branch
      i += 1 + item->ChildrenCount();
      continue;
    }
    VisitItem(item);
    i += skip == 1 ? 1 + item->ChildrenCount() : 1;  // 1: the item, then past its branch
  }
}
}  // namespace

void TCustomVuXTree::SelectAll(bool ASelectWithCells) {
  if (!MultiSelect()) return;
  TVuXTreeLock lock(this);
  const bool filtered = FilteredVisibility();
  // With filtered visibility, hidden branches are skipped and a collapsed item is selected without
  // its branch; without filtering, every item is taken. Each item goes through
  // ChangeListedSelection, so it raises its event and the level rule can refuse it.
  WalkFlat(
      AllList(),
      [&](TVuXTreeItem* item) { return filtered && item->Hidden() ? 2 : filtered && !item->Expanded() ? 1 : 0; },
      [&](TVuXTreeItem* item) {
        // One repaint for the whole walk, not one per item.
        ChangeListedSelection(item, true);
        // With ASelectWithCells, every cell of the row is selected as well.
        if (!ASelectWithCells) return;
        TVuXTreeCellRow* row = item->Cells();
        for (int c = 0; c < row->Count(); ++c)
          if (TVuXTreeCell* cell = row->Cell(c)) cell->SetSelected(true);
      });
  FView->Request(vrClearAll);
  FUpdated = true;
}

void TCustomVuXTree::SelectAllEx(bool IncludeHidden) {
  if (!MultiSelect()) return;
  TVuXTreeLock lock(this);
  const bool filtered = FilteredVisibility() && !IncludeHidden;
  WalkFlat(
      AllList(),
      [&](TVuXTreeItem* item) {
        // Hidden branches are skipped only with filtering. Collapsed branches are skipped whenever
        // hidden items are excluded, whether filtering is on or not.
        return filtered && item->Hidden() ? 2 : !IncludeHidden && !item->Expanded() ? 1 : 0;
      },
      [&](TVuXTreeItem* item) {
        if (item->Selected()) return;
        // Marked at low level without events, but listed, so the count and
        // a later DeselectAll see the item.
        SelectItemLow(item, true);
        FSelectedList->Add(item);
        if (!FView->FSelected) FView->FSelected = item;
      });
  // One selection-change flag covers the whole walk, since no item raised its own event.
  FView->FSelChange = true;
  FView->Request(vrClearAll);
  FUpdated = true;
}

void TCustomVuXTree::InvertSelection() {
  if (!MultiSelect()) return;
  InvertSelectionEx(false);
}

void TCustomVuXTree::InvertSelectionEx(bool IncludeHidden) {
  if (!MultiSelect()) return;
  TVuXTreeLock lock(this);
  const bool filtered = FilteredVisibility();
  // Leaving items are taken out of the list in one pass at the end: one
  // search per item would make inverting a large selection quadratic.
  std::unordered_set<const TVuXTreeItem*> leaving;
  // Hidden branches are skipped only when filtering is on and they are not included. Including
  // them visits every item. Otherwise, a collapsed item's branch is skipped only with filtering.
  WalkFlat(
      AllList(),
      [&](TVuXTreeItem* item) {
        if (filtered && !IncludeHidden && item->Hidden()) return 2;
        if (IncludeHidden) return 0;
        return filtered && !item->Expanded() ? 1 : 0;
      },
      [&](TVuXTreeItem* item) {
        if (item->Selected()) {
          FView->FSelChange = true;
          SelectItemLow(item, false);
          leaving.insert(item);
          if (FView->FSelected == item) FView->FSelected = nullptr;
          TriggerItemSelectedChangeEvent(item);
          item->UpdateItem();
        } else {
          // Unselected items are selected and listed at once, with the level rule applied.
          ChangeListedSelection(item, true);
        }
      });
  // An entry stays when it is not leaving, or when it was selected again. With A selected and B
  // not, the walk unmarks A and appends B, giving [A, B], and this pass leaves [B].
  if (!leaving.empty()) {
    TPyxObjectList kept;
    for (int i = 0; i < FSelectedList->Count(); ++i) {
      auto* item = AsItem(FSelectedList->FastGet(i));
      if (!leaving.count(item) || item->Selected()) kept.Add(item);
    }
    FSelectedList->Assign(&kept);
  }
  FUpdated = true;
}

// --- Ranges ---------------------------------------------------------------------------------

namespace {
// The flat positions of two ends in order; a nil end counts as position 0.
std::pair<int, int> Ordered(TVuXTreeItem* From, TVuXTreeItem* To) {
  // A nil end counts as 0, so from index 9 to nil gives 0 to 9.
  const int a = From ? From->AbsoluteIndex() : 0;
  const int b = To ? To->AbsoluteIndex() : 0;
  return {std::min(a, b), std::max(a, b)};
}
}  // namespace

// Disabled items and collapsed children are included.
void TCustomVuXTree::SelectRange(TVuXTreeItem* From, TVuXTreeItem* To) { SelectRange2(From, To, true, true); }

void TCustomVuXTree::SelectRange2(TVuXTreeItem* From, TVuXTreeItem* To, bool SelectDisabled,
                                  bool SelectCollapsedChildren) {
  if (!MultiSelect()) return;
  SelectItemRange(From, To, false, SelectDisabled, SelectCollapsedChildren);
}

void TCustomVuXTree::SelectRangeEx(TVuXTreeItem* From, TVuXTreeItem* To, bool IncludeHidden) {
  SelectRangeEx2(From, To, IncludeHidden, true, true);
}

void TCustomVuXTree::SelectRangeEx2(TVuXTreeItem* From, TVuXTreeItem* To, bool IncludeHidden,
                                    bool SelectDisabled, bool SelectCollapsedChildren) {
  // Here the same item at both ends selects nothing.
  if (!MultiSelect() || (From && From == To)) return;
  SelectItemRange(From, To, !IncludeHidden && FilteredVisibility(), SelectDisabled, SelectCollapsedChildren);
}

void TCustomVuXTree::SelectItemRange(TVuXTreeItem* From, TVuXTreeItem* To, bool SkipHidden,
                                     bool SelectDisabled, bool SelectCollapsedChildren) {
  TVuXTreeLock lock(this);
  const auto [a, b] = Ordered(From, To);
  const TPyxObjectList& all = AllList();
  // Stops at the list's end even if b lies beyond it.
  for (int i = a; i <= b && i < all.Count();) {
    TVuXTreeItem* item = AsItem(all.FastGet(i));
    if (SkipHidden && item->Hidden()) {
      i += 1 + item->ChildrenCount();
      continue;
    }
    // Disabled items are passed over unless SelectDisabled or IgnoreEnabled is set.
    if (SelectDisabled || IgnoreEnabled() || item->Enabled()) ChangeListedSelection(item, true);
    i += !SelectCollapsedChildren && !item->Expanded() ? 1 + item->ChildrenCount() : 1;
  }
  FView->Request(vrClearAll);
  FUpdated = true;
}

void TCustomVuXTree::SelectRange3(TVuXTreeItem* From, TVuXTreeItem* To, int StartCol, int EndCol,
                                  bool SelectDisabled, bool SelectCollapsedChildren, bool Selected) {
  // Nothing happens when both ends are nil or both columns are -1.
  if (!MultiSelect() || (!From && !To) || (StartCol == -1 && EndCol == -1)) return;
  SelectCellRange(From, To, StartCol, EndCol, false, SelectDisabled, SelectCollapsedChildren, Selected);
}

void TCustomVuXTree::SelectRangeEx3(TVuXTreeItem* From, TVuXTreeItem* To, int StartCol, int EndCol,
                                    bool IncludeHidden, bool SelectDisabled, bool SelectCollapsedChildren,
                                    bool Selected) {
  if (!MultiSelect()) return;
  // Here two nil ends clear the selection instead.
  if (!From && !To) {
    DeselectAll(true);
    return;
  }
  if (StartCol == -1 && EndCol == -1) return;
  SelectCellRange(From, To, StartCol, EndCol, !IncludeHidden && FilteredVisibility(), SelectDisabled,
                  SelectCollapsedChildren, Selected);
}

void TCustomVuXTree::SelectCellRange(TVuXTreeItem* From, TVuXTreeItem* To, int StartCol, int EndCol,
                                     bool SkipHidden, bool SelectDisabled, bool SelectCollapsedChildren,
                                     bool Selected) {
  TVuXTreeLock lock(this);
  // -1 stands for the last section: with 5 sections, -1 becomes 4, and with none it becomes 0. The
  // two columns are then put in ascending order.
  const int last = std::max(0, SectionCount() - 1);
  if (StartCol == -1) StartCol = last;
  if (EndCol == -1) EndCol = last;
  if (StartCol > EndCol) std::swap(StartCol, EndCol);
  // A nil end stands for the last row on screen.
  TVuXTreeLayout& layout = FView->Layout();
  // A nil end becomes the last row of the layout; if that leaves an end still nil, nothing is
  // done.
  TVuXTreeItem* lastOnScreen = layout.RowCount() > 0 ? layout.Row(layout.RowCount() - 1).Item : nullptr;
  if (!From) From = lastOnScreen;
  if (!To) To = lastOnScreen;
  if (!From || !To) return;
  const auto [a, b] = Ordered(From, To);
  const TPyxObjectList& all = AllList();
  auto apply = [&](TVuXTreeItem* item) {
    if (!(SelectDisabled || IgnoreEnabled() || item->Enabled())) return;
    // Deselecting takes the whole item, not just the column range.
    if (!Selected) {
      item->SetSelected(false);
      return;
    }
    // Cells are marked with SetSelectedLow, and the row's current column becomes EndCol.
    const bool was = item->Selected();
    TVuXTreeCellRow* row = item->Cells();
    for (int c = StartCol; c <= EndCol; ++c)
      if (TVuXTreeCell* cell = row->Cell(c)) cell->SetSelectedLow(true);
    row->SetCol(EndCol);
    // Listed exactly while selected: an item that was not is not listed.
    if (!was) {
      FSelectedList->Add(item);
      if (!FView->FSelected) FView->FSelected = item;
      FView->FSelChange = true;
      TriggerItemSelectedChangeEvent(item);
    }
    item->UpdateItem();
  };
  // A single row is handled alone. When collapsed children are included and the row has children,
  // the call repeats from its first child to its last descendant.
  if (a == b) {
    TVuXTreeItem* item = AsItem(all.FastGet(a));
    if (!(SkipHidden && item->Hidden())) apply(item);
    if (SelectCollapsedChildren && !item->Expanded() && item->HasChildren())
      SelectCellRange(item->GetFirstChild(), item->GetLastSubItem(), StartCol, EndCol, SkipHidden,
                      SelectDisabled, SelectCollapsedChildren, Selected);
  } else {
    // A range walks the flat list, skipping hidden branches and, unless collapsed children are
    // included, the branches of collapsed items.
    for (int i = a; i <= b && i < all.Count();) {
      TVuXTreeItem* item = AsItem(all.FastGet(i));
      if (SkipHidden && item->Hidden()) {
        i += 1 + item->ChildrenCount();
        continue;
      }
      apply(item);
      i += !SelectCollapsedChildren && !item->Expanded() ? 1 + item->ChildrenCount() : 1;
    }
  }
  FView->Request(vrClearAll);
  FUpdated = true;
}
