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
#include "controls/VuSBCtrl.h"
#include "tree/TreeTypes.h"
#include "tree/VuTreeInplaceEditors.h"
#include "tree/VuXTreeLayout.h"

class TBitmap;
class TTimer;
class TVuKeyboardInput;
class TSearchTextTimeout;

// The rubber band: where it started and where it reaches, in content
// coordinates (x includes the horizontal offset; y is from the row's top).
struct TMouseFrameRec {
  TVuXTreeItem* StartItem = nullptr;
  TVuXTreeItem* EndItem = nullptr;
  TPoint StartCoord;
  TPoint EndCoord;
  int StartColumn = 0;
  int EndColumn = 0;
};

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
  // Column of the last relevant hit; also the current column for keyboard
  // cell navigation.
  int FHitColumn = 0;

  // --- Input state (VuXTreeViewMouse.cpp, VuXTreeViewKeys.cpp) ----------------------------------
  // Drops every reference the input state keeps to an item that is going.
  void ForgetItem(const TVuXTreeItem* Item);
  void ForgetAllItems();
  // Arms an in-place edit of a cell (the editing side starts it when its
  // delay ends); any press, release or drag start drops it again.
  virtual void ScheduleEdit(TVuXTreeItem* Item, int SectionIndex, bool Immediate);
  void StopEditTimer() { FItemToEdit = nullptr; }
  int EditSection() const { return FEditSect; }
  // The focused item is the last row on screen but not wholly in view: one row on.
  void ScrollLastRowFullyIn(TVuXTreeItem* Item);
  // Expands a collapsed item (its rows brought into view) or collapses an expanded one.
  void ToggleExpansion(TVuXTreeItem* Item);
  void ScrollIntoViewAfterExpand(TVuXTreeItem* Item);
  // The rubber band.
  bool MouseFrameActive() const { return FMouseSel; }
  const TMouseFrameRec& MouseFrame() const { return FMouseFrameRec; }
  void EndMouseFrame();
  // The last completed click without movement.
  TVuXTreeItem* ClickItem() const { return FClickItem; }
  int ClickSection() const { return FClickSection; }
  bool Pressed() const { return FPressed; }
  // The target of a navigation key (GetNextItemForKey).
  TVuXTreeItem* GetNextItemForKey(Word Key, int& Index, bool& Selected);
  // Typed text for incremental search, and the search itself.
  String SearchText() const;
  void ProcessSearchText(const String& Text);
  // The search text is forgotten: the timeout ran out.
  void SearchTimedOut();
  bool SearchTimeoutRunning() const;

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

  // --- Scroll bars (VuXTreeViewScroll.cpp) -----------------------------------------------------------
  // What a bar reported: the top index or the offset moves; OnScroll follows.
  void VertScrolled(TVuScrollCode Code, int Position, TVuSecButtonsKind Kind);
  void HorzScrolled(TVuScrollCode Code, int Position, TVuSecButtonsKind Kind);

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
  // Mouse.
  void WMLButtonDown(TMessage& Message) override;
  void WMLButtonUp(TMessage& Message) override;
  void WMLButtonDblClk(TMessage& Message) override;
  void WMRButtonDown(TMessage& Message) override;
  void WMRButtonUp(TMessage& Message) override;
  void WMMouseMove(TMessage& Message) override;
  void WMMouseWheel(TMessage& Message) override;
  void WMCancelMode(TMessage& Message) override;
  void CMMouseLeave(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void Click() override;
  void DblClick() override;
  // Keyboard and focus.
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void WMGetDlgCode(TMessage& Message) override;
  void WMSetFocus(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;
  void DoEnter() override;
  void DoExit() override;

 private:
  friend class TVuXTreePainter;
  // Mouse steps (VuXTreeViewMouse.cpp).
  TLayoutHit HitAt(int X, int Y);
  void ClickSelectRule(TLayoutHit& Hit, int PreviousColumn) const;
  void SelectByPress(TMouseButton Button, TShiftState Shift, TLayoutHit Hit, int PreviousColumn, bool& Done);
  void RightPressOnCheckBox(TShiftState Shift, const TLayoutHit& Hit);
  void ToggleCheckBox(TVuXTreeItem* Item);
  void StartOrUpdateMouseFrame(TShiftState Shift, int X, int Y);
  void UpdateMouseFrameSelection();
  void HotTrackAt(int Y);
  bool LinkAt(const TLayoutHit& Hit, int X, int Y, String& HRef);
  void SimulateMouseMove();
  // Keyboard steps (VuXTreeViewKeys.cpp).
  void NavigationKey(Word Key, TShiftState Shift);
  void ScrollFocusedIntoView(Word Key, TVuXTreeItem* Target);
  void BringSelectedCellIntoView();
  void ExpandAllAndShow(TVuXTreeItem* Item);
  void RelayEventsToTree();
  void StepColumn(TVuXTreeItem* Item, int Direction, TShiftState Shift);

  TPoint FPressCoord;
  bool FPressed = false;
  int FLastMouseXPos = -1;
  int FLastMouseYPos = -1;
  bool FClicked = false;
  bool FClickNow = false;  // this release is a click: the platform's click event follows
  TVuXTreeItem* FClickItem = nullptr;
  int FClickSection = -2;
  TPoint FClickCoord;
  bool FIgnoreClick2 = false;
  bool FSkipDblClickEvent = false;
  int FEditSect = -1;
  bool FMouseSel = false;
  TMouseFrameRec FMouseFrameRec;
  bool FScrollFirstClick = false;
  std::unique_ptr<TVuKeyboardInput> FInput;
  std::unique_ptr<TSearchTextTimeout> FSearchTimeout;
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
