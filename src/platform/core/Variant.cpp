/*
 * Converts a tagged value between its kinds, building each result from the current type code and
 * the matching alternative of the stored std::variant. Every conversion that cannot produce a
 * result goes through CastError, which raises EVariantError naming both types. Date-times share
 * the double alternative and integers share the Int64 alternative, so the type code alone decides
 * how a value is read. Strings are parsed into numbers, booleans and dates, and numbers are
 * formatted back into text.
 */
#include "platform/core/Variant.h"

#include "platform/core/SysUtils.h"

#include <cmath>
#include <limits>

// The date keeps the double alternative of FValue; only the varDate tag sets it apart from a plain
// double, and AsString and AsDateTime rely on that tag.
Variant Variant::FromDateTime(TDateTime V) {
  Variant v(V);
  v.FType = varDate;
  return v;
}

// FValue stays monostate; the varNull tag is what AsBoolean, AsDouble, AsInt64 and AsString
// reject, while varEmpty converts to zero or an empty string.
Variant Variant::Null() {
  Variant v;
  v.FType = varNull;
  return v;
}

// Names the types shown in CastError messages; any code not listed gives "Unknown".
String VarTypeAsText(TVarType Type) {
  switch (Type) {
    case varEmpty: return QStringLiteral("Empty");
    case varNull: return QStringLiteral("Null");
    case varSmallint: return QStringLiteral("Smallint");
    case varInteger: return QStringLiteral("Integer");
    case varDouble: return QStringLiteral("Double");
    case varCurrency: return QStringLiteral("Currency");
    case varDate: return QStringLiteral("Date");
    case varOleStr: return QStringLiteral("OleStr");
    case varBoolean: return QStringLiteral("Boolean");
    case varInt64: return QStringLiteral("Int64");
    case varString: return QStringLiteral("String");
    case varUString: return QStringLiteral("UnicodeString");
  }
  return QStringLiteral("Unknown");
}

void Variant::CastError(TVarType Target) const {
  throw EVariantError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                          .arg(VarTypeAsText(FType), VarTypeAsText(Target)));
}

Int64 Variant::AsInt64() const {
  switch (FType) {
    case varEmpty: return 0;
    case varInteger:
    case varInt64: return std::get<Int64>(FValue);
    // A true boolean is -1, so a boolean round-trips through integers as all bits set.
    case varBoolean: return std::get<bool>(FValue) ? -1 : 0;
    case varDouble:
    case varDate: {
      double d = std::get<double>(FValue);
      // 9.2e18 stays just under the Int64 limit of about 9.22e18, so Round cannot overflow; NaN
      // and infinity raise as well.
      if (!std::isfinite(d) || std::fabs(d) > 9.2e18) CastError(varInt64);
      return Round(d);
    }
    case varCurrency: return Round(std::get<Currency>(FValue).ToDouble());
    case varUString: {
      Int64 v;
      // Integer text is tried first so that large values such as "9007199254740993" stay exact;
      // text like "2.5" falls back to a rounded float.
      if (TryStrToInt64(std::get<String>(FValue), v)) return v;
      double d;
      if (TryStrToFloat(std::get<String>(FValue), d) && std::fabs(d) < 9.2e18) return Round(d);
      CastError(varInt64);
    }
    default: CastError(varInt64);
  }
}

Integer Variant::AsInteger() const {
  Int64 v = AsInt64();
  // An Int64 such as 3000000000 raises here rather than wrapping into a negative Integer.
  if (v < std::numeric_limits<Integer>::min() || v > std::numeric_limits<Integer>::max())
    CastError(varInteger);
  return Integer(v);
}

bool Variant::AsBoolean() const {
  switch (FType) {
    case varEmpty: return false;
    case varBoolean: return std::get<bool>(FValue);
    case varUString: {
      bool b;
      if (TryStrToBool(std::get<String>(FValue), b)) return b;
      CastError(varBoolean);
    }
    case varNull: CastError(varBoolean);
    // Numeric kinds are true when nonzero: 0.0 gives false, and -1 or 0.5 give true.
    default: return AsDouble() != 0;
  }
}

double Variant::AsDouble() const {
  switch (FType) {
    case varEmpty: return 0;
    case varInteger:
    case varInt64: return double(std::get<Int64>(FValue));
    case varBoolean: return std::get<bool>(FValue) ? -1 : 0;
    case varDouble:
    case varDate: return std::get<double>(FValue);
    case varCurrency: return std::get<Currency>(FValue).ToDouble();
    case varUString: {
      double d;
      if (TryStrToFloat(std::get<String>(FValue), d)) return d;
      CastError(varDouble);
    }
    default: CastError(varDouble);
  }
}

Currency Variant::AsCurrency() const {
  // A currency value is returned unchanged, without a lossy trip through double.
  if (FType == varCurrency) return std::get<Currency>(FValue);
  return Currency::FromDouble(AsDouble());
}

TDateTime Variant::AsDateTime() const {
  if (FType == varUString) {
    TDateTime d;
    // Strings are read as date-time text, not as numbers; other kinds go through AsDouble, so
    // integer 2 becomes the date value 2.0.
    if (TryStrToDateTime(std::get<String>(FValue), d)) return d;
    CastError(varDate);
  }
  return AsDouble();
}

String Variant::AsString() const {
  switch (FType) {
    case varEmpty: return String();
    case varInteger:
    case varInt64: return IntToStr(std::get<Int64>(FValue));
    case varBoolean: return BoolToStr(std::get<bool>(FValue), true);
    case varDouble: return FloatToStr(std::get<double>(FValue));
    case varDate: return DateTimeToStr(std::get<double>(FValue));
    case varCurrency: return CurrToStr(std::get<Currency>(FValue));
    case varUString: return std::get<String>(FValue);
    default: CastError(varUString);
  }
}

bool operator==(const Variant& A, const Variant& B) {
  // Both the tag and the value must match: Variant(1) (varInteger) and Variant(Int64(1))
  // (varInt64) both hold Int64 1 yet compare unequal, and likewise a date and a double with the
  // same number.
  return A.FType == B.FType && A.FValue == B.FValue;
}
