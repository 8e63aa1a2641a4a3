/*
 * Implements combo boxes over a native Qt combo box. The control owns the items, the item index
 * and the text, and PushItems and PushIndex copy them into the native box with the FPushing
 * counter raised so that its signals are not taken for the user's choice. A user's pick in the
 * list, or Enter while it is open, goes through UserChose, which fires Change, Select and Click in
 * that order. QVuComboBox reports the list opening and closing through NativePopupShown, which
 * alone sets FDroppedDown.
 */
#include "platform/controls/ComboBox.h"

#include "platform/controls/VirtualKeys.h"
#include "platform/controls/WidgetBridge.h"
#include "platform/core/Strings.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

// The native combo box tells its control when its list opens and closes,
// whoever opened it (the arrow button, Alt+Down, code).
class QVuComboBox : public QComboBox {
 public:
  explicit QVuComboBox(TCustomComboBox* Owner) : FOwner(Owner) {}
  void showPopup() override {
    QComboBox::showPopup();
    // The base call comes first, so the control hears of the list only once it is open.
    FOwner->NativePopupShown(true);
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    FOwner->NativePopupShown(false);
  }

 private:
  TCustomComboBox* FOwner;
};

const TTypeInfo* TypeInfoOf_TComboBoxStyle() {
  static const TTypeInfo* t = RegisterEnumType(
      QStringLiteral("TComboBoxStyle"),
      {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"});
  return t;
}

VU_IMPLEMENT_CLASS(TCustomComboBox, TWinControl, b) {
  b.Enum("Style", TypeInfoOf_TComboBoxStyle(), &TCustomComboBox::Style,
         &TCustomComboBox::SetStyle, csDropDown);
  b.Str("Text", &TCustomComboBox::Text, &TCustomComboBox::SetText);
  b.Int("ItemIndex", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex, -1);
  b.Int("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount, 8);
}
VU_IMPLEMENT_CLASS(TComboBox, TCustomComboBox, b) {}

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TWinControl(AOwner), FItems(std::make_unique<TStringList>()) {
  // Each change of the item list resets an out-of-range index and refills the native box.
  FItems->OnChange = [this](TObject*) { ItemsChanged(); };
  SetTabStop(true);
  SetBounds(0, 0, 145, 21);
}

TCustomComboBox::~TCustomComboBox() {
  // Cleared first so that changes to the items during destruction do not call back into this
  // object.
  FItems->OnChange = nullptr;
  // The native combo box reports its list closing to this object: it goes
  // while this object is still whole.
  DestroyHandle();
}

TStrings* TCustomComboBox::Items() const { return FItems.get(); }
void TCustomComboBox::SetItems(TStrings* Value) { FItems->Assign(Value); }
QComboBox* TCustomComboBox::NativeCombo() const { return FCombo; }
QLineEdit* TCustomComboBox::EditField() const { return FCombo ? FCombo->lineEdit() : nullptr; }

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  // Whether the box can be edited is fixed when the window is made, so a new style needs a new
  // window.
  if (HandleAllocated()) RecreateWnd();
}

void TCustomComboBox::SetDropDownCount(int Value) {
  // At least one row is shown: 0 or a negative count becomes 1.
  FDropDownCount = std::max(1, Value);
  if (FCombo) FCombo->setMaxVisibleItems(FDropDownCount);
}

void TCustomComboBox::ItemsChanged() {
  // Only the range is checked: with 5 items and index 4, deleting two leaves 3 items, so the index
  // becomes -1; an index still in range keeps its number even if the items moved.
  if (FItemIndex >= FItems->Count()) FItemIndex = -1;
  PushItems();
  if (FStyle == csDropDownList)
    TWinControl::SetText(FItemIndex >= 0 ? FItems->Get(FItemIndex) : String());
}

void TCustomComboBox::PushItems() {
  if (!FCombo) return;
  // A counter rather than a flag, because PushIndex raises it again inside.
  ++FPushing;
  // Clearing and refilling emit currentIndexChanged, which the raised counter keeps from counting
  // as a choice.
  FCombo->clear();
  for (int i = 0; i < FItems->Count(); ++i) FCombo->addItem(FItems->Get(i));
  --FPushing;
  PushIndex();
}

void TCustomComboBox::PushIndex() {
  if (!FCombo) return;
  ++FPushing;
  FCombo->setCurrentIndex(FItemIndex);
  // The edit field is set to the control's text, which may differ from the item that
  // setCurrentIndex put there.
  if (FCombo->lineEdit()) FCombo->lineEdit()->setText(Text());
  --FPushing;
}

void TCustomComboBox::SetItemIndex(int Value) {
  // An index out of range becomes -1, e.g. 7 with 3 items.
  if (Value < -1 || Value >= FItems->Count()) Value = -1;
  FItemIndex = Value;
  // Index -1 in an editable style keeps the typed text; in a list-only style it clears it.
  if (Value >= 0 || FStyle == csDropDownList)
    TWinControl::SetText(Value >= 0 ? FItems->Get(Value) : String());
  PushIndex();
}

void TCustomComboBox::SetText(const String& Value) {
  // IndexOf gives -1 for text that matches no item, so in a list-only style such text clears the
  // selection.
  int i = FItems->IndexOf(Value);
  if (FStyle == csDropDownList) {
    // Only an item's text can be shown.
    SetItemIndex(i);
    return;
  }
  TWinControl::SetText(Value);
  FItemIndex = i;
  PushIndex();
}

void TCustomComboBox::CreateWindowDone() {
  FCombo = new QVuComboBox(this);
  FCombo->setEditable(FStyle != csDropDownList);
  // NoInsert keeps Enter from adding typed text to the native list, which would then differ from
  // FItems.
  FCombo->setInsertPolicy(QComboBox::NoInsert);
  FCombo->setMaxVisibleItems(FDropDownCount);
  FCombo->setFocusPolicy(Qt::NoFocus);
  PushItems();
  QObject::connect(FCombo, &QComboBox::currentIndexChanged, FCombo, [this](int i) {
    // The check drops the -1 sent when the box empties, along with anything emitted while pushing.
    if (!FPushing && i >= 0) UserChose(i);
  });
  Handle()->HostNative(FCombo);
  if (QLineEdit* e = FCombo->lineEdit()) {
    Handle()->HostNativeInput(e);
    // textEdited comes only from typing, not from setText, so pushing text fires no Change.
    QObject::connect(e, &QLineEdit::textEdited, e, [this](const QString& s) {
      TWinControl::SetText(s);
      FItemIndex = FItems->IndexOf(s);
      Change();
    });
  }
}

void TCustomComboBox::DestroyWnd() {
  // The popup goes with the window, so the dropped-down flag is reset here.
  FDroppedDown = false;
  FCombo = nullptr;
  TWinControl::DestroyWnd();
}

void TCustomComboBox::UserChose(int Index) {
  FItemIndex = Index;
  TWinControl::SetText(FItems->Get(Index));
  // Change, Select and Click follow in that order, after the native box shows the chosen item.
  PushIndex();
  Change();
  Select();
  Click();
}

void TCustomComboBox::SetDroppedDown(bool Value) {
  if (Value == FDroppedDown) return;
  // The handle is made first so FCombo exists; FDroppedDown changes only when the native box
  // reports the list open or closed.
  HandleNeeded();
  if (Value) FCombo->showPopup();
  else CloseUp(false);
}

void TCustomComboBox::SetItemHighlighted(int Value) {
  if (!FDroppedDown || FItems->Count() == 0) return;
  // The highlight stays inside the list: Up from row 0 stays at 0, and Down from -1 goes to 0.
  FHighlighted = std::clamp(Value, 0, FItems->Count() - 1);
  if (FCombo) FCombo->view()->setCurrentIndex(FCombo->model()->index(FHighlighted, 0));
}

void TCustomComboBox::CloseUp(bool Accept) {
  if (!FDroppedDown) return;
  // A cancel chooses nothing; an accept takes the highlighted row.
  int chosen = Accept ? FHighlighted : -1;
  // Hiding first: the choice's handlers see the list closed.
  ++FPushing;
  FCombo->hidePopup();
  --FPushing;
  // Accepting the item already chosen fires no events.
  if (chosen >= 0 && chosen != FItemIndex) UserChose(chosen);
}

void TCustomComboBox::NativePopupShown(bool Shown) {
  // Repeated reports of the same state are ignored, so DropDown and OnCloseUp fire once each.
  if (Shown == FDroppedDown) return;
  FDroppedDown = Shown;
  if (Shown) {
    // The highlight starts on the current item and is cleared when the list closes.
    FHighlighted = FItemIndex;
    DropDown();
  } else {
    FHighlighted = -1;
    if (OnCloseUp) OnCloseUp(this);
  }
}

void TCustomComboBox::KeyDown(Word& Key, TShiftState Shift) {
  // The base call runs first, so a key handler that sets Key to 0 matches no case below and keeps
  // the list as it is.
  TWinControl::KeyDown(Key, Shift);
  if (!FDroppedDown) return;
  // The open list's keys, handled here so that they pass the control's
  // messages like every other key.
  switch (Key) {
    case VK_RETURN: CloseUp(true); Key = 0; break;
    case VK_ESCAPE: CloseUp(false); Key = 0; break;
    case VK_UP: SetItemHighlighted(FHighlighted - 1); Key = 0; break;
    case VK_DOWN: SetItemHighlighted(FHighlighted + 1); Key = 0; break;
    default: break;
  }
}

void TCustomComboBox::Change() {
  // Change fires no OnChange while the component is loading.
  if (IsLoading(this)) return;
  if (OnChange) OnChange(this);
}

void TCustomComboBox::Select() {
  if (OnSelect) OnSelect(this);
}

void TCustomComboBox::DropDown() {
  if (OnDropDown) OnDropDown(this);
}
