/*
 * Tests the combo box's items, selection, drop-down list and typed text against the native
 * QComboBox. The fixture fills three items and logs each event the control can fire by name. Each
 * test then compares the log with the order of events it expects.
 */
#include "ControlTestSupport.h"

#include "platform/controls/ComboBox.h"
#include "platform/core/Strings.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

class ComboBox : public ::testing::Test {
 protected:
  void SetUp() override {
    Combo.Items()->Add("alpha");
    Combo.Items()->Add("beta");
    Combo.Items()->Add("gamma");
    // Logging the text at the moment of change shows whether Text was already updated when
    // OnChange ran.
    Combo.OnChange = [this](TObject*) { Log.push_back("Change:" + Combo.Text().toStdString()); };
    Combo.OnSelect = [this](TObject*) { Log.push_back("Select"); };
    Combo.OnClick = [this](TObject*) { Log.push_back("Click"); };
    Combo.OnDropDown = [this](TObject*) { Log.push_back("DropDown"); };
    Combo.OnCloseUp = [this](TObject*) { Log.push_back("CloseUp"); };
  }
  void Key(int QtKey) { TypeKey(&Combo, QtKey); }
  TComboBox Combo{nullptr};
  std::vector<std::string> Log;
};

// Setting text selects the matching item, or -1 for free text. In drop-down list style, text that
// matches nothing is refused and Text is empty. None of these changes made in code fire events.
TEST_F(ComboBox, ItemIndexAndTextSetInCodeAgreeAndFireNothing) {
  Combo.SetItemIndex(1);
  EXPECT_EQ(Combo.Text(), String("beta"));
  Combo.SetText("gamma");
  EXPECT_EQ(Combo.ItemIndex(), 2);
  Combo.SetText("free text");
  EXPECT_EQ(Combo.ItemIndex(), -1);
  EXPECT_EQ(Combo.Text(), String("free text"));
  Combo.SetStyle(csDropDownList);
  Combo.SetText("nothing like it");
  EXPECT_EQ(Combo.ItemIndex(), -1);
  EXPECT_EQ(Combo.Text(), String());
  Combo.HandleNeeded();
  Combo.SetItemIndex(0);
  EXPECT_EQ(Combo.NativeCombo()->currentIndex(), 0);
  EXPECT_TRUE(Log.empty());
}

// Adding an item reaches the native list, and deleting the selected item leaves no selection.
TEST_F(ComboBox, ChangingTheItemsReachesTheOpenWindow) {
  Combo.HandleNeeded();
  Combo.Items()->Add("delta");
  EXPECT_EQ(Combo.NativeCombo()->count(), 4);
  Combo.SetItemIndex(3);
  Combo.Items()->Delete(3);
  EXPECT_EQ(Combo.ItemIndex(), -1);
}

// Closing with accept false keeps ItemIndex at 0 and logs only DropDown and CloseUp. With accept
// true, the highlighted item 2 is taken, and Change, Select and Click follow CloseUp.
TEST_F(ComboBox, ClosingTheListTakesTheHighlightedItemOnlyWhenAccepting) {
  Combo.SetStyle(csDropDownList);
  Combo.SetItemIndex(0);
  for (bool accept : {false, true}) {
    Log.clear();
    Combo.SetDroppedDown(true);
    EXPECT_TRUE(Combo.DroppedDown());
    EXPECT_EQ(Combo.ItemHighlighted(), 0);
    Combo.SetItemHighlighted(2);
    Combo.CloseUp(accept);
    EXPECT_FALSE(Combo.DroppedDown());
    EXPECT_EQ(Combo.ItemIndex(), accept ? 2 : 0) << accept;
    if (accept)
      EXPECT_EQ(Log, (std::vector<std::string>{"DropDown", "CloseUp", "Change:gamma", "Select", "Click"}));
    else
      EXPECT_EQ(Log, (std::vector<std::string>{"DropDown", "CloseUp"}));
  }
}

// Three Downs from item 0 stop at item 2, the last item. Return takes the highlight and closes the
// list. Escape after Up closes without taking the highlight, so ItemIndex stays 2.
TEST_F(ComboBox, KeysOfTheOpenListMoveTheHighlightEnterTakesItEscapeDropsIt) {
  Combo.SetStyle(csDropDownList);
  Combo.SetItemIndex(0);
  Combo.HandleNeeded();
  Combo.SetDroppedDown(true);
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  EXPECT_EQ(Combo.ItemHighlighted(), 2) << "stops at the last item";
  Key(Qt::Key_Return);
  EXPECT_EQ(Combo.ItemIndex(), 2);
  EXPECT_FALSE(Combo.DroppedDown());
  Combo.SetDroppedDown(true);
  Key(Qt::Key_Up);
  Key(Qt::Key_Escape);
  EXPECT_EQ(Combo.ItemIndex(), 2);
  EXPECT_FALSE(Combo.DroppedDown());
}

// Keys sent to the inner QLineEdit still pass the combo box's window procedure as WM_CHAR, so all
// five arrive. The swallowed 'x' never reaches the text, which leaves "beta" and selects item 1.
TEST_F(ComboBox, TypingIntoTheEditFieldPassesTheComboBoxsWindowProcedure) {
  Combo.HandleNeeded();
  QLineEdit* edit = Combo.EditField();
  ASSERT_NE(edit, nullptr);
  std::vector<int> chars;
  TScopedSubclass sub(&Combo, [&](TMessage& m, const TWndMethod& old) {
    if (m.Msg == WM_CHAR) {
      chars.push_back(int(m.WParam));
      if (m.WParam == 'x') return;  // swallowed
    }
    old(m);
  });
  for (QChar ch : QString("bxeta")) {
    // The key code of a letter is its uppercase character, while the event text carries the
    // lowercase character as typed.
    QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(edit, &press);
  }
  EXPECT_EQ(chars.size(), 5u);
  EXPECT_EQ(Combo.Text(), String("beta"));
  EXPECT_EQ(Combo.ItemIndex(), 1);
  EXPECT_EQ(Log.back(), "Change:beta");
}

// Switching the style back to csDropDown must give the control an edit field again.
TEST_F(ComboBox, TheDropDownListStyleHasNoEditField) {
  Combo.SetStyle(csDropDownList);
  Combo.HandleNeeded();
  EXPECT_EQ(Combo.EditField(), nullptr);
  Combo.SetStyle(csDropDown);
  EXPECT_NE(Combo.EditField(), nullptr) << "a style change remakes the window";
}

}  // namespace
