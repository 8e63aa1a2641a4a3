// Storage of the header cells: the "Cells" form property and the header
// files (section stream, marker, row count, cell records).
//
// Records hold roles and spans but no link to the master; the links are made
// again by joining every master whose block fits. Slaves that no master
// claims stay single.

#include "header/SectionRecord.h"
#include "header/VuXHeaderModel.h"

#include <algorithm>

namespace {

// Counted caption, row span, column span, role byte, alignment byte.
constexpr int MinCellRecordBytes = 4 + 4 + 4 + 1 + 1;
// More rows than this is damage: a header row is at least a pixel high and
// rows without columns take no bytes to store.
constexpr int MaxStoredRows = 1024;

struct TCellRecord {
  String Text;
  int RowCount = 1, ColumnCount = 1;
  int Role = jcrSingle, Alignment = hsaLeft;
};

struct TCellContent {
  int Rows = 0, Columns = 0;
  std::vector<TCellRecord> Cells;  // row by row
};

TCellContent ReadCellRecords(TStream& Stream, int Rows, int Columns) {
  if (Rows < 1 || Rows > MaxStoredRows || Columns < 0) throw EReadError("Invalid header row count");
  Stream.CheckAvailable(Int64(Rows) * Columns, MinCellRecordBytes);
  TCellContent content{Rows, Columns, {}};
  content.Cells.reserve(size_t(Rows) * size_t(Columns));
  for (Int64 i = 0; i < Int64(Rows) * Columns; ++i) {
    TCellRecord r;
    const Int64 at = Stream.Position();
    // A negative caption count damages the caption only.
    if (Stream.ReadInt32() >= 0) {
      Stream.SetPosition(at);
      r.Text = Stream.ReadCountedString();
    }
    r.RowCount = Stream.ReadInt32();
    r.ColumnCount = Stream.ReadInt32();
    r.Role = Stream.ReadByte();
    r.Alignment = Stream.ReadByte();
    if (r.Alignment > hsaRight) r.Alignment = hsaLeft;
    content.Cells.push_back(std::move(r));
  }
  return content;
}

void WriteCellRecords(TStream& Stream, const TVuXHeaderModel& h) {
  for (int r = 0; r < h.RowCount(); ++r) {
    TVuXHeaderCellRow* row = h.Rows(r);
    for (int c = 0; c < row->RawCount(); ++c) {
      TVuXHeaderCell* cell = row->RawCell(c);
      Stream.WriteCountedString(cell->StoredText());
      Stream.WriteInt32(cell->JointRowCount());
      Stream.WriteInt32(cell->JointColumnCount());
      Stream.WriteByte(Byte(cell->JointCellRole()));
      Stream.WriteByte(Byte(cell->Alignment()));
    }
  }
}

// Sets the row count and every cell; blocks come back through joins.
void ApplyCellRecords(TVuXHeaderModel& h, const TCellContent& content) {
  h.SetRowCount(content.Rows);
  std::vector<TVuStoredJoin> blocks;
  for (int r = 0; r < content.Rows; ++r) {
    TVuXHeaderCellRow* row = h.Rows(r);
    for (int c = 0; c < row->RawCount(); ++c) row->RawCell(c)->Split();
    for (int c = 0; c < std::min(content.Columns, row->RawCount()); ++c) {
      const TCellRecord& rec = content.Cells[size_t(r) * size_t(content.Columns) + size_t(c)];
      row->RawCell(c)->SetStoredText(rec.Text);
      row->RawCell(c)->SetAlignmentField(TVuSAlignment(rec.Alignment));
      if (rec.Role == jcrMaster && rec.RowCount >= 1 && rec.ColumnCount >= 1)
        blocks.push_back({r, c, rec.RowCount, rec.ColumnCount});
    }
  }
  h.JoinStoredBlocks(blocks);
}

struct TIgnoreGutter {
  TVuXHeaderSections* S;
  bool Old;
  explicit TIgnoreGutter(TVuXHeaderSections* AS) : S(AS), Old(AS->IgnoreGutterState()) {
    S->SetIgnoreGutterState(true);
  }
  ~TIgnoreGutter() { S->SetIgnoreGutterState(Old); }
};

}  // namespace

void TVuXHeaderSections::WriteCells(TStream& Stream) const { WriteCellRecords(Stream, *XOwner()); }

void TVuXHeaderSections::ReadCells(TStream& Stream, int ARowCount) {
  const TCellContent content = ReadCellRecords(Stream, ARowCount, RawCount());
  THeaderUpdate lock(FOwner);
  ApplyCellRecords(*XOwner(), content);
}

void TVuXHeaderSections::SaveWithCells(TStream& Stream) {
  TIgnoreGutter ignore(this);
  WriteSectionsData(Stream);
  Stream.WriteInt32(1);
  Stream.WriteInt32(XOwner()->RowCount());
  WriteCells(Stream);
}

void TVuXHeaderSections::LoadWithCells(TStream& Stream) {
  TIgnoreGutter ignore(this);
  // Everything is parsed before the header changes.
  TVuSectionStreamContent sections = ReadSectionRecords(Stream, FForceAnsiStrs);
  FitGutter(sections);
  bool hasCells = false;
  TCellContent cells;
  if (Stream.Remaining() > 0) {
    const int marker = Stream.ReadInt32();
    if (marker > 0) {
      hasCells = true;
      const int rows = Stream.ReadInt32();
      cells = ReadCellRecords(Stream, rows, int(sections.Records.size()));
    }
  }
  THeaderUpdate lock(FOwner);
  ApplySectionContent(sections);
  // Captions and alignments of files without cells go to row 0; files with
  // cells then overwrite them.
  for (int i = 0; i < RawCount(); ++i)
    if (TVuXHeaderCell* c = static_cast<TVuXHeaderSection*>(RawItemByPos(i))->Cell(0))
      c->SetAlignmentField(RawItemByPos(i)->Alignment());
  if (hasCells) ApplyCellRecords(*XOwner(), cells);
  FOwner->Invalidate();
}

void TVuXHeaderSections::SaveToFile(const String& FileName) {
  SaveFileSafely(FileName, [this](TStream& s) { SaveWithCells(s); });
}

void TVuXHeaderSections::LoadFromFile(const String& FileName) {
  TFileStream file(FileName, fmOpenRead);
  LoadWithCells(file);
}
