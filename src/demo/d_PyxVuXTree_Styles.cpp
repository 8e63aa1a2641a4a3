/*
 * Builds the Cell Styles page: the constructor passes the base page a title, the HTML description
 * below and a number, then fills the page with the sample persons.
 */
#include "d_PyxVuXTree_Styles.h"

#include "platform/core/TypInfo.h"

VU_IMPLEMENT_CLASS(TfrmPyxVuXTree_Styles, TDemoPage, b) {}

namespace {
// Identical to the first two paragraphs of the Merging Cells description.
const char* const DescriptionText = "<p>The most noticeable feature of <b>TVuXTree</b> is probably the cells that can be format"
        "ted, selected or merged independently.</p>\r\n<p>Each cell is the <b>TVuXTreeCell</b> obje"
        "ct now with it's own properties and events. Each cell is drawn using it's style, so you do"
        "n't need to stylize it from inside the event handler.</p>";
}  // namespace

TfrmPyxVuXTree_Styles::TfrmPyxVuXTree_Styles(TComponent* AOwner)
    : TDemoPage(AOwner, QStringLiteral("Pyx Vuset 7 VuXTree Demo: Cell Styles"), QString::fromUtf8(DescriptionText), 77) {
  // The sample persons in the two-row header.
  FillWithPersons();
}
