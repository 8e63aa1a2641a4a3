#pragma once
// TPanel (bevels, border width, caption) and TGroupBox (a captioned frame):
// containers that paint themselves and keep their children inside the frame.

#include "platform/controls/CustomControl.h"
#include "platform/controls/StdTypes.h"

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TCustomPanel : public TCustomControl {
  VU_CLASS(TCustomPanel)
 public:
  explicit TCustomPanel(TComponent* AOwner);
  void SetText(const String& Value) override;
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int Value);
  // The gap between the outer and the inner bevel.
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // What the bevels and the border take on each side.
  int FrameWidth() const;
  void AdjustClientRect(TRect& Rect) override;

 protected:
  void Paint() override;

 private:
  void FrameChangedHere();
  TBevelCut FBevelInner = bvNone;
  TBevelCut FBevelOuter = bvRaised;
  int FBevelWidth = 1;
  int FBorderWidth = 0;
  TAlignment FAlignment = taCenter;
};

class TPanel : public TCustomPanel {
  VU_CLASS(TPanel)
 public:
  explicit TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}
};

class TGroupBox : public TCustomControl {
  VU_CLASS(TGroupBox)
 public:
  explicit TGroupBox(TComponent* AOwner);
  void SetText(const String& Value) override;
  void AdjustClientRect(TRect& Rect) override;

 protected:
  void Paint() override;
};

const TTypeInfo* TypeInfoOf_TBevelCut();
