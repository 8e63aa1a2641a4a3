/*
 * Tests the binary item stream: the exact bytes of a one-item save, a full round trip of a rich
 * tree, and how the stream meets handlers, controls, damaged input, files and the component
 * stream. StreamBytes and ItemRecord build the expected blocks, while SavedBytes and LoadBytes run
 * the save and load paths on the fixture's items. ItemStreamTest builds a tree that uses most
 * stored fields, including joined cells, a picture, an HTML item and a hidden item. Its save and
 * load handlers write and read one Int32 per item, so every load must consume those Int32s to stay
 * in step. Describe flattens a tree into text, so two trees can be compared as strings.
 */
#include "StreamBytes.h"
#include "TreeFixture.h"

#include "cells/VuXCellControl.h"
#include "cells/VuXCellStyle.h"
#include "cells/VuXTreeCell.h"
#include "header/VuXHeaderSections.h"
#include "platform/core/ComponentStreaming.h"
#include "platform/core/TypInfo.h"
#include "platform/graphics/Bitmap.h"

#include <QDir>
#include <QTemporaryDir>
#include <map>

// A control with a published setting, to see the component stream carry it.
class TTestCaptionControl : public TVuXCellControl {
  VU_CLASS(TTestCaptionControl)
 public:
  // Returns a fresh object of this class, so a copy made through the base class keeps the test
  // type.
  TVuXCellControl* CreateSame() const override { return new TTestCaptionControl; }
  String Caption() const { return FCaption; }
  void SetCaption(const String& Value) { FCaption = Value; }

 private:
  String FCaption;
};

// Publishes Caption, so the component stream writes it and reads it back.
VU_IMPLEMENT_CLASS(TTestCaptionControl, TVuXCellControl, b) {
  b.Str("Caption", &TTestCaptionControl::Caption, &TTestCaptionControl::SetCaption);
}

