/*
 * Keeps an ordered list of named HTML texts for a container component and passes every edit up to
 * the container's registered clients. An item's setters and Assign call their list's Changed,
 * which calls the owner's Changed, which notifies the change links unless the container is loading
 * or being destroyed. The list owns its items through unique_ptr, and each item keeps a back
 * pointer to its list, set by Add and Assign, for Index and for change reporting. Only Add keeps
 * names unique; IndexOfName returns the first match.
 */
#include "controls/VuHTMLContainer.h"

#include "platform/core/SysUtils.h"
#include "platform/core/TypInfo.h"

VU_IMPLEMENT_CLASS(TVuHTMLListItem, TPersistent, b) {
  b.Str("Name", &TVuHTMLListItem::Name, &TVuHTMLListItem::SetName);
  b.Str("Caption", &TVuHTMLListItem::Caption, &TVuHTMLListItem::SetCaption);
}
VU_IMPLEMENT_CLASS(TVuHTMLList, TPersistent, b) {}
VU_IMPLEMENT_CLASS(TVuHTMLContainer, TComponent, b) {
  b.Obj("Items", TVuHTMLList::StaticClassInfo(), &TVuHTMLContainer::Items, &TVuHTMLContainer::SetItems);
}

// --- TVuHTMLListItem ---------------------------------------------------------------------

void TVuHTMLListItem::SetName(const String& Value) {
  if (FName == Value) return;
  FName = Value;
  if (FList) FList->Changed();
}

void TVuHTMLListItem::SetCaption(const String& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  if (FList) FList->Changed();
}

// Searches the list for this item's own address; an item that no list has taken in gives -1.
int TVuHTMLListItem::Index() const {
  if (!FList) return -1;
  for (int i = 0; i < FList->Count(); ++i)
    if (FList->FItems[size_t(i)].get() == this) return i;
  return -1;
}

void TVuHTMLListItem::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TVuHTMLListItem*>(Source);
  // A source of another class goes to the base Assign.
  if (!s) return TPersistent::Assign(Source);
  FName = s->FName;
  FCaption = s->FCaption;
  // The name is copied as it is, with no check against the other names in the list.
  if (FList) FList->Changed();
}

// --- TVuHTMLList -------------------------------------------------------------------------

TVuHTMLList::~TVuHTMLList() = default;

TVuHTMLListItem* TVuHTMLList::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError(Format(QStringLiteral("List index out of bounds (%d)"), {Index}));
  return FItems[size_t(Index)].get();
}

// Counts up from 0 and returns the first unused name, so with VuHTMLSnip0 and VuHTMLSnip1 taken it
// returns VuHTMLSnip2.
String TVuHTMLList::FreeName() const {
  for (int n = 0;; ++n) {
    String name = QStringLiteral("VuHTMLSnip") + IntToStr(n);
    if (IndexOfName(name) < 0) return name;
  }
}

TVuHTMLListItem* TVuHTMLList::Add(const String& Name, const String& Caption) {
  auto item = std::make_unique<TVuHTMLListItem>();
  // Adding "Intro" twice gives the second item a free generated name instead, so names made here
  // never repeat.
  item->FName = (Name.isEmpty() || IndexOfName(Name) >= 0) ? FreeName() : Name;
  item->FCaption = Caption;
  item->FList = this;
  FItems.push_back(std::move(item));
  Changed();
  return FItems.back().get();
}

void TVuHTMLList::Delete(int Index) {
  // Called only for its bounds check, so a bad index raises EListError before anything is erased.
  Items(Index);
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TVuHTMLList::Clear() {
  // Clearing an empty list notifies no one.
  if (FItems.empty()) return;
  FItems.clear();
  Changed();
}

int TVuHTMLList::IndexOfName(const String& Name) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i]->FName == Name) return int(i);
  return -1;
}

void TVuHTMLList::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TVuHTMLList*>(Source);
  if (!s) return TPersistent::Assign(Source);
  // Assigning a list to itself changes nothing and notifies no one.
  if (s == this) return;
  // The copies are built first and then replace the old items all at once, which frees the old
  // items; pointers to them are then no longer valid.
  std::vector<std::unique_ptr<TVuHTMLListItem>> copy;
  for (const auto& src : s->FItems) {
    auto item = std::make_unique<TVuHTMLListItem>();
    item->FName = src->FName;
    item->FCaption = src->FCaption;
    item->FList = this;
    copy.push_back(std::move(item));
  }
  FItems = std::move(copy);
  Changed();
}

void TVuHTMLList::Changed() {
  // A list made without an owner reports to nobody.
  if (FOwner) FOwner->Changed();
}

// --- TVuHTMLContainer --------------------------------------------------------------------

TVuHTMLContainer::TVuHTMLContainer(TComponent* AOwner)
    : TComponent(AOwner), FItems(std::make_unique<TVuHTMLList>(this)) {}

TVuHTMLContainer::~TVuHTMLContainer() { Destroying(); }

void TVuHTMLContainer::Changed() {
  // Changes made while loading or destroying notify no client.
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
  FLinks.Notify();
}
