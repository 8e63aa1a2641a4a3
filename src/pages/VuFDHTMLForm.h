#pragma once
// TVuFDHTMLForm: the page form a display shows its HTML pages in: one HTML
// view filling the form, showing an item of the container's HTML container.

#include "platform/controls/Form.h"

class TVuHTMLView;
class TVuHTMLContainer;
class TVuFormDisplay;

class TVuFDHTMLForm : public TForm {
  VU_CLASS(TVuFDHTMLForm)
 public:
  explicit TVuFDHTMLForm(TComponent* AOwner);
  // The view that shows the page (the form owns it).
  TVuHTMLView* HTMLLabel() const { return FLabel; }
  // Shows item Index of Container; links go to Display.
  void ShowItem(TVuHTMLContainer* Container, int Index, TVuFormDisplay* Display);

 private:
  TVuHTMLView* FLabel;
};
