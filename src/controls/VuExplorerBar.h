#pragma once
// TVuExplorerBar and TVuExplorerBarGroup: the navigation column of the
// demonstration window. The bar stacks its groups from the top with a gap
// between them; a group has a caption band with a button that folds it to
// the band and unfolds it again, and holds its content below the band.

#include "controls/VuBackground.h"
#include "platform/controls/VuXPThemedControl.h"

class TVuExplorerBarGroup;

class TVuExplorerBar : public TVuXPThemedControl {
  VU_CLASS(TVuExplorerBar)
 public:
  explicit TVuExplorerBar(TComponent* AOwner) : TVuExplorerBar(AOwner, TVuCreating()) { EndCreate(); }
  // Gap around and between the groups.
  int Spacing() const { return FSpacing; }
  void SetSpacing(int Value);
  TPyxBackgroundType BackgroundType() const { return FBackground.Kind; }
  void SetBackgroundType(TPyxBackgroundType Value);
  TColor GradientStartColor() const { return FBackground.GradientStartColor; }
  void SetGradientStartColor(TColor Value);
  TColor GradientEndColor() const { return FBackground.GradientEndColor; }
  void SetGradientEndColor(TColor Value);
  void AlignControls(TControl* AControl, TRect& Rect) override;

 protected:
  TVuExplorerBar(TComponent* AOwner, TVuCreating);
  void Paint() override;

 private:
  int FSpacing = 8;
  TVuBackground FBackground;
};

class TVuExplorerBarGroup : public TVuXPThemedControl {
  VU_CLASS(TVuExplorerBarGroup)
 public:
  explicit TVuExplorerBarGroup(TComponent* AOwner) : TVuExplorerBarGroup(AOwner, TVuCreating()) { EndCreate(); }
  static constexpr int CaptionHeight = 25;
  bool Minimized() const { return FMinimized; }
  void SetMinimized(bool Value);
  // The group's height while unfolded (the caption band included).
  int ExpandedHeight() const { return FExpandedHeight; }
  void SetExpandedHeight(int Value);
  TColor CaptionColor() const { return FCaptionColor; }
  void SetCaptionColor(TColor Value);
  TColor CaptionTextColor() const { return FCaptionTextColor; }
  void SetCaptionTextColor(TColor Value);
  void SetText(const String& Value) override;
  void AdjustClientRect(TRect& Rect) override;
  // The folding button in the caption band (client coordinates of the band).
  TRect ButtonRect() const;

 protected:
  TVuExplorerBarGroup(TComponent* AOwner, TVuCreating);
  void Paint() override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 private:
  void HeightChanged();
  bool FMinimized = false;
  int FExpandedHeight = 100;
  TColor FCaptionColor = TColor(0xF0E0D0);
  TColor FCaptionTextColor = clNavy;
};
