#pragma once
// Mouse capture and the keyboard focus, process-wide. The control that holds
// the capture gets every mouse message; the one that loses it is told with
// WM_CAPTURECHANGED. The focused window is tracked here rather than read from
// Qt, so that focus moves the same way with or without an active window.

class TControl;
class TWinControl;

TControl* GetCaptureControl();
void SetCaptureControl(TControl* Control);
void ReleaseCapture();
// The system takes the mouse away (a window deactivates, a modal window or a
// message box comes up): the control holding the capture gets WM_CANCELMODE.
void CancelMouseMode();

TWinControl* GetFocusedWindow();
// Moves the focus: WM_KILLFOCUS to the old window (WParam: the new one), then
// WM_SETFOCUS to the new one (WParam: the old one).
void SetFocusedWindow(TWinControl* Control);
