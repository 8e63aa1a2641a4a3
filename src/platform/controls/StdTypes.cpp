/*
 * Shared helpers for the controls: the loading test, enumeration type information registered on
 * first use, and a solid fill.
 */
#include "platform/controls/StdTypes.h"

#include "platform/core/Component.h"
#include "platform/graphics/Canvas.h"

// A null component counts as not loading.
bool IsLoading(const TComponent* C) { return C && C->ComponentState().Contains(csLoading); }

const TTypeInfo* TypeInfoOf_TBorderStyle() {
  // The function-local static registers the enumeration once, on the first call, and every later
  // call returns the same pointer.
  static const TTypeInfo* t = RegisterEnumType(
      QStringLiteral("TBorderStyle"),
      {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"});
  return t;
}

const TTypeInfo* TypeInfoOf_TAlignment() {
  static const TTypeInfo* t = RegisterEnumType(
      QStringLiteral("TAlignment"), {"taLeftJustify", "taRightJustify", "taCenter"});
  return t;
}

void FillSolid(TCanvas* Canvas, const TRect& Rect, TColor Color) {
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(Color);
  Canvas->FillRect(Rect);
}
