/*
 * Builds the Calculations page: the constructor gives the base page its title, the HTML
 * description below and a number, then fills the page with the sample persons.
 */
#include "d_PyxVuXTree_Calc.h"

#include "platform/core/TypInfo.h"

VU_IMPLEMENT_CLASS(TfrmPyxVuXTree_Calc, TDemoPage, b) {}

namespace {
// HTML text, converted from UTF-8 when it is passed to the base page.
const char* const DescriptionText = "<p>In this tree, the last row contains <b>calculated</b> values.</p>\r\n<p>In order to get"
        " dynamic value for the <b>Total</b> row,  the <b>OnUserCellTextNeeded</b> event handler is"
        " used.</p>";
}  // namespace

TfrmPyxVuXTree_Calc::TfrmPyxVuXTree_Calc(TComponent* AOwner)
    : TDemoPage(AOwner, QStringLiteral("Pyx Vuset 7 VuXTree Demo: Calculations"), QString::fromUtf8(DescriptionText), 55) {
  // The sample persons in the two-row header.
  FillWithPersons();
}
