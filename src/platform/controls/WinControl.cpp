/*
 * TWinControl gives a control its own window, a TVuWidget, and keeps the window in step with the
 * control's bounds, styles, visibility, focus and children. The window is made on demand:
 * HandleNeeded creates the parent's window first. CreateHandle then builds the widget from
 * CreateParams, works out the frame, places the widget, creates the children's windows and sends
 * WM_CREATE. FFrame holds the insets between the outer bounds and the client area, and child
 * windows are placed in client coordinates offset by it. Messages run through WndProc, Dispatch
 * and the WM handlers to DefaultHandler, which derives the frame from the styles, turns committed
 * IME text into characters, starts scroll bar tracking and hands the native widget's own events
 * back to it through PassToQt.
 */
#include "platform/controls/WinControl.h"

#include "platform/controls/Capture.h"
#include "platform/controls/Focus.h"
#include "platform/controls/Form.h"
#include "platform/controls/StandardScrollBars.h"
#include "platform/controls/SystemMetrics.h"
#include "platform/controls/VuHook.h"
#include "platform/controls/WidgetBridge.h"
#include "platform/core/TypInfo.h"

#include <algorithm>

VU_IMPLEMENT_CLASS(TWinControl, TControl, b) {
  b.Bool("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, 0);
  b.Int("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder);
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

// Hooks are told and the control leaves its parent before its window goes, so nothing reaches a
// half-destroyed control through the parent.
TWinControl::~TWinControl() {
  Destroying();
  TVuHookList::ControlDestroying(this);
  if (FParent) FParent->RemoveControl(this);
  DestroyHandle();
  // Children go with their parent, as in the classic library.
  while (!FControls.empty()) {
    // Taking the last child each time ends the loop when the list is empty. RemoveControl clears
    // the child's FParent before the delete, so the child's destructor does not call back into
    // this list.
    TControl* c = FControls.back();
    RemoveControl(c);
    delete c;
  }
}

// --- Window -----------------------------------------------------------------------

HWND TWinControl::Handle() {
  // Can return null while the window is still being created, because CreateHandle returns at once
  // when it is re-entered.
  HandleNeeded();
  return FHandle;
}

void TWinControl::HandleNeeded() {
  if (FHandle) return;
  // CreateWnd needs the parent's widget as its parent. The parent's CreateHandle also creates the
  // windows of its children, this one included, hence the second check.
  if (FParent) FParent->HandleNeeded();
  if (!FHandle) CreateHandle();
}

// A null window gives a null control.
TWinControl* TWinControl::FindControl(HWND Wnd) { return Wnd ? Wnd->Control() : nullptr; }

void TWinControl::CreateParams(TCreateParams& Params) {
  // X and Y are in the parent's client coordinates; UpdateWidgetGeometry adds the parent's frame
  // when it places the widget.
  Params.Style = WS_CHILD | WS_CLIPCHILDREN;
  if (FVisible) Params.Style |= WS_VISIBLE;
  if (!Enabled()) Params.Style |= WS_DISABLED;
  if (FTabStop) Params.Style |= WS_TABSTOP;
  Params.X = FLeft;
  Params.Y = FTop;
  Params.Width = FWidth;
  Params.Height = FHeight;
  Params.Caption = Text();
  Params.TopLevel = (FParent == nullptr);
}

TVuWidget* TWinControl::CreateWindowHandle(const TCreateParams& Params, TVuWidget* ParentWidget) {
  return new TVuWidget(this, Params, ParentWidget);
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  // Scroll bars shown before the window existed stay shown.
  FStyle = params.Style | (FStyle & (WS_HSCROLL | WS_VSCROLL));
  FExStyle = params.ExStyle;
  TVuWidget* parentWidget = FParent ? FParent->FHandle : nullptr;
  FHandle = CreateWindowHandle(params, parentWidget);
}

void TWinControl::CreateHandle() {
  // The flag stops re-entry while the window is being made. On an exception both marks are cleared
  // before rethrowing, so a later call can try again.
  if (FHandle || FCreatingHandle) return;
  FCreatingHandle = true;
  FControlState += csCreating;
  try {
    CreateWnd();
  } catch (...) {
    FCreatingHandle = false;
    FControlState -= csCreating;
    throw;
  }
  FCreatingHandle = false;
  FControlState -= csCreating;
  // The frame is worked out from the FStyle set by CreateWnd before the widget is placed; the
  // children need this window as their parent, so they come after it.
  RecalcFrame();
  UpdateWidgetGeometry();
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->CreateHandle();
  // Stacking follows the child list.
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w->FHandle) w->FHandle->raise();
  UpdateWidgetVisibility();
  // WM_CREATE comes after the children's windows exist and visibility is set, and Realign and the
  // paint follow once CreateWindowDone has run.
  Perform(WM_CREATE);
  CreateWindowDone();
  Realign();
  Invalidate();
}

void TWinControl::DestroyWnd() {
  // Children lose their windows first, while this one still exists.
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  TVuWidget* w = FHandle;
  // FHandle is cleared before Release, so code that runs while the widget goes, or before a
  // delayed release, sees no window.
  FHandle = nullptr;
  // A drop registration belongs to the window and goes with it.
  FDropTarget = nullptr;
  if (w) TVuWidget::Release(w);
}

void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  // csDestroyingHandle is set while WM_DESTROY is handled and the windows are released.
  FControlState += csDestroyingHandle;
  Perform(WM_DESTROY);
  DestroyWnd();
  FControlState -= csDestroyingHandle;
}

void TWinControl::WidgetDestroyed(TVuWidget* Widget) {
  // Only the current window is forgotten, so a released widget that dies after a new one was made
  // leaves the new one in place.
  if (FHandle == Widget) FHandle = nullptr;
}

void TWinControl::RecreateWnd() {
  if (!FHandle) return;
  // Focus is noted before the window goes and given back to the new window only if the control can
  // still take it.
  bool hadFocus = Focused();
  DestroyHandle();
  HandleNeeded();
  if (hadFocus && CanFocus()) SetFocusedWindow(this);
}

void TWinControl::UpdateWidgetGeometry() {
  if (!FHandle) return;
  if (FParent) {
    const TRect& f = FParent->FFrame;
    // For example, a parent frame of 2, 2 and a child at 10, 5 put the child's widget at 12, 7 in
    // the parent widget.
    FHandle->SetGeometryFromControl(FLeft + f.Left, FTop + f.Top, FWidth, FHeight);
  } else {
    FHandle->SetGeometryFromControl(FLeft, FTop, FWidth, FHeight);
  }
}

void TWinControl::UpdateWidgetVisibility() {
  if (!FHandle) return;
  bool show = FVisible;
  // setVisible is called only when Qt's state differs from FVisible, either as shown on screen or
  // as the widget's own hidden flag.
  if (FHandle->isVisible() != show || FHandle->isHidden() == show) FHandle->setVisible(show);
}

void TWinControl::RecalcFrame() {
  TRect r = Rect(0, 0, FWidth, FHeight);
  TRect before = ClientRect();
  // WM_NCCALCSIZE shrinks r to the client area. For a 100 x 50 window with a 2 pixel edge, r
  // becomes 2, 2, 98, 48 and FFrame becomes 2, 2, 2, 2.
  Perform(WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&r));
  FFrame = Rect(r.Left, r.Top, FWidth - r.Right, FHeight - r.Bottom);
  TRect after = ClientRect();
  if (before != after) {
    // The children live in client coordinates: a new frame moves their windows.
    for (TControl* c : FControls)
      if (auto* w = dynamic_cast<TWinControl*>(c)) w->UpdateWidgetGeometry();
    if (FHandle) FHandle->LayoutNative();
  }
}

