// TVuScrollBarStyles: the looks of a bar as a property set of its owner.

#include "controls/VuScrollBar.h"

#include "platform/core/Filer.h"
#include "platform/core/Reader.h"

// Both the bar and the owner are required; a null for either throws before any member is used, so
// the later methods dereference FScrollBar and FOwner directly.
TVuScrollBarStyles::TVuScrollBarStyles(TCustomVuScrollBar* ScrollBar, TControl* Owner)
    : FScrollBar(ScrollBar), FOwner(Owner) {
  if (!ScrollBar || !Owner)
    throw EVuScrollBarStylesError(QStringLiteral(
        "No scrollbar specified when attempting to create TVuScrollBarStyles instance"));
  // Turning UseSystemMetrics on here matches its published default of 1, so a new style set does
  // not write ButtonSize until it is turned off.
  FScrollBar->SetUseSystemMetrics(true);
}

void TVuScrollBarStyles::Changed() {
  // Nothing happens when no OnChange handler is set.
  if (OnChange) OnChange(this);
}

// Each property writes straight through to the bar and tells OnChange.
void TVuScrollBarStyles::SetActiveFlat(bool Value) {
  Write(&TCustomVuScrollBar::SetActiveFlat, Value);
}
void TVuScrollBarStyles::SetBlendBackground(bool Value) {
  Write(&TCustomVuScrollBar::SetBlendBackground, Value);
}
// Color is the bar's own Color; the painter treats clBtnFace specially, taking its frame colours
// from the system button colours.
void TVuScrollBarStyles::SetColor(TColor Value) { Write(&TCustomVuScrollBar::SetColor, Value); }
void TVuScrollBarStyles::SetFlat(bool Value) { Write(&TCustomVuScrollBar::SetFlat, Value); }
void TVuScrollBarStyles::SetMinThumbSize(int Value) {
  Write(&TCustomVuScrollBar::SetMinThumbSize, Value);
}
void TVuScrollBarStyles::SetNoDisableButtons(bool Value) {
  Write(&TCustomVuScrollBar::SetNoDisableButtons, Value);
}
void TVuScrollBarStyles::SetNoSunkenThumb(bool Value) {
  Write(&TCustomVuScrollBar::SetNoSunkenThumb, Value);
}
void TVuScrollBarStyles::SetOwnerDraw(bool Value) {
  Write(&TCustomVuScrollBar::SetOwnerDraw, Value);
}
void TVuScrollBarStyles::SetSecondaryButtons(bool Value) {
  Write(&TCustomVuScrollBar::SetSecondaryButtons, Value);
}
void TVuScrollBarStyles::SetSecondBtnKind(TVuSecButtonsKind Value) {
  Write(&TCustomVuScrollBar::SetSecondBtnKind, Value);
}
void TVuScrollBarStyles::SetShowLeftArrows(bool Value) {
  Write(&TCustomVuScrollBar::SetShowLeftArrows, Value);
}
void TVuScrollBarStyles::SetShowRightArrows(bool Value) {
  Write(&TCustomVuScrollBar::SetShowRightArrows, Value);
}
void TVuScrollBarStyles::SetShowTrackHint(bool Value) {
  Write(&TCustomVuScrollBar::SetShowTrackHint, Value);
}
void TVuScrollBarStyles::SetThumbMode(TVuScrollThumbMode Value) {
  Write(&TCustomVuScrollBar::SetThumbMode, Value);
}
void TVuScrollBarStyles::SetThumbSize(int Value) {
  Write(&TCustomVuScrollBar::SetThumbSize, Value);
}
void TVuScrollBarStyles::SetButtonSize(int Value) {
  Write(&TCustomVuScrollBar::SetButtonSize, Value);
}
void TVuScrollBarStyles::SetUseSystemMetrics(bool Value) {
  Write(&TCustomVuScrollBar::SetUseSystemMetrics, Value);
}
void TVuScrollBarStyles::SetArrowColor(TColor Value) {
  Write(&TCustomVuScrollBar::SetArrowColor, Value);
}
void TVuScrollBarStyles::SetArrowHotTrackColor(TColor Value) {
  Write(&TCustomVuScrollBar::SetArrowHotTrackColor, Value);
}
void TVuScrollBarStyles::SetShowBorder(bool Value) {
  Write(&TCustomVuScrollBar::SetShowBorder, Value);
}
void TVuScrollBarStyles::SetDrawArrowFrames(bool Value) {
  Write(&TCustomVuScrollBar::SetDrawArrowFrames, Value);
}
void TVuScrollBarStyles::SetDrawBars(bool Value) { Write(&TCustomVuScrollBar::SetDrawBars, Value); }
// BarOffset is the inset, in pixels, of the grip lines from each long edge of the thumb, plus one
// more when ShowBorder is on.
void TVuScrollBarStyles::SetBarOffset(Cardinal Value) {
  Write(&TCustomVuScrollBar::SetBarOffset, Value);
}
void TVuScrollBarStyles::SetBarColor(TColor Value) {
  Write(&TCustomVuScrollBar::SetBarColor, Value);
}
void TVuScrollBarStyles::SetThinFrame(bool Value) {
  Write(&TCustomVuScrollBar::SetThinFrame, Value);
}
void TVuScrollBarStyles::SetHintColor(TColor Value) {
  Write(&TCustomVuScrollBar::SetHintColor, Value);
}
void TVuScrollBarStyles::SetHintTextColor(TColor Value) {
  Write(&TCustomVuScrollBar::SetHintTextColor, Value);
}
void TVuScrollBarStyles::SetSystemBkColor(bool Value) {
  Write(&TCustomVuScrollBar::SetSystemBkColor, Value);
}
void TVuScrollBarStyles::SetImageForm(TVuImageForm* Value) {
  Write(&TCustomVuScrollBar::SetImageForm, Value);
}
void TVuScrollBarStyles::SetThemeMode(TPyxThemeMode Value) {
  Write(&TCustomVuScrollBar::SetThemeMode, Value);
}
void TVuScrollBarStyles::SetThemeGlobalMode(bool Value) {
  Write(&TCustomVuScrollBar::SetThemeGlobalMode, Value);
}

