#pragma once
// TScrollBox: a container whose children may reach beyond its client area;
// its window's standard scroll bars move them. Each direction has a range
// (the extent of the content, from the children when AutoScroll is on) and
// a position (how far the content is scrolled).

#include "platform/controls/CustomControl.h"

class TScrollBox;

enum TScrollBarKind { sbHorizontal, sbVertical };
const TTypeInfo* TypeInfoOf_TScrollBarKind();

class TControlScrollBar {
 public:
  TControlScrollBar(TScrollBox* Box, TScrollBarKind Kind) : FBox(Box), FKind(Kind) {}
  TScrollBarKind Kind() const { return FKind; }
  int Range() const { return FRange; }
  void SetRange(int Value);
  int Position() const { return FPosition; }
  void SetPosition(int Value);
  // One line of the arrows.
  int Increment() const { return FIncrement; }
  void SetIncrement(int Value) { FIncrement = Value > 0 ? Value : 1; }
  // The client extent in this direction.
  int PageSize() const;
  // The bar shows only when the content does not fit.
  bool IsScrollBarVisible() const { return FRange > PageSize(); }
  int MaxPosition() const;

 private:
  friend class TScrollBox;
  TScrollBox* FBox;
  TScrollBarKind FKind;
  int FRange = 0, FPosition = 0, FIncrement = 8;
};

class TScrollBox : public TCustomControl {
  VU_CLASS(TScrollBox)
 public:
  explicit TScrollBox(TComponent* AOwner);
  TControlScrollBar* HorzScrollBar() { return &FHorz; }
  TControlScrollBar* VertScrollBar() { return &FVert; }
  // The ranges follow the children's extent.
  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool Value);
  // Moves every child by the amounts (the content scrolls the other way).
  void ScrollBy(int DeltaX, int DeltaY);
  // Scrolls so that a child is wholly visible.
  void ScrollInView(TControl* AControl);
  // Recomputes the ranges from the children and updates the bars.
  void UpdateScrollBars();
  void AlignControls(TControl* AControl, TRect& Rect) override;

 protected:
  friend class TControlScrollBar;
  void Dispatch(TMessage& Message) override;
  void Paint() override;

 private:
  void Scroll(TControlScrollBar& Bar, int Code, int Pos);
  TControlScrollBar FHorz{this, sbHorizontal};
  TControlScrollBar FVert{this, sbVertical};
  bool FAutoScroll = true;
  bool FUpdatingBars = false;
};
