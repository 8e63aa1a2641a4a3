#pragma once
// Single-byte text of the Western code page (Windows-1252), used by old stream
// formats that stored texts as bytes.

#include "platform/core/Types.h"

#include <QByteArray>

String CodePage1252ToString(const QByteArray& Bytes);
// Characters the code page cannot hold become '?'.
QByteArray StringToCodePage1252(const String& Text);
