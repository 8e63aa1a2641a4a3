// Feeds arbitrary bytes to the binary form of the settings store. A damaged
// stream must raise EReadError and leave the store as it was; whatever loads
// must save and load back to the same bytes.
#include "controls/VuIni.h"
#include "platform/core/Streams.h"

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray SaveBinary(TVuIniFile& Ini) {
  TMemoryStream S;
  Ini.SaveToStream(S);
  return S.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TVuIniFile Ini;
  Ini.SetBinaryMode(true);
  Ini.WriteInteger(QStringLiteral("\\Before"), QStringLiteral("N"), 1);
  const QByteArray Before = SaveBinary(Ini);

  TMemoryStream S;
  S.SetBytes(QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)));
  try {
    Ini.LoadFromStream(S);
  } catch (const EReadError&) {
    if (SaveBinary(Ini) != Before) std::abort();
    return 0;
  }
  const QByteArray First = SaveBinary(Ini);
  TVuIniFile Copy;
  Copy.SetBinaryMode(true);
  TMemoryStream Again;
  Again.SetBytes(First);
  Copy.LoadFromStream(Again);
  if (SaveBinary(Copy) != First) std::abort();
  return 0;
}
