/*
 * Gives the program one application object over Qt's application, which runs the message loop,
 * routes exceptions and shows message boxes. Initialize creates the Qt application when none
 * exists, and CreateForm, through FormCreated, picks the first form as the main form. Run shows
 * that form and calls HandleMessage until Terminate sets the flag. Each pump handles Qt events,
 * synchronized calls and deferred deletes, then runs the idle step. Exceptions from the state
 * watcher and from idle handlers go to HandleException, which shows them through MessageBox unless
 * OnException takes them.
 */
#include "platform/controls/Application.h"

#include "platform/controls/Capture.h"
#include "platform/controls/Form.h"
#include "platform/core/Threads.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

// Created when the program starts, with no owner, so it is never freed through an owner.
TApplication* Application = new TApplication(nullptr);

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
  // The default hint window; SetHintWindowClass can replace it before the next hint shows.
  FHintWindowClass = [](TComponent* Owner) { return new THintWindow(Owner); };
}

TApplication::~TApplication() = default;

void TApplication::Initialize() {
  // Qt keeps references to argc and argv for the life of the application, so they are static
  // rather than locals that would vanish when this returns.
  if (!QCoreApplication::instance()) {
    static int argc = 1;
    static char name[] = "vuxtree";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }
  WatchApplicationState();
}

void TApplication::FormCreated(TCustomForm* Form) {
  if (!FMainForm) FMainForm = Form;
  Form->AfterConstruction();
}

void TApplication::WatchApplicationState() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  // With no GUI application yet, the flag stays false, so the later call from Run can still
  // connect; the flag stops a second connection.
  if (FWatchingState || !app) return;
  FWatchingState = true;
  QObject::connect(app, &QGuiApplication::applicationStateChanged, [this](Qt::ApplicationState s) {
    try {
      // A change of state takes any shown hint away before the handlers run.
      CancelHint();
      if (s == Qt::ApplicationActive) {
        if (OnActivate) OnActivate(this);
      } else if (OnDeactivate) {
        OnDeactivate(this);
      }
    } catch (const Exception& e) {
      HandleException(e);
    }
  });
}

void TApplication::Run() {
  // With no main form there is nothing to run, and the loop is not entered.
  if (!FMainForm) return;
  WatchApplicationState();
  FRunning = true;
  FTerminated = false;
  FMainForm->Show();
  while (!FTerminated) HandleMessage();
  FRunning = false;
  // The loop is over; a later loop (a test's, a second Run) starts afresh.
  FTerminated = false;
}

void TApplication::Terminate() {
  FTerminated = true;
  // The wake-up ends the blocking wait in processEvents so the loop in Run sees FTerminated at
  // once.
  if (auto* d = QAbstractEventDispatcher::instance()) d->wakeUp();
}

void TApplication::ProcessMessages() { Pump(false); }

void TApplication::HandleMessage() { Pump(true); }

void TApplication::Pump(bool Wait) {
  if (!QCoreApplication::instance()) return;
  // Wait blocks until events arrive, which HandleMessage needs; ProcessMessages only drains what
  // is already queued.
  QCoreApplication::processEvents(Wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
  CheckSynchronize();
  // Windows released inside their own events go now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  DoIdle();
}

void TApplication::DoIdle() {
  bool done = true;
  try {
    if (OnIdle) OnIdle(this, done);
    if (OnActionUpdate) OnActionUpdate();
  } catch (const Exception& e) {
    HandleException(e);
  }
}

void TApplication::SetTitle(const String& Value) { FTitle = Value; }

String TApplication::ExeName() const { return QCoreApplication::applicationFilePath(); }

String TApplication::ExeFolder() const {
  String dir = QCoreApplication::applicationDirPath();
  return dir.endsWith(u'/') ? dir : dir + u'/';
}

void TApplication::HandleException(const Exception& E) {
  if (dynamic_cast<const EAbort*>(&E)) return;
  if (OnException) OnException(this, E);
  else ShowException(E);
}

void TApplication::ShowException(const Exception& E) {
  String msg = E.Message();
  // A trailing full stop is added only when missing, e.g. "Cannot open file" becomes "Cannot open
  // file." while an empty message stays empty.
  if (!msg.isEmpty() && !msg.endsWith(u'.')) msg += u'.';
  // Without a title, the caption is the executable's base name.
  String caption = FTitle.isEmpty() ? QFileInfo(ExeName()).baseName() : FTitle;
  MessageBox(msg, caption, MB_OK | MB_ICONERROR);
}

int TApplication::MessageBox(const String& Text, const String& Caption, int Flags) {
  // Any mouse capture and any shown hint are dropped before the modal box takes the mouse.
  CancelMouseMode();
  CancelHint();
  if (OnMessageBox) return OnMessageBox(Text, Caption, Flags);
  // Without a widget application no box can be shown, so the answer is IDCANCEL.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return IDCANCEL;
  QMessageBox box;
  box.setText(Text);
  box.setWindowTitle(Caption);
  // The high nibble picks the icon and the low nibble the buttons, e.g. MB_YESNO | MB_ICONQUESTION
  // is 0x24, giving the Question icon and Yes and No.
  switch (Flags & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  struct Button {
    QMessageBox::StandardButton Qt;
    int Id;
  };
  std::vector<Button> buttons;
  switch (Flags & 0xF) {
    case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE:
      buttons = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY},
                 {QMessageBox::Ignore, IDIGNORE}};
      break;
    case MB_YESNOCANCEL:
      buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: buttons = {{QMessageBox::Ok, IDOK}}; break;
  }
  QMessageBox::StandardButtons all;
  for (const Button& b : buttons) all |= b.Qt;
  box.setStandardButtons(all);
  // exec returns the standard button pressed, which the table below maps back to an ID; closing
  // the box any other way gives IDCANCEL.
  int answer = box.exec();
  for (const Button& b : buttons)
    if (answer == b.Qt) return b.Id;
  return IDCANCEL;
}

// Clears each pointer that names the dying control, so no hint window, hint control or main form
// is left dangling.
void TApplication::ControlDestroyed(TControl* Control) {
  if (Control == FHintWindow) FHintWindow = nullptr;
  if (Control == FHintControl.Get()) CancelHint();
  if (Control == FMainForm) FMainForm = nullptr;
}
