/*
 * Builds the Virtuality level page: the constructor gives the base page a title, the short HTML
 * description below and a number, then fills the page with the sample persons.
 */
#include "d_PyxVuXTree_Virtuality.h"

#include "platform/core/TypInfo.h"

VU_IMPLEMENT_CLASS(TfrmPyxVuXTree_Virtuality, TDemoPage, b) {}

namespace {
const char* const DescriptionText = "VuXTree's <b>virtuality level</b> can be used to reduce required memory and speed up the t"
        "ree.<br>\r\nChoose virtuality level and click 'Add items' button.<br>";
}  // namespace

TfrmPyxVuXTree_Virtuality::TfrmPyxVuXTree_Virtuality(TComponent* AOwner)
    : TDemoPage(AOwner, QStringLiteral("Pyx Vuset 7 VuXTree Demo: Virtuality level"), QString::fromUtf8(DescriptionText), 41) {
  // The sample persons in the two-row header.
  FillWithPersons();
}
