// Header cells: rows, joins and their refusals, smart splits, cells in step
// with section moves, inserts and deletes, and the cell storage.

#include "HeaderFixture.h"

#include <QTemporaryDir>

namespace {

// Demo builds two rows over five sections of widths 50, 60, 70, 80 and 90. The second row's
// captions are set cell by cell.
class CellsTest : public HeaderTest {
 protected:
  // Row 0: Id | Name | Name | Place | Place
  // Row 1:    | First name | Last name | City | Zip
  void Demo() {
    const char* top[] = {"Id", "Name", "Name", "Place", "Place"};
    const char* bottom[] = {"", "First name", "Last name", "City", "Zip"};
    Header.SetRowCount(2);
    for (int c = 0; c < 5; ++c) {
      Add(top[c], 50 + 10 * c);
      Header.Rows(1)->Cell(c)->SetText(QString::fromUtf8(bottom[c]));
    }
  }
  // Column -1 addresses the gutter, as the loop in the round-trip test shows.
  TVuXHeaderCell* At(int R, int C) { return Header.Rows(R)->Cell(C); }
};

}  // namespace

TEST_F(CellsTest, VerticalJoinSpansBothRows) {
  Demo();
  EXPECT_EQ(Row(0), "Id|Name|Name|Place|Place");
  // The gutter's cell spans both rows since the second row came.
  EXPECT_EQ(Header.GutterSection()->Cell(1)->JointCellRole(), jcrSlave);
  // Join takes a row span and then a column span, so (2,1) joins two rows of column 0.
  At(0, 0)->Join(2, 1);
  TVuXHeaderCell* below = At(1, 0);
  EXPECT_EQ(below->JointCellRole(), jcrSlave);
  EXPECT_EQ(below->JointCellMaster(), At(0, 0));
  EXPECT_EQ(below->RowIndex(), 0);
  // Like a slave's width, its rectangle starts at its own row but spans the whole block. With rows
  // 19 high, that gives top 19 and height 38.
  EXPECT_EQ(below->Height(), 2 * 19);
  EXPECT_EQ(Header.CellRect(1, 0).Top, 19);
  EXPECT_EQ(Header.CellRect(1, 0).Height(), 38);
  ExpectConsistent();
}

TEST_F(CellsTest, JoinOverColumnsAndItsRefusals) {
  Demo();
  At(0, 1)->Join(1, 2);
  // In Row, "<" marks a slave of the cell to its left.
  EXPECT_EQ(Row(0), "Id|Name|<|Place|Place");
  EXPECT_EQ(At(0, 1)->Width(), 60 + 70);
  // A slave measures from its own column over the master's span.
  EXPECT_EQ(At(0, 2)->Width(), 70 + 80);
  EXPECT_EQ(Header.CellRect(0, 2).Left, At(0, 1)->Left());
  EXPECT_EQ(Header.CellRect(0, 2).Width(), 130);
  At(0, 1)->Split();
  // With two fixed columns, each case below is tried in turn. Only the join over columns 3..4 of
  // both rows, which lies wholly among the free columns, is kept.
  Header.SetFixedColNum(2);  // the last fixed column is 1
  struct Case {
    const char* Name;
    int Row, Col, Rows, Cols;
    bool Joined;
  } cases[] = {
      {"touches the last fixed column", 0, 0, 1, 2, false},
      {"vertical join of the last fixed column", 0, 1, 2, 1, false},
      {"ends right before it", 0, 0, 2, 1, false},
      {"past the last column", 0, 3, 1, 3, false},
      {"past the last row", 1, 3, 2, 1, false},
      {"span below one", 0, 3, 0, 2, false},
      {"free columns", 0, 3, 2, 2, true},
  };
  for (const Case& c : cases) {
    At(c.Row, c.Col)->Join(c.Rows, c.Cols);
    EXPECT_EQ(At(c.Row, c.Col)->JointCellRole() == jcrMaster, c.Joined) << c.Name;
    ExpectConsistent();
  }
  // A join over part of a block dissolves the whole of that block first.
  At(1, 4)->Join(1, 1);
  EXPECT_EQ(Row(0), "Id|Name|Name|Place|Place");
  ExpectConsistent();
}

