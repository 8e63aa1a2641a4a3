// The tree's published properties: what stored forms, styles and access by
// name see. The plain settings come from their table; the others are listed
// by hand, in the order a stored form must apply them (a setting that
// another one depends on comes first; the items come last).

#include "cells/VuXCellStyle.h"
#include "controls/VuIni.h"
#include "header/VuXHeader.h"
#include "platform/controls/Menus.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "tree/VuXTree.h"

namespace {
// Publishes one plain setting according to the type of its initial value. A string gets a stored
// test comparing the current text with Initial. A set is published as an ordinal whose default is
// Initial's bits. Anything else becomes an ordinal whose default is Initial widened to Int64.
template <typename Builder, typename Getter, typename Setter, typename V>
void PublishSetting(Builder& b, const char* Name, const TTypeInfo* Info, Getter Get, Setter Set,
                    const V& Initial) {
  // The name comes from a C string literal and is read as Latin-1.
  const String name = QString::fromLatin1(Name);
  if constexpr (std::is_same_v<V, String>) {
    // Get and Initial are captured by value, so the test stays valid after this call returns.
    b.Str(name, Get, Set, Info).Stored([Get, Initial](const TCustomVuXTree* t) {
      return std::invoke(Get, t) != Initial;
    });
  } else if constexpr (typinfo_detail::IsSet<V>::value) {
    b.Ordinal(name, Info, Get, Set, Int64(Initial.Bits()));
  } else {
    b.Ordinal(name, Info, Get, Set, Int64(Initial));
  }
}
}  // namespace

