#pragma once
// Dragging inside the program in the classic form: BeginDrag starts a drag
// (at once or after the pointer moved past a threshold), the control under
// the pointer is asked with CM_DRAG whether it accepts, the cursor shows the
// answer, and releasing the button drops or cancels. Escape cancels.

#include "platform/controls/Control.h"

#include <memory>

class TCustomImageList;

enum TDragMessage { dmDragEnter, dmDragLeave, dmDragMove, dmDragDrop, dmDragCancel, dmFindTarget };

class TDragObject : public TObject {
 public:
  ~TDragObject() override;
  // The cursor while over a target that accepts or refuses.
  virtual TCursor GetDragCursor(bool Accepted, int X, int Y);
  // The image list whose drag image (SetDragImage: index and hot spot)
  // follows the pointer, or nullptr.
  virtual TCustomImageList* GetDragImages() { return nullptr; }
  // The drag is over; Target is nullptr when nothing took the drop.
  virtual void Finished(TObject* Target, int X, int Y, bool Accepted) {}
  // Objects that free themselves when the drag finishes answer true.
  virtual bool AutoRelease() const { return false; }
  // What event handlers receive as Source: the dragged control for control
  // drags, the object itself otherwise.
  virtual TObject* SourceForEvents() { return this; }
  // Around drawing on a target while the image is up (scrolling, marks).
  void ShowDragImage();
  void HideDragImage();

  TControl* DragTarget() const { return FDragTarget.Get(); }
  TPoint DragPos() const { return FDragPos; }
  TPoint DragTargetPos() const { return FDragTargetPos; }
  bool Dropped() const { return FDropped; }
  bool Cancelling() const { return FCancelling; }

 private:
  friend void DispatchDragMessage(TControl*, TMessage&);
  friend void DragToPoint(TPoint);
  friend void FinishDrag(bool);
  TWeakRef<TControl> FDragTarget;
  TPoint FDragPos, FDragTargetPos;
  bool FDropped = false;
  bool FCancelling = false;
};

class TBaseDragControlObject : public TDragObject {
 public:
  explicit TBaseDragControlObject(TControl* AControl) : FControl(AControl) {}
  TControl* Control() const { return FControl.Get(); }
  TObject* SourceForEvents() override { return FControl.Get(); }

 private:
  TWeakRef<TControl> FControl;
};

class TDragControlObject : public TBaseDragControlObject {
 public:
  using TBaseDragControlObject::TBaseDragControlObject;
  TCursor GetDragCursor(bool Accepted, int X, int Y) override;
};

// A drag control object that frees itself when the drag is over.
class TDragControlObjectEx : public TDragControlObject {
 public:
  using TDragControlObject::TDragControlObject;
  bool AutoRelease() const override { return true; }
};

// What CM_DRAG carries (LParam points at it; WParam is the TDragMessage).
struct TDragRec {
  TPoint Pos;  // screen
  TDragObject* Source = nullptr;
  TControl* Target = nullptr;
};

// The drag machinery (the controls call these).
void BeginDragOf(TControl* Control, bool Immediate, int Threshold);
void EndDragOf(bool Drop);
void CancelDrag();
void CancelDragOf(TControl* Control);
bool DragActive();
TControl* DragControl();
TDragObject* DragObject();
// Mouse messages of any control while a drag runs; true when the drag took it.
bool DragMouseMessage(TControl* Receiver, TMessage& Message);
void DispatchDragMessage(TControl* Control, TMessage& Message);
// The picture following the pointer in the running drag, or nullptr.
const class TDragImage* CurrentDragImage();
// The control under a screen point (graphic controls included).
TControl* FindDragTarget(TPoint Pos, bool AllowDisabled);
