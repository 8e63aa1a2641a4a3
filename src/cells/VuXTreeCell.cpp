#include "cells/VuXTreeCell.h"

void TVuXTreeCell::Assign(TPersistent* Source) {
  if (auto* cell = dynamic_cast<TVuXTreeCell*>(Source)) {
    FText = cell->FText;
    return;
  }
  TPersistent::Assign(Source);
}

TVuXTreeCellRow::TVuXTreeCellRow(TVuXTreeItem* AItem) : FItem(AItem) {
  SetAutoClearObjects(true);
}

bool TVuXTreeCellRow::AnySelected() const {
  for (int i = 0; i < Count(); ++i)
    if (Cell(i) && Cell(i)->Selected()) return true;
  return false;
}

void TVuXTreeCellRow::SelectAll(bool Value) {
  for (int i = 0; i < Count(); ++i)
    if (Cell(i)) Cell(i)->SetSelected(Value);
}
