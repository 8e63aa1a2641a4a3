#pragma once
// TVuXTreeItems: the item collection of one tree. It owns the invisible root
// item and, through it, every item; the tree keeps the flat list.

#include "tree/VuXTreeItem.h"

class TVuXTreeItems : public TPersistent {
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
  void AllocateStorageInRoot(int MaxItems);
  void Assign(TPersistent* Source) override;
  void SetItem(int Index, TVuXTreeItem* Value);

 protected:
  virtual TVuXTreeItem* CreateItem(TCustomVuXTree* Tree);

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
  TVuXTreeItem* ItemAtVisibleRow(int Row, const TVuXTreeItem* Stop, int* Found) const;

  TCustomVuXTree* FOwner;
  TVuXTreeItem* FRoot = nullptr;
  TVuXTreeItemClass FItemClass;
  bool FSilentDeletion = false;
};
