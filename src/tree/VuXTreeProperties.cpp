// Settings of the tree whose setters have rules of their own: clamps,
// refusals, and settings that change others.

#include "cells/VuXCellStyle.h"
#include "header/VuXHeader.h"
#include "controls/VuIni.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Themes.h"
#include "tree/VuXTree.h"

namespace {
TVuXTreeItem* AsItem(Pointer P) { return static_cast<TVuXTreeItem*>(P); }
}  // namespace

void TCustomVuXTree::SetHorizontalLines(bool Value) {
  if (FHorizontalLines == Value) return;
  // Besides the repaint lock, horizontal lines ask for the line height and the scroll range to be
  // redone, while vertical lines below only ask for a full repaint. The field is assigned inside
  // the callback that ApplySettingEffects runs.
  ApplySettingEffects(seLock | seLineHeight | seRange, [&] { FHorizontalLines = Value; });
}

void TCustomVuXTree::SetVerticalLines(bool Value) {
  if (FVerticalLines == Value) return;
  ApplySettingEffects(seLock | seRepaintAll, [&] { FVerticalLines = Value; });
}

void TCustomVuXTree::SetAdjustMultilineHeight(bool Value) {
  if (FAdjustMultilineHeight == Value) return;
  TVuXTreeLock lock(this);
  // A multi-line item that follows the tree's height counts as varying only
  // while its height adjusts to its text.
  EnsureFlatList();
  // Counts the multi-line items whose height follows the tree's. The count does not depend on the
  // flag, so taking it before the assignment is fine. Turning the flag on adds the count to
  // FTotalVarHeightCount and turning it off subtracts it: with 3 such items, on adds 3 and off
  // takes the same 3 back.
  int changed = 0;
  for (int i = 0; i < FAllList.Count(); ++i) {
    TVuXTreeItem* item = AsItem(FAllList.Get(i));
    if (item->Multiline() && item->OwnerHeight()) ++changed;
  }
  FAdjustMultilineHeight = Value;
  FTotalVarHeightCount += Value ? changed : -changed;
  SetRelayoutFlags();
}

void TCustomVuXTree::SetAutoLineVisibleOnly(bool Value) {
  if (FAutoLineVisibleOnly == Value) return;
  ApplySettingEffects(seLock | seRepaintAll | seRows, [&] {
    FAutoLineVisibleOnly = Value;
    // Remeasured only when switching on; switching off keeps the current line height.
    if (Value) RemeasureLineHeight();
  });
}

void TCustomVuXTree::SetRowSelect(bool Value) {
  // Asks for a relayout even when unchanged: a caller may use it to refresh.
  ApplySettingEffects(seLock | seRepaintAll | seRows, [&] {
    FRowSelect = Value;
    // Turning row selection off also turns full-row selection off; turning row selection back on
    // leaves full-row selection off.
    if (!Value) FSettings.FFullRowSelect = false;
  });
}

void TCustomVuXTree::SetBarStyle(bool Value) {
  if (FBarStyle == Value) return;
  ApplySettingEffects(seLock | seHExtent | seRepaintAll, [&] {
    FBarStyle = Value;
    if (Value) {
      // The colours go through their setters, so each one's own effects run too. Turning bar style
      // off leaves these colours as they are, though the line height is remeasured either way.
      SetBackGroundColor(clBtnFace);
      SetTextColor(clBtnText);
      SetLinesColor(clBtnShadow);
    }
    RemeasureLineHeight();
  });
}

void TCustomVuXTree::SetTextColor(TColor Value) {
  if (FTextColor == Value) return;
  ApplySettingEffects(seLock | seCount | seRows | seRepaintAll, [&] {
    FTextColor = Value;
    // The colour is kept in three places that must agree: the field, the cell style and the font.
    FCellStyle->SetTextColor(Value);
    Font()->SetColor(Value);
  });
}

void TCustomVuXTree::SetRightAlignedText(bool Value) {
  if (FRightAlignedText == Value) return;
  FRightAlignedText = Value;
  FHeader->SetRightAlignedText(Value);
  // A window that exists is rebuilt to take the new alignment; before it exists, only the field
  // and the header change.
  if (HandleAllocated()) RecreateWnd();
}

void TCustomVuXTree::SetStyle(TVuXCellStyle* Value) {
  // Copies the given style into the tree's own; the tree never keeps the pointer. Null, or the
  // tree's own style, is ignored.
  if (Value && Value != FCellStyle.get()) FCellStyle->Assign(Value);
}

int TCustomVuXTree::CheckBoxSize() const {
  // A custom glyph gives a sixth of its width: a glyph 96 pixels wide gives 16.
  if (FCustomCheckboxes && FCheckBoxGlyph && !FCheckBoxGlyph->Empty())
    return FCheckBoxGlyph->Width() / 6;
  if (!IsThemed() || ComponentState().Contains(csDesigning)) return FCheckBoxSize;
  TSize part;
  const TThemedElementDetails box =
      TThemeServices::GetElementDetails(teButton, BP_CHECKBOX, CBS_UNCHECKEDNORMAL);
  // A failed theme query, or a zero size, falls back to 16. Otherwise the larger side wins, so a
  // 13 by 15 part gives 15.
  if (!ThemeServices()->GetElementSize(nullptr, box, esActual, part)) return 16;
  const int side = std::max(part.cx, part.cy);
  return side > 0 ? side : 16;
}

