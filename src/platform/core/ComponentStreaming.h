#pragma once
// Storing a component tree in a stream and reading it back; the layout is
// described in docs/component-streaming.md.

#include "platform/core/Reader.h"
#include "platform/core/Writer.h"

// Reads a stored form into Root (see TReader::ReadRootComponent).
void ReadComponentFromStream(TStream& Stream, TComponent* Root);
// Writes Root, its stored properties and its named owned components.
void WriteComponentToStream(TStream& Stream, TComponent* Root);
// The same for an object that is not a component: its property list alone.
// OnPropertyNotFound may let the reader skip names the object does not know.
void ReadObjectFromStream(TStream& Stream, TPersistent* Instance,
                          const TReader::TPropertyNotFoundEvent& OnPropertyNotFound = {});
void WriteObjectToStream(TStream& Stream, TPersistent* Instance);
