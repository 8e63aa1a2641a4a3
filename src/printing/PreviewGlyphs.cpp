// The pictures of the print preview's tool buttons, drawn once at 16 x 16
// on a key colour that the image list makes transparent.

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"
#include "printing/VuPrinterPreview.h"

#include <functional>

namespace {
constexpr int kSize = 16;
constexpr TColor kKey = clFuchsia;

void Box(TCanvas* C, int L, int T, int R, int B, TColor Fill) {
  C->Pen()->SetColor(clBlack);
  C->Brush()->SetColor(Fill);
  C->Rectangle(L, T, R, B);
}

void Sheet(TCanvas* C, int L, int T, int R, int B) {
  Box(C, L, T, R, B, clWhite);
  for (int y = T + 3; y < B - 2; y += 2) {
    C->MoveTo(L + 2, y);
    C->LineTo(R - 2, y);
  }
}

void PrinterShape(TCanvas* C) {
  Box(C, 4, 1, 12, 7, clWhite);     // paper going in
  Box(C, 1, 6, 15, 13, clSilver);   // body
  Box(C, 4, 11, 12, 15, clWhite);   // paper coming out
  C->Pen()->SetColor(clLime);
  C->MoveTo(12, 8);
  C->LineTo(14, 8);
}

void Arrow(TCanvas* C, bool Left) {
  C->Pen()->SetColor(clBlack);
  C->Brush()->SetColor(clBlack);
  if (Left) C->Polygon({{10, 3}, {10, 12}, {5, 7}});
  else C->Polygon({{5, 3}, {5, 12}, {10, 7}});
}

// In the order of TPreviewGlyph.
const std::function<void(TCanvas*)> kGlyphs[] = {
    [](TCanvas* C) {  // printer set-up: the printer and a sheet standing beside it
      PrinterShape(C);
      Box(C, 11, 0, 16, 6, clYellow);
    },
    [](TCanvas* C) { PrinterShape(C); },
    [](TCanvas* C) {  // save: a disk
      Box(C, 1, 1, 15, 15, clNavy);
      Box(C, 4, 1, 12, 7, clWhite);
      Box(C, 5, 10, 11, 15, clSilver);
    },
    [](TCanvas* C) { Sheet(C, 3, 1, 13, 15); },
    [](TCanvas* C) {
      Sheet(C, 0, 0, 8, 8);
      Sheet(C, 8, 0, 16, 8);
      Sheet(C, 0, 8, 8, 16);
      Sheet(C, 8, 8, 16, 16);
    },
    [](TCanvas* C) { Arrow(C, true); },
    [](TCanvas* C) { Arrow(C, false); },
};
}  // namespace

void MakePreviewGlyphs(TImageList* Images) {
  Images->SetSize(kSize, kSize);
  for (const auto& draw : kGlyphs) {
    TBitmap bmp(kSize, kSize);
    TCanvas* c = bmp.Canvas();
    c->Brush()->SetColor(kKey);
    c->FillRect(TRect(0, 0, kSize, kSize));
    draw(c);
    c->FreeHandle();
    Images->AddMasked(&bmp, kKey);
  }
}