void TCustomVuXTree::SetCheckBoxSize(int Value) {
  if (FCheckBoxSize == Value) return;
  StoreSetting(FCheckBoxSize, Value, seLock | seRepaintAll | seHExtent,
               &TCustomVuXTree::ShowCheckBoxes);
}

void TCustomVuXTree::SetGradientSteps(int Value) {
  // Zero or negative step counts are dropped without notice, as are repeats.
  if (Value <= 0 || Value == FGradientSteps) return;
  ApplySettingEffects(seBackground, [&] { FGradientSteps = Value; });
}

void TCustomVuXTree::SetHighlightAlphaLevel(int Value) {
  // Only 0 to 255 is kept; anything else is dropped and the old level stays.
  if (Value < 0 || Value > 255 || Value == FHighlightAlphaLevel) return;
  ApplySettingEffects(seRepaint, [&] { FHighlightAlphaLevel = Value; });
}

void TCustomVuXTree::SetForcedScrollBars(TScrollStyle Value) {
  if (FForcedScrollBars == Value) return;
  FForcedScrollBars = Value;
  // Without a window only the value is stored.
  if (!HandleAllocated()) return;
  // The window's own bars need the window rebuilt; the custom bars only need the update below.
  if (!UseCustomScrollBars()) RecreateWnd();
  TVuXTreeLock lock(this);
  UpdateScrollBars();
}

void TCustomVuXTree::SetDragType(TVuDragType Value) {
  // The drop target of drags between programs follows the type once drag and
  // drop is wired to the view; the value is kept for it.
  FDragType = Value;
}

void TCustomVuXTree::SetFlat(bool Value) {
  if (FFlat == Value) return;
  FFlat = Value;
  if (HandleAllocated()) RecreateWnd();
}

void TCustomVuXTree::SetDoubleBuffered(bool Value) {
  if (FDoubleBuffered == Value) return;
  FDoubleBuffered = Value;
  // The hook runs only when double buffering is on, outside design time, and once the hook has a
  // control.
  if (FHook) FHook->SetActive(Value && !ComponentState().Contains(csDesigning) && FHook->Control());
}

void TCustomVuXTree::SetPlusPosition(TPyxVerticalAlign Value) {
  if (FPlusPosition == Value) return;
  FPlusPosition = Value;
  FView->Invalidate();
}

void TCustomVuXTree::SetStorage(TVuIniFile* Value) {
  if (FStorage == Value) return;
  // The free notification moves from the old storage to the new one, so the tree is told when the
  // storage it holds is freed.
  if (FStorage) FStorage->RemoveFreeNotification(this);
  FStorage = Value;
  if (Value) Value->FreeNotification(this);
}

void TCustomVuXTree::SetTreeHint(const String& Value) {
  SetHint(Value);
  // FRealHint keeps the text as given, alongside the control's hint.
  FRealHint = Value;
}

TCursor TCustomVuXTree::TreeCursor() const { return FView->Cursor(); }
void TCustomVuXTree::SetTreeCursor(TCursor Value) { FView->SetCursor(Value); }
TCursor TCustomVuXTree::TreeDragCursor() const { return FView->DragCursor(); }
void TCustomVuXTree::SetTreeDragCursor(TCursor Value) { FView->SetDragCursor(Value); }

bool TCustomVuXTree::ViewFocused() const { return FView && FView->HasFocusFlag(); }

void TCustomVuXTree::SetFixedTopRowNum(int Value) {
  // A negative count means no fixed rows; it is never stored.
  Value = std::max(0, Value);
  // While loading, the view may not have its size yet, so the count is stored after only the
  // negative clamp.
  if (ComponentState().Contains(csLoading)) {
    FFixedTopRowNum = Value;
    return;
  }
  // The rows that fit bound the count once the view has its size.
  if (FView->HandleAllocated())
    Value = std::max(0, std::min(Value, FView->VisibleRowCount() - FFixedBottomRowNum));
  // Once the view has a window, the count is bounded by the rows left beside the bottom fixed
  // rows: with 10 visible rows and 3 fixed at the bottom, a request for 9 becomes 7.
  if (Value == FFixedTopRowNum) return;
  FFixedTopRowNum = Value;
  {
    TVuXTreeLock lock(this);
    FView->Request(vrClearVis);
    FUpdated = true;
    UpdateScrollBars();
  }
  // Unlike the bottom count, the top count also moves the top index to the new count.
  SetTopIndex(Value);
  FView->Invalidate();
}

void TCustomVuXTree::SetFixedBottomRowNum(int Value) {
  // Mirrors the top count, bounded by the rows left beside the top fixed rows.
  Value = std::max(0, Value);
  if (ComponentState().Contains(csLoading)) {
    FFixedBottomRowNum = Value;
    return;
  }
  if (FView->HandleAllocated())
    Value = std::max(0, std::min(Value, FView->VisibleRowCount() - FFixedTopRowNum));
  if (Value == FFixedBottomRowNum) return;
  FFixedBottomRowNum = Value;
  {
    TVuXTreeLock lock(this);
    FView->Request(vrClearVis);
    FUpdated = true;
    UpdateScrollBars();
  }
  FView->Invalidate();
}
