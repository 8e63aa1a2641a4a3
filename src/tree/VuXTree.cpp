/*
 * Implements TCustomVuXTree, the control owning the item collection, view, header, scroll bars,
 * image-list links and HTML renderer, and keeping FAllList, every item in depth-first order, with
 * cached maps between flat positions and visible rows. Changes under an update lock only set view
 * requests and FUpdated; the outermost unlock runs RunDeferredWork, which applies line height,
 * horizontal range, sorting, row counting, scroll bars, column sizes and repaint in that order.
 * Large batched moves may leave FAllList stale until RebuildFlatList, whose FChangeStamp bump
 * makes EnsureVisRows rebuild the row maps.
 */
#include "tree/VuXTree.h"

#include "cells/VuXCellStyle.h"
#include "cells/VuXTreeCell.h"
#include "header/VuXHeader.h"
#include "html/HTMLRender.h"
#include "platform/controls/Form.h"
#include "platform/controls/SystemMetrics.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/TextMeasurer.h"
#include "tree/PositionHint.h"
#include "tree/VuXTreeScrollBar.h"

namespace {
// FAllList holds untyped pointers; each entry read through this is a tree item, apart from the nil
// slot FlatMoveRange adds for a moment.
TVuXTreeItem* AsItem(Pointer P) { return static_cast<TVuXTreeItem*>(P); }
}  // namespace

TCustomVuXTree::TCustomVuXTree(TComponent* AOwner, TVuXTreeItemClass ItemClass, TVuCreating C)
    : TVuTreeAncestor(AOwner, C) {
  FCellStyle = std::make_unique<TVuXCellStyle>();
  SetBorderStyle(bsSingle);
  // The header exists before the items: every item asks for its columns.
  BindHeader();
  FHeaderFont = std::make_unique<TFont>();
  // The separate header font reaches the header only while FHeaderUseTreeFont is off.
  FHeaderFont->OnChange = [this](TObject*) {
    if (!FHeaderUseTreeFont) FHeader->Font()->Assign(FHeaderFont.get());
  };
  HeaderModel()->OnStoredRowCount = [this] { return FHeaderRowCount; };
  // MultiSelect is on from the start: its list exists exactly while it is.
  FSelectedList = std::make_unique<TPyxObjectList>();
  // The view exists before the collection: making the root item asks for it.
  FImageChangeLink = std::make_unique<TChangeLink>();
  // Both links call ImageListChanged: FImageChangeLink is registered with FImages and FImages2,
  // FAImageChangeLink with the two alpha lists (see SetImageList).
  FImageChangeLink->OnChange = [this](TObject*) { ImageListChanged(); };
  FAImageChangeLink = std::make_unique<TChangeLink>();
  FAImageChangeLink->OnChange = [this](TObject*) { ImageListChanged(); };
  // If CreateView or CreateItems are overridden, the overrides do not run here: during a
  // base-class constructor C++ calls the base class's own version.
  FView = CreateView();
  FView->SetParent(this);
  MakeScrollBars();
  FHScrollBar->SetParent(this);
  FVScrollBar->SetParent(this);
  SetGutterWidth(15);
  ApplyHeaderFont();
  // The timer is owned by the tree as a component, yet the destructor deletes it itself and nulls
  // the field before the items go.
  FDelayTimer = new TTimer(this);
  FDelayTimer->SetEnabled(false);
  // It stops itself first, so each start gives one tick.
  FDelayTimer->OnTimer = [this](TObject*) {
    FDelayTimer->SetEnabled(false);
    // Only the item still focused when the delay ends is announced.
    if (FDelayedItem && FDelayedItem == FView->FFocused && FireFocusEvents())
      TriggerItemFocusedEvent();
  };
  FHook = std::make_unique<TVuHook>(nullptr);
  FHook->OnBeforeProcess = [this](TObject*, TMessage& Message, bool&) {
    // FInSizeMove is true from the start of an interactive move or resize of the parent form to
    // its end; the tree is invalidated once when it ends.
    if (Message.Msg == WM_ENTERSIZEMOVE) {
      FInSizeMove = true;
    } else if (Message.Msg == WM_EXITSIZEMOVE) {
      FInSizeMove = false;
      Invalidate();
    }
  };
  FRenderer = std::make_unique<TPyxHTMLRender>();
  // Controls embedded in HTML texts live in the view.
  FRenderer->SetControl(FView);
  FLineHeight = DefaultLineHeight();
  FItems.reset(ItemClass ? new TVuXTreeItems(this, std::move(ItemClass)) : CreateItems());
  SetBounds(Left(), Top(), 200, 100);
  FHeader->SetVisible(false);
  FHeader->SetParent(this);
  SetTabStop(true);
}

