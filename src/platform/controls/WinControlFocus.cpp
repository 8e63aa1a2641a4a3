// Tab order, focus and the keyboard of a windowed control: the dialog keys
// are offered on CN_KEYDOWN before the control sees WM_KEYDOWN; a form with
// KeyPreview sees the keys first.

#include "platform/controls/WinControl.h"

#include "platform/controls/Focus.h"
#include "platform/controls/Form.h"
#include "platform/controls/VirtualKeys.h"
#include "platform/controls/WidgetBridge.h"

#include <algorithm>
#include <vector>

// --- Tab order and focus ---------------------------------------------------------------

void TWinControl::SetTabStop(bool Value) {
  // The WS_TABSTOP bit of the style follows the flag, and CM_TABSTOPCHANGED is sent only on a real
  // change.
  if (FTabStop == Value) return;
  FTabStop = Value;
  if (Value) FStyle |= WS_TABSTOP;
  else FStyle &= ~WS_TABSTOP;
  Perform(CM_TABSTOPCHANGED);
}

// The tab order is the index in the parent's FTabList. It is -1 when there is no parent or the
// control is not in that list.
int TWinControl::TabOrder() const {
  if (!FParent) return -1;
  auto& list = FParent->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : int(it - list.begin());
}

void TWinControl::SetTabOrder(int Value) {
  if (!FParent) return;
  auto& list = FParent->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // The value is clamped after the control has been taken out, so 99 puts it last and -5 puts it
  // first.
  Value = std::clamp(Value, 0, int(list.size()));
  list.insert(list.begin() + Value, this);
}

bool TWinControl::CanFocus() const {
  // A control can take the focus only if it and every ancestor are both visible and enabled.
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

bool TWinControl::Focused() const { return GetFocusedWindow() == this; }

void TWinControl::SetFocus() {
  if (!CanFocus())
    throw EInvalidOperation(QStringLiteral("Cannot focus a disabled or invisible window"));
  // Inside a form, the form handles the focus. Only a control with no parent form takes the focus
  // directly, and its window is made first.
  if (TCustomForm* form = GetParentForm(this)) {
    form->FocusControl(this);
    return;
  }
  HandleNeeded();
  SetFocusedWindow(this);
}

// Depth first: each child is followed at once by its own descendants, so a panel's children come
// right after the panel.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
  for (TWinControl* c : FTabList) {
    List.push_back(c);
    c->GetTabOrderList(List);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward,
                                          bool CheckTabStop, bool CheckParent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  int n = int(list.size());
  auto it = std::find(list.begin(), list.end(), CurControl);
  // Without a current control, start just outside the list.
  int start = it == list.end() ? (GoForward ? n - 1 : 0) : int(it - list.begin());
  int i = start;
  // There are at most n steps, so each entry is tried once. When there is a current control, the
  // loop stops on coming back to it, so it is never returned itself.
  for (int step = 0; step < n; ++step) {
    i = GoForward ? (i + 1) % n : (i - 1 + n) % n;
    TWinControl* c = list[size_t(i)];
    if (c == CurControl && it != list.end()) break;
    if ((!CheckTabStop || c->TabStop()) && (!CheckParent || c->Parent() == this) && c->CanFocus())
      return c;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
  // CheckParent is false, so any descendant may be chosen, not only a direct child.
  TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, false);
  if (next) next->SetFocus();
}

void TWinControl::SetImeCompositionPos(TPoint P) {
  FImePos = P;
  if (FHandle) FHandle->ImePositionChanged();
}

void TWinControl::MoveEnteredControl(TWinControl* NewFocus) {
  TWinControl* old = FEntered.Get();
  if (old == NewFocus) return;
  FEntered = TWeakRef<TWinControl>(NewFocus);
  // Exit from the old control up to (not including) the common ancestor.
  TWinControl* common = old;
  while (common && NewFocus && !common->ContainsControl(NewFocus)) common = common->Parent();
  if (!NewFocus) common = nullptr;
  for (TWinControl* c = old; c && c != common; c = c->Parent()) {
    // The parent is held weakly before CM_EXIT because a handler may destroy it. If it is gone,
    // the climb stops.
    TWeakRef<TWinControl> keep(c->Parent());
    c->Perform(CM_EXIT);
    // A handler that moves the focus changes FEntered through a newer call. The remaining exits
    // and enters are then left to that call.
    if (FEntered.Get() != NewFocus) return;  // a handler moved the focus on
    if (!keep) break;
  }
  // Enter from just below the common ancestor down to the new control.
  std::vector<TWinControl*> chain;
  for (TWinControl* c = NewFocus; c && c != common; c = c->Parent()) chain.push_back(c);
  // Controls are entered outermost first, so a parent gets CM_ENTER before its child.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    (*it)->Perform(CM_ENTER);
    if (FEntered.Get() != NewFocus) return;
  }
}

