#pragma once
// TPen and TBrush: how lines and areas are drawn.

#include "platform/core/TypInfo.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsObject.h"

class TBitmap;

enum TPenStyle {
  psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate
};
// Raster operation of the pen: the result from the pen (P) and the screen (S).
enum TPenMode {
  pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, pmMergeNotPen,
  pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

const TTypeInfo* TypeInfoTPenStyle();
const TTypeInfo* TypeInfoTPenMode();
const TTypeInfo* TypeInfoTBrushStyle();

class TPen : public TGraphicsObject {
  VU_CLASS(TPen)
 public:
  void Assign(TPersistent* Source) override;

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle Value);
  int Width() const { return FWidth; }
  void SetWidth(int Value);
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode Value);

 private:
  TColor FColor = clBlack;
  TPenStyle FStyle = psSolid;
  int FWidth = 1;
  TPenMode FMode = pmCopy;
};

class TBrush : public TGraphicsObject {
  VU_CLASS(TBrush)
 public:
  void Assign(TPersistent* Source) override;

  // Setting a colour on a clear brush makes it solid; clearing keeps the colour.
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle Value);
  // A pattern bitmap (not owned) that replaces the colour and style; nullptr for none.
  TBitmap* Bitmap() const { return FBitmap; }
  void SetBitmap(TBitmap* Value);

 private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
  TBitmap* FBitmap = nullptr;
};
