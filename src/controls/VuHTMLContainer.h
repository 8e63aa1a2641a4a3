#pragma once
// TVuHTMLContainer: named HTML texts that HTML views and the page display
// show by index; a change tells every registered client.

#include "controls/VuChangeLink.h"
#include "platform/core/Component.h"

#include <memory>
#include <vector>

class TVuHTMLContainer;
class TVuHTMLList;

class TVuHTMLListItem : public TPersistent {
  VU_CLASS(TVuHTMLListItem)
 public:
  const String& Name() const { return FName; }
  void SetName(const String& Value);
  // The HTML text.
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  int Index() const;
  void Assign(TPersistent* Source) override;

 private:
  friend class TVuHTMLList;
  TVuHTMLList* FList = nullptr;
  String FName;
  String FCaption;
};

class TVuHTMLList : public TPersistent {
  VU_CLASS(TVuHTMLList)
 public:
  explicit TVuHTMLList(TVuHTMLContainer* Owner = nullptr) : FOwner(Owner) {}
  ~TVuHTMLList() override;
  int Count() const { return int(FItems.size()); }
  // Raises EListError outside 0 .. Count - 1.
  TVuHTMLListItem* Items(int Index) const;
  // A new item; an empty or used name becomes the first free "VuHTMLSnip<n>".
  TVuHTMLListItem* Add(const String& Name = String(), const String& Caption = String());
  void Delete(int Index);
  void Clear();
  int IndexOfName(const String& Name) const;
  void Assign(TPersistent* Source) override;
  void Changed();

 private:
  friend class TVuHTMLListItem;
  String FreeName() const;
  TVuHTMLContainer* FOwner;
  std::vector<std::unique_ptr<TVuHTMLListItem>> FItems;
};

class TVuHTMLContainer : public TComponent {
  VU_CLASS(TVuHTMLContainer)
 public:
  explicit TVuHTMLContainer(TComponent* AOwner);
  ~TVuHTMLContainer() override;

  TVuHTMLList* Items() const { return FItems.get(); }
  // Copies the given items.
  void SetItems(TVuHTMLList* Value) { FItems->Assign(Value); }
  // The index of the first item named exactly Name; -1 when none.
  int GetNamedIndex(const String& Name) const { return FItems->IndexOfName(Name); }

  void RegisterChanges(TVuChangeLink* Link) { FLinks.Register(Link); }
  void UnRegisterChanges(TVuChangeLink* Link) { FLinks.UnRegister(Link); }
  void Changed();

 private:
  std::unique_ptr<TVuHTMLList> FItems;
  TVuChangeLinks FLinks;
};
