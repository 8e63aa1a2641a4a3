#pragma once
// TCustomVuXTree: the tree-grid control frame.
//
// Call flow of a change: an operation takes the update lock (SetIsUpdating
// true), changes items, sets FUpdated and the view's invalidation flags, and
// releases the lock; the outermost release runs the deferred work once, in a
// fixed order: line height, horizontal extent, pending sort, visible-row
// count, scroll bars, rows on screen, column auto-size, scroll bars again,
// repaint. Work done inside the deferred work takes the lock again, and its
// inner releases find FProcUpdate set and return.
//
// The frame is a component for now; it becomes the windowed control (with
// header, scroll bars and themed base) as those pieces arrive.

#include "containers/PyxObjectList.h"
#include "header/HeaderTypes.h"
#include "tree/TreeTypes.h"
#include "tree/VuXTreeItems.h"
#include "tree/VuXTreeView.h"
#include "platform/graphics/Colors.h"
#include "platform/controls/Timer.h"
#include "platform/controls/VuHook.h"
#include "platform/core/ScopeEnd.h"

#include <QFont>
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"

class TVuXTreeCell;
class TVuXCustomTreeCell;
class TPyxHTMLRender;
using TVuXOnCellChangeEvent = std::function<void(TObject* Sender, TVuXTreeItem* Item,
                                                 TVuXTreeCell* Cell, TItemChangeMode Mode)>;
using TVuXOnCellDeletionEvent = std::function<void(TObject* Sender, TVuXCustomTreeCell* Cell)>;
class TVuXCellStyle;
using TVuXStyleNeededEvent = std::function<void(TObject* Sender, TVuXTreeItem* Item,
                                                int SectionIndex, TVuXCellStyle* Style)>;
class TStream;
// Application data of an item (Sender = the tree) or of a cell style
// (Sender = the style's item) in the item stream.
using TVuXItemSaveEvent = std::function<void(TObject* Sender, TStream& Stream, TVuXTreeItem* Item)>;
using TVuXCellStyleSaveEvent =
    std::function<void(TObject* Sender, TStream& Stream, TVuXCellStyle* Style)>;
using TVuXTextNeededEvent =
    std::function<void(TObject* Sender, TVuXTreeItem* Item, int SectionIndex, String& Text)>;

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

class TVuXTreeHeaderLock;
class TVuHeaderSection;
class TVuXTreeHeaderModel;
class TVuXHeaderSections;
using TColumnNotifyEvent = std::function<void(TObject* Sender, int SectionIndex)>;
using TVuXHeaderColumnMoveEvent =
    std::function<void(TObject* Sender, TVuHeaderSection* Section, int OldPos, int NewPos)>;

class TCustomVuXTree : public TVuTreeAncestor {
  VU_CLASS(TCustomVuXTree)

 public:
  explicit TCustomVuXTree(TComponent* AOwner) : TCustomVuXTree(AOwner, nullptr, TVuCreating()) {
    EndCreate();
  }
  // Creates the collection for a given item class before the rest.
  TCustomVuXTree(TComponent* AOwner, TVuXTreeItemClass ItemClass)
      : TCustomVuXTree(AOwner, std::move(ItemClass), TVuCreating()) {
    EndCreate();
  }
  ~TCustomVuXTree() override;

  TVuTreeViewAncestor* GetView() const override;
  void EditorAlignmentName(int ColumnIndex, String& Text) override;
  void SetHorizontalLines(bool Value) override;
  void SetVerticalLines(bool Value) override;

  // --- Update lock ---------------------------------------------------------------------
  bool IsUpdating() const { return FUpdateCount > 0 || FProcUpdate; }
  void SetIsUpdating(bool Value);
  int UpdateCount() const { return FUpdateCount; }
  void ResetUpdateCounter();
  // Header lock depth (the header's own lock follows the tree's).
  int HeaderUpdateCount() const;

  // --- Header --------------------------------------------------------------------------------
  TVuXTreeHeaderModel* Header() const { return FHeader; }
  TVuXHeaderSections* HeaderSections() const;
  void SetShowColumns(bool Value);

