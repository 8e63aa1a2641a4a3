#pragma once
// Painting of one cell of a row, for the view and the tree printer.

#include "platform/core/Types.h"

class TCanvas;
class TVuXTreeItem;
class TVuXCustomTreeCell;

// Paints the cell of Item in Column (a section Index; -1 for the single cell
// of a row without columns) into ARect. Cell is the cell object when the
// item's row is made, nil for a row that never was: its cells are painted
// from the item's texts and styles alone. AVisIndex decides the stripes (-1:
// the item's visible index).
void PaintTreeCell(TCanvas* ACanvas, TVuXTreeItem* Item, TVuXCustomTreeCell* Cell, int Column,
                   const TRect& ARect, bool AUsePartialCheck, int AVisIndex);
