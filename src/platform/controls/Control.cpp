/*
 * Implements the base visible control: registers the enum, set and cursor types and the streamed
 * properties, and keeps geometry, parent-following properties and the message path. Perform wraps
 * a message and hands it to the current WindowProc, which by default calls WndProc. WndProc lets a
 * running drag and the hint machinery see mouse and key input first, then Dispatch picks a
 * handler, and DefaultHandler takes the rest, passing context menus and wheel turns up to the
 * parent. The mouse handlers run DefaultHandler before firing events and hold a TWeakRef, because
 * any call may destroy the control. The Parent* flags are cleared by the matching setter and
 * restored after each CM_PARENT* message copies the parent's value.
 */
#include "platform/controls/Control.h"

#include "platform/controls/Application.h"
#include "platform/controls/Capture.h"
#include "platform/controls/Cursors.h"
#include "platform/controls/DragDrop.h"
#include "platform/controls/Focus.h"
#include "platform/controls/Form.h"
#include "platform/controls/Screen.h"
#include "platform/controls/VirtualKeys.h"
#include "platform/controls/VuHook.h"
#include "platform/controls/WinControl.h"
#include "platform/core/TypInfo.h"

#include <algorithm>

// The function-local static registers the type on the first call only; later calls return the same
// pointer.
const TTypeInfo* TypeInfoOf_TAlign() {
  static const TTypeInfo* t = RegisterEnumType(
      QStringLiteral("TAlign"), {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient",
                                 "alCustom"});
  return t;
}
const TTypeInfo* TypeInfoOf_TBiDiMode() {
  static const TTypeInfo* t = RegisterEnumType(
      QStringLiteral("TBiDiMode"), {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign",
                                    "bdRightToLeftReadingOnly"});
  return t;
}
const TTypeInfo* TypeInfoOf_TDragMode() {
  static const TTypeInfo* t =
      RegisterEnumType(QStringLiteral("TDragMode"), {"dmManual", "dmAutomatic"});
  return t;
}
// The element enum is registered first because the set type is built from it.
const TTypeInfo* TypeInfoOf_TAnchors() {
  static const TTypeInfo* kind = RegisterEnumType(
      QStringLiteral("TAnchorKind"), {"akLeft", "akTop", "akRight", "akBottom"});
  static const TTypeInfo* t = RegisterSetType(QStringLiteral("TAnchors"), kind);
  return t;
}
// Cursor values are integers that convert to and from identifiers, so a cursor can be streamed by
// name when one matches.
const TTypeInfo* TypeInfoOf_TCursor() {
  static const TTypeInfo* t = RegisterIntegerType(
      QStringLiteral("TCursor"),
      [](const String& Ident, Int64& Value) { return CursorIdentToInt(Ident, Value); },
      [](Int64 Value, String& Ident) { return CursorIntToIdent(Value, Ident); });
  return t;
}

