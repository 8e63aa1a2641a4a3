/*
 * Implements actions, the links of their clients and the lists that group them. Each action keeps
 * its links, and each list its actions, in vectors that both sides update on set and on
 * destruction. A setter that changes a value calls Changed, which calls every linked client's
 * callback. A registry of all lists lets the application's idle hook, installed by a list's
 * constructor when none is set, update every action.
 */
#include "platform/controls/ActnList.h"

#include "platform/controls/Application.h"

#include <algorithm>

// The trailing values match the fields' initial values, e.g. Visible and Enabled start true.
VU_IMPLEMENT_CLASS(TAction, TComponent, b) {
  b.Str("Caption", &TAction::Caption, &TAction::SetCaption);
  b.Str("Hint", &TAction::Hint, &TAction::SetHint);
  b.Int("ImageIndex", &TAction::ImageIndex, &TAction::SetImageIndex, -1);
  b.Str("Category", &TAction::Category, &TAction::SetCategory);
  b.Bool("Visible", &TAction::Visible, &TAction::SetVisible, 1);
  b.Bool("Enabled", &TAction::Enabled, &TAction::SetEnabled, 1);
  b.Bool("Checked", &TAction::Checked, &TAction::SetChecked, 0);
  b.Int("ShortCut", &TAction::ShortCut, &TAction::SetShortCut, 0);
}
VU_IMPLEMENT_CLASS(TActionList, TComponent, b) {}

namespace {
// A function-local static exists before any list's constructor uses it.
std::vector<TActionList*>& Lists() {
  static std::vector<TActionList*> lists;
  return lists;
}
}  // namespace

// --- TActionLink -------------------------------------------------------------------

void TActionLink::SetAction(TAction* Value) {
  if (FAction == Value) return;
  // The link leaves the old action's vector before joining the new one.
  if (FAction) std::erase(FAction->FLinks, this);
  FAction = Value;
  if (!Value) return;
  Value->FLinks.push_back(this);
  // The callback runs at once with the new action; unlinking with nullptr calls nothing.
  if (FChanged) FChanged(Value);
}

bool TActionLink::Execute() { return FAction && FAction->Execute(); }

// --- TAction ---------------------------------------------------------------------------

TAction::TAction(TComponent* AOwner) : TBasicAction(AOwner) {}

TAction::~TAction() {
  // Each link is left without an action, so its later SetAction or destructor does not touch this
  // action's vector.
  for (TActionLink* link : FLinks) link->FAction = nullptr;
  SetActionList(nullptr);
}

void TAction::SetActionList(TActionList* Value) {
  if (FActionList == Value) return;
  if (FActionList) std::erase(FActionList->FActions, this);
  FActionList = Value;
  if (Value) Value->FActions.push_back(this);
}

void TAction::Changed() {
  // A client may unlink itself while told: walk a copy.
  std::vector<TActionLink*> links = FLinks;
  for (TActionLink* link : links)
    if (std::find(FLinks.begin(), FLinks.end(), link) != FLinks.end() && link->FChanged)
      link->FChanged(this);
}

// Setters return early on an equal value, so clients hear only of real changes; Category's inline
// setter calls no Changed at all.
#define VU_ACTION_SETTER(Name, Type, Field) \
  void TAction::Set##Name(Type Value) {     \
    if (Field == Value) return;             \
    Field = Value;                          \
    Changed();                              \
  }
VU_ACTION_SETTER(Caption, const String&, FCaption)
VU_ACTION_SETTER(Hint, const String&, FHint)
VU_ACTION_SETTER(ImageIndex, int, FImageIndex)
VU_ACTION_SETTER(Visible, bool, FVisible)
VU_ACTION_SETTER(Enabled, bool, FEnabled)
VU_ACTION_SETTER(Checked, bool, FChecked)
VU_ACTION_SETTER(ShortCut, TShortCut, FShortCut)
#undef VU_ACTION_SETTER

bool TAction::Update() {
  bool handled = false;
  // A list handler that sets handled stops here; otherwise the result is true only when the action
  // has its own OnUpdate.
  if (FActionList && FActionList->OnUpdate) FActionList->OnUpdate(this, handled);
  if (handled) return true;
  if (!OnUpdate) return false;
  OnUpdate(this);
  return true;
}

bool TAction::Execute() {
  // Update comes first so that OnUpdate can disable the action; a disabled action returns false
  // and no handler runs.
  Update();
  if (!FEnabled) return false;
  bool handled = false;
  if (FActionList && FActionList->OnExecute) FActionList->OnExecute(this, handled);
  if (handled) return true;
  if (!OnExecute) return false;
  OnExecute(this);
  return true;
}

// --- TActionList -------------------------------------------------------------------------

TActionList::TActionList(TComponent* AOwner) : TComponent(AOwner) {
  Lists().push_back(this);
  // The idle step updates every list's actions; the hook is installed once.
  if (Application && !Application->OnActionUpdate)
    Application->OnActionUpdate = [] {
      std::vector<TActionList*> lists = Lists();
      // The loop walks a copy, and the find check skips lists freed by an earlier update.
      for (TActionList* l : lists)
        if (std::find(Lists().begin(), Lists().end(), l) != Lists().end()) l->UpdateActions();
    };
}

TActionList::~TActionList() {
  std::erase(Lists(), this);
  // Each action forgets the list, so its destructor's SetActionList(nullptr) returns early.
  for (TAction* a : std::vector<TAction*>(FActions)) a->FActionList = nullptr;
  FActions.clear();
}

void TActionList::UpdateActions() {
  std::vector<TAction*> actions = FActions;
  // Actions removed during an earlier update are skipped.
  for (TAction* a : actions)
    if (std::find(FActions.begin(), FActions.end(), a) != FActions.end()) a->Update();
}

const std::vector<TActionList*>& TActionList::All() { return Lists(); }
