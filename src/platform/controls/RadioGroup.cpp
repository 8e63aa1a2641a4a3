/*
 * TCustomButtonGroup owns the item list, and every change to it (through OnChange) deletes all
 * buttons and rebuilds them. The subclass's MakeButton builds each one, ArrangeButtons lays them
 * out column by column, and ButtonsRemade lets the subclass restore its state. TRadioGroup tracks
 * the checked index, using FUpdating to silence the clicks it causes itself. TCheckGroup reports
 * each button's click with its index.
 */
#include "platform/controls/RadioGroup.h"

#include "platform/controls/Buttons.h"
#include "platform/core/Strings.h"

#include <algorithm>

VU_IMPLEMENT_CLASS(TRadioGroup, TGroupBox, b) {
  b.Int("ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex, -1);
  b.Int("Columns", &TRadioGroup::Columns, &TRadioGroup::SetColumns, 1);
}
VU_IMPLEMENT_CLASS(TCheckGroup, TGroupBox, b) {
  b.Int("Columns", &TCheckGroup::Columns, &TCheckGroup::SetColumns, 1);
}

// --- TCustomButtonGroup ----------------------------------------------------------

TCustomButtonGroup::TCustomButtonGroup(TComponent* AOwner)
    : TGroupBox(AOwner), FItems(std::make_unique<TStringList>()) {
  // The handler captures this. The destructor clears it, because FItems outlives the destructor
  // body and a change during its destruction must not call back into the group.
  FItems->OnChange = [this](TObject*) { RemakeButtons(); };
}

TCustomButtonGroup::~TCustomButtonGroup() { FItems->OnChange = nullptr; }

TStrings* TCustomButtonGroup::Items() const { return FItems.get(); }
void TCustomButtonGroup::SetItems(TStrings* Value) { FItems->Assign(Value); }

void TCustomButtonGroup::SetColumns(int Value) {
  // The column count is kept between 1 and 16.
  FColumns = std::clamp(Value, 1, 16);
  ArrangeButtons();
}

void TCustomButtonGroup::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TGroupBox::SetBounds(ALeft, ATop, AWidth, AHeight);
  ArrangeButtons();
}

// Buttons are deleted and rebuilt rather than updated, so their checked state is lost.
// ButtonsRemade exists so a subclass can put it back.
void TCustomButtonGroup::RemakeButtons() {
  for (TButtonControl* b : FButtons) delete b;
  FButtons.clear();
  for (int i = 0; i < FItems->Count(); ++i) {
    TButtonControl* b = MakeButton(i);
    b->SetCaption(FItems->Get(i));
    b->SetParent(this);
    FButtons.push_back(b);
  }
  ArrangeButtons();
  ButtonsRemade();
}

// The area is the client rectangle minus the caption strip. Layout is column-major: with 5 items
// and 2 columns, rows = 3, so item 3 goes to column 1, row 0. Each button is inset 4 pixels, is 8
// pixels narrower than its column and at most 20 pixels tall.
void TCustomButtonGroup::ArrangeButtons() {
  if (FButtons.empty()) return;
  TRect r = ClientRect();
  AdjustClientRect(r);
  int rows = (int(FButtons.size()) + FColumns - 1) / FColumns;
  int colWidth = r.Width() / FColumns;
  int rowHeight = std::max(1, r.Height() / rows);
  for (size_t i = 0; i < FButtons.size(); ++i) {
    int col = int(i) / rows, row = int(i) % rows;
    FButtons[i]->SetBounds(r.Left + col * colWidth + 4, r.Top + row * rowHeight, colWidth - 8,
                           std::min(rowHeight, 20));
  }
}

// --- TRadioGroup ---------------------------------------------------------------------

TButtonControl* TRadioGroup::MakeButton(int Index) {
  // Index is captured by value and stays right because any change to the items rebuilds every
  // button. FUpdating ignores checks that the group makes itself, and while loading the index is
  // still recorded but OnClick is not fired.
  auto* b = new TRadioButton(this);
  b->OnClick = [this, Index](TObject*) {
    if (FUpdating) return;
    FItemIndex = Index;
    if (!IsLoading(this)) Click();
  };
  return b;
}

TRadioButton* TRadioGroup::Buttons(int Index) const {
  return static_cast<TRadioButton*>(ButtonAt(Index));
}

void TRadioGroup::ButtonsRemade() {
  // A selection beyond the new button count is dropped to -1.
  if (FItemIndex >= ButtonCount()) FItemIndex = -1;
  FUpdating = true;
  if (FItemIndex >= 0) Buttons(FItemIndex)->SetChecked(true);
  FUpdating = false;
}

void TRadioGroup::SetItemIndex(int Value) {
  // For example, 7 with 3 buttons becomes 2. With no buttons, every value becomes -1.
  Value = std::clamp(Value, -1, ButtonCount() - 1);
  if (Value == FItemIndex) return;
  if (Value < 0) {
    FUpdating = true;
    // FUpdating keeps the unchecking from reporting back as a click.
    Buttons(FItemIndex)->SetChecked(false);
    FUpdating = false;
    FItemIndex = -1;
    return;
  }
  // The button's click reports back and fires the group's OnClick.
  Buttons(Value)->SetChecked(true);
  // The index is also stored here, so it is right even if checking the button does not report
  // back.
  FItemIndex = Value;
}

// --- TCheckGroup -----------------------------------------------------------------------

TButtonControl* TCheckGroup::MakeButton(int Index) {
  auto* b = new TCheckBox(this);
  // The handler passes the button's position to OnItemClick and stays silent while loading.
  b->OnClick = [this, Index](TObject*) {
    if (OnItemClick && !IsLoading(this)) OnItemClick(this, Index);
  };
  return b;
}

TCheckBox* TCheckGroup::Buttons(int Index) const { return static_cast<TCheckBox*>(ButtonAt(Index)); }
bool TCheckGroup::Checked(int Index) const { return Buttons(Index)->Checked(); }
void TCheckGroup::SetChecked(int Index, bool Value) { Buttons(Index)->SetChecked(Value); }
