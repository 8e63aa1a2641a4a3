/*
 * The message is kept both as a String and as UTF-8 bytes, so what() can return a pointer that
 * lives as long as the exception.
 */
#include "platform/core/Exceptions.h"

#include "platform/core/SysUtils.h"

Exception::Exception(const String& Msg) : FMessage(Msg), FUtf8(Msg.toUtf8()) {}

Exception::Exception(const String& Fmt, TFormatArgs Args) : Exception(Format(Fmt, Args)) {}

Exception::~Exception() = default;

void Exception::SetMessage(const String& Value) {
  FMessage = Value;
  // Both copies change together, so what() always matches Message().
  FUtf8 = Value.toUtf8();
}

void Abort() { throw EAbort(QStringLiteral("Operation aborted")); }
