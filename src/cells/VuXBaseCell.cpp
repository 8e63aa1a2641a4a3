/*
 * Keeps joined areas linked from both ends: a slave points at its master and a master lists its
 * slaves, and Unlink, LinkToMaster and MakeSingle change both sides together. A cell that is not a
 * slave points at itself. Rows split a joined cell before they delete or clear it.
 */
#include "cells/VuXBaseCell.h"

#include <algorithm>

TVuXBaseCell::TVuXBaseCell(TPersistent* AOwner) : FOwner(AOwner), FJointCellMaster(this) {}

TVuXBaseCell::~TVuXBaseCell() { MakeSingle(); }

// A slave reads its master's text, so every cell of an area shows the master's content; SetText
// still writes only this cell's own field.
String TVuXBaseCell::GetText() const { return ActualCell()->FText; }

void TVuXBaseCell::SetText(const String& Value) { FText = Value; }

TVuXBaseCell* TVuXBaseCell::ActualCell() const {
  return FJointCellRole == jcrSlave ? FJointCellMaster : const_cast<TVuXBaseCell*>(this);
}

void TVuXBaseCell::Unlink() {
  // A cell that points at itself is in no master's list, so only a link to another cell has to be
  // taken out of that master's slaves.
  if (FJointCellMaster && FJointCellMaster != this) {
    auto& slaves = FJointCellMaster->FSlaves;
    slaves.erase(std::remove(slaves.begin(), slaves.end(), this), slaves.end());
  }
  FJointCellMaster = this;
}

void TVuXBaseCell::LinkToMaster(TVuXBaseCell* Master) {
  Unlink();
  // Linking a cell to itself leaves it pointing at itself, as Unlink did, and keeps its role
  // unchanged.
  if (Master == this) return;
  FJointCellRole = jcrSlave;
  FJointCellMaster = Master;
  Master->FSlaves.push_back(this);
}

void TVuXBaseCell::BecomeMaster(int ARowCount, int AColumnCount) {
  Unlink();
  FJointCellRole = jcrMaster;
  FJointRowCount = ARowCount;
  FJointColumnCount = AColumnCount;
}

void TVuXBaseCell::SetStoredJoin(TJointCellRole Role, int RowCount, int ColumnCount) {
  // A slave read from a stream is marked jcrSlave but still points at itself. A master's counts
  // are at least 1: 0 rows and 3 columns become 1 and 3.
  MakeSingle();
  FJointCellRole = Role;
  FJointRowCount = Role == jcrMaster ? std::max(RowCount, 1) : 1;
  FJointColumnCount = Role == jcrMaster ? std::max(ColumnCount, 1) : 1;
}

void TVuXBaseCell::MakeSingle() {
  Unlink();
  // Release the slaves; each unlinks itself from this list as it goes.
  while (!FSlaves.empty()) {
    // The slave's fields are reset directly rather than through Unlink, because Unlink would
    // search this list again.
    TVuXBaseCell* slave = FSlaves.back();
    FSlaves.pop_back();
    slave->FJointCellMaster = slave;
    slave->FJointCellRole = jcrSingle;
    slave->FJointRowCount = slave->FJointColumnCount = 1;
  }
  FJointCellRole = jcrSingle;
  FJointRowCount = FJointColumnCount = 1;
}

TVuXBaseCellRow::TVuXBaseCellRow() { SetAutoClearObjects(true); }

TVuXBaseCellRow::~TVuXBaseCellRow() { Clear(); }

void TVuXBaseCellRow::Delete(Integer AIndex) {
  CheckRange(AIndex);
  if (auto* cell = static_cast<TVuXBaseCell*>(Get(AIndex)); cell && !cell->IsSingle())
    cell->Split();
  TPyxObjectList::Delete(AIndex);
}

void TVuXBaseCellRow::Clear() {
  // Joined cells are split while every cell of the row still exists, before the list frees them.
  for (int i = 0; i < TPyxObjectList::Count(); ++i)
    if (auto* cell = static_cast<TVuXBaseCell*>(Get(i)); cell && !cell->IsSingle()) cell->Split();
  TPyxObjectList::Clear();
}

TVuXBaseCell* TVuXBaseCellRow::GetBaseCell(int Index) const {
  return static_cast<TVuXBaseCell*>(Get(Index));
}

int TVuXBaseCellRow::IndexOf(const TVuXBaseCell* ACell) const {
  return TPyxObjectList::IndexOf(const_cast<TVuXBaseCell*>(ACell));
}
