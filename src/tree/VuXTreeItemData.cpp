/*
 * Copies the flags, check box settings, indent and image indexes from one extended item data
 * record into another.
 */
#include "tree/VuXTreeItemData.h"

#include <algorithm>

void TVuXTreeItemStaticDataEx::CopyFrom(const TVuXTreeItemStaticDataEx& Source) {
  FState = Source.FState;
  FBoolData1 = Source.FBoolData1;
  FIndentAdjust = Source.FIndentAdjust;
  FCheckBoxType = Source.FCheckBoxType;
  FCheckBoxState = Source.FCheckBoxState;
  // The whole fixed array of six image slots is copied in order.
  std::copy(std::begin(Source.FImages), std::end(Source.FImages), std::begin(FImages));
}
