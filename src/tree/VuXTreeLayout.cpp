/*
 * Turns a tree's flat item list and header sections into screen geometry: which items occupy rows,
 * in fixed-top, scrolled and fixed-bottom groups, their vertical positions, the visible columns,
 * cell rectangles including joined cell areas, the parts of the main cell, and hit tests.
 * SetClientSize and other changes set FDirty flags; Update rebuilds columns, then rows through
 * ApplyTopIndex, which clamps the top index and refills the rows. Painting walks cells through
 * ForEachCell and MakeCell, and HitTest walks the same cells, so a point resolves to the cell that
 * painting placed under it.
 */
#include "tree/VuXTreeLayout.h"

#include "cells/VuXCellStyle.h"

#include "cells/VuXTreeCell.h"
#include "header/VuXHeader.h"
#include "tree/VuXTree.h"
#include "tree/VuXTreeItemData.h"

#include <algorithm>

namespace {
TVuXTreeItem* AsItem(Pointer P) { return static_cast<TVuXTreeItem*>(P); }
}  // namespace

TVuXTreeLayout::TVuXTreeLayout(TCustomVuXTree* Tree) : FTree(Tree) {}

void TVuXTreeLayout::SetClientSize(int Width, int Height) {
  // Negative sizes become 0; an unchanged size sets no dirty flags.
  Width = std::max(0, Width);
  Height = std::max(0, Height);
  if (Width == FClientWidth && Height == FClientHeight) return;
  FClientWidth = Width;
  FClientHeight = Height;
  FDirty |= lpRows | lpColumns;
}

void TVuXTreeLayout::Update() {
  if (FDirty & lpColumns) BuildColumns();
  if (FDirty & lpRows) ApplyTopIndex(FTopIndex);
  // Every flag is cleared, including any not handled above.
  FDirty = 0;
}

// --- Rows ------------------------------------------------------------------------------------------

int TVuXTreeLayout::RowHeightOf(const TVuXTreeItem* Item) const {
  // As soon as any item has its own height, each row uses its item's Height; otherwise all rows
  // use LineHeight.
  return FTree->TotalVarHeightCount() <= 0 ? FTree->LineHeight() : Item->Height();
}

int TVuXTreeLayout::AllListIndexOfRow(int N) const {
  const int count = FTree->AllList().Count();
  // Negative rows map to flat index 0; row 0 asks the tree for the first visible row's flat index.
  if (N <= 0) return N < 0 ? 0 : FTree->FlatIndexOfVisRow(0, count);
  return FTree->FlatIndexOfVisRow(N, count);
}

// Takes up to N rows from flat index Start up to Stop. Total accumulates across calls (it reserves
// room for all groups); the return is only the height added by this call.
int TVuXTreeLayout::AddRows(int Start, int N, int Stop, TLayoutRowGroup Group, int& Total) {
  const TPyxObjectList& all = FTree->AllList();
  const bool filtered = FTree->FilteredVisibility();
  int groupTotal = 0;
  int i = Start;
  while (N > 0 && i < Stop) {
    TVuXTreeItem* item = AsItem(all.Get(i));
    auto pastBranch = [&] { return FTree->FlatIndexOf(item->GetLastSubItem()) + 1; };
    if (filtered && item->Hidden()) {
      i = pastBranch();
      continue;
    }
    // A row is added while two pixels remain below the rows before it; the
    // last one may be cut off.
    if (FClientHeight < Total + 2) break;
    const int height = RowHeightOf(item);
    Total += height;
    groupTotal += height;
    FRows.push_back(TLayoutRow{item, 0, height, Group});
    // A collapsed parent is listed, then its descendants are jumped by flat index.
    i = item->HasChildren() && !item->Expanded() ? pastBranch() : i + 1;
    --N;
  }
  return groupTotal;
}

