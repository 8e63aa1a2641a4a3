#pragma once
// Character references and the escaping that makes texts read back as they
// were written.

#include "platform/core/Strings.h"

// The character of a named reference; false for an unknown name. Names are
// matched exactly (case matters).
bool LookupHTMLEntity(const String& Name, char32_t& Code);
// The character of the digits of a numeric reference ("&#" Digits ";").
// False when the digits are empty, not all decimal, overflow, name a
// surrogate or NUL or lie above U+10FFFF.
bool DecodeHTMLNumber(const String& Digits, char32_t& Code);
// Run text as mark-up: "<", ">" and "&" as references, a tab as "&tab;" and
// a space after a space as "&nbsp;" so that it is not collapsed when read
// again. Prev is the last character written before (updated), so that runs
// written one after another escape as one text.
String EscapeHTMLText(const String& Text, QChar& Prev);
// An attribute value with its quotation marks.
String QuoteHTMLAttr(const String& Text);