void TWinControl::FrameChanged() {
  RecalcFrame();
  if (FHandle) {
    // The frame is painted now, and update schedules the client area.
    Perform(WM_NCPAINT, 1);
    FHandle->update();
  }
}

TRect TWinControl::ClientRect() const {
  // A frame wider or taller than the bounds gives an empty client area, not a negative one.
  return Rect(0, 0, std::max(0, FWidth - FFrame.Left - FFrame.Right),
              std::max(0, FHeight - FFrame.Top - FFrame.Bottom));
}

TPoint TWinControl::ClientOrigin() const {
  // With a window, Qt maps its origin to the screen. Without one, the parent chain's origins are
  // summed, and a top-level control's Left and Top count as screen coordinates.
  if (FHandle) {
    TPoint p = FHandle->MapToScreen({0, 0});
    return {p.X + FFrame.Left, p.Y + FFrame.Top};
  }
  if (!FParent) return {FLeft + FFrame.Left, FTop + FFrame.Top};
  TPoint p = FParent->ClientOrigin();
  return {p.X + FLeft + FFrame.Left, p.Y + FTop + FFrame.Top};
}

void TWinControl::SetWindowLong(int Index, LongWord Value) {
  // Any index other than GWL_EXSTYLE writes the window style.
  LongWord& field = Index == GWL_EXSTYLE ? FExStyle : FStyle;
  if (field == Value) return;
  // The handlers get (kind, pointer to {old, new}) as the classic messages do.
  LongWord styles[2] = {field, Value};
  TMessage changing{WM_STYLECHANGING, WPARAM(Index), reinterpret_cast<LPARAM>(styles), 0};
  WindowProc()(changing);
  // A WM_STYLECHANGING handler may change styles[1]; that value is what gets stored.
  // WM_STYLECHANGED then reaches DefaultHandler, which recalculates the frame.
  field = styles[1];
  TMessage changed{WM_STYLECHANGED, WPARAM(Index), reinterpret_cast<LPARAM>(styles), 0};
  WindowProc()(changed);
}

