#include "platform/controls/WinControl.h"

#include "platform/controls/Application.h"
#include "platform/controls/Capture.h"
#include "platform/controls/Focus.h"
#include "platform/controls/Form.h"
#include "platform/controls/StandardScrollBars.h"
#include "platform/controls/SystemMetrics.h"
#include "platform/controls/VirtualKeys.h"
#include "platform/controls/VuHook.h"
#include "platform/controls/WidgetBridge.h"
#include "platform/core/TypInfo.h"

#include <algorithm>

VU_IMPLEMENT_CLASS(TWinControl, TControl, b) {
  b.Bool("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, 0);
  b.Int("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder);
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  Destroying();
  TVuHookList::ControlDestroying(this);
  if (FParent) FParent->RemoveControl(this);
  DestroyHandle();
  // Children go with their parent, as in the classic library.
  while (!FControls.empty()) {
    TControl* c = FControls.back();
    RemoveControl(c);
    delete c;
  }
}

// --- Window -----------------------------------------------------------------------

HWND TWinControl::Handle() {
  HandleNeeded();
  return FHandle;
}

void TWinControl::HandleNeeded() {
  if (FHandle) return;
  if (FParent) FParent->HandleNeeded();
  if (!FHandle) CreateHandle();
}

TWinControl* TWinControl::FindControl(HWND Wnd) { return Wnd ? Wnd->Control() : nullptr; }

void TWinControl::CreateParams(TCreateParams& Params) {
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
  RecalcFrame();
  UpdateWidgetGeometry();
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->CreateHandle();
  // Stacking follows the child list.
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w->FHandle) w->FHandle->raise();
  UpdateWidgetVisibility();
  Perform(WM_CREATE);
  CreateWindowDone();
  Realign();
  Invalidate();
}

void TWinControl::DestroyWnd() {
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  TVuWidget* w = FHandle;
  FHandle = nullptr;
  // A drop registration belongs to the window and goes with it.
  FDropTarget = nullptr;
  if (w) TVuWidget::Release(w);
}

void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  FControlState += csDestroyingHandle;
  Perform(WM_DESTROY);
  DestroyWnd();
  FControlState -= csDestroyingHandle;
}

void TWinControl::WidgetDestroyed(TVuWidget* Widget) {
  if (FHandle == Widget) FHandle = nullptr;
}

void TWinControl::RecreateWnd() {
  if (!FHandle) return;
  bool hadFocus = Focused();
  DestroyHandle();
  HandleNeeded();
  if (hadFocus && CanFocus()) SetFocusedWindow(this);
}

void TWinControl::UpdateWidgetGeometry() {
  if (!FHandle) return;
  if (FParent) {
    const TRect& f = FParent->FFrame;
    FHandle->SetGeometryFromControl(FLeft + f.Left, FTop + f.Top, FWidth, FHeight);
  } else {
    FHandle->SetGeometryFromControl(FLeft, FTop, FWidth, FHeight);
  }
}

void TWinControl::UpdateWidgetVisibility() {
  if (!FHandle) return;
  bool show = FVisible;
  if (FHandle->isVisible() != show || FHandle->isHidden() == show) FHandle->setVisible(show);
}

void TWinControl::RecalcFrame() {
  TRect r = Rect(0, 0, FWidth, FHeight);
  TRect before = ClientRect();
  Perform(WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&r));
  FFrame = Rect(r.Left, r.Top, FWidth - r.Right, FHeight - r.Bottom);
  TRect after = ClientRect();
  if (before != after) {
    // The children live in client coordinates: a new frame moves their windows.
    for (TControl* c : FControls)
      if (auto* w = dynamic_cast<TWinControl*>(c)) w->UpdateWidgetGeometry();
  }
}

void TWinControl::FrameChanged() {
  RecalcFrame();
  if (FHandle) {
    Perform(WM_NCPAINT, 1);
    FHandle->update();
  }
}

TRect TWinControl::ClientRect() const {
  return Rect(0, 0, std::max(0, FWidth - FFrame.Left - FFrame.Right),
              std::max(0, FHeight - FFrame.Top - FFrame.Bottom));
}

TPoint TWinControl::ClientOrigin() const {
  if (FHandle) {
    TPoint p = FHandle->MapToScreen({0, 0});
    return {p.X + FFrame.Left, p.Y + FFrame.Top};
  }
  if (!FParent) return {FLeft + FFrame.Left, FTop + FFrame.Top};
  TPoint p = FParent->ClientOrigin();
  return {p.X + FLeft + FFrame.Left, p.Y + FTop + FFrame.Top};
}

