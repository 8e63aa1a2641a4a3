/*
 * Implements the message dialogs on top of the application's message box, and the file, print and
 * printer set-up dialogs on top of Qt. Execute wraps the virtual Ask between OnShow and OnClose.
 * Each Ask first calls its class's ExecuteHook if one is set, and otherwise runs the Qt dialog.
 * Either path copies the answers back into the dialog's fields and into Printer().
 */
#include "platform/controls/Dialogs.h"

#include "platform/controls/Application.h"
#include "platform/controls/Printers.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

// The defaults registered here (FilterIndex 1, Copies 1) match the fields' starting values.
VU_IMPLEMENT_CLASS(TOpenDialog, TComponent, b) {
  b.Str("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter);
  b.Int("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex, 1);
  b.Str("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt);
  b.Str("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName);
  b.Str("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir);
  b.Str("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle);
}
VU_IMPLEMENT_CLASS(TSaveDialog, TOpenDialog, b) {}
VU_IMPLEMENT_CLASS(TPrintDialog, TComponent, b) {
  b.Int("FromPage", &TPrintDialog::FromPage, &TPrintDialog::SetFromPage, 0);
  b.Int("ToPage", &TPrintDialog::ToPage, &TPrintDialog::SetToPage, 0);
  b.Int("MinPage", &TPrintDialog::MinPage, &TPrintDialog::SetMinPage, 0);
  b.Int("MaxPage", &TPrintDialog::MaxPage, &TPrintDialog::SetMaxPage, 0);
  b.Int("Copies", &TPrintDialog::Copies, &TPrintDialog::SetCopies, 1);
}
VU_IMPLEMENT_CLASS(TPrinterSetupDialog, TComponent, b) {}

// The hooks start empty, so the real dialogs are shown until a hook is assigned.
std::function<bool(TOpenDialog*)> TOpenDialog::ExecuteHook;
std::function<bool(TPrintDialog*)> TPrintDialog::ExecuteHook;
std::function<bool(TPrinterSetupDialog*)> TPrinterSetupDialog::ExecuteHook;

// --- Message dialogs -------------------------------------------------------------------

int MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int) {
  // Buttons are compared as whole sets. Any combination that is not listed, such as {mbOK} or
  // {mbYes, mbNo, mbOK}, gives a plain OK box.
  int flags = MB_OK;
  if (Buttons == mbYesNoCancel) flags = MB_YESNOCANCEL;
  else if (Buttons == TMsgDlgButtons{mbYes, mbNo}) flags = MB_YESNO;
  else if (Buttons == mbOKCancel) flags = MB_OKCANCEL;
  else if (Buttons == TMsgDlgButtons{mbAbort, mbRetry, mbIgnore}) flags = MB_ABORTRETRYIGNORE;
  else if (Buttons == TMsgDlgButtons{mbRetry, mbCancel}) flags = MB_RETRYCANCEL;
  // Both tables are indexed by DlgType, so their order must follow TMsgDlgType. mtCustom gets no
  // icon and uses the application's title as the caption.
  static const int icons[] = {MB_ICONWARNING, MB_ICONERROR, MB_ICONINFORMATION, MB_ICONQUESTION, 0};
  static const char* const captions[] = {"Warning", "Error", "Information", "Confirm", ""};
  String caption = DlgType == mtCustom ? Application->Title() : String(captions[DlgType]);
  // The message box answers with the classic IDs, which are the modal results.
  return Application->MessageBox(Msg, caption, flags | icons[DlgType]);
}

// Shows the application's title, an OK button and no icon.
void ShowMessage(const String& Msg) { Application->MessageBox(Msg, Application->Title(), MB_OK); }

// --- TCommonDialog ------------------------------------------------------------------------

bool TCommonDialog::Execute() {
  // OnClose fires whatever Ask returns. If Ask throws, OnClose is not called.
  if (OnShow) OnShow(this);
  bool ok = Ask();
  if (OnClose) OnClose(this);
  return ok;
}

// --- File dialogs ---------------------------------------------------------------------------

TOpenDialog::TOpenDialog(TComponent* AOwner)
    : TCommonDialog(AOwner), FFiles(std::make_unique<TStringList>()) {}
TOpenDialog::~TOpenDialog() = default;

TStrings* TOpenDialog::Files() const { return FFiles.get(); }

String TOpenDialog::QtFilter() const {
  // For example, "Text|*.txt;*.log|All|*" becomes "Text (*.txt *.log);;All (*)". A last
  // description without a pattern is dropped.
  QStringList parts = FFilter.split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2)
    out << QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1].split(QLatin1Char(';')).join(QLatin1Char(' ')));
  return out.join(QStringLiteral(";;"));
}

String TOpenDialog::WithDefaultExt(const String& Name) const {
  // For example, with DefaultExt "txt", "report" becomes "report.txt", while "report.csv" stays as
  // it is.
  if (Name.isEmpty() || FDefaultExt.isEmpty() || !QFileInfo(Name).suffix().isEmpty()) return Name;
  return Name + QLatin1Char('.') + FDefaultExt;
}

bool TOpenDialog::Ask() {
  bool ok;
  if (ExecuteHook) {
    ok = ExecuteHook(this);
  } else {
    // The dialog opens at the current file name if there is one, and otherwise at InitialDir.
    QString dir = FFileName.isEmpty() ? FInitialDir : FFileName;
    QStringList filters = QtFilter().split(QStringLiteral(";;"));
    // FilterIndex counts from 1. A value outside the list preselects no filter.
    QString selected = FFilterIndex >= 1 && FFilterIndex <= filters.size() ? filters[FFilterIndex - 1] : QString();
    QString name = Saving() ? QFileDialog::getSaveFileName(nullptr, FTitle, dir, QtFilter(), &selected)
                            : QFileDialog::getOpenFileName(nullptr, FTitle, dir, QtFilter(), &selected);
    // An empty name means the user cancelled.
    ok = !name.isEmpty();
    if (ok) {
      FFileName = name;
      // A filter that is not in the list gives indexOf -1, so FilterIndex becomes 0.
      FFilterIndex = int(filters.indexOf(selected)) + 1;
    }
  }
  if (!ok) return false;
  // Names set by a hook also get the default extension. Files is then replaced by that one name.
  FFileName = WithDefaultExt(FFileName);
  FFiles->Clear();
  FFiles->Add(FFileName);
  return true;
}

// --- Printing dialogs --------------------------------------------------------------------------

bool TPrintDialog::Ask() {
  if (ExecuteHook) {
    if (!ExecuteHook(this)) return false;
    // Only the copy count is passed to the printer after the hook. The hook's page range stays on
    // the dialog.
    Printer()->SetCopies(FCopies);
    return true;
  }
  QPrinter* p = Printer()->QtPrinter();
  QPrintDialog dialog(p);
  if (!FTitle.isEmpty()) dialog.setWindowTitle(FTitle);
  dialog.setMinMax(FMinPage, FMaxPage);
  // The requested range is set on the printer, because the Qt dialog reads and writes the range
  // there.
  p->setFromTo(FFromPage, FToPage);
  if (FPrintRange == prPageNums) dialog.setPrintRange(QAbstractPrintDialog::PageRange);
  if (dialog.exec() != QDialog::Accepted) return false;
  FFromPage = p->fromPage();
  FToPage = p->toPage();
  FPrintRange = dialog.printRange() == QAbstractPrintDialog::PageRange ? prPageNums
                : dialog.printRange() == QAbstractPrintDialog::Selection ? prSelection
                                                                           : prAllPages;
  // Copies is read back through Printer() after its settings have been taken from Qt.
  Printer()->TakeSettingsFromQt();
  FCopies = Printer()->Copies();
  return true;
}

bool TPrinterSetupDialog::Ask() {
  // On this path the hook's answer is returned unchanged, and Printer() is not updated here.
  if (ExecuteHook) return ExecuteHook(this);
  QPageSetupDialog dialog(Printer()->QtPrinter());
  if (!FTitle.isEmpty()) dialog.setWindowTitle(FTitle);
  if (dialog.exec() != QDialog::Accepted) return false;
  Printer()->TakeSettingsFromQt();
  return true;
}
