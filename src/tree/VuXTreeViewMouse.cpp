// What the view does with the mouse: presses that focus and select (with
// Ctrl and Shift), expand buttons, check boxes, clicks and double clicks,
// the rubber band with its auto-scroll, links and hot tracking. Every
// position comes from the layout's point query.

#include "cells/VuXTreeCell.h"
#include "header/VuHeaderSection.h"
#include "platform/controls/Form.h"
#include "html/HTMLRender.h"
#include "platform/controls/Capture.h"
#include "platform/controls/Messages.h"
#include "platform/controls/Screen.h"
#include "platform/controls/SystemMetrics.h"
#include "tree/VuXTree.h"
#include "tree/VuXTreeView.h"

#include <cmath>
#include <optional>

namespace {
// Compared with FLastMouseXPos and FLastMouseYPos in WMMouseMove; a smaller move is passed to the
// ancestor and skips hit testing, cursor, drag and hot tracking.
constexpr int kMoveThreshold = 2;   // pixels a move must cover to be acted on
constexpr int kDragThreshold = 5;   // pixels from the press before a drag or a band starts

// Straight-line distance, inclusive: from (0,0) to (3,4) is exactly 5, so with kDragThreshold a
// drag or band may start at that point.
bool Farther(TPoint A, TPoint B, int Distance) {
  const double dx = A.X - B.X, dy = A.Y - B.Y;
  return std::sqrt(dx * dx + dy * dy) >= Distance;
}
}  // namespace

// --- Item references ----------------------------------------------------------------------------

void TVuXTreeView::ForgetItem(const TVuXTreeItem* Item) {
  // Clears each of the view's cached item pointers that equal Item and leaves the others as they
  // are, so no later mouse handler reaches that item through them.
  if (FPassedItem == Item) FPassedItem = nullptr;
  if (FTrackItem == Item) FTrackItem = nullptr;
  if (FClickItem == Item) FClickItem = nullptr;
  if (FMouseFrameRec.StartItem == Item) FMouseFrameRec.StartItem = nullptr;
  if (FMouseFrameRec.EndItem == Item) FMouseFrameRec.EndItem = nullptr;
}

void TVuXTreeView::ForgetAllItems() {
  // Clears every cached item pointer at once, whatever it points to.
  FPassedItem = FTrackItem = FClickItem = nullptr;
  FMouseFrameRec.StartItem = FMouseFrameRec.EndItem = nullptr;
}

void TVuXTreeView::ScheduleEdit(TVuXTreeItem* Item, int SectionIndex, bool Immediate) {
  (void)Immediate;
  // Immediate is ignored. While a rubber band is active nothing is scheduled. A set FItemToEdit
  // also turns hot tracking off in HotTrackAt.
  if (FMouseSel) return;
  FItemToEdit = Item;
  FEditSect = SectionIndex;
}

// --- Hit test -----------------------------------------------------------------------------------

TLayoutHit TVuXTreeView::HitAt(int X, int Y) { return Layout().HitTest(TPoint(X, Y)); }

// A press on a column that does not select by clicking selects nothing.
void TVuXTreeView::ClickSelectRule(TLayoutHit& Hit, int PreviousColumn) const {
  // Only presses on text or on a column cell are subject to the rule. With columns hidden there is
  // no section, so every press may select.
  if (Hit.Part != ipMainText && Hit.Part != ipColumn) return;
  TVuHeaderSection* section = FTree->ShowColumns() ? FTree->SectionOfColumn(Hit.Column) : nullptr;
  if (!section || section->ClickSelect()) return;
  Hit.Part = ipOutside;
  Hit.Item = nullptr;
  // The hit then counts as a press on blank space, and the column remembered from before is kept.
  Hit.Column = PreviousColumn;
}

// --- Expansion ----------------------------------------------------------------------------------

void TVuXTreeView::ToggleExpansion(TVuXTreeItem* Item) {
  if (!Item) return;
  // Collapsing may move the focus. The focus is compared before and after, and the events fire
  // only when MoveFocusOnCollapse is set and the focus really changed.
  if (Item->Expanded()) {
    TVuXTreeItem* focused = FFocused;
    Item->Collapse(false);
    if (FTree->MoveFocusOnCollapse() && FFocused != focused) {
      FTree->TriggerAfterSelectionChangeEvent();
      FTree->TriggerItemFocusedEvent();
    }
    return;
  }
  Item->Expand(false);
  ScrollIntoViewAfterExpand(Item);
}

