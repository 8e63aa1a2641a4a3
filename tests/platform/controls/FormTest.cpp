/*
 * Checks the form lifecycle and Application behaviour. This covers modal loops ended from inside
 * by posted messages, close actions, CreateForm registration, border and position handling,
 * activation and forms placed inside other forms. It also covers the Application's message box
 * hook, exception routing, idle work and Run. OnShow runs while ShowModal's loop is starting, so
 * tests end the loop by posting WM_FINISH, which TFinishingForm turns into a modal result.
 */
#include "ControlTestSupport.h"

#include "platform/controls/Focus.h"
#include "platform/controls/Capture.h"
#include "platform/controls/Form.h"
#include "platform/controls/MessageQueue.h"
#include "platform/controls/Screen.h"
#include "platform/controls/Timer.h"
#include "platform/controls/VuHook.h"

namespace {

// A message number above WM_USER, so it cannot clash with system messages.
constexpr Cardinal WM_FINISH = WM_USER + 7;

// A form that ends its modal loop when it receives WM_FINISH.
class TFinishingForm : public TForm {
 public:
  using TForm::TForm;
  TModalResult Answer = mrOk;

 protected:
  // Catches WM_FINISH before the base dispatch and sets ModalResult, which ends the modal loop.
  // Every other message goes to TForm.
  void Dispatch(TMessage& M) override {
    if (M.Msg == WM_FINISH) {
      SetModalResult(Answer);
      return;
    }
    TForm::Dispatch(M);
  }
};

TEST(Forms, ModalFormReturnsItsResult) {
  TFinishingForm form(nullptr);
  form.Answer = mrYes;
  std::vector<std::string> events;
  form.OnShow = [&](TObject*) {
    events.push_back("show");
    // Posted rather than sent, so it is handled once the modal loop is running.
    PostMessage(&form, WM_FINISH);
  };
  form.OnClose = [&](TObject*, TCloseAction&) { events.push_back("close"); };
  form.OnHide = [&](TObject*) { events.push_back("hide"); };
  EXPECT_EQ(form.ShowModal(), mrYes);
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(form.FormState().Contains(fsModal));
  // Ending the modal loop closes the form, which runs OnClose and then OnHide.
  EXPECT_EQ(events, (std::vector<std::string>{"show", "close", "hide"}));
}

TEST(Forms, CloseQueryCanKeepAModalFormOpen) {
  TFinishingForm form(nullptr);
  int asked = 0;
  form.OnCloseQuery = [&](TObject*, bool& CanClose) {
    ++asked;
    // The first query refuses and posts WM_FINISH again, so the loop tries once more. The second
    // query allows the close, so asked ends at 2.
    CanClose = asked > 1;
    if (!CanClose) PostMessage(&form, WM_FINISH);
  };
  form.OnShow = [&](TObject*) { PostMessage(&form, WM_FINISH); };
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_EQ(asked, 2);
}

TEST(Forms, AVisibleFormCannotBeMadeModal) {
  TForm form(nullptr);
  form.Show();
  EXPECT_THROW(form.ShowModal(), EInvalidOperation);
}

TEST(Forms, CloseActions) {
  struct Case {
    TCloseAction Action;
    bool VisibleAfter;  // a freed form stays up until it is freed
    bool FreedAfterMessages;
  } cases[] = {{caNone, true, false}, {caHide, false, false}, {caFree, true, true}};
  for (const Case& c : cases) {
    auto* form = new TForm(nullptr);
    // The weak reference turns empty when the form is freed, which is how the freed case is
    // detected.
    TWeakRef<TForm> ref(form);
    form->OnClose = [&c](TObject*, TCloseAction& A) { A = c.Action; };
    form->Show();
    form->Close();
    EXPECT_EQ(form->Visible(), c.VisibleAfter) << int(c.Action);
    Application->ProcessMessages();
    EXPECT_EQ(!ref, c.FreedAfterMessages) << int(c.Action);
    // Frees any form still alive. For caFree, Get() is null and deleting null does nothing.
    delete ref.Get();
  }
}

TEST(Forms, CreateFormFiresOnCreateAfterConstructionAndRegistersTheForm) {
  struct TCreated : TForm {
    explicit TCreated(TComponent* O) : TForm(O) {
      // The handler is set before the caption is. Seeing "made" shows that OnCreate runs after the
      // whole constructor.
      OnCreate = [this](TObject*) { SawCaption = Caption(); };
      SetCaption("made");
    }
    String SawCaption;
  };
  TCreated* form = nullptr;
  Application->CreateForm(form);
  EXPECT_EQ(form->SawCaption, QString("made")) << "OnCreate runs after the constructor";
  EXPECT_EQ(form->Owner(), Application);
  bool listed = false;
  for (int i = 0; i < Screen->FormCount(); ++i) listed |= Screen->Forms(i) == form;
  EXPECT_TRUE(listed);
  const void* gone = form;
  delete form;
  for (int i = 0; i < Screen->FormCount(); ++i)
    EXPECT_NE(static_cast<const void*>(Screen->Forms(i)), gone);
  EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST(Forms, BorderStyleDecidesWhetherTheUserMayResize) {
  struct Case {
    TBorderStyle Style;
    bool Fixed;
  } cases[] = {{bsSizeable, false}, {bsSingle, true}, {bsDialog, true}, {bsSizeToolWin, false}};
  for (const Case& c : cases) {
    TForm form(nullptr);
    form.SetBorderStyle(c.Style);
    form.SetBounds(10, 10, 300, 200);
    form.Show();
    QWidget* w = form.Handle();
    // A fixed border shows up as equal minimum and maximum sizes.
    EXPECT_EQ(w->minimumSize() == w->maximumSize(), c.Fixed) << int(c.Style);
    form.SetBounds(10, 10, 350, 220);
    EXPECT_EQ(w->size(), QSize(350, 220)) << "the program still sizes it";
  }
}

TEST(Forms, ClientSizeExcludesNothingButPositionCentres) {
  TForm form(nullptr);
  form.SetClientWidth(200);
  form.SetClientHeight(100);
  EXPECT_EQ(form.Width(), 200);
  form.SetPosition(poScreenCenter);
  form.Show();
  TRect desk = Screen->DesktopRect();
  // The client size equals the outer size here. On a desktop 1920 wide starting at 0, Left would
  // be (1920 - 200) / 2 = 860.
  EXPECT_EQ(form.Left(), desk.Left + (desk.Width() - 200) / 2);
  EXPECT_EQ(form.Top(), desk.Top + (desk.Height() - 100) / 2);
}

TEST(Forms, WindowSystemResizeIsAnInteractiveSizeMoveLoop) {
  // The test clock drives timers, so Advance decides when the size loop counts as over.
  TTimerClock::Install();
  TForm form(nullptr);
  form.Show();
  TVuHook hook(nullptr);
  std::vector<Cardinal> seen;
  hook.OnBeforeProcess = [&](TObject*, TMessage& m, bool&) {
    if (m.Msg == WM_ENTERSIZEMOVE || m.Msg == WM_EXITSIZEMOVE) seen.push_back(m.Msg);
  };
  hook.SetControl(&form);
  hook.SetActive(true);
  form.Handle()->resize(400, 300);
  form.Handle()->resize(410, 310);
  // Two resizes in a row open one size-move loop, and nothing ends it yet.
  EXPECT_EQ(seen, std::vector<Cardinal>{WM_ENTERSIZEMOVE});
  EXPECT_EQ(form.Width(), 410);
  // Once the clock moves on 1000 ms with no further resize, the loop ends with WM_EXITSIZEMOVE.
  TTimerClock::Advance(1000);
  EXPECT_EQ(seen, (std::vector<Cardinal>{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
  // The hook is detached before the form is destroyed.
  hook.SetControl(nullptr);
  TTimerClock::Uninstall();
}

TEST(Forms, ActivationFiresTheEventsAndRefocusesTheActiveControl) {
  TForm form(nullptr);
  auto* a = new TProbe(&form);
  a->SetParent(&form);
  a->SetTabStop(true);
  auto* b = new TProbe(&form);
  b->SetParent(&form);
  b->SetTabStop(true);
  std::vector<std::string> events;
  form.OnActivate = [&](TObject*) { events.push_back("activate"); };
  form.OnDeactivate = [&](TObject*) { events.push_back("deactivate"); };
  form.Show();
  b->SetFocus();
  QEvent activate(QEvent::WindowActivate), deactivate(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(form.Handle(), &activate);
  QCoreApplication::sendEvent(form.Handle(), &deactivate);
  a->SetFocus();
  b->SetFocus();
  // With no focused window, reactivating the form must give the focus to the active control set
  // next.
  SetFocusedWindow(nullptr);
  form.SetActiveControl(a);
  QCoreApplication::sendEvent(form.Handle(), &activate);
  EXPECT_EQ(events, (std::vector<std::string>{"activate", "deactivate", "activate"}));
  EXPECT_TRUE(a->Focused());
}

TEST(Forms, AFormWithAParentIsAChildWindowThere) {
  TForm host(nullptr);
  host.SetBounds(0, 0, 400, 300);
  auto* field = new TProbe(&host);
  field->SetParent(&host);
  field->SetTabStop(true);
  host.Show();
  ASSERT_TRUE(field->Focused());
  auto* page = new TForm(&host);
  page->SetParent(&host);
  page->SetBounds(10, 20, 200, 100);
  auto* inner = new TProbe(page);
  inner->SetParent(page);
  inner->SetTabStop(true);
  page->Show();
  // A form with a parent becomes a child widget inside the host, not a top-level window.
  EXPECT_FALSE(page->Handle()->isWindow());
  EXPECT_EQ(page->Handle()->parentWidget(), host.Handle());
  EXPECT_TRUE(page->Showing());
  EXPECT_TRUE(field->Focused()) << "showing a page does not take the focus";
  EXPECT_EQ(GetParentForm(inner), &host);
  TypeKey(field, Qt::Key_Tab);
  EXPECT_TRUE(inner->Focused()) << "Tab goes into the page";
}

TEST(Application, MessageBoxHookAnswers) {
  std::vector<std::string> asked;
  Application->OnMessageBox = [&](const String& Text, const String& Caption, int Flags) {
    asked.push_back((Caption + "|" + Text).toStdString());
    // The low four bits of Flags are compared with MB_YESNO. That set is answered IDNO, and
    // anything else IDOK.
    return (Flags & 0xF) == MB_YESNO ? IDNO : IDOK;
  };
  EXPECT_EQ(Application->MessageBox("Save?", "Editor", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(Application->MessageBox("Done", "Editor", MB_OK), IDOK);
  EXPECT_EQ(asked, (std::vector<std::string>{"Editor|Save?", "Editor|Done"}));
  Application->OnMessageBox = nullptr;
}

TEST(Application, ExceptionsFromHandlersReachTheApplicationNotQt) {
  std::vector<std::string> shown;
  Application->OnMessageBox = [&](const String& Text, const String&, int Flags) {
    shown.push_back(Text.toStdString());
    // Exceptions are shown with the error icon.
    EXPECT_TRUE(Flags & MB_ICONERROR);
    return IDOK;
  };
  TProbe c(nullptr);
  c.SetBounds(0, 0, 20, 20);
  c.OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) {
    throw Exception("Boom");
  };
  Press(&c, {1, 1});
  // Abort raises EAbort, which is caught without showing anything.
  c.OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { Abort(); };
  Press(&c, {1, 1});
  // "Boom" is shown with a period added.
  EXPECT_EQ(shown, std::vector<std::string>{"Boom."}) << "EAbort stays silent";
  Application->OnMessageBox = nullptr;
}

TEST(Application, IdleRunsTheActionUpdates) {
  int idles = 0, updates = 0;
  Application->OnIdle = [&](TObject*, bool&) { ++idles; };
  Application->OnActionUpdate = [&] { ++updates; };
  Application->ProcessMessages();
  // One ProcessMessages call runs one idle pass, and that pass runs the action updates once.
  EXPECT_EQ(idles, 1);
  EXPECT_EQ(updates, 1);
  Application->OnIdle = nullptr;
  Application->OnActionUpdate = nullptr;
}

TEST(Application, RunEndsWhenTheMainFormCloses) {
  TForm* main = nullptr;
  Application->CreateForm(main);
  bool closed = false;
  // Closing the main form ends Run. The message is posted so it is handled inside Run's loop.
  main->OnShow = [&](TObject*) { PostMessage(main, WM_CLOSE); };
  main->OnClose = [&](TObject*, TCloseAction&) { closed = true; };
  Application->Run();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(main->Visible());
  delete main;
}

}  // namespace