// --- Children -----------------------------------------------------------------------

void TWinControl::SetParent(TWinControl* AParent) {
  if (FParent == AParent) return;
  // A window moving to another parent gets a new window there.
  bool hadHandle = FHandle != nullptr;
  if (hadHandle) DestroyHandle();
  TControl::SetParent(AParent);
  // A control that keeps its window and is taken out of every parent becomes a top-level window,
  // unless it is being destroyed.
  if (AParent && AParent->HandleAllocated()) HandleNeeded();
  else if (!AParent && hadHandle && !ComponentState().Contains(csDestroying)) HandleNeeded();
}

void TWinControl::InsertControl(TControl* AControl) {
  AControl->FParent = this;
  // Nothing checks for duplicates. A new child goes to the end, on top for stacking and hit
  // testing, and a windowed one also joins the end of the tab list.
  FControls.push_back(AControl);
  if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
    FTabList.push_back(w);
    if (FHandle) w->HandleNeeded();
  }
  // The child hears of the parent's colour, font, hint and bidi mode so it can follow them.
  // CM_CONTROLCHANGE carries 1 for an insertion and 0 for a removal.
  AControl->Perform(CM_PARENTCOLORCHANGED);
  AControl->Perform(CM_PARENTFONTCHANGED);
  AControl->Perform(CM_PARENTSHOWHINTCHANGED);
  AControl->Perform(CM_PARENTBIDIMODECHANGED);
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
  if (AControl->Visible()) AControl->Invalidate();
  Realign();
}

void TWinControl::RemoveControl(TControl* AControl) {
  auto it = std::find(FControls.begin(), FControls.end(), AControl);
  // A control that is not a child is ignored.
  if (it == FControls.end()) return;
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
  // The area is invalidated while the child is still listed, so the place it covered is painted
  // again.
  if (AControl->Visible()) AControl->Invalidate();
  FControls.erase(std::find(FControls.begin(), FControls.end(), AControl));
  if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
    auto t = std::find(FTabList.begin(), FTabList.end(), w);
    if (t != FTabList.end()) FTabList.erase(t);
    // Only the window is destroyed; the control itself is not deleted.
    w->DestroyHandle();
  }
  AControl->FParent = nullptr;
  Realign();
}

bool TWinControl::ContainsControl(const TControl* Control) const {
  // True for this control itself and for anything below it at any depth.
  for (const TControl* c = Control; c; c = c->Parent())
    if (c == this) return true;
  return false;
}

TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls) const {
  // Children are tested from the last, topmost, to the first. Pos is in this control's client
  // coordinates.
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    TControl* c = *it;
    bool isWin = dynamic_cast<TWinControl*>(c) != nullptr;
    if (isWin && !AllowWinControls) continue;
    if (!c->Visible() || (!c->Enabled() && !AllowDisabled)) continue;
    if (!c->BoundsRect().Contains(Pos)) continue;
    // For example, a child at Left 10, Top 20 and Pos 15, 25 give the local point 5, 5; a nonzero
    // CM_HITTEST result accepts it.
    TPoint local{Pos.X - c->Left(), Pos.Y - c->Top()};
    if (c->Perform(CM_HITTEST, 0, PointToLParam(local)) != 0) return c;
  }
  return nullptr;
}

void TWinControl::ControlZOrderChanged(TControl* Control, bool ToFront) {
  auto* w = dynamic_cast<TWinControl*>(Control);
  // Only windowed children that have a window are restacked.
  if (!w || !w->FHandle) return;
  if (ToFront) w->FHandle->raise();
  else w->FHandle->lower();
}

