#pragma once
// TComponent: ownership, names, state flags and free-notification.
//
// A component with an owner is freed by its owner and must live on the heap.
// Deleting a component tells every component that asked for its
// free-notification (Notification(this, opRemove)) and removes it from its owner.

#include "platform/core/Object.h"
#include "platform/core/Set.h"

#include <vector>

enum TOperation { opInsert, opRemove };

enum TComponentStateFlag {
  csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor, csUpdating,
  csFixups, csFreeNotification, csInline, csDesignInstance
};
using TComponentState = TSet<TComponentStateFlag>;

class TComponent : public TPersistent {
  VU_CLASS(TComponent)
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  TComponent* Owner() const { return FOwner; }
  const String& Name() const { return FName; }
  virtual void SetName(const String& Value);
  Int64 Tag() const { return FTag; }
  void SetTag(Int64 Value) { FTag = Value; }
  TComponentState ComponentState() const { return FComponentState; }

  int ComponentCount() const { return int(FComponents.size()); }
  TComponent* Components(int Index) const { return FComponents.at(size_t(Index)); }
  int ComponentIndex() const;
  // Case-insensitive search among the owned components; nullptr when absent.
  TComponent* FindComponent(const String& AName) const;

  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  // Frees every owned component, last first.
  void DestroyComponents();
  // Marks the component as being destroyed; descendants call it at the start
  // of their destructor so that handlers can tell.
  void Destroying();

  // Asks to be told (Notification with opRemove) when AComponent is freed;
  // the link goes both ways, so whichever goes first tells the other.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  // The component-streaming bracket: loading sets csLoading until Loaded.
  void BeginLoading();
  void EndLoading();  // clears csLoading and calls Loaded

  // State flags for descendants and the streaming machinery.
  void SetComponentStateFlag(TComponentStateFlag Flag, bool On);

 protected:
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  virtual void Loaded();
  virtual void ValidateRename(TComponent* AComponent, const String& CurName,
                              const String& NewName);

 private:
  void Insert(TComponent* AComponent);
  void Remove(TComponent* AComponent);
  void RemoveNotification(TComponent* AComponent);

  TComponent* FOwner = nullptr;
  String FName;
  Int64 FTag = 0;
  TComponentState FComponentState;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;
};
