/*
 * Runs one drag at a time, kept in a heap DragState reached through gDrag. BeginDragOf creates
 * that state and captures the mouse. DragMouseMessage then turns mouse moves into the start of the
 * drag, once past the threshold, and into DragToPoint calls; button release or a right click go to
 * FinishDrag. DragToPoint sends CM_DRAG enter, leave and move messages to the control under the
 * pointer, and DispatchDragMessage turns them into that control's drag-over and drop handlers. Any
 * handler may end the drag, so each step rechecks gDrag after calling out, and FinishDrag clears
 * gDrag before it notifies anyone.
 */
#include "platform/controls/DragDrop.h"

#include "platform/controls/Capture.h"
#include "platform/controls/Cursors.h"
#include "platform/controls/DragImage.h"
#include "platform/controls/Screen.h"
#include "platform/controls/WidgetBridge.h"
#include "platform/graphics/ImageList.h"

#include <QApplication>
#include <cstdlib>

namespace {
// Source is weak, so a destroyed source reads as null. Started stays false until the pointer
// passes Threshold. Ending blocks a second finish while handlers run. Accepted holds the target's
// last answer to CM_DRAG.
struct DragState {
  TWeakRef<TControl> Source;
  TDragImage Image;
  TDragObject* Object = nullptr;
  bool OwnsObject = false;
  bool Started = false;
  bool Ending = false;
  TPoint StartPos;
  int Threshold = 5;
  bool Accepted = false;
  TCursor SavedCursor = crDefault;
};
DragState* gDrag = nullptr;

TPoint TargetPoint(TControl* Target, TPoint Screen) { return Target->ScreenToClient(Screen); }

// The TDragRec lives on the stack only for this call. The result is the Result the target left,
// and DispatchDragMessage sets it to 1 for accept and 0 for refuse.
LRESULT SendDrag(TControl* Target, TDragMessage Kind, TPoint Screen) {
  TDragRec rec{Screen, gDrag->Object, Target};
  return Target->Perform(CM_DRAG, Kind, reinterpret_cast<LPARAM>(&rec));
}

void ShowCursorFor(TCursor Cursor) { Screen->SetCursor(Cursor); }

void StartDragging(TPoint Pos) {
  TControl* src = gDrag->Source.Get();
  if (!src) return;
  TDragObject* obj = nullptr;
  src->DoDragMsgStart(obj);
  // DoDragMsgStart runs user code, which may already have ended the drag and freed the state.
  if (!gDrag) return;
  if (!obj) {
    obj = new TDragControlObject(src);
    gDrag->OwnsObject = true;
  }
  gDrag->Object = obj;
  gDrag->Started = true;
  TCustomImageList* list = obj->GetDragImages();
  // An index outside 0..Count-1, such as -1, leaves the drag without a picture.
  if (list && list->DragImageIndex() >= 0 && list->DragImageIndex() < list->Count()) {
    gDrag->Image.SetImage(list->ImageAt(list->DragImageIndex()), list->DragHotSpot());
    gDrag->Image.BeginDrag(Pos);
  }
}
}  // namespace

void DragToPoint(TPoint Pos);
void FinishDrag(bool Drop);

TDragObject::~TDragObject() = default;

TCursor TDragObject::GetDragCursor(bool Accepted, int, int) { return Accepted ? crDrag : crNoDrop; }

void TDragObject::ShowDragImage() {
  if (gDrag && gDrag->Object == this) gDrag->Image.Show();
}

void TDragObject::HideDragImage() {
  if (gDrag && gDrag->Object == this) gDrag->Image.Hide();
}

const TDragImage* CurrentDragImage() { return gDrag ? &gDrag->Image : nullptr; }

TCursor TDragControlObject::GetDragCursor(bool Accepted, int X, int Y) {
  if (!Accepted) return crNoDrop;
  TControl* c = Control();
  return c ? c->DragCursor() : crDrag;
}

bool DragActive() { return gDrag != nullptr; }
TControl* DragControl() { return gDrag ? gDrag->Source.Get() : nullptr; }
TDragObject* DragObject() { return gDrag ? gDrag->Object : nullptr; }

