// What an item's properties store, return and set in motion: texts, HTML
// flag, heights, check boxes, images, buttons and lines, hidden, selection,
// focus, background and the repaint requests.

#include "cells/VuXCellStyle.h"
#include "cells/VuXTreeCell.h"
#include "tree/VuXTree.h"
#include "tree/VuXTreeItem.h"

namespace {

// Virtual mode counts only when the item belongs to a tree whose virtuality level is not vlNone
// and that is not being designed. At design time a virtual tree still shows the texts stored in
// the items.
bool Virtual(const TCustomVuXTree* Tree) {
  return Tree && Tree->VirtualityLevel() != vlNone &&
         !Tree->ComponentState().Contains(csDesigning);
}

// FComplexHeight holds two 16-bit halves. The high half is the height set through SetHeight. The
// low half caches the measured height, and 0xFFFF there means "not measured yet". For example,
// 0x0014FFFF means an own height of 20 with no cached value.
constexpr Cardinal kHeightCacheMask = 0xFFFF;

}  // namespace

// --- Texts --------------------------------------------------------------------------------------

String TVuXTreeItem::Text() const {
  // In virtual mode nothing stored is used: the tree's virtual-text event is asked for the main
  // column's text on every call.
  if (Virtual(FOwner)) {
    String text;
    FOwner->TriggerVirtualTextNeeded(const_cast<TVuXTreeItem*>(this), FOwner->MainTreeColumn(),
                                     text);
    return text;
  }
  // A made row reads the main cell. A row that is not made but has a shape returns FText only when
  // the main column is the shape's text cell, and an empty string for any other shape column. A
  // missing cell, or an item outside a tree, falls through to FText.
  if (FOwner) {
    const int main = FOwner->MainTreeColumn();
    if (FCells) {
      if (TVuXTreeCell* cell = FCells->Cell(main)) return cell->StoredText();
    } else if (main >= 0 && main < FShapeCells) {
      return main == FShapeTextCell && FStaticData ? FStaticData->FText : String();
    }
  }
  return FStaticData ? FStaticData->FText : String();
}

void TVuXTreeItem::SetText(const String& Value) {
  // The stored text decides: the main cell's writer hands its new value here
  // after storing it, and the item must still take it and announce it.
  if (FStaticData ? FStaticData->FText == Value : Value == Text()) return;
  // The main cell mirrors the text without a cell change of its own.
  StoreMainText(Value);
  // The tree is notified only for a non-root item that has static data and an owner. UpdateItem
  // below runs in every case that got past the equality check.
  if (FStaticData) {
    if (FOwner && !IsRoot()) {
      FOwner->TriggerItemChangeEvent(this, icmText);
      TVuXTreeLock lock(FOwner);
      if (!FOwner->ShowColumns() && FullyExpanded()) FOwner->View()->Request(vrHRange);
      FOwner->View()->Request(vrRangeUpdate);
      FOwner->FUpdated = true;
      // Adding modes re-sort when the text changed in the sorted column, which is the main column
      // or -1.
      if ((FOwner->SortMode() == smAdd || FOwner->SortMode() == smAddClick) &&
          (FOwner->SortSection() == FOwner->MainTreeColumn() || FOwner->SortSection() == -1))
        FOwner->RequestSort();
      FOwner->ColumnResize();
      // Re-rendering and resetting the cached height happen only while the update count is exactly
      // 1. Setting the low half to 0xFFFF makes the next Height() measure the item again.
      if (FOwner->UpdateCount() == 1 &&
          ((Multiline() && FOwner->AdjustMultilineHeight()) || IsHTML())) {
        ReRenderMainText();
        FComplexHeight |= kHeightCacheMask;
        FOwner->SetRelayoutFlags();
      }
    }
  }
  UpdateItem();
}

// In virtual mode the hint comes from OnVirtualHintNeeded and is empty when no handler is set.
String TVuXTreeItem::Hint() const {
  if (Virtual(FOwner)) {
    String hint;
    if (FOwner->OnVirtualHintNeeded)
      FOwner->OnVirtualHintNeeded(FOwner, const_cast<TVuXTreeItem*>(this), hint);
    return hint;
  }
  // Reached only at design time in a virtual tree, where stored hints are not shown.
  if (FOwner && FOwner->VirtualityLevel() != vlNone) return String();  // design time
  return FStaticData ? FStaticData->FHint : String();
}

