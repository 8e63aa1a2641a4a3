// What the view does with the keyboard: the key table (expand, collapse,
// parent, edit, toggle selection), navigation with Shift and Ctrl, the
// current cell moving between columns, scrolling the focus into view, and
// focus gain and loss.

#include "cells/VuXTreeCell.h"
#include "platform/controls/Messages.h"
#include "tree/IncrementalSearch.h"
#include "platform/controls/VirtualKeys.h"
#include "tree/VuXTree.h"
#include "tree/VuXTreeView.h"

#include <optional>

namespace {
// Only the four arrows, Home, End, Page Up and Page Down count as navigation; the other keys are
// handled by KeyDown's own cases.
bool IsNavigationKey(Word Key) {
  switch (Key) {
    case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME:
    case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
      return true;
    default:
      return false;
  }
}

bool IsNode(const TVuXTreeItem* Item) { return Item && Item->HasChildren(); }
}  // namespace

// The view asks the dialog manager for arrow keys and characters, so they reach KeyDown and
// KeyPress instead of moving the dialog's focus.
void TVuXTreeView::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

// --- The key table --------------------------------------------------------------------------------

void TVuXTreeView::KeyDown(Word& Key, TShiftState Shift) {
  TWeakRef<TVuXTreeView> self(this);
  TVuTreeViewAncestor::KeyDown(Key, Shift);
  // The weak reference catches the view being destroyed inside the inherited handler. A Key of 0
  // means a handler already consumed the key, and keys are ignored while a rubber band is active.
  if (!self || Key == 0 || FMouseSel) return;
  TCustomVuXTree& t = *FTree;
  // Ctrl together with Shift counts as Shift alone.
  if (Shift.Contains(ssShift)) Shift -= ssCtrl;
  const bool plain = !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
  std::optional<TVuXTreeLock> lock;
  // Only multi-select takes the lock, so that a key's many selection changes are batched. The lock
  // is released explicitly before the after-selection event fires.
  if (t.MultiSelect()) lock.emplace(&t);
  FSelChange = false;
  TVuXTreeItem* focused = FFocused;
  const bool usable = t.ItemUsable(focused);
  switch (Key) {
    case '8':
      // Shift with '8' expands the focused node with Expand(true), but unlike VK_MULTIPLY it does
      // not scroll the new rows into view.
      if (Shift.Contains(ssShift) && usable && IsNode(focused)) focused->Expand(true);
      break;
    case VK_BACK:
      // Backspace moves the focus to the parent only if the parent is not the hidden root, so a
      // top-level item keeps the focus.
      if (focused && focused->Parent() && !focused->Parent()->IsRoot() && t.ItemUsable(focused->Parent())) {
        TVuXTreeItem* parent = focused->Parent();
        t.DoSetFocused(parent, false, false);
        t.EnsureVisible(parent);
      }
      break;
    case VK_RETURN:
      // Return arms an edit only with no modifiers, no row select and no edit already pending.
      if (plain && !t.RowSelect() && !FItemToEdit && focused) FItemToEdit = focused;
      break;
    case VK_SPACE:
      if (t.MultiSelect() && usable) {
        // In usual mode a plain Space clears the whole selection before toggling. In simple mode
        // the toggle keeps the other items, and in usual mode with modifiers it also leaves the
        // anchor unchanged.
        if (t.SelectionMode() == smUsual && plain) {
          t.DeselectAll(true);
          FSelected = focused;
        } else if (t.SelectionMode() == smSimple) {
          FSelected = focused;
        }
        focused->SetSelected(!focused->Selected());
        FSelChange = true;
      }
      break;
    case VK_MULTIPLY:
      if (usable && IsNode(focused)) ExpandAllAndShow(focused);
      break;
    case VK_ADD:
      if (Shift.Contains(ssCtrl)) {
        // Ctrl with the numeric plus autosizes every column instead of expanding.
        t.AutoSizeAllColumns();
      } else if (usable && IsNode(focused) && !focused->Expanded()) {
        focused->Expand(false);
        ScrollIntoViewAfterExpand(focused);
      }
      break;
    case VK_SUBTRACT:
      if (usable && focused->Expanded()) focused->Collapse(false);
      break;
    case VK_DIVIDE:
      if (usable) focused->Collapse(true);
      break;
    default:
      if (Shift.Contains(ssAlt) && (Key == VK_LEFT || Key == VK_RIGHT)) {
        // Alt with Left or Right collapses or expands the focused item one level without the
        // usability check that the other keys make.
        if (focused) Key == VK_LEFT ? focused->Collapse(false) : focused->Expand(false);
      } else if (IsNavigationKey(Key)) {
        NavigationKey(Key, Shift);
        // In quick edit mode a plain move arms an edit of the newly focused item.
        if (t.QuickEditMode() && plain && !t.RowSelect() && !FItemToEdit && FFocused) FItemToEdit = FFocused;
      }
  }
  lock.reset();
  if (FSelChange) t.TriggerAfterSelectionChangeEvent();
}

