/*
 * Builds the layout every demonstration page shares: an optional HTML description docked at the
 * top with the given height, then a client-aligned tree created after it so it fills the rest.
 * Both take the data module's style manager when the module exists.
 */
#include "DemoPage.h"

#include "controls/VuHTMLView.h"
#include "controls/VuStyleMan.h"
#include "d_PyxVuXTree_Dm.h"
#include "platform/core/TypInfo.h"
#include "tree/VuXTree.h"

VU_IMPLEMENT_CLASS(TDemoPage, TForm, b) {}

TDemoPage::TDemoPage(TComponent* AOwner, const String& ACaption, const String& ADescription,
                     int ADescriptionHeight)
    : TForm(AOwner) {
  SetCaption(ACaption);
  SetBounds(0, 0, 700, 560);
  SetColor(clBtnFace);
  // An empty description leaves FDescription null, so the tree fills the whole page and
  // Description() returns nullptr.
  if (!ADescription.isEmpty()) {
    FDescription = new TVuHTMLView(this);
    FDescription->SetName(QStringLiteral("VuHTMLView1"));
    FDescription->SetParent(this);
    FDescription->SetAlign(alTop);
    FDescription->SetHeight(ADescriptionHeight);
    FDescription->SetWordWrap(true);
    FDescription->SetBackgroundType(bgtHorzGradient);
    FDescription->SetGradientStartColor(clSilver);
    FDescription->SetGradientEndColor(clWhite);
    FDescription->SetThemeMode(ttmNone);
    FDescription->SetFlat(true);
    FDescription->SetActiveBorderType(fbtColorLineBorder);
    FDescription->SetInactiveBorderType(fbtColorLineBorder);
    FDescription->SetLineBorderActiveColor(clGray);
    FDescription->SetLineBorderInactiveColor(clGray);
    FDescription->SetCaption(ADescription);
  }
  FTree = new TVuXTree(this);
  FTree->SetParent(this);
  FTree->SetAlign(alClient);
  // Trees and descriptions take the look of the visual style chosen.
  if (XTreeDm) {
    FTree->SetStyleManager(XTreeDm->StyleManager());
    if (FDescription) FDescription->SetStyleManager(XTreeDm->StyleManager());
  }
}

void TDemoPage::FillWithPersons() {
  // A no-op without the data module; the header is built before the tree is populated with rows.
  if (!XTreeDm) return;
  XTreeDm->BuildHeader(FTree);
  XTreeDm->PopulateTree(FTree);
}
