/*
 * Keeps a tree of components in which each owner holds its children in FComponents and frees them
 * when it is destroyed, plus a two-way list of free-notification links in FFreeNotifies.
 * InsertComponent and RemoveComponent are the public way in and out of a parent. Both check names
 * through ValidateRename and report through Notification. The destructor runs in a fixed order: it
 * marks the component as destroying, tells and unlinks every watcher, frees the children, and then
 * leaves its owner. Names must be unique among siblings, ignoring case, but empty names may
 * repeat.
 */
#include "platform/core/Component.h"

#include "platform/core/SysUtils.h"
#include "platform/core/TypInfo.h"

#include <algorithm>

VU_IMPLEMENT_CLASS(TComponent, TPersistent, b) {
  b.Str("Name", &TComponent::Name, &TComponent::SetName);
  b.Ordinal("Tag", TypeInfoInt64(), &TComponent::Tag, &TComponent::SetTag, 0);
}

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  Destroying();
  // Tell everyone who watches this component, then drop the links both ways.
  while (!FFreeNotifies.empty()) {
    // Popping before notifying means the other side's RemoveFreeNotification finds nothing left to
    // erase here, so the list shrinks on each pass and the loop ends.
    TComponent* other = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    other->RemoveNotification(this);
    other->Notification(this, opRemove);
  }
  // The children are freed before this component leaves its owner, so the owner and its siblings
  // hear opRemove only once the whole subtree is gone.
  DestroyComponents();
  if (FOwner) FOwner->RemoveComponent(this);
}

int TComponent::ComponentIndex() const {
  // Returns -1 with no owner, and also if the owner's list does not hold this component. Otherwise
  // it is the position in insertion order, found by a linear search.
  if (!FOwner) return -1;
  auto& list = FOwner->FComponents;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : int(it - list.begin());
}

TComponent* TComponent::FindComponent(const String& AName) const {
  // An empty name never matches, so unnamed siblings are never found by one another.
  if (AName.isEmpty()) return nullptr;
  for (TComponent* c : FComponents)
    if (SameText(c->FName, AName)) return c;
  return nullptr;
}

void TComponent::SetName(const String& Value) {
  if (FName == Value) return;
  // Only letters, digits and '_' are accepted, and the first character may not be a digit. An
  // empty name skips these checks.
  if (!Value.isEmpty()) {
    for (QChar c : Value)
      if (!(c.isLetterOrNumber() || c == u'_'))
        throw EComponentError(QStringLiteral("'%1' is not a valid component name").arg(Value));
    if (Value[0].isDigit())
      throw EComponentError(QStringLiteral("'%1' is not a valid component name").arg(Value));
  }
  // The owner checks for a clash before FName changes, so a throw leaves the old name in place.
  if (FOwner) FOwner->ValidateRename(this, FName, Value);
  FName = Value;
}

void TComponent::ValidateRename(TComponent* AComponent, const String& CurName,
                                const String& NewName) {
  // A rename that differs only in case is accepted without a search.
  if (NewName.isEmpty() || SameText(CurName, NewName)) return;
  TComponent* other = FindComponent(NewName);
  if (other && other != AComponent)
    throw EComponentError(QStringLiteral("A component named %1 already exists").arg(NewName));
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (AComponent->FOwner == this) return;
  if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
  // An empty current name makes the check run for any name the child brings, so a duplicate throws
  // before the child joins the list.
  ValidateRename(AComponent, String(), AComponent->FName);
  Insert(AComponent);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (AComponent->FOwner != this) return;
  // Owner and siblings are notified while the component is still listed and still has this owner.
  Notification(AComponent, opRemove);
  Remove(AComponent);
}

void TComponent::Insert(TComponent* AComponent) {
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
}

void TComponent::Remove(TComponent* AComponent) {
  auto it = std::find(FComponents.begin(), FComponents.end(), AComponent);
  if (it != FComponents.end()) FComponents.erase(it);
  // FOwner is cleared even when the component was not in the list.
  AComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    TComponent* c = FComponents.back();
    // Detach first so that the child's destructor does not search this list.
    Remove(c);
    delete c;
  }
}

void TComponent::Destroying() { FComponentState.Include(csDestroying); }

void TComponent::FreeNotification(TComponent* AComponent) {
  // A null or self link is ignored. Each side is added at most once, so repeated calls do not
  // duplicate links.
  if (!AComponent || AComponent == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
    FFreeNotifies.push_back(AComponent);
  auto& theirs = AComponent->FFreeNotifies;
  if (std::find(theirs.begin(), theirs.end(), this) == theirs.end()) theirs.push_back(this);
  FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  RemoveNotification(AComponent);
  AComponent->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* AComponent) {
  auto it = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent);
  if (it != FFreeNotifies.end()) FFreeNotifies.erase(it);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  // Dropping the link both ways keeps neither list pointing at the freed component.
  if (Operation == opRemove && AComponent) RemoveFreeNotification(AComponent);
  // Owned components hear about removals among their siblings, as in the
  // classic model, so that references between them are dropped too. Iterate
  // over a copy: a handler may free components.
  if (Operation == opRemove) {
    std::vector<TComponent*> owned = FComponents;
    for (TComponent* c : owned)
      if (c != AComponent && std::find(FComponents.begin(), FComponents.end(), c) != FComponents.end())
        c->Notification(AComponent, Operation);
  }
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::BeginLoading() { FComponentState.Include(csLoading); }

// Loaded runs after csLoading is already cleared, so overrides see the finished state.
void TComponent::EndLoading() {
  FComponentState.Exclude(csLoading);
  Loaded();
}

void TComponent::SetComponentStateFlag(TComponentStateFlag Flag, bool On) {
  if (On) FComponentState.Include(Flag);
  else FComponentState.Exclude(Flag);
}