void TVuXTreeView::KeyUp(Word& Key, TShiftState Shift) { TVuTreeViewAncestor::KeyUp(Key, Shift); }

void TVuXTreeView::ExpandAllAndShow(TVuXTreeItem* Item) {
  Item->Expand(true);
  ScrollIntoViewAfterExpand(Item);
}

// --- Navigation -----------------------------------------------------------------------------------

TVuXTreeItem* TVuXTreeView::GetNextItemForKey(Word Key, int& Index, bool& Selected) {
  TCustomVuXTree& t = *FTree;
  TVuXTreeLayout& layout = Layout();
  const int total = t.TotalVisCount();
  const bool varying = t.TotalVarHeightCount() > 0;
  TVuXTreeItem* focused = FFocused;
  // VisIndex numbers rows among all displayable rows; with no focus the search starts at -1, just
  // above the first row.
  const int from = focused ? focused->VisIndex() : -1;
  auto usableAt = [&](int Row) {
    TVuXTreeItem* item = t.ItemAtVisRow(Row);
    return item && t.ItemUsable(item) ? item : nullptr;
  };
  // The Steps-th usable row from From in Direction; fewer when the end comes
  // first (the last usable one reached); none: nil.
  auto stepFrom = [&](int From, int Direction, int Steps) -> std::pair<TVuXTreeItem*, int> {
    TVuXTreeItem* found = nullptr;
    int at = -1;
    // Unusable rows are skipped and do not count as steps. From row 3 going down 3 steps with rows
    // 4 and 6 unusable, the loop counts rows 5, 7 and 8 and returns row 8.
    for (int r = From + Direction, n = 0; r >= 0 && r < total && n < Steps; r += Direction) {
      if (TVuXTreeItem* item = usableAt(r)) {
        found = item;
        at = r;
        ++n;
      }
    }
    return {found, at};
  };
  TVuXTreeItem* target = nullptr;
  Index = -1;
  switch (Key) {
    case VK_UP:
    case VK_DOWN: {
      if (!focused) {
        if (total == 0) break;
        // With no focus, Up and Down both land on the first usable row.
        std::tie(target, Index) = stepFrom(-1, 1, 1);
        break;
      }
      std::tie(target, Index) = stepFrom(from, Key == VK_DOWN ? 1 : -1, 1);
      break;
    }
    case VK_HOME:
      if (!focused) break;
      std::tie(target, Index) = stepFrom(-1, 1, 1);
      // If no row is usable, Home keeps the focus where it is but reports the top index rather
      // than the focused row.
      if (!target) target = focused, Index = layout.TopIndex();
      break;
    case VK_END:
      if (!focused) break;
      std::tie(target, Index) = stepFrom(total, -1, 1);
      break;
    case VK_NEXT: {
      if (!focused) break;
      const int top = layout.TopIndex();
      // With fixed row heights a page step is one less than the rows that fit (10 rows give 9
      // steps). With varying heights it is the rows from the top index to the last row shown, and
      // max keeps it at least one.
      const int n = varying ? layout.LastRowFromTop(top) - top : layout.PageRowCount() - 1;
      std::tie(target, Index) = stepFrom(from, 1, std::max(1, n));
      break;
    }
    case VK_PRIOR: {
      if (!focused) break;
      // With varying heights, Page Up steps as many rows as lie between the focused row and the
      // top index that would put that row at the bottom.
      const int n = varying ? from - layout.TopIndexForBottom(from) : layout.PageRowCount() - 1;
      std::tie(target, Index) = stepFrom(from, -1, std::max(1, n));
      break;
    }
    default:
      break;
  }
  // When nothing is found the focus stays put with its own index; Home is excluded because it has
  // already chosen its fallback.
  if (!target && focused && Key != VK_HOME) {
    target = focused;
    Index = from;
  }
  Selected = target && target->Selected();
  return target;
}

