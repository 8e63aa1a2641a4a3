#pragma once
// THintWindow: the base of hint windows: a top-level window without focus or
// activation that measures a text, shows it at a rectangle and goes away.

#include "platform/controls/CustomControl.h"

#include <functional>

class THintWindow : public TCustomControl {
  VU_CLASS(THintWindow)
 public:
  explicit THintWindow(TComponent* AOwner);

  // The rectangle (origin 0, 0) the hint needs within MaxWidth.
  virtual TRect CalcHintRect(int MaxWidth, const String& AHint, void* AData);
  // Shows the hint at a rectangle in screen coordinates.
  virtual void ActivateHint(const TRect& Rect, const String& AHint);
  virtual void ActivateHintData(const TRect& Rect, const String& AHint, void* AData);
  virtual void ReleaseHandle();
  // Whether a message should take the hint away.
  virtual bool IsHintMsg(const TMessage& Msg) const;
  bool Active() const { return FActive; }

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;

 private:
  bool FActive = false;
};

// The factory the application uses for its hint window; replaceable.
using THintWindowClass = std::function<THintWindow*(TComponent* Owner)>;