// Without static data the value is dropped.
void TVuXTreeItem::SetHint(const String& Value) {
  if (FStaticData) FStaticData->FHint = Value;
}

// Without extended data the hint follows the item's own HTML flag.
bool TVuXTreeItem::HintIsHTML() const {
  return FStaticDataEx ? FStaticDataEx->GetBool(TVuXTreeItemStaticDataEx::bdHintIsHTML) : IsHTML();
}

void TVuXTreeItem::SetHintIsHTML(bool Value) { SetExBit(TVuXTreeItemStaticDataEx::bdHintIsHTML, Value); }

void TVuXTreeItem::SetIsHTML(bool Value) {
  if (IsHTML() == Value) return;
  // The flag goes through SetHeightFlags so that the tree's count of variable-height items stays
  // right. The cached height is reset because HTML text measures differently.
  SetHeightFlags(Value ? FBoolData | ibIsHTML : FBoolData & ~ibIsHTML);
  FComplexHeight |= kHeightCacheMask;
  if (Value) {
    // Switching HTML on also makes the hint HTML and builds the rendered texts: every column's
    // when columns are shown, otherwise only the main text. Switching it off frees them.
    SetHintIsHTML(true);
    CreateHTMLDataArray();
    if (FOwner && FOwner->ShowColumns()) ReRenderAllTexts();
    else ReRenderMainText();
  } else {
    FreeHTMLData();
  }
  // A tree that is being destroyed gets no layout requests.
  if (!FOwner || FOwner->IsDestroying()) return;
  TVuXTreeLock lock(FOwner);
  FOwner->View()->Request(vrHRange);
  FOwner->SetRelayoutFlags();
}

// --- States ----------------------------------------------------------------------------------------

void TVuXTreeItem::SetHidden(bool Value) {
  // The root is never hidden. The early return on an unchanged value keeps the ±1 below from
  // counting one change twice.
  if (Hidden() == Value || IsRoot()) return;
  SetBoolDataBit(ibHidden, Value);
  if (!FOwner) return;
  {
    TVuXTreeLock lock(FOwner);
    FOwner->FTotalHiddenCount += Value ? 1 : -1;
    if (FOwner->FilteredVisibility()) FOwner->SetRelayoutFlags();
  }
  // ColumnResize runs after the lock's scope has closed.
  FOwner->ColumnResize();
}

// Walks up the parent chain and stops at the root, so the root's own hidden bit never counts.
bool TVuXTreeItem::FullyVisible() const {
  for (const TVuXTreeItem* p = this; p && !p->IsRoot(); p = p->FParent)
    if (p->Hidden()) return false;
  return true;
}

// False is a no-op. True unhides the ancestors first, through the recursion from the top down, and
// then this item.
void TVuXTreeItem::SetFullyVisible(bool Value) {
  if (!Value || FullyVisible()) return;
  if (TVuXTreeItem* parent = Parent()) parent->SetFullyVisible(true);
  SetHidden(false);
}

// The enabled state is kept both in the bool data and in the extended data, and both are set
// together.
void TVuXTreeItem::SetEnabled(bool Value) {
  SetBoolDataBit(ibEnabled, Value);
  SetExBit(TVuXTreeItemStaticDataEx::bdEnabled, Value);
}

// Unfocusing clears the tree's focus only when this item holds it.
void TVuXTreeItem::SetFocused(bool Value) {
  if (!FOwner) return;
  if (Value) FOwner->SetItemFocused(this);
  else if (FOwner->ItemFocused() == this) FOwner->SetItemFocused(nullptr);
}

// A row that is not made has no cells and so is never selected.
bool TVuXTreeItem::Selected() const { return FCells && FCells->AnySelected(); }

