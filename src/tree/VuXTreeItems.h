#pragma once
// TVuXTreeItems: the item collection of one tree. It owns the invisible root
// item and, through it, every item; the tree keeps the flat list.

#include "tree/VuXTreeItem.h"

class TStrings;
class TStream;
class TFiler;

// Callbacks of the walks; ContinueIterate starts true and a callback ends the
// walk by clearing it.
using TVuXIterateProc =
    std::function<void(TVuXTreeItem* Item, int Index, bool& ContinueIterate, Pointer IterateData,
                       TCustomVuXTree* Tree)>;
using TVuXIterateMethod = TVuXIterateProc;
using TVuXLookupCompareProc = std::function<bool(TVuXTreeItem* Item, Pointer SearchDetails)>;
using TVuXLookupCompareMethod = TVuXLookupCompareProc;

class TVuXTreeItems : public TPersistent {
  VU_CLASS(TVuXTreeItems)
 public:
  explicit TVuXTreeItems(TCustomVuXTree* AOwner);
  TVuXTreeItems(TCustomVuXTree* AOwner, TVuXTreeItemClass ItemClass);
  ~TVuXTreeItems() override;

  TCustomVuXTree* Owner() const { return FOwner; }
  TVuXTreeItem* Root() const { return FRoot; }
  const TVuXTreeItemClass& ItemClass() const { return FItemClass; }

  int Count() const;
  TVuXTreeItem* Item(int Index) const;  // nil when out of range
  TVuXTreeItem* ItemAsVis(int Index) const;
  int VisCount() const;
  int RootCount() const { return FRoot->Count(); }
  TVuXTreeItem* RootItem(int Index) const { return FRoot->Children(Index); }
  TVuXTreeItem* GetFirstNode() const { return Item(0); }
  int GetAbsIndex(const TVuXTreeItem* Child) const;
  int GetVisIndex(const TVuXTreeItem* Child) const;

  TVuXTreeItem* AddItem(TVuXTreeItem* Parent);
  TVuXTreeItem* AddLastItem(TVuXTreeItem* Parent);
  TVuXTreeItem* InsertItem(int Index, TVuXTreeItem* Parent);

  virtual TVuXTreeItem* Add(TVuXTreeItem* Item, const String& Text);
  virtual TVuXTreeItem* AddObject(TVuXTreeItem* Item, const String& Text, Pointer Ptr);
  virtual TVuXTreeItem* AddFirst(TVuXTreeItem* Item, const String& Text);
  virtual TVuXTreeItem* AddObjectFirst(TVuXTreeItem* Item, const String& Text, Pointer Ptr);
  virtual TVuXTreeItem* AddChild(TVuXTreeItem* Item, const String& Text);
  virtual TVuXTreeItem* AddChildObject(TVuXTreeItem* Item, const String& Text, Pointer Ptr);
  virtual TVuXTreeItem* AddChildFirst(TVuXTreeItem* Item, const String& Text);
  virtual TVuXTreeItem* AddChildObjectFirst(TVuXTreeItem* Item, const String& Text, Pointer Ptr);
  virtual TVuXTreeItem* Insert(TVuXTreeItem* Item, const String& Text);
  virtual TVuXTreeItem* InsertObject(TVuXTreeItem* Item, const String& Text, Pointer Ptr);
  virtual TVuXTreeItem* InsertAfter(TVuXTreeItem* Item, const String& Text);
  virtual TVuXTreeItem* InsertAfterObject(TVuXTreeItem* Item, const String& Text, Pointer Ptr);
  virtual void Delete(TVuXTreeItem* Item);
  void DeleteItem(TVuXTreeItem* Child);
  void RemoveItem(TVuXTreeItem* Child);
  void AddExistingItem(TVuXTreeItem* Item, TVuXTreeItem* Parent);
  void InsertExistingItem(TVuXTreeItem* Item, TVuXTreeItem* Parent, int Index);
  void Clear();
  virtual void BeginUpdate();
  virtual void EndUpdate();
  void AllocateStorage(int MaxItems);
  // Joins again every cell stored as a master whose rectangle still fits.
  virtual void RestoreJoins();
  void AllocateStorageInRoot(int MaxItems);
  void Assign(TPersistent* Source) override;
  void SetItem(int Index, TVuXTreeItem* Value);

  // --- Item stream and files -------------------------------------------------------------
  // The whole tree as one stream of item blocks, the root's first. Loading
  // replaces every item. When the stream is damaged the read error passes
  // on; the items read so far stay, joined and consistent, and the tree is
  // left unlocked with its settings as they were.
  void SaveToStream(TStream& Stream) { SaveItems(Stream); }
  void LoadFromStream(TStream& Stream) { LoadItems(Stream); }
  // Saving writes a temporary file and renames it over FileName, so a
  // failure leaves the old file as it was.
  void SaveToFile(const String& FileName);
  void LoadFromFile(const String& FileName);