TEST_F(CellsTest, HiddenSectionStillWidensItsBlock) {
  Demo();
  At(0, 1)->Join(1, 2);
  // Hiding a section does not shrink the block: its width still counts 60 + 70.
  S().Item(2)->SetVisible(false);
  EXPECT_EQ(At(0, 1)->Width(), 60 + 70);
}

// SmartSplit frees one cell and keeps the master's block up to that cell. For example, in a row of
// four, freeing column 2 keeps columns 0..1, and freeing column 1 leaves only the master, which
// becomes single.
TEST_F(CellsTest, SmartSplitKeepsWhatItCan) {
  struct Case {
    const char* Name;
    int Rows, Cols;    // block at row 0, column 0
    int Row, Col;      // the cell that leaves
    int KeptRows, KeptCols;  // of the master afterwards (1 x 1: single)
  } cases[] = {
      {"one row, the master", 1, 4, 0, 0, 1, 1},
      {"one row, inner column", 1, 4, 0, 2, 1, 2},
      {"one row, second column", 1, 4, 0, 1, 1, 1},
      {"one row, last column", 1, 4, 0, 3, 1, 3},
      {"one column, a slave", 3, 1, 2, 0, 2, 1},
      {"one column, the master", 2, 1, 0, 0, 1, 1},
      {"both ways", 2, 2, 1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh model with three rows and five sections.
    TVuXTreeHeaderModel h(nullptr);
    h.SetRowCount(3);
    for (int i = 0; i < 5; ++i) h.Sections()->AddSection();
    TVuXHeaderCell* m = h.Rows(0)->Cell(0);
    m->Join(c.Rows, c.Cols);
    h.Rows(c.Row)->Cell(c.Col)->SmartSplit();
    EXPECT_TRUE(h.Rows(c.Row)->Cell(c.Col)->IsSingle()) << c.Name;
    EXPECT_EQ(m->IsSingle() ? 1 : m->JointRowCount(), c.KeptRows) << c.Name;
    EXPECT_EQ(m->IsSingle() ? 1 : m->JointColumnCount(), c.KeptCols) << c.Name;
    EXPECT_EQ(h.CheckInvariants(), String()) << c.Name;
  }
}

TEST_F(CellsTest, MoveCutsTheBlockAndRejoinsEqualCaptions) {
  Demo();
  At(0, 1)->Join(1, 2);
  At(0, 3)->Join(1, 2);
  // Moving the slave out cuts it from the "Name" block. The "Place" block stays joined, and the
  // moved column becomes single.
  S().MoveSection(S().ItemByPos(2), 4);  // "Last name" to the end
  EXPECT_EQ(Row(0), "Id|Name|Place|<|Name");
  EXPECT_EQ(Row(1), "|First name|City|Zip|Last name");
  EXPECT_EQ(S().ItemByPos(4)->Text(), "Name");
  ExpectConsistent();
  // And back: the two "Name" columns meet again and join.
  S().MoveSection(S().ItemByPos(4), 2);
  EXPECT_EQ(Row(0), "Id|Name|<|Place|<");
  ExpectConsistent();
}

TEST_F(CellsTest, InsertAndDeleteKeepOneCellPerSection) {
  Demo();
  At(0, 1)->Join(1, 2);
  // A column inserted inside a block joins it.
  S().InsertSection(S().Numbering().PublicToRaw(2));
  EXPECT_EQ(Row(0), "Id|Name|<|<|Place|Place");
  ExpectConsistent();
  S().DeleteSection(S().ItemByPos(2));
  ExpectConsistent();
  S().DeleteSection(S().ItemByPos(1));
  // After the deletes, each row still holds exactly one cell per section.
  EXPECT_EQ(Header.Rows(0)->Count(), 4);
  EXPECT_EQ(Header.Rows(1)->Count(), 4);
  ExpectConsistent();
}

TEST_F(CellsTest, FewerRowsShortenTheGutterBlock) {
  Demo();
  // The gutter cell spans every row, so it grows to three.
  Header.SetRowCount(3);
  TVuXHeaderCell* g = Header.GutterSection()->Cell(0);
  EXPECT_EQ(g->JointRowCount(), 3);
  At(1, 1)->Join(2, 1);
  // Dropping to two rows shortens the gutter block and splits the block that reached into row 2.
  Header.SetRowCount(2);
  EXPECT_EQ(g->JointRowCount(), 2);
  EXPECT_TRUE(At(1, 1)->IsSingle());
  EXPECT_EQ(Header.Height(), 38);
  Header.SetRowCount(0);  // ignored
  EXPECT_EQ(Header.RowCount(), 2);
  Header.SetRowHeight(25);
  // The header's height is the row count times the row height: 2 × 25 = 50.
  EXPECT_EQ(Header.Height(), 50);
  EXPECT_EQ(At(1, 0)->Top(), 25);
  ExpectConsistent();
}

TEST_F(CellsTest, FileRoundTripKeepsRowsCaptionsAlignmentsAndBlocks) {
  Demo();
  At(0, 1)->Join(1, 2);
  At(1, 3)->SetAlignment(hsaRight);
  QTemporaryDir dir;
  const String file = dir.filePath("header.dat");
  S().SaveToFile(file);
  TVuXTreeHeaderModel other(nullptr);
  other.Sections()->LoadFromFile(file);
  EXPECT_EQ(other.CheckInvariants(), String());
  ASSERT_EQ(other.RowCount(), 2);
  for (int r = 0; r < 2; ++r)
    for (int c = -1; c < 5; ++c) {
      EXPECT_EQ(other.Rows(r)->Cell(c)->Text(), At(r, c)->Text());
      EXPECT_EQ(other.Rows(r)->Cell(c)->JointCellRole(), At(r, c)->JointCellRole());
      EXPECT_EQ(other.Rows(r)->Cell(c)->Alignment(), At(r, c)->Alignment());
    }
  EXPECT_EQ(other.Rows(0)->Cell(2)->JointCellMaster(), other.Rows(0)->Cell(1));
}

TEST_F(CellsTest, FileWithoutCellsPutsCaptionsIntoRowZero) {
  Add("a")->SetAlignment(hsaCenter);
  TMemoryStream m;
  // SaveToStream writes the sections only. LoadWithCells puts each section's caption and alignment
  // into row 0.
  S().SaveToStream(m);  // the section stream alone: an older file
  m.SetPosition(0);
  TVuXTreeHeaderModel other(nullptr);
  other.Sections()->LoadWithCells(m);
  EXPECT_EQ(other.Rows(0)->Cell(0)->Text(), "a");
  EXPECT_EQ(other.Rows(0)->Cell(0)->Alignment(), hsaCenter);
}

TEST_F(CellsTest, DamagedCellRecordsAreRefusedOrRepaired) {
  Demo();
  At(0, 1)->Join(1, 2);
  TMemoryStream good;
  S().SaveWithCells(good);
  TMemoryStream before;
  S().SaveWithCells(before);
  // Cut short: nothing changes.
  for (int cut : {10, 40, 200}) {
    TMemoryStream m;
    m.SetBytes(good.Bytes().left(good.Size() - cut));
    EXPECT_THROW(S().LoadWithCells(m), EReadError) << cut;
    TMemoryStream after;
    S().SaveWithCells(after);
    EXPECT_EQ(after.Bytes(), before.Bytes());
  }
  // The "Cells" property with nonsense spans and roles: every cell that no
  // fitting master claims becomes single.
  TMemoryStream cells;
  // Each record holds a counted text, two 32-bit span values, a role byte and an alignment byte.
  // Only one record claims to be a master, and its block runs past the header.
  const int columns = S().RawCount();
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < columns; ++c) {
      cells.WriteCountedString(QStringLiteral("c%1").arg(c));
      const bool master = r == 0 && c == 2;
      cells.WriteInt32(master ? 1 : -4);
      cells.WriteInt32(master ? 99 : 0);  // a block that leaves the header
      cells.WriteByte(master ? jcrMaster : (c % 2 ? jcrSlave : 7));
      cells.WriteByte(c == 3 ? 200 : hsaCenter);
    }
  cells.SetPosition(0);
  // ReadCells runs under csReading, as it does when a component is streamed in.
  Header.SetComponentStateFlag(csReading, true);
  S().ReadCells(cells, 2);
  Header.SetComponentStateFlag(csReading, false);
  ExpectConsistent();
  EXPECT_EQ(Row(0), "c1|c2|c3|c4|c5");
  // The record behind column 2 carries alignment 200, which is out of range, so it reads back as
  // hsaLeft.
  EXPECT_EQ(At(0, 2)->Alignment(), hsaLeft);
  EXPECT_EQ(At(0, 1)->Alignment(), hsaCenter);
}

