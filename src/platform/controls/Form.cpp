/*
 * Implements forms: windows of their own, or plain children when given a parent, that hold a menu
 * bar, remember their active control and run the close and modal protocols. Showing a form without
 * a parent centres it according to Position and creates its handle first, then raises it and
 * focuses a control. Close and ShowModal share the CloseQuery-then-OnClose sequence. A modal form
 * is closed by setting ModalResult, which the loop in ShowModal checks between messages. caFree
 * and Release post CM_RELEASE, so the form is deleted from the message queue rather than inside
 * its own handlers.
 */
#include "platform/controls/Form.h"

#include "platform/controls/Application.h"
#include "platform/controls/Capture.h"
#include "platform/controls/Focus.h"
#include "platform/controls/Menus.h"
#include "platform/controls/MessageQueue.h"
#include "platform/controls/Screen.h"
#include "platform/controls/Timer.h"
#include "platform/controls/VirtualKeys.h"
#include "platform/controls/WidgetBridge.h"
#include "platform/core/TypInfo.h"

#include <QMenuBar>

#include <QAbstractEventDispatcher>

namespace {
const TTypeInfo* TypeInfoOf_TPosition() {
  static const TTypeInfo* t = RegisterEnumType(
      QStringLiteral("TPosition"),
      {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
       "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"});
  return t;
}
const TTypeInfo* TypeInfoOf_TFormBorderStyle() {
  static const TTypeInfo* t = RegisterEnumType(
      QStringLiteral("TFormBorderStyle"),
      {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"});
  return t;
}
}  // namespace

VU_IMPLEMENT_CLASS(TCustomForm, TCustomControl, b) {}
VU_IMPLEMENT_CLASS(TForm, TCustomForm, b) {
  b.Str("Caption", &TForm::Caption, &TForm::SetCaption);
  b.Int("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth);
  b.Int("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight);
  b.Enum("BorderStyle", TypeInfoOf_TFormBorderStyle(), &TForm::BorderStyle, &TForm::SetBorderStyle,
         bsSizeable);
  b.Enum("Position", TypeInfoOf_TPosition(), &TForm::Position, &TForm::SetPosition, poDesigned);
  b.Bool("KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview, 0);
}

// Walks to the topmost parent and returns nullptr when that one is not a form.
TCustomForm* GetParentForm(TControl* Control) {
  TControl* c = Control;
  while (c && c->Parent()) c = c->Parent();
  return dynamic_cast<TCustomForm*>(c);
}

TCustomForm::TCustomForm(TComponent* AOwner) : TCustomControl(AOwner) {
  // fsCreating lets AfterConstruction fire OnCreate once, after the derived constructors have
  // finished.
  FFormState += fsCreating;
  SetVisible(false);
  SetColor(clBtnFace);
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  SetBounds(0, 0, 320, 240);
  Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
  Destroying();
  TWeakRef<TCustomForm> self(this);
  DoDestroy();
  Screen->RemoveForm(this);
  Application->ControlDestroyed(this);
}

void TCustomForm::AfterConstruction() {
  if (!FFormState.Contains(fsCreating)) return;
  FFormState -= fsCreating;
  DoCreate();
}

void TCustomForm::CreateWnd() {
  TCustomControl::CreateWnd();
  RefreshMenuBar();
}

// Keeps a QMenuBar in step with FMenu: it is removed when there is no TMainMenu and refilled
// otherwise. Before the handle exists nothing happens, and CreateWnd calls this again.
void TCustomForm::RefreshMenuBar() {
  auto* menu = dynamic_cast<TMainMenu*>(FMenu);
  if (!HandleAllocated()) return;
  const bool had = FMenuBar != nullptr;
  if (!menu) {
    delete std::exchange(FMenuBar, nullptr);
  } else {
    if (!FMenuBar) FMenuBar = new QMenuBar(Handle());
    FillMenuBar(FMenuBar, menu);
    FMenuBar->show();
  }
  // Runs when a bar was added, kept or removed, so WMNCCalcSize recomputes the client area with or
  // without the bar's height.
  if (had || FMenuBar) FrameChanged();
  PlaceMenuBar();
}

void TCustomForm::PlaceMenuBar() {
  if (!FMenuBar) return;
  const TRect& frame = FrameMargins();
  const int height = FMenuBar->sizeHint().height();
  // Places the bar in the strip that WMNCCalcSize reserved above the client area, between the side
  // frames, with a width never below 0.
  FMenuBar->setGeometry(frame.Left, frame.Top - height, std::max(0, Width() - frame.Left - frame.Right),
                        height);
}

void TCustomForm::WMNCCalcSize(TMessage& Message) {
  TCustomControl::WMNCCalcSize(Message);
  if (FMenuBar) TWMNCCalcSize(Message).Rect().Top += FMenuBar->sizeHint().height();
}

void TCustomForm::WMSize(TMessage& Message) {
  TCustomControl::WMSize(Message);
  PlaceMenuBar();
}

void TCustomForm::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // A form placed in a control (a page in a page display) is a plain child
  // window there; any other form is a window of its own.
  if (Parent()) return;
  Params.Style &= ~WS_CHILD;
  Params.TopLevel = true;
  Params.Frameless = FBorderStyle == bsNone;
  Params.ToolWindow = FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin;
  Params.FixedSize = FBorderStyle != bsSizeable && FBorderStyle != bsSizeToolWin;
}

void TCustomForm::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // The border style is a creation parameter, so the window must be rebuilt.
  RecreateWnd();
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
  // Only a focusable control inside the form, other than the form itself, may become active;
  // nullptr clears the active control.
  if (Control && (Control == this || !ContainsControl(Control) || !Control->CanFocus()))
    throw EInvalidOperation(QStringLiteral("Cannot focus a disabled or invisible window"));
  FActiveControl = TWeakRef<TWinControl>(Control);
  if (Control && Visible()) Control->SetFocus();
}

void TCustomForm::SetMenu(TComponent* Value) {
  if (FMenu == Value) return;
  if (FMenu) FMenu->RemoveFreeNotification(this);
  FMenu = Value;
  RefreshMenuBar();
  // Lets Notification clear FMenu if the menu component is destroyed first.
  if (Value) Value->FreeNotification(this);
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FMenu) {
    FMenu = nullptr;
    RefreshMenuBar();
  }
}

void TCustomForm::SetModalResult(TModalResult Value) {
  FModalResult = Value;
  // Wake a modal loop that waits for events.
  if (Value != mrNone)
    if (auto* d = QAbstractEventDispatcher::instance()) d->wakeUp();
}

void TCustomForm::SetWindowState(TWindowState Value) {
  if (FWindowState == Value) return;
  FWindowState = Value;
  if (!HandleAllocated()) return;
  switch (Value) {
    case wsMinimized: Handle()->showMinimized(); break;
    case wsMaximized: Handle()->showMaximized(); break;
    default: Handle()->showNormal(); break;
  }
}

// Centres the form on the chosen area and keeps its size: a 1920x1080 desktop at (0,0) and a
// 320x240 form give (800,420). Other positions leave the bounds alone.
void TCustomForm::ApplyPosition() {
  TRect area;
  switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter: area = Screen->DesktopRect(); break;
    case poMainFormCenter:
      if (TCustomForm* m = Application->MainForm(); m && m != this) area = m->BoundsRect();
      else area = Screen->DesktopRect();
      break;
    case poOwnerFormCenter:
      if (auto* o = dynamic_cast<TCustomForm*>(Owner())) area = o->BoundsRect();
      else area = Screen->DesktopRect();
      break;
    default: return;
  }
  SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2,
            Width(), Height());
}

