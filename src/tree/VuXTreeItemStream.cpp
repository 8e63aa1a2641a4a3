// An item's block in the item stream, current layout: version, main text,
// a 128-byte record, hint, cells, own style, the tree's OnItemSave data and
// the children. Older layouts are read by VuXTreeItemImport.cpp.

#include "cells/VuXCellStyle.h"
#include "cells/VuXTreeCell.h"
#include "tree/ItemStreamLayout.h"
#include "tree/VuXTree.h"
#include "tree/VuXTreeItem.h"

#include <algorithm>

using namespace item_stream;


// --- Writing ---------------------------------------------------------------------------------------

void TVuXTreeItem::WriteData(TStream& Stream) {
  // The order of writes here must match ReadBlock. The hint marker is always written, so a current
  // block always carries a hint.
  Stream.WriteInt32(CurrentVersion);
  Stream.WriteCountedString(FStaticData ? FStaticData->FText : String());
  WriteRecord(Stream);
  Stream.WriteInt32(HintMarker);
  Stream.WriteCountedString(FStaticData ? FStaticData->FHint : String());
  WriteStreamCells(Stream);
  TVuXCellStyle* style = FUseOwnStyle && FStaticData ? FStaticData->FCellStyle : nullptr;
  Stream.WriteByte(style ? 1 : 0);
  if (style) style->WriteToStream(Stream);
  if (FOwner) FOwner->TriggerItemSaveEvent(Stream, this);
  Stream.WriteInt32(Count());
  for (int i = 0; i < Count(); ++i) Children(i)->WriteData(Stream);
}

void TVuXTreeItem::WriteRecord(TStream& Stream) const {
  TItemRecord r;
  // The focus belongs to the tree as it is now, not to the saved items.
  Cardinal flags = FBoolData & ~Cardinal(ibFocused);
  // Without extended data these fields keep the record's defaults.
  if (const TVuXTreeItemStaticDataEx* ex = FStaticDataEx) {
    // The expanded bit is taken from Expanded(), not from the stored state.
    Byte state = Byte(ex->FState.Bits()) & ~StateExpanded;
    if (Expanded()) state |= StateExpanded;
    r.PutByte(irState, state);
    r.PutInt32(irImageIndex, ex->FImages[TVuXTreeItemStaticDataEx::isImageIndex]);
    r.PutInt32(irStateImageIndex, ex->FImages[TVuXTreeItemStaticDataEx::isStImageIndex]);
    r.PutInt32(irImageIndex2, ex->FImages[TVuXTreeItemStaticDataEx::isImageIndex2]);
    r.PutInt32(irStateImageIndex2, ex->FImages[TVuXTreeItemStaticDataEx::isStImageIndex2]);
    // FBoolData1 shares the flag word with the bool data. ApplyRecord splits them again with
    // masks.
    flags |= ex->FBoolData1;
    r.PutByte(irCheckBoxState, Byte(ex->FCheckBoxState));
    r.PutByte(irCheckBoxType, Byte(ex->FCheckBoxType));
    r.PutInt32(irIndentAdjust, ex->FIndentAdjust);
    // The two overlays are packed as low and high halves. For example, -1 and 2 give 0x0002FFFF.
    // Read back, 0xFFFF becomes 65535, which ImageIndex reports as -1.
    const Cardinal overlays = (Cardinal(ex->FImages[TVuXTreeItemStaticDataEx::isOverlayIndex]) & 0xFFFF) |
                              (Cardinal(ex->FImages[TVuXTreeItemStaticDataEx::isOverlayIndex2]) << 16);
    r.PutInt32(irOverlays, Integer(overlays));
  }
  r.PutInt32(irFlags, Integer(flags));
  // Only the own height is saved; the measured cache is not.
  r.PutInt32(irHeight, Integer(FComplexHeight >> 16));
  r.PutInt32(irTag, FTag);
  r.Write(Stream);
}

void TVuXTreeItem::WriteStreamCells(TStream& Stream) const {
  if (FCells) {
    Stream.WriteInt32(FCells->Count());
    for (int k = 0; k < FCells->Count(); ++k) FCells->Cell(k)->WriteCell(Stream);
    return;
  }
  // A row that is not made is written as the untouched cells it stands for,
  // so that saving a large tree makes no rows.
  Stream.WriteInt32(FShapeCells);
  for (int k = 0; k < FShapeCells; ++k)
    TVuXCustomTreeCell::WriteDefaultCell(
        Stream, k == FShapeTextCell && FStaticData ? FStaticData->FText : String());
}