TEST_F(CellsTest, CellsPropertyRoundTripRelinksSlaves) {
  Demo();
  At(0, 1)->Join(1, 2);
  TMemoryStream data, cells;
  // Sections and cells are written under csWriting and read back under csReading. The slave must
  // end up linked to the new master, not to the source's master.
  Header.SetComponentStateFlag(csWriting, true);
  S().WriteSectionsData(data);
  S().WriteCells(cells);
  Header.SetComponentStateFlag(csWriting, false);
  TVuXTreeHeaderModel other(nullptr);
  other.SetComponentStateFlag(csReading, true);
  data.SetPosition(0);
  cells.SetPosition(0);
  other.Sections()->ReadSectionsData(data);
  other.Sections()->ReadCells(cells, 2);
  other.SetComponentStateFlag(csReading, false);
  EXPECT_EQ(other.CheckInvariants(), String());
  EXPECT_EQ(other.Rows(0)->Cell(2)->JointCellMaster(), other.Rows(0)->Cell(1));
  EXPECT_EQ(other.Rows(1)->Cell(3)->Text(), "City");
}

TEST_F(CellsTest, AssignCopiesRowsCaptionsAndBlocks) {
  Demo();
  At(0, 3)->Join(1, 2);
  At(1, 1)->SetAlignment(hsaRight);
  TVuXTreeHeaderModel other(nullptr);
  // Assign replaces the section that was already there with the five copied sections, along with
  // their rows, blocks and alignments.
  other.Sections()->AddSection();
  other.Sections()->Assign(&S());
  EXPECT_EQ(other.CheckInvariants(), String());
  EXPECT_EQ(other.RowCount(), 2);
  EXPECT_EQ(other.Sections()->Count(), 5);
  EXPECT_EQ(other.Rows(0)->Cell(4)->JointCellMaster(), other.Rows(0)->Cell(3));
  EXPECT_EQ(other.Rows(1)->Cell(1)->Alignment(), hsaRight);
  EXPECT_EQ(other.Rows(1)->Cell(2)->Text(), "Last name");
}

