#pragma once
// The standard scroll bars of a window (WS_VSCROLL, WS_HSCROLL): their place
// in the frame, their look, and the mouse on them, which the window receives
// as WM_VSCROLL / WM_HSCROLL with the classic codes (line, page, thumb track
// and position, end scroll) and auto-repeat while an arrow or the track is held.

#include "platform/controls/WinControl.h"

#include <memory>

class TCanvas;
class TTimer;

// Parts of a bar, as the scroll codes they send.
constexpr int sbpNone = -1, sbpLineUp = SB_LINEUP, sbpLineDown = SB_LINEDOWN,
              sbpPageUp = SB_PAGEUP, sbpPageDown = SB_PAGEDOWN, sbpThumb = SB_THUMBTRACK;

// Rectangles in the window's own pixels (frame included); Bar is empty when
// the window has no such bar.
struct TScrollBarLayout {
  TRect Bar, Arrow1, Arrow2, Thumb;
  bool Enabled = false;
  bool Vertical = true;
};

TScrollBarLayout StandardScrollBarLayout(const TWinControl* Control, int Bar);
// The bar (SB_HORZ, SB_VERT) and part at a point of the window; sbpNone when
// the point is on neither bar.
int StandardScrollBarHit(const TWinControl* Control, TPoint WindowPt, int& Bar);
void PaintStandardScrollBars(TCanvas* Canvas, const TWinControl* Control, int PressedBar,
                             int PressedPart);

// The mouse on a bar, from the press to the release. The window holds the
// capture meanwhile and hands every mouse message here.
class TScrollBarTracker {
 public:
  explicit TScrollBarTracker(TWinControl* Control);
  ~TScrollBarTracker();
  bool Tracking() const { return FPart != sbpNone; }
  int Bar() const { return FBar; }
  int Part() const { return FPart; }
  void Start(int Bar, int Part, TPoint WindowPt);
  // A mouse message in client coordinates while tracking.
  void MouseMessage(TMessage& Message);
  // The capture was taken away: end as a release.
  void Cancel();

 private:
  void Send(int Code, int Pos);
  void Step();
  void Finish();
  int PosFromThumb(int ThumbStart) const;

  TWinControl* FControl;
  int FBar = SB_VERT;
  int FPart = sbpNone;
  int FGrab = 0;        // pointer offset inside the thumb
  TPoint FPointer;      // last pointer, window pixels
  int FTrackPos = 0;
  std::unique_ptr<TTimer> FRepeat;
};
