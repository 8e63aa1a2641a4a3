/*
 * Builds the Inplace editors page, whose constructor passes the base page a title, a two-paragraph
 * HTML description and a number, then fills the page with the sample persons.
 */
#include "d_PyxVuXTree_InplaceEdit.h"

#include "platform/core/TypInfo.h"

VU_IMPLEMENT_CLASS(TfrmPyxVuXTree_InplaceEdit, TDemoPage, b) {}

namespace {
const char* const DescriptionText = "<p><b>VuXTree</b> supports inplace editing.</p>\r\n<p>Just connect any of Vuset tree inpla"
        "ce editors!</p>";
}  // namespace

TfrmPyxVuXTree_InplaceEdit::TfrmPyxVuXTree_InplaceEdit(TComponent* AOwner)
    : TDemoPage(AOwner, QStringLiteral("Pyx Vuset 7 VuXTree Demo: Inplace editors"), QString::fromUtf8(DescriptionText), 45) {
  // The sample persons in the two-row header.
  FillWithPersons();
}