int TVuXTreeLayout::FillVisibleList(int TopIndex) {
  FRows.clear();
  const int count = FTree->AllList().Count();
  const int fixedTop = std::max(0, FTree->FixedTopRowNum());
  const int fixedBottom = std::max(0, FTree->FixedBottomRowNum());
  int total = 0;
  AddRows(0, fixedTop, count, lrgFixedTop, total);
  const size_t topRows = FRows.size();
  // The fixed bottom rows take their room before the scrolled ones.
  const int bottomStart = std::max(0, count - fixedBottom);
  // The fixed bottom rows come from the last flat entries and are taken before the scrolled rows
  // so their height is reserved; hidden entries among them are skipped, so fewer rows may result.
  // They are set aside and appended after the scrolled rows, keeping the order top, scrolled,
  // bottom.
  FBottomHeight = fixedBottom >= 1 ? AddRows(bottomStart, fixedBottom, count, lrgFixedBottom, total) : 0;
  std::vector<TLayoutRow> bottom(FRows.begin() + long(topRows), FRows.end());
  FRows.resize(topRows);
  // Scrolled rows stop where the fixed bottom rows begin in the flat list, so
  // that no item is listed twice whatever branches were passed over.
  const int start = AllListIndexOfRow(TopIndex);
  const int stop = fixedBottom >= 1 ? bottomStart : count;
  // The scrolled rows are bounded both by their count and by the height left after the two fixed
  // groups.
  AddRows(start, std::max(0, stop - start), stop, lrgScrolled, total);
  FScrolledCount = int(FRows.size() - topRows);
  FRows.insert(FRows.end(), bottom.begin(), bottom.end());
  PlaceRows();
  return int(FRows.size());
}

void TVuXTreeLayout::PlaceRows() {
  int fixedTop = 0, fixedBottom = 0;
  for (const TLayoutRow& r : FRows) {
    if (r.Group == lrgFixedTop) ++fixedTop;
    if (r.Group == lrgFixedBottom) ++fixedBottom;
  }
  int y = 0;
  for (TLayoutRow& r : FRows) {
    if (r.Group == lrgFixedBottom) break;
    // A 2-pixel gap separates the fixed top rows from the scrolled ones.
    if (r.Group == lrgScrolled && fixedTop > 0 && &r == &FRows[size_t(fixedTop)]) y += 2;
    r.Top = y;
    y += r.Height;
  }
  // The fixed bottom rows are anchored to the bottom of the viewport.
  y = FClientHeight - FixedBottomHeight() + 2;
  for (TLayoutRow& r : FRows) {
    if (r.Group != lrgFixedBottom) continue;
    r.Top = y;
    y += r.Height;
  }
  (void)fixedBottom;
}

// Sums Height, plus one pixel per row when horizontal lines show, over the last n flat entries,
// hidden or not. E.g. two rows of 18 with lines give 38.
int TVuXTreeLayout::FixedBottomHeight() const {
  const int n = std::max(0, FTree->FixedBottomRowNum());
  if (n == 0) return 0;
  const TPyxObjectList& all = FTree->AllList();
  const int lines = FTree->HorizontalLines() ? 1 : 0;
  int height = 0;
  for (int i = std::max(0, all.Count() - n); i < all.Count(); ++i)
    height += AsItem(all.Get(i))->Height() + lines;
  return height;
}

int TVuXTreeLayout::PageRowCount() const {
  const int line = std::max(1, FTree->LineHeight());
  return FClientHeight / line + (FClientHeight % line ? 1 : 0);
}

int TVuXTreeLayout::VisibleRowCount() const {
  return FClientHeight / std::max(1, FTree->LineHeight());
}

// Walks upwards from Row adding row heights while they fit in the client height, never into the
// fixed top rows; the topmost row that still fits is returned, or 0 if not even Row fits.
int TVuXTreeLayout::TopIndexForBottom(int Row) const {
  if (FRows.empty() || Row <= 0) return 0;
  const int fixedTop = std::max(0, FTree->FixedTopRowNum());
  int total = 0, result = 0;
  for (int r = Row; r > fixedTop; --r) {
    TVuXTreeItem* item = FTree->ItemAtVisRow(r);
    if (!item) break;
    total += RowHeightOf(item);
    if (total > FClientHeight) break;
    result = r;
  }
  return result;
}

// Walks down from Row while rows fit; Row itself is returned even when it alone is taller than the
// view.
int TVuXTreeLayout::LastRowFromTop(int Row) const {
  const int last = FTree->TotalVisCount() - 1;
  int total = 0, result = Row;
  for (int r = Row; r <= last; ++r) {
    TVuXTreeItem* item = FTree->ItemAtVisRow(r);
    if (!item) break;
    total += RowHeightOf(item);
    if (total > FClientHeight) break;
    result = r;
  }
  return result;
}