// --- Geometry and state -----------------------------------------------------------------

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Negative sizes become 0, and an unchanged rectangle sends nothing.
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  bool sized = AWidth != FWidth || AHeight != FHeight;
  bool moved = ALeft != FLeft || ATop != FTop;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  // The widget moves first and the frame is recalculated only on a resize, so WM_SIZE reports the
  // new client size. For example, 100 x 50 with a 2 pixel frame gives 96 x 46.
  UpdateWidgetGeometry();
  if (sized) RecalcFrame();
  Perform(WM_WINDOWPOSCHANGED);
  if (moved) Perform(WM_MOVE, 0, MakeLParam(FLeft, FTop));
  if (sized) {
    TRect c = ClientRect();
    Perform(WM_SIZE, SIZE_RESTORED, MakeLParam(c.Width(), c.Height()));
  }
  RequestAlign();
}

void TWinControl::SetClientSize(int W, int H) {
  // For example, a 96 x 46 client with a 2 pixel frame on every side sets the bounds to 100 x 50.
  SetBounds(FLeft, FTop, W + FFrame.Left + FFrame.Right, H + FFrame.Top + FFrame.Bottom);
}

// False without a window and false while Qt shows the widget as hidden, including when an ancestor
// is hidden.
bool TWinControl::Showing() const { return FHandle && FHandle->isVisible(); }

void TWinControl::SetVisible(bool Value) { TControl::SetVisible(Value); }

void TWinControl::SetEnabled(bool Value) { TControl::SetEnabled(Value); }

void TWinControl::SetText(const String& Value) {
  if (Text() == Value) return;
  TControl::SetText(Value);
  // Only a top-level window shows the text as its title.
  if (FHandle && !FParent) FHandle->setWindowTitle(Value);
}

void TWinControl::CMEnabledChanged(TMessage& Message) {
  // Focus is taken away before the widget is disabled.
  if (!Enabled() && Focused()) SetFocusedWindow(nullptr);
  if (FHandle) FHandle->setEnabled(Enabled());
  TControl::CMEnabledChanged(Message);
}

void TWinControl::CMVisibleChanged(TMessage& Message) {
  // Hiding a control that holds the focus, or contains the control that does, clears the focus.
  if (!FVisible && GetFocusedWindow() && ContainsControl(GetFocusedWindow()))
    SetFocusedWindow(nullptr);
  UpdateWidgetVisibility();
  if (FParent) {
    TRect r = BoundsRect();
    // The parent repaints the area the control covers.
    FParent->InvalidateRect(&r, true);
  }
}

void TWinControl::Broadcast(TMessage& Message) {
  // A copy: a handler may add or remove children.
  std::vector<TControl*> list = FControls;
  for (TControl* c : list) {
    c->WindowProc()(Message);
    // The same message goes to each child in turn, and the first nonzero Result ends the
    // broadcast.
    if (Message.Result != 0) return;
  }
}

void TWinControl::Notification(TComponent* AComponent, TOperation Operation) {
  TControl::Notification(AComponent, Operation);
}

// --- Painting ----------------------------------------------------------------------------

void TWinControl::Invalidate() { InvalidateRect(nullptr, true); }

void TWinControl::InvalidateRect(const TRect* R, bool Erase) {
  // Erase is not used; without a window nothing happens.
  if (FHandle) FHandle->InvalidateClient(R);
}

void TWinControl::Update() {
  if (FHandle) FHandle->PaintNow();
}

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

void TWinControl::RedrawWindow(const TRect* R, int Flags) {
  if (!FHandle) return;
  // The frame is painted first, then the client is invalidated. Children get the same flags with
  // the whole area, so RDW_UPDATENOW also paints each child before this one updates.
  if (Flags & RDW_FRAME) Perform(WM_NCPAINT, 1);
  if (Flags & RDW_INVALIDATE) InvalidateRect(R, (Flags & RDW_ERASE) != 0);
  if (Flags & RDW_ALLCHILDREN)
    for (TControl* c : FControls)
      if (auto* w = dynamic_cast<TWinControl*>(c)) w->RedrawWindow(nullptr, Flags);
  if (Flags & RDW_UPDATENOW) Update();
}

// --- Messages ------------------------------------------------------------------------------

