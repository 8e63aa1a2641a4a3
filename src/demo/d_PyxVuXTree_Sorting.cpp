/*
 * Builds the Sorting page: its constructor hands the base page a title, the HTML description below
 * and a number, then fills the page with the sample persons.
 */
#include "d_PyxVuXTree_Sorting.h"

#include "platform/core/TypInfo.h"

VU_IMPLEMENT_CLASS(TfrmPyxVuXTRee_Sorting, TDemoPage, b) {}

namespace {
// HTML with an ordered list of the four sort modes, each item naming its mode in bold and the
// condition under which sorting happens.
const char* const DescriptionText = "<p>The TVuXTree can automatically sort its items. </p>\r\n<p>There can be four sort modes:"
        "</p>\r\n<ol>\r\n<li><B>smNone</B> - no automatic sort. The program should call <b>VuXTree."
        "Sort</b> or <b>VuXTreeItem.Sort</b> to sort the items</li>\r\n<li><B>smAdd</B> - when a ne"
        "w item is added, all its siblings are sorted. Sort doesn't happen, when a new item is inse"
        "rted.</li>\r\n<li><B>smClick</B> - Sort occurs when the header section is clicked. In this"
        " case the sort direction is defined by the <b>TVuXHeaderSection.SortMode</b>. If the latte"
        "r is hsmNone, the <b>VuXTree.SortDir</b> is used.</li>\r\n<li><B>smAddClick</B> - combines"
        " smAdd and smClick.</li>\r\n<ol>";
}  // namespace

TfrmPyxVuXTRee_Sorting::TfrmPyxVuXTRee_Sorting(TComponent* AOwner)
    : TDemoPage(AOwner, QStringLiteral("Pyx Vuset 7 VuXTree Demo: Sorting"), QString::fromUtf8(DescriptionText), 166) {
  // The sample persons in the two-row header.
  FillWithPersons();
}
