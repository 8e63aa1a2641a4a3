// HTML texts of an item: which texts are HTML, the rendered data kept per
// column (or for the main text without a main-column cell), the defaults the
// renderer starts from, and the width a text may wrap in.

#include "cells/VuXCellStyle.h"
#include "cells/VuXTreeCell.h"
#include "containers/PyxArray.h"
#include "html/HTMLData.h"
#include "html/HTMLItem.h"
#include "platform/controls/Control.h"
#include "html/HTMLRender.h"
#include "tree/VuXTree.h"
#include "tree/VuXTreeItem.h"

namespace {

bool IsHTMLText(const String& Text) {
  return Text.size() >= 6 && Text.left(6).compare(QStringLiteral("<html>"), Qt::CaseInsensitive) == 0;
}

bool Virtual(const TCustomVuXTree* Tree) {
  return Tree && Tree->VirtualityLevel() != vlNone &&
         !Tree->ComponentState().Contains(csDesigning);
}

bool Loading(const TCustomVuXTree* Tree) {
  return Tree && Tree->ComponentState().Contains(csLoading);
}

}  // namespace

namespace {
// Calls Visit for every control of the item's rendered texts, main text first
// and then in column order, until Visit returns true.
template <typename F>
void ForEachHTMLControl(TPyxHTMLData* Main, TPyxArray* Columns, F&& Visit) {
  auto visitData = [&](TPyxHTMLData* data) {
    if (!data) return false;
    for (int i = 1; i <= data->ItemCount(); ++i)  // items count from 1
      if (auto* item = dynamic_cast<TPyxHTMLControlItem*>(data->GetItem(i)))
        if (auto* control = dynamic_cast<TControl*>(item->Control()))
          if (Visit(control)) return true;
    return false;
  };
  if (visitData(Main)) return;
  if (Columns)
    for (int c = 0; c < Columns->Count(); ++c)
      if (visitData(static_cast<TPyxHTMLData*>(Columns->Get(c)))) return;
}
}  // namespace

TControl* TVuXTreeItem::GetHTMLControlByName(const String& AControlName) const {
  if (!IsHTML()) return nullptr;
  TControl* found = nullptr;
  ForEachHTMLControl(MainHTMLData(), HTMLDataArray(), [&](TControl* control) {
    if (control->Name() != AControlName) return false;
    found = control;
    return true;
  });
  return found;
}

void TVuXTreeItem::HideHTMLControls() {
  ForEachHTMLControl(MainHTMLData(), HTMLDataArray(), [](TControl* control) {
    control->SetVisible(false);
    return false;
  });
}

void TVuXTreeItem::CreateHTMLDataArray() {
  if (HTMLDataArray()) return;
  TPyxArray* array = Rare().HTMLDataArray = new TPyxArray;
  // The array does not own its entries: each dropped one goes back to the
  // renderer that made it (or is freed when the item has no tree).
  array->OnDelete = [this](TObject*, Pointer Item) {
    auto* data = static_cast<TPyxHTMLData*>(Item);
    if (FOwner && FOwner->HTMLRender()) FOwner->HTMLRender()->DestroyData(data);
    else delete data;
  };
}

void TVuXTreeItem::FreeHTMLData() {
  if (!FRare) return;
  if (FRare->HTMLData) {
    if (FOwner && FOwner->HTMLRender()) FOwner->HTMLRender()->DestroyData(FRare->HTMLData);
    else delete FRare->HTMLData;
    FRare->HTMLData = nullptr;
  }
  delete std::exchange(FRare->HTMLDataArray, nullptr);
}

TPyxHTMLData* TVuXTreeItem::HTMLData(int Column) const {
  return HTMLDataArray() ? static_cast<TPyxHTMLData*>(HTMLDataArray()->Get(Column)) : nullptr;
}

