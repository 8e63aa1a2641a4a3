/*
 * Scrolls a box's children by moving them. Each direction has a range and a position. SetPosition
 * clamps the new position, moves every child by the difference through ScrollBy, and refreshes the
 * bars. UpdateScrollBars derives the ranges from the visible children, adding back the current
 * position, then shows or hides the bars and passes them range, page and position. Afterwards it
 * pulls back any position left past the end. Scroll messages go through Dispatch and Scroll into
 * SetPosition.
 */
#include "platform/controls/ScrollBox.h"
#include "platform/controls/StdTypes.h"

#include "platform/graphics/Canvas.h"

#include <algorithm>

const TTypeInfo* TypeInfoOf_TScrollBarKind() {
  static const TTypeInfo* t =
      RegisterEnumType(QStringLiteral("TScrollBarKind"), {"sbHorizontal", "sbVertical"});
  return t;
}

VU_IMPLEMENT_CLASS(TScrollBox, TCustomControl, b) {
  b.Bool("AutoScroll", &TScrollBox::AutoScroll, &TScrollBox::SetAutoScroll, 1);
}

// --- TControlScrollBar -----------------------------------------------------------------

int TControlScrollBar::PageSize() const {
  return FKind == sbHorizontal ? FBox->ClientWidth() : FBox->ClientHeight();
}

// For example, range 500 and page 200 give 300; content that fits gives 0.
int TControlScrollBar::MaxPosition() const { return std::max(0, FRange - PageSize()); }

void TControlScrollBar::SetRange(int Value) {
  // Negative ranges become 0; the position is pulled back by UpdateScrollBars, not here.
  FRange = std::max(0, Value);
  FBox->UpdateScrollBars();
}

void TControlScrollBar::SetPosition(int Value) {
  Value = std::clamp(Value, 0, MaxPosition());
  // delta is old minus new. Going from 0 to 30 gives -30, which moves the children up or left by
  // 30.
  int delta = FPosition - Value;
  if (delta == 0) return;
  FPosition = Value;
  if (FKind == sbHorizontal) FBox->ScrollBy(delta, 0);
  else FBox->ScrollBy(0, delta);
  FBox->UpdateScrollBars();
}

// --- TScrollBox ---------------------------------------------------------------------------

TScrollBox::TScrollBox(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle += csAcceptsControls;
  SetBounds(0, 0, 185, 41);
}

void TScrollBox::SetAutoScroll(bool Value) {
  FAutoScroll = Value;
  UpdateScrollBars();
}

void TScrollBox::ScrollBy(int DeltaX, int DeltaY) {
  DisableAlign();
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    c->SetBounds(c->Left() + DeltaX, c->Top() + DeltaY, c->Width(), c->Height());
  }
  EnableAlign();
  // Repaints the whole client area rather than scrolling pixels.
  Invalidate();
}

void TScrollBox::AlignControls(TControl* AControl, TRect& Rect) {
  TCustomControl::AlignControls(AControl, Rect);
  UpdateScrollBars();
}

void TScrollBox::UpdateScrollBars() {
  // Guards against a call reached again while the bars are changing, for instance through
  // AlignControls.
  if (FUpdatingBars) return;
  FUpdatingBars = true;
  if (FAutoScroll) {
    // The content's extent in unscrolled coordinates.
    int right = 0, bottom = 0;
    for (int i = 0; i < ControlCount(); ++i) {
      TControl* c = Controls(i);
      if (!c->Visible()) continue;
      // Children sit shifted back by the position, so adding it gives the unscrolled extent. For
      // example, Left -40, width 100 and position 40 give 100. Hidden children are skipped.
      right = std::max(right, c->Left() + c->Width() + FHorz.FPosition);
      bottom = std::max(bottom, c->Top() + c->Height() + FVert.FPosition);
    }
    FHorz.FRange = right;
    FVert.FRange = bottom;
  }
  // Showing one bar narrows the other direction: settle in two rounds.
  for (int round = 0; round < 2; ++round)
    for (TControlScrollBar* bar : {&FHorz, &FVert})
      ShowScrollBar(bar->FKind == sbHorizontal ? SB_HORZ : SB_VERT, bar->IsScrollBarVisible());
  for (TControlScrollBar* bar : {&FHorz, &FVert}) {
    TScrollInfo si;
    si.fMask = SIF_ALL;
    // Scroll info counts 0..nMax inclusive, hence range minus one; nPage is the client extent.
    si.nMax = std::max(0, bar->FRange - 1);
    si.nPage = bar->PageSize();
    si.nPos = bar->FPosition;
    SetScrollInfo(bar->FKind == sbHorizontal ? SB_HORZ : SB_VERT, si, true);
  }
  // The guard is cleared first so the UpdateScrollBars inside SetPosition runs normally.
  FUpdatingBars = false;
  // A bigger client area may leave the position beyond the end.
  for (TControlScrollBar* bar : {&FHorz, &FVert})
    if (bar->FPosition > bar->MaxPosition()) bar->SetPosition(bar->MaxPosition());
}

void TScrollBox::ScrollInView(TControl* AControl) {
  // Only direct children are scrolled into view.
  if (!AControl || AControl->Parent() != this) return;
  // With Left -20 and position 50, the new position 30 puts the child at 0. With Left 150, width
  // 100 and client 200, the position grows by 50 to align the right edges. Because the left edge
  // is checked first, a child wider than the client shows its left edge.
  if (AControl->Left() < 0) FHorz.SetPosition(FHorz.Position() + AControl->Left());
  else if (AControl->Left() + AControl->Width() > ClientWidth())
    FHorz.SetPosition(FHorz.Position() + AControl->Left() + AControl->Width() - ClientWidth());
  if (AControl->Top() < 0) FVert.SetPosition(FVert.Position() + AControl->Top());
  else if (AControl->Top() + AControl->Height() > ClientHeight())
    FVert.SetPosition(FVert.Position() + AControl->Top() + AControl->Height() - ClientHeight());
}

void TScrollBox::Scroll(TControlScrollBar& Bar, int Code, int Pos) {
  // A page step is the client extent in that direction.
  int page = Bar.PageSize();
  switch (Code) {
    case SB_LINEUP: Bar.SetPosition(Bar.Position() - Bar.Increment()); break;
    case SB_LINEDOWN: Bar.SetPosition(Bar.Position() + Bar.Increment()); break;
    case SB_PAGEUP: Bar.SetPosition(Bar.Position() - page); break;
    case SB_PAGEDOWN: Bar.SetPosition(Bar.Position() + page); break;
    case SB_THUMBPOSITION:
    // Dragging and releasing the thumb both jump to Pos; SetPosition clamps it.
    case SB_THUMBTRACK: Bar.SetPosition(Pos); break;
    case SB_TOP: Bar.SetPosition(0); break;
    case SB_BOTTOM: Bar.SetPosition(Bar.MaxPosition()); break;
    default: break;
  }
}

void TScrollBox::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_HSCROLL || Message.Msg == WM_VSCROLL) {
    TWMScroll s(Message);
    Scroll(Message.Msg == WM_HSCROLL ? FHorz : FVert, s.ScrollCode(), s.Pos());
    // Scroll messages are fully handled here and do not reach the base Dispatch.
    Message.Result = 0;
    return;
  }
  TCustomControl::Dispatch(Message);
}

void TScrollBox::Paint() {
  TCanvas* c = Canvas();
  // Fills only the background; the children draw themselves.
  FillSolid(c, ClientRect(), Color());
}
