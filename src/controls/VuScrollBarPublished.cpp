// The scroll bar's and its style set's published properties, so that stored
// forms, the style manager and the HTML renderer's embedded controls reach
// them by name. Defaults are the constructor's values (not written).

#include "controls/VuScrollBar.h"

#include "controls/VuImageForm.h"
#include "platform/core/TypInfo.h"

namespace {

// The looks both the bar and its style set publish, under the same names
// and with the same accessors.
template <typename T>
void DescribeLooks(TClassBuilder<T>& b) {
  b.Bool("ActiveFlat", &T::ActiveFlat, &T::SetActiveFlat, 0);
  b.Bool("BlendBackground", &T::BlendBackground, &T::SetBlendBackground, 1);
  b.Bool("Flat", &T::Flat, &T::SetFlat, 1);
  // 15 is the smallest length that passes the painter's test for drawing grip lines on the thumb,
  // ThumbLength() > 14.
  b.Int("MinThumbSize", &T::MinThumbSize, &T::SetMinThumbSize, 15);
  b.Bool("NoDisableButtons", &T::NoDisableButtons, &T::SetNoDisableButtons, 0);
  b.Bool("NoSunkenThumb", &T::NoSunkenThumb, &T::SetNoSunkenThumb, 0);
  b.Bool("OwnerDraw", &T::OwnerDraw, &T::SetOwnerDraw, 0);
  b.Bool("SecondaryButtons", &T::SecondaryButtons, &T::SetSecondaryButtons, 0);
  // With sbkOpposite the second buttons point the other way and are themed as arrow buttons; with
  // sbkPage they point outward with a doubled glyph and are themed as push buttons.
  b.Enum("SecondBtnKind", TypeInfoOf_TVuSecButtonsKind(), &T::SecondBtnKind, &T::SetSecondBtnKind,
         sbkOpposite);
  b.Bool("ShowLeftArrows", &T::ShowLeftArrows, &T::SetShowLeftArrows, 1);
  b.Bool("ShowRightArrows", &T::ShowRightArrows, &T::SetShowRightArrows, 1);
  b.Bool("ShowTrackHint", &T::ShowTrackHint, &T::SetShowTrackHint, 0);
  b.Enum("ThumbMode", TypeInfoOf_TVuScrollThumbMode(), &T::ThumbMode, &T::SetThumbMode, etmAuto);
  b.Int("ThumbSize", &T::ThumbSize, &T::SetThumbSize, 0);
  // Kept by the system while UseSystemMetrics is on.
  b.Int("ButtonSize", &T::ButtonSize, &T::SetButtonSize).Stored([](const T* s) {
    // ButtonSize has no default, so this predicate alone decides storage: it is kept whenever
    // UseSystemMetrics is off, whatever its value.
    return !s->UseSystemMetrics();
  });
  b.Bool("UseSystemMetrics", &T::UseSystemMetrics, &T::SetUseSystemMetrics, 1);
  b.Ordinal("ArrowColor", TypeInfoTColor(), &T::ArrowColor, &T::SetArrowColor, clBtnText);
  b.Ordinal("ArrowHotTrackColor", TypeInfoTColor(), &T::ArrowHotTrackColor,
            &T::SetArrowHotTrackColor, clHighlight);
  b.Bool("ShowBorder", &T::ShowBorder, &T::SetShowBorder, 1);
  b.Bool("DrawArrowFrames", &T::DrawArrowFrames, &T::SetDrawArrowFrames, 1);
  b.Bool("DrawBars", &T::DrawBars, &T::SetDrawBars, 1);
  b.Int("BarOffset", &T::BarOffset, &T::SetBarOffset, 2);
  b.Ordinal("BarColor", TypeInfoTColor(), &T::BarColor, &T::SetBarColor, clBtnShadow);
  b.Bool("ThinFrame", &T::ThinFrame, &T::SetThinFrame, 0);
  // On by default: the painter's plain track then uses clScrollBar, or the dither pattern when
  // that colour equals clBtnFace.
  b.Bool("SystemBkColor", &T::SystemBkColor, &T::SetSystemBkColor, 1);
  // No default; the painter ignores the image form at design time.
  b.Obj("ImageForm", TVuImageForm::StaticClassInfo(), &T::ImageForm, &T::SetImageForm);
}

}  // namespace

// The base class publishes nothing of its own; (void)b marks the builder as unused.
VU_IMPLEMENT_CLASS(TCustomVuScrollBar, TVuXPThemedControl, b) { (void)b; }

VU_IMPLEMENT_CLASS(TVuScrollBar, TCustomVuScrollBar, b) {
  using T = TVuScrollBar;
  b.Enum("Kind", TypeInfoOf_TScrollBarKind(), &T::Kind, &T::SetKind, sbHorizontal);
  b.Int("Min", &T::Min, &T::SetMin, 0);
  b.Int("Max", &T::Max, &T::SetMax, 100);
  b.Int("Position", &T::Position, &T::SetPosition, 0);
  // Page 14 against Min 0 and Max 100 keeps the painter's flat-thumb hot test, Page < Max - Min,
  // true by default.
  b.Int("Page", &T::Page, &T::SetPage, 14);
  b.Int("Step", &T::Step, &T::SetStep, 1);
  b.Bool("AltDisablingArrows", &T::AltDisablingArrows, &T::SetAltDisablingArrows, 0);
  // On by default: a pressed plain track is filled a shade darker than the bar colour.
  b.Bool("ChangeColorsOnScroll", &T::ChangeColorsOnScroll, &T::SetChangeColorsOnScroll, 1);
  b.Bool("IsHTML", &T::IsHTML, &T::SetIsHTML, 0);
  DescribeLooks(b);
}

VU_IMPLEMENT_CLASS(TVuScrollBarStyles, TPersistent, b) {
  using T = TVuScrollBarStyles;
  b.Ordinal("Color", TypeInfoTColor(), &T::Color, &T::SetColor, clBtnFace);
  // No default: Width is the bar's thickness, read from its Width or Height by kind.
  b.Int("Width", &T::Width, &T::SetWidth);
  DescribeLooks(b);
  b.Ordinal("HintColor", TypeInfoTColor(), &T::HintColor, &T::SetHintColor, clInfoBk);
  b.Ordinal("HintTextColor", TypeInfoTColor(), &T::HintTextColor, &T::SetHintTextColor, clInfoText);
  // ttmPlatform is the mode in which the painter runs the groove under the thumb.
  b.Enum("ThemeMode", TypeInfoOf_TPyxThemeMode(), &T::ThemeMode, &T::SetThemeMode, ttmPlatform);
  b.Bool("ThemeGlobalMode", &T::ThemeGlobalMode, &T::SetThemeGlobalMode, 0);
}
