#pragma once
// The demonstration program's pictures, drawn here with the canvas: button
// pictures, item images, tool bar glyphs and banners for the image lists of
// the data module.

class TImageList;

// 14 x 14: 0 plus and 1 minus (round), 2 leaf (dot), 3 plus and 4 minus
// (square), 5 a check mark, 6 leaf (arrow).
void DrawButtonPictures(TImageList* List);
// 16 x 16: person, two persons, folder, open folder, document, star, flag, clock.
void DrawItemImages(TImageList* List);
// 24 x 24: print preview, print, exit (the tool bar's order).
void DrawToolBarGlyphs(TImageList* List);
// 108 x 18 and 100 x 68: level bars and picture cards for the image pages.
void DrawBanners(TImageList* Bars, TImageList* Cards);
