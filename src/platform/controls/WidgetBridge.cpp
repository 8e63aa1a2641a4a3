/*
 * Turns Qt events on a TVuWidget into the window messages its TWinControl handles, and carries the
 * control's requests for painting, geometry, cursor, focus and mouse grab back to Qt. Translate
 * dispatches each event; mouse, wheel and keys go through MouseEvent, WheelEvent and KeyEvent,
 * which also record modifier and button state. A hosted native widget's input takes the same path:
 * while NativeInput runs, PassToQt records what the handlers hand back, and NativeInput then gives
 * the native widget the original event, a changed copy or nothing. FDepth counts nested event
 * handling so that Release defers deleting a widget that is still inside its own handler.
 */
#include "platform/controls/WidgetBridge.h"

#include "platform/controls/Application.h"
#include "platform/controls/Capture.h"
#include "platform/controls/CustomControl.h"
#include "platform/controls/Focus.h"
#include "platform/controls/Form.h"
#include "platform/controls/KeyMapping.h"
#include "platform/controls/OleDragDrop.h"
#include "platform/controls/RetainedSurface.h"
#include "platform/controls/Screen.h"
#include "platform/controls/VirtualKeys.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {
// Keeps the key-state table in step with the event, so handlers that query Shift, Ctrl or Alt see
// the state at this event.
void NoteModifiers(Qt::KeyboardModifiers Mods) {
  SetKeyStateForInput(VK_SHIFT, Mods & Qt::ShiftModifier);
  SetKeyStateForInput(VK_CONTROL, Mods & Qt::ControlModifier);
  SetKeyStateForInput(VK_MENU, Mods & Qt::AltModifier);
}

void NoteButtons(Qt::MouseButtons Buttons) {
  SetKeyStateForInput(VK_LBUTTON, Buttons & Qt::LeftButton);
  SetKeyStateForInput(VK_RBUTTON, Buttons & Qt::RightButton);
  SetKeyStateForInput(VK_MBUTTON, Buttons & Qt::MiddleButton);
}

Cardinal ButtonMessage(QEvent::Type Type, Qt::MouseButton Button, bool DoubleClicks) {
  // Right and middle button messages follow the left ones at offsets 3 and 6, as WM_RBUTTONDOWN
  // and WM_MBUTTONDOWN do in Windows: a right-button release gives WM_LBUTTONUP + 3, which is
  // WM_RBUTTONUP.
  int base = Button == Qt::RightButton ? 3 : Button == Qt::MiddleButton ? 6 : 0;
  switch (Type) {
    case QEvent::MouseButtonPress: return WM_LBUTTONDOWN + base;
    case QEvent::MouseButtonRelease: return WM_LBUTTONUP + base;
    case QEvent::MouseButtonDblClick:
      // A window without double clicks sees a second press.
      return DoubleClicks ? WM_LBUTTONDBLCLK + base : WM_LBUTTONDOWN + base;
    // Moves, and any other event type, map to WM_MOUSEMOVE.
    default: return WM_MOUSEMOVE;
  }
}
}  // namespace

TVuWidget::TVuWidget(TWinControl* Control, const TCreateParams& Params, QWidget* ParentWidget)
    : QWidget(ParentWidget), FControl(Control) {
  // Window flags, title and fixed size apply only to a top-level window; a child widget keeps Qt's
  // defaults.
  if (!ParentWidget) {
    Qt::WindowFlags flags = Qt::Window;
    // A popup is shown without taking activation or focus from the window that opened it.
    if (Params.Popup) flags = Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;
    else {
      if (Params.ToolWindow) flags = Qt::Tool;
      if (Params.Frameless) flags |= Qt::FramelessWindowHint;
    }
    setWindowFlags(flags);
    if (Params.Popup) setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(Params.Caption);
    FFixedSize = Params.FixedSize;
  }
  setMouseTracking(true);
  // Focus moves through the controls' own tab order, not Qt's.
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  // Custom controls paint their whole area from their surface, so Qt need not erase the background
  // first.
  if (dynamic_cast<TCustomControl*>(Control)) setAttribute(Qt::WA_OpaquePaintEvent);
  // The enabled state starts from the WS_DISABLED bit of the creation style.
  setEnabled(!(Params.Style & WS_DISABLED));
}

