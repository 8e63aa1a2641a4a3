// Enhanced metafiles: a damaged file raises EReadError; one that reads is
// played back into a small bitmap.
#include "FuzzApp.h"

#include "platform/core/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  EnsureGuiApplication();
  TMemoryStream s;
  s.SetBytes(QByteArray(reinterpret_cast<const char*>(Data), int(Size)));
  TMetafile m;
  try {
    m.LoadFromStream(s);
  } catch (const EReadError&) {
    return 0;
  }
  TBitmap target(64, 64);
  target.Canvas()->StretchDraw(Rect(0, 0, 64, 64), &m);
  return 0;
}
