#pragma once
// One process-wide set of formatting conventions. The defaults are fixed
// English-style values, so that runs are reproducible whatever the machine's
// locale; tests and applications may change them.

#include "platform/core/Types.h"

#include <QChar>

struct TFormatSettings {
  QChar DecimalSeparator = u'.';
  QChar ThousandSeparator = u',';
  String CurrencyString = QStringLiteral("$");
  // 0 = "$1", 1 = "1$", 2 = "$ 1", 3 = "1 $"
  Byte CurrencyFormat = 0;
  // 0 = "($1)", 1 = "-$1" (the subset of the classic table used here)
  Byte NegCurrFormat = 0;
  Byte CurrencyDecimals = 2;
  QChar DateSeparator = u'/';
  QChar TimeSeparator = u':';
  String ShortDateFormat = QStringLiteral("m/d/yyyy");
  String LongDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
  String ShortTimeFormat = QStringLiteral("h:nn AMPM");
  String LongTimeFormat = QStringLiteral("h:nn:ss AMPM");
  String TimeAMString = QStringLiteral("AM");
  String TimePMString = QStringLiteral("PM");
  // Two-digit years within this many years of the current one.
  Word TwoDigitYearCenturyWindow = 50;
};

// The process-wide settings every conversion uses.
TFormatSettings& FormatSettings();
// Restores the fixed defaults (tests call this in their fixtures).
void ResetFormatSettings();
