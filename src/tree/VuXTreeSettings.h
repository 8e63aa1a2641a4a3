#pragma once
// The tree's plain settings. Each row of VU_XTREE_SETTINGS gives one setting
// everything it needs at once: its field, its reader, a setter that does
// nothing for an unchanged value and otherwise makes the requests the value
// calls for, and its published property. Settings with rules of their own
// (clamps, refusals, side effects on other settings) are written by hand in
// the tree's files and are not in this table.
//
// Columns: type, name, initial value, published type, effects, the setting
// that must be on for the effects to be asked for (nullptr: always), and the
// setting that must be on for the value to be stored with a form (nullptr:
// stored when it differs from the initial value).

#include "cells/CellTypes.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/Cursors.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/PenBrush.h"
#include "tree/TreeTypes.h"

// What a changed setting asks for. The letters name the classic effects:
// under the lock (L) the tree marks itself updated and sets the view's
// requests; the rest act at once.
enum TSettingEffect : unsigned {
  seStoreOnly = 0,
  seLock = 1u << 0,          // L: change under the update lock, FUpdated set
  seRange = 1u << 1,         // R: scroll ranges are recomputed
  seRows = 1u << 2,          // V: the rows on screen are rebuilt
  seRepaintAll = 1u << 3,    // A: the whole view repaints
  seCount = 1u << 4,         // C: the displayable rows are recounted
  seHExtent = 1u << 5,       // H: without columns the horizontal extent is re-measured
  seLineHeight = 1u << 6,    // T: an automatic line height is computed again
  seRepaint = 1u << 7,       // P: repaint without the lock
  seRecreate = 1u << 8,      // W: the window is made again
  seArrange = 1u << 9,       // header, view and scroll bars are placed again
  seBackground = 1u << 10,   // a gradient background is drawn again (not while locked)
  seFocusRepaint = 1u << 11, // the view repaints while it has the focus
  seBlurRepaint = 1u << 12,  // the view repaints while unfocused with the selection shown
  seTrackRedraw = 1u << 13,  // the hot-tracked item redraws
  seFocusedRedraw = 1u << 14,  // the focused item redraws
  seDropRedraw = 1u << 15,   // the drop target mark redraws
  seBorder = 1u << 16,       // the tree's border redraws
  seRepaintUnlocked = 1u << 17,  // repaint unless the lock is held
};

const class TTypeInfo* TypeInfoOf_TSortModes();
const TTypeInfo* TypeInfoOf_TSortTypes();
const TTypeInfo* TypeInfoOf_TSortDirs();
const TTypeInfo* TypeInfoOf_TSTSelModes();
const TTypeInfo* TypeInfoOf_TVuDblClickMode();
const TTypeInfo* TypeInfoOf_TVuHintType();
const TTypeInfo* TypeInfoOf_THintModes();
const TTypeInfo* TypeInfoOf_TLineHintType();
const TTypeInfo* TypeInfoOf_TVuDragType();
const TTypeInfo* TypeInfoOf_TDragImgMode();
const TTypeInfo* TypeInfoOf_TDragTargetDraw();
const TTypeInfo* TypeInfoOf_TVuIncSearchScope();
const TTypeInfo* TypeInfoOf_TVuIncSearchColumn();
const TTypeInfo* TypeInfoOf_TVirtualityLevel();
const TTypeInfo* TypeInfoOf_TVuFlatBorderType();
const TTypeInfo* TypeInfoOf_TPyxVerticalAlign();
const TTypeInfo* TypeInfoOf_TPyxBackgroundType();
const TTypeInfo* TypeInfoOf_TScrollStyle();
const TTypeInfo* TypeInfoOf_TBevelKind();
const TTypeInfo* TypeInfoOf_TVuFieldType();
const TTypeInfo* TypeInfoOf_TPyxBorderSides();


