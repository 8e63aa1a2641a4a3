#pragma once
// TVuWidget: the window of a TWinControl. It turns Qt's events into the
// control's messages in the classic order and form, copies a custom
// control's retained surface to the screen, and never lets an exception
// escape into Qt's event loop.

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
  // Controls that wrap a native Qt widget give the current event back to Qt
  // from their DefaultHandler; this bridge has nothing to give back.
  virtual bool PassToQt(TMessage& Message) { return false; }

 protected:
  bool event(QEvent* Event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery Query) const override;

 private:
  bool Translate(QEvent* Event);
  void MouseEvent(QEvent* Event);
  void WheelEvent(QEvent* Event);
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
};
