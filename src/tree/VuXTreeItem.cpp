// Identity, indexes, navigation and stored data of an item. The structural
// operations live in VuXTreeItemStructure.cpp.

#include "tree/VuXTreeItem.h"

#include <typeinfo>

#include "cells/VuXCellStyle.h"
#include "cells/VuXTreeCell.h"
#include "containers/PyxArray.h"
#include "containers/PyxObjectList.h"
#include "tree/PositionHint.h"
#include "tree/VuXTree.h"
#include "tree/VuXTreeItems.h"

namespace {
// The child and flat lists hold untyped pointers; this casts them back to items.
TVuXTreeItem* AsItem(Pointer P) { return static_cast<TVuXTreeItem*>(P); }
}  // namespace

// Extended static data starts out in the item's embedded storage, so every item has it from
// construction on.
TVuXTreeItem::TVuXTreeItem(TCustomVuXTree* AOwner) : FOwner(AOwner) { AllocStaticDataEx(); }

// Plain items only record how many cells their row would have (FShapeCells); the row itself is
// built later by MakeCellRow, when something needs real cells.
void TVuXTreeItem::AfterConstruction() {
  if (FCells) return;
  // A descendant class may make rows and cells of its own: it gets them now.
  if (typeid(*this) == typeid(TVuXTreeItem)) {
    FShapeCells = TVuXTreeCellRow::WantedCells(this);
    return;
  }
  FCells = CreateCellRow();
  FCells->FillCells(this);
}

// Builds the deferred row on demand, which is why a const method needs const_cast. The unique_ptr
// frees the row if adding a cell or setting the text throws before FCells takes ownership. The
// stored text goes into the shape's text cell, if there is one.
TVuXTreeCellRow* TVuXTreeItem::MakeCellRow() const {
  auto* self = const_cast<TVuXTreeItem*>(this);
  std::unique_ptr<TVuXTreeCellRow> row(self->CreateCellRow());
  for (int i = 0; i < FShapeCells; ++i) row->Add();
  if (FShapeTextCell >= 0 && FStaticData) row->Cell(FShapeTextCell)->SetStoredText(FStaticData->FText);
  FCells = row.release();
  return FCells;
}

// Rare data is allocated on first use only.
TVuXTreeItem::TRareData& TVuXTreeItem::Rare() {
  if (!FRare) FRare = std::make_unique<TRareData>();
  return *FRare;
}

// Before the row is made, the shape count stands in for it, so the count is the same before and
// after the row exists.
int TVuXTreeItem::CellCount() const { return FCells ? FCells->Count() : FShapeCells; }

String TVuXTreeItem::CellText(int Column) const {
  if (Column < 0 || Column >= CellCount()) return String();
  // Untouched cells of a plain tree answer their stored text, which the row's
  // shape knows; any other case asks the real cell.
  if (FCells || !FOwner || FOwner->VirtualityLevel() != vlNone) return Cells()->Cell(Column)->Text();
  // The main tree column shows the item's own text.
  if (Column == FOwner->MainTreeColumn()) return Text();
  // Only the shape's text cell has stored text; any other untouched column is empty.
  return Column == FShapeTextCell && FStaticData ? FStaticData->FText : String();
}

namespace {
// Cells that are not made cannot be handed to a deletion handler.
bool CellDeletionsWatched(const TCustomVuXTree* Tree) { return Tree && Tree->OnCellDeletion; }
}  // namespace

// The row is built first only when a deletion handler is set and the shape has cells. Otherwise
// the unmade row is simply dropped. Only the cell style is freed from the static data here;
// ReleaseStaticDataEx decides whether the extended data is on the heap.
TVuXTreeItem::~TVuXTreeItem() {
  if (!FCells && FShapeCells > 0 && CellDeletionsWatched(FOwner)) MakeCellRow();
  delete FCells;
  delete FChildren;
  if (FRare) delete FRare->VirtStyle;
  if (FStaticData) {
    delete FStaticData->FCellStyle;
  }
  ReleaseStaticDataEx();
  FreeHTMLData();
}

TVuXTreeCell* TVuXTreeItem::CreateCell() { return new TVuXTreeCell(this); }

TVuXTreeCellRow* TVuXTreeItem::CreateCellRow() { return new TVuXTreeCellRow(this); }

