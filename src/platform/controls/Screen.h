#pragma once
// TScreen (the Screen object: cursors, forms, the active control, desktop)
// and TMouse (the Mouse object: pointer position, capture, drag settings).

#include "platform/controls/Cursors.h"
#include "platform/core/Component.h"

#include <functional>
#include <map>
#include <vector>

class TCustomForm;
class TWinControl;
class TVuWidget;
class QCursor;

// One monitor: its whole area and the part of it that windows may use
// (without panels and docks), in virtual-desktop coordinates.
struct TMonitorInfo {
  TRect BoundsRect;
  TRect WorkareaRect;
  bool Primary = false;
};

class TScreen : public TComponent {
 public:
  explicit TScreen(TComponent* AOwner);
  ~TScreen() override;

  // The cursor shown over every control while not crDefault (a busy cursor).
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  // Custom cursors by number; a null handle removes one.
  HCURSOR Cursors(TCursor Index) const;
  void SetCursors(TCursor Index, HCURSOR Handle);
  // The Qt cursor for a cursor number (the arrow for unknown numbers).
  QCursor CursorFor(TCursor Index) const;

  int FormCount() const { return int(FForms.size()); }
  TCustomForm* Forms(int Index) const { return FForms.at(size_t(Index)); }
  TCustomForm* ActiveForm() const;
  TWinControl* ActiveControl() const;
  int PixelsPerInch() const { return 96; }
  // The virtual desktop: the bounding rectangle of every monitor.
  TRect DesktopRect() const;
  // Every monitor, the primary one first.
  std::vector<TMonitorInfo> Monitors() const;
  // The monitor that holds the largest part of R; the nearest one when R
  // lies on none.
  TMonitorInfo MonitorFromRect(const TRect& R) const;
  // Tests lay out monitors of their own; an empty hook gives the real ones.
  using TMonitorsHook = std::function<std::vector<TMonitorInfo>()>;
  static void SetMonitorsHook(TMonitorsHook Hook);
  int Width() const { return DesktopRect().Width(); }
  int Height() const { return DesktopRect().Height(); }

  void AddForm(TCustomForm* Form);
  void RemoveForm(TCustomForm* Form);

 private:
  TCursor FCursor = 0;
  std::map<TCursor, HCURSOR> FCursors;
  std::vector<TCustomForm*> FForms;
};

class TMouse {
 public:
  // The pointer position on the screen, as last seen by the controls (or set).
  TPoint CursorPos() const;
  void SetCursorPos(TPoint P);
  void NoteCursorPos(TPoint P) { FPos = P; FHavePos = true; }
  TVuWidget* Capture() const;
  bool DragImmediate() const { return FDragImmediate; }
  void SetDragImmediate(bool Value) { FDragImmediate = Value; }
  int DragThreshold() const { return FDragThreshold; }
  void SetDragThreshold(int Value) { FDragThreshold = Value; }
  int WheelScrollLines() const;
  bool MousePresent() const { return true; }
  bool WheelPresent() const { return true; }

 private:
  TPoint FPos;
  bool FHavePos = false;
  bool FDragImmediate = true;
  int FDragThreshold = 5;
};

extern TScreen* Screen;
extern TMouse* Mouse;
