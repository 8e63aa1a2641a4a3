/*
 * Measures a hint text, places it on the desktop and paints it word-wrapped in a popup window. A
 * caller sizes the hint with CalcHintRect, moves that rectangle to a screen position and passes it
 * to ActivateHint. ReleaseHandle hides the hint and destroys its native window, and the next
 * activation's HandleNeeded creates it again.
 */
#include "platform/controls/HintWindow.h"

#include "platform/controls/RetainedSurface.h"
#include "platform/graphics/Canvas.h"
#include "platform/controls/Screen.h"
#include "platform/controls/WidgetBridge.h"
#include "platform/core/TypInfo.h"

#include "platform/graphics/TextDraw.h"

VU_IMPLEMENT_CLASS(THintWindow, TCustomControl, b) {}

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
  SetColor(clInfoBk);
  SetVisible(false);
  // Without csCaptureMouse, a button press on the hint does not capture the mouse for it.
  FControlStyle -= csCaptureMouse;
}

void THintWindow::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style |= WS_BORDER;
  Params.Popup = true;
  Params.TopLevel = true;
}

TRect THintWindow::CalcHintRect(int MaxWidth, const String& AHint, void*) {
  // The text measured within MaxWidth, plus 2 pixels of margin and the
  // border on each side, as the classic hint measured it.
  TRect r = Rect(0, 0, MaxWidth, 0);
  TCanvas* c = Canvas();
  c->Font()->Assign(Font());
  DrawText(c, AHint, -1, r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  r.Right += 6;
  r.Bottom += 2;
  return r;
}

void THintWindow::ActivateHint(const TRect& R, const String& AHint) {
  ActivateHintData(R, AHint, nullptr);
}

void THintWindow::ActivateHintData(const TRect& R, const String& AHint, void*) {
  FActive = true;
  SetCaption(AHint);
  TRect r = R;
  // Keep the hint on the desktop.
  TRect desk = Screen->DesktopRect();
  // The right and bottom edges are pulled in first, then the left and top edges, so a hint wider
  // than the desktop ends up flush with its left edge. Example: on a desktop from 0 to 1920, a
  // hint from 1850 to 2050 moves by -130 to 1720..1920.
  if (r.Right > desk.Right) OffsetRect(r, desk.Right - r.Right, 0);
  if (r.Bottom > desk.Bottom) OffsetRect(r, 0, desk.Bottom - r.Bottom);
  if (r.Left < desk.Left) OffsetRect(r, desk.Left - r.Left, 0);
  if (r.Top < desk.Top) OffsetRect(r, 0, desk.Top - r.Top);
  SetBounds(r.Left, r.Top, r.Width(), r.Height());
  HandleNeeded();
  SetVisible(true);
  Invalidate();
  Update();
}

void THintWindow::ReleaseHandle() {
  FActive = false;
  SetVisible(false);
  DestroyHandle();
}

bool THintWindow::IsHintMsg(const TMessage& Msg) const {
  return (Msg.Msg >= WM_KEYFIRST && Msg.Msg <= WM_KEYLAST) ||
         (Msg.Msg >= WM_LBUTTONDOWN && Msg.Msg <= WM_MOUSELAST) || Msg.Msg == CM_ACTIVATE ||
         Msg.Msg == CM_DEACTIVATE || Msg.Msg == WM_NCMOUSEMOVE;
}

void THintWindow::Paint() {
  TRect r = ClientRect();
  // This inset matches the margin CalcHintRect adds, so the painted text wraps at the measured
  // width.
  r.Left += 2;
  r.Top += 2;
  TCanvas* c = Canvas();
  c->Font()->SetColor(clInfoText);
  DrawText(c, Caption(), -1, r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}
