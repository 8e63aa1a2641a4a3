/*
 * Holds the parsed items, lines and controls of one text. It tells its renderer when the active
 * item changes, when an embedded control is selected, and when the data is destroyed.
 */
#include "html/HTMLData.h"

#include "html/HTMLRender.h"

TPyxHTMLData::TPyxHTMLData() = default;

TPyxHTMLData::~TPyxHTMLData() {
  ClearArray();
  // The renderer hears of this only after every array has been cleared.
  if (FRender) FRender->DataGone(this);
}

TPyxHTMLItem* TPyxHTMLData::GetItem(int Index) const {
  // Items are numbered from 1; 0 or a number past the last item gives nullptr.
  if (Index < 1 || Index > int(FItems.size())) return nullptr;
  return FItems[size_t(Index - 1)].get();
}

void TPyxHTMLData::ClearArray() {
  FSelectedItem = nullptr;
  FActiveItem = nullptr;
  FControlsArray.clear();
  FLines.clear();
  FItems.clear();
  FTextSize = {};
  FHasControls = false;
  FHasOverhang = false;
}

void TPyxHTMLData::SetSelectedItem(TPyxHTMLItem* Value) {
  if (Value == FSelectedItem) return;
  FSelectedItem = Value;
  // Only a control item hands focus to its embedded control.
  if (Value && Value->FItemType == hitControl && FRender)
    FRender->FocusEmbeddedControl(static_cast<TPyxHTMLControlItem*>(Value));
}

void TPyxHTMLData::SetActiveItem(TPyxHTMLInputItem* Value) {
  if (Value == FActiveItem) return;
  FActiveItem = Value;
  if (FRender) FRender->Change();
}