TVuWidget::~TVuWidget() {
  // Hosted inner widgets are children, deleted by QWidget's destructor after
  // this one has run: their destroyed signals must not reach this object's
  // members, which are gone by then.
  for (QWidget* inner : std::as_const(FNativeInner)) QObject::disconnect(inner, nullptr, this, nullptr);
  // Tells the control that its widget is gone; skipped once Release has cut the link.
  if (FControl) FControl->WidgetDestroyed(this);
}

void TVuWidget::Release(TVuWidget* Widget) {
  if (!Widget) return;
  // The control is cut off first, so events still delivered to the widget get plain QWidget
  // handling.
  Widget->FControl = nullptr;
  if (Widget->FDepth > 0) {
    // Deleting a widget inside its own event handler would pull the stack out
    // from under Qt: detach it and let Qt delete it afterwards.
    Widget->FReleased = true;
    Widget->hide();
    Widget->setParent(nullptr);
    Widget->deleteLater();
  } else {
    delete Widget;
  }
}

void TVuWidget::SetGeometryFromControl(int X, int Y, int W, int H) {
  FSettingGeometry = true;
  // A window the user may not resize still takes every size the program sets.
  if (FFixedSize) setFixedSize(W, H);
  setGeometry(X, Y, W, H);
  // The flag keeps the Move and Resize events this raises from being taken as the user moving the
  // window.
  FSettingGeometry = false;
  LayoutNative();
}

// --- A hosted native widget ------------------------------------------------------

void TVuWidget::HostNative(QWidget* Native) {
  if (FNative == Native) return;
  // The previous native widget is deleted; passing null leaves none and removes the focus proxy.
  delete FNative;
  FNative = Native;
  if (!Native) {
    setFocusProxy(nullptr);
    return;
  }
  Native->setParent(this);
  // The filter routes the native widget's input through eventFilter and NativeInput.
  Native->installEventFilter(this);
  Native->setMouseTracking(true);
  // Focus given to this widget goes on to the native one.
  setFocusProxy(Native);
  LayoutNative();
  Native->show();
}

void TVuWidget::LayoutNative() {
  if (!FNative || !FControl) return;
  const TRect& f = FControl->FrameMargins();
  TRect c = FControl->ClientRect();
  // The native widget covers exactly the client area: placed at the frame margins' left and top
  // and sized to ClientRect.
  FNative->setGeometry(f.Left, f.Top, c.Width(), c.Height());
}

bool TVuWidget::PassToQt(TMessage& Message) {
  // Works only while NativeInput is translating a native event; otherwise it returns false and the
  // caller handles the message itself.
  if (!FNativeEvent) return false;
  switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      // Key messages mark the key as passed, while characters are collected into Text, so
      // NativeInput can compare them with the event's own text.
      FNativeEvent->KeyPassed = true;
      return true;
    case WM_CHAR:
    case WM_SYSCHAR:
      FNativeEvent->Text += QChar(char16_t(Message.WParam));
      return true;
    case WM_CONTEXTMENU:
    case WM_IME_COMPOSITION:
      FNativeEvent->Passed = true;
      return true;
    default:
      // A mouse message anywhere in the WM_MOUSEFIRST to WM_MOUSELAST range passes the event as a
      // whole.
      if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST) {
        FNativeEvent->Passed = true;
        return true;
      }
      return false;
  }
}

void TVuWidget::HostNativeInput(QWidget* Inner) {
  if (!Inner || FNativeInner.contains(Inner)) return;
  FNativeInner.append(Inner);
  Inner->installEventFilter(this);
  Inner->setMouseTracking(true);
  // The destroyed connection drops the inner widget from the list, so eventFilter never compares
  // against a freed pointer.
  QObject::connect(Inner, &QObject::destroyed, this,
                   [this, Inner] { FNativeInner.removeAll(Inner); });
}

