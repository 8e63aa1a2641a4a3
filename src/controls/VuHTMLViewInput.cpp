// The HTML view's input: the message switch, keys, mouse, cursor over
// links and the context menu over links.

#include "controls/VuHTMLView.h"

#include "html/HTMLRender.h"
#include "platform/controls/Menus.h"
#include "platform/controls/Screen.h"
#include "platform/controls/VirtualKeys.h"

// Scroll messages go to WMScroll and both wheel messages go to WheelTurned, and all of these
// return without reaching the base handler. The wheel sets Result to 1 to mark the message as
// handled. CM_VUHTMLCOMPLETE finishes preparing the text.
void TVuHTMLView::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_VSCROLL:
    case WM_HSCROLL: WMScroll(Message); return;
    case WM_MOUSEWHEEL:
    case CM_MOUSEWHEEL:
      WheelTurned(TWMMouseWheel(Message).WheelDelta());
      Message.Result = 1;
      return;
    case CM_VUHTMLCOMPLETE: CompleteText(); return;
    case WM_LBUTTONUP:
      // Click() follows a link at the place of the release.
      FLastClick = TWMMouse(Message).Pos();
      // Break rather than return, so the base dispatch still runs after the release position is
      // stored.
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      // The base handler can run user code that frees the view, so the weak reference is checked
      // before the frame is redrawn. The frame is redrawn because its look depends on focus.
      TWeakRef<TVuHTMLView> Self(this);
      TVuXPThemedControl::Dispatch(Message);
      if (Self) RedrawFrame();
      return;
    }
    default: break;
  }
  TVuXPThemedControl::Dispatch(Message);
}

void TVuHTMLView::KeyDown(Word& Key, TShiftState Shift) {
  // The base handler runs first and may consume the key by setting it to 0.
  TVuXPThemedControl::KeyDown(Key, Shift);
  if (Key == 0) return;
  // Only Shift, Ctrl and Alt count, so mouse-button flags in Shift are dropped; for example
  // {ssCtrl, ssLeft} becomes {ssCtrl}.
  const TShiftState Mods = Shift * TShiftState{ssShift, ssCtrl, ssAlt};
  // Ctrl alone with Left or Right pages sideways even when no horizontal bar is shown. Any other
  // modifier combination ignores the key.
  if (Mods == TShiftState{ssCtrl}) {
    if (Key == VK_LEFT) HScroll(SB_PAGELEFT, 0);
    if (Key == VK_RIGHT) HScroll(SB_PAGERIGHT, 0);
    return;
  }
  if (!Mods.Empty()) return;
  switch (Key) {
    case VK_RETURN: {
      // The render data can be null, and then Return does nothing.
      TPyxHTMLData* D = FRender->Data();
      TPyxHTMLItem* Sel = D ? D->SelectedItem() : nullptr;
      if (Sel && Sel->IsLink()) LinkClick(Sel->FLinkRef);
      break;
    }
    case VK_SPACE:
    // Arrow and page keys only scroll along a bar that is currently shown.
    case VK_NEXT: if (FVScrollVisible) VScroll(SB_PAGEDOWN, 0); break;
    case VK_PRIOR: if (FVScrollVisible) VScroll(SB_PAGEUP, 0); break;
    case VK_UP: if (FVScrollVisible) VScroll(SB_LINEUP, 0); break;
    case VK_DOWN: if (FVScrollVisible) VScroll(SB_LINEDOWN, 0); break;
    case VK_LEFT: if (FHScrollVisible) HScroll(SB_LINELEFT, 0); break;
    case VK_RIGHT: if (FHScrollVisible) HScroll(SB_LINERIGHT, 0); break;
    default: break;
  }
}

void TVuHTMLView::WMGetDlgCode(TMessage& Message) {
  // Arrows, Tab and characters are delivered to the view instead of being used for dialog
  // navigation. Tab is what moves the selected link.
  Message.Result = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
}

void TVuHTMLView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (CanFocus() && !Focused()) {
    // SetFocus can run handlers that free the view, so the base handler only runs while the view
    // still exists.
    TWeakRef<TVuHTMLView> Self(this);
    SetFocus();
    if (!Self) return;
  }
  TVuXPThemedControl::MouseDown(Button, Shift, X, Y);
}

void TVuHTMLView::MouseMove(TShiftState Shift, int X, int Y) {
  UpdateLinkCursor({X, Y});
  TVuXPThemedControl::MouseMove(Shift, X, Y);
}

void TVuHTMLView::Click() {
  String HRef;
  // The position comes from the last WM_LBUTTONUP. A click on a link calls LinkClick instead of
  // the base Click.
  if (LinkAt(FLastClick, HRef)) LinkClick(HRef);
  else TVuXPThemedControl::Click();
}

void TVuHTMLView::CMMouseEnter(TMessage& Message) {
  FMouseOver = true;
  if (FFlat) RedrawFrame();
  TVuXPThemedControl::CMMouseEnter(Message);
}

void TVuHTMLView::CMMouseLeave(TMessage& Message) {
  FMouseOver = false;
  // Puts back FCursor as the view's cursor once the pointer has left.
  TControl::SetCursor(FCursor);
  // A flat frame is redrawn because CurrentBorderType depends on FMouseOver.
  if (FFlat) RedrawFrame();
  TVuXPThemedControl::CMMouseLeave(Message);
}

void TVuHTMLView::WMContextMenu(TMessage& Message) {
  // A menu already handled, or design time, gets the ordinary handling.
  if (Message.Result != 0 || ComponentState().Contains(csDesigning)) {
    TVuXPThemedControl::WMContextMenu(Message);
    return;
  }
  const TPoint Screen = TWMContextMenu(Message).Pos();
  // A position of (-1, -1) means the menu was asked for from the keyboard.
  const bool FromKeyboard = Screen == TPoint(-1, -1);
  String HRef;
  // From the keyboard, the client origin (0, 0) is the point handed to DoContextPopup.
  const TPoint Local = FromKeyboard ? TPoint() : ScreenToClient(Screen);
  // From the keyboard the link chosen with Tab counts as the one under the pointer.
  TPyxHTMLData* D = FRender->Data();
  const bool OverLink = FromKeyboard ? D && D->SelectedItem() && D->SelectedItem()->IsLink()
                                     : LinkAt(Local, HRef);
  // Away from a link, the ordinary popup menu is used.
  if (!OverLink) {
    TVuXPThemedControl::WMContextMenu(Message);
    return;
  }
  bool Handled = false;
  DoContextPopup(Local, Handled);
  if (Handled) {
    Message.Result = 1;
    return;
  }
  if (FLinkPopupMenu && FLinkPopupMenu->AutoPopup()) {
    FLinkPopupMenu->SetPopupComponent(this);
    // From the keyboard, the link menu opens at the view's top-left corner in screen coordinates.
    const TPoint At = FromKeyboard ? ClientToScreen(TPoint()) : Screen;
    FLinkPopupMenu->Popup(At.X, At.Y);
    Message.Result = 1;
    return;
  }
  TVuXPThemedControl::WMContextMenu(Message);
}

void TVuHTMLView::CMEnabledChanged(TMessage& Message) {
  TVuXPThemedControl::CMEnabledChanged(Message);
  // The frame is redrawn as well as the client, since the themed frame has a disabled state.
  RedrawFrame();
  Invalidate();
}