// --- Keyboard ------------------------------------------------------------------------------

void TWinControl::CNKeyDown(TMessage& Message) {
  // A result of 1 means the key was taken. It is set back to 0 only when nobody took it.
  Message.Result = 1;
  Word key = Word(Message.WParam);
  // A parent may take a key of its child.
  if (Perform(CM_CHILDKEY, key, reinterpret_cast<LPARAM>(this)) != 0) return;
  for (TWinControl* p = FParent; p; p = p->Parent())
    if (p->Perform(CM_CHILDKEY, key, reinterpret_cast<LPARAM>(this)) != 0) return;
  int mask = 0;
  switch (key) {
    case VK_TAB: mask = DLGC_WANTTAB; break;
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: mask = DLGC_WANTARROWS; break;
    case VK_RETURN: case VK_EXECUTE: case VK_ESCAPE: case VK_CANCEL: mask = DLGC_WANTALLKEYS; break;
    default: break;
  }
  // A special key reaches the form as CM_DIALOGKEY only when the control neither claims it through
  // CM_WANTSPECIALKEY nor asks for it in its WM_GETDLGCODE mask. For example, VK_TAB goes to the
  // form unless DLGC_WANTTAB is set.
  if (mask != 0 && Perform(CM_WANTSPECIALKEY, key) == 0 &&
      (Perform(WM_GETDLGCODE) & mask) == 0) {
    if (TCustomForm* form = GetParentForm(this))
      if (form->Perform(CM_DIALOGKEY, key, Message.LParam) != 0) return;
  }
  Message.Result = 0;
}

void TWinControl::CNChar(TMessage& Message) { Message.Result = 0; }

bool TWinControl::DoKeyMessage(TMessage& Message, bool Down) {
  TWMKey k(Message);
  TShiftState shift = KeyDataToShiftState(k.KeyData());
  // With KeyPreview the form sees the key first and may take it.
  TCustomForm* form = GetParentForm(this);
  // The form != this check keeps a form from previewing its own keys and recursing into itself.
  if (form && form != this && form->KeyPreview() &&
      static_cast<TWinControl*>(form)->DoKeyMessage(Message, Down))
    return true;
  Word key = k.CharCode();
  // With csNoStdEvents the key handlers are skipped, and the message goes on to the default
  // handling unchanged.
  if (!FControlStyle.Contains(csNoStdEvents)) {
    if (Down) KeyDown(key, shift);
    else KeyUp(key, shift);
    k.SetCharCode(key);
    // The possibly changed code is written back into the message first. A handler that sets the
    // key to 0 swallows it, so the default handling is skipped.
    if (key == 0) return true;
  }
  return false;
}

bool TWinControl::DoKeyDown(TMessage& Message) { return DoKeyMessage(Message, true); }
bool TWinControl::DoKeyUp(TMessage& Message) { return DoKeyMessage(Message, false); }

bool TWinControl::DoKeyPress(TMessage& Message) {
  TWMChar c(Message);
  TCustomForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview() && static_cast<TWinControl*>(form)->DoKeyPress(Message)) return true;
  Char ch = c.CharCode();
  if (!FControlStyle.Contains(csNoStdEvents)) {
    KeyPress(ch);
    c.SetCharCode(ch);
    // As with keys, a handler that sets the character to 0 swallows it. Otherwise the changed
    // character goes on in the message.
    if (ch.unicode() == 0) return true;
  }
  return false;
}

void TWinControl::WMKeyDown(TMessage& Message) {
  if (!DoKeyDown(Message)) DefaultHandler(Message);
}
void TWinControl::WMSysKeyDown(TMessage& Message) {
  if (!DoKeyDown(Message)) DefaultHandler(Message);
}
void TWinControl::WMKeyUp(TMessage& Message) {
  if (!DoKeyUp(Message)) DefaultHandler(Message);
}
void TWinControl::WMChar(TMessage& Message) {
  if (!DoKeyPress(Message)) DefaultHandler(Message);
}
void TWinControl::WMGetDlgCode(TMessage& Message) { DefaultHandler(Message); }

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}
void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}
void TWinControl::KeyPress(Char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::CMEnter(TMessage&) { DoEnter(); }
void TWinControl::CMExit(TMessage&) { DoExit(); }
void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}
void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}
