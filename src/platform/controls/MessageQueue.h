#pragma once
// Sending and posting messages. A posted message waits in the UI thread's
// queue of calls and is dropped, never delivered, when its target is gone.

#include "platform/controls/Messages.h"
#include "platform/core/Object.h"

class TControl;
class TVuWidget;

LRESULT SendMessage(TControl* Target, Cardinal Msg, WPARAM WParam = 0, LPARAM LParam = 0);
LRESULT SendMessage(TVuWidget* Wnd, Cardinal Msg, WPARAM WParam = 0, LPARAM LParam = 0);
// False when there is no target.
bool PostMessage(TControl* Target, Cardinal Msg, WPARAM WParam = 0, LPARAM LParam = 0);
bool PostMessage(TVuWidget* Wnd, Cardinal Msg, WPARAM WParam = 0, LPARAM LParam = 0);
// Sends a message to every top-level window of the program and, with
// Children, to every windowed control inside them (depth first, parents first).
void SendToAllWindows(Cardinal Msg, WPARAM WParam = 0, LPARAM LParam = 0, bool Children = true);
// From another thread: post through a reference taken on the UI thread.
bool PostMessage(const TWeakRef<TControl>& Target, Cardinal Msg, WPARAM WParam = 0,
                 LPARAM LParam = 0);
