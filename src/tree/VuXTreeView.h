#pragma once
// The client view of the tree: the window that shows the rows and takes the
// input. Its geometry is its layout's (TVuXTreeLayout): the view marks the
// layout stale when asked to and brings it up to date before it paints or
// answers where something is.
//
// Requests: changes made under the tree's update lock ask the view for work
// with Request (rebuild the rows on screen, repaint everything, recount the
// rows, recompute ranges, re-measure the width without columns); the
// outermost unlock serves them in a fixed order.

#include "containers/PyxObjectList.h"
#include "tree/TreeTypes.h"
#include "tree/VuTreeInplaceEditors.h"
#include "tree/VuXTreeLayout.h"

class TBitmap;

// What the view is asked to do at the end of the update lock.
enum TViewRequest : unsigned {
  vrClearVis = 1,     // rebuild the rows on screen from the top index
  vrClearAll = 2,     // repaint the whole view
  vrVisUpdated = 4,   // recount the displayable rows
  vrRangeUpdate = 8,  // recompute the scroll ranges
  vrHRange = 16,      // without columns, re-measure the content's width
};

class TVuXTreeView : public TVuTreeViewAncestor {
 public:
  // A child window of the tree, owned by it.
  explicit TVuXTreeView(TCustomVuXTree* ATree);
  ~TVuXTreeView() override;
  void AcceptEdit() override { FItemToEdit = nullptr; }
  void CancelEdit() override { FItemToEdit = nullptr; }

  TCustomVuXTree* Tree() const { return FTree; }

  // --- Requests --------------------------------------------------------------------------------
  void Request(unsigned What);
  bool Requested(unsigned What) const { return (FRequests & What) != 0; }
  // Marks requests as served.
  void Served(unsigned What) { FRequests &= ~What; }

  // --- Layout --------------------------------------------------------------------------------
  // The layout brought up to date.
  TVuXTreeLayout& Layout();
  // The layout as it stands (for counters that must not rebuild it).
  const TVuXTreeLayout& LayoutAsIs() const { return FLayout; }

  TVuXTreeItem* FFocused = nullptr;
  TVuXTreeItem* FSelected = nullptr;
  TVuXTreeItem* FItemToEdit = nullptr;
  TVuXTreeItem* FPassedItem = nullptr;
  TVuXTreeItem* FTrackItem = nullptr;
  bool FSelChange = false;
  // Column of the last hit test.
  int FHitColumn = 0;

  // --- Vertical position ------------------------------------------------------------------------
  int TopIndex() const { return FLayout.TopIndex(); }
  int BottomIndex() const { return FLayout.BottomIndex(); }
  // The tree's TopIndex setter: clamps, relayouts, moves the scroll bar, fires OnScroll.
  void SetTopIndexClamped(int Value);
  void SetTopIndex(int Value) { SetTopIndexClamped(Value); }
  // Clamps, stores and refills the rows on screen without side effects.
  void ApplyTopIndex(int Value);
  // Rows that fit the view (a part row counts) and rows that fit whole.
  int PageRowCount() const { return FLayout.PageRowCount(); }
  int VisibleRowCount() const { return FLayout.VisibleRowCount(); }
  int VisibleRowsHeight() const { return FLayout.VisibleRowsHeight(); }

  // --- Horizontal position -----------------------------------------------------------------------
  int LeftPosition() const { return FLayout.LeftPosition(); }
  void SetLeftPositionClamped(int Value);
  int HRange() const { return FLayout.HRange(); }
  void DefineHRange();

  // --- Geometry queries (the layout brought up to date first) ------------------------------------
  // Rectangle of the row at an index of the rows on screen.
  TRect GetItemRect(int VisIndex);
  TVuXTreeItem* GetItemAtY(int Y);
  // The item, column and part under a point.
  TVuXTreeItem* GetItemAt(int X, int Y, TSTItemPart& ItemPart, int& HitColumn);

  // Rows on screen, first fixed top row first.
  int RowCountOnScreen() const { return FLayout.RowCount(); }
  TVuXTreeItem* RowItem(int I) const { return FLayout.Row(I).Item; }
  int IndexInView(const TVuXTreeItem* Item) const { return FLayout.IndexOf(Item); }

  // Rebuilds the rows on screen from the top index (the deferred work's step).
  void RebuildVisibleRows();
  // An item about to go leaves the rows on screen.
  void RemoveFromVisibleRows(TVuXTreeItem* Item);
  void ClearVisibleRows();
  // Serves the repaint requests (RepaintView).
  void RepaintFromFlags();
  // Whether the view is painting (property writes then only store values).
  bool Painting() const { return FPainting; }
  // Repaints an item's row (the whole view while its row is not known).
  void InvalidateItem(TVuXTreeItem* Item);
  int InvalidatedRows() const { return FInvalidatedRows; }

  // How often the view rebuilt its rows and repainted everything; lets
  // callers see that a batch of changes cost one relayout.
  int RebuildCount() const { return FRebuildCount; }
  int FullRepaintCount() const { return FFullRepaintCount; }

  // The picture behind rows for picture and gradient backgrounds.
  void RebuildBackground();
  TBitmap* BackgroundPicture() const { return FTmpBmp.get(); }
  // Set on entering the tree, cleared on leaving it.
  bool HasFocusFlag() const { return FHasFocus; }
  void SetHasFocusFlag(bool Value) { FHasFocus = Value; }
  // Vertical placement of expand buttons in a tall row.
  TPyxVerticalAlign PlusPosition() const { return FPlusPosition; }

  // --- Decorations of the main cell (VuXTreeDecorations.cpp) --------------------------------------
  // Each draws its part at the near edge of R (the right one in a
  // right-aligned view) and moves that edge past the part.
  void DrawItemLines(TCanvas* ACanvas, TVuXTreeItem* Item, TRect& R, const TRect& ItemRect);
  void DrawButtons(TCanvas* ACanvas, TVuXTreeItem* Item, bool IsNode, TRect& R);
  void DrawCheckBox(TCanvas* ACanvas, TVuXTreeItem* Item, TRect& R);
  void DrawImages(TCanvas* ACanvas, TVuXTreeItem* Item, TRect& R);
  void DrawCellImage(TCanvas* ACanvas, TVuXTreeItem* Item, int ImageIndex, int SectionIndex,
                     TRect& R);
  // Grid lines of cells: a line along the top of R, and a line at its right
  // (OnRight) or left edge.
  void DrawHorzLine(TCanvas* ACanvas, TVuXTreeItem* Item, const TRect& R);
  void DrawVertLine(TCanvas* ACanvas, TVuXTreeItem* Item, const TRect& R, bool OnRight);
  // The gutter cell of a row.
  void DrawGutter(TCanvas* ACanvas, TVuXTreeItem* Item, const TRect& R);

 protected:
  void Resize() override;
  void Paint() override;

 private:
  friend class TVuXTreePainter;
  TCustomVuXTree* FTree;
  TVuXTreeLayout FLayout;
  unsigned FRequests = 0;
  std::unique_ptr<TBitmap> FTmpBmp;
  TPyxVerticalAlign FPlusPosition = vaMiddle;
  int FRebuildCount = 0;
  int FInvalidatedRows = 0;
  bool FPainting = false;
  bool FHasFocus = false;
  int FFullRepaintCount = 0;
};