  // --- Pieces ------------------------------------------------------------------------------
  TVuXTreeItems* Items() const { return FItems.get(); }
  void SetItems(TVuXTreeItems* Value);
  TVuXTreeView* View() const { return FView; }
  const TPyxObjectList& AllList() const {
    EnsureFlatList();
    return FAllList;
  }
  // True while a batch of moves under a lock has left the flat list to be
  // rebuilt by its next reader.
  bool FlatListStale() const { return FFlatStale; }

  // --- Settings the structure depends on -------------------------------------------------
  TVirtualityLevel VirtualityLevel() const { return FVirtualityLevel; }
  void SetVirtualityLevel(TVirtualityLevel Value) { FVirtualityLevel = Value; }
  bool FilteredVisibility() const { return FFilteredVisibility; }
  void SetFilteredVisibility(bool Value);
  TSortModes SortMode() const { return FSortMode; }
  void SetSortMode(TSortModes Value) { FSortMode = Value; }
  int SortSection() const { return FSortSection; }
  void SetSortSection(int Value) { FSortSection = Value; }
  int MainTreeColumn() const { return FMainTreeColumn; }
  bool ShowColumns() const { return FShowColumns; }
  bool MultiSelect() const { return FSelectedList != nullptr; }
  void SetMultiSelect(bool Value);
  bool AlwaysKeepSelection() const { return FAlwaysKeepSelection; }
  void SetAlwaysKeepSelection(bool Value) { FAlwaysKeepSelection = Value; }
  bool AutoExpand() const { return FAutoExpand; }
  void SetAutoExpand(bool Value) { FAutoExpand = Value; }
  bool AutoCollapse() const { return FAutoCollapse; }
  void SetAutoCollapse(bool Value) { FAutoCollapse = Value; }
  bool MoveFocusOnCollapse() const { return FMoveFocusOnCollapse; }
  void SetMoveFocusOnCollapse(bool Value) { FMoveFocusOnCollapse = Value; }
  bool DeselectChildrenOnCollapse() const { return FDeselectChildrenOnCollapse; }
  void SetDeselectChildrenOnCollapse(bool Value) { FDeselectChildrenOnCollapse = Value; }
  bool AdjustMultilineHeight() const { return FAdjustMultilineHeight; }
  bool RowSelect() const { return FRowSelect; }
  // Look settings the items consult; their setters' relayout effects come
  // with the tree's property catalogue.
  struct TItemLook {
    bool ShowButtons = true;
    bool ShowRootButtons = true;
    bool ShowLines = true;
    bool ShowRoot = false;
    bool ShowCheckBoxes = false;
    bool ShowImages = true;
    bool ShowEmptyImages = false;
    bool ShowEmptyImages2 = false;
    bool AutoLineVisibleOnly = false;
    bool HorizontalLines = false;
    bool KeepSelectionWithinLevel = false;
    bool BarStyle = false;
    bool BackgroundIsColorFill = true;
    int ItemIndent = 18;
    TColor BackGroundColor = clWindow;
    TColor TextColor = clWindowText;
  };
  TItemLook& Look() { return FLook; }
  const TItemLook& Look() const { return FLook; }
  // --- HTML texts --------------------------------------------------------------------------
  // The renderer of HTML item and cell texts; the tree owns it, the view uses it.
  TPyxHTMLRender* HTMLRender() const { return FRenderer.get(); }
  TColor LinkColor() const { return FLinkColor; }
  void SetLinkColor(TColor Value);
  TFontStyles LinkStyle() const { return FLinkStyle; }
  void SetLinkStyle(TFontStyles Value);
  // Parses the texts of every HTML item again (after font or link changes).
  void ReRenderAllHTMLItems();