void TVuXTreeView::ScrollIntoViewAfterExpand(TVuXTreeItem* Item) {
  TVuXTreeLayout& layout = Layout();
  const int onScreen = layout.IndexOf(Item);
  // Acts only for an item that is laid out on screen and fully expanded.
  if (onScreen < 0 || !Item->FullyExpanded()) return;
  const TLayoutRow& row = layout.Row(onScreen);
  // The row must be in the scrolled group and lie wholly inside the client area; otherwise the top
  // index is left alone.
  if (row.Group != lrgScrolled || row.Top + row.Height > layout.ClientHeight()) return;
  // The height the expanded branch needs below the item, up to a screenful.
  const int first = Item->VisIndex();
  int needed = row.Height;
  const int total = FTree->TotalVisCount();
  // The count stops at the first row not under Item, or once a screenful has been summed, so a
  // huge branch costs at most one screen of rows.
  for (int r = first + 1; r < total && needed <= layout.ClientHeight(); ++r) {
    TVuXTreeItem* below = FTree->ItemAtVisRow(r);
    if (!below || !below->IsUnder(Item)) break;
    needed += layout.RowHeightOf(below);
  }
  int top = row.Top, index = layout.TopIndex();
  // Moves the top down until the branch fits, never past the item itself. Example: client 100,
  // item row at top 80 height 20, three 20-pixel children so needed is 80. Scrolling off three
  // 20-pixel rows gives top 20, and 20 + 80 is not over 100.
  while (top + needed > layout.ClientHeight() && index < first) {
    top -= layout.RowHeightOf(FTree->ItemAtVisRow(index));
    ++index;
  }
  if (index != layout.TopIndex()) SetTopIndexClamped(index);
}

void TVuXTreeView::ScrollLastRowFullyIn(TVuXTreeItem* Item) {
  TVuXTreeLayout& layout = Layout();
  const int n = layout.RowCount();
  // Acts only when Item is the last of at least two laid-out rows.
  if (n < 2 || layout.Row(n - 1).Item != Item) return;
  // Overrunning the client height by up to a quarter line is tolerated. With LineHeight 16, rows
  // may stick out 4 pixels before the view scrolls by one row.
  if (layout.VisibleRowsHeight() > layout.ClientHeight() + FTree->LineHeight() / 4)
    SetTopIndexClamped(layout.TopIndex() + 1);
}

// --- Check boxes --------------------------------------------------------------------------------

void TVuXTreeView::ToggleCheckBox(TVuXTreeItem* Item) {
  // A disabled check box does not change.
  if (!Item || !Item->CheckBoxEnabled()) return;
  const TCheckBoxState old = Item->CheckBoxState();
  TCheckBoxState next = cbChecked;
  switch (Item->CheckBoxType()) {
    case ect3SCheckBox:
      // Three-state boxes cycle unchecked, grayed, checked and back to unchecked. A radio button
      // always goes to checked. Every other kind flips between checked and unchecked.
      next = old == cbUnchecked ? cbGrayed : old == cbGrayed ? cbChecked : cbUnchecked;
      break;
    case ectRadioButton: next = cbChecked; break;
    default: next = old == cbChecked ? cbUnchecked : cbChecked;
  }
  bool allow = true;
  // The application may veto the change by clearing allow, and then no state changes and no event
  // fires.
  if (FTree->OnItemCheckStateChanging) FTree->OnItemCheckStateChanging(FTree, Item, old, next, allow);
  if (!allow) return;
  // A radio button is set through SetChecked rather than its state directly.
  if (Item->CheckBoxType() == ectRadioButton) Item->SetChecked(true);
  else Item->SetCheckBoxState(next);
  if (FTree->OnItemChecked) FTree->OnItemChecked(FTree, Item);
  FTree->TriggerItemChangeEvent(Item, icmCheckState);
}

// --- Presses ------------------------------------------------------------------------------------

void TVuXTreeView::WMLButtonDown(TMessage& Message) {
  StopEditTimer();
  // A new press clears the flag that makes the next release not count as a click.
  FIgnoreClick2 = false;
  if (!ComponentState().Contains(csDesigning) && CanFocus() && !Focused()) SetFocus();
  // Kept in screen coordinates. The release compares against it exactly to detect a click, and
  // moves compare against it with kDragThreshold to start a drag or band.
  FPressCoord = ClientToScreen(TWMMouse(Message).Pos());
  FPressed = true;
  TVuTreeViewAncestor::WMLButtonDown(Message);
}

void TVuXTreeView::WMRButtonDown(TMessage& Message) {
  StopEditTimer();
  // A right press ends any rubber band in progress.
  EndMouseFrame();
  // Unlike a left press, the view also takes the focus when it has no parent form, even if it
  // cannot normally focus.
  if (!ComponentState().Contains(csDesigning) && (CanFocus() || !GetParentForm(this)) && !Focused())
    SetFocus();
  TVuTreeViewAncestor::WMRButtonDown(Message);
}