void TCustomForm::SetVisible(bool Value) {
  if (Value == Visible()) return;
  // Position is applied before the handle exists, so the window first appears in place.
  if (Value && !Parent()) {
    ApplyPosition();
    HandleNeeded();
  }
  TCustomControl::SetVisible(Value);
  if (Value && !Parent()) {
    if (HandleAllocated()) Handle()->BringToTop();
    FocusFirst();
  }
}

// When no remembered control can take focus, the first focusable control in tab order gets it.
void TCustomForm::FocusFirst() {
  TWinControl* c = ActiveControl();
  if (!c || !c->CanFocus()) c = FindNextControl(nullptr, true, true, false);
  if (c) c->SetFocus();
}

void TCustomForm::FocusControl(TWinControl* Control) {
  FActiveControl = TWeakRef<TWinControl>(Control);
  if (Visible()) {
    if (Control->HandleAllocated() || HandleAllocated()) Control->HandleNeeded();
    SetFocusedWindow(Control);
  }
}

// True only if the control still exists and actually has focus after MoveEnteredControl ran.
bool TCustomForm::SetFocusedControl(TWinControl* Control) {
  if (Control != this) FActiveControl = TWeakRef<TWinControl>(Control);
  TWeakRef<TWinControl> target(Control);
  MoveEnteredControl(Control);
  return target.Get() && GetFocusedWindow() == Control;
}

// A modal form only sets mrCancel, and ShowModal's loop runs the protocol. Otherwise CloseQuery
// and OnClose decide; on the main form any action other than caNone ends the application.
void TCustomForm::Close() {
  if (FFormState.Contains(fsModal)) {
    SetModalResult(mrCancel);
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone) return;
  if (Application->MainForm() == this) {
    Application->Terminate();
    SetVisible(false);
    return;
  }
  switch (action) {
    case caHide: SetVisible(false); break;
    case caMinimize: SetWindowState(wsMinimized); break;
    case caFree: Release(); break;
    default: break;
  }
}

void TCustomForm::Release() { PostMessage(this, CM_RELEASE); }

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

