/*
 * Lays out and draws a toolbar whose TToolButton children sit left to right in child order, and
 * registers the streamed properties of both classes. Any change that moves buttons calls
 * ArrangeButtons on the bar: the bar's button size, a button's style, or a button joining or
 * leaving a bar. The bar holds the image list, guarded by free notification, and each button reads
 * that list from its parent when it paints. A button copies the state of a linked action through
 * ActionChanged, and a click runs either OnClick or the action.
 */
#include "platform/controls/ToolBar.h"
#include "platform/controls/StdTypes.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Edges.h"
#include "platform/graphics/ImageList.h"

// The names are listed in the enum's declaration order, so each name's position is its ordinal
// value.
const TTypeInfo* TypeInfoOf_TToolButtonStyle() {
  static const TTypeInfo* t = RegisterEnumType(
      QStringLiteral("TToolButtonStyle"),
      {"tbsButton", "tbsCheck", "tbsDropDown", "tbsSeparator", "tbsDivider"});
  return t;
}

// The defaults given here match the field initialisers, 23 by 22.
VU_IMPLEMENT_CLASS(TToolBar, TCustomControl, b) {
  b.Int("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth, 23);
  b.Int("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight, 22);
}
VU_IMPLEMENT_CLASS(TToolButton, TGraphicControl, b) {
  b.Enum("Style", TypeInfoOf_TToolButtonStyle(), &TToolButton::Style, &TToolButton::SetStyle,
         tbsButton);
  b.Int("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex, -1);
  b.Bool("Down", &TToolButton::Down, &TToolButton::SetDown, 0);
}

// --- TToolBar -------------------------------------------------------------------------

TToolBar::TToolBar(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle += csAcceptsControls;
  SetColor(clBtnFace);
  // A new bar starts 150 by 29 and is aligned to the top of its parent.
  SetBounds(0, 0, 150, 29);
  SetAlign(alTop);
}

void TToolBar::SetImages(TCustomImageList* Value) {
  // The old list stops notifying this bar and the new one starts, so Notification can clear
  // FImages when the list is freed.
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (Value) Value->FreeNotification(this);
  Invalidate();
}

void TToolBar::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages) FImages = nullptr;
}

void TToolBar::SetButtonWidth(int Value) {
  FButtonWidth = Value;
  ArrangeButtons();
}

void TToolBar::SetButtonHeight(int Value) {
  FButtonHeight = Value;
  ArrangeButtons();
}

// Only TToolButton children count; other controls on the bar are skipped.
int TToolBar::ButtonCount() const {
  int n = 0;
  for (int i = 0; i < ControlCount(); ++i) n += dynamic_cast<TToolButton*>(Controls(i)) != nullptr;
  return n;
}

// Index counts buttons only: with children button, label, button, Buttons(1) is the second button;
// an index past the last button gives nullptr.
TToolButton* TToolBar::Buttons(int Index) const {
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* b = dynamic_cast<TToolButton*>(Controls(i)); b && Index-- == 0) return b;
  return nullptr;
}

void TToolBar::ArrangeButtons() {
  int x = 0;
  for (int i = 0; i < ButtonCount(); ++i) {
    TToolButton* b = Buttons(i);
    // Hidden buttons take no space, and every button goes at y 2. Example: button, separator,
    // button with ButtonWidth 23 get x 0, 23 and 31.
    if (!b->Visible()) continue;
    bool gap = b->Style() == tbsSeparator || b->Style() == tbsDivider;
    int w = gap ? SeparatorWidth : FButtonWidth;
    b->SetBounds(x, 2, w, FButtonHeight);
    x += w;
  }
}

void TToolBar::Paint() {
  TCanvas* c = Canvas();
  FillSolid(c, ClientRect(), Color());
}

// --- TToolButton ------------------------------------------------------------------------

TToolButton::TToolButton(TComponent* AOwner)
    : TGraphicControl(AOwner), FActionLink([this](TAction* A) { ActionChanged(A); }) {
  SetBounds(0, 0, 23, 22);
}

TToolBar* TToolButton::ToolBar() const { return dynamic_cast<TToolBar*>(Parent()); }

void TToolButton::SetParent(TWinControl* AParent) {
  // The old bar is read before reparenting, so the bar that lost the button closes the gap and the
  // bar that gained it makes room.
  TToolBar* old = ToolBar();
  TGraphicControl::SetParent(AParent);
  if (old && old != AParent) old->ArrangeButtons();
  if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
}

void TToolButton::SetStyle(TToolButtonStyle Value) {
  FStyle = Value;
  // A style change can switch a button between ButtonWidth and SeparatorWidth, so the bar
  // rearranges.
  if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
  Invalidate();
}

void TToolButton::SetImageIndex(int Value) {
  FImageIndex = Value;
  Invalidate();
}

void TToolButton::SetDown(bool Value) {
  FDown = Value;
  Invalidate();
}

// Down follows the action's Checked only for tbsCheck buttons.
void TToolButton::ActionChanged(TAction* A) {
  SetCaption(A->Caption());
  SetHint(A->Hint());
  SetImageIndex(A->ImageIndex());
  SetEnabled(A->Enabled());
  SetVisible(A->Visible());
  if (FStyle == tbsCheck) SetDown(A->Checked());
}

void TToolButton::Click() {
  if (FStyle == tbsSeparator || FStyle == tbsDivider || !Enabled()) return;
  // The toggle comes before the handler, so OnClick already sees the new Down; when OnClick is
  // set, the action is not executed.
  if (FStyle == tbsCheck) SetDown(!FDown);
  if (OnClick) OnClick(this);
  else FActionLink.Execute();
}

void TToolButton::Paint() {
  TCanvas* c = Canvas();
  if (!c) return;
  TRect r = ClientRect();
  if (FStyle == tbsDivider) {
    // The divider is a 2-pixel line at the centre: a width of 8 gives x 3 to 5, inset 2 pixels top
    // and bottom.
    TRect line(r.Width() / 2 - 1, r.Top + 2, r.Width() / 2 + 1, r.Bottom - 2);
    Frame3D(c, line, clBtnShadow, clBtnHighlight, 1);
    return;
  }
  if (FStyle == tbsSeparator) return;
  if (FDown) Frame3D(c, r, clBtnShadow, clBtnHighlight, 1);
  TToolBar* bar = ToolBar();
  TCustomImageList* images = bar ? bar->Images() : nullptr;
  // Only an index inside the bar's list is drawn, centred: a 23-wide button and a 16-wide image
  // give x 3.
  if (images && FImageIndex >= 0 && FImageIndex < images->Count())
    images->Draw(c, (Width() - images->Width()) / 2, (Height() - images->Height()) / 2,
                 FImageIndex, Enabled());
}