void TVuXTreeView::NavigationKey(Word Key, TShiftState Shift) {
  TCustomVuXTree& t = *FTree;
  // In a right-aligned view Left and Right are swapped, so that they still move in the direction
  // that is drawn.
  if (t.RightAlignedView() && (Key == VK_LEFT || Key == VK_RIGHT)) Key = Key == VK_LEFT ? VK_RIGHT : VK_LEFT;
  if (t.HorzArrowsScroll() && (Key == VK_LEFT || Key == VK_RIGHT)) {
    // In this mode Left and Right only scroll the view by a line, and the focus and selection do
    // not change.
    HorzScrolled(Key == VK_LEFT ? escLineUp : escLineDown, 0, sbkOpposite);
    return;
  }
  const bool multi = t.MultiSelect();
  const bool shift = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl);
  const bool usual = t.SelectionMode() == smUsual;
  TVuXTreeItem* focused = FFocused;
  // Only the focus moves with Ctrl in usual mode, and with any key in the other selection modes.
  // The states recorded next are put back after the move.
  const bool focusOnly = multi && ((ctrl && usual) || !usual);
  const bool focusedWasSelected = focused && focused->Selected();
  TVuXTreeItem* anchor = FSelected;
  const bool anchorWasSelected = anchor && anchor->Selected();
  TVuXTreeItem* rememberedSelected = FSelected;
  const bool horizontal = Key == VK_LEFT || Key == VK_RIGHT;
  if (multi && usual) {
    if (shift) {
      // Shift keeps the selection under row select, when there is no rubber band, or when the band
      // stayed in one item (for horizontal keys) or one column (for vertical keys); otherwise the
      // selection is cleared before the range is extended.
      const bool keep = t.RowSelect() || !FMouseFrameRec.StartItem ||
                        (horizontal ? FMouseFrameRec.StartItem == FMouseFrameRec.EndItem
                                    : FMouseFrameRec.StartColumn == FMouseFrameRec.EndColumn);
      if (!keep) t.DeselectAll(true);
    } else if (!ctrl && !horizontal) {
      // A plain vertical move clears the selection; plain Left and Right keep it because column
      // stepping reselects the cell itself.
      t.DeselectAll(true);
    }
  } else if (!multi) {
    // A single selection follows the focus: the focus change deselects.
  }
  // The target.
  TVuXTreeItem* target = nullptr;
  int index = -1;
  bool targetSelected = false;
  // Left and Right act on the tree's structure when whole rows are selected or the current column
  // is 0 or below; otherwise they step between columns.
  const bool wholeRows = t.RowSelect() || FHitColumn <= 0;
  if (Key == VK_LEFT) {
    if (!focused) return;
    // Left collapses an expanded usable node and keeps it focused; otherwise it moves to the
    // parent.
    if (wholeRows && focused->Expanded() && t.ItemUsable(focused) && focused->HasChildren()) {
      focused->Collapse(false);
      target = focused;
    } else if (wholeRows) {
      TVuXTreeItem* parent = focused->Parent();
      // A top-level item has no parent to go to: nothing changes.
      if (!parent || parent->IsRoot()) return;
      target = parent;
    } else if (t.ShowColumns()) {
      target = focused;
      StepColumn(focused, -1, Shift);
    }
  } else if (Key == VK_RIGHT) {
    if (!focused) return;
    const int lastSection = t.SectionCount() - 1;
    // Right steps a column while one is left. Otherwise it returns for a leaf, expands a collapsed
    // node, or moves into the first visible child of an expanded one, resetting the column to 0.
    if (!t.RowSelect() && t.ShowColumns() && FHitColumn < lastSection) {
      target = focused;
      StepColumn(focused, +1, Shift);
    } else if (!focused->HasChildren()) {
      // A leaf has nothing to open: nothing changes.
      return;
    } else if (!focused->Expanded() && t.ItemUsable(focused)) {
      focused->Expand(false);
      ScrollIntoViewAfterExpand(focused);
      target = focused;
    } else {
      target = focused->GetFirstVisibleChild();
      if (!target) return;
      FHitColumn = 0;
    }
  } else {
    target = GetNextItemForKey(Key, index, targetSelected);
  }
  if (!target) return;
  // The selection after the move.
  if (multi) {
    if (focusOnly) {
      // A move that carries only the focus puts back the selection state that the previously
      // focused item had before the move.
      if (focused) t.SelectItemLow(focused, focusedWasSelected);
    } else if (shift) {
      t.SelectRangeEx2(anchor, target, false, false, true);
      // The range runs from the anchor to the target, and the anchor's own state is restored
      // afterwards.
      if (anchor && anchor->Selected() != anchorWasSelected) anchor->SetSelected(anchorWasSelected);
    } else if (focused && focused != target) {
      // A plain multi-select move deselects the item it leaves.
      focused->SetSelected(false);
    }
  }
  // When the focus did not move (a collapse, a column step, or no row found), the focused item is
  // only made sure to be selected.
  if (target == FFocused) {
    if (!target->Selected()) {
      if (multi) target->SetSelected(true);
      else t.SelectItemLow(target, true);
    }
    // If the anchor was lost on the way, the one recorded at the start comes back.
    if (multi && !FSelected) FSelected = rememberedSelected;
  } else {
    const bool targetWasSelected = target->Selected();
    t.DoSetFocused(target, false, true);
    // Moving with Ctrl (or in simple mode) carries only the focus: the
    // target keeps the selection state it had.
    if (focusOnly && FFocused == target && target->Selected() != targetWasSelected)
      target->SetSelected(targetWasSelected);
    else if (FFocused == target) FSelected = target;
  }
  // Without modifiers, or in single selection, the focus becomes the new anchor and is selected.
  if ((!shift && !ctrl) || !multi) {
    if (FFocused) {
      FSelected = FFocused;
      if (!FFocused->Selected()) {
        if (multi) FFocused->SetSelected(true);
        else t.SelectItemLow(FFocused, true);
      }
    }
  }
  ScrollFocusedIntoView(Key, target);
  if (!t.RowSelect()) BringSelectedCellIntoView();
}

