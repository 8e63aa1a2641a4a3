// Feeds arbitrary bytes to the text form of the settings store. The first
// byte picks the reader's settings. Whatever loads must save and load again.
// (Text that goes round is not always stable: a value whose name begins with
// "#" is written without its name, as the format wants.)
#include "controls/VuIni.h"
#include "platform/core/Streams.h"

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray SaveText(TVuIniFile& Ini) {
  TMemoryStream S;
  Ini.SaveToStream(S, ieUTF8);
  return S.Bytes();
}

void LoadText(TVuIniFile& Ini, const QByteArray& Bytes) {
  TMemoryStream S;
  S.SetBytes(Bytes);
  Ini.LoadFromStream(S, ieUTF8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const uint8_t Flags = Data[0];
  TVuIniFile Ini;
  Ini.SetTrimSpaces(Flags & 1);
  Ini.SetSimple(Flags & 2);
  LoadText(Ini, QByteArray(reinterpret_cast<const char*>(Data + 1), qsizetype(Size - 1)));
  LoadText(Ini, SaveText(Ini));
  // Saving is a function of the store: two saves in a row agree.
  if (SaveText(Ini) != SaveText(Ini)) std::abort();
  return 0;
}