int TVuXTreeItem::HTMLMaxWidth(int Column) const {
  if (!FOwner || !WordWrap()) return 0;
  const int main = FOwner->MainTreeColumn();
  const TCustomVuXTree& look = *FOwner;
  const bool rootMarks = (look.ShowRoot() && look.ShowLines()) || (look.ShowButtons() && look.ShowRootButtons());
  const bool hasSection = FOwner->ShowColumns() && Column >= 0 && Column < FOwner->SectionCount();
  int width = hasSection ? FOwner->SectionWidth(Column) : FOwner->CellAreaWidth();
  if (Column < 0) {
    // The main text without a main-column cell.
    width -= IndentAdjust();
    width -= rootMarks ? look.ItemIndent() : look.ItemIndent() / 5;
    return std::max(width, 1);
  }
  if (Column == main) {
    if (WholeLine() && FOwner->ShowColumns()) {
      width = 0;
      for (int i = 0; i < FOwner->SectionCount(); ++i)
        if (FOwner->SectionVisible(i)) width += FOwner->SectionWidth(i);
      width -= hasSection ? FOwner->SectionLeft(main) : 0;
    }
    const int levels = Level() + 1;
    width -= rootMarks ? levels * look.ItemIndent() + look.ItemIndent() / 5 + 1
                       : levels * (look.ItemIndent() / 5 + 2) + 1;
  }
  width -= IndentAdjust();
  if (FOwner->HorizontalLines()) width -= 2;
  return std::max(width, 1);
}

void TVuXTreeItem::RenderText(const String& Text, int Column, TPyxHTMLData*& Data) {
  TPyxHTMLRender* render = FOwner ? FOwner->HTMLRender() : nullptr;
  if (!render) return;
  if (!Data) Data = render->CreateData();
  TFont* treeFont = FOwner->Font();
  Data->SetDefaultColor(FOwner->TextColor());
  // An own style (the cell's for a cell text, the item's for the main text)
  // gives the font; its text colour only when it does not defer to parents.
  TVuXCellStyle* own = nullptr;
  if (TVuXTreeCell* cell = Column >= 0 ? Cells()->Cell(Column) : nullptr; cell && cell->UseOwnStyle())
    own = cell->Style();
  else if (UseOwnStyle())
    own = Style();
  if (own) {
    Data->SetDefaultStyle(own->FontStyles());
    Data->SetDefaultFont(own->FontName());
    Data->SetDefaultHeight(-(own->FontSize() * ScreenPixelsPerInch / 72));
    if (!own->ParentColors()) Data->SetDefaultColor(own->TextColor());
  } else {
    Data->SetDefaultStyle(treeFont->Style());
    Data->SetDefaultFont(treeFont->Name());
    Data->SetDefaultHeight(treeFont->Height());
  }
  Data->SetCharset(treeFont->Charset());
  Data->SetLinkStyle(FOwner->LinkStyle());
  Data->SetLinkColor(FOwner->LinkColor());
  render->PrepareToData(Text, HTMLMaxWidth(Column), WordWrap() && Multiline(), Data);
}

void TVuXTreeItem::ReRenderCellText(int ColNum) {
  if (Loading(FOwner) || !IsHTML() || Virtual(FOwner) || ColNum < 0) return;
  CreateHTMLDataArray();
  TVuXTreeCell* cell = Cells()->Cell(ColNum);
  const String text = cell ? cell->Text() : String();
  if (!IsHTMLText(text)) return;
  TPyxHTMLRender* render = FOwner ? FOwner->HTMLRender() : nullptr;
  TPyxArray* array = HTMLDataArray();
  for (int i = array->Count(); i <= ColNum; ++i)
    array->Put(i, render ? render->CreateData() : new TPyxHTMLData);
  auto* data = static_cast<TPyxHTMLData*>(array->Get(ColNum));
  if (!data) {
    data = render ? render->CreateData() : new TPyxHTMLData;
    array->Put(ColNum, data);
  }
  RenderText(text, ColNum, data);
}

void TVuXTreeItem::ReRenderMainText() {
  if (Loading(FOwner) || !IsHTML()) return;
  const int main = FOwner ? FOwner->MainTreeColumn() : 0;
  if (main >= 0 && main < CellCount()) {
    ReRenderCellText(main);
    return;
  }
  if (TPyxHTMLData* old = MainHTMLData()) {
    if (FOwner && FOwner->HTMLRender()) FOwner->HTMLRender()->DestroyData(old);
    else delete old;
    FRare->HTMLData = nullptr;
  }
  const String text = Text();
  if (IsHTMLText(text)) RenderText(text, -1, Rare().HTMLData);
}

void TVuXTreeItem::ReRenderAllTexts() {
  if (Loading(FOwner) || !IsHTML()) return;
  if (HTMLDataArray()) HTMLDataArray()->Clear();
  else CreateHTMLDataArray();
  if (Virtual(FOwner)) return;
  for (int i = 0; i < CellCount(); ++i) ReRenderCellText(i);
}
