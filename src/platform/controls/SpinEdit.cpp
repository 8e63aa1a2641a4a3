/*
 * Keeps an integer value inside an optional MinValue..MaxValue range and mirrors it into a
 * QSpinBox that is created with the window. Each range setter stores its field, pushes the range
 * to the native box, then re-runs SetValue so the value is clamped again. FPushing is set around
 * every write the code makes to the native box, so the box's valueChanged signal does not call
 * back into SetValue. Change fires OnChange except while the component is loading.
 */
#include "platform/controls/SpinEdit.h"

#include "platform/controls/VirtualKeys.h"
#include "platform/controls/WidgetBridge.h"

#include <QSpinBox>
#include <algorithm>
#include <climits>

VU_IMPLEMENT_CLASS(TSpinEdit, TWinControl, b) {
  b.Int("MinValue", &TSpinEdit::MinValue, &TSpinEdit::SetMinValue, 0);
  b.Int("MaxValue", &TSpinEdit::MaxValue, &TSpinEdit::SetMaxValue, 0);
  b.Int("Value", &TSpinEdit::Value, &TSpinEdit::SetValue, 0);
  b.Int("Increment", &TSpinEdit::Increment, &TSpinEdit::SetIncrement, 1);
}

TSpinEdit::TSpinEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  SetBounds(0, 0, 121, 22);
}

int TSpinEdit::CheckValue(int Value) const {
  // Both limits at zero means there is no range. Otherwise the upper bound is raised to MinValue,
  // so std::clamp always gets lo <= hi: with Min 10 and Max 5, the value 7 becomes 10.
  if (FMinValue == 0 && FMaxValue == 0) return Value;
  return std::clamp(Value, FMinValue, std::max(FMinValue, FMaxValue));
}

void TSpinEdit::SetValue(int Value) {
  int v = CheckValue(Value);
  // Returning on an unchanged value keeps OnChange from firing when a setter re-applies the same
  // value.
  if (v == FValue) return;
  FValue = v;
  SetText(QString::number(v));
  // The native box is written only when it differs, and FPushing makes the valueChanged handler
  // ignore the echo.
  if (FSpin && FSpin->value() != v) {
    FPushing = true;
    FSpin->setValue(v);
    FPushing = false;
  }
  Change();
}

void TSpinEdit::SetMinValue(int Value) {
  FMinValue = Value;
  PushRange();
  // Re-applying the current value clamps it to the new range; while loading, the value is left as
  // it is.
  if (!IsLoading(this)) SetValue(FValue);
}

void TSpinEdit::SetMaxValue(int Value) {
  FMaxValue = Value;
  PushRange();
  if (!IsLoading(this)) SetValue(FValue);
}

void TSpinEdit::SetIncrement(int Value) {
  FIncrement = Value;
  if (FSpin) FSpin->setSingleStep(Value);
}

void TSpinEdit::PushRange() {
  if (!FSpin) return;
  FPushing = true;
  bool open = FMinValue == 0 && FMaxValue == 0;
  FSpin->setRange(open ? INT_MIN : FMinValue, open ? INT_MAX : std::max(FMinValue, FMaxValue));
  FSpin->setValue(FValue);
  FPushing = false;
}

void TSpinEdit::Change() {
  if (IsLoading(this)) return;
  if (OnChange) OnChange(this);
}

void TSpinEdit::CreateWindowDone() {
  FSpin = new QSpinBox;
  FSpin->setSingleStep(FIncrement);
  PushRange();
  QObject::connect(FSpin, &QSpinBox::valueChanged, FSpin, [this](int v) {
    if (!FPushing) SetValue(v);
  });
  Handle()->HostNative(FSpin);
}

void TSpinEdit::DestroyWnd() {
  FSpin = nullptr;
  TWinControl::DestroyWnd();
}

void TSpinEdit::KeyDown(Word& Key, TShiftState Shift) {
  // The arrows step here rather than in the native box, so that handlers
  // and hooks that take the key stop the step too.
  TWinControl::KeyDown(Key, Shift);
  if (Key == VK_UP || Key == VK_DOWN) {
    StepBy(Key == VK_UP ? 1 : -1);
    Key = 0;
  }
}