// Resets the embedded storage and points the item at it. ItemRef links the data back to its item.
void TVuXTreeItem::AllocStaticDataEx() {
  if (!FStaticDataEx) {
    FStaticDataExStorage = TVuXTreeItemStaticDataEx();
    FStaticDataEx = &FStaticDataExStorage;
    FStaticDataEx->ItemRef = this;
  }
}

// Deletes only heap data; the embedded storage is part of the item.
void TVuXTreeItem::ReleaseStaticDataEx() {
  if (FStaticDataEx != &FStaticDataExStorage) delete FStaticDataEx;
  FStaticDataEx = nullptr;
}

// Returns null when the item has no extended data. Heap data is handed over as is. In either case
// the item drops its pointer, and the result's ItemRef is cleared so the data no longer points at
// this item.
std::unique_ptr<TVuXTreeItemStaticDataEx> TVuXTreeItem::TakeStaticDataEx() {
  if (!FStaticDataEx) return nullptr;
  std::unique_ptr<TVuXTreeItemStaticDataEx> data;
  if (FStaticDataEx == &FStaticDataExStorage) {
    // The item's own storage cannot leave it: the caller gets a copy.
    data = std::make_unique<TVuXTreeItemStaticDataEx>();
    data->CopyFrom(FStaticDataExStorage);
  } else {
    data.reset(FStaticDataEx);
  }
  FStaticDataEx = nullptr;
  data->ItemRef = nullptr;
  return data;
}

void TVuXTreeItem::CreateChildrenList() {
  if (!FChildren) FChildren = new TPyxObjectList;
}

// Drops an empty list so that a null FChildren and "no children" stay the same state.
void TVuXTreeItem::FreeChildrenListIfEmpty() {
  if (FChildren && FChildren->Count() == 0) {
    delete FChildren;
    FChildren = nullptr;
  }
}

// --- Identity and indexes ------------------------------------------------------------------

TVuXTreeItem* TVuXTreeItem::Parent() const {
  // Top-level items, whose FParent is the root, report no parent.
  return (FParent && FParent != FRoot) ? FParent : nullptr;
}

// Starts at -1 so the step from the item itself is not counted.
int TVuXTreeItem::Level() const {
  int level = -1;
  for (const TVuXTreeItem* p = this; p && p != p->FRoot; p = p->FParent) ++level;
  return level;
}

// Climbs until the next parent is the root, so a top-level item is its own ancestor.
TVuXTreeItem* TVuXTreeItem::Ancestor() const {
  if (IsRoot()) return nullptr;
  const TVuXTreeItem* p = this;
  while (p->FParent && p->FParent != FRoot) p = p->FParent;
  return const_cast<TVuXTreeItem*>(p);
}

int TVuXTreeItem::Index() const {
  if (!FParent || !FParent->FChildren) return -1;
  return FParent->ChildIndexOf(this);
}

// The child records a hint built from its position, which ChildIndexOf uses as its search start.
void TVuXTreeItem::ChildAdd(TVuXTreeItem* Child) {
  CreateChildrenList();
  Child->FSiblingIndexHint = HintFor(*FChildren, FChildren->Add(Child));
}

void TVuXTreeItem::ChildInsert(int Index, TVuXTreeItem* Child) {
  CreateChildrenList();
  FChildren->Insert(Index, Child);
  Child->FSiblingIndexHint = HintFor(*FChildren, Index);
}

void TVuXTreeItem::ChildDelete(int Index) {
  FChildren->Delete(Index);
  FreeChildrenListIfEmpty();
}

// The search starts at the child's stored hint instead of the front of the list.
int TVuXTreeItem::ChildIndexOf(const TVuXTreeItem* Child) const {
  if (!FChildren || !Child) return -1;
  return FindNearHint(*FChildren, Child, Child->FSiblingIndexHint);
}

// An unchanged index does nothing. Indexes outside 0..Count-1 of the parent throw, e.g. a parent
// with three children accepts 0 to 2. An item with no FParent also throws.
void TVuXTreeItem::SetIndex(int Value) {
  int current = Index();
  if (Value == current) return;
  if (!FParent || Value < 0 || Value > FParent->Count() - 1)
    throw EVuTreeError(SVuTreeIndexOutOfBounds);
  MoveToIns(Parent(), Value);
}

