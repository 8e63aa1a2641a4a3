// The tree's pieces in its window: the header across the top, the view below
// it and the scroll bars along one side and the bottom; the scroll bars kept
// in step with the rows and columns; focus passed to the view; scrolling an
// item into view. All row and column geometry comes from the view's layout.

#include "header/VuXHeader.h"
#include "platform/controls/Form.h"
#include "platform/controls/SystemMetrics.h"
#include "tree/VuXTree.h"

// --- Arrangement --------------------------------------------------------------------------------

int TCustomVuXTree::VertBarWidth() const {
  // The width of the custom vertical bar control when there is one, otherwise the system's
  // standard vertical scroll bar width.
  return FVertBarControl ? FVertBarControl->Width() : GetSystemMetrics(SM_CXVSCROLL);
}

int TCustomVuXTree::HorzBarHeight() const {
  return FHorzBarControl ? FHorzBarControl->Height() : GetSystemMetrics(SM_CYHSCROLL);
}

// The bar goes on the right when RightAlignedText and ScrollbarOpposite are both off or both on;
// either one alone puts it on the left.
bool TCustomVuXTree::VertBarOnRight() const { return RightAlignedText() == ScrollbarOpposite(); }

void TCustomVuXTree::AlignPieces() {
  // Nothing is placed before the window exists or while it is being destroyed. The scoped flag
  // turns any nested call made during the placement into a no-op, and it is cleared on return.
  if (!HandleAllocated() || IsDestroying() || FAligning) return;
  TScopedFlag aligning(FAligning);
  const TRect client = ClientRect();
  const int w = VertBarWidth();
  const bool custom = UseCustomScrollBars();
  // Room is kept for a bar only when the custom bars are used. Without them the view shows its own
  // window bars (see PushScrollBar), so no space is set aside here.
  const bool vShown = custom && FVertBar.Visible;
  const bool hShown = custom && FHorzBar.Visible;
  const bool onRight = VertBarOnRight();
  // Example: client 0..300 and bar width 17. With the bar on the right, left = 0 and right = 283;
  // with it on the left, left = 17 and right = 300.
  const int left = client.Left + (vShown && !onRight ? w : 0);
  const int right = client.Right - (vShown && onRight ? w : 0);
  int top = client.Top;
  if (FShowColumns) {
    // The header's height is worked out again and saved, so the view below starts at exactly that
    // height.
    FHeader->AdjustHeight();
    FSavedHeaderHeight = FHeader->Height();
    FHeader->SetBounds(left, top, std::max(0, right - left), FSavedHeaderHeight);
    FHeader->SetVisible(true);
    top += FSavedHeaderHeight;
  } else {
    FHeader->SetVisible(false);
  }
  const int bottom = client.Bottom - (hShown ? HorzBarHeight() : 0);
  // Measured heights of the rows on screen are dropped before the view is resized, so they are
  // measured again at the new width.
  InvalidateMultilineHeights(true);
  FView->SetBounds(left, top, std::max(0, right - left), std::max(0, bottom - top));
  if (FHorzBarControl) {
    FHorzBarControl->SetBounds(left, bottom, std::max(0, right - left), HorzBarHeight());
    FHorzBarControl->SetVisible(hShown);
  }
  if (FVertBarControl) {
    // The vertical bar spans the full client height beside the header and the horizontal bar. The
    // horizontal bar spans only from left to right.
    FVertBarControl->SetBounds(onRight ? client.Right - w : client.Left, client.Top, w, client.Height());
    FVertBarControl->SetVisible(vShown);
  }
  FView->Invalidate();
  // Sticky sections are marked again only after the header has its new bounds.
  if (FShowColumns && StickyHeaderSections()) {
    HeaderModel()->MarkStickySections();
    FHeader->Invalidate();
  }
}

void TCustomVuXTree::Resize() {
  TVuTreeAncestor::Resize();
  AlignPieces();
}

