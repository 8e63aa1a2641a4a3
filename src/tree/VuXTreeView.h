#pragma once
// The client view of the tree: the part the frame and the items talk to.
// It keeps the invalidation flags that the update lock consumes, the focused
// and selected items, and the list of rows on screen. Layout, painting and
// input build on this.

#include "containers/PyxObjectList.h"
#include "tree/TreeTypes.h"
#include "tree/VuTreeInplaceEditors.h"

class TVuXTreeView : public TVuTreeViewAncestor {
 public:
  // A child window of the tree, owned by it.
  explicit TVuXTreeView(TCustomVuXTree* ATree);
  void AcceptEdit() override { FItemToEdit = nullptr; }
  void CancelEdit() override { FItemToEdit = nullptr; }

  TCustomVuXTree* Tree() const { return FTree; }

  // Invalidation flags, set inside the update lock and served at its end.
  bool FClearVis = false;    // rebuild the rows on screen from TopIndex
  bool FClearAll = false;    // repaint the whole client area
  bool FVisUpdated = false;  // recount TotalVisCount
  bool FRangeUpdate = false; // recompute scroll ranges
  int FHRange = -1;          // -1: re-measure the horizontal extent (no columns)

  TVuXTreeItem* FFocused = nullptr;
  TVuXTreeItem* FSelected = nullptr;
  TVuXTreeItem* FItemToEdit = nullptr;
  TVuXTreeItem* FPassedItem = nullptr;
  TVuXTreeItem* FTrackItem = nullptr;
  bool FSelChange = false;
  // Column of the last hit test.
  int FHitColumn = 0;

  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int Value);
  // Rows on screen, first scrolled row first.
  const TPyxObjectList& VisibleRows() const { return FVisibleRows; }
  int VisibleRowCount() const { return FVisibleRowCount; }
  void SetVisibleRowCount(int Value) { FVisibleRowCount = Value; }

  // Rebuilds the rows on screen from TopIndex.
  void RebuildVisibleRows();
  // Drops an item from the rows on screen, searching from the end.
  void RemoveFromVisibleRows(TVuXTreeItem* Item);
  void ClearVisibleRows() { FVisibleRows.Clear(); }
  // Serves the repaint flags: a full repaint when FClearAll is set.
  void RepaintFromFlags();
  // Whether the view is painting (property writes then only store values).
  bool Painting() const { return FPainting; }
  // Marks an item's row for repainting. Until the view lays out its rows the
  // whole client area is invalidated (the window system merges the requests).
  void InvalidateItem(TVuXTreeItem* Item);
  int InvalidatedRows() const { return FInvalidatedRows; }
  // The picture behind rows for picture and gradient backgrounds.
  void RebuildBackground() {}
  // Set on entering the tree, cleared on leaving it.
  bool HasFocusFlag() const { return FHasFocus; }

  // How often the view rebuilt its rows and repainted everything; lets
  // callers see that a batch of changes cost one relayout.
  int RebuildCount() const { return FRebuildCount; }
  int FullRepaintCount() const { return FFullRepaintCount; }

 private:
  TCustomVuXTree* FTree;
  TPyxObjectList FVisibleRows;
  int FTopIndex = 0;
  int FVisibleRowCount = 20;
  int FRebuildCount = 0;
  int FInvalidatedRows = 0;
  bool FPainting = false;
  bool FHasFocus = false;
  int FFullRepaintCount = 0;
};