// The thickness across the bar: a vertical bar's Width, a horizontal bar's Height, so a horizontal
// bar 200 by 17 reports 17.
int TVuScrollBarStyles::Width() const {
  return FScrollBar->Kind() == sbVertical ? FScrollBar->Width() : FScrollBar->Height();
}

void TVuScrollBarStyles::SetWidth(int Value) {
  // While the bar follows system metrics, Value is ignored and the system thickness is applied
  // again. While the owner is loading, the stored Value is set directly, so the form's saved size
  // is kept.
  Apply([this, Value](TCustomVuScrollBar* Bar) {
    const bool ownerLoading = FOwner->ComponentState().Contains(csLoading);
    // Following the system metrics, the thickness is the system's.
    if (Bar->UseSystemMetrics() && !ownerLoading)
      Bar->ApplySystemMetrics();
    else if (Bar->Kind() == sbVertical) {
      // Vertical bars take the thickness as width, horizontal ones as height, mirroring Width().
      Bar->SetWidth(Value);
    } else {
      Bar->SetHeight(Value);
    }
  });
}

void TVuScrollBarStyles::Assign(TPersistent* Source) {
  // Only another style set is copied here; anything else goes to TPersistent::Assign.
  auto* other = dynamic_cast<TVuScrollBarStyles*>(Source);
  if (!other) {
    TPersistent::Assign(Source);
    return;
  }
  // Values are read live from the source set's bar, not from the source set itself.
  TCustomVuScrollBar* from = other->FScrollBar;
  Apply([from](TCustomVuScrollBar* Bar) {
    // Only these eleven looks are copied; arrows, frames, arrow and bar colours, theme mode,
    // metrics and the image form stay as they were.
    Bar->SetActiveFlat(from->ActiveFlat());
    Bar->SetBlendBackground(from->BlendBackground());
    Bar->SetColor(from->Color());
    Bar->SetFlat(from->Flat());
    Bar->SetMinThumbSize(from->MinThumbSize());
    Bar->SetOwnerDraw(from->OwnerDraw());
    Bar->SetSecondaryButtons(from->SecondaryButtons());
    Bar->SetSecondBtnKind(from->SecondBtnKind());
    Bar->SetShowTrackHint(from->ShowTrackHint());
    Bar->SetThumbMode(from->ThumbMode());
    Bar->SetThumbSize(from->ThumbSize());
  });
}

void TVuScrollBarStyles::DefineProperties(TFiler* Filer) {
  // The names below are read from stored forms but never written: the first five are skipped with
  // their values, and the last three are read into the properties they map to.
  TPersistent::DefineProperties(Filer);
  for (const char* dropped :
       {"AltDisablingArrows", "ChangeColorsOnScroll", "IsHTML", "UseSystemStep", "Step"})
    Filer->DefineProperty(
        QString::fromLatin1(dropped), [](TReader& Reader) { Reader.SkipValue(); }, nullptr, false);
  Filer->DefineProperty(
      QStringLiteral("ThinFrames"), [this](TReader& Reader) { SetThinFrame(Reader.ReadBoolean()); },
      nullptr, false);
  Filer->DefineProperty(
      QStringLiteral("DrawFrames"),
      [this](TReader& Reader) { SetShowBorder(Reader.ReadBoolean()); }, nullptr, false);
  // A stored true becomes ttmPlatform and false becomes ttmNone, so a form storing UseXPThemes =
  // False loads with no theme.
  Filer->DefineProperty(
      QStringLiteral("UseXPThemes"),
      [this](TReader& Reader) { SetThemeMode(Reader.ReadBoolean() ? ttmPlatform : ttmNone); },
      nullptr, false);
}
