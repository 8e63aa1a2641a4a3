/*
 * Builds the Using images page: the constructor passes the base page a title, the HTML description
 * below and a number, then fills the page with the sample persons.
 */
#include "d_PyxVuXTree_Images.h"

#include "platform/core/TypInfo.h"

VU_IMPLEMENT_CLASS(TfrmPyxVuXTree_Images, TDemoPage, b) {}

namespace {
const char* const DescriptionText = "<p>You can use images in VuXTree in several ways.\r\n<ul>\r\n<li>First, you can display im"
        "ages and secondary images in main tree column.\r\n Properties <b>Images</b> and <b>Images2"
        "</b> are used with main tree column only.</li>\r\n<li>Second, you can assign custom images"
        " for plus-minus buttons and leaf buttons.</li>\r\n<li>Third, you can display any picture y"
        "ou need in the item cell. If you check \"Show pictures in tree\\";
}  // namespace

// The title, description and number are constants; only the owner differs between instances.
TfrmPyxVuXTree_Images::TfrmPyxVuXTree_Images(TComponent* AOwner)
    : TDemoPage(AOwner, QStringLiteral("Pyx Vuset 7 VuXTree Demo: Using images"), QString::fromUtf8(DescriptionText), 127) {
  // The sample persons in the two-row header.
  FillWithPersons();
}
