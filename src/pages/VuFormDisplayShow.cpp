// Showing, placing, leaving and detaching the page form of a display.

#include "pages/VuFormDisplay.h"

#include "controls/VuHTMLContainer.h"
#include "pages/VuFDHTMLForm.h"
#include "pages/VuFormContainer.h"
#include "platform/controls/Application.h"
#include "platform/controls/Focus.h"
#include "platform/core/SysUtils.h"
#include "platform/core/TypInfo.h"

TVuFDHTMLForm* TVuFormDisplay::PointHTMLForm(TVuFormListItem* Item) {
  TVuFDHTMLForm* F = FHTMLForm.Get();
  if (!F) {
    F = new TVuFDHTMLForm(this);
    FHTMLForm = TWeakRef<TVuFDHTMLForm>(F);
    F->AfterConstruction();
  }
  F->ShowItem(FFormContainer->HTMLContainer(), Item->HTMLContainerIndex(), this);
  try {
    F->SetName(Item->FormName());
  } catch (const EComponentError&) {
    // A page name that is no component name leaves the form's name alone:
    // pages are found by their item, never by the form's name.
  }
  return F;
}

TCustomForm* TVuFormDisplay::MakeForm(TVuFormListItem* Item) {
  if (IsHTMLPage(Item)) {
    TVuFDHTMLForm* F = PointHTMLForm(Item);
    Item->RecordForm(F, F->ClassInfo());
    if (FHTMLFormBackColor != clNone) F->SetColor(FHTMLFormBackColor);
    return F;
  }
  // Pages are made by the application from the class registered under the
  // item's class name.
  const TClassInfo* Class = GetClassInfo(Item->FormClassName());
  TObject* Made = Class->Create(Application);
  auto* F = dynamic_cast<TCustomForm*>(Made);
  if (!F) {
    delete Made;
    throw EVuFormDisplayError(
        Format(QStringLiteral("Class %s cannot be shown as a page"), {Item->FormClassName()}));
  }
  Item->RecordForm(F, Class);
  F->AfterConstruction();
  return F;
}

void TVuFormDisplay::ShowActiveForm() {
  if (Designing() || Loading() || FActiveFormIndex == -1 || FShowing) return;
  // A page whose creation changes the container is not shown twice over.
  // (Handlers may free the display, so the flag is put back by hand.)
  TWeakRef<TVuFormDisplay> Self(this);
  FShowing = true;
  try {
    ShowActiveFormNow();
  } catch (...) {
    if (Self) FShowing = false;
    throw;
  }
  if (Self) FShowing = false;
}

void TVuFormDisplay::ShowActiveFormNow() {
  CheckContainer();
  TVuFormList* List = FFormContainer->FormList();
  if (FActiveFormIndex >= List->Count()) {
    FActiveFormIndex = -1;
    return;
  }
  TVuFormListItem* Item = List->Items(FActiveFormIndex);
  TCustomForm* F = Item->Form();
  if (!F) {
    try {
      F = MakeForm(Item);
    } catch (...) {
      FActiveFormIndex = -1;
      throw;
    }
  } else if (IsHTMLPage(Item)) {
    PointHTMLForm(Item);
  }
  Item->SetFormSize(F->Width(), F->Height());
  TWeakRef<TCustomForm> Form(F);
  TWeakRef<TVuFormDisplay> Self(this);
  std::exception_ptr Failure;
  try {
    F->SetVisible(false);
    F->SetBorderStyle(bsNone);
    F->SetPosition(poDefault);
    F->SetTabStop(false);
    F->SetParent(this);
    if (FPosition == fdpClient) {
      if (FUseResForms) {
        F->SetAlign(alNone);
        TRect R = ClientRect();
        AdjustClientRect(R);
        F->SetBoundsRect(R);
      } else {
        F->SetAlign(alClient);
      }
    } else {
      F->SetAlign(alNone);
      PlaceForm(F);
    }
    if (FAssignColor) F->SetColor(Color());
    if (FHookWindowProc) HookForm(F);
    F->BringToFront();
  } catch (...) {
    Failure = std::current_exception();
  }
  // The page shows and the change is reported even when setting it up failed.
  if (Form) {
    F->SetVisible(true);
    if (F->OnActivate) F->OnActivate(F);
  }
  if (Self && OnChange) OnChange(this);
  if (Self) FLinks.Notify();
  if (Failure) std::rethrow_exception(Failure);
}

void TVuFormDisplay::PlaceForm(TCustomForm* Form) {
  if (FPosition == fdpClient) return;
  TRect Area = ClientRect();
  AdjustClientRect(Area);
  const int W = Area.Width(), H = Area.Height();
  const int w = Form->ClientWidth(), h = Form->ClientHeight();
  const int Row = int(FPosition) / 3, Column = int(FPosition) % 3;
  const int Top = Row == 0 ? 0 : Row == 1 ? (H - h) / 2 : H - h;
  const int Left = Column == 0 ? 0 : Column == 1 ? (W - w) / 2 : W - w;
  Form->SetBounds(Area.Left + Left, Area.Top + Top, w, h);
}

