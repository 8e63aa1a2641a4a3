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
  if (Handle) FCursors[Index] = std::move(Handle);
  else FCursors.erase(Index);
}

QCursor TScreen::CursorFor(TCursor Index) const {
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

TRect TScreen::DesktopRect() const {
  QScreen* s = QGuiApplication::primaryScreen();
  QRect g = s ? s->geometry() : QRect(0, 0, 1024, 768);
  return Rect(g.left(), g.top(), g.right() + 1, g.bottom() + 1);
}

void TScreen::AddForm(TCustomForm* Form) {
  if (std::find(FForms.begin(), FForms.end(), Form) == FForms.end()) FForms.push_back(Form);
}

void TScreen::RemoveForm(TCustomForm* Form) {
  FForms.erase(std::remove(FForms.begin(), FForms.end(), Form), FForms.end());
}

TPoint TMouse::CursorPos() const {
  if (FHavePos) return FPos;
  QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

void TMouse::SetCursorPos(TPoint P) {
  NoteCursorPos(P);
  QCursor::setPos(P.X, P.Y);
}

TVuWidget* TMouse::Capture() const {
  for (TControl* c = GetCaptureControl(); c; c = c->Parent())
    if (auto* w = dynamic_cast<TWinControl*>(c)) return w->HandleAllocated() ? w->Handle() : nullptr;
  return nullptr;
}

int TMouse::WheelScrollLines() const {
  int v = 3;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, v);
  return v;
}
