#pragma once
// A tree's header model (with its gutter) and helpers to read it back.

#include "header/VuXHeaderModel.h"

#include <gtest/gtest.h>

class HeaderTest : public ::testing::Test {
 protected:
  TVuXTreeHeaderModel Header{nullptr};
  TVuXHeaderSections& S() { return *Header.Sections(); }

  TVuXHeaderSection* Add(const char* Text, int Width = 100) {
    auto* s = static_cast<TVuXHeaderSection*>(S().AddSection());
    s->SetText(QString::fromUtf8(Text));
    s->SetWidth(Width);
    return s;
  }
  // Public Index values in position order, e.g. "2 0 1".
  String Order() {
    QStringList out;
    for (int p = 0; p < S().Count(); ++p) out << QString::number(S().ItemByPos(p)->Index());
    return out.join(u' ');
  }
  // One row's public cells: the caption of a single cell or master, "<"
  // for a slave of a master in the same row, "^" for a slave of one above.
  String Row(int R) {
    QStringList out;
    TVuXHeaderCellRow* row = Header.Rows(R);
    for (int c = 0; c < row->Count(); ++c) {
      TVuXHeaderCell* cell = row->Cell(c);
      if (cell->JointCellRole() != jcrSlave) out << cell->Text();
      else out << (cell->JointMaster()->OwnRowIndex() == R ? "<" : "^");
    }
    return out.join(u'|');
  }
  void ExpectConsistent() { EXPECT_EQ(Header.CheckInvariants(), String()); }
};
