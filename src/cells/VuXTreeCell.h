#pragma once
// Cells of an item: one per header section, owned by the item's cell row.
// This is the part of the cell model the tree's structure needs; texts,
// styles, joins and painting build on it.

#include "containers/PyxObjectList.h"
#include "platform/core/Core.h"

class TVuXTreeItem;

class TVuXTreeCell : public TPersistent {
 public:
  explicit TVuXTreeCell(TVuXTreeItem* AItem) : FItem(AItem) {}
  TVuXTreeItem* Item() const { return FItem; }
  const String& Text() const { return FText; }
  void SetText(const String& Value) { FText = Value; }
  bool Selected() const { return FSelected; }
  void SetSelected(bool Value) { FSelected = Value; }
  void Assign(TPersistent* Source) override;

 private:
  TVuXTreeItem* FItem;
  String FText;
  bool FSelected = false;
};

// Owns its cells; cell i belongs to the section whose Index is i.
class TVuXTreeCellRow : public TPyxObjectList {
 public:
  explicit TVuXTreeCellRow(TVuXTreeItem* AItem);
  TVuXTreeItem* Item() const { return FItem; }
  TVuXTreeCell* Cell(int Index) const { return static_cast<TVuXTreeCell*>(Get(Index)); }
  // The column whose cell was selected last (-1 for none).
  int CurrentColumn() const { return FCurrentColumn; }
  void SetCurrentColumn(int Value) { FCurrentColumn = Value; }
  bool AnySelected() const;
  void SelectAll(bool Value);

 private:
  TVuXTreeItem* FItem;
  int FCurrentColumn = -1;
};