TEST_F(CellsTest, HitNumberingAndRectanglesFollowScrolling) {
  Demo();
  Header.GutterSection()->SetWidth(15);
  At(0, 1)->Join(1, 2);
  // The 15-pixel gutter and fixed column 0, 50 wide, stay in place. The other columns shift left
  // by LeftPos 30.
  Header.SetFixedColNum(1);
  Header.SetLeftPos(30);
  int row = -2, col = -2;
  struct Case {
    int X, Y, Row, Col;
    bool Hit;
  } cases[] = {
      {5, 3, 0, -1, true},         // the gutter never scrolls
      {15 + 10, 25, 1, 0, true},   // locked column 0 (50 wide) does not scroll either
      {65 + 60 - 30, 3, 0, 2, true},  // column 2 starts at 125, shown at 95
      {10, 40, -1, 0, false},      // below the rows
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Header.CellAt(c.X, c.Y, row, col), c.Hit) << c.X;
    if (c.Hit) {
      EXPECT_EQ(row, c.Row) << c.X;
      EXPECT_EQ(col, c.Col) << c.X;
    }
  }
  // The block's rectangle, from either of its cells, scrolled by LeftPos.
  const TRect r = Header.CellRect(0, 2);
  // The block over columns 1..2 starts at 15 + 50 = 65 and is 60 + 70 wide. Scrolling places it at
  // 35.
  EXPECT_EQ(r.Left, 65 - 30);
  EXPECT_EQ(r.Width(), 130);
  EXPECT_EQ(Header.GetSectionRect(0).Left, 15);
  EXPECT_EQ(Header.GetSectionRect(1).Left, 65 - 30);
  // The section rectangle ends at the bottom of both rows: 2 × 19 = 38.
  EXPECT_EQ(Header.GetSectionRect(1).Bottom, 38);
}