  // --- Image lists (referenced, dropped through free-notification) -----------------------
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value) { SetImageList(FImages, Value, true); }
  TCustomImageList* Images2() const { return FImages2; }
  void SetImages2(TCustomImageList* Value) { SetImageList(FImages2, Value, true); }
  TCustomImageList* AlphaForImages() const { return FAlphaForImages; }
  void SetAlphaForImages(TCustomImageList* Value) { SetImageList(FAlphaForImages, Value, false); }
  TCustomImageList* AlphaForImages2() const { return FAlphaForImages2; }
  void SetAlphaForImages2(TCustomImageList* Value) { SetImageList(FAlphaForImages2, Value, false); }

  // The height a cell's content needs at the given width (the measuring
  // machinery refines this; without it a row is one line high).
  virtual int MeasureCell(TVuXTreeItem* Item, int Column, int Width);
  // Sets every relayout flag for the outermost unlock.
  void SetRelayoutFlags();
  // The main column is auto-sized now, or all columns at the outermost unlock.
  void ColumnResize();
  // Filter hook for one item: lets OnApplyVisFilter decide its Hidden state.
  void ApplyVisFilter(TVuXTreeItem* Item);

  // --- Counters ---------------------------------------------------------------------------------
  // Rows a full scroll would show, as recounted at the last unlock that asked
  // for it; the count itself runs when it is first read after that.
  int TotalVisCount() const;
  int TotalHiddenCount() const { return FTotalHiddenCount; }
  int TotalVarHeightCount() const { return FTotalVarHeightCount; }
  bool Collapsing() const { return FCollapsing; }
  // The parent form is being moved or sized by the user (seen through a hook).
  bool InSizeMove() const { return FInSizeMove; }
  void SetParent(TWinControl* AParent) override;

  // --- Focus and selection ------------------------------------------------------------------
  TVuXTreeItem* ItemFocused() const { return FView->FFocused; }
  void SetItemFocused(TVuXTreeItem* Item) { DoSetFocused(Item, false, false); }
  TVuXTreeItem* Selected() const { return FView->FSelected; }
  void SetSelected(TVuXTreeItem* Item);
  int SelectedCount() const;
  bool FireFocusEvents() const;
  void SetFireFocusEvents(bool Value);
  void DeselectAll(bool Notification);
  // Changes the focus; Forced changes cannot be refused. Returns whether the
  // focus moved.
  bool DoSetFocused(TVuXTreeItem* Item, bool Forced, bool Delayed);
  // Milliseconds a delayed focus change waits before OnItemFocused.
  int ChangeDelay() const { return FChangeDelay; }
  void SetChangeDelay(int Value) { FChangeDelay = Value; }
  // Selects or deselects an item's cells without touching any list or event.
  void SelectItemLow(TVuXTreeItem* Item, bool Select);
  // Adds or removes an item from the multi-selection list.
  void SetItemSelected(TVuXTreeItem* Item, bool Value);

  // --- Whole-tree operations ----------------------------------------------------------------------
  virtual void FullExpand();
  virtual void FullCollapse();
  TVuXTreeItem* TopItem() const;
  void SetTopItem(TVuXTreeItem* Item);
  int TopIndex() const { return FView->TopIndex(); }
  void SetTopIndex(int Value) { FView->SetTopIndex(Value); }
  void EnsureVisible(TVuXTreeItem* Item);
  bool SetByFullName(const String& FullName, QChar Separator, TVuXTreeItem* StartItem);
  void SaveStringsToStream(TStream& Stream);
  bool IsInView(TVuXTreeItem* Item) const { return IndexInView(Item) >= 0; }
  int IndexInView(TVuXTreeItem* Item) const;
  void Assign(TPersistent* Source) override;
  bool IsDestroying() const { return ComponentState().Contains(csDestroying); }

  // --- Events ------------------------------------------------------------------------------------
  TVuXOnItemExpandEvent OnItemCreated;
  TVuXOnItemExpandEvent OnItemDeletion;
  TVuXOnItemExpanding OnItemExpanding;
  TVuXOnItemExpanding OnItemCollapsing;
  TVuXOnItemExpandEvent OnItemExpand;
  TVuXOnItemExpandEvent OnItemCollapse;
  TVuXOnItemChangeEvent OnItemChange;
  TVuXTreeChangingEvent OnChanging;
  TNotifyEvent OnItemFocused;
  TVuXOnItemExpandEvent OnItemSelectedChange;
  TNotifyEvent OnAfterSelectionChange;
  TNotifyEvent OnSortBegin;
  TNotifyEvent OnSortEnd;
  TVuXOnCellChangeEvent OnCellChange;
  TVuXOnCellDeletionEvent OnCellDeletion;
  TVuXTextNeededEvent OnVirtualTextNeeded;
  TVuXTextNeededEvent OnUserCellTextNeeded;
  TVuXStyleNeededEvent OnVirtualStyleNeeded;
  std::function<void(TObject* Sender, TVuXTreeItem* Item, bool& Hidden)> OnApplyVisFilter;
  TVuXTextNeededEvent OnVirtualHintNeeded;
  TNotifyEvent OnCtlClick;
  TNotifyEvent OnCtlDblClick;
  TVuXHeaderColumnMoveEvent OnHeaderColumnMove;
  TColumnNotifyEvent OnHeaderColumnResize;
  TVuXItemSaveEvent OnItemSave;
  TVuXItemSaveEvent OnItemLoad;
  TVuXCellStyleSaveEvent OnCellStyleSave;
  TVuXCellStyleSaveEvent OnCellStyleLoad;

  // --- Trigger operations (do nothing without a handler) ---------------------------------------
  // True when something may watch items or cells go one at a time: a handler
  // for deleted items, cells or selection changes, virtual mode (its cache
  // takes back the items' data), or an edit in progress. Without watchers a
  // clear drops the lists whole. A descendant that overrides one of the
  // deletion or selection triggers overrides this too.
  virtual bool ItemDeletionsWatched() const;
  virtual void TriggerHeaderColumnResizeEvent(int SectionIndex);
  virtual void TriggerItemCreatedEvent(TVuXTreeItem* Item);
  virtual void TriggerItemDeletionEvent(TVuXTreeItem* Item);
  virtual void TriggerItemExpandingEvent(TVuXTreeItem* Item, bool& CanProcess);
  virtual void TriggerItemCollapsingEvent(TVuXTreeItem* Item, bool& CanProcess);
  virtual void TriggerItemExpandEvent(TVuXTreeItem* Item);
  virtual void TriggerItemCollapseEvent(TVuXTreeItem* Item);
  virtual void TriggerItemChangeEvent(TVuXTreeItem* Item, TItemChangeMode Mode);
  virtual void TriggerItemFocusedEvent();
  virtual void TriggerItemSelectedChangeEvent(TVuXTreeItem* Item);
  virtual void TriggerAfterSelectionChangeEvent();
  virtual void TriggerSortBeginEvent();
  virtual void TriggerSortEndEvent();
  virtual void DoChanging(TVuXTreeItem* Item, bool& AllowChange);
  virtual void TriggerCellChangeEvent(TVuXTreeItem* Item, TVuXTreeCell* Cell, TItemChangeMode Mode);
  virtual void TriggerCellDeletionEvent(TVuXCustomTreeCell* Cell);
  virtual void TriggerVirtualTextNeeded(TVuXTreeItem* Item, int SectionIndex, String& Text);
  virtual void TriggerUserCellTextNeeded(TVuXTreeItem* Item, int SectionIndex, String& Text);
  virtual void TriggerVirtualStyleNeeded(TVuXTreeItem* Item, int SectionIndex, TVuXCellStyle* Style);
  virtual void TriggerCtlClick(TObject* Sender);
  virtual void TriggerCtlDblClick(TObject* Sender);
  virtual void TriggerItemSaveEvent(TStream& Stream, TVuXTreeItem* Item);
  virtual void TriggerItemLoadEvent(TStream& Stream, TVuXTreeItem* Item);
  virtual void TriggerCellStyleSaveEvent(TVuXTreeItem* Item, TStream& Stream, TVuXCellStyle* Style);
  virtual void TriggerCellStyleLoadEvent(TVuXTreeItem* Item, TStream& Stream, TVuXCellStyle* Style);

  // The tree-level cell style, the end of every style cascade.
  TVuXCellStyle* Style() const { return FCellStyle.get(); }
  // Column auto-size: while locked only flags it for the deferred work.
  virtual void AutoSizeColumn(int Index);
  virtual void AutoSizeAllColumns();

  // --- Columns as the cells see them (the header supplies the real ones) ---------------------
  virtual int SectionCount() const;
  virtual int SectionWidth(int Index) const;
  virtual bool SectionVisible(int Index) const;
  virtual int SectionLeft(int Index) const;
  virtual bool SectionDrawsPicture(int Index) const;
  // Width available to cells when there are no sections.
  virtual int CellAreaWidth() const { return FCellAreaWidth; }
  void SetCellAreaWidth(int Value) { FCellAreaWidth = Value; }
  int FixedTopRowNum() const { return FFixedTopRowNum; }
  void SetFixedTopRowNum(int Value) { FFixedTopRowNum = Value; }
  int FixedColNum() const { return FFixedColNum; }
  void SetFixedColNum(int Value) { FFixedColNum = Value; }
  int LineHeight() const { return FLineHeight; }
  // Ignored while AutoLineHeight; 0 stores DefaultLineHeight.
  void SetLineHeight(int Value);
  bool AutoLineHeight() const { return FAutoLineHeight; }
  void SetAutoLineHeight(bool Value);
  // The row height the settings and the tree's font call for.
  virtual int DefaultLineHeight();
  // --- Pictures (VuXTreePictures.cpp): copies the tree owns, made on first read ----------
  // Expand buttons drawn from the pictures instead of the theme.
  bool CustomPlusMinus() const { return FCustomPlusMinus; }
  void SetCustomPlusMinus(bool Value);
  TBitmap* PlusPicture() const;
  void SetPlusPicture(TBitmap* Value);
  TBitmap* MinusPicture() const;
  void SetMinusPicture(TBitmap* Value);
  TBitmap* LeafPicture() const;
  void SetLeafPicture(TBitmap* Value);
  // Check boxes and radio buttons drawn from strips of six states.
  bool CustomCheckboxes() const { return FCustomCheckboxes; }
  void SetCustomCheckboxes(bool Value);
  TBitmap* CheckBoxGlyph() const;
  void SetCheckBoxGlyph(TBitmap* Value);
  TBitmap* RadioButtonGlyph() const;
  void SetRadioButtonGlyph(TBitmap* Value);
  TBitmap* Background() const;
  void SetBackground(TBitmap* Value);
  TPyxBackgroundType BackgroundType() const { return FBackgroundType; }
  void SetBackgroundType(TPyxBackgroundType Value);

  // Columns laid out from the right; the header takes it as its order.
  bool RightAlignedView() const { return FRightAlignedView; }
  void SetRightAlignedView(bool Value);
  // What a double click on an item does.
  TVuDblClickMode DblClickMode() const { return FDblClickMode; }
  void SetDblClickMode(TVuDblClickMode Value) { FDblClickMode = Value; }
  // Whether the view scrolls while a scroll bar's thumb is dragged.
  bool HorzScrollTracking() const { return FHorzScrollTracking; }
  void SetHorzScrollTracking(bool Value) { FHorzScrollTracking = Value; }
  bool VertScrollTracking() const { return FVertScrollTracking; }
  void SetVertScrollTracking(bool Value) { FVertScrollTracking = Value; }
  // True: a column is drawn by the owner when its section says so; False:
  // when a cell's text equals the owner-draw mask.
  bool OwnerDrawByColumn() const { return FOwnerDrawByColumn; }
  void SetOwnerDrawByColumn(bool Value) { FOwnerDrawByColumn = Value; }
  bool AutoResizeColumns() const { return FAutoResizeColumns; }
  void SetAutoResizeColumns(bool Value) { FAutoResizeColumns = Value; }
  bool ColumnSizeUpdate() const { return FColumnSizeUpdate; }
  void SetColumnSizeUpdate(bool Value) { FColumnSizeUpdate = Value; }
  void SetUpdated() { FUpdated = true; }
  // Selects an item the way the view's selection routine does.
  void SelectItemThroughView(TVuXTreeItem* Item);
  // A sort now, or at the outermost unlock when locked.
  void RequestSort();
  // Sorts the children lists (the sorting machinery fills this in).
  virtual void Sort(bool Recursive);
  // Recounts TotalVisCount over the flat list, skipping collapsed branches.
  void CountVisibleRows();
  // Empty when the structure is consistent, else what is wrong.
  String CheckInvariants() const;

 protected:
  // Older stored forms used other names for some settings: they are read
  // and converted (or dropped), never written.
  void DefineProperties(TFiler* Filer) override;
  // After a stored form is read: the settings that depend on each other are
  // applied in one pass under the lock.
  void Loaded() override;
  // The font goes into the tree's style and the measurements that use it.
  void CMFontChanged(TMessage& Message) override;

  TCustomVuXTree(TComponent* AOwner, TVuXTreeItemClass ItemClass, TVuCreating);
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The deferred work's steps, called in this order at the outermost unlock.
  virtual void DeferredLineHeight();
  virtual void DeferredSort();
  virtual void DeferredCountRows();
  virtual void UpdateScrollBars() {}
  virtual void DeferredRowsOnScreen();
  virtual void DeferredColumnSizes();
  virtual void DeferredRepaint();
  virtual TVuXTreeItems* CreateItems();
  virtual TVuXTreeView* CreateView();
  // Auto-size of the main column after expanding or collapsing.
  virtual void AutoSizeMainColumn() {}

 private:
  friend class TVuXTreeItems;
  friend class TVuXTreeItem;

  void RunDeferredWork();
  // Swaps one image list reference: free-notification and change link move
  // to the new list; image lists (not the alpha lists) also change the line
  // height and the main column's width.
  void SetImageList(TCustomImageList*& Field, TCustomImageList* Value, bool AffectsLayout);
  void ImageListChanged();
  void SortOnAdd(TVuXTreeItem* Item);
  // Header to tree (VuXTreeColumns.cpp): every item keeps one cell per section.
  void BindHeader();
  void HeaderSectionCreated(TVuHeaderSection* Section);
  void HeaderSectionDeleted();
  void HeaderSectionMoved(TVuHeaderSection* Section, int OldPos, int NewPos);
  void HeaderSectionResized(TVuHeaderSection* Section);
  void HeaderSectionShownOrHidden();
  void HeaderSectionChanged(TVuHeaderSection* Section, TSectionChangeMode Change);
  // Multi-line rows measure their height again on next use (all of them, or
  // only those on screen).
  void InvalidateMultilineHeights(bool OnScreenOnly);
  void NormalizeCells();
  void ReshapeUnmadeRow(TVuXTreeItem* Item);

  // Flat-list edits go through these so the remembered positions stay close.
  void FlatInsert(int Position, TVuXTreeItem* Item);
  void FlatAppend(TVuXTreeItem* Item);
  // Takes Item out of the flat list; nothing to do while the list is stale.
  void FlatRemove(const TVuXTreeItem* Item);
  void FlatMoveRange(int CurStart, int CurEnd, int NewStart);
  int FlatIndexOf(const TVuXTreeItem* Item) const;
  // Moving a branch shifts every entry between its old and new place. Under a
  // caller's lock, once a run of moves has shifted many times the list's
  // length, the list is left stale instead: further structural changes only
  // relink children lists, and the first reader (at the latest the end of the
  // outermost lock) rebuilds the list in one walk of the tree.
  void EnsureFlatList() const {
    if (FFlatStale) RebuildFlatList();
  }
  void RebuildFlatList() const;
  // Counts a move of Distance entries; true when the list goes stale instead.
  bool LeaveFlatListStale(int Distance);
  // Visible-row numbering, rebuilt when any lock was taken since.
  void EnsureVisRows() const;
  int VisRowOf(const TVuXTreeItem* Item) const;
  TVuXTreeItem* ItemAtVisRow(int Row) const;

  // Owned as a component (freed with the tree, after the items).
  TVuXTreeHeaderModel* FHeader = nullptr;
  std::unique_ptr<TVuXCellStyle> FCellStyle;
  std::unique_ptr<TPyxHTMLRender> FRenderer;
  TColor FLinkColor = clBlue;
  TFontStyles FLinkStyle{fsUnderline};
  TCustomImageList* FImages = nullptr;
  TCustomImageList* FImages2 = nullptr;
  TCustomImageList* FAlphaForImages = nullptr;
  TCustomImageList* FAlphaForImages2 = nullptr;
  std::unique_ptr<TChangeLink> FImageChangeLink;
  std::unique_ptr<TChangeLink> FAImageChangeLink;
  // Watches the parent form's messages for the start and end of a
  // move-or-size loop.
  std::unique_ptr<TVuHook> FHook;
  TTimer* FDelayTimer = nullptr;  // owned as a component
  TVuXTreeItem* FDelayedItem = nullptr;
  int FChangeDelay = 500;
  bool FInSizeMove = false;
  std::unique_ptr<TVuXTreeItems> FItems;
  TVuXTreeView* FView = nullptr;  // a child window the tree owns as a component
  // Mutable: a stale list is rebuilt by its first reader, const or not.
  mutable TPyxObjectList FAllList;
  mutable bool FFlatStale = false;
  long long FMovedSlotsInLock = 0;
  std::unique_ptr<TPyxObjectList> FSelectedList;

  // Counts lock acquisitions; the visible-row cache is valid for one value.
  unsigned FChangeStamp = 1;
  mutable unsigned FVisStamp = 0;
  mutable std::vector<int> FVisRowOfAbs;  // -1 when not on a visible row
  mutable std::vector<int> FAbsOfVisRow;

  int FUpdateCount = 0;
  bool FProcUpdate = false;
  bool FUpdated = false;
  bool FSortRequired = false;
  bool FColumnSizeUpdate = false;
  int FInSorting = 0;
  int FFireFocusEvents = 0;
  mutable int FTotalVisCount = 0;
  mutable bool FTotalVisCountDue = false;
  int FTotalHiddenCount = 0;
  int FTotalVarHeightCount = 0;
  bool FCollapsing = false;

  TVirtualityLevel FVirtualityLevel = vlNone;
  bool FFilteredVisibility = false;
  TSortModes FSortMode = smNone;
  int FSortSection = 0;
  int FMainTreeColumn = 0;
  // The last font measured for the line height, and its text height.
  QFont FMeasuredFont;
  int FMeasuredFontHeight = -1;
  bool FShowColumns = false;
  bool FAlwaysKeepSelection = true;
  bool FAutoExpand = false;
  bool FAutoCollapse = false;
  bool FMoveFocusOnCollapse = true;
  bool FDeselectChildrenOnCollapse = false;
  bool FAdjustMultilineHeight = true;
  bool FRowSelect = true;
  int FFixedTopRowNum = 0;
  int FFixedColNum = 1;
  // The cell area is the default control width until the tree is arranged.
  int FLineHeight = 18;
  bool FAutoLineHeight = true;
  bool FAutoResizeColumns = false;
  bool FOwnerDrawByColumn = true;
  bool FRightAlignedView = false;
  bool FCustomPlusMinus = false;
  bool FCustomCheckboxes = false;
  TPyxBackgroundType FBackgroundType = bgtColorFill;
  // Made on first read; each change goes to the handler of its kind.
  mutable std::unique_ptr<TBitmap> FPlusPicture, FMinusPicture, FLeafPicture;
  mutable std::unique_ptr<TBitmap> FCheckBoxGlyph, FRadioButtonGlyph, FBackground;
  TBitmap* MadePicture(std::unique_ptr<TBitmap>& Slot, void (TCustomVuXTree::*Changed)()) const;
  void CopyPicture(TBitmap* Target, TBitmap* Value);
  // A glyph copied (nil: custom check boxes off), then the boxes repainted.
  void SetGlyph(TBitmap* Glyph, TBitmap* Value);
  void RepaintCheckBoxes();
  // The font's size, styles and name into the tree's style.
  void FontIntoStyle();
  void ButtonPictureChanged();
  void GlyphChanged();
  void BackgroundChanged();
  // Line height again from the current settings (with AutoLineHeight).
  void RemeasureLineHeight();
  TVuDblClickMode FDblClickMode = dcmExpand;
  bool FHorzScrollTracking = false;
  bool FVertScrollTracking = false;
  int FCellAreaWidth = 200;
  TItemLook FLook;
};

