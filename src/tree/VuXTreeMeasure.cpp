// Measuring cells and sizing columns to their content.
//
// MeasureCell adds the main column's tree structure (indentation, check box,
// images) to what MeasureCellText finds for the content; MeasureColumnWidth
// takes the widest cell of a column over the flat list; the auto-size
// operations give a section that width (or the header's own measure of the
// section when that is wider). While the update lock is held, sizing only
// records the request; the outermost unlock runs it once.

#include "cells/VuXCellStyle.h"
#include "cells/VuXTreeCell.h"
#include "header/VuXHeader.h"
#include "html/HTMLData.h"
#include "html/HTMLRender.h"
#include "platform/graphics/TextDraw.h"
#include "platform/graphics/TextMeasurer.h"
#include "tree/VuXTree.h"
#include "tree/VuXTreeItemData.h"

namespace {
TVuXTreeItem* AsItem(Pointer P) { return static_cast<TVuXTreeItem*>(P); }

// An item flagged as HTML is measured as HTML only when its text begins with exactly "<html>"; any
// other text of such an item goes through the plain text measurer.
bool IsHTMLText(const TVuXTreeItem* Item, const String& Text) {
  return Item->IsHTML() && Text.startsWith(QStringLiteral("<html>"));
}
}  // namespace

// The measurer is made on first use and kept, so its font stays whatever the last SetFont call
// left; callers set the font before measuring.
TTextMeasurer* TCustomVuXTree::Measurer() const {
  if (!FMeasurer) FMeasurer = std::make_unique<TTextMeasurer>();
  return FMeasurer.get();
}

TVuHeaderSection* TCustomVuXTree::SectionOfColumn(int ColumnNum) const {
  // Cells are numbered by their section's Index, which moves do not change.
  return ColumnNum >= 0 && FHeader ? HeaderSections()->Item(ColumnNum) : nullptr;
}

// A stored index other than -1 is returned as it is; only -1 asks the application, through the
// per-cell handler for a real column when one is set, else through the per-item handler, and with
// neither handler -1 comes back.
int TCustomVuXTree::ItemImageIndex(TVuXTreeItem* Item, int Column, int Index) {
  if (Index != -1) return Index;
  if (OnCellPicDraw && Column >= 0) OnCellPicDraw(this, Item, Column, Index);
  else if (OnItemPicDraw) OnItemPicDraw(this, Item, Index);
  return Index;
}

int TCustomVuXTree::ItemImageIndex2(TVuXTreeItem* Item, int Index) {
  if (Index == -1 && OnItemPicDraw2) OnItemPicDraw2(this, Item, Index);
  return Index;
}

// State images are chosen for the focused or selected item and for an expanded one with visible
// children.
bool TCustomVuXTree::ShowsStateImage(const TVuXTreeItem* Item) const {
  return Item->Focused() || Item->Selected() || (Item->Expanded() && Item->HasVisibleChildren());
}

// When neither root lines nor root buttons are shown, MeasureCell gives each level a fifth of the
// indent instead of the whole indent.
bool TCustomVuXTree::RootMarksShown() const {
  return (ShowRoot() && ShowLines()) || (ShowButtons() && ShowRootButtons());
}

