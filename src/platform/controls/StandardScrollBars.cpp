/*
 * Computes the rectangles of a window's standard scroll bars from its styles, the system metrics
 * and its scroll info. Hit testing, painting and the tracker all use that one layout function, so
 * they agree. TScrollBarTracker is started by a press on a part and takes the capture. For the
 * thumb it converts each pointer move back into a scroll position. For arrows and the track it
 * steps on a timer. Finish releases the capture and sends the thumb position and end-scroll
 * messages.
 */
#include "platform/controls/StandardScrollBars.h"

#include "platform/controls/Capture.h"
#include "platform/controls/SystemMetrics.h"
#include "platform/controls/Timer.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Edges.h"
#include "platform/core/SysUtils.h"

#include <algorithm>

namespace {
// The edges the styles draw inside the window, before the bars.
int EdgeWidth(const TWinControl* C) {
  int e = 0;
  // Only the X metrics are used, so the same inset applies on all four sides: client edge 2 plus
  // border 1 gives 3.
  if (C->WindowExStyle() & WS_EX_CLIENTEDGE) e += GetSystemMetrics(SM_CXEDGE);
  if (C->WindowStyle() & WS_BORDER) e += GetSystemMetrics(SM_CXBORDER);
  return e;
}

// Both ends count: nMin 0 and nMax 99 give 100 positions.
int Range(const TScrollInfo& s) { return s.nMax - s.nMin + 1; }
}  // namespace

TScrollBarLayout StandardScrollBarLayout(const TWinControl* C, int Bar) {
  TScrollBarLayout l;
  l.Vertical = Bar == SB_VERT;
  LongWord flag = l.Vertical ? WS_VSCROLL : WS_HSCROLL;
  // Without the style the layout stays default: all rectangles are empty and Enabled is false.
  if (!(C->WindowStyle() & flag)) return l;
  int e = EdgeWidth(C);
  int w = C->Width(), h = C->Height();
  int vw = GetSystemMetrics(SM_CXVSCROLL), hh = GetSystemMetrics(SM_CYHSCROLL);
  // When both bars show, the vertical bar stops above the horizontal one, and the horizontal one
  // leaves room on the vertical bar's side, so the corner square belongs to neither.
  bool both = (C->WindowStyle() & WS_VSCROLL) && (C->WindowStyle() & WS_HSCROLL);
  bool left = C->UseRightToLeftScrollBar();
  if (l.Vertical) {
    int x = left ? e : w - e - vw;
    l.Bar = Rect(x, e, x + vw, h - e - (both ? hh : 0));
  } else {
    int x0 = e + (both && left ? vw : 0), x1 = w - e - (both && !left ? vw : 0);
    l.Bar = Rect(x0, h - e - hh, x1, h - e);
  }
  int len = l.Vertical ? l.Bar.Height() : l.Bar.Width();
  // Arrows are capped at half the bar's length, so a bar 30 long gets two arrows of 15 and a track
  // of 0.
  int arrow = std::min(l.Vertical ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL),
                       len / 2);
  if (l.Vertical) {
    l.Arrow1 = Rect(l.Bar.Left, l.Bar.Top, l.Bar.Right, l.Bar.Top + arrow);
    l.Arrow2 = Rect(l.Bar.Left, l.Bar.Bottom - arrow, l.Bar.Right, l.Bar.Bottom);
  } else {
    l.Arrow1 = Rect(l.Bar.Left, l.Bar.Top, l.Bar.Left + arrow, l.Bar.Bottom);
    l.Arrow2 = Rect(l.Bar.Right - arrow, l.Bar.Top, l.Bar.Right, l.Bar.Bottom);
  }
  TScrollInfo s;
  s.fMask = SIF_ALL;
  C->GetScrollInfo(Bar, s);
  int range = Range(s);
  int track = len - 2 * arrow;
  // Scrolling needs more than one position and a page smaller than the range; nPage 0 means the
  // bar has no page.
  l.Enabled = C->Enabled() && range > 1 && (s.nPage == 0 || s.nPage < range);
  if (!l.Enabled || track <= 0) return l;
  // The thumb shows the page's share of the range; a bar without pages has
  // the system's thumb length.
  int minThumb = GetSystemMetrics(SM_CYVTHUMB) / 2;
  // Example: track 100, page 20, range 100 gives a thumb of 20. A page of 1 would give 1, which is
  // raised to minThumb, 17 / 2 = 8.
  int thumb = s.nPage > 0 ? std::max(minThumb, MulDiv(track, s.nPage, range))
                          : GetSystemMetrics(SM_CYVTHUMB);
  // A thumb longer than the track is not placed, so Thumb stays empty and the hit test reports no
  // page parts.
  if (thumb > track) return l;
  int span = s.nPage > 0 ? range - s.nPage : range - 1;
  // Example: nPos 40 in 0..99 with page 20 gives span 80; with track 100 and thumb 20 the offset
  // is 40 * 80 / 80 = 40.
  int offset = span > 0 ? MulDiv(s.nPos - s.nMin, track - thumb, span) : 0;
  offset = std::clamp(offset, 0, track - thumb);
  int start = (l.Vertical ? l.Arrow1.Bottom : l.Arrow1.Right) + offset;
  l.Thumb = l.Vertical ? Rect(l.Bar.Left, start, l.Bar.Right, start + thumb)
                       : Rect(start, l.Bar.Top, start + thumb, l.Bar.Bottom);
  return l;
}