// This runs once the window exists, because AlignPieces does nothing before then.
void TCustomVuXTree::CreateWindowDone() {
  TVuTreeAncestor::CreateWindowDone();
  AlignPieces();
}

// --- Scroll bars ----------------------------------------------------------------------------------

bool TCustomVuXTree::UpdateVertBar() {
  TVuXTreeLayout& layout = FView->Layout();
  const int visible = TotalVisCount();
  const bool varying = FTotalVarHeightCount > 0;
  TScrollBarState bar;
  // The range starts after the fixed top rows; a negative fixed count counts as 0.
  bar.Min = std::max(0, FFixedTopRowNum);
  // With rows of varying height, Max is the top index that puts the last visible row at the
  // bottom, and the page is 1. With uniform rows and 100 visible rows, Max is 99.
  bar.Max = varying ? layout.TopIndexForBottom(visible - 1) : visible - 1;
  // Everything shows when no rows are laid out, or when the scrolled rows plus the fixed top and
  // bottom rows cover all visible rows.
  const bool showsAll = layout.RowCount() == 0 || layout.ScrolledRowCount() + std::max(0, FFixedTopRowNum) +
                                                          std::max(0, FFixedBottomRowNum) >= visible;
  const bool fits = layout.TopIndex() <= FFixedTopRowNum &&
                    layout.VisibleRowsHeight() < layout.ClientHeight() && showsAll;
  bar.Visible = !HideVertScrollBar() && !fits;
  const int page = layout.PageRowCount();
  // Example: a page of 20 rows with 2 fixed top rows gives Page 17; with no fixed rows it gives
  // 19.
  bar.Page = varying ? 1 : FFixedTopRowNum > 0 ? page - FFixedTopRowNum - 1 : page - 1;
  if (!bar.Visible) {
    bar.Max = 0;
    bar.Page = 1;
  }
  // A forced bar that is not needed is shown disabled, still with Max 0 and Page 1.
  if (!bar.Visible && (FForcedScrollBars == ssVertical || FForcedScrollBars == ssBoth)) {
    bar.Visible = true;
    bar.Enabled = false;
  }
  bar.Position = layout.TopIndex();
  // Only a change in visibility is reported, because that is what makes UpdateScrollBars place the
  // pieces again.
  const bool changed = bar.Visible != FVertBar.Visible;
  FVertBar = bar;
  PushScrollBar(sbVertical);
  return changed;
}

bool TCustomVuXTree::UpdateHorzBar() {
  TVuXTreeLayout& layout = FView->Layout();
  // With columns shown, the range is the header sections' total width (0 when there are none), and
  // it is written back into the layout. Otherwise it is the layout's own horizontal range.
  int range = FShowColumns ? (SectionCount() > 0 ? FHeader->SectionsWidth() : 0) : layout.HRange();
  range = std::max(0, range);
  if (FShowColumns) layout.SetHRange(range);
  const int width = layout.ClientWidth();
  TScrollBarState bar;
  const bool wasShown = FHorzBar.Visible;
  // Example: with a client width of 400 the bar shows from a range of 402 upward; 401 hides it.
  bar.Visible = range - (width + 1) >= 1 && !HideHorzScrollBar();
  int left = layout.LeftPosition();
  if (!bar.Visible) {
    range = 0;
    left = 0;
  }
  if (!bar.Visible && (FForcedScrollBars == ssHorizontal || FForcedScrollBars == ssBoth)) {
    bar.Visible = true;
    bar.Enabled = false;
  }
  // The position never goes past the range, so a hidden bar always sits at 0.
  left = std::min(left, range);
  // When the bar first appears in a right-aligned view it jumps to the right end. Example: range
  // 600 and width 400 give left = 200.
  if (bar.Visible && !wasShown && left == 0 && FRightAlignedView) left = std::max(0, range - width);
  bar.Max = range;
  bar.Page = width + 1;
  bar.Position = left;
  // The layout and the header both take the same left position, so the header scrolls with the
  // rows.
  layout.StoreLeftPosition(left);
  FHeader->SetLeftPos(left);
  const bool changed = bar.Visible != wasShown;
  FHorzBar = bar;
  PushScrollBar(sbHorizontal);
  return changed;
}

