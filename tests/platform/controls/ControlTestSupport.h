/*
 * Lets tests drive controls offscreen the way a user would. Mouse and key helpers build Qt events
 * in a control's client coordinates and send them straight to its window. TScopedSubclass
 * intercepts a control's messages for one scope, and TProbe records what reaches a control's event
 * methods. The input helpers use the control's window, so tests call HandleNeeded first.
 */
#pragma once
// Helpers for driving real widgets offscreen: synthetic Qt input sent to a
// control's window, and a control that records what reaches it.

#include "platform/controls/Application.h"
#include "platform/controls/CustomControl.h"
#include "platform/controls/WidgetBridge.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <ostream>
#include <string>
#include <vector>

// Readable failure messages for the geometry types.
inline void PrintTo(const TPoint& P, std::ostream* os) { *os << "(" << P.X << "," << P.Y << ")"; }
inline void PrintTo(const TRect& R, std::ostream* os) {
  *os << "(" << R.Left << "," << R.Top << "," << R.Right << "," << R.Bottom << ")";
}

// Positions are in the control's client coordinates.
inline void SendMouse(TWinControl* C, QEvent::Type Type, TPoint P,
                      Qt::MouseButton Button = Qt::LeftButton, Qt::MouseButtons Buttons = {},
                      Qt::KeyboardModifiers Mods = Qt::NoModifier) {
  TVuWidget* w = C->Handle();
  const TRect& f = C->FrameMargins();
  // Client coordinates are shifted by the frame margins to get the widget's own coordinates; with
  // a left margin of 2 and a top margin of 3, client (10,20) becomes (12,23).
  QPointF local(P.X + f.Left, P.Y + f.Top);
  QPointF global = w->mapToGlobal(local);
  QMouseEvent e(Type, local, local, global, Button, Buttons, Mods);
  QCoreApplication::sendEvent(w, &e);
}

inline void Press(TWinControl* C, TPoint P, Qt::MouseButton B = Qt::LeftButton) {
  // A press reports its button both as the one pressed and as held, while a release reports none
  // held.
  SendMouse(C, QEvent::MouseButtonPress, P, B, B);
}
inline void Release(TWinControl* C, TPoint P, Qt::MouseButton B = Qt::LeftButton) {
  SendMouse(C, QEvent::MouseButtonRelease, P, B, {});
}
inline void Move(TWinControl* C, TPoint P, Qt::MouseButtons Buttons = {}) {
  SendMouse(C, QEvent::MouseMove, P, Qt::NoButton, Buttons);
}
inline void Click(TWinControl* C, TPoint P) {
  Press(C, P);
  Release(C, P);
}
// What a double click looks like coming from Qt: press, release, double
// click, release.
inline void DoubleClick(TWinControl* C, TPoint P) {
  Press(C, P);
  Release(C, P);
  SendMouse(C, QEvent::MouseButtonDblClick, P, Qt::LeftButton, Qt::LeftButton);
  Release(C, P);
}

inline void SendKey(TWinControl* C, QEvent::Type Type, int Key, Qt::KeyboardModifiers Mods = {},
                    const QString& Text = QString()) {
  QKeyEvent e(Type, Key, Mods, Text);
  QCoreApplication::sendEvent(C->Handle(), &e);
}
// Sends a press and then a release with the same key, modifiers and text.
inline void TypeKey(TWinControl* C, int Key, Qt::KeyboardModifiers Mods = {},
                    const QString& Text = QString()) {
  SendKey(C, QEvent::KeyPress, Key, Mods, Text);
  SendKey(C, QEvent::KeyRelease, Key, Mods, Text);
}

// Installs a procedure over a control's WindowProc for the life of the
// object; Proc gets each message and the procedure it replaced. Declare it
// after whatever Proc refers to, so that it goes first.
class TScopedSubclass {
 public:
  // The new procedure calls Proc with a copy of the old procedure taken here, and the destructor
  // puts that same procedure back. Nested subclasses must therefore end in reverse order.
  TScopedSubclass(TControl* C, std::function<void(TMessage&, const TWndMethod&)> Proc)
      : FControl(C), FOld(C->WindowProc()) {
    TWndMethod old = FOld;
    C->SetWindowProc(TWndMethod([Proc, old](TMessage& m) { Proc(m, old); }));
  }
  ~TScopedSubclass() { FControl->SetWindowProc(FOld); }
  // Copying is deleted because each copy would restore the old procedure on its own.
  TScopedSubclass(const TScopedSubclass&) = delete;
  TScopedSubclass& operator=(const TScopedSubclass&) = delete;

