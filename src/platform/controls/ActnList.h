#pragma once
// TActionList and TAction: commands with a caption, hint, image, check and
// enabled state shared by the buttons, tool buttons and menu items linked to
// them. A change of the action reaches every linked client at once; the
// application's idle step lets each action update itself (OnUpdate).

#include "platform/core/Component.h"

#include <functional>
#include <vector>

class TAction;
class TBasicAction;
class TActionList;
class TCustomImageList;

using TShortCut = Word;
using TActionEvent = std::function<void(TBasicAction* Action, bool& Handled)>;

// What a client keeps of its action. The action tells its links about every
// change and forgets them when it goes; a link that goes unregisters itself.
class TActionLink {
 public:
  explicit TActionLink(std::function<void(TAction*)> Changed) : FChanged(std::move(Changed)) {}
  ~TActionLink() { SetAction(nullptr); }
  TActionLink(const TActionLink&) = delete;
  TActionLink& operator=(const TActionLink&) = delete;
  TAction* Action() const { return FAction; }
  // Links to Value and copies its state to the client at once.
  void SetAction(TAction* Value);
  // Runs the action for the client's click; false when there is none to run.
  bool Execute();

 private:
  friend class TAction;
  TAction* FAction = nullptr;
  std::function<void(TAction*)> FChanged;
};

class TBasicAction : public TComponent {
 public:
  explicit TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}
  TNotifyEvent OnExecute, OnUpdate;
};

class TAction : public TBasicAction {
  VU_CLASS(TAction)
 public:
  explicit TAction(TComponent* AOwner);
  ~TAction() override;

  TActionList* ActionList() const { return FActionList; }
  void SetActionList(TActionList* Value);
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  const String& Category() const { return FCategory; }
  void SetCategory(const String& Value) { FCategory = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut Value);

  // Updates the state, then runs the action when it is enabled: first the
  // list's OnExecute (which may handle it), then the action's. True when
  // something ran.
  virtual bool Execute();
  // The list's OnUpdate, then the action's; true when a handler ran.
  virtual bool Update();
  int ClientCount() const { return int(FLinks.size()); }

 private:
  friend class TActionLink;
  friend class TActionList;
  void Changed();
  TActionList* FActionList = nullptr;
  String FCaption, FHint, FCategory;
  int FImageIndex = -1;
  bool FVisible = true, FEnabled = true, FChecked = false;
  TShortCut FShortCut = 0;
  std::vector<TActionLink*> FLinks;
};

class TActionList : public TComponent {
  VU_CLASS(TActionList)
 public:
  explicit TActionList(TComponent* AOwner);
  ~TActionList() override;
  int ActionCount() const { return int(FActions.size()); }
  TAction* Actions(int Index) const { return FActions.at(size_t(Index)); }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value) { FImages = Value; }
  // Updates every action (the application's idle step calls this).
  void UpdateActions();

  TActionEvent OnExecute, OnUpdate;

  // Every action list there is, for the idle step.
  static const std::vector<TActionList*>& All();

 private:
  friend class TAction;
  std::vector<TAction*> FActions;
  TCustomImageList* FImages = nullptr;
};
