#pragma once
// TControl: a visible component with bounds, a parent, and a message-driven
// input and notification model. Messages reach a control through its
// replaceable WindowProc, then WndProc, Dispatch (the message handlers) and
// DefaultHandler.

#include "platform/controls/ControlTypes.h"
#include "platform/controls/Messages.h"
#include "platform/controls/WindowProc.h"
#include "platform/core/Component.h"
#include "platform/graphics/Font.h"

#include <memory>

class TWinControl;
class TDragObject;
class TTypeInfo;

class TControl : public TComponent {
  VU_CLASS(TControl)
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  // --- Parent and geometry (in the parent's client coordinates) -------------------
  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);
  bool HasParent() const { return FParent != nullptr; }
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  // The client area in the control's own client coordinates (origin 0, 0).
  virtual TRect ClientRect() const;
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  void SetClientWidth(int Value) { SetClientSize(Value, ClientHeight()); }
  void SetClientHeight(int Value) { SetClientSize(ClientWidth(), Value); }
  virtual void SetClientSize(int W, int H);
  // Screen position of the client area's top-left corner.
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint P) const;
  TPoint ScreenToClient(TPoint P) const;
  TPoint ClientToParent(TPoint P, TWinControl* AParent = nullptr) const;

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors Value);

  // --- State ----------------------------------------------------------------------
  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible itself and every parent up to a top-level window that is shown.
  virtual bool Showing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  // The control's font; changing it (not through the parent) clears ParentFont.
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  // Menu slot: the standard controls' popup menu, held by reference.
  TComponent* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TComponent* Value);
  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode Value) { FDragMode = Value; }
  TCursor DragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor Value) { FDragCursor = Value; }
  TBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TBiDiMode Value);
  bool ParentBiDiMode() const { return FParentBiDiMode; }
  void SetParentBiDiMode(bool Value);
  bool UseRightToLeftReading() const { return FBiDiMode != bdLeftToRight; }
  bool UseRightToLeftAlignment() const { return FBiDiMode == bdRightToLeft; }
  bool UseRightToLeftScrollBar() const {
    return FBiDiMode == bdRightToLeft || FBiDiMode == bdRightToLeftNoAlign;
  }
  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
  TControlState ControlState() const { return FControlState; }
  void SetControlState(TControlState Value) { FControlState = Value; }
  const String& Caption() const { return FText; }
  void SetCaption(const String& Value) { SetText(Value); }
  const String& Text() const { return FText; }
  virtual void SetText(const String& Value);

  // --- Messages -------------------------------------------------------------------
  LRESULT Perform(Cardinal Msg, WPARAM WParam = 0, LPARAM LParam = 0);
  const TWndMethod& WindowProc() const { return FWindowProc.Current(); }
  void SetWindowProc(const TWndMethod& Value) { FWindowProc.Set(Value); }
  virtual void WndProc(TMessage& Message);
  // Calls the handler of the message, or DefaultHandler when there is none.
  // Descendants with handlers of their own override it and pass the rest on.
  virtual void Dispatch(TMessage& Message);
  virtual void DefaultHandler(TMessage& Message);

  // --- Painting ---------------------------------------------------------------------
  virtual void Invalidate();
  // Paints what is invalid now, not later.
  virtual void Update();
  virtual void Repaint();
  void Refresh() { Repaint(); }
  void BringToFront();
  void SendToBack();

  // --- Mouse capture and dragging ----------------------------------------------------
  bool MouseCapture() const;
  void SetMouseCapture(bool Value);
  void BeginDrag(bool Immediate, int Threshold = -1);
  void EndDrag(bool Drop);
  bool Dragging() const;

  // --- Events -----------------------------------------------------------------------
  TNotifyEvent OnClick, OnDblClick, OnResize, OnEndDock;
  TMouseEvent OnMouseDown, OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnMouseEnter, OnMouseLeave;
  TMouseWheelEvent OnMouseWheel;
  TMouseWheelUpDownEvent OnMouseWheelDown, OnMouseWheelUp;
  TContextPopupEvent OnContextPopup;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TEndDragEvent OnEndDrag;
  TStartDragEvent OnStartDrag;

  // The drag machinery calls these; descendants override the protected ones.
  void DoDragMsgOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
    DragOver(Source, X, Y, State, Accept);
  }
  void DoDragMsgDrop(TObject* Source, int X, int Y) { DragDrop(Source, X, Y); }
  void DoDragMsgEnd(TObject* Target, int X, int Y) { DoEndDrag(Target, X, Y); }
  void DoDragMsgStart(TDragObject*& DragObject) { DoStartDrag(DragObject); }

 protected:
  // Overridable triggers; each fires its event when assigned.
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
  virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
  virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
  virtual void DoContextPopup(TPoint MousePos, bool& Handled);
  virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
  virtual void DragDrop(TObject* Source, int X, int Y);
  virtual void DoEndDrag(TObject* Target, int X, int Y);
  virtual void DoStartDrag(TDragObject*& DragObject);
  virtual void Resize();
  virtual void Changed() {}
  virtual void VisibleChanging() {}
  void Notification(TComponent* AComponent, TOperation Operation) override;

  // Message handlers.
  virtual void WMLButtonDown(TMessage& Message);
  virtual void WMLButtonUp(TMessage& Message);
  virtual void WMLButtonDblClk(TMessage& Message);
  virtual void WMRButtonDown(TMessage& Message);
  virtual void WMRButtonUp(TMessage& Message);
  virtual void WMRButtonDblClk(TMessage& Message);
  virtual void WMMButtonDown(TMessage& Message);
  virtual void WMMButtonUp(TMessage& Message);
  virtual void WMMButtonDblClk(TMessage& Message);
  virtual void WMMouseMove(TMessage& Message);
  virtual void WMMouseWheel(TMessage& Message);
  virtual void WMCancelMode(TMessage& Message);
  virtual void WMContextMenu(TMessage& Message);
  virtual void WMWindowPosChanged(TMessage& Message);
  virtual void CMMouseEnter(TMessage& Message);
  virtual void CMMouseLeave(TMessage& Message);
  virtual void CMEnabledChanged(TMessage& Message);
  virtual void CMVisibleChanged(TMessage& Message);
  virtual void CMColorChanged(TMessage& Message);
  virtual void CMFontChanged(TMessage& Message);
  virtual void CMParentColorChanged(TMessage& Message);
  virtual void CMParentFontChanged(TMessage& Message);
  virtual void CMParentShowHintChanged(TMessage& Message);
  virtual void CMParentBiDiModeChanged(TMessage& Message);
  virtual void CMHitTest(TMessage& Message);
  virtual void CMHintShow(TMessage& Message) {}
  virtual void CMDrag(TMessage& Message);

  // Sends a message to every child (windowed controls broadcast it).
  virtual void Broadcast(TMessage&) {}
  // Brings the parent's alignment up to date after a change of this control.
  void RequestAlign();
  // Tells the focused control of each form up the chain that the mouse went
  // elsewhere (CM_CANCELMODE, LParam: the control pressed); in-place editors
  // end their edit on it.
  void SendCancelMode(TControl* Sender);
  // Invalidates this control's area on its parent (graphic controls live there).
  void InvalidateControl(bool IsVisible, bool IsOpaque);

  TControlStyle FControlStyle;
  TControlState FControlState;
  TWinControl* FParent = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;

 private:
  friend class TWinControl;
  void DoMouseDownMsg(TMessage& Message, TMouseButton Button, TShiftState Shift);
  void DoMouseUpMsg(TMessage& Message, TMouseButton Button);

  TWndMethodChain FWindowProc;
  TAlign FAlign = alNone;
  TAnchors FAnchors = DefaultAnchors;
  bool FVisible = true;
  bool FEnabled = true;
  TColor FColor = clWindow;
  bool FParentColor = false;
  bool FParentFont = true;
  std::unique_ptr<TFont> FFont;
  bool FTakingParentFont = false;
  String FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TCursor FCursor = 0;
  TComponent* FPopupMenu = nullptr;
  TDragMode FDragMode = dmManual;
  TCursor FDragCursor = -12;  // crDrag
  TBiDiMode FBiDiMode = bdLeftToRight;
  bool FParentBiDiMode = true;
  String FText;
};

// The identifiers of the enumerations above in the type information.
const TTypeInfo* TypeInfoOf_TAlign();
const TTypeInfo* TypeInfoOf_TBiDiMode();
const TTypeInfo* TypeInfoOf_TDragMode();
const TTypeInfo* TypeInfoOf_TAnchors();
const TTypeInfo* TypeInfoOf_TCursor();
