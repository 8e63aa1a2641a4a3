#pragma once
// Push buttons, check boxes and radio buttons over native Qt buttons. The
// native button clicks only when the press and release reached it through
// the control's messages, so hooks can stop a click; its click becomes the
// control's Click.
//
// Setting Checked or State in code fires OnClick, as a user's click does,
// except while the component is loading.

#include "platform/controls/ActnList.h"
#include "platform/controls/StdTypes.h"
#include "platform/controls/WinControl.h"

class QAbstractButton;

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TButtonControl : public TWinControl {
  VU_CLASS(TButtonControl)
 public:
  explicit TButtonControl(TComponent* AOwner);
  void SetText(const String& Value) override;
  QAbstractButton* NativeButton() const { return FButton; }
  // The user's click (a press and release of the native button, or Space):
  // OnClick when assigned, else the linked action.
  void Click() override;
  // The action's caption, hint, enabled and visible state (and a check
  // box's checked state) follow the action.
  TAction* Action() const { return FActionLink.Action(); }
  void SetAction(TAction* Value) { FActionLink.SetAction(Value); }

 protected:
  virtual void ActionChanged(TAction* A);
  virtual QAbstractButton* MakeButton() = 0;
  // Pushes the state of the control to the native button.
  virtual void PushState() {}
  // The native button changed by the user's click.
  virtual void NativeClicked() { Click(); }
  void CreateWindowDone() override;
  void DestroyWnd() override;
  QAbstractButton* FButton = nullptr;
  TActionLink FActionLink;
};

class TButton : public TButtonControl {
  VU_CLASS(TButton)
 public:
  explicit TButton(TComponent* AOwner);
  // A click sets the parent form's ModalResult to this (mrNone: nothing).
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  // Enter (Default) or Escape (Cancel) anywhere on the form clicks it.
  bool Default() const { return FDefault; }
  void SetDefault(bool Value) { FDefault = Value; }
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  void Click() override;

 protected:
  QAbstractButton* MakeButton() override;

 private:
  TModalResult FModalResult = mrNone;
  bool FDefault = false, FCancel = false;
};

class TCheckBox : public TButtonControl {
  VU_CLASS(TCheckBox)
 public:
  explicit TCheckBox(TComponent* AOwner);
  bool Checked() const { return FState == cbChecked; }
  void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState Value);
  // The user's clicks go through the grayed state too.
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value);

 protected:
  QAbstractButton* MakeButton() override;
  void PushState() override;
  void NativeClicked() override;
  void ActionChanged(TAction* A) override;

 private:
  TCheckBoxState FState = cbUnchecked;
  bool FAllowGrayed = false;
};

// Checking a radio button unchecks the radio buttons beside it (same parent).
class TRadioButton : public TButtonControl {
  VU_CLASS(TRadioButton)
 public:
  explicit TRadioButton(TComponent* AOwner);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);

 protected:
  QAbstractButton* MakeButton() override;
  void PushState() override;
  void NativeClicked() override;

 private:
  bool FChecked = false;
};

const TTypeInfo* TypeInfoOf_TCheckBoxState();
