// The invariant checker of the header: numbering, caches and cell blocks.
// Tests run it after every change; it reports the first problem it finds.

#include "header/VuXHeaderModel.h"

namespace {
// Each argument fills the lowest remaining %n marker in turn. For example, "row %1 has %2 cells
// for %3 sections" with {0, 5, 6} gives "row 0 has 5 cells for 6 sections".
String Problem(const char* Fmt, std::initializer_list<int> Args) {
  String s = QString::fromLatin1(Fmt);
  for (int a : Args) s = s.arg(a);
  return s;
}
}  // namespace

// The result is an empty string when every check passes; otherwise it is the text of the first
// failure, in the order the checks run.
String TVuXHeaderModel::CheckInvariants() const {
  const TVuXHeaderSections* ss = Sections();
  const THeaderNumbering num = ss->Numbering();
  const int n = ss->RawCount();
  // Each slot counts the sections that claim a raw Index. Any count above 1 is a duplicate, and
  // the range check just before the increment keeps the increment inside the vector.
  std::vector<int> holders(size_t(n), 0);
  for (int p = 0; p < n; ++p) {
    TVuHeaderSection* s = ss->RawItemByPos(p);
    if (ss->RawPositionOf(s) != p) return Problem("section at %1 thinks it is at %2", {p, ss->RawPositionOf(s)});
    if (s->RawIndex() < 0 || s->RawIndex() >= n) return Problem("section at %1 has Index %2", {p, s->RawIndex()});
    if (++holders[size_t(s->RawIndex())] > 1) return Problem("Index %1 is used twice", {s->RawIndex()});
    if (ss->RawItem(s->RawIndex()) != s) return Problem("lookup of Index %1 is stale", {s->RawIndex()});
    // Public Index and position must equal the raw values minus the numbering offset.
    if (s->Index() != num.RawToPublic(s->RawIndex()) || s->Position() != num.RawToPublic(p))
      return Problem("public numbers of the section at %1 are off", {p});
    if (!s->CanHaveParent(s->ParentSection())) return Problem("parent cycle at %1", {p});
    // Outside right-aligned order, each section must start where the previous raw position ends,
    // and position 0 must start at 0.
    const int expectLeft = p == 0 ? 0 : ss->RawRight(p - 1);
    if (!RightAlignedOrder() && s->Left() != expectLeft) return Problem("left of %1 is stale", {p});
  }
  // With a gutter offset, raw position 0 must hold the section whose raw Index is 0.
  if (FSectionOffset > 0 && n > 0 && ss->RawItemByPos(0)->RawIndex() != 0)
    return Problem("the gutter left position 0", {});
  for (int r = 0; r < RowCount(); ++r) {
    TVuXHeaderCellRow* row = Rows(r);
    // Every row needs exactly one cell per section, and cell c must sit under the section at raw
    // position c.
    if (row->RawCount() != n) return Problem("row %1 has %2 cells for %3 sections", {r, row->RawCount(), n});
    for (int c = 0; c < n; ++c) {
      TVuXHeaderCell* cell = row->RawCell(c);
      if (cell->HeaderSection() != ss->RawItemByPos(c)) return Problem("cell %1 of row %2 is under another section", {c, r});
      if (cell->JointCellRole() == jcrSingle &&
          (cell->JointCellMaster() != cell || cell->JointRowCount() != 1 || cell->JointColumnCount() != 1))
        return Problem("single cell %1 of row %2 is linked", {c, r});
      if (cell->JointCellRole() == jcrMaster) {
        // A master needs both spans of at least 1 and at least two cells in total, so a 1 x 1
        // master fails while 1 x 2 passes.
        if (cell->JointRowCount() < 1 || cell->JointColumnCount() < 1 ||
            cell->JointRowCount() * cell->JointColumnCount() < 2)
          return Problem("master %1 of row %2 has spans below 1", {c, r});
        if (r + cell->JointRowCount() > RowCount() || c + cell->JointColumnCount() > n)
          return Problem("block of %1 in row %2 leaves the header", {c, r});
        // Every cell of the master's rectangle except the master itself must link back to it.
        for (int rr = r; rr < r + cell->JointRowCount(); ++rr)
          for (int cc = c; cc < c + cell->JointColumnCount(); ++cc)
            if ((rr != r || cc != c) && Rows(rr)->RawCell(cc)->JointCellMaster() != cell)
              return Problem("cell %1 of row %2 inside a block is not its slave", {cc, rr});
      }
      if (cell->JointCellRole() == jcrSlave) {
        auto* m = cell->JointMaster();
        if (m == cell || m->JointCellRole() != jcrMaster) return Problem("slave %1 of row %2 has no master", {c, r});
        const int mr = m->OwnRowIndex(), mc = m->RawColumn();
        // A slave's row and column must fall inside its master's rectangle, measured from the
        // master's own row and raw column.
        if (mr < 0 || mc < 0 || r < mr || r >= mr + m->JointRowCount() || c < mc || c >= mc + m->JointColumnCount())
          return Problem("slave %1 of row %2 lies outside its master's block", {c, r});
      }
    }
  }
  return String();
}
