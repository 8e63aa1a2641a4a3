// Joining header cells into blocks and taking them apart again.
//
// A block is a master at (row r, column c) with R rows and C columns; every
// other cell of the rectangle is a slave linking to it. The base cell keeps
// the master's list of slaves, so dissolving a block always reaches every
// slave, whatever happened to the rows and columns since.

#include "header/VuXHeaderModel.h"

#include <algorithm>

void TVuXHeaderCell::SetMasterSpans(int ARowCount, int AColumnCount) {
  if (ARowCount <= 1 && AColumnCount <= 1) MakeSingle();
  else BecomeMaster(ARowCount, AColumnCount);
}

void TVuXHeaderCell::Join(int ARowCount, int AColumnCount) {
  TVuXHeaderModel* h = Header();
  if (!h || ARowCount < 1 || AColumnCount < 1) return;
  const int row = OwnRowIndex();
  const int raw = RawColumn();
  const int col = h->Sections()->Numbering().RawToPublic(raw);
  if (col != -1) {
    const int lastFixed = h->FixedColNum() - 1;
    if (col + AColumnCount > h->Sections()->Count() || row + ARowCount > h->RowCount() ||
        (lastFixed >= col && lastFixed <= col + AColumnCount))
      return;
  }
  // Rows and columns outside the header cannot be covered.
  ARowCount = std::min(ARowCount, h->RowCount() - row);
  AColumnCount = std::min(AColumnCount, Owner()->RawCount() - raw);
  for (int r = row; r < row + ARowCount; ++r) {
    TVuXHeaderCellRow* cells = h->Rows(r);
    for (int c = raw; c < raw + AColumnCount && c < cells->RawCount(); ++c) cells->RawCell(c)->Split();
  }
  if (ARowCount == 1 && AColumnCount == 1) return;
  for (int r = row; r < row + ARowCount; ++r) {
    TVuXHeaderCellRow* cells = h->Rows(r);
    for (int c = raw; c < raw + AColumnCount && c < cells->RawCount(); ++c)
      if (TVuXHeaderCell* cell = cells->RawCell(c); cell != this) cell->LinkToMaster(this);
  }
  BecomeMaster(ARowCount, AColumnCount);
  Repaint();
}

void TVuXHeaderCell::Split() {
  if (IsSingle()) return;
  JointMaster()->MakeSingle();
  Repaint();
}

void TVuXHeaderCell::SmartSplit() {
  if (IsSingle()) return;
  TVuXHeaderCell* m = JointMaster();
  const int rows = m->JointRowCount();
  const int cols = m->JointColumnCount();
  if (rows == 1 && cols > 1 && m != this) {
    // One row: the master keeps the columns before this one.
    const int first = m->RawColumn();
    const int k = RawColumn();
    TVuXHeaderCellRow* row = m->Owner();
    for (int c = k; c < first + cols && c < row->RawCount(); ++c) {
      TVuXHeaderCell* cell = row->RawCell(c);
      if (cell->JointMaster() == m) cell->MakeSingle();
    }
    m->SetMasterSpans(1, k - first);
  } else if (cols == 1 && rows > 1 && m != this) {
    // One column, a slave's row is going: the rows below move up, so the
    // block shrinks by one row and still covers the same cells.
    MakeSingle();
    m->SetMasterSpans(rows - 1, 1);
  } else {
    // The master itself, or a block of several rows and columns: dissolved.
    m->MakeSingle();
  }
  Repaint();
}

void TVuXHeaderModel::RejoinEqualCaptions(int AColumn) {
  const int count = Sections()->Count();
  if (AColumn < 0 || AColumn >= count) return;
  for (int r = 0; r < RowCount(); ++r) {
    TVuXHeaderCellRow* row = Rows(r);
    auto caption = [row](int c) { return row->Cell(c)->StoredText(); };
    const String text = caption(AColumn);
    if (text.isEmpty()) continue;
    int s = AColumn;
    while (s > 0 && caption(s - 1) == text) --s;
    TVuXHeaderCell* m = row->Cell(s);
    int e = std::max(s - 1 + m->JointColumnCount(), AColumn);
    while (e < count && caption(e) == text) ++e;
    if (m->JointCellRole() != jcrSlave && e - s > 1) m->Join(1, e - s);
  }
}

std::vector<TVuStoredJoin> TVuXHeaderModel::MasterBlocks() const {
  std::vector<TVuStoredJoin> blocks;
  for (int r = 0; r < RowCount(); ++r)
    for (int c = 0; c < Rows(r)->RawCount(); ++c)
      if (TVuXHeaderCell* cell = Rows(r)->RawCell(c); cell->JointCellRole() == jcrMaster)
        blocks.push_back({r, c, cell->JointRowCount(), cell->JointColumnCount()});
  return blocks;
}

void TVuXHeaderModel::JoinStoredBlocks(const std::vector<TVuStoredJoin>& Blocks) {
  for (const TVuStoredJoin& b : Blocks) {
    if (b.Row < 0 || b.Row >= RowCount() || b.RowCount < 1 || b.ColumnCount < 1) continue;
    TVuXHeaderCellRow* row = Rows(b.Row);
    if (b.RawColumn < 0 || b.RawColumn >= row->RawCount()) continue;
    if (Int64(b.Row) + b.RowCount > RowCount() || Int64(b.RawColumn) + b.ColumnCount > row->RawCount())
      continue;
    row->RawCell(b.RawColumn)->Join(b.RowCount, b.ColumnCount);
  }
}

void TVuXHeaderModel::WidenBlocksOver(int RawColumn) {
  for (int r = 0; r < RowCount(); ++r) {
    TVuXHeaderCell* left = Rows(r)->RawCell(RawColumn - 1);
    TVuXHeaderCell* right = Rows(r)->RawCell(RawColumn + 1);
    if (!left || !right || left->IsSingle() || left->JointMaster() != right->JointMaster()) continue;
    TVuXHeaderCell* m = left->JointMaster();
    // The block's first row does the work for all of its rows.
    if (m->OwnRowIndex() != r) continue;
    for (int rr = r; rr < r + m->JointRowCount() && rr < RowCount(); ++rr)
      Rows(rr)->RawCell(RawColumn)->LinkToMaster(m);
    m->BecomeMaster(m->JointRowCount(), m->JointColumnCount() + 1);
  }
}