// Entries are registered in the order a stored form applies them, so moving one can change what a
// loaded form ends up with.
VU_IMPLEMENT_CLASS(TCustomVuXTree, TVuTreeAncestor, b) {
  using T = TCustomVuXTree;
  // Columns first: cells, widths and the main column depend on them.
  b.Obj("HeaderSections", TVuXHeaderSections::StaticClassInfo(), &T::HeaderSections,
        &T::SetHeaderSections);
  b.Bool("ShowColumns", &T::ShowColumns, &T::SetShowColumns, 0);
  b.Int("MainTreeColumn", &T::MainTreeColumn, &T::SetMainTreeColumn, 0);
  b.Int("DefaultSectionWidth", &T::DefaultSectionWidth, &T::SetDefaultSectionWidth, 120);
  b.Int("HeaderRowCount", &T::HeaderRowCount, &T::SetHeaderRowCount, 1);
  // Unlike its neighbours, HeaderHeight is registered without a default value.
  b.Int("HeaderHeight", &T::HeaderHeight, &T::SetHeaderHeight);
  b.Bool("LockHeaderHeight", &T::LockHeaderHeight, &T::SetLockHeaderHeight, 0);
  b.Ordinal("HeaderColor", TypeInfoTColor(), &T::HeaderColor, &T::SetHeaderColor, clBtnFace);
  b.Bool("HeaderUseTreeFont", &T::HeaderUseTreeFont, &T::SetHeaderUseTreeFont, 1);
  // The header font is stored only while the header has a font of its own, that is, while it does
  // not use the tree's font.
  b.Obj("HeaderFont", TFont::StaticClassInfo(), &T::HeaderFont, &T::SetHeaderFont)
      .Stored([](const T* t) { return !t->HeaderUseTreeFont(); });
  b.Bool("HeaderHotTrack", &T::HeaderHotTrack, &T::SetHeaderHotTrack, 1);
  b.Obj("HeaderImages", TCustomImageList::StaticClassInfo(), &T::HeaderImages,
        &T::SetHeaderImages);
  b.Obj("AlphaForHeaderImages", TCustomImageList::StaticClassInfo(), &T::AlphaForHeaderImages,
        &T::SetAlphaForHeaderImages);
  b.Bool("HeaderFlat", &T::HeaderFlat, &T::SetHeaderFlat, 0);
  b.Bool("HeaderWrapCaptions", &T::HeaderWrapCaptions, &T::SetHeaderWrapCaptions, 0);
  b.Bool("HeaderInvertSortArrows", &T::HeaderInvertSortArrows, &T::SetHeaderInvertSortArrows, 0);
  b.Ordinal("HeaderFilterColor", TypeInfoTColor(), &T::HeaderFilterColor,
            &T::SetHeaderFilterColor, clBtnText);
  b.Ordinal("HeaderActiveFilterColor", TypeInfoTColor(), &T::HeaderActiveFilterColor,
            &T::SetHeaderActiveFilterColor, clBlack);
  b.Obj("HeaderPopupMenu", TPopupMenu::StaticClassInfo(), &T::HeaderPopupMenu,
        &T::SetHeaderPopupMenu);
  b.Bool("DraggableSections", &T::DraggableSections, &T::SetDraggableSections, 0);
  b.Bool("MoveColumnOnDrag", &T::MoveColumnOnDrag, &T::SetMoveColumnOnDrag, 0);
  b.Bool("StickyHeaderSections", &T::StickyHeaderSections, &T::SetStickyHeaderSections, 0);
  b.Bool("AutoResizeColumns", &T::AutoResizeColumns, &T::SetAutoResizeColumns, 1);
  b.Int("FixedColNum", &T::FixedColNum, &T::SetFixedColNum, 1);
  // The fixed row counts are read while loading, when their setters store them without clamping to
  // the rows on screen.
  b.Int("FixedTopRowNum", &T::FixedTopRowNum, &T::SetFixedTopRowNum, 0);
  b.Int("FixedBottomRowNum", &T::FixedBottomRowNum, &T::SetFixedBottomRowNum, 0);
  b.Int("GutterWidth", &T::GutterWidth, &T::SetGutterWidth, 15);
  // Gutter text is stored only when it is not empty.
  b.Str("GutterText", &T::GutterText, &T::SetGutterText).Stored([](const T* t) {
    return !t->GutterText().isEmpty();
  });

  // Bar style sets three colours: a form's own colours are read after it.
  b.Bool("BarStyle", &T::BarStyle, &T::SetBarStyle, 0);
  // The plain settings.
#define VU_XTREE_SETTING_PUBLISH(Type, Name, Initial, Info, Effects, When, StoredWhen)  \
  PublishSetting(b, #Name, Info, &T::Name, &T::Set##Name, Type(Initial));               \
  if constexpr (!std::is_null_pointer_v<decltype(StoredWhen)>) b.Stored(StoredWhen);
  // VU_XTREE_SETTINGS calls the macro once per plain setting with its type, name, initial value,
  // type info, effects, condition and stored test. Only the name, type info, initial value and
  // stored test are used here, and the stored test is added only when it is not nullptr.
  VU_XTREE_SETTINGS(VU_XTREE_SETTING_PUBLISH)
#undef VU_XTREE_SETTING_PUBLISH

  // Pictures, image lists and settings with rules of their own.
  b.Bool("CustomPlusMinus", &T::CustomPlusMinus, &T::SetCustomPlusMinus, 0);
  b.Obj("PlusPicture", TGraphic::StaticClassInfo(), &T::PlusPicture, &T::SetPlusPicture);
  b.Obj("MinusPicture", TGraphic::StaticClassInfo(), &T::MinusPicture, &T::SetMinusPicture);
  b.Obj("LeafPicture", TGraphic::StaticClassInfo(), &T::LeafPicture, &T::SetLeafPicture);
  // The getter is StoredCheckBoxSize, not CheckBoxSize, which returns a size taken from the custom
  // glyph or the theme when those apply.
  b.Int("CheckBoxSize", &T::StoredCheckBoxSize, &T::SetCheckBoxSize, 15);
  // Custom checkboxes come before the glyph that CheckBoxSize measures while custom checkboxes are
  // on.
  b.Bool("CustomCheckboxes", &T::CustomCheckboxes, &T::SetCustomCheckboxes, 0);
  b.Obj("CheckBoxGlyph", TGraphic::StaticClassInfo(), &T::CheckBoxGlyph, &T::SetCheckBoxGlyph);
  b.Obj("RadioButtonGlyph", TGraphic::StaticClassInfo(), &T::RadioButtonGlyph,
        &T::SetRadioButtonGlyph);
  b.Obj("Images", TCustomImageList::StaticClassInfo(), &T::Images, &T::SetImages);
  b.Obj("Images2", TCustomImageList::StaticClassInfo(), &T::Images2, &T::SetImages2);
  b.Obj("AlphaForImages", TCustomImageList::StaticClassInfo(), &T::AlphaForImages,
        &T::SetAlphaForImages);
  b.Obj("AlphaForImages2", TCustomImageList::StaticClassInfo(), &T::AlphaForImages2,
        &T::SetAlphaForImages2);
  b.Enum("PlusPosition", TypeInfoOf_TPyxVerticalAlign(), &T::PlusPosition, &T::SetPlusPosition,
         vaMiddle);
  // The automatic line height is read first: a stored line height only holds
  // without it.
  b.Bool("AutoLineHeight", &T::AutoLineHeight, &T::SetAutoLineHeight, 1);
  // A line height is stored only while the automatic one is off.
  b.Int("LineHeight", &T::LineHeight, &T::SetLineHeight).Stored([](const T* t) {
    return !t->AutoLineHeight();
  });
  b.Bool("AutoLineVisibleOnly", &T::AutoLineVisibleOnly, &T::SetAutoLineVisibleOnly, 0);
  b.Bool("AdjustMultilineHeight", &T::AdjustMultilineHeight, &T::SetAdjustMultilineHeight, 1);
  b.Bool("HorizontalLines", &T::HorizontalLines, &T::SetHorizontalLines, 0);
  b.Bool("VerticalLines", &T::VerticalLines, &T::SetVerticalLines, 0);
  b.Bool("RightAlignedText", &T::RightAlignedText, &T::SetRightAlignedText, 0);
  b.Bool("RightAlignedView", &T::RightAlignedView, &T::SetRightAlignedView, 0);
  // SetStyle copies the read style into the tree's own style object.
  b.Obj("Style", TVuXCellStyle::StaticClassInfo(), &T::Style, &T::SetStyle);
  b.Ordinal("TextColor", TypeInfoTColor(), &T::TextColor, &T::SetTextColor, clWindowText);
  b.Obj("Background", TGraphic::StaticClassInfo(), &T::Background, &T::SetBackground);
  b.Enum("BackgroundType", TypeInfoOf_TPyxBackgroundType(), &T::BackgroundType,
         &T::SetBackgroundType, bgtColorFill);
  // The defaults lie inside what the setters accept: steps above zero, and alpha from 0 to 255.
  b.Int("GradientSteps", &T::GradientSteps, &T::SetGradientSteps, 64);
  b.Int("HighlightAlphaLevel", &T::HighlightAlphaLevel, &T::SetHighlightAlphaLevel, 255);
  b.Ordinal("LinkColor", TypeInfoTColor(), &T::LinkColor, &T::SetLinkColor, clBlue);
  // The default link style is the underline flag, given as the set's bits.
  b.Set("LinkStyle", TypeInfoTFontStyles(), &T::LinkStyle, &T::SetLinkStyle,
        Int64(TFontStyles{fsUnderline}.Bits()));
  // MultiSelect is read before MultiSelectLevel and SelectColumn, whose setters reach the
  // selection list that SetMultiSelect creates.
  b.Bool("MultiSelect", &T::MultiSelect, &T::SetMultiSelect, 1);
  b.Int("MultiSelectLevel", &T::MultiSelectLevel, &T::SetMultiSelectLevel, -1);
  // -1 is the lowest column SetSelectColumn accepts; while loading it also accepts columns beyond
  // the sections.
  b.Int("SelectColumn", &T::SelectColumn, &T::SetSelectColumn, -1);
  b.Bool("RowSelect", &T::RowSelect, &T::SetRowSelect, 1);
  b.Bool("FilteredVisibility", &T::FilteredVisibility, &T::SetFilteredVisibility, 0);
  b.Enum("VirtualityLevel", TypeInfoOf_TVirtualityLevel(), &T::VirtualityLevel,
         &T::SetVirtualityLevel, vlNone);
  b.Bool("DoInplaceEdit", &T::DoInplaceEdit, &T::SetDoInplaceEdit, 1);
  b.Bool("ExplorerEditMode", &T::ExplorerEditMode, &T::SetExplorerEditMode, 0);
  b.Enum("ForcedScrollBars", TypeInfoOf_TScrollStyle(), &T::ForcedScrollBars,
         &T::SetForcedScrollBars, ssNone);
  b.Obj("HorzScrollBarStyles", TVuScrollBarStyles::StaticClassInfo(), &T::HorzScrollBarStyles,
        &T::SetHorzScrollBarStyles);
  b.Obj("VertScrollBarStyles", TVuScrollBarStyles::StaticClassInfo(), &T::VertScrollBarStyles,
        &T::SetVertScrollBarStyles);
  b.Enum("DragType", TypeInfoOf_TVuDragType(), &T::DragType, &T::SetDragType, dtVCL);
  b.Bool("Flat", &T::Flat, &T::SetFlat, 0);
  b.Bool("DoubleBuffered", &T::DoubleBuffered, &T::SetDoubleBuffered, 1);
  b.Obj("Storage", TVuIniFile::StaticClassInfo(), &T::Storage, &T::SetStorage);
  // The path separator is a single character shown as a string. Writing an empty string is
  // ignored, only the first character of a longer one is kept, and it is stored only when it is
  // not a backslash.
  b.Str("PathSeparator", [](const T* t) { return String(t->PathSeparator()); },
        [](T* t, const String& v) {
          if (!v.isEmpty()) t->SetPathSeparator(v.at(0));
        })
      .Stored([](const T* t) { return t->PathSeparator() != u'\\'; });
  // Last: the items' cells follow the columns read before them.
  b.Obj("Items", TVuXTreeItems::StaticClassInfo(), &T::Items, &T::SetItems);
}

VU_IMPLEMENT_CLASS(TVuXTree, TCustomVuXTree, b) {
  using T = TVuXTree;
  // The derived tree adds Header as read-only: it has no setter.
  b.Obj("Header", TVuXTreeHeader::StaticClassInfo(), &T::Header, nullptr);
}