 private:
  TControl* FControl;
  TWndMethod FOld;
};

// Messages not listed print as "msg" followed by their number.
inline std::string MessageName(Cardinal Msg) {
  switch (Msg) {
    case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP: return "WM_LBUTTONUP";
    case WM_LBUTTONDBLCLK: return "WM_LBUTTONDBLCLK";
    case WM_RBUTTONDOWN: return "WM_RBUTTONDOWN";
    case WM_RBUTTONUP: return "WM_RBUTTONUP";
    case WM_MOUSEMOVE: return "WM_MOUSEMOVE";
    case WM_MOUSEWHEEL: return "WM_MOUSEWHEEL";
    case WM_KEYDOWN: return "WM_KEYDOWN";
    case WM_KEYUP: return "WM_KEYUP";
    case WM_CHAR: return "WM_CHAR";
    case WM_SETFOCUS: return "WM_SETFOCUS";
    case WM_KILLFOCUS: return "WM_KILLFOCUS";
    case CM_ENTER: return "CM_ENTER";
    case CM_EXIT: return "CM_EXIT";
    case CM_MOUSEENTER: return "CM_MOUSEENTER";
    case CM_MOUSELEAVE: return "CM_MOUSELEAVE";
    case WM_CAPTURECHANGED: return "WM_CAPTURECHANGED";
    default: return "msg" + std::to_string(Msg);
  }
}

// A custom control that logs its triggers and answers WM_GETDLGCODE with a
// chosen code.
class TProbe : public TCustomControl {
 public:
  explicit TProbe(TComponent* AOwner, std::vector<std::string>* Log = nullptr)
      : TCustomControl(AOwner), FLog(Log) {}
  // Returned as the result of every WM_GETDLGCODE the probe receives.
  int DlgCode = 0;
  int PaintCount = 0;
  std::function<void(TProbe*)> OnPaintHook;
  // Left null, Note records nothing.
  std::vector<std::string>* FLog;

  void Note(const std::string& S) {
    // Each entry is prefixed with the control's Name and a colon, so an unnamed probe logs
    // ":KeyDown 83".
    if (FLog) FLog->push_back(Name().toStdString() + ":" + S);
  }

 protected:
  void Click() override {
    Note("Click");
    TCustomControl::Click();
  }
  void DblClick() override {
    Note("DblClick");
    TCustomControl::DblClick();
  }
  void MouseDown(TMouseButton B, TShiftState S, int X, int Y) override {
    // A press whose shift state contains ssDouble is logged with "+dbl".
    Note(std::string("MouseDown") + (S.Contains(ssDouble) ? "+dbl" : "") + "@" +
         std::to_string(X) + "," + std::to_string(Y));
    TCustomControl::MouseDown(B, S, X, Y);
  }
  void MouseUp(TMouseButton B, TShiftState S, int X, int Y) override {
    Note("MouseUp@" + std::to_string(X) + "," + std::to_string(Y));
    TCustomControl::MouseUp(B, S, X, Y);
  }
  void MouseMove(TShiftState S, int X, int Y) override {
    Note("MouseMove@" + std::to_string(X) + "," + std::to_string(Y));
    TCustomControl::MouseMove(S, X, Y);
  }
  void DoEnter() override {
    Note("Enter");
    TCustomControl::DoEnter();
  }
  void DoExit() override {
    Note("Exit");
    TCustomControl::DoExit();
  }
  void KeyDown(Word& Key, TShiftState Shift) override {
    Note("KeyDown " + std::to_string(Key));
    TCustomControl::KeyDown(Key, Shift);
  }
  void KeyUp(Word& Key, TShiftState Shift) override {
    Note("KeyUp " + std::to_string(Key));
    TCustomControl::KeyUp(Key, Shift);
  }
  void KeyPress(Char& Key) override {
    Note("KeyPress " + QString(Key).toStdString());
    TCustomControl::KeyPress(Key);
  }
  // Answers with DlgCode and does not call the inherited handler.
  void WMGetDlgCode(TMessage& M) override { M.Result = DlgCode; }
  // Counts paints and lets a test draw or inspect through the hook; otherwise nothing is drawn.
  void Paint() override {
    ++PaintCount;
    if (OnPaintHook) OnPaintHook(this);
  }
};
