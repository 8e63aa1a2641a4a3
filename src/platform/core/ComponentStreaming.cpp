/*
 * Each call builds a fresh reader or writer on the caller's stream, runs one root read or write
 * and then discards it. Reading a plain object first installs the caller's handler for unknown
 * property names.
 */
#include "platform/core/ComponentStreaming.h"

void ReadComponentFromStream(TStream& Stream, TComponent* Root) {
  TReader reader(Stream);
  reader.ReadRootComponent(Root);
}

void WriteComponentToStream(TStream& Stream, TComponent* Root) {
  TWriter writer(Stream);
  writer.WriteRootComponent(Root);
}

void ReadObjectFromStream(TStream& Stream, TPersistent* Instance,
                          const TReader::TPropertyNotFoundEvent& OnPropertyNotFound) {
  TReader reader(Stream);
  reader.OnPropertyNotFound = OnPropertyNotFound;
  reader.ReadRootObject(Instance);
}

void WriteObjectToStream(TStream& Stream, TPersistent* Instance) {
  TWriter writer(Stream);
  writer.WriteRootObject(Instance);
}
