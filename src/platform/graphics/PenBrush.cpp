/*
 * Registers the pen and brush enumerations and their streamed properties, and implements TPen and
 * TBrush as small value holders. Each setter stores a new value and calls Changed only when
 * something differs, so listeners hear only of real edits. Assign copies every field from an
 * object of the same class in one step and notifies once; any other source goes to
 * TPersistent::Assign. The property defaults given here equal the field initialisers in the
 * header.
 */
#include "platform/graphics/PenBrush.h"

const TTypeInfo* TypeInfoTPenStyle() {
  // The names are listed in the enum's declaration order, psSolid first.
  static const TTypeInfo* t = RegisterEnumType(
      QStringLiteral("TPenStyle"),
      {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame",
       "psUserStyle", "psAlternate"});
  return t;
}

const TTypeInfo* TypeInfoTPenMode() {
  static const TTypeInfo* t = RegisterEnumType(
      QStringLiteral("TPenMode"),
      {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot",
       "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask",
       "pmNotMask", "pmXor", "pmNotXor"});
  return t;
}

const TTypeInfo* TypeInfoTBrushStyle() {
  static const TTypeInfo* t = RegisterEnumType(
      QStringLiteral("TBrushStyle"), {"bsSolid", "bsClear", "bsHorizontal", "bsVertical",
                                      "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"});
  return t;
}

VU_IMPLEMENT_CLASS(TPen, TPersistent, b) {
  b.Ordinal("Color", TypeInfoTColor(), &TPen::Color, &TPen::SetColor, clBlack);
  b.Enum("Mode", TypeInfoTPenMode(), &TPen::Mode, &TPen::SetMode, pmCopy);
  b.Enum("Style", TypeInfoTPenStyle(), &TPen::Style, &TPen::SetStyle, psSolid);
  b.Int("Width", &TPen::Width, &TPen::SetWidth, 1);
}

void TPen::Assign(TPersistent* Source) {
  if (auto* p = dynamic_cast<TPen*>(Source)) {
    // When all four fields are equal, nothing is copied and no change is signalled.
    if (p->FColor == FColor && p->FStyle == FStyle && p->FWidth == FWidth && p->FMode == FMode)
      return;
    FColor = p->FColor;
    FStyle = p->FStyle;
    FWidth = p->FWidth;
    FMode = p->FMode;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

void TPen::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TPen::SetStyle(TPenStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TPen::SetWidth(int Value) {
  // Negative widths are ignored without notice; 0 is accepted.
  if (Value < 0 || Value == FWidth) return;
  FWidth = Value;
  Changed();
}

void TPen::SetMode(TPenMode Value) {
  if (Value == FMode) return;
  FMode = Value;
  Changed();
}

VU_IMPLEMENT_CLASS(TBrush, TPersistent, b) {
  b.Ordinal("Color", TypeInfoTColor(), &TBrush::Color, &TBrush::SetColor, clWhite);
  b.Enum("Style", TypeInfoTBrushStyle(), &TBrush::Style, &TBrush::SetStyle, bsSolid);
}

void TBrush::Assign(TPersistent* Source) {
  if (auto* s = dynamic_cast<TBrush*>(Source)) {
    // The bitmap is compared and copied as a pointer; the brush never deletes it.
    if (s->FColor == FColor && s->FStyle == FStyle && s->FBitmap == FBitmap) return;
    FColor = s->FColor;
    FStyle = s->FStyle;
    FBitmap = s->FBitmap;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

void TBrush::SetColor(TColor Value) {
  // The same colour still counts as a change on a clear brush: SetColor(clWhite) on a clear white
  // brush turns it solid and notifies.
  if (Value == FColor && FStyle != bsClear) return;
  FColor = Value;
  if (FStyle == bsClear) FStyle = bsSolid;
  Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TBrush::SetBitmap(TBitmap* Value) {
  if (Value == FBitmap) return;
  FBitmap = Value;
  Changed();
}