void TWinControl::SetWindowLong(int Index, LongWord Value) {
  LongWord& field = Index == GWL_EXSTYLE ? FExStyle : FStyle;
  if (field == Value) return;
  // The handlers get (kind, pointer to {old, new}) as the classic messages do.
  LongWord styles[2] = {field, Value};
  TMessage changing{WM_STYLECHANGING, WPARAM(Index), reinterpret_cast<LPARAM>(styles), 0};
  WindowProc()(changing);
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
  if (AParent && AParent->HandleAllocated()) HandleNeeded();
  else if (!AParent && hadHandle && !ComponentState().Contains(csDestroying)) HandleNeeded();
}

void TWinControl::InsertControl(TControl* AControl) {
  AControl->FParent = this;
  FControls.push_back(AControl);
  if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
    FTabList.push_back(w);
    if (FHandle) w->HandleNeeded();
  }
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
  if (it == FControls.end()) return;
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
  if (AControl->Visible()) AControl->Invalidate();
  FControls.erase(std::find(FControls.begin(), FControls.end(), AControl));
  if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
    auto t = std::find(FTabList.begin(), FTabList.end(), w);
    if (t != FTabList.end()) FTabList.erase(t);
    w->DestroyHandle();
  }
  AControl->FParent = nullptr;
  Realign();
}

bool TWinControl::ContainsControl(const TControl* Control) const {
  for (const TControl* c = Control; c; c = c->Parent())
    if (c == this) return true;
  return false;
}

TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls) const {
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    TControl* c = *it;
    bool isWin = dynamic_cast<TWinControl*>(c) != nullptr;
    if (isWin && !AllowWinControls) continue;
    if (!c->Visible() || (!c->Enabled() && !AllowDisabled)) continue;
    if (!c->BoundsRect().Contains(Pos)) continue;
    TPoint local{Pos.X - c->Left(), Pos.Y - c->Top()};
    if (c->Perform(CM_HITTEST, 0, PointToLParam(local)) != 0) return c;
  }
  return nullptr;
}

void TWinControl::ControlZOrderChanged(TControl* Control, bool ToFront) {
  auto* w = dynamic_cast<TWinControl*>(Control);
  if (!w || !w->FHandle) return;
  if (ToFront) w->FHandle->raise();
  else w->FHandle->lower();
}

void TWinControl::EnableAlign() {
  if (--FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::Realign() {
  if (FAlignLevel > 0 || ComponentState().Contains(csLoading)) {
    FControlState += csAlignmentNeeded;
    return;
  }
  FControlState -= csAlignmentNeeded;
  TRect r = ClientRect();
  AdjustClientRect(r);
  ++FAlignLevel;
  try {
    AlignControls(nullptr, r);
  } catch (...) {
    --FAlignLevel;
    throw;
  }
  --FAlignLevel;
}

void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
  static constexpr TAlign order[] = {alTop, alBottom, alLeft, alRight, alClient};
  for (TAlign a : order) {
    std::vector<TControl*> list;
    for (TControl* c : FControls)
      if (c->Align() == a && c->Visible()) list.push_back(c);
    // Within one kind, the position along the edge decides, then z-order.
    std::stable_sort(list.begin(), list.end(), [a](TControl* x, TControl* y) {
      switch (a) {
        case alTop: return x->Top() < y->Top();
        case alBottom: return x->Top() + x->Height() > y->Top() + y->Height();
        case alLeft: return x->Left() < y->Left();
        case alRight: return x->Left() + x->Width() > y->Left() + y->Width();
        default: return false;
      }
    });
    for (TControl* c : list) {
      int w = c->Width(), h = c->Height();
      switch (a) {
        case alTop:
          c->SetBounds(Rect.Left, Rect.Top, Rect.Width(), h);
          Rect.Top += c->Height();
          break;
        case alBottom:
          c->SetBounds(Rect.Left, Rect.Bottom - h, Rect.Width(), h);
          Rect.Bottom -= c->Height();
          break;
        case alLeft:
          c->SetBounds(Rect.Left, Rect.Top, w, Rect.Height());
          Rect.Left += c->Width();
          break;
        case alRight:
          c->SetBounds(Rect.Right - w, Rect.Top, w, Rect.Height());
          Rect.Right -= c->Width();
          break;
        case alClient:
          c->SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
          break;
        default: break;
      }
    }
  }
}

void TWinControl::AnchorChildren(const TRect& OldClient, const TRect& NewClient) {
  int dw = NewClient.Width() - OldClient.Width();
  int dh = NewClient.Height() - OldClient.Height();
  if (dw == 0 && dh == 0) return;
  for (TControl* c : FControls) {
    if (c->Align() != alNone) continue;
    TAnchors a = c->Anchors();
    int l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
    if (a.Contains(akRight)) {
      if (a.Contains(akLeft)) w += dw;
      else l += dw;
    }
    if (a.Contains(akBottom)) {
      if (a.Contains(akTop)) h += dh;
      else t += dh;
    }
    c->SetBounds(l, t, w, h);
  }
}

// --- Geometry and state -----------------------------------------------------------------

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  bool sized = AWidth != FWidth || AHeight != FHeight;
  bool moved = ALeft != FLeft || ATop != FTop;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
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
  SetBounds(FLeft, FTop, W + FFrame.Left + FFrame.Right, H + FFrame.Top + FFrame.Bottom);
}