  // --- Walks ------------------------------------------------------------------------------
  // Hidden items (with FilteredVisibility) are skipped with their branch when
  // VisibleOnly; children are walked when CheckCollapsed or the item is expanded.
  void Iterate(bool VisibleOnly, bool CheckCollapsed, const TVuXIterateProc& IterateProc,
               Pointer IterateData);
  void IterateBack(bool VisibleOnly, bool CheckCollapsed, const TVuXIterateProc& IterateProc,
                   Pointer IterateData);
  void IterateFrom(bool VisibleOnly, bool CheckCollapsed, const TVuXIterateProc& IterateProc,
                   Pointer IterateData, TVuXTreeItem* StartFrom);
  void IterateBackFrom(bool VisibleOnly, bool CheckCollapsed, const TVuXIterateProc& IterateProc,
                       Pointer IterateData, TVuXTreeItem* StartFrom);
  void IterateBranch(bool VisibleOnly, const TVuXIterateProc& IterateProc, Pointer IterateData,
                     TVuXTreeItem* BranchParent);

  // --- Lookups -------------------------------------------------------------------------------
  TVuXTreeItem* LookForItem(TVuXTreeItem* StartItem, const String& TextToFind, Pointer DataToFind,
                            int ColumnNum, bool LookForData, bool CheckStartItem,
                            bool SubItemsOnly, bool VisibleOnly, bool NoCase);
  TVuXTreeItem* LookForItem2(TVuXTreeItem* StartItem, const String& TextToFind,
                             bool WholeTextOnly, Pointer DataToFind, int ColumnNum,
                             bool LookForData, bool CheckStartItem, bool SubItemsOnly,
                             bool VisibleOnly, bool CheckCollapsed, bool NoCase);
  TVuXTreeItem* LookForItemEx(TVuXTreeItem* StartItem, int ColumnNum, bool CheckStartItem,
                              bool SubItemsOnly, bool VisibleOnly, Pointer SearchDetails,
                              const TVuXLookupCompareProc& CompareProc);
  TVuXTreeItem* LookForItemEx2(TVuXTreeItem* StartItem, int ColumnNum, bool CheckStartItem,
                               bool SubItemsOnly, bool VisibleOnly, bool CheckCollapsed,
                               Pointer SearchDetails, const TVuXLookupCompareProc& CompareProc);
  TVuXTreeItem* LookBackForItemEx2(TVuXTreeItem* StartItem, int ColumnNum, bool CheckStartItem,
                                   bool SubItemsOnly, bool VisibleOnly, bool CheckCollapsed,
                                   Pointer SearchDetails, const TVuXLookupCompareProc& CompareProc);

  // --- Paths and text exchange ------------------------------------------------------------------
  TVuXTreeItem* SetItemsByString(const String& AItemPath, TVuXTreeItem* AStartItem,
                                 bool AReturnLastInserted, QChar APathSeparator,
                                 QChar ACellSeparator, bool AJustInsert);
  void SaveToStringList(TStrings& AStrings);
  void SaveToWideStringList(TStrings& AStrings) { SaveToStringList(AStrings); }
  void LoadFromStringList(const TStrings& Strings);
  void LoadFromWideStringList(const TStrings& Strings) { LoadFromStringList(Strings); }
  TVuXTreeItem* InsertItemFromString(int Index, const String& AString, QChar ASeparator);
  // The text of a column as searches see it (-1: the main text).
  String ColumnText(TVuXTreeItem* Item, int ColumnNum) const;

 protected:
  virtual TVuXTreeItem* CreateItem(TCustomVuXTree* Tree);
  virtual void SaveItems(TStream& Stream);
  virtual void LoadItems(TStream& Stream);
  // A stored form keeps the items as the binary property "Data".
  void DefineProperties(TFiler* Filer) override;

 private:
  friend class TVuXTreeItem;
  enum TLinkMode { lmAppend, lmAppendLast };
  TVuXTreeItem* NewItem(TVuXTreeItem* Parent, const std::function<void(TVuXTreeItem*)>& Link);
  void LinkChild(TVuXTreeItem* Parent, TVuXTreeItem* Item, TLinkMode Mode);
  void InsertChild(TVuXTreeItem* Parent, TVuXTreeItem* Item, int Index);
  void CreateStaticData(TVuXTreeItem* Item);
  void FlagRelayoutForParent(TVuXTreeItem* Parent, bool ClearAll);
  // The steps of deletion that free nothing: counters, focus and selection,
  // the view's references, OnItemDeletion, unlinking.
  void DeleteChild(TVuXTreeItem* Child);
  void DetachChild(TVuXTreeItem* Child);
  void UnlinkFromTree(TVuXTreeItem* Child, bool FreeData);
  void RelinkBranch(TVuXTreeItem* Item);
  // Walks the flat-list range [First, End), skipping branches as the walks do.
  void WalkRange(int First, int End, int Index, bool VisibleOnly, bool CheckCollapsed,
                 const TVuXIterateProc& IterateProc, Pointer IterateData);
  // Writes the fields of one line or path element: field k goes to the main
  // text at the main column, else to cell k (added when missing).
  void WriteFields(TVuXTreeItem* Item, const QStringList& Fields);
  // The walk behind the lookups, forwards or backwards.
  TVuXTreeItem* Look(bool Back, TVuXTreeItem* StartItem, bool CheckStartItem, bool SubItemsOnly,
                     bool VisibleOnly, bool CheckCollapsed,
                     const std::function<bool(TVuXTreeItem*)>& Accept);

  TCustomVuXTree* FOwner;
  TVuXTreeItem* FRoot = nullptr;
  // Clear's way when nothing watches deletions (the tree says so).
  void DropAllItems();
  TVuXTreeItemClass FItemClass;
  bool FSilentDeletion = false;
};
