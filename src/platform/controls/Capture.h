#pragma once
// Mouse capture, process-wide. The control that holds the capture gets every
// mouse message; the one that loses it is told with WM_CAPTURECHANGED.

class TControl;

TControl* GetCaptureControl();
void SetCaptureControl(TControl* Control);
void ReleaseCapture();
// The system takes the mouse away (a window deactivates, a modal window or a
// message box comes up): the control holding the capture gets WM_CANCELMODE.
void CancelMouseMode();
