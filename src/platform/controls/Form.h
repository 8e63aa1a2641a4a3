#pragma once
// TCustomForm and TForm: top-level windows with a caption, a border style, a
// position rule, modal showing, the close protocol, the active control and
// the dialog keys (Tab and the arrows move the focus). A form paints like a
// custom control (its canvas, OnPaint, its graphic controls). A form with a
// parent is a child window of that parent (pages shown inside a display).
//
// GetParentForm gives the top-level form, so Tab moves through embedded
// forms as through any other container.

#include "platform/controls/CustomControl.h"

class TTimer;

enum TPosition {
  poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
  poMainFormCenter, poOwnerFormCenter
};
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormStateFlag { fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild, fsActivated };
using TFormState = TSet<TFormStateFlag>;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TCustomForm : public TCustomControl {
  VU_CLASS(TCustomForm)
 public:
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;

  // C++ cannot run code after the most derived constructor: whoever creates
  // a form calls this last (Application->CreateForm does); it fires OnCreate.
  virtual void AfterConstruction();

  TWinControl* ActiveControl() const { return FActiveControl.Get(); }
  void SetActiveControl(TWinControl* Control);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool Value) { FKeyPreview = Value; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value);
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState Value);
  TFormState FormState() const { return FFormState; }
  // Menu slot: the main menu component, held by reference.
  TComponent* Menu() const { return FMenu; }
  void SetMenu(TComponent* Value);
  bool Active() const { return FActive; }

  void SetVisible(bool Value) override;
  void Close();
  // Frees the form after the message that is running now.
  void Release();
  // Shows the form modally and returns its modal result.
  virtual TModalResult ShowModal();
  virtual bool CloseQuery();
  void FocusControl(TWinControl* Control);
  // Records the focused control and sends the exit and enter notices; false
  // when a handler moved the focus elsewhere meanwhile.
  bool SetFocusedControl(TWinControl* Control);

  TNotifyEvent OnCreate, OnDestroy, OnShow, OnHide, OnActivate, OnDeactivate, OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

 protected:
  friend class TWinControl;
  friend class TVuWidget;
  void Paint() override;
  virtual void DoCreate();
  virtual void DoDestroy();
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& Action);
  virtual void Activate();
  virtual void Deactivate();
  void CreateParams(TCreateParams& Params) override;
  void Dispatch(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  virtual void CMDialogKey(TMessage& Message);
  virtual void WMClose(TMessage& Message);
  virtual void WMActivate(TMessage& Message);
  virtual void WMShowWindow(TMessage& Message);
  virtual void CMRelease(TMessage& Message);
  // The window system moves or sizes the window: the first change starts an
  // interactive move-or-size (WM_ENTERSIZEMOVE); a quiet moment ends it
  // (WM_EXITSIZEMOVE).
  void WindowSystemMovedOrSized();
  // A main menu is shown as a bar above the client area, inside the frame.
  void CreateWnd() override;
  void WMNCCalcSize(TMessage& Message) override;
  void WMSize(TMessage& Message) override;

 public:
  // Builds the menu bar again from the main menu's items (after changing them).
  void RefreshMenuBar();
  // The native bar showing the main menu; nullptr without one or a window.
  class QMenuBar* MenuBar() const { return FMenuBar; }

 private:
  void PlaceMenuBar();
  class QMenuBar* FMenuBar = nullptr;
  void ApplyPosition();
  void FocusFirst();

  TWeakRef<TWinControl> FActiveControl;
  TBorderStyle FBorderStyle = bsSizeable;
  TPosition FPosition = poDesigned;
  bool FKeyPreview = false;
  TModalResult FModalResult = mrNone;
  TWindowState FWindowState = wsNormal;
  TFormState FFormState;
  TComponent* FMenu = nullptr;
  bool FActive = false;
  bool FInSizeMove = false;
  TTimer* FSizeMoveTimer = nullptr;
};

class TForm : public TCustomForm {
  VU_CLASS(TForm)
 public:
  explicit TForm(TComponent* AOwner);
};

// The form a control sits on; nullptr when it is on none.
TCustomForm* GetParentForm(TControl* Control);