int TVuXTreeLayout::MaxTopIndex() const {
  const int visible = FTree->TotalVisCount();
  if (FTree->TotalVarHeightCount() > 0) return TopIndexForBottom(visible - 1);
  // Uniform heights: e.g. 50 visible rows, 2 fixed top and a page of 6 give 50 + 2 - 6 + 1 = 47.
  return visible + std::max(0, FTree->FixedTopRowNum()) - PageRowCount() + 1;
}

void TVuXTreeLayout::ApplyTopIndex(int Value) {
  const int largest = MaxTopIndex();
  // Clamps in order: negatives to 0, then to the largest top, then up to the fixed top count,
  // which wins when the two disagree. E.g. 100 with largest 47 and two fixed rows gives 47.
  if (Value < 0 || largest < 0) Value = 0;
  Value = std::min(Value, std::max(0, largest));
  Value = std::max(Value, std::max(0, FTree->FixedTopRowNum()));
  // Embedded controls of HTML texts that leave the screen are hidden; only
  // rows that were on screen can have shown any.
  std::vector<TVuXTreeItem*> before;
  before.reserve(FRows.size());
  for (const TLayoutRow& r : FRows) before.push_back(r.Item);
  FTopIndex = Value;
  // With an empty list and top 0 the rows are simply emptied.
  if (FTopIndex != 0 || FTree->AllList().Count() > 0) {
    FillVisibleList(FTopIndex);
    // The flat-position of the last scrolled row: top 10 with 20 scrolled rows gives 29.
    FBottomIndex = FTopIndex + FScrolledCount - 1;
  } else {
    FRows.clear();
    FScrolledCount = 0;
    FBottomHeight = 0;
    FBottomIndex = 0;
  }
  for (TVuXTreeItem* item : before)
    if (item->IsHTML() && IndexOf(item) < 0) item->HideHTMLControls();
  FDirty &= ~lpRows;
}

int TVuXTreeLayout::IndexOf(const TVuXTreeItem* Item) const {
  for (size_t i = 0; i < FRows.size(); ++i)
    if (FRows[i].Item == Item) return int(i);
  return -1;
}

TRect TVuXTreeLayout::RowRect(int I) const {
  // Out-of-range rows and a tree being destroyed give an empty rectangle.
  if (I < 0 || I >= RowCount() || FTree->IsDestroying()) return TRect();
  const TLayoutRow& r = FRows[size_t(I)];
  return TRect(0, r.Top, FClientWidth, r.Top + r.Height);
}

int TVuXTreeLayout::RowAtY(int Y) const {
  if (Y < 0) return -1;
  // Linear search; the 2-pixel gap and the area between scrolled and anchored bottom rows belong
  // to no row, giving -1.
  for (size_t i = 0; i < FRows.size(); ++i)
    if (Y >= FRows[i].Top && Y < FRows[i].Top + FRows[i].Height) return int(i);
  return -1;
}

int TVuXTreeLayout::VisibleRowsHeight() const {
  int height = 0;
  for (const TLayoutRow& r : FRows) height += r.Height;
  return height;
}

void TVuXTreeLayout::DefineHRange() {
  // Widest item width plus the gutter over every item the rows could show; -1 when there is none.
  int widest = -1;
  const TPyxObjectList& all = FTree->AllList();
  const bool filtered = FTree->FilteredVisibility();
  const int gutter = FTree->GutterWidth();
  int i = 0;
  while (i < all.Count()) {
    TVuXTreeItem* item = AsItem(all.Get(i));
    auto pastBranch = [&] { return FTree->FlatIndexOf(item->GetLastSubItem()) + 1; };
    if (filtered && item->Hidden()) {
      i = pastBranch();
      continue;
    }
    widest = std::max(widest, item->GetWidth() + gutter);
    i = item->HasChildren() && !item->Expanded() ? pastBranch() : i + 1;
  }
  FHRange = widest;
}

// --- Columns --------------------------------------------------------------------------------------

bool TVuXTreeLayout::HasColumns() const { return FTree->ShowColumns() && FTree->SectionCount() > 0; }

