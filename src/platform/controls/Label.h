#pragma once
// TLabel: text painted on its parent's surface (no window of its own).

#include "platform/controls/CustomControl.h"
#include "platform/controls/StdTypes.h"

class TLabel : public TGraphicControl {
  VU_CLASS(TLabel)
 public:
  explicit TLabel(TComponent* AOwner);
  void SetText(const String& Value) override;
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // The label takes the size of its text.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  // Transparent: the parent shows through instead of the label's colour.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  // The control an accelerator ("&x" in the caption) focuses.
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);
  // The DrawText flags the caption is painted with.
  unsigned TextFlags() const;

 protected:
  void Paint() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void AdjustBounds();
  TAlignment FAlignment = taLeftJustify;
  bool FAutoSize = true;
  bool FWordWrap = false;
  bool FTransparent = false;
  TWinControl* FFocusControl = nullptr;
};