// --- Reading ---------------------------------------------------------------------------------------

void TVuXTreeItem::ReadData(TStream& Stream) { ReadBlock(Stream, 0); }

void TVuXTreeItem::ReadBlock(TStream& Stream, int Depth) {
  // The depth limit stops a nested stream from recursing without bound.
  if (Depth > MaxStreamDepth) throw EReadError("Item stream nested too deeply");
  if (!FStaticData) AllocStaticData();
  AllocStaticDataEx();
  const int version = Stream.ReadInt32();
  // Versions newer than OldestCurrentVersion are older layouts and are read entirely by
  // ImportBlock.
  if (version > OldestCurrentVersion) {
    ImportBlock(Stream, version, Depth);
    return;
  }
  String text = FStaticData->FText;
  ReadStreamString(Stream, text);
  StoreMainText(text);
  TItemRecord record;
  record.Read(Stream);
  // The current layout uses the full mask and carries overlays.
  ApplyRecord(record, BoolData1Mask, true);
  if (Stream.ReadInt32() == HintMarker) ReadStreamString(Stream, FStaticData->FHint);
  ReadStreamCells(Stream, version);
  // The own-style byte is always read. Only the value 1 is followed by a style block.
  const Byte ownStyle = Stream.ReadByte();
  SetUseOwnStyle(ownStyle != 0);
  if (ownStyle == 1) {
    // Without a style of its own (virtual mode) the block is still read.
    std::unique_ptr<TVuXCellStyle> scratch;
    TVuXCellStyle* style = Style();
    if (!style) style = (scratch = std::make_unique<TVuXCellStyle>(this)).get();
    style->LoadFromStream(Stream);
  }
  // The load event reads at the point where the save event wrote, before the child count.
  if (FOwner) FOwner->TriggerItemLoadEvent(Stream, this);
  ReadStreamChildren(Stream, Depth);
}

// Expanded comes from the state byte. The saved height replaces only the high half, so the cache
// is kept. Without overlays, both overlay slots become -1.
void TVuXTreeItem::ApplyRecord(const TItemRecord& r, Cardinal BoolData1Mask, bool Overlays) {
  TVuXTreeItemStaticDataEx* ex = FStaticDataEx;
  const Byte state = r.GetByte(irState);
  ex->FState = TVuSTIStates::FromBits(state);
  ex->FImages[TVuXTreeItemStaticDataEx::isImageIndex] = r.GetInt32(irImageIndex);
  ex->FImages[TVuXTreeItemStaticDataEx::isStImageIndex] = r.GetInt32(irStateImageIndex);
  ex->FImages[TVuXTreeItemStaticDataEx::isImageIndex2] = r.GetInt32(irImageIndex2);
  ex->FImages[TVuXTreeItemStaticDataEx::isStImageIndex2] = r.GetInt32(irStateImageIndex2);
  ex->FCheckBoxState = CheckBoxStateFrom(r.GetByte(irCheckBoxState));
  ex->FCheckBoxType = CheckBoxTypeFrom(r.GetByte(irCheckBoxType));
  ex->FIndentAdjust = r.GetInt32(irIndentAdjust);
  const Cardinal flags = r.GetUInt32(irFlags);
  ex->FBoolData1 = flags & BoolData1Mask;
  FTag = r.GetInt32(irTag);
  Cardinal boolData = flags & BoolDataMask;
  if (state & StateExpanded) boolData |= ibExpanded;
  SetStreamBoolData(boolData);
  FComplexHeight = (r.GetUInt32(irHeight) << 16) | (FComplexHeight & 0xFFFF);
  const Cardinal overlays = Overlays ? r.GetUInt32(irOverlays) : 0xFFFFFFFF;
  ex->FImages[TVuXTreeItemStaticDataEx::isOverlayIndex] =
      Overlays ? Integer(overlays & 0xFFFF) : -1;
  ex->FImages[TVuXTreeItemStaticDataEx::isOverlayIndex2] = Overlays ? Integer(overlays >> 16) : -1;
}

