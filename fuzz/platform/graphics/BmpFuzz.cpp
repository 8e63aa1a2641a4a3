// Bitmap files.
#include "FuzzApp.h"

#include "platform/graphics/Bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  TBitmap b;
  // A damaged bitmap may raise only EReadError, which LoadFuzzed catches.
  LoadFuzzed(b, Data, Size);
  return 0;
}