void TWinControl::WndProc(TMessage& Message) {
  // A held scroll bar takes the mouse until the button comes up.
  if (FScrollTracker && FScrollTracker->Tracking()) {
    // While tracking, every mouse message goes to the tracker and nothing else sees it.
    if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST) {
      FScrollTracker->MouseMessage(Message);
      return;
    }
    // Losing capture or a cancel stops tracking, and the message still goes on to the normal
    // handling.
    if (Message.Msg == WM_CAPTURECHANGED || Message.Msg == WM_CANCELMODE) FScrollTracker->Cancel();
  }
  switch (Message.Msg) {
    case WM_SETFOCUS: {
      // The form learns which control has the focus before any handler runs.
      if (TCustomForm* form = GetParentForm(this)) {
        // If the form refuses the change, the message goes no further.
        if (!form->SetFocusedControl(this)) return;
      } else {
        TWinControl* root = this;
        while (root->Parent()) root = root->Parent();
        // Without a form, the root of the parent chain records the entered control.
        root->MoveEnteredControl(this);
      }
      break;
    }
    default:
      // A mouse message over a non-windowed child goes to that child instead of this control.
      if ((Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST) &&
          IsControlMouseMsg(Message))
        return;
      break;
  }
  TControl::WndProc(Message);
}

bool TWinControl::IsControlMouseMsg(TMessage& Message) {
  // Wheel messages stay with the windowed control.
  if (Message.Msg == WM_MOUSEWHEEL || Message.Msg == WM_MOUSEHWHEEL) return false;
  TControl* target = nullptr;
  TControl* cap = GetCaptureControl();
  TWMMouse m(Message);
  if (cap) {
    // Under capture, a message is redirected only when the capturing control is a non-windowed
    // direct child; any other capture leaves it with this control.
    if (cap->Parent() == this && !dynamic_cast<TWinControl*>(cap)) target = cap;
  } else {
    target = ControlAtPos(m.Pos(), false);
  }
  if (!target) return false;
  TMessage copy = Message;
  // Coordinates move into the target's space. For example, a target at 10, 20 gets a point at 15,
  // 25 as 5, 5; its Result is copied back.
  TWMMouse(copy).SetPos({m.XPos() - target->Left(), m.YPos() - target->Top()});
  target->WindowProc()(copy);
  Message.Result = copy.Result;
  return true;
}

void TWinControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETFOCUS: WMSetFocus(Message); return;
    case WM_KILLFOCUS: WMKillFocus(Message); return;
    case WM_KEYDOWN: WMKeyDown(Message); return;
    case WM_SYSKEYDOWN: WMSysKeyDown(Message); return;
    case WM_KEYUP:
    case WM_SYSKEYUP: WMKeyUp(Message); return;
    case WM_CHAR: WMChar(Message); return;
    case WM_GETDLGCODE: WMGetDlgCode(Message); return;
    case WM_SIZE: WMSize(Message); return;
    case WM_MOVE: WMMove(Message); return;
    case WM_NCCALCSIZE: WMNCCalcSize(Message); return;
    case WM_NCPAINT: WMNCPaint(Message); return;
    case WM_PAINT: WMPaint(Message); return;
    case WM_ERASEBKGND: WMEraseBkgnd(Message); return;
    case WM_STYLECHANGING: WMStyleChanging(Message); return;
    case WM_STYLECHANGED: WMStyleChanged(Message); return;
    case WM_SETREDRAW: WMSetRedraw(Message); return;
    case WM_IME_COMPOSITION: WMImeComposition(Message); return;
    case CN_KEYDOWN: CNKeyDown(Message); return;
    case CN_CHAR: CNChar(Message); return;
    case CM_ENTER: CMEnter(Message); return;
    case CM_EXIT: CMExit(Message); return;
    case CM_CHILDKEY: CMChildKey(Message); return;
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
    case CM_SHOWHINTCHANGED:
    case CM_BIDIMODECHANGED: {
      // The control handles its own change first, then children that follow their parent hear
      // about it.
      TControl::Dispatch(Message);
      // Children that follow their parent hear about it.
      Cardinal notice = Message.Msg == CM_COLORCHANGED      ? CM_PARENTCOLORCHANGED
                        : Message.Msg == CM_FONTCHANGED     ? CM_PARENTFONTCHANGED
                        : Message.Msg == CM_SHOWHINTCHANGED ? CM_PARENTSHOWHINTCHANGED
                                                            : CM_PARENTBIDIMODECHANGED;
      TMessage m{notice, 0, 0, 0};
      Broadcast(m);
      return;
    }
    case CM_CURSORCHANGED:
      // The widget works out which cursor to show.
      if (FHandle) FHandle->CursorChanged();
      return;
    default: TControl::Dispatch(Message);
  }
}

void TWinControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCCALCSIZE: {
      // The frame the window styles ask for.
      TRect& r = TWMNCCalcSize(Message).Rect();
      // Each style takes its inset from the system metrics: a client edge and a border shrink
      // every side, a vertical scroll bar takes its width from the right, or from the left in
      // right-to-left layout, and a horizontal one takes its height from the bottom.
      if (FExStyle & WS_EX_CLIENTEDGE) InflateRect(r, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
      if (FStyle & WS_BORDER) InflateRect(r, -GetSystemMetrics(SM_CXBORDER), -GetSystemMetrics(SM_CYBORDER));
      if (FStyle & WS_VSCROLL) {
        if (UseRightToLeftScrollBar()) r.Left += GetSystemMetrics(SM_CXVSCROLL);
        else r.Right -= GetSystemMetrics(SM_CXVSCROLL);
      }
      if (FStyle & WS_HSCROLL) r.Bottom -= GetSystemMetrics(SM_CYHSCROLL);
      // Insets larger than the window leave an empty rectangle, not an inverted one.
      if (r.Right < r.Left) r.Right = r.Left;
      if (r.Bottom < r.Top) r.Bottom = r.Top;
      return;
    }
    case WM_IME_COMPOSITION: {
      // A composition that came from the native widget goes back to it untranslated.
      if (FHandle && FHandle->PassToQt(Message)) return;
      // A committed composition arrives as characters.
      TWMImeComposition ime(Message);
      if (ime.HasResult() && Message.WParam) {
        String s = ime.ResultStr();
        // A character handler may destroy the control, so the weak reference is checked before
        // each character.
        TWeakRef<TWinControl> self(this);
        for (QChar ch : s) {
          if (!self) return;
          // Each character goes first as CN_CHAR; only when that returns 0 is it sent as WM_CHAR.
          if (Perform(CN_CHAR, ch.unicode()) == 0) Perform(WM_CHAR, ch.unicode());
        }
      }
      return;
    }
    case WM_CLOSE:
      // WM_CLOSE is swallowed, so a window control does not close itself here.
      return;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      if (Message.WParam == HTVSCROLL || Message.WParam == HTHSCROLL) {
        TPoint p = ScreenToClient(LParamToPoint(Message.LParam));
        // The screen point becomes window coordinates, client plus frame, which is where the
        // standard scroll bars lie.
        p = {p.X + FFrame.Left, p.Y + FFrame.Top};
        int bar = 0;
        int part = StandardScrollBarHit(this, p, bar);
        if (part == sbpNone) return;
        // The tracker is made on first use and kept for later clicks. WndProc then routes the
        // mouse to it until the button comes up.
        if (!FScrollTracker) FScrollTracker = std::make_unique<TScrollBarTracker>(this);
        FScrollTracker->Start(bar, part, p);
      }
      return;
    case WM_STYLECHANGED:
      // The frame follows the window styles.
      RecalcFrame();
      return;
    default:
      // Messages that came from the native widget's event go back to it; all others go to
      // TControl.
      if (FHandle && FHandle->PassToQt(Message)) return;
      TControl::DefaultHandler(Message);
  }
}

void TWinControl::WMNCCalcSize(TMessage& Message) { DefaultHandler(Message); }

void TWinControl::WMSetFocus(TMessage& Message) { DefaultHandler(Message); }
void TWinControl::WMKillFocus(TMessage& Message) { DefaultHandler(Message); }

void TWinControl::WMSize(TMessage& Message) {
  TRect now = ClientRect();
  // Children are moved by anchors from the client size last seen to the new one, and FLastClient
  // then keeps the new size for the next resize.
  AnchorChildren(FLastClient, now);
  FLastClient = now;
  Realign();
  // Resize is not called while the component is loading.
  if (!ComponentState().Contains(csLoading)) Resize();
}

void TWinControl::WMSetRedraw(TMessage& Message) {
  // A WParam of 0 turns redrawing off; any other value turns it on and repaints the whole window.
  FRedrawOff = Message.WParam == 0;
  if (!FRedrawOff) Invalidate();
}