void TVuXTreeView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The second press of a double click only tells the application.
  if (Shift.Contains(ssDouble)) {
    TVuTreeViewAncestor::MouseDown(Button, Shift, X, Y);
    return;
  }
  // Cleared here so that only SelectByPress can report a selection change for this press.
  FSelChange = false;
  // Kept so that a press refused by the column rule, or refused focus, can restore the column.
  const int previous = FHitColumn;
  TLayoutHit hit = HitAt(X, Y);
  FHitColumn = hit.Column;
  // A column that does not select by clicking only tells the application:
  // the press must not take the focus or the selection away either.
  TVuHeaderSection* section =
      FTree->ShowColumns() && (hit.Part == ipMainText || hit.Part == ipColumn) ? FTree->SectionOfColumn(hit.Column)
                                                                               : nullptr;
  if (section && !section->ClickSelect()) {
    FHitColumn = previous;
    TVuTreeViewAncestor::MouseDown(Button, Shift, X, Y);
    return;
  }
  // A blank part of a row keeps its row when rows are selected whole, and
  // for a Ctrl press, which toggles the row as a press on its text does.
  const bool ctrlOnly = Shift.Contains(ssCtrl) && !Shift.Contains(ssShift);
  if (hit.Part == ipOutside && !((!FTree->ShowColumns() && FTree->RowSelect()) || ctrlOnly)) hit.Item = nullptr;
  // A Ctrl press on a row's blank part with no column hit acts on the main tree column.
  if (hit.Part == ipOutside && hit.Item && ctrlOnly && FHitColumn < 0) FHitColumn = FTree->MainTreeColumn();
  // A press on an item that is not usable changes nothing and only reaches the application.
  if (hit.Item && !FTree->ItemUsable(hit.Item)) {
    TVuTreeViewAncestor::MouseDown(Button, Shift, X, Y);
    return;
  }
  // A right press on the expand button acts as a press on the text, so it may select but never
  // expands or collapses.
  if (hit.Part == ipButton && Button == mbRight) hit.Part = ipMainText;
  if (hit.Part == ipButton) ToggleExpansion(hit.Item);
  // A press on another cell of the anchor item moves its cell selection. Unless Ctrl or Shift is
  // held in a multi-select tree, the item is deselected first, then selected again.
  if (hit.Part == ipColumn && hit.Item && hit.Item == FSelected) {
    TVuXTreeCell* cell = hit.Item->Cells()->Cell(FHitColumn);
    if (cell && !cell->Selected()) {
      if (!FTree->MultiSelect() || !(Shift.Contains(ssCtrl) || Shift.Contains(ssShift)))
        FTree->SelectItemLow(hit.Item, false);
      FTree->SelectItemLow(hit.Item, true);
    }
  }
  // A left press always selects; a right press selects only with RightClickSelect. Presses on the
  // expand button or the check box never select.
  const bool selects = (FTree->RightClickSelect() && Button == mbRight) || Button == mbLeft;
  if (selects && hit.Part != ipButton && hit.Part != ipCheckBox) {
    bool done = false;
    SelectByPress(Button, Shift, hit, previous, done);
    // When SelectByPress has already handed the press to the ancestor, it must not be handed on
    // twice.
    if (done) return;
  }
  // A right press on a check box gets its own selection rules with RightClickSelect.
  if (Button == mbRight && hit.Part == ipCheckBox && FTree->RightClickSelect()) RightPressOnCheckBox(Shift, hit);
  TVuTreeViewAncestor::MouseDown(Button, Shift, X, Y);
}