namespace {

// The 128-byte item record with the fields a fresh item writes.
QByteArray ItemRecord(int State, quint32 Flags) {
  // Builds a zeroed 128-byte record with the state byte at 0, the four image slots at -1 (offsets
  // 4 to 16), the flag word at 20, and -1 at 64, which covers both 16-bit overlay halves.
  return RecordBytes(128)
      .Byte(0, State)
      .Int32(4, -1)
      .Int32(8, -1)
      .Int32(12, -1)
      .Int32(16, -1)
      .Int32(20, qint32(Flags))
      .Int32(64, -1);  // both overlays -1
}

// Writes a cell as a default cell stores it: the text, two Int32 1s, five zero bytes, and a zero
// tag as the final Int32.
StreamBytes& PlainCell(StreamBytes& B, const QString& Text) {
  return B.Text(Text).Int32(1).Int32(1).Byte(0).Byte(0).Byte(0).Byte(0).Byte(0).Int32(0);
}

TEST_F(TreeTest, SavingOneItemGivesTheDocumentedBytes) {
  Tree.HeaderSections()->AddSection();
  Add(nullptr, "A");
  // Flags: the item's Enabled and OwnerHeight (the root's also Expanded and
  // its second Enabled bit) OR'd with the default check-box/line flags.
  const quint32 defaultFlags1 = 0x8682;
  StreamBytes expected;
  // The root comes first, with state 0x10 and one child, followed by item A with no children.
  expected.Int32(-17).Text("").Raw(ItemRecord(0x10, 0x2108000 | defaultFlags1)).Int32(-1).Text("");
  PlainCell(expected.Int32(1), "").Byte(0).Int32(1);
  expected.Int32(-17).Text("A").Raw(ItemRecord(0, 0x108000 | defaultFlags1)).Int32(-1).Text("");
  PlainCell(expected.Int32(1), "A").Byte(0).Int32(0);
  // Both sides are compared as spaced hex, so a mismatch shows the position of the differing byte.
  EXPECT_EQ(SavedBytes(Items()).toHex(' '), expected.Bytes().toHex(' '));
}

TEST_F(TreeTest, UntouchedRowsStayUnmadeThroughSaveAndLoad) {
  for (int i = 0; i < 3; ++i) Tree.HeaderSections()->AddSection();
  Add(nullptr, "plain");
  // Only a text in cell 2 forces a cell row for this item.
  Add(nullptr, "other")->Cells()->Cell(2)->SetText("x");
  TVuXTreeItem* same = Add(nullptr, "same");
  same->Cells()->Cell(1)->SetStoredText("same");  // a second cell with the item's text
  same->Cells()->Cell(0)->SetStoredText(String());
  const QByteArray saved = SavedBytes(Items());
  LoadBytes(Items(), saved);
  TVuXTreeItem* plain = Items().Item(0);
  // An untouched item reads back without a made row, yet still reports three cells, with cell 0
  // showing the item text.
  EXPECT_FALSE(plain->HasCellRow());
  EXPECT_EQ(plain->CellCount(), 3);
  EXPECT_EQ(plain->CellText(0), "plain");
  EXPECT_EQ(plain->CellText(1), String());
  EXPECT_TRUE(Items().Item(1)->HasCellRow());
  EXPECT_EQ(Items().Item(1)->CellText(2), "x");
  // The main cell takes the main text back when it was stored empty: two
  // cells hold it then, which only a made row can.
  EXPECT_TRUE(Items().Item(2)->HasCellRow());
  EXPECT_EQ(Items().Item(2)->CellText(0), "same");
  EXPECT_EQ(Items().Item(2)->CellText(1), "same");
}

// Everything a saved tree carries, as text, for comparing two trees.
String Describe(TCustomVuXTree& Tree) {
  // Produces one line per item in Items() order, with the fields joined by '|'. Style colours are
  // included only for items that use their own style, and each cell's text, joint shape, tag,
  // check box, style use and picture presence follow.
  QStringList out;
  for (int i = 0; i < Tree.Items()->Count(); ++i) {
    TVuXTreeItem* it = Tree.Items()->Item(i);
    QStringList f;
    f << it->Text() << it->Hint() << QString::number(it->Level())
      << QString::number(it->CheckBoxState()) << QString::number(it->CheckBoxType())
      << QString::number(it->ShowCheckBox()) << QString::number(it->CheckBoxEnabled());
    for (int slot = 0; slot < 6; ++slot) f << QString::number(it->ImageIndex(slot));
    f << QString::number(it->Height()) << QString::number(it->OwnerHeight())
      << QString::number(it->Hidden()) << QString::number(it->Enabled())
      << QString::number(it->IsHTML()) << QString::number(it->Expanded())
      << QString::number(it->Tag()) << QString::number(it->IndentAdjust())
      << QString::number(it->UseOwnStyle());
    if (it->UseOwnStyle()) f << QString::number(it->Style()->TextColor()) << QString::number(it->Style()->Bold());
    for (int c = 0; c < it->CellCount(); ++c) {
      TVuXTreeCell* cell = it->Cells()->Cell(c);
      f << cell->Text() << QString::number(cell->JointCellRole())
        << QString::number(cell->JointRowCount()) << QString::number(cell->JointColumnCount())
        << QString::number(cell->Tag()) << QString::number(cell->ShowCheckBox())
        << QString::number(cell->UseOwnStyle()) << QString::number(cell->Picture() != nullptr);
    }
    out << f.join(u'|');
  }
  return out.join(u'\n');
}

class ItemStreamTest : public TreeTest {
 protected:
  // Builds the tree every stream test starts from. The 2 by 2 join is made after all items exist,
  // since it spans Beta's and Gamma's rows. The save handler writes Tag * 2 + 1, so Alpha's 77
  // loads as 155 and an untagged item as 1.
  ItemStreamTest() {
    for (int i = 0; i < 3; ++i) Tree.HeaderSections()->AddSection();
    A = Add(nullptr, "Alpha");
    A->SetHint("tip");
    A->SetShowCheckBox(true);
    A->SetCheckBoxType(ect3SCheckBox);
    A->SetCheckBoxState(cbGrayed);
    for (int slot = 0; slot < 4; ++slot) A->SetImageIndex(slot, 3 + slot);
    A->SetImageIndex(TVuXTreeItemStaticDataEx::isOverlayIndex, -1);
    A->SetImageIndex(TVuXTreeItemStaticDataEx::isOverlayIndex2, 2);
    A->SetOwnerHeight(false);
    A->SetHeight(31);
    A->SetTag(77);
    A->SetIndentAdjust(5);
    A->SetUseOwnStyle(true);
    A->Style()->SetTextColor(0x123456);
    A->Style()->SetBold(true);
    A->Style()->SetControl(new TVuXCellControl);
    B = Add(A, "Beta");
    B->Cells()->Cell(1)->SetText("b1");
    B->Cells()->Cell(2)->SetText("b2");
    B->Cells()->Cell(2)->SetTag(-9);
    B->Cells()->Cell(2)->SetShowCheckBox(true);
    B->Cells()->Cell(2)->SetUseOwnStyle(true);
    B->Cells()->Cell(2)->Style()->SetTextColor(0x654321);
    Picture.SetSize(3, 2);
    Picture.Canvas()->SetPixels(2, 1, 0x0000FF);
    B->Cells()->Cell(2)->SetPicture(&Picture);
    C = Add(A, "<html><b>Gamma</b>");
    C->SetIsHTML(true);
    C->SetEnabled(false);
    TVuXTreeItem* hidden = Add(nullptr, "Hidden");
    hidden->SetHidden(true);
    B->Cells()->Cell(1)->Join(2, 2);
    A->Expand(false);
    Tree.OnItemSave = [](TObject*, TStream& S, TVuXTreeItem* Item) { S.WriteInt32(Item->Tag() * 2 + 1); };
    Tree.OnItemLoad = [this](TObject*, TStream& S, TVuXTreeItem* Item) { Loaded[Item->Text()] = S.ReadInt32(); };
  }
  TVuXTreeItem *A, *B, *C;
  TBitmap Picture;
  std::map<String, int> Loaded;
};

TEST_F(ItemStreamTest, ATreeReadsBackAsItWasSaved) {
  const String before = Describe(Tree);
  const QByteArray saved = SavedBytes(Items());
  // Set before loading, to show that loading leaves tree settings alone.
  Tree.SetRightAlignedView(true);
  LoadBytes(Items(), saved);
  EXPECT_EQ(Describe(Tree), before);
  // Saving the loaded tree must reproduce the same bytes.
  EXPECT_EQ(SavedBytes(Items()), saved);
  EXPECT_TRUE(Tree.RightAlignedView());
  EXPECT_EQ(Tree.UpdateCount(), 0);
  ExpectConsistent();

  TVuXTreeItem* a = Items().Item(0);
  TVuXTreeItem* b = Items().Item(1);
  TVuXTreeItem* c = Items().Item(2);
  EXPECT_EQ(a->ImageIndex(TVuXTreeItemStaticDataEx::isOverlayIndex), -1);
  EXPECT_EQ(a->ImageIndex(TVuXTreeItemStaticDataEx::isOverlayIndex2), 2);
  EXPECT_EQ(a->Height(), 31);
  EXPECT_TRUE(a->Expanded());
  EXPECT_EQ(a->Style()->Control()->ClassInfo()->Name(), "TVuXCellControl");
  EXPECT_TRUE(Items().Item(3)->Hidden());
  EXPECT_TRUE(c->IsHTML());
  EXPECT_NE(c->HTMLData(0), nullptr);  // rendered again
  EXPECT_FALSE(c->Enabled());
  // The area is joined again: the slaves link to the master.
  TVuXTreeCell* master = b->Cells()->Cell(1);
  EXPECT_EQ(master->JointCellRole(), jcrMaster);
  // Gamma's cell 2 and Beta's cell 2 are the slave cells of the 2 by 2 area.
  EXPECT_EQ(c->Cells()->Cell(2)->JointCellMaster(), master);
  EXPECT_EQ(b->Cells()->Cell(2)->JointCellMaster(), master);
  // The picture is the cell's own copy with the saved pixels.
  TBitmap* picture = b->Cells()->Cell(2)->Picture();
  ASSERT_NE(picture, nullptr);
  // The cell owns its own copy, not the fixture's bitmap.
  EXPECT_NE(picture, &Picture);
  EXPECT_EQ(picture->Width(), 3);
  EXPECT_EQ(picture->Canvas()->Pixels(2, 1), 0x0000FF);
  EXPECT_EQ(b->Cells()->Cell(2)->Style()->TextColor(), 0x654321);
  EXPECT_EQ(Loaded[QStringLiteral("Alpha")], 155);
  EXPECT_EQ(Loaded[QStringLiteral("Beta")], 1);
}

TEST_F(ItemStreamTest, SavingLeavesFocusSelectionAndExpansionAlone) {
  // Saved while A is expanded, unfocused and unselected, for comparison at the end of the test.
  const QByteArray unfocused = SavedBytes(Items());
  A->Collapse(false);
  Tree.SetAutoExpand(true);
  Tree.SetMultiSelect(false);
  Tree.SetItemFocused(A);
  // A is collapsed again after focusing, so the save below can be checked for leaving it
  // collapsed.
  A->Collapse(false);
  int focusEvents = 0;
  Tree.OnItemFocused = [&](TObject*) { ++focusEvents; };
  SavedBytes(Items());
  EXPECT_EQ(focusEvents, 0);
  EXPECT_EQ(Tree.ItemFocused(), A);
  EXPECT_TRUE(A->Selected());
  EXPECT_FALSE(A->Expanded());
  // Re-expanding restores the state of the first save; equal bytes then show that focus and
  // selection are not written.
  A->Expand(false);
  EXPECT_EQ(SavedBytes(Items()), unfocused);  // no focus flag in the records
}

TEST_F(ItemStreamTest, AStyleSwitchedOffIsNotWritten) {
  TVuXTreeCell* cell = B->Cells()->Cell(2);
  const QByteArray with = SavedBytes(Items());
  cell->SetUseOwnStyle(false);
  ASSERT_NE(cell->Style(), nullptr);  // still kept, only not used
  const QByteArray without = SavedBytes(Items());
  EXPECT_LT(without.size(), with.size());
  LoadBytes(Items(), without);
  EXPECT_FALSE(Items().Item(1)->Cells()->Cell(2)->UseOwnStyle());
  // A cell stored without its own style gets no style object when loaded.
  EXPECT_EQ(Items().Item(1)->Cells()->Cell(2)->Style(), nullptr);
}

TEST_F(ItemStreamTest, CellStyleHandlersReplaceTheStyleBlock) {
  Tree.OnCellStyleSave = [](TObject* Sender, TStream& S, TVuXCellStyle* Style) {
    // The sender passed to the style handler is the item.
    ASSERT_NE(dynamic_cast<TVuXTreeItem*>(Sender), nullptr);
    S.WriteInt32(Style->TextColor());
  };
  const QByteArray saved = SavedBytes(Items());
  std::vector<int> colours;
  Tree.OnCellStyleLoad = [&](TObject*, TStream& S, TVuXCellStyle*) { colours.push_back(S.ReadInt32()); };
  LoadBytes(Items(), saved);
  // Only the two styles in use are written: A's own style and the style of Beta's cell 2.
  EXPECT_EQ(colours, (std::vector<int>{0x123456, 0x654321}));
  EXPECT_EQ(Loaded[QStringLiteral("Beta")], 1);  // the item data after the styles still in step
}

TEST_F(ItemStreamTest, AControlKeepsItsSettingsOrStandsInForAnUnknownClass) {
  auto* control = new TTestCaptionControl;
  control->SetCaption("Press");
  A->Style()->SetControl(control);
  TMemoryStream unknown;
  // Written before the class is registered; the bytes must not depend on registration.
  A->Style()->WriteToStream(unknown);
  RegisterClass(TTestCaptionControl::StaticClassInfo());
  TMemoryStream known;
  A->Style()->WriteToStream(known);
  EXPECT_EQ(unknown.Bytes(), known.Bytes());

  TVuXCellStyle registered;
  known.SetPosition(0);
  registered.LoadFromStream(known);
  EXPECT_EQ(known.Remaining(), 0);
  auto* read = dynamic_cast<TTestCaptionControl*>(registered.Control());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Caption(), "Press");
  // The loaded control belongs to the style that read it.
  EXPECT_EQ(read->Owner(), &registered);
  UnRegisterClass(TTestCaptionControl::StaticClassInfo());

