/*
 * An item tree with shortcuts, main menus and popup menus, bridged to Qt widgets. Each TMenuItem
 * owns its sub-items and links back to its parent. TMenu holds an invisible root item. The first
 * TMenu created installs the application's MenuKeyHook, which routes keys to IsShortCut, and the
 * first TPopupMenu installs PopupMenuHook. FillMenuBar and Popup build Qt actions from the tree
 * and map each chosen action back to its item's Click.
 */
#include "platform/controls/Menus.h"

#include "platform/controls/Application.h"
#include "platform/controls/Control.h"
#include "platform/controls/Form.h"
#include "platform/controls/VirtualKeys.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

VU_IMPLEMENT_CLASS(TMenuItem, TComponent, b) {
  b.Str("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption);
  b.Int("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut, 0);
  b.Bool("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, 0);
  b.Bool("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, 1);
  b.Bool("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, 1);
  b.Str("Hint", &TMenuItem::Hint, &TMenuItem::SetHint);
  b.Int("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex, -1);
  b.Bool("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem, 0);
  b.Int("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex, 0);
  b.Bool("AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck, 0);
}
VU_IMPLEMENT_CLASS(TMainMenu, TComponent, b) {}
VU_IMPLEMENT_CLASS(TPopupMenu, TComponent, b) {
  b.Bool("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup, 1);
}

// The key sits in the low byte and the modifiers in the high bits; the mask drops any key code
// above 0xFF. Example: key 0x53 with Ctrl gives 0x53 | 0x4000 = 0x4053.
TShortCut ShortCut(Word Key, TShiftState Shift) {
  TShortCut s = Key & 0xFF;
  if (Shift.Contains(ssShift)) s |= scShift;
  if (Shift.Contains(ssCtrl)) s |= scCtrl;
  if (Shift.Contains(ssAlt)) s |= scAlt;
  return s;
}

// A zero key gives an empty text, whatever modifier bits are set. Keys other than F1 to F12, Del,
// Ins, Enter and Esc show as the character with their code. The prefixes always come in the order
// Shift, Ctrl, Alt, so 0x6053 becomes "Shift+Ctrl+S".
String ShortCutToText(TShortCut Value) {
  Word key = Value & 0xFF;
  if (!key) return String();
  String name;
  if (key >= VK_F1 && key <= VK_F12) name = QStringLiteral("F%1").arg(key - VK_F1 + 1);
  else if (key == VK_DELETE) name = QStringLiteral("Del");
  else if (key == VK_INSERT) name = QStringLiteral("Ins");
  else if (key == VK_RETURN) name = QStringLiteral("Enter");
  else if (key == VK_ESCAPE) name = QStringLiteral("Esc");
  else name = QString(QChar(key));
  String prefix;
  if (Value & scShift) prefix += QStringLiteral("Shift+");
  if (Value & scCtrl) prefix += QStringLiteral("Ctrl+");
  if (Value & scAlt) prefix += QStringLiteral("Alt+");
  return prefix + name;
}

// --- TMenuItem -----------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner)
    : TComponent(AOwner), FActionLink([this](TAction* A) { ActionChanged(A); }) {}

// Clear deletes the sub-items, and each child's destructor removes it from this item's list.
// Detaching from the parent afterwards leaves no freed pointer in the parent's list.
TMenuItem::~TMenuItem() {
  Clear();
  if (FParent) FParent->Remove(this);
}

// Every linked property is copied from the action, overwriting values set on the item itself.
void TMenuItem::ActionChanged(TAction* A) {
  FCaption = A->Caption();
  FHint = A->Hint();
  FImageIndex = A->ImageIndex();
  FVisible = A->Visible();
  FEnabled = A->Enabled();
  FChecked = A->Checked();
  FShortCut = A->ShortCut();
}

// Unchecking never touches other items. Checking a radio item clears only the radio siblings with
// the same GroupIndex under the same parent. It writes their fields directly, so nothing cascades.
void TMenuItem::SetChecked(bool Value) {
  FChecked = Value;
  if (!Value || !FRadioItem || !FParent) return;
  for (TMenuItem* other : FParent->FItems)
    if (other != this && other->FRadioItem && other->FGroupIndex == FGroupIndex)
      other->FChecked = false;
}

// An item with a parent is taken out of it first, even when that parent is this item. The index is
// then clamped: Insert(99) on three items appends at index 3.
void TMenuItem::Insert(int Index, TMenuItem* Item) {
  if (Item->FParent) Item->FParent->Remove(Item);
  Index = std::clamp(Index, 0, Count());
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
}

void TMenuItem::Remove(TMenuItem* Item) {
  std::erase(FItems, Item);
  Item->FParent = nullptr;
}

// Items uses at(), so a bad index throws. The freed item's destructor takes it out of this list.
void TMenuItem::Delete(int Index) { delete Items(Index); }

// Each delete shrinks FItems through the child's destructor, which is what ends this loop.
void TMenuItem::Clear() {
  while (!FItems.empty()) delete FItems.back();
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
  auto it = std::find(FItems.begin(), FItems.end(), Item);
  return it == FItems.end() ? -1 : int(it - FItems.begin());
}

// The search is depth-first in item order, and the first match wins. An invisible item hides its
// whole branch; disabled items are still found, and IsShortCut checks them.
TMenuItem* TMenuItem::FindShortCut(TShortCut Value) {
  for (TMenuItem* item : FItems) {
    if (!item->FVisible) continue;
    if (item->FShortCut == Value) return item;
    if (TMenuItem* sub = item->FindShortCut(Value)) return sub;
  }
  return nullptr;
}

// AutoCheck toggles before the handler runs, so OnClick sees the new state. OnClick takes
// precedence over the action.
void TMenuItem::Click() {
  if (!FEnabled) return;
  if (FAutoCheck) SetChecked(!FChecked);
  if (OnClick) OnClick(this);
  else FActionLink.Execute();
}

// --- TMenu --------------------------------------------------------------------------------

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr)) {
  // The window layer offers each key to the menus of the focused control:
  // its popup menus up the parent chain, then its form's menu.
  if (Application && !Application->MenuKeyHook)
    Application->MenuKeyHook = [](TControl* Control, Word Key, TShiftState Shift) {
      // The walk starts at the focused control, so an inner control's popup menu beats its
      // parents' menus and the form's main menu. The hook is installed only once and never
      // replaced.
      for (TControl* c = Control; c; c = c->Parent())
        if (auto* popup = dynamic_cast<TMenu*>(c->PopupMenu()); popup && popup->IsShortCut(Key, Shift))
          return true;
      TCustomForm* form = GetParentForm(Control);
      auto* menu = form ? dynamic_cast<TMenu*>(form->Menu()) : nullptr;
      return menu && menu->IsShortCut(Key, Shift);
    };
}
TMenu::~TMenu() = default;

bool TMenu::IsShortCut(Word Key, TShiftState Shift) {
  TShortCut s = ShortCut(Key, Shift);
  // A zero shortcut means none and is never searched. A disabled match returns false, so the key
  // goes on to other handling.
  TMenuItem* item = s ? FItems->FindShortCut(s) : nullptr;
  if (!item || !item->Enabled()) return false;
  item->Click();
  return true;
}

// --- TPopupMenu -------------------------------------------------------------------------------

std::function<TMenuItem*(TPopupMenu*, TPoint)> TPopupMenu::PopupHook;

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {
  // The window layer asks the menu layer to show a control's popup menu.
  if (Application && !Application->PopupMenuHook)
    Application->PopupMenuHook = [](TControl* Control, TComponent* Menu, TPoint At) {
      // Other menu kinds, and popups with AutoPopup off, ignore the request.
      auto* popup = dynamic_cast<TPopupMenu*>(Menu);
      if (!popup || !popup->AutoPopup()) return;
      popup->SetPopupComponent(Control);
      popup->Popup(At.X, At.Y);
    };
}

namespace {
// Invisible items are skipped, and lines become separators. Items with children become submenus,
// which are not mapped, so choosing them clicks nothing. Leaf items become actions recorded in
// Map, so a chosen action can be traced back to its item.
void AddItems(QMenu* Menu, TMenuItem* Parent, std::vector<std::pair<QAction*, TMenuItem*>>& Map) {
  for (int i = 0; i < Parent->Count(); ++i) {
    TMenuItem* item = Parent->Items(i);
    if (!item->Visible()) continue;
    if (item->IsLine()) {
      Menu->addSeparator();
      continue;
    }
    if (item->Count() > 0) {
      QMenu* sub = Menu->addMenu(item->Caption());
      sub->setEnabled(item->Enabled());
      AddItems(sub, item, Map);
      continue;
    }
    QAction* a = Menu->addAction(item->Caption());
    a->setEnabled(item->Enabled());
    a->setCheckable(item->Checked() || item->AutoCheck() || item->RadioItem());
    a->setChecked(item->Checked());
    if (item->ShortCut())
      a->setShortcut(QKeySequence(ShortCutToText(item->ShortCut())));
    Map.emplace_back(a, item);
  }
}
}  // namespace

// The bar is cleared first, so calling this again rebuilds it. Separator lines on the top level
// are skipped.
void FillMenuBar(QMenuBar* Bar, TMenu* Menu) {
  Bar->clear();
  if (!Menu) return;
  TMenuItem* root = Menu->Items();
  for (int i = 0; i < root->Count(); ++i) {
    TMenuItem* item = root->Items(i);
    if (!item->Visible() || item->IsLine()) continue;
    std::vector<std::pair<QAction*, TMenuItem*>> map;
    QAction* action;
    if (item->Count() > 0) {
      QMenu* sub = Bar->addMenu(item->Caption());
      sub->setEnabled(item->Enabled());
      AddItems(sub, item, map);
      action = sub->menuAction();
    } else {
      action = Bar->addAction(item->Caption());
      action->setEnabled(item->Enabled());
      map.emplace_back(action, item);
    }
    for (auto& [a, target] : map) {
      // The form turns menu keys into clicks itself: show the key only.
      if (!a->shortcut().isEmpty()) {
        // Example: "Save" with Ctrl+S shows as "Save", a tab, then Ctrl+S in the platform's native
        // key text.
        a->setText(a->text() + u'\t' + a->shortcut().toString(QKeySequence::NativeText));
        a->setShortcut(QKeySequence());
      }
      // The weak reference makes a trigger after the item is freed do nothing. The connection's
      // context is the bar, so the connection ends with the bar.
      TWeakRef<TMenuItem> ref(target);
      QObject::connect(a, &QAction::triggered, Bar, [ref] {
        if (TMenuItem* chosen = ref.Get()) chosen->Click();
      });
    }
  }
}

void TPopupMenu::Popup(int X, int Y) {
  // OnPopup runs before the Qt menu is built, so a handler can still change the items. QMenu::exec
  // blocks, and it returns nullptr when the menu is dismissed, which leaves chosen empty.
  if (OnPopup) OnPopup(this);
  TMenuItem* chosen = nullptr;
  if (PopupHook) {
    chosen = PopupHook(this, TPoint(X, Y));
  } else {
    QMenu menu;
    std::vector<std::pair<QAction*, TMenuItem*>> map;
    AddItems(&menu, Items(), map);
    QAction* a = menu.exec(QPoint(X, Y));
    for (auto& [action, item] : map)
      if (action == a) chosen = item;
  }
  // The item is clicked only after the menu has closed.
  if (chosen) chosen->Click();
}