// The published form of the tree.
class TVuXTree : public TCustomVuXTree {
  VU_CLASS(TVuXTree)

 public:
  explicit TVuXTree(TComponent* AOwner) : TVuXTree(AOwner, nullptr, TVuCreating()) { EndCreate(); }
  TVuXTree(TComponent* AOwner, TVuXTreeItemClass ItemClass)
      : TVuXTree(AOwner, std::move(ItemClass), TVuCreating()) {
    EndCreate();
  }

 protected:
  TVuXTree(TComponent* AOwner, TVuXTreeItemClass ItemClass, TVuCreating C)
      : TCustomVuXTree(AOwner, std::move(ItemClass), C) {}
};

// Holds the tree's update lock for a scope, releasing it on every path.
// When an exception is already unwinding, a failure of the deferred work is
// dropped so that the first exception reaches the caller.
class TVuXTreeLock {
 public:
  explicit TVuXTreeLock(TCustomVuXTree* Tree) : FTree(Tree) {
    if (FTree) FTree->SetIsUpdating(true);
  }
  ~TVuXTreeLock() noexcept(false) {
    if (FTree) EndOfScope([this] { FTree->SetIsUpdating(false); });
  }
  TVuXTreeLock(const TVuXTreeLock&) = delete;
  TVuXTreeLock& operator=(const TVuXTreeLock&) = delete;

 private:
  TCustomVuXTree* FTree;
};
