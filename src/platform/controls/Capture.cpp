#include "platform/controls/Capture.h"

#include "platform/controls/WidgetBridge.h"
#include "platform/controls/WinControl.h"

namespace {
TWeakRef<TControl> gCapture;
TWeakRef<TWinControl> gFocus;
bool gMovingFocus = false;

TVuWidget* WindowOf(TControl* c) {
  for (TControl* p = c; p; p = p->Parent())
    if (auto* w = dynamic_cast<TWinControl*>(p)) return w->HandleAllocated() ? w->Handle() : nullptr;
  return nullptr;
}
}  // namespace

TControl* GetCaptureControl() { return gCapture.Get(); }

void SetCaptureControl(TControl* Control) {
  TControl* old = gCapture.Get();
  if (old == Control) return;
  gCapture = TWeakRef<TControl>(Control);
  if (TVuWidget* w = WindowOf(old)) w->ReleaseMouseGrab();
  if (TVuWidget* w = WindowOf(Control)) w->GrabMouse();
  // The one that loses the capture is told who took it.
  if (old) old->Perform(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(Control));
}

void ReleaseCapture() { SetCaptureControl(nullptr); }

void CancelMouseMode() {
  if (TControl* c = gCapture.Get()) c->Perform(WM_CANCELMODE);
  // A handler that kept the capture loses it all the same.
  ReleaseCapture();
}

TWinControl* GetFocusedWindow() { return gFocus.Get(); }

void SetFocusedWindow(TWinControl* Control) {
  TWinControl* old = gFocus.Get();
  if (old == Control || gMovingFocus) return;
  gMovingFocus = true;
  gFocus = TWeakRef<TWinControl>(Control);
  try {
    if (old) old->Perform(WM_KILLFOCUS, reinterpret_cast<WPARAM>(Control));
    gMovingFocus = false;
    if (Control && gFocus.Get() == Control) {
      if (TVuWidget* w = Control->HandleAllocated() ? Control->Handle() : nullptr) w->TakeQtFocus();
      Control->Perform(WM_SETFOCUS, reinterpret_cast<WPARAM>(old));
    }
  } catch (...) {
    gMovingFocus = false;
    throw;
  }
}
