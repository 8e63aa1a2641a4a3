#pragma once
// TDemoPage: what every page of the demonstration program has: its caption,
// a description at the top (an HTML view on a gradient, when the page has
// one) and its tree filling the rest. Each page derives from it in its own
// unit and configures its tree when it is created.

#include "platform/controls/Form.h"

class TVuHTMLView;
class TVuXTree;

class TDemoPage : public TForm {
  VU_CLASS(TDemoPage)
 public:
  TDemoPage(TComponent* AOwner, const String& ACaption, const String& ADescription, int ADescriptionHeight);
  // nullptr on a page without a description.
  TVuHTMLView* Description() const { return FDescription; }
  TVuXTree* Tree() const { return FTree; }

 protected:
  // The two-row header of the data module and its sample persons.
  void FillWithPersons();

 private:
  TVuHTMLView* FDescription = nullptr;
  TVuXTree* FTree = nullptr;
};
