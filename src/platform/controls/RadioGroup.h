#pragma once
// TRadioGroup and TCheckGroup: a group box whose items are a TStrings and
// whose buttons it makes itself, in Columns columns.
//
// Setting ItemIndex in code checks the button and fires OnClick, like a
// user's click, except while loading.

#include "platform/controls/Panels.h"

#include <memory>
#include <vector>

class TStringList;
class TStrings;
class TButtonControl;
class TRadioButton;
class TCheckBox;

using TItemClickEvent = std::function<void(TObject* Sender, int Index)>;

class TCustomButtonGroup : public TGroupBox {
 public:
  explicit TCustomButtonGroup(TComponent* AOwner);
  ~TCustomButtonGroup() override;
  TStrings* Items() const;
  void SetItems(TStrings* Value);
  int Columns() const { return FColumns; }
  void SetColumns(int Value);
  int ButtonCount() const { return int(FButtons.size()); }
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

 protected:
  virtual TButtonControl* MakeButton(int Index) = 0;
  virtual void ButtonsRemade() {}
  TButtonControl* ButtonAt(int Index) const { return FButtons.at(size_t(Index)); }
  void ArrangeButtons();

 private:
  void RemakeButtons();
  std::unique_ptr<TStringList> FItems;
  std::vector<TButtonControl*> FButtons;
  int FColumns = 1;
};

class TRadioGroup : public TCustomButtonGroup {
  VU_CLASS(TRadioGroup)
 public:
  explicit TRadioGroup(TComponent* AOwner) : TCustomButtonGroup(AOwner) {}
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  TRadioButton* Buttons(int Index) const;

 protected:
  TButtonControl* MakeButton(int Index) override;
  void ButtonsRemade() override;

 private:
  int FItemIndex = -1;
  bool FUpdating = false;
};

class TCheckGroup : public TCustomButtonGroup {
  VU_CLASS(TCheckGroup)
 public:
  explicit TCheckGroup(TComponent* AOwner) : TCustomButtonGroup(AOwner) {}
  bool Checked(int Index) const;
  // Fires OnItemClick, as a user's click does, except while loading.
  void SetChecked(int Index, bool Value);
  TCheckBox* Buttons(int Index) const;

  TItemClickEvent OnItemClick;

 protected:
  TButtonControl* MakeButton(int Index) override;
};
