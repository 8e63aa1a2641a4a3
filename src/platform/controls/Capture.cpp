#include "platform/controls/Capture.h"

#include "platform/controls/WidgetBridge.h"
#include "platform/controls/WinControl.h"

namespace {
TWeakRef<TControl> gCapture;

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