bool TWinControl::Showing() const { return FHandle && FHandle->isVisible(); }

void TWinControl::SetVisible(bool Value) { TControl::SetVisible(Value); }

void TWinControl::SetEnabled(bool Value) { TControl::SetEnabled(Value); }

void TWinControl::SetText(const String& Value) {
  if (Text() == Value) return;
  TControl::SetText(Value);
  if (FHandle && !FParent) FHandle->setWindowTitle(Value);
}

void TWinControl::CMEnabledChanged(TMessage& Message) {
  if (!Enabled() && Focused()) SetFocusedWindow(nullptr);
  if (FHandle) FHandle->setEnabled(Enabled());
  TControl::CMEnabledChanged(Message);
}

void TWinControl::CMVisibleChanged(TMessage& Message) {
  if (!FVisible && GetFocusedWindow() && ContainsControl(GetFocusedWindow()))
    SetFocusedWindow(nullptr);
  UpdateWidgetVisibility();
  if (FParent) {
    TRect r = BoundsRect();
    FParent->InvalidateRect(&r, true);
  }
}

void TWinControl::Broadcast(TMessage& Message) {
  // A copy: a handler may add or remove children.
  std::vector<TControl*> list = FControls;
  for (TControl* c : list) {
    c->WindowProc()(Message);
    if (Message.Result != 0) return;
  }
}

void TWinControl::Notification(TComponent* AComponent, TOperation Operation) {
  TControl::Notification(AComponent, Operation);
}

// --- Tab order and focus ---------------------------------------------------------------

void TWinControl::SetTabStop(bool Value) {
  if (FTabStop == Value) return;
  FTabStop = Value;
  if (Value) FStyle |= WS_TABSTOP;
  else FStyle &= ~WS_TABSTOP;
  Perform(CM_TABSTOPCHANGED);
}

int TWinControl::TabOrder() const {
  if (!FParent) return -1;
  auto& list = FParent->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : int(it - list.begin());
}

void TWinControl::SetTabOrder(int Value) {
  if (!FParent) return;
  auto& list = FParent->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  Value = std::clamp(Value, 0, int(list.size()));
  list.insert(list.begin() + Value, this);
}