// Color, Font, ShowHint and BiDiMode are stored only while the matching Parent* flag is false,
// since otherwise loading takes the parent's value.
VU_IMPLEMENT_CLASS(TControl, TComponent, b) {
  b.Int("Left", &TControl::Left, &TControl::SetLeft);
  b.Int("Top", &TControl::Top, &TControl::SetTop);
  b.Int("Width", &TControl::Width, &TControl::SetWidth);
  b.Int("Height", &TControl::Height, &TControl::SetHeight);
  b.Enum("Align", TypeInfoOf_TAlign(), &TControl::Align, &TControl::SetAlign, alNone);
  b.Set("Anchors", TypeInfoOf_TAnchors(), &TControl::Anchors, &TControl::SetAnchors,
        Int64(DefaultAnchors.Bits()));
  b.Bool("Visible", &TControl::Visible, &TControl::SetVisible, 1);
  b.Bool("Enabled", &TControl::Enabled, &TControl::SetEnabled, 1);
  b.Ordinal("Color", TypeInfoTColor(), &TControl::Color, &TControl::SetColor)
      .Stored([](const TControl* c) { return !c->ParentColor(); });
  b.Bool("ParentColor", &TControl::ParentColor, &TControl::SetParentColor);
  b.Obj("Font", TFont::StaticClassInfo(), &TControl::Font, &TControl::SetFont)
      .Stored([](const TControl* c) { return !c->ParentFont(); });
  b.Bool("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, 1);
  b.Str("Hint", &TControl::Hint, &TControl::SetHint);
  b.Bool("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .Stored([](const TControl* c) { return !c->ParentShowHint(); });
  b.Bool("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, 1);
  b.Ordinal("Cursor", TypeInfoOf_TCursor(), &TControl::Cursor, &TControl::SetCursor, crDefault);
  b.Enum("DragMode", TypeInfoOf_TDragMode(), &TControl::DragMode, &TControl::SetDragMode,
         dmManual);
  b.Ordinal("DragCursor", TypeInfoOf_TCursor(), &TControl::DragCursor, &TControl::SetDragCursor,
            crDrag);
  b.Enum("BiDiMode", TypeInfoOf_TBiDiMode(), &TControl::BiDiMode, &TControl::SetBiDiMode)
      .Stored([](const TControl* c) { return !c->ParentBiDiMode(); });
  b.Bool("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, 1);
}

// FWindowProc starts with a method that calls WndProc, so Perform reaches WndProc until
// SetWindowProc installs another method.
TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner),
      FWindowProc(TWndMethod([this](TMessage& m) { WndProc(m); })),
      FFont(std::make_unique<TFont>()) {
  FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  // Made now, on the UI thread, so that other threads can take weak
  // references (posting messages) without racing its creation.
  (void)LifeToken();
  // Any change to the font, including SetFont's Assign, clears ParentFont, except while
  // CMParentFontChanged copies the parent's font with FTakingParentFont set.
  FFont->OnChange = [this](TObject*) {
    // A font set on the control itself no longer follows the parent.
    if (!FTakingParentFont) FParentFont = false;
    Perform(CM_FONTCHANGED);
  };
}

// Global references to the control (hooks, capture, drag, application) are dropped before it
// leaves its parent's list, so none of them outlives the object.
TControl::~TControl() {
  Destroying();
  TVuHookList::ControlDestroying(this);
  if (GetCaptureControl() == this) ReleaseCapture();
  CancelDragOf(this);
  Application->ControlDestroyed(this);
  if (FParent) FParent->RemoveControl(this);
}

// The control cannot be its own parent. It leaves the old parent's list before it joins the new
// one's, so it is never in two lists at once.
void TControl::SetParent(TWinControl* AParent) {
  if (FParent == AParent) return;
  if (AParent == this) throw EInvalidOperation(QStringLiteral("A control cannot have itself as its parent"));
  if (FParent) FParent->RemoveControl(this);
  if (AParent) AParent->InsertControl(this);
}

// Negative sizes clamp to zero. For example, SetBounds(10, 10, -5, 20) stores a width of 0. A call
// that changes nothing returns before any repaint or Resize.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  // Invalidating with IsOpaque false erases the old area, so whatever lay under the old bounds is
  // repainted.
  InvalidateControl(Visible(), false);
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  Invalidate();
  Perform(WM_WINDOWPOSCHANGED);
  RequestAlign();
  // OnResize is held back while the component is loading from a stream.
  if (!ComponentState().Contains(csLoading)) Resize();
}

TRect TControl::ClientRect() const { return Rect(0, 0, FWidth, FHeight); }

// Keeps the non-client margin. With Width 100 and a client width of 90, a W of 50 gives 100 - 90 +
// 50 = 60. In the base class the client rect is the full size, so the margin is 0.
void TControl::SetClientSize(int W, int H) {
  TRect c = ClientRect();
  SetBounds(FLeft, FTop, FWidth - c.Width() + W, FHeight - c.Height() + H);
}

// Sums Left and Top up the parent chain. A control with no parent treats its own Left and Top as a
// screen position. For example, a parent origin of (200, 100) with Left 10 and Top 5 gives (210,
// 105).
TPoint TControl::ClientOrigin() const {
  if (!FParent) return {FLeft, FTop};
  TPoint p = FParent->ClientOrigin();
  return {p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint P) const {
  TPoint o = ClientOrigin();
  return {P.X + o.X, P.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint P) const {
  TPoint o = ClientOrigin();
  return {P.X - o.X, P.Y - o.Y};
}

// The conversion goes through screen coordinates, so AParent need not be the direct parent. It
// throws only when neither AParent nor a parent exists.
TPoint TControl::ClientToParent(TPoint P, TWinControl* AParent) const {
  if (!AParent) AParent = FParent;
  if (!AParent) throw EInvalidOperation(QStringLiteral("Control '%1' has no parent window").arg(Name()));
  return AParent->ScreenToClient(ClientToScreen(P));
}

void TControl::SetAlign(TAlign Value) {
  if (FAlign == Value) return;
  FAlign = Value;
  RequestAlign();
}

// Only stores the value; it requests no realignment.
void TControl::SetAnchors(TAnchors Value) { FAnchors = Value; }

// Walks from this control up through every parent. Each form that holds the focused window and has
// an active control other than Sender gets CM_CANCELMODE, so nested forms can each end an edit.
void TControl::SendCancelMode(TControl* Sender) {
  TWinControl* focused = GetFocusedWindow();
  for (TControl* c = this; c; c = c->Parent()) {
    auto* form = dynamic_cast<TCustomForm*>(c);
    if (!form) continue;
    TWinControl* active = form->ActiveControl();
    // Only the form that has the keyboard focus has an edit to end.
    if (active && active != Sender && focused && form->ContainsControl(focused))
      active->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(Sender));
  }
}

void TControl::RequestAlign() {
  if (FParent) FParent->Realign();
}

// VisibleChanging runs while the old value is still in place. CM_VISIBLECHANGED carries the new
// value as 1 or 0 in WParam.
void TControl::SetVisible(bool Value) {
  if (FVisible == Value) return;
  VisibleChanging();
  FVisible = Value;
  Perform(CM_VISIBLECHANGED, Value ? 1 : 0);
  RequestAlign();
}

// By this base test, a control without a parent never counts as showing.
bool TControl::Showing() const { return FVisible && FParent && FParent->Showing(); }

void TControl::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  Perform(CM_ENABLEDCHANGED);
}

// ParentColor is cleared even when the color does not change. The message is sent only on a real
// change.
void TControl::SetColor(TColor Value) {
  if (FColor != Value) {
    FColor = Value;
    Perform(CM_COLORCHANGED);
  }
  FParentColor = false;
}

// Turning the flag on pulls the parent's color at once. Turning it off keeps the current color.
void TControl::SetParentColor(bool Value) {
  if (FParentColor == Value) return;
  FParentColor = Value;
  if (FParent && Value) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetParentFont(bool Value) {
  if (FParentFont == Value) return;
  FParentFont = Value;
  if (FParent && Value) Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetShowHint(bool Value) {
  if (FShowHint != Value) {
    FShowHint = Value;
    Perform(CM_SHOWHINTCHANGED);
  }
  FParentShowHint = false;
}

void TControl::SetParentShowHint(bool Value) {
  if (FParentShowHint == Value) return;
  FParentShowHint = Value;
  if (FParent && Value) Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::SetCursor(TCursor Value) {
  if (FCursor == Value) return;
  FCursor = Value;
  Perform(CM_CURSORCHANGED);
}

// A free notification makes Notification null the pointer when the menu is destroyed. The old
// menu's notification is removed first.
void TControl::SetPopupMenu(TComponent* Value) {
  if (FPopupMenu == Value) return;
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = Value;
  if (Value) Value->FreeNotification(this);
}

void TControl::SetBiDiMode(TBiDiMode Value) {
  if (FBiDiMode != Value) {
    FBiDiMode = Value;
    Perform(CM_BIDIMODECHANGED);
  }
  FParentBiDiMode = false;
}

void TControl::SetParentBiDiMode(bool Value) {
  if (FParentBiDiMode == Value) return;
  FParentBiDiMode = Value;
  if (FParent && Value) Perform(CM_PARENTBIDIMODECHANGED);
}

void TControl::SetText(const String& Value) {
  if (FText == Value) return;
  FText = Value;
  Perform(CM_TEXTCHANGED);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

// --- Messages ---------------------------------------------------------------------

LRESULT TControl::Perform(Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  // Result starts at 0, and the message goes through WindowProc, not WndProc directly, so a
  // replaced window procedure sees calls from code too.
  TMessage m{Msg, WParam, LParam, 0};
  WindowProc()(m);
  return m.Result;
}

void TControl::WndProc(TMessage& Message) {
  if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST) {
    // A running drag owns the mouse until it ends.
    if (DragMouseMessage(this, Message)) return;
    // csLButtonDown follows the left button so that WMCancelMode knows whether a button-up must be
    // made up.
    if (Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) {
      FControlState += csLButtonDown;
    } else if (Message.Msg == WM_LBUTTONUP) {
      FControlState -= csLButtonDown;
    }
    Application->HintMouseMessage(this, Message);
  } else if (Message.Msg >= WM_KEYFIRST && Message.Msg <= WM_KEYLAST) {
    Application->HintOtherMessage(Message);
    // Escape during a drag cancels the drag and is not dispatched any further.
    if (Message.Msg == WM_KEYDOWN && Message.WParam == VK_ESCAPE && DragActive()) {
      CancelDrag();
      return;
    }
  }
  Dispatch(Message);
}

void TControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN: WMLButtonDown(Message); return;
    case WM_LBUTTONUP: WMLButtonUp(Message); return;
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(Message); return;
    case WM_RBUTTONDOWN: WMRButtonDown(Message); return;
    case WM_RBUTTONUP: WMRButtonUp(Message); return;
    case WM_RBUTTONDBLCLK: WMRButtonDblClk(Message); return;
    case WM_MBUTTONDOWN: WMMButtonDown(Message); return;
    case WM_MBUTTONUP: WMMButtonUp(Message); return;
    case WM_MBUTTONDBLCLK: WMMButtonDblClk(Message); return;
    case WM_MOUSEMOVE: WMMouseMove(Message); return;
    case WM_MOUSEWHEEL: WMMouseWheel(Message); return;
    case WM_CANCELMODE: WMCancelMode(Message); return;
    case WM_CONTEXTMENU: WMContextMenu(Message); return;
    case WM_WINDOWPOSCHANGED: WMWindowPosChanged(Message); return;
    case CM_MOUSEENTER: CMMouseEnter(Message); return;
    case CM_MOUSELEAVE: CMMouseLeave(Message); return;
    case CM_ENABLEDCHANGED: CMEnabledChanged(Message); return;
    case CM_VISIBLECHANGED: CMVisibleChanged(Message); return;
    case CM_COLORCHANGED: CMColorChanged(Message); return;
    case CM_FONTCHANGED: CMFontChanged(Message); return;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(Message); return;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(Message); return;
    case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(Message); return;
    case CM_PARENTBIDIMODECHANGED: CMParentBiDiModeChanged(Message); return;
    case CM_HITTEST: CMHitTest(Message); return;
    case CM_HINTSHOW: CMHintShow(Message); return;
    case CM_DRAG: CMDrag(Message); return;
    default: DefaultHandler(Message);
  }
}

// Result comes from the parent's Perform. Every other message is left untouched here.
void TControl::DefaultHandler(TMessage& Message) {
  // Unhandled context menus and wheel turns go up to the parent, as the
  // window system does.
  if ((Message.Msg == WM_CONTEXTMENU || Message.Msg == WM_MOUSEWHEEL) && FParent)
    Message.Result = FParent->Perform(Message.Msg, Message.WParam, Message.LParam);
}

// --- Mouse --------------------------------------------------------------------------

void TControl::DoMouseDownMsg(TMessage& Message, TMouseButton Button, TShiftState Shift) {
  // For the left button, WMLButtonDown or WMLButtonDblClk has already run DefaultHandler, so only
  // other buttons run it here. The weak reference stops the work if the handler destroyed the
  // control.
  if (Button != mbLeft) {
    TWeakRef<TControl> self(this);
    DefaultHandler(Message);
    if (!self) return;
  }
  // csNoStdEvents suppresses the mouse events but not the default handling above.
  if (FControlStyle.Contains(csNoStdEvents)) return;
  TWMMouse m(Message);
  MouseDown(Button, KeysToShiftState(m.Keys()) + Shift, m.XPos(), m.YPos());
}

void TControl::DoMouseUpMsg(TMessage& Message, TMouseButton Button) {
  if (Button != mbLeft) {
    TWeakRef<TControl> self(this);
    DefaultHandler(Message);
    if (!self) return;
  }
  if (FControlStyle.Contains(csNoStdEvents)) return;
  TWMMouse m(Message);
  MouseUp(Button, KeysToShiftState(m.Keys()), m.XPos(), m.YPos());
}

// Each mouse handler first lets the window's own handling run
// (DefaultHandler): a control that wraps a native widget hands the event to
// it there, before the control's events fire.
void TControl::WMLButtonDown(TMessage& Message) {
  // With automatic dragging outside design time, a press starts the drag and skips capture, click
  // state and OnMouseDown.
  if (FDragMode == dmAutomatic && !ComponentState().Contains(csDesigning)) {
    BeginDrag(Mouse->DragImmediate(), Mouse->DragThreshold());
    return;
  }
  TWeakRef<TControl> self(this);
  // Cancel mode goes out before the press is handled, so an in-place editor elsewhere ends its
  // edit first.
  SendCancelMode(this);
  if (!self) return;
  DefaultHandler(Message);
  if (!self) return;
  // Capture sends the matching button-up here even when it is released outside the control.
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
  if (FControlStyle.Contains(csClickEvents)) FControlState += csClicked;
  DoMouseDownMsg(Message, mbLeft, {});
}

void TControl::WMLButtonUp(TMessage& Message) {
  TWeakRef<TControl> self(this);
  DefaultHandler(Message);
  if (!self) return;
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
  // For example, on a 100x20 control, a release at (105, 5) clears csClicked without firing Click.
  // The made-up release at (-1, -1) from WMCancelMode never clicks either.
  if (FControlState.Contains(csClicked)) {
    FControlState -= csClicked;
    // The click counts only when the button comes up over the control.
    if (ClientRect().Contains(TWMMouse(Message).Pos())) Click();
  }
  // Click may have destroyed the control, so the weak reference is checked again.
  if (self) DoMouseUpMsg(Message, mbLeft);
}

// DblClick fires before the MouseDown that carries ssDouble. csClicked is not set here, so the
// following button-up fires no Click.
void TControl::WMLButtonDblClk(TMessage& Message) {
  TWeakRef<TControl> self(this);
  SendCancelMode(this);
  if (!self) return;
  DefaultHandler(Message);
  if (!self) return;
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
  if (FControlStyle.Contains(csClickEvents)) DblClick();
  if (self) DoMouseDownMsg(Message, mbLeft, {ssDouble});
}

// Right and middle presses take no capture and set no click state. Their default handling runs
// inside DoMouseDownMsg.
void TControl::WMRButtonDown(TMessage& Message) {
  TWeakRef<TControl> self(this);
  SendCancelMode(this);
  if (self) DoMouseDownMsg(Message, mbRight, {});
}
void TControl::WMRButtonUp(TMessage& Message) { DoMouseUpMsg(Message, mbRight); }
void TControl::WMRButtonDblClk(TMessage& Message) { DoMouseDownMsg(Message, mbRight, {ssDouble}); }
void TControl::WMMButtonDown(TMessage& Message) { DoMouseDownMsg(Message, mbMiddle, {}); }
void TControl::WMMButtonUp(TMessage& Message) { DoMouseUpMsg(Message, mbMiddle); }
void TControl::WMMButtonDblClk(TMessage& Message) { DoMouseDownMsg(Message, mbMiddle, {ssDouble}); }

void TControl::WMMouseMove(TMessage& Message) {
  TWeakRef<TControl> self(this);
  DefaultHandler(Message);
  if (!self || FControlStyle.Contains(csNoStdEvents)) return;
  TWMMouse m(Message);
  MouseMove(KeysToShiftState(m.Keys()), m.XPos(), m.YPos());
}

// The wheel events get the first chance, and Result 1 marks the message handled. A zero delta
// fires neither the down nor the up event.
void TControl::WMMouseWheel(TMessage& Message) {
  TWMMouseWheel w(Message);
  TWeakRef<TControl> self(this);
  if (DoMouseWheel(KeysToShiftState(w.Keys()), w.WheelDelta(), w.Pos())) {
    Message.Result = 1;
    return;
  }
  // Unhandled: the window's own handling, which passes it up to the parent.
  if (self) DefaultHandler(Message);
}

// With capture, releasing it and making up a button-up at (-1, -1) clears the button state without
// a Click. Without capture, only the flag is cleared.
void TControl::WMCancelMode(TMessage& Message) {
  if (MouseCapture()) {
    ReleaseCapture();
    if (FControlState.Contains(csLButtonDown)) Perform(WM_LBUTTONUP, 0, MakeLParam(-1, -1));
  } else {
    FControlState -= csLButtonDown;
  }
}

void TControl::WMContextMenu(TMessage& Message) {
  // A nonzero Result means an earlier step already handled the menu.
  if (Message.Result != 0) return;
  TPoint p = TWMContextMenu(Message).Pos();
  // A position of (-1, -1) carries no mouse location, so the control's center is used instead. For
  // an 80x20 control that is (40, 10).
  TPoint local = (p == TPoint(-1, -1)) ? TPoint(FWidth / 2, FHeight / 2) : ScreenToClient(p);
  bool handled = false;
  DoContextPopup(local, handled);
  if (handled) {
    Message.Result = 1;
    return;
  }
  // The popup menu is shown only through the application's hook, at the screen point of local.
  // Otherwise the message goes to the parent.
  if (FPopupMenu && Application->PopupMenuHook) {
    Application->PopupMenuHook(this, FPopupMenu, ClientToScreen(local));
    Message.Result = 1;
    return;
  }
  DefaultHandler(Message);
}

void TControl::WMWindowPosChanged(TMessage&) {}

void TControl::CMMouseEnter(TMessage&) { MouseEnter(); }
void TControl::CMMouseLeave(TMessage&) { MouseLeave(); }
void TControl::CMEnabledChanged(TMessage&) { Invalidate(); }
// IsVisible is true even when hiding, so the area is invalidated both ways. It is treated as
// opaque only when becoming visible with csOpaque, so hiding erases.
void TControl::CMVisibleChanged(TMessage&) { InvalidateControl(true, FVisible && FControlStyle.Contains(csOpaque)); }
void TControl::CMColorChanged(TMessage&) { Invalidate(); }
void TControl::CMFontChanged(TMessage&) { Invalidate(); }

// SetColor clears FParentColor, so the flag is set again after the copy.
void TControl::CMParentColorChanged(TMessage&) {
  if (FParentColor && FParent) {
    SetColor(FParent->Color());
    FParentColor = true;
  }
}

// FTakingParentFont keeps the font's OnChange from clearing ParentFont during the copy. It is
// reset on an exception as well, before rethrowing.
void TControl::CMParentFontChanged(TMessage&) {
  if (!FParentFont || !FParent) return;
  FTakingParentFont = true;
  try {
    FFont->Assign(FParent->Font());
  } catch (...) {
    FTakingParentFont = false;
    throw;
  }
  FTakingParentFont = false;
}

void TControl::CMParentShowHintChanged(TMessage&) {
  if (FParentShowHint && FParent) {
    SetShowHint(FParent->ShowHint());
    FParentShowHint = true;
  }
}

void TControl::CMParentBiDiModeChanged(TMessage&) {
  if (FParentBiDiMode && FParent) {
    SetBiDiMode(FParent->BiDiMode());
    FParentBiDiMode = true;
  }
}

// Every point within the control counts as a hit.
void TControl::CMHitTest(TMessage& Message) { Message.Result = 1; }

void TControl::CMDrag(TMessage& Message) { DispatchDragMessage(this, Message); }

// --- Triggers -------------------------------------------------------------------------

void TControl::Click() {
  if (OnClick) OnClick(this);
}
void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}
void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}
void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}
void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}
void TControl::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}
void TControl::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}

