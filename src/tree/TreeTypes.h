/*
 * Declares the vocabulary the tree's code shares: plain enumerations whose names TreeTypeInfo.cpp
 * lists in the same order, the tree's exception type with its messages, and the std::function
 * types of its item events.
 */
#pragma once
// Enumerations, event types and errors shared by the tree, its items and its view.

#include "controls/VuPackTypes.h"  // backgrounds and flat borders, shared with the pack's controls
#include "platform/core/Core.h"

#include <functional>

class TVuXTreeItem;
class TCustomVuXTree;

// EVuTreeError carries the messages below; SetTopItem, for one, throws it with
// SVuTreeItemNotSpecified when given a null item.
VU_DECLARE_EXCEPTION(EVuTreeError, Exception)

// Messages of EVuTreeError.
inline const String SVuTreeItemNotSpecified = QStringLiteral("VuTree item not specified");
inline const String SVuTreeIndexOutOfBounds = QStringLiteral("VuTree item index out of bounds.");
inline const String SVuTreeMoveIntoOwnBranch =
    QStringLiteral("Can't move or copy Item to one of its subitems.");

enum TNodeAttachMode { naAdd, naAddFirst, naAddChild, naAddChildFirst, naInsert };
// TVuSTIStates is a set, so an item can hold several of these states at once, such as bold and
// italic together.
enum TVuSTIState { stsCut, stsUnderlined, stsBold, stsItalic, stsExpanded, stsStrikeOut };
using TVuSTIStates = TSet<TVuSTIState>;
enum TVuCheckBoxType { ectCheckBox, ect3SCheckBox, ectRadioButton };
// TCheckBoxState is what OldValue and newValue carry in TVuXItemCheckStateChangingEvent; cbGrayed
// is the third state.
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
// TItemChangeMode tells OnItemChange and OnCellChange handlers what kind of change they are told
// about.
enum TItemChangeMode { icmText, icmState, icmCheckState, icmColumnText };
// Any level other than vlNone makes ItemDeletionsWatched report true.
enum TVirtualityLevel { vlNone, vlTextAndStyles, vlAllProps };
// SortOnAdd requests a sort only for smAdd and smAddClick.
enum TSortModes { smNone, smAdd, smClick, smAddClick };
enum TSTSelModes { smSimple, smUsual };
enum TVuDblClickMode { dcmNone, dcmExpand, dcmEdit };
enum TSortTypes {
  stCustom, stText, stNumber, stFloating, stDateTime, stDate, stTime, stBoolean, stCurrency
};
enum TSortDirs { sdAscend, sdDescend };
enum TVuHintType { shtMainText, shtHintOnly, shtHintOrText };
enum THintModes { shmNone, shmLong, shmAll };
enum TLineHintType { lhtMainTextOnly, lhtCellTextOnly, lhtSmart };
enum TVuDragType { dtOLE, dtVCL, dtBoth };
enum TDragImgMode { dimNever, dimOne, dimAll };
enum TDragTargetDraw {
  ColorFrame, ColorRect, SelColorRect, dtdNone, dtdUpColorLine, dtdDownColorLine,
  dtdUpSelColorLine, dtdDownSelColorLine
};
enum TVuIncSearchScope { issWholeTree, issWithinParent };
enum TVuIncSearchColumn { iscMainText, iscSortColumn };
enum TSTItemPart {
  ipButton, ipMainText, ipColumn, ipInside, ipPicture, ipPicture2, ipCheckBox, ipGutter, ipOutside
};
enum TPyxVerticalAlign { vaTop, vaMiddle, vaBottom };
// Which bars are shown even when nothing scrolls.
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
// Kept for stored forms that name it; the tree draws its own border.
enum TBevelKind { bkNone, bkTile, bkSoft, bkFlat };

using TVuXOnItemExpandEvent = std::function<void(TObject* Sender, TVuXTreeItem* Item)>;
using TVuXOnItemExpanding =
    std::function<void(TObject* Sender, TVuXTreeItem* Item, bool& CanProcess)>;
using TVuXOnItemChangeEvent =
    std::function<void(TObject* Sender, TVuXTreeItem* Item, TItemChangeMode ItemChangeMode)>;
using TVuXTreeChangingEvent =
    std::function<void(TObject* Sender, TVuXTreeItem* Item, bool& AllowChange)>;