bool TWinControl::CanFocus() const {
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

bool TWinControl::Focused() const { return GetFocusedWindow() == this; }

void TWinControl::SetFocus() {
  if (!CanFocus())
    throw EInvalidOperation(QStringLiteral("Cannot focus a disabled or invisible window"));
  if (TCustomForm* form = GetParentForm(this)) {
    form->FocusControl(this);
    return;
  }
  HandleNeeded();
  SetFocusedWindow(this);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
  for (TWinControl* c : FTabList) {
    List.push_back(c);
    c->GetTabOrderList(List);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward,
                                          bool CheckTabStop, bool CheckParent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  int n = int(list.size());
  auto it = std::find(list.begin(), list.end(), CurControl);
  // Without a current control, start just outside the list.
  int start = it == list.end() ? (GoForward ? n - 1 : 0) : int(it - list.begin());
  int i = start;
  for (int step = 0; step < n; ++step) {
    i = GoForward ? (i + 1) % n : (i - 1 + n) % n;
    TWinControl* c = list[size_t(i)];
    if (c == CurControl && it != list.end()) break;
    if ((!CheckTabStop || c->TabStop()) && (!CheckParent || c->Parent() == this) && c->CanFocus())
      return c;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
  TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, false);
  if (next) next->SetFocus();
}

void TWinControl::SetImeCompositionPos(TPoint P) {
  FImePos = P;
  if (FHandle) FHandle->ImePositionChanged();
}

void TWinControl::MoveEnteredControl(TWinControl* NewFocus) {
  TWinControl* old = FEntered.Get();
  if (old == NewFocus) return;
  FEntered = TWeakRef<TWinControl>(NewFocus);
  // Exit from the old control up to (not including) the common ancestor.
  TWinControl* common = old;
  while (common && NewFocus && !common->ContainsControl(NewFocus)) common = common->Parent();
  if (!NewFocus) common = nullptr;
  for (TWinControl* c = old; c && c != common; c = c->Parent()) {
    TWeakRef<TWinControl> keep(c->Parent());
    c->Perform(CM_EXIT);
    if (FEntered.Get() != NewFocus) return;  // a handler moved the focus on
    if (!keep) break;
  }
  // Enter from just below the common ancestor down to the new control.
  std::vector<TWinControl*> chain;
  for (TWinControl* c = NewFocus; c && c != common; c = c->Parent()) chain.push_back(c);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    (*it)->Perform(CM_ENTER);
    if (FEntered.Get() != NewFocus) return;
  }
}

// --- Painting ----------------------------------------------------------------------------

void TWinControl::Invalidate() { InvalidateRect(nullptr, true); }

void TWinControl::InvalidateRect(const TRect* R, bool Erase) {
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
  if (Flags & RDW_FRAME) Perform(WM_NCPAINT, 1);
  if (Flags & RDW_INVALIDATE) InvalidateRect(R, (Flags & RDW_ERASE) != 0);
  if (Flags & RDW_ALLCHILDREN)
    for (TControl* c : FControls)
      if (auto* w = dynamic_cast<TWinControl*>(c)) w->RedrawWindow(nullptr, Flags);
  if (Flags & RDW_UPDATENOW) Update();
}

// --- Scroll bars --------------------------------------------------------------------------

int TWinControl::SetScrollInfo(int Bar, const TScrollInfo& Info, bool Redraw) {
  if (Bar != SB_HORZ && Bar != SB_VERT) return 0;
  TScrollInfo& s = FScroll[Bar];
  if (Info.fMask & SIF_RANGE) {
    s.nMin = Info.nMin;
    s.nMax = Info.nMax;
  }
  if (Info.fMask & SIF_PAGE) s.nPage = std::max(0, Info.nPage);
  if (Info.fMask & SIF_POS) s.nPos = Info.nPos;
  int maxPos = s.nMax - std::max(s.nPage - 1, 0);
  s.nPos = std::clamp(s.nPos, s.nMin, std::max(s.nMin, maxPos));
  if (Redraw && FHandle) {
    Perform(WM_NCPAINT, 1);
    FHandle->update();
  }
  return s.nPos;
}

bool TWinControl::GetScrollInfo(int Bar, TScrollInfo& Info) const {
  if (Bar != SB_HORZ && Bar != SB_VERT) return false;
  const TScrollInfo& s = FScroll[Bar];
  if (Info.fMask & SIF_RANGE) {
    Info.nMin = s.nMin;
    Info.nMax = s.nMax;
  }
  if (Info.fMask & SIF_PAGE) Info.nPage = s.nPage;
  if (Info.fMask & SIF_POS) Info.nPos = s.nPos;
  if (Info.fMask & SIF_TRACKPOS) Info.nTrackPos = s.nTrackPos;
  return true;
}

int TWinControl::SetScrollPos(int Bar, int Pos, bool Redraw) {
  int old = GetScrollPos(Bar);
  TScrollInfo si;
  si.fMask = SIF_POS;
  si.nPos = Pos;
  SetScrollInfo(Bar, si, Redraw);
  return old;
}

int TWinControl::GetScrollPos(int Bar) const {
  return (Bar == SB_HORZ || Bar == SB_VERT) ? FScroll[Bar].nPos : 0;
}

int TWinControl::NonClientHitTest(TPoint WindowPt) const {
  for (int b : {SB_VERT, SB_HORZ})
    if (StandardScrollBarLayout(this, b).Bar.Contains(WindowPt))
      return b == SB_VERT ? HTVSCROLL : HTHSCROLL;
  TRect client = ClientRect();
  OffsetRect(client, FFrame.Left, FFrame.Top);
  return client.Contains(WindowPt) ? HTCLIENT : HTBORDER;
}

void TWinControl::ShowScrollBar(int Bar, bool Show) {
  LongWord style = FStyle;
  if (Bar == SB_HORZ || Bar == SB_BOTH) style = Show ? style | WS_HSCROLL : style & ~WS_HSCROLL;
  if (Bar == SB_VERT || Bar == SB_BOTH) style = Show ? style | WS_VSCROLL : style & ~WS_VSCROLL;
  if (style == FStyle) return;
  FStyle = style;
  FrameChanged();
}

// --- Messages ------------------------------------------------------------------------------

void TWinControl::WndProc(TMessage& Message) {
  // A held scroll bar takes the mouse until the button comes up.
  if (FScrollTracker && FScrollTracker->Tracking()) {
    if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST) {
      FScrollTracker->MouseMessage(Message);
      return;
    }
    if (Message.Msg == WM_CAPTURECHANGED || Message.Msg == WM_CANCELMODE) FScrollTracker->Cancel();
  }
  switch (Message.Msg) {
    case WM_SETFOCUS: {
      // The form learns which control has the focus before any handler runs.
      if (TCustomForm* form = GetParentForm(this)) {
        if (!form->SetFocusedControl(this)) return;
      } else {
        TWinControl* root = this;
        while (root->Parent()) root = root->Parent();
        root->MoveEnteredControl(this);
      }
      break;
    }
    default:
      if ((Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST) &&
          IsControlMouseMsg(Message))
        return;
      break;
  }
  TControl::WndProc(Message);
}

