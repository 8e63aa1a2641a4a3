/*
 * Registers the display's published properties and implements its settings, painting and page
 * switching. Setting FormContainer subscribes FContainerLink and a free notification, so each
 * container change reaches ContainerChanged, which reshows the active page and then notifies the
 * display's own links. SetActiveFormIndex clamps the index and checks that the target page can be
 * made. It then lets OnChanging cancel, leaves the old page by closing or hiding it, and shows the
 * new page through ShowActiveForm. While loading or designing, the index is only stored; Loaded
 * shows the page afterwards.
 */
#include "pages/VuFormDisplay.h"

#include "controls/VuHTMLContainer.h"
#include "pages/VuFDHTMLForm.h"
#include "pages/VuFormContainer.h"
#include "platform/controls/Focus.h"
#include "platform/core/SysUtils.h"
#include "platform/core/TypInfo.h"
#include "platform/graphics/Canvas.h"

// The function-local static registers the names once, on first call; their order must follow
// TVuFormDisplayPosition, because PlaceForm derives row and column from the ordinal.
const TTypeInfo* TypeInfoOf_TVuFormDisplayPosition() {
  static const TTypeInfo* t = RegisterEnumType(
      QStringLiteral("TVuFormDisplayPosition"),
      {"fdpTopLeft", "fdpTopCenter", "fdpTopRight", "fdpCenterLeft", "fdpCenter", "fdpCenterRight",
       "fdpBottomLeft", "fdpBottomCenter", "fdpBottomRight", "fdpClient"});
  return t;
}

// Each entry binds a property name to its getter and setter; a trailing value, where given,
// matches the field's initial value in the header, e.g. ActiveFormIndex -1 and GradientSteps 16.
VU_IMPLEMENT_CLASS(TVuFormDisplay, TVuXPThemedControl, b) {
  using D = TVuFormDisplay;
  b.Obj("FormContainer", TVuFormContainer::StaticClassInfo(), &D::FormContainer, &D::SetFormContainer);
  b.Int("ActiveFormIndex", &D::ActiveFormIndex, &D::SetActiveFormIndex, -1);
  b.Bool("CloseInactiveForms", &D::CloseInactiveForms, &D::SetCloseInactiveForms, 0);
  b.Enum("Position", TypeInfoOf_TVuFormDisplayPosition(), &D::Position, &D::SetPosition, fdpClient);
  b.Ordinal("HTMLFormBackColor", TypeInfoTColor(), &D::HTMLFormBackColor, &D::SetHTMLFormBackColor,
            Int64(clNone));
  b.Bool("AssignColor", &D::AssignColor, &D::SetAssignColor, 0);
  b.Bool("HookWindowProc", &D::HookWindowProc, &D::SetHookWindowProc, 0);
  b.Bool("UseResForms", &D::UseResForms, &D::SetUseResForms, 0);
  b.Bool("SaveResources", &D::SaveResources, &D::SetSaveResources, 0);
  b.Int("BorderWidth", &D::BorderWidth, &D::SetBorderWidth, 0);
  b.Enum("BackgroundType", TypeInfoOf_TPyxBackgroundType(), &D::BackgroundType, &D::SetBackgroundType,
         bgtColorFill);
  b.Ordinal("GradientStartColor", TypeInfoTColor(), &D::GradientStartColor, &D::SetGradientStartColor);
  b.Ordinal("GradientEndColor", TypeInfoTColor(), &D::GradientEndColor, &D::SetGradientEndColor);
  b.Int("GradientSteps", &D::GradientSteps, &D::SetGradientSteps, 16);
}

TVuFormDisplay::TVuFormDisplay(TComponent* AOwner, TVuCreating C) : TVuXPThemedControl(AOwner, C) {
  FControlStyle += csAcceptsControls;
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);
  FContainerLink.Sender = this;
  // Once SetFormContainer registers this link, container changes arrive here.
  FContainerLink.OnChange = [this](TObject*) { ContainerChanged(); };
}

TVuFormDisplay::~TVuFormDisplay() {
  // The page form is unhooked while the display still exists, so it gets its old window procedure
  // back; dropping the container then unregisters the link and the free notification.
  Destroying();
  UnhookForm();
  SetFormContainer(nullptr);
}