void TCustomVuXTree::UpdateScrollBars() {
  if (!HandleAllocated() || IsDestroying()) return;
  // Showing or hiding one bar changes the room left for the other, so the check repeats, placing
  // the pieces again after each change. The horizontal bar is checked only in a round where the
  // vertical one did not change. The loop stops at the first round with no change, or after four
  // rounds.
  for (int round = 0; round < 4; ++round) {
    bool changed = UpdateVertBar();
    if (!changed) changed = UpdateHorzBar();
    if (!changed) break;
    AlignPieces();
  }
}

void TCustomVuXTree::PushScrollBar(TScrollBarKind Kind) {
  const TScrollBarState& bar = Kind == sbVertical ? FVertBar : FHorzBar;
  // The event sees every state that is pushed, whether custom or standard bars are in use.
  if (OnScrollBarChanged) OnScrollBarChanged(Kind, bar);
  if (!UseCustomScrollBars() && FView->HandleAllocated()) {
    // Without the pack's bars the view's own window bars show the state.
    TScrollInfo info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = bar.Min;
    info.nMax = bar.Max;
    info.nPage = bar.Page;
    info.nPos = bar.Position;
    const int which = Kind == sbVertical ? SB_VERT : SB_HORZ;
    // The standard bar's range is Min..Max with Page as its page size, the same numbers the custom
    // bars receive.
    FView->SetScrollInfo(which, info, true);
    FView->ShowScrollBar(which, bar.Visible);
  }
}

const TScrollBarState& TCustomVuXTree::ScrollBarState(TScrollBarKind Kind) const {
  return Kind == sbVertical ? FVertBar : FHorzBar;
}

void TCustomVuXTree::VertPositionChanged() {
  // The stored position follows the view's top index before it is pushed and the scroll event is
  // raised with code 0.
  FVertBar.Position = TopIndex();
  PushScrollBar(sbVertical);
  TriggerScrollEvent(sbVertical, 0);
}

void TCustomVuXTree::HorzPositionChanged() {
  FHorzBar.Position = LeftPosition();
  PushScrollBar(sbHorizontal);
  TriggerScrollEvent(sbHorizontal, 0);
}

void TCustomVuXTree::HeaderLeftPositionChanged(int Value) {
  // The header is set only when its position differs.
  if (FHeader->LeftPos() != Value) FHeader->SetLeftPos(Value);
}

void TCustomVuXTree::TriggerScrollEvent(TScrollBarKind Kind, int ScrollCode) {
  if (OnScroll) OnScroll(this, Kind, ScrollCode);
}

// --- Geometry in tree coordinates ---------------------------------------------------------------------

TRect TCustomVuXTree::GetItemRect(int ItemIndex) const {
  TRect r = FView->GetItemRect(ItemIndex);
  // View coordinates are shifted down by the view's top to give tree coordinates. An empty rect is
  // returned unshifted, so callers can still test it.
  if (!r.IsEmpty()) OffsetRect(r, 0, FView->Top());
  return r;
}

TVuXTreeItem* TCustomVuXTree::GetItemAtY(int Y) const { return FView->GetItemAtY(Y - FView->Top()); }

TVuXTreeItem* TCustomVuXTree::GetItemAt(int X, int Y, TSTItemPart& ItemPart, int& HitColumn) const {
  // Tree coordinates are turned into the view's own coordinates before the hit test.
  return FView->GetItemAt(X - FView->Left(), Y - FView->Top(), ItemPart, HitColumn);
}

// --- Scrolling an item into view ------------------------------------------------------------------------

