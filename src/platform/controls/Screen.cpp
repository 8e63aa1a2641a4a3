/*
 * Creates the global Screen and Mouse objects. TScreen keeps the busy cursor as a Qt override
 * cursor and maps cursor numbers to Qt shapes, with custom cursors taking precedence. It builds
 * the monitor list from a test hook or from the Qt screens, and the desktop and
 * monitor-by-rectangle queries work from that list. TMouse answers the pointer position from its
 * own cache once one is noted, and otherwise from Qt.
 */
#include "platform/controls/Screen.h"

#include "platform/controls/Capture.h"
#include "platform/controls/Focus.h"
#include "platform/controls/Form.h"
#include "platform/controls/SystemMetrics.h"
#include "platform/controls/WidgetBridge.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

TScreen* Screen = new TScreen(nullptr);
TMouse* Mouse = new TMouse();

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}
TScreen::~TScreen() = default;

void TScreen::SetCursor(TCursor Value) {
  if (FCursor == Value) return;
  // The override cursor is a stack. The entry pushed for the old value is popped before the new
  // one is pushed, so there is at most one pushed entry. Without a QApplication only the field
  // changes.
  bool had = FCursor != crDefault;
  FCursor = Value;
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  if (had) QApplication::restoreOverrideCursor();
  if (Value != crDefault) QApplication::setOverrideCursor(CursorFor(Value));
}

HCURSOR TScreen::Cursors(TCursor Index) const {
  auto it = FCursors.find(Index);
  return it == FCursors.end() ? nullptr : it->second;
}

void TScreen::SetCursors(TCursor Index, HCURSOR Handle) {
  // A null handle removes the custom cursor rather than storing it.
  if (Handle) FCursors[Index] = std::move(Handle);
  else FCursors.erase(Index);
}

QCursor TScreen::CursorFor(TCursor Index) const {
  // A custom cursor registered under the number wins over the built-in shape.
  if (HCURSOR h = Cursors(Index)) return *h;
  switch (Index) {
    case crNone: return QCursor(Qt::BlankCursor);
    case crCross: return QCursor(Qt::CrossCursor);
    case crIBeam: return QCursor(Qt::IBeamCursor);
    case crSizeNESW: return QCursor(Qt::SizeBDiagCursor);
    case crSizeNS: return QCursor(Qt::SizeVerCursor);
    case crSizeNWSE: return QCursor(Qt::SizeFDiagCursor);
    case crSizeWE: return QCursor(Qt::SizeHorCursor);
    case crUpArrow: return QCursor(Qt::UpArrowCursor);
    case crHourGlass: case crSQLWait: return QCursor(Qt::WaitCursor);
    case crDrag: case crMultiDrag: return QCursor(Qt::DragMoveCursor);
    case crNoDrop: case crNo: return QCursor(Qt::ForbiddenCursor);
    case crHSplit: return QCursor(Qt::SplitHCursor);
    case crVSplit: return QCursor(Qt::SplitVCursor);
    case crAppStart: return QCursor(Qt::BusyCursor);
    case crHelp: return QCursor(Qt::WhatsThisCursor);
    case crHandPoint: return QCursor(Qt::PointingHandCursor);
    case crSizeAll: return QCursor(Qt::SizeAllCursor);
    default: return QCursor(Qt::ArrowCursor);
  }
}

TCustomForm* TScreen::ActiveForm() const {
  if (TWinControl* c = ActiveControl()) return GetParentForm(c);
  return nullptr;
}

TWinControl* TScreen::ActiveControl() const { return GetFocusedWindow(); }

namespace {
TScreen::TMonitorsHook& MonitorsHook() {
  static TScreen::TMonitorsHook hook;
  return hook;
}
// QRect's right() and bottom() are inclusive, while TRect's Right and Bottom are exclusive. For
// example, 1920x1080 at 0,0 gives right() = 1919, which becomes Rect(0, 0, 1920, 1080).
TRect FromQRect(const QRect& g) { return Rect(g.left(), g.top(), g.right() + 1, g.bottom() + 1); }
}  // namespace

void TScreen::SetMonitorsHook(TMonitorsHook Hook) { MonitorsHook() = std::move(Hook); }

