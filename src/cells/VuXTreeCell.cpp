/*
 * Implements tree cells and the per-item row that holds them. Text, style, size and selection are
 * resolved through the item and its tree: in virtual mode tree handlers supply text and styles;
 * otherwise the cell's stored values, its own style or the item's style apply. A joined area is
 * kept by a master cell whose Join links the covered cells and whose Split releases them, and
 * slaves forward selection and splitting to the master. The row grows to the tree's section count
 * through the item's CreateCell.
 */
#include "cells/VuXTreeCell.h"

#include "cells/VuXCellStyle.h"
#include "platform/graphics/Bitmap.h"
#include "tree/VuXTree.h"

TVuXCustomTreeCell::TVuXCustomTreeCell(TVuXTreeItem* AOwner) : TVuXBaseCell(AOwner) {}

TVuXCustomTreeCell::~TVuXCustomTreeCell() {
  // The deletion event fires first, while the cell and its styles still exist; a cell in a joined
  // area releases the area last.
  if (TCustomVuXTree* tree = Tree()) tree->TriggerCellDeletionEvent(this);
  delete FOwnStyle;
  delete FVirtStyle;
  if (!IsSingle()) Split();
}

TVuXTreeItem* TVuXCustomTreeCell::Item() const { return static_cast<TVuXTreeItem*>(FOwner); }

TCustomVuXTree* TVuXCustomTreeCell::Tree() const { return Item() ? Item()->Owner() : nullptr; }

int TVuXCustomTreeCell::GetIndex() const {
  TVuXTreeItem* item = Item();
  // -1 when the cell has no item.
  return item ? item->Cells()->IndexOf(this) : -1;
}

int TVuXCustomTreeCell::GetRowIndex() const {
  // Reads the row of the cell ActualCell() returns, which need not be this cell.
  const auto* actual = static_cast<const TVuXCustomTreeCell*>(ActualCell());
  return actual->Item() ? actual->Item()->Index() : -1;
}

int TVuXCustomTreeCell::AbsoluteRowIndex() const {
  const auto* actual = static_cast<const TVuXCustomTreeCell*>(ActualCell());
  return actual->Item() ? actual->Item()->AbsoluteIndex() : -1;
}

String TVuXCustomTreeCell::GetText() const {
  const auto* actual = static_cast<const TVuXCustomTreeCell*>(ActualCell());
  String result = actual->FText;
  TVuXTreeItem* item = actual->Item();
  TCustomVuXTree* tree = item ? item->Owner() : nullptr;
  if (!tree) return result;
  const int index = actual->GetIndex();
  // In virtual mode the stored text is ignored: the handler supplies it at run time, and design
  // time shows an empty string.
  if (tree->VirtualityLevel() != vlNone) {
    result.clear();
    if (!tree->ComponentState().Contains(csDesigning))
      tree->TriggerVirtualTextNeeded(item, index, result);
  } else if (actual->FUserText) {
    // User text also comes from a handler, which starts from an empty string.
    result.clear();
    tree->TriggerUserCellTextNeeded(item, index, result);
  } else if (index == tree->MainTreeColumn()) {
    result = item->Text();
  }
  return result;
}

void TVuXCustomTreeCell::SetText(const String& Value) {
  // FText is stored even when the cell has no tree; nothing else happens then.
  if (Value == FText) return;
  FText = Value;
  TVuXTreeItem* item = Item();
  TCustomVuXTree* tree = item ? item->Owner() : nullptr;
  if (!tree) return;
  {
    // All tree-side effects run under the lock; the item repaint comes after the lock's scope
    // ends.
    TVuXTreeLock lock(tree);
    const int index = GetIndex();
    // Edits in the main column also change the item's text; edits elsewhere flag the columns for
    // resizing.
    if (index == tree->MainTreeColumn()) item->SetText(Value);
    else tree->SetColumnSizeUpdate(true);
    if (item->IsHTML()) item->ReRenderCellText(index);
    tree->TriggerCellChangeEvent(item, static_cast<TVuXTreeCell*>(this), icmText);
    // In the add-sort modes, editing the sort column of an item that has a parent asks the tree to
    // sort again.
    if ((tree->SortMode() == smAdd || tree->SortMode() == smAddClick) &&
        index == tree->SortSection() && item->Parent())
      tree->RequestSort();
  }
  item->UpdateItem();
}

