// Arbitrary bytes as a header file (sections, marker, row count, cells).
#include "HeaderFuzz.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TVuXTreeHeaderModel h(nullptr);
  FillHeader(h);
  const QByteArray before = SavedHeader(h);
  std::unique_ptr<TMemoryStream> s(StreamOf(Data, Size));
  try {
    h.Sections()->LoadWithCells(*s);
  } catch (const EReadError&) {
    // A failed load must leave the sections and cells exactly as saved before, and UpdateCount
    // back at zero.
    Require(SavedHeader(h) == before && h.UpdateCount() == 0);
    return 0;
  }
  Require(h.CheckInvariants().isEmpty());
  // Whatever loaded must save, load into a fresh header and save again to the same bytes.
  const QByteArray first = SavedHeader(h);
  TVuXTreeHeaderModel copy(nullptr);
  TMemoryStream again;
  again.SetBytes(first);
  copy.Sections()->LoadWithCells(again);
  Require(SavedHeader(copy) == first);
  return 0;
}
