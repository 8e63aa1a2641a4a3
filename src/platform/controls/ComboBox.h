#pragma once
// TComboBox over a native combo box: drop-down (an edit field with a list)
// and drop-down-list (choose only) styles, the items as a TStrings, the
// item index, the text and the dropped-down state.
//
// The edit field of the drop-down style is the native combo box's own; its
// input becomes this control's messages first, like the combo box's, so a
// window procedure or hook on the combo box sees the keys typed into it.
//
// Events: a change the user makes (choosing an item, typing) fires OnChange;
// choosing an item then fires OnSelect and OnClick. ItemIndex and Text set
// in code fire nothing.

#include "platform/controls/StdTypes.h"
#include "platform/controls/WinControl.h"

#include <memory>

class QComboBox;
class QLineEdit;
class TStringList;
class TStrings;
class QVuComboBox;

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TCustomComboBox : public TWinControl {
  VU_CLASS(TCustomComboBox)
 public:
  explicit TCustomComboBox(TComponent* AOwner);
  ~TCustomComboBox() override;

  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle Value);
  TStrings* Items() const;
  void SetItems(TStrings* Value);
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  void SetText(const String& Value) override;
  // Rows the open list shows before it scrolls.
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int Value);

  bool DroppedDown() const { return FDroppedDown; }
  // Opening the list highlights the current item; closing it this way takes
  // nothing (CloseUp decides).
  void SetDroppedDown(bool Value);
  // The item the open list highlights (-1: none).
  int ItemHighlighted() const { return FHighlighted; }
  void SetItemHighlighted(int Value);
  // Closes the list; Accept takes the highlighted item as a user's choice.
  void CloseUp(bool Accept);
  // While set, losing the focus to the control's own open list is ignored by
  // editors that end on focus loss.
  bool IgnoreFocusChanges() const { return FIgnoreFocusChanges; }
  void SetIgnoreFocusChanges(bool Value) { FIgnoreFocusChanges = Value; }

  QComboBox* NativeCombo() const;
  // The edit field of the drop-down style (nullptr in drop-down-list style or
  // without a window).
  QLineEdit* EditField() const;

  TNotifyEvent OnChange, OnSelect, OnDropDown, OnCloseUp;

 protected:
  virtual void Change();
  virtual void Select();
  virtual void DropDown();
  void CreateWindowDone() override;
  void DestroyWnd() override;
  void KeyDown(Word& Key, TShiftState Shift) override;

 private:
  friend class QVuComboBox;
  void ItemsChanged();
  void PushItems();
  void PushIndex();
  void UserChose(int Index);
  void NativePopupShown(bool Shown);
  TComboBoxStyle FStyle = csDropDown;
  std::unique_ptr<TStringList> FItems;
  int FItemIndex = -1;
  int FHighlighted = -1;
  int FDropDownCount = 8;
  bool FDroppedDown = false;
  bool FIgnoreFocusChanges = false;
  QVuComboBox* FCombo = nullptr;
  int FPushing = 0;
};

class TComboBox : public TCustomComboBox {
  VU_CLASS(TComboBox)
 public:
  explicit TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
};

const TTypeInfo* TypeInfoOf_TComboBoxStyle();
