/*
 * Tests message, file and print dialogs without showing any window. Each test installs the
 * application's message box handler or a class's static ExecuteHook to answer in place of the
 * user. It then checks what the dialog passed out and took back, and finally clears the hook,
 * since the hook outlives the test. Printer settings changed by a hook are set back so that later
 * tests start from the same printer state.
 */
#include "ControlTestSupport.h"

#include "platform/controls/Dialogs.h"
#include "platform/controls/Printers.h"

namespace {

// Each dialog type adds its icon flag to the flags for its buttons, and MessageDlg returns the
// handler's answer unchanged.
TEST(Dialogs, MessageDlgAsksTheApplicationsMessageBoxWithTheClassicFlags) {
  struct Case {
    TMsgDlgType Type;
    TMsgDlgButtons Buttons;
    int Flags, Answer;
  };
  for (const Case& c : {Case{mtConfirmation, mbYesNoCancel, MB_YESNOCANCEL | MB_ICONQUESTION, IDNO},
                        Case{mtWarning, TMsgDlgButtons{mbYes, mbNo}, MB_YESNO | MB_ICONWARNING, IDYES},
                        Case{mtError, TMsgDlgButtons{mbOK}, MB_OK | MB_ICONERROR, IDOK},
                        Case{mtInformation, mbOKCancel, MB_OKCANCEL | MB_ICONINFORMATION, IDCANCEL}}) {
    int seenFlags = -1;
    String seenText;
    // Replaced in each case; the lambda captures c by reference, and c is valid for that
    // iteration's call.
    Application->OnMessageBox = [&](const String& Text, const String&, int Flags) {
      seenText = Text;
      seenFlags = Flags;
      return c.Answer;
    };
    EXPECT_EQ(MessageDlg("Save changes?", c.Type, c.Buttons), c.Answer);
    EXPECT_EQ(seenFlags, c.Flags) << c.Type;
    EXPECT_EQ(seenText, String("Save changes?"));
  }
  EXPECT_EQ(mrNo, IDNO) << "the answers are the modal results";
  Application->OnMessageBox = nullptr;
}

// Each description|pattern pair of the filter becomes Qt's "desc (patterns)", joined by ";;", with
// ";" between patterns turned into a space. OnShow runs before the hook and OnClose after it. A
// chosen name without an extension gets DefaultExt, so /tmp/tree becomes /tmp/tree.vtr.
TEST(Dialogs, FileDialogsTakeTheHooksAnswerAndAddTheDefaultExtension) {
  TSaveDialog save(nullptr);
  save.SetFilter("Tree files|*.vtr;*.vtx|All|*.*");
  save.SetDefaultExt("vtr");
  EXPECT_EQ(save.QtFilter(), String("Tree files (*.vtr *.vtx);;All (*.*)"));
  std::vector<std::string> log;
  save.OnShow = [&](TObject*) { log.push_back("Show"); };
  save.OnClose = [&](TObject*) { log.push_back("Close"); };
  TOpenDialog::ExecuteHook = [&](TOpenDialog* D) {
    log.push_back("Ask");
    D->SetFileName("/tmp/tree");
    return true;
  };
  EXPECT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName(), String("/tmp/tree.vtr"));
  EXPECT_EQ(save.Files()->Count(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"Show", "Ask", "Close"}));
  TOpenDialog::ExecuteHook = [](TOpenDialog* D) {
    D->SetFileName("/tmp/other.txt");
    return false;
  };
  TOpenDialog open(nullptr);
  open.SetDefaultExt("vtr");
  // When the hook returns false, Execute returns false too.
  EXPECT_FALSE(open.Execute());
  TOpenDialog::ExecuteHook = [](TOpenDialog* D) {
    D->SetFileName("/tmp/picked.txt");
    return true;
  };
  EXPECT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName(), String("/tmp/picked.txt")) << "a name with an extension keeps it";
  TOpenDialog::ExecuteHook = nullptr;
}

// The hook sees the configured page limits and sets the range and the copies. The copies reach the
// global Printer, so its earlier value is restored afterwards.
TEST(Dialogs, ThePrintDialogsHookChoosesThePageRangeAndCopies) {
  TPrintDialog d(nullptr);
  d.SetMinPage(1);
  d.SetMaxPage(9);
  TPrintDialog::ExecuteHook = [](TPrintDialog* D) {
    EXPECT_EQ(D->MaxPage(), 9);
    D->SetPrintRange(prPageNums);
    D->SetFromPage(2);
    D->SetToPage(4);
    D->SetCopies(3);
    return true;
  };
  int copiesBefore = Printer()->Copies();
  EXPECT_TRUE(d.Execute());
  EXPECT_EQ(d.PrintRange(), prPageNums);
  EXPECT_EQ(d.FromPage(), 2);
  EXPECT_EQ(d.ToPage(), 4);
  EXPECT_EQ(Printer()->Copies(), 3);
  Printer()->SetCopies(copiesBefore);
  TPrintDialog::ExecuteHook = nullptr;

  TPrinterSetupDialog setup(nullptr);
  // The hook changes the printer directly even though it returns false, so orientation is set back
  // to portrait afterwards.
  TPrinterSetupDialog::ExecuteHook = [](TPrinterSetupDialog*) {
    Printer()->SetOrientation(poLandscape);
    return false;
  };
  EXPECT_FALSE(setup.Execute());
  EXPECT_EQ(Printer()->Orientation(), poLandscape);
  Printer()->SetOrientation(poPortrait);
  TPrinterSetupDialog::ExecuteHook = nullptr;
}

}  // namespace
