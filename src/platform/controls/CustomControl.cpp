/*
 * Paints windowed controls into a retained surface and paints their windowless children onto that
 * same surface. Invalidation from InvalidateRect and scrolling collect on the surface.
 * PaintInvalid then runs the cycle: WM_NCPAINT for the frame, then WM_ERASEBKGND and WM_PAINT
 * clipped to the invalid part of the client area. WM_PAINT runs Paint, and after it each graphic
 * child whose bounds meet FPaintRect. The surface tracks which control currently uses its canvas.
 * Each step sets that user and clears it again.
 */
#include "platform/controls/CustomControl.h"

#include "platform/controls/RetainedSurface.h"
#include "platform/controls/StandardScrollBars.h"
#include "platform/controls/WidgetBridge.h"
#include "platform/graphics/Edges.h"
#include "platform/core/TypInfo.h"


VU_IMPLEMENT_CLASS(TCustomControl, TWinControl, b) {}
VU_IMPLEMENT_CLASS(TGraphicControl, TControl, b) {}

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FSurface(std::make_unique<TRetainedSurface>()) {}

TCustomControl::~TCustomControl() = default;

// For example, frame margins of 2 and a 100x50 client give the rectangle (2,2)-(102,52) on the
// surface.
TRect TCustomControl::ClientAreaOnSurface() const {
  const TRect& f = FrameMargins();
  return Bounds(f.Left, f.Top, ClientWidth(), ClientHeight());
}

TCanvas* TCustomControl::Canvas() const {
  TRect area = ClientAreaOnSurface();
  // Passes this control as the surface's canvas user, with the origin and the clip both set to the
  // client area.
  TCanvas* c = FSurface->CanvasFor(this, area.TopLeft(), area);
  return c;
}

void TCustomControl::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // Only bsSingle sets WS_EX_CLIENTEDGE on the live window. Every other style clears it.
  SetWindowLong(GWL_EXSTYLE, Value == bsSingle ? WindowExStyle() | WS_EX_CLIENTEDGE
                                               : WindowExStyle() & ~WS_EX_CLIENTEDGE);
  // The frame margins depend on the client edge, so the frame is recomputed and then everything is
  // repainted.
  FrameChanged();
  Invalidate();
}

void TCustomControl::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  // Applies the same bsSingle rule when the window is created.
  if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Negative sizes are clamped to 0 before they reach the surface.
  FSurface->Resize(std::max(AWidth, 0), std::max(AHeight, 0));
  TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TCustomControl::InvalidateRect(const TRect* R, bool Erase) {
  if (!R) {
    FSurface->InvalidateAll();
  } else {
    const TRect& f = FrameMargins();
    // Turns client coordinates into surface coordinates. For example, R = (10,10)-(20,20) with
    // margins of 2 marks QRect(12,12,10,10). A null R marks the whole surface, frame included.
    FSurface->Invalidate(QRect(R->Left + f.Left, R->Top + f.Top, R->Width(), R->Height()));
  }
  TWinControl::InvalidateRect(R, Erase);
}

void TCustomControl::ScrollWindowArea(int DX, int DY, const TRect& Area) {
  const TRect& f = FrameMargins();
  // Area is shifted by the frame margins in the same way as in InvalidateRect.
  FSurface->Scroll(QRect(Area.Left + f.Left, Area.Top + f.Top, Area.Width(), Area.Height()), DX, DY);
  // The window moves what it shows the same way and paints the uncovered part.
  if (HandleAllocated()) Handle()->ScrollClient(DX, DY, Area);
}

void TCustomControl::Update() {
  // The surface is brought up to date first, so the base Update has current pixels to show.
  PaintInvalid();
  TWinControl::Update();
}

void TCustomControl::PaintInvalid() {
  // Returns early without a window, while redraw is off, or when called again during a paint that
  // is already running.
  if (!HandleAllocated() || FRedrawOff || FPainting) return;
  // Keeps the surface the size of the whole control, so frame and client always fit in it.
  if (FSurface->Image().size() != QSize(Width(), Height())) FSurface->Resize(Width(), Height());
  if (!FSurface->HasInvalid()) return;
  QRegion region = FSurface->TakeInvalid();
  const TRect& f = FrameMargins();
  QRect client(f.Left, f.Top, ClientWidth(), ClientHeight());
  // An invalid region that covers only the frame gives an empty box. Then only the frame is
  // painted.
  QRect box = region.boundingRect().intersected(client);
  FPainting = true;
  // Handlers may destroy this control. The weak reference is checked after each Perform, and
  // members are not touched once it is gone.
  TWeakRef<TCustomControl> self(this);
  TCanvas* canvas = nullptr;
  try {
    // The flag is cleared before WM_NCPAINT is sent.
    if (FSurface->FrameInvalid()) {
      FSurface->SetFrameInvalid(false);
      Perform(WM_NCPAINT, 1);
    }
    if (self && !box.isEmpty()) {
      // QRect right() and bottom() are inclusive, hence the +1. For example, box left 2 and width
      // 10 give right() = 11, and with a margin of 2 that becomes Rect(0,0,10,10) in client
      // coordinates.
      FPaintRect = Rect(box.left() - f.Left, box.top() - f.Top, box.right() + 1 - f.Left,
                        box.bottom() + 1 - f.Top);
      // The paint state: inside it the clip can only shrink to the area.
      canvas = Canvas();
      canvas->SaveDC();
      // Clips to the invalid region itself, not just its bounding box.
      canvas->DCSelectClip(region & client);
      canvas->Font()->Assign(Font());
      canvas->Brush()->SetColor(Color());
      // Controls with csOpaque skip the erase, because they cover their whole area themselves.
      if (!FControlStyle.Contains(csOpaque)) Perform(WM_ERASEBKGND);
      if (self) Perform(WM_PAINT);
    }
  } catch (...) {
    // If the control still exists, the canvas and paint state are restored before the exception
    // continues.
    if (self) {
      if (canvas) canvas->RestoreDC(-1);
      FSurface->ForgetCanvasUser();
      FPainting = false;
      FPaintRect = TRect();
    }
    throw;
  }
  if (!self) return;
  // canvas stays null when the box was empty, so there is nothing to restore.
  if (canvas) canvas->RestoreDC(-1);
  FSurface->ForgetCanvasUser();
  FPainting = false;
  FPaintRect = TRect();
}