std::vector<TMonitorInfo> TScreen::Monitors() const {
  std::vector<TMonitorInfo> list;
  // A set hook replaces the real screens entirely.
  if (MonitorsHook()) list = MonitorsHook()();
  else if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    QScreen* primary = QGuiApplication::primaryScreen();
    for (QScreen* s : QGuiApplication::screens()) {
      TMonitorInfo m{FromQRect(s->geometry()), FromQRect(s->availableGeometry()), s == primary};
      // The primary screen is inserted at the front so that front() is the primary.
      if (m.Primary) list.insert(list.begin(), m);
      else list.push_back(m);
    }
  }
  // Falls back to one 1024x768 primary monitor, so the list is never empty; DesktopRect and
  // MonitorFromRect rely on front().
  if (list.empty()) list.push_back({Rect(0, 0, 1024, 768), Rect(0, 0, 1024, 768), true});
  return list;
}

TRect TScreen::DesktopRect() const {
  std::vector<TMonitorInfo> list = Monitors();
  TRect r = list.front().BoundsRect;
  for (const TMonitorInfo& m : list) UnionRect(r, r, m.BoundsRect);
  return r;
}

TMonitorInfo TScreen::MonitorFromRect(const TRect& R) const {
  std::vector<TMonitorInfo> list = Monitors();
  const TMonitorInfo* best = &list.front();
  // -1 means no monitor overlaps R yet. The strict comparison keeps the earlier monitor on equal
  // areas, so the primary wins ties.
  Int64 bestArea = -1;
  for (const TMonitorInfo& m : list) {
    TRect common;
    if (!IntersectRect(common, m.BoundsRect, R)) continue;
    Int64 area = Int64(common.Width()) * common.Height();
    if (area > bestArea) {
      bestArea = area;
      best = &m;
    }
  }
  if (bestArea >= 0) return *best;
  // On no monitor: the one whose area is nearest to R's centre.
  const TPoint c{R.Left + R.Width() / 2, R.Top + R.Height() / 2};
  Int64 bestDist = -1;
  for (const TMonitorInfo& m : list) {
    const Int64 dx = c.X < m.BoundsRect.Left ? m.BoundsRect.Left - c.X
                     : c.X >= m.BoundsRect.Right ? c.X - m.BoundsRect.Right + 1 : 0;
    const Int64 dy = c.Y < m.BoundsRect.Top ? m.BoundsRect.Top - c.Y
                     : c.Y >= m.BoundsRect.Bottom ? c.Y - m.BoundsRect.Bottom + 1 : 0;
    const Int64 d = dx * dx + dy * dy;
    if (bestDist < 0 || d < bestDist) {
      bestDist = d;
      best = &m;
    }
  }
  return *best;
}

void TScreen::AddForm(TCustomForm* Form) {
  // Adding a form already listed does nothing.
  if (std::find(FForms.begin(), FForms.end(), Form) == FForms.end()) FForms.push_back(Form);
}

void TScreen::RemoveForm(TCustomForm* Form) {
  // Removes every occurrence; an unlisted form is ignored.
  FForms.erase(std::remove(FForms.begin(), FForms.end(), Form), FForms.end());
}

TPoint TMouse::CursorPos() const {
  // Once any position has been noted, the cached one is answered from then on instead of the live
  // pointer.
  if (FHavePos) return FPos;
  QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

void TMouse::SetCursorPos(TPoint P) {
  // Caches first, so CursorPos answers P even before the pointer move is seen.
  NoteCursorPos(P);
  QCursor::setPos(P.X, P.Y);
}

TVuWidget* TMouse::Capture() const {
  // Walks up from the capturing control to its first windowed ancestor, and answers that
  // ancestor's widget only if its handle already exists.
  for (TControl* c = GetCaptureControl(); c; c = c->Parent())
    if (auto* w = dynamic_cast<TWinControl*>(c)) return w->HandleAllocated() ? w->Handle() : nullptr;
  return nullptr;
}

int TMouse::WheelScrollLines() const {
  // 3 is answered when the call leaves v unchanged.
  int v = 3;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, v);
  return v;
}
