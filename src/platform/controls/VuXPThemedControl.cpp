/*
 * Decides whether and in which mode a control is themed, and ties the control to a style manager.
 * The mode comes from the parent's ThemeMode property, the global mode or the control's own
 * setting, and each setter that changes one of these calls ThemeChanged to redraw. The style
 * manager is a component pointer guarded by free notification, and every change of manager or
 * style name goes through one process-wide binder that the style manager installs. FCreating
 * counts nested construction so the default manager is bound only after the outermost public
 * constructor has finished.
 */
#include "platform/controls/VuXPThemedControl.h"

#include "platform/core/TypInfo.h"

// The names are listed in enum order, so each name's position is its ordinal.
const TTypeInfo* TypeInfoOf_TPyxThemeMode() {
  static const TTypeInfo* t =
      RegisterEnumType(QStringLiteral("TPyxThemeMode"), {"ttmNone", "ttmPlatform", "ttmNative"});
  return t;
}

VU_IMPLEMENT_CLASS(TVuXPThemedControl, TCustomControl, b) {
  // About is never written to a form, and its setter ignores the value.
  b.Str("About", &TVuXPThemedControl::About, &TVuXPThemedControl::SetAbout)
      .Stored([](const TVuXPThemedControl*) { return false; });
  b.Enum("ThemeMode", TypeInfoOf_TPyxThemeMode(), &TVuXPThemedControl::ThemeMode,
         &TVuXPThemedControl::SetThemeMode, ttmPlatform);
  // The default of 1 matches the constructor's setting of FParentThemeMode to true.
  b.Bool("ParentThemeMode", &TVuXPThemedControl::ParentThemeMode,
         &TVuXPThemedControl::SetParentThemeMode, 1);
  b.Bool("ThemeGlobalMode", &TVuXPThemedControl::ThemeGlobalMode,
         &TVuXPThemedControl::SetThemeGlobalMode, 0);
  // Read from older forms, never written.
  b.Bool("UseXPThemes", &TVuXPThemedControl::UseXPThemes, &TVuXPThemedControl::SetUseXPThemes)
      .Stored([](const TVuXPThemedControl*) { return false; });
  b.Obj("StyleManager", TComponent::StaticClassInfo(), &TVuXPThemedControl::StyleManager,
        &TVuXPThemedControl::SetStyleManager);
  b.Str("StyleName", &TVuXPThemedControl::StyleName, &TVuXPThemedControl::SetStyleName);
}

namespace {
// Set and read only through the static accessors; new controls pick it up in EndCreate.
TComponent* gDefaultManager = nullptr;
TVuXPThemedControl::TStyleBinder& Binder() {
  // A function-local static, so it exists on first use; it stays empty until SetStyleBinder.
  static TVuXPThemedControl::TStyleBinder binder;
  return binder;
}
}  // namespace

TComponent* TVuXPThemedControl::DefaultStyleManager() { return gDefaultManager; }
void TVuXPThemedControl::SetDefaultStyleManager(TComponent* Manager) { gDefaultManager = Manager; }
void TVuXPThemedControl::SetStyleBinder(TStyleBinder B) { Binder() = std::move(B); }

TVuXPThemedControl::TVuXPThemedControl(TComponent* AOwner)
    : TVuXPThemedControl(AOwner, TVuCreating()) {
  EndCreate();
}

TVuXPThemedControl::TVuXPThemedControl(TComponent* AOwner, TVuCreating)
    : TCustomControl(AOwner) {
  ++FCreating;
  FParentThemeMode = true;
  FThemeMode = ttmPlatform;
  FStyleMgrLink = std::make_unique<TVuStyleMgrChangeLink>();
}

TVuXPThemedControl::~TVuXPThemedControl() {
  Destroying();
  // Unbinding goes through the binder while the control and its change link still exist; the link
  // is freed only afterwards.
  SetStyleManager(nullptr);
  FStyleMgrLink.reset();
}

void TVuXPThemedControl::EndCreate() {
  // The count never drops below zero; only the call that brings it to zero binds, and never at
  // design time or without a default manager.
  if (FCreating > 0) --FCreating;
  if (FCreating == 0 && !ComponentState().Contains(csDesigning) && gDefaultManager)
    SetStyleManager(gDefaultManager);
}

