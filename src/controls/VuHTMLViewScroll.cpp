// The HTML view's scroll bars and scrolling: bar layout, the scroll
// messages of both bars, the wheel, and the re-layout after sizing.

#include "controls/VuHTMLView.h"

#include "html/HTMLRender.h"
#include "platform/controls/RetainedSurface.h"
#include "platform/controls/Screen.h"
#include "platform/controls/SystemMetrics.h"
#include "platform/controls/VirtualKeys.h"
#include "platform/core/ScopeEnd.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {
int MaxScrollPos(const TScrollInfo& si) { return std::max(0, si.nMax - si.nPage + 1); }
}  // namespace

void TVuHTMLView::SetViewPos(TPoint Value) {
  if (Value == FViewPos) return;
  // Past the part of a long text prepared so far, the rest is prepared first.
  if (FPartial && Value.Y + 2 * ClientHeight() > PreparedHeight()) CompleteText();
  const TPoint Old = FViewPos;
  FViewPos = Value;
  LayoutScrollBars();
  if (FViewPos == Old) return;
  // Over a plain colour the picture moves with the text and only the
  // uncovered strip is painted; a background fixed to the window, a parent
  // showing through or embedded controls (placed while drawing) need all.
  TPyxHTMLData* D = FRender->Data();
  const bool Movable = FBackgroundType == bgtColorFill && !FTransparent && !(D && D->HasControls()) &&
                       !Surface()->HasInvalid();
  if (Movable && HandleAllocated()) ScrollWindowArea(Old.X - FViewPos.X, Old.Y - FViewPos.Y, FTextRect);
  else InvalidateRect(&FTextRect, false);
}

bool TVuHTMLView::BarsGuessedForNewText(int InnerW, int InnerH) const {
  // A long text will need the vertical bar: preparing it for the narrower
  // width at once saves preparing it twice. A wrong guess costs only a
  // second round.
  const Int64 Chars = ShownText().size();
  const Int64 Line = std::max(1, std::abs(Font()->Height()));
  const Int64 Width = std::max(1, InnerW - 2 * FMargin);
  return Chars * Line / 2 * Line / Width > 2 * Int64(InnerH);
}

void TVuHTMLView::LayoutScrollBars() {
  if (!HandleAllocated() || FInLayout) return;
  TScopedFlag InLayout(FInLayout);
  const int VThick = GetSystemMetrics(SM_CXVSCROLL), HThick = GetSystemMetrics(SM_CYHSCROLL);
  // The area inside the frame before either bar takes its share.
  const int InnerW = ClientWidth() + ((WindowStyle() & WS_VSCROLL) ? VThick : 0);
  const int InnerH = ClientHeight() + ((WindowStyle() & WS_HSCROLL) ? HThick : 0);
  if (FPrepareDirty && FWordWrap) FVScrollVisible = BarsGuessedForNewText(InnerW, InnerH);
  auto TextWidthFor = [&](bool VBar) { return InnerW - (VBar ? VThick : 0) - 2 * FMargin; };
  // A new text is prepared once; wrapped text again whenever the bars
  // change the width (keeping the position).
  auto Prepare = [&] {
    const int W = TextWidthFor(FVScrollVisible);
    if (FPrepareDirty || (FWordWrap && W != FPreparedWidth)) PrepareFor(W);
  };
  Prepare();
  TSize T = TextSize();
  FHScrollVisible = !FWordWrap && InnerW < T.cx;
  TScrollInfo H, V;
  H.fMask = V.fMask = SIF_ALL;
  // Each round may change the other bar's room; a few rounds settle it.
  for (int Round = 0; Round < 8; ++Round) {
    const bool OldH = FHScrollVisible, OldV = FVScrollVisible;
    const int VBar = FVScrollVisible ? VThick : 0;
    H.nMax = (FWordWrap || T.cx < TextWidthFor(FVScrollVisible)) ? 0 : T.cx;
    H.nPage = std::max(0, (InnerW - VBar) / 2);
    FHScrollVisible = InnerW - VBar < H.nMax;
    if (FHScrollVisible == OldH) {
      V.nMax = T.cy;
      V.nPage = std::max(0, InnerH - (FHScrollVisible ? HThick : 0));
      FVScrollVisible = V.nPage < V.nMax;
    }
    const TSize OldT = T;
    Prepare();
    T = TextSize();
    if (FHScrollVisible == OldH && FVScrollVisible == OldV && T == OldT) break;
  }
  // A bar that is gone leaves no offset behind, and no text is scrolled past
  // its end (a taller window or a shorter text).
  TPoint Pos = FViewPos;
  Pos.X = FHScrollVisible ? std::clamp(Pos.X, 0, MaxScrollPos(H)) : 0;
  Pos.Y = FVScrollVisible ? std::clamp(Pos.Y, 0, MaxScrollPos(V)) : 0;
  if (Pos != FViewPos) {
    FViewPos = Pos;
    Invalidate();
  }
  H.nPos = FViewPos.X;
  V.nPos = FViewPos.Y;
  ShowScrollBar(SB_HORZ, FHScrollVisible);
  ShowScrollBar(SB_VERT, FVScrollVisible);
  // The frame (where the bars are) is painted again once, and only when a
  // bar changed.
  auto Differs = [this](int Bar, const TScrollInfo& New) {
    const TScrollInfo Old = [&] {
      TScrollInfo si;
      si.fMask = SIF_ALL;
      GetScrollInfo(Bar, si);
      return si;
    }();
    return Old.nMin != New.nMin || Old.nMax != New.nMax || Old.nPage != New.nPage || Old.nPos != New.nPos;
  };
  const bool Changed = Differs(SB_HORZ, H) || Differs(SB_VERT, V);
  SetScrollInfo(SB_HORZ, H, false);
  SetScrollInfo(SB_VERT, V, Changed);
  if (FController && Changed) FController->BarsChanged();
  FViewRect = ClientRect();
  FTextRect = Rect(FViewRect.Left + FMargin, FViewRect.Top, FViewRect.Right - FMargin, FViewRect.Bottom);
}

