#pragma once
// TToolBar and TToolButton: a row of image buttons (with hints, separators,
// check buttons and action links) laid out left to right in the order they
// were put on the bar.

#include "platform/controls/ActnList.h"
#include "platform/controls/CustomControl.h"

class TToolButton;
class TCustomImageList;

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

class TToolBar : public TCustomControl {
  VU_CLASS(TToolBar)
 public:
  explicit TToolBar(TComponent* AOwner);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  int ButtonWidth() const { return FButtonWidth; }
  void SetButtonWidth(int Value);
  int ButtonHeight() const { return FButtonHeight; }
  void SetButtonHeight(int Value);
  int ButtonCount() const;
  TToolButton* Buttons(int Index) const;
  // Places the buttons left to right; separators take SeparatorWidth.
  void ArrangeButtons();
  static constexpr int SeparatorWidth = 8;

 protected:
  void Paint() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TCustomImageList* FImages = nullptr;
  int FButtonWidth = 23, FButtonHeight = 22;
};

class TToolButton : public TGraphicControl {
  VU_CLASS(TToolButton)
 public:
  explicit TToolButton(TComponent* AOwner);
  void SetParent(TWinControl* AParent) override;
  TToolButtonStyle Style() const { return FStyle; }
  void SetStyle(TToolButtonStyle Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  // A check button stays down between clicks.
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  TAction* Action() const { return FActionLink.Action(); }
  void SetAction(TAction* Value) { FActionLink.SetAction(Value); }
  TToolBar* ToolBar() const;
  // A user's click: a check button toggles Down, then OnClick or the action.
  void Click() override;

 protected:
  void Paint() override;

 private:
  void ActionChanged(TAction* A);
  TToolButtonStyle FStyle = tbsButton;
  int FImageIndex = -1;
  bool FDown = false;
  TActionLink FActionLink;
};

const TTypeInfo* TypeInfoOf_TToolButtonStyle();
