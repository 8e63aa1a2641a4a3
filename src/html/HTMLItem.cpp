/*
 * Implements the item classes: the test for line-starting types, mark-up writing for input and
 * control items, the lifetime handling of an embedded control, and the standard painter for check
 * boxes and radio buttons.
 */
#include "html/HTMLItem.h"

#include "html/HTMLEntities.h"
#include "platform/graphics/Edges.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/Themes.h"

TPyxHTMLItem::TPyxHTMLItem(TPyxHTMLData* AOwner, TPyxHTMLItemType AType)
    : FOwner(AOwner), FItemType(AType) {}

TPyxHTMLItem::~TPyxHTMLItem() = default;

// These types start a new line. LayoutHTMLData ends a line at the next item for which this is
// true.
bool TPyxHTMLItem::IsBreak() const {
  switch (FItemType) {
    case hitSoftBreak: case hitBreak: case hitPara: case hitLI: case hitUL: case hitOL:
      return true;
    default:
      return false;
  }
}

TPyxHTMLInputItem::TPyxHTMLInputItem(TPyxHTMLData* AOwner) : TPyxHTMLItem(AOwner, hitInput) {
  // Input items have a fixed 17 by 17 box and paint with PaintHTMLInput unless a caller replaces
  // the painter.
  FWidth = 17;
  FHeight = 17;
  FControlPainter = PaintHTMLInput;
}

String TPyxHTMLInputItem::MarkUp() const {
  String S = FInputType == itRadioButton ? QStringLiteral("<input type=\"radio\" ")
                                         : QStringLiteral("<input type=\"checkbox\" ");
  if (!FName.isEmpty()) S += QStringLiteral("name=") + QuoteHTMLAttr(FName) + QStringLiteral(" ");
  if (FChecked) S += QStringLiteral("checked=\"True\" ");
  if (!FValue.isEmpty()) S += QStringLiteral("value=") + QuoteHTMLAttr(FValue) + QStringLiteral(" ");
  return S + QStringLiteral(">");
}

TPyxHTMLControlItem::TPyxHTMLControlItem(TPyxHTMLData* AOwner)
    : TPyxHTMLItem(AOwner, hitControl), FControlPropList(std::make_unique<TStringList>()) {}

TPyxHTMLControlItem::~TPyxHTMLControlItem() {
  // An expired life token means the control was freed elsewhere. Releasing it without deleting
  // keeps the unique_ptr from freeing it a second time.
  if (FControlLife.expired()) {
    // Freed already by the window that held it.
    (void)FControl.release();
    return;
  }
  // A live control is passed to the hook first; the unique_ptr member then deletes it after this
  // body.
  if (FControl && FControlHook) FControlHook(FControl.get());
}

void TPyxHTMLControlItem::SetControl(std::unique_ptr<TObject> Value) {
  // The token is read before the move, since Value is empty afterwards. A null control gets an
  // empty token, which counts as expired.
  FControlLife = Value ? Value->LifeToken() : std::weak_ptr<void>();
  FControl = std::move(Value);
}

String TPyxHTMLControlItem::MarkUp() const {
  String S = QStringLiteral("<control");
  for (int i = 0; i < FControlPropList->Count(); ++i)
    S += QStringLiteral(" ") + FControlPropList->Names(i) + QStringLiteral("=") +
         QuoteHTMLAttr(FControlPropList->ValueFromIndex(i));
  return S + QStringLiteral(">");
}

void PaintHTMLInput(TCanvas* Canvas, const TRect& R, const TPyxHTMLInputItem& Item, bool Hot,
                    bool Selected) {
  TRect Box = R;
  TThemeServices* Themes = ThemeServices();
  if (Themes->ThemesEnabled()) {
    const bool Radio = Item.FInputType == itRadioButton;
    // The theme state combines checked and hot; Selected only adds the focus frame.
    int State = Item.FChecked ? (Hot ? CBS_CHECKEDHOT : CBS_CHECKEDNORMAL)
                              : (Hot ? CBS_UNCHECKEDHOT : CBS_UNCHECKEDNORMAL);
    Themes->DrawElement(Canvas->Handle(),
                        TThemeServices::GetElementDetails(teButton, Radio ? BP_RADIOBUTTON : BP_CHECKBOX,
                                                          State),
                        Box);
  } else {
    unsigned State = Item.FInputType == itRadioButton ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    if (Item.FChecked) State |= DFCS_CHECKED;
    if (Hot) State |= DFCS_HOT;
    DrawFrameControl(Canvas->Handle(), Box, DFC_BUTTON, State);
  }
  if (Selected) DrawFocusRect(Canvas->Handle(), R);
}
