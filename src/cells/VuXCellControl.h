#pragma once
// The control a cell style embeds. Styles own their control; copying a style
// makes a new control of the same class that copies the source's settings.

#include "platform/core/Object.h"

class TVuXCellControl : public TPersistent {
 public:
  // A new control of this control's class with default settings.
  virtual TVuXCellControl* CreateSame() const = 0;
  TObject* Owner() const { return FOwner; }
  void SetOwner(TObject* Value) { FOwner = Value; }

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;

 private:
  TObject* FOwner = nullptr;
};
