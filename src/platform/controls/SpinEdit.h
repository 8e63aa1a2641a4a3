#pragma once
// TSpinEdit: a whole-number box with up and down arrows over a native spin
// box. Value stays within MinValue and MaxValue unless both are 0 (no limits).

#include "platform/controls/StdTypes.h"
#include "platform/controls/WinControl.h"

class QSpinBox;

class TSpinEdit : public TWinControl {
  VU_CLASS(TSpinEdit)
 public:
  explicit TSpinEdit(TComponent* AOwner);

  int MinValue() const { return FMinValue; }
  void SetMinValue(int Value);
  int MaxValue() const { return FMaxValue; }
  void SetMaxValue(int Value);
  int Value() const { return FValue; }
  void SetValue(int Value);
  int Increment() const { return FIncrement; }
  void SetIncrement(int Value);
  // The arrows and Up/Down keys step by Increment.
  void StepBy(int Steps) { SetValue(FValue + Steps * FIncrement); }
  QSpinBox* NativeSpin() const { return FSpin; }

  // Fires after every change of Value, by the user or in code (not while loading).
  TNotifyEvent OnChange;

 protected:
  virtual void Change();
  int CheckValue(int Value) const;
  void CreateWindowDone() override;
  void DestroyWnd() override;
  void KeyDown(Word& Key, TShiftState Shift) override;

 private:
  void PushRange();
  int FMinValue = 0, FMaxValue = 0, FValue = 0, FIncrement = 1;
  QSpinBox* FSpin = nullptr;
  bool FPushing = false;
};
