/*
 * Checks a control that hosts a native QLineEdit. When the control's window is created, a counting
 * line edit is installed into it and fills the client area. Key, mouse and focus events are sent
 * straight to that native widget. The tests expect them to pass through the control's window
 * procedure, its handlers and any active hook first, so these can change or swallow what the edit
 * finally gets.
 */
#include "ControlTestSupport.h"

#include "platform/controls/Focus.h"
#include "platform/controls/VuHook.h"

#include <QLineEdit>

namespace {

// A line edit that counts the presses it gets.
class QCountingEdit : public QLineEdit {
 public:
  // Counts the presses that actually reach the native widget, after anything in front of it has
  // had its chance to swallow them.
  int Presses = 0;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    ++Presses;
    QLineEdit::mousePressEvent(e);
  }
};

// A control wrapping a native edit, as the standard controls do.
class TNativeEdit : public TWinControl {
 public:
  using TWinControl::TWinControl;
  // The cast holds only once CreateWindowDone has installed a QCountingEdit, that is, after
  // HandleNeeded.
  QCountingEdit* Edit() { return static_cast<QCountingEdit*>(Handle()->Native()); }

 protected:
  void CreateWindowDone() override { Handle()->HostNative(new QCountingEdit); }
};

class NativeHost : public ::testing::Test {
 protected:
  void SetUp() override {
    Control = new TNativeEdit(nullptr);
    Control->SetBounds(0, 0, 120, 24);
    Control->HandleNeeded();
  }
  void TearDown() override { delete Control; }
  void Type(const QString& Text) {
    for (QChar ch : Text) {
      // For letters, Qt key codes equal the upper-case character code, so 'a' is sent as key 'A'
      // with the text "a".
      int key = ch.toUpper().unicode();
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
      QCoreApplication::sendEvent(Control->Edit(), &press);
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
      QCoreApplication::sendEvent(Control->Edit(), &release);
    }
  }
  TNativeEdit* Control = nullptr;
};

TEST_F(NativeHost, TheNativeWidgetFillsTheClientAreaAndGetsWhatIsLetThrough) {
  // With no frame, the native widget's geometry matches the control's 120x24 bounds.
  EXPECT_EQ(Control->Edit()->geometry(), QRect(0, 0, 120, 24));
  std::vector<std::string> keys;
  Control->OnKeyPress = [&](TObject*, Char& K) { keys.push_back(QString(K).toStdString()); };
  Type("abc");
  EXPECT_EQ(Control->Edit()->text(), QString("abc"));
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(NativeHost, HandlersChangeAndSwallowWhatTheNativeWidgetGets) {
  // For "axzq": x becomes y, z is set to 0 and dropped, and q is zeroed in OnKeyDown but still
  // types. The expected text is "ayq".
  Control->OnKeyPress = [](TObject*, Char& K) {
    if (K == u'x') K = Char(u'y');
    if (K == u'z') K = Char(0);
  };
  // A key taken in OnKeyDown still sends its character, as the classic
  // message loop does.
  Control->OnKeyDown = [](TObject*, Word& Key, TShiftState) {
    if (Key == 'Q') Key = 0;
  };
  Type("axzq");
  EXPECT_EQ(Control->Edit()->text(), QString("ayq"));
}

TEST_F(NativeHost, AHookSeesAndCanSwallowTheNativeWidgetsInput) {
  TVuHook hook(nullptr);
  hook.OnBeforeProcess = [](TObject*, TMessage& m, bool& Handled) {
    // Only the WM_CHAR for 'b' is marked handled, so the edit receives "ac".
    Handled = m.Msg == WM_CHAR && m.WParam == 'b';
  };
  hook.SetControl(Control);
  hook.SetActive(true);
  Type("abc");
  EXPECT_EQ(Control->Edit()->text(), QString("ac"));
  // The hook is detached before it goes out of scope while Control still exists.
  hook.SetControl(nullptr);
}

TEST_F(NativeHost, MouseGoesThroughTheControlToTheNativeWidget) {
  int downs = 0;
  Control->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int X, int Y) {
    ++downs;
    // The edit fills the client area from 0,0, so widget and control coordinates are the same.
    EXPECT_EQ(TPoint(X, Y), TPoint(5, 6));
  };
  auto press = [&] {
    QPointF p(5, 6);
    QMouseEvent e(QEvent::MouseButtonPress, p, p, Control->Edit()->mapToGlobal(p), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Control->Edit(), &e);
    QMouseEvent r(QEvent::MouseButtonRelease, p, p, Control->Edit()->mapToGlobal(p),
                  Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Control->Edit(), &r);
  };
  press();
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(Control->Edit()->Presses, 1);
  // The subclass drops WM_LBUTTONDOWN without calling the old procedure, so neither the control
  // nor the edit sees the second press.
  TScopedSubclass swallow(Control, [](TMessage& m, const TWndMethod& old) {
    if (m.Msg != WM_LBUTTONDOWN) old(m);
  });
  press();
  EXPECT_EQ(Control->Edit()->Presses, 1) << "swallowed before the window's own handling";
}

TEST_F(NativeHost, FocusOnTheNativeWidgetIsTheControlsFocus) {
  Control->SetFocus();
  EXPECT_TRUE(Control->Focused());
  QFocusEvent in(QEvent::FocusIn);
  // The focused window is cleared first, so only the FocusIn on the native widget can set it back
  // to Control.
  SetFocusedWindow(nullptr);
  QCoreApplication::sendEvent(Control->Edit(), &in);
  EXPECT_EQ(GetFocusedWindow(), Control);
}

}  // namespace
