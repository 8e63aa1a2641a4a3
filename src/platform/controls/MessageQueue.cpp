/*
 * Delivers messages to controls either at once, through Perform, or later, through the UI thread's
 * queue of calls, and broadcasts one message to every window. The send overloads turn a widget
 * into its control with FindControl and call Perform on the spot. Posting captures a weak
 * reference, so the queued call checks the target again when it runs and passes any Exception to
 * Application. The broadcast collects targets as weak references before it sends, because a
 * handler may destroy controls while the walk is under way.
 */
#include "platform/controls/MessageQueue.h"

#include "platform/controls/Application.h"
#include "platform/controls/WidgetBridge.h"

#include "platform/core/Threads.h"

#include <QApplication>
#include <vector>

LRESULT SendMessage(TControl* Target, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  // With no target, nothing is called and the result is 0.
  return Target ? Target->Perform(Msg, WParam, LParam) : 0;
}

LRESULT SendMessage(TVuWidget* Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  // When FindControl yields null, the overload above returns 0.
  return SendMessage(TWinControl::FindControl(Wnd), Msg, WParam, LParam);
}

namespace {
void SendToTree(TWinControl* Control, Cardinal Msg, WPARAM WParam, LPARAM LParam, bool Children) {
  // Taken before Perform, so that a handler which destroys this control ends the walk here instead
  // of reading a freed object's children.
  TWeakRef<TWinControl> alive(Control);
  Control->Perform(Msg, WParam, LParam);
  if (!Children || !alive) return;
  // Children are copied out first because handlers may add, remove or destroy controls during the
  // sends. Only windowed controls with an allocated handle are kept.
  std::vector<TWeakRef<TWinControl>> kids;
  for (int i = 0; i < Control->ControlCount(); ++i)
    if (auto* w = dynamic_cast<TWinControl*>(Control->Controls(i)); w && w->HandleAllocated())
      kids.emplace_back(w);
  // A child destroyed by an earlier sibling's handler reads as null here and is skipped.
  for (auto& k : kids)
    if (TWinControl* w = k.Get()) SendToTree(w, Msg, WParam, LParam, Children);
}
}  // namespace

void SendToAllWindows(Cardinal Msg, WPARAM WParam, LPARAM LParam, bool Children) {
  std::vector<TWeakRef<TWinControl>> tops;
  // Only top-level widgets that are TVuWidget and carry a control take part.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* v = dynamic_cast<TVuWidget*>(w); v && v->Control()) tops.emplace_back(v->Control());
  for (auto& t : tops)
    if (TWinControl* w = t.Get()) SendToTree(w, Msg, WParam, LParam, Children);
}

bool PostMessage(TControl* Target, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  // The weak reference is taken now, so a null Target returns false at once.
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
  // True only means the call was queued, not that it was delivered.
  return true;
}

bool PostMessage(TVuWidget* Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  return PostMessage(TWinControl::FindControl(Wnd), Msg, WParam, LParam);
}
