#pragma once
// Shared by the header's fuzz targets: a header with some content to lose,
// its saved form, and the checks every target makes.

#include "header/VuXHeaderModel.h"

#include <cstdint>
#include <cstdlib>

inline QByteArray SavedHeader(TVuXHeaderModel& H) {
  TMemoryStream s;
  H.Sections()->SaveWithCells(s);
  return s.Bytes();
}

// A tree header with two rows, three columns and a block.
inline void FillHeader(TVuXTreeHeaderModel& H) {
  H.SetRowCount(2);
  for (const char* t : {"Name", "Name", "City"}) H.Sections()->AddSection()->SetText(t);
  H.Rows(0)->Cell(0)->Join(1, 2);
}

inline void Require(bool Condition) {
  if (!Condition) std::abort();
}

inline TMemoryStream* StreamOf(const uint8_t* Data, size_t Size) {
  auto* s = new TMemoryStream;
  s->SetBytes(QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)));
  return s;
}