void TCustomVuXTree::EnsureVisibleEx(TVuXTreeItem* Item, bool Expande) {
  if (IsUpdating()) return;
  // The visible rows are rebuilt first so the in-view test below sees the current rows.
  FView->RebuildVisibleRows();
  if (!Item || FView->IndexInView(Item) >= 0) return;
  if (Expande) Item->SetFullyExpanded(true);
  // Expanding can bring the item into the laid-out rows, in which case no scrolling is needed.
  if (FView->Layout().IndexOf(Item) >= 0) return;
  const int row = Item->VisIndex();
  // An item that is not among the visible rows has a negative index and is left unscrolled.
  if (row < 0) return;
  TVuXTreeLock lock(this);
  // The item becomes the top row. The requests made under the lock update the range and repaint
  // everything.
  FView->ApplyTopIndex(row);
  FUpdated = true;
  FView->Request(vrRangeUpdate | vrClearAll);
}

void TCustomVuXTree::EnsureVisibleBottomEx(TVuXTreeItem* Item, bool Expande) {
  if (IsUpdating() || !Item) return;
  if (FView->Layout().IndexOf(Item) >= 0) return;
  if (Expande) Item->SetFullyExpanded(true);
  if (FView->Layout().IndexOf(Item) >= 0) return;
  const int row = Item->VisIndex();
  if (row < 0) return;
  TVuXTreeLock lock(this);
  // The top index is chosen so that the item ends up as the last row on the page.
  FView->ApplyTopIndex(FView->Layout().TopIndexForBottom(row));
  FUpdated = true;
  FView->Request(vrRangeUpdate | vrClearAll);
}

TPyxHTMLData* TCustomVuXTree::HTMLDataOf(TVuXTreeItem* Item, int Column) const {
  if (!Item) return nullptr;
  // The main text is rendered into its cell's slot while the item has one.
  if (Column < 0) Column = FMainTreeColumn;
  // The cell's own data wins when the column lies within the item's cells. Otherwise only the main
  // column falls back to the item's main data.
  if (TPyxHTMLData* data = Column < Item->CellCount() ? Item->HTMLData(Column) : nullptr) return data;
  return Column == FMainTreeColumn ? Item->MainHTMLData() : nullptr;
}

// --- Focus ------------------------------------------------------------------------------------------------

void TCustomVuXTree::DoEnter() {
  TVuTreeAncestor::DoEnter();
  FView->SetHasFocusFlag(true);
  FocusChangedRepaint();
}

void TCustomVuXTree::DoExit() {
  TVuTreeAncestor::DoExit();
  FView->SetHasFocusFlag(false);
  FocusChangedRepaint();
}

void TCustomVuXTree::FocusChangedRepaint() {
  // The view needs a repaint when the selection colours differ between the focused and unfocused
  // states.
  const bool colours = HideSelectColor() != FocusedSelectColor() ||
                       HideSelectTextColor() != FocusedSelectTextColor();
  if ((FItems->Count() > 0 && HideSelection()) || colours) FView->Invalidate();
  // The frame is redrawn for flat, custom-bar or themed trees.
  if ((FFlat || UseCustomScrollBars() || IsThemed()) && HandleAllocated())
    RedrawWindow(nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TCustomVuXTree::WMSetFocus(TMessage& Message) {
  TVuTreeAncestor::WMSetFocus(Message);
  // The view takes the keyboard; coming back from it (backward tabbing)
  // moves on to the control before the tree.
  TWinControl* from = TWinControl::FindControl(reinterpret_cast<HWND>(Message.WParam));
  if (from == FView) {
    if (TCustomForm* form = GetParentForm(this)) form->SelectNext(this, false, true);
    return;
  }
  // On any other focus arrival the keyboard focus passes on to the view, when the view can take
  // it.
  if (FView->CanFocus()) FView->SetFocus();
}