TCustomVuXTree::~TCustomVuXTree() {
  // Destroying sets the state IsDestroying reads: from here SetImageList drops references without
  // relayout, SetParent leaves the hook alone, and focus and selection events stay silent.
  TComponent::Destroying();
  // Items go first: deleting them still talks to the view; the view goes
  // before the component machinery would free it, so no handler of the
  // items ever meets a freed view.
  FHook.reset();
  // The pending focus notice and the timer go before the items, so no tick can announce an item
  // while items are being freed.
  FDelayedItem = nullptr;
  delete std::exchange(FDelayTimer, nullptr);
  FItems.reset();
  FRenderer.reset();
  // Releasing each list with nullptr unregisters the change links and free notifications, so a
  // list that outlives the tree does not call back into it.
  for (TCustomImageList** list : {&FImages, &FImages2, &FAlphaForImages, &FAlphaForImages2})
    SetImageList(*list, nullptr, false);
  delete FHScrollBar;
  delete FVScrollBar;
  delete std::exchange(FView, nullptr);
  delete std::exchange(FHeader, nullptr);
  FHeaderFont.reset();
  FSelectedList.reset();
  FCellStyle.reset();
}

TVuTreeViewAncestor* TCustomVuXTree::GetView() const { return FView; }

// The hook follows the parent form: it watches the new form, or goes inactive when the tree has
// none. The check covers calls before the constructor has made the hook and after the destructor
// has dropped it.
void TCustomVuXTree::SetParent(TWinControl* AParent) {
  TVuTreeAncestor::SetParent(AParent);
  if (!FHook || IsDestroying()) return;
  TCustomForm* form = GetParentForm(this);
  FHook->SetControl(form);
  FHook->SetActive(form != nullptr);
}

// The base tree gives every column an empty alignment name.
void TCustomVuXTree::EditorAlignmentName(int, String& Text) { Text.clear(); }

TVuXTreeItems* TCustomVuXTree::CreateItems() { return new TVuXTreeItems(this); }

TVuXTreeView* TCustomVuXTree::CreateView() { return new TVuXTreeView(this); }

void TCustomVuXTree::SetItems(TVuXTreeItems* Value) { FItems->Assign(Value); }

// --- Update lock -------------------------------------------------------------------------------------

void TCustomVuXTree::SetIsUpdating(bool Value) {
  // FProcUpdate is set while RunDeferredWork runs; locks and unlocks made by that work, such as a
  // TVuXTreeLock in a setter it calls, are ignored, so they neither change the counter nor start
  // deferred work again from inside itself.
  if (FProcUpdate) return;
  // The header's lock goes with the tree's, so that its section notices
  // wait until the tree's work under the lock is done.
  if (Value) {
    HeaderModel()->BeginUpdate();
    ++FUpdateCount;
  } else if (FUpdateCount > 0) {
    // An extra unlock must not leave the counter below zero, or the next
    // lock would not hold anything back.
    --FUpdateCount;
    HeaderModel()->EndUpdate();
  }
  // Only the outermost unlock goes on. Example: lock, lock, unlock leaves FUpdateCount at 1 and
  // returns here; the last unlock brings it to 0 and runs the rest.
  if (FUpdateCount > 0) return;
  // The moved-entries budget of LeaveFlatListStale starts afresh for the next lock.
  FMovedSlotsInLock = 0;
  EnsureFlatList();
  // While the component loads, FUpdated and the view's requests stay set, so the deferred work
  // waits for a later unlock.
  if (IsDestroying() || ComponentState().Contains(csLoading)) return;
  RunDeferredWork();
}

void TCustomVuXTree::RunDeferredWork() {
  // The guard clears FProcUpdate on every exit, the early return below and exceptions from
  // handlers included.
  struct Guard {
    bool& Flag;
    explicit Guard(bool& F) : Flag(F) { Flag = true; }
    ~Guard() { Flag = false; }
  } guard(FProcUpdate);

  TVuXTreeView* view = FView;
  // A changed line height requests vrClearVis, which the row rebuild further down serves in this
  // same pass.
  if (FAutoLineHeight) DeferredLineHeight();
  // Without columns the view defines the horizontal range here; with columns the column-size step
  // below handles width.
  if (view->Requested(vrHRange) && !FShowColumns) {
    view->DefineHRange();
    view->Served(vrHRange);
  }
  // Sorting runs whether or not FUpdated is set.
  if (FSortRequired) DeferredSort();
  if (!FUpdated) return;
  const bool viewReady = view->HandleAllocated() && !view->ComponentState().Contains(csLoading);
  if (view->Requested(vrVisUpdated)) DeferredCountRows();
  if (viewReady) UpdateScrollBars();
  if (view->Requested(vrClearVis) && view->HandleAllocated()) DeferredRowsOnScreen();
  // Column sizes can change the scrolled width, so the scroll bars are updated a second time after
  // them.
  if (FColumnSizeUpdate || !FPendingForcedSizes.empty()) {
    DeferredColumnSizes();
    if (viewReady) UpdateScrollBars();
  }
  DeferredRepaint();
  FUpdated = false;
}

