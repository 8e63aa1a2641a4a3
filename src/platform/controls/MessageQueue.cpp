#include "platform/controls/MessageQueue.h"

#include "platform/controls/Application.h"
#include "platform/controls/WidgetBridge.h"

#include "platform/core/Threads.h"

LRESULT SendMessage(TControl* Target, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  return Target ? Target->Perform(Msg, WParam, LParam) : 0;
}

LRESULT SendMessage(TVuWidget* Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  return SendMessage(TWinControl::FindControl(Wnd), Msg, WParam, LParam);
}

bool PostMessage(TControl* Target, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  if (!Target) return false;
  // The queue drops the call when the target is gone by then.
  QueueOnMainThread(TWeakRef<TObject>(Target), [Target, Msg, WParam, LParam] {
    try {
      Target->Perform(Msg, WParam, LParam);
    } catch (const Exception& e) {
      Application->HandleException(e);
    }
  });
  return true;
}

bool PostMessage(TVuWidget* Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  return PostMessage(TWinControl::FindControl(Wnd), Msg, WParam, LParam);
}
