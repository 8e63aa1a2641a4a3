// The tree's published properties: their initial values, what their setters
// ask of the view, the values they clamp or refuse, and a stored form that
// carries every one of them back.

#include "cells/VuXCellStyle.h"
#include "header/VuXHeader.h"
#include "platform/core/ComponentStreaming.h"
#include "platform/core/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "tree/VuXTree.h"

#include <gtest/gtest.h>

namespace {

// Reads a published property as text, the same form the tables below hold. This lets one value be
// compared after setting it, after reading it back and after a stream round trip.
String Prop(TObject* Tree, const char* Name) { return GetPropText(Tree, QString::fromLatin1(Name)); }

// Initial values as the published properties show them.
const std::pair<const char*, const char*> kInitialValues[] = {
    {"ShowColumns", "False"}, {"MainTreeColumn", "0"}, {"DefaultSectionWidth", "120"},
    {"HeaderRowCount", "1"}, {"LockHeaderHeight", "False"}, {"HeaderColor", "clBtnFace"},
    {"HeaderUseTreeFont", "True"}, {"HeaderHotTrack", "True"}, {"HeaderFlat", "False"},
    {"HeaderWrapCaptions", "False"}, {"HeaderInvertSortArrows", "False"},
    {"HeaderFilterColor", "clBtnText"}, {"HeaderActiveFilterColor", "clBlack"},
    {"DraggableSections", "False"}, {"MoveColumnOnDrag", "False"},
    {"StickyHeaderSections", "False"}, {"AutoResizeColumns", "True"}, {"FixedColNum", "1"},
    {"FixedTopRowNum", "0"}, {"FixedBottomRowNum", "0"}, {"GutterWidth", "15"},
    {"GutterText", ""}, {"ShowButtons", "True"}, {"ShowRootButtons", "True"},
    {"ShowLeafButton", "False"}, {"ShowLines", "True"}, {"ShowRoot", "False"},
    {"LinesStyle", "psDot"}, {"LinesColor", "clBtnFace"}, {"ItemIndent", "18"},
    {"PlusPosition", "vaMiddle"}, {"CustomPlusMinus", "False"},
    {"PlusMinusTransparent", "False"}, {"ShowCheckBoxes", "False"}, {"CheckBoxFlat", "False"},
    {"CustomCheckboxes", "False"}, {"ShowImages", "True"}, {"ShowEmptyImages", "False"},
    {"ShowEmptyImages2", "False"}, {"ChangeStateImage", "False"}, {"MainTextType", "sftText"},
    {"AutoLineHeight", "True"}, {"AutoLineVisibleOnly", "False"},
    {"AdjustMultilineHeight", "True"}, {"HorizontalLines", "False"}, {"VerticalLines", "False"},
    {"VerticalLinesLong", "True"}, {"HorzDivLinesColor", "clBtnFace"},
    {"VertDivLinesColor", "clBtnFace"}, {"BarStyle", "False"}, {"BarStyleNotRaise", "False"},
    {"BarStyleVerticalLines", "False"}, {"StripedItems", "False"},
    {"StripedOddColor", "clBtnShadow"}, {"StripedEvenColor", "clBtnHighlight"},
    {"RightAlignedText", "False"}, {"RightAlignedView", "False"}, {"ForceAlign", "False"},
    {"OwnerDrawByColumn", "True"}, {"OwnerDrawMask", "~~@~~"},
    {"BackGroundColor", "clWindow"}, {"TextColor", "clWindowText"},
    {"BackgroundType", "bgtColorFill"}, {"GradientStartColor", "clBlack"},
    {"GradientEndColor", "clBlack"}, {"GradientSteps", "64"},
    {"FocusedSelectColor", "clHighlight"}, {"FocusedSelectTextColor", "clHighlightText"},
    {"HideSelectColor", "clBtnFace"}, {"HideSelectTextColor", "clBtnShadow"},
    {"HideSelection", "False"}, {"HighlightAlphaLevel", "255"},
    {"UseThemeForSelection", "False"}, {"HotTrack", "True"}, {"RowHotTrack", "False"},
    {"TrackColor", "clHighlight"}, {"UnderlineTracked", "True"}, {"SortColumnColor", "clNone"},
    {"LinkColor", "clBlue"}, {"LinkStyle", "[fsUnderline]"}, {"LinkCursor", "crHandPoint"},
    {"MultiSelect", "True"}, {"MultiSelectLevel", "-1"}, {"SelectionMode", "smUsual"},
    {"RowSelect", "True"}, {"FullRowSelect", "True"}, {"SelectColumn", "-1"},
    {"AlwaysKeepSelection", "True"}, {"AlwaysKeepFocus", "False"},
    {"KeepSelectionWithinLevel", "False"}, {"DeselectChildrenOnCollapse", "False"},
    {"RightClickSelect", "True"}, {"MouseFrameSelect", "True"}, {"MouseFrameVisible", "True"},
    {"DrawFocusRect", "True"}, {"HideFocusRect", "False"}, {"ChangeDelay", "500"},
    {"AutoExpand", "False"}, {"AutoCollapse", "False"}, {"MoveFocusOnCollapse", "False"},
    {"RowCheck", "False"}, {"IgnoreEnabled", "False"}, {"DoInplaceEdit", "True"},
    {"DblClickMode", "dcmExpand"}, {"QuickEditMode", "False"}, {"ExplorerEditMode", "False"},
    {"InplaceEditorDelay", "500"}, {"SortMode", "smNone"}, {"SortSection", "0"},
    {"SortType", "stText"}, {"SortDir", "sdAscend"}, {"SortUseCase", "True"},
    {"FilteredVisibility", "False"}, {"IncrementalSearch", "False"},
    {"IncrementalSearchScope", "issWholeTree"}, {"IncrementalSearchColumn", "iscMainText"},
    {"IncrementalSearchTimeout", "500"}, {"IncrementalSearchSelectItem", "False"},
    {"AutoLookup", "False"}, {"VirtualityLevel", "vlNone"}, {"HintType", "shtHintOrText"},
    {"LineHintMode", "shmLong"}, {"LineHintType", "lhtSmart"}, {"LineHintColor", "clWindow"},
    {"LineHintTimeout", "3000"}, {"HideHintOnTimer", "False"}, {"HideHintOnMove", "True"},
    {"UseSystemHintColors", "False"}, {"UseCustomScrollBars", "True"},
    {"HideHorzScrollBar", "False"}, {"HideVertScrollBar", "False"},
    {"ForcedScrollBars", "ssNone"}, {"ScrollbarOpposite", "False"},
    {"HorzScrollTracking", "False"}, {"VertScrollTracking", "False"},
    {"HorzArrowsScroll", "False"}, {"FlatFocusedScrollbars", "True"}, {"DragAllowed", "False"},
    {"DragType", "dtVCL"}, {"DragImageMode", "dimNever"}, {"DragExpandDelay", "500"},
    {"ExpandOnDragOver", "False"}, {"DragScrollInterval", "100"},
    {"DragTrgDrawMode", "SelColorRect"}, {"DragRectAcceptColor", "clGreen"},
    {"DragRectDenyColor", "clRed"}, {"BorderSides", "[ebsLeft,ebsRight,ebsTop,ebsBottom]"},
    {"Flat", "False"}, {"ActiveBorderType", "fbtSunken"},
    {"InactiveBorderType", "fbtSunkenOuter"}, {"LineBorderActiveColor", "clBlack"},
    {"LineBorderInactiveColor", "clBlack"}, {"BorderColorDkShadow", "cl3DDkShadow"},
    {"BorderColorFace", "clBtnFace"}, {"BorderColorHighlight", "clBtnHighlight"},
    {"BorderColorShadow", "clBtnShadow"}, {"BorderColorWindow", "clBtnFace"},
    {"BevelKind", "bkNone"}, {"DoubleBuffered", "True"}, {"DoubleBufferedOnResize", "True"},
    {"StoragePath", "\\Tree"}, {"PathSeparator", "\\"},
};

// Each table entry is compared by name. Streaming the name into the failure message shows which
// property's initial text differs.
TEST(TreeProperties, EveryPropertyStartsAtItsInitialValue) {
  TVuXTree tree(nullptr);
  for (auto [name, initial] : kInitialValues)
    EXPECT_EQ(Prop(&tree, name), QString::fromLatin1(initial)) << name;
  EXPECT_EQ(tree.LineHeight(), tree.DefaultLineHeight());
  EXPECT_EQ(tree.HeaderSections()->Count(), 0) << "only the hidden gutter section";
}

// What a setter asks for, observed inside an outer lock before it is served.
struct TRequests {
  // Each field stands for one request: Updated is the tree's own flag, Range is vrRangeUpdate,
  // Rows is vrClearVis, RepaintAll is vrClearAll and Count is vrVisUpdated.
  bool Updated, Range, Rows, RepaintAll, Count;
};

TEST(TreeProperties, SettersAskForWhatTheirValuesAffect) {
  // Expected lists the five requests in TRequests order; for example, ItemIndent 30 expects an
  // update and a full repaint only. LinesColor asks for a repaint because ShowLines starts True,
  // while HorzDivLinesColor asks for nothing because HorizontalLines starts False.
  struct TCase {
    const char* Name;
    const char* Value;
    TRequests Expected;
  } cases[] = {
      {"ShowButtons", "False", {true, true, false, false, false}},
      {"ItemIndent", "30", {true, false, false, true, false}},
      {"BackGroundColor", "clRed", {true, false, true, true, true}},
      {"HideVertScrollBar", "True", {true, false, true, true, true}},
      {"SortColumnColor", "clYellow", {true, false, false, true, false}},
      {"ChangeStateImage", "True", {true, true, false, false, false}},
      // Conditional: lines colour counts only while lines are shown.
      {"LinesColor", "clRed", {true, false, false, true, false}},
      {"HorzDivLinesColor", "clRed", {false, false, false, false, false}},
      // Stored only.
      {"SortType", "stNumber", {false, false, false, false, false}},
      {"LineHintTimeout", "100", {false, false, false, false, false}},
  };
  // A fresh tree per case keeps one setter's requests or values from leaking into the next case.
  for (const TCase& c : cases) {
    TVuXTree tree(nullptr);
    TVuXTreeView* view = tree.View();
    // Holding the lock keeps requests pending instead of serving them at once, so they can still
    // be read after the setter returns.
    TVuXTreeLock outer(&tree);
    // Marks all four requests as served first, so any that read as pending below were raised by
    // the setter alone.
    view->Served(vrRangeUpdate | vrClearVis | vrClearAll | vrVisUpdated);
    // Precondition: the tree reports no update before the setter runs, so a true Updated below
    // comes from the setter.
    ASSERT_FALSE(tree.Updated());
    SetPropText(&tree, QString::fromLatin1(c.Name), QString::fromLatin1(c.Value));
    // The value must take before its requests are judged; a refused value would make the request
    // checks meaningless.
    EXPECT_EQ(Prop(&tree, c.Name), QString::fromLatin1(c.Value)) << c.Name;
    const TRequests got{tree.Updated(), view->Requested(vrRangeUpdate), view->Requested(vrClearVis),
                        view->Requested(vrClearAll), view->Requested(vrVisUpdated)};
    EXPECT_EQ(got.Updated, c.Expected.Updated) << c.Name;
    EXPECT_EQ(got.Range, c.Expected.Range) << c.Name;
    EXPECT_EQ(got.Rows, c.Expected.Rows) << c.Name;
    EXPECT_EQ(got.RepaintAll, c.Expected.RepaintAll) << c.Name;
    EXPECT_EQ(got.Count, c.Expected.Count) << c.Name;
  }
}

// Expected holds the text read back after setting Value. GradientSteps 0 and -5 both read 64, the
// initial value. HighlightAlphaLevel 256 and -1 read 255 while 0 is kept. MainTreeColumn 5 reads 0
// on a tree with no sections added.
TEST(TreeProperties, OutOfRangeValuesAreClampedOrRefused) {
  struct TCase {
    const char* Name;
    const char* Value;
    const char* Expected;
  } cases[] = {
      {"GradientSteps", "0", "64"},        {"GradientSteps", "-5", "64"},
      {"HighlightAlphaLevel", "256", "255"}, {"HighlightAlphaLevel", "-1", "255"},
      {"HighlightAlphaLevel", "0", "0"},   {"FixedTopRowNum", "-3", "0"},
      {"FixedBottomRowNum", "-3", "0"},    {"GutterWidth", "-4", "0"},
      {"MainTreeColumn", "-1", "0"},       {"MainTreeColumn", "5", "0"},
      {"HeaderRowCount", "0", "1"},
  };
  // Each case runs on its own tree, so an earlier case's value cannot pass for the initial one.
  for (const TCase& c : cases) {
    TVuXTree tree(nullptr);
    SetPropText(&tree, QString::fromLatin1(c.Name), QString::fromLatin1(c.Value));
    // On failure both the property name and the value tried are shown.
    EXPECT_EQ(Prop(&tree, c.Name), QString::fromLatin1(c.Expected)) << c.Name << " := " << c.Value;
  }

  // A line height needs a positive value; 0 asks for the default.
  TVuXTree tree(nullptr);
  // An automatic line height would ignore SetLineHeight, so it is switched off first.
  tree.SetAutoLineHeight(false);
  tree.SetLineHeight(30);
  // A negative height is refused and the earlier 30 stays.
  tree.SetLineHeight(-2);
  EXPECT_EQ(tree.LineHeight(), 30);
  // Unlike -2, zero is not refused; it resets the height to the default.
  tree.SetLineHeight(0);
  EXPECT_EQ(tree.LineHeight(), tree.DefaultLineHeight());
  tree.SetAutoLineHeight(true);
  tree.SetLineHeight(40);
  EXPECT_EQ(tree.LineHeight(), tree.DefaultLineHeight()) << "ignored while automatic";

  // A main column within the sections is taken.
  tree.HeaderSections()->AddSection();
  // With two sections added, column 1 lies within the sections, unlike the 5 refused above on a
  // tree with none.
  tree.HeaderSections()->AddSection();
  tree.SetMainTreeColumn(1);
  EXPECT_EQ(tree.MainTreeColumn(), 1);
  // Fixed columns count the gutter and stay within the sections.
  tree.SetFixedColNum(9);
  // Nine is cut to three: the two added sections plus the gutter.
  EXPECT_EQ(tree.FixedColNum(), 3);
  // A negative count stops at 0.
  tree.SetFixedColNum(-1);
  EXPECT_EQ(tree.FixedColNum(), 0);
}

// Some setters change other settings as a side effect; each block checks one such link and what
// the reverse change leaves alone.
TEST(TreeProperties, SettersThatChangeOtherSettings) {
  TVuXTree tree(nullptr);
  // Turning RowSelect off also clears FullRowSelect. Turning it on again leaves FullRowSelect as
  // it is, as the next checks show for both values.
  tree.SetRowSelect(false);
  EXPECT_FALSE(tree.FullRowSelect());
  tree.SetFullRowSelect(true);
  tree.SetRowSelect(true);
  EXPECT_TRUE(tree.FullRowSelect()) << "switching back leaves FullRowSelect alone";
  tree.SetFullRowSelect(false);
  tree.SetRowSelect(true);
  EXPECT_FALSE(tree.FullRowSelect());

  // Bar style puts its own background, text and lines colours in place.
  tree.SetBarStyle(true);
  EXPECT_EQ(tree.BackGroundColor(), clBtnFace);
  EXPECT_EQ(tree.TextColor(), clBtnText);
  EXPECT_EQ(tree.LinesColor(), clBtnShadow);
  // A colour set while bar style is on stays after bar style is switched off.
  tree.SetBackGroundColor(clWhite);
  tree.SetBarStyle(false);
  EXPECT_EQ(tree.BackGroundColor(), clWhite) << "switching off changes no colour";

  // The text colour reaches the tree's style and font.
  tree.SetTextColor(clNavy);
  EXPECT_EQ(tree.Style()->TextColor(), clNavy);
  EXPECT_EQ(tree.Font()->Color(), clNavy);

  // A custom glyph strip decides the check box size: six frames side by side.
  TBitmap glyph(90, 15);
  tree.SetCustomCheckboxes(true);
  tree.SetCheckBoxGlyph(&glyph);
  // With custom check boxes and a 90 by 15 strip of six frames, each frame is 90 / 6 = 15 pixels,
  // so the requested 40 reads back as 15.
  tree.SetCheckBoxSize(40);
  EXPECT_EQ(tree.CheckBoxSize(), 15);
}

// Picture kinds need a non-empty picture; gradients and colour fill do not.
TEST(TreeProperties, BackgroundKindsAndTheirPicture) {
  TVuXTree tree(nullptr);
  tree.SetBackgroundType(bgtHorzGradient);
  EXPECT_EQ(tree.BackgroundType(), bgtHorzGradient) << "a gradient needs no picture";
  tree.SetBackgroundType(bgtTileBitmap);
  EXPECT_EQ(tree.BackgroundType(), bgtColorFill) << "a picture kind without a picture";
  TBitmap picture(8, 8);
  tree.SetBackground(&picture);
  tree.SetBackgroundType(bgtTileBitmap);
  EXPECT_EQ(tree.BackgroundType(), bgtTileBitmap);
  TBitmap empty;
  // An empty bitmap counts as no picture, so the tiled kind falls back to a colour fill.
  tree.SetBackground(&empty);
  EXPECT_EQ(tree.BackgroundType(), bgtColorFill) << "an emptied picture cannot be tiled";
  // A gradient kind does not depend on the picture, so setting the picture and then emptying it
  // leaves the kind unchanged.
  tree.SetBackgroundType(bgtVertGradient);
  tree.SetBackground(&picture);
  tree.SetBackground(&empty);
  EXPECT_EQ(tree.BackgroundType(), bgtVertGradient) << "emptying keeps a gradient";
}

TEST(TreeProperties, TheHeaderShowsTheTreeFontOrItsOwn) {
  TVuXTree tree(nullptr);
  tree.Font()->SetName(QStringLiteral("DejaVu Sans"));
  tree.Font()->SetSize(11);
  TFont own;
  own.SetName(QStringLiteral("DejaVu Serif"));
  own.SetSize(7);
  // HeaderUseTreeFont starts True, so the own font is stored and read back by HeaderFont, but the
  // header still shows the tree's font.
  tree.SetHeaderFont(&own);
  EXPECT_EQ(tree.Header()->Font()->Size(), 11) << "the header keeps showing the tree's font";
  EXPECT_EQ(tree.HeaderFont()->Size(), 7);
  // Switching it off puts the stored font, name and size, into the header.
  tree.SetHeaderUseTreeFont(false);
  EXPECT_EQ(tree.Header()->Font()->Size(), 7);
  EXPECT_EQ(tree.Header()->Font()->Name(), QStringLiteral("DejaVu Serif"));
  tree.Font()->SetSize(13);
  EXPECT_EQ(tree.Header()->Font()->Size(), 7) << "tree font changes do not reach it now";
  // Switching back on shows the tree font as it is now, 13, not as it was when the own font was
  // set.
  tree.SetHeaderUseTreeFont(true);
  EXPECT_EQ(tree.Header()->Font()->Size(), 13);
}

TEST(TreeProperties, DefaultLineHeightTakesTheTallerGlyph) {
  TVuXTree tree(nullptr);
  tree.SetShowCheckBoxes(true);
  tree.SetCustomCheckboxes(true);
  // Both strips are six frames wide. The box strip is 20 high and the radio strip 44, and the
  // default line height follows the taller one, 44.
  TBitmap boxes(6 * 20, 20), radios(6 * 20, 44);
  tree.SetCheckBoxGlyph(&boxes);
  tree.SetRadioButtonGlyph(&radios);
  EXPECT_EQ(tree.DefaultLineHeight(), 44);
}

// Each property in the table is set away from its initial value and checked right after setting.
// The tree is then written to a stream and read into a fresh tree, where every value must come
// back unchanged.
TEST(TreeProperties, AStoredFormCarriesEveryChangedPropertyBack) {
  // Every property set away from its initial value; then written and read.
  const std::pair<const char*, const char*> changed[] = {
      // First: bar style sets colours that are given values of their own below.
      {"BarStyle", "True"}, {"ShowColumns", "True"}, {"MainTreeColumn", "1"}, {"DefaultSectionWidth", "90"},
      {"LockHeaderHeight", "True"}, {"HeaderColor", "clYellow"},
      {"HeaderHotTrack", "False"}, {"HeaderFlat", "True"}, {"HeaderWrapCaptions", "True"},
      {"HeaderInvertSortArrows", "True"}, {"HeaderFilterColor", "clRed"},
      {"HeaderActiveFilterColor", "clBlue"}, {"DraggableSections", "True"},
      {"MoveColumnOnDrag", "True"},
      {"AutoResizeColumns", "False"}, {"FixedColNum", "2"}, {"GutterWidth", "22"},
      {"GutterText", "#"}, {"ShowButtons", "False"}, {"ShowRootButtons", "False"},
      {"ShowLeafButton", "True"}, {"ShowLines", "False"}, {"ShowRoot", "True"},
      {"LinesStyle", "psSolid"}, {"LinesColor", "clGray"}, {"ItemIndent", "21"},
      {"PlusPosition", "vaTop"}, {"PlusMinusTransparent", "True"},
      {"ShowCheckBoxes", "True"}, {"CheckBoxFlat", "True"}, {"CheckBoxSize", "13"},
      {"ShowImages", "False"}, {"ShowEmptyImages", "True"}, {"ShowEmptyImages2", "True"},
      {"ChangeStateImage", "True"}, {"MainTextType", "sftNumber"},
      {"AutoLineHeight", "False"}, {"LineHeight", "27"}, {"AutoLineVisibleOnly", "True"},
      {"AdjustMultilineHeight", "False"}, {"HorizontalLines", "True"},
      {"VerticalLines", "True"}, {"VerticalLinesLong", "False"},
      {"HorzDivLinesColor", "clRed"}, {"VertDivLinesColor", "clGreen"},
      {"BarStyleNotRaise", "True"}, {"BarStyleVerticalLines", "True"},
      {"StripedItems", "True"}, {"StripedOddColor", "clAqua"}, {"StripedEvenColor", "clLime"},
      {"RightAlignedView", "True"}, {"ForceAlign", "True"}, {"OwnerDrawByColumn", "False"},
      {"OwnerDrawMask", "**"}, {"BackGroundColor", "clInfoBk"}, {"TextColor", "clMaroon"},
      {"BackgroundType", "bgtVertGradient"}, {"GradientStartColor", "clSilver"},
      {"GradientEndColor", "clWhite"}, {"GradientSteps", "12"},
      {"FocusedSelectColor", "clNavy"}, {"FocusedSelectTextColor", "clYellow"},
      {"HideSelectColor", "clGray"}, {"HideSelectTextColor", "clBlack"},
      {"HideSelection", "True"}, {"HighlightAlphaLevel", "128"},
      {"UseThemeForSelection", "True"}, {"HotTrack", "False"}, {"RowHotTrack", "True"},
      {"TrackColor", "clPurple"}, {"UnderlineTracked", "False"},
      {"SortColumnColor", "clCream"}, {"LinkColor", "clRed"}, {"LinkStyle", "[fsBold]"},
      {"LinkCursor", "crCross"}, {"MultiSelect", "False"}, {"MultiSelectLevel", "2"},
      {"SelectionMode", "smSimple"}, {"FullRowSelect", "False"}, {"SelectColumn", "1"},
      {"AlwaysKeepSelection", "False"}, {"AlwaysKeepFocus", "True"},
      {"KeepSelectionWithinLevel", "True"}, {"DeselectChildrenOnCollapse", "True"},
      {"RightClickSelect", "False"}, {"MouseFrameSelect", "False"},
      {"MouseFrameVisible", "False"}, {"DrawFocusRect", "False"}, {"HideFocusRect", "True"},
      {"ChangeDelay", "50"}, {"AutoExpand", "True"}, {"AutoCollapse", "True"},
      {"MoveFocusOnCollapse", "True"}, {"RowCheck", "True"}, {"IgnoreEnabled", "True"},
      {"DoInplaceEdit", "False"}, {"DblClickMode", "dcmEdit"}, {"QuickEditMode", "True"},
      {"ExplorerEditMode", "True"}, {"InplaceEditorDelay", "99"}, {"SortMode", "smClick"},
      {"SortSection", "1"}, {"SortType", "stDate"}, {"SortDir", "sdDescend"},
      {"SortUseCase", "False"}, {"FilteredVisibility", "True"}, {"IncrementalSearch", "True"},
      {"IncrementalSearchScope", "issWithinParent"},
      {"IncrementalSearchColumn", "iscSortColumn"}, {"IncrementalSearchTimeout", "900"},
      {"IncrementalSearchSelectItem", "True"}, {"AutoLookup", "True"},
      {"VirtualityLevel", "vlTextAndStyles"}, {"HintType", "shtHintOnly"},
      {"LineHintMode", "shmAll"}, {"LineHintType", "lhtCellTextOnly"},
      {"LineHintColor", "clInfoBk"}, {"LineHintTimeout", "10"}, {"HideHintOnTimer", "True"},
      {"HideHintOnMove", "False"}, {"UseSystemHintColors", "True"},
      {"UseCustomScrollBars", "False"}, {"HideHorzScrollBar", "True"},
      {"HideVertScrollBar", "True"}, {"ForcedScrollBars", "ssBoth"},
      {"ScrollbarOpposite", "True"}, {"HorzScrollTracking", "True"},
      {"VertScrollTracking", "True"}, {"HorzArrowsScroll", "True"},
      {"FlatFocusedScrollbars", "False"}, {"DragAllowed", "True"}, {"DragType", "dtBoth"},
      {"DragImageMode", "dimAll"}, {"DragExpandDelay", "10"}, {"ExpandOnDragOver", "True"},
      {"DragScrollInterval", "7"}, {"DragTrgDrawMode", "ColorRect"},
      {"DragRectAcceptColor", "clLime"}, {"DragRectDenyColor", "clFuchsia"},
      {"BorderSides", "[ebsLeft,ebsTop]"}, {"Flat", "True"}, {"ActiveBorderType", "fbtLine"},
      {"InactiveBorderType", "fbtEtched"}, {"LineBorderActiveColor", "clRed"},
      {"LineBorderInactiveColor", "clGray"}, {"BorderColorDkShadow", "clBlue"},
      {"BorderColorFace", "clYellow"}, {"BorderColorHighlight", "clWhite"},
      {"BorderColorShadow", "clGray"}, {"BorderColorWindow", "clAqua"},
      {"BevelKind", "bkFlat"}, {"DoubleBuffered", "False"},
      {"DoubleBufferedOnResize", "False"}, {"StoragePath", "\\Other"}, {"PathSeparator", "/"},
      {"RightAlignedText", "True"},
      // Last: sticky sections share out the header's width, which is 0 here.
      {"StickyHeaderSections", "True"},
  };
  TVuXTree tree(nullptr);
  // Two sections make the table's column values valid: MainTreeColumn 1, SortSection 1,
  // SelectColumn 1, and FixedColNum 2, which still fits with the gutter.
  tree.HeaderSections()->AddSection();
  tree.HeaderSections()->AddSection();
  // Header row count and height are set here rather than through the table, and are checked on
  // their own after reading.
  tree.SetHeaderRowCount(2);
  tree.SetHeaderHeight(40);
  // ASSERT ends the test at the first property that does not take its value, because the round
  // trip below compares against the same table.
  for (auto [name, value] : changed) {
    SetPropText(&tree, QString::fromLatin1(name), QString::fromLatin1(value));
    ASSERT_EQ(Prop(&tree, name), QString::fromLatin1(value)) << "setting " << name;
  }
  TMemoryStream stored;
  WriteComponentToStream(stored, &tree);
  TVuXTree copy(nullptr);
  stored.SetPosition(0);
  // The stream is read into a fresh tree, so only what the stream carries can move values away
  // from their initial ones.
  ReadComponentFromStream(stored, &copy);
  for (auto [name, value] : changed)
    EXPECT_EQ(Prop(&copy, name), QString::fromLatin1(value)) << name;
  EXPECT_EQ(copy.HeaderRowCount(), 2);
  EXPECT_EQ(copy.HeaderHeight(), 40) << "the height is spread over the rows once loaded";
  // The two added sections are stored and created again on reading.
  EXPECT_EQ(copy.HeaderSections()->Count(), 2);
}

}  // namespace