void TCustomVuXTree::DeferredLineHeight() {
  const int height = DefaultLineHeight();
  if (height == FLineHeight) return;
  FLineHeight = height;
  FView->Request(vrClearVis);
}

// Sort(true) marks the deferred pass; RequestSort calls Sort(false) when no lock holds the sort
// back. FSortRequired is cleared only after the end event.
void TCustomVuXTree::DeferredSort() {
  TriggerSortBeginEvent();
  Sort(true);
  TriggerSortEndEvent();
  FSortRequired = false;
}

// Counting stays lazy: CountVisibleRows only marks the total due, and TotalVisCount computes it on
// its next call.
void TCustomVuXTree::DeferredCountRows() {
  CountVisibleRows();
  FView->Served(vrVisUpdated);
}

void TCustomVuXTree::DeferredRowsOnScreen() {
  FView->RebuildVisibleRows();
  FView->Served(vrClearVis);
}

void TCustomVuXTree::DeferredRepaint() { FView->RepaintFromFlags(); }

// Field is a reference to one of the four list members, so &Field tells which one is being set.
void TCustomVuXTree::SetImageList(TCustomImageList*& Field, TCustomImageList* Value,
                                  bool AffectsLayout) {
  if (Field == Value) return;
  TChangeLink* link = AffectsLayout ? FImageChangeLink.get() : FAImageChangeLink.get();
  // The lock gathers the relayout requests below into one deferred pass.
  TVuXTreeLock lock(this);
  // A list that is being destroyed is past its own destructor when it tells
  // us: only the reference is dropped then.
  if (Field && !Field->ComponentState().Contains(csDestroying)) {
    Field->RemoveFreeNotification(this);
    // Both lists of a pair share one link: keep it while the other still uses it.
    TCustomImageList* other = AffectsLayout ? (&Field == &FImages ? FImages2 : FImages)
                                            : (&Field == &FAlphaForImages ? FAlphaForImages2
                                                                          : FAlphaForImages);
    if (other != Field) Field->UnRegisterChanges(link);
  }
  Field = Value;
  if (Value) {
    Value->FreeNotification(this);
    Value->RegisterChanges(link);
  }
  if (IsDestroying()) return;
  // Only the layout lists change the line height, since DefaultLineHeight reads their heights, and
  // the width of rows or columns.
  if (AffectsLayout) {
    const int height = DefaultLineHeight();
    if (FAutoLineHeight && height != FLineHeight) {
      FLineHeight = height;
      FView->Request(vrClearVis | vrClearAll);
    }
    if (!FShowColumns) FView->Request(vrHRange);
    else ColumnResize();
  }
  FView->Request(vrRangeUpdate);
  FUpdated = true;
}

// Both change links end here. A change reported during painting or destruction is ignored;
// otherwise the automatic line height and the range are redone under a lock.
void TCustomVuXTree::ImageListChanged() {
  if (FView->Painting() || IsDestroying()) return;
  TVuXTreeLock lock(this);
  if (FAutoLineHeight) FLineHeight = DefaultLineHeight();
  FView->Request(vrRangeUpdate);
  FUpdated = true;
}

// HTML items are rendered again with the new link colour before the view repaints; SetLinkStyle
// does the same for the style.
void TCustomVuXTree::SetLinkColor(TColor Value) {
  if (FLinkColor == Value) return;
  FLinkColor = Value;
  ReRenderAllHTMLItems();
  FView->Invalidate();
}

void TCustomVuXTree::SetLinkStyle(TFontStyles Value) {
  if (FLinkStyle == Value) return;
  FLinkStyle = Value;
  ReRenderAllHTMLItems();
  FView->Invalidate();
}

// With columns shown each cell text of an HTML item is rendered again, otherwise only its main
// text.
void TCustomVuXTree::ReRenderAllHTMLItems() {
  // Every HTML item counts among the rows of their own height.
  if (FTotalVarHeightCount <= 0) return;
  EnsureFlatList();
  for (int i = 0; i < FAllList.Count(); ++i) {
    auto* item = static_cast<TVuXTreeItem*>(FAllList.Get(i));
    if (!item->IsHTML()) continue;
    if (FShowColumns) item->ReRenderAllTexts();
    else item->ReRenderMainText();
  }
}