// The main cell's width is built left to right: levels, check box, secondary image, primary image,
// a text gap, the text, then IndentAdjust; the height comes from the text alone. E.g. indent 20,
// level 0, root marks shown, a 13-pixel check box, two 16-pixel image lists and 50-pixel text give
// 20 + 13 + (16 + 6) + (16 + 6) + 12 + 50 = 139.
void TCustomVuXTree::MeasureCell(TVuXTreeItem* Item, int ColumnNum, int MaxWidth, TPoint& Size) {
  Size = TPoint(0, FLineHeight);
  if (!Item) return;
  const bool main = ColumnNum == -1 || ColumnNum == FMainTreeColumn;
  if (main) {
    const int indent = ItemIndent();
    Size.X += (Item->Level() + 1) * (RootMarksShown() ? indent : indent / 5);
    const bool boxed = ShowCheckBoxes() && Item->ShowCheckBox();
    // A custom glyph strip is taken as six glyphs side by side, so one glyph is a sixth of its
    // width.
    if (boxed) Size.X += FCustomCheckboxes ? RadioButtonGlyph()->Width() / 6 : CheckBoxSize();
    if (ShowImages() && (FImages || FImages2)) {
      // The gap of a third of the indent goes before an image only when a check box or a secondary
      // image precedes it.
      const int gap = indent / 3;
      const bool state = ShowsStateImage(Item);
      bool secondary = false;
      if (TCustomImageList* list = FImages2 ? FImages2 : FImages) {
        int index = -1;
        if (!ShowEmptyImages2()) {
          index = Item->ImageIndex(state ? TVuXTreeItemStaticDataEx::isStImageIndex2
                                         : TVuXTreeItemStaticDataEx::isImageIndex2);
          index = ItemImageIndex2(Item, index);
        }
        if (ShowEmptyImages2() || (index >= 0 && index < list->Count())) {
          Size.X += list->Width() + (boxed ? gap : 0);
          secondary = true;
        }
      }
      if (FImages) {
        int index = -1;
        if (!ShowEmptyImages()) {
          index = Item->ImageIndex(state ? TVuXTreeItemStaticDataEx::isStImageIndex
                                         : TVuXTreeItemStaticDataEx::isImageIndex);
          index = ItemImageIndex(Item, ColumnNum, index);
        }
        if (ShowEmptyImages() || (index >= 0 && index < FImages->Count()))
          Size.X += FImages->Width() + (secondary || boxed ? gap : 0);
      }
    }
    // A limit of 0 means no limit and stays 0; otherwise the text is left the width after the
    // structure and the text gap.
    if (MaxWidth != 0) MaxWidth -= indent * 3 / 5 + Size.X;
  }
  TPoint text;
  // The text gap of three fifths of the indent is added only when MeasureCellText reports that it
  // measured text.
  if (MeasureCellText(Item, ColumnNum, MaxWidth, text)) Size.X += ItemIndent() * 3 / 5;
  Size.X += text.X;
  Size.Y = text.Y;
  if (main && Item->IndentAdjust() > 0) Size.X += Item->IndentAdjust();
}

int TCustomVuXTree::MeasureCellHeight(TVuXTreeItem* Item, int ColumnNum, int MaxWidth) {
  TPoint size;
  MeasureCell(Item, ColumnNum, MaxWidth, size);
  return size.Y;
}

// In virtual mode all calls share one scratch style, so the pointer returned is overwritten by the
// next call. Otherwise a cell's own style is used only when its section does not force the main
// style, the item has a cell row and the cell has a style it uses; else the item's current style.
TVuXCellStyle* TCustomVuXTree::MeasuringStyle(TVuXTreeItem* Item, int ColumnNum, bool Main) {
  if (FVirtualityLevel != vlNone && !ComponentState().Contains(csDesigning)) {
    // The application describes the cell afresh on a scratch style.
    if (!FScratchStyle) FScratchStyle = std::make_unique<TVuXCellStyle>();
    FScratchStyle->Assign(Item->CurrentStyle());
    TriggerVirtualStyleNeeded(Item, Main ? FMainTreeColumn : ColumnNum, FScratchStyle.get());
    return FScratchStyle.get();
  }
  if (!Main && ColumnNum < Item->CellCount()) {
    TVuHeaderSection* section = SectionOfColumn(ColumnNum);
    if (!(section && section->UseMainStyle()) && Item->HasCellRow()) {
      TVuXTreeCell* cell = Item->Cells()->Cell(ColumnNum);
      if (cell && cell->UseOwnStyle())
        if (TVuXCellStyle* own = cell->Style()) return own;
    }
  }
  return Item->CurrentStyle();
}