// Fast path for a row that is not made: the text goes to FText only. If the main column lies
// inside the shape, it becomes the shape's text cell. For example, with FShapeCells = 3, main = 0
// and FShapeTextCell = -1, the text is stored and FShapeTextCell becomes 0. With FShapeTextCell =
// 2, the slow path below is taken.
void TVuXTreeItem::StoreMainText(const String& Value) {
  const int main = FOwner ? FOwner->MainTreeColumn() : -1;
  if (!FCells && FStaticData && (FShapeTextCell < 0 || FShapeTextCell == main)) {
    FStaticData->FText = Value;
    if (main >= 0 && main < FShapeCells) FShapeTextCell = main;
    return;
  }
  // Another cell keeps an older text: only a made row can hold both.
  if (FOwner)
    if (TVuXTreeCell* cell = Cells()->Cell(main)) cell->SetStoredText(Value);
  // FText is updated on both paths, so the main text is also kept there whenever static data
  // exists.
  if (FStaticData) FStaticData->FText = Value;
}

// The column comes from the view's last hit column. With RowSelect, or when deselecting, every
// cell is touched. Otherwise only the hit cell is selected.
void TVuXTreeItem::SelectCells(bool Value) {
  if (!FOwner) return;
  TVuXTreeView* view = FOwner->View();
  // A row that is not made has nothing selected and no selected column.
  if (!Value && !FCells) {
  } else if (FOwner->RowSelect() || !Value) {
    Cells()->SelectAll(Value);
    FCells->SetCol(Value ? view->FHitColumn : -1);
  } else if (TVuXTreeCell* cell = Cells()->Cell(view->FHitColumn)) {
    cell->SetSelectedLow(true);
    FCells->SetCol(view->FHitColumn);
  }
  // During an update the repaint is left to the update's end.
  if (!FOwner->IsUpdating()) view->Request(vrClearAll);
}

void TVuXTreeItem::SetSelected(bool Value) {
  if (!FOwner) return;
  // In a single-select tree selection is the focus, so the call only moves or clears it.
  if (!FOwner->MultiSelect()) {
    if (Value != Focused()) SetFocused(Value);
    return;
  }
  if (FOwner->ChangeListedSelection(this, Value)) UpdateItem();
}

// --- Heights -----------------------------------------------------------------------------------------

void TVuXTreeItem::SetHeightFlags(Cardinal NewBoolData) {
  // The weight is taken before and after the change, so the tree's total moves by the difference.
  const int before = VarHeightWeight();
  // A change in expanded or hidden changes which rows are visible.
  if (FOwner && ((FBoolData ^ NewBoolData) & (ibExpanded | ibHidden))) FOwner->VisRowsChanged();
  FBoolData = NewBoolData;
  // Only an item that is in the tree is counted there.
  if (FOwner && !IsRoot() && FOwner->FlatIndexOf(this) >= 0)
    FOwner->FTotalVarHeightCount += VarHeightWeight() - before;
}

// Cases are tried in order. With OwnerHeight set and no auto-sizing, the height is the tree's line
// height. Next comes an own height that is not zero, then the cached value, and only then a fresh
// measure.
int TVuXTreeItem::Height() const {
  if (!FOwner) return 0;
  const bool adjusts = IsHTML() || (Multiline() && FOwner->AdjustMultilineHeight());
  if (OwnerHeight() && !adjusts) return FOwner->LineHeight();
  const int own = int(FComplexHeight >> 16);
  if (own != 0 && !OwnerHeight()) return own;
  Cardinal cached = FComplexHeight & kHeightCacheMask;
  if (cached != kHeightCacheMask) return int(cached);
  auto* self = const_cast<TVuXTreeItem*>(this);
  int height = 0;
  const int sections = FOwner->SectionCount();
  // Without columns the whole cell area width is used, and -1 stands for the item as a whole.
  if (sections == 0 || !FOwner->ShowColumns()) {
    height = FOwner->MeasureCellHeight(self, -1, FOwner->CellAreaWidth());
  } else if (WholeLine()) {
    int width = 0;
    for (int i = 0; i < sections; ++i)
      if (FOwner->SectionVisible(i)) width += FOwner->SectionWidth(i);
    height = FOwner->MeasureCellHeight(self, FOwner->MainTreeColumn(), width);
  } else {
    // Otherwise the height is the tallest cell. Hidden sections are skipped only when
    // AutoLineVisibleOnly is set.
    for (int i = 0; i < sections; ++i) {
      if (!FOwner->SectionVisible(i) && FOwner->AutoLineVisibleOnly()) continue;
      TVuXTreeCell* cell = i < CellCount() ? Cells()->Cell(i) : nullptr;
      // A joined cell is measured at its master's width.
      int width = cell ? cell->JointCellMaster()->Width() : FOwner->SectionWidth(i);
      height = std::max(height, FOwner->MeasureCellHeight(self, i, width));
    }
  }
  // The clamp keeps the cache below 0xFFFF, the "not measured" marker. For example, a measured
  // 70000 is stored and returned as 65534.
  height = std::clamp(height, 0, int(kHeightCacheMask) - 1);
  self->FComplexHeight = (FComplexHeight & ~kHeightCacheMask) | Cardinal(height);
  return height;
}