void TCustomVuXTree::Notification(TComponent* AComponent, TOperation Operation) {
  TVuTreeAncestor::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // One list may sit in several fields, such as FImages and FImages2; each field holding it is
  // cleared, with the layout flag true for those two.
  for (TCustomImageList** list : {&FImages, &FImages2, &FAlphaForImages, &FAlphaForImages2})
    if (*list == AComponent) SetImageList(*list, nullptr, list == &FImages || list == &FImages2);
}

// Example: images shown, FImages 16 and FImages2 20 pixels high, ItemIndent 17, font height 13,
// SM_CYBORDER 1: a = 20, t = 13 + 4 = 17, result 20; built-in checkboxes need 17 - 2 = 15, so it
// stays 20; BarStyle makes it 22, horizontal lines alone 21.
int TCustomVuXTree::DefaultLineHeight() {
  int a = 0;
  if (ShowImages()) {
    if (FImages) a = FImages->Height();
    if (FImages2) a = std::max(a, FImages2->Height());
  }
  if (a < ItemIndent()) a = ItemIndent();
  // Measuring a font costs far more than the rest of a deletion, and the
  // height is recomputed at the end of every outermost lock: measure only
  // when the font is another one than last time.
  const QFont& font = Font()->Handle();
  // FMeasuredFontHeight below zero means nothing has been measured yet.
  if (FMeasuredFontHeight < 0 || !(font == FMeasuredFont)) {
    // A one-pixel bitmap supplies a canvas on which the font can be measured without drawing on
    // screen.
    TBitmap probe;
    probe.SetSize(1, 1);
    probe.Canvas()->Font()->Assign(Font());
    FMeasuredFontHeight = probe.Canvas()->TextMetrics().tmHeight;
    FMeasuredFont = font;
  }
  const int t = FMeasuredFontHeight + 4 * GetSystemMetrics(SM_CYBORDER);
  int result = std::max(a, t);
  if (ShowCheckBoxes()) {
    const int c = FCustomCheckboxes
                      ? std::max(CheckBoxGlyph()->Height(), RadioButtonGlyph()->Height())
                      : ItemIndent() - 2;
    result = std::max(result, c);
  }
  if (BarStyle()) result += 2;
  else if (FHorizontalLines) result += 1;
  return result;
}

void TCustomVuXTree::SetLineHeight(int Value) {
  // A row needs a height: a negative one is refused like a locked one.
  if (FAutoLineHeight || Value < 0) return;
  if (Value == 0) Value = DefaultLineHeight();
  if (Value == FLineHeight) return;
  TVuXTreeLock lock(this);
  FLineHeight = Value;
  SetRelayoutFlags();
}

void TCustomVuXTree::SetAutoLineHeight(bool Value) {
  if (FAutoLineHeight == Value) return;
  TVuXTreeLock lock(this);
  FAutoLineHeight = Value;
  // Turning the automatic height off keeps the height in use; turning it on measures it at once.
  if (Value) FLineHeight = DefaultLineHeight();
  SetRelayoutFlags();
}

// Drops every lock at once: a positive count is forced to 1 and unlocked, so the deferred work
// runs a single time. Example: FUpdateCount 3 becomes 1, then 0 in SetIsUpdating. The header
// model's count is reset separately.
void TCustomVuXTree::ResetUpdateCounter() {
  if (FUpdateCount <= 0) {
    FUpdateCount = 0;
  } else {
    FUpdateCount = 1;
    SetIsUpdating(false);
  }
  HeaderModel()->ResetUpdateCount();
}

// --- Flat list -------------------------------------------------------------------------------------------

void TCustomVuXTree::FlatInsert(int Position, TVuXTreeItem* Item) {
  VisRowsChanged();
  FAllList.Insert(Position, Item);
  // FAbsIndexHint, made from the position the item was put at, is what FlatIndexOf later hands to
  // FindNearHint to locate it.
  Item->FAbsIndexHint = HintFor(FAllList, Position);
}

void TCustomVuXTree::FlatAppend(TVuXTreeItem* Item) {
  VisRowsChanged();
  Item->FAbsIndexHint = HintFor(FAllList, FAllList.Add(Item));
}

