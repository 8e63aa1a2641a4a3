/*
 * Checks how focus moves between controls and how key messages flow. The fixture builds a form
 * with a panel holding X and Y, and a third probe Z on the form. Each probe records its key and
 * enter/exit events in the shared Log as "Name:Event", and tests clear Log to compare only what
 * they cause. Some tests wrap a probe's window procedure with TScopedSubclass to watch messages.
 * The wrapper calls old(m) so normal handling still happens.
 */
#include "ControlTestSupport.h"

#include "platform/controls/Focus.h"
#include "platform/controls/Capture.h"
#include "platform/controls/Form.h"
#include "platform/controls/VirtualKeys.h"

#include <QInputMethodEvent>

namespace {

// A form with a panel holding two controls, and a third control on the form:
//   Form
//     Panel (tab order 0)  -> X (0), Y (1)
//     Z (tab order 1)
class KeyboardFocus : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetName("Form");
    Panel = Make("Panel", Form, 0);
    X = Make("X", Panel, 0);
    Y = Make("Y", Panel, 40);
    Z = Make("Z", Form, 100);
    for (TProbe* p : {X, Y, Z}) p->SetTabStop(true);
    Form->Show();
    // Cleared after Show so the focus events from showing the form are not in any test's log.
    Log.clear();
  }
  void TearDown() override { delete Form; }

  // Each probe is built with Form and Log, so it writes to Log. It is then placed on the given
  // parent at the given Top.
  TProbe* Make(const char* Name, TWinControl* Parent, int Top) {
    auto* p = new TProbe(Form, &Log);
    p->SetName(Name);
    p->SetBounds(0, Top, 100, 30);
    p->SetParent(Parent);
    return p;
  }

  std::vector<std::string> Log;
  TForm* Form = nullptr;
  TProbe *Panel = nullptr, *X = nullptr, *Y = nullptr, *Z = nullptr;
};

TEST_F(KeyboardFocus, ShowingTheFormFocusesTheFirstTabStop) {
  // Uses a form of its own, separate from the fixture's form.
  TForm f(nullptr);
  auto* a = new TProbe(&f);
  a->SetParent(&f);
  a->SetTabStop(true);
  f.Show();
  EXPECT_TRUE(a->Focused());
  EXPECT_EQ(f.ActiveControl(), a);
}

