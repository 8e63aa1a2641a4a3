// Item blocks of the older layouts (versions -14 to -1, and the oldest one,
// whose first Int32 is the byte length of the main text). They differ in how
// texts are stored, in the item record, in keeping column texts apart from
// the main text and in how styles follow.

#include "cells/VuXCellStyle.h"
#include "cells/VuXTreeCell.h"
#include "header/VuXHeaderModel.h"
#include "platform/core/CodePage.h"
#include "tree/ItemStreamLayout.h"
#include "tree/VuXTree.h"
#include "tree/VuXTreeItem.h"

using namespace item_stream;

namespace {
using TEx = TVuXTreeItemStaticDataEx;

// The masks of the record's flag word before version -15.
constexpr Cardinal OldBoolData1Mask = 0xFAE71EFF;
// FBoolData1 bits only the version -10 record sets.
constexpr Cardinal OldParentColorsBit = 0x1;
constexpr Cardinal OldSecondBit = 0x2;
// An older stream makes the header grow to hold its column texts; a damaged
// one must not make it grow without end.
constexpr int MaxImportedSections = 1024;

// Where a field sits in the record of versions -7 to -9 and of -10.
struct TSmallRecordLayout {
  int Size;
  int TextBackGroundColor;  // -1: not stored
  int ParentColors;
  int CheckBoxEnabled;
  int ImageIndex2;  // -1: not stored
  int Enabled;
  int Hidden;
  int Multiline;
  int OwnerHeight;
  int Height;
  int SuppressLines;
  int IsHTML;
};
constexpr TSmallRecordLayout Layout7to9{52, -1, 24, 26, 32, 40, 41, 42, 43, 44, 48, 49};
constexpr TSmallRecordLayout Layout10{60, 24, 28, 30, -1, 44, 45, 47, 48, 52, 56, 57};

template <int Size>
TStreamRecord<Size> ReadRecordOf(TStream& Stream) {
  TStreamRecord<Size> r;
  r.Read(Stream);
  return r;
}

// The style record of the older layouts and the font name after it; returns
// the record's tag.
Integer ReadOldStyle(TStream& Stream, TVuXCellStyle& Style) {
  const auto r = ReadRecordOf<60>(Stream);
  String fontName = Style.FontName();
  ReadStreamByteString(Stream, fontName);
  const bool updating = Style.IsUpdating();
  Style.SetIsUpdating(true);
  Style.SetCellBackGroundColor(TColor(r.GetInt32(0)));
  Style.SetTextBackGroundColor(TColor(r.GetInt32(4)));
  Style.SetTextColor(TColor(r.GetInt32(8)));
  Style.SetTextFlags(r.GetUInt32(12));
  if (r.GetByte(20) <= sftMemo) Style.SetCellType(TVuFieldType(r.GetByte(20)));
  if (r.GetByte(21) <= vuhsImageIndex) Style.SetDrawStyle(TVuSectionStyle(r.GetByte(21)));
  Style.SetUseBackGroundColor(r.GetByte(23) != 0);
  Style.SetFontSize(r.GetInt32(24));
  Style.SetFontStyles(TFontStyles::FromBits(r.GetByte(28) & 0xF));
  Style.SetFontName(fontName);
  Style.SetIsUpdating(updating);
  return r.GetInt32(32);
}

}  // namespace

void TVuXTreeItem::ImportFromOldTree(TStream& Stream, int Ver) { ImportBlock(Stream, Ver, 0); }

