// An item cell's block in the item stream: text, joined-area fields, flags,
// own style, picture and tag. Joins are stored as read; the collection joins
// the areas again once the whole stream is in.

#include "cells/StreamRecords.h"
#include "cells/VuXCellStyle.h"
#include "cells/VuXTreeCell.h"
#include "platform/graphics/Bitmap.h"
#include "tree/VuXTreeItem.h"

namespace {
void WriteJoinAndFlags(TStream& Stream, int Rows, int Columns, TJointCellRole Role, bool UserText,
                       bool CheckBox) {
  Stream.WriteInt32(Rows);
  Stream.WriteInt32(Columns);
  Stream.WriteByte(Byte(Role));
  Stream.WriteByte(UserText ? 1 : 0);
  Stream.WriteByte(CheckBox ? 1 : 0);
}
}  // namespace

void TVuXCustomTreeCell::WriteDefaultCell(TStream& Stream, const String& Text) {
  Stream.WriteCountedString(Text);
  WriteJoinAndFlags(Stream, 1, 1, jcrSingle, false, false);
  Stream.WriteByte(0);  // no own style
  Stream.WriteByte(0);  // no picture
  Stream.WriteInt32(0);
}

void TVuXCustomTreeCell::WriteCell(TStream& Stream) {
  Stream.WriteCountedString(StoredText());
  WriteJoinAndFlags(Stream, JointRowCount(), JointColumnCount(), JointCellRole(), FUserText,
                    FShowCheckBox);
  const bool ownStyle = FUseOwnStyle && FOwnStyle;
  Stream.WriteByte(ownStyle ? 1 : 0);
  if (ownStyle) FOwnStyle->WriteToStream(Stream);
  Stream.WriteByte(FPicture ? 1 : 0);
  if (FPicture) FPicture->SaveToStream(Stream);
  Stream.WriteInt32(FTag);
}

void TVuXCustomTreeCell::ReadCell(TStream& Stream, int Version) {
  ReadStreamString(Stream, FText);
  const Integer rows = Stream.ReadInt32();
  const Integer columns = Stream.ReadInt32();
  const Byte role = Stream.ReadByte();
  // An unknown role is damage: the cell stays single.
  SetStoredJoin(role <= jcrSlave ? TJointCellRole(role) : jcrSingle, rows, columns);
  FUserText = Stream.ReadByte() != 0;
  FShowCheckBox = Stream.ReadByte() != 0;
  const Byte ownStyle = Stream.ReadByte();
  FUseOwnStyle = ownStyle != 0;
  if (ownStyle == 1) {
    if (!FOwnStyle) FOwnStyle = new TVuXCellStyle(Item(), this);
    FOwnStyle->LoadFromStream(Stream);
  }
  if (Version < -16) {
    if (Stream.ReadByte() == 1) {
      // A cell without a picture gets one of its own; the bitmap is read in
      // full either way, so the rest of the stream stays in step.
      auto read = std::make_unique<TBitmap>();
      read->LoadFromStream(Stream);
      if (FPicture) {
        FPicture->Assign(read.get());
      } else {
        FOwnPicture = std::move(read);
        FPicture = FOwnPicture.get();
      }
    }
  } else {
    // Versions -16 and -15 kept 4 bytes here that meant nothing.
    Stream.CheckAvailable(4);
    Stream.Seek(4, soCurrent);
  }
  if (Version < -15) FTag = Stream.ReadInt32();
}