TEST_F(KeyboardFocus, TabMovesThroughTheTabOrderAndShiftTabBack) {
  X->SetFocus();
  ASSERT_TRUE(X->Focused());
  TypeKey(X, Qt::Key_Tab);
  EXPECT_TRUE(Y->Focused());
  TypeKey(Y, Qt::Key_Tab);
  EXPECT_TRUE(Z->Focused());
  TypeKey(Z, Qt::Key_Tab);
  // Tab from the last stop goes back to the first.
  EXPECT_TRUE(X->Focused()) << "the order wraps around";
  // Marks Shift as held for key-state reads during Shift+Tab. It is released afterwards so later
  // tests don't see it.
  SetKeyStateForInput(VK_SHIFT, true);
  TypeKey(X, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(Z->Focused());
  SetKeyStateForInput(VK_SHIFT, false);
}

TEST_F(KeyboardFocus, TabOrderAndTabStopDecide) {
  // Giving Z tab order 0 pushes Panel to 1, as the checks below show.
  Z->SetTabOrder(0);  // before the panel
  Y->SetTabStop(false);
  Z->SetFocus();
  TypeKey(Z, Qt::Key_Tab);
  EXPECT_TRUE(X->Focused());
  TypeKey(X, Qt::Key_Tab);
  EXPECT_TRUE(Z->Focused()) << "Y has no tab stop";
  EXPECT_EQ(Z->TabOrder(), 0);
  EXPECT_EQ(Panel->TabOrder(), 1);
}

TEST_F(KeyboardFocus, HiddenOrDisabledControlsAreSkippedAndCannotTakeTheFocus) {
  Y->SetEnabled(false);
  X->SetFocus();
  TypeKey(X, Qt::Key_Tab);
  EXPECT_TRUE(Z->Focused());
  // A disabled control refuses the focus with EInvalidOperation.
  EXPECT_THROW(Y->SetFocus(), EInvalidOperation);
  Panel->SetVisible(false);
  // A hidden parent makes its children unable to take the focus.
  EXPECT_FALSE(X->CanFocus());
}

TEST_F(KeyboardFocus, AControlThatWantsTabsGetsThem) {
  // With DLGC_WANTTAB, Tab reaches X as key down 9, the tab character and key up 9, and the focus
  // stays put.
  X->DlgCode = DLGC_WANTTAB;
  X->SetFocus();
  Log.clear();
  TypeKey(X, Qt::Key_Tab, {}, "\t");
  EXPECT_TRUE(X->Focused());
  EXPECT_EQ(Log, (std::vector<std::string>{"X:KeyDown 9", "X:KeyPress \t", "X:KeyUp 9"}));
}

TEST_F(KeyboardFocus, ArrowsMoveAmongSiblingsUnlessWanted) {
  X->SetFocus();
  // Without DLGC_WANTARROWS, Down moves the focus to the next sibling.
  TypeKey(X, Qt::Key_Down);
  EXPECT_TRUE(Y->Focused());
  Y->DlgCode = DLGC_WANTARROWS;
  Log.clear();
  TypeKey(Y, Qt::Key_Down);
  EXPECT_TRUE(Y->Focused());
  // With DLGC_WANTARROWS, Y gets the Down key (40) itself. No KeyPress follows, because an arrow
  // makes no character.
  EXPECT_EQ(Log, (std::vector<std::string>{"Y:KeyDown 40", "Y:KeyUp 40"}));
}

TEST_F(KeyboardFocus, KeyDownThenCharacterThenKeyUp) {
  X->SetFocus();
  Log.clear();
  TypeKey(X, Qt::Key_A, {}, "a");
  // The A key gives virtual key 65 on down and up, with the character "a" between them.
  EXPECT_EQ(Log, (std::vector<std::string>{"X:KeyDown 65", "X:KeyPress a", "X:KeyUp 65"}));
}

TEST_F(KeyboardFocus, HandlersMayChangeOrSwallowKeys) {
  X->SetFocus();
  std::vector<int> got;
  X->OnKeyDown = [](TObject*, Word& Key, TShiftState) {
    if (Key == VK_F2) Key = 0;
  };
  X->OnKeyPress = [&](TObject*, Char& Key) {
    got.push_back(Key.unicode());
    Key = Char(u'B');
  };
  std::vector<std::string> msgs;
  // Logs after calling old(m), so it sees each message as the handlers left it. F2's WM_KEYDOWN
  // carries 0, and 'b' arrives as 'B' (66). got still holds the 'b' OnKeyPress received.
  TScopedSubclass watch(X, [&](TMessage& m, const TWndMethod& old) {
    old(m);
    if (m.Msg == WM_KEYDOWN) msgs.push_back("down " + std::to_string(m.WParam));
    if (m.Msg == WM_CHAR) msgs.push_back("char " + std::to_string(m.WParam));
  });
  TypeKey(X, Qt::Key_F2);
  TypeKey(X, Qt::Key_B, {}, "b");
  EXPECT_EQ(msgs, (std::vector<std::string>{"down 0", "down 66", "char 66"}));
  EXPECT_EQ(got, std::vector<int>{'b'});
}

TEST_F(KeyboardFocus, KeyPreviewGivesTheFormTheKeysFirst) {
  Form->SetKeyPreview(true);
  Form->OnKeyDown = [](TObject*, Word& Key, TShiftState) {
    if (Key == VK_F5) Key = 0;
  };
  X->SetFocus();
  Log.clear();
  TypeKey(X, Qt::Key_F5);
  TypeKey(X, Qt::Key_F6);
  // With KeyPreview, the form's OnKeyDown sees F5 (116) first and sets it to 0, so X logs only its
  // key up. F6 (117) passes through whole.
  EXPECT_EQ(Log, (std::vector<std::string>{"X:KeyUp 116", "X:KeyDown 117", "X:KeyUp 117"}));
}

TEST_F(KeyboardFocus, FocusMessagesNameTheOtherWindowAndEnterExitFollowTheChains) {
  std::vector<std::pair<std::string, TWinControl*>> focus;
  auto watcher = [&focus](TProbe* p) {
    return [&focus, p](TMessage& m, const TWndMethod& old) {
      // Each focus message is recorded before normal handling, along with the window it names.
      if (m.Msg == WM_SETFOCUS || m.Msg == WM_KILLFOCUS)
        focus.emplace_back(p->Name().toStdString() + ":" + MessageName(m.Msg),
                           TWMFocus(m).FocusedWnd());
      old(m);
    };
  };
  TScopedSubclass watchX(X, watcher(X)), watchZ(Z, watcher(Z));
  X->SetFocus();
  Log.clear();
  focus.clear();
  Z->SetFocus();
  ASSERT_EQ(focus.size(), 2u);
  // WM_KILLFOCUS names the window that gets the focus, and WM_SETFOCUS names the one that lost it.
  EXPECT_EQ(focus[0], std::make_pair(std::string("X:WM_KILLFOCUS"), static_cast<TWinControl*>(Z)));
  EXPECT_EQ(focus[1], std::make_pair(std::string("Z:WM_SETFOCUS"), static_cast<TWinControl*>(X)));
  // X and its panel are left (inner first), Z is entered.
  EXPECT_EQ(Log, (std::vector<std::string>{"X:Exit", "Panel:Exit", "Z:Enter"}));
  EXPECT_EQ(Form->ActiveControl(), Z);
  Log.clear();
  Y->SetFocus();
  // Going into the panel enters the outer control first: Panel, then Y.
  EXPECT_EQ(Log, (std::vector<std::string>{"Z:Exit", "Panel:Enter", "Y:Enter"}));
}

TEST_F(KeyboardFocus, InputMethodResultArrivesAsCharacters) {
  X->SetFocus();
  Log.clear();
  QInputMethodEvent e;
  e.setCommitString(QString::fromUtf8("日本"));
  QCoreApplication::sendEvent(X->Handle(), &e);
  // The committed text arrives as one KeyPress for each character.
  EXPECT_EQ(Log, (std::vector<std::string>{"X:KeyPress 日", "X:KeyPress 本"}));
  X->SetImeCompositionPos({12, 3});
  QWidget* w = X->Handle();
  QRect r = w->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  // The composition position is reported to Qt as the cursor rectangle's top-left.
  EXPECT_EQ(r.topLeft(), QPoint(12, 3));
}

TEST_F(KeyboardFocus, PressingAnotherControlSendsTheFocusedOneTheCancelModeNotice) {
  X->SetFocus();
  std::vector<TControl*> senders;
  TScopedSubclass watch(X, [&](TMessage& m, const TWndMethod& old) {
    // LParam carries the control that was pressed.
    if (m.Msg == CM_CANCELMODE) senders.push_back(reinterpret_cast<TControl*>(m.LParam));
    old(m);
  });
  Press(Z, {1, 1});
  Release(Z, {1, 1});
  Press(X, {1, 1});
  Release(X, {1, 1});
  // Only the press on Z sends the notice to the focused X.
  EXPECT_EQ(senders, std::vector<TControl*>{Z}) << "not for a press on itself";
}

TEST_F(KeyboardFocus, FreeingTheFocusedControlLeavesNoFocus) {
  Y->SetFocus();
  delete Y;
  Y = nullptr;
  // Freeing the focused control clears both the global focus and the form's active control.
  EXPECT_EQ(GetFocusedWindow(), nullptr);
  EXPECT_EQ(Form->ActiveControl(), nullptr);
}

}  // namespace
