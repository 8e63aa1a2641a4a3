#pragma once
// TCustomControl: a windowed control that paints itself into a retained
// surface of its own size. The window copies the surface to the screen, so a
// picture can be read back, drawing outside the paint cycle works and Update
// paints at once. A border the window system used to draw is emulated as a
// non-client frame: the client area excludes it and WM_NCPAINT paints it.

#include "platform/controls/WinControl.h"

#include <memory>

class TRetainedSurface;
class TCanvas;

class TCustomControl : public TWinControl {
  VU_CLASS(TCustomControl)
 public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;

  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);

  // The canvas on the surface: origin at the client area's corner, clipped
  // to it, and during the paint cycle to the area being painted.
  TCanvas* Canvas() const;
  // The client area in surface pixels.
  TRect ClientAreaOnSurface() const;
  // The picture of the whole window, frame included.
  TRetainedSurface* Surface() const { return FSurface.get(); }
  // Paints what is invalid into the surface (the paint cycle).
  void PaintInvalid();
  // The client rectangle being painted; empty outside the paint cycle.
  const TRect& PaintRect() const { return FPaintRect; }

  void InvalidateRect(const TRect* R, bool Erase) override;
  // Moves what is painted in Area (client coordinates) by DX, DY, as the
  // classic ScrollWindow does: only the uncovered part is painted again,
  // and the window shows the whole area anew.
  void ScrollWindowArea(int DX, int DY, const TRect& Area);
  void Update() override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

 protected:
  virtual void Paint() {}
  // Paints the graphic children over what Paint drew.
  void PaintControls();
  void CreateParams(TCreateParams& Params) override;
  void WMPaint(TMessage& Message) override;
  void WMNCPaint(TMessage& Message) override;
  void WMEraseBkgnd(TMessage& Message) override;

 private:
  std::unique_ptr<TRetainedSurface> FSurface;
  TBorderStyle FBorderStyle = bsNone;
  TRect FPaintRect;
  bool FPainting = false;
};

// TGraphicControl: a control without a window of its own; its parent paints
// it (on the parent's surface) and routes the mouse to it.
class TGraphicControl : public TControl {
  VU_CLASS(TGraphicControl)
 public:
  explicit TGraphicControl(TComponent* AOwner);
  // The parent's canvas with the origin at this control's corner and clipped
  // to it; nullptr when the parent does not paint itself.
  TCanvas* Canvas() const;

 protected:
  friend class TCustomControl;
  virtual void Paint() {}
};
