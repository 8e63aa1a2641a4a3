/*
 * Draws the demonstration's pictures at run time and appends them to image lists. Each public
 * function first sets its list's size, then calls AddGlyph once per picture, so the order of the
 * calls fixes each picture's index in the list. AddGlyph gives each drawing routine a fresh bitmap
 * of the list's size, flooded with the key colour, and adds it masked on that colour, so whatever
 * the routine leaves unpainted stays transparent. The helpers Box, Disc, Bar, Sign, Person and
 * Folder set the brush and pen and draw shapes in the picture's own pixel coordinates.
 */
#include "DemoGlyphs.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Effects.h"
#include "platform/graphics/ImageList.h"

#include <functional>

namespace {

// Pixels of this colour stay transparent in the lists.
constexpr TColor Key = clFuchsia;

// The lambda runs before AddMasked returns, so callers may capture loop variables by reference; W
// and H are the list's size, which must be set before the first call.
void AddGlyph(TImageList* List, const std::function<void(TCanvas*, int W, int H)>& Draw) {
  TBitmap B(List->Width(), List->Height());
  TCanvas* C = B.Canvas();
  C->Brush()->SetColor(Key);
  C->FillRect(Rect(0, 0, List->Width(), List->Height()));
  Draw(C, List->Width(), List->Height());
  // Every pixel still in Key becomes part of the mask, so drawing routines must not paint with
  // clFuchsia where they want it visible.
  List->AddMasked(&B, Key);
}

void Box(TCanvas* C, const TRect& R, TColor Fill, TColor Line) {
  C->Brush()->SetColor(Fill);
  C->Pen()->SetColor(Line);
  C->Rectangle(R);
}

void Disc(TCanvas* C, const TRect& R, TColor Fill, TColor Line) {
  C->Brush()->SetColor(Fill);
  C->Pen()->SetColor(Line);
  C->Ellipse(R);
}

void Bar(TCanvas* C, const TRect& R, TColor Color) {
  C->Brush()->SetColor(Color);
  C->FillRect(R);
}

// A plus (or a minus) centred in a 14 x 14 picture.
void Sign(TCanvas* C, bool Plus, TColor Color) {
  // Horizontal bar 6 x 2 at columns 4 to 9, rows 6 to 7; the vertical bar, columns 6 to 7, rows 4
  // to 9, crosses it at the centre of 14.
  Bar(C, Rect(4, 6, 10, 8), Color);
  if (Plus) Bar(C, Rect(6, 4, 8, 10), Color);
}

void Person(TCanvas* C, int X, int Y, TColor Shirt) {
  // Head is a 6 x 6 disc at X+3, centred over the 12-pixel-wide body that starts 6 rows lower and
  // ends 16 rows below Y.
  Disc(C, Rect(X + 3, Y, X + 9, Y + 6), TColor(0x8CB4E6), TColor(0x40607F));
  Disc(C, Rect(X, Y + 6, X + 12, Y + 16), Shirt, TColor(0x5A3A1E));
}

void Folder(TCanvas* C, bool Open) {
  Box(C, Rect(1, 3, 8, 6), TColor(0x3FC8F0), TColor(0x1E6E96));
  if (Open) {
    Box(C, Rect(1, 5, 15, 14), TColor(0x2AA0D0), TColor(0x1E6E96));
    C->Brush()->SetColor(TColor(0x7FE0FF));
    C->Pen()->SetColor(TColor(0x1E6E96));
    // The open folder adds a slanted front flap over the body; the tab above is shared by both
    // variants.
    C->Polygon({{3, 8}, {15, 8}, {13, 14}, {1, 14}});
  } else {
    Box(C, Rect(1, 5, 15, 14), TColor(0x3FC8F0), TColor(0x1E6E96));
  }
}

}  // namespace

void DrawButtonPictures(TImageList* List) {
  List->SetSize(14, 14);
  const TColor Green = TColor(0x2E8B2E), Blue = TColor(0xB05A1E);
  // Plus runs true then false, giving indices 0 (plus) and 1 (minus) for the round pictures.
  for (bool Plus : {true, false})
    AddGlyph(List, [&](TCanvas* C, int, int) {
      Disc(C, Rect(0, 0, 14, 14), TColor(0xE8F4E8), Green);
      Sign(C, Plus, Green);
    });
  // Index 2, a small filled dot; the square plus and minus that follow become 3 and 4.
  AddGlyph(List, [&](TCanvas* C, int, int) { Disc(C, Rect(4, 4, 10, 10), Green, Green); });
  for (bool Plus : {true, false})
    AddGlyph(List, [&](TCanvas* C, int, int) {
      Box(C, Rect(1, 1, 13, 13), TColor(0xFAEEDC), Blue);
      Sign(C, Plus, Blue);
    });
  AddGlyph(List, [&](TCanvas* C, int, int) {
    C->Pen()->SetColor(Green);
    C->Pen()->SetWidth(2);
    C->Polyline({{2, 7}, {5, 11}, {12, 3}});
    C->Pen()->SetWidth(1);
  });
  AddGlyph(List, [&](TCanvas* C, int, int) {
    C->Brush()->SetColor(Blue);
    C->Pen()->SetColor(Blue);
    C->Polygon({{4, 3}, {11, 7}, {4, 11}});
  });
}

