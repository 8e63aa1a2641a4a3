// The page display: making pages from their registered class once, keeping
// or closing them, the change events, errors, placement and HTML pages.

#include "PageFixture.h"

#include "html/HTMLRender.h"
#include "platform/controls/Focus.h"

namespace {

using Strings = std::vector<std::string>;

// A display made without an owner has no container and no active page (index −1). It places pages
// to fill the client area, has no HTML back colour, and all its options are off. A fresh list item
// has HTML container index −1, no form and tag 0.
TEST_F(PageDisplay, DefaultsAsConstructed) {
  TVuFormDisplay D(nullptr);
  EXPECT_EQ(D.FormContainer(), nullptr);
  EXPECT_EQ(D.ActiveFormIndex(), -1);
  EXPECT_FALSE(D.CloseInactiveForms());
  EXPECT_EQ(D.Position(), fdpClient);
  EXPECT_EQ(D.HTMLFormBackColor(), clNone);
  EXPECT_FALSE(D.AssignColor());
  EXPECT_FALSE(D.HookWindowProc());
  EXPECT_FALSE(D.UseResForms());
  EXPECT_FALSE(D.SaveResources());
  EXPECT_EQ(D.ActiveForm(), nullptr);
  TVuFormListItem Fresh;
  EXPECT_EQ(Fresh.HTMLContainerIndex(), -1);
  EXPECT_EQ(Fresh.Form(), nullptr);
  EXPECT_EQ(Fresh.Tag(), 0);
}

// The first activation creates the page from its registered class. The page is owned by
// Application and parented to the display, fills the client rect with no border, and has no tab
// stop. Leaving it hides it and drops its alignment. Returning gives back the same object with
// State still 42, and only one Create is ever logged.
TEST_F(PageDisplay, APageIsMadeFromItsClassTheFirstTimeAndKept) {
  const int A = AddPage(QStringLiteral("PageA"), QStringLiteral("TLoggingPage"));
  const int B = AddPage(QStringLiteral("PageB"), QStringLiteral("TOtherPage"));
  Display->SetActiveFormIndex(A);
  auto* First = dynamic_cast<TLoggingPage*>(Display->ActiveForm());
  ASSERT_NE(First, nullptr);
  EXPECT_EQ(First->Parent(), Display);
  EXPECT_EQ(First->Owner(), Application);
  EXPECT_TRUE(First->Visible());
  EXPECT_EQ(First->Align(), alClient);
  EXPECT_EQ(First->BoundsRect(), Display->ClientRect());
  EXPECT_EQ(First->BorderStyle(), bsNone);
  EXPECT_FALSE(First->TabStop());
  EXPECT_EQ(Item(A)->FormClass(), TLoggingPage::StaticClassInfo());
  First->State = 42;
  Display->SetActiveFormIndex(B);
  EXPECT_FALSE(First->Visible());
  EXPECT_EQ(First->Align(), alNone);
  Display->SetActiveFormIndex(A);
  EXPECT_EQ(Display->ActiveForm(), First) << "the same form, its state kept";
  EXPECT_EQ(First->State, 42);
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "TLoggingPage.Create"), 1);
}

// Order of events in a switch: OnChanging comes first, with the target page, or nothing if that
// page has not been made yet. Then the old page deactivates and hides. The new page is created the
// first time only, then activates. OnChange comes last.
TEST_F(PageDisplay, SwitchingFiresItsEventsInOrder) {
  const int A = AddPage(QStringLiteral("PageA"), QStringLiteral("TLoggingPage"));
  const int B = AddPage(QStringLiteral("PageB"), QStringLiteral("TOtherPage"));
  Display->SetActiveFormIndex(A);
  LogEvents();
  Log.clear();
  Display->SetActiveFormIndex(B);
  EXPECT_EQ(Log, (Strings{"Changing to nothing", "TLoggingPage.Deactivate", "TLoggingPage.Hide",
                          "TOtherPage.Create", "TOtherPage.Activate", "Change"}));
  Log.clear();
  Display->SetActiveFormIndex(A);
  EXPECT_EQ(Log, (Strings{"Changing to TLoggingPage", "TOtherPage.Deactivate", "TOtherPage.Hide",
                          "TLoggingPage.Activate", "Change"}));
}