void TCustomVuXTree::FlatRemove(const TVuXTreeItem* Item) {
  VisRowsChanged();
  // While the list is stale nothing is removed: the coming rebuild lists only items reachable from
  // the root.
  if (FFlatStale) return;
  const int position = FlatIndexOf(Item);
  if (position >= 0) FAllList.Delete(position);
}

void TCustomVuXTree::FlatMoveRange(int CurStart, int CurEnd, int NewStart) {
  VisRowsChanged();
  // A move to the very end goes through a temporary nil entry.
  const int count = FAllList.Count();
  // Example: with 10 entries, moving 2..4 to NewStart 10 grows the list to 11 so index 10 exists,
  // moves the three items to 7..9 ahead of the nil slot, and shrinks the list back to 10, dropping
  // that slot.
  if (NewStart == count) FAllList.SetCount(count + 1);
  FAllList.MoveRange(CurStart, CurEnd, NewStart);
  if (NewStart == count) FAllList.SetCount(count);
  // The moved branch is looked up next (its parent's last sub-item, its own
  // index); its remembered positions would otherwise point at the old place.
  const int length = CurEnd - CurStart + 1;
  // NewStart counts positions before the range is taken out. Example: CurStart 2, CurEnd 4, length
  // 3; NewStart 0 leaves the items at 0..2, NewStart 7 leaves them at 4..6.
  const int first = NewStart < CurStart ? NewStart : NewStart - length;
  for (int i = first; i < first + length; ++i)
    AsItem(FAllList.Get(i))->FAbsIndexHint = HintFor(FAllList, i);
}

int TCustomVuXTree::FlatIndexOf(const TVuXTreeItem* Item) const {
  // The list is made current first so the hint refers to it; a negative result means the item is
  // not listed.
  EnsureFlatList();
  return FindNearHint(FAllList, Item, Item->FAbsIndexHint);
}

namespace {
// A rebuild walks every item once and touches its memory; a shift moves
// pointers. Past this many shifted entries per listed item a rebuild is the
// cheaper of the two.
constexpr long long kShiftsPerRebuild = 32;
}  // namespace

// A true result means the list is, or now becomes, stale. Example: with 1000 listed items the
// budget is 32000 shifted entries within one lock; the move that passes it marks the list stale,
// and it answers true until RebuildFlatList clears the flag. The budget is reset at the outermost
// unlock.
bool TCustomVuXTree::LeaveFlatListStale(int Distance) {
  if (FFlatStale) return true;
  if (FUpdateCount < 2) return false;  // no caller's lock: no batch to save for
  FMovedSlotsInLock += Distance;
  if (FMovedSlotsInLock <= kShiftsPerRebuild * FAllList.Count()) return false;
  FFlatStale = true;
  return true;
}

// Lists every item but the root in pre-order: each parent before its sub-items, sub-items in their
// order. Though const, it writes FFlatStale and FAllList, and FChangeStamp through const_cast.
void TCustomVuXTree::RebuildFlatList() const {
  FFlatStale = false;
  std::vector<TVuXTreeItem*> order;
  order.reserve(size_t(FAllList.Count()));
  // Depth first without recursion: a chain of a million levels is legal.
  std::vector<std::pair<const TVuXTreeItem*, int>> path{{FItems->Root(), 0}};
  while (!path.empty()) {
    // parent and next refer into path's last element: next is advanced before push_back, which may
    // reallocate path and leave these references dangling, so nothing may use them after the push.
    auto& [parent, next] = path.back();
    if (next >= parent->Count()) {
      path.pop_back();
      continue;
    }
    TVuXTreeItem* child = parent->Children(next++);
    order.push_back(child);
    if (child->HasChildren()) path.push_back({child, 0});
  }
  FAllList.SetCount(int(order.size()));
  Pointer* entries = FAllList.List();
  for (int i = 0; i < int(order.size()); ++i) {
    entries[i] = order[size_t(i)];
    order[size_t(i)]->FAbsIndexHint = HintFor(FAllList, i);
  }
  // A new stamp makes EnsureVisRows rebuild its row maps on its next call.
  ++const_cast<TCustomVuXTree*>(this)->FChangeStamp;
}

// --- Visible rows -----------------------------------------------------------------------------------------

