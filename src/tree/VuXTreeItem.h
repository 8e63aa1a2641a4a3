#pragma once
// TVuXTreeItem: one row of the tree.
//
// Structure: FParent is the root item for top-level items; FChildren (not
// owning) exists only while the item has children; every item but the root
// sits exactly once in the tree's flat list (FAllList) in depth-first
// pre-order, so a branch is the contiguous range from the item to its last
// sub-item. Every structural change runs inside the tree's update lock.

#include "tree/TreeTypes.h"
#include "platform/graphics/Colors.h"
#include "tree/VuXTreeItemData.h"
#include "containers/PyxPool.h"

#include <memory>

class TPyxObjectList;
class TPyxArray;
class TVuXTreeItems;
class TVuXTreeCellRow;
class TVuXTreeCell;
class TVuXCustomTreeCell;
class TVuXCellStyle;
class TPyxHTMLData;
class TControl;
class TStream;
template <int Size>
class TStreamRecord;

class TVuXTreeItem : public TPersistent {
 public:
  PYX_POOLED_ALLOCATION
  // Bits of FBoolData.
  enum : Cardinal {
    ibImageDrawn = 0x8,
    ibImage2Drawn = 0x10,
    ibWholeLine = 0x100,
    ibDeleting = 0x800,
    ibMultiline = 0x2000,
    ibHidden = 0x4000,
    ibEnabled = 0x8000,
    ibIsHTML = 0x80000,
    ibOwnerHeight = 0x100000,
    ibSortPrepared = 0x200000,
    ibFocused = 0x1000000,
    ibExpanded = 0x2000000,
    ibWordWrap = 0x4000000,
  };
  static constexpr Cardinal NewItemBoolData = 0x108000;
  static constexpr Cardinal RootExtraBoolData = 0x2008000;
  // Bits an assign does not copy: image-drawn flags, IsHTML and Focused.
  static constexpr Cardinal AssignBoolDataMask = 0xFEF7FFE7;
  static constexpr Cardinal HeightUnknown = 0xFFFF;

  explicit TVuXTreeItem(TCustomVuXTree* AOwner);
  ~TVuXTreeItem() override;

  // --- Identity and indexes ------------------------------------------------------
  TVuXTreeItem* Parent() const;  // nil for top-level items
  TCustomVuXTree* Owner() const { return FOwner; }
  TCustomVuXTree* TreeView() const { return FOwner; }
  TVuXTreeItems* List() const { return FList; }
  bool IsRoot() const { return FRoot == this; }
  int Level() const;
  TVuXTreeItem* Ancestor() const;
  virtual int Index() const;
  void SetIndex(int Value);
  virtual int AbsoluteIndex() const;
  int VisIndex() const;
  int Count() const;
  int ChildrenCount() const;
  bool HasChildren() const;
  bool HasVisibleChildren() const;
  TVuXTreeItem* Children(int Index) const;
  TVuXTreeItem* Item(int Index) const { return Children(Index); }
  TVuXTreeItem* GetChildByIndex(int Index) const;
  bool IsVisible() const;
  bool FullyExpanded() const;
  void SetFullyExpanded(bool Value);
  bool IsUnder(const TVuXTreeItem* Item) const;
  bool HasAsParent(const TVuXTreeItem* Item) const { return IsUnder(Item); }
  int IndexOf(const TVuXTreeItem* Item) const;
  bool IsFirstChild() const;
  bool IsLastChild() const;

  // --- Navigation -----------------------------------------------------------------
  TVuXTreeItem* GetFirstChild() const;
  TVuXTreeItem* GetLastChild() const;
  TVuXTreeItem* GetFirstVisibleChild() const;
  TVuXTreeItem* GetNextChild(const TVuXTreeItem* Child) const;
  TVuXTreeItem* GetPrevChild(const TVuXTreeItem* Child) const;
  TVuXTreeItem* GetFirstSibling() const;
  TVuXTreeItem* GetLastSibling() const;
  TVuXTreeItem* GetNextSibling() const;
  TVuXTreeItem* GetPrevSibling() const;
  TVuXTreeItem* GetLastSubItem() const;
  virtual TVuXTreeItem* GetNext() const;
  virtual TVuXTreeItem* GetPrev() const;
  TVuXTreeItem* GetNextVisible() const;
  TVuXTreeItem* GetPrevVisible() const;

