#include "d_PyxVuXTree_QuickFind.h"

#include "platform/core/TypInfo.h"

VU_IMPLEMENT_CLASS(TfrmPyxVuXTree_QuickFind, TDemoPage, b) {}

namespace {
const char* const DescriptionText = "";
}  // namespace

TfrmPyxVuXTree_QuickFind::TfrmPyxVuXTree_QuickFind(TComponent* AOwner)
    : TDemoPage(AOwner, QStringLiteral("Pyx Vuset5 VuXTree Demo: Quick Find"), QString::fromUtf8(DescriptionText), 0) {
  // The catalogue of the tree's members is stored with the page once the item stream of pages is built.
}