void TCustomVuXTree::EnsureVisRows() const {
  // Builds FAbsOfVisRow (flat position of each visible row) and FVisRowOfAbs (visible row of each
  // flat position, -1 for items not shown), reusing them while FChangeStamp is unchanged and the
  // sizes agree.
  EnsureFlatList();
  if (FVisStamp == FChangeStamp && FVisRowOfAbs.size() == size_t(FAllList.Count())) return;
  const int n = FAllList.Count();
  FVisRowOfAbs.assign(size_t(n), -1);
  FAbsOfVisRow.clear();
  int i = 0;
  while (i < n) {
    TVuXTreeItem* item = AsItem(FAllList.Get(i));
    // Hidden items drop out only when filtered visibility is on.
    bool counts = !(FFilteredVisibility && item->Hidden());
    if (counts) {
      FVisRowOfAbs[size_t(i)] = int(FAbsOfVisRow.size());
      FAbsOfVisRow.push_back(i);
    }
    // An item not shown, or not expanded, hides its whole branch: the walk jumps past its last
    // sub-item. Example: flat A, A1, A2, B with A collapsed gives A row 0, B row 1, and A1, A2
    // stay -1.
    if (!counts || !item->Expanded()) {
      int last = FlatIndexOf(item->GetLastSubItem());
      i = last + 1;
    } else {
      ++i;
    }
  }
  FVisStamp = FChangeStamp;
}

// -1 for items not in the flat list or not shown.
int TCustomVuXTree::VisRowOf(const TVuXTreeItem* Item) const {
  int abs = FlatIndexOf(Item);
  if (abs < 0) return -1;
  EnsureVisRows();
  return FVisRowOfAbs[size_t(abs)];
}

TVuXTreeItem* TCustomVuXTree::ItemAtVisRow(int Row) const {
  // The row is checked against TotalVisCount, which may be a cached count, and again against the
  // rebuilt map, since the two can differ until the count is due again.
  if (Row < 0 || Row >= TotalVisCount()) return nullptr;
  EnsureVisRows();
  if (Row >= int(FAbsOfVisRow.size())) return nullptr;
  return AsItem(FAllList.Get(FAbsOfVisRow[size_t(Row)]));
}

void TCustomVuXTree::CountVisibleRows() { FTotalVisCountDue = true; }

// Past is what an out-of-range row gives, so each caller picks its own end marker.
int TCustomVuXTree::FlatIndexOfVisRow(int N, int Past) const {
  EnsureVisRows();
  return N >= 0 && N < int(FAbsOfVisRow.size()) ? FAbsOfVisRow[size_t(N)] : Past;
}

int TCustomVuXTree::TotalVisCount() const {
  if (FTotalVisCountDue) {
    EnsureVisRows();
    FTotalVisCount = int(FAbsOfVisRow.size());
    FTotalVisCountDue = false;
  }
  return FTotalVisCount;
}

void TCustomVuXTree::SetFilteredVisibility(bool Value) {
  if (FFilteredVisibility == Value) return;
  TVuXTreeLock lock(this);
  FFilteredVisibility = Value;
  VisRowsChanged();
  FView->Request(vrVisUpdated | vrClearVis | vrClearAll);
  FUpdated = true;
}

// --- Focus and selection -------------------------------------------------------------------------------------

bool TCustomVuXTree::FireFocusEvents() const { return FFireFocusEvents == 0 && !IsDestroying(); }

// The flag is a counter of suppressions: each false adds one, each true takes one, and focus
// events fire only at zero. Example: false, false, true leaves 1, still silent.
void TCustomVuXTree::SetFireFocusEvents(bool Value) {
  if (Value) --FFireFocusEvents;
  else ++FFireFocusEvents;
}

void TCustomVuXTree::DoChanging(TVuXTreeItem* Item, bool& AllowChange) {
  if (OnChanging) OnChanging(this, Item, AllowChange);
}

// --- Whole-tree operations ----------------------------------------------------------------------------------------

void TCustomVuXTree::FullExpand() {
  if (FItems->RootCount() == 0) return;
  // One lock around all root items lets the whole expansion relayout once.
  TVuXTreeLock lock(this);
  for (int i = 0; i < FItems->RootCount(); ++i) FItems->RootItem(i)->Expand(true);
}

void TCustomVuXTree::FullCollapse() {
  if (FItems->RootCount() == 0) return;
  TVuXTreeLock lock(this);
  for (int i = 0; i < FItems->RootCount(); ++i) FItems->RootItem(i)->Collapse(true);
}

TVuXTreeItem* TCustomVuXTree::TopItem() const {
  return FView->RowCountOnScreen() ? FView->RowItem(0) : nullptr;
}

void TCustomVuXTree::SetTopItem(TVuXTreeItem* Item) {
  if (!Item) throw EVuTreeError(SVuTreeItemNotSpecified);
  SetTopIndex(Item->VisIndex());
}

int TCustomVuXTree::IndexInView(TVuXTreeItem* Item) const {
  return Item ? FView->IndexInView(Item) : -1;
}

