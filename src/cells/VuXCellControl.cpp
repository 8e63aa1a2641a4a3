/*
 * Builds cell controls from a recorded class name, and registers the base control class, which
 * takes no settings from another control.
 */
#include "cells/VuXCellControl.h"

#include "platform/core/TypInfo.h"

VU_IMPLEMENT_CLASS(TVuXCellControl, TPersistent, b) { (void)b; }

void TVuXCellControl::Assign(TPersistent* Source) {
  if (!dynamic_cast<TVuXCellControl*>(Source)) TPersistent::Assign(Source);
}

TVuXCellControl* CreateCellControlByName(const String& ClassName) {
  const TClassInfo* info = FindClassInfo(ClassName);
  // Only a registered, creatable descendant is made; if Create still yields another type, that
  // object is freed and the base control is returned.
  if (info && info->InheritsFrom(TVuXCellControl::StaticClassInfo()) && info->CanCreate()) {
    TObject* made = info->Create(nullptr);
    if (auto* control = dynamic_cast<TVuXCellControl*>(made)) return control;
    delete made;
  }
  return new TVuXCellControl;
}
