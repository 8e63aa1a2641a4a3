#pragma once
// TVuFormDisplay: a panel of the pack that shows one page of a page
// container at a time, as a borderless child window. A page's form is made
// from its registered class the first time it is shown and kept (or closed
// on leaving, with CloseInactiveForms); HTML pages are shown in the
// display's one built-in HTML page form.
//
// Switching: OnChanging (may refuse), leave the old page (hide or close),
// show the new one (place it, colour, hook), OnChange, then tell the
// display's own clients (HTML views).

#include "controls/VuBackground.h"
#include "controls/VuChangeLink.h"
#include "platform/controls/Form.h"
#include "platform/controls/VuXPThemedControl.h"

class TVuFormContainer;
class TVuFormListItem;
class TVuFDHTMLForm;

VU_DECLARE_EXCEPTION(EVuFormDisplayError, Exception)

enum TVuFormDisplayPosition {
  fdpTopLeft, fdpTopCenter, fdpTopRight, fdpCenterLeft, fdpCenter, fdpCenterRight, fdpBottomLeft,
  fdpBottomCenter, fdpBottomRight, fdpClient
};
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;

using TVuFormDisplayChangingEvent = std::function<void(TObject* Sender, TCustomForm* NewForm, bool& Cancel)>;
using TVuFormDisplayMessageEvent = std::function<void(TObject* Sender, TMessage& Message)>;
using TVuFormDisplayLinkClickEvent = std::function<void(TObject* Sender, const String& HRef)>;

// The message of EVuFormDisplayError for a missing container.
inline const String SVuRequiredProperty = QStringLiteral("Required property %s is not defined");

class TVuFormDisplay : public TVuXPThemedControl {
  VU_CLASS(TVuFormDisplay)
 public:
  explicit TVuFormDisplay(TComponent* AOwner) : TVuFormDisplay(AOwner, TVuCreating()) { EndCreate(); }
  ~TVuFormDisplay() override;

  TVuFormContainer* FormContainer() const { return FFormContainer; }
  void SetFormContainer(TVuFormContainer* Value);
  int ActiveFormIndex() const { return FActiveFormIndex; }
  void SetActiveFormIndex(int Value);
  bool CloseInactiveForms() const { return FCloseInactiveForms; }
  void SetCloseInactiveForms(bool Value) { FCloseInactiveForms = Value; }
  TVuFormDisplayPosition Position() const { return FPosition; }
  void SetPosition(TVuFormDisplayPosition Value);
  TColor HTMLFormBackColor() const { return FHTMLFormBackColor; }
  void SetHTMLFormBackColor(TColor Value) { FHTMLFormBackColor = Value; }
  bool AssignColor() const { return FAssignColor; }
  void SetAssignColor(bool Value) { FAssignColor = Value; }
  bool HookWindowProc() const { return FHookWindowProc; }
  void SetHookWindowProc(bool Value) { FHookWindowProc = Value; }
  bool UseResForms() const { return FUseResForms; }
  void SetUseResForms(bool Value) { FUseResForms = Value; }
  bool SaveResources() const { return FSaveResources; }
  void SetSaveResources(bool Value) { FSaveResources = Value; }

  // --- The panel's look ------------------------------------------------------------------
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int Value);
  TPyxBackgroundType BackgroundType() const { return FBackground.Kind; }
  void SetBackgroundType(TPyxBackgroundType Value);
  TColor GradientStartColor() const { return FBackground.GradientStartColor; }
  void SetGradientStartColor(TColor Value);
  TColor GradientEndColor() const { return FBackground.GradientEndColor; }
  void SetGradientEndColor(TColor Value);
  int GradientSteps() const { return FBackground.GradientSteps; }
  void SetGradientSteps(int Value);

  // --- Pages -------------------------------------------------------------------------
  // The active item's form; nullptr with no active page.
  TCustomForm* ActiveForm() const;
  // Switches to the page holding Form; nothing when no page holds it.
  void SetActiveForm(TCustomForm* Form);
  void SelectNextForm(bool GoForward);
  // The form of the next (previous) page after CurForm's that has a form.
  TCustomForm* FindNextForm(TCustomForm* CurForm, bool GoForward) const;
  void CloseActiveForm();
  void HideActiveForm();
  // Takes the active page out of the display as a window of its own.
  void DetachForm(int AXPos, int AYPos, int AWidth, int AHeight, TBorderStyle ABorderStyle,
                  TBorderIcons ABorderIcons, bool AModal);
  // The built-in form of HTML pages, once made.
  TVuFDHTMLForm* HTMLForm() const { return FHTMLForm.Get(); }

  void RegisterChanges(TVuChangeLink* Link) { FLinks.Register(Link); }
  void UnRegisterChanges(TVuChangeLink* Link) { FLinks.UnRegister(Link); }

  // A link of an HTML page goes here.
  void HTMLLinkClicked(const String& HRef);
  void AlignControls(TControl* AControl, TRect& Rect) override;
  void AdjustClientRect(TRect& Rect) override;

  TVuFormDisplayChangingEvent OnChanging;
  TNotifyEvent OnChange;
  TVuFormDisplayMessageEvent OnMessage;
  TVuFormDisplayLinkClickEvent OnLinkClick;

 protected:
  TVuFormDisplay(TComponent* AOwner, TVuCreating);
  // Shows the active page: makes its form when needed, places and shows it.
  void ShowActiveForm();
  void Paint() override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Dispatch(TMessage& Message) override;

 private:
  void ShowActiveFormNow();
  void CheckContainer() const;
  bool IsHTMLPage(const TVuFormListItem* Item) const;
  // Raises before anything changes when the page cannot be made.
  void CheckPageCanBeMade(int Index) const;
  TCustomForm* MakeForm(TVuFormListItem* Item);
  TVuFDHTMLForm* PointHTMLForm(TVuFormListItem* Item);
  void PlaceForm(TCustomForm* Form);
  void LeaveActiveForm(bool Close);
  void HookForm(TCustomForm* Form);
  void UnhookForm();
  void ContainerChanged();
  bool Designing() const { return ComponentState().Contains(csDesigning); }
  bool Loading() const { return ComponentState().Contains(csLoading); }

  TVuFormContainer* FFormContainer = nullptr;
  int FActiveFormIndex = -1;
  bool FCloseInactiveForms = false;
  TVuFormDisplayPosition FPosition = fdpClient;
  TColor FHTMLFormBackColor = clNone;
  bool FAssignColor = false;
  bool FHookWindowProc = false;
  bool FUseResForms = false;
  bool FSaveResources = false;
  bool FShowing = false;
  int FBorderWidth = 0;
  TVuBackground FBackground;
  TWeakRef<TVuFDHTMLForm> FHTMLForm;
  TWeakRef<TCustomForm> FHooked;
  TWndMethod FHookedOldProc;
  TVuChangeLink FContainerLink;
  TVuChangeLinks FLinks;
};

const TTypeInfo* TypeInfoOf_TVuFormDisplayPosition();