void TVuXTreeItem::ImportBlock(TStream& Stream, int Ver, int Depth) {
  if (!FStaticData) AllocStaticData();
  AllocStaticDataEx();
  TEx* ex = FStaticDataEx;

  // 1. The main text.
  String text = FStaticData->FText;
  if (Ver >= 0) {
    Stream.CheckAvailable(Ver);
    QByteArray bytes(Ver, '\0');
    if (Ver > 0) Stream.ReadBuffer(bytes.data(), Ver);
    text = CodePage1252ToString(bytes);
  } else if (Ver == -14) {
    ReadStreamString(Stream, text);
  } else {
    ReadStreamByteString(Stream, text);
  }
  StoreMainText(text);

  // 2. The record, by version.
  auto ownStyle = [this]() -> TVuXCellStyle* {
    SetUseOwnStyle(true);
    return Style();
  };
  if (Ver >= -10 && Ver <= -7) {
    const TSmallRecordLayout& l = Ver == -10 ? Layout10 : Layout7to9;
    // The smaller record reads into the first bytes of a zeroed larger one.
    TStreamRecord<60> r;
    r.Read(Stream, l.Size);
    const Byte state = r.GetByte(0);
    ex->FState = TVuSTIStates::FromBits(state);
    ex->FImages[TEx::isImageIndex] = r.GetInt32(4);
    ex->FImages[TEx::isStImageIndex] = r.GetInt32(8);
    ex->SetBool(TEx::bdForceButtons, r.GetInt32(12) != 0);
    const Byte parentColors = r.GetByte(l.ParentColors);
    if (Ver == -10) {
      ex->SetBool(OldParentColorsBit, parentColors != 0);
      ex->SetBool(OldSecondBit, r.GetByte(29) != 0);
    }
    ex->SetBool(TEx::bdCheckBoxEnabled, r.GetByte(l.CheckBoxEnabled) != 0);
    ex->FCheckBoxState = CheckBoxStateFrom(r.GetByte(l.CheckBoxEnabled + 1));
    ex->SetBool(TEx::bdShowCheckBox, r.GetByte(l.CheckBoxEnabled + 2) != 0);
    ex->FCheckBoxType = CheckBoxTypeFrom(r.GetByte(l.CheckBoxEnabled + 3));
    if (l.ImageIndex2 >= 0) {
      ex->FImages[TEx::isImageIndex2] = r.GetInt32(l.ImageIndex2);
      ex->FImages[TEx::isStImageIndex2] = r.GetInt32(l.ImageIndex2 + 4);
    }
    const bool enabled = r.GetByte(l.Enabled) != 0;
    ex->SetBool(TEx::bdEnabled, enabled);
    Cardinal boolData = 0;
    if (state & StateExpanded) boolData |= ibExpanded;
    if (enabled) boolData |= ibEnabled;
    if (r.GetByte(l.Hidden)) boolData |= ibHidden;
    if (r.GetByte(l.Multiline)) boolData |= ibMultiline;
    if (r.GetByte(l.OwnerHeight)) boolData |= ibOwnerHeight;
    if (r.GetByte(l.IsHTML)) boolData |= ibIsHTML;
    ex->SetBool(TEx::bdSuppressLines, r.GetByte(l.SuppressLines) != 0);
    SetStreamBoolData(boolData);
    FComplexHeight = (r.GetUInt32(l.Height) << 16) | (FComplexHeight & 0xFFFF);
    ex->SetBool(TEx::bdUseBackGroundColor, Stream.ReadByte() != 0);
    if (parentColors == 0) {
      TVuXCellStyle* style = ownStyle();
      style->SetIsUpdating(true);
      style->SetParentColors(false);
      style->SetTextColor(TColor(r.GetInt32(16)));
      style->SetCellBackGroundColor(TColor(r.GetInt32(20)));
      if (l.TextBackGroundColor >= 0)
        style->SetTextBackGroundColor(TColor(r.GetInt32(l.TextBackGroundColor)));
      style->SetIsUpdating(false);
    }
  } else if (Ver >= -14 && Ver <= -11) {
    auto r = ReadRecordOf<128>(Stream);
    if (Ver <= -13) r.PutInt32(irFlags, Integer(r.GetUInt32(irFlags) & ~Cardinal(ibWholeLine)));
    ApplyRecord(r, OldBoolData1Mask, Ver <= -13);
    TVuXCellStyle* style = ownStyle();
    style->SetIsUpdating(true);
    if (r.GetInt32(28) > 0) style->SetTextColor(TColor(r.GetInt32(28)));
    if (r.GetInt32(32) > 0) style->SetCellBackGroundColor(TColor(r.GetInt32(32)));
    if (r.GetInt32(36) > 0) style->SetTextBackGroundColor(TColor(r.GetInt32(36)));
    if (r.GetByte(48) <= ibsSpace) style->SetBorderStyle(TVuItemBorderStyle(r.GetByte(48)));
    if (r.GetInt32(56) > 0) style->SetStrikedLineColor(TColor(r.GetInt32(56)));
    style->SetIsUpdating(false);
  }

  // 4. The hint, then the column texts.
  Integer columns = Stream.ReadInt32();
  if (columns == HintMarker) {
    if (Ver < -11) ReadStreamString(Stream, FStaticData->FHint);
    else ReadStreamByteString(Stream, FStaticData->FHint);
    columns = Stream.ReadInt32();
  }
  if (columns > 0) {
    Stream.CheckAvailable(columns, 4);
    if (FOwner) {
      const int wanted = std::min(columns + 1, MaxImportedSections);
      while (FOwner->SectionCount() < wanted) FOwner->HeaderSections()->AddSection();
    }
    // 5. The older layout kept the main column out of the list.
    const int main = FOwner ? FOwner->MainTreeColumn() : 0;
    for (int i = 0; i < columns; ++i) {
      String columnText;
      if (Ver < -13) ReadStreamString(Stream, columnText);
      else ReadStreamByteString(Stream, columnText);
      const int column = i < main ? i : i + 1;
      if (column < CellCount()) Cells()->Cell(column)->SetStoredText(columnText);
    }
    if (main < CellCount()) Cells()->Cell(main)->SetStoredText(FStaticData->FText);
  }

  // 6. Styles of the item and its cells.
  if (Ver < 0 && Stream.ReadByte() == 1) {
    const Byte parentStyle = Ver < -1 ? Stream.ReadByte() : 0;
    if (parentStyle == 0) FTag = ReadOldStyle(Stream, *ownStyle());
    const Integer styled = Stream.ReadInt32();
    if (styled > 0 && parentStyle == 0) Stream.CheckAvailable(styled, 64);
    for (int k = 1; k <= styled; ++k) {
      TVuXTreeCell* cell = k < CellCount() ? Cells()->Cell(k) : nullptr;
      if (!cell && parentStyle != 0) break;
      if (cell) cell->SetUseOwnStyle(true);
      if (parentStyle != 0) continue;
      // A style for a cell the item lacks is still read, to stay in step.
      std::unique_ptr<TVuXCellStyle> scratch;
      TVuXCellStyle* style = cell ? cell->Style() : nullptr;
      if (!style) style = (scratch = std::make_unique<TVuXCellStyle>(this)).get();
      style->SetTag(ReadOldStyle(Stream, *style));
    }
  }

  // 7. The children, each in its own layout.
  ReadStreamChildren(Stream, Depth);
}
