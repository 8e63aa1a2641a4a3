// Arbitrary bytes as the "Cells" form property; the first byte picks the row
// count the tree would hand over.
#include "HeaderFuzz.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  TVuXTreeHeaderModel h(nullptr);
  FillHeader(h);
  const QByteArray before = SavedHeader(h);
  const int rows = int(Data[0] % 6) - 1;  // -1 to 4
  std::unique_ptr<TMemoryStream> s(StreamOf(Data + 1, Size - 1));
  h.SetComponentStateFlag(csReading, true);
  try {
    h.Sections()->ReadCells(*s, rows);
  } catch (const EReadError&) {
    h.SetComponentStateFlag(csReading, false);
    Require(SavedHeader(h) == before);
    return 0;
  }
  h.SetComponentStateFlag(csReading, false);
  Require(h.CheckInvariants().isEmpty());
  return 0;
}
