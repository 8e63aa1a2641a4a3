#pragma once
// The keyboard focus, process-wide. The focused window is tracked here rather
// than read from Qt, so that focus moves the same way with or without an
// active window (offscreen, in tests, while another program is in front).

class TWinControl;

TWinControl* GetFocusedWindow();
// Moves the focus: WM_KILLFOCUS to the old window (WParam: the new one), then
// WM_SETFOCUS to the new one (WParam: the old one).
void SetFocusedWindow(TWinControl* Control);
