#pragma once
// TDateTime: days since 1899-12-30 as a double; the fraction is the time of day.

#include "platform/core/Types.h"

using TDateTime = double;

bool TryEncodeDate(Word Year, Word Month, Word Day, TDateTime& Date);
bool TryEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Time);
TDateTime EncodeDate(Word Year, Word Month, Word Day);  // raises EConvertError
TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec);
void DecodeDate(TDateTime Date, Word& Year, Word& Month, Word& Day);
void DecodeTime(TDateTime Time, Word& Hour, Word& Min, Word& Sec, Word& MSec);
bool IsLeapYear(Word Year);
TDateTime Now();
TDateTime Date();

// Tokens: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz ampm am/pm
// "/" ":" and quoted text; "c" is the short date and long time.
String FormatDateTime(const String& Fmt, TDateTime Value);
String DateToStr(TDateTime Value);
String TimeToStr(TDateTime Value);
String DateTimeToStr(TDateTime Value);
// Dates follow the order of the short date format's d, m and y with the date
// separator; times are h[:n[:s]] with an optional AM/PM.
bool TryStrToDate(const String& S, TDateTime& Value);
bool TryStrToTime(const String& S, TDateTime& Value);
bool TryStrToDateTime(const String& S, TDateTime& Value);
TDateTime StrToDate(const String& S);
TDateTime StrToTime(const String& S);
TDateTime StrToDateTime(const String& S);
