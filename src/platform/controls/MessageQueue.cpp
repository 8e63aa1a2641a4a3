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
  return PostMessage(TWeakRef<TControl>(Target), Msg, WParam, LParam);
}

bool PostMessage(const TWeakRef<TControl>& Ref, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  if (!Ref) return false;
  // The reference itself is checked when the call runs on the UI thread: a
  // target gone by then drops the message.
  QueueOnMainThread(TWeakRef<TObject>(), [Ref, Msg, WParam, LParam] {
    TControl* target = Ref.Get();
    if (!target) return;
    try {
      target->Perform(Msg, WParam, LParam);
    } catch (const Exception& e) {
      Application->HandleException(e);
    }
  });
  return true;
}

bool PostMessage(TVuWidget* Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  return PostMessage(TWinControl::FindControl(Wnd), Msg, WParam, LParam);
}