// --- Settings -------------------------------------------------------------------------------

void TVuFormDisplay::CheckContainer() const {
  if (!FFormContainer)
    throw EVuFormDisplayError(Format(SVuRequiredProperty, {QStringLiteral("FormContainer")}));
}

void TVuFormDisplay::SetFormContainer(TVuFormContainer* Value) {
  if (FFormContainer == Value) return;
  // The old container is detached first, so it no longer calls ContainerChanged or reports its
  // removal to this display.
  if (FFormContainer) {
    FFormContainer->UnRegisterChanges(&FContainerLink);
    FFormContainer->RemoveFreeNotification(this);
  }
  FFormContainer = Value;
  if (FFormContainer) {
    FFormContainer->RegisterChanges(&FContainerLink);
    FFormContainer->FreeNotification(this);
    // ShowActiveForm does nothing while loading, designing or with index -1.
    ShowActiveForm();
  }
}

void TVuFormDisplay::Notification(TComponent* AComponent, TOperation Operation) {
  TVuXPThemedControl::Notification(AComponent, Operation);
  // Only the pointer is cleared, so ActiveForm returns nullptr and CheckContainer raises from then
  // on.
  if (Operation == opRemove && AComponent == FFormContainer) FFormContainer = nullptr;
}

void TVuFormDisplay::ContainerChanged() {
  ShowActiveForm();
  FLinks.Notify();
}

void TVuFormDisplay::Loaded() {
  TVuXPThemedControl::Loaded();
  ShowActiveForm();
}

void TVuFormDisplay::SetPosition(TVuFormDisplayPosition Value) {
  if (FPosition == Value) return;
  const TVuFormDisplayPosition Old = FPosition;
  FPosition = Value;
  TCustomForm* F = ActiveForm();
  if (!F) return;
  if (Value == fdpClient) {
    F->SetAlign(alClient);
    return;
  }
  F->SetAlign(alNone);
  // The size comes from the item's SetFormSize, which ShowActiveFormNow records each time it shows
  // the page.
  if (Old == fdpClient) {
    // The page gets back the size it had when it was first shown.
    const TVuFormListItem* Item = FFormContainer->FormList()->Items(FActiveFormIndex);
    F->SetBounds(F->Left(), F->Top(), Item->FormWidth(), Item->FormHeight());
  }
  // Realign reaches AlignControls, which calls PlaceForm for the new position.
  Realign();
}

void TVuFormDisplay::SetBorderWidth(int Value) {
  if (FBorderWidth == Value) return;
  // Negative widths are stored as 0.
  FBorderWidth = std::max(0, Value);
  Realign();
  Invalidate();
}

void TVuFormDisplay::SetBackgroundType(TPyxBackgroundType Value) {
  if (FBackground.Kind == Value) return;
  FBackground.Kind = Value;
  Invalidate();
}

void TVuFormDisplay::SetGradientStartColor(TColor Value) {
  if (FBackground.GradientStartColor == Value) return;
  FBackground.GradientStartColor = Value;
  Invalidate();
}

void TVuFormDisplay::SetGradientEndColor(TColor Value) {
  if (FBackground.GradientEndColor == Value) return;
  FBackground.GradientEndColor = Value;
  Invalidate();
}

void TVuFormDisplay::SetGradientSteps(int Value) {
  if (FBackground.GradientSteps == Value) return;
  FBackground.GradientSteps = Value;
  Invalidate();
}

void TVuFormDisplay::Paint() {
  FBackground.Color = Color();
  const TRect Client = ClientRect();
  TRect R = PaintRect();
  // An empty paint rect falls back to the whole client area.
  if (R.IsEmpty()) R = Client;
  PaintVuBackground(Canvas(), R, Client, FBackground);
}

void TVuFormDisplay::AdjustClientRect(TRect& Rect) {
  // Every side shrinks by the border width: with 4, a 185x41 rect becomes 177x33 for the page.
  InflateRect(Rect, -FBorderWidth, -FBorderWidth);
}

// --- Switching ------------------------------------------------------------------------------

TCustomForm* TVuFormDisplay::ActiveForm() const {
  if (!FFormContainer || FActiveFormIndex < 0 || FActiveFormIndex >= FFormContainer->FormList()->Count())
    return nullptr;
  return FFormContainer->FormList()->Items(FActiveFormIndex)->Form();
}

