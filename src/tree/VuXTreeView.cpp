/*
 * The view keeps the tree's rows and geometry in its own layout and brings that layout up to date
 * lazily: Request collects deferred work as bits and marks the layout stale for the kinds of work
 * that change rows, and Layout() updates it only when it is dirty, just before a geometry query
 * reads it. The position setters clamp and store their value under the tree's lock, then tell the
 * tree after the lock is released. Input events on the view are forwarded to the tree's own
 * handlers. Counters record rebuilds, full repaints and row invalidations.
 */
#include "tree/VuXTreeView.h"

#include "tree/IncrementalSearch.h"

#include "platform/graphics/Bitmap.h"
#include "tree/VuXTree.h"
#include "tree/VuXTreePainter.h"

TVuXTreeView::TVuXTreeView(TCustomVuXTree* ATree)
    : TVuTreeViewAncestor(ATree), FTree(ATree), FLayout(ATree) {
  FTmpBmp = std::make_unique<TBitmap>();
  FInput = std::make_unique<TVuKeyboardInput>();
  FSearchTimeout = std::make_unique<TSearchTextTimeout>([this] { SearchTimedOut(); });
  // Called last, once FTree is set, because each relay lambda captures the tree pointer.
  RelayEventsToTree();
}

// The timeout goes with the view: nothing of the search outlives it.
TVuXTreeView::~TVuXTreeView() = default;

void TVuXTreeView::RelayEventsToTree() {
  // The application sees the view's input as the tree's, in tree coordinates.
  TCustomVuXTree* t = FTree;
  // Each relay first checks that the tree has a handler, so an unset tree event costs nothing, and
  // it passes the tree as the sender instead of the view.
  OnClick = [t](TObject*) { if (t->OnClick) t->OnClick(t); };
  OnDblClick = [t](TObject*) { if (t->OnDblClick) t->OnDblClick(t); };
  OnKeyDown = [t](TObject*, Word& Key, TShiftState Shift) { if (t->OnKeyDown) t->OnKeyDown(t, Key, Shift); };
  OnKeyUp = [t](TObject*, Word& Key, TShiftState Shift) { if (t->OnKeyUp) t->OnKeyUp(t, Key, Shift); };
  OnKeyPress = [t](TObject*, Char& Key) { if (t->OnKeyPress) t->OnKeyPress(t, Key); };
  OnMouseDown = [this, t](TObject*, TMouseButton B, TShiftState S, int X, int Y) {
    // Mouse coordinates are shifted by the view's position; a view at Left 20 reports a press at X
    // 5 to the tree as X 25.
    if (t->OnMouseDown) t->OnMouseDown(t, B, S, X + Left(), Y + Top());
  };
  OnMouseUp = [this, t](TObject*, TMouseButton B, TShiftState S, int X, int Y) {
    if (t->OnMouseUp) t->OnMouseUp(t, B, S, X + Left(), Y + Top());
  };
  OnMouseMove = [this, t](TObject*, TShiftState S, int X, int Y) {
    if (t->OnMouseMove) t->OnMouseMove(t, S, X + Left(), Y + Top());
  };
  OnMouseEnter = [t](TObject*) { if (t->OnMouseEnter) t->OnMouseEnter(t); };
  OnMouseLeave = [t](TObject*) { if (t->OnMouseLeave) t->OnMouseLeave(t); };
}

void TVuXTreeView::Request(unsigned What) {
  FRequests |= What;
  // Only these three requests make the rows and columns stale; vrVisUpdated and vrHRange only set
  // their bit and wait to be served.
  if (What & (vrClearVis | vrClearAll | vrRangeUpdate))
    FLayout.Invalidate(TVuXTreeLayout::lpRows | TVuXTreeLayout::lpColumns);
}

TVuXTreeLayout& TVuXTreeView::Layout() {
  // Updating only when dirty means that many queries in a row cost at most one relayout.
  if (FLayout.Dirty()) FLayout.Update();
  return FLayout;
}

void TVuXTreeView::ApplyTopIndex(int Value) { FLayout.ApplyTopIndex(Value); }

void TVuXTreeView::SetTopIndexClamped(int Value) {
  {
    TVuXTreeLock lock(FTree);
    // The fixed top rows can never scroll away, so the top index starts no lower than their count;
    // the hover item is dropped because the rows under it move.
    Value = std::max(Value, FTree->FixedTopRowNum());
    FTrackItem = nullptr;
    if (FTree->ComponentState().Contains(csReading)) {
      // While the component is being read, the value is stored without the upper clamp, and the
      // early return skips VertPositionChanged.
      FLayout.StoreTopIndex(Value);
      return;
    }
    // The clamp is min first, then max, so with MaxTopIndex 40 a value of 55 becomes 40, and a
    // negative MaxTopIndex gives 0.
    Value = std::max(0, std::min(Value, FLayout.MaxTopIndex()));
    // Only an actual change marks the tree updated, requests a rebuild and full repaint, and
    // counts a full repaint.
    if (Value != FLayout.TopIndex()) {
      FTree->SetUpdated();
      Request(vrClearVis | vrClearAll);
      ApplyTopIndex(Value);
      ++FFullRepaintCount;
    }
  }
  // Runs after the lock's scope has closed, and also when the value did not change.
  FTree->VertPositionChanged();
}

