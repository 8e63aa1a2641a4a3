/*
 * Checks TEdit and TSpinEdit against the Qt widgets behind them. Values set before the window
 * exists must reach the QLineEdit or QSpinBox that HandleNeeded creates. Input typed as Qt key
 * events must come back out through OnChange, hooks and key handlers. Two helpers turn text or a
 * key code into a press and release pair sent straight to a widget, without going through the
 * focus system.
 */
#include "ControlTestSupport.h"

#include "platform/controls/Edit.h"
#include "platform/controls/SpinEdit.h"
#include "platform/controls/VuHook.h"
#include "platform/core/TypInfo.h"

#include <QLineEdit>
#include <QSpinBox>

namespace {

// For each character, the key code is the upper-case letter (so 'a' sends Qt::Key_A) and the event
// text is the character itself.
void TypeInto(QWidget* W, const QString& Text) {
  for (QChar ch : Text) {
    QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(W, &press);
    QKeyEvent release(QEvent::KeyRelease, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(W, &release);
  }
}

// Sends no text, for keys such as arrows that produce no character.
void PressKey(QWidget* W, int Key) {
  QKeyEvent press(QEvent::KeyPress, Key, Qt::NoModifier);
  QCoreApplication::sendEvent(W, &press);
  QKeyEvent release(QEvent::KeyRelease, Key, Qt::NoModifier);
  QCoreApplication::sendEvent(W, &release);
}

TEST(Edit, PropertiesSetBeforeTheWindowReachTheNativeEdit) {
  TEdit e(nullptr);
  e.SetText("secret");
  e.SetMaxLength(4);
  e.SetReadOnly(true);
  e.SetPasswordChar(Char(u'*'));
  e.SetSelStart(1);
  e.SetSelLength(2);
  e.HandleNeeded();
  QLineEdit* n = e.NativeEdit();
  ASSERT_NE(n, nullptr);
  // The text set earlier is cut to the length limit of 4 when the window is created, and TEdit
  // reads the cut text back.
  EXPECT_EQ(n->text(), QString("secr"));
  EXPECT_EQ(e.Text(), String("secr"));
  EXPECT_EQ(n->maxLength(), 4);
  EXPECT_TRUE(n->isReadOnly());
  EXPECT_EQ(n->echoMode(), QLineEdit::Password);
  EXPECT_EQ(n->displayText(), QString("****"));  // the chosen character, not Qt's bullet
  e.SetPasswordChar(Char(u'#'));
  EXPECT_EQ(n->displayText(), QString("####"));
  EXPECT_EQ(e.SelStart(), 1);
  EXPECT_EQ(e.SelLength(), 2);
  // A start of 1 and a length of 2 in "secr" selects "ec".
  EXPECT_EQ(e.SelText(), String("ec"));
  e.SetMaxLength(0);
  EXPECT_GT(n->maxLength(), 1000) << "0 means no limit";
}

TEST(Edit, TypingChangesTheTextAndFiresOnChangeOncePerCharacter) {
  TEdit e(nullptr);
  e.HandleNeeded();
  std::vector<String> seen;
  e.OnChange = [&](TObject* s) { seen.push_back(static_cast<TEdit*>(s)->Text()); };
  TypeInto(e.NativeEdit(), "ab");
  EXPECT_EQ(e.Text(), String("ab"));
  // One OnChange per typed character, each seeing the text so far.
  EXPECT_EQ(seen, (std::vector<String>{"a", "ab"}));
  EXPECT_TRUE(e.Modified());
  e.SetText("xyz");
  EXPECT_EQ(seen.back(), String("xyz")) << "text set in code fires OnChange too";
  e.SetText("xyz");
  // The three changes are "a", "ab" and "xyz". The second SetText adds nothing.
  EXPECT_EQ(seen.size(), 3u) << "setting the same text is no change";
}

TEST(Edit, ReadOnlyAndMaxLengthLimitWhatTheUserTypes) {
  TEdit e(nullptr);
  e.SetMaxLength(3);
  e.HandleNeeded();
  TypeInto(e.NativeEdit(), "abcdef");
  // The limit of 3 keeps "abc" and drops the rest of what was typed.
  EXPECT_EQ(e.Text(), String("abc"));
  e.SetReadOnly(true);
  TypeInto(e.NativeEdit(), "x");
  EXPECT_EQ(e.Text(), String("abc"));
}

TEST(Edit, AHookOnTheEditSwallowsCharactersBeforeTheNativeEditSeesThem) {
  TEdit e(nullptr);
  e.HandleNeeded();
  TVuHook hook(nullptr);
  hook.OnBeforeProcess = [](TObject*, TMessage& m, bool& Handled) {
    // Marks only WM_CHAR for 'q' as handled, so 'a' and 'b' still reach the native edit.
    Handled = m.Msg == WM_CHAR && m.WParam == 'q';
  };
  hook.SetControl(&e);
  hook.SetActive(true);
  TypeInto(e.NativeEdit(), "aqb");
  EXPECT_EQ(e.Text(), String("ab"));
}

TEST(Edit, EnteringWithAutoSelectSelectsEverything) {
  for (bool autoSelect : {true, false}) {
    TEdit e(nullptr);
    e.SetText("hello");
    e.SetAutoSelect(autoSelect);
    e.HandleNeeded();
    // The caret starts at 0, so a selection of length 5 can only come from what CM_ENTER does.
    e.SetSelStart(0);
    e.Perform(CM_ENTER);
    EXPECT_EQ(e.SelLength(), autoSelect ? 5 : 0) << autoSelect;
  }
}

TEST(Edit, PublishedPropertiesSetByName) {
  TEdit e(nullptr);
  // Values are given as text, using enum names and False, and are parsed by the property system.
  SetPropText(&e, "BorderStyle", "bsNone");
  SetPropText(&e, "Ctl3D", "False");
  SetPropText(&e, "Text", "named");
  EXPECT_EQ(e.BorderStyle(), bsNone);
  EXPECT_FALSE(e.Ctl3D());
  EXPECT_EQ(e.Text(), String("named"));
  e.HandleNeeded();
  // bsNone shows up on the native edit as having no frame.
  EXPECT_FALSE(e.NativeEdit()->hasFrame());
}

TEST(Edit, NoChangeEventWhileLoading) {
  TEdit e(nullptr);
  int changes = 0;
  e.OnChange = [&](TObject*) { ++changes; };
  // Text set between BeginLoading and EndLoading is stored but fires no OnChange.
  e.BeginLoading();
  e.SetText("loaded");
  e.EndLoading();
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(e.Text(), String("loaded"));
}

TEST(SpinEdit, ValueStaysInRangeAndEveryChangeFiresOnce) {
  TSpinEdit s(nullptr);
  std::vector<int> seen;
  s.OnChange = [&](TObject*) { seen.push_back(s.Value()); };
  // The changes trace as follows. Raising the minimum moves the value to 1. SetValue(50) is
  // clamped to 10. Down steps 10 to 6. The first Up steps to 10, and the second Up is clamped at
  // 10 with no change. That gives {1, 10, 6, 10}.
  s.SetMinValue(1);  // pulls the value into range: a change
  s.SetMaxValue(10);
  s.SetIncrement(4);
  s.SetValue(50);
  EXPECT_EQ(s.Value(), 10);
  s.HandleNeeded();
  EXPECT_EQ(s.NativeSpin()->value(), 10);
  EXPECT_EQ(s.NativeSpin()->singleStep(), 4);
  PressKey(s.NativeSpin(), Qt::Key_Down);
  EXPECT_EQ(s.Value(), 6);
  PressKey(s.NativeSpin(), Qt::Key_Up);
  PressKey(s.NativeSpin(), Qt::Key_Up);
  EXPECT_EQ(s.Value(), 10);
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 6, 10}));
  EXPECT_EQ(s.Text(), String("10"));
}

TEST(SpinEdit, AKeyTakenByAHandlerDoesNotStep) {
  TSpinEdit s(nullptr);
  s.SetValue(5);
  s.HandleNeeded();
  // Setting Key to 0 in OnKeyDown stops the spin box from stepping.
  s.OnKeyDown = [](TObject*, Word& Key, TShiftState) { Key = 0; };
  PressKey(s.NativeSpin(), Qt::Key_Up);
  EXPECT_EQ(s.Value(), 5);
}

}  // namespace
