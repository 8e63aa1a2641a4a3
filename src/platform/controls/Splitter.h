#pragma once
// TSplitter: a thin bar aligned beside another aligned control; dragging it
// resizes that neighbour (the control before it in the alignment order).

#include "platform/controls/CustomControl.h"

class TSplitter : public TGraphicControl {
  VU_CLASS(TSplitter)
 public:
  explicit TSplitter(TComponent* AOwner);
  // The neighbour never gets smaller than this.
  int MinSize() const { return FMinSize; }
  void SetMinSize(int Value) { FMinSize = Value; }
  // The control the splitter resizes (nullptr: none found).
  TControl* FindNeighbour() const;

  TNotifyEvent OnMoved;

 protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Paint() override;

 private:
  bool Vertical() const { return Align() == alLeft || Align() == alRight; }
  TControl* FDragged = nullptr;
  TPoint FDownAt;   // in the parent's client coordinates
  int FStartSize = 0;
  int FMinSize = 30;
};
