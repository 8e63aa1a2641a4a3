#pragma once
// Menus: TMenuItem (caption, shortcut, checked, visible, enabled, sub-items,
// separators, click, an action link), TMainMenu and TPopupMenu (auto-popup
// on a control's context menu, popup at a point).
//
// A popup shows as a Qt menu built from the items. Tests answer a popup
// without a window through TPopupMenu::PopupHook.

#include "platform/controls/ActnList.h"
#include "platform/controls/ControlTypes.h"

#include <memory>
#include <vector>

class TMenu;

// Shortcut values: a virtual key with these modifier bits.
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scNone = 0;
TShortCut ShortCut(Word Key, TShiftState Shift);
String ShortCutToText(TShortCut Value);

// The caption of a separator line.
inline const String cLineCaption = QStringLiteral("-");

class TMenuItem : public TComponent {
  VU_CLASS(TMenuItem)
 public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value) { FCaption = Value; }
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut Value) { FShortCut = Value; }
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value) { FImageIndex = Value; }
  // Checking a radio item unchecks the radio items of its group beside it.
  bool RadioItem() const { return FRadioItem; }
  void SetRadioItem(bool Value) { FRadioItem = Value; }
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int Value) { FGroupIndex = Value; }
  bool AutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool Value) { FAutoCheck = Value; }
  bool IsLine() const { return FCaption == cLineCaption; }

  TAction* Action() const { return FActionLink.Action(); }
  void SetAction(TAction* Value) { FActionLink.SetAction(Value); }

  // --- Sub-items (the item owns them) ----------------------------------------------
  int Count() const { return int(FItems.size()); }
  TMenuItem* Items(int Index) const { return FItems.at(size_t(Index)); }
  TMenuItem* operator[](int Index) const { return Items(Index); }
  void Add(TMenuItem* Item) { Insert(Count(), Item); }
  void Insert(int Index, TMenuItem* Item);
  // Takes the item out without freeing it.
  void Remove(TMenuItem* Item);
  void Delete(int Index);
  void Clear();
  int IndexOf(const TMenuItem* Item) const;
  TMenuItem* Parent() const { return FParent; }
  // The visible item with this shortcut in this branch; nullptr when none.
  TMenuItem* FindShortCut(TShortCut Value);

  // A user's choice of the item: auto-check, then OnClick or the action.
  virtual void Click();

  TNotifyEvent OnClick;

 private:
  void ActionChanged(TAction* A);
  String FCaption, FHint;
  TShortCut FShortCut = 0;
  bool FChecked = false, FVisible = true, FEnabled = true;
  bool FRadioItem = false, FAutoCheck = false;
  int FGroupIndex = 0, FImageIndex = -1;
  TMenuItem* FParent = nullptr;
  std::vector<TMenuItem*> FItems;
  TActionLink FActionLink;
};

class QMenuBar;

// Fills a native menu bar with a menu's visible items; choosing an entry
// clicks its item. Shortcuts are shown but left to the form's own handling
// of menu keys, so that a key does not click an item twice.
void FillMenuBar(QMenuBar* Bar, class TMenu* Menu);

class TMenu : public TComponent {
 public:
  explicit TMenu(TComponent* AOwner);
  ~TMenu() override;
  // The invisible root whose sub-items are the menu.
  TMenuItem* Items() const { return FItems.get(); }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value) { FImages = Value; }
  // Clicks the enabled item with this key's shortcut; true when one was found.
  bool IsShortCut(Word Key, TShiftState Shift);

 private:
  std::unique_ptr<TMenuItem> FItems;
  TCustomImageList* FImages = nullptr;
};

class TMainMenu : public TMenu {
  VU_CLASS(TMainMenu)
 public:
  explicit TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}
};

class TPopupMenu : public TMenu {
  VU_CLASS(TPopupMenu)
 public:
  explicit TPopupMenu(TComponent* AOwner);
  // A control's context menu (right click, the menu key) pops it up.
  bool AutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool Value) { FAutoPopup = Value; }
  // The control whose context menu popped it up last.
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* Value) { FPopupComponent = Value; }
  // Fires OnPopup, shows the menu at a screen point and clicks what the user
  // chooses.
  virtual void Popup(int X, int Y);

  TNotifyEvent OnPopup;

  // Tests: answers a popup instead of the window (the item to click or
  // nullptr). Receives the menu and the screen point.
  static std::function<TMenuItem*(TPopupMenu* Menu, TPoint At)> PopupHook;

 private:
  bool FAutoPopup = true;
  TComponent* FPopupComponent = nullptr;
};
