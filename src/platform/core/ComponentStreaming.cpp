#include "platform/core/ComponentStreaming.h"

void ReadComponentFromStream(TStream& Stream, TComponent* Root) {
  TReader reader(Stream);
  reader.ReadRootComponent(Root);
}

void WriteComponentToStream(TStream& Stream, TComponent* Root) {
  TWriter writer(Stream);
  writer.WriteRootComponent(Root);
}
