// Arbitrary text as the section order string.
#include "HeaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TVuXTreeHeaderModel h(nullptr);
  FillHeader(h);
  // Size % 3 tries the order string with zero, one or two fixed columns.
  h.SetFixedColNum(Size % 3);
  h.Sections()->SetSectionsOrder(QString::fromUtf8(reinterpret_cast<const char*>(Data), qsizetype(Size)));
  Require(h.CheckInvariants().isEmpty());
  // No order string may add or drop any of FillHeader's three sections.
  Require(h.Sections()->Count() == 3);
  return 0;
}
