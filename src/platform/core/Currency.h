#pragma once
// Currency: a 64-bit integer scaled by 10,000 (four exact decimals).

#include "platform/core/Types.h"

class Currency {
 public:
  constexpr Currency() = default;
  static constexpr Currency FromScaled(Int64 Scaled) {
    Currency c;
    c.FValue = Scaled;
    return c;
  }
  // Rounds to four decimals, halves to even.
  static Currency FromDouble(double Value);
  constexpr Int64 Scaled() const { return FValue; }
  double ToDouble() const { return double(FValue) / 10000.0; }

  friend constexpr Currency operator+(Currency a, Currency b) { return FromScaled(a.FValue + b.FValue); }
  friend constexpr Currency operator-(Currency a, Currency b) { return FromScaled(a.FValue - b.FValue); }
  friend constexpr auto operator<=>(Currency a, Currency b) = default;

 private:
  Int64 FValue = 0;
};

// Up to four decimals, trailing zeros dropped, current decimal separator.
String CurrToStr(Currency Value);
bool TryStrToCurr(const String& S, Currency& Value);
Currency StrToCurr(const String& S);
