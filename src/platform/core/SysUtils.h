#pragma once
// Conversions, formatting, case rules and arithmetic helpers with the classic
// semantics the system relies on.

#include "platform/core/Exceptions.h"
#include "platform/core/FormatArg.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Types.h"

#include <functional>

// --- Formatting -------------------------------------------------------------

// The classic formatter: "%" [index ":"] ["-"] [width] ["." precision] type,
// with types d u x e f g n m s p and "%%". Precision on d, u and x is the
// minimum number of digits; width pads with blanks (left-justified with "-");
// "*" takes width or precision from the arguments. A bad directive or a
// mismatched argument raises EConvertError.
String Format(const String& Fmt, TFormatArgs Args);

// --- Integers ---------------------------------------------------------------

String IntToStr(Int64 Value);
String IntToHex(Int64 Value, int Digits);
// Decimal with an optional sign; leading blanks allowed, trailing text
// rejected; "$" and "0x" prefixes introduce hexadecimal.
bool TryStrToInt(const String& S, Integer& Value);
bool TryStrToInt64(const String& S, Int64& Value);
Integer StrToInt(const String& S);  // raises EConvertError
Integer StrToIntDef(const String& S, Integer Default);
Int64 StrToInt64(const String& S);
Int64 StrToInt64Def(const String& S, Int64 Default);

// --- Floats -----------------------------------------------------------------

// General format with 15 significant digits and the current decimal separator.
String FloatToStr(double Value);
enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
String FloatToStrF(double Value, TFloatFormat Fmt, int Precision, int Digits);
// Leading and trailing blanks allowed, the current decimal separator, an
// optional exponent; no thousands separators.
bool TryStrToFloat(const String& S, double& Value);
double StrToFloat(const String& S);  // raises EConvertError
double StrToFloatDef(const String& S, double Default);

// --- Booleans ---------------------------------------------------------------

String BoolToStr(bool Value, bool UseBoolStrs = false);
bool TryStrToBool(const String& S, bool& Value);
bool StrToBool(const String& S);
bool StrToBoolDef(const String& S, bool Default);

// --- Case and comparison ------------------------------------------------------

String UpperCase(const String& S);      // A-Z only
String LowerCase(const String& S);      // A-Z only
String AnsiUpperCase(const String& S);  // every letter, locale rules of the fixed locale
String AnsiLowerCase(const String& S);
String WideUpperCase(const String& S);  // Unicode upper case
String WideLowerCase(const String& S);
int CompareStr(const String& A, const String& B);   // ordinal, case-sensitive
int CompareText(const String& A, const String& B);  // ordinal, A-Z folded
bool SameText(const String& A, const String& B);
int AnsiCompareStr(const String& A, const String& B);   // locale-aware
int AnsiCompareText(const String& A, const String& B);  // every letter, case folded
bool AnsiSameText(const String& A, const String& B);
String Trim(const String& S);  // drops control characters and blanks (<= ' ')
String TrimLeft(const String& S);
String TrimRight(const String& S);
String QuotedStr(const String& S);
String StringOfChar(QChar C, int Count);
// Position of Sub in S counted from 1; 0 when absent.
int Pos(const String& Sub, const String& S);
String Copy(const String& S, int Index, int Count);  // 1-based, clipped

// --- Arithmetic ---------------------------------------------------------------

// a * b / c computed in 64 bits and rounded to the nearest integer (halves
// away from zero); -1 when c is 0.
int MulDiv(int a, int b, int c);
// Rounds halves to the even neighbour.
Int64 Round(double Value);
Int64 Trunc(double Value);
double Frac(double Value);

// --- Time and random numbers ----------------------------------------------------

// Milliseconds since an arbitrary start. Tests may replace the source.
Cardinal GetTickCount();
void SetTickCountSource(std::function<Cardinal()> Source);

// The classic linear congruential generator, so that a seed gives the same
// sequence everywhere.
extern Integer RandSeed;
void Randomize();
// 0 <= result < Range; 0 when Range <= 0.
Integer Random(Integer Range);
double Random();  // 0 <= result < 1