void TCustomControl::WMPaint(TMessage&) {
  // Children are painted after Paint, so they appear on top of it.
  Paint();
  PaintControls();
}

void TCustomControl::PaintControls() {
  TCanvas* canvas = Canvas();
  TRect client = ClientAreaOnSurface();
  for (int i = 0; i < ControlCount(); ++i) {
    auto* g = dynamic_cast<TGraphicControl*>(Controls(i));
    if (!g || !g->Visible()) continue;
    TRect r;
    // Only visible graphic children that meet FPaintRect are painted. Outside the paint cycle
    // FPaintRect is empty, so no child is painted.
    if (!IntersectRect(r, g->BoundsRect(), FPaintRect)) continue;
    // The child paints with the origin at its corner, clipped to itself
    // within the area being painted.
    canvas->SaveDC();
    TWeakRef<TGraphicControl> child(g);
    try {
      // The result is not used. The call makes the child the canvas user, with its own origin and
      // clip.
      g->Canvas();
      g->Paint();
    } catch (...) {
      canvas->RestoreDC(-1);
      FSurface->ForgetCanvasUser();
      throw;
    }
    canvas->RestoreDC(-1);
    // Back to this control's state (RestoreDC put origin and clip back).
    FSurface->SetCanvasUser(this);
    if (!child) continue;
  }
  (void)client;
}

void TCustomControl::WMEraseBkgnd(TMessage& Message) {
  TCanvas* c = Canvas();
  c->Brush()->SetColor(Color());
  // Fills only the area being painted. Result 1 reports that the background was erased.
  c->FillRect(FPaintRect);
  Message.Result = 1;
}

void TCustomControl::WMNCPaint(TMessage&) {
  // The classic frames drawn on the surface outside the client area: a
  // sunken double edge for the client edge, a line for a border, the face
  // colour under the standard scroll bars.
  const TRect& f = FrameMargins();
  // Without frame margins there is nothing outside the client area to paint.
  if (f == TRect()) return;
  // A canvas over the whole surface, with origin (0,0) and no control as its user.
  TCanvas* c = FSurface->CanvasFor(nullptr, {0, 0}, Rect(0, 0, Width(), Height()));
  TRect r = Rect(0, 0, Width(), Height());
  // BF_ADJUST shrinks r to the area inside the sunken edge, so a border line is drawn inside that
  // edge.
  if (WindowExStyle() & WS_EX_CLIENTEDGE) DrawEdge(c, r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  if (WindowStyle() & WS_BORDER) {
    c->Brush()->SetColor(clWindowFrame);
    c->FrameRect(r);
    // After the one-pixel border, r is shrunk by one pixel on each side.
    InflateRect(r, -1, -1);
  }
  TRect client = ClientAreaOnSurface();
  c->Brush()->SetColor(clBtnFace);
  // Fills the strips between the remaining frame and the client area on the right, bottom and left
  // with the face colour. These are the places where standard scroll bars appear.
  if (client.Right < r.Right) c->FillRect(Rect(client.Right, r.Top, r.Right, r.Bottom));
  if (client.Bottom < r.Bottom) c->FillRect(Rect(r.Left, client.Bottom, r.Right, r.Bottom));
  if (client.Left > r.Left) c->FillRect(Rect(r.Left, r.Top, client.Left, r.Bottom));
  const TScrollBarTracker* t = ScrollBarTracker();
  // A pressed bar and part are passed only while the tracker is tracking. Otherwise -1 and sbpNone
  // are passed.
  bool held = t && t->Tracking();
  PaintStandardScrollBars(c, this, held ? t->Bar() : -1, held ? t->Part() : sbpNone);
  FSurface->ForgetCanvasUser();
}

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {
  FControlStyle += csReplicatable;
}

TCanvas* TGraphicControl::Canvas() const {
  auto* parent = dynamic_cast<TCustomControl*>(Parent());
  // A parent that is not a TCustomControl has no surface, so the result is null.
  if (!parent) return nullptr;
  TRect client = parent->ClientAreaOnSurface();
  // For example, a client area at (2,2) and a child at Left 10, Top 5 give the origin (12,7).
  TPoint origin{client.Left + Left(), client.Top + Top()};
  TRect mine;
  // The child's rectangle is cut to the parent's client area. If they do not overlap, the clip is
  // empty.
  IntersectRect(mine, Bounds(origin.X, origin.Y, Width(), Height()), client);
  return parent->Surface()->CanvasFor(this, origin, mine);
}
