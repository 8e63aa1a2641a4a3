// The columns as the tree's cells see them, and the header's side of keeping
// them in step. Columns are the header's sections in the public numbering
// (the gutter left out); item cell i belongs to the section whose Index is i.
// A move leaves cells where they are; a deletion renumbers the remaining
// sections to their positions, so item cells are rearranged to match.

#include "cells/VuXTreeCell.h"
#include "header/VuXHeader.h"
#include "tree/VuXTree.h"

#include <algorithm>

int TCustomVuXTree::SectionCount() const { return FHeader ? HeaderSections()->Count() : 0; }

int TCustomVuXTree::SectionWidth(int Index) const {
  TVuHeaderSection* s = FHeader ? HeaderSections()->Item(Index) : nullptr;
  return s ? s->Width() : CellAreaWidth();
}

bool TCustomVuXTree::SectionVisible(int Index) const {
  TVuHeaderSection* s = FHeader ? HeaderSections()->Item(Index) : nullptr;
  return s ? s->EffectiveVisible() : true;
}

int TCustomVuXTree::SectionLeft(int Index) const {
  TVuHeaderSection* s = FHeader ? HeaderSections()->Item(Index) : nullptr;
  return s ? s->Left() : 0;
}

bool TCustomVuXTree::SectionDrawsPicture(int Index) const {
  TVuHeaderSection* s = FHeader ? HeaderSections()->Item(Index) : nullptr;
  return s && s->FieldType() == sftPicture;
}

int TCustomVuXTree::HeaderUpdateCount() const { return FHeader ? HeaderModel()->UpdateCount() : 0; }

void TCustomVuXTree::SetShowColumns(bool Value) {
  if (FShowColumns == Value) return;
  if (Value && SectionCount() == 0 && !ComponentState().Contains(csReading)) return;
  {
    TVuXTreeLock lock(this);
    FShowColumns = Value;
    if (!Value) FView->Request(vrHRange);
    FView->Request(vrVisUpdated | vrClearAll | vrClearVis);
    FUpdated = true;
    if (FBackgroundType != bgtColorFill) FView->RebuildBackground();
  }
  AlignPieces();
}

void TCustomVuXTree::BindHeader() {
  FHeader = new TVuXTreeHeader(this);
  FHeader->SetAllowDrag(false);
  FHeader->Model()->SetMultiSort(true);
  FHeader->OnSectionCreate = [this](TObject*, TVuHeaderSection* s) { HeaderSectionCreated(s); };
  FHeader->OnSectionDelete = [this](TObject*, TVuHeaderSection*) { HeaderSectionDeleted(); };
  FHeader->OnSectionMove = [this](TObject*, TVuHeaderSection* s, int o, int n) {
    HeaderSectionMoved(s, o, n);
  };
  FHeader->OnSectionResize = [this](TObject*, TVuHeaderSection* s) { HeaderSectionResized(s); };
  FHeader->OnSectionShowHide = [this](TObject*, TVuHeaderSection*) { HeaderSectionShownOrHidden(); };
  FHeader->OnSectionChange = [this](TObject*, TVuHeaderSection* s, TSectionChangeMode c) {
    HeaderSectionChanged(s, c);
  };
  FHeader->OnSectionAutoSize = [this](TObject*, TVuHeaderSection* s) { HeaderSectionAutoSize(s); };
  FHeader->OnParentRepaint = [this](TObject*) { FView->Invalidate(); };
}

void TCustomVuXTree::InvalidateMultilineHeights(bool OnScreenOnly) {
  // A multi-line row has a measured height only while it counts among the
  // rows of their own height.
  if (FTotalVarHeightCount <= 0) return;
  if (OnScreenOnly) {
    const TVuXTreeLayout& layout = FView->LayoutAsIs();
    for (int i = 0; i < layout.RowCount(); ++i)
      if (TVuXTreeItem* item = layout.Row(i).Item; item->Multiline()) item->ForgetMeasuredHeight();
    return;
  }
  const TPyxObjectList& rows = AllList();
  for (int i = 0; i < rows.Count(); ++i) {
    auto* item = static_cast<TVuXTreeItem*>(rows.Get(i));
    if (item && item->Multiline()) item->ForgetMeasuredHeight();
  }
}

void TCustomVuXTree::HeaderSectionResized(TVuHeaderSection* Section) {
  TVuXTreeLock lock(this);
  // Wrapped texts reflow in the new width.
  InvalidateMultilineHeights(false);
  ReRenderAllHTMLItems();
  TriggerHeaderColumnResizeEvent(Section ? Section->Index() : -1);
  FUpdated = true;
  FView->Request(vrRangeUpdate);
  FView->Request(vrClearVis);
  if (VerticalLines()) FView->Request(vrClearAll);
}

void TCustomVuXTree::HeaderSectionShownOrHidden() {
  TVuXTreeLock lock(this);
  FView->Request(vrClearAll);
  FView->Request(vrHRange);
  if (AutoLineVisibleOnly()) InvalidateMultilineHeights(true);
  FUpdated = true;
}

void TCustomVuXTree::HeaderSectionChanged(TVuHeaderSection* Section, TSectionChangeMode Change) {
  if (!Section || !Section->Visible()) return;
  if (Change == scmAlign || (Change == scmStyle && FSettings.FOwnerDrawByColumn)) {
    TVuXTreeLock lock(this);
    FView->Request(vrClearAll);
  } else if (Change == scmPassword) {
    FView->Invalidate();
  }
}

