#pragma once
// Qt key codes to virtual key codes (internal to the widget bridge).

#include "platform/core/Types.h"

#include <Qt>

Word QtKeyToVirtualKey(int Key, Qt::KeyboardModifiers Modifiers);