  // --- Structure ----------------------------------------------------------------------
  virtual void Delete();
  void Clear();
  virtual void MoveTo(TVuXTreeItem* NewParent);
  virtual void MoveToIns(TVuXTreeItem* NewParent, int AnIndex);
  virtual void MoveToItem(TVuXTreeItem* Item, TNodeAttachMode Mode);
  virtual void CopyTo(TVuXTreeItem* NewParent);
  void Assign(TPersistent* Source) override;
  void Expand(bool Recursive);
  void Collapse(bool Recursive);
  bool Expanded() const { return (FBoolData & ibExpanded) != 0; }
  void SetExpanded(bool Value);
  virtual void AllocateStorage(int MaxItems);
  void InsertNewCell(int AIndex);
  void DeleteCell(int AIndex);
  void MakeVisible();

  // --- Texts -----------------------------------------------------------------------------
  String Text() const;
  virtual void SetText(const String& Value);
  virtual String Hint() const;
  void SetHint(const String& Value);
  bool HintIsHTML() const;
  void SetHintIsHTML(bool Value);
  Pointer Data() const { return FData; }
  void SetData(Pointer Value) { FData = Value; }
  Integer Tag() const { return FTag; }
  void SetTag(Integer Value) { FTag = Value; }
  TObject* AnObject() const { return FRare ? FRare->Object : nullptr; }
  void SetAnObject(TObject* Value) {
    if (Value || FRare) Rare().Object = Value;
  }
  std::shared_ptr<void> DataInterface() const { return FRare ? FRare->DataInterface : nullptr; }
  void SetDataInterface(std::shared_ptr<void> Value) {
    if (Value || FRare) Rare().DataInterface = std::move(Value);
  }
  // --- States ------------------------------------------------------------------------------
  bool Hidden() const { return (FBoolData & ibHidden) != 0; }
  void SetHidden(bool Value);
  bool FullyVisible() const;
  void SetFullyVisible(bool Value);
  bool Enabled() const { return (FBoolData & ibEnabled) != 0; }
  void SetEnabled(bool Value);
  bool Focused() const { return (FBoolData & ibFocused) != 0; }
  void SetFocused(bool Value);
  bool Selected() const;
  void SetSelected(bool Value);
  // Selects or deselects the item's cells (all of them, or with cell
  // selection only the hit column's) without touching lists or events.
  void SelectCells(bool Value);
  bool IsHTML() const { return (FBoolData & ibIsHTML) != 0; }
  void SetIsHTML(bool Value);
  // Rendered HTML texts: per column, or the main text when the main column
  // has no cell. A text is HTML only when it begins with "<html>".
  void ReRenderMainText();
  void ReRenderCellText(int ColNum);
  void ReRenderAllTexts();
  TPyxHTMLData* HTMLData(int Column) const;
  TPyxHTMLData* MainHTMLData() const { return FRare ? FRare->HTMLData : nullptr; }
  // The first control of the item's HTML texts with that name (nil when none
  // or not HTML), and hiding all of them.
  TControl* GetHTMLControlByName(const String& AControlName) const;
  void HideHTMLControls();

  // --- Heights and text layout ---------------------------------------------------------------
  bool OwnerHeight() const { return (FBoolData & ibOwnerHeight) != 0; }
  void SetOwnerHeight(bool Value);
  void SetHeight(int Value);
  void RecalcHeight();
  // Forgets the measured height without asking for a relayout.
  void ForgetMeasuredHeight() { FComplexHeight |= HeightUnknown; }
  bool Multiline() const { return (FBoolData & ibMultiline) != 0; }
  void SetMultiline(bool Value);
  bool WordWrap() const { return (FBoolData & ibWordWrap) != 0; }
  void SetWordWrap(bool Value);
  bool WholeLine() const { return (FBoolData & ibWholeLine) != 0; }
  void SetWholeLine(bool Value);
  int GetWidth();