void TVuXCustomTreeCell::SetPicture(TBitmap* Value) {
  if (FPicture == Value) return;
  FPicture = Value;
  // An owned picture replaced by a different bitmap is freed, and FPicture keeps pointing at the
  // new one.
  if (FOwnPicture && FOwnPicture.get() != Value) FOwnPicture.reset();
  TCustomVuXTree* tree = Tree();
  // Repaints only outside updates and virtual mode, and only when this cell's section draws
  // pictures.
  if (tree && !tree->IsUpdating() && tree->VirtualityLevel() == vlNone &&
      tree->SectionDrawsPicture(GetIndex()))
    Item()->UpdateItem();
}

void TVuXCustomTreeCell::SetSelected(bool Value) {
  if (FSelected == Value) return;
  auto* master = JointCellMaster();
  // A slave first passes the change to its master, so the area's master follows it.
  if (JointCellRole() == jcrSlave && master != this) master->SetSelected(Value);
  TVuXTreeItem* item = Item();
  TCustomVuXTree* tree = Tree();
  // Deselecting, having no tree, or an already selected item sets the flag directly; selecting a
  // cell in an unselected item goes through the view with this column as hit column, and this
  // method does not set FSelected itself.
  if (!Value || !tree || (item && item->Selected())) {
    FSelected = Value;
  } else {
    tree->View()->FHitColumn = GetIndex();
    tree->SelectItemThroughView(item);
  }
  // Drops the virtual style, so the next CurrentStyle asks the virtual-style handler again.
  FreeVirtStyle();
  if (tree && !tree->IsUpdating()) tree->View()->Request(vrClearAll);
}

namespace {
bool Virtual(const TCustomVuXTree* Tree) {
  // Virtual mode counts only at run time; at design time a virtual tree is treated as non-virtual
  // here.
  return Tree && Tree->VirtualityLevel() != vlNone &&
         !Tree->ComponentState().Contains(csDesigning);
}
}  // namespace

// In run-time virtual mode every cell reports that it uses its own style.
bool TVuXCustomTreeCell::UseOwnStyle() const { return FUseOwnStyle || Virtual(Tree()); }

void TVuXCustomTreeCell::SetUseOwnStyle(bool Value) {
  if (FUseOwnStyle == Value) return;
  FUseOwnStyle = Value;
  TCustomVuXTree* tree = Tree();
  // Turning the flag off keeps FOwnStyle; in virtual mode no own style is made, because handlers
  // supply styles.
  if (!Value || Virtual(tree)) return;
  if (!FOwnStyle) FOwnStyle = new TVuXCellStyle(Item(), this);
  if (tree && !tree->IsUpdating()) Item()->UpdateItem();
}

TVuXCellStyle* TVuXCustomTreeCell::Style() {
  // Outside virtual mode this returns null until an own style is made.
  if (!Virtual(Tree())) return FOwnStyle;
  return UseOwnStyle() ? CurrentStyle() : nullptr;
}

TVuXCellStyle* TVuXCustomTreeCell::CurrentStyle() {
  auto* actual = static_cast<TVuXCustomTreeCell*>(ActualCell());
  if (actual != this) return actual->CurrentStyle();
  TVuXTreeItem* item = Item();
  TCustomVuXTree* tree = Tree();
  if (!Virtual(tree)) {
    // The own style wins when enabled and made; otherwise the item's current style applies, except
    // for a virtual tree at design time, which falls back to FOwnStyle, possibly null.
    if (FUseOwnStyle && FOwnStyle) return FOwnStyle;
    return (item && !(tree && tree->VirtualityLevel() != vlNone)) ? item->CurrentStyle() : FOwnStyle;
  }
  const int index = GetIndex();
  // In virtual mode the main column shares the item's style; every other column builds one style,
  // once, filled by the handler, until FreeVirtStyle drops it.
  if (index == tree->MainTreeColumn()) return item->Style();
  if (!FVirtStyle) {
    FVirtStyle = new TVuXCellStyle(item, this);
    tree->TriggerVirtualStyleNeeded(item, index, FVirtStyle);
  }
  return FVirtStyle;
}

TVuXCellControl* TVuXCustomTreeCell::CreateControl(
    const std::function<TVuXCellControl*()>& AControlClass) {
  // Needs an own style: the factory result goes to SetControl, which owns it and frees any
  // previous control.
  if (!FOwnStyle)
    throw EStyleNotAssigned(QStringLiteral("Style instance not initialized for %s"), {ClassName()});
  TVuXCellControl* control = AControlClass();
  FOwnStyle->SetControl(control);
  return control;
}

void TVuXCustomTreeCell::FreeVirtStyle() {
  delete FVirtStyle;
  FVirtStyle = nullptr;
}