// Does nothing while a drag is pending. A negative Threshold takes the mouse's own threshold. With
// Immediate the drag starts and the first move is handled at once; otherwise it waits in
// DragMouseMessage.
void BeginDragOf(TControl* Control, bool Immediate, int Threshold) {
  if (gDrag || !Control) return;
  gDrag = new DragState;
  gDrag->Source = TWeakRef<TControl>(Control);
  gDrag->StartPos = Mouse->CursorPos();
  gDrag->Threshold = Threshold < 0 ? Mouse->DragThreshold() : Threshold;
  gDrag->SavedCursor = Screen->Cursor();
  // The source keeps the mouse until the drag ends.
  SetCaptureControl(Control);
  if (Immediate) {
    StartDragging(gDrag->StartPos);
    if (gDrag) DragToPoint(gDrag->StartPos);
  }
}

// Takes the visible top-level widget whose frame or client rect holds Pos, preferring the active
// window when several overlap. It walks up from the deepest child to the nearest widget bound to a
// control, then asks that control for a graphic control at the point.
TControl* FindDragTarget(TPoint Pos, bool AllowDisabled) {
  TVuWidget* found = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* w = dynamic_cast<TVuWidget*>(top);
    if (!w || !w->isVisible() || !w->Control()) continue;
    if (!w->frameGeometry().contains(QPoint(Pos.X, Pos.Y)) && !w->geometry().contains(QPoint(Pos.X, Pos.Y)))
      continue;
    found = w;
    if (w->isActiveWindow()) break;
  }
  if (!found) return nullptr;
  QWidget* child = found->childAt(found->mapFromGlobal(QPoint(Pos.X, Pos.Y)));
  TWinControl* win = found->Control();
  for (QWidget* c = child; c; c = c->parentWidget())
    if (auto* v = dynamic_cast<TVuWidget*>(c); v && v->Control()) {
      win = v->Control();
      break;
    }
  if (!AllowDisabled && !win->Enabled()) return nullptr;
  TControl* g = win->ControlAtPos(win->ScreenToClient(Pos), AllowDisabled);
  return g ? g : win;
}

// A change of control under the pointer sends dmDragLeave to the old one and dmDragEnter to the
// new one. The current target then gets dmDragMove on every call, and that answer decides Accepted
// and the cursor.
void DragToPoint(TPoint Pos) {
  if (!gDrag || !gDrag->Object) return;
  TDragObject* obj = gDrag->Object;
  TControl* target = FindDragTarget(Pos, false);
  TControl* old = obj->FDragTarget.Get();
  obj->FDragPos = Pos;
  if (target != old) {
    if (old) SendDrag(old, dmDragLeave, Pos);
    if (!gDrag) return;
    obj->FDragTarget = TWeakRef<TControl>(target);
    if (target) {
      obj->FDragTargetPos = TargetPoint(target, Pos);
      gDrag->Accepted = SendDrag(target, dmDragEnter, Pos) != 0;
      if (!gDrag) return;
    } else {
      gDrag->Accepted = false;
    }
  }
  if (target) {
    obj->FDragTargetPos = TargetPoint(target, Pos);
    gDrag->Accepted = SendDrag(target, dmDragMove, Pos) != 0;
    if (!gDrag) return;
  }
  TPoint tp = obj->FDragTargetPos;
  ShowCursorFor(obj->GetDragCursor(gDrag->Accepted, tp.X, tp.Y));
  gDrag->Image.DragMove(Pos);
}