// Example: "/A/B" with '/' drops the leading separator, takes segment "A" and rest "B", and
// searches the root's children; siblings sharing a name are each tried until one leads to the full
// path. An empty segment, as in "//A", gives false. On a match the selection becomes that item,
// which is focused, and SetFullyExpanded is called on it and its parent.
bool TCustomVuXTree::SetByFullName(const String& FullName, QChar Separator,
                                   TVuXTreeItem* StartItem) {
  String path = FullName;
  if (path.startsWith(Separator)) path.remove(0, 1);
  int sep = path.indexOf(Separator);
  String segment = sep < 0 ? path : path.left(sep);
  if (segment.isEmpty()) return false;
  String rest = sep < 0 ? String() : path.mid(sep + 1);
  TVuXTreeItem* parent = StartItem ? StartItem : FItems->Root();
  for (int i = 0; i < parent->Count(); ++i) {
    TVuXTreeItem* child = parent->Children(i);
    if (child->Text() != segment) continue;
    if (!rest.isEmpty()) {
      if (SetByFullName(rest, Separator, child)) return true;
      continue;
    }
    DeselectAll(true);
    SetSelected(child);
    SetItemFocused(child);
    child->SetFullyExpanded(true);
    if (TVuXTreeItem* p = child->Parent()) p->SetFullyExpanded(true);
    return true;
  }
  return false;
}

void TCustomVuXTree::SaveStringsToStream(TStream& Stream) {
  EnsureFlatList();
  for (int i = 0; i < FAllList.Count(); ++i) {
    TVuXTreeItem* item = AsItem(FAllList.Get(i));
    // Each line is indented one space per level below the first, so a level-3 item gets two, and
    // written as UTF-16 code units, one WriteWord each, in flat-list order.
    String line = String(std::max(0, item->Level() - 1), u' ') + item->Text() + sLineBreak;
    for (QChar c : line) Stream.WriteWord(c.unicode());
  }
}

void TCustomVuXTree::Assign(TPersistent* Source) {
  // From another tree only the items, three settings and FShowColumns are copied; any other source
  // goes to the ancestor.
  if (auto* tree = dynamic_cast<TCustomVuXTree*>(Source)) {
    TVuXTreeLock lock(this);
    FItems->Assign(tree->FItems.get());
    FSettings.FDeselectChildrenOnCollapse = tree->FSettings.FDeselectChildrenOnCollapse;
    FSettings.FAlwaysKeepSelection = tree->FSettings.FAlwaysKeepSelection;
    FSettings.FAutoExpand = tree->FSettings.FAutoExpand;
    FShowColumns = tree->FShowColumns;
    FUpdated = true;
    FView->Request(vrHRange);
    FView->Request(vrVisUpdated | vrClearVis | vrClearAll);
    return;
  }
  TVuTreeAncestor::Assign(Source);
}

void TCustomVuXTree::SortOnAdd(TVuXTreeItem* Item) {
  // Adding sorts only in the two add modes, and only when the sort column is the main tree column
  // or -1.
  if ((FSettings.FSortMode == smAdd || FSettings.FSortMode == smAddClick) &&
      (FSettings.FSortSection == FMainTreeColumn || FSettings.FSortSection == -1))
    RequestSort();
}

void TCustomVuXTree::Sort(bool) {}

// --- Trigger operations ---------------------------------------------------------------------------------------------

