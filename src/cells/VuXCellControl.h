#pragma once
// The control a cell style embeds. Styles own their control; copying a style
// makes a new control of the same class that copies the source's settings.

#include "platform/core/Object.h"

class TVuXCellControl : public TPersistent {
  VU_CLASS(TVuXCellControl)
 public:
  // A new control of this control's class with default settings.
  virtual TVuXCellControl* CreateSame() const { return new TVuXCellControl; }
  // The base control has no settings of its own: any control can be copied
  // into it. Descendants copy theirs.
  void Assign(TPersistent* Source) override;
  TObject* Owner() const { return FOwner; }
  void SetOwner(TObject* Value) { FOwner = Value; }

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;

 private:
  TObject* FOwner = nullptr;
};

// A control for a class name a stream recorded: a registered control class
// of that name, else a plain TVuXCellControl (a stream may name controls
// this program does not have).
TVuXCellControl* CreateCellControlByName(const String& ClassName);