void TVuXTreeView::SetLeftPositionClamped(int Value) {
  {
    TVuXTreeLock lock(FTree);
    if (FTree->ComponentState().Contains(csReading)) {
      FLayout.StoreLeftPosition(Value);
      return;
    }
    // The offset may reach HRange minus the client width: with HRange 500 and width 300 the range
    // is 0..200, and when the content is narrower than the view it is 0.
    Value = std::max(0, std::min(Value, FLayout.HRange() - FLayout.ClientWidth()));
    if (Value != FLayout.LeftPosition()) {
      FLayout.StoreLeftPosition(Value);
      FTree->HeaderLeftPositionChanged(Value);
      FTree->SetUpdated();
      Request(vrClearAll | vrRangeUpdate);
    }
  }
  FTree->HorzPositionChanged();
}

void TVuXTreeView::DefineHRange() { FLayout.DefineHRange(); }

TRect TVuXTreeView::GetItemRect(int VisIndex) { return Layout().RowRect(VisIndex); }

TVuXTreeItem* TVuXTreeView::GetItemAtY(int Y) {
  TVuXTreeLayout& layout = Layout();
  const int row = layout.RowAtY(Y);
  // A negative row means no row lies at Y, so there is no item.
  return row >= 0 ? layout.Row(row).Item : nullptr;
}

TVuXTreeItem* TVuXTreeView::GetItemAt(int X, int Y, TSTItemPart& ItemPart, int& HitColumn) {
  const TLayoutHit hit = Layout().HitTest(TPoint(X, Y));
  ItemPart = hit.Part;
  HitColumn = hit.Column;
  // The hit column is also remembered as the view's current column, which keyboard cell navigation
  // steps from.
  FHitColumn = hit.Column;
  return hit.Item;
}

void TVuXTreeView::RebuildVisibleRows() {
  FLayout.Invalidate(TVuXTreeLayout::lpColumns);
  FLayout.Update();
  // Reapplying the current top index refills the rows on screen from the freshly updated layout.
  FLayout.ApplyTopIndex(FLayout.TopIndex());
  ++FRebuildCount;
}

void TVuXTreeView::RemoveFromVisibleRows(TVuXTreeItem* Item) {
  // The rows are rebuilt before they are read again; until then none may
  // point at an item that is going.
  if (FLayout.IndexOf(Item) >= 0) {
    // Rows are cleared only when the item is actually among them; otherwise the layout keeps its
    // rows.
    FLayout.ClearRows();
    FLayout.Invalidate(TVuXTreeLayout::lpRows);
  }
}

void TVuXTreeView::ClearVisibleRows() {
  FLayout.ClearRows();
  FLayout.Invalidate(TVuXTreeLayout::lpRows);
}

void TVuXTreeView::InvalidateItem(TVuXTreeItem* Item) {
  ++FInvalidatedRows;
  // A dirty layout's row indexes are not trusted, so the whole view is repainted instead; the
  // counter is bumped either way.
  const int row = FLayout.Dirty() ? -1 : FLayout.IndexOf(Item);
  if (row < 0) {
    Invalidate();
    return;
  }
  TRect r = FLayout.RowRect(row);
  InvalidateRect(&r, false);
}

void TVuXTreeView::RepaintFromFlags() {
  // With no window handle, or inside an update lock, nothing is served, and the request bits stay
  // set for a later call.
  if (!HandleAllocated() || FTree->UpdateCount() > 0) return;
  if (Requested(vrClearAll)) ++FFullRepaintCount;
  // Only vrClearAll and vrRangeUpdate are marked served here; the other request bits remain set.
  Served(vrClearAll | vrRangeUpdate);
  Invalidate();
}

void TVuXTreeView::RebuildBackground() {
  // The background picture is rendered into FTmpBmp at the current client size.
  if (FTree) TVuXTreePainter::RenderBackground(*FTree, *FTmpBmp, ClientWidth(), ClientHeight());
}

void TVuXTreeView::Resize() {
  TVuTreeViewAncestor::Resize();
  // Nothing is laid out for a tree that is missing or being destroyed.
  if (!FTree || FTree->IsDestroying()) return;
  {
    TVuXTreeLock lock(FTree);
    FTree->SetUpdated();
    Request(vrClearVis | vrClearAll | vrVisUpdated);
    FLayout.SetClientSize(ClientWidth(), ClientHeight());
    FLayout.Update();
  }
  // Only non-color-fill backgrounds need the picture, and it is rebuilt after the lock has been
  // released.
  if (FTree->BackgroundType() != bgtColorFill) RebuildBackground();
}

void TVuXTreeView::Paint() {
  // FPainting is set only for the duration of the paint, so Painting() reports true to anything
  // called from inside the painter.
  TScopedFlag painting(FPainting);
  TVuXTreePainter painter(*this, *Canvas());
  painter.Paint(PaintRect());
}