void TVuXTreeView::SelectByPress(TMouseButton Button, TShiftState Shift, TLayoutHit Hit, int PreviousColumn,
                                 bool& Done) {
  TCustomVuXTree& t = *FTree;
  const bool multi = t.MultiSelect();
  std::optional<TVuXTreeLock> lock;
  // In multi-select the tree stays locked during the change. The lock is released before any event
  // or ancestor call below.
  if (multi) lock.emplace(&t);
  TVuXTreeItem* item = Hit.Item;
  const bool shift = Shift.Contains(ssShift);
  // Ctrl counts only without Shift, so Ctrl+Shift acts as a Shift press.
  const bool ctrl = Shift.Contains(ssCtrl) && !shift;
  // A press on an item's blank part without RowSelect or Ctrl falls into neither branch, so it
  // changes nothing.
  if (item && (Hit.Part != ipOutside || t.RowSelect() || ctrl)) {
    // Only usual mode has the plain, Shift and Ctrl cases; other modes only move the focus below.
    if (t.SelectionMode() == smUsual) {
      const bool selectedNow = item->Selected() || item == FSelected;
      if (!shift && !ctrl) {
        const bool leftHeld = Button == mbLeft;
        // A left press always clears the old selection. A right press keeps it when it lands on a
        // selected item in the same column.
        if (leftHeld || !selectedNow || FHitColumn != PreviousColumn) {
          // The anchor stays selected: only the others leave, each told.
          if (multi && item == FSelected && item->Selected()) t.DeselectOthers(item);
          else t.DeselectAll(true);
        }
        // An item that is already selected is selected again only with AlwaysKeepSelection.
        if (!item->Selected() || t.AlwaysKeepSelection()) {
          if (multi) {
            // The focus change can be refused. When it is refused and the focus is not already on
            // the item, the press stops here.
            if (!t.DoSetFocused(item, false, false) && FFocused != item) {
              // Refused: the column and the focused item's cells as they were.
              FHitColumn = PreviousColumn;
              // The focused item's cells are selected again at the restored column. The ancestor
              // then gets the press at (0,0) with the lock released.
              if (FFocused) t.SelectItemLow(FFocused, true);
              lock.reset();
              TVuTreeViewAncestor::MouseDown(Button, Shift, 0, 0);
              Done = true;
              return;
            }
            item->SetSelected(true);
            // An anchor that is already selected is deselected and selected again at a low level,
            // so its selected cell follows the new column. Full-row selection does not need this.
            if (item == FSelected && item->Selected() && !t.RowSelect()) {
              t.SelectItemLow(item, false);
              t.SelectItemLow(item, true);
              Invalidate();
            }
            // The item becomes the anchor for later Shift presses, and its cell row records the
            // hit column.
            if (item->Selected()) {
              FSelected = item;
              if (t.ShowColumns()) item->Cells()->SetCol(FHitColumn);
            }
          } else {
            // In single select the focus carries the selection. A low-level deselect and select
            // then refresh the item's cells.
            const bool wasFocused = item->Focused();
            item->SetFocused(true);
            if (item->Focused()) {
              t.SelectItemLow(item, false);
              t.SelectItemLow(item, true);
            }
            // When the item already had the focus but was not the anchor, the anchor is set here.
            // The selected-change event is raised explicitly, and FSelChange makes the
            // after-selection event follow.
            if (wasFocused && FSelected != item) {
              FSelected = item;
              FSelChange = true;
              t.TriggerItemSelectedChangeEvent(item);
            }
          }
        }
      } else if (shift) {
        TVuXTreeItem* anchor = FSelected;
        // The anchor is made selected first, so the range from it to the pressed item includes it.
        if (anchor && multi && !anchor->Selected()) anchor->SetSelected(true);
        t.SelectRangeEx2(item, anchor, false, false, true);
        t.DoSetFocused(item, false, false);
        if (t.Selected() != item) FSelected = item;
      } else {
        // A Ctrl press toggles only an item that was already selected or focused and that now
        // holds the focus.
        const bool wasSelectedOrFocused = item->Selected() || item == FFocused;
        t.DoSetFocused(item, false, false);
        // With AlwaysKeepSelection the last selected item cannot be toggled off: at least two must
        // be selected.
        if (wasSelectedOrFocused && multi && FFocused == item &&
            (!t.AlwaysKeepSelection() || t.SelectedCount() > 1))
          t.SelectRangeEx3(item, item, FHitColumn, FHitColumn, false, false, true, !item->Selected());
        if (FFocused && FFocused->Selected()) FSelected = FFocused;
        // With AlwaysKeepSelection and no anchor left, the anchor becomes whatever GetNextSelected
        // returns for nullptr.
        if (t.AlwaysKeepSelection() && !FSelected && t.SelectedCount() > 0) FSelected = t.GetNextSelected(nullptr);
      }
    }
    if (multi) t.DoSetFocused(item, false, false);
    else if (t.SelectionMode() == smSimple) t.SetItemFocused(item);
  } else if (!item) {
    if (!t.AlwaysKeepFocus()) t.SetItemFocused(nullptr);
    if (!t.AlwaysKeepSelection()) {
      if (multi) {
        t.DeselectAll(true);
      } else if (TVuXTreeItem* selected = FSelected) {
        // In single select the anchor is cleared by hand, with its own selected-change event.
        FSelChange = true;
        t.SelectItemLow(selected, false);
        FSelected = nullptr;
        t.TriggerItemSelectedChangeEvent(selected);
      }
    }
  }
  lock.reset();
  // Fires after the lock is gone, so handlers see the finished selection.
  if (FSelChange) t.TriggerAfterSelectionChangeEvent();
}

void TVuXTreeView::RightPressOnCheckBox(TShiftState Shift, const TLayoutHit& Hit) {
  TCustomVuXTree& t = *FTree;
  TVuXTreeItem* item = Hit.Item;
  const bool multi = t.MultiSelect();
  const bool shift = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl);
  FSelChange = false;
  // A right press on a check box of a selected item in multi-select only moves the focus and keeps
  // the selection.
  if (multi && item && item->Selected()) {
    t.DoSetFocused(item, false, false);
  } else {
    const bool usual = t.SelectionMode() == smUsual;
    // False only in usual multi-select with more than one item selected. Then a press on an
    // unselected item's check box does nothing.
    const bool single = !multi || (usual && t.SelectedCount() <= 1) || !usual;
    if (!single) return;
    if (item) {
      if (usual && multi) {
        if (!ctrl && !shift) t.DeselectAll(true);
        if (shift) {
          TVuXTreeItem* anchor = FSelected;
          // Shift selects afresh from the anchor to the pressed item.
          t.DeselectAll(true);
          t.SelectRangeEx2(item, anchor, false, false, true);
        }
      }
      if (FFocused != item) t.DoSetFocused(item, false, false);
      else if (!item->Selected()) t.DoSelectItem(item);
      // The anchor moves only on a press without modifiers.
      if (!ctrl && !shift) FSelected = item;
    } else if (!t.AlwaysKeepFocus()) {
      t.SetItemFocused(nullptr);
    }
  }
  if (FSelChange) t.TriggerAfterSelectionChangeEvent();
}

