// The scroll bar's input: what each part does, the press, auto-repeat and
// release, dragging the thumb, keys, the wheel and the scroll-info messages.
//
// Every scroll goes through one protocol (ApplyStep): OnScroll is offered
// the code and the new position; unless the handler clears DoChange, the
// position it leaves in ScrollPos is set (which reports escPosition) and
// OnChange follows when the position moved.

#include "controls/VuScrollBar.h"

#include "platform/controls/Capture.h"
#include "platform/controls/SystemMetrics.h"
#include "platform/controls/Timer.h"
#include "platform/controls/VirtualKeys.h"

#include <algorithm>

namespace {

enum TStepSize { ssNone, ssLine, ssPage };
enum TSecondKind { skAny = -1 };

// What a part does. Direction -1 moves towards Min and needs "can scroll
// back", +1 moves towards Max and needs "can scroll on", 0 leaves the
// position and always acts.
struct TPartAction {
  TVuScrollBarPart Part;
  int Kind;  // TVuSecButtonsKind, or skAny
  TVuScrollCode Code;
  int Direction;
  TStepSize Size;
};

constexpr TPartAction kPartActions[] = {
    {sbpLeftArrow, skAny, escLineUp, -1, ssLine},
    {sbpRightArrow, skAny, escLineDown, +1, ssLine},
    {sbpRightSndArrow, sbkOpposite, escLineUp, -1, ssLine},
    {sbpRightSndArrow, sbkPage, escPageDown, +1, ssPage},
    {sbpRightSndArrow, sbkCustom, escSndLineUp, 0, ssNone},
    {sbpLeftSndArrow, sbkOpposite, escLineDown, +1, ssLine},
    {sbpLeftSndArrow, sbkPage, escPageUp, -1, ssPage},
    {sbpLeftSndArrow, sbkCustom, escSndLineDown, 0, ssNone},
    {sbpLeftTop, skAny, escPageUp, -1, ssPage},
    {sbpRightBottom, skAny, escPageDown, +1, ssPage},
};

const TPartAction* FindAction(TVuScrollBarPart Part, TVuSecButtonsKind Kind) {
  for (const TPartAction& a : kPartActions)
    if (a.Part == Part && (a.Kind == skAny || a.Kind == Kind)) return &a;
  return nullptr;
}

bool IsTrackArea(TVuScrollBarPart Part) { return Part == sbpLeftTop || Part == sbpRightBottom; }

}  // namespace

bool TCustomVuScrollBar::PartMayAct(TVuScrollBarPart Part) const {
  if (Part == sbpThumb) return FPage < FMax - FMin + 1 && FMax != FMin;
  const TPartAction* a = FindAction(Part, FSecondBtnKind);
  if (!a) return false;
  if (FNoDisableButtons || a->Direction == 0) return true;
  return a->Direction < 0 ? CanScrollBack() : CanScrollOn();
}

bool TCustomVuScrollBar::PartStep(TVuScrollBarPart Part, bool ForRepeat, TVuScrollCode& Code,
                                  int& NewPos) const {
  const TPartAction* a = FindAction(Part, FSecondBtnKind);
  if (!a || !PartMayAct(Part)) return false;
  const int page = ForRepeat && FPage == 0 ? 1 : FPage;
  const int amount = a->Size == ssLine ? FStep : a->Size == ssPage ? page : 0;
  Code = a->Code;
  NewPos = FPosition;
  if (a->Direction < 0) NewPos = std::max(FMin, FPosition - amount);
  if (a->Direction > 0) NewPos = std::min(FMax, FPosition + amount);
  return true;
}

void TCustomVuScrollBar::ApplyStep(TVuScrollCode Code, int NewPos) {
  int scrollPos = NewPos;
  bool doChange = true;
  TWeakRef<TCustomVuScrollBar> self(this);
  DoScroll(Code, scrollPos, doChange);
  if (!self || !doChange) return;
  const int before = FPosition;
  if (scrollPos != FPosition) SetPosition(scrollPos);
  if (self && FPosition != before) Change();
}

// --- Press, repeat, release ----------------------------------------------------------