// -1 when the item is not in a list.
int TVuXTreeItem::AbsoluteIndex() const { return FList ? FList->GetAbsIndex(this) : -1; }

int TVuXTreeItem::VisIndex() const { return FList ? FList->GetVisIndex(this) : -1; }

int TVuXTreeItem::Count() const { return FChildren ? FChildren->Count() : 0; }

int TVuXTreeItem::ChildrenCount() const {
  // The branch is contiguous in the flat list, so its size is a difference of
  // positions; the root's branch is the whole list.
  if (!FChildren) return 0;
  // The root's branch is the whole flat list.
  if (IsRoot()) return FOwner ? FOwner->AllList().Count() : 0;
  int first = AbsoluteIndex();
  int last = GetLastSubItem()->AbsoluteIndex();
  // E.g. an item at position 4 whose last sub-item is at 9 has 5 descendants. When a position is
  // unavailable, the recursive count below is used instead.
  if (first >= 0 && last >= 0) return last - first;
  int n = 0;
  for (int i = 0; i < Count(); ++i) n += 1 + Children(i)->ChildrenCount();
  return n;
}

bool TVuXTreeItem::HasChildren() const { return FChildren && FChildren->Count() > 0; }

// Without filtered visibility any child counts; with it, only children that are not hidden.
bool TVuXTreeItem::HasVisibleChildren() const {
  if (!FOwner || !FOwner->FilteredVisibility()) return HasChildren();
  for (int i = 0; i < Count(); ++i)
    if (!Children(i)->Hidden()) return true;
  return false;
}

TVuXTreeItem* TVuXTreeItem::Children(int Index) const {
  return FChildren ? AsItem(FChildren->Get(Index)) : nullptr;
}

TVuXTreeItem* TVuXTreeItem::GetChildByIndex(int Index) const {
  if (Index < 0 || !FChildren || Index >= FChildren->Count())
    throw EVuTreeError(SVuTreeIndexOutOfBounds);
  return AsItem(FChildren->Get(Index));
}

// Hidden matters only under filtered visibility. Top-level items are visible; deeper items need
// every ancestor visible and expanded, checked recursively.
bool TVuXTreeItem::IsVisible() const {
  bool filtered = FOwner && FOwner->FilteredVisibility();
  if (filtered && Hidden()) return false;
  if (IsRoot() || !FParent || FParent->IsRoot()) return true;
  return FParent->IsVisible() && FParent->Expanded();
}

// A collapsed item on the path still counts as expanded when it has no children.
bool TVuXTreeItem::FullyExpanded() const {
  for (const TVuXTreeItem* p = this; p && !p->IsRoot(); p = p->FParent)
    if (!p->Expanded() && p->HasChildren()) return false;
  return true;
}

// False does not collapse anything; it is ignored.
void TVuXTreeItem::SetFullyExpanded(bool Value) {
  if (!Value) return;
  // Each ancestor is expanded once, not recursively, up to and including the root.
  for (TVuXTreeItem* p = this; p; p = p->FParent) {
    if (!p->Expanded()) p->Expand(false);
    if (p->IsRoot()) break;
  }
}

// The item counts as under itself; the root is never matched.
bool TVuXTreeItem::IsUnder(const TVuXTreeItem* Item) const {
  if (!Item) return false;
  for (const TVuXTreeItem* p = this; p && !p->IsRoot(); p = p->FParent)
    if (p == Item) return true;
  return false;
}

// Item may be this item or any item beneath it; the result is its index among its own siblings, or
// -1.
int TVuXTreeItem::IndexOf(const TVuXTreeItem* Item) const {
  return (Item && Item->IsUnder(this)) ? Item->Index() : -1;
}

bool TVuXTreeItem::IsFirstChild() const {
  return FParent && FParent->FChildren && FParent->FChildren->Count() > 0 &&
         FParent->FChildren->Get(0) == this;
}

bool TVuXTreeItem::IsLastChild() const {
  return FParent && FParent->FChildren && FParent->FChildren->Last() == this;
}

// --- Navigation -------------------------------------------------------------------------------

TVuXTreeItem* TVuXTreeItem::GetFirstChild() const {
  return HasChildren() ? AsItem(FChildren->Get(0)) : nullptr;
}