// Selecting the current index again fires nothing. Index 5, with only one page, hides the shown
// page, leaves index −1 and fires no OnChange.
TEST_F(PageDisplay, TheCurrentIndexAgainDoesNothingAndOneBeyondTheLastShowsNothing) {
  const int A = AddPage(QStringLiteral("PageA"), QStringLiteral("TLoggingPage"));
  Display->SetActiveFormIndex(A);
  Display->OnChange = [this](TObject*) { Log.push_back("Change"); };
  Log.clear();
  Display->SetActiveFormIndex(A);
  EXPECT_TRUE(Log.empty()) << "nothing at all happens";
  TCustomForm* Page = Display->ActiveForm();
  Display->SetActiveFormIndex(5);
  EXPECT_EQ(Display->ActiveFormIndex(), -1);
  EXPECT_EQ(Display->ActiveForm(), nullptr);
  EXPECT_FALSE(Page->Visible());
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "Change"), 0) << "no page shown, no change reported";
}

// Each round first returns to page 0 so the change starts from a shown page. Both 7 and −5 offer
// OnChanging a null form, throw nothing and end at index −1.
TEST_F(PageDisplay, AnIndexOutOfRangeGivesTheChangingHandlerNoForm) {
  AddPage(QStringLiteral("PageA"), QStringLiteral("TLoggingPage"));
  Display->SetActiveFormIndex(0);
  std::vector<TCustomForm*> Offered;
  Display->OnChanging = [&](TObject*, TCustomForm* F, bool&) { Offered.push_back(F); };
  for (int Value : {7, -5}) {
    SCOPED_TRACE(Value);
    Display->SetActiveFormIndex(0);
    Offered.clear();
    EXPECT_NO_THROW(Display->SetActiveFormIndex(Value));
    EXPECT_EQ(Offered, std::vector<TCustomForm*>{nullptr});
    EXPECT_EQ(Display->ActiveFormIndex(), -1);
  }
}

// Setting Cancel in OnChanging keeps page A shown and fires no OnChange. Page B is never created.
TEST_F(PageDisplay, ARefusedChangeKeepsThePage) {
  const int A = AddPage(QStringLiteral("PageA"), QStringLiteral("TLoggingPage"));
  const int B = AddPage(QStringLiteral("PageB"), QStringLiteral("TOtherPage"));
  Display->SetActiveFormIndex(A);
  TCustomForm* Page = Display->ActiveForm();
  int Changes = 0;
  Display->OnChanging = [](TObject*, TCustomForm*, bool& Cancel) { Cancel = true; };
  Display->OnChange = [&](TObject*) { ++Changes; };
  Display->SetActiveFormIndex(B);
  EXPECT_EQ(Display->ActiveFormIndex(), A);
  EXPECT_EQ(Display->ActiveForm(), Page);
  EXPECT_TRUE(Page->Visible());
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(Item(B)->Form(), nullptr) << "the refused page was not made";
}

// IndexOf(nullptr) gives −1 even while no item holds a form, so a null form never matches a page
// that has not been made. SetActiveForm(nullptr) shows nothing and creates nothing.
// SetActiveForm(B) finds B's index 1 from its form.
TEST_F(PageDisplay, AskingForThePageOfNoFormMatchesNothing) {
  AddPage(QStringLiteral("PageA"), QStringLiteral("TLoggingPage"));
  AddPage(QStringLiteral("PageB"), QStringLiteral("TOtherPage"));
  EXPECT_EQ(Container->FormList()->IndexOf(static_cast<TCustomForm*>(nullptr)), -1);
  Display->SetActiveForm(nullptr);
  EXPECT_EQ(Display->ActiveFormIndex(), -1);
  EXPECT_EQ(Item(0)->Form(), nullptr) << "no page was made";
  Display->SetActiveFormIndex(1);
  TCustomForm* B = Display->ActiveForm();
  Display->SetActiveFormIndex(0);
  Display->SetActiveForm(B);
  EXPECT_EQ(Display->ActiveFormIndex(), 1);
}