  TVuXCellStyle standIn;
  unknown.SetPosition(0);
  // Read after unregistering: the control's properties are skipped, a base control stands in, and
  // the rest of the style still reads.
  standIn.LoadFromStream(unknown);
  EXPECT_EQ(unknown.Remaining(), 0);
  ASSERT_NE(standIn.Control(), nullptr);
  EXPECT_EQ(standIn.Control()->ClassInfo()->Name(), "TVuXCellControl");
  EXPECT_TRUE(standIn.Bold());
  EXPECT_EQ(standIn.TextColor(), 0x123456);
}

TEST_F(ItemStreamTest, EveryTruncationFailsCleanly) {
  const QByteArray saved = SavedBytes(Items());
  Tree.SetRightAlignedView(true);
  // Every proper prefix of a valid save must fail with EReadError, leaving the update count at 0,
  // the tree settings kept and the invariants holding.
  for (int size = 0; size < saved.size(); ++size) {
    SCOPED_TRACE(size);
    EXPECT_THROW(LoadBytes(Items(), saved.left(size)), EReadError);
    ASSERT_EQ(Tree.UpdateCount(), 0);
    ASSERT_TRUE(Tree.RightAlignedView());
    ASSERT_EQ(Tree.CheckInvariants(), String());
  }
  // The items read so far stay: a cut in the last item keeps the others.
  EXPECT_THROW(LoadBytes(Items(), saved.left(saved.size() - 1)), EReadError);
  EXPECT_EQ(Flat(), QStringLiteral("Alpha Beta <html><b>Gamma</b> Hidden"));
  LoadBytes(Items(), saved);
  EXPECT_EQ(Items().Count(), 4);
}

