// Item blocks of the older layouts, built by hand, read through the current
// reader: each case is one top-level item under a current root block.

#include "StreamBytes.h"
#include "TreeFixture.h"

#include "cells/VuXCellStyle.h"
#include "cells/VuXTreeCell.h"
#include "header/VuXHeaderSections.h"

#include <functional>

namespace {

using TEx = TVuXTreeItemStaticDataEx;

// A current root block holding one child, whose block follows.
QByteArray UnderRoot(const QByteArray& Child) {
  // Builds a root block in the -17 layout around one child. The root has an empty text, a zeroed
  // 128-byte record, hint marker -1 with an empty hint, zero cells, a zero byte and a child count
  // of 1. The child's own bytes follow, so the reader must consume the whole child block for the
  // stream to end exactly.
  StreamBytes b;
  b.Int32(-17).Text("").Raw(RecordBytes(128)).Int32(-1).Text("").Int32(0).Byte(0).Int32(1).Raw(Child);
  return b.Bytes();
}

// The style record of the older layouts.
QByteArray OldStyle(qint32 CellBack, qint32 TextColor, int FontSize, int FontStyles, qint32 Tag) {
  // Lays out the 60-byte style record: cell background at offset 0, a fixed text background at 4,
  // text colour at 8, font size at 24, the font-style byte at 28 and a tag at 32. The -3 case
  // reads each of these back from the item's style and tag.
  return RecordBytes(60).Int32(0, CellBack).Int32(4, 0x0C0C0C).Int32(8, TextColor).Int32(24, FontSize)
      .Byte(28, FontStyles).Int32(32, Tag);
}

// One import case. Block holds the bytes of a single item, and Check receives the tree and the
// first root item once loading has finished.
struct ImportCase {
  const char* Name;
  QByteArray Block;
  std::function<void(TCustomVuXTree&, TVuXTreeItem*)> Check;
};

// Each block starts with its layout number as a negative Int32, except the oldest, where that
// Int32 is the text's byte length. The layouts before -14 write the main text with ByteText; -14
// and later write it with Text.
std::vector<ImportCase> Cases() {
  std::vector<ImportCase> cases;

  // The oldest layout: the first Int32 is the text's byte length.
  cases.push_back({"oldest",
                   StreamBytes().Int32(4).Raw("Old\xe9").Int32(-1).ByteText("hint").Int32(1)
                       .ByteText("col").Int32(0).Bytes(),
                   [](TCustomVuXTree& Tree, TVuXTreeItem* It) {
                     // The 4-byte text ends in byte 0xE9 and is expected back as U+00E9, so the
                     // oldest layout maps one byte to one character.
                     EXPECT_EQ(It->Text(), QStringLiteral("Old\u00e9"));
                     EXPECT_EQ(It->Hint(), "hint");
                     // The test adds only one header section, yet the block carries a column count
                     // of 1 with "col". Loading must therefore leave room for a second column.
                     EXPECT_GE(Tree.SectionCount(), 2);
                     // The main cell mirrors the item text; it is not stored separately in this
                     // layout.
                     EXPECT_EQ(It->Cells()->Cell(0)->Text(), QStringLiteral("Old\u00e9"));
                     EXPECT_EQ(It->Cells()->Cell(1)->Text(), "col");
                   }});

  // No record; an item style from an older style record and font name.
  cases.push_back({"-3",
                   StreamBytes().Int32(-3).ByteText("Three").Int32(0).Byte(1).Byte(0)
                       .Raw(OldStyle(0x112233, 0x445566, 12, 1, 99)).ByteText("Arial").Int32(0).Int32(0)
                       .Bytes(),
                   [](TCustomVuXTree&, TVuXTreeItem* It) {
                     EXPECT_EQ(It->Text(), "Three");
                     // ASSERT, so the style reads below never run on an item without its own
                     // style.
                     ASSERT_TRUE(It->UseOwnStyle());
                     TVuXCellStyle* s = It->Style();
                     EXPECT_EQ(s->CellBackGroundColor(), 0x112233);
                     // Offset 4 of the old record always holds 0x0C0C0C in OldStyle, and that
                     // value is expected as the text background.
                     EXPECT_EQ(s->TextBackGroundColor(), 0x0C0C0C);
                     EXPECT_EQ(s->TextColor(), 0x445566);
                     EXPECT_EQ(s->FontSize(), 12);
                     EXPECT_TRUE(s->FontStyles().Contains(fsBold));
                     EXPECT_EQ(s->FontName(), "Arial");
                     // The tag comes from offset 32 of the style record, not from any item field.
                     EXPECT_EQ(It->Tag(), 99);
                   }});

  // The 52-byte record.
  cases.push_back({"-8",
                   StreamBytes().Int32(-8).ByteText("Eight")
                       .Raw(RecordBytes(52).Byte(0, 0x10).Int32(4, 7).Int32(8, 8).Int32(12, 1)
                                .Int32(16, 0x0000FF).Int32(20, 0x00FF00).Byte(24, 0).Byte(26, 1)
                                .Byte(27, 1).Byte(28, 1).Byte(29, 2).Int32(32, 9).Int32(36, 10)
                                .Byte(40, 1).Byte(41, 1).Byte(43, 0).Int32(44, 40).Byte(48, 1))
                       .Byte(1).Int32(-1).ByteText("h8").Int32(0).Byte(0).Int32(0).Bytes(),
                   [](TCustomVuXTree& Tree, TVuXTreeItem* It) {
                     // The first image pair comes from offsets 4 and 8, the second pair from 32
                     // and 36 of the 52-byte record.
                     EXPECT_EQ(It->ImageIndex(TEx::isImageIndex), 7);
                     EXPECT_EQ(It->ImageIndex(TEx::isStImageIndex), 8);
                     EXPECT_EQ(It->ImageIndex(TEx::isImageIndex2), 9);
                     EXPECT_EQ(It->ImageIndex(TEx::isStImageIndex2), 10);
                     // The 52-byte record stores no overlay, so the overlay keeps its default of
                     // -1.
                     EXPECT_EQ(It->ImageIndex(TEx::isOverlayIndex), -1);
                     EXPECT_TRUE(It->ForceButtons());
                     EXPECT_TRUE(It->CheckBoxEnabled());
                     EXPECT_EQ(It->CheckBoxState(), cbChecked);
                     EXPECT_TRUE(It->ShowCheckBox());
                     EXPECT_EQ(It->CheckBoxType(), ectRadioButton);
                     EXPECT_TRUE(It->Enabled());
                     // A hidden item read this way must also be counted in the tree's hidden
                     // total, which the invariant check at the end of this case verifies.
                     EXPECT_TRUE(It->Hidden());
                     EXPECT_FALSE(It->OwnerHeight());
                     // OwnerHeight is off here, so Height reports the 40 stored at offset 44
                     // instead of the tree's line height.
                     EXPECT_EQ(It->Height(), 40);
                     EXPECT_TRUE(It->StaticDataEx()->GetBool(TEx::bdSuppressLines));
                     EXPECT_TRUE(It->StaticDataEx()->GetBool(TEx::bdUseBackGroundColor));
                     EXPECT_EQ(It->Hint(), "h8");
                     ASSERT_TRUE(It->UseOwnStyle());
                     EXPECT_FALSE(It->Style()->ParentColors());
                     EXPECT_EQ(It->Style()->TextColor(), 0x0000FF);
                     EXPECT_EQ(It->Style()->CellBackGroundColor(), 0x00FF00);
                     EXPECT_EQ(Tree.CheckInvariants(), String());  // the hidden count follows
                   }});

  // The 60-byte record: parent colours kept, HTML, multi-line, owner height.
  cases.push_back({"-10",
                   StreamBytes().Int32(-10).ByteText("<html>Ten")
                       .Raw(RecordBytes(60).Int32(4, 2).Byte(28, 1).Byte(29, 1).Byte(44, 1)
                                .Byte(47, 1).Byte(48, 1).Byte(57, 1))
                       .Byte(0).Int32(0).Byte(0).Int32(0).Bytes(),
                   [](TCustomVuXTree&, TVuXTreeItem* It) {
                     EXPECT_EQ(It->ImageIndex(TEx::isImageIndex), 2);
                     EXPECT_TRUE(It->IsHTML());
                     EXPECT_TRUE(It->Multiline());
                     // OwnerHeight is on, so no height is taken from the record.
                     EXPECT_TRUE(It->OwnerHeight());
                     EXPECT_FALSE(It->Hidden());
                     // Parent colours are kept in this layout, so no own style is made for the
                     // item.
                     EXPECT_FALSE(It->UseOwnStyle());
                     EXPECT_TRUE(It->StaticDataEx()->GetBool(0x1 | 0x2));
                     EXPECT_FALSE(It->StaticDataEx()->GetBool(TEx::bdUseBackGroundColor));
                   }});

  // The 128-byte record of -11 to -14: colours into an own style, overlays
  // not yet stored, WholeLine kept; column texts and cell styles after.
  cases.push_back({"-12",
                   StreamBytes().Int32(-12).ByteText("Twelve")
                       .Raw(RecordBytes(128).Int32(20, 0x100 | 0x2000).Int32(28, 0x0A0B0C)
                                .Int32(32, 0x0D0E0F).Int32(36, -5).Byte(48, 2).Int32(56, 0x010203)
                                .Int32(64, 2 | (1 << 16)).Int32(60, 12))
                       .Int32(-1).Text("wide hint").Int32(2).ByteText("c1").ByteText("c2")
                       .Byte(1).Byte(1).Int32(2).Int32(0).Bytes(),
                   [](TCustomVuXTree&, TVuXTreeItem* It) {
                     EXPECT_TRUE(It->WholeLine());
                     EXPECT_TRUE(It->Multiline());
                     EXPECT_EQ(It->Tag(), 12);
                     // Offset 64 holds 2 | (1 << 16), yet both overlays stay -1 because -12
                     // predates stored overlays. The -14 case reads the same offset as overlay 1
                     // from the low half and overlay 2 from the high half.
                     EXPECT_EQ(It->ImageIndex(TEx::isOverlayIndex), -1);
                     EXPECT_EQ(It->ImageIndex(TEx::isOverlayIndex2), -1);
                     EXPECT_EQ(It->Hint(), "wide hint");
                     ASSERT_TRUE(It->UseOwnStyle());
                     TVuXCellStyle* s = It->Style();
                     EXPECT_EQ(s->TextColor(), 0x0A0B0C);
                     EXPECT_EQ(s->CellBackGroundColor(), 0x0D0E0F);
                     EXPECT_NE(s->TextBackGroundColor(), -5);  // not above 0: not applied
                     EXPECT_EQ(s->BorderStyle(), ibsFlat);
                     EXPECT_EQ(s->StrikedLineColor(), 0x010203);
                     // ASSERT before indexing cells 1 and 2.
                     ASSERT_GE(It->CellCount(), 3);
                     EXPECT_EQ(It->Cells()->Cell(0)->Text(), "Twelve");
                     EXPECT_EQ(It->Cells()->Cell(1)->Text(), "c1");
                     EXPECT_EQ(It->Cells()->Cell(2)->Text(), "c2");
                     // The main cell gets no own style, while the two column cells take theirs
                     // from the flag bytes that follow the column texts.
                     EXPECT_FALSE(It->Cells()->Cell(0)->UseOwnStyle());
                     EXPECT_TRUE(It->Cells()->Cell(1)->UseOwnStyle());
                     EXPECT_TRUE(It->Cells()->Cell(2)->UseOwnStyle());
                   }});

  // -14: wide texts, WholeLine cleared, overlays read; a child in the
  // oldest layout read by its own first Int32.
  cases.push_back({"-14",
                   StreamBytes().Int32(-14).Text("Fourteen")
                       .Raw(RecordBytes(128).Byte(0, 0x10).Int32(20, 0x100).Int32(64, 1 | (2 << 16)))
                       .Int32(-1).Text("h").Int32(1).Text("w").Byte(0).Int32(1)
                       .Int32(1).Raw("k").Int32(0).Int32(0).Bytes(),
                   [](TCustomVuXTree&, TVuXTreeItem* It) {
                     // From -14 on, the main text is read as a wide Text.
                     EXPECT_EQ(It->Text(), "Fourteen");
                     EXPECT_FALSE(It->WholeLine());
                     // 1 | (2 << 16) at offset 64 splits into 1 for the first overlay and 2 for
                     // the second.
                     EXPECT_EQ(It->ImageIndex(TEx::isOverlayIndex), 1);
                     EXPECT_EQ(It->ImageIndex(TEx::isOverlayIndex2), 2);
                     EXPECT_EQ(It->Cells()->Cell(1)->Text(), "w");
                     EXPECT_TRUE(It->Expanded());
                     // The child "k" is written in the oldest layout (length 1, then the byte). It
                     // is recognised by its own first Int32, not by the parent's layout.
                     ASSERT_EQ(It->Count(), 1);
                     EXPECT_EQ(It->Children(0)->Text(), "k");
                   }});

  // -16: the current layout with 4 meaningless bytes per cell, then the tag.
  cases.push_back({"-16",
                   StreamBytes().Int32(-16).Text("Sixteen").Raw(RecordBytes(128)).Int32(-1).Text("")
                       .Int32(1).Text("").Int32(1).Int32(1).Byte(0).Byte(0).Byte(1).Byte(0)
                       .Int32(0x55555555).Int32(1234).Byte(0).Int32(0).Bytes(),
                   [](TCustomVuXTree&, TVuXTreeItem* It) {
                     // The four 0x55555555 bytes are skipped, and only the following Int32 becomes
                     // the cell tag 1234.
                     EXPECT_EQ(It->Cells()->Cell(0)->Tag(), 1234);
                     EXPECT_TRUE(It->Cells()->Cell(0)->ShowCheckBox());
                     // An empty main cell takes the main text.
                     EXPECT_EQ(It->Cells()->Cell(0)->Text(), "Sixteen");
                   }});

  // -15: the same 4 bytes, and no tag yet.
  cases.push_back({"-15",
                   StreamBytes().Int32(-15).Text("Fifteen").Raw(RecordBytes(128)).Int32(-1).Text("h")
                       .Int32(1).Text("cell").Int32(1).Int32(1).Byte(0).Byte(1).Byte(0).Byte(0)
                       .Int32(0x55555555).Byte(0).Int32(0).Bytes(),
                   [](TCustomVuXTree&, TVuXTreeItem* It) {
                     // -15 stores no cell tag, so the tag stays 0 after the skipped 4 bytes.
                     EXPECT_EQ(It->Cells()->Cell(0)->Tag(), 0);
                     EXPECT_TRUE(It->Cells()->Cell(0)->UserText());
                     EXPECT_EQ(It->Hint(), "h");
                   }});

  // A hint marker other than -1: no hint, the next Int32 is the cell count.
  cases.push_back({"-17 without hint",
                   StreamBytes().Int32(-17).Text("NoHint").Raw(RecordBytes(128)).Int32(7)
                       .Int32(1).Text("c").Int32(1).Int32(1).Byte(0).Byte(0).Byte(0).Byte(0).Byte(0)
                       .Int32(5).Byte(0).Int32(0).Bytes(),
                   [](TCustomVuXTree&, TVuXTreeItem* It) {
                     // Marker 7 is not -1, so no hint is read and that 7 is not taken as the cell
                     // count.
                     EXPECT_EQ(It->Hint(), String());
                     EXPECT_EQ(It->Cells()->Cell(0)->Text(), "c");
                     // The last Int32 after the five cell bytes is the cell tag.
                     EXPECT_EQ(It->Cells()->Cell(0)->Tag(), 5);
                   }});
  return cases;
}

// Each case gets a fresh tree with a window handle and one header section, then loads the root
// block with the case's child inside it.
TEST(ItemImport, OlderLayoutsSetTheFieldsTheyStored) {
  for (const ImportCase& c : Cases()) {
    SCOPED_TRACE(c.Name);
    TVuXTree tree(nullptr);
    tree.HandleNeeded();
    tree.HeaderSections()->AddSection();
    TMemoryStream s;
    s.SetBytes(UnderRoot(c.Block));
    tree.Items()->LoadFromStream(s);
    // Zero remaining bytes shows that every field length of the root and child was read exactly as
    // written.
    EXPECT_EQ(s.Remaining(), 0);
    // ASSERT so that Check never receives a missing root item.
    ASSERT_GE(tree.Items()->RootCount(), 1);
    c.Check(tree, tree.Items()->RootItem(0));
    // The tree's counters and links must stay consistent after every older layout.
    EXPECT_EQ(tree.CheckInvariants(), String());
  }
}

}  // namespace