void TVuXTreeItem::SetHeight(int Value) {
  if (Value == int(FComplexHeight >> 16)) return;
  // Only the low 16 bits of Value are kept, so 70000 is stored as 4464.
  FComplexHeight = (Cardinal(Value & 0xFFFF) << 16) | (FComplexHeight & kHeightCacheMask);
  // While OwnerHeight is set, Height() ignores the own height, so no relayout is needed.
  if (FOwner && !OwnerHeight()) {
    TVuXTreeLock lock(FOwner);
    FOwner->SetRelayoutFlags();
  }
}

void TVuXTreeItem::RecalcHeight() {
  // An already reset cache returns at once, so repeated calls do not request repeated relayouts.
  if ((FComplexHeight & kHeightCacheMask) == kHeightCacheMask) return;
  FComplexHeight |= kHeightCacheMask;
  if (FOwner) {
    TVuXTreeLock lock(FOwner);
    FOwner->SetRelayoutFlags();
  }
}

void TVuXTreeItem::SetOwnerHeight(bool Value) {
  if (OwnerHeight() == Value) return;
  SetHeightFlags(Value ? FBoolData | ibOwnerHeight : FBoolData & ~ibOwnerHeight);
  FComplexHeight |= kHeightCacheMask;
  if (!FOwner) return;
  // Flags only: the caller's own unlock (or the next one) serves them.
  ++FOwner->FUpdateCount;
  FOwner->SetRelayoutFlags();
  --FOwner->FUpdateCount;
}

void TVuXTreeItem::SetMultiline(bool Value) {
  if (Multiline() == Value) return;
  SetHeightFlags(Value ? FBoolData | ibMultiline : FBoolData & ~ibMultiline);
  FComplexHeight |= kHeightCacheMask;
  if (!FOwner) return;
  TVuXTreeLock lock(FOwner);
  if (!FOwner->ShowColumns() && FullyExpanded()) FOwner->View()->Request(vrHRange);
  FOwner->SetRelayoutFlags();
}

void TVuXTreeItem::SetWordWrap(bool Value) {
  // Word wrap changes nothing on screen for an item that is not multiline.
  if (WordWrap() == Value) return;
  SetBoolDataBit(ibWordWrap, Value);
  if (!Multiline() || !FOwner) return;
  TVuXTreeLock lock(FOwner);
  if (!FOwner->ShowColumns() && FullyExpanded()) FOwner->View()->Request(vrHRange);
  FOwner->View()->Request(vrRangeUpdate);
  FOwner->FUpdated = true;
  // With columns shown, the column widths are flagged for recalculation.
  if (FOwner->ShowColumns()) FOwner->SetColumnSizeUpdate(true);
  // The height is re-measured only where it follows the text: auto-adjusted multiline or HTML.
  if (FOwner->AdjustMultilineHeight() || IsHTML()) {
    FComplexHeight |= kHeightCacheMask;
    FOwner->SetRelayoutFlags();
  }
}