// --- Releases, clicks and double clicks -----------------------------------------------------------

void TVuXTreeView::WMLButtonUp(TMessage& Message) {
  StopEditTimer();
  FPressed = false;
  TWMMouse m(Message);
  bool click = false;
  TLayoutHit hit;
  // A press that collapsed an item does not also count as a click.
  if (FTree->Collapsing()) {
    // The press collapsed an item: the release is not a click.
    FTree->ResetCollapsing();
  } else if (FMouseSel) {
    EndMouseFrame();
    FIgnoreClick2 = false;
  } else {
    hit = HitAt(m.XPos(), m.YPos());
    const int previous = FHitColumn;
    ClickSelectRule(hit, previous);
    if (!hit.Item || FTree->ItemUsable(hit.Item)) {
      // Any movement at all between press and release, even one pixel, means no click.
      const bool still = ClientToScreen(m.Pos()) == FPressCoord;
      if (still && hit.Part != ipOutside && hit.Part != ipButton && !FIgnoreClick2) {
        click = true;
        // A second click on the same item (or any click in quick-edit mode) edits.
        const bool quick = FTree->QuickEditMode();
        const bool textPart = hit.Part == ipMainText || hit.Part == ipColumn || hit.Part == ipInside;
        // Editing starts on a second click on the same item, or on any click in quick-edit mode.
        // When double clicks edit, a single click never does.
        if (textPart && hit.Item && (hit.Item == FClickItem || quick) && hit.Item->AllowEdit() &&
            FTree->DoInplaceEdit() && (FClicked || quick) && FTree->DblClickMode() != dcmEdit)
          ScheduleEdit(hit.Item, hit.Column, false);
        FClicked = true;
        // Read and cleared by Click, which passes only recorded clicks on.
        FClickNow = true;
        FClickCoord = m.Pos();
        FClickItem = hit.Item;
        FClickSection = hit.Column;
      }
      if (!hit.Item) FClickItem = nullptr;
      FIgnoreClick2 = false;
    }
  }
  // The ancestor runs application handlers. If the view is gone afterwards, or no click was
  // recorded, nothing more is done.
  TWeakRef<TVuXTreeView> self(this);
  TVuTreeViewAncestor::WMLButtonUp(Message);
  if (!self || !click) return;
  String href;
  // Only a recorded click over link text raises OnLinkClick.
  if ((hit.Part == ipMainText || hit.Part == ipColumn) && LinkAt(hit, m.XPos(), m.YPos(), href) &&
      FTree->OnLinkClick)
    FTree->OnLinkClick(FTree, href);
}

void TVuXTreeView::WMRButtonUp(TMessage& Message) {
  StopEditTimer();
  TVuTreeViewAncestor::WMRButtonUp(Message);
}

void TVuXTreeView::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TWeakRef<TVuXTreeView> self(this);
  TVuTreeViewAncestor::MouseUp(Button, Shift, X, Y);
  if (!self) return;
  const TLayoutHit hit = HitAt(X, Y);
  if (!hit.Item || !FTree->ItemUsable(hit.Item)) return;
  // A release, from either button, toggles the check box when it is over it. With RowSelect and
  // RowCheck it toggles from anywhere on a usable item's row.
  if (hit.Part == ipCheckBox || (FTree->RowSelect() && FTree->RowCheck())) ToggleCheckBox(hit.Item);
}

void TVuXTreeView::Click() {
  // The platform counts any release over the view; only a recorded click
  // (no movement, on an item's part) is the tree's click.
  if (FClickNow) TVuTreeViewAncestor::Click();
  // Cleared every time, so each recorded click reaches the ancestor's Click once at most.
  FClickNow = false;
}

