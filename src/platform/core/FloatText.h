#pragma once
// Decimal renderings of doubles shared by Format, FloatToStr and the currency
// helpers. Results use '.' as decimal point; callers substitute the separator.

#include "platform/core/Types.h"

namespace floattext {

// Fixed notation with exactly Digits decimals, halves rounded away from zero
// on the decimal expansion of the value (the classic rule).
String Fixed(double Value, int Digits);
// General notation: at most Precision significant digits, trailing zeros
// dropped; scientific ("1.5E-6", "1E20") when the integer part has more than
// Precision digits or the value is below 0.00001. ExpDigits is the minimum
// number of exponent digits.
String General(double Value, int Precision, int ExpDigits);
// Scientific notation "d.dddE+ddd" with Precision significant digits and at
// least ExpDigits exponent digits.
String Exponent(double Value, int Precision, int ExpDigits);
// Inserts thousands separators into the integer part of a '.'-separated number
// and replaces the '.' with the decimal separator.
String GroupThousands(const String& Number, QChar Thousand, QChar Decimal);
// Replaces '.' with the given decimal separator.
String WithSeparator(String Number, QChar Separator);

}  // namespace floattext
