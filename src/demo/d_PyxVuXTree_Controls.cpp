/*
 * Builds the Cell controls page: the constructor hands the base page a title, the HTML description
 * below and a number, then fills the page with the sample persons.
 */
#include "d_PyxVuXTree_Controls.h"

#include "platform/core/TypInfo.h"

VU_IMPLEMENT_CLASS(TfrmPyxVuXTree_Controls, TDemoPage, b) {}

namespace {
// HTML with an unordered list of two points; the adjacent literals join into one string, so breaks
// that fall inside words leave the text whole.
const char* const DescriptionText = "<p>With <b>VuXTree</b> you can take advantage of using different controls within tree item"
        "s.</p>\r\n<ul>\r\n<li>First, you can use <b>ShowCheckBoxes</b> property to show/hide check"
        "boxes in main tree column items. These can be either checkboxes or radiobuttons.</li>\r\n<"
        "li>Second, you can insert controls into item cells. These controls can be <b>checkboxes, b"
        "uttons and progressbars</b>.</li>\r\n</ul>\r\n<p>Note, that you can customize item and cel"
        "l checkboxes by using <b>CustomCheckBoxes</b> and <b>CheckBoxGlyph</b> properties.</p>";
}  // namespace

TfrmPyxVuXTree_Controls::TfrmPyxVuXTree_Controls(TComponent* AOwner)
    : TDemoPage(AOwner, QStringLiteral("Pyx Vuset 7 VuXTree Demo: Cell controls"), QString::fromUtf8(DescriptionText), 121) {
  // The sample persons in the two-row header.
  FillWithPersons();
}