  // --- Check boxes, images, buttons and lines (kept in the static data object) ----------------
  TCheckBoxState CheckBoxState() const;
  void SetCheckBoxState(TCheckBoxState Value);
  TVuCheckBoxType CheckBoxType() const;
  void SetCheckBoxType(TVuCheckBoxType Value);
  bool CheckBoxEnabled() const { return ExBit(TVuXTreeItemStaticDataEx::bdCheckBoxEnabled, false); }
  void SetCheckBoxEnabled(bool Value);
  bool ShowCheckBox() const { return ExBit(TVuXTreeItemStaticDataEx::bdShowCheckBox, false); }
  void SetShowCheckBox(bool Value);
  bool Checked() const { return CheckBoxState() == cbChecked; }
  void SetChecked(bool Value);
  Integer ImageIndex(int Slot) const;
  void SetImageIndex(int Slot, Integer Value);
  bool AllowEdit() const { return ExBit(TVuXTreeItemStaticDataEx::bdAllowEdit, true); }
  void SetAllowEdit(bool Value) { SetExBit(TVuXTreeItemStaticDataEx::bdAllowEdit, Value); }
  bool DrawHLine() const { return ExBit(TVuXTreeItemStaticDataEx::bdDrawHLine, false); }
  void SetDrawHLine(bool Value);
  bool ForceButtons() const { return ExBit(TVuXTreeItemStaticDataEx::bdForceButtons, false); }
  void SetForceButtons(bool Value);
  bool SuppressButtons() const;
  void SetSuppressButtons(bool Value);
  bool SuppressLines() const;
  void SetSuppressLines(bool Value);
  Integer IndentAdjust() const { return FStaticDataEx ? FStaticDataEx->FIndentAdjust : 0; }
  void SetIndentAdjust(Integer Value);
  // The fill behind the row: own style, parents, then the tree.
  TColor BackGroundColor();
  // The item's cells. An item of the plain class makes its row on first use:
  // until then it keeps only the row's shape (how many untouched cells, and
  // which one mirrors the text), which answers the same as the row would.
  TVuXTreeCellRow* Cells() const { return FCells ? FCells : MakeCellRow(); }
  bool HasCellRow() const { return FCells != nullptr; }
  int CellCount() const;
  // What Cells()->Cell(Column)->Text() answers ("" without such a cell),
  // without making the row for it.
  String CellText(int Column) const;
  // Stores the item's text (no change event) and mirrors it into the main
  // column's cell.
  void StoreMainText(const String& Value);
  Cardinal BoolData() const { return FBoolData; }
  void SetBoolDataBit(Cardinal Mask, bool Value);
  TVuXTreeItemStaticData* StaticData() const { return FStaticData; }
  TVuXTreeItemStaticDataEx* StaticDataEx() const { return FStaticDataEx; }
  // Hands the flags and image data to the virtual-mode cache, which lends
  // such objects to the items on screen; the item reads defaults meanwhile.
  std::unique_ptr<TVuXTreeItemStaticDataEx> TakeStaticDataEx();
  // Read: the flag, or true in virtual mode outside design time.
  bool UseOwnStyle() const;
  void SetUseOwnStyle(bool Value);
  // The item's own style outside virtual mode (nil while it has none); in
  // virtual mode the style the application fills on first use.
  TVuXCellStyle* Style();
  // The style that applies: the own one, else the parent's, else the tree's.
  TVuXCellStyle* CurrentStyle();
  TRect TextRect() const { return FRare ? FRare->TextRect : TRect(); }
  void SetTextRect(const TRect& Value) {
    if (FRare || Value != TRect()) Rare().TextRect = Value;
  }

 public:
  // --- Item stream -----------------------------------------------------------------------------
  // The item's block: its record, cells, own style, the tree's OnItemSave
  // data and its children, recursively.
  virtual void WriteData(TStream& Stream);
  // Reads a block WriteData wrote (or an older layout) into this item and
  // adds the children it holds. Damage raises EReadError.
  virtual void ReadData(TStream& Stream);
  // The older layouts; Ver is the block's first Int32, already read.
  void ImportFromOldTree(TStream& Stream, int Ver);
  // Children nest no deeper than this in a stream that is read.
  static constexpr int MaxStreamDepth = 1000;

  // Descendant item classes supply their own cell classes.
  virtual TVuXTreeCell* CreateCell();
  virtual TVuXTreeCellRow* CreateCellRow();
  // The row's height: its own height, or the tree's line height.
  virtual int Height() const;
  // Repaint request after a change of the item's content.
  void UpdateItem();

 protected:
  // Repaint request for the item's row; ignored while the item is being deleted.
  void RedrawItem(bool ADoCheck);
  void RedrawItemPart(bool DoCheck, int Left, int Right);
  bool ExBit(Cardinal Mask, bool Absent) const {
    return FStaticDataEx ? FStaticDataEx->GetBool(Mask) : Absent;
  }
  void SetExBit(Cardinal Mask, bool Value) {
    if (FStaticDataEx) FStaticDataEx->SetBool(Mask, Value);
  }

 private:
  friend class TVuXTreeItems;
  friend class TCustomVuXTree;