// Visible sections in position order; locked ones are fixed and their widths summed. E.g. gutter
// 10, fixed width 100, client 500: the fixed edge is 110 left-aligned, 390 right-aligned.
void TVuXTreeLayout::BuildColumns() {
  FColumns.clear();
  FRightAligned = FTree->RightAlignedView();
  FGutterWidth = std::max(0, FTree->GutterWidth());
  int fixedWidth = 0;
  if (HasColumns()) {
    TVuXHeaderSections* sections = FTree->HeaderSections();
    for (int p = 0; p < sections->Count(); ++p) {
      TVuHeaderSection* s = sections->ItemByPos(p);
      if (!s || !s->EffectiveVisible()) continue;
      TLayoutColumn c;
      c.Section = s;
      c.Index = s->Index();
      c.Left = s->Left();
      c.Right = s->Right();
      c.Fixed = s->Locked();
      if (c.Fixed) fixedWidth += c.Right - c.Left;
      FColumns.push_back(c);
    }
  }
  FFixedEdge = FRightAligned ? FClientWidth - FGutterWidth - fixedWidth : FGutterWidth + fixedWidth;
  FDirty &= ~lpColumns;
}

// Maps a section Index to its position in FColumns; -1 when the section is not visible.
int TVuXTreeLayout::ColumnOf(int Index) const {
  for (size_t c = 0; c < FColumns.size(); ++c)
    if (FColumns[c].Index == Index) return int(c);
  return -1;
}

// --- Cells ------------------------------------------------------------------------------------------

namespace {
// Grid lines take the cell's last pixel; the rectangle moves off them.
int GridShift(const TCustomVuXTree* Tree, bool RightAligned) {
  int shift = 0;
  // Left-aligned with vertical lines (not bar style) gives -1; right-aligned gives 0 with such
  // lines and -1 without.
  if (Tree->VerticalLines() && !Tree->BarStyle()) shift = RightAligned ? 1 : -1;
  if (RightAligned) shift -= 1;
  return shift;
}
}  // namespace

TRect TVuXTreeLayout::CellRect(int I, int Column) const {
  if (I < 0 || I >= RowCount() || Column < 0 || Column >= int(FColumns.size())) return TRect();
  const TLayoutColumn& col = FColumns[size_t(Column)];
  const TLayoutRow& row = FRows[size_t(I)];
  TVuXTreeItem* item = row.Item;
  // Fixed columns ignore the horizontal scroll position.
  const int scroll = col.Fixed ? 0 : FLeftPosition;
  int width = col.Right - col.Left;
  int height = row.Height;
  if (item->HasCellRow() && col.Index < item->CellCount()) {
    TVuXTreeCell* cell = item->Cells()->Cell(col.Index);
    // A master cell spans its joined area's width and height instead of its column's.
    if (cell && cell->JointCellRole() == jcrMaster) {
      width = cell->Width();
      height = cell->Height();
    }
  }
  const int shift = GridShift(FTree, FRightAligned);
  TRect r;
  if (!FRightAligned) {
    r.Left = col.Left - scroll + shift;
    r.Right = r.Left + width;
  } else {
    r.Right = col.Right - scroll + shift;
    r.Left = r.Right - width;
  }
  r.Top = row.Top;
  r.Bottom = row.Top + height;
  return r;
}

TRect TVuXTreeLayout::WholeRowCellRect(int I) const {
  if (I < 0 || I >= RowCount()) return TRect();
  const TLayoutRow& row = FRows[size_t(I)];
  // The row reaches at least to the viewport's right edge and further when items are wider. E.g.
  // range 800, scroll 100, width 500: max(800, 600) - 100 - 1 = 699.
  const int right = std::max(FHRange, FLeftPosition + FClientWidth) - FLeftPosition - 1;
  TRect r;
  if (!FRightAligned) {
    r.Left = FGutterWidth - FLeftPosition;
    r.Right = right;
  } else {
    r.Left = 0 - FLeftPosition;
    r.Right = right - FGutterWidth;
  }
  r.Top = row.Top;
  r.Bottom = row.Top + row.Height;
  return r;
}

