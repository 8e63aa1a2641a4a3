/*
 * Builds the Multiline Header page: the constructor gives the base page a title, the HTML
 * description below and a number, then fills the page with the sample persons.
 */
#include "d_PyxVuXTree_MHeader.h"

#include "platform/core/TypInfo.h"

VU_IMPLEMENT_CLASS(TfrmPyxVuXTree_MHeader, TDemoPage, b) {}

namespace {
// Four HTML paragraphs, joined from adjacent literals and converted from UTF-8 by the constructor.
const char* const DescriptionText = "<p><b>TVuXHeader</b> is multiline now and, like it's owner, <b>TVuXTree</b>, consists of t"
        "he indepentent cells with their own formatting.</p>\r\n<p>The <b>TVuXHeader</b>'s cells ca"
        "n be joined as well as the cells of <b>TVuXTree</b> itself.</p>\r\n<p>You may see how it's"
        " happening by switching the checkbox on/off.</p>\r\n<p> Header sections are draggable. Cel"
        "ls with same text are automatically merged after drag and drop to a new position.</p>";
}  // namespace

TfrmPyxVuXTree_MHeader::TfrmPyxVuXTree_MHeader(TComponent* AOwner)
    : TDemoPage(AOwner, QStringLiteral("Pyx Vuset 7 VuXTree Demo: Multiline Header"), QString::fromUtf8(DescriptionText), 75) {
  // The sample persons in the two-row header.
  FillWithPersons();
}
