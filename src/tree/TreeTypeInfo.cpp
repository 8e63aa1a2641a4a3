// Published type information of the tree's enumerations and sets, so that
// stored forms and styles can name their values. The ones the tree shares
// with the pack's controls (backgrounds, flat borders, border sides) are
// described with those controls.

#include "platform/core/TypInfo.h"
#include "tree/VuXTreeSettings.h"

// Defines TypeInfoOf_<TypeName>(), which registers the enumeration's names under the type's name
// on its first call and then returns the same pointer each time: the function-local static is
// initialised once, and C++ makes that first initialisation thread-safe. Nothing is registered
// until some code asks for the type.
#define VU_ENUM_TYPE_INFO(TypeName, ...)                                                 \
  const TTypeInfo* TypeInfoOf_##TypeName() {                                             \
    static const TTypeInfo* info = RegisterEnumType(QStringLiteral(#TypeName), {__VA_ARGS__}); \
    return info;                                                                         \
  }

// Each list repeats its enumeration's names in declaration order, matching the declarations in
// TreeTypes.h where they appear (TDragTargetDraw's first three names carry no prefix there
// either), so a reordered, renamed or added enumerator needs the same change here.
VU_ENUM_TYPE_INFO(TSortModes, "smNone", "smAdd", "smClick", "smAddClick")
VU_ENUM_TYPE_INFO(TSortTypes, "stCustom", "stText", "stNumber", "stFloating", "stDateTime",
                  "stDate", "stTime", "stBoolean", "stCurrency")
VU_ENUM_TYPE_INFO(TSortDirs, "sdAscend", "sdDescend")
VU_ENUM_TYPE_INFO(TSTSelModes, "smSimple", "smUsual")
VU_ENUM_TYPE_INFO(TVuDblClickMode, "dcmNone", "dcmExpand", "dcmEdit")
VU_ENUM_TYPE_INFO(TVuHintType, "shtMainText", "shtHintOnly", "shtHintOrText")
VU_ENUM_TYPE_INFO(THintModes, "shmNone", "shmLong", "shmAll")
VU_ENUM_TYPE_INFO(TLineHintType, "lhtMainTextOnly", "lhtCellTextOnly", "lhtSmart")
VU_ENUM_TYPE_INFO(TVuDragType, "dtOLE", "dtVCL", "dtBoth")
VU_ENUM_TYPE_INFO(TDragImgMode, "dimNever", "dimOne", "dimAll")
VU_ENUM_TYPE_INFO(TDragTargetDraw, "ColorFrame", "ColorRect", "SelColorRect", "dtdNone",
                  "dtdUpColorLine", "dtdDownColorLine", "dtdUpSelColorLine",
                  "dtdDownSelColorLine")
VU_ENUM_TYPE_INFO(TVuIncSearchScope, "issWholeTree", "issWithinParent")
VU_ENUM_TYPE_INFO(TVuIncSearchColumn, "iscMainText", "iscSortColumn")
VU_ENUM_TYPE_INFO(TVirtualityLevel, "vlNone", "vlTextAndStyles", "vlAllProps")
VU_ENUM_TYPE_INFO(TPyxVerticalAlign, "vaTop", "vaMiddle", "vaBottom")
VU_ENUM_TYPE_INFO(TScrollStyle, "ssNone", "ssHorizontal", "ssVertical", "ssBoth")
VU_ENUM_TYPE_INFO(TBevelKind, "bkNone", "bkTile", "bkSoft", "bkFlat")
VU_ENUM_TYPE_INFO(TVuFieldType, "sftCustom", "sftText", "sftNumber", "sftFloating", "sftDateTime",
                  "sftDate", "sftTime", "sftPicture", "sftEnum", "sftBLOB", "sftUndef", "sftBool",
                  "sftCurrency", "sftMemo")

#undef VU_ENUM_TYPE_INFO