TMainCellParts TVuXTreeLayout::MainCellParts(TVuXTreeItem* Item, const TRect& CellRect) const {
  TMainCellParts p;
  TCustomVuXTree& t = *FTree;
  p.Content = CellRect;
  const bool raisedBars = t.BarStyle() && !t.BarStyleNotRaise();
  if (t.HorizontalLines() && !raisedBars) --p.Content.Bottom;
  if (t.VerticalLines() && !raisedBars) {
    if (FRightAligned) p.Content.Left += 2;
    else --p.Content.Right;
  }
  const TRect& c = p.Content;
  // Parts are laid from the near edge: the left one, or the right one in a
  // right-aligned view. Widths past the far edge are cut, and a part that
  // starts there takes no room.
  int edge = FRightAligned ? c.Right : c.Left;
  auto room = [&] { return FRightAligned ? edge - c.Left : c.Right - edge; };
  // Each part is clamped to the room left and advances the edge, so a part past the far edge gets
  // zero width.
  auto take = [&](int Width) {
    Width = std::max(0, std::min(Width, room()));
    TRect part = FRightAligned ? TRect(edge - Width, c.Top, edge, c.Bottom)
                               : TRect(edge, c.Top, edge + Width, c.Bottom);
    edge += FRightAligned ? -Width : Width;
    return part;
  };
  const int indent = t.ItemIndent();
  p.Level = Item->Level();
  const int start = edge;
  take(Item->IndentAdjust());
  // With root marks the root level has a full indent column; otherwise only a fifth of it.
  take(t.RootMarksShown() ? indent : indent / 5);
  p.LinesStart = edge;
  // Each level has a column; the item's own column (the root column for a
  // top-level item) holds its button, or a leaf's connector. Every row skips
  // it, so that texts line up, except a node whose button is suppressed: its
  // content starts in that column.
  const bool node = Item->HasVisibleChildren() || Item->ForceButtons() || t.ShowLeafButton();
  p.HasButton = t.ShowButtons() && !Item->SuppressButtons() &&
                (p.Level > 0 || t.ShowRootButtons()) && node;
  // A node with buttons shown but suppressed lets its content start in its own column instead of
  // skipping it.
  const bool keepsColumn = node && t.ShowButtons() && Item->SuppressButtons();
  auto column = [&](int From) {
    return FRightAligned ? TRect(From - indent, c.Top, From, c.Bottom)
                         : TRect(From, c.Top, From + indent, c.Bottom);
  };
  if (p.Level > 0) {
    take((p.Level - 1) * indent);
    const TRect own = column(edge);
    if (!keepsColumn) take(indent);
    if (p.HasButton) p.Button = own.Intersect(c);
  } else {
    const int rootStart = FRightAligned ? edge + indent : edge - indent;
    if (p.HasButton) p.Button = column(rootStart).Intersect(c);
    if (keepsColumn) edge = rootStart;
  }
  p.Indent = FRightAligned ? TRect(edge, c.Top, start, c.Bottom) : TRect(start, c.Top, edge, c.Bottom);
  if (t.ShowCheckBoxes()) {
    p.HasCheckBox = Item->ShowCheckBox();
    if (p.HasCheckBox || t.ForceAlign()) {
      // ForceAlign reserves the stored box width on rows without a box, so texts line up with
      // those that have one.
      const int box = p.HasCheckBox ? t.CheckBoxSize() : t.StoredCheckBoxSize();
      TRect r = take(box);
      if (p.HasCheckBox) p.CheckBox = r;
    }
  }
  p.ImagesStart = edge;
  if (t.ShowImages()) {
    const int gap = indent / 3;
    const bool state = t.ShowsStateImage(Item);
    if (TCustomImageList* list = t.Images2()) {
      int index = Item->ImageIndex(state ? TVuXTreeItemStaticDataEx::isStImageIndex2
                                         : TVuXTreeItemStaticDataEx::isImageIndex2);
      index = t.ItemImageIndex2(Item, index);
      const bool inside = index >= 0 && index < list->Count();
      if (inside || t.ShowEmptyImages2()) {
        if (p.HasCheckBox) take(gap);
        p.Image2 = take(list->Width());
        p.HasImage2 = true;
      }
    }
    if (TCustomImageList* list = t.Images()) {
      int index = Item->ImageIndex(state ? TVuXTreeItemStaticDataEx::isStImageIndex
                                         : TVuXTreeItemStaticDataEx::isImageIndex);
      index = t.ItemImageIndex(Item, -1, index);
      const bool inside = index >= 0 && index < list->Count();
      if (inside || t.ShowEmptyImages()) {
        // The gap before the main image appears after a second image, or after a check box when
        // the image index is valid.
        if (p.HasImage2 || (inside && p.HasCheckBox)) take(gap);
        p.Image = take(list->Width());
        p.HasImage = true;
      }
    }
  }
  take(indent / 5);
  p.Text = FRightAligned ? TRect(c.Left, c.Top, edge, c.Bottom) : TRect(edge, c.Top, c.Right, c.Bottom);
  // The text rectangle never has negative width.
  if (p.Text.Left > p.Text.Right) p.Text.Left = p.Text.Right;
  return p;
}