void TVuXTreeItem::SetStreamBoolData(Cardinal Value) {
  // The focus and a running deletion are the tree's business, not the stream's.
  Value = (Value & ~(ibFocused | ibDeleting)) | (FBoolData & (ibFocused | ibDeleting));
  // The root is never hidden and always carries RootExtraBoolData.
  if (IsRoot()) Value = (Value & ~Cardinal(ibHidden)) | RootExtraBoolData;
  const bool wasHidden = Hidden();
  // HTML is switched on through its property, which builds the rendered texts.
  SetHeightFlags((Value & ~Cardinal(ibIsHTML)) | (FBoolData & ibIsHTML));
  // SetHeightFlags does not keep the hidden count, so it is adjusted here, and only for an item in
  // the flat list.
  if (FOwner && !IsRoot() && wasHidden != Hidden() && FOwner->FlatIndexOf(this) >= 0)
    FOwner->FTotalHiddenCount += Hidden() ? 1 : -1;
  SetIsHTML((Value & ibIsHTML) != 0);
}

void TVuXTreeItem::ReadStreamCells(TStream& Stream, int Version) {
  const Integer count = Stream.ReadInt32();
  if (count <= 0) return;
  Stream.CheckAvailable(count, MinCellBlockSize);
  // Only a row that is not made, in a non-virtual tree, tries to stay unmade. On failure the
  // stream is rewound and the cells are made.
  if (!FCells && FStaticData && FOwner && FOwner->VirtualityLevel() == vlNone) {
    const Int64 start = Stream.Position();
    if (ReadUntouchedCells(Stream, count, Version)) return;
    Stream.SetPosition(start);
  }
  TVuXTreeCellRow* cells = Cells();
  const int main = FOwner ? FOwner->MainTreeColumn() : 0;
  for (int k = 0; k < count; ++k) {
    while (cells->Count() <= k) cells->Add();
    TVuXTreeCell* cell = cells->Cell(k);
    cell->ReadCell(Stream, Version);
    // An empty main cell takes the main text.
    if (k == main && !FStaticData->FText.isEmpty() && cell->StoredText().isEmpty())
      cell->SetStoredText(FStaticData->FText);
  }
}

bool TVuXTreeItem::ReadUntouchedCells(TStream& Stream, int Count, int Version) {
  const int main = FOwner->MainTreeColumn();
  const String& mainText = FStaticData->FText;
  int textCell = -1;
  for (int k = 0; k < Count; ++k) {
    // Each cell is peeked first: a leading negative Int32 rejects the shape, and the stream steps
    // back to read the text.
    if (Stream.ReadInt32() < 0) return false;
    Stream.Seek(-4, soCurrent);
    String text = Stream.ReadCountedString();
    const Integer rows = Stream.ReadInt32();
    const Integer columns = Stream.ReadInt32();
    const Byte role = Stream.ReadByte();
    const Byte userText = Stream.ReadByte();
    const Byte checkBox = Stream.ReadByte();
    const Byte ownStyle = Stream.ReadByte();
    // Any joined, user-text, check-box or styled cell needs a made row.
    if (rows != 1 || columns != 1 || role != jcrSingle || userText || checkBox || ownStyle) return false;
    // Versions before -16 end a cell with a picture byte. Later ones have 4 bytes that are
    // skipped. Versions before -15 then add a tag.
    if (Version < -16) {
      if (Stream.ReadByte() != 0) return false;  // a picture
    } else {
      Stream.CheckAvailable(4);
      Stream.Seek(4, soCurrent);
    }
    if (Version < -15 && Stream.ReadInt32() != 0) return false;  // a tag
    // For example, with Count = 3, main = 0, all texts empty and a main text "A", cell 0 becomes
    // the text cell. A second "A" in cell 2 rejects the shape.
    if (k == main && text.isEmpty()) text = mainText;
    if (text.isEmpty()) continue;
    // The shape holds one text, the item's own.
    if (text != mainText || textCell >= 0) return false;
    textCell = k;
  }
  // A cell beyond the blocks that mirrors the text keeps doing so, unless
  // another cell now holds it too.
  if (FShapeTextCell >= Count && FShapeTextCell < FShapeCells) {
    if (textCell >= 0) return false;
    textCell = FShapeTextCell;
  }
  // The shape never shrinks, so cells past Count stay part of it.
  FShapeCells = std::max(FShapeCells, Count);
  FShapeTextCell = textCell;
  return true;
}

void TVuXTreeItem::ReadStreamChildren(TStream& Stream, int Depth) {
  const Integer count = Stream.ReadInt32();
  if (count <= 0) return;
  Stream.CheckAvailable(count, MinItemBlockSize);
  if (!FList) throw EReadError("Item stream read into an item outside a collection");
  // Each child is appended through the list and read one level deeper.
  for (int i = 0; i < count; ++i) FList->AddItem(this)->ReadBlock(Stream, Depth + 1);
}