void TVuHTMLView::ApplyScrolled(TPoint NewPos) {
  SetViewPos(NewPos);
  // The standard bars were painted with their new position; bars drawn by a
  // controller live in the frame and are drawn with it.
  if (FController) RedrawFrame();
}

int TVuHTMLView::ThumbPos(int Bar, int MessagePos) const {
  // A position past 16 bits arrives cut; the bar's track position is whole.
  TScrollInfo si;
  si.fMask = SIF_TRACKPOS;
  GetScrollInfo(Bar, si);
  return std::int16_t(si.nTrackPos) == std::int16_t(MessagePos) ? si.nTrackPos : MessagePos;
}

void TVuHTMLView::VScroll(int Code, int Pos) {
  TScrollInfo si;
  si.fMask = SIF_ALL;
  GetScrollInfo(SB_VERT, si);
  if (FPartial && (Code == SB_BOTTOM || Code == SB_THUMBPOSITION || Code == SB_THUMBTRACK ||
                   FViewPos.Y + 2 * int(si.nPage) > PreparedHeight())) {
    // The end of a long text (or a place past its first part) is asked for:
    // the true height first.
    CompleteText();
    GetScrollInfo(SB_VERT, si);
  }
  const int Range = si.nMax, Page = si.nPage;
  if (Range < Page) return;
  const int Line = std::abs(Font()->Height());
  int Y = FViewPos.Y;
  switch (Code) {
    case SB_LINEUP: Y = std::max(0, Y - Line); break;
    case SB_LINEDOWN: if (Page + Y < Range) Y += Line; break;
    case SB_PAGEUP: Y = std::max(0, Y - Page); break;
    case SB_PAGEDOWN:
      Y += Page;
      if (Page + Y >= Range) Y = Range - Page + 1;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: Y = Pos; break;
    case SB_TOP: Y = 0; break;
    case SB_BOTTOM: Y = TextSize().cy - Page + 1; break;
    default: return;  // SB_ENDSCROLL keeps the position
  }
  if (Y < 0 || Y > Range || Y == FViewPos.Y) return;
  ApplyScrolled({FViewPos.X, Y});
}

void TVuHTMLView::HScroll(int Code, int Pos) {
  CompleteText();  // the widest line may lie past the first part
  TScrollInfo si;
  si.fMask = SIF_ALL;
  GetScrollInfo(SB_HORZ, si);
  const int Range = si.nMax, Page = si.nPage;
  int X = FViewPos.X;
  switch (Code) {
    case SB_LINELEFT: X -= 1; break;
    case SB_LINERIGHT: X += 1; break;
    case SB_PAGELEFT: X = std::max(0, X - Page); break;
    case SB_PAGERIGHT: X += Page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: X = Pos; break;
    case SB_LEFT: X = 0; break;
    // The last position the bar can take, so that the request is not refused
    // as lying outside the range.
    case SB_RIGHT: X = MaxScrollPos(si); break;
    default: return;
  }
  if (X < 0 || X >= std::max(Range, 1) || X == FViewPos.X) return;
  ApplyScrolled({X, FViewPos.Y});
}

void TVuHTMLView::WMScroll(TMessage& Message) {
  TWMScroll S(Message);
  const int Bar = Message.Msg == WM_VSCROLL ? SB_VERT : SB_HORZ;
  int Pos = S.Pos();
  if (S.ScrollCode() == SB_THUMBTRACK || S.ScrollCode() == SB_THUMBPOSITION) Pos = ThumbPos(Bar, Pos);
  if (Bar == SB_VERT) VScroll(S.ScrollCode(), Pos);
  else HScroll(S.ScrollCode(), Pos);
  Message.Result = 0;
}

void TVuHTMLView::WheelTurned(int WheelDelta) {
  int Lines = Mouse->WheelScrollLines();
  if (Lines <= 0) Lines = 1;
  const int N = WheelDelta / std::max(1, 120 / Lines);
  if (N == 0) return;
  TScrollInfo si;
  si.fMask = SIF_ALL;
  GetScrollInfo(SB_VERT, si);
  // Clamped at both ends: a turn near the top reaches the first line, and
  // one near the end stops where the last line is at the bottom.
  const int Y = std::clamp(FViewPos.Y - FScrollStep * N, 0, MaxScrollPos(si));
  VScroll(SB_THUMBPOSITION, Y);
}

void TVuHTMLView::WMSize(TMessage& Message) {
  TVuXPThemedControl::WMSize(Message);
  // Wrapped text is prepared again inside for the new width.
  LayoutScrollBars();
  if (IsThemed() || FFlat) RedrawFrame();
  Invalidate();
}