TEST_F(ItemStreamTest, HostileCountsAndDepthsAreRefused) {
  // A child count far beyond the bytes left, then a chain of children
  // deeper than any saved tree: both fail without allocating or recursing
  // without end.
  Tree.OnItemLoad = nullptr;
  for (bool cells : {true, false}) {
    StreamBytes huge;
    huge.Int32(-17).Text("").Raw(ItemRecord(0x10, 0)).Int32(-1).Text("");
    // In the first pass the huge number sits in the cell count; in the second the cells are empty
    // and it sits in the child count.
    if (cells) huge.Int32(0x7FFFFFF0);
    else huge.Int32(0).Byte(0).Int32(0x7FFFFFF0);
    EXPECT_THROW(LoadBytes(Items(), huge.Bytes()), EReadError);
  }
  StreamBytes deep;
  // Nests MaxStreamDepth + 2 items, each declaring one child, which goes past the allowed depth.
  for (int i = 0; i <= TVuXTreeItem::MaxStreamDepth + 1; ++i)
    deep.Int32(-17).Text("").Raw(ItemRecord(0, 0)).Int32(-1).Text("").Int32(0).Byte(0).Int32(1);
  EXPECT_THROW(LoadBytes(Items(), deep.Bytes()), EReadError);
  EXPECT_EQ(Tree.UpdateCount(), 0);
  ExpectConsistent();
  // A negative string length leaves the text as it was and reads on.
  StreamBytes negative;
  // The root's text length is -5 and its hint length -1 after the -1 marker; the child's hint
  // length is -2. Reading goes on past each negative length.
  negative.Int32(-17).Int32(-5).Raw(ItemRecord(0x10, 0)).Int32(-1).Int32(-1).Int32(0).Byte(0).Int32(1);
  negative.Int32(-17).Text("kid").Raw(ItemRecord(0, 0)).Int32(-1).Int32(-2).Int32(0).Byte(0).Int32(0);
  LoadBytes(Items(), negative.Bytes());
  EXPECT_EQ(Flat(), QStringLiteral("kid"));
  // A negative hint length leaves the hint empty.
  EXPECT_EQ(Items().Item(0)->Hint(), String());
}