void TCustomVuScrollBar::WMLButtonDown(TMessage& Message) {
  TWeakRef<TCustomVuScrollBar> self(this);
  TVuXPThemedControl::WMLButtonDown(Message);
  if (self && Enabled()) PressAt(TWMMouse(Message).Pos());
}

// The bar's window does not tell double clicks apart: the second click of a
// quick pair is one more press.
void TCustomVuScrollBar::WMLButtonDblClk(TMessage& Message) { WMLButtonDown(Message); }

void TCustomVuScrollBar::PressAt(TPoint P) {
  const TVuScrollBarPart part = GetHitTest(P.X, P.Y);
  const TVuScrollBarPart before = FPressedIn;
  const bool wasPressed = FPressed;
  FPressedIn = part;
  if (!FPressed) {
    FOrigPressedIn = part;
    FPressed = PartMayAct(part);
    FTracking = false;
    FSnappedBack = false;
    FTrackPos = -1;
    if (FPressed && part == sbpThumb) {
      FOrigCoord = Horizontal() ? P.X : P.Y;
      FOrigPos = FPosition;
      FThumbOffset = FOrigCoord - FThumbPos;
      TWinControl* parent = Parent();
      if (FShowTrackHint && !(parent && parent->ComponentState().Contains(csDesigning)))
        ShowTrackHintFor(FPosition);
    }
  }
  if (FPressed) {
    TControl* capture = GetCaptureControl();
    FSaveCapture = TWeakRef<TControl>(capture == this ? nullptr : capture);
    SetCaptureControl(this);
    if (part == sbpThumb) {
      RepaintTrack();
    } else {
      FPressedPos = P;
      FPointer = P;
      FMouseOver = part;
      FScrollTimer->SetInterval(KeyboardDelayMs());
      FScrollTimer->SetEnabled(true);
      TVuScrollCode code;
      int pos;
      TWeakRef<TCustomVuScrollBar> self(this);
      if (PartStep(part, false, code, pos)) ApplyStep(code, pos);
      if (!self) return;
    }
  } else {
    FPressedIn = sbpNowhere;
  }
  if (FPressedIn != before || !wasPressed) RepaintAll();
}

void TCustomVuScrollBar::ScrollTimerTick() {
  FScrollTimer->SetInterval(KeyboardRepeatMs());
  if (!FPressed || FPressedIn == sbpThumb || FPressedIn == sbpNowhere) {
    FScrollTimer->SetEnabled(false);
    return;
  }
  TVuScrollCode code;
  int pos;
  if (!PartStep(FPressedIn, true, code, pos)) return;
  // A held track area pages until the thumb reaches the pointer.
  if (IsTrackArea(FPressedIn) && GetHitTest(FPointer.X, FPointer.Y) != FPressedIn) return;
  if (pos == FPosition) return;
  ApplyStep(code, pos);
}

void TCustomVuScrollBar::WMMouseMove(TMessage& Message) {
  TWeakRef<TCustomVuScrollBar> self(this);
  TVuXPThemedControl::WMMouseMove(Message);
  if (!self) return;
  const TPoint p = TWMMouse(Message).Pos();
  if (!FPressed) {
    const TVuScrollBarPart part = GetHitTest(p.X, p.Y);
    if (part != FMouseOver) {
      FMouseOver = part;
      RepaintAll();
    }
    return;
  }
  if (FPressedIn != sbpThumb) {
    FPointer = p;
    const TVuScrollBarPart part = GetHitTest(p.X, p.Y);
    // Off the held part the repeat pauses; back on it, it goes on.
    FScrollTimer->SetEnabled(part == FPressedIn);
    if (part != FMouseOver) {
      FMouseOver = part;
      RepaintAll();
    }
    return;
  }
  DragThumbTo(Horizontal() ? p.X : p.Y);
}

