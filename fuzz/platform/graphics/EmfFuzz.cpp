// Enhanced metafiles; one that reads is also played back into a small bitmap.
#include "FuzzApp.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  TMetafile m;
  if (!LoadFuzzed(m, Data, Size)) return 0;
  TBitmap target(64, 64);
  target.Canvas()->StretchDraw(Rect(0, 0, 64, 64), &m);
  return 0;
}
