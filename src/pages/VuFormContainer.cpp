/*
 * Keeps the page list of a page display and tells registered displays when it changes. Notices
 * flow from an item to its list to the container, which passes them to its links unless it is
 * loading or being destroyed; Loaded sends the one notice held back while loading. Changes in a
 * linked HTML container are passed on the same way, and freeing that container clears the link.
 * Only the page count goes to a stream, so reading it back yields that many empty items.
 */
#include "pages/VuFormContainer.h"

#include "controls/VuHTMLContainer.h"
#include "platform/controls/Form.h"
#include "platform/core/Streams.h"
#include "platform/core/SysUtils.h"
#include "platform/core/TypInfo.h"

VU_IMPLEMENT_CLASS(TVuFormListItem, TPersistent, b) {
  b.Str("FormName", &TVuFormListItem::FormName, &TVuFormListItem::SetFormName);
  b.Str("FormClassName", &TVuFormListItem::FormClassName, &TVuFormListItem::SetFormClassName);
  b.Int("HTMLContainerIndex", &TVuFormListItem::HTMLContainerIndex, &TVuFormListItem::SetHTMLContainerIndex, -1);
  b.Int("Tag", &TVuFormListItem::Tag, &TVuFormListItem::SetTag, 0);
}
VU_IMPLEMENT_CLASS(TVuFormList, TPersistent, b) {}
VU_IMPLEMENT_CLASS(TVuFormContainer, TComponent, b) {
  b.Obj("FormList", TVuFormList::StaticClassInfo(), &TVuFormContainer::FormList, &TVuFormContainer::SetFormList);
  b.Obj("HTMLContainer", TVuHTMLContainer::StaticClassInfo(), &TVuFormContainer::HTMLContainer,
        &TVuFormContainer::SetHTMLContainer);
  b.Bool("CheckHTMLContainer", &TVuFormContainer::CheckHTMLContainer, &TVuFormContainer::SetCheckHTMLContainer,
         0);
}

namespace {
// A stored list holds nothing per item; this many pages are more than any
// program shows, so a larger count is damage, not data.
constexpr int MaxStoredPages = 65536;
}  // namespace

// --- TVuFormListItem -----------------------------------------------------------------------

void TVuFormListItem::Changed() {
  if (FList) FList->Changed();
}

void TVuFormListItem::SetFormName(const String& Value) {
  if (FFormName == Value) return;
  FFormName = Value;
  Changed();
}

void TVuFormListItem::SetFormClassName(const String& Value) {
  if (FFormClassName == Value) return;
  FFormClassName = Value;
  // A new class name drops the resolved class, so a class for the old name is not kept.
  FFormClass = nullptr;
  Changed();
}

void TVuFormListItem::SetHTMLContainerIndex(int Value) {
  if (FHTMLContainerIndex == Value) return;
  FHTMLContainerIndex = Value;
  Changed();
}

// Run-time state only: no change notice is sent, and the class name follows the class given.
void TVuFormListItem::RecordForm(TCustomForm* Form, const TClassInfo* Class) {
  FForm = TWeakRef<TCustomForm>(Form);
  FFormClass = Class;
  if (Class) FFormClassName = Class->Name();
}

String TVuFormListItem::DisplayName() const {
  return FFormName.isEmpty() ? ClassName() : FFormName;
}

int TVuFormListItem::Index() const {
  if (!FList) return -1;
  for (int i = 0; i < FList->Count(); ++i)
    if (FList->Items(i) == this) return i;
  return -1;
}

// Copies the stored fields only; the form, its class and its size stay as they were.
void TVuFormListItem::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TVuFormListItem*>(Source);
  if (!s) return TPersistent::Assign(Source);
  FFormName = s->FFormName;
  FFormClassName = s->FFormClassName;
  FHTMLContainerIndex = s->FHTMLContainerIndex;
  FTag = s->FTag;
  Changed();
}

// --- TVuFormList ----------------------------------------------------------------------------

TVuFormList::~TVuFormList() = default;

TVuFormListItem* TVuFormList::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError(Format(QStringLiteral("List index out of bounds (%d)"), {Index}));
  return FItems[size_t(Index)].get();
}

TVuFormListItem* TVuFormList::Add() {
  FItems.push_back(std::make_unique<TVuFormListItem>());
  FItems.back()->FList = this;
  Changed();
  return FItems.back().get();
}

