/*
 * Builds a borderless form filled by one wrapping HTML view, and points that view at a container
 * item, passing its links on to a page display.
 */
#include "pages/VuFDHTMLForm.h"

#include "controls/VuHTMLView.h"
#include "pages/VuFormDisplay.h"
#include "platform/core/TypInfo.h"

VU_IMPLEMENT_CLASS(TVuFDHTMLForm, TForm, b) {}

TVuFDHTMLForm::TVuFDHTMLForm(TComponent* AOwner) : TForm(AOwner), FLabel(new TVuHTMLView(this)) {
  SetBorderStyle(bsNone);
  FLabel->SetParent(this);
  FLabel->SetAlign(alClient);
  FLabel->SetBorderStyle(bsNone);
  FLabel->SetParentColor(true);
  FLabel->SetWordWrap(true);
}

void TVuFDHTMLForm::ShowItem(TVuHTMLContainer* Container, int Index, TVuFormDisplay* Display) {
  FLabel->SetContainer(Container);
  FLabel->SetContainerIndex(Index);
  FLabel->SetWordWrap(true);
  // A link naming a page switches the display; any other goes to its OnLinkClick.
  FLabel->SetFormDisplay(Display);
  // The handler holds the display weakly, so a click after the display is freed does nothing.
  TWeakRef<TVuFormDisplay> Target(Display);
  FLabel->OnLinkClick = [Target](TObject*, const String& HRef) {
    if (TVuFormDisplay* D = Target.Get()) D->HTMLLinkClicked(HRef);
  };
}
