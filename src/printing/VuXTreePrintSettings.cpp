/*
 * Registers the option enums and sets and the stored properties of both print-settings classes,
 * and implements their setters, which refuse changes while the owning printer's page printer has a
 * document open. Tree settings own a font and a cell style: the font's size, styles, name and
 * colour are pushed into the style at construction and whenever the font is set, and TextColor
 * reads and writes the style alone. Assign copies every field from settings of the same kind and
 * passes any other source to the base class.
 */
#include "printing/VuXTreePrintSettings.h"

#include "cells/VuXCellStyle.h"
#include "platform/core/TypInfo.h"
#include "platform/graphics/Font.h"
#include "printing/VuPrinter.h"
#include "printing/VuXTreePrinter.h"

const TTypeInfo* TypeInfoOf_TVuXTreePrintOption() {
  // The function-local static registers the type once, on the first call; the names follow the
  // enum's declaration order in the header.
  static const TTypeInfo* t = RegisterEnumType(
      QStringLiteral("TVuXTreePrintOption"),
      {"tpoShowButtons", "tpoShowEmptyImages", "tpoShowEmptyImages2", "tpoShowCheckboxes",
       "tpoShowColumns", "tpoShowHeader", "tpoShowHiddenItems", "tpoShowHiddenSections",
       "tpoShowImages", "tpoShowInvisibleItems", "tpoShowInvisibleSections", "tpoShowLines",
       "tpoShowRoot", "tpoShowRootButtons", "tpoShowLeafButton", "tpoShowVerticalLines",
       "tpoShowHorizontalLines", "tpoUseItemStyles", "tpoUseCellStyles"});
  return t;
}

const TTypeInfo* TypeInfoOf_TVuXTreePrintOptions() {
  // Calling the enum's getter here makes sure the element type is registered before the set type
  // that refers to it.
  static const TTypeInfo* t =
      RegisterSetType(QStringLiteral("TVuXTreePrintOptions"), TypeInfoOf_TVuXTreePrintOption());
  return t;
}

const TTypeInfo* TypeInfoOf_TVuXHeaderPrintOption() {
  static const TTypeInfo* t = RegisterEnumType(
      QStringLiteral("TVuXHeaderPrintOption"),
      {"hpoPrintOnEveryPage", "hpoShowSortMarks", "hpoShowImages", "hpoWrapCaptions", "hpoFlat"});
  return t;
}

const TTypeInfo* TypeInfoOf_TVuXHeaderPrintOptions() {
  static const TTypeInfo* t =
      RegisterSetType(QStringLiteral("TVuXHeaderPrintOptions"), TypeInfoOf_TVuXHeaderPrintOption());
  return t;
}

VU_IMPLEMENT_CLASS(TVuXTreePrintSettings, TPersistent, b) {
  using T = TVuXTreePrintSettings;
  // The defaults given here match the field initializers in the header: scale 100, stripes off,
  // the button colours, and an empty option set.
  b.Int("Scale", &T::Scale, &T::SetScale, 100);
  b.Obj("Font", TFont::StaticClassInfo(), &T::Font, &T::SetFont);
  b.Ordinal("TextColor", TypeInfoTColor(), &T::TextColor, &T::SetTextColor);
  b.Bool("StripedItems", &T::StripedItems, &T::SetStripedItems, 0);
  b.Ordinal("StripedEvenColor", TypeInfoTColor(), &T::StripedEvenColor, &T::SetStripedEvenColor,
            Int64(clBtnHighlight));
  b.Ordinal("StripedOddColor", TypeInfoTColor(), &T::StripedOddColor, &T::SetStripedOddColor,
            Int64(clBtnShadow));
  b.Ordinal("HorzDivLinesColor", TypeInfoTColor(), &T::HorzDivLinesColor,
            &T::SetHorzDivLinesColor, Int64(clBtnFace));
  b.Ordinal("VertDivLinesColor", TypeInfoTColor(), &T::VertDivLinesColor,
            &T::SetVertDivLinesColor, Int64(clBtnFace));
  b.Set("TreePrintOptions", TypeInfoOf_TVuXTreePrintOptions(), &T::TreePrintOptions,
        &T::SetTreePrintOptions, 0);
}

VU_IMPLEMENT_CLASS(TVuXHeaderPrintSettings, TPersistent, b) {
  using T = TVuXHeaderPrintSettings;
  b.Ordinal("Color", TypeInfoTColor(), &T::Color, &T::SetColor, Int64(clWhite));
  b.Obj("Font", TFont::StaticClassInfo(), &T::Font, &T::SetFont);
  b.Int("Height", &T::Height, &T::SetHeight, 0);
  b.Set("HeaderPrintOptions", TypeInfoOf_TVuXHeaderPrintOptions(), &T::HeaderPrintOptions,
        &T::SetHeaderPrintOptions, 0);
}

// Settings built without an owner never throw here, since FOwner is null.
void TVuXPrintSettingsBase::CheckNotPrinting() const {
  if (FOwner && FOwner->Printer() && FOwner->Printer()->Active())
    throw EPrinterError(SCantChangeProperties);
}

