#include "platform/controls/HintWindow.h"

#include "platform/controls/RetainedSurface.h"
#include "platform/controls/Screen.h"
#include "platform/controls/WidgetBridge.h"
#include "platform/core/TypInfo.h"

#include <QFontMetrics>
#include <QPainter>

VU_IMPLEMENT_CLASS(THintWindow, TCustomControl, b) {}

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
  SetColor(clInfoBk);
  SetVisible(false);
  FControlStyle -= csCaptureMouse;
}

void THintWindow::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style |= WS_BORDER;
  Params.Popup = true;
  Params.TopLevel = true;
}

TRect THintWindow::CalcHintRect(int MaxWidth, const String& AHint, void*) {
  // Text with 2 pixels of margin and a 1-pixel border on each side, as the
  // classic hint measured it; wrapped at MaxWidth.
  QFontMetrics fm{QFont()};
  QRect r = fm.boundingRect(QRect(0, 0, std::max(MaxWidth, 1), 0),
                            Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, AHint);
  return Rect(0, 0, r.width() + 6, r.height() + 2);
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
  QPainter p(&Surface()->Image());
  const TRect& f = FrameMargins();
  QRect client(f.Left, f.Top, ClientWidth(), ClientHeight());
  p.fillRect(client, ColorToQColor(Color()));
  p.setPen(ColorToQColor(clInfoText));
  p.drawText(client.adjusted(2, 0, -2, 0), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
             Caption());
}

void THintWindow::WMNCPaint(TMessage&) {
  QPainter p(&Surface()->Image());
  p.setPen(ColorToQColor(clBlack));
  p.drawRect(0, 0, Width() - 1, Height() - 1);
}