// OnMouseWheel can claim the turn. Otherwise a negative delta goes to the down event and a
// positive one to the up event.
bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  bool handled = false;
  if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
  if (handled) return true;
  if (WheelDelta < 0) return DoMouseWheelDown(Shift, MousePos);
  if (WheelDelta > 0) return DoMouseWheelUp(Shift, MousePos);
  return false;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  bool handled = false;
  if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, handled);
  return handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  bool handled = false;
  if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, handled);
  return handled;
}

void TControl::DoContextPopup(TPoint MousePos, bool& Handled) {
  if (OnContextPopup) OnContextPopup(this, MousePos, Handled);
}

void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  // A drop is accepted by default only when OnDragOver is assigned, and the handler may still
  // refuse it. Without a handler, every source is refused.
  Accept = bool(OnDragOver);
  if (OnDragOver) OnDragOver(this, Source, X, Y, State, Accept);
}

void TControl::DragDrop(TObject* Source, int X, int Y) {
  if (OnDragDrop) OnDragDrop(this, Source, X, Y);
}

void TControl::DoEndDrag(TObject* Target, int X, int Y) {
  if (OnEndDrag) OnEndDrag(this, Target, X, Y);
}

void TControl::DoStartDrag(TDragObject*& DragObject) {
  if (OnStartDrag) OnStartDrag(this, DragObject);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

// --- Painting ------------------------------------------------------------------------

void TControl::InvalidateControl(bool IsVisible, bool IsOpaque) {
  // The bounds are in the parent's coordinates, so the parent invalidates the control's area and
  // erases it unless IsOpaque. Nothing happens without a parent or when IsVisible is false.
  if (!FParent || !IsVisible) return;
  TRect r = BoundsRect();
  FParent->InvalidateRect(&r, !IsOpaque);
}

void TControl::Invalidate() { InvalidateControl(Visible(), FControlStyle.Contains(csOpaque)); }

void TControl::Update() {
  // The control paints through its parent, so updating means updating the parent.
  if (FParent) FParent->Update();
}

void TControl::Repaint() {
  if (!FVisible || !FParent) return;
  Invalidate();
  FParent->Update();
}

// The end of the parent's FControls list is the front. A control not found in the list is left
// alone.
void TControl::BringToFront() {
  if (!FParent) return;
  auto& list = FParent->FControls;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  list.push_back(this);
  FParent->ControlZOrderChanged(this, true);
  Invalidate();
}

// Moves the control to the start of the list, which is the back, and tells the parent with false.
void TControl::SendToBack() {
  if (!FParent) return;
  auto& list = FParent->FControls;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  list.insert(list.begin(), this);
  FParent->ControlZOrderChanged(this, false);
  Invalidate();
}

// --- Capture and drag ------------------------------------------------------------------

bool TControl::MouseCapture() const { return GetCaptureControl() == this; }

// Does nothing when the capture already matches Value. Releasing capture applies only when this
// control holds it.
void TControl::SetMouseCapture(bool Value) {
  if (MouseCapture() == Value) return;
  if (Value) SetCaptureControl(this);
  else ReleaseCapture();
}

void TControl::BeginDrag(bool Immediate, int Threshold) { BeginDragOf(this, Immediate, Threshold); }

void TControl::EndDrag(bool Drop) {
  // Ends the drag only when this control is the one being dragged.
  if (DragControl() == this) EndDragOf(Drop);
}

bool TControl::Dragging() const { return DragControl() == this; }
