#pragma once
// TVuWidget: the window of a TWinControl. It turns Qt's events into the
// control's messages in the classic order and form, copies a custom
// control's retained surface to the screen, and never lets an exception
// escape into Qt's event loop.
//
// A control that wraps a native Qt widget (an edit, a combo box) hosts it in
// its window (HostNative, usually from CreateWindowDone). The native widget's
// input becomes the control's messages first, so handlers and hooks see and
// may change or swallow it; what reaches the control's DefaultHandler is
// handed to the native widget, as the original window procedure would get it.

#include "platform/controls/WinControl.h"

#include <QWidget>

class TVuWidget : public QWidget {
 public:
  TVuWidget(TWinControl* Control, const TCreateParams& Params, QWidget* ParentWidget);
  ~TVuWidget() override;

  TWinControl* Control() const { return FControl; }
  // Destroys a window for its control: at once, or after the event that is
  // running on it when there is one.
  static void Release(TVuWidget* Widget);

  void SetGeometryFromControl(int X, int Y, int W, int H);
  TPoint MapToScreen(TPoint P) const;
  void InvalidateClient(const TRect* R);
  void PaintNow();
  // The frame (around the client area) is shown anew with the next paint.
  void InvalidateFrame();
  // Moves what the window shows in R (client coordinates) by DX, DY; the
  // uncovered part is painted with the next paint.
  void ScrollClient(int DX, int DY, const TRect& R);
  void CursorChanged();
  void ImePositionChanged();
  void TakeQtFocus();
  // Raises and activates a top-level window where the platform can.
  void BringToTop();
  // Whether the platform stacks, activates and grabs (the offscreen one
  // used by tests does not).
  static bool PlatformHasWindowManager();
  void GrabMouse();
  void ReleaseMouseGrab();
  // Makes Native the face of this window: it fills the client area, takes
  // the focus for it, and gets the input the control lets through. The
  // window owns it.
  void HostNative(QWidget* Native);
  QWidget* Native() const { return FNative; }
  // A widget inside the native one whose input also becomes the control's
  // messages first (a combo box's edit field).
  void HostNativeInput(QWidget* Inner);
  void LayoutNative();
  // From the control's DefaultHandler: true when the message came from the
  // native widget's event, which then goes on to it.
  bool PassToQt(TMessage& Message);

 protected:
  bool event(QEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery Query) const override;

 private:
  bool Translate(QEvent* Event);
  // Local: the pointer in this widget's coordinates.
  void MouseEvent(QEvent* Event, QPoint Local);
  void WheelEvent(QEvent* Event, QPoint Local);
  bool NativeInput(QWidget* Source, QEvent* Event);
  bool KeyEvent(QEvent* Event);
  void TrackMouseControl(TPoint ClientPos);
  void UpdateCursor(TControl* Under);

  TWinControl* FControl;
  int FDepth = 0;
  bool FReleased = false;
  bool FSettingGeometry = false;
  bool FFixedSize = false;
  TWeakRef<TControl> FMouseControl;
  TCursor FShownCursor = 0;
  bool FScrolledSincePaint = false;
  QWidget* FNative = nullptr;
  QList<QWidget*> FNativeInner;
  // What the control let through of the native widget's event being
  // translated: mouse and other messages, the key, the characters.
  struct TNativeEvent {
    bool Passed = false;
    bool KeyPassed = false;
    String Text;
  };
  TNativeEvent* FNativeEvent = nullptr;
  bool FForwarding = false;
};