namespace {
TVuXTreeItem* FirstItem(const TPyxObjectList& All) {
  return All.Count() > 0 ? static_cast<TVuXTreeItem*>(All.Get(0)) : nullptr;
}
}  // namespace

void TCustomVuXTree::NormalizeCells() {
  EnsureFlatList();
  const int target = std::max(SectionCount(), 1);
  HeaderModel()->SetAddedSectionNum(-1);
  HeaderModel()->SetDelSectionNum(-1);
  for (int i = 0; i < FAllList.Count(); ++i) {
    auto* item = static_cast<TVuXTreeItem*>(FAllList.Get(i));
    while (item->CellCount() < target) item->InsertNewCell(-1);
    while (item->CellCount() > target) item->DeleteCell(item->CellCount() - 1);
  }
}

void TCustomVuXTree::HeaderSectionCreated(TVuHeaderSection* Section) {
  TVuXHeaderSections* sections = HeaderSections();
  if (!Section) Section = sections->RawItemByPos(HeaderModel()->AddedSectionNum());
  HeaderModel()->SetAddedSectionNum(-1);
  EnsureFlatList();
  TVuXTreeItem* first = FirstItem(FAllList);
  if (!first) return;
  TVuXTreeLock lock(this);
  const int cells = first->CellCount(), wanted = SectionCount();
  // An immediate notice and the one at the end of the header's update both
  // arrive; only a row one cell short gets a cell, at the new section's Index.
  if (cells + 1 == wanted && Section && Section->Index() >= 0) {
    for (int i = 0; i < FAllList.Count(); ++i)
      static_cast<TVuXTreeItem*>(FAllList.Get(i))->InsertNewCell(Section->Index());
  } else if (cells != wanted && std::max(wanted, 1) != cells) {
    NormalizeCells();
  }
  FUpdated = true;
}

// The same renumbering for a row that is not made: only the number of cells
// and the position of the one holding the text change.
void TCustomVuXTree::ReshapeUnmadeRow(TVuXTreeItem* Item) {
  TVuXHeaderSections* sections = HeaderSections();
  const int count = sections->Count();
  const int cells = Item->FShapeCells, textCell = Item->FShapeTextCell;
  std::vector<bool> kept(static_cast<size_t>(cells), false);
  int newTextCell = -1;
  for (int p = 0; p < count; ++p) {
    const int old = sections->ItemByPos(p)->IndexBeforeDeletion();
    if (old < 0 || old >= cells || kept[size_t(old)]) continue;
    kept[size_t(old)] = true;
    if (old == textCell) newTextCell = p;
  }
  if (count == 0) {
    Item->FShapeCells = cells > 0 ? 1 : 0;
    Item->FShapeTextCell = textCell == 0 ? 0 : -1;
  } else {
    Item->FShapeCells = count;
    Item->FShapeTextCell = newTextCell;
  }
}

void TCustomVuXTree::HeaderSectionDeleted() {
  TVuXHeaderSections* sections = HeaderSections();
  if (sections->Count() == 0 && !ComponentState().Contains(csReading)) FShowColumns = false;
  TVuXTreeLock lock(this);
  EnsureFlatList();
  FView->Request(vrClearVis);
  // Each remaining section (now numbered by position) takes the cell of the
  // Index it had before the deletions; sections added meanwhile get a new one.
  const int count = sections->Count();
  std::vector<TVuXTreeCell*> order(static_cast<size_t>(count));
  for (int i = 0; i < FAllList.Count(); ++i) {
    auto* item = static_cast<TVuXTreeItem*>(FAllList.Get(i));
    if (!item->HasCellRow() && !OnCellDeletion) {
      ReshapeUnmadeRow(item);
      continue;
    }
    TVuXTreeCellRow* row = item->Cells();
    std::vector<bool> kept(static_cast<size_t>(row->Count()), false);
    for (int p = 0; p < count; ++p) {
      const int old = sections->ItemByPos(p)->IndexBeforeDeletion();
      const bool usable = old >= 0 && old < row->Count() && !kept[size_t(old)];
      order[size_t(p)] = usable ? row->Cell(old) : nullptr;
      if (usable) kept[size_t(old)] = true;
    }
    if (count == 0 && row->Count() > 0) {
      // The last column went: the row keeps its first cell as the tree's one.
      order.assign(1, row->Cell(0));
    }
    for (int c = row->Count() - 1; c >= 0; --c)
      if (std::find(order.begin(), order.end(), row->Cell(c)) == order.end()) item->DeleteCell(c);
    for (int p = 0; p < int(order.size()); ++p) {
      if (!order[size_t(p)]) {
        item->InsertNewCell(p);
        continue;
      }
      const int at = row->IndexOf(order[size_t(p)]);
      if (at != p) row->Move(at, p);
    }
    order.assign(static_cast<size_t>(count), nullptr);
  }
  HeaderModel()->SetDelSectionNum(-1);
  NormalizeCells();
  if (FSettings.FSortSection >= SectionCount()) FSettings.FSortSection = -1;
  FUpdated = true;
}

void TCustomVuXTree::HeaderSectionMoved(TVuHeaderSection* Section, int OldPos, int NewPos) {
  {
    TVuXTreeLock lock(this);
    FView->Request(vrClearAll);
    FUpdated = true;
  }
  const THeaderNumbering num = HeaderSections()->Numbering();
  if (OnHeaderColumnMove) OnHeaderColumnMove(this, Section, num.RawToPublic(OldPos), num.RawToPublic(NewPos));
}