TEST_F(ItemStreamTest, SaveToFileKeepsTheOldFileWhenSavingFails) {
  QTemporaryDir dir;
  const String file = dir.filePath("items.bin");
  Items().SaveToFile(file);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray old = f.readAll();
  f.close();
  // The file holds exactly the bytes of an in-memory save.
  EXPECT_EQ(old, SavedBytes(Items()));

  A->SetText("Changed");
  int saved = 0;
  Tree.OnItemSave = [&](TObject*, TStream& S, TVuXTreeItem*) {
    // The third item save fails, partway through writing the file.
    if (++saved == 3) throw EWriteError("disk full");
    S.WriteInt32(0);
  };
  EXPECT_THROW(Items().SaveToFile(file), EWriteError);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The earlier file is unchanged, and the check below shows no other file is left in the folder.
  EXPECT_EQ(f.readAll(), old);
  f.close();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"items.bin"});
  EXPECT_EQ(Tree.UpdateCount(), 0);

  Tree.OnItemSave = nullptr;
  // The file was written while the fixture's save handler was active, so each item's Int32 must be
  // read to keep the stream in step.
  Tree.OnItemLoad = [](TObject*, TStream& S, TVuXTreeItem*) { S.ReadInt32(); };
  Items().Clear();
  Items().LoadFromFile(file);
  // The file still holds the text from before the failed save.
  EXPECT_EQ(Items().Item(0)->Text(), "Alpha");
}

TEST(ItemStreamForm, TheItemsTravelInAStoredFormOnlyWhenThereAreAny) {
  TVuXTree source(nullptr);
  source.HeaderSections()->AddSection();
  TVuXTreeItem* a = source.Items()->AddChild(nullptr, "A");
  source.Items()->AddChild(a, "A1")->SetTag(4);
  TMemoryStream stored;
  // Writes the whole tree through the component stream, with the items carried in its stored form.
  WriteComponentToStream(stored, &source);
  TVuXTree target(nullptr);
  target.HeaderSections()->AddSection();
  stored.SetPosition(0);
  ReadComponentFromStream(stored, &target);
  ASSERT_EQ(target.Items()->Count(), 2);
  EXPECT_EQ(target.Items()->Item(1)->Text(), "A1");
  EXPECT_EQ(target.Items()->Item(1)->Tag(), 4);
  EXPECT_EQ(target.CheckInvariants(), String());

  // An empty tree stores no Data: reading it leaves the items alone.
  TVuXTree empty(nullptr);
  TMemoryStream none;
  WriteComponentToStream(none, &empty);
  none.SetPosition(0);
  ReadComponentFromStream(none, &target);
  EXPECT_EQ(target.Items()->Count(), 2);
}

}  // namespace
