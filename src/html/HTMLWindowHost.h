#pragma once
// The control host on a real window: embedded controls become children of
// the renderer's control (or of its parent when it cannot hold children).

#include "html/HTMLControlHost.h"
#include "platform/controls/WinControl.h"

class THTMLWindowHost : public THTMLControlHost {
 public:
  explicit THTMLWindowHost(TControl* AControl) : FControl(AControl) {}
  TControl* Control() const { return FControl.Get(); }

  std::unique_ptr<TObject> CreateControl(const TClassInfo* Class) override;
  TSize ControlSize(TObject* Control) override;
  void SetControlSize(TObject* Control, int Width, int Height) override;
  void SetControlPosition(TObject* Control, int X, int Y) override;
  void SetControlVisible(TObject* Control, bool Visible) override;
  void FocusControl(TObject* Control) override;

 private:
  TWeakRef<TControl> FControl;
};
