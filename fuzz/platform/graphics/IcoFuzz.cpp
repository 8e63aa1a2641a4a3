// Icon files: a damaged file raises EReadError, nothing else happens.
#include "FuzzApp.h"

#include "platform/core/Streams.h"
#include "platform/graphics/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  EnsureGuiApplication();
  TMemoryStream s;
  s.SetBytes(QByteArray(reinterpret_cast<const char*>(Data), int(Size)));
  TIcon i;
  try {
    i.LoadFromStream(s);
  } catch (const EReadError&) {
  }
  return 0;
}
