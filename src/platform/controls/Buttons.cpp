/*
 * Implements push buttons, check boxes and radio buttons, each hosting a native Qt button inside
 * the control's window. The registrations publish their properties with defaults for streaming.
 * CreateWindowDone makes the native button through MakeButton, copies the state in with PushState
 * and routes its clicked signal to NativeClicked. The control's own fields stay the source of
 * truth and PushState copies them out. Setting State or Checked in code runs the same Click path
 * as a user's click unless the component is loading, and a check box that follows an action
 * changes state without one.
 */
#include "platform/controls/Buttons.h"

#include "platform/controls/Form.h"
#include "platform/controls/WidgetBridge.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

const TTypeInfo* TypeInfoOf_TCheckBoxState() {
  // Registered once, on first call, and the same type info is returned after that.
  static const TTypeInfo* t = RegisterEnumType(QStringLiteral("TCheckBoxState"),
                                               {"cbUnchecked", "cbChecked", "cbGrayed"});
  return t;
}

VU_IMPLEMENT_CLASS(TButtonControl, TWinControl, b) {
  b.Str("Caption", &TButtonControl::Caption, &TButtonControl::SetCaption);
}
VU_IMPLEMENT_CLASS(TButton, TButtonControl, b) {
  b.Int("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, mrNone);
  b.Bool("Default", &TButton::Default, &TButton::SetDefault, 0);
  b.Bool("Cancel", &TButton::Cancel, &TButton::SetCancel, 0);
}
VU_IMPLEMENT_CLASS(TCheckBox, TButtonControl, b) {
  b.Bool("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked, 0);
  b.Enum("State", TypeInfoOf_TCheckBoxState(), &TCheckBox::State, &TCheckBox::SetState,
         cbUnchecked);
  b.Bool("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed, 0);
}
VU_IMPLEMENT_CLASS(TRadioButton, TButtonControl, b) {
  b.Bool("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked, 0);
}

// --- TButtonControl ------------------------------------------------------------

TButtonControl::TButtonControl(TComponent* AOwner)
    : TWinControl(AOwner), FActionLink([this](TAction* A) { ActionChanged(A); }) {
  // The native button decides what a click is.
  FControlStyle = {csSetCaption, csDoubleClicks};
  // Button controls can be reached with Tab.
  SetTabStop(true);
}

void TButtonControl::CreateWindowDone() {
  FButton = MakeButton();
  FButton->setText(Caption());
  // The native button takes no focus, so keys stay with the control's own window.
  FButton->setFocusPolicy(Qt::NoFocus);
  // The state is pushed before the click connection is made, so the initial state never looks like
  // a user's click.
  PushState();
  // The button is the connection's context, so the connection ends when the button is destroyed.
  QObject::connect(FButton, &QAbstractButton::clicked, FButton, [this] { NativeClicked(); });
  Handle()->HostNative(FButton);
}

void TButtonControl::DestroyWnd() {
  // Cleared so that SetText and PushState, which test FButton, leave the native side alone until
  // CreateWindowDone makes a new button.
  FButton = nullptr;
  TWinControl::DestroyWnd();
}

void TButtonControl::SetText(const String& Value) {
  TWinControl::SetText(Value);
  if (FButton) FButton->setText(Value);
}

void TButtonControl::Click() {
  // An assigned OnClick replaces the action; the action runs only when there is no OnClick.
  if (OnClick) OnClick(this);
  else FActionLink.Execute();
}

void TButtonControl::ActionChanged(TAction* A) {
  SetCaption(A->Caption());
  SetHint(A->Hint());
  SetEnabled(A->Enabled());
  SetVisible(A->Visible());
}

// --- TButton -----------------------------------------------------------------------

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) { SetBounds(0, 0, 75, 25); }

QAbstractButton* TButton::MakeButton() { return new QPushButton; }

void TButton::Click() {
  // The form's ModalResult is set before OnClick runs, so the handler sees it and can change it.
  if (FModalResult != mrNone)
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
  TButtonControl::Click();
}

// --- TCheckBox -----------------------------------------------------------------------

TCheckBox::TCheckBox(TComponent* AOwner) : TButtonControl(AOwner) { SetBounds(0, 0, 97, 17); }

QAbstractButton* TCheckBox::MakeButton() { return new QCheckBox; }

void TCheckBox::PushState() {
  auto* box = static_cast<QCheckBox*>(FButton);
  if (!box) return;
  // Tristate stays on while the state is grayed, so a grayed state can still be shown after
  // AllowGrayed is turned off.
  box->setTristate(FAllowGrayed || FState == cbGrayed);
  box->setCheckState(FState == cbChecked   ? Qt::Checked
                     : FState == cbGrayed ? Qt::PartiallyChecked
                                          : Qt::Unchecked);
}

void TCheckBox::SetState(TCheckBoxState Value) {
  if (FState == Value) return;
  FState = Value;
  PushState();
  // A change made in code clicks as a user's click does; an unchanged value returns above and
  // clicks nothing.
  if (!IsLoading(this)) Click();
}

void TCheckBox::SetAllowGrayed(bool Value) {
  FAllowGrayed = Value;
  PushState();
}

void TCheckBox::ActionChanged(TAction* A) {
  TButtonControl::ActionChanged(A);
  // Following the action is no click.
  FState = A->Checked() ? cbChecked : cbUnchecked;
  PushState();
}

void TCheckBox::NativeClicked() {
  // The classic cycle: unchecked, checked, grayed (when allowed), unchecked.
  switch (FState) {
    case cbUnchecked: SetState(cbChecked); break;
    case cbChecked: SetState(FAllowGrayed ? cbGrayed : cbUnchecked); break;
    case cbGrayed: SetState(cbUnchecked); break;
  }
  // Leaves the native box showing FState, whatever Qt's own toggle on the click made of it.
  PushState();
}

// --- TRadioButton ----------------------------------------------------------------------

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
  SetBounds(0, 0, 113, 17);
}

QAbstractButton* TRadioButton::MakeButton() {
  auto* b = new QRadioButton;
  // Each control has a window of its own, so the exclusion is ours.
  b->setAutoExclusive(false);
  // Without Qt's exclusion, a click on a checked button would uncheck it; NativeClicked puts the
  // check back.
  return b;
}

void TRadioButton::PushState() {
  if (FButton) FButton->setChecked(FChecked);
}

void TRadioButton::SetChecked(bool Value) {
  if (FChecked == Value) return;
  FChecked = Value;
  PushState();
  // Only checking does more: unchecking neither clears siblings nor clicks.
  if (!Value) return;
  if (TWinControl* p = Parent()) {
    for (int i = 0; i < p->ControlCount(); ++i)
      if (auto* other = dynamic_cast<TRadioButton*>(p->Controls(i)); other && other != this)
        other->SetChecked(false);
  }
  if (!IsLoading(this)) Click();
}

void TRadioButton::NativeClicked() {
  // A click on a checked radio button leaves it checked and fires nothing.
  if (FChecked) PushState();
  else SetChecked(true);
}
