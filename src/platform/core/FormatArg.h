#pragma once
// One argument of Format: the classic open array of variants, reduced to the
// kinds the format directives understand.

#include "platform/core/Types.h"

#include <initializer_list>

struct TVarRec {
  enum Kind { vtInteger, vtFloat, vtString, vtPointer, vtChar };
  Kind VType;
  Int64 VInteger = 0;
  double VFloat = 0;
  String VString;
  const void* VPointer = nullptr;

  TVarRec(int v) : VType(vtInteger), VInteger(v) {}
  TVarRec(unsigned v) : VType(vtInteger), VInteger(v) {}
  TVarRec(long v) : VType(vtInteger), VInteger(v) {}
  TVarRec(unsigned long v) : VType(vtInteger), VInteger(static_cast<Int64>(v)) {}
  TVarRec(long long v) : VType(vtInteger), VInteger(v) {}
  TVarRec(unsigned long long v) : VType(vtInteger), VInteger(static_cast<Int64>(v)) {}
  TVarRec(double v) : VType(vtFloat), VFloat(v) {}
  TVarRec(const String& v) : VType(vtString), VString(v) {}
  TVarRec(const char* v) : VType(vtString), VString(QString::fromUtf8(v)) {}
  TVarRec(const char16_t* v) : VType(vtString), VString(QString::fromUtf16(v)) {}
  TVarRec(QChar v) : VType(vtChar), VString(v) {}
  TVarRec(const void* v) : VType(vtPointer), VPointer(v) {}
  TVarRec(bool) = delete;  // the classic formatter has no boolean directive
};

using TFormatArgs = std::initializer_list<TVarRec>;
