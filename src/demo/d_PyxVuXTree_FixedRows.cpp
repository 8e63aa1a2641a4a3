/*
 * Builds the Using fixed rows page: the constructor hands the base page a title, the HTML
 * description below and a number, then fills the page with the sample persons.
 */
#include "d_PyxVuXTree_FixedRows.h"

#include "platform/core/TypInfo.h"

VU_IMPLEMENT_CLASS(TfrmPyxVUXTree_FixedRows, TDemoPage, b) {}

namespace {
// Three HTML paragraphs joined from adjacent literals into one string, which the constructor
// converts from UTF-8.
const char* const DescriptionText = "<p>This <b>TVuXTree</b> has the top (title) and the bottom (summary) rows and one fixed co"
        "lumn that are not being scrolled while you are scrolling the tree.</p>\r\n<p>There are two"
        " fixed rows at the top and the single row at the bottom. They are divided apart with the s"
        "olid line from the scrollable area of the tree. These are occasional numbers, of course. A"
        "ny reasonable numeric values can be used.</p>\r\n<p>You may scroll the lines with the mous"
        "e or with the keyboard arrows.</p>";
}  // namespace

TfrmPyxVUXTree_FixedRows::TfrmPyxVUXTree_FixedRows(TComponent* AOwner)
    : TDemoPage(AOwner, QStringLiteral("Pyx Vuset 7 VuXTree Demo: Using fixed rows"), QString::fromUtf8(DescriptionText), 108) {
  // The sample persons in the two-row header.
  FillWithPersons();
}