bool TWinControl::IsControlMouseMsg(TMessage& Message) {
  if (Message.Msg == WM_MOUSEWHEEL || Message.Msg == WM_MOUSEHWHEEL) return false;
  TControl* target = nullptr;
  TControl* cap = GetCaptureControl();
  TWMMouse m(Message);
  if (cap) {
    if (cap->Parent() == this && !dynamic_cast<TWinControl*>(cap)) target = cap;
  } else {
    target = ControlAtPos(m.Pos(), false);
  }
  if (!target) return false;
  TMessage copy = Message;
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
      if (FExStyle & WS_EX_CLIENTEDGE) InflateRect(r, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
      if (FStyle & WS_BORDER) InflateRect(r, -GetSystemMetrics(SM_CXBORDER), -GetSystemMetrics(SM_CYBORDER));
      if (FStyle & WS_VSCROLL) {
        if (UseRightToLeftScrollBar()) r.Left += GetSystemMetrics(SM_CXVSCROLL);
        else r.Right -= GetSystemMetrics(SM_CXVSCROLL);
      }
      if (FStyle & WS_HSCROLL) r.Bottom -= GetSystemMetrics(SM_CYHSCROLL);
      if (r.Right < r.Left) r.Right = r.Left;
      if (r.Bottom < r.Top) r.Bottom = r.Top;
      return;
    }
    case WM_IME_COMPOSITION: {
      // A committed composition arrives as characters.
      TWMImeComposition ime(Message);
      if (ime.HasResult() && Message.WParam) {
        String s = ime.ResultStr();
        TWeakRef<TWinControl> self(this);
        for (QChar ch : s) {
          if (!self) return;
          if (Perform(CN_CHAR, ch.unicode()) == 0) Perform(WM_CHAR, ch.unicode());
        }
      }
      return;
    }
    case WM_CLOSE:
      return;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      if (Message.WParam == HTVSCROLL || Message.WParam == HTHSCROLL) {
        TPoint p = ScreenToClient(LParamToPoint(Message.LParam));
        p = {p.X + FFrame.Left, p.Y + FFrame.Top};
        int bar = 0;
        int part = StandardScrollBarHit(this, p, bar);
        if (part == sbpNone) return;
        if (!FScrollTracker) FScrollTracker = std::make_unique<TScrollBarTracker>(this);
        FScrollTracker->Start(bar, part, p);
      }
      return;
    case WM_STYLECHANGED:
      // The frame follows the window styles.
      RecalcFrame();
      return;
    default:
      if (FHandle && FHandle->PassToQt(Message)) return;
      TControl::DefaultHandler(Message);
  }
}