bool TVuWidget::eventFilter(QObject* Watched, QEvent* Event) {
  // FForwarding is set while NativeInput sends its changed key event, which must reach the native
  // widget unfiltered.
  if (!FControl || FForwarding) return false;
  auto* source = static_cast<QWidget*>(Watched);
  // Only the hosted native widget and the registered inner widgets are filtered; other watched
  // objects pass through.
  if (Watched != FNative && !FNativeInner.contains(source)) return false;
  switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
      return NativeInput(source, Event);
    case QEvent::FocusIn:
      // A click into the native widget moves focus in the controls' model too, and the event still
      // reaches the native widget.
      if (GetFocusedWindow() != FControl) SetFocusedWindow(FControl);
      return false;
    default:
      return false;
  }
}

bool TVuWidget::NativeInput(QWidget* Source, QEvent* Event) {
  // A composition in progress is left to the native widget; only a committed string is translated.
  if (Event->type() == QEvent::InputMethod &&
      static_cast<QInputMethodEvent*>(Event)->commitString().isEmpty())
    return false;  // composing: the native widget shows it
  TNativeEvent seen;
  // Points PassToQt at this stack record for the translation; it is reset to null before the
  // record goes out of scope.
  FNativeEvent = &seen;
  ++FDepth;
  try {
    switch (Event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        // Positions are mapped from the source widget into this widget's coordinates, so the
        // frame-margin arithmetic in MouseEvent applies.
        MouseEvent(Event, Source->mapTo(this, static_cast<QMouseEvent*>(Event)->position().toPoint()));
        break;
      case QEvent::Wheel:
        WheelEvent(Event, Source->mapTo(this, static_cast<QWheelEvent*>(Event)->position().toPoint()));
        break;
      default:
        Translate(Event);
        break;
    }
  } catch (const Exception& e) {
    Application->HandleException(e);
  }
  --FDepth;
  FNativeEvent = nullptr;
  // A control gone during the handlers leaves nothing to deliver to, so the event is swallowed.
  if (!FControl) return true;
  // The return is the filter's verdict, where true keeps the event from the native widget; a key
  // release goes through only if a handler passed its key message.
  if (Event->type() == QEvent::KeyRelease) return !seen.KeyPassed;
  if (Event->type() != QEvent::KeyPress) return !seen.Passed;
  auto* e = static_cast<QKeyEvent*>(Event);
  // The handlers passed the key and exactly the event's characters, so the native widget gets the
  // original event.
  if (seen.KeyPassed && seen.Text == e->text()) return false;
  // Nothing was passed, so the key is swallowed.
  if (!seen.KeyPassed && seen.Text.isEmpty()) return true;
  // The handlers changed the characters or took the key but left its
  // characters: the native widget gets what they left.
  QKeyEvent changed(QEvent::KeyPress, seen.KeyPassed ? e->key() : int(Qt::Key_unknown),
                    e->modifiers(), seen.Text, e->isAutoRepeat());
  // Lets eventFilter pass this synthesized event instead of translating it again. Example: a
  // handler takes WM_KEYDOWN but passes WM_CHAR for 'a', so the native widget gets Key_unknown
  // with text "a".
  FForwarding = true;
  QCoreApplication::sendEvent(Source, &changed);
  FForwarding = false;
  return true;
}

TPoint TVuWidget::MapToScreen(TPoint P) const {
  QPoint g = mapToGlobal(QPoint(P.X, P.Y));
  return {g.x(), g.y()};
}

void TVuWidget::InvalidateClient(const TRect* R) {
  if (!R) {
    update();
    return;
  }
  // Client coordinates are shifted by the frame margins: with margins 2,2 a 10 by 10 client
  // rectangle at 0,0 becomes the widget rectangle at 2,2.
  const TRect& f = FControl ? FControl->FrameMargins() : TRect();
  update(QRect(R->Left + f.Left, R->Top + f.Top, R->Width(), R->Height()));
}