// --- Tree settings ----------------------------------------------------------------------------

TVuXTreePrintSettings::TVuXTreePrintSettings(TVuXTreePrinter* AOwner)
    : TVuXPrintSettingsBase(AOwner), FFont(std::make_unique<TFont>()),
      FStyle(std::make_unique<TVuXCellStyle>()) {
  // Without this the style would not match the freshly made font until SetFont is first called.
  FontIntoStyle();
}

TVuXTreePrintSettings::~TVuXTreePrintSettings() = default;

void TVuXTreePrintSettings::Assign(TPersistent* Source) {
  const auto* s = AssignableFrom<TVuXTreePrintSettings>(Source);
  if (!s) return;
  // Setting the fields directly skips the frozen check of each setter; AssignableFrom has already
  // made that check once for the whole copy.
  FScale = s->FScale;
  FFont->Assign(s->FFont.get());
  // The style is copied after the font and FontIntoStyle is not called, so the source's style,
  // including a text colour set apart from its font, wins over the copied font.
  FStyle->Assign(s->FStyle.get());
  FStripedItems = s->FStripedItems;
  FStripedEvenColor = s->FStripedEvenColor;
  FStripedOddColor = s->FStripedOddColor;
  FHorzDivLinesColor = s->FHorzDivLinesColor;
  FVertDivLinesColor = s->FVertDivLinesColor;
  FTreePrintOptions = s->FTreePrintOptions;
}

void TVuXTreePrintSettings::SetScale(int Value) {
  // An unchanged value returns before the printing check, so writing back the current scale while
  // printing does not throw.
  if (Value == FScale) return;
  CheckNotPrinting();
  // A scale of nothing would divide the page by zero.
  if (Value < 1) throw EPrinterError(QStringLiteral("The print scale must be at least 1 percent"));
  FScale = Value;
}

void TVuXTreePrintSettings::SetFont(TFont* Value) {
  // There is no equality test, so any font assignment while printing throws, even an identical
  // one.
  CheckNotPrinting();
  FFont->Assign(Value);
  FontIntoStyle();
}

// The text colour comes last and overwrites any colour set through SetTextColor; set the font
// first, then the text colour.
void TVuXTreePrintSettings::FontIntoStyle() {
  FStyle->SetFontSize(FFont->Size());
  FStyle->SetFontStyles(FFont->Style());
  FStyle->SetFontName(FFont->Name());
  FStyle->SetTextColor(FFont->Color());
}

// The text colour lives only in the style, so TextColor and Font()->Color() can differ after
// SetTextColor.
TColor TVuXTreePrintSettings::TextColor() const { return FStyle->TextColor(); }

void TVuXTreePrintSettings::SetTextColor(TColor Value) {
  if (Value == TextColor()) return;
  CheckNotPrinting();
  FStyle->SetTextColor(Value);
}

// Each setter returns early on an equal value before checking printing, so only real changes are
// refused while a document is open.
#define VU_FROZEN_SETTER(Class, Name, Type, Field) \
  void Class::Set##Name(Type Value) {              \
    if (Value == Field) return;                    \
    CheckNotPrinting();                            \
    Field = Value;                                 \
  }
VU_FROZEN_SETTER(TVuXTreePrintSettings, StripedItems, bool, FStripedItems)
VU_FROZEN_SETTER(TVuXTreePrintSettings, StripedOddColor, TColor, FStripedOddColor)
VU_FROZEN_SETTER(TVuXTreePrintSettings, HorzDivLinesColor, TColor, FHorzDivLinesColor)
VU_FROZEN_SETTER(TVuXTreePrintSettings, VertDivLinesColor, TColor, FVertDivLinesColor)
VU_FROZEN_SETTER(TVuXTreePrintSettings, TreePrintOptions, TVuXTreePrintOptions, FTreePrintOptions)
VU_FROZEN_SETTER(TVuXHeaderPrintSettings, HeaderPrintOptions, TVuXHeaderPrintOptions, FHeaderPrintOptions)
#undef VU_FROZEN_SETTER

// --- Header settings ---------------------------------------------------------------------------

TVuXHeaderPrintSettings::TVuXHeaderPrintSettings(TVuXTreePrinter* AOwner)
    : TVuXPrintSettingsBase(AOwner), FFont(std::make_unique<TFont>()) {}

TVuXHeaderPrintSettings::~TVuXHeaderPrintSettings() = default;

// Header settings have no style, so copying the font alone carries the text look.
void TVuXHeaderPrintSettings::Assign(TPersistent* Source) {
  const auto* s = AssignableFrom<TVuXHeaderPrintSettings>(Source);
  if (!s) return;
  FColor = s->FColor;
  FFont->Assign(s->FFont.get());
  FHeight = s->FHeight;
  FHeaderPrintOptions = s->FHeaderPrintOptions;
}

void TVuXHeaderPrintSettings::SetFont(TFont* Value) {
  CheckNotPrinting();
  FFont->Assign(Value);
}
