/*
 * Lets several TVuHook components watch one control's window messages through one shared
 * replacement window procedure. A hook is attached when it is Active, has a control and may work
 * in the current design state; attaching finds or makes the control's TCtlHook in the process-wide
 * TVuHookList and appends the hook to it. A TCtlHook saves the control's original procedure when
 * its first hook arrives, runs the hooks around it, and puts it back when destroyed. Release frees
 * an empty TCtlHook unless it is dispatching, and frees the list once it holds none.
 */
#include "platform/controls/VuHook.h"

#include "platform/core/TypInfo.h"

#include <algorithm>

VU_IMPLEMENT_CLASS(TVuHook, TComponent, b) {
  b.Obj("Control", TControl::StaticClassInfo(), &TVuHook::Control, &TVuHook::SetControl);
  b.Bool("Active", &TVuHook::Active, &TVuHook::SetActive, 0);
  b.Bool("DesignActive", &TVuHook::DesignActive, &TVuHook::SetDesignActive, 0);
}

namespace {
// Made by Instance(true), deleted by Release when its last TCtlHook goes, and null in between.
TVuHookList* gHookList = nullptr;
}

// --- TVuHook --------------------------------------------------------------------

TVuHook::TVuHook(TComponent* AOwner) : TComponent(AOwner) {}

TVuHook::~TVuHook() {
  Destroying();
  // Detaching here takes the hook off its control's chain before the object is gone.
  SetControl(nullptr);
}

bool TVuHook::MayWork() const {
  // Design state counts when either the hook or its owner is being designed; then the hook works
  // only with DesignActive set.
  bool designing = ComponentState().Contains(csDesigning) ||
                   (Owner() && Owner()->ComponentState().Contains(csDesigning));
  return !designing || FDesignActive;
}

void TVuHook::Apply() {
  bool want = FActive && FControl && MayWork();
  // Only a transition acts: a hook already attached and wanted, or detached and unwanted, is left
  // as it is.
  if (want && !FAttached) Attach();
  else if (!want && FAttached) Detach();
}

void TVuHook::Attach() {
  TVuHookList* list = TVuHookList::Instance(true);
  list->FindOrMake(FControl)->AddHook(this);
  FAttached = true;
}

void TVuHook::Detach() {
  // The flag is cleared first, so the hook counts as detached even when there is no list or
  // control to update.
  FAttached = false;
  TVuHookList* list = TVuHookList::Instance(false);
  if (!list || !FControl) return;
  if (TCtlHook* h = list->Find(FControl)) {
    h->RemoveHook(this);
    // Release may free the TCtlHook and even the list, so neither is used after it.
    list->Release(h);
  }
}

void TVuHook::SetActive(bool Value) {
  FActive = Value;
  Apply();
}

void TVuHook::SetDesignActive(bool Value) {
  if (FDesignActive == Value) return;
  FDesignActive = Value;
  Apply();
}

void TVuHook::SetControl(TControl* Value) {
  if (FControl == Value) return;
  // Detach finds the TCtlHook through FControl, so it must run before the pointer changes.
  if (FAttached) Detach();
  if (FControl) FControl->RemoveFreeNotification(this);
  FControl = Value;
  if (FControl) FControl->FreeNotification(this);
  // The Active value applies again on the new control.
  Apply();
}

void TVuHook::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FControl) SetControl(nullptr);
}

void TVuHook::DoBeforeProcess(TMessage& Msg, bool& Handled) {
  if (OnBeforeProcess) OnBeforeProcess(this, Msg, Handled);
}

void TVuHook::DoAfterProcess(TMessage& Msg, bool& Handled) {
  if (OnAfterProcess) OnAfterProcess(this, Msg, Handled);
}

// --- TCtlHook ---------------------------------------------------------------------

TCtlHook::TCtlHook(TControl* AControl) : FControl(AControl) {}

TCtlHook::~TCtlHook() {
  FDestroying = true;
  FHooks.clear();
  // The control is held weakly: if it is already gone, no window procedure is restored.
  if (TControl* c = FControl.Get(); c && FOldWndProc) c->SetWindowProc(FOldWndProc);
}

bool TCtlHook::Contains(TVuHook* Hook) const {
  return std::find(FHooks.begin(), FHooks.end(), Hook) != FHooks.end();
}