void TVuXTreeView::WMLButtonDblClk(TMessage& Message) {
  StopEditTimer();
  TWMMouse m(Message);
  const TLayoutHit hit = HitAt(m.XPos(), m.YPos());
  // A double click on the expand button or the check box raises no DblClick event. DblClick reads
  // this flag while the ancestor runs.
  FSkipDblClickEvent = hit.Part == ipButton || hit.Part == ipCheckBox;
  if (!hit.Item || FTree->ItemUsable(hit.Item)) {
    const TVuDblClickMode mode = FTree->DblClickMode();
    const bool textPart = hit.Part == ipMainText || hit.Part == ipColumn || hit.Part == ipInside;
    // When double clicks edit, the item must be the one clicked last, unless quick-edit mode is
    // on.
    if (mode == dcmEdit && FTree->DoInplaceEdit() && hit.Item && hit.Item->AllowEdit() && textPart &&
        (hit.Item == FClickItem || FTree->QuickEditMode()))
      ScheduleEdit(hit.Item, hit.Column, true);
    else if (mode == dcmExpand && hit.Item &&
        (hit.Part == ipMainText || (FTree->RowSelect() && hit.Part != ipCheckBox)))
      ToggleExpansion(hit.Item);
    FClicked = false;
    FClickItem = nullptr;
    // A double click clears all click state. It sets FIgnoreClick2 so the release that follows is
    // not a click.
    FClickSection = -2;
    FIgnoreClick2 = true;
  }
  TVuTreeViewAncestor::WMLButtonDblClk(Message);
  FSkipDblClickEvent = false;
}

void TVuXTreeView::DblClick() {
  if (!FSkipDblClickEvent) TVuTreeViewAncestor::DblClick();
}

// --- Moves --------------------------------------------------------------------------------------

void TVuXTreeView::WMMouseMove(TMessage& Message) {
  TWMMouse m(Message);
  const TPoint p = m.Pos();
  // Moves shorter than kMoveThreshold from the last acted-on position only reach the ancestor.
  if (!Farther(p, TPoint(FLastMouseXPos, FLastMouseYPos), kMoveThreshold)) {
    TVuTreeViewAncestor::WMMouseMove(Message);
    return;
  }
  FLastMouseXPos = p.X;
  FLastMouseYPos = p.Y;
  TLayoutHit hit = HitAt(p.X, p.Y);
  if (hit.Part == ipGutter) Invalidate();
  String href;
  const bool overLink = (hit.Part == ipMainText || hit.Part == ipColumn) && LinkAt(hit, p.X, p.Y, href);
  if (overLink) {
    SetCursor(FTree->LinkCursor());
    // The position is given in the parent's coordinates, by adding the view's Left and Top.
    if (FTree->OnLinkOver) FTree->OnLinkOver(FTree, href, p.X + Left(), p.Y + Top());
  } else {
    SetCursor(FTree->Cursor());
  }
  const TShiftState shift = KeysToShiftState(m.Keys());
  if (FPressed && shift.Contains(ssLeft)) {
    // With RowSelect a row's blank part acts as its text, so a drag may start from it.
    if (hit.Part == ipOutside && hit.Item && FTree->RowSelect()) hit.Part = ipMainText;
    const bool far = Farther(ClientToScreen(p), FPressCoord, kDragThreshold);
    // A drag needs a selection, a press kDragThreshold or more away, permission for the item, and
    // no active band.
    const bool drag = hit.Part != ipOutside && !FMouseSel && FTree->DragAllowed() && FTree->SelectedCount() > 0 &&
                      far && FTree->CanDragItem(hit.Item);
    if (drag) {
      StopEditTimer();
      // After a drag starts, the release is not a click and further moves do not start a second
      // drag.
      FIgnoreClick2 = true;
      FPressed = false;
      BeginDrag(true);
    } else if (FTree->MouseFrameSelect() && FTree->MultiSelect() && Layout().RowCount() > 0) {
      StartOrUpdateMouseFrame(shift, p.X, p.Y);
    }
  }
  // While a band is active the hot item stays as it was.
  if (!FMouseSel) HotTrackAt(p.Y);
  TVuTreeViewAncestor::WMMouseMove(Message);
}

void TVuXTreeView::MouseMove(TShiftState Shift, int X, int Y) { TVuTreeViewAncestor::MouseMove(Shift, X, Y); }

void TVuXTreeView::SimulateMouseMove() {
  if (!HandleAllocated()) return;
  const TPoint p = ScreenToClient(Mouse->CursorPos());
  // Moving the last position far off makes the threshold check pass, so the simulated move is
  // always acted on.
  FLastMouseXPos = FLastMouseYPos = -100;
  // The left-button flag is sent while pressed, so a band or drag keeps updating after a scroll.
  Perform(WM_MOUSEMOVE, FPressed ? MK_LBUTTON : 0, MakeLParam(Word(p.X), Word(p.Y)));
}

// --- Rubber band --------------------------------------------------------------------------------

