#pragma once
// Qt's key codes, buttons and modifiers in the classic codes (internal to
// the widget bridge and drag and drop).

#include "platform/core/Types.h"

#include <Qt>

Word QtKeyToVirtualKey(int Key, Qt::KeyboardModifiers Modifiers);

// Mouse buttons and Shift/Ctrl as MK_ flags; with WithAlt also Alt as the
// drag-and-drop key state's MK_ALT.
int QtButtonsToKeyState(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Mods, bool WithAlt);