void TCtlHook::AddHook(TVuHook* Hook) {
  // A hook appears once, however often it is added.
  if (Contains(Hook)) return;
  FHooks.push_back(Hook);
  TControl* c = FControl.Get();
  // Only the first hook installs the replacement, and later hooks share it; the lambda holds a
  // weak reference, so a message arriving after the TCtlHook is freed does nothing.
  if (FHooks.size() == 1 && c && !FElWndProc) {
    FOldWndProc = c->WindowProc();
    TWeakRef<TCtlHook> self(this);
    FElWndProc = TWndMethod([self](TMessage& m) {
      if (TCtlHook* h = self.Get()) h->WndProc(m);
    });
    c->SetWindowProc(FElWndProc);
  }
}

void TCtlHook::RemoveHook(TVuHook* Hook) {
  auto it = std::find(FHooks.begin(), FHooks.end(), Hook);
  if (it != FHooks.end()) FHooks.erase(it);
}

void TCtlHook::WndProc(TMessage& Message) {
  TWeakRef<TCtlHook> self(this);
  // A nonzero depth makes Release leave this object alone while handlers run; nested messages
  // raise it further.
  ++FDispatchDepth;
  // Hooks go by weak reference: a handler may free or deactivate any hook,
  // itself included, and the ones still on the list go on.
  auto snapshot = [this] {
    std::vector<TWeakRef<TVuHook>> list;
    for (TVuHook* h : FHooks) list.emplace_back(h);
    return list;
  };
  auto run = [&](bool Before) {
    bool handled = false;
    auto list = snapshot();
    // Walks from the most recently added hook to the first; Contains skips hooks removed since the
    // snapshot, and the loop stops at the first hook that sets Handled or once this object has
    // been freed.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      TVuHook* h = it->Get();
      if (!h || !Contains(h)) continue;
      if (Before) h->DoBeforeProcess(Message, handled);
      else h->DoAfterProcess(Message, handled);
      if (!self || handled) break;
    }
    return handled;
  };
  bool handled = false;
  // WM_QUIT and a TCtlHook being destroyed skip the before-hooks but still reach the original
  // procedure.
  if (Message.Msg != WM_QUIT && !FDestroying) handled = run(true);
  if (self && !handled) {
    // Copied to a local because the call may free this object, and the member with it.
    TWndMethod old = FOldWndProc;
    old(Message);
  }
  if (!self) return;
  // After-hooks run whether or not a before-hook handled the message, starting from a fresh
  // Handled flag.
  run(false);
  if (!self) return;
  // A dispatch that left no hooks frees this object here, but only when the outermost dispatch
  // ends.
  if (--FDispatchDepth == 0 && FHooks.empty())
    if (TVuHookList* list = TVuHookList::Instance(false)) list->Release(this);
}

// --- TVuHookList ----------------------------------------------------------------------

TVuHookList* TVuHookList::Instance(bool Create) {
  if (!gHookList && Create) gHookList = new TVuHookList;
  return gHookList;
}

TCtlHook* TVuHookList::Find(TControl* Control) const {
  for (const auto& h : FCtlHooks)
    if (h->Control() == Control) return h.get();
  return nullptr;
}

TCtlHook* TVuHookList::FindOrMake(TControl* Control) {
  if (TCtlHook* h = Find(Control)) return h;
  FCtlHooks.push_back(std::make_unique<TCtlHook>(Control));
  return FCtlHooks.back().get();
}

void TVuHookList::Release(TCtlHook* Hook) {
  if (!Hook->FHooks.empty() || Hook->Dispatching()) return;
  auto it = std::find_if(FCtlHooks.begin(), FCtlHooks.end(),
                         [Hook](const auto& p) { return p.get() == Hook; });
  if (it == FCtlHooks.end()) return;
  // Taken out of the vector before it is destroyed, so its destructor, which restores the window
  // procedure, runs after it is no longer listed.
  std::unique_ptr<TCtlHook> doomed = std::move(*it);
  FCtlHooks.erase(it);
  doomed.reset();
  // The list deletes itself when empty, so a caller must not touch it after Release returns.
  if (FCtlHooks.empty() && gHookList == this) {
    gHookList = nullptr;
    delete this;
  }
}

void TVuHookList::ControlDestroying(TControl* Control) {
  TVuHookList* list = Instance(false);
  if (!list) return;
  TCtlHook* h = list->Find(Control);
  if (!h) return;
  // Copy: each SetControl(nullptr) takes the hook off the list.
  std::vector<TVuHook*> hooks = h->FHooks;
  for (TVuHook* hook : hooks) {
    hook->SetControl(nullptr);
  }
}