void TVuFormList::Delete(int Index) {
  // Called for its bounds check: a bad index raises EListError before the erase.
  Items(Index);
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TVuFormList::Clear() {
  if (FItems.empty()) return;
  FItems.clear();
  Changed();
}

int TVuFormList::IndexOf(const TCustomForm* Form) const {
  if (!Form) return -1;
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i]->Form() == Form) return int(i);
  return -1;
}

int TVuFormList::IndexOf(const TClassInfo* FormClass) const {
  if (!FormClass) return -1;
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i]->FFormClassName == FormClass->Name()) return int(i);
  return -1;
}

int TVuFormList::IndexOf(const String& FormName) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (SameText(FItems[i]->FFormName, FormName)) return int(i);
  return -1;
}

void TVuFormList::SaveToStream(TStream* Stream) const { Stream->WriteInt32(Count()); }

// The count is checked before reserving, so a damaged stream cannot ask for a huge allocation, and
// an invalid count leaves the current list untouched.
void TVuFormList::LoadFromStream(TStream* Stream) {
  const int N = Stream->ReadInt32();
  if (N < 0 || N > MaxStoredPages)
    throw EReadError(Format(QStringLiteral("Invalid page count %d"), {N}));
  std::vector<std::unique_ptr<TVuFormListItem>> Items;
  Items.reserve(size_t(N));
  for (int i = 0; i < N; ++i) {
    Items.push_back(std::make_unique<TVuFormListItem>());
    Items.back()->FList = this;
  }
  FItems = std::move(Items);
  Changed();
}

void TVuFormList::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TVuFormList*>(Source);
  if (!s) return TPersistent::Assign(Source);
  if (s == this) return;
  // Copies are built aside and take this list as their owner, so their notices reach this list and
  // not the source.
  std::vector<std::unique_ptr<TVuFormListItem>> Copy;
  for (const auto& src : s->FItems) {
    auto item = std::make_unique<TVuFormListItem>();
    item->FFormName = src->FFormName;
    item->FFormClassName = src->FFormClassName;
    item->FHTMLContainerIndex = src->FHTMLContainerIndex;
    item->FTag = src->FTag;
    item->FList = this;
    Copy.push_back(std::move(item));
  }
  FItems = std::move(Copy);
  Changed();
}

void TVuFormList::Changed() {
  if (FOwner) FOwner->Changed();
}

// --- TVuFormContainer -----------------------------------------------------------------------

TVuFormContainer::TVuFormContainer(TComponent* AOwner)
    : TComponent(AOwner), FFormList(std::make_unique<TVuFormList>(this)) {
  // Change notices from the HTML container arrive through this link and become this container's
  // own.
  FHTMLLink.Sender = this;
  FHTMLLink.OnChange = [this](TObject*) { Changed(); };
}

TVuFormContainer::~TVuFormContainer() {
  // Marking destruction first means that unlinking the HTML container sends no notice.
  Destroying();
  SetHTMLContainer(nullptr);
}

void TVuFormContainer::SetHTMLContainer(TVuHTMLContainer* Value) {
  if (FHTMLContainer == Value) return;
  if (FHTMLContainer) {
    FHTMLContainer->UnRegisterChanges(&FHTMLLink);
    FHTMLContainer->RemoveFreeNotification(this);
  }
  FHTMLContainer = Value;
  if (FHTMLContainer) {
    FHTMLContainer->RegisterChanges(&FHTMLLink);
    FHTMLContainer->FreeNotification(this);
  }
  // Linking a container turns CheckHTMLContainer on and unlinking turns it off, whatever it was
  // before.
  FCheckHTMLContainer = FHTMLContainer != nullptr;
  Changed();
}

void TVuFormContainer::SetCheckHTMLContainer(bool Value) {
  if (FCheckHTMLContainer == Value) return;
  FCheckHTMLContainer = Value;
  Changed();
}

TVuFormListItem* TVuFormContainer::AddForm(TCustomForm* Form) {
  TVuFormListItem* Item = FFormList->Add();
  // A null form gives an empty item.
  if (Form) {
    Item->FFormName = Form->Name();
    Item->RecordForm(Form, Form->ClassInfo());
  }
  Changed();
  return Item;
}

void TVuFormContainer::Changed() {
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
  FLinks.Notify();
}

void TVuFormContainer::Loaded() {
  TComponent::Loaded();
  Changed();
}

void TVuFormContainer::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // The HTML container is being freed, so it is forgotten without unregistering the link.
  if (Operation == opRemove && AComponent == FHTMLContainer) {
    FHTMLContainer = nullptr;
    FCheckHTMLContainer = false;
    Changed();
  }
}
