#pragma once
// A window with a page display over a page container, test page classes
// registered by name, and a log of what the pages and the display report.

#include "controls/PackTestSupport.h"
#include "controls/VuHTMLContainer.h"
#include "controls/VuHTMLView.h"
#include "pages/VuFDHTMLForm.h"
#include "pages/VuFormContainer.h"
#include "pages/VuFormDisplay.h"
#include "platform/controls/Application.h"
#include "platform/controls/Form.h"
#include "platform/core/TypInfo.h"

#include <string>
#include <vector>

// A page that logs its events into the fixture's log.
class TLoggingPage : public TForm {
  VU_CLASS(TLoggingPage)
 public:
  explicit TLoggingPage(TComponent* AOwner);
  static std::vector<std::string>* Log;
  int State = 0;  // changed by tests to see that a kept page keeps it
};

class TOtherPage : public TLoggingPage {
  VU_CLASS(TOtherPage)
 public:
  explicit TOtherPage(TComponent* AOwner) : TLoggingPage(AOwner) { SetBounds(0, 0, 120, 80); }
};

// Frees itself when it is closed.
class TSelfFreeingPage : public TLoggingPage {
  VU_CLASS(TSelfFreeingPage)
 public:
  explicit TSelfFreeingPage(TComponent* AOwner) : TLoggingPage(AOwner) {
    OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
  }
};

// Its construction fails.
class TBrokenPage : public TForm {
  VU_CLASS(TBrokenPage)
 public:
  explicit TBrokenPage(TComponent* AOwner) : TForm(AOwner) { throw Exception("the page could not be made"); }
};

class PageDisplay : public ::testing::Test {
 protected:
  PageDisplay();
  ~PageDisplay() override;
  // Adds a page by name and class name; returns its index.
  int AddPage(const String& Name, const String& ClassName);
  int AddHTMLPage(const String& Name, int HTMLIndex);
  TVuFormListItem* Item(int Index) { return Container->FormList()->Items(Index); }
  void LogEvents();

  std::vector<std::string> Log;
  TForm Main{nullptr};
  TVuFormContainer* Container;
  TVuHTMLContainer* HTML;
  TVuFormDisplay* Display;
};
