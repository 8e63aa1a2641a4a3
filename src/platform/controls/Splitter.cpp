/*
 * A thin graphic control that resizes the visible sibling touching it on its aligned side.
 * MouseDown finds that neighbour and records the press point in parent coordinates together with
 * the neighbour's starting size. MouseMove turns the pointer's travel into a new size that is
 * never below MinSize. MouseUp clears the drag and fires OnMoved only if a neighbour was being
 * dragged.
 */
#include "platform/controls/Splitter.h"
#include "platform/controls/StdTypes.h"

#include "platform/controls/Cursors.h"
#include "platform/controls/WinControl.h"
#include "platform/graphics/Canvas.h"

#include <algorithm>

VU_IMPLEMENT_CLASS(TSplitter, TGraphicControl, b) {
  b.Int("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize, 30);
}

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 3, 100);
  SetAlign(alLeft);
  SetCursor(crHSplit);
}

TControl* TSplitter::FindNeighbour() const {
  TWinControl* p = Parent();
  if (!p) return nullptr;
  for (int i = 0; i < p->ControlCount(); ++i) {
    TControl* c = p->Controls(i);
    // Only visible siblings with the same alignment count. The first one whose edge meets the
    // splitter's facing edge exactly is taken, so a one-pixel gap finds none.
    if (c == this || !c->Visible() || c->Align() != Align()) continue;
    bool touches = false;
    switch (Align()) {
      case alLeft: touches = c->Left() + c->Width() == Left(); break;
      case alRight: touches = c->Left() == Left() + Width(); break;
      case alTop: touches = c->Top() + c->Height() == Top(); break;
      case alBottom: touches = c->Top() == Top() + Height(); break;
      default: break;
    }
    if (touches) return c;
  }
  return nullptr;
}

void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  FDragged = FindNeighbour();
  if (!FDragged) return;
  // X and Y are in the splitter's own pixels; adding Left and Top gives parent coordinates, so the
  // delta does not depend on where the splitter has moved to during the drag.
  FDownAt = TPoint(Left() + X, Top() + Y);
  FStartSize = Vertical() ? FDragged->Width() : FDragged->Height();
}

void TSplitter::MouseMove(TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  // The alignment may have changed since the cursor was chosen.
  TCursor wanted = Vertical() ? crHSplit : crVSplit;
  if (Cursor() != wanted) SetCursor(wanted);
  if (!FDragged) return;
  TPoint at(Left() + X, Top() + Y);
  int delta = Vertical() ? at.X - FDownAt.X : at.Y - FDownAt.Y;
  // A neighbour on the right or at the bottom grows as the splitter moves away.
  if (Align() == alRight || Align() == alBottom) delta = -delta;
  // Example: a left-aligned neighbour 200 wide becomes 150 when the pointer moves 50 to the left;
  // after 190 to the left it is max(30, 10) = 30 with the default MinSize.
  int size = std::max(FMinSize, FStartSize + delta);
  if (Vertical()) FDragged->SetWidth(size);
  else FDragged->SetHeight(size);
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  bool moved = FDragged != nullptr;
  FDragged = nullptr;
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  if (moved && OnMoved) OnMoved(this);
}

void TSplitter::Paint() {
  if (TCanvas* c = Canvas()) {
    FillSolid(c, ClientRect(), Color());
  }
}