void DrawItemImages(TImageList* List) {
  List->SetSize(16, 16);
  AddGlyph(List, [](TCanvas* C, int, int) { Person(C, 2, 0, TColor(0xC06030)); });
  AddGlyph(List, [](TCanvas* C, int, int) {
    Person(C, 4, 0, TColor(0x3060C0));
    // The person at X 4 is drawn first, so the one at X 0 overlaps it and stands in front.
    Person(C, 0, 0, TColor(0xC06030));
  });
  AddGlyph(List, [](TCanvas* C, int, int) { Folder(C, false); });
  AddGlyph(List, [](TCanvas* C, int, int) { Folder(C, true); });
  AddGlyph(List, [](TCanvas* C, int, int) {
    Box(C, Rect(3, 1, 13, 15), clWhite, TColor(0x606060));
    // Draws three text lines, at y 4, 7 and 10; y 13 ends the loop.
    for (int y = 4; y < 13; y += 3) Bar(C, Rect(5, y, 11, y + 1), TColor(0x909090));
  });
  AddGlyph(List, [](TCanvas* C, int, int) {
    C->Brush()->SetColor(TColor(0x20C8FF));
    C->Pen()->SetColor(TColor(0x1080B0));
    C->Polygon({{8, 1}, {10, 6}, {15, 6}, {11, 9}, {13, 15}, {8, 11}, {3, 15}, {5, 9}, {1, 6}, {6, 6}});
  });
  AddGlyph(List, [](TCanvas* C, int, int) {
    Bar(C, Rect(3, 1, 4, 15), TColor(0x404040));
    C->Brush()->SetColor(TColor(0x2020D0));
    C->Pen()->SetColor(TColor(0x101080));
    C->Polygon({{4, 2}, {13, 4}, {4, 8}});
  });
  AddGlyph(List, [](TCanvas* C, int, int) {
    Disc(C, Rect(1, 1, 15, 15), clWhite, TColor(0x404040));
    C->Pen()->SetColor(TColor(0x404040));
    C->Polyline({{8, 4}, {8, 8}, {11, 10}});
  });
}

void DrawToolBarGlyphs(TImageList* List) {
  List->SetSize(24, 24);
  const TColor Ink = TColor(0x5A3A1E);
  AddGlyph(List, [&](TCanvas* C, int, int) {  // print preview: a page under a lens
    Box(C, Rect(3, 2, 17, 21), clWhite, Ink);
    // Four text lines at y 6, 9, 12 and 15, partly covered by the lens drawn next.
    for (int y = 6; y < 17; y += 3) Bar(C, Rect(6, y, 14, y + 1), TColor(0xA0A0A0));
    Disc(C, Rect(11, 10, 20, 19), TColor(0xF8E8C8), Ink);
    C->Pen()->SetColor(Ink);
    C->Pen()->SetWidth(3);
    C->MoveTo(18, 18);
    C->LineTo(22, 22);
    C->Pen()->SetWidth(1);
  });
  AddGlyph(List, [&](TCanvas* C, int, int) {  // print: a printer with a sheet
    Box(C, Rect(6, 2, 18, 10), clWhite, Ink);
    Box(C, Rect(2, 9, 22, 18), TColor(0xC8C8C8), Ink);
    Bar(C, Rect(17, 11, 20, 13), TColor(0x30B030));
    Box(C, Rect(6, 15, 18, 22), clWhite, Ink);
  });
  AddGlyph(List, [&](TCanvas* C, int, int) {  // exit: a door with an arrow
    Box(C, Rect(4, 2, 14, 22), TColor(0x3070B0), Ink);
    Bar(C, Rect(11, 11, 13, 13), TColor(0x30D0F0));
    C->Brush()->SetColor(TColor(0x2020C0));
    C->Pen()->SetColor(TColor(0x101080));
    C->Polygon({{14, 9}, {18, 9}, {18, 6}, {23, 12}, {18, 18}, {18, 15}, {14, 15}});
  });
}

void DrawBanners(TImageList* Bars, TImageList* Cards) {
  Bars->SetSize(108, 18);
  for (int Level = 1; Level <= 5; ++Level)
    AddGlyph(Bars, [&](TCanvas* C, int W, int H) {
      Box(C, Rect(0, 2, W, H - 2), clWhite, TColor(0x808080));
      // The fill grows with Level across the 106 inner pixels: Level 1 ends at 1 + 106 / 5 = 22,
      // Level 5 at 107, one short of the frame.
      GradientFill(C, Rect(1, 3, 1 + (W - 2) * Level / 5, H - 3), TColor(0x50C050), TColor(0x208020),
                   gdHorizontal, 8);
    });
  Cards->SetSize(100, 68);
  const TColor Skies[] = {TColor(0xF0C080), TColor(0x80C0F0), TColor(0xC0A0E0)};
  for (TColor Sky : Skies)
    AddGlyph(Cards, [&](TCanvas* C, int W, int H) {
      // The sky takes the top two thirds: with H 68 it ends at row 45, where the ground bar
      // starts; the sun sits from 70 to 88 across W 100.
      GradientFill(C, Rect(0, 0, W, H * 2 / 3), Sky, clWhite, gdVertical, 16);
      Bar(C, Rect(0, H * 2 / 3, W, H), TColor(0x409040));
      Disc(C, Rect(W - 30, 6, W - 12, 24), TColor(0x30E0FF), TColor(0x20A0D0));
      C->Pen()->SetColor(clBlack);
      // A clear brush draws only the outline, so the frame leaves the picture inside it unpainted.
      C->Brush()->SetStyle(bsClear);
      C->Rectangle(Rect(0, 0, W, H));
      C->Brush()->SetStyle(bsSolid);
    });
}
