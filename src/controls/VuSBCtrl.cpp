/*
 * Registers each of the scroll bar's enumerations with the run-time type information the first
 * time it is asked for, and returns the same registration afterwards. Each function keeps its
 * result in a function-local static, so one registration per type serves every later call. The
 * name lists follow the enumerators' declaration order in VuSBCtrl.h.
 */
#include "controls/VuSBCtrl.h"

#include "platform/core/TypInfo.h"

const TTypeInfo* TypeInfoOf_TVuScrollBarPart() {
  // The names must keep the order of TVuScrollBarPart, which is not the visual order of the parts:
  // the right second arrow comes before the right arrow.
  static const TTypeInfo* t =
      RegisterEnumType(QStringLiteral("TVuScrollBarPart"),
                       {"sbpNowhere", "sbpLeftArrow", "sbpRightSndArrow", "sbpRightArrow",
                        "sbpLeftSndArrow", "sbpThumb", "sbpLeftTop", "sbpRightBottom"});
  return t;
}

const TTypeInfo* TypeInfoOf_TVuScrollCode() {
  static const TTypeInfo* t = RegisterEnumType(
      QStringLiteral("TVuScrollCode"),
      {"escLineUp", "escLineDown", "escPageUp", "escPageDown", "escPosition", "escTrack", "escTop",
       "escBottom", "escEndScroll", "escSndLineUp", "escSndLineDown"});
  return t;
}

const TTypeInfo* TypeInfoOf_TVuScrollThumbMode() {
  static const TTypeInfo* t =
      RegisterEnumType(QStringLiteral("TVuScrollThumbMode"), {"etmFixed", "etmAuto"});
  return t;
}

const TTypeInfo* TypeInfoOf_TVuSecButtonsKind() {
  static const TTypeInfo* t = RegisterEnumType(QStringLiteral("TVuSecButtonsKind"),
                                               {"sbkOpposite", "sbkPage", "sbkCustom"});
  return t;
}