// The class is looked up before any handler runs, which is why the log stays empty. The error is
// EClassNotFound, and page A stays active and visible. A registered class that is not a form
// raises EVuFormDisplayError instead, again leaving A active.
TEST_F(PageDisplay, AnUnknownClassNameIsAClearErrorAndLeavesTheDisplayAsItWas) {
  const int A = AddPage(QStringLiteral("PageA"), QStringLiteral("TLoggingPage"));
  const int Unknown = AddPage(QStringLiteral("Nowhere"), QStringLiteral("TNoSuchPage"));
  Display->SetActiveFormIndex(A);
  TCustomForm* Page = Display->ActiveForm();
  LogEvents();
  Log.clear();
  try {
    Display->SetActiveFormIndex(Unknown);
    ADD_FAILURE() << "no error";
  } catch (const EClassNotFound& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("Class TNoSuchPage not found"));
  }
  EXPECT_EQ(Display->ActiveFormIndex(), A);
  EXPECT_TRUE(Page->Visible());
  EXPECT_TRUE(Log.empty());
  // A class that is known but is no form is refused the same way.
  RegisterClass(TVuHTMLContainer::StaticClassInfo());
  Item(Unknown)->SetFormClassName(QStringLiteral("TVuHTMLContainer"));
  EXPECT_THROW(Display->SetActiveFormIndex(Unknown), EVuFormDisplayError);
  EXPECT_EQ(Display->ActiveFormIndex(), A);
}

// The constructor's exception passes through unchanged. Unlike the unknown-class case, page A has
// already been left by then, so the index is −1 and the broken item keeps no form.
TEST_F(PageDisplay, APageThatFailsToBeMadeLeavesNoPageAndTheErrorPassesOn) {
  const int A = AddPage(QStringLiteral("PageA"), QStringLiteral("TLoggingPage"));
  const int Broken = AddPage(QStringLiteral("Broken"), QStringLiteral("TBrokenPage"));
  Display->SetActiveFormIndex(A);
  try {
    Display->SetActiveFormIndex(Broken);
    ADD_FAILURE() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("the page could not be made"));
  }
  EXPECT_EQ(Display->ActiveFormIndex(), -1);
  EXPECT_EQ(Item(Broken)->Form(), nullptr);
}

// With no container, any switch raises EVuFormDisplayError naming the FormContainer property.
TEST_F(PageDisplay, WithoutAContainerSwitchingRaisesTheDisplaysError) {
  TVuFormDisplay D(nullptr);
  try {
    D.SetActiveFormIndex(0);
    ADD_FAILURE() << "no error";
  } catch (const EVuFormDisplayError& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("Required property FormContainer is not defined"));
  }
}

// With CloseInactiveForms, leaving a page closes it. TSelfFreeingPage answers caFree, so once
// messages are processed it is gone and its item's form is null. IndexOf(nullptr) still finds no
// item even so. Showing it again creates it a second time, so Create is logged twice.
TEST_F(PageDisplay, ClosingInactivePagesMakesThemAnewAndLeavesNoStaleForm) {
  const int A = AddPage(QStringLiteral("PageA"), QStringLiteral("TSelfFreeingPage"));
  const int B = AddPage(QStringLiteral("PageB"), QStringLiteral("TOtherPage"));
  Display->SetCloseInactiveForms(true);
  Display->SetActiveFormIndex(A);
  TWeakRef<TCustomForm> First(Display->ActiveForm());
  Display->SetActiveFormIndex(B);
  Application->ProcessMessages();  // the release the page asked for on closing
  EXPECT_FALSE(First) << "the page freed itself";
  EXPECT_EQ(Item(A)->Form(), nullptr) << "and its item holds no stale form";
  EXPECT_EQ(Container->FormList()->IndexOf(static_cast<TCustomForm*>(nullptr)), -1);
  Display->SetActiveFormIndex(A);
  EXPECT_NE(Display->ActiveForm(), nullptr);
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "TSelfFreeingPage.Create"), 2);
  // A page that only hides on closing is shown again as it was.
  TCustomForm* Other = Item(B)->Form();
  Display->SetActiveFormIndex(B);
  EXPECT_EQ(Display->ActiveForm(), Other);
}

