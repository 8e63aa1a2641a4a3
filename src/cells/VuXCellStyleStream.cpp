// A cell style's block in the item stream: a custom flag, then either what
// the tree's OnCellStyleSave handler writes, or the font name, a 60-byte
// record of the look and the embedded control.

#include "cells/StreamRecords.h"
#include "cells/VuXCellControl.h"
#include "cells/VuXCellStyle.h"
#include "header/HeaderTypes.h"
#include "platform/core/ComponentStreaming.h"
#include "tree/VuXTree.h"

namespace {
using TStyleRecord = TStreamRecord<60>;

// Offsets of the style record.
enum : int {
  srBorderStyle = 0,
  srCellBackGroundColor = 4,
  srTextBackGroundColor = 8,
  srTextColor = 12,
  srTextFlags = 16,
  srCellType = 24,
  srDrawStyle = 25,
  srUseBackGroundColor = 27,
  srFontSize = 28,
  srFontStyles = 32,
  srTextAlignment = 33,
  srBorderSpaceColor = 36,
  srBorderSides = 40,
  srStrikedLineColor = 44,
  srStrikedOutLine = 48,
  srTag = 52,
  srParentColors = 56,
  srState = 57,
};

TVuXTreeItem* ItemOf(TPersistent* Owner) { return dynamic_cast<TVuXTreeItem*>(Owner); }

template <typename E>
E EnumFrom(Byte Value, E Last) {
  return Value <= Byte(Last) ? E(Value) : E(0);
}
}  // namespace

void TVuXCellStyle::WriteToStream(TStream& Stream) {
  TVuXTreeItem* item = ItemOf(FItem);
  TCustomVuXTree* tree = item ? item->Owner() : nullptr;
  if (tree && tree->OnCellStyleSave) {
    Stream.WriteByte(1);
    tree->TriggerCellStyleSaveEvent(item, Stream, this);
    return;
  }
  Stream.WriteByte(0);
  WriteStreamByteString(Stream, FontName());
  WriteRecord(Stream);
  WriteControl(Stream);
}

void TVuXCellStyle::LoadFromStream(TStream& Stream) {
  if (Stream.ReadByte() != 0) {
    TVuXTreeItem* item = ItemOf(FItem);
    TCustomVuXTree* tree = item ? item->Owner() : nullptr;
    if (tree && tree->OnCellStyleLoad) tree->TriggerCellStyleLoadEvent(item, Stream, this);
    return;
  }
  TScopedFlag updating(FIsUpdating);
  // The font's change notice would relayout the tree for every style read.
  TNotifyEvent fontChange = std::exchange(FFont->OnChange, nullptr);
  struct TRestore {
    TVuXCellFont* Font;
    TNotifyEvent& Saved;
    ~TRestore() { Font->OnChange = std::move(Saved); }
  } restore{FFont.get(), fontChange};
  String fontName = FontName();
  ReadStreamByteString(Stream, fontName);
  FFont->SetName(fontName);
  ReadRecord(Stream);
  ReadControl(Stream);
}

void TVuXCellStyle::WriteRecord(TStream& Stream) const {
  TStyleRecord r;
  r.PutByte(srBorderStyle, Byte(FBorderStyle));
  r.PutInt32(srCellBackGroundColor, Integer(FCellBackGroundColor));
  r.PutInt32(srTextBackGroundColor, Integer(FTextBackGroundColor));
  r.PutInt32(srTextColor, Integer(FFont->Color()));
  r.PutInt32(srTextFlags, Integer(FTextFlags));
  r.PutByte(srCellType, Byte(FCellType));
  r.PutByte(srDrawStyle, Byte(FDrawStyle));
  r.PutByte(srUseBackGroundColor, FUseBackGroundColor ? 1 : 0);
  r.PutInt32(srFontSize, FFont->Size());
  r.PutByte(srFontStyles, Byte(FFont->Style().Bits()));
  r.PutByte(srTextAlignment, Byte(FTextAlignment));
  r.PutInt32(srBorderSpaceColor, Integer(FBorderSpaceColor));
  r.PutByte(srBorderSides, Byte(FBorderSides.Bits()));
  r.PutInt32(srStrikedLineColor, Integer(FStrikedLineColor));
  r.PutByte(srStrikedOutLine, FStrikedOutLine ? 1 : 0);
  r.PutInt32(srTag, FTag);
  r.PutByte(srParentColors, FParentColors ? 1 : 0);
  r.PutByte(srState, Byte(FState.Bits()));
  r.Write(Stream);
}

void TVuXCellStyle::ReadRecord(TStream& Stream) {
  TStyleRecord r;
  r.Read(Stream);
  // Enumerations out of range are damage: they read as the first value
  // rather than as something no switch expects.
  FBorderStyle = EnumFrom(r.GetByte(srBorderStyle), ibsSpace);
  FCellBackGroundColor = TColor(r.GetInt32(srCellBackGroundColor));
  FTextBackGroundColor = TColor(r.GetInt32(srTextBackGroundColor));
  FFont->SetColor(TColor(r.GetInt32(srTextColor)));
  FTextFlags = r.GetUInt32(srTextFlags);
  FCellType = EnumFrom(r.GetByte(srCellType), sftMemo);
  FDrawStyle = EnumFrom(r.GetByte(srDrawStyle), vuhsImageIndex);
  FUseBackGroundColor = r.GetByte(srUseBackGroundColor) != 0;
  FFont->SetSize(r.GetInt32(srFontSize));
  FFont->SetStyle(TFontStyles::FromBits(r.GetByte(srFontStyles) & 0xF));
  FTextAlignment = EnumFrom(r.GetByte(srTextAlignment), taCenter);
  FBorderSpaceColor = TColor(r.GetInt32(srBorderSpaceColor));
  FBorderSides = TPyxBorderSides::FromBits(r.GetByte(srBorderSides) & 0xF);
  FStrikedLineColor = TColor(r.GetInt32(srStrikedLineColor));
  FStrikedOutLine = r.GetByte(srStrikedOutLine) != 0;
  FTag = r.GetInt32(srTag);
  FParentColors = r.GetByte(srParentColors) != 0;
  FState = TVuSTIStates::FromBits(r.GetByte(srState));
}

void TVuXCellStyle::WriteControl(TStream& Stream) {
  Stream.WriteByte(FControl ? 1 : 0);
  if (!FControl) return;
  WriteStreamByteString(Stream, FControl->ClassInfo()->Name());
  WriteObjectToStream(Stream, FControl.get());
}

void TVuXCellStyle::ReadControl(TStream& Stream) {
  if (Stream.ReadByte() == 0) return;
  String className;
  ReadStreamByteString(Stream, className);
  if (!FControl) AdoptControl(CreateCellControlByName(className));
  // A control that stands in for a class this program lacks cannot take
  // that class's settings: they are passed over, the rest of the item stream
  // still reads.
  const bool standIn = !SameText(FControl->ClassInfo()->Name(), className);
  ReadObjectFromStream(Stream, FControl.get(), [standIn](const String&, bool& Skip) {
    Skip = standIn;
  });
}
