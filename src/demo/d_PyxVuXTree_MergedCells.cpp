/*
 * Builds the Merging Cells page: the constructor passes the base page a title, the HTML
 * description below and a number, then fills the page with the sample persons.
 */
#include "d_PyxVuXTree_MergedCells.h"

#include "platform/core/TypInfo.h"

VU_IMPLEMENT_CLASS(TfrmPyxVuXTree_MergedCells, TDemoPage, b) {}

namespace {
// Five HTML paragraphs; the Cell Styles page repeats the first two word for word, so a change to
// those lines may need to be made in both files.
const char* const DescriptionText = "<p>The most noticeable feature of <b>TVuXTree</b> is probably the cells that can be format"
        "ted, selected or merged independently.</p>\r\n<p>Each cell is the <b>TVuXTreeCell</b> obje"
        "ct now with it's own properties and events. Each cell is drawn using it's style, so you do"
        "n't need to stylize it from inside the event handler.</p>\r\n<p>Select a rectangular range"
        " of cells then click <b>Merge selected</b> button. This will join selected cells. Click <b"
        ">Split selected</b> to split previously joined cells.</p>\r\n<p>Press <b>Merge branches</b"
        "> to merge cells of all items which have subitems.</p>\r\n<p>Please, note that the merged "
        "cell's interior is always formatting using the source area left upper (master) cell's attr"
        "ibutes (font style, background color etc).</p>\r\n";
}  // namespace

TfrmPyxVuXTree_MergedCells::TfrmPyxVuXTree_MergedCells(TComponent* AOwner)
    : TDemoPage(AOwner, QStringLiteral("Pyx Vuset 7 VuXTree Demo: Merging Cells"), QString::fromUtf8(DescriptionText), 153) {
  // The sample persons in the two-row header.
  FillWithPersons();
}
