// Alignment of a windowed control's children: the classic order (top,
// bottom, left, right, client) and the anchors of the others.

#include "platform/controls/WinControl.h"

#include <algorithm>
#include <vector>

// Each EnableAlign must pair with an earlier DisableAlign. Only the call that brings the level
// back to zero realigns, and only if a Realign was put off in the meantime.
void TWinControl::EnableAlign() {
  if (--FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::Realign() {
  // While alignment is disabled or the component is still loading, the request is only recorded as
  // csAlignmentNeeded, so that EnableAlign can run it later.
  if (FAlignLevel > 0 || ComponentState().Contains(csLoading)) {
    FControlState += csAlignmentNeeded;
    return;
  }
  FControlState -= csAlignmentNeeded;
  TRect r = ClientRect();
  AdjustClientRect(r);
  // The level stays raised during AlignControls so that a nested Realign, such as one caused by a
  // child's SetBounds, is put off instead of recursing. The catch lowers it again so that a
  // throwing child does not leave alignment disabled.
  ++FAlignLevel;
  try {
    AlignControls(nullptr, r);
  } catch (...) {
    --FAlignLevel;
    throw;
  }
  --FAlignLevel;
}

void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
  // Each kind takes its slice off Rect before the next kind runs. Top and bottom children
  // therefore span the full width, while left and right ones only get the height that is left.
  static constexpr TAlign order[] = {alTop, alBottom, alLeft, alRight, alClient};
  for (TAlign a : order) {
    std::vector<TControl*> list;
    for (TControl* c : FControls)
      if (c->Align() == a && c->Visible()) list.push_back(c);
    // Within one kind, the position along the edge decides, then z-order.
    std::stable_sort(list.begin(), list.end(), [a](TControl* x, TControl* y) {
      switch (a) {
        case alTop: return x->Top() < y->Top();
        // Bottom children are sorted by their bottom edge, largest first, so the lowest one is
        // placed first against the bottom of Rect.
        case alBottom: return x->Top() + x->Height() > y->Top() + y->Height();
        case alLeft: return x->Left() < y->Left();
        case alRight: return x->Left() + x->Width() > y->Left() + y->Width();
        default: return false;
      }
    });
    for (TControl* c : list) {
      int w = c->Width(), h = c->Height();
      switch (a) {
        case alTop:
          c->SetBounds(Rect.Left, Rect.Top, Rect.Width(), h);
          // The edge moves by the height the child actually ended with rather than by h, because
          // SetBounds may have limited the size.
          Rect.Top += c->Height();
          break;
        case alBottom:
          c->SetBounds(Rect.Left, Rect.Bottom - h, Rect.Width(), h);
          Rect.Bottom -= c->Height();
          break;
        case alLeft:
          c->SetBounds(Rect.Left, Rect.Top, w, Rect.Height());
          Rect.Left += c->Width();
          break;
        case alRight:
          c->SetBounds(Rect.Right - w, Rect.Top, w, Rect.Height());
          Rect.Right -= c->Width();
          break;
        // Every alClient child gets the same remaining rectangle, so two of them overlap.
        case alClient:
          c->SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
          break;
        default: break;
      }
    }
  }
}

void TWinControl::AnchorChildren(const TRect& OldClient, const TRect& NewClient) {
  // Example: the client area grows from 200x100 to 260x100, giving dw 60. A child anchored left
  // and right widens by 60, one anchored right only moves 60 to the right, and one anchored left
  // only stays where it is.
  int dw = NewClient.Width() - OldClient.Width();
  int dh = NewClient.Height() - OldClient.Height();
  if (dw == 0 && dh == 0) return;
  for (TControl* c : FControls) {
    // Aligned children are placed by AlignControls, so their anchors are ignored here.
    if (c->Align() != alNone) continue;
    TAnchors a = c->Anchors();
    int l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
    if (a.Contains(akRight)) {
      if (a.Contains(akLeft)) w += dw;
      else l += dw;
    }
    if (a.Contains(akBottom)) {
      if (a.Contains(akTop)) h += dh;
      else t += dh;
    }
    c->SetBounds(l, t, w, h);
  }
}