void TVuXTreeItem::SetWholeLine(bool Value) {
  if (WholeLine() == Value) return;
  SetBoolDataBit(ibWholeLine, Value);
  // Whole line matters only when columns are shown.
  if (!FOwner || !FOwner->ShowColumns()) return;
  TVuXTreeLock lock(FOwner);
  FOwner->ColumnResize();
  // The cached height of a multiline item is reset here. A relayout is asked for only when the
  // height follows the text.
  if (Multiline()) FComplexHeight |= kHeightCacheMask;
  if ((Multiline() && FOwner->AdjustMultilineHeight()) || IsHTML()) {
    FComplexHeight |= kHeightCacheMask;
    FOwner->SetRelayoutFlags();
  }
}

int TVuXTreeItem::GetWidth() {
  if (!FOwner) return 0;
  TPoint size;
  // Measured as the item as a whole (column -1) with no width limit; only the X extent is
  // returned.
  FOwner->MeasureCell(this, -1, 0, size);
  return size.X;
}

// --- Check boxes ------------------------------------------------------------------------------------

namespace {
// Repaints the check box area after a check box property changed.
void RepaintCheckBox(TVuXTreeItem* Item, TCustomVuXTree* Tree) {
  // Nothing is repainted while the item or the tree hides check boxes. During an update the tree
  // is only marked as updated.
  if (!Tree || !Item->ShowCheckBox() || !Tree->ShowCheckBoxes()) return;
  if (Tree->IsUpdating()) Tree->SetUpdated();
  else Tree->View()->Request(vrClearAll);
}
}  // namespace

TCheckBoxState TVuXTreeItem::CheckBoxState() const {
  // Without extended data the state reads as unchecked and the setters below do nothing.
  return FStaticDataEx ? FStaticDataEx->FCheckBoxState : cbUnchecked;
}

void TVuXTreeItem::SetCheckBoxState(TCheckBoxState Value) {
  if (!FStaticDataEx) return;
  FStaticDataEx->FCheckBoxState = Value;
  RepaintCheckBox(this, FOwner);
}

TVuCheckBoxType TVuXTreeItem::CheckBoxType() const {
  return FStaticDataEx ? FStaticDataEx->FCheckBoxType : ectCheckBox;
}

void TVuXTreeItem::SetCheckBoxType(TVuCheckBoxType Value) {
  if (!FStaticDataEx) return;
  FStaticDataEx->FCheckBoxType = Value;
  RepaintCheckBox(this, FOwner);
}

void TVuXTreeItem::SetCheckBoxEnabled(bool Value) {
  if (!FStaticDataEx) return;
  SetExBit(TVuXTreeItemStaticDataEx::bdCheckBoxEnabled, Value);
  RepaintCheckBox(this, FOwner);
}

void TVuXTreeItem::SetChecked(bool Value) {
  if (Value == Checked() || !FStaticDataEx) return;
  // Unchecking a grayed box leaves it grayed.
  if (Value) FStaticDataEx->FCheckBoxState = cbChecked;
  else if (FStaticDataEx->FCheckBoxState == cbChecked) FStaticDataEx->FCheckBoxState = cbUnchecked;
  // A checked radio button unchecks every other radio sibling under the same parent. Each sibling
  // call has Value false, so it never starts this loop again.
  if (Value && CheckBoxType() == ectRadioButton && FParent) {
    for (int i = 0; i < FParent->Count(); ++i) {
      TVuXTreeItem* sibling = FParent->Children(i);
      if (sibling != this && sibling->CheckBoxType() == ectRadioButton) sibling->SetChecked(false);
    }
  }
  RepaintCheckBox(this, FOwner);
}

void TVuXTreeItem::SetShowCheckBox(bool Value) {
  if (!FStaticDataEx || ShowCheckBox() == Value) return;
  SetExBit(TVuXTreeItemStaticDataEx::bdShowCheckBox, Value);
  if (FOwner && FOwner->ShowCheckBoxes()) {
    FOwner->ColumnResize();
    if (!FOwner->ShowColumns() && FullyExpanded()) FOwner->View()->Request(vrHRange);
    UpdateItem();
  }
}

// --- Images, buttons, lines and indent ------------------------------------------------------------------

Integer TVuXTreeItem::ImageIndex(int Slot) const {
  // Slots 0 to 5 exist. Any other slot, or missing extended data, reads as -1.
  if (!FStaticDataEx || Slot < 0 || Slot > 5) return -1;
  Integer v = FStaticDataEx->GetImage(Slot);
  // Overlays beyond -1..3 (possible from a stream) read as none.
  if (Slot >= TVuXTreeItemStaticDataEx::isOverlayIndex && (v < -1 || v > 3)) return -1;
  return v;
}

