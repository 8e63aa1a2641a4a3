/*
 * Builds the Filtering page: its constructor passes the base page a title, the HTML description
 * below and a number, then fills the page with the sample persons.
 */
#include "d_PyxVuXTree_Filtering.h"

#include "platform/core/TypInfo.h"

VU_IMPLEMENT_CLASS(TfrmPyxVuXTree_Filtering, TDemoPage, b) {}

namespace {
// HTML without paragraph tags: visible line breaks come only from the <br> tags, since the
// embedded CR-LF pairs are whitespace to an HTML view.
const char* const DescriptionText = "When HeaderSection's <b>FilterEnabled</b> is set to true, the down arrow is drawn on the r"
        "ight side of the section. <br>\r\nWhen you press this arrow, the event <b>OnHeaderSectionF"
        "ilterCall</b> is \r\nfired and you can perform some action. You can hide some items from t"
        "ree \r\nby using <b>TVuXTreeItem.Hidden</b> and <b>TVuXTree.FilteredVisibility</b> propert"
        "ies. <br>\r\nWhen <b>FilteredVisibility</b> is on, hidden items are not displayed.<br>\r\n"
        "You may also use  <b>TVuXTree.HeaderFilterColor</b> and <b>TVuXTree.HeaderActiveFilterColo"
        "r</b> properties to visualize filter state.\r\n";
}  // namespace

TfrmPyxVuXTree_Filtering::TfrmPyxVuXTree_Filtering(TComponent* AOwner)
    : TDemoPage(AOwner, QStringLiteral("Pyx Vuset 7 VuXTree Demo: Filtering"), QString::fromUtf8(DescriptionText), 142) {
  // The sample persons in the two-row header.
  FillWithPersons();
}