TLayoutCell TVuXTreeLayout::MakeCell(int Row, int Column, bool& Skip) const {
  Skip = false;
  TLayoutCell cell;
  const TLayoutRow& row = FRows[size_t(Row)];
  cell.Row = Row;
  cell.Item = row.Item;
  // Column -1 stands for the whole row, used when no columns show or the item is a whole-line
  // item.
  if (Column < 0) {
    cell.Column = -1;
    cell.Main = true;
    cell.Rect = WholeRowCellRect(Row);
    cell.Clip = cell.Rect;
    return cell;
  }
  const TLayoutColumn& col = FColumns[size_t(Column)];
  cell.Column = col.Index;
  cell.Fixed = col.Fixed;
  cell.Main = col.Index == FTree->MainTreeColumn();
  cell.Rect = CellRect(Row, Column);
  TVuXTreeItem* item = row.Item;
  if (item->HasCellRow() && col.Index < item->CellCount()) {
    TVuXTreeCell* own = item->Cells()->Cell(col.Index);
    cell.Cell = own;
    if (own && own->JointCellRole() == jcrSlave) {
      auto* master = static_cast<TVuXTreeCell*>(own->JointCellMaster());
      TVuXTreeItem* masterItem = master ? master->Item() : nullptr;
      const int masterRow = masterItem ? IndexOf(masterItem) : -1;
      // The master paints its area: on its own row, or (when it is above the
      // rows on screen) from the first row of the area on screen, once.
      if (!masterItem || (masterRow >= 0 && masterRow <= Row) || master->GetIndex() != col.Index) {
        Skip = true;
        return cell;
      }
      // Only the row directly above in the same group is checked, so each group's first row of the
      // area paints it.
      if (Row > 0 && FRows[size_t(Row - 1)].Group == row.Group) {
        TVuXTreeItem* above = FRows[size_t(Row - 1)].Item;
        if (above->HasCellRow() && col.Index < above->CellCount() &&
            above->Cells()->Cell(col.Index)->JointCellMaster() == master) {
          Skip = true;
          return cell;
        }
      }
      // The area reaches down from its master's row: it starts above this
      // row by the rows in between.
      const TPyxObjectList& all = FTree->AllList();
      const int from = FTree->FlatIndexOf(masterItem);
      const int to = FTree->FlatIndexOf(item);
      int above = 0;
      // Sums the heights of shown rows between the master and this row in flat order. E.g. a
      // master two rows above, each 18 high, puts the area's top at row.Top - 36.
      for (int i = from; i >= 0 && i < to; ++i) {
        TVuXTreeItem* between = AsItem(all.Get(i));
        if (between->IsVisible() && !(FTree->FilteredVisibility() && between->Hidden()))
          above += RowHeightOf(between);
      }
      const int width = master->Width();
      const int height = master->Height();
      cell.Cell = master;
      cell.Rect.Top = row.Top - above;
      cell.Rect.Bottom = cell.Rect.Top + height;
      if (!FRightAligned) cell.Rect.Right = cell.Rect.Left + width;
      else cell.Rect.Left = cell.Rect.Right - width;
    }
  }
  // Scrolled cells never cover the gutter and the fixed columns.
  cell.Clip = cell.Rect;
  if (!col.Fixed) {
    if (!FRightAligned) cell.Clip.Left = std::max(cell.Clip.Left, FFixedEdge);
    else cell.Clip.Right = std::min(cell.Clip.Right, FFixedEdge);
  }
  return cell;
}

