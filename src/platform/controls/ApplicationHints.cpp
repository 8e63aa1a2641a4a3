// The application's hint machinery: a pause before a control's hint shows,
// the hint-show message that may change or cancel it, a hide pause, and the
// messages that take it away. It runs on TTimer, so tests drive it with the
// manual clock.

#include "platform/controls/Application.h"

#include "platform/controls/Screen.h"
#include "platform/controls/Timer.h"

// Splits at the first bar: "Save|Saves the file" gives "Save" here and "Saves the file" from
// GetLongHint; with no bar, both return the whole string.
String GetShortHint(const String& Hint) {
  int i = Hint.indexOf(u'|');
  return i < 0 ? Hint : Hint.left(i);
}

String GetLongHint(const String& Hint) {
  int i = Hint.indexOf(u'|');
  return i < 0 ? Hint : Hint.mid(i + 1);
}

void TApplication::SetShowHint(bool Value) {
  if (FShowHint == Value) return;
  FShowHint = Value;
  // Turning hints off takes away the shown hint and its pending timer.
  if (!Value) CancelHint();
}

void TApplication::SetHint(const String& Value) {
  if (FHint == Value) return;
  FHint = Value;
  // OnHint fires only when the long hint really changes, not on each mouse move over the same
  // control.
  if (OnHint) OnHint(this);
}

void TApplication::SetHintWindowClass(THintWindowClass Value) {
  FHintWindowClass = std::move(Value);
  HideHint();
  // The old window is deleted so that the next ActivateHint builds one from the new class.
  delete FHintWindow;
  FHintWindow = nullptr;
}

void TApplication::StartHintTimer(int Ms, bool Show) {
  // The flag tells HintTimerExpired whether this countdown shows the hint or hides it.
  FHintTimerShows = Show;
  if (!FHintTimer) {
    FHintTimer = new TTimer(this);
    FHintTimer->OnTimer = [this](TObject*) { HintTimerExpired(); };
  }
  // Disabling before enabling restarts the countdown even when the timer is already running.
  FHintTimer->SetEnabled(false);
  // The interval is at least 1 ms, so 0 or a negative pause becomes 1.
  FHintTimer->SetInterval(Cardinal(std::max(Ms, 1)));
  FHintTimer->SetEnabled(true);
}

void TApplication::StopHintTimer() {
  if (FHintTimer) FHintTimer->SetEnabled(false);
}

void TApplication::HintTimerExpired() {
  // Stopping first makes each countdown fire once; showing or hiding may start a new one.
  StopHintTimer();
  if (FHintTimerShows) ActivateHint(Mouse->CursorPos());
  else HideHint();
}

void TApplication::HideHint() {
  FHintActive = false;
  // The window object is kept for reuse; only its handle goes.
  if (FHintWindow) FHintWindow->ReleaseHandle();
}

void TApplication::CancelHint() {
  StopHintTimer();
  HideHint();
  // Forgetting the control makes the next move over it start the full pause again.
  FHintControl = TWeakRef<TControl>();
}

void TApplication::HintMouseMessage(TControl* Control, const TMessage& Message) {
  // Messages of the hint window itself never restart or cancel the hint.
  if (dynamic_cast<THintWindow*>(Control)) return;
  if (Message.Msg != WM_MOUSEMOVE) {
    // Buttons take the hint away; it comes back only after leaving the control.
    if (Message.Msg >= WM_LBUTTONDOWN && Message.Msg <= WM_MBUTTONDBLCLK) {
      StopHintTimer();
      HideHint();
    }
    return;
  }
  TControl* hc = Control;
  while (hc && !hc->ShowHint()) hc = hc->Parent();
  SetHint(hc ? GetLongHint(hc->Hint()) : String());
  if (!FShowHint || !hc || hc->Hint().isEmpty()) {
    CancelHint();
    return;
  }
  TPoint screen = Control->ClientToScreen(TWMMouse(const_cast<TMessage&>(Message)).Pos());
  if (hc != FHintControl.Get()) {
    bool wasActive = FHintActive;
    HideHint();
    FHintControl = TWeakRef<TControl>(hc);
    // Moving from a shown hint to another control shows the new one after the short pause (50 ms
    // by default) instead of the full one (500 ms).
    StartHintTimer(wasActive ? FHintShortPause : FHintPause, true);
  } else if (FHintActive && !FHintCursorRect.Contains(screen)) {
    HideHint();
    StartHintTimer(FHintShortPause, true);
  }
}

void TApplication::HintOtherMessage(const TMessage& Message) {
  if (FHintActive && FHintWindow && FHintWindow->IsHintMsg(Message)) {
    StopHintTimer();
    HideHint();
  }
}

void TApplication::ActivateHint(TPoint CursorPos) {
  TControl* c = FHintControl.Get();
  if (!c || !c->Showing()) {
    CancelHint();
    return;
  }
  THintInfo hi;
  hi.HintControl = c;
  hi.HintWindowClass = FHintWindowClass;
  // By default the hint shows 20 pixels below the cursor, at most a screen wide, and stays while
  // the cursor is anywhere in the control's client area.
  hi.HintPos = {CursorPos.X, CursorPos.Y + 20};
  hi.HintMaxWidth = Screen->Width();
  hi.HintColor = FHintColor;
  hi.CursorRect = c->ClientRect();
  hi.CursorPos = c->ScreenToClient(CursorPos);
  hi.HideTimeout = FHintHidePause;
  hi.HintStr = GetShortHint(c->Hint());
  TWeakRef<TControl> keep(c);
  // The control is kept through a weak reference because a handler of the message or of OnShowHint
  // may destroy it; then nothing more is done.
  bool canShow = c->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&hi)) == 0;
  if (canShow && OnShowHint) OnShowHint(hi.HintStr, canShow, hi);
  if (!keep) return;
  // A cancelled hint or an empty hint string shows nothing.
  FHintActive = canShow && !hi.HintStr.isEmpty();
  if (!FHintActive) {
    HideHint();
    return;
  }
  if (!FHintWindow) {
    // A handler's window class is used only when the window is first made; an existing window is
    // reused whatever class is asked for.
    const THintWindowClass& make = hi.HintWindowClass ? hi.HintWindowClass : FHintWindowClass;
    FHintWindow = make(this);
  }
  FHintWindow->SetColor(hi.HintColor);
  TRect r = FHintWindow->CalcHintRect(hi.HintMaxWidth, hi.HintStr, hi.HintData);
  // CalcHintRect gives a size at the origin, and the offset moves it to HintPos.
  OffsetRect(r, hi.HintPos.X, hi.HintPos.Y);
  FHintWindow->ActivateHintData(r, hi.HintStr, hi.HintData);
  TPoint tl = c->ClientToScreen(hi.CursorRect.TopLeft());
  // The cursor rectangle is stored in screen coordinates, since HintMouseMessage compares screen
  // points against it.
  FHintCursorRect = Bounds(tl.X, tl.Y, hi.CursorRect.Width(), hi.CursorRect.Height());
  // A reshow timeout wins over the hide timeout, and shows the hint again after that time.
  if (hi.ReshowTimeout > 0) StartHintTimer(hi.ReshowTimeout, true);
  else if (hi.HideTimeout > 0) StartHintTimer(hi.HideTimeout, false);
}