// The 120 by 80 page sits in a 400 by 300 display. Centred gives x (400−120)/2 = 140 and y
// (300−80)/2 = 110; right and bottom give 280 and 220. Each SetPosition moves the page at once.
TEST_F(PageDisplay, PositionsPlaceASmallPageAndKeepItThereWhenTheDisplayResizes) {
  const int B = AddPage(QStringLiteral("PageB"), QStringLiteral("TOtherPage"));  // 120 x 80
  struct Case {
    TVuFormDisplayPosition Position;
    TPoint At;  // in a 400 x 300 display
  };
  const Case Cases[] = {{fdpTopLeft, {0, 0}},        {fdpTopCenter, {140, 0}},     {fdpTopRight, {280, 0}},
                        {fdpCenterLeft, {0, 110}},   {fdpCenter, {140, 110}},      {fdpCenterRight, {280, 110}},
                        {fdpBottomLeft, {0, 220}},   {fdpBottomCenter, {140, 220}}, {fdpBottomRight, {280, 220}}};
  Display->SetPosition(fdpCenter);
  Display->SetActiveFormIndex(B);
  TCustomForm* Page = Display->ActiveForm();
  for (const Case& C : Cases) {
    SCOPED_TRACE(int(C.Position));
    Display->SetPosition(C.Position);
    EXPECT_EQ(Page->BoundsRect(), Bounds(C.At.X, C.At.Y, 120, 80));
  }
  Display->SetPosition(fdpCenter);
  // At 300 by 200 the centre is ((300−120)/2, (200−80)/2) = (90, 60). A border of 10 gives the
  // same result: 10 + (280−120)/2 = 90.
  Display->SetBounds(0, 0, 300, 200);
  EXPECT_EQ(Page->BoundsRect(), Bounds(90, 60, 120, 80));
  Display->SetBorderWidth(10);
  EXPECT_EQ(Page->BoundsRect(), Bounds(90, 60, 120, 80)) << "centred in the area inside the border";
  Display->SetBorderWidth(0);
  Display->SetPosition(fdpClient);
  EXPECT_EQ(Page->BoundsRect(), Display->ClientRect());
  Display->SetPosition(fdpTopLeft);
  // fdpClient stretched the page, but top-left brings back its first size of 120 by 80.
  EXPECT_EQ(Page->BoundsRect(), Bounds(0, 0, 120, 80)) << "the size it had when first shown";
}

// An item with an HTML container index is shown in the display's one TVuFDHTMLForm. The item's
// class name becomes that form's class, and the form takes the page's name and the display's HTML
// back colour. Its label word-wraps and shows the snippet. Switching pages reuses the same form
// with the other snippet's text.
TEST_F(PageDisplay, HTMLPagesShowInTheBuiltInForm) {
  HTML->Items()->Add(QString(), QStringLiteral("<b>Welcome</b> to the pages"));
  HTML->Items()->Add(QString(), QStringLiteral("Second <a href=PageA>text</a>"));
  const int Intro = AddHTMLPage(QStringLiteral("IntroText"), 0);
  const int Second = AddHTMLPage(QStringLiteral("Second"), 1);
  AddPage(QStringLiteral("PageA"), QStringLiteral("TLoggingPage"));
  Display->SetHTMLFormBackColor(clInfoBk);
  Display->SetActiveFormIndex(Intro);
  TVuFDHTMLForm* F = Display->HTMLForm();
  ASSERT_NE(F, nullptr);
  EXPECT_EQ(Display->ActiveForm(), F);
  EXPECT_EQ(Item(Intro)->FormClassName(), QStringLiteral("TVuFDHTMLForm"));
  EXPECT_EQ(F->Name(), QStringLiteral("IntroText"));
  EXPECT_EQ(F->Color(), clInfoBk);
  EXPECT_TRUE(F->HTMLLabel()->WordWrap());
  EXPECT_EQ(F->HTMLLabel()->Render()->AsText(), QStringLiteral("Welcome to the pages"));
  Display->SetActiveFormIndex(Second);
  EXPECT_EQ(Display->HTMLForm(), F) << "one form serves every HTML page";
  EXPECT_EQ(F->Name(), QStringLiteral("Second"));
  EXPECT_EQ(F->HTMLLabel()->Render()->AsText(), QStringLiteral("Second text"));
  Display->SetActiveFormIndex(Intro);
  EXPECT_EQ(F->HTMLLabel()->Render()->AsText(), QStringLiteral("Welcome to the pages"));
}

