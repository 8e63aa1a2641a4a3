#pragma once
// Value texts shared by the conversions and the text form.

#include "controls/VuIniEntry.h"

// "5655 " + byte count in upper-case hexadecimal + " " + each byte as two
// upper-case hexadecimal digits followed by a blank.
String VuIniBinaryText(const QByteArray& Bytes);
// Reads that form back; false unless the text is exactly one well-formed
// block whose byte count matches the bytes present.
bool VuIniParseBinaryText(const String& Text, QByteArray& Bytes);
// The shortest text that reads back as the same double, with "." as the
// decimal separator.
String VuIniDoubleText(double Value);
// Parses with "." as the decimal separator; blanks around are allowed.
bool VuIniParseDouble(const String& Text, double& Value);
// The value as its text form writes it (not for multi-strings, which take
// one line per string).
String VuIniValueText(const TVuValueData& Data, bool Simple);
// Type inference of the text form; first match wins.
TVuValueData VuIniInferValue(const String& Text);
