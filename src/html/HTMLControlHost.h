#pragma once
// Embedded controls: which classes a text may create, and the window that
// holds them.
//
// Texts can come from data files, so the "control" tag creates only classes
// the application listed as embeddable, never any registered class. The
// window side sits behind THTMLControlHost so that the renderer needs no
// window layer of its own.

#include "platform/core/Types.h"
#include "platform/core/TypInfo.h"

#include <memory>

// Adds a class to the embeddable list (the class must also be registered in
// the class registry to be found by name). Adding twice keeps one entry.
void RegisterHTMLControlClass(const TClassInfo* Class);
void UnRegisterHTMLControlClass(const TClassInfo* Class);
// The embeddable class of that name, nullptr when the name is unknown to the
// class registry or the class is not embeddable.
const TClassInfo* FindHTMLControlClass(const String& Name);

class THTMLControlHost {
 public:
  virtual ~THTMLControlHost() = default;
  // Creates a control of Class hidden at (0, 0) inside the host's window and
  // hands it over; nullptr when it cannot be made.
  virtual std::unique_ptr<TObject> CreateControl(const TClassInfo* Class) = 0;
  // Called before the control is freed, so that the host lets go of it.
  virtual void ReleaseControl(TObject* Control) {}
  virtual TSize ControlSize(TObject* Control) = 0;
  virtual void SetControlSize(TObject* Control, int Width, int Height) = 0;
  virtual void SetControlPosition(TObject* Control, int X, int Y) = 0;
  virtual void SetControlVisible(TObject* Control, bool Visible) = 0;
  virtual void FocusControl(TObject* Control) = 0;
};