// A link's href is matched against page names ignoring case, so "pageb" activates PageB. "NOWHERE"
// matches a page whose class is unknown; the display stays on B and no exception reaches the test.
// Every href, matched or not, is still reported to OnLinkClick. ClickLine clicks 3 pixels inside
// the text rectangle's left edge, at the middle of the given line.
TEST_F(PageDisplay, LinksOfHTMLViewsSwitchPagesIgnoringLetterCase) {
  AddPage(QStringLiteral("PageA"), QStringLiteral("TLoggingPage"));
  const int B = AddPage(QStringLiteral("PageB"), QStringLiteral("TOtherPage"));
  AddPage(QStringLiteral("Nowhere"), QStringLiteral("TNoSuchPage"));
  TVuHTMLView* Nav = new TVuHTMLView(&Main);
  Nav->SetParent(&Main);
  Nav->SetBounds(400, 0, 100, 300);
  Nav->SetFormDisplay(Display);
  std::vector<String> Reported;
  Nav->OnLinkClick = [&](TObject*, const String& HRef) { Reported.push_back(HRef); };
  Nav->SetCaption(QStringLiteral("<a href=pageb>B</a><br><a href=NOWHERE>broken</a><br><a href=http://x>web</a>"));
  Nav->Update();
  auto ClickLine = [&](int Line) {
    const THTMLLine& L = Nav->Render()->Data()->Lines()[size_t(Line)];
    Click(Nav, {Nav->TextRect().Left + 3, L.Top + L.Height / 2});
  };
  ClickLine(0);
  EXPECT_EQ(Display->ActiveFormIndex(), B);
  TCustomForm* PageB = Display->ActiveForm();
  ClickLine(1);
  EXPECT_EQ(Display->ActiveFormIndex(), B) << "a page that cannot be made leaves the display as it was";
  EXPECT_TRUE(PageB->Visible());
  ClickLine(2);
  EXPECT_EQ(Reported, (std::vector<String>{QStringLiteral("pageb"), QStringLiteral("NOWHERE"),
                                           QStringLiteral("http://x")}));
}

// A link in an HTML page goes to the display's OnLinkClick with the display as sender. Update lays
// out the label before its line positions are read.
TEST_F(PageDisplay, ALinkInsideAnHTMLPageGoesToTheDisplay) {
  HTML->Items()->Add(QString(), QStringLiteral("<a href=elsewhere>out</a>"));
  AddHTMLPage(QStringLiteral("Intro"), 0);
  std::vector<String> Reported;
  Display->OnLinkClick = [&](TObject* Sender, const String& HRef) {
    EXPECT_EQ(Sender, Display);
    Reported.push_back(HRef);
  };
  Display->SetActiveFormIndex(0);
  TVuHTMLView* Label = Display->HTMLForm()->HTMLLabel();
  Label->Update();
  const THTMLLine& L = Label->Render()->Data()->Lines()[0];
  Click(Label, {Label->TextRect().Left + 3, L.Top + L.Height / 2});
  EXPECT_EQ(Reported, std::vector<String>{QStringLiteral("elsewhere")});
}

// With HookWindowProc set, messages sent to the shown page reach OnMessage, and only WM_USER + 7
// is counted. After switching to B, the same message sent to PageA is no longer seen.
TEST_F(PageDisplay, TheHookSeesThePagesMessagesWhileItIsShown) {
  const int A = AddPage(QStringLiteral("PageA"), QStringLiteral("TLoggingPage"));
  const int B = AddPage(QStringLiteral("PageB"), QStringLiteral("TOtherPage"));
  Display->SetHookWindowProc(true);
  std::vector<Cardinal> Seen;
  Display->OnMessage = [&](TObject*, TMessage& M) {
    if (M.Msg == WM_USER + 7) Seen.push_back(M.Msg);
  };
  Display->SetActiveFormIndex(A);
  TCustomForm* PageA = Display->ActiveForm();
  PageA->Perform(WM_USER + 7);
  EXPECT_EQ(Seen.size(), 1u);
  Display->SetActiveFormIndex(B);
  PageA->Perform(WM_USER + 7);
  EXPECT_EQ(Seen.size(), 1u) << "a page left is no longer watched";
}