void TCustomVuScrollBar::DragThumbTo(int Coord) {
  const int L = BarLength(), B = ButtonSize(), nL = ButtonCount(true), nR = ButtonCount(false);
  const int T = ThumbLength();
  const int oldThumb = FThumbPos;
  FTracking = true;
  TWeakRef<TCustomVuScrollBar> self(this);
  if ((Coord < 0 && -Coord > L / 2) || (Coord > L && Coord - L > L / 2)) {
    // Far beyond an end the drag is as good as cancelled: the thumb goes
    // back and stands for the position the drag began at (computing it back
    // from the pixel could round to a neighbour).
    FThumbPos = FOrigCoord - FThumbOffset;
    FTrackPos = FOrigPos;
    FSnappedBack = true;
    RepaintTrack();
  } else {
    FSnappedBack = false;
    const int lo = nL * B, hi = std::max(lo, L - nR * B - T);
    FThumbPos = std::clamp(Coord - FThumbOffset, lo, hi);
    FTrackPos = TrackPosFromThumb(FThumbPos);
    if (!FNoScrollMessages && Parent()) {
      Parent()->Perform(Horizontal() ? WM_HSCROLL : WM_VSCROLL,
                        MakeLParam(SB_THUMBPOSITION, FTrackPos), reinterpret_cast<LPARAM>(this));
      if (!self) return;
    }
    int scrollPos = FTrackPos;
    bool doChange = true;
    DoScroll(escTrack, scrollPos, doChange);
    if (!self) return;
    if (FThumbPos != oldThumb) RepaintTrack();
  }
  if (FShowTrackHint && FThumbPos != oldThumb) ShowTrackHintFor(FTrackPos);
}

void TCustomVuScrollBar::WMLButtonUp(TMessage& Message) {
  TWeakRef<TCustomVuScrollBar> self(this);
  TVuXPThemedControl::WMLButtonUp(Message);
  if (self) FinishPress(true);
}

void TCustomVuScrollBar::WMCancelMode(TMessage& Message) {
  if (FPressed)
    FinishPress(true);
  else
    TVuXPThemedControl::WMCancelMode(Message);
}

void TCustomVuScrollBar::EndScroll() { FinishPress(false); }

void TCustomVuScrollBar::RestoreCapture() {
  TControl* saved = FSaveCapture.Get();
  FSaveCapture = TWeakRef<TControl>();
  if (saved)
    SetCaptureControl(saved);
  else if (GetCaptureControl() == this)
    ReleaseCapture();
}

void TCustomVuScrollBar::FinishPress(bool ResetTracking) {
  if (!FPressed) {
    RestoreCapture();
    return;
  }
  FScrollTimer->SetEnabled(false);
  FPressed = false;
  RestoreCapture();
  const bool thumb = FPressedIn == sbpThumb;
  // A thumb pressed but never moved stands for the position it showed.
  const int trackPos = FTracking ? FTrackPos : FPosition;
  if (ResetTracking) {
    FTracking = false;
    FTrackPos = -1;
    FSnappedBack = false;
  }
  TWeakRef<TCustomVuScrollBar> self(this);
  if (thumb) HideHint();
  int scrollPos = thumb ? trackPos : FPosition;
  bool doChange = true;
  DoScroll(thumb ? escPosition : escEndScroll, scrollPos, doChange);
  if (!self) return;
  if (doChange && scrollPos != FPosition) {
    const int before = FPosition;
    SetPosition(scrollPos);
    if (!self) return;
    if (FPosition != before) Change();
    if (!self) return;
  }
  if (thumb) UpdateThumbPos();
  FPressedIn = sbpNowhere;
  RepaintAll();
}

// --- Keys and wheel -------------------------------------------------------------------

void TCustomVuScrollBar::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

void TCustomVuScrollBar::WMKeyDown(TMessage& Message) {
  // The key events come first and may take the key.
  if (DoKeyDown(Message)) return;
  if (!KeyDataToShiftState(TWMKey(Message).KeyData()).Empty()) {
    DefaultHandler(Message);
    return;
  }
  TVuScrollCode code;
  int pos;
  switch (TWMKey(Message).CharCode()) {
    case VK_PRIOR: code = escPageUp, pos = FPosition - FPage; break;
    case VK_NEXT: code = escPageDown, pos = FPosition + FPage; break;
    case VK_END: code = escBottom, pos = FMax; break;
    case VK_HOME: code = escTop, pos = FMin; break;
    case VK_LEFT:
    case VK_UP: code = escLineUp, pos = FPosition - FStep; break;
    case VK_RIGHT:
    case VK_DOWN: code = escLineDown, pos = FPosition + FStep; break;
    default:
      // Other keys without modifiers stop here, with no scroll.
      Message.Result = 0;
      return;
  }
  Message.Result = 0;
  ApplyStep(code, std::clamp(pos, FMin, std::max(FMin, FMax)));
}