// clang-format off
#define VU_XTREE_SETTINGS(X)                                                                      \
  /* Tree lines, buttons, check boxes and images */                                               \
  X(bool, ShowButtons, true, TypeInfoBoolean(), seLock | seHExtent | seRange, nullptr, nullptr)   \
  X(bool, ShowRootButtons, true, TypeInfoBoolean(), seLock | seHExtent | seRange, nullptr, nullptr) \
  X(bool, ShowLeafButton, false, TypeInfoBoolean(), seLock | seHExtent | seRange, nullptr, nullptr) \
  X(bool, ShowLines, true, TypeInfoBoolean(), seLock | seHExtent | seRange, nullptr, nullptr)     \
  X(bool, ShowRoot, false, TypeInfoBoolean(), seLock | seHExtent | seRange, nullptr, nullptr)      \
  X(TPenStyle, LinesStyle, psDot, TypeInfoTPenStyle(), seLock | seRepaintAll, &T::ShowLines, nullptr) \
  X(TColor, LinesColor, clBtnFace, TypeInfoTColor(), seLock | seRepaintAll, &T::ShowLines, nullptr) \
  X(int, ItemIndent, 18, TypeInfoInteger(), seLock | seRepaintAll, nullptr, nullptr)              \
  X(bool, PlusMinusTransparent, false, TypeInfoBoolean(), seLock | seRange, &T::ShowButtons, nullptr) \
  X(bool, ShowCheckBoxes, false, TypeInfoBoolean(), seLock | seHExtent | seRepaintAll, nullptr, nullptr) \
  X(bool, CheckBoxFlat, false, TypeInfoBoolean(), seLock | seRepaintAll, &T::ShowCheckBoxes, nullptr) \
  X(bool, ShowImages, true, TypeInfoBoolean(), seLock | seHExtent | seLineHeight | seRange, nullptr, nullptr) \
  X(bool, ShowEmptyImages, false, TypeInfoBoolean(), seLock | seHExtent | seRange, &T::ShowsImageList, nullptr) \
  X(bool, ShowEmptyImages2, false, TypeInfoBoolean(), seLock | seHExtent | seRange, &T::ShowsImageList, nullptr) \
  X(bool, ChangeStateImage, false, TypeInfoBoolean(), seLock | seRange, nullptr, nullptr)         \
  X(TVuFieldType, MainTextType, sftText, TypeInfoOf_TVuFieldType(), seStoreOnly, nullptr, nullptr) \
  /* Rows, lines between rows */                                                                  \
  X(bool, VerticalLinesLong, true, TypeInfoBoolean(), seRepaint, &T::VerticalLines, nullptr)      \
  X(TColor, HorzDivLinesColor, clBtnFace, TypeInfoTColor(), seLock | seRepaintAll, &T::HorizontalLines, nullptr) \
  X(TColor, VertDivLinesColor, clBtnFace, TypeInfoTColor(), seLock | seRepaintAll, &T::VerticalLines, nullptr) \
  X(bool, BarStyleNotRaise, false, TypeInfoBoolean(), seRepaintUnlocked, nullptr, nullptr)         \
  X(bool, BarStyleVerticalLines, false, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)          \
  X(bool, StripedItems, false, TypeInfoBoolean(), seRepaint, nullptr, nullptr)                     \
  X(TColor, StripedOddColor, clBtnShadow, TypeInfoTColor(), seRepaint, &T::StripedItems, &T::StripedItems) \
  X(TColor, StripedEvenColor, clBtnHighlight, TypeInfoTColor(), seRepaint, &T::StripedItems, &T::StripedItems) \
  X(bool, ForceAlign, false, TypeInfoBoolean(), seRepaint, nullptr, nullptr)                       \
  X(bool, OwnerDrawByColumn, true, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)               \
  X(String, OwnerDrawMask, QStringLiteral("~~@~~"), TypeInfoString(), seStoreOnly, nullptr, nullptr) \
  /* Colours, background, highlight */                                                            \
  X(TColor, BackGroundColor, clWindow, TypeInfoTColor(), seLock | seCount | seRows | seRepaintAll, nullptr, nullptr) \
  X(TColor, GradientStartColor, clBlack, TypeInfoTColor(), seBackground, nullptr, nullptr)         \
  X(TColor, GradientEndColor, clBlack, TypeInfoTColor(), seBackground, nullptr, nullptr)           \
  X(TColor, FocusedSelectColor, clHighlight, TypeInfoTColor(), seFocusRepaint, nullptr, nullptr)   \
  X(TColor, FocusedSelectTextColor, clHighlightText, TypeInfoTColor(), seFocusRepaint, nullptr, nullptr) \
  X(TColor, HideSelectColor, clBtnFace, TypeInfoTColor(), seBlurRepaint, nullptr, nullptr)          \
  X(TColor, HideSelectTextColor, clBtnShadow, TypeInfoTColor(), seBlurRepaint, nullptr, nullptr)    \
  X(bool, HideSelection, false, TypeInfoBoolean(), seLock | seRange, &T::UnfocusedWithWindow, nullptr) \
  X(bool, UseThemeForSelection, false, TypeInfoBoolean(), seRepaint, nullptr, nullptr)            \
  X(bool, HotTrack, true, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)                        \
  X(bool, RowHotTrack, false, TypeInfoBoolean(), seTrackRedraw, nullptr, nullptr)                  \
  X(TColor, TrackColor, clHighlight, TypeInfoTColor(), seTrackRedraw, nullptr, nullptr)            \
  X(bool, UnderlineTracked, true, TypeInfoBoolean(), seTrackRedraw, nullptr, nullptr)              \
  X(TColor, SortColumnColor, clNone, TypeInfoTColor(), seLock | seRepaintAll, nullptr, nullptr)    \
  X(TCursor, LinkCursor, crHandPoint, TypeInfoOf_TCursor(), seStoreOnly, nullptr, nullptr)         \
  /* Selection, focus and editing */                                                              \
  X(TSTSelModes, SelectionMode, smUsual, TypeInfoOf_TSTSelModes(), seStoreOnly, nullptr, nullptr)  \
  X(bool, FullRowSelect, true, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)                   \
  X(bool, AlwaysKeepSelection, true, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)             \
  X(bool, AlwaysKeepFocus, false, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)                \
  X(bool, KeepSelectionWithinLevel, false, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)       \
  X(bool, DeselectChildrenOnCollapse, false, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)     \
  X(bool, RightClickSelect, true, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)                \
  X(bool, MouseFrameSelect, true, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)                \
  X(bool, MouseFrameVisible, true, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)               \
  X(bool, DrawFocusRect, true, TypeInfoBoolean(), seFocusedRedraw, nullptr, nullptr)               \
  X(bool, HideFocusRect, false, TypeInfoBoolean(), seLock | seRange, &T::UnfocusedWithWindow, nullptr) \
  X(int, ChangeDelay, 500, TypeInfoInteger(), seStoreOnly, nullptr, nullptr)                       \
  X(bool, AutoExpand, false, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)                     \
  X(bool, AutoCollapse, false, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)                   \
  X(bool, MoveFocusOnCollapse, false, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)            \
  X(bool, RowCheck, false, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)                       \
  X(bool, IgnoreEnabled, false, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)                  \
  X(TVuDblClickMode, DblClickMode, dcmExpand, TypeInfoOf_TVuDblClickMode(), seStoreOnly, nullptr, nullptr) \
  X(bool, QuickEditMode, false, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)                  \
  X(int, InplaceEditorDelay, 500, TypeInfoInteger(), seStoreOnly, nullptr, nullptr)                \
  /* Sorting, filtering, search */                                                                \
  X(TSortModes, SortMode, smNone, TypeInfoOf_TSortModes(), seStoreOnly, nullptr, nullptr)          \
  X(int, SortSection, 0, TypeInfoInteger(), seStoreOnly, nullptr, nullptr)                         \
  X(TSortTypes, SortType, stText, TypeInfoOf_TSortTypes(), seStoreOnly, nullptr, nullptr)          \
  X(TSortDirs, SortDir, sdAscend, TypeInfoOf_TSortDirs(), seStoreOnly, nullptr, nullptr)           \
  X(bool, SortUseCase, true, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)                     \
  X(bool, IncrementalSearch, false, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)              \
  X(TVuIncSearchScope, IncrementalSearchScope, issWholeTree, TypeInfoOf_TVuIncSearchScope(), seStoreOnly, nullptr, nullptr) \
  X(TVuIncSearchColumn, IncrementalSearchColumn, iscMainText, TypeInfoOf_TVuIncSearchColumn(), seStoreOnly, nullptr, nullptr) \
  X(int, IncrementalSearchTimeout, 500, TypeInfoInteger(), seStoreOnly, nullptr, nullptr)          \
  X(bool, IncrementalSearchSelectItem, false, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)    \
  X(bool, AutoLookup, false, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)                     \
  /* Hints */                                                                                     \
  X(TVuHintType, HintType, shtHintOrText, TypeInfoOf_TVuHintType(), seStoreOnly, nullptr, nullptr) \
  X(THintModes, LineHintMode, shmLong, TypeInfoOf_THintModes(), seStoreOnly, nullptr, nullptr)     \
  X(TLineHintType, LineHintType, lhtSmart, TypeInfoOf_TLineHintType(), seStoreOnly, nullptr, nullptr) \
  X(TColor, LineHintColor, clWindow, TypeInfoTColor(), seStoreOnly, nullptr, nullptr)              \
  X(int, LineHintTimeout, 3000, TypeInfoInteger(), seStoreOnly, nullptr, nullptr)                  \
  X(bool, HideHintOnTimer, false, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)                \
  X(bool, HideHintOnMove, true, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)                  \
  X(bool, UseSystemHintColors, false, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)            \
  /* Scrolling and drag and drop */                                                               \
  X(bool, UseCustomScrollBars, true, TypeInfoBoolean(), seRecreate, nullptr, nullptr)              \
  X(bool, HideHorzScrollBar, false, TypeInfoBoolean(), seLock | seCount | seRepaintAll | seRows | seArrange, nullptr, nullptr) \
  X(bool, HideVertScrollBar, false, TypeInfoBoolean(), seLock | seCount | seRepaintAll | seRows | seArrange, nullptr, nullptr) \
  X(bool, ScrollbarOpposite, false, TypeInfoBoolean(), seArrange, &T::UseCustomScrollBars, nullptr) \
  X(bool, HorzScrollTracking, false, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)             \
  X(bool, VertScrollTracking, false, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)             \
  X(bool, HorzArrowsScroll, false, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)               \
  X(bool, FlatFocusedScrollbars, true, TypeInfoBoolean(), seBorder, nullptr, nullptr)              \
  X(bool, DragAllowed, false, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)                    \
  X(TDragImgMode, DragImageMode, dimNever, TypeInfoOf_TDragImgMode(), seStoreOnly, nullptr, nullptr) \
  X(int, DragExpandDelay, 500, TypeInfoInteger(), seStoreOnly, nullptr, nullptr)                   \
  X(bool, ExpandOnDragOver, false, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)               \
  X(int, DragScrollInterval, 100, TypeInfoInteger(), seStoreOnly, nullptr, nullptr)                \
  X(TDragTargetDraw, DragTrgDrawMode, SelColorRect, TypeInfoOf_TDragTargetDraw(), seDropRedraw, nullptr, nullptr) \
  X(TColor, DragRectAcceptColor, clGreen, TypeInfoTColor(), seDropRedraw, &T::DropMarkInColor, nullptr) \
  X(TColor, DragRectDenyColor, clRed, TypeInfoTColor(), seDropRedraw, &T::DropMarkInColor, nullptr) \
  /* Frame and border */                                                                          \
  X(TPyxBorderSides, BorderSides, AllBorderSides, TypeInfoOf_TPyxBorderSides(), seRecreate, nullptr, nullptr) \
  X(TVuFlatBorderType, ActiveBorderType, fbtSunken, TypeInfoOf_TVuFlatBorderType(), seBorder, nullptr, nullptr) \
  X(TVuFlatBorderType, InactiveBorderType, fbtSunkenOuter, TypeInfoOf_TVuFlatBorderType(), seBorder, nullptr, nullptr) \
  X(TColor, LineBorderActiveColor, clBlack, TypeInfoTColor(), seBorder, &T::Flat, nullptr)          \
  X(TColor, LineBorderInactiveColor, clBlack, TypeInfoTColor(), seBorder, &T::Flat, nullptr)        \
  X(TColor, BorderColorDkShadow, cl3DDkShadow, TypeInfoTColor(), seBorder, &T::Flat, nullptr)       \
  X(TColor, BorderColorFace, clBtnFace, TypeInfoTColor(), seBorder, &T::Flat, nullptr)              \
  X(TColor, BorderColorHighlight, clBtnHighlight, TypeInfoTColor(), seBorder, &T::Flat, nullptr)    \
  X(TColor, BorderColorShadow, clBtnShadow, TypeInfoTColor(), seBorder, &T::Flat, nullptr)          \
  X(TColor, BorderColorWindow, clBtnFace, TypeInfoTColor(), seBorder, &T::Flat, nullptr)            \
  X(TBevelKind, BevelKind, bkNone, TypeInfoOf_TBevelKind(), seStoreOnly, nullptr, nullptr)         \
  X(bool, DoubleBufferedOnResize, true, TypeInfoBoolean(), seStoreOnly, nullptr, nullptr)          \
  X(String, StoragePath, QStringLiteral("\\Tree"), TypeInfoString(), seStoreOnly, nullptr, nullptr)
// clang-format on

// The fields behind the table, in one block.
#define VU_XTREE_SETTING_FIELD(Type, Name, Initial, Info, Effects, When, StoredWhen) \
  Type F##Name = Initial;
struct TVuXTreeSettingValues {
  using T = class TCustomVuXTree;
  VU_XTREE_SETTINGS(VU_XTREE_SETTING_FIELD)
};
#undef VU_XTREE_SETTING_FIELD

// Reader and setter declarations inside the tree's class body.
#define VU_XTREE_SETTING_ACCESSORS(Type, Name, Initial, Info, Effects, When, StoredWhen) \
  Type Name() const { return FSettings.F##Name; }                                         \
  void Set##Name(Type Value);