void TVuXTreeLayout::ForEachCellOfRow(int Row,
                                      const std::function<void(const TLayoutCell&)>& Visit) const {
  if (Row < 0 || Row >= RowCount()) return;
  // Each group of rows keeps its joined areas inside its own band.
  int topEnd = 0, scrolledEnd = FClientHeight;
  for (const TLayoutRow& r : FRows) {
    if (r.Group == lrgFixedTop) topEnd = r.Top + r.Height;
    if (r.Group == lrgFixedBottom) scrolledEnd = std::min(scrolledEnd, r.Top);
  }
  const TLayoutRow& row = FRows[size_t(Row)];
  int bandTop = 0, bandBottom = FClientHeight;
  if (row.Group == lrgFixedTop) bandBottom = topEnd;
  else if (row.Group == lrgScrolled) bandTop = topEnd, bandBottom = scrolledEnd;
  else bandTop = scrolledEnd;
  const TRect viewport(0, 0, FClientWidth, FClientHeight);
  auto visit = [&](int Column) {
    bool skip;
    TLayoutCell cell = MakeCell(Row, Column, skip);
    if (skip) return;
    cell.Clip = cell.Clip.Intersect(viewport);
    cell.Clip.Top = std::max(cell.Clip.Top, bandTop);
    cell.Clip.Bottom = std::min(cell.Clip.Bottom, bandBottom);
    // Cells whose clip is empty after the band and viewport limits are not visited.
    if (cell.Clip.Left >= cell.Clip.Right || cell.Clip.Top >= cell.Clip.Bottom) return;
    Visit(cell);
  };
  if (!HasColumns() || row.Item->WholeLine()) {
    visit(-1);
    return;
  }
  // Fixed columns are visited before scrolled ones.
  for (int c = 0; c < int(FColumns.size()); ++c)
    if (FColumns[size_t(c)].Fixed) visit(c);
  for (int c = 0; c < int(FColumns.size()); ++c)
    if (!FColumns[size_t(c)].Fixed) visit(c);
}

void TVuXTreeLayout::ForEachCell(const std::function<void(const TLayoutCell&)>& Visit) const {
  for (int i = 0; i < RowCount(); ++i) ForEachCellOfRow(i, Visit);
}

TRect TVuXTreeLayout::MainTextRect(const TLayoutCell& MainCell) const {
  const TMainCellParts parts = MainCellParts(MainCell.Item, MainCell.Rect);
  TPoint size;
  FTree->MeasureCellText(MainCell.Item, MainCell.Column, parts.Text.Width(), size);
  // A cell with no text lends its whole content to the text.
  const int width = MainCell.Item->Text().isEmpty() ? parts.Text.Width()
                                                     : std::min(int(size.X), parts.Text.Width());
  TRect r = parts.Text;
  if (FRightAligned) r.Left = r.Right - width;
  else r.Right = r.Left + width;
  return r;
}

namespace {
// Bands are [From, To) unless said otherwise; the view mirrors them when
// right-aligned by measuring away from the text's right edge.
bool InBand(int B, int From, int To) { return B >= From && B < To; }
}  // namespace

void TVuXTreeLayout::FineHitTest(TLayoutHit& Hit, const TLayoutCell& MainCell, int X) const {
  TCustomVuXTree& t = *FTree;
  TVuXTreeItem* item = MainCell.Item;
  const TMainCellParts parts = MainCellParts(item, MainCell.Rect);
  const TRect text = MainTextRect(MainCell);
  const int indent = t.ItemIndent();
  // Distances are measured from the text's near edge outwards: in a
  // left-aligned view leftwards, in a right-aligned one rightwards, so the
  // test runs on the mirrored point.
  const int b = FRightAligned ? -X : X;
  const int textNear = FRightAligned ? -text.Right : text.Left;
  const int textFar = FRightAligned ? -text.Left : text.Right;
  auto found = [&](TSTItemPart Part) {
    Hit.Part = Part;
    Hit.Column = t.MainTreeColumn();
    Hit.Item = item;
  };
  // E.g. text near edge 120, IndentAdjust 0, indent 20: c = 115, so points from 115 up to the far
  // edge hit the main text.
  int c = textNear - 1 - item->IndentAdjust() - indent / 5;
  if (b >= c && b <= textFar) return found(ipMainText);
  const bool box = t.ShowCheckBoxes() && item->ShowCheckBox();
  if (parts.HasImage) {
    const int w = parts.Image.Width();
    // The image band sits a third of the indent before the text; the gap before a second image or
    // check box is taken next.
    c = textNear - w - indent / 3 + 1;
    if (InBand(b, c, c + w)) return found(ipPicture);
    if (parts.HasImage2 || box) c -= indent / 3;
  }
  if (parts.HasImage2) {
    const int w = parts.Image2.Width();
    if (InBand(b, c - w, c)) return found(ipPicture2);
    c -= w;
  }
  if (t.ShowCheckBoxes()) {
    if (box) {
      const int w = t.CheckBoxSize();
      if (InBand(b, c - w, c)) return found(ipCheckBox);
      c -= w;
    } else if (t.ForceAlign()) {
      c -= t.StoredCheckBoxSize();
    }
  }
  const bool node = item->HasVisibleChildren() || item->ForceButtons() || t.ShowLeafButton();
  // The button column lies one indent before the last band; a suppressed button reports ipInside
  // instead.
  if (t.ShowButtons() && node && InBand(b, c - indent, c))
    return found(item->SuppressButtons() ? ipInside : ipButton);
}

