#include "platform/controls/CustomControl.h"

#include "platform/controls/RetainedSurface.h"
#include "platform/controls/WidgetBridge.h"
#include "platform/core/TypInfo.h"

#include <QPainter>

VU_IMPLEMENT_CLASS(TCustomControl, TWinControl, b) {}
VU_IMPLEMENT_CLASS(TGraphicControl, TControl, b) {}

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FSurface(std::make_unique<TRetainedSurface>()) {}

TCustomControl::~TCustomControl() = default;

void TCustomControl::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  SetWindowLong(GWL_EXSTYLE, Value == bsSingle ? WindowExStyle() | WS_EX_CLIENTEDGE
                                               : WindowExStyle() & ~WS_EX_CLIENTEDGE);
  FrameChanged();
  Invalidate();
}

void TCustomControl::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  FSurface->Resize(std::max(AWidth, 0), std::max(AHeight, 0));
  TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TCustomControl::InvalidateRect(const TRect* R, bool Erase) {
  if (!R) {
    FSurface->InvalidateAll();
  } else {
    const TRect& f = FrameMargins();
    FSurface->Invalidate(QRect(R->Left + f.Left, R->Top + f.Top, R->Width(), R->Height()));
  }
  TWinControl::InvalidateRect(R, Erase);
}

void TCustomControl::Update() {
  PaintInvalid();
  TWinControl::Update();
}

void TCustomControl::PaintInvalid() {
  if (!HandleAllocated() || FRedrawOff || FPainting) return;
  if (FSurface->Image().size() != QSize(Width(), Height())) FSurface->Resize(Width(), Height());
  if (!FSurface->HasInvalid()) return;
  QRegion region = FSurface->TakeInvalid();
  const TRect& f = FrameMargins();
  QRect client(f.Left, f.Top, ClientWidth(), ClientHeight());
  QRect box = region.boundingRect().intersected(client);
  FPainting = true;
  TWeakRef<TCustomControl> self(this);
  try {
    if (FSurface->FrameInvalid()) {
      FSurface->SetFrameInvalid(false);
      Perform(WM_NCPAINT, 1);
    }
    if (self && !box.isEmpty()) {
      FPaintRect = Rect(box.left() - f.Left, box.top() - f.Top, box.right() + 1 - f.Left,
                        box.bottom() + 1 - f.Top);
      if (!FControlStyle.Contains(csOpaque)) Perform(WM_ERASEBKGND);
      if (self) Perform(WM_PAINT);
    }
  } catch (...) {
    if (self) {
      FPainting = false;
      FPaintRect = TRect();
    }
    throw;
  }
  if (!self) return;
  FPainting = false;
  FPaintRect = TRect();
}

void TCustomControl::WMPaint(TMessage&) {
  Paint();
  PaintControls();
}

void TCustomControl::PaintControls() {
  for (int i = 0; i < ControlCount(); ++i) {
    auto* g = dynamic_cast<TGraphicControl*>(Controls(i));
    if (!g || !g->Visible()) continue;
    TRect r;
    if (!IntersectRect(r, g->BoundsRect(), FPaintRect)) continue;
    g->Paint();
  }
}

void TCustomControl::WMEraseBkgnd(TMessage& Message) {
  const TRect& f = FrameMargins();
  QPainter p(&FSurface->Image());
  p.fillRect(QRect(FPaintRect.Left + f.Left, FPaintRect.Top + f.Top, FPaintRect.Width(),
                   FPaintRect.Height()),
             ColorToQColor(Color()));
  Message.Result = 1;
}

void TCustomControl::WMNCPaint(TMessage&) {
  // The classic frames: a sunken double edge for the client edge, a single
  // line for a border, the face colour under standard scroll bars.
  const TRect& f = FrameMargins();
  if (f == TRect()) return;
  QImage& img = FSurface->Image();
  QPainter p(&img);
  int w = img.width(), h = img.height();
  int x = 0, y = 0, r = w - 1, b = h - 1;
  // One ring of an edge: top and left in one colour, bottom and right in another.
  auto ring = [&](TColor TopLeft, TColor BottomRight) {
    p.setPen(ColorToQColor(TopLeft));
    p.drawLine(x, y, r, y);
    p.drawLine(x, y, x, b);
    p.setPen(ColorToQColor(BottomRight));
    p.drawLine(x, b, r, b);
    p.drawLine(r, y, r, b);
    ++x, ++y, --r, --b;
  };
  if (WindowExStyle() & WS_EX_CLIENTEDGE) {
    ring(TColor(0xFF000010), TColor(0xFF000014));  // shadow, highlight
    ring(TColor(0xFF000015), TColor(0xFF000016));  // dark shadow, light
  }
  if (WindowStyle() & WS_BORDER) {
    p.setPen(ColorToQColor(clBlack));
    p.drawRect(x, y, r - x, b - y);
    ++x, ++y, --r, --b;
  }
  QColor face = ColorToQColor(clBtnFace);
  int cl = f.Left, ct = f.Top, cr = w - f.Right, cb = h - f.Bottom;
  if (cr <= r) p.fillRect(QRect(QPoint(cr, y), QPoint(r, b)), face);
  if (cb <= b) p.fillRect(QRect(QPoint(x, cb), QPoint(r, b)), face);
  if (cl > x) p.fillRect(QRect(QPoint(x, y), QPoint(cl - 1, b)), face);
  (void)ct;
}

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}