void TVuXTreeItem::SetImageIndex(int Slot, Integer Value) {
  if (!FStaticDataEx || Slot < 0 || Slot > 5) return;
  if (FStaticDataEx->GetImage(Slot) == Value) return;
  // An overlay value outside -1..3 is rejected without notice.
  if (Slot >= TVuXTreeItemStaticDataEx::isOverlayIndex && (Value < -1 || Value > 3)) return;
  FStaticDataEx->SetImage(Slot, Value);
  // Nothing is laid out while the view is painting.
  if (!FOwner || FOwner->View()->Painting()) return;
  TVuXTreeLock lock(FOwner);
  const TCustomVuXTree& look = *FOwner;
  // Only the image slots up to isStImageIndex2 can change widths. Slots 0 and 1 follow
  // ShowEmptyImages, and the others follow ShowEmptyImages2.
  if (look.ShowImages() && Slot <= TVuXTreeItemStaticDataEx::isStImageIndex2) {
    bool reserve = Slot <= 1 ? look.ShowEmptyImages() : look.ShowEmptyImages2();
    // When empty images keep their space, or columns are hidden, sizes are only flagged. Otherwise
    // the main column is auto-sized at once.
    if (reserve || !FOwner->ShowColumns()) FOwner->SetColumnSizeUpdate(true);
    else FOwner->AutoSizeColumn(FOwner->MainTreeColumn());
    if (!FOwner->ShowColumns() && FullyExpanded()) FOwner->View()->Request(vrHRange);
  }
  UpdateItem();
}

void TVuXTreeItem::SetDrawHLine(bool Value) {
  SetExBit(TVuXTreeItemStaticDataEx::bdDrawHLine, Value);
  UpdateItem();
}

void TVuXTreeItem::SetForceButtons(bool Value) {
  if (!FStaticDataEx) return;
  SetExBit(TVuXTreeItemStaticDataEx::bdForceButtons, Value);
  if (FOwner && FOwner->ShowButtons()) {
    FOwner->ColumnResize();
    UpdateItem();
  }
}

bool TVuXTreeItem::SuppressButtons() const {
  bool bit = ExBit(TVuXTreeItemStaticDataEx::bdSuppressButtons, false);
  // On the top level the bit counts only when the tree shows root buttons.
  return bit && (Level() > 0 || (FOwner && FOwner->ShowRootButtons()));
}

void TVuXTreeItem::SetSuppressButtons(bool Value) {
  if (!FStaticDataEx) return;
  SetExBit(TVuXTreeItemStaticDataEx::bdSuppressButtons, Value);
  if (!FOwner) return;
  if (FOwner->ShowButtons() && FOwner->ShowColumns() && !FOwner->IsUpdating())
    FOwner->AutoSizeColumn(FOwner->MainTreeColumn());
  else FOwner->SetColumnSizeUpdate(true);
  if (!FOwner->ShowColumns() && FullyExpanded()) FOwner->View()->Request(vrHRange);
  UpdateItem();
}

bool TVuXTreeItem::SuppressLines() const {
  bool bit = ExBit(TVuXTreeItemStaticDataEx::bdSuppressLines, false);
  // On the top level the bit counts only when the tree shows the root.
  return bit && (Level() > 0 || (FOwner && FOwner->ShowRoot()));
}

void TVuXTreeItem::SetSuppressLines(bool Value) {
  if (!FStaticDataEx) return;
  SetExBit(TVuXTreeItemStaticDataEx::bdSuppressLines, Value);
  if (!FOwner || !FOwner->ShowLines()) return;
  // The lines of every following row may pass by this item.
  if (!FOwner->IsUpdating()) FOwner->View()->Request(vrClearAll);
  FOwner->ColumnResize();
  if (!FOwner->ShowColumns() && FullyExpanded()) FOwner->View()->Request(vrHRange);
  // The item itself is repainted only if it is in view.
  RedrawItem(true);
}