TLayoutHit TVuXTreeLayout::HitTest(TPoint P) const {
  TLayoutHit hit;
  hit.Row = RowAtY(P.Y);
  TVuXTreeItem* item = hit.Row >= 0 ? FRows[size_t(hit.Row)].Item : nullptr;
  hit.Item = item;
  // The gutter is tested first and reports column 0.
  const bool inGutter = FRightAligned ? P.X >= FClientWidth - FGutterWidth : P.X < FGutterWidth;
  if (inGutter) {
    hit.Part = ipGutter;
    hit.Column = 0;
    return hit;
  }
  // The cell the point lies in, as painting placed it (a joined area's
  // master for any of its cells).
  TLayoutCell mainCell;
  if (hit.Row >= 0) {
    // All rows: a joined area is walked with its first row on screen, which
    // may be above the row under the point.
    ForEachCell([&](const TLayoutCell& Cell) {
      if (Cell.Main && Cell.Item == item && Cell.Row == hit.Row) mainCell = Cell;
      if (!hit.Cell.Item && Cell.Clip.Contains(P)) hit.Cell = Cell;
    });
  }
  const int main = FTree->MainTreeColumn();
  // A section whose item has no cell there sets ipOutside and the search continues, so a later
  // section can still claim the point.
  if (HasColumns() && !(item && item->WholeLine())) {
    // Sections by Index; each takes both of its edges, so on a shared edge
    // the lower Index wins.
    std::vector<const TLayoutColumn*> byIndex;
    for (const TLayoutColumn& col : FColumns) byIndex.push_back(&col);
    std::sort(byIndex.begin(), byIndex.end(),
              [](const TLayoutColumn* a, const TLayoutColumn* b) { return a->Index < b->Index; });
    for (const TLayoutColumn* col : byIndex) {
      const int scroll = col->Fixed ? 0 : FLeftPosition;
      if (P.X < col->Left - scroll || P.X > col->Right - scroll) continue;
      hit.Column = col->Index;
      if (!item || col->Index >= item->CellCount()) {
        hit.Part = ipOutside;
        continue;
      }
      const bool control = col->Index == main && item->HasCellRow() && item->Cells()->Cell(main) &&
                           item->Cells()->Cell(main)->CurrentStyle() &&
                           item->Cells()->Cell(main)->CurrentStyle()->Control();
      if (col->Index != main || control) {
        if (hit.Cell.Item) {
          hit.Item = hit.Cell.Item;
          hit.Column = hit.Cell.Column;
        }
        // A non-main cell, or a main cell with a control style, ends the test; the main column
        // reports ipMainText except in a right-aligned view.
        hit.Part = hit.Column == main && !FRightAligned ? ipMainText : ipColumn;
        return hit;
      }
      hit.Part = ipInside;
      break;
    }
  } else if (item && item->WholeLine() && HasColumns()) {
    hit.Part = ipInside;
    hit.Column = main;
  }
  // Without a main cell on the row the result stays as the column pass left it.
  if (!item || !mainCell.Item) return hit;
  FineHitTest(hit, mainCell, P.X);
  return hit;
}

// Returns an empty string when rows keep their group order, rows in the same non-bottom group do
// not overlap, no item is listed twice and fixed columns precede scrolled ones; otherwise a
// message naming the first breach.
String TVuXTreeLayout::CheckInvariants() const {
  int group = lrgFixedTop;
  int lastBottom = 0;
  for (size_t i = 0; i < FRows.size(); ++i) {
    const TLayoutRow& r = FRows[i];
    if (int(r.Group) < group) return QStringLiteral("row %1 out of its group order").arg(i);
    if (r.Group != lrgFixedBottom && int(r.Group) == group && r.Top < lastBottom)
      return QStringLiteral("row %1 overlaps the row above").arg(i);
    group = r.Group;
    lastBottom = r.Top + r.Height;
    for (size_t j = 0; j < i; ++j)
      if (FRows[j].Item == r.Item) return QStringLiteral("row %1 listed twice").arg(i);
  }
  bool scrolled = false;
  for (const TLayoutColumn& c : FColumns) {
    if (!c.Fixed) scrolled = true;
    else if (scrolled) return QStringLiteral("a fixed column after a scrolled one");
  }
  return String();
}
