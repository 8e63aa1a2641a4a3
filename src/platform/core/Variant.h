/*
 * Holds one value as a TVarType tag plus a std::variant whose alternatives are shared among tags:
 * varInteger and varInt64 both keep an Int64, and varDouble and varDate both keep a double. The
 * constructors pick the tag from the C++ type, while FromDateTime and Null set tags that no
 * constructor produces. Reading goes through the As members in Variant.cpp, which convert based on
 * the tag.
 */
#pragma once
// Variant with the kinds the system uses: unassigned, null, integer, boolean,
// double, date-time, currency and string. Conversions that make no sense raise
// EVariantError.

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/Types.h"

#include <variant>

// No constructor or factory produces varSmallint, varOleStr or varString, so no variant built here
// holds those kinds.
enum TVarType : Word {
  varEmpty = 0x0000,
  varNull = 0x0001,
  varSmallint = 0x0002,
  varInteger = 0x0003,
  varDouble = 0x0005,
  varCurrency = 0x0006,
  varDate = 0x0007,
  varOleStr = 0x0008,
  varBoolean = 0x000B,
  varInt64 = 0x0014,
  varString = 0x0100,
  varUString = 0x0102,
};

class Variant {
 public:
  Variant() = default;
  // An int is widened to Int64 but keeps the varInteger tag, which AsInteger and operator== both
  // observe.
  Variant(int V) : FType(varInteger), FValue(Int64(V)) {}
  Variant(Int64 V) : FType(varInt64), FValue(V) {}
  Variant(bool V) : FType(varBoolean), FValue(V) {}
  Variant(double V) : FType(varDouble), FValue(V) {}
  Variant(Currency V) : FType(varCurrency), FValue(V) {}
  Variant(const String& V) : FType(varUString), FValue(V) {}
  // The text is decoded as UTF-8; without this overload a string literal would pick the bool
  // constructor, because a pointer-to-bool conversion beats the user-defined conversion to
  // QString.
  Variant(const char* V) : Variant(QString::fromUtf8(V)) {}
  static Variant FromDateTime(TDateTime V);
  static Variant Null();

  TVarType VarType() const { return FType; }
  bool IsEmpty() const { return FType == varEmpty; }
  bool IsNull() const { return FType == varNull; }

  Int64 AsInt64() const;
  Integer AsInteger() const;
  bool AsBoolean() const;
  double AsDouble() const;
  Currency AsCurrency() const;
  TDateTime AsDateTime() const;
  String AsString() const;

  // Same type and value.
  friend bool operator==(const Variant& A, const Variant& B);

 private:
  // Because it is noreturn, the conversion switches can end a case with this call and need no
  // return after it.
  [[noreturn]] void CastError(TVarType Target) const;
  TVarType FType = varEmpty;
  std::variant<std::monostate, Int64, bool, double, Currency, String> FValue;
};

inline TVarType VarType(const Variant& V) { return V.VarType(); }
inline bool VarIsEmpty(const Variant& V) { return V.IsEmpty(); }
inline bool VarIsNull(const Variant& V) { return V.IsNull(); }
String VarTypeAsText(TVarType Type);
