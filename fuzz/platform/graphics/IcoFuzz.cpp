// Icon files.
#include "FuzzApp.h"

#include "platform/graphics/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  TIcon i;
  // A damaged icon may raise only EReadError, which LoadFuzzed catches.
  LoadFuzzed(i, Data, Size);
  return 0;
}