int StandardScrollBarHit(const TWinControl* C, TPoint P, int& Bar) {
  for (int b : {SB_VERT, SB_HORZ}) {
    TScrollBarLayout l = StandardScrollBarLayout(C, b);
    if (!l.Bar.Contains(P)) continue;
    Bar = b;
    // A bar that cannot scroll does not act.
    if (!l.Enabled) return sbpNone;
    if (l.Arrow1.Contains(P)) return sbpLineUp;
    if (l.Arrow2.Contains(P)) return sbpLineDown;
    if (l.Thumb.IsEmpty()) return sbpNone;
    if (l.Thumb.Contains(P)) return sbpThumb;
    bool before = l.Vertical ? P.Y < l.Thumb.Top : P.X < l.Thumb.Left;
    return before ? sbpPageUp : sbpPageDown;
  }
  return sbpNone;
}

void PaintStandardScrollBars(TCanvas* Canvas, const TWinControl* C, int PressedBar,
                             int PressedPart) {
  for (int b : {SB_VERT, SB_HORZ}) {
    TScrollBarLayout l = StandardScrollBarLayout(C, b);
    if (l.Bar.IsEmpty()) continue;
    Canvas->Brush()->SetColor(clScrollBar);
    Canvas->FillRect(l.Bar);
    unsigned inactive = l.Enabled ? 0u : unsigned(DFCS_INACTIVE);
    auto pushed = [&](int Part) { return b == PressedBar && Part == PressedPart ? DFCS_PUSHED : 0u; };
    TRect a1 = l.Arrow1, a2 = l.Arrow2;
    DrawFrameControl(Canvas, a1, DFC_SCROLL,
                     (l.Vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | inactive | pushed(sbpLineUp));
    DrawFrameControl(Canvas, a2, DFC_SCROLL,
                     (l.Vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | inactive |
                         pushed(sbpLineDown));
    if (!l.Thumb.IsEmpty()) {
      TRect t = l.Thumb;
      Canvas->Brush()->SetColor(clBtnFace);
      DrawEdge(Canvas, t, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
  }
}

// --- Tracking --------------------------------------------------------------------

TScrollBarTracker::TScrollBarTracker(TWinControl* Control) : FControl(Control) {}
TScrollBarTracker::~TScrollBarTracker() = default;

void TScrollBarTracker::Send(int Code, int Pos) {
  // Positions past 32767 do not fit the message: the receiver reads them
  // from the bar's track position.
  if (Code == SB_THUMBTRACK || Code == SB_THUMBPOSITION) FControl->SetScrollTrackPos(FBar, Pos);
  FControl->Perform(FBar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MakeLParam(Code, Pos), 0);
}

void TScrollBarTracker::Start(int Bar, int Part, TPoint WindowPt) {
  if (Part == sbpNone) return;
  FBar = Bar;
  FPart = Part;
  FPointer = WindowPt;
  // With the capture taken, later mouse messages reach the window, and from it the tracker, even
  // off the bar.
  SetCaptureControl(FControl);
  FControl->FrameChanged();
  if (Part == sbpThumb) {
    TScrollBarLayout l = StandardScrollBarLayout(FControl, Bar);
    // FGrab keeps the point where the thumb was grabbed, so the thumb moves with the pointer
    // instead of jumping to it.
    FGrab = l.Vertical ? WindowPt.Y - l.Thumb.Top : WindowPt.X - l.Thumb.Left;
    FTrackPos = FControl->GetScrollPos(Bar);
    return;
  }
  // Arrows and the track step now, again after the keyboard delay, then at
  // the keyboard repeat rate while the pointer stays on the part.
  if (!FRepeat) {
    FRepeat = std::make_unique<TTimer>(nullptr);
    FRepeat->OnTimer = [this](TObject*) {
      // The first tick comes after the keyboard delay, and each tick then sets the repeat
      // interval: with the default settings, 500 ms and then 31 ms.
      FRepeat->SetInterval(KeyboardRepeatMs());
      Step();
    };
  }
  // Disabling first restarts the delay even when the timer was still running from an earlier
  // press.
  FRepeat->SetEnabled(false);
  FRepeat->SetInterval(KeyboardDelayMs());
  FRepeat->SetEnabled(true);
  Step();
}

void TScrollBarTracker::Step() {
  int bar = 0;
  // A step is sent only while the pointer is on the pressed part of the same bar, so a page step
  // stops once the thumb reaches the pointer and the part under it changes.
  if (StandardScrollBarHit(FControl, FPointer, bar) != FPart || bar != FBar) return;
  Send(FPart, 0);
}

int TScrollBarTracker::PosFromThumb(int ThumbStart) const {
  TScrollBarLayout l = StandardScrollBarLayout(FControl, FBar);
  TScrollInfo s;
  s.fMask = SIF_ALL;
  FControl->GetScrollInfo(FBar, s);
  int track = l.Vertical ? l.Arrow2.Top - l.Arrow1.Bottom : l.Arrow2.Left - l.Arrow1.Right;
  int thumb = l.Vertical ? l.Thumb.Height() : l.Thumb.Width();
  int span = s.nPage > 0 ? Range(s) - s.nPage : Range(s) - 1;
  int offset = ThumbStart - (l.Vertical ? l.Arrow1.Bottom : l.Arrow1.Right);
  int room = track - thumb;
  if (room <= 0) return s.nMin;
  // This inverts the layout's mapping: offset 40 with room 80 and span 80 gives nMin + 40.
  return s.nMin + MulDiv(std::clamp(offset, 0, room), span, room);
}

void TScrollBarTracker::MouseMessage(TMessage& Message) {
  TPoint client = TWMMouse(Message).Pos();
  const TRect& f = FControl->FrameMargins();
  // Frame margins shift client coordinates into window pixels, the space the layout uses.
  FPointer = {client.X + f.Left, client.Y + f.Top};
  switch (Message.Msg) {
    case WM_MOUSEMOVE:
      if (FPart == sbpThumb) {
        int pos = PosFromThumb((FBar == SB_VERT ? FPointer.Y : FPointer.X) - FGrab);
        if (pos != FTrackPos) {
          FTrackPos = pos;
          Send(SB_THUMBTRACK, pos);
        }
      }
      return;
    case WM_LBUTTONUP:
      Finish();
      return;
    default:
      return;
  }
}

void TScrollBarTracker::Finish() {
  if (FPart == sbpNone) return;
  int part = FPart;
  FPart = sbpNone;
  if (FRepeat) FRepeat->SetEnabled(false);
  if (GetCaptureControl() == FControl) ReleaseCapture();
  // Sending a message can destroy the control, so the weak reference is checked before each later
  // use.
  TWeakRef<TWinControl> alive(FControl);
  if (part == sbpThumb) Send(SB_THUMBPOSITION, FTrackPos);
  if (alive) Send(SB_ENDSCROLL, 0);
  if (alive) FControl->FrameChanged();
}

void TScrollBarTracker::Cancel() { Finish(); }
