// TVuScrollBarStyles: the looks of a bar as a property set of its owner.

#include "controls/VuScrollBar.h"

#include "platform/core/Filer.h"
#include "platform/core/Reader.h"

TVuScrollBarStyles::TVuScrollBarStyles(TCustomVuScrollBar* ScrollBar, TControl* Owner)
    : FScrollBar(ScrollBar), FOwner(Owner) {
  if (!ScrollBar || !Owner)
    throw EVuScrollBarStylesError(
        QStringLiteral("No scrollbar specified when attempting to create TVuScrollBarStyles instance"));
  FScrollBar->SetUseSystemMetrics(true);
}

void TVuScrollBarStyles::Changed() {
  if (OnChange) OnChange(this);
}

// Each property writes straight through to the bar and tells OnChange.
#define VU_STYLES_SETTER(Name, Type)                                             \
  void TVuScrollBarStyles::Set##Name(Type Value) {                               \
    Write([Value](TCustomVuScrollBar* Bar) { Bar->Set##Name(Value); });          \
  }
VU_STYLES_SETTER(ActiveFlat, bool)
VU_STYLES_SETTER(BlendBackground, bool)
VU_STYLES_SETTER(Color, TColor)
VU_STYLES_SETTER(Flat, bool)
VU_STYLES_SETTER(MinThumbSize, int)
VU_STYLES_SETTER(NoDisableButtons, bool)
VU_STYLES_SETTER(NoSunkenThumb, bool)
VU_STYLES_SETTER(OwnerDraw, bool)
VU_STYLES_SETTER(SecondaryButtons, bool)
VU_STYLES_SETTER(SecondBtnKind, TVuSecButtonsKind)
VU_STYLES_SETTER(ShowLeftArrows, bool)
VU_STYLES_SETTER(ShowRightArrows, bool)
VU_STYLES_SETTER(ShowTrackHint, bool)
VU_STYLES_SETTER(ThumbMode, TVuScrollThumbMode)
VU_STYLES_SETTER(ThumbSize, int)
VU_STYLES_SETTER(ButtonSize, int)
VU_STYLES_SETTER(UseSystemMetrics, bool)
VU_STYLES_SETTER(ArrowColor, TColor)
VU_STYLES_SETTER(ArrowHotTrackColor, TColor)
VU_STYLES_SETTER(ShowBorder, bool)
VU_STYLES_SETTER(DrawArrowFrames, bool)
VU_STYLES_SETTER(DrawBars, bool)
VU_STYLES_SETTER(BarOffset, Cardinal)
VU_STYLES_SETTER(BarColor, TColor)
VU_STYLES_SETTER(ThinFrame, bool)
VU_STYLES_SETTER(HintColor, TColor)
VU_STYLES_SETTER(HintTextColor, TColor)
VU_STYLES_SETTER(SystemBkColor, bool)
VU_STYLES_SETTER(ImageForm, TVuImageForm*)
VU_STYLES_SETTER(ThemeMode, TPyxThemeMode)
VU_STYLES_SETTER(ThemeGlobalMode, bool)
#undef VU_STYLES_SETTER

int TVuScrollBarStyles::Width() const {
  return FScrollBar->Kind() == sbVertical ? FScrollBar->Width() : FScrollBar->Height();
}

void TVuScrollBarStyles::SetWidth(int Value) {
  Write([this, Value](TCustomVuScrollBar* Bar) {
    const bool ownerLoading = FOwner->ComponentState().Contains(csLoading);
    // Following the system metrics, the thickness is the system's.
    if (Bar->UseSystemMetrics() && !ownerLoading) Bar->ApplySystemMetrics();
    else if (Bar->Kind() == sbVertical) {
      Bar->SetWidth(Value);
    } else {
      Bar->SetHeight(Value);
    }
  });
}

void TVuScrollBarStyles::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TVuScrollBarStyles*>(Source);
  if (!other) {
    TPersistent::Assign(Source);
    return;
  }
  TCustomVuScrollBar* from = other->FScrollBar;
  Write([from](TCustomVuScrollBar* Bar) {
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
  TPersistent::DefineProperties(Filer);
  for (const char* dropped : {"AltDisablingArrows", "ChangeColorsOnScroll", "IsHTML", "UseSystemStep", "Step"})
    Filer->DefineProperty(QString::fromLatin1(dropped), [](TReader& Reader) { Reader.SkipValue(); },
                          nullptr, false);
  Filer->DefineProperty(
      QStringLiteral("ThinFrames"), [this](TReader& Reader) { SetThinFrame(Reader.ReadBoolean()); },
      nullptr, false);
  Filer->DefineProperty(
      QStringLiteral("DrawFrames"), [this](TReader& Reader) { SetShowBorder(Reader.ReadBoolean()); },
      nullptr, false);
  Filer->DefineProperty(
      QStringLiteral("UseXPThemes"),
      [this](TReader& Reader) { SetThemeMode(Reader.ReadBoolean() ? ttmPlatform : ttmNone); }, nullptr,
      false);
}
