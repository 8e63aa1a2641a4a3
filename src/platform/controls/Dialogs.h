#pragma once
// The common dialogs: message dialogs (through the application's message
// box, so OnMessageBox answers them in tests), open and save file dialogs,
// the print dialog and the printer set-up dialog.
//
// Each dialog class has a static ExecuteHook: while it is set, Execute asks
// it instead of showing a window. The hook may change the dialog's
// properties (the file name, the page range) as the user would, and returns
// whether the user accepted.

#include "platform/controls/ControlTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Strings.h"

#include <functional>
#include <memory>

// --- Message dialogs -----------------------------------------------------------------

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore };
using TMsgDlgButtons = TSet<TMsgDlgBtn>;
inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};

// Shows a message with the buttons (one of the classic combinations) and
// returns the modal result of the button chosen.
int MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx = 0);
void ShowMessage(const String& Msg);

// --- Common dialog base ------------------------------------------------------------------

class TCommonDialog : public TComponent {
 public:
  explicit TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}
  const String& Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }
  // Shows the dialog (or asks the hook); true when the user accepted.
  bool Execute();

  TNotifyEvent OnShow, OnClose;

 protected:
  virtual bool Ask() = 0;
  String FTitle;
};

// --- File dialogs ---------------------------------------------------------------------------

class TOpenDialog : public TCommonDialog {
  VU_CLASS(TOpenDialog)
 public:
  explicit TOpenDialog(TComponent* AOwner);
  ~TOpenDialog() override;
  // "Description|*.ext;*.ext2|Other|*.x", as pairs.
  const String& Filter() const { return FFilter; }
  void SetFilter(const String& Value) { FFilter = Value; }
  // From 1.
  int FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(int Value) { FFilterIndex = Value; }
  // Added to a chosen name without an extension (without the dot).
  const String& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const String& Value) { FDefaultExt = Value; }
  const String& FileName() const { return FFileName; }
  void SetFileName(const String& Value) { FFileName = Value; }
  const String& InitialDir() const { return FInitialDir; }
  void SetInitialDir(const String& Value) { FInitialDir = Value; }
  // Every chosen file (one for a single choice).
  TStrings* Files() const;
  // The filter in Qt's form ("Description (*.ext *.ext2);;Other (*.x)").
  String QtFilter() const;

  static std::function<bool(TOpenDialog* Dialog)> ExecuteHook;

 protected:
  bool Ask() override;
  virtual bool Saving() const { return false; }
  String WithDefaultExt(const String& Name) const;

 private:
  String FFilter, FDefaultExt, FFileName, FInitialDir;
  int FFilterIndex = 1;
  std::unique_ptr<TStringList> FFiles;
};

class TSaveDialog : public TOpenDialog {
  VU_CLASS(TSaveDialog)
 public:
  explicit TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}

 protected:
  bool Saving() const override { return true; }
};

// --- Printing dialogs ------------------------------------------------------------------------

enum TPrintRange { prAllPages, prSelection, prPageNums };

class TPrintDialog : public TCommonDialog {
  VU_CLASS(TPrintDialog)
 public:
  explicit TPrintDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}
  int FromPage() const { return FFromPage; }
  void SetFromPage(int Value) { FFromPage = Value; }
  int ToPage() const { return FToPage; }
  void SetToPage(int Value) { FToPage = Value; }
  int MinPage() const { return FMinPage; }
  void SetMinPage(int Value) { FMinPage = Value; }
  int MaxPage() const { return FMaxPage; }
  void SetMaxPage(int Value) { FMaxPage = Value; }
  TPrintRange PrintRange() const { return FPrintRange; }
  void SetPrintRange(TPrintRange Value) { FPrintRange = Value; }
  int Copies() const { return FCopies; }
  void SetCopies(int Value) { FCopies = Value; }

  static std::function<bool(TPrintDialog* Dialog)> ExecuteHook;

 protected:
  bool Ask() override;

 private:
  int FFromPage = 0, FToPage = 0, FMinPage = 0, FMaxPage = 0, FCopies = 1;
  TPrintRange FPrintRange = prAllPages;
};

// Changes Printer()'s paper, orientation and printer.
class TPrinterSetupDialog : public TCommonDialog {
  VU_CLASS(TPrinterSetupDialog)
 public:
  explicit TPrinterSetupDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

  static std::function<bool(TPrinterSetupDialog* Dialog)> ExecuteHook;

 protected:
  bool Ask() override;
};
