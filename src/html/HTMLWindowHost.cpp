/*
 * Puts controls of registered classes into the window of the renderer's control: they are made
 * hidden and parented, then sized, moved, shown and focused as the renderer asks. The control is
 * held weakly, so once it is freed no controls are made.
 */
#include "html/HTMLWindowHost.h"

std::unique_ptr<TObject> THTMLWindowHost::CreateControl(const TClassInfo* Class) {
  TControl* Owner = FControl.Get();
  if (!Owner) return nullptr;
  TWinControl* Parent = dynamic_cast<TWinControl*>(Owner);
  // The owner is the parent only if it is a windowed control that accepts children; otherwise its
  // parent is used.
  if (!Parent || !Owner->ControlStyle().Contains(csAcceptsControls)) Parent = Owner->Parent();
  if (!Parent) return nullptr;
  std::unique_ptr<TObject> Made(Class->Create(nullptr));
  auto* C = dynamic_cast<TControl*>(Made.get());
  // A registered class that is no control cannot be placed in a text.
  if (!C) return nullptr;
  // New controls stay hidden at 0,0 until the first draw places them.
  C->SetVisible(false);
  C->SetBounds(0, 0, C->Width(), C->Height());
  C->SetParent(Parent);
  return Made;
}

TSize THTMLWindowHost::ControlSize(TObject* Control) {
  auto* C = static_cast<TControl*>(Control);
  return {C->Width(), C->Height()};
}

void THTMLWindowHost::SetControlSize(TObject* Control, int Width, int Height) {
  auto* C = static_cast<TControl*>(Control);
  C->SetBounds(C->Left(), C->Top(), Width, Height);
}

void THTMLWindowHost::SetControlPosition(TObject* Control, int X, int Y) {
  auto* C = static_cast<TControl*>(Control);
  // Placement runs on every draw, so an unchanged position skips SetBounds.
  if (C->Left() != X || C->Top() != Y) C->SetBounds(X, Y, C->Width(), C->Height());
}

void THTMLWindowHost::SetControlVisible(TObject* Control, bool Visible) {
  static_cast<TControl*>(Control)->SetVisible(Visible);
}

void THTMLWindowHost::FocusControl(TObject* Control) {
  // Only windowed controls that can take focus receive it.
  auto* W = dynamic_cast<TWinControl*>(static_cast<TControl*>(Control));
  if (W && W->CanFocus()) W->SetFocus();
}
