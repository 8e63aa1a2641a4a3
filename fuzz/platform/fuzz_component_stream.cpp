// Feeds arbitrary bytes to the component reader, into a root with owned
// components and a property of every stored kind. Damage must raise
// EReadError (or EClassNotFound for an unknown class) and leave no component
// loading; whatever reads must store and read back to the same bytes.
#include "../../tests/platform/core/StreamingClasses.h"

#include "platform/core/ComponentStreaming.h"
#include "platform/core/Streams.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool AnyLoading(TComponent* C) {
  if (C->ComponentState().Contains(csLoading) || C->ComponentState().Contains(csReading))
    return true;
  for (int i = 0; i < C->ComponentCount(); ++i)
    if (AnyLoading(C->Components(i))) return true;
  return false;
}

void MakeRoot(TStreamItem& Root) {
  Root.SetName(QStringLiteral("Root"));
  auto* a = new TStreamItem(&Root);
  a->SetName(QStringLiteral("A"));
  auto* b = new TStreamItem(a);
  b->SetName(QStringLiteral("B"));
  Root.SetLink(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  RegisterStreamingClasses();
  StreamLoadedLog().clear();  // the tests read it; here it would only grow
  TStreamItem root(nullptr);
  MakeRoot(root);
  TMemoryStream s;
  s.SetBytes(QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)));
  TReader reader(s);
  // Every other input skips unknown names, so both paths get explored.
  if (Size % 2) reader.OnPropertyNotFound = [](const String&, bool& Skip) { Skip = true; };
  try {
    reader.ReadRootComponent(&root);
  } catch (const EReadError&) {
    if (AnyLoading(&root)) std::abort();
    return 0;
  } catch (const EClassNotFound&) {
    if (AnyLoading(&root)) std::abort();
    return 0;
  }
  if (AnyLoading(&root)) std::abort();
  const QByteArray first = StoreComponent(&root);
  TStreamItem copy(nullptr);
  MakeRoot(copy);
  LoadComponent(first, &copy);
  if (StoreComponent(&copy) != first) std::abort();
  return 0;
}
