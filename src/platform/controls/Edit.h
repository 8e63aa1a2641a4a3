#pragma once
// TCustomEdit and TEdit: a one-line text box over a native line edit. The
// text, selection and switches live in the control and are pushed to the
// native widget, so they can be set before the window exists.

#include "platform/controls/StdTypes.h"
#include "platform/controls/WinControl.h"

class QLineEdit;

class TCustomEdit : public TWinControl {
  VU_CLASS(TCustomEdit)
 public:
  explicit TCustomEdit(TComponent* AOwner);

  void SetText(const String& Value) override;
  // Entering the control selects the whole text.
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool Value) { FAutoSelect = Value; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  // 0: no limit. The text never holds more (setting a limit cuts it).
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value);
  // bsSingle or bsNone.
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  // False gives the flat look: a plain one-pixel line instead of a sunken frame.
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value);
  // Non-zero: every character shows as this one.
  Char PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(Char Value);
  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }

  int SelStart() const;
  void SetSelStart(int Value);
  int SelLength() const;
  void SetSelLength(int Value);
  String SelText() const;
  void SetSelText(const String& Value);
  void SelectAll();
  void ClearSelection() { SetSelText(String()); }
  void Clear() { SetText(String()); }

  QLineEdit* NativeEdit() const { return FEdit; }

  TNotifyEvent OnChange;

 protected:
  virtual void Change();
  void CreateParams(TCreateParams& Params) override;
  void CreateWindowDone() override;
  void DestroyWnd() override;
  void CMEnter(TMessage& Message) override;
  void ApplyLook();

 private:
  void NativeTextChanged(const String& Value);
  bool FAutoSelect = true;
  bool FReadOnly = false;
  int FMaxLength = 0;
  TBorderStyle FBorderStyle = bsSingle;
  bool FCtl3D = true;
  Char FPasswordChar;
  bool FModified = false;
  int FSelStart = 0, FSelLength = 0;
  QLineEdit* FEdit = nullptr;
  bool FPushing = false;
};

class TEdit : public TCustomEdit {
  VU_CLASS(TEdit)
 public:
  explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
};