bool TVuFormDisplay::IsHTMLPage(const TVuFormListItem* Item) const {
  // An item is an HTML page only when the container checks HTML, has an HTML container, and the
  // item's HTML index is not -1.
  return FFormContainer->CheckHTMLContainer() && FFormContainer->HTMLContainer() &&
         Item->HTMLContainerIndex() != -1;
}

void TVuFormDisplay::CheckPageCanBeMade(int Index) const {
  TVuFormList* List = FFormContainer->FormList();
  // Out-of-range indices, -1 included, need no check because no form is made for them.
  if (Index < 0 || Index >= List->Count()) return;
  const TVuFormListItem* Item = List->Items(Index);
  if (Item->Form() || IsHTMLPage(Item)) return;
  const TClassInfo* Class = GetClassInfo(Item->FormClassName());  // EClassNotFound
  if (!Class->InheritsFrom(TCustomForm::StaticClassInfo()) || !Class->CanCreate())
    throw EVuFormDisplayError(
        Format(QStringLiteral("Class %s cannot be shown as a page"), {Item->FormClassName()}));
}

void TVuFormDisplay::SetActiveFormIndex(int Value) {
  const int Count = FFormContainer ? FFormContainer->FormList()->Count() : 0;
  // Out-of-range values become -1: with 3 pages, 3 or -2 give -1 and 2 stays 2; with no container,
  // every value gives -1.
  const int Clamped = (Value < -1 || Value >= Count) ? -1 : Value;
  if (Loading()) {
    // The raw value is kept; once Loaded shows the page, ShowActiveFormNow resets an index past
    // the list's end to -1.
    FActiveFormIndex = Value;
    return;
  }
  if (Designing()) {
    FActiveFormIndex = Clamped;
    return;
  }
  CheckContainer();
  // A page whose class is unknown fails here, before the shown page is left.
  if (Clamped != FActiveFormIndex) CheckPageCanBeMade(Clamped);
  if (OnChanging) {
    bool Cancel = false;
    TCustomForm* NewForm = Clamped >= 0 ? FFormContainer->FormList()->Items(Clamped)->Form() : nullptr;
    TWeakRef<TVuFormDisplay> Self(this);
    OnChanging(this, NewForm, Cancel);
    // The handler may free the display; the weak reference lets the method stop without touching
    // members, and Cancel keeps the current page.
    if (!Self || Cancel) return;
  }
  // OnChanging runs even for an unchanged index; only after it does an equal index return.
  if (Clamped == FActiveFormIndex) return;
  // Leaving sets the index to -1, which the next line overwrites.
  if (FCloseInactiveForms) CloseActiveForm();
  else HideActiveForm();
  FActiveFormIndex = Clamped;
  if (FActiveFormIndex != -1) ShowActiveForm();
}

void TVuFormDisplay::SetActiveForm(TCustomForm* Form) {
  if (!FFormContainer) return;
  const int Index = FFormContainer->FormList()->IndexOf(Form);
  if (Index >= 0) SetActiveFormIndex(Index);
}

TCustomForm* TVuFormDisplay::FindNextForm(TCustomForm* CurForm, bool GoForward) const {
  if (!FFormContainer) return nullptr;
  TVuFormList* List = FFormContainer->FormList();
  const int Start = List->IndexOf(CurForm);
  if (Start < 0) return nullptr;
  // Pages whose form is not yet made are skipped: with forms only at 0 and 3, going forward from 0
  // returns page 3's form.
  for (int i = Start + (GoForward ? 1 : -1); i >= 0 && i < List->Count(); i += GoForward ? 1 : -1)
    if (TCustomForm* F = List->Items(i)->Form()) return F;
  return nullptr;
}

void TVuFormDisplay::SelectNextForm(bool GoForward) {
  // Only pages whose form already exists are reached, and at either end of the list nothing
  // changes because there is no wrap.
  if (TCustomForm* F = FindNextForm(ActiveForm(), GoForward)) SetActiveForm(F);
}

void TVuFormDisplay::HTMLLinkClicked(const String& HRef) {
  if (OnLinkClick) OnLinkClick(this, HRef);
}