// HandleNeeded makes sure PageA has a window. With SaveResources set, leaving the page releases
// that window.
TEST_F(PageDisplay, SavingResourcesReleasesAHiddenPagesWindow) {
  const int A = AddPage(QStringLiteral("PageA"), QStringLiteral("TLoggingPage"));
  const int B = AddPage(QStringLiteral("PageB"), QStringLiteral("TOtherPage"));
  Display->SetSaveResources(true);
  Display->SetActiveFormIndex(A);
  TCustomForm* PageA = Display->ActiveForm();
  PageA->HandleNeeded();
  Display->SetActiveFormIndex(B);
  EXPECT_FALSE(PageA->HandleAllocated());
}

// FindNextForm only steps between pages that have been made. P1 was never shown, so P0 leads to P2
// and P2 back to P0. Nothing comes after P2 going forward, and a null start gives null.
// SelectNextForm(false) from P2 activates index 0.
TEST_F(PageDisplay, NextAndPreviousPagesAmongTheOnesMade) {
  for (const char* N : {"P0", "P1", "P2", "P3"}) AddPage(QString::fromLatin1(N), QStringLiteral("TLoggingPage"));
  Display->SetActiveFormIndex(0);
  TCustomForm* P0 = Display->ActiveForm();
  Display->SetActiveFormIndex(2);
  TCustomForm* P2 = Display->ActiveForm();
  EXPECT_EQ(Display->FindNextForm(P0, true), P2) << "P1 was never made";
  EXPECT_EQ(Display->FindNextForm(P2, false), P0);
  EXPECT_EQ(Display->FindNextForm(P2, true), nullptr);
  EXPECT_EQ(Display->FindNextForm(nullptr, true), nullptr);
  Display->SelectNextForm(false);
  EXPECT_EQ(Display->ActiveFormIndex(), 0);
}

// Detaching takes the active page out of the display, leaving index −1. The page becomes a visible
// window of its own with the given border style, centred horizontally over Main.
TEST_F(PageDisplay, ADetachedPageBecomesAWindowOfItsOwn) {
  const int B = AddPage(QStringLiteral("PageB"), QStringLiteral("TOtherPage"));
  Display->SetActiveFormIndex(B);
  TCustomForm* Page = Display->ActiveForm();
  Display->DetachForm(0, 0, 0, 0, bsSizeable, TBorderIcons{biSystemMenu}, false);
  EXPECT_EQ(Display->ActiveFormIndex(), -1);
  EXPECT_EQ(Page->Parent(), nullptr);
  EXPECT_TRUE(Page->Visible());
  EXPECT_EQ(Page->BorderStyle(), bsSizeable);
  const TRect Top = Main.BoundsRect();
  EXPECT_EQ(Page->Left(), Top.Left + (Top.Width() - Page->Width()) / 2) << "centred over the main window";
  Page->Hide();
}

// With the display able to take focus, focusing it passes focus to the page's active control. The
// check accepts the page itself or any control inside it.
TEST_F(PageDisplay, FocusPassesToThePagesActiveControl) {
  const int A = AddPage(QStringLiteral("PageA"), QStringLiteral("TLoggingPage"));
  Display->SetTabStop(true);
  Display->SetActiveFormIndex(A);
  TCustomForm* Page = Display->ActiveForm();
  TProbe* Edit = new TProbe(Page);
  Edit->SetParent(Page);
  Edit->SetTabStop(true);
  Page->SetActiveControl(Edit);
  Display->SetFocus();
  EXPECT_TRUE(GetFocusedWindow() == Page || Page->ContainsControl(GetFocusedWindow()));
}

// --- The lists ------------------------------------------------------------------------------