void TCustomVuXTree::TriggerItemCreatedEvent(TVuXTreeItem* Item) {
  if (OnItemCreated) OnItemCreated(this, Item);
}
void TCustomVuXTree::TriggerItemDeletionEvent(TVuXTreeItem* Item) {
  if (OnItemDeletion) OnItemDeletion(this, Item);
}
void TCustomVuXTree::TriggerItemExpandingEvent(TVuXTreeItem* Item, bool& CanProcess) {
  if (OnItemExpanding) OnItemExpanding(this, Item, CanProcess);
}
void TCustomVuXTree::TriggerItemCollapsingEvent(TVuXTreeItem* Item, bool& CanProcess) {
  if (OnItemCollapsing) OnItemCollapsing(this, Item, CanProcess);
}
void TCustomVuXTree::TriggerItemExpandEvent(TVuXTreeItem* Item) {
  if (OnItemExpand) OnItemExpand(this, Item);
}
void TCustomVuXTree::TriggerItemCollapseEvent(TVuXTreeItem* Item) {
  if (OnItemCollapse) OnItemCollapse(this, Item);
}
void TCustomVuXTree::TriggerItemChangeEvent(TVuXTreeItem* Item, TItemChangeMode Mode) {
  if (OnItemChange) OnItemChange(this, Item, Mode);
}
void TCustomVuXTree::TriggerItemFocusedEvent() {
  if (OnItemFocused) OnItemFocused(this);
}
void TCustomVuXTree::TriggerItemSelectedChangeEvent(TVuXTreeItem* Item) {
  if (OnItemSelectedChange && !IsDestroying()) OnItemSelectedChange(this, Item);
}
void TCustomVuXTree::TriggerAfterSelectionChangeEvent() {
  if (OnAfterSelectionChange) OnAfterSelectionChange(this);
}
void TCustomVuXTree::TriggerSortBeginEvent() {
  if (OnSortBegin) OnSortBegin(this);
}
void TCustomVuXTree::TriggerSortEndEvent() {
  if (OnSortEnd) OnSortEnd(this);
}
void TCustomVuXTree::TriggerCellChangeEvent(TVuXTreeItem* Item, TVuXTreeCell* Cell,
                                            TItemChangeMode Mode) {
  if (OnCellChange) OnCellChange(this, Item, Cell, Mode);
}
bool TCustomVuXTree::ItemDeletionsWatched() const {
  // True when anything would notice an item going away: a deletion, selection or cell-deletion
  // handler, a virtuality level other than vlNone, or an item the view is to edit.
  return OnItemDeletion || OnItemSelectedChange || OnCellDeletion || FVirtualityLevel != vlNone ||
         FView->FItemToEdit;
}

void TCustomVuXTree::TriggerHeaderColumnResizeEvent(int SectionIndex) {
  if (OnHeaderColumnResize) OnHeaderColumnResize(this, SectionIndex);
}
void TCustomVuXTree::TriggerCellDeletionEvent(TVuXCustomTreeCell* Cell) {
  if (OnCellDeletion) OnCellDeletion(this, Cell);
}
void TCustomVuXTree::TriggerVirtualTextNeeded(TVuXTreeItem* Item, int SectionIndex, String& Text) {
  if (OnVirtualTextNeeded) OnVirtualTextNeeded(this, Item, SectionIndex, Text);
}
void TCustomVuXTree::TriggerUserCellTextNeeded(TVuXTreeItem* Item, int SectionIndex,
                                               String& Text) {
  if (OnUserCellTextNeeded) OnUserCellTextNeeded(this, Item, SectionIndex, Text);
}

void TCustomVuXTree::TriggerVirtualStyleNeeded(TVuXTreeItem* Item, int SectionIndex,
                                               TVuXCellStyle* Style) {
  if (OnVirtualStyleNeeded) OnVirtualStyleNeeded(this, Item, SectionIndex, Style);
}
void TCustomVuXTree::TriggerCtlClick(TObject* Sender) {
  if (OnCtlClick) OnCtlClick(Sender);
}
void TCustomVuXTree::TriggerCtlDblClick(TObject* Sender) {
  if (OnCtlDblClick) OnCtlDblClick(Sender);
}

void TCustomVuXTree::SetRelayoutFlags() {
  FView->Request(vrVisUpdated | vrClearVis | vrClearAll | vrRangeUpdate);
  FUpdated = true;
}

void TCustomVuXTree::ColumnResize() {
  // The main tree column is sized at once only with columns shown and no lock; otherwise
  // FColumnSizeUpdate makes RunDeferredWork size columns at the unlock.
  if (FShowColumns && !IsUpdating()) {
    AutoSizeColumn(FMainTreeColumn);
  } else {
    FUpdated = true;
    FColumnSizeUpdate = true;
  }
}


void TCustomVuXTree::ApplyVisFilter(TVuXTreeItem* Item) {
  if (!Item || !OnApplyVisFilter) return;
  // The handler starts from the item's current Hidden, and whatever it leaves is written back.
  bool hidden = Item->Hidden();
  OnApplyVisFilter(this, Item, hidden);
  Item->SetHidden(hidden);
}

void TCustomVuXTree::SelectItemThroughView(TVuXTreeItem* Item) {
  if (!Item) return;
  // With multi-select the item joins the selection and becomes the view's selected item only if
  // there is none; otherwise it is focused.
  if (MultiSelect()) {
    SetItemSelected(Item, true);
    if (!FView->FSelected) FView->FSelected = Item;
  } else {
    SetItemFocused(Item);
  }
}

void TCustomVuXTree::RequestSort() {
  // Under a lock the sort waits for RunDeferredWork; otherwise it runs now between the begin and
  // end events.
  if (IsUpdating()) {
    FSortRequired = true;
  } else {
    TriggerSortBeginEvent();
    Sort(false);
    TriggerSortEndEvent();
  }
}


