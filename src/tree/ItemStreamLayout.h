#pragma once
// Layout constants of an item's block in the item stream, shared by the
// current reader and writer and the reader of older layouts.

#include "cells/StreamRecords.h"
#include "tree/TreeTypes.h"

namespace item_stream {
// The version every writer writes; -15 and below read as the current layout.
constexpr int CurrentVersion = -17;
constexpr int OldestCurrentVersion = -15;
constexpr int HintMarker = -1;

using TItemRecord = TStreamRecord<128>;
// Offsets of the item record.
enum : int {
  irState = 0,
  irImageIndex = 4,
  irStateImageIndex = 8,
  irImageIndex2 = 12,
  irStateImageIndex2 = 16,
  irFlags = 20,
  irCheckBoxState = 40,
  irCheckBoxType = 41,
  irHeight = 44,
  irIndentAdjust = 52,
  irTag = 60,
  irOverlays = 64,
};
// Bit 4 of the state byte: the item is expanded.
constexpr Byte StateExpanded = 0x10;
// The flags each bit set takes from the record's flag word.
constexpr Cardinal BoolData1Mask = 0xFA671EFF;
constexpr Cardinal BoolDataMask = 0x0418E100;

// The smallest item block and cell block any layout writes: a count checked
// against them can never promise more blocks than the bytes left can hold.
constexpr int MinItemBlockSize = 12;
constexpr int MinCellBlockSize = 16;

// Check-box bytes out of range are damage and read as the defaults.
inline TCheckBoxState CheckBoxStateFrom(Byte Value) {
  return Value <= cbGrayed ? TCheckBoxState(Value) : cbUnchecked;
}
inline TVuCheckBoxType CheckBoxTypeFrom(Byte Value) {
  return Value <= ectRadioButton ? TVuCheckBoxType(Value) : ectCheckBox;
}
}  // namespace item_stream
