#pragma once
// TVuHook: a component that watches, and may swallow, the window messages of
// another control without deriving from it. All hooks on one control share
// one replacement of its WindowProc (a TCtlHook); the process keeps the
// TCtlHooks in a TVuHookList.
//
// Dispatch of a watched message: OnBeforeProcess of the hooks from the last
// activated to the first, stopping at the first that handles it; the
// control's own procedure unless handled; then OnAfterProcess the same way.
// Hooks may be freed, deactivated or added by the handlers themselves.

#include "platform/controls/Control.h"

#include <memory>
#include <vector>

using TVuHookEvent = std::function<void(TObject* Sender, TMessage& Msg, bool& Handled)>;

class TCtlHook;

class TVuHook : public TComponent {
  VU_CLASS(TVuHook)
 public:
  explicit TVuHook(TComponent* AOwner);
  ~TVuHook() override;

  TControl* Control() const { return FControl; }
  void SetControl(TControl* Value);
  bool Active() const { return FActive; }
  void SetActive(bool Value);
  bool DesignActive() const { return FDesignActive; }
  void SetDesignActive(bool Value);
  // Whether the hook is on its control's chain now.
  bool Attached() const { return FAttached; }

  TVuHookEvent OnBeforeProcess, OnAfterProcess;

 protected:
  friend class TCtlHook;
  virtual void DoBeforeProcess(TMessage& Msg, bool& Handled);
  virtual void DoAfterProcess(TMessage& Msg, bool& Handled);
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TVuHookList;
  bool MayWork() const;
  void Apply();
  void Attach();
  void Detach();

  TControl* FControl = nullptr;
  bool FActive = false;
  bool FDesignActive = false;
  bool FAttached = false;
};

class TCtlHook : public TObject {
 public:
  explicit TCtlHook(TControl* AControl);
  ~TCtlHook() override;
  TControl* Control() const { return FControl.Get(); }
  int HookCount() const { return int(FHooks.size()); }
  bool Dispatching() const { return FDispatchDepth > 0; }

 private:
  friend class TVuHook;
  friend class TVuHookList;
  void AddHook(TVuHook* Hook);
  void RemoveHook(TVuHook* Hook);
  bool Contains(TVuHook* Hook) const;
  void WndProc(TMessage& Message);

  std::vector<TVuHook*> FHooks;  // activation order; not owned
  TWeakRef<TControl> FControl;
  TWndMethod FOldWndProc;
  TWndMethod FElWndProc;
  bool FDestroying = false;
  int FDispatchDepth = 0;
};

class TVuHookList : public TObject {
 public:
  // The process-wide list; made on demand when Create is true.
  static TVuHookList* Instance(bool Create);
  int Count() const { return int(FCtlHooks.size()); }
  TCtlHook* Find(TControl* Control) const;
  // A control is being destroyed: its hooks let go of it while it is whole.
  static void ControlDestroying(TControl* Control);

 private:
  friend class TVuHook;
  friend class TCtlHook;
  TCtlHook* FindOrMake(TControl* Control);
  // Frees a TCtlHook without hooks, unless it is dispatching (then it frees
  // itself at the end of the dispatch); frees the list when it is empty.
  void Release(TCtlHook* Hook);

  std::vector<std::unique_ptr<TCtlHook>> FCtlHooks;
};
