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
#include "controls/VuScrollBar.h"
#include "header/HeaderTypes.h"
#include "tree/TreeEvents.h"
#include "tree/TreeTypes.h"
#include "tree/VuXTreeItems.h"
#include "tree/VuXTreeSettings.h"
#include "tree/VuXTreeView.h"
#include "platform/graphics/Colors.h"
#include "platform/controls/Timer.h"
#include "platform/controls/VuHook.h"
#include "platform/core/ScopeEnd.h"

#include <QFont>
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"

class TPyxHTMLRender;
class TPyxHTMLData;
class TTextMeasurer;
class TVuXCellStyleAncestor;
class TVuXTreeHeader;
class TVuXTreeScrollBar;
class TVuXTreeHeaderModel;
class TVuXHeaderSections;
class TVuIniFile;
class TStream;

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

// What a scroll bar of the tree shows.
struct TScrollBarState {
  int Min = 0;
  int Max = 0;
  int Page = 1;
  int Position = 0;
  bool Visible = false;
  bool Enabled = true;
};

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

  // --- Plain settings (VuXTreeSettings.h) ---------------------------------------------------
  VU_XTREE_SETTINGS(VU_XTREE_SETTING_ACCESSORS)

  // --- Header and columns (VuXTreeHeaderSettings.cpp) --------------------------------------------
  // The header control; its model holds the sections and rows.
  TVuXTreeHeader* Header() const { return FHeader; }
  TVuXTreeHeaderModel* HeaderModel() const;
  TVuXHeaderSections* HeaderSections() const;
  // Copies the given sections; the gutter keeps the tree's gutter width.
  void SetHeaderSections(TVuXHeaderSections* Value);
  bool ShowColumns() const { return FShowColumns; }
  void SetShowColumns(bool Value);
  int MainTreeColumn() const { return FMainTreeColumn; }
  void SetMainTreeColumn(int Value);
  int DefaultSectionWidth() const;
  void SetDefaultSectionWidth(int Value);
  int HeaderRowCount() const;
  void SetHeaderRowCount(int Value);
  int HeaderHeight() const;
  void SetHeaderHeight(int Value);
  bool LockHeaderHeight() const;
  void SetLockHeaderHeight(bool Value);
  TColor HeaderColor() const;
  void SetHeaderColor(TColor Value);
  TFont* HeaderFont() const { return FHeaderFont.get(); }
  void SetHeaderFont(TFont* Value);
  bool HeaderUseTreeFont() const { return FHeaderUseTreeFont; }
  void SetHeaderUseTreeFont(bool Value);
  bool HeaderHotTrack() const;
  void SetHeaderHotTrack(bool Value);
  TCustomImageList* HeaderImages() const;
  void SetHeaderImages(TCustomImageList* Value);
  TCustomImageList* AlphaForHeaderImages() const;
  void SetAlphaForHeaderImages(TCustomImageList* Value);
  bool HeaderFlat() const;
  void SetHeaderFlat(bool Value);
  bool HeaderWrapCaptions() const;
  void SetHeaderWrapCaptions(bool Value);
  bool HeaderInvertSortArrows() const;
  void SetHeaderInvertSortArrows(bool Value);
  TColor HeaderFilterColor() const;
  void SetHeaderFilterColor(TColor Value);
  TColor HeaderActiveFilterColor() const;
  void SetHeaderActiveFilterColor(TColor Value);
  TComponent* HeaderPopupMenu() const;
  void SetHeaderPopupMenu(TComponent* Value);
  bool DraggableSections() const;
  void SetDraggableSections(bool Value);
  bool MoveColumnOnDrag() const;
  void SetMoveColumnOnDrag(bool Value);
  bool StickyHeaderSections() const;
  void SetStickyHeaderSections(bool Value);
  // Locked columns counted with the gutter.
  int FixedColNum() const;
  void SetFixedColNum(int Value);
  int GutterWidth() const;
  void SetGutterWidth(int Value);
  String GutterText() const;
  void SetGutterText(const String& Value);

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

  // --- Settings with rules of their own (VuXTreeProperties.cpp) -----------------------------------
  TVirtualityLevel VirtualityLevel() const { return FVirtualityLevel; }
  void SetVirtualityLevel(TVirtualityLevel Value) { FVirtualityLevel = Value; }
  bool FilteredVisibility() const { return FFilteredVisibility; }
  void SetFilteredVisibility(bool Value);
  bool MultiSelect() const { return FSelectedList != nullptr; }
  void SetMultiSelect(bool Value);
  bool AdjustMultilineHeight() const { return FAdjustMultilineHeight; }
  void SetAdjustMultilineHeight(bool Value);
  bool AutoLineVisibleOnly() const { return FAutoLineVisibleOnly; }
  void SetAutoLineVisibleOnly(bool Value);
  bool RowSelect() const { return FRowSelect; }
  void SetRowSelect(bool Value);
  bool BarStyle() const { return FBarStyle; }
  void SetBarStyle(bool Value);
  TColor TextColor() const { return FTextColor; }
  void SetTextColor(TColor Value);
  bool RightAlignedText() const { return FRightAlignedText; }
  void SetRightAlignedText(bool Value);
  // The tree-level style; setting assigns into it.
  void SetStyle(TVuXCellStyle* Value);
  int CheckBoxSize() const;
  void SetCheckBoxSize(int Value);
  // The written size, which is stored with a form (the read size may come
  // from the glyph or the theme).
  int StoredCheckBoxSize() const { return FCheckBoxSize; }
  int GradientSteps() const { return FGradientSteps; }
  void SetGradientSteps(int Value);
  int HighlightAlphaLevel() const { return FHighlightAlphaLevel; }
  void SetHighlightAlphaLevel(int Value);
  bool DoInplaceEdit() const { return FDoInplaceEdit; }
  virtual void SetDoInplaceEdit(bool Value) { FDoInplaceEdit = Value; }
  TScrollStyle ForcedScrollBars() const { return FForcedScrollBars; }
  void SetForcedScrollBars(TScrollStyle Value);
  TVuDragType DragType() const { return FDragType; }
  void SetDragType(TVuDragType Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  bool DoubleBuffered() const { return FDoubleBuffered; }
  void SetDoubleBuffered(bool Value);
  TPyxVerticalAlign PlusPosition() const { return FPlusPosition; }
  void SetPlusPosition(TPyxVerticalAlign Value);
  TVuIniFile* Storage() const { return FStorage; }
  void SetStorage(TVuIniFile* Value);
  QChar PathSeparator() const { return FPathSeparator; }
  void SetPathSeparator(QChar Value) { FPathSeparator = Value; }
  // The tree's hint; the view shows the real hint text kept here.
  void SetTreeHint(const String& Value);
  const String& RealHint() const { return FRealHint; }
  // The cursor over items is the view's.
  TCursor TreeCursor() const;
  void SetTreeCursor(TCursor Value);
  TCursor TreeDragCursor() const;
  void SetTreeDragCursor(TCursor Value);
  // Whether the view has the keyboard focus (set on enter, cleared on exit).
  bool ViewFocused() const;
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

  // --- Measuring and column auto-size (VuXTreeMeasure.cpp) ---------------------------------------
  // The room a cell needs; Column -1 is the main text, MaxWidth 0 no limit.
  virtual void MeasureCell(TVuXTreeItem* Item, int ColumnNum, int MaxWidth, TPoint& Size);
  // The content part; true when it was measured as text (a gap goes before it).
  virtual bool MeasureCellText(TVuXTreeItem* Item, int ColumnNum, int MaxWidth, TPoint& Size);
  // The widest MeasureCell of a column over the items.
  virtual int MeasureColumnWidth(int ColumnNum, bool VisibleOnly);
  // The height a cell needs at a width (MeasureCell's Y).
  int MeasureCellHeight(TVuXTreeItem* Item, int ColumnNum, int MaxWidth);
  virtual void AutoSizeColumnEx(int SectionIndex, bool VisibleOnly);
  virtual void AutoSizeAllColumnsEx(bool VisibleOnly);
  // The section whose cells are column ColumnNum (by Index; nil when none).
  TVuHeaderSection* SectionOfColumn(int ColumnNum) const;
  // An item's image indexes as painting and measuring use them: -1 asks the
  // application (OnCellPicDraw for a column, OnItemPicDraw, OnItemPicDraw2).
  virtual int ItemImageIndex(TVuXTreeItem* Item, int Column, int Index);
  virtual int ItemImageIndex2(TVuXTreeItem* Item, int Index);
  // Whether an item shows its state images (focused, selected or open).
  bool ShowsStateImage(const TVuXTreeItem* Item) const;
  // Top-level items get a full indent column for lines or buttons.
  bool RootMarksShown() const;
  // Whether a cell is drawn (and measured) by the application.
  bool OwnerDrawsCell(TVuHeaderSection* Section, const String& Text,
                      const TVuXCellStyleAncestor* Style) const;
  // Text measuring with the fonts of the cells; sizes are cached per font.
  TTextMeasurer* Measurer() const;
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
  // A press that collapsed an item has been released.
  void ResetCollapsing() { FCollapsing = false; }
  // Whether a drag may start on Item (OnCanDrag).
  bool CanDragItem(TVuXTreeItem* Item) {
    bool can = true;
    if (OnCanDrag) OnCanDrag(this, Item, can);
    return can;
  }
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
  // Deselects every item but Keep (which stays selected and listed), each told.
  void DeselectOthers(TVuXTreeItem* Keep);
  // Changes the focus; Forced changes cannot be refused. Returns whether the
  // focus moved.
  bool DoSetFocused(TVuXTreeItem* Item, bool Forced, bool Delayed);
  // Selects or deselects an item's cells without touching any list or event.
  void SelectItemLow(TVuXTreeItem* Item, bool Select);
  // Adds or removes an item from the multi-selection list.
  void SetItemSelected(TVuXTreeItem* Item, bool Value);
  // An item's Selected in a multi-selection, without its repaint (the caller
  // repaints once): level rule, cells, list, view's selected item, event.
  // Returns whether it changed.
  bool ChangeListedSelection(TVuXTreeItem* Item, bool Value);
  // The view's select operation: single selection follows the item; in a
  // multi-selection the item toggles (VuXTreeSelection.cpp).
  void DoSelectItem(TVuXTreeItem* Item);
  TVuXTreeItem* GetNextSelected(TVuXTreeItem* Prev) const;
  void AllSelected(TPyxObjectList* SelectedItems) const;
  void AllSelectedEx(TPyxObjectList* SelectedItems, bool Order) const;
  void SelectAll(bool ASelectWithCells);
  void SelectAllEx(bool IncludeHidden);
  void InvertSelection();
  void InvertSelectionEx(bool IncludeHidden);
  void DeselectAllEx(bool IncludeHidden);
  void SelectRange(TVuXTreeItem* From, TVuXTreeItem* To);
  void SelectRange2(TVuXTreeItem* From, TVuXTreeItem* To, bool SelectDisabled, bool SelectCollapsedChildren);
  void SelectRangeEx(TVuXTreeItem* From, TVuXTreeItem* To, bool IncludeHidden);
  void SelectRangeEx2(TVuXTreeItem* From, TVuXTreeItem* To, bool IncludeHidden, bool SelectDisabled,
                      bool SelectCollapsedChildren);
  void SelectRange3(TVuXTreeItem* From, TVuXTreeItem* To, int StartCol, int EndCol, bool SelectDisabled,
                    bool SelectCollapsedChildren, bool Selected);
  void SelectRangeEx3(TVuXTreeItem* From, TVuXTreeItem* To, int StartCol, int EndCol, bool IncludeHidden,
                      bool SelectDisabled, bool SelectCollapsedChildren, bool Selected);
  // The walks behind the range operations.
  void SelectItemRange(TVuXTreeItem* From, TVuXTreeItem* To, bool SkipHidden, bool SelectDisabled,
                       bool SelectCollapsedChildren);
  void SelectCellRange(TVuXTreeItem* From, TVuXTreeItem* To, int StartCol, int EndCol, bool SkipHidden,
                       bool SelectDisabled, bool SelectCollapsedChildren, bool Selected);
  int MultiSelectLevel() const { return FMultiSelectLevel; }
  void SetMultiSelectLevel(int Value);
  int SelectColumn() const { return FSelectColumn; }
  void SetSelectColumn(int Value);
  // Whether an item takes part in gestures: enabled, or IgnoreEnabled on.
  bool ItemUsable(const TVuXTreeItem* Item) const;

  // --- Whole-tree operations ----------------------------------------------------------------------
  virtual void FullExpand();
  virtual void FullCollapse();
  TVuXTreeItem* TopItem() const;
  void SetTopItem(TVuXTreeItem* Item);
  int TopIndex() const { return FView->TopIndex(); }
  void SetTopIndex(int Value) { FView->SetTopIndexClamped(Value); }
  // Index of the last scrolled row on screen.
  int BottomIndex() const { return FView->BottomIndex(); }
  int LeftPosition() const { return FView->LeftPosition(); }
  void SetLeftPosition(int Value) { FView->SetLeftPositionClamped(Value); }
  // Rows that fit the view whole.
  int VisibleRowCount() const { return FView->VisibleRowCount(); }
  // The row rectangle of a row on screen, in tree coordinates.
  TRect GetItemRect(int ItemIndex) const;
  // Hit tests in tree coordinates.
  TVuXTreeItem* GetItemAtY(int Y) const;
  TVuXTreeItem* GetItemAt(int X, int Y, TSTItemPart& ItemPart, int& HitColumn) const;
  TVuXTreeItem* GetNodeAt(int X, int Y) const { return GetItemAtY(Y); }
  // Scrolls an item into view (expanding its parents with Expande).
  void EnsureVisible(TVuXTreeItem* Item) { EnsureVisibleEx(Item, true); }
  void EnsureVisibleEx(TVuXTreeItem* Item, bool Expande);
  void EnsureVisibleBottom(TVuXTreeItem* Item) { EnsureVisibleBottomEx(Item, true); }
  void EnsureVisibleBottomEx(TVuXTreeItem* Item, bool Expande);
  // The hot-tracked item, the view's.
  TVuXTreeItem* TrackItem() const { return FView->FTrackItem; }
  // The prepared HTML of an item's text in a column (-1: its main text).
  TPyxHTMLData* HTMLDataOf(TVuXTreeItem* Item, int Column) const;
  // A main column past the sections becomes 0 (painting asks for it).
  void ResetMainTreeColumn() { FMainTreeColumn = 0; }
  // The view moved: the scroll bars follow and OnScroll fires.
  void VertPositionChanged();
  void HorzPositionChanged();
  void HeaderLeftPositionChanged(int Value);
  virtual void TriggerScrollEvent(TScrollBarKind Kind, int ScrollCode);
  // Recomputes both scroll bars and places the pieces again until stable.
  virtual void UpdateScrollBars();
  // Places header, view and scroll bars.
  virtual void AlignPieces();
  // What each scroll bar shows, as the last update computed it.
  const TScrollBarState& ScrollBarState(TScrollBarKind Kind) const;
  bool HorzScrollBarVisible() const { return FHorzBar.Visible; }
  bool VertScrollBarVisible() const { return FVertBar.Visible; }
  // The pack's own bars (shown while UseCustomScrollBars is on) and their looks.
  TVuXTreeScrollBar* HScrollBar() const { return FHScrollBar; }
  TVuXTreeScrollBar* VScrollBar() const { return FVScrollBar; }
  TVuScrollBarStyles* HorzScrollBarStyles() const { return FHorzScrollBarStyles.get(); }
  TVuScrollBarStyles* VertScrollBarStyles() const { return FVertScrollBarStyles.get(); }
  void SetHorzScrollBarStyles(TVuScrollBarStyles* Value);
  void SetVertScrollBarStyles(TVuScrollBarStyles* Value);
  // A bar being destroyed by someone else: the tree stops using it.
  void ScrollBarGone(TVuXTreeScrollBar* Bar);
  // The vertical bar's track hint: the application first, then the row's text.
  void VertScrollHint(int TrackPosition, String& Hint);
  // A header section's lookup text: OnHeaderLookup, then with AutoLookup the
  // first item whose text in that column starts with it takes the focus.
  void HeaderLookup(TVuHeaderSection* Section, String& Text);
  TVuXTreeItem* LookupItem(TVuHeaderSection* Section, const String& Text);
  bool SetByFullName(const String& FullName, QChar Separator, TVuXTreeItem* StartItem);
  void SaveStringsToStream(TStream& Stream);
  bool IsInView(TVuXTreeItem* Item) const { return IndexInView(Item) >= 0; }
  int IndexInView(TVuXTreeItem* Item) const;
  // Takes every plain setting of the table from Source at once (a copy made
  // to print or export a tree looks like it); rows and columns are laid out again.
  void CopySettings(const TCustomVuXTree* Source);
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
  TVuXApplyVisFilterEvent OnApplyVisFilter;
  TVuXVirtualHintNeededEvent OnVirtualHintNeeded;
  TColumnNotifyEvent OnHeaderSectionFilterCall;
  TVuXItemCheckStateChangingEvent OnItemCheckStateChanging;
  TVuXOnItemExpandEvent OnItemChecked;
  TVuXOnCompareItems OnCompareItems;
  TVuXOnItemDrawEvent OnItemDraw;
  TVuXOnCellDrawEvent OnCellDraw;
  TVuXOnItemExpandEvent OnItemPreDraw;
  TVuXTreeItemPostDrawEvent OnItemPostDraw;
  TVuXOnPicDrawEvent OnItemPicDraw;
  TVuXOnPicDrawEvent OnItemPicDraw2;
  TVuXOnCellPicDrawEvent OnCellPicDraw;
  TVuXMeasureItemPartEvent OnMeasureItemPart;
  TVuXHotTrackEvent OnHotTrack;
  TVuXScrollEvent OnScroll;
  TVuScrollDrawPartEvent OnVertScrollDrawPart, OnHorzScrollDrawPart;
  TVuScrollHintNeededEvent OnVertScrollHintNeeded, OnHorzScrollHintNeeded;
  TVuXOnShowHintEvent OnShowLineHint;
  TVuXTryEditEvent OnTryEdit;
  TVuXOnEndEditEvent OnEndEditItem;
  TColumnNotifyEvent OnHeaderColumnClick;
  TVuXSectionRedrawEvent OnHeaderColumnDraw;
  TVuHeaderLookupEvent OnHeaderLookup;
  TVuHeaderLookupDoneEvent OnHeaderLookupDone;
  TNotifyEvent OnHeaderResize;
  TVuXHeaderSectionEvent OnHeaderSectionExpand;
  TVuXHeaderSectionEvent OnHeaderSectionCollapse;
  TColumnNotifyEvent OnHeaderSectionAutoSize;
  TMeasureSectionEvent OnHeaderSectionMeasure;
  TVuXHeaderSectionCellEvent OnHeaderSectionCellClick;
  TMouseEvent OnHeaderMouseDown;
  TVuXTreeItemDragTargetEvent OnDragTargetChange;
  TVuXCanDragEvent OnCanDrag;
  TVuHTMLImageNeededEvent OnHTMLImageNeeded;
  TVuHTMLLinkClickEvent OnLinkClick;
  TVuHTMLLinkOverEvent OnLinkOver;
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
  // The text an item is found by when typing: a column's or the main text,
  // HTML as it reads on screen.
  virtual String GetSearchText(TVuXTreeItem* Item);

  // The tree-level cell style, the end of every style cascade.
  TVuXCellStyle* Style() const { return FCellStyle.get(); }
  // Column auto-size: while locked only flags it for the deferred work.
  virtual void AutoSizeColumn(int SectionIndex);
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
  // Rows pinned at the top and bottom of the view.
  int FixedTopRowNum() const { return FFixedTopRowNum; }
  void SetFixedTopRowNum(int Value);
  int FixedBottomRowNum() const { return FFixedBottomRowNum; }
  void SetFixedBottomRowNum(int Value);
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
  bool AutoResizeColumns() const { return FAutoResizeColumns; }
  void SetAutoResizeColumns(bool Value) { FAutoResizeColumns = Value; }
  bool ColumnSizeUpdate() const { return FColumnSizeUpdate; }
  void SetColumnSizeUpdate(bool Value) { FColumnSizeUpdate = Value; }
  void SetUpdated() { FUpdated = true; }
  // Whether something changed that the outermost unlock must serve.
  bool Updated() const { return FUpdated; }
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
  // Predicates the settings table names as conditions of their effects.
  bool ShowsImageList() const { return ShowImages() && FImages; }
  bool UnfocusedWithWindow() const { return !ViewFocused() && HandleAllocated(); }
  bool DropMarkInColor() const;
  // Carries out what a changed setting asks for; Store writes the value.
  void ApplySettingEffects(unsigned Effects, const std::function<void()>& Store);
  template <typename V, typename W>
  void StoreSetting(V& Field, W Value, unsigned Effects, bool (TCustomVuXTree::*When)() const) {
    if (Field == Value) return;
    if (When && !(this->*When)()) Field = Value;
    else ApplySettingEffects(Effects, [&] { Field = Value; });
  }
  // The deferred work's steps, called in this order at the outermost unlock.
  virtual void DeferredLineHeight();
  virtual void DeferredSort();
  virtual void DeferredCountRows();
  void Resize() override;
  void CreateWindowDone() override;
  void DoEnter() override;
  void DoExit() override;
  void WMSetFocus(TMessage& Message) override;
  virtual void DeferredRowsOnScreen();
  virtual void DeferredColumnSizes();
  virtual void DeferredRepaint();
  virtual TVuXTreeItems* CreateItems();
  virtual TVuXTreeView* CreateView();
  // Auto-size of the main column after expanding or collapsing.
  virtual void AutoSizeMainColumn();

 private:
  friend class TVuXTreeItems;
  friend class TVuXTreeItem;
  friend class TVuXTreeLayout;
  friend class TVuXTreeView;

  void RunDeferredWork();
  // Swaps one image list reference: free-notification and change link move
  // to the new list; image lists (not the alpha lists) also change the line
  // height and the main column's width.
  void SetImageList(TCustomImageList*& Field, TCustomImageList* Value, bool AffectsLayout);
  void ImageListChanged();
  void SortOnAdd(TVuXTreeItem* Item);
  // Header to tree (VuXTreeColumns.cpp): every item keeps one cell per section.
  void BindHeader();
  // Makes the two custom bars and their style sets.
  void MakeScrollBars();
  // One placing of header, view and bars (AlignPieces repeats it while needed).
  void PlacePieces();
  // The header shows the tree's font or its own.
  void ApplyHeaderFont();
  void HeaderSectionCreated(TVuHeaderSection* Section);
  void HeaderSectionDeleted();
  void HeaderSectionMoved(TVuHeaderSection* Section, int OldPos, int NewPos);
  void HeaderSectionResized(TVuHeaderSection* Section);
  void HeaderSectionShownOrHidden();
  void HeaderSectionChanged(TVuHeaderSection* Section, TSectionChangeMode Change);
  int VertBarWidth() const;
  int HorzBarHeight() const;
  bool VertBarOnRight() const;
  bool UpdateVertBar();
  bool UpdateHorzBar();
  void PushScrollBar(TScrollBarKind Kind);
  void FocusChangedRepaint();
  // Multi-line rows measure their height again on next use (all of them, or
  // only those on screen).
  void InvalidateMultilineHeights(bool OnScreenOnly);
  void NormalizeCells();
  void ReshapeUnmadeRow(TVuXTreeItem* Item);
  void HeaderSectionAutoSize(TVuHeaderSection* Section);
  // Measuring helpers (VuXTreeMeasure.cpp).
  TVuXCellStyle* MeasuringStyle(TVuXTreeItem* Item, int ColumnNum, bool Main);
  TSize MeasureHTMLText(TVuXTreeItem* Item, int Column, const String& Text, int MaxWidth);
  unsigned MeasureFlags(TVuXTreeItem* Item, bool WordBreak) const;
  void SizeColumn(int SectionIndex, bool Forced, bool VisibleOnly);
  void SizeAllColumns(bool Forced, bool VisibleOnly);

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
  // Visible-row numbering, rebuilt after the rows that a full scroll shows
  // changed (items added, removed, moved, expanded, collapsed or hidden).
  void EnsureVisRows() const;
  void VisRowsChanged() { ++FChangeStamp; }
  // Flat index of the visible row N; Past when there is none.
  int FlatIndexOfVisRow(int N, int Past) const;
  int VisRowOf(const TVuXTreeItem* Item) const;
  TVuXTreeItem* ItemAtVisRow(int Row) const;

  // The plain settings of the table.
  TVuXTreeSettingValues FSettings;
  mutable std::unique_ptr<TTextMeasurer> FMeasurer;
  // A virtual-mode cell described by the application while it is measured.
  std::unique_ptr<TVuXCellStyle> FScratchStyle;
  // Forced sizing asked for under the lock: section and rows measured.
  std::vector<std::pair<int, bool>> FPendingForcedSizes;
  bool FSizingAllColumns = false;
  TScrollBarState FVertBar, FHorzBar;
  // Child windows the tree owns as components; each tells the tree when it goes.
  TVuXTreeScrollBar* FHScrollBar = nullptr;
  TVuXTreeScrollBar* FVScrollBar = nullptr;
  std::unique_ptr<TVuScrollBarStyles> FHorzScrollBarStyles, FVertScrollBarStyles;
  bool FAligning = false;
  bool FAlignAgain = false;
  int FSavedHeaderHeight = 0;
  // A child window the tree owns as a component (freed with the tree, after the items).
  TVuXTreeHeader* FHeader = nullptr;
  std::unique_ptr<TFont> FHeaderFont;
  bool FHeaderUseTreeFont = true;
  // Stored while a form is read; applied in Loaded.
  int FHeaderRowCount = 1;
  int FHeaderHeight = 0;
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
  int FMultiSelectLevel = -1;
  int FSelectColumn = -1;
  TVuXTreeItem* FDelayedItem = nullptr;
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
  int FMainTreeColumn = 0;
  // The last font measured for the line height, and its text height.
  QFont FMeasuredFont;
  int FMeasuredFontHeight = -1;
  bool FShowColumns = false;
  bool FAdjustMultilineHeight = true;
  bool FAutoLineVisibleOnly = false;
  bool FRowSelect = true;
  bool FBarStyle = false;
  TColor FTextColor = clWindowText;
  bool FRightAlignedText = false;
  int FCheckBoxSize = 15;
  int FGradientSteps = 64;
  int FHighlightAlphaLevel = 255;
  bool FDoInplaceEdit = true;
  TScrollStyle FForcedScrollBars = ssNone;
  TVuDragType FDragType = dtVCL;
  bool FFlat = false;
  bool FDoubleBuffered = true;
  TPyxVerticalAlign FPlusPosition = vaMiddle;
  TVuIniFile* FStorage = nullptr;
  QChar FPathSeparator = u'\\';
  String FRealHint;
  int FFixedTopRowNum = 0;
  int FFixedBottomRowNum = 0;
  int FLineHeight = 18;
  bool FAutoLineHeight = true;
  bool FAutoResizeColumns = true;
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
  // The cell area is the default control width until the tree is arranged.
  int FCellAreaWidth = 200;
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
