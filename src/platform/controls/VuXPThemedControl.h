#pragma once
// TVuXPThemedControl: the windowed base of the pack's visible controls. It
// decides whether and in which theme mode a control draws, redraws it when
// that changes, and links it to a style manager.
//
// Construction bracket. The control is bound to the default style manager
// when its construction is complete, which C++ cannot observe from a base
// constructor. So every class of the family has two constructors: a
// protected one taking TVuCreating that does the class's own setting up, and
// the public one that delegates to it and calls EndCreate() last:
//
//   class TFoo : public TVuXPThemedControl {
//    public:
//     explicit TFoo(TComponent* AOwner) : TFoo(AOwner, TVuCreating()) { EndCreate(); }
//    protected:
//     TFoo(TComponent* AOwner, TVuCreating C) : TVuXPThemedControl(AOwner, C) { ... }
//   };
//
// Only the most derived public constructor runs, so EndCreate runs once,
// after every class has set itself up.

#include "platform/controls/CustomControl.h"
#include "platform/controls/ThemeModes.h"

#include <memory>

struct TVuCreating {};

// The change link through which a style manager tells its controls; the
// style manager fills in the registration.
class TVuStyleMgrChangeLink : public TObject {
 public:
  TComponent* Sender() const { return FSender; }
  void SetSender(TComponent* Value) { FSender = Value; }
  TNotifyEvent OnChange;
  void Change() {
    if (OnChange) OnChange(FSender);
  }

 private:
  TComponent* FSender = nullptr;
};

class TVuXPThemedControl : public TCustomControl {
  VU_CLASS(TVuXPThemedControl)
 public:
  explicit TVuXPThemedControl(TComponent* AOwner);
  ~TVuXPThemedControl() override;

  TPyxThemeMode ThemeMode() const { return FThemeMode; }
  void SetThemeMode(TPyxThemeMode Value);
  bool ParentThemeMode() const { return FParentThemeMode; }
  void SetParentThemeMode(bool Value);
  bool ThemeGlobalMode() const { return FThemeGlobalMode; }
  void SetThemeGlobalMode(bool Value);
  // Older forms store this instead of ThemeMode.
  bool UseXPThemes() const { return FThemeMode == ttmPlatform; }
  void SetUseXPThemes(bool Value) { SetThemeMode(Value ? ttmPlatform : ttmNone); }
  TPyxThemeMode UseThemeMode() const;
  bool IsThemed() const { return UseThemeMode() != ttmNone; }

  TComponent* StyleManager() const { return FStyleManager; }
  void SetStyleManager(TComponent* Value);
  const String& StyleName() const { return FStyleName; }
  void SetStyleName(const String& Value);
  TVuStyleMgrChangeLink* StyleMgrLink() const { return FStyleMgrLink.get(); }
  const String& About() const { return FAbout; }
  void SetAbout(const String&) {}

  bool PreventStyleChange() const { return FPreventStyleChange; }
  void SetPreventStyleChange(bool Value) { FPreventStyleChange = Value; }
  // Nesting depth of construction (0 once constructed).
  int Creating() const { return FCreating; }

  // The process-wide default style manager that new controls are bound to;
  // the style manager sets it when it starts.
  static TComponent* DefaultStyleManager();
  static void SetDefaultStyleManager(TComponent* Manager);
  // How a control is bound to a manager; the style manager installs the
  // registration of the change link and the application of the style.
  using TStyleBinder = std::function<void(TVuXPThemedControl* Control, TComponent* OldManager,
                                          TComponent* NewManager)>;
  static void SetStyleBinder(TStyleBinder Binder);

 protected:
  TVuXPThemedControl(TComponent* AOwner, TVuCreating);
  // The last step of every public constructor of the family.
  void EndCreate();
  // Redraws the control for a new theme state.
  virtual void ThemeChanged();
  void Dispatch(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  String FAbout;
  std::unique_ptr<TVuStyleMgrChangeLink> FStyleMgrLink;
  TComponent* FStyleManager = nullptr;
  String FStyleName;
  int FCreating = 0;
  bool FThemeGlobalMode = false;
  bool FParentThemeMode = true;
  TPyxThemeMode FThemeMode = ttmPlatform;
  bool FPreventStyleChange = false;
};

const TTypeInfo* TypeInfoOf_TPyxThemeMode();