void TVuXTreeView::StepColumn(TVuXTreeItem* Item, int Direction, TShiftState Shift) {
  TCustomVuXTree& t = *FTree;
  // Stepping left is refused on an unselected item.
  if (Direction < 0 && !Item->Selected()) return;
  TVuXTreeLayout& layout = Layout();
  const int at = layout.ColumnOf(FHitColumn);
  int next = at + Direction;
  if (at < 0 || next < 0 || next >= int(layout.Columns().size())) return;
  // ColumnOf gives a column's place in display order, and Index maps it back. With display order
  // [2, 0, 1] and current column 0, Right moves from place 1 to place 2, making column 1 current.
  FHitColumn = layout.Columns()[size_t(next)].Index;
  // Without Ctrl or Shift the row itself is deselected before its cell is selected.
  if (!Shift.Contains(ssCtrl) && !Shift.Contains(ssShift)) t.SelectItemLow(Item, false);
  if (TVuXTreeCell* cell = Item->Cells()->Cell(FHitColumn)) {
    cell->SetSelectedLow(true);
    Item->Cells()->SetCol(FHitColumn);
  }
  if (!FSelected) FSelected = Item;
  FSelChange = true;
  Invalidate();
}

void TVuXTreeView::ScrollFocusedIntoView(Word Key, TVuXTreeItem* Target) {
  TCustomVuXTree& t = *FTree;
  // The method stops early when there is no focus, or when the focused row is on screen, ends
  // within the client height or belongs to a fixed group. Only an off-screen row, or a scrolled
  // row cut at the bottom, goes on to scroll.
  if (!FFocused || IndexInView(FFocused) >= 0) {
    // A row on screen but cut at the bottom is still in view here.
    if (FFocused) {
      TVuXTreeLayout& layout = Layout();
      const int i = layout.IndexOf(FFocused);
      if (i < 0 || layout.Row(i).Top + layout.Row(i).Height <= layout.ClientHeight() ||
          layout.Row(i).Group != lrgScrolled)
        return;
    } else {
      return;
    }
  }
  TVuXTreeLayout& layout = Layout();
  const bool varying = t.TotalVarHeightCount() > 0;
  const int p = layout.PageRowCount();
  const int top = layout.TopIndex();
  const int row = Target ? Target->VisIndex() : top;
  int next = top;
  switch (Key) {
    // With fixed heights, Page Up from top 30 with 10 rows per page gives top 21.
    case VK_PRIOR: next = varying ? layout.TopIndexForBottom(top) : top - p + 1; break;
    case VK_NEXT: next = varying ? layout.LastRowFromTop(top) : top + p - 1; break;
    case VK_LEFT: next = FFocused->VisIndex(); break;
    case VK_UP: next = row; break;
    case VK_RIGHT: next = varying ? layout.TopIndexForBottom(row) : row - p + 2; break;
    case VK_DOWN:
      // With fixed heights the fixed rows are counted in, so row 20 with 1 fixed top row and 10
      // rows per page gives 20 + 1 + 0 - 10 + 2 = 13.
      next = varying ? layout.TopIndexForBottom(row) : row + t.FixedTopRowNum() + t.FixedBottomRowNum() - p + 2;
      break;
    // End asks for the last row as the top, and SetTopIndexClamped lowers it to the maximum top
    // index.
    case VK_END: next = t.TotalVisCount() - 1; break;
    case VK_HOME: next = 0; break;
    default: return;
  }
  SetTopIndexClamped(next);
  // Requested whatever the outcome, even when SetTopIndexClamped found no change and requested
  // nothing.
  Request(vrClearVis | vrClearAll);
}