// Runs a local message loop until ModalResult is set and the close protocol agrees, or the
// application terminates. A refused close resets ModalResult to mrNone, except during termination.
// Returns mrCancel if the form is destroyed inside the loop.
TModalResult TCustomForm::ShowModal() {
  if (Visible() || !Enabled() || FFormState.Contains(fsModal))
    throw EInvalidOperation(QStringLiteral("Cannot make a visible window modal"));
  CancelMouseMode();
  FFormState += fsModal;
  FModalResult = mrNone;
  HandleNeeded();
  Handle()->setWindowModality(Qt::ApplicationModal);
  TWeakRef<TCustomForm> self(this);
  // Clears the modal state unless the form is gone; used on both the normal and the exception
  // path.
  auto finish = [&] {
    if (!self) return;
    FFormState -= fsModal;
    if (HandleAllocated()) Handle()->setWindowModality(Qt::NonModal);
  };
  TCloseAction closeAction = caHide;
  try {
    SetVisible(true);
    for (;;) {
      if (!self) return mrCancel;
      if (Application->Terminated()) FModalResult = mrCancel;
      if (FModalResult != mrNone) {
        // The close protocol may refuse; then the loop goes on.
        closeAction = caHide;
        if (CloseQuery()) {
          DoClose(closeAction);
          if (closeAction != caNone) break;
        }
        if (!Application->Terminated()) FModalResult = mrNone;
        else break;
      }
      Application->HandleMessage();
    }
    TModalResult result = FModalResult;
    SetVisible(false);
    finish();
    if (closeAction == caFree) Release();
    return result;
  } catch (...) {
    finish();
    if (self) SetVisible(false);
    throw;
  }
}

// Brackets a run of window-system moves and sizes. The first call sends WM_ENTERSIZEMOVE, and each
// call restarts a 300 ms timer. WM_EXITSIZEMOVE follows 300 ms after the last call.
void TCustomForm::WindowSystemMovedOrSized() {
  if (!FSizeMoveTimer) {
    FSizeMoveTimer = new TTimer(this);
    FSizeMoveTimer->SetEnabled(false);
    FSizeMoveTimer->SetInterval(300);
    FSizeMoveTimer->OnTimer = [this](TObject*) {
      FSizeMoveTimer->SetEnabled(false);
      if (!FInSizeMove) return;
      FInSizeMove = false;
      Perform(WM_EXITSIZEMOVE);
    };
  }
  if (!FInSizeMove) {
    FInSizeMove = true;
    Perform(WM_ENTERSIZEMOVE);
  }
  FSizeMoveTimer->SetEnabled(false);
  FSizeMoveTimer->SetEnabled(true);
}

// --- Messages ----------------------------------------------------------------------

void TCustomForm::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_DIALOGKEY: CMDialogKey(Message); return;
    case WM_CLOSE: WMClose(Message); return;
    case WM_ACTIVATE: WMActivate(Message); return;
    case WM_SHOWWINDOW: WMShowWindow(Message); return;
    case CM_RELEASE: CMRelease(Message); return;
    default: TCustomControl::Dispatch(Message);
  }
}

// Keys pressed with Alt are left alone. Tab without Ctrl moves through tab stops, and Shift moves
// backwards. Arrows move among the active control's siblings, with right and down going forward.
// Result 1 marks the key as used.
void TCustomForm::CMDialogKey(TMessage& Message) {
  if (GetKeyState(VK_MENU) < 0) return;
  switch (Word(Message.WParam)) {
    case VK_TAB:
      if (GetKeyState(VK_CONTROL) < 0) return;
      SelectNext(ActiveControl(), GetKeyState(VK_SHIFT) >= 0, true);
      Message.Result = 1;
      return;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
      TWinControl* a = ActiveControl();
      if (a && a->Parent()) {
        Word k = Word(Message.WParam);
        a->Parent()->SelectNext(a, k == VK_RIGHT || k == VK_DOWN, false);
        Message.Result = 1;
      }
      return;
    }
    default: return;
  }
}

void TCustomForm::WMClose(TMessage&) { Close(); }

void TCustomForm::WMActivate(TMessage& Message) {
  bool active = LoWord(Message.WParam) != WA_INACTIVE;
  if (active == FActive) return;
  FActive = active;
  if (active) {
    Activate();
    // On reactivation, focus goes back to the remembered active control.
    if (TWinControl* c = ActiveControl(); c && c->CanFocus() && GetFocusedWindow() != c)
      SetFocusedWindow(c);
  } else {
    Deactivate();
  }
}

void TCustomForm::WMShowWindow(TMessage& Message) {
  if (Message.WParam) DoShow();
  else DoHide();
}

// Reached only through the message that Release posts; nothing of the form may be used afterwards.
void TCustomForm::CMRelease(TMessage&) { delete this; }

void TCustomForm::Paint() {
  if (OnPaint) OnPaint(this);
}

void TCustomForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}
void TCustomForm::DoDestroy() {
  if (OnDestroy) OnDestroy(this);
}
void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}
void TCustomForm::DoHide() {
  if (OnHide) OnHide(this);
}
void TCustomForm::DoClose(TCloseAction& Action) {
  if (OnClose) OnClose(this, Action);
}
void TCustomForm::Activate() {
  if (OnActivate) OnActivate(this);
}
void TCustomForm::Deactivate() {
  if (OnDeactivate) OnDeactivate(this);
}

TForm::TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
