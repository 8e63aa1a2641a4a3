#pragma once
// TVuFormContainer: the list of pages a page display shows, each by name and
// form class (or an HTML text of an HTML container), and the change links of
// the displays that show them.

#include "controls/VuChangeLink.h"
#include "platform/core/Component.h"

#include <memory>
#include <vector>

class TCustomForm;
class TClassInfo;
class TStream;
class TVuFormList;
class TVuFormContainer;
class TVuHTMLContainer;

class TVuFormListItem : public TPersistent {
  VU_CLASS(TVuFormListItem)
 public:
  const String& FormName() const { return FFormName; }
  void SetFormName(const String& Value);
  const String& FormClassName() const { return FFormClassName; }
  void SetFormClassName(const String& Value);
  // -1 when the page is a form; else the item of the container's HTML container.
  int HTMLContainerIndex() const { return FHTMLContainerIndex; }
  void SetHTMLContainerIndex(int Value);
  int Tag() const { return FTag; }
  void SetTag(int Value) { FTag = Value; }
  // The class resolved from FormClassName once the page was made (not stored).
  const TClassInfo* FormClass() const { return FFormClass; }
  void SetFormClass(const TClassInfo* Value) { FFormClass = Value; }
  // The page's form once made; the item does not own it, and a form that is
  // freed (a page that frees itself on closing) is gone from here too.
  TCustomForm* Form() const { return FForm.Get(); }
  void SetForm(TCustomForm* Value) { FForm = TWeakRef<TCustomForm>(Value); }
  // Records the form made for the page and its class (the item's run-time
  // state: no change notice).
  void RecordForm(TCustomForm* Form, const TClassInfo* Class);
  // The form's size when it was first shown.
  int FormWidth() const { return FWidth; }
  int FormHeight() const { return FHeight; }
  void SetFormSize(int W, int H) {
    FWidth = W;
    FHeight = H;
  }
  String DisplayName() const;
  int Index() const;
  void Assign(TPersistent* Source) override;

 private:
  friend class TVuFormList;
  friend class TVuFormContainer;
  void Changed();
  TVuFormList* FList = nullptr;
  String FFormName;
  String FFormClassName;
  int FHTMLContainerIndex = -1;
  int FTag = 0;
  const TClassInfo* FFormClass = nullptr;
  TWeakRef<TCustomForm> FForm;
  int FWidth = 0;
  int FHeight = 0;
};

class TVuFormList : public TPersistent {
  VU_CLASS(TVuFormList)
 public:
  explicit TVuFormList(TVuFormContainer* Owner = nullptr) : FOwner(Owner) {}
  ~TVuFormList() override;
  int Count() const { return int(FItems.size()); }
  // Raises EListError outside 0 .. Count - 1.
  TVuFormListItem* Items(int Index) const;
  TVuFormListItem* Add();
  void Delete(int Index);
  void Clear();
  // The first item holding Form; -1 when none (and always for no form).
  int IndexOf(const TCustomForm* Form) const;
  // The first item whose FormClassName is the class's name exactly.
  int IndexOf(const TClassInfo* FormClass) const;
  // The first item whose FormName equals FormName, letter case ignored.
  int IndexOf(const String& FormName) const;
  // Only the count is stored; reading makes that many empty items.
  void SaveToStream(TStream* Stream) const;
  void LoadFromStream(TStream* Stream);
  void Assign(TPersistent* Source) override;
  void Changed();

 private:
  TVuFormContainer* FOwner;
  std::vector<std::unique_ptr<TVuFormListItem>> FItems;
};

class TVuFormContainer : public TComponent {
  VU_CLASS(TVuFormContainer)
 public:
  explicit TVuFormContainer(TComponent* AOwner);
  ~TVuFormContainer() override;

  TVuFormList* FormList() const { return FFormList.get(); }
  // Copies the given list.
  void SetFormList(TVuFormList* Value) { FFormList->Assign(Value); }
  TVuHTMLContainer* HTMLContainer() const { return FHTMLContainer; }
  // Also sets CheckHTMLContainer to whether a container is given.
  void SetHTMLContainer(TVuHTMLContainer* Value);
  bool CheckHTMLContainer() const { return FCheckHTMLContainer; }
  void SetCheckHTMLContainer(bool Value);
  // Append an item holding an existing form (its name and class recorded).
  TVuFormListItem* AddForm(TCustomForm* Form);
  TVuFormListItem* Add(TCustomForm* Form) { return AddForm(Form); }

  void RegisterChanges(TVuChangeLink* Link) { FLinks.Register(Link); }
  void UnRegisterChanges(TVuChangeLink* Link) { FLinks.UnRegister(Link); }
  // Tells the registered displays (not while loading).
  void Changed();

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Loaded() override;

 private:
  std::unique_ptr<TVuFormList> FFormList;
  TVuHTMLContainer* FHTMLContainer = nullptr;
  bool FCheckHTMLContainer = false;
  TVuChangeLink FHTMLLink;
  TVuChangeLinks FLinks;
};