void TVuXTreeView::StartOrUpdateMouseFrame(TShiftState Shift, int X, int Y) {
  TVuXTreeLayout& layout = Layout();
  // The last section index is never below 0, even with no sections.
  const int lastSection = std::max(0, FTree->SectionCount() - 1);
  if (!FMouseSel) {
    // A band starts only once the pointer is kDragThreshold or more from the press.
    if (!Farther(ClientToScreen(TPoint(X, Y)), FPressCoord, kDragThreshold)) return;
    const TPoint press = ScreenToClient(FPressCoord);
    const int row = layout.RowAtY(press.Y);
    TVuXTreeItem* item = row >= 0 ? layout.Row(row).Item : nullptr;
    FMouseFrameRec.StartItem = FMouseFrameRec.EndItem = item;
    // Coordinates are kept as horizontal content offset and height within the row, so they stay
    // meaningful after scrolling.
    FMouseFrameRec.StartCoord = TPoint(LeftPosition() + press.X, press.Y - (row >= 0 ? layout.Row(row).Top : 0));
    FMouseFrameRec.EndCoord = FMouseFrameRec.StartCoord;
    // With RowSelect the band covers all sections; otherwise it covers only the pressed column.
    const int column = FTree->RowSelect() ? -1 : FHitColumn;
    FMouseFrameRec.StartColumn = FTree->RowSelect() ? 0 : column;
    FMouseFrameRec.EndColumn = FTree->RowSelect() ? lastSection : column;
    // Ctrl is read only when the band starts: without it the after-selection event fires once at
    // the start.
    if (!Shift.Contains(ssCtrl)) FTree->TriggerAfterSelectionChangeEvent();
    // The capture keeps moves coming while the pointer is outside the view, and that drives the
    // auto-scroll below.
    SetMouseCapture(true);
    FMouseSel = true;
  }
  if (ClientRect().Contains(TPoint(X, Y))) {
    const TLayoutHit hit = HitAt(X, Y);
    const int row = layout.RowAtY(Y);
    FMouseFrameRec.EndItem = row >= 0 ? layout.Row(row).Item : nullptr;
    FMouseFrameRec.EndColumn = FTree->RowSelect() ? lastSection : hit.Column;
    FMouseFrameRec.EndCoord = TPoint(LeftPosition() + X, Y - (row >= 0 ? layout.Row(row).Top : 0));
    UpdateMouseFrameSelection();
    FTree->TriggerAfterSelectionChangeEvent();
    return;
  }
  // Outside: one row and four pixels a move towards the pointer.
  if (Y < 0) SetTopIndexClamped(TopIndex() - 1);
  else if (Y >= ClientHeight()) SetTopIndexClamped(TopIndex() + 1);
  if (X < 0) SetLeftPositionClamped(LeftPosition() - 4);
  else if (X >= ClientWidth()) SetLeftPositionClamped(LeftPosition() + 4);
  Invalidate();
}

void TVuXTreeView::UpdateMouseFrameSelection() {
  TCustomVuXTree& t = *FTree;
  TVuXTreeLock lock(&t);
  TVuXTreeLayout& layout = Layout();
  // An end with no item stands for the point past the screen's last row.
  TVuXTreeItem* pastScreen = layout.RowCount() > 0 ? layout.Row(layout.RowCount() - 1).Item : nullptr;
  auto flat = [&](TVuXTreeItem* Item) {
    if (Item) return Item->AbsoluteIndex();
    // That end takes the absolute index one past the last laid-out row, or 0 when no rows are laid
    // out.
    return pastScreen ? pastScreen->AbsoluteIndex() + 1 : 0;
  };
  int a = flat(FMouseFrameRec.StartItem), b = flat(FMouseFrameRec.EndItem);
  // Start and end may come in either order: start 7 and end 3 give the range 3 to 7.
  if (a > b) std::swap(a, b);
  // A negative column is taken as SectionCount, so it sorts after every real section.
  int c1 = FMouseFrameRec.StartColumn < 0 ? t.SectionCount() : FMouseFrameRec.StartColumn;
  int c2 = FMouseFrameRec.EndColumn < 0 ? t.SectionCount() : FMouseFrameRec.EndColumn;
  if (c1 > c2) std::swap(c1, c2);
  TPyxObjectList selected;
  t.AllSelected(&selected);
  for (int i = 0; i < selected.Count(); ++i) {
    auto* item = static_cast<TVuXTreeItem*>(selected.Get(i));
    const int at = item->AbsoluteIndex();
    // A selected item outside the band's rows is deselected entirely.
    if (at < a || at > b) {
      item->SetSelected(false);
      continue;
    }
    if (!item->HasCellRow()) continue;
    TVuXTreeCellRow* row = item->Cells();
    // Within the band's rows, cells outside its column range lose their selection at a low level.
    for (int c = 0; c < row->Count(); ++c)
      if ((c < c1 || c > c2) && row->Cell(c)) row->Cell(c)->SetSelectedLow(false);
  }
  // Everything left inside the band's rows and columns is then selected.
  t.SelectRangeEx3(FMouseFrameRec.StartItem, FMouseFrameRec.EndItem, FMouseFrameRec.StartColumn,
                   FMouseFrameRec.EndColumn, false, false, true, true);
  Invalidate();
}

void TVuXTreeView::EndMouseFrame() {
  // Does nothing when no band is active.
  if (!FMouseSel) return;
  FMouseSel = false;
  // A repaint is needed only when the frame is drawn.
  if (FTree->MouseFrameVisible()) Invalidate();
  if (MouseCapture()) SetMouseCapture(false);
}

