#pragma once
// TWinControl: a control with a window of its own (a widget of our bridge
// class, made when first needed), children, the keyboard focus and tab order,
// a non-client frame and the window's standard scroll bars.

#include "platform/controls/Control.h"

#include <memory>
#include <vector>

class TVuWidget;
using HWND = TVuWidget*;
struct IDropTarget;
class TScrollBarTracker;

// Window styles the layer honours.
constexpr LongWord WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000, WS_DISABLED = 0x08000000,
                   WS_CLIPCHILDREN = 0x02000000, WS_BORDER = 0x00800000,
                   WS_VSCROLL = 0x00200000, WS_HSCROLL = 0x00100000, WS_TABSTOP = 0x00010000;
constexpr LongWord WS_EX_CLIENTEDGE = 0x00000200, WS_EX_TOOLWINDOW = 0x00000080,
                   WS_EX_TOPMOST = 0x00000008, WS_EX_LAYOUTRTL = 0x00400000;
constexpr int GWL_STYLE = -16, GWL_EXSTYLE = -20;

struct TCreateParams {
  LongWord Style = 0;
  LongWord ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  String Caption;
  // A window without a parent control is a top-level window.
  bool TopLevel = false;
  // Qt tool-tip style window (hints): no focus, no activation, on top.
  bool Popup = false;
  // Top-level windows: no title bar and frame of the window system.
  bool Frameless = false;
  // Top-level windows: a tool window (small caption, not in the task bar).
  bool ToolWindow = false;
  // Top-level windows: the user cannot resize it.
  bool FixedSize = false;
};

// Scroll-bar state of a window's standard bars.
constexpr int SIF_RANGE = 0x1, SIF_PAGE = 0x2, SIF_POS = 0x4, SIF_DISABLENOSCROLL = 0x8,
              SIF_TRACKPOS = 0x10, SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
struct TScrollInfo {
  int fMask = 0;
  int nMin = 0, nMax = 0, nPage = 0, nPos = 0, nTrackPos = 0;
};

// RedrawWindow flags.
constexpr int RDW_INVALIDATE = 0x1, RDW_ERASE = 0x4, RDW_FRAME = 0x400, RDW_UPDATENOW = 0x100,
              RDW_ALLCHILDREN = 0x80;

class TWinControl : public TControl {
  VU_CLASS(TWinControl)
 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  // --- Window -----------------------------------------------------------------------
  HWND Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  void HandleNeeded();
  void RecreateWnd();
  void DestroyHandle();
  // The control a window belongs to; nullptr for windows of no control.
  static TWinControl* FindControl(HWND Wnd);

