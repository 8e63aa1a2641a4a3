/*
 * Registers the test page classes by name so the container can create them. Builds a 500 by 400
 * main window holding a form container, an HTML container and a 400 by 300 display bound to that
 * container. Pages write their lifecycle events through a static pointer into the current
 * fixture's log, which the destructor resets; the destructor also deletes pages still owned by
 * Application. AddPage and AddHTMLPage append list items and return their indexes, and LogEvents
 * sends the display's OnChanging and OnChange to the same log.
 */
#include "PageFixture.h"

VU_IMPLEMENT_CLASS(TLoggingPage, TForm, b) {}
VU_IMPLEMENT_CLASS(TOtherPage, TLoggingPage, b) {}
VU_IMPLEMENT_CLASS(TSelfFreeingPage, TLoggingPage, b) {}
VU_IMPLEMENT_CLASS(TBrokenPage, TForm, b) {}

std::vector<std::string>* TLoggingPage::Log = nullptr;

TLoggingPage::TLoggingPage(TComponent* AOwner) : TForm(AOwner) {
  // Each handler prefixes the event with the runtime class name, so a TOtherPage logs
  // "TOtherPage.Create". Nothing is written while Log is null.
  auto Note = [this](const char* What) {
    return [this, What](TObject*) {
      if (Log) Log->push_back(ClassName().toStdString() + "." + What);
    };
  };
  OnCreate = Note("Create");
  OnActivate = Note("Activate");
  OnDeactivate = Note("Deactivate");
  OnHide = Note("Hide");
}

PageDisplay::PageDisplay() {
  for (const TClassInfo* C : {TLoggingPage::StaticClassInfo(), TOtherPage::StaticClassInfo(),
                              TSelfFreeingPage::StaticClassInfo(), TBrokenPage::StaticClassInfo()})
    RegisterClass(C);
  TLoggingPage::Log = &Log;
  Main.SetBounds(0, 0, 500, 400);
  Container = new TVuFormContainer(&Main);
  HTML = new TVuHTMLContainer(&Main);
  Display = new TVuFormDisplay(&Main);
  Display->SetParent(&Main);
  Display->SetBounds(0, 0, 400, 300);
  Display->SetFormContainer(Container);
  Main.Show();
}

PageDisplay::~PageDisplay() {
  TLoggingPage::Log = nullptr;
  // Pages belong to the application; the ones still there go now.
  for (int i = 0; i < Container->FormList()->Count(); ++i)
    if (TCustomForm* F = Item(i)->Form(); F && F->Owner() == Application) delete F;
}

int PageDisplay::AddPage(const String& Name, const String& ClassName) {
  TVuFormListItem* I = Container->FormList()->Add();
  I->SetFormName(Name);
  I->SetFormClassName(ClassName);
  return I->Index();
}

int PageDisplay::AddHTMLPage(const String& Name, int HTMLIndex) {
  // The HTML container is attached on the first HTML page only.
  if (Container->HTMLContainer() != HTML) Container->SetHTMLContainer(HTML);
  TVuFormListItem* I = Container->FormList()->Add();
  I->SetFormName(Name);
  I->SetHTMLContainerIndex(HTMLIndex);
  return I->Index();
}

void PageDisplay::LogEvents() {
  Display->OnChanging = [this](TObject*, TCustomForm* F, bool&) {
    Log.push_back(std::string("Changing to ") + (F ? F->ClassName().toStdString() : "nothing"));
  };
  Display->OnChange = [this](TObject*) { Log.push_back("Change"); };
}