void TVuXTreeView::WMCancelMode(TMessage& Message) {
  EndMouseFrame();
  // After a cancel, later moves no longer count as dragging from the old press.
  FPressed = false;
  TVuTreeViewAncestor::WMCancelMode(Message);
}

// --- Hot tracking and links ---------------------------------------------------------------------

void TVuXTreeView::HotTrackAt(int Y) {
  if (!FTree->HotTrack() || FMouseSel) return;
  // While an edit is scheduled no item is hot.
  TVuXTreeItem* item = FItemToEdit ? nullptr : GetItemAtY(Y);
  if (item && !FTree->ItemUsable(item)) item = nullptr;
  // Repaints and OnHotTrack happen only when the hot item changes.
  if (item == FTrackItem) return;
  TVuXTreeItem* old = FTrackItem;
  FTrackItem = item;
  if (old) InvalidateItem(old);
  if (item) InvalidateItem(item);
  if (FTree->OnHotTrack) FTree->OnHotTrack(FTree, old, item);
}

void TVuXTreeView::CMMouseLeave(TMessage& Message) {
  if (TVuXTreeItem* old = FTrackItem) {
    FTrackItem = nullptr;
    InvalidateItem(old);
    Invalidate();
    if (FTree->OnHotTrack) FTree->OnHotTrack(FTree, old, nullptr);
  }
  // The next move after re-entry is measured from (-1,-1).
  FLastMouseXPos = FLastMouseYPos = -1;
  TVuTreeViewAncestor::CMMouseLeave(Message);
}

bool TVuXTreeView::LinkAt(const TLayoutHit& Hit, int X, int Y, String& HRef) {
  // Only HTML items that have HTML data for the hit column can contain links.
  if (!Hit.Item || !Hit.Item->IsHTML()) return false;
  TPyxHTMLData* data = FTree->HTMLDataOf(Hit.Item, Hit.Column);
  if (!data) return false;
  TVuXTreeLayout& layout = Layout();
  TRect text;
  layout.ForEachCellOfRow(Hit.Row, [&](const TLayoutCell& Cell) {
    if (Cell.Item != Hit.Item) return;
    // The main cell is used when the hit is in the main tree column or in no column. Otherwise the
    // cell whose column matches is used.
    if (Cell.Main && (Hit.Column == FTree->MainTreeColumn() || Hit.Column < 0)) text = layout.MainTextRect(Cell);
    else if (Cell.Column == Hit.Column) text = Cell.Rect;
  });
  // No cell rectangle found means no link.
  if (text.IsEmpty()) return false;
  TPyxHTMLRender* render = FTree->HTMLRender();
  render->SetData(data);
  // The text sits centred vertically within the rectangle. With rectangle height 20 and text
  // height 14, it starts 3 pixels below the top.
  const int top = text.Top + std::max(0, (text.Height() - data->TextSize().cy) / 2);
  // The pointer is given relative to the text's top-left corner.
  return render->IsCursorOverLink(TPoint(X - text.Left, Y - top), TPoint(0, 0),
                                  TRect(0, 0, text.Width(), text.Height()), HRef);
}

// --- Wheel --------------------------------------------------------------------------------------

void TVuXTreeView::WMMouseWheel(TMessage& Message) {
  TWMMouseWheel w(Message);
  // The application's wheel events come first, through the tree.
  if (FTree->DoMouseWheel(KeysToShiftState(w.Keys()), w.WheelDelta(), w.Pos())) {
    Message.Result = 1;
    return;
  }
  // The message counts as handled even when a hidden custom vertical bar stops scrolling.
  Message.Result = 1;
  if (FTree->UseCustomScrollBars() && !FTree->VertScrollBarVisible()) return;
  int lines = 3;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, lines);
  // A value of zero or below from the system is treated as one line per notch.
  if (lines <= 0) lines = 1;
  // More lines than a notch's units still scroll: one unit per line at least.
  const int unit = std::max(1, 120 / lines);
  // Example: at 3 lines the unit is 40, so a delta of 120 scrolls 3 rows up and a delta of -240
  // scrolls 6 rows down. A delta below the unit scrolls nothing.
  const int rows = w.WheelDelta() / unit;
  if (rows != 0) SetTopIndexClamped(TopIndex() - rows);
  if (FMouseSel) {
    Invalidate();
    TVuXTreeLayout& layout = Layout();
    const TPoint p = ScreenToClient(w.Pos());
    const int row = layout.RowAtY(p.Y);
    // During a band, the band's end follows the row under the pointer, or the last laid-out row
    // when none is there.
    FMouseFrameRec.EndItem = row >= 0 ? layout.Row(row).Item
                                      : layout.RowCount() > 0 ? layout.Row(layout.RowCount() - 1).Item : nullptr;
    UpdateMouseFrameSelection();
  }
  // A simulated move brings hot tracking, the cursor and any band up to date with the scrolled
  // rows.
  SimulateMouseMove();
}
