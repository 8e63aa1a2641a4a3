#pragma once
// The data records an item keeps beside its structure: stored texts and own
// style (absent in virtual mode), and flags, check box and image indexes (lent
// by the tree's cache to the items on screen in the fullest virtual mode).

#include "tree/TreeTypes.h"

class TVuXCellStyle;

struct TVuXTreeItemStaticData {
  String FText;
  String FHint;
  TVuXCellStyle* FCellStyle = nullptr;  // owned
};

class TVuXTreeItemStaticDataEx {
 public:
  // Bits of FBoolData1; each property's index is its mask.
  enum : Cardinal {
    bdSuppressLines = 0x4,
    bdForceButtons = 0x20,
    bdStrikedOutLine = 0x40,
    bdDrawHLine = 0x80,
    bdAllowEdit = 0x200,
    bdUseBackGroundColor = 0x400,
    bdEnabled = 0x8000,
    bdSuppressButtons = 0x10000,
    bdCheckBoxEnabled = 0x20000,
    bdShowCheckBox = 0x40000,
    bdHintIsHTML = 0x400000,
  };
  static constexpr Cardinal DefaultBoolData1 = 34434;  // 0x8682
  // What the tree fills in before asking a virtual-mode handler: the default
  // plus CheckBoxEnabled and ShowCheckBox.
  static constexpr Cardinal VirtualPrototypeBoolData1 = 427650;  // 0x68682

  // Image index slots of the indexed accessor.
  enum TImageSlot { isImageIndex, isImageIndex2, isStImageIndex, isStImageIndex2,
                    isOverlayIndex, isOverlayIndex2 };

  TVuXTreeItem* ItemRef = nullptr;
  TVuSTIStates FState;
  Cardinal FBoolData1 = DefaultBoolData1;
  Integer FIndentAdjust = 0;
  TVuCheckBoxType FCheckBoxType = ectCheckBox;
  TCheckBoxState FCheckBoxState = cbUnchecked;
  Integer FImages[6] = {-1, -1, -1, -1, -1, -1};

  bool GetBool(Cardinal Mask) const { return (FBoolData1 & Mask) != 0; }
  void SetBool(Cardinal Mask, bool Value) {
    if (Value) FBoolData1 |= Mask;
    else FBoolData1 &= ~Mask;
  }
  Integer GetImage(int Slot) const { return FImages[Slot]; }
  void SetImage(int Slot, Integer Value) { FImages[Slot] = Value; }

  // Copies every field except ItemRef.
  void CopyFrom(const TVuXTreeItemStaticDataEx& Source);
};