void TWinControl::WMNCCalcSize(TMessage& Message) { DefaultHandler(Message); }

void TWinControl::WMSetFocus(TMessage& Message) { DefaultHandler(Message); }
void TWinControl::WMKillFocus(TMessage& Message) { DefaultHandler(Message); }

void TWinControl::WMSize(TMessage& Message) {
  TRect now = ClientRect();
  AnchorChildren(FLastClient, now);
  FLastClient = now;
  Realign();
  if (!ComponentState().Contains(csLoading)) Resize();
}

void TWinControl::WMSetRedraw(TMessage& Message) {
  FRedrawOff = Message.WParam == 0;
  if (!FRedrawOff) Invalidate();
}

// --- Keyboard ------------------------------------------------------------------------------

void TWinControl::CNKeyDown(TMessage& Message) {
  Message.Result = 1;
  Word key = Word(Message.WParam);
  // A parent may take a key of its child.
  if (Perform(CM_CHILDKEY, key, reinterpret_cast<LPARAM>(this)) != 0) return;
  for (TWinControl* p = FParent; p; p = p->Parent())
    if (p->Perform(CM_CHILDKEY, key, reinterpret_cast<LPARAM>(this)) != 0) return;
  int mask = 0;
  switch (key) {
    case VK_TAB: mask = DLGC_WANTTAB; break;
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: mask = DLGC_WANTARROWS; break;
    case VK_RETURN: case VK_EXECUTE: case VK_ESCAPE: case VK_CANCEL: mask = DLGC_WANTALLKEYS; break;
    default: break;
  }
  if (mask != 0 && Perform(CM_WANTSPECIALKEY, key) == 0 &&
      (Perform(WM_GETDLGCODE) & mask) == 0) {
    if (TCustomForm* form = GetParentForm(this))
      if (form->Perform(CM_DIALOGKEY, key, Message.LParam) != 0) return;
  }
  Message.Result = 0;
}

void TWinControl::CNChar(TMessage& Message) { Message.Result = 0; }

bool TWinControl::DoKeyMessage(TMessage& Message, bool Down) {
  TWMKey k(Message);
  TShiftState shift = KeyDataToShiftState(k.KeyData());
  // With KeyPreview the form sees the key first and may take it.
  TCustomForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview() &&
      static_cast<TWinControl*>(form)->DoKeyMessage(Message, Down))
    return true;
  Word key = k.CharCode();
  if (!FControlStyle.Contains(csNoStdEvents)) {
    if (Down) KeyDown(key, shift);
    else KeyUp(key, shift);
    k.SetCharCode(key);
    if (key == 0) return true;
  }
  return false;
}

bool TWinControl::DoKeyDown(TMessage& Message) { return DoKeyMessage(Message, true); }
bool TWinControl::DoKeyUp(TMessage& Message) { return DoKeyMessage(Message, false); }

bool TWinControl::DoKeyPress(TMessage& Message) {
  TWMChar c(Message);
  TCustomForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview() && static_cast<TWinControl*>(form)->DoKeyPress(Message)) return true;
  Char ch = c.CharCode();
  if (!FControlStyle.Contains(csNoStdEvents)) {
    KeyPress(ch);
    c.SetCharCode(ch);
    if (ch.unicode() == 0) return true;
  }
  return false;
}

void TWinControl::WMKeyDown(TMessage& Message) {
  if (!DoKeyDown(Message)) DefaultHandler(Message);
}
void TWinControl::WMSysKeyDown(TMessage& Message) {
  if (!DoKeyDown(Message)) DefaultHandler(Message);
}
void TWinControl::WMKeyUp(TMessage& Message) {
  if (!DoKeyUp(Message)) DefaultHandler(Message);
}
void TWinControl::WMChar(TMessage& Message) {
  if (!DoKeyPress(Message)) DefaultHandler(Message);
}
void TWinControl::WMGetDlgCode(TMessage& Message) { DefaultHandler(Message); }

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}
void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}
void TWinControl::KeyPress(Char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::CMEnter(TMessage&) { DoEnter(); }
void TWinControl::CMExit(TMessage&) { DoExit(); }
void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}
void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}
