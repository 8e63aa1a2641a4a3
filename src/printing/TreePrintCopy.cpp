#include "printing/TreePrintCopy.h"

#include "cells/VuXCellStyle.h"
#include "cells/VuXTreeCell.h"
#include "header/VuXHeaderModel.h"
#include "platform/controls/Form.h"
#include "platform/graphics/Font.h"
#include "printing/VuXTreePrintSettings.h"
#include "tree/VuXTree.h"

TTreePrintCopy::TTreePrintCopy(TCustomVuXTree* Source, const TVuXTreePrintSettings& Tree,
                               const TVuXHeaderPrintSettings& Header)
    : FForm(std::make_unique<TForm>(nullptr)) {
  auto* copy = new TVuXTree(FForm.get());
  copy->SetParent(FForm.get());
  FTree = copy;
  // The header first, so that the items find their columns.
  TVuXTreeHeaderModel* from = Source->HeaderModel();
  TVuXTreeHeaderModel* to = copy->HeaderModel();
  to->Sections()->Assign(from->Sections());
  for (int r = 0; r < from->RowCount() && r < to->RowCount(); ++r)
    to->Rows(r)->SetHeight(from->Rows(r)->Height());
  // What the tree's Assign leaves out but printing depends on: which items
  // count as hidden, and the look the print settings do not replace.
  copy->SetFilteredVisibility(Source->FilteredVisibility());
  copy->CopySettings(Source);
  copy->SetAutoLineHeight(Source->AutoLineHeight());
  copy->SetLineHeight(Source->LineHeight());
  copy->Assign(Source);
  ApplyPrintSettings(copy, Tree, Header);
}

TTreePrintCopy::~TTreePrintCopy() = default;

void ApplyPrintSettings(TCustomVuXTree* Copy, const TVuXTreePrintSettings& Tree,
                        const TVuXHeaderPrintSettings& Header) {
  const TVuXTreePrintOptions o = Tree.TreePrintOptions();
  TVuXTreeLock lock(Copy);
  Copy->SetVerticalLines(o.Contains(tpoShowVerticalLines));
  Copy->SetHorizontalLines(o.Contains(tpoShowHorizontalLines));
  Copy->SetShowRoot(o.Contains(tpoShowRoot));
  Copy->SetShowLines(o.Contains(tpoShowLines));
  Copy->SetShowImages(o.Contains(tpoShowImages));
  Copy->SetShowButtons(o.Contains(tpoShowButtons));
  Copy->SetShowCheckBoxes(o.Contains(tpoShowCheckboxes));
  Copy->SetShowEmptyImages(o.Contains(tpoShowEmptyImages));
  Copy->SetShowEmptyImages2(o.Contains(tpoShowEmptyImages2));
  Copy->SetShowColumns(o.Contains(tpoShowColumns));
  Copy->SetFont(Tree.Font());
  Copy->Style()->Assign(Tree.Style());
  TVuXHeaderSections* sections = Copy->HeaderSections();
  for (int i = 0; i < sections->Count(); ++i) {
    TVuHeaderSection* s = sections->Item(i);
    s->SetShowSortMark(Header.HeaderPrintOptions().Contains(hpoShowSortMarks));
    if (o.Contains(tpoShowHiddenSections)) s->SetVisible(true);
  }
}

void ApplyStyleUse(TVuXTreeItem* Item, const TVuXTreePrintSettings& Tree) {
  const TVuXTreePrintOptions o = Tree.TreePrintOptions();
  Item->SetUseOwnStyle(o.Contains(tpoUseItemStyles));
  // Only cells that exist: making a row for every item would cost memory
  // for nothing, and an untouched cell has no style of its own.
  if (!Item->HasCellRow()) return;
  TVuXTreeCellRow* row = Item->Cells();
  for (int c = 0; c < row->Count(); ++c)
    if (TVuXTreeCell* cell = row->Cell(c)) cell->SetUseOwnStyle(o.Contains(tpoUseCellStyles));
}