void TVuXPThemedControl::SetStyleManager(TComponent* Value) {
  if (FStyleManager == Value) return;
  TComponent* old = FStyleManager;
  // A manager that is already being destroyed is not asked to drop the notification.
  if (old && !old->ComponentState().Contains(csDestroying)) old->RemoveFreeNotification(this);
  FStyleManager = Value;
  if (Value) Value->FreeNotification(this);
  // The binder receives both the old and the new manager, either of which may be null, so it can
  // unregister and register in one call.
  if (Binder()) Binder()(this, old, Value);
}

void TVuXPThemedControl::SetStyleName(const String& Value) {
  if (FStyleName == Value) return;
  FStyleName = Value;
  // Passing the same manager as old and new asks the binder to apply the style again without
  // changing manager.
  if (FStyleManager && Binder()) Binder()(this, FStyleManager, FStyleManager);
}

void TVuXPThemedControl::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FStyleManager) SetStyleManager(nullptr);
}

void TVuXPThemedControl::SetThemeMode(TPyxThemeMode Value) {
  if (FThemeMode == Value) return;
  FThemeMode = Value;
  ThemeChanged();
}

void TVuXPThemedControl::SetParentThemeMode(bool Value) {
  if (FParentThemeMode == Value) return;
  FParentThemeMode = Value;
  ThemeChanged();
}

void TVuXPThemedControl::SetThemeGlobalMode(bool Value) {
  if (FThemeGlobalMode == Value) return;
  FThemeGlobalMode = Value;
  ThemeChanged();
}

TPyxThemeMode TVuXPThemedControl::UseThemeMode() const {
  TPyxThemeMode asked = FThemeMode;
  TWinControl* parent = Parent();
  const TPropInfo* parentProp =
      parent ? parent->ClassInfo()->FindProp(QStringLiteral("ThemeMode")) : nullptr;
  // The parent's mode counts only if the parent publishes a readable ThemeMode of this same enum
  // type. Example: with ParentThemeMode true and a parent at ttmNative, asked is ttmNative before
  // Resolve; a parent without the property and ThemeGlobalMode set give the global mode.
  if (FParentThemeMode && parentProp && parentProp->GetOrd &&
      parentProp->PropType == TypeInfoOf_TPyxThemeMode())
    asked = TPyxThemeMode(parentProp->GetOrd(parent));
  else if (FThemeGlobalMode)
    asked = TVuThemeModes::GlobalThemeMode();
  return TVuThemeModes::Resolve(asked);
}

void TVuXPThemedControl::ThemeChanged() {
  // A themed control with a window redraws frame and client, unless it is hidden, loading or
  // reading, when it returns without drawing; an unthemed or windowless control is only
  // invalidated.
  if (IsThemed() && HandleAllocated() && !ComponentState().Contains(csDestroying)) {
    if (!Showing() || ComponentState().Contains(csLoading) ||
        ComponentState().Contains(csReading))
      return;
    FrameChanged();
    RedrawWindow(nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    return;
  }
  Invalidate();
}

void TVuXPThemedControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_THEMECHANGED:
      ThemeChanged();
      // Result 1 marks the message as handled.
      Message.Result = 1;
      return;
    case WM_STYLECHANGING:
    case WM_STYLECHANGED:
      // While the control strips its own client edge to paint its frame, the
      // style changes must not reach the frame handling.
      if (FPreventStyleChange) {
        Message.Result = 0;
        return;
      }
      break;
    case WM_SETREDRAW:
      TCustomControl::Dispatch(Message);
      // Only when redrawing is switched back on (nonzero WParam) for a visible control.
      if (Message.WParam != 0 && Visible()) {
        // Set the bars' positions to themselves so that they are redrawn.
        if (WindowStyle() & WS_HSCROLL) SetScrollPos(SB_HORZ, GetScrollPos(SB_HORZ), true);
        if (WindowStyle() & WS_VSCROLL) SetScrollPos(SB_VERT, GetScrollPos(SB_VERT), true);
      }
      return;
    default: break;
  }
  TCustomControl::Dispatch(Message);
}