  // --- Children -----------------------------------------------------------------------
  int ControlCount() const { return int(FControls.size()); }
  TControl* Controls(int Index) const { return FControls.at(size_t(Index)); }
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);
  bool ContainsControl(const TControl* Control) const;
  // The child (graphic or windowed) at a point of the client area.
  TControl* ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls = false) const;
  void DisableAlign() { ++FAlignLevel; }
  void EnableAlign();
  void Realign();
  // Places the aligned children in the classic order: top, bottom, left,
  // right, client; then applies the anchors of the others.
  virtual void AlignControls(TControl* AControl, TRect& Rect);
  virtual void AdjustClientRect(TRect& Rect) {}

  // --- Focus and tab order --------------------------------------------------------------
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value);
  int TabOrder() const;
  void SetTabOrder(int Value);
  virtual bool CanFocus() const;
  virtual void SetFocus();
  bool Focused() const;
  // Moves the focus to the next (or previous) control in tab order among
  // this control's descendants; CheckTabStop skips controls without TabStop.
  void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
  TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                               bool CheckParent) const;
  // Every descendant windowed control in tab order, depth first.
  void GetTabOrderList(std::vector<TWinControl*>& List) const;
  // The position where the input method shows its composition window, in
  // client coordinates.
  TPoint ImeCompositionPos() const { return FImePos; }
  void SetImeCompositionPos(TPoint P);

  // --- Painting and frame ---------------------------------------------------------------
  void Invalidate() override;
  void Update() override;
  void Repaint() override;
  // Adds a client rectangle (nullptr: everything) to the area to paint.
  virtual void InvalidateRect(const TRect* R, bool Erase);
  void RedrawWindow(const TRect* R, int Flags);
  // The frame-changed repositioning: recomputes the frame margins without
  // moving or sizing, and repaints the frame.
  void FrameChanged();
  // Margins of the non-client frame: left, top, right, bottom.
  const TRect& FrameMargins() const { return FFrame; }
  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;
  LongWord WindowStyle() const { return FStyle; }
  LongWord WindowExStyle() const { return FExStyle; }
  // The classic style change, with the style-changing and -changed messages.
  void SetWindowLong(int Index, LongWord Value);
  LongWord GetWindowLong(int Index) const { return Index == GWL_EXSTYLE ? FExStyle : FStyle; }

  // --- Standard scroll bars ---------------------------------------------------------------
  int SetScrollInfo(int Bar, const TScrollInfo& Info, bool Redraw);
  bool GetScrollInfo(int Bar, TScrollInfo& Info) const;
  int SetScrollPos(int Bar, int Pos, bool Redraw);
  int GetScrollPos(int Bar) const;
  // The thumb's position while it is dragged (SIF_TRACKPOS), which the scroll
  // message can carry in 16 bits only.
  void SetScrollTrackPos(int Bar, int Pos);
  void ShowScrollBar(int Bar, bool Show);
  // The mouse on a standard bar, while it is held there (nullptr otherwise).
  const TScrollBarTracker* ScrollBarTracker() const { return FScrollTracker.get(); }
  // What a point of the window (frame included) is: HTCLIENT, HTVSCROLL,
  // HTHSCROLL or HTBORDER.
  int NonClientHitTest(TPoint WindowPt) const;

  // --- Drop targets between programs --------------------------------------------------------
  IDropTarget* DropTarget() const { return FDropTarget; }

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void SetVisible(bool Value) override;
  void SetEnabled(bool Value) override;
  void SetClientSize(int W, int H) override;
  bool Showing() const override;
  void SetText(const String& Value) override;
  void SetParent(TWinControl* AParent) override;

  void Dispatch(TMessage& Message) override;
  void WndProc(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;

  TNotifyEvent OnEnter, OnExit;
  TKeyEvent OnKeyDown, OnKeyUp;
  TKeyPressEvent OnKeyPress;

  // The bridge reports that the window's widget is about to go away under it.
  void WidgetDestroyed(TVuWidget* Widget);

 protected:
  friend class TVuWidget;
  friend class TControl;

  virtual void CreateParams(TCreateParams& Params);
  virtual void CreateWnd();
  // Makes the widget; descendants that wrap a native Qt widget override it.
  virtual TVuWidget* CreateWindowHandle(const TCreateParams& Params, TVuWidget* ParentWidget);
  virtual void CreateHandle();
  virtual void DestroyWnd();
  // After the widget exists: children's windows, geometry, visibility.
  virtual void CreateWindowDone() {}
  void UpdateWidgetGeometry();
  void UpdateWidgetVisibility();
  void RecalcFrame();

  // Triggers.
  virtual void DoEnter();
  virtual void DoExit();
  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual void KeyUp(Word& Key, TShiftState Shift);
  virtual void KeyPress(Char& Key);
  virtual bool DoKeyDown(TMessage& Message);
  virtual bool DoKeyUp(TMessage& Message);
  virtual bool DoKeyPress(TMessage& Message);
  bool DoKeyMessage(TMessage& Message, bool Down);
  // Paints the window: frame, background, client (descendants override).
  virtual void PaintWindow() {}

  // Message handlers.
  virtual void WMSetFocus(TMessage& Message);
  virtual void WMKillFocus(TMessage& Message);
  virtual void WMKeyDown(TMessage& Message);
  virtual void WMKeyUp(TMessage& Message);
  virtual void WMChar(TMessage& Message);
  virtual void WMSysKeyDown(TMessage& Message);
  virtual void WMGetDlgCode(TMessage& Message);
  virtual void WMSize(TMessage& Message);
  virtual void WMMove(TMessage& Message) {}
  virtual void WMNCCalcSize(TMessage& Message);
  virtual void WMNCPaint(TMessage& Message) {}
  virtual void WMPaint(TMessage& Message) {}
  virtual void WMEraseBkgnd(TMessage& Message) {}
  virtual void WMStyleChanging(TMessage& Message) { DefaultHandler(Message); }
  virtual void WMStyleChanged(TMessage& Message) { DefaultHandler(Message); }
  virtual void WMSetRedraw(TMessage& Message);
  virtual void WMImeComposition(TMessage& Message) { DefaultHandler(Message); }
  virtual void CNKeyDown(TMessage& Message);
  virtual void CNChar(TMessage& Message);
  virtual void CMEnter(TMessage& Message);
  virtual void CMExit(TMessage& Message);
  virtual void CMChildKey(TMessage& Message) { DefaultHandler(Message); }
  void CMEnabledChanged(TMessage& Message) override;
  void CMVisibleChanged(TMessage& Message) override;
  void Broadcast(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  // Routes a mouse message to the graphic child under the pointer (or that
  // holds the capture); true when a child took it.
  bool IsControlMouseMsg(TMessage& Message);

  bool FRedrawOff = false;

 private:
  friend class TCustomForm;
  friend void SetFocusedWindow(TWinControl*);
  friend int RegisterDragDrop(TWinControl*, IDropTarget*);
  friend int RevokeDragDrop(TWinControl*);
  void AnchorChildren(const TRect& OldClient, const TRect& NewClient);
  void ControlZOrderChanged(TControl* Control, bool ToFront);
  // Sends CM_EXIT and CM_ENTER along the chains between the control that was
  // entered last under this top-level window and the newly focused one.
  void MoveEnteredControl(TWinControl* NewFocus);
  TWeakRef<TWinControl> FEntered;

  TVuWidget* FHandle = nullptr;
  bool FCreatingHandle = false;
  std::vector<TControl*> FControls;     // every child, in z-order (last on top)
  std::vector<TWinControl*> FTabList;  // windowed children in tab order
  bool FTabStop = false;
  int FAlignLevel = 0;
  LongWord FStyle = 0;
  LongWord FExStyle = 0;
  TRect FFrame;
  TRect FLastClient;
  TPoint FImePos;
  TScrollInfo FScroll[2];
  bool FScrollShown[2] = {false, false};
  IDropTarget* FDropTarget = nullptr;
  std::unique_ptr<TScrollBarTracker> FScrollTracker;
};