void TCustomVuScrollBar::WMMouseWheel(TMessage& Message) {
  TWMMouseWheel w(Message);
  TWeakRef<TCustomVuScrollBar> self(this);
  // The wheel events come first; a handler that takes the wheel ends it here.
  const bool handled = DoMouseWheel(KeysToShiftState(w.Keys()), w.WheelDelta(), w.Pos());
  Message.Result = 1;
  if (!self || handled) return;
  int lines = 3;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, lines);
  if (lines <= 0) lines = 1;
  const int n = w.WheelDelta() / std::max(1, 120 / lines);
  if (n == 0) return;
  const int direction = n > 0 ? -1 : +1;
  for (int i = 0; i < std::abs(n); ++i) {
    // A step beyond the range would report a position the bar cannot take.
    const int next = std::clamp(FPosition + direction, FMin, std::max(FMin, FMax));
    if (next == FPosition) break;
    int scrollPos = next;
    bool doChange = true;
    DoScroll(next < FPosition ? escLineUp : escLineDown, scrollPos, doChange);
    if (!self) return;
    if (!doChange) break;
    SetPosition(scrollPos);
    if (!self) return;
  }
  // The steps set the position without OnChange; a position the handler
  // gives at the end is set with it.
  int scrollPos = FPosition;
  bool doChange = true;
  DoScroll(escEndScroll, scrollPos, doChange);
  if (!self || !doChange || scrollPos == FPosition) return;
  const int before = FPosition;
  SetPosition(scrollPos);
  if (self && FPosition != before) Change();
}

// --- Scroll-info messages ------------------------------------------------------------

int TCustomVuScrollBar::SetScrollInfo(const TScrollInfo& Info, bool Redraw) {
  const bool page = (Info.fMask & SIF_PAGE) && Info.nPage >= 0;
  bool changed = false;
  if (Info.fMask & SIF_RANGE) {
    if (Info.nMax < Info.nMin) return FPosition;
    // A position outside the new range goes to its nearest end, whether the
    // caller gave one or kept the old: the range is always taken.
    const int pos = (Info.fMask & SIF_POS) ? Info.nPos : FPosition;
    FMin = Info.nMin;
    FMax = Info.nMax;
    if (page) FPage = Info.nPage;
    FPosition = std::clamp(pos, FMin, FMax);
    changed = true;
  } else if (Info.fMask & SIF_POS) {
    if (Info.nPos >= FMin && Info.nPos <= FMax) {
      FPosition = Info.nPos;
      if (page) FPage = Info.nPage;
      changed = true;
    }
  } else if (page) {
    FPage = Info.nPage;
    changed = true;
  }
  if (changed) {
    UpdateThumbPos();
    if (Redraw) RepaintAll();
  }
  return FPosition;
}

bool TCustomVuScrollBar::GetScrollInfo(TScrollInfo& Info) const {
  if (Info.fMask & SIF_PAGE) Info.nPage = FPage;
  if (Info.fMask & SIF_POS) Info.nPos = FPosition;
  if (Info.fMask & SIF_TRACKPOS) Info.nTrackPos = TrackPosFromThumb(FThumbPos);
  if (Info.fMask & SIF_RANGE) {
    Info.nMin = FMin;
    Info.nMax = FMax;
  }
  return true;
}

// WParam: redraw; LParam: the TScrollInfo. Without a record nothing changes.
void TCustomVuScrollBar::HandleSetScrollInfo(TMessage& Message) {
  auto* info = reinterpret_cast<const TScrollInfo*>(Message.LParam);
  Message.Result = info ? SetScrollInfo(*info, Message.WParam != 0) : FPosition;
}

void TCustomVuScrollBar::HandleGetScrollInfo(TMessage& Message) {
  auto* info = reinterpret_cast<TScrollInfo*>(Message.LParam);
  if (!info) {
    Message.Result = 0;
    return;
  }
  GetScrollInfo(*info);
  Message.Result = -1;
}
