#pragma once
// Modal windows of the printing pack that tests can drive without waiting.

#include "platform/controls/Form.h"

#include <functional>

// Shows Form modally. With a Hook, the hook runs inside the modal loop as the
// loop's first call, with the window shown and laid out, and acts as a user
// would (clicks, keys, values). When it leaves the window open, the window
// closes with mrCancel, so a test never waits on a window.
TModalResult ShowModalWithHook(TCustomForm* Form, const std::function<void()>& Hook);
