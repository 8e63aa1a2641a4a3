/*
 * Keeps the focused window in a weak reference. A move sends WM_KILLFOCUS to the old window, then
 * gives Qt focus and WM_SETFOCUS to the new one. While the kill message runs, gMovingFocus makes
 * nested moves do nothing.
 */
#include "platform/controls/Focus.h"

#include "platform/controls/WidgetBridge.h"
#include "platform/controls/WinControl.h"

namespace {
TWeakRef<TWinControl> gFocus;
bool gMovingFocus = false;
}  // namespace

TWinControl* GetFocusedWindow() { return gFocus.Get(); }

void SetFocusedWindow(TWinControl* Control) {
  TWinControl* old = gFocus.Get();
  if (old == Control || gMovingFocus) return;
  gMovingFocus = true;
  gFocus = TWeakRef<TWinControl>(Control);
  try {
    if (old) old->Perform(WM_KILLFOCUS, reinterpret_cast<WPARAM>(Control));
    gMovingFocus = false;
    // Skipped when the kill handler destroyed Control.
    if (Control && gFocus.Get() == Control) {
      if (TVuWidget* w = Control->HandleAllocated() ? Control->Handle() : nullptr) w->TakeQtFocus();
      Control->Perform(WM_SETFOCUS, reinterpret_cast<WPARAM>(old));
    }
  } catch (...) {
    gMovingFocus = false;
    throw;
  }
}