// Ready HTML data gives its stored size; otherwise temporary data is laid out with the measurer's
// current font and destroyed afterwards, so the caller must have set that font first.
TSize TCustomVuXTree::MeasureHTMLText(TVuXTreeItem* Item, int Column, const String& Text,
                                      int MaxWidth) {
  TPyxHTMLData* prepared = Column >= 0 ? Item->HTMLData(Column) : Item->MainHTMLData();
  if (prepared) return prepared->TextSize();
  // Not rendered yet: the renderer lays it out with the measuring font.
  TPyxHTMLRender* render = FRenderer.get();
  TPyxHTMLData* data = render->CreateData();
  TFont* font = Measurer()->Canvas()->Font();
  data->SetDefaultStyle(font->Style());
  data->SetDefaultFont(font->Name());
  data->SetDefaultHeight(font->Height());
  data->SetCharset(font->Charset());
  render->SetData(data);
  render->PrepareText(Text, MaxWidth, Item->WordWrap() && Item->Multiline());
  const TSize size = data->TextSize();
  render->DestroyData(data);
  return size;
}

// DT_NOPREFIX keeps an ampersand as a literal character instead of an accelerator mark.
unsigned TCustomVuXTree::MeasureFlags(TVuXTreeItem* Item, bool WordBreak) const {
  unsigned flags = DT_NOPREFIX | DT_VCENTER;
  if (!Item->Multiline()) flags |= DT_SINGLELINE;
  if (WordBreak) flags |= DT_WORDBREAK;
  if (FRightAlignedText) flags |= DT_RTLREADING;
  return flags;
}

// A cell is owner drawn by its section's style when drawing by column with columns shown, by a
// text equal to the owner-draw mask otherwise, or always by the style's draw style.
bool TCustomVuXTree::OwnerDrawsCell(TVuHeaderSection* Section, const String& Text,
                                    const TVuXCellStyleAncestor* Style) const {
  return (OwnerDrawByColumn() && FShowColumns && Section && Section->Style() == vuhsOwnerDraw) ||
         (!OwnerDrawByColumn() && Text == OwnerDrawMask()) || Style->DrawStyle() == vuhsOwnerDraw;
}

// The result tells MeasureCell whether to add the text gap: it is true only for measured text and
// for an owner-drawn main cell.
bool TCustomVuXTree::MeasureCellText(TVuXTreeItem* Item, int ColumnNum, int MaxWidth,
                                     TPoint& Size) {
  Size = TPoint(0, FLineHeight);
  if (!Item) return false;
  // With columns shown, the single-cell number -1 means the main column.
  if (ColumnNum == -1 && FShowColumns) ColumnNum = FMainTreeColumn;
  const bool main = ColumnNum == -1 || ColumnNum == FMainTreeColumn;
  TVuHeaderSection* section = FShowColumns ? SectionOfColumn(ColumnNum) : nullptr;
  TVuXCellStyle* style = MeasuringStyle(Item, ColumnNum, main);
  Measurer()->SetFont(style->FontName(), style->FontSize(), style->FontStyles());
  // A cell with a picture measures the picture.
  auto cellPicture = [&]() -> TBitmap* {
    if (ColumnNum < 0 || ColumnNum >= Item->CellCount() || !Item->HasCellRow()) return nullptr;
    TVuXTreeCell* cell = Item->Cells()->Cell(ColumnNum);
    return cell ? cell->Picture() : nullptr;
  };

  if (main) {
    const String text = Item->Text();
    if (OwnerDrawsCell(section, text, style)) {
      TPoint part = Size;
      if (OnMeasureItemPart) OnMeasureItemPart(this, Item, ColumnNum, part);
      Size.X += part.X;
      // The handler's height counts only when the item does not fix its own height, or when
      // multiline heights are adjusted.
      if (!Item->OwnerHeight() || (Item->Multiline() && FAdjustMultilineHeight))
        Size.Y = std::max(Size.Y, part.Y);
      return true;
    }
    if (style->DrawStyle() == vuhsPictureOnly) {
      if (TBitmap* picture = cellPicture()) Size.X += picture->Width() + 3;
      return false;
    }
    if (style->DrawStyle() != vuhsText) return false;
    if (section && section->Style() == vuhsImageIndex) {
      if (FImages) Size.X += FImages->Width();
      return false;
    }
    TSize measured;
    if (IsHTMLText(Item, text)) {
      measured = MeasureHTMLText(Item, FShowColumns ? ColumnNum : -1, text, MaxWidth);
      measured.cy += 2;
    } else {
      // Without a width limit a wrapped text keeps its lines whole.
      const bool wrap = Item->Multiline() && Item->WordWrap() && MaxWidth > 0;
      measured = Measurer()->Measure(text, MeasureFlags(Item, wrap), wrap ? MaxWidth : 0);
    }
    // Height is never below the line height; e.g. line height 16 and measured text 12 high give
    // 16, text 30 high gives 31.
    Size.Y = std::max(Size.Y, measured.cy + 1);
    Size.X += measured.cx;
    return true;
  }

  // A vertical grid line takes one pixel from the available width.
  if (VerticalLines() && (!FBarStyle || BarStyleNotRaise())) --MaxWidth;
  String text;
  // A password column is measured as six asterisks whatever the real text, so the width never
  // depends on the secret's length.
  if (section && section->Password()) text = QStringLiteral("******");
  else if (FVirtualityLevel != vlNone) TriggerVirtualTextNeeded(Item, ColumnNum, text);
  else text = Item->CellText(ColumnNum);

  // An owner-drawn plain cell lets the handler write Size directly, starting from zero width and
  // the line height.
  if (OwnerDrawsCell(section, text, style)) {
    if (OnMeasureItemPart) OnMeasureItemPart(this, Item, ColumnNum, Size);
    return false;
  }
  if (style->Control()) {
    Size = TPoint(section ? section->Width() : 0, FLineHeight);
    return false;
  }
  // Without a picture this case falls through to the draw-style test below and returns false with
  // the default size.
  if (style->DrawStyle() == vuhsPictureOnly) {
    if (TBitmap* picture = cellPicture()) {
      Size = TPoint(Item->Cells()->Cell(ColumnNum)->Width(), picture->Height());
      return false;
    }
  }
  if (style->DrawStyle() != vuhsText) return false;
  TSize measured;
  if (IsHTMLText(Item, text)) {
    measured = MeasureHTMLText(Item, ColumnNum, text, MaxWidth);
  } else {
    // A fifth of the indent is reserved as padding; a limit of 0 turns negative here, which turns
    // wrapping off rather than wrapping to nothing.
    MaxWidth -= ItemIndent() / 5;
    const bool wrap = Item->Multiline() && Item->WordWrap() && MaxWidth > 0;
    measured = Measurer()->Measure(text, MeasureFlags(Item, wrap), wrap ? MaxWidth : 0);
  }
  // Two pixels of padding are added each way, and the height is kept at least one line.
  Size = TPoint(measured.cx + 2, std::max(FLineHeight, measured.cy + 2));
  return true;
}