void TVuXTreeItem::SetIndentAdjust(Integer Value) {
  if (!FStaticDataEx || FStaticDataEx->FIndentAdjust == Value) return;
  FStaticDataEx->FIndentAdjust = Value;
  if (!FOwner) return;
  // As with images, the main column is sized at once when columns are shown and flagged otherwise.
  if (FOwner->ShowColumns()) FOwner->AutoSizeColumn(FOwner->MainTreeColumn());
  else FOwner->SetColumnSizeUpdate(true);
  if (!FOwner->ShowColumns() && FullyExpanded()) FOwner->View()->Request(vrHRange);
  UpdateItem();
}

// --- Background ----------------------------------------------------------------------------------------------

TColor TVuXTreeItem::BackGroundColor() {
  if (!FOwner) return clNone;
  // An item with its own style uses its own background unless it takes parent colors or has none.
  // It then asks its parent, and the top level falls back to the tree's color in color-fill mode.
  // Without an own style, the tree style's color is used only when that style enables it.
  if (UseOwnStyle()) {
    TVuXCellStyle* style = Style();
    if (style && !style->ParentColors() && style->CellBackGroundColor() != clNone)
      return style->CellBackGroundColor();
    if (TVuXTreeItem* parent = Parent()) return parent->BackGroundColor();
    return FOwner->BackgroundType() == bgtColorFill ? FOwner->BackGroundColor() : clNone;
  }
  TVuXCellStyle* style = FOwner->Style();
  return style->UseBackGroundColor() ? style->CellBackGroundColor() : clNone;
}

// --- Repaint requests -----------------------------------------------------------------------------------------

void TVuXTreeItem::RedrawItem(bool ADoCheck) {
  // Items being deleted and the root are never invalidated. ADoCheck limits invalidation to items
  // in view.
  if (!FOwner || (FBoolData & ibDeleting) || IsRoot()) return;
  if (ADoCheck && !FOwner->IsInView(this)) return;
  FOwner->View()->InvalidateItem(this);
}

// The range arguments are ignored and the whole item is repainted.
void TVuXTreeItem::RedrawItemPart(bool DoCheck, int, int) { RedrawItem(DoCheck); }

void TVuXTreeItem::UpdateItem() {
  if (!FOwner || FOwner->IsDestroying() || FOwner->ComponentState().Contains(csReading)) return;
  // The reference cell: the master of the first joined cell, else the last cell.
  TVuXCustomTreeCell* reference = nullptr;
  // A row that is not made has only single cells: the reference is its own.
  for (int i = 0; FCells && i < FCells->Count() && !reference; ++i)
    if (!FCells->Cell(i)->IsSingle()) reference = FCells->Cell(i)->JointCellMaster();
  // Without any joined cell, the last cell is the reference.
  if (!reference && FCells && FCells->Count() > 0) reference = FCells->Cell(FCells->Count() - 1);
  // Repainting starts at the reference cell's item, which may be another row when this item is
  // part of a join.
  TVuXTreeItem* first = reference ? reference->Item() : this;
  // With filtered visibility the filter is re-applied from that item instead of repainting.
  if (FOwner->FilteredVisibility()) {
    FOwner->ApplyVisFilter(first);
  } else {
    // A master repaints every row it spans. For example, a master at absolute index 10 spanning 3
    // rows repaints items 10, 11 and 12, skipping hidden ones.
    const int span = (reference && reference->JointCellRole() == jcrMaster)
                         ? reference->JointRowCount() : 1;
    const int start = first->AbsoluteIndex();
    for (int i = 0; i < span; ++i) {
      TVuXTreeItem* row = FOwner->Items()->Item(start + i);
      if (!row || row->Hidden()) continue;
      // In virtual mode cached styles are freed so that they are fetched again.
      if (Virtual(FOwner) && row->FCells)
        for (int c = 0; c < row->FCells->Count(); ++c) row->FCells->Cell(c)->FreeVirtStyle();
      row->RedrawItem(true);
    }
  }
  // During an update the tree is only marked as updated.
  if (FOwner->IsUpdating()) FOwner->SetUpdated();
  else FOwner->View()->Request(vrClearAll);
}
