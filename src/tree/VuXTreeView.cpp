#include "tree/VuXTreeView.h"

#include "tree/VuXTree.h"

TVuXTreeView::TVuXTreeView(TCustomVuXTree* ATree) : TVuTreeViewAncestor(ATree), FTree(ATree) {}

void TVuXTreeView::SetTopIndex(int Value) {
  int maxTop = std::max(0, FTree->TotalVisCount() - 1);
  Value = std::clamp(Value, 0, maxTop);
  if (Value == FTopIndex) return;
  FTopIndex = Value;
  RebuildVisibleRows();
  ++FFullRepaintCount;
}

void TVuXTreeView::RebuildVisibleRows() {
  FVisibleRows.Clear();
  TVuXTreeItems* items = FTree->Items();
  if (FTopIndex >= FTree->TotalVisCount()) FTopIndex = std::max(0, FTree->TotalVisCount() - 1);
  for (int row = FTopIndex; row < FTree->TotalVisCount() && FVisibleRows.Count() < FVisibleRowCount;
       ++row)
    FVisibleRows.Add(items->ItemAsVis(row));
  ++FRebuildCount;
}

void TVuXTreeView::RemoveFromVisibleRows(TVuXTreeItem* Item) {
  if (FVisibleRows.Count() == 0) return;
  int i = FVisibleRows.IndexOfBack(FVisibleRows.Count() - 1, Item);
  if (i >= 0) FVisibleRows.Delete(i);
}

void TVuXTreeView::InvalidateItem(TVuXTreeItem*) {
  ++FInvalidatedRows;
  Invalidate();
}

void TVuXTreeView::RepaintFromFlags() {
  if (FClearAll) {
    ++FFullRepaintCount;
    FClearAll = false;
    Invalidate();
  }
}
