// Arbitrary bytes as a section stream: a damaged stream raises EReadError and
// leaves the header as it was; what loads is consistent and saves and loads
// back to the same bytes.
#include "HeaderFuzz.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  for (bool forceAnsi : {false, true}) {
    TVuXTreeHeaderModel h(nullptr);
    FillHeader(h);
    h.Sections()->SetForceAnsiStrs(forceAnsi);
    h.SetRightAlignedOrder(Size % 2);
    const QByteArray before = SavedHeader(h);
    std::unique_ptr<TMemoryStream> s(StreamOf(Data, Size));
    try {
      h.Sections()->LoadFromStream(*s);
    } catch (const EReadError&) {
      Require(SavedHeader(h) == before && h.UpdateCount() == 0);
      continue;
    }
    Require(h.CheckInvariants().isEmpty());
    TMemoryStream first;
    h.Sections()->SaveToStream(first);
    TVuXTreeHeaderModel copy(nullptr);
    first.SetPosition(0);
    copy.Sections()->LoadFromStream(first);
    TMemoryStream second;
    copy.Sections()->SaveToStream(second);
    Require(first.Bytes() == second.Bytes());
  }
  return 0;
}
