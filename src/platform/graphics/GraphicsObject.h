#pragma once
// Base of fonts, pens and brushes: a persistent value that reports changes.

#include "platform/core/Object.h"

class TGraphicsObject : public TPersistent {
 public:
  TNotifyEvent OnChange;

 protected:
  // Announces a changed value to the owner (the canvas or the control).
  virtual void Changed();
};

// Screen resolution the whole layer works at.
constexpr int ScreenPixelsPerInch = 96;