TEST(FormList, LookupsByFormClassAndName) {
  // Lookups by form name ignore case and need the whole name, so "frm" matches nothing. Lookups by
  // class compare the class name exactly. An index past the end throws EListError. AddForm wraps
  // an existing form, which is then found both by pointer and by name in any case.
  TVuFormContainer C(nullptr);
  TVuFormListItem* A = C.FormList()->Add();
  A->SetFormName(QStringLiteral("frmSorting"));
  A->SetFormClassName(QStringLiteral("TfrmSorting"));
  TVuFormListItem* B = C.FormList()->Add();
  B->SetFormName(QStringLiteral("frmFiltering"));
  B->SetFormClassName(QStringLiteral("TFrmFiltering"));
  EXPECT_EQ(C.FormList()->IndexOf(QStringLiteral("FRMSORTING")), 0);
  EXPECT_EQ(C.FormList()->IndexOf(QStringLiteral("frmFiltering")), 1);
  EXPECT_EQ(C.FormList()->IndexOf(QStringLiteral("frm")), -1);
  EXPECT_EQ(C.FormList()->IndexOf(TLoggingPage::StaticClassInfo()), -1);
  B->SetFormClassName(QStringLiteral("TLoggingPage"));
  EXPECT_EQ(C.FormList()->IndexOf(TLoggingPage::StaticClassInfo()), 1);
  B->SetFormClassName(QStringLiteral("tloggingpage"));
  EXPECT_EQ(C.FormList()->IndexOf(TLoggingPage::StaticClassInfo()), -1) << "class names match exactly";
  EXPECT_EQ(A->DisplayName(), QStringLiteral("frmSorting"));
  EXPECT_THROW(C.FormList()->Items(2), EListError);
  TForm Existing(nullptr);
  Existing.SetName(QStringLiteral("Existing"));
  TVuFormListItem* E = C.AddForm(&Existing);
  EXPECT_EQ(E->Form(), &Existing);
  EXPECT_EQ(C.FormList()->IndexOf(&Existing), 2);
  EXPECT_EQ(C.FormList()->IndexOf(QStringLiteral("existing")), 2);
}

// Saving writes only the item count, 4 bytes for three items. Loading replaces the single item
// with three blank ones: empty names and HTML index −1. A count of −1 or 0x7FFFFFFF raises
// EReadError and leaves the three items in place.
TEST(FormList, StreamsHoldTheCountAlone) {
  TVuFormContainer C(nullptr);
  for (int i = 0; i < 3; ++i) C.FormList()->Add()->SetFormName(QStringLiteral("x%1").arg(i));
  TMemoryStream S;
  C.FormList()->SaveToStream(&S);
  EXPECT_EQ(S.Size(), 4);
  TVuFormContainer D(nullptr);
  D.FormList()->Add();
  S.SetPosition(0);
  D.FormList()->LoadFromStream(&S);
  ASSERT_EQ(D.FormList()->Count(), 3);
  EXPECT_TRUE(D.FormList()->Items(0)->FormName().isEmpty());
  EXPECT_EQ(D.FormList()->Items(2)->HTMLContainerIndex(), -1);
  // A damaged count is refused and the list stays as it was.
  for (Integer Bad : {-1, 0x7FFFFFFF}) {
    TMemoryStream H;
    H.WriteInt32(Bad);
    H.SetPosition(0);
    EXPECT_THROW(D.FormList()->LoadFromStream(&H), EReadError);
    EXPECT_EQ(D.FormList()->Count(), 3);
  }
}

// An item added with no name, or with a name already used, gets the first free "VuHTMLSnip<n>": 0
// first, then 1, because "Intro" occupies index 1. GetNamedIndex matches case exactly. A
// registered link hears one change for two identical captions, and nothing after it is
// unregistered.
TEST(HTMLContainer, NewItemsGetTheFirstFreeNameAndNamesMatchExactly) {
  TVuHTMLContainer C(nullptr);
  EXPECT_EQ(C.Items()->Add()->Name(), QStringLiteral("VuHTMLSnip0"));
  EXPECT_EQ(C.Items()->Add(QStringLiteral("Intro"))->Name(), QStringLiteral("Intro"));
  EXPECT_EQ(C.Items()->Add(QStringLiteral("Intro"))->Name(), QStringLiteral("VuHTMLSnip1")) << "a used name";
  EXPECT_EQ(C.GetNamedIndex(QStringLiteral("Intro")), 1);
  EXPECT_EQ(C.GetNamedIndex(QStringLiteral("intro")), -1);
  int Changes = 0;
  TVuChangeLink Link;
  Link.OnChange = [&](TObject*) { ++Changes; };
  C.RegisterChanges(&Link);
  C.Items()->Items(0)->SetCaption(QStringLiteral("changed"));
  C.Items()->Items(0)->SetCaption(QStringLiteral("changed"));
  EXPECT_EQ(Changes, 1) << "an unchanged value tells nobody";
  C.UnRegisterChanges(&Link);
  C.Items()->Delete(0);
  EXPECT_EQ(Changes, 1);
}

}  // namespace