void TVuWidget::PaintNow() {
  if (!isVisible()) return;
  // What waits to be shown is shown now, and only that (the window system's
  // paint of the invalid region, not of the whole window).
  if (FScrolledSincePaint) {
    // After a scroll, Qt has queued updates for the exposed strips; flushing those paints just
    // them, and clearing the flag sends the next call to repaint.
    FScrolledSincePaint = false;
    QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
    return;
  }
  repaint();
}

void TVuWidget::InvalidateFrame() {
  if (!FControl) return update();
  const TRect& f = FControl->FrameMargins();
  const TRect c = FControl->ClientRect();
  // The frame region is the widget's rectangle minus the client area.
  update(QRegion(rect()) - QRegion(f.Left, f.Top, c.Width(), c.Height()));
}

void TVuWidget::ScrollClient(int DX, int DY, const TRect& R) {
  const TRect& f = FControl ? FControl->FrameMargins() : TRect();
  scroll(DX, DY, QRect(R.Left + f.Left, R.Top + f.Top, R.Width(), R.Height()));
  // Tells PaintNow to flush the queued updates rather than repaint.
  FScrolledSincePaint = true;
}

void TVuWidget::CursorChanged() {
  FShownCursor = SmallInt(0x7FFF);
  // The control under the mouse supplies the cursor, or this control when none is recorded.
  UpdateCursor(FMouseControl.Get() ? FMouseControl.Get() : FControl);
}

void TVuWidget::UpdateCursor(TControl* Under) {
  if (!Under) return;
  // A screen-wide cursor other than crDefault overrides the control's own; crDefault unsets the
  // widget's cursor so Qt's default shows.
  TCursor c = Screen->Cursor() != crDefault ? Screen->Cursor() : Under->Cursor();
  if (c == FShownCursor) return;
  FShownCursor = c;
  if (c == crDefault) unsetCursor();
  else setCursor(Screen->CursorFor(c));
}

void TVuWidget::ImePositionChanged() { updateMicroFocus(); }

void TVuWidget::TakeQtFocus() {
  if (!hasFocus()) setFocus(Qt::OtherFocusReason);
}

bool TVuWidget::PlatformHasWindowManager() {
  static const bool has = [] {
    // Qt's offscreen and minimal platforms have no window manager; the answer is computed once and
    // cached.
    const QString name = QGuiApplication::platformName();
    return name != QLatin1String("offscreen") && name != QLatin1String("minimal");
  }();
  return has;
}

void TVuWidget::BringToTop() {
  // Raising, activating and mouse grabs are skipped without a window manager.
  if (!PlatformHasWindowManager()) return;
  raise();
  activateWindow();
}

void TVuWidget::GrabMouse() {
  // Only a visible widget grabs, and a grab it already holds is not repeated.
  if (PlatformHasWindowManager() && isVisible() && QWidget::mouseGrabber() != this) grabMouse();
}

void TVuWidget::ReleaseMouseGrab() {
  if (QWidget::mouseGrabber() == this) releaseMouse();
}

QVariant TVuWidget::inputMethodQuery(Qt::InputMethodQuery Query) const {
  if (FControl && (Query == Qt::ImCursorRectangle || Query == Qt::ImAnchorRectangle)) {
    TPoint p = FControl->ImeCompositionPos();
    const TRect& f = FControl->FrameMargins();
    // The input method places its candidate window at the control's composition point, shifted
    // into widget coordinates, as a 1 by 16 box.
    return QRect(p.X + f.Left, p.Y + f.Top, 1, 16);
  }
  return QWidget::inputMethodQuery(Query);
}

bool TVuWidget::event(QEvent* Event) {
  // A released widget has no control, so its events get plain QWidget handling.
  if (!FControl) return QWidget::event(Event);
  ++FDepth;
  bool handled = false;
  try {
    handled = Translate(Event);
  } catch (const Exception& e) {
    Application->HandleException(e);
    // An exception from a handler is reported through the application and the event counts as
    // handled, so it never propagates into Qt.
    handled = true;
  } catch (const std::exception& e) {
    Application->HandleException(Exception(QString::fromUtf8(e.what())));
    handled = true;
  }
  --FDepth;
  if (handled) return true;
  // A widget released during this event does not reach QWidget::event either.
  return FReleased ? true : QWidget::event(Event);
}