// Takes ownership of the state, so it is freed on return even if a handler throws. The order is:
// hide the image, mark the object, clear gDrag, restore the cursor and capture, then notify the
// target, the object and the source, and last free an owned or auto-releasing object. A drop needs
// Drop, an accepting answer and a target that still exists.
void FinishDrag(bool Drop) {
  // Stops a nested EndDragOf or CancelDrag from a handler from finishing twice.
  if (!gDrag || gDrag->Ending) return;
  gDrag->Ending = true;
  std::unique_ptr<DragState> state(gDrag);
  TDragObject* obj = state->Object;
  TControl* source = state->Source.Get();
  TControl* target = obj ? obj->FDragTarget.Get() : nullptr;
  bool accepted = Drop && state->Accepted && target;
  TPoint pos = obj ? obj->FDragPos : Mouse->CursorPos();
  TPoint tpos = obj ? obj->FDragTargetPos : TPoint();
  state->Image.EndDrag();
  if (obj) {
    obj->FDropped = accepted;
    obj->FCancelling = !Drop;
  }
  // The drag is over for everyone before the handlers run.
  gDrag = nullptr;
  Screen->SetCursor(state->SavedCursor);
  if (source && GetCaptureControl() == source) ReleaseCapture();
  if (obj && target) {
    TDragRec rec{pos, obj, target};
    target->Perform(CM_DRAG, accepted ? dmDragDrop : dmDragLeave, reinterpret_cast<LPARAM>(&rec));
  }
  if (obj) obj->Finished(accepted ? target : nullptr, tpos.X, tpos.Y, accepted);
  // A drag that never started, or whose source CancelDragOf cleared, sends no end event to the
  // source.
  if (source && state->Started) source->DoDragMsgEnd(accepted ? target : nullptr, tpos.X, tpos.Y);
  if (obj && (state->OwnsObject || obj->AutoRelease())) delete obj;
}

void EndDragOf(bool Drop) { FinishDrag(Drop); }
void CancelDrag() { FinishDrag(false); }

void CancelDragOf(TControl* Control) {
  if (!gDrag || gDrag->Source.Get() != Control) return;
  // The source is being destroyed: it hears nothing more.
  gDrag->Source = TWeakRef<TControl>();
  FinishDrag(false);
}

bool DragMouseMessage(TControl* Receiver, TMessage& Message) {
  if (!gDrag || gDrag->Ending) return false;
  TPoint screen = Receiver->ClientToScreen(TWMMouse(Message).Pos());
  switch (Message.Msg) {
    case WM_MOUSEMOVE:
      if (!gDrag->Started) {
        // Example: Threshold 5 with the start at (100,100). A move to (104,96) keeps waiting; a
        // move to (105,100) starts the drag.
        if (std::abs(screen.X - gDrag->StartPos.X) < gDrag->Threshold &&
            std::abs(screen.Y - gDrag->StartPos.Y) < gDrag->Threshold)
          return true;
        StartDragging(gDrag->StartPos);
        if (!gDrag) return true;
      }
      DragToPoint(screen);
      return true;
    case WM_LBUTTONUP:
      // The drop happens where the last move left the drag.
      FinishDrag(gDrag->Started);
      return true;
    case WM_RBUTTONDOWN:
      FinishDrag(false);
      return true;
    default:
      return true;
  }
}

// Converts the screen point into Control's client coordinates and gives handlers SourceForEvents.
// Enter, leave and move all go to DoDragMsgOver, whose accept flag becomes the Result that
// SendDrag reads.
void DispatchDragMessage(TControl* Control, TMessage& Message) {
  auto* rec = reinterpret_cast<TDragRec*>(Message.LParam);
  if (!rec || !rec->Source) return;
  TPoint p = Control->ScreenToClient(rec->Pos);
  TObject* source = rec->Source->SourceForEvents();
  switch (TDragMessage(Message.WParam)) {
    case dmDragEnter:
    case dmDragLeave:
    case dmDragMove: {
      TDragState state = Message.WParam == dmDragEnter   ? dsDragEnter
                         : Message.WParam == dmDragLeave ? dsDragLeave
                                                         : dsDragMove;
      bool accept = false;
      Control->DoDragMsgOver(source, p.X, p.Y, state, accept);
      Message.Result = accept ? 1 : 0;
      return;
    }
    case dmDragDrop:
      Control->DoDragMsgDrop(source, p.X, p.Y);
      return;
    default: return;
  }
}
