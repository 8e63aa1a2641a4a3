#pragma once
// Reading a tag: where it ends, its name and attributes, and the values the
// tags share (colours, control properties).

#include "platform/core/Strings.h"
#include "platform/graphics/Colors.h"

class TObject;

// Index of the ">" that ends the tag whose name starts at From; -1 when the
// "<" before From opens no tag (a space follows it, another "<" comes first,
// or no ">" follows within a sane length).
int FindTagEnd(const String& Text, int From);
// Splits a tag's text into its name (lower case) and its attributes, stored
// as "name=value" with lower-case names; an attribute without "=" is stored
// as "p1=", "p2=" ... followed by its text, and a name beginning with "~~"
// stores the rest of it as p1.
void SplitTag(const String& Body, String& Name, TStringList& Params);
String AttrValue(const TStringList& Params, const String& Name);
// Whether an attribute without a value was written as Word.
bool HasBareAttr(const TStringList& Params, const String& Word);
// "#RRGGBB" or a colour name ("red" is read as clRed); false leaves Color.
bool ReadHTMLColor(const String& Value, TColor& Color);
// Sets every attribute that names a published property of Control; values
// that do not fit the property are skipped.
void ApplyControlProperties(TObject* Control, const TStringList& Params);