bool TVuWidget::Translate(QEvent* Event) {
  switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      MouseEvent(Event, static_cast<QMouseEvent*>(Event)->position().toPoint());
      return true;
    case QEvent::Wheel:
      WheelEvent(Event, static_cast<QWheelEvent*>(Event)->position().toPoint());
      return true;
    case QEvent::Enter: {
      TWeakRef<TControl> self(FControl);
      // Handlers of CM_MOUSEENTER may destroy the control, hence the check before the cursor
      // update.
      FMouseControl = TWeakRef<TControl>(FControl);
      FControl->Perform(CM_MOUSEENTER);
      if (self) UpdateCursor(FControl);
      return true;
    }
    case QEvent::Leave: {
      TControl* inner = FMouseControl.Get();
      FMouseControl = TWeakRef<TControl>();
      TWeakRef<TWinControl> self(FControl);
      // The inner control under the mouse leaves first, then the window's own control, if it
      // survived the first message.
      if (inner && inner != FControl) inner->Perform(CM_MOUSELEAVE);
      if (self) FControl->Perform(CM_MOUSELEAVE);
      return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return KeyEvent(Event);
    // Returning false leaves shortcut resolution to Qt.
    case QEvent::ShortcutOverride:
      return false;
    case QEvent::InputMethod: {
      auto* e = static_cast<QInputMethodEvent*>(Event);
      if (!e->commitString().isEmpty()) {
        String s = e->commitString();
        TWeakRef<TWinControl> self(FControl);
        FControl->Perform(WM_IME_STARTCOMPOSITION);
        // The committed text is sent as a composition result between start and end messages, each
        // only if the control still exists.
        if (self) FControl->Perform(WM_IME_COMPOSITION, reinterpret_cast<WPARAM>(&s), GCS_RESULTSTR);
        if (self) FControl->Perform(WM_IME_ENDCOMPOSITION);
      }
      e->accept();
      return true;
    }
    case QEvent::FocusIn:
      // Focus that Qt moved by itself (window activation, a click on a native
      // child) is brought into the controls' focus model.
      if (GetFocusedWindow() != FControl) SetFocusedWindow(FControl);
      return true;
    case QEvent::FocusOut:
      // Losing focus is not translated; focus changes go through the controls' own model.
      return true;
    case QEvent::Resize:
      LayoutNative();
      // After a resize the native widget is laid out again, then both move and resize are checked
      // against the control's bounds.
      [[fallthrough]];
    case QEvent::Move:
      if (!FSettingGeometry && isWindow()) {
        // Only a geometry the control did not ask for comes from the window
        // system (the user moving or sizing the window).
        QRect g = geometry();
        // An echo of bounds the control already has needs nothing.
        if (FControl->BoundsRect() == Bounds(g.x(), g.y(), g.width(), g.height())) return false;
        if (auto* form = dynamic_cast<TCustomForm*>(FControl)) form->WindowSystemMovedOrSized();
        // WindowSystemMovedOrSized may leave the widget without a control, so it is checked again
        // before the new bounds are set.
        if (!FControl) return false;
        FControl->SetBounds(g.x(), g.y(), g.width(), g.height());
      }
      // False lets QWidget process the move or resize as well.
      return false;
    case QEvent::Paint: {
      if (auto* cc = dynamic_cast<TCustomControl*>(FControl)) {
        // The control first repaints the invalid parts of its retained surface, which may free it.
        cc->PaintInvalid();
        if (!FControl) return true;
        QPainter p(this);
        // The surface is the whole picture of the window (opaque paint):
        // copied, not blended.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        // Each rectangle of the paint region is copied from the surface image at the same
        // position.
        for (const QRect& r : static_cast<QPaintEvent*>(Event)->region()) p.drawImage(r, cc->Surface()->Image(), r);
        return true;
      }
      return false;
    }
    case QEvent::Close: {
      FControl->Perform(WM_CLOSE);
      // Qt's close is refused; whether the window goes is up to the control's WM_CLOSE handling.
      Event->ignore();
      return true;
    }
    case QEvent::Show:
      FControl->Perform(WM_SHOWWINDOW, 1);
      return false;
    case QEvent::Hide:
      FControl->Perform(WM_SHOWWINDOW, 0);
      return false;
    case QEvent::WindowActivate:
      FControl->Perform(WM_ACTIVATE, WA_ACTIVE);
      return false;
    case QEvent::WindowDeactivate: {
      TControl* cap = GetCaptureControl();
      // Deactivation cancels a mouse capture held by this window or one of its controls.
      if (cap && (cap == FControl || FControl->ContainsControl(cap))) CancelMouseMode();
      // Cancelling the capture may have released the widget, so the control is checked before
      // activation.
      if (FControl) FControl->Perform(WM_ACTIVATE, WA_INACTIVE);
      return false;
    }
    case QEvent::ThemeChange:
    case QEvent::StyleChange:
      // The desktop's look changed: themed controls redraw.
      FControl->Perform(WM_THEMECHANGED);
      return false;
    case QEvent::ContextMenu: {
      auto* e = static_cast<QContextMenuEvent*>(Event);
      TPoint p = e->reason() == QContextMenuEvent::Keyboard
                     ? TPoint(-1, -1)
                     : TPoint(e->globalPos().x(), e->globalPos().y());
      FControl->Perform(WM_CONTEXTMENU, 0, PointToLParam(p));
      return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
      // Drag and drop events go to the OLE drag-and-drop layer, whose return is the handled flag.
      return DeliverOleDragEvent(FControl, Event);
    default:
      return false;
  }
}

void TVuWidget::TrackMouseControl(TPoint ClientPos) {
  TControl* under = FControl->ControlAtPos(ClientPos, false);
  // With no control found at the point, the window's own control counts as under the mouse.
  if (!under) under = FControl;
  TControl* old = FMouseControl.Get();
  if (old != under) {
    FMouseControl = TWeakRef<TControl>(under);
    TWeakRef<TWinControl> self(FControl);
    // The old control leaves before the new one enters; the window's own control is sent neither,
    // since it gets Enter and Leave from Qt.
    if (old && old != FControl) old->Perform(CM_MOUSELEAVE);
    if (self && under != FControl) under->Perform(CM_MOUSEENTER);
    if (!self) return;
  }
  UpdateCursor(under);
}

void TVuWidget::MouseEvent(QEvent* Event, QPoint local) {
  auto* e = static_cast<QMouseEvent*>(Event);
  NoteModifiers(e->modifiers());
  NoteButtons(e->buttons());
  TPoint screen = MapToScreen({local.x(), local.y()});
  Mouse->NoteCursorPos(screen);
  int keys = QtButtonsToKeyState(e->buttons(), e->modifiers(), false);
  // A double click becomes a plain press for a control without csDoubleClicks.
  Cardinal msg = ButtonMessage(Event->type(), e->button(),
                               FControl->ControlStyle().Contains(csDoubleClicks));

  // The control that holds the capture gets the mouse wherever it is.
  TControl* cap = GetCaptureControl();
  TWinControl* capWin = nullptr;
  // A non-windowed capture control is reached through its windowed parent.
  if (cap) capWin = dynamic_cast<TWinControl*>(cap) ? static_cast<TWinControl*>(cap) : cap->Parent();
  // Capture in another window sends the message there, with the point converted from screen to
  // that window's client coordinates.
  if (capWin && capWin != FControl) {
    TPoint p = capWin->ScreenToClient(screen);
    capWin->Perform(msg, keys, PointToLParam(p));
    return;
  }

  const TRect& f = FControl->FrameMargins();
  TPoint client{local.x() - f.Left, local.y() - f.Top};
  // Without capture, a point outside the client area lies in the frame.
  if (!cap && !FControl->ClientRect().Contains(client)) {
    // The frame: non-client messages with the screen position.
    Cardinal nc = msg - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    int hit = FControl->NonClientHitTest({local.x(), local.y()});
    FControl->Perform(nc, hit, PointToLParam(screen));
    return;
  }
  TWeakRef<TWinControl> self(FControl);
  if (Event->type() == QEvent::MouseMove) TrackMouseControl(client);
  // With capture on this window, points outside the client area still go as client messages, so
  // coordinates may be negative.
  if (self) FControl->Perform(msg, keys, PointToLParam(client));
}

void TVuWidget::WheelEvent(QEvent* Event, QPoint local) {
  auto* e = static_cast<QWheelEvent*>(Event);
  NoteModifiers(e->modifiers());
  TPoint screen = MapToScreen({local.x(), local.y()});
  int keys = QtButtonsToKeyState(e->buttons(), e->modifiers(), false);
  // Qt reports eighths of a degree: one notch is 120, as the message wants.
  QPoint d = e->angleDelta();
  TWeakRef<TWinControl> self(FControl);
  // Key state goes in the low word and the signed delta in the high word; the horizontal message
  // is sent only if the control survived the vertical one.
  if (d.y() != 0) FControl->Perform(WM_MOUSEWHEEL, MakeLParam(keys, d.y()), PointToLParam(screen));
  if (d.x() != 0 && self)
    FControl->Perform(WM_MOUSEHWHEEL, MakeLParam(keys, d.x()), PointToLParam(screen));
}

bool TVuWidget::KeyEvent(QEvent* Event) {
  auto* e = static_cast<QKeyEvent*>(Event);
  NoteModifiers(e->modifiers());
  Word vk = QtKeyToVirtualKey(e->key(), e->modifiers());
  bool alt = e->modifiers() & Qt::AltModifier;
  LPARAM keyData = 1;
  // Bit 29 marks Alt held, the context code of a Windows key message; the repeat count of 1 sits
  // in the low word.
  if (alt) keyData |= LPARAM(1) << 29;
  TWeakRef<TWinControl> self(FControl);
  if (Event->type() == QEvent::KeyRelease) {
    // Qt reports auto-repeat as release and press pairs, so the releases are dropped and the
    // control sees only repeated key-downs.
    if (e->isAutoRepeat()) return true;
    // Bits 30 and 31 mark the key as previously down and now being released.
    keyData |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
    if (vk) {
      SetKeyStateForInput(vk, false);
      // CN_KEYUP goes first; only a zero result passes the key-up on as WM_KEYUP, or WM_SYSKEYUP
      // with Alt.
      if (FControl->Perform(CN_KEYUP, vk, keyData) == 0 && self)
        FControl->Perform(alt ? WM_SYSKEYUP : WM_KEYUP, vk, keyData);
    }
    return true;
  }
  // Bit 30 on a press marks a repeat of a key already down.
  if (e->isAutoRepeat()) keyData |= LPARAM(1) << 30;
  if (vk) {
    SetKeyStateForInput(vk, true);
    // A dialog key taken on CN_KEYDOWN produces neither the key-down message
    // nor its characters.
    if (FControl->Perform(CN_KEYDOWN, vk, keyData) != 0) return true;
    if (!self) return true;
    FControl->Perform(alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, keyData);
  }
  for (QChar ch : e->text()) {
    if (!self) return true;
    // Each character goes first as CN_CHAR; a nonzero result consumes it, otherwise it is
    // delivered as WM_CHAR, or WM_SYSCHAR with Alt.
    if (FControl->Perform(CN_CHAR, ch.unicode(), keyData) != 0) continue;
    if (self) FControl->Perform(alt ? WM_SYSCHAR : WM_CHAR, ch.unicode(), keyData);
  }
  // Key events always count as handled, so QWidget::event does not process them.
  return true;
}