int TVuXCustomTreeCell::Width() const {
  const auto* actual = static_cast<const TVuXCustomTreeCell*>(ActualCell());
  TCustomVuXTree* tree = actual->Tree();
  if (!tree) return 0;
  const int index = actual->GetIndex();
  // A cell outside the section range, such as one in a tree without sections, spans the whole cell
  // area.
  if (index < 0 || index >= tree->SectionCount()) return tree->CellAreaWidth();
  int width = tree->SectionWidth(index);
  if (actual->JointCellRole() == jcrMaster) {
    // Hidden sections inside the area neither add width nor count.
    int added = 0;
    const int cells = actual->Item()->Cells()->Count();
    // Example: a master at index 1 spanning 3 columns, with section 2 hidden, adds sections 3 and
    // 4; the loop also stops at the row's cell count.
    for (int i = index + 1; i < tree->SectionCount() && i < cells &&
                            added < actual->JointColumnCount() - 1;
         ++i) {
      if (!tree->SectionVisible(i)) continue;
      width += tree->SectionWidth(i);
      ++added;
    }
  }
  return width;
}

int TVuXCustomTreeCell::Height() const {
  TVuXTreeItem* item = Item();
  if (!item) return 0;
  int height = item->Height();
  if (IsSingle()) return height;
  const auto* master = JointCellMaster();
  // A joint cell spanning one row, or whose master has no item, is as tall as its own item.
  if (master->JointRowCount() < 2 || !master->Item()) return height;
  TCustomVuXTree* tree = master->Tree();
  height = master->Item()->Height();
  int row = master->Item()->AbsoluteIndex();
  // Walks JointRowCount rows by absolute index from the master's row; invisible or filter-hidden
  // rows add no height but still use up the count.
  for (int i = 1; i < master->JointRowCount(); ++i) {
    TVuXTreeItem* next = tree->Items()->Item(row + i);
    if (!next) break;
    if (next->IsVisible() && !(tree->FilteredVisibility() && next->Hidden()))
      height += next->Height();
  }
  return height;
}

int TVuXCustomTreeCell::Left() const {
  TCustomVuXTree* tree = Tree();
  const int index = GetIndex();
  // Inside the sections the tree gives the left edge; otherwise the widths of earlier cells are
  // summed, so an index of -1 gives 0.
  if (tree && index >= 0 && index < tree->SectionCount()) return tree->SectionLeft(index);
  int left = 0;
  for (int i = 0; i < index; ++i) left += Item()->Cells()->Cell(i)->Width();
  return left;
}

void TVuXCustomTreeCell::Join(int ARowCount, int AColumnCount) {
  TVuXTreeItem* item = Item();
  TCustomVuXTree* tree = Tree();
  if (!tree) return;
  const int c = GetIndex();
  const int r = item->AbsoluteIndex();
  // Counts below 1 become 1, so Join(0, 0) makes this cell a master of itself alone.
  ARowCount = std::max(ARowCount, 1);
  AColumnCount = std::max(AColumnCount, 1);
  if (c < 0 || r < 0) return;
  // Compared as differences: counts read from a stream may be near the
  // integer limit.
  if (AColumnCount > std::max(tree->SectionCount(), 1) - c) return;
  if (ARowCount > tree->Items()->Count() - r) return;
  // An area may neither include nor directly precede the last fixed row or column.
  const int fixedRow = tree->FixedTopRowNum() - 1;
  const int fixedCol = tree->FixedColNum() - 1;
  // Example: r = 2 and ARowCount = 3 cover rows 2 to 4; a last fixed row of 5 gives 3 <= 3 and is
  // refused, one of 6 passes. With no fixed rows fixedRow is -1 and never blocks.
  if (fixedRow >= r && fixedRow - r <= ARowCount) return;
  if (fixedCol >= c && fixedCol - c <= AColumnCount) return;
  {
    TVuXTreeLock lock(tree);
    // The first pass releases every area overlapping the rectangle, so no covered cell is still
    // linked to another master when the second pass links it here.
    for (int row = r; row < r + ARowCount; ++row) {
      TVuXTreeCellRow* cells = tree->Items()->Item(row)->Cells();
      for (int col = c; col < c + AColumnCount && col < cells->Count(); ++col)
        cells->Cell(col)->Split();
    }
    for (int row = r; row < r + ARowCount; ++row) {
      TVuXTreeCellRow* cells = tree->Items()->Item(row)->Cells();
      for (int col = c; col < c + AColumnCount && col < cells->Count(); ++col)
        if (cells->Cell(col) != this) cells->Cell(col)->LinkToMaster(this);
    }
    BecomeMaster(ARowCount, AColumnCount);
    tree->View()->Request(vrClearAll);
    tree->SetUpdated();
  }
}