void TVuFormDisplay::AlignControls(TControl* AControl, TRect& Rect) {
  TVuXPThemedControl::AlignControls(AControl, Rect);
  if (Designing() || FPosition == fdpClient) return;
  if (TCustomForm* F = ActiveForm(); F && F->Parent() == this) PlaceForm(F);
}

// --- Leaving ---------------------------------------------------------------------------------

void TVuFormDisplay::HookForm(TCustomForm* Form) {
  UnhookForm();
  FHooked = TWeakRef<TCustomForm>(Form);
  FHookedOldProc = Form->WindowProc();
  TWeakRef<TVuFormDisplay> Self(this);
  TWndMethod Old = FHookedOldProc;
  Form->SetWindowProc(TWndMethod([Self, Form, Old](TMessage& Message) {
    TWeakRef<TCustomForm> Alive(Form);
    if (TVuFormDisplay* D = Self.Get()) {
      if (D->OnMessage) D->OnMessage(D, Message);
      // Clicking into the page or focusing it makes the page the focused form.
      if (Alive && (Message.Msg == WM_SETFOCUS || Message.Msg == WM_LBUTTONDOWN) && Form->CanFocus() &&
          GetFocusedWindow() != Form && !Form->ContainsControl(GetFocusedWindow()))
        Form->SetFocus();
    }
    if (Alive) Old(Message);
  }));
}

void TVuFormDisplay::UnhookForm() {
  if (TCustomForm* F = FHooked.Get()) F->SetWindowProc(FHookedOldProc);
  FHooked = TWeakRef<TCustomForm>();
  FHookedOldProc = TWndMethod();
}

void TVuFormDisplay::LeaveActiveForm(bool Close) {
  if (FActiveFormIndex == -1) return;
  TWeakRef<TCustomForm> Form(ActiveForm());
  TWeakRef<TVuFormDisplay> Self(this);
  if (TCustomForm* F = Form.Get()) {
    if (F->OnDeactivate) F->OnDeactivate(F);
    if (!Self) return;
    if (FHooked.Get() == F) UnhookForm();
    if (Form) {
      if (Close) F->Close();
      // OnHide comes with the hiding itself (once), also when the page's
      // close only asked to be freed later or refused: a page the display
      // has left is never left showing.
      if (Form && F->Visible()) {
        F->SetAlign(alNone);
        F->SetVisible(false);
      }
      if (Form && !Close && FSaveResources) F->DestroyHandle();
    }
  }
  if (Self) FActiveFormIndex = -1;
}

void TVuFormDisplay::HideActiveForm() { LeaveActiveForm(false); }
void TVuFormDisplay::CloseActiveForm() { LeaveActiveForm(true); }

void TVuFormDisplay::DetachForm(int AXPos, int AYPos, int AWidth, int AHeight, TBorderStyle ABorderStyle,
                                TBorderIcons ABorderIcons, bool AModal) {
  TCustomForm* F = ActiveForm();
  if (!F) return;
  if (FHooked.Get() == F) UnhookForm();
  F->SetAlign(alNone);
  FActiveFormIndex = -1;
  // The topmost window the display sits in.
  TWinControl* Top = this;
  while (Top->Parent()) Top = Top->Parent();
  const TRect TopRect = Top->BoundsRect();
  F->SetVisible(false);
  F->SetParent(nullptr);
  const int W = AWidth ? AWidth : F->Width(), H = AHeight ? AHeight : F->Height();
  int X = AXPos, Y = AYPos;
  if (AXPos == 0 && AYPos == 0) {
    if (W < TopRect.Width() && H < TopRect.Height()) {
      X = TopRect.Left + (TopRect.Width() - W) / 2;
      Y = TopRect.Top + (TopRect.Height() - H) / 2;
    } else {
      X = TopRect.Left + 20;
      Y = TopRect.Top + 20;
    }
  }
  F->SetPosition(poDesigned);
  F->SetBounds(X, Y, W, H);
  F->SetBorderStyle(ABorderStyle);
  (void)ABorderIcons;  // the platform's windows carry no separate border icons
  if (AModal) F->ShowModal();
  else F->Show();
}

// --- Focus ------------------------------------------------------------------------------------

void TVuFormDisplay::Dispatch(TMessage& Message) {
  TVuXPThemedControl::Dispatch(Message);
  if (Message.Msg != WM_SETFOCUS || !TabStop()) return;
  if (TCustomForm* F = ActiveForm(); F && F->ActiveControl() && F->CanFocus()) F->SetFocus();
}