TVuXTreeItem* TVuXTreeItem::GetLastChild() const {
  return HasChildren() ? AsItem(FChildren->Last()) : nullptr;
}

TVuXTreeItem* TVuXTreeItem::GetFirstVisibleChild() const {
  if (!FOwner || !FOwner->FilteredVisibility()) return GetFirstChild();
  for (int i = 0; i < Count(); ++i)
    if (!Children(i)->Hidden()) return Children(i);
  return nullptr;
}

TVuXTreeItem* TVuXTreeItem::GetNextChild(const TVuXTreeItem* Child) const {
  if (!Child) return nullptr;
  int i = Child->Index();
  return (i >= 0 && i + 1 < Count()) ? Children(i + 1) : nullptr;
}

TVuXTreeItem* TVuXTreeItem::GetPrevChild(const TVuXTreeItem* Child) const {
  if (!Child) return nullptr;
  int i = Child->Index();
  return i > 0 ? Children(i - 1) : nullptr;
}

TVuXTreeItem* TVuXTreeItem::GetFirstSibling() const {
  return (FParent && !IsRoot()) ? FParent->GetFirstChild() : nullptr;
}

TVuXTreeItem* TVuXTreeItem::GetLastSibling() const {
  return (FParent && !IsRoot()) ? FParent->GetLastChild() : nullptr;
}

TVuXTreeItem* TVuXTreeItem::GetNextSibling() const {
  return (FParent && !IsRoot()) ? FParent->GetNextChild(this) : nullptr;
}

TVuXTreeItem* TVuXTreeItem::GetPrevSibling() const {
  return (FParent && !IsRoot()) ? FParent->GetPrevChild(this) : nullptr;
}

// Follows last children down, giving the last item of the branch in pre-order, or the item itself
// if it has no children.
TVuXTreeItem* TVuXTreeItem::GetLastSubItem() const {
  const TVuXTreeItem* p = this;
  while (p->HasChildren()) p = p->GetLastChild();
  return const_cast<TVuXTreeItem*>(p);
}

// The flat list is pre-order, so the next entry is the next item of a depth-first walk. From the
// root, this is the first entry.
TVuXTreeItem* TVuXTreeItem::GetNext() const {
  if (!FOwner) return nullptr;
  if (IsRoot()) return FOwner->AllList().Count() ? AsItem(FOwner->FAllList.Get(0)) : nullptr;
  int i = AbsoluteIndex();
  return (i >= 0 && i + 1 < FOwner->FAllList.Count()) ? AsItem(FOwner->FAllList.Get(i + 1))
                                                       : nullptr;
}

TVuXTreeItem* TVuXTreeItem::GetPrev() const {
  if (!FOwner || IsRoot()) return nullptr;
  int i = AbsoluteIndex();
  return i > 0 ? AsItem(FOwner->FAllList.Get(i - 1)) : nullptr;
}

// Walks the flat list item by item; each IsVisible call climbs the ancestors, so long hidden
// stretches cost proportionally more.
TVuXTreeItem* TVuXTreeItem::GetNextVisible() const {
  TVuXTreeItem* p = GetNext();
  while (p && !p->IsVisible()) p = p->GetNext();
  return p;
}

TVuXTreeItem* TVuXTreeItem::GetPrevVisible() const {
  TVuXTreeItem* p = GetPrev();
  while (p && !p->IsVisible()) p = p->GetPrev();
  return p;
}

// --- Data ---------------------------------------------------------------------------------------




void TVuXTreeItem::SetBoolDataBit(Cardinal Mask, bool Value) {
  if (Value) FBoolData |= Mask;
  else FBoolData &= ~Mask;
  // Opening, closing or hiding an item changes which rows a full scroll shows.
  if ((Mask & (ibExpanded | ibHidden)) && FOwner) FOwner->VisRowsChanged();
}

// Counts the reasons this row's height varies: height not owned by the item, or multiline with
// adjustment on, and HTML content. The result ranges from 0 to 2.
int TVuXTreeItem::VarHeightWeight() const {
  int n = 0;
  if (!OwnerHeight() || (Multiline() && FOwner && FOwner->AdjustMultilineHeight())) ++n;
  if (IsHTML()) ++n;
  return n;
}


void TVuXTreeItem::MakeVisible() {
  if (FOwner) FOwner->EnsureVisible(this);
}