void TVuXCustomTreeCell::Split() {
  // A slave forwards to its master, which alone releases the area.
  if (IsSingle()) return;
  auto* master = JointCellMaster();
  if (master != this) {
    master->Split();
    return;
  }
  TCustomVuXTree* tree = Tree();
  // While the tree is being destroyed, the area is released without a repaint request.
  if (tree && tree->IsDestroying()) {
    MakeSingle();
    return;
  }
  // The master keeps the list of its slaves, so the whole area is released
  // even when rows have moved from under its rectangle.
  MakeSingle();
  if (tree && !tree->IsUpdating()) tree->View()->Request(vrClearAll);
}

void TVuXCustomTreeCell::Assign(TVuXCustomTreeCell* Source) {
  if (!Source || Source == this) return;
  FText = Source->FText;
  FUserText = Source->FUserText;
  FShowCheckBox = Source->FShowCheckBox;
  FUseOwnStyle = Source->FUseOwnStyle;
  // The own style is copied only when the source uses one; otherwise this cell's existing
  // FOwnStyle stays as it is, though FUseOwnStyle now follows the source.
  if (Source->FUseOwnStyle && Source->FOwnStyle) {
    // A style made here has no item, so UpdateOwnerItem never repaints through it.
    if (!FOwnStyle) FOwnStyle = new TVuXCellStyle;
    FOwnStyle->Assign(Source->FOwnStyle);
  }
  if (Source->FOwnPicture && Source->FPicture == Source->FOwnPicture.get()) {
    // The source's own picture goes with the source: the copy gets its own.
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(Source->FOwnPicture.get());
    FOwnPicture = std::move(copy);
    FPicture = FOwnPicture.get();
  } else {
    // A borrowed picture is shared by pointer, and any picture this cell owned is freed.
    FPicture = Source->FPicture;
    FOwnPicture.reset();
  }
  FTag = Source->FTag;
  FData = Source->FData;
  FObject = Source->FObject;
}

// --- Rows ------------------------------------------------------------------------------------------

TVuXTreeCellRow::TVuXTreeCellRow(TVuXTreeItem* AOwner) : FOwner(AOwner) {}

TVuXTreeCell* TVuXTreeCellRow::Cell(int AIndex) const {
  // Out-of-range indexes give null.
  if (AIndex < 0 || AIndex >= TPyxObjectList::Count()) return nullptr;
  return static_cast<TVuXTreeCell*>(Get(AIndex));
}

int TVuXTreeCellRow::WantedCells(const TVuXTreeItem* Item) {
  TCustomVuXTree* tree = Item ? Item->Owner() : nullptr;
  if (!tree) return 0;
  int wanted = tree->SectionCount();
  // While the tree streams in or out, one section fewer is wanted; a tree without sections still
  // wants one cell.
  if (wanted > 0 && (tree->ComponentState().Contains(csReading) ||
                     tree->ComponentState().Contains(csWriting)))
    --wanted;
  // Without sections the row still has the tree's one cell.
  return tree->SectionCount() == 0 ? 1 : wanted;
}

void TVuXTreeCellRow::FillCells(TVuXTreeItem* Item) {
  const int wanted = WantedCells(Item);
  while (Count() < wanted) Add();
}

TVuXTreeCell* TVuXTreeCellRow::Add() {
  // Added cells come from the item's CreateCell, while Insert without a cell makes a plain
  // TVuXTreeCell.
  auto* cell = static_cast<TVuXTreeCell*>(FOwner->CreateCell());
  TPyxObjectList::Add(cell);
  return cell;
}

TVuXTreeCell* TVuXTreeCellRow::Insert(int AIndex) { return Insert(AIndex, new TVuXTreeCell(FOwner)); }

TVuXTreeCell* TVuXTreeCellRow::Insert(int AIndex, TVuXTreeCell* ACell) {
  TPyxObjectList::Insert(AIndex, ACell);
  return ACell;
}

bool TVuXTreeCellRow::AnySelected() const {
  for (int i = 0; i < Count(); ++i)
    if (Cell(i) && Cell(i)->Selected()) return true;
  return false;
}

void TVuXTreeCellRow::SelectAll(bool Value) {
  for (int i = 0; i < Count(); ++i)
    if (Cell(i)) Cell(i)->SetSelectedLow(Value);
}

void TVuXTreeCellRow::SplitAll() {
  // Each joined cell is split; splitting through a slave releases its master's whole area.
  for (int i = 0; i < Count(); ++i)
    if (Cell(i) && !Cell(i)->IsSingle()) Cell(i)->Split();
}