void TVuXTreeView::BringSelectedCellIntoView() {
  TCustomVuXTree& t = *FTree;
  TVuXTreeItem* item = FSelected;
  if (!item || !t.ShowColumns()) return;
  TVuXTreeLayout& layout = Layout();
  const int c = layout.ColumnOf(FHitColumn);
  // Fixed columns are always on screen, so they never cause horizontal scrolling.
  if (c < 0 || layout.Columns()[size_t(c)].Fixed) return;
  const TLayoutColumn& col = layout.Columns()[size_t(c)];
  const int left = col.Left - LeftPosition();
  const int right = col.Right - LeftPosition();
  int offset = LeftPosition();
  // A column with Left 400 and Right 520, at offset 100 in a view 300 wide, ends at 420, so the
  // offset grows by 120 to 220.
  if (right > ClientWidth()) offset += right - ClientWidth();
  // Measured from where scrolled cells start (gutter and fixed columns),
  // so the first column comes back to the start, not under the gutter.
  if (left < layout.FixedEdge()) offset = col.Left - layout.FixedEdge();
  if (offset != LeftPosition()) {
    SetLeftPositionClamped(offset);
    // The scroll bars are updated only after an actual move.
    t.UpdateScrollBars();
  }
}

// --- Characters and focus -------------------------------------------------------------------------

void TVuXTreeView::KeyPress(Char& Key) {
  TWeakRef<TVuXTreeView> self(this);
  TVuTreeViewAncestor::KeyPress(Key);
  // The same weak-reference guard as in KeyDown applies. Typed characters are ignored while
  // incremental search is off or a rubber band is active.
  if (!self || Key.unicode() == 0 || !FTree->IncrementalSearch() || FMouseSel) return;
  // Only a key that types something (or Backspace) changes the search text.
  if (FInput->AddChar(Key)) ProcessSearchText(FInput->Text());
}

void TVuXTreeView::WMSetFocus(TMessage& Message) {
  TVuTreeViewAncestor::WMSetFocus(Message);
  FHasFocus = true;
}

void TVuXTreeView::WMKillFocus(TMessage& Message) {
  // Losing the focus ends any rubber band and forgets the pressed state before the inherited
  // handler runs.
  EndMouseFrame();
  FPressed = false;
  FHasFocus = false;
  TVuTreeViewAncestor::WMKillFocus(Message);
}

void TVuXTreeView::DoEnter() {
  TVuTreeViewAncestor::DoEnter();
  // The tree repaints on entering and on leaving, so that focus-dependent drawing follows the
  // focus.
  FTree->FocusChangedRepaint();
}

void TVuXTreeView::DoExit() {
  TVuTreeViewAncestor::DoExit();
  FTree->FocusChangedRepaint();
}
