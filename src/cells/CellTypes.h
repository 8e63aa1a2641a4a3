#pragma once
// Enumerations of cells and columns shared by the tree, its cells and its header.

#include "controls/VuPackTypes.h"  // TPyxBorderSides, shared with the pack's controls
#include "platform/core/Set.h"

enum TVuFieldType {
  sftCustom, sftText, sftNumber, sftFloating, sftDateTime, sftDate, sftTime, sftPicture,
  sftEnum, sftBLOB, sftUndef, sftBool, sftCurrency, sftMemo
};
using TVuFieldTypes = TSet<TVuFieldType>;

enum TVuSectionStyle { vuhsText, vuhsOwnerDraw, vuhsPictureOnly, vuhsImageIndex };
enum TVuItemBorderStyle { ibsNone, ibsRaised, ibsFlat, ibsSunken, ibsSpace };