  // Runs once the most derived constructor is done, so that the cell row and
  // cells come from the descendant's factories.
  void AfterConstruction();
  void AllocStaticDataEx();
  void AllocStaticData() { FStaticData = &FStaticDataStorage; }
  void CreateChildrenList();
  // Children edits go through these so each child's remembered sibling
  // position stays close.
  void ChildAdd(TVuXTreeItem* Child);
  void ChildInsert(int Index, TVuXTreeItem* Child);
  void ChildDelete(int Index);
  int ChildIndexOf(const TVuXTreeItem* Child) const;
  void FreeChildrenListIfEmpty();
  // Counts the item's contribution to TotalVarHeightCount (0, 1 or 2). Every
  // path that changes the flags behind it goes through SetHeightFlags, so the
  // tree's count always equals the sum over its items.
  int VarHeightWeight() const;
  void SetHeightFlags(Cardinal NewBoolData);
  void AssignFrom(TVuXTreeItem* Source);
  // The stream readers with the nesting depth of the block being read.
  void ReadBlock(TStream& Stream, int Depth);
  void ImportBlock(TStream& Stream, int Ver, int Depth);
  void ReadStreamChildren(TStream& Stream, int Depth);
  void WriteRecord(TStream& Stream) const;
  // Applies a record of the current layout (also that of versions -11 to
  // -14, with their own flag mask and without overlays before -13).
  void ApplyRecord(const TStreamRecord<128>& Record, Cardinal BoolData1Mask, bool Overlays);
  void WriteStreamCells(TStream& Stream) const;
  void ReadStreamCells(TStream& Stream, int Version);
  // Takes cell blocks that only say what an untouched row says into the
  // row's shape, so that loading a large tree makes no rows. False (the
  // stream left anywhere) when a cell needs a made row.
  bool ReadUntouchedCells(TStream& Stream, int Count, int Version);
  // Replaces the flags a stream sets (the root keeps expanded and enabled),
  // keeping the tree's hidden and variable-height counts in step; IsHTML
  // goes through its property.
  void SetStreamBoolData(Cardinal Value);

  // What only some items use (virtual-mode style, rendered HTML, the object
  // and interface slots, the text rectangle), kept aside so that a plain item
  // stays small; made on the first write.
  struct TRareData {
    TVuXCellStyle* VirtStyle = nullptr;
    TPyxArray* HTMLDataArray = nullptr;
    TPyxHTMLData* HTMLData = nullptr;
    TObject* Object = nullptr;
    std::shared_ptr<void> DataInterface;
    TRect TextRect;
  };
  TRareData& Rare();
  TPyxArray* HTMLDataArray() const { return FRare ? FRare->HTMLDataArray : nullptr; }
  void CreateHTMLDataArray();
  void FreeHTMLData();
  // Renders Text into Data (created when absent) with the item's defaults.
  void RenderText(const String& Text, int Column, TPyxHTMLData*& Data);
  int HTMLMaxWidth(int Column) const;
  // Frees the extended data unless it is the item's own storage.
  void ReleaseStaticDataEx();
  TVuXTreeCellRow* MakeCellRow() const;

  // The fields are ordered by size so that a million items waste no padding.
  std::unique_ptr<TRareData> FRare;
  Pointer FData = nullptr;
  TPyxObjectList* FChildren = nullptr;
  TCustomVuXTree* FOwner = nullptr;
  TVuXTreeItems* FList = nullptr;
  TVuXTreeItem* FParent = nullptr;
  TVuXTreeItem* FRoot = nullptr;
  mutable TVuXTreeCellRow* FCells = nullptr;
  // Points at FStaticDataStorage while the item keeps its texts (not in
  // virtual mode); kept inside the item to save an allocation per item.
  TVuXTreeItemStaticData* FStaticData = nullptr;
  TVuXTreeItemStaticData FStaticDataStorage;
  // Points at FStaticDataExStorage while the item keeps its own flags; in the
  // fullest virtual mode it is nil or lent by the tree's cache.
  TVuXTreeItemStaticDataEx* FStaticDataEx = nullptr;
  TVuXTreeItemStaticDataEx FStaticDataExStorage;
  Integer FTag = 0;
  Cardinal FComplexHeight = HeightUnknown;
  Cardinal FBoolData = NewItemBoolData;
  // The row's shape while it is not made: the number of cells, and the one
  // whose stored text is the item's text (-1: every cell is empty).
  int FShapeCells = 0;
  int FShapeTextCell = -1;
  // Hint of this item's position in the flat list; checked before use.
  mutable int FAbsIndexHint = -1;
  mutable int FSiblingIndexHint = -1;
  bool FUseOwnStyle = false;
};

using TVuXTreeItemClass = std::function<TVuXTreeItem*(TCustomVuXTree* Tree)>;