// -1 is accepted as the single cell of the layout without columns. Each item is measured without a
// width limit, and the widest wins.
int TCustomVuXTree::MeasureColumnWidth(int ColumnNum, bool VisibleOnly) {
  if (ColumnNum < -1 || ColumnNum >= SectionCount()) return 0;
  EnsureFlatList();
  const int count = FAllList.Count();
  int widest = 0;
  TPoint size;
  int i = 0;
  while (i < count) {
    TVuXTreeItem* item = AsItem(FAllList.Get(i));
    // A branch out of sight is passed over whole.
    auto skipBranch = [&] {
      // Jumps past the item's last descendant in the flat list, e.g. a collapsed item at 4 whose
      // last descendant is at 9 moves i to 10.
      i = item->HasChildren() ? FlatIndexOf(item->GetLastSubItem()) + 1 : i + 1;
    };
    // With VisibleOnly, items hidden by filtering are skipped together with their branches, and
    // the children of collapsed items are skipped too; otherwise every item is measured.
    if (VisibleOnly && FFilteredVisibility && item->Hidden()) {
      skipBranch();
      continue;
    }
    MeasureCell(item, ColumnNum, 0, size);
    widest = std::max(widest, size.X);
    if (VisibleOnly && !item->Expanded()) skipBranch();
    else ++i;
  }
  return widest;
}