// Only grows the capacity, and creates the list even for 0.
void TVuXTreeItem::AllocateStorage(int MaxItems) {
  CreateChildrenList();
  if (FChildren->Capacity() < MaxItems) FChildren->SetCapacity(MaxItems);
}

// With no row yet, an index outside 0..FShapeCells appends. The shape's text cell shifts right
// when the insertion point is at or before it, e.g. text cell 2 with an insert at 1 becomes 3. In
// a made row, the new cell is marked selected when the tree selects whole rows and the item is
// selected.
void TVuXTreeItem::InsertNewCell(int AIndex) {
  if (!FCells) {
    // A row that is not made has no selected cell to copy the state from.
    if (AIndex < 0 || AIndex > FShapeCells) AIndex = FShapeCells;
    else if (FShapeTextCell >= AIndex) ++FShapeTextCell;
    ++FShapeCells;
    return;
  }
  TVuXTreeCell* cell =
      (AIndex < 0 || AIndex > FCells->Count()) ? FCells->Add() : FCells->Insert(AIndex);
  if (FOwner && FOwner->RowSelect() && Selected()) cell->SetSelectedLow(true);
}

// Out-of-range indexes are ignored. Without a deletion handler only the shape is edited: the text
// cell is dropped if it is the deleted one, or moved left if it comes after it. With a handler,
// the row is made first so a real cell is deleted.
void TVuXTreeItem::DeleteCell(int AIndex) {
  if (!FCells) {
    if (AIndex < 0 || AIndex >= FShapeCells) return;
    if (!CellDeletionsWatched(FOwner)) {
      if (FShapeTextCell == AIndex) FShapeTextCell = -1;
      else if (FShapeTextCell > AIndex) --FShapeTextCell;
      --FShapeCells;
      return;
    }
    MakeCellRow();
  }
  if (AIndex >= 0 && AIndex < FCells->Count()) FCells->Delete(AIndex);
}


// --- Styles ---------------------------------------------------------------------------------------

namespace {
// At design time items use stored styles even in a virtual tree.
bool Virtual(const TCustomVuXTree* Tree) {
  return Tree && Tree->VirtualityLevel() != vlNone &&
         !Tree->ComponentState().Contains(csDesigning);
}
}  // namespace

// Virtual trees report own style regardless of the flag.
bool TVuXTreeItem::UseOwnStyle() const { return FUseOwnStyle || Virtual(FOwner); }

// Turning the flag off keeps any existing style object. A virtual tree creates no stored style
// here. A new style starts as a copy of the tree's style, made while it is flagged as updating.
// The item is redrawn only when the tree is not in an update.
void TVuXTreeItem::SetUseOwnStyle(bool Value) {
  if (FUseOwnStyle == Value) return;
  FUseOwnStyle = Value;
  if (!Value || Virtual(FOwner)) return;
  if (!FStaticData) AllocStaticData();
  if (!FStaticData->FCellStyle) {
    auto* style = new TVuXCellStyle(this);
    style->SetIsUpdating(true);
    if (FOwner) style->Assign(FOwner->Style());
    style->SetIsUpdating(false);
    FStaticData->FCellStyle = style;
  }
  if (FOwner && !FOwner->IsUpdating()) UpdateItem();
}

// Outside virtual mode this answers the stored style, or null if none was made. In virtual mode
// the style is created once in the rare data, filled by the tree's style event, and reused on
// later calls.
TVuXCellStyle* TVuXTreeItem::Style() {
  if (!Virtual(FOwner)) return FStaticData ? FStaticData->FCellStyle : nullptr;
  TVuXCellStyle*& style = Rare().VirtStyle;
  if (!style) {
    style = new TVuXCellStyle(this);
    FOwner->TriggerVirtualStyleNeeded(this, -1, style);
  }
  return style;
}

// Resolves in this order: own style, then the nearest ancestor's, then the tree's.
TVuXCellStyle* TVuXTreeItem::CurrentStyle() {
  if (Virtual(FOwner)) return Style();
  if (FUseOwnStyle && FStaticData && FStaticData->FCellStyle) return FStaticData->FCellStyle;
  if (TVuXTreeItem* parent = Parent()) return parent->CurrentStyle();
  return FOwner ? FOwner->Style() : nullptr;
}
