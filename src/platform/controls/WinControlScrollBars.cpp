// The state of a window's standard scroll bars (range, page, position) and
// their share of the frame; StandardScrollBars.cpp draws and drives them.

#include "platform/controls/WinControl.h"

#include "platform/controls/StandardScrollBars.h"
#include "platform/controls/WidgetBridge.h"

#include <algorithm>

// --- Scroll bars --------------------------------------------------------------------------

int TWinControl::SetScrollInfo(int Bar, const TScrollInfo& Info, bool Redraw) {
  // Only SB_HORZ and SB_VERT have state, and they index FScroll directly. Any other bar returns 0
  // and changes nothing.
  if (Bar != SB_HORZ && Bar != SB_VERT) return 0;
  TScrollInfo& s = FScroll[Bar];
  if (Info.fMask & SIF_RANGE) {
    s.nMin = Info.nMin;
    s.nMax = Info.nMax;
  }
  if (Info.fMask & SIF_PAGE) s.nPage = std::max(0, Info.nPage);
  if (Info.fMask & SIF_POS) s.nPos = Info.nPos;
  // The last valid position is nMax minus (page - 1). For example, a range of 0..99 with page 10
  // allows positions 0..90. The position is clamped again even when only the range or the page
  // changed.
  int maxPos = s.nMax - std::max(s.nPage - 1, 0);
  s.nPos = std::clamp(s.nPos, s.nMin, std::max(s.nMin, maxPos));
  if (Redraw && FHandle) {
    Perform(WM_NCPAINT, 1);
    // The bars live in the frame: the client area is not shown anew.
    FHandle->InvalidateFrame();
  }
  // The return value is the position after clamping, which may differ from the one asked for.
  return s.nPos;
}

bool TWinControl::GetScrollInfo(int Bar, TScrollInfo& Info) const {
  if (Bar != SB_HORZ && Bar != SB_VERT) return false;
  const TScrollInfo& s = FScroll[Bar];
  if (Info.fMask & SIF_RANGE) {
    Info.nMin = s.nMin;
    Info.nMax = s.nMax;
  }
  if (Info.fMask & SIF_PAGE) Info.nPage = s.nPage;
  if (Info.fMask & SIF_POS) Info.nPos = s.nPos;
  if (Info.fMask & SIF_TRACKPOS) Info.nTrackPos = s.nTrackPos;
  return true;
}

int TWinControl::SetScrollPos(int Bar, int Pos, bool Redraw) {
  // The previous position is returned, and SetScrollInfo clamps the new one.
  int old = GetScrollPos(Bar);
  TScrollInfo si;
  si.fMask = SIF_POS;
  si.nPos = Pos;
  SetScrollInfo(Bar, si, Redraw);
  return old;
}

int TWinControl::GetScrollPos(int Bar) const {
  return (Bar == SB_HORZ || Bar == SB_VERT) ? FScroll[Bar].nPos : 0;
}

void TWinControl::SetScrollTrackPos(int Bar, int Pos) {
  if (Bar == SB_HORZ || Bar == SB_VERT) FScroll[Bar].nTrackPos = Pos;
}

int TWinControl::NonClientHitTest(TPoint WindowPt) const {
  // The bars are tested before the client area, and the vertical bar first, so it wins wherever
  // both layouts contain the point.
  for (int b : {SB_VERT, SB_HORZ})
    if (StandardScrollBarLayout(this, b).Bar.Contains(WindowPt))
      return b == SB_VERT ? HTVSCROLL : HTHSCROLL;
  TRect client = ClientRect();
  // ClientRect is in client coordinates. Shifting it by the left and top frame margins puts it in
  // window coordinates, so a point in the window but outside it counts as border.
  OffsetRect(client, FFrame.Left, FFrame.Top);
  return client.Contains(WindowPt) ? HTCLIENT : HTBORDER;
}

void TWinControl::ShowScrollBar(int Bar, bool Show) {
  LongWord style = FStyle;
  if (Bar == SB_HORZ || Bar == SB_BOTH) style = Show ? style | WS_HSCROLL : style & ~WS_HSCROLL;
  if (Bar == SB_VERT || Bar == SB_BOTH) style = Show ? style | WS_VSCROLL : style & ~WS_VSCROLL;
  // When the style is unchanged, FrameChanged is skipped, so showing a bar that is already shown
  // does nothing.
  if (style == FStyle) return;
  FStyle = style;
  FrameChanged();
}