// Under the update lock only forced requests are queued by section; a plain request just sets the
// flag, which at unlock becomes one pass over all columns when AutoResizeColumns is on.
void TCustomVuXTree::SizeColumn(int SectionIndex, bool Forced, bool VisibleOnly) {
  if (FUpdateCount > 0) {
    // Sizing waits for the outermost unlock; a forced request is kept so
    // that it runs then whatever AutoResizeColumns says.
    if (Forced) FPendingForcedSizes.push_back({SectionIndex, VisibleOnly});
    FColumnSizeUpdate = true;
    FUpdated = true;
    return;
  }
  TVuHeaderSection* section = SectionOfColumn(SectionIndex);
  if (!section || (!Forced && !section->AutoSize())) return;
  auto fit = [&](TVuHeaderSection* s) {
    // The header's own measure of the section wins when it is wider than the widest cell.
    const int width =
        std::max(MeasureColumnWidth(s->Index(), VisibleOnly), FHeader->MeasureSectionWidth(s));
    s->SetWidth(width);
  };
  fit(section);
  // A header cell joined over several columns sizes the columns under it too.
  auto* xsection = static_cast<TVuXHeaderSection*>(section);
  // For each header row the cell's master is looked up, and every section that its joined area
  // covers by position is fitted as well, except the section itself and sections without AutoSize
  // unless forced.
  for (int row = 0; row < FHeader->RowCount(); ++row) {
    TVuXHeaderCell* cell = xsection->Cell(row);
    if (!cell) continue;
    TVuXHeaderCell* master = cell->JointMaster();
    if (master->JointColumnCount() < 2) continue;
    const int first = master->HeaderSection()->Position();
    for (int pos = first; pos < first + master->JointColumnCount(); ++pos) {
      TVuHeaderSection* covered = HeaderSections()->ItemByPos(pos);
      if (!covered || covered == section || (!Forced && !covered->AutoSize())) continue;
      fit(covered);
    }
  }
  // Inside SizeAllColumns the heights are invalidated once after the loop rather than once per
  // column.
  if (FAdjustMultilineHeight && !FSizingAllColumns) InvalidateMultilineHeights(false);
  HeaderSectionResized(section);
}

void TCustomVuXTree::AutoSizeColumn(int SectionIndex) { SizeColumn(SectionIndex, false, true); }

void TCustomVuXTree::AutoSizeColumnEx(int SectionIndex, bool VisibleOnly) {
  SizeColumn(SectionIndex, true, VisibleOnly);
}

void TCustomVuXTree::SizeAllColumns(bool Forced, bool VisibleOnly) {
  if (FSizingAllColumns) return;
  if (FUpdateCount > 0) {
    if (Forced)
      for (int i = 0; i < SectionCount(); ++i) FPendingForcedSizes.push_back({i, VisibleOnly});
    FColumnSizeUpdate = true;
    FUpdated = true;
    return;
  }
  {
    // The flag is set for the loop's scope, which both blocks re-entry and holds back the
    // per-column height invalidation.
    TScopedFlag sizing(FSizingAllColumns);
    for (int i = 0; i < SectionCount(); ++i) SizeColumn(i, Forced, VisibleOnly);
  }
  if (FAdjustMultilineHeight) InvalidateMultilineHeights(false);
}

void TCustomVuXTree::AutoSizeAllColumns() { SizeAllColumns(false, true); }

void TCustomVuXTree::AutoSizeAllColumnsEx(bool VisibleOnly) { SizeAllColumns(true, VisibleOnly); }

void TCustomVuXTree::AutoSizeMainColumn() {
  if (FShowColumns) AutoSizeColumn(FMainTreeColumn);
}

// The queue is swapped out first, so it ends empty even when columns are hidden and the queued
// requests are dropped.
void TCustomVuXTree::DeferredColumnSizes() {
  std::vector<std::pair<int, bool>> forced;
  forced.swap(FPendingForcedSizes);
  if (FShowColumns)
    for (auto [index, visibleOnly] : forced) SizeColumn(index, true, visibleOnly);
  if (FShowColumns && FAutoResizeColumns && FColumnSizeUpdate) AutoSizeAllColumns();
  FColumnSizeUpdate = false;
}

void TCustomVuXTree::HeaderSectionAutoSize(TVuHeaderSection* Section) {
  if (!Section) return;
  if (!Section->AutoSize() && !FAutoResizeColumns) {
    if (OnHeaderSectionAutoSize) OnHeaderSectionAutoSize(this, Section->Index());
    return;
  }
  // A section without its own flag is sized because it was asked for.
  SizeColumn(Section->Index(), !Section->AutoSize(), true);
}
