/*
 * Builds, splits, formats and parses TDateTime values, counted from the fixed epoch that Epoch
 * returns. QDate does the day count, while the time of day is taken from the fraction in
 * milliseconds. FormatDateTime walks the format one token at a time and calls itself for "c".
 * Parsing reads the number order and the separators from the shared FormatSettings.
 * TryStrToDateTime splits its input at the first space and hands each half to the date and time
 * parsers.
 */
#include "platform/core/DateTime.h"

#include "platform/core/SysUtils.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

namespace {

const QDate& Epoch() {
  static const QDate epoch(1899, 12, 30);
  return epoch;
}

const char* const kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kLongMonths[] = {"January", "February", "March",     "April",
                                   "May",     "June",     "July",      "August",
                                   "September", "October", "November", "December"};
const char* const kShortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kLongDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

String Two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// Milliseconds of the day, rounded so that 0.5 ms errors of the double vanish.
Int64 DayMs(TDateTime Value) {
  // Uses the magnitude of the fraction, so a negative date's time counts away from zero, like its
  // day part. For example, -1.25 gives 0.25, which is 6:00.
  double frac = std::fabs(Value - std::trunc(Value));
  return Int64(std::llround(frac * 86400000.0));
}

}  // namespace

bool IsLeapYear(Word Year) { return QDate::isLeapYear(Year); }

bool TryEncodeDate(Word Year, Word Month, Word Day, TDateTime& Date) {
  if (Year < 1 || Year > 9999 || !QDate::isValid(Year, Month, Day)) return false;
  // QDate counts days from the epoch, so 1900-01-01 encodes as 2.0.
  Date = double(Epoch().daysTo(QDate(Year, Month, Day)));
  return true;
}

bool TryEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Time) {
  if (Hour >= 24 || Min >= 60 || Sec >= 60 || MSec >= 1000) return false;
  // The fraction of a 24-hour day: 12:00:00.000 gives 0.5.
  Time = (Hour * 3600000.0 + Min * 60000.0 + Sec * 1000.0 + MSec) / 86400000.0;
  return true;
}

TDateTime EncodeDate(Word Year, Word Month, Word Day) {
  TDateTime d;
  if (!TryEncodeDate(Year, Month, Day, d))
    throw EConvertError(QStringLiteral("Invalid argument to date encode"));
  return d;
}

TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec) {
  TDateTime t;
  if (!TryEncodeTime(Hour, Min, Sec, MSec, t))
    throw EConvertError(QStringLiteral("Invalid argument to time encode"));
  return t;
}

void DecodeDate(TDateTime Date, Word& Year, Word& Month, Word& Day) {
  // Truncation goes toward zero, which matches DayMs taking the fraction's magnitude for negative
  // values.
  QDate d = Epoch().addDays(Int64(std::trunc(Date)));
  Year = Word(d.year());
  Month = Word(d.month());
  Day = Word(d.day());
}

void DecodeTime(TDateTime Time, Word& Hour, Word& Min, Word& Sec, Word& MSec) {
  // Rounding can reach a full day (86400000 ms) for fractions just below 1, and the modulo folds
  // that back to 0:00. For example, 0.75 gives 64800000 ms, which is 18:00:00.000.
  Int64 ms = DayMs(Time) % 86400000;
  Hour = Word(ms / 3600000);
  Min = Word(ms / 60000 % 60);
  Sec = Word(ms / 1000 % 60);
  MSec = Word(ms % 1000);
}

TDateTime Now() {
  QDateTime now = QDateTime::currentDateTime();
  TDateTime d, t;
  // The encode always succeeds for a real clock date, so its result is not checked.
  TryEncodeDate(Word(now.date().year()), Word(now.date().month()), Word(now.date().day()), d);
  t = now.time().msecsSinceStartOfDay() / 86400000.0;
  return d + t;
}

TDateTime Date() { return std::trunc(Now()); }

String FormatDateTime(const String& Fmt, TDateTime Value) {
  const TFormatSettings& fs = FormatSettings();
  Word y, mo, d, h, mi, s, ms;
  DecodeDate(Value, y, mo, d);
  DecodeTime(Value, h, mi, s, ms);
  QDate qd = Epoch().addDays(Int64(std::trunc(Value)));
  // A 12-hour clock applies when the format holds an AM/PM token.
  const bool twelve = Fmt.contains(QStringLiteral("ampm"), Qt::CaseInsensitive) ||
                      Fmt.contains(QStringLiteral("am/pm"), Qt::CaseInsensitive);
  String out;
  const int n = Fmt.size();
  bool lastWasHour = false;
  for (int i = 0; i < n;) {
    auto run = [&](QChar c) {
      int j = i;
      while (j < n && Fmt[j].toLower() == c) ++j;
      return j - i;
    };
    QChar c = Fmt[i];
    QChar lc = c.toLower();
    // Quoted text is copied as it stands. An unclosed quote takes the rest of the format.
    if (c == u'"' || c == u'\'') {
      int j = Fmt.indexOf(c, i + 1);
      if (j < 0) j = n;
      out += Fmt.mid(i + 1, j - i - 1);
      i = j + 1;
      continue;
    }
    // "ampm" uses the locale strings from FormatSettings. "am/pm" writes fixed English text, in
    // the case of the token's first letter, so "AM/PM" gives "AM" or "PM".
    if (Fmt.mid(i, 4).compare(QStringLiteral("ampm"), Qt::CaseInsensitive) == 0) {
      out += h < 12 ? fs.TimeAMString : fs.TimePMString;
      i += 4;
      continue;
    }
    if (Fmt.mid(i, 5).compare(QStringLiteral("am/pm"), Qt::CaseInsensitive) == 0) {
      String t = h < 12 ? QStringLiteral("am") : QStringLiteral("pm");
      out += Fmt[i].isUpper() ? t.toUpper() : t;
      i += 5;
      continue;
    }
    // k is the length of the run of this letter, ignoring case, so "dddd" is read as one token of
    // length 4.
    int k = run(lc);
    switch (lc.unicode()) {
      case u'c':
        out += FormatDateTime(fs.ShortDateFormat, Value);
        if (DayMs(Value) != 0) out += u' ' + FormatDateTime(fs.LongTimeFormat, Value);
        // "c" moves on by one character, so "cc" outputs the value twice. The time part appears
        // only when the value has a non-zero time of day.
        i += 1;
        continue;
      case u'y':
        out += k <= 2 ? Two(y % 100) : QString::number(y).rightJustified(4, u'0');
        break;
      case u'd':
        if (k == 1) out += QString::number(d);
        else if (k == 2) out += Two(d);
        else if (k == 3) out += QString::fromLatin1(kShortDays[qd.dayOfWeek() % 7]);
        else out += QString::fromLatin1(kLongDays[qd.dayOfWeek() % 7]);
        break;
      case u'm':
        // "m" after an hour means minutes, as in the classic formatter.
        if (lastWasHour && k <= 2) {
          out += k == 1 ? QString::number(mi) : Two(mi);
        } else if (k == 1) out += QString::number(mo);
        else if (k == 2) out += Two(mo);
        else if (k == 3) out += QString::fromLatin1(kShortMonths[mo - 1]);
        else out += QString::fromLatin1(kLongMonths[mo - 1]);
        break;
      case u'h': {
        int hh = twelve ? (h % 12 == 0 ? 12 : h % 12) : h;
        out += k == 1 ? QString::number(hh) : Two(hh);
        break;
      }
      case u'n': out += k == 1 ? QString::number(mi) : Two(mi); break;
      case u's': out += k == 1 ? QString::number(s) : Two(s); break;
      case u'z':
        // "z" and "zz" print the milliseconds unpadded, while "zzz" and longer pad them to three
        // digits.
        out += k < 3 ? QString::number(ms) : QStringLiteral("%1").arg(ms, 3, 10, QLatin1Char('0'));
        break;
      case u'/': out += fs.DateSeparator; k = 1; break;
      case u':': out += fs.TimeSeparator; k = 1; break;
      // Separators and unknown characters consume exactly one character, overriding the run
      // length.
      default: out += c; k = 1; break;
    }
    if (lc == u'h') lastWasHour = true;
    else if (lc != u':' && lc != u' ') lastWasHour = false;
    i += k;
  }
  return out;
}

String DateToStr(TDateTime Value) { return FormatDateTime(FormatSettings().ShortDateFormat, Value); }
String TimeToStr(TDateTime Value) { return FormatDateTime(FormatSettings().LongTimeFormat, Value); }
String DateTimeToStr(TDateTime Value) { return FormatDateTime(QStringLiteral("c"), Value); }

namespace {

// Reads the numbers of a date or time separated by Sep; blanks around them allowed.
bool ReadNumbers(const String& S, QChar Sep, QList<int>& Out, int Max) {
  Out.clear();
  for (const String& part : S.split(Sep)) {
    String t = part.trimmed();
    // Each part must be 1 to 4 characters and a non-negative integer. An empty input splits into
    // one empty part and fails.
    if (t.isEmpty() || t.size() > 4) return false;
    bool ok = false;
    int v = t.toInt(&ok);
    if (!ok || v < 0) return false;
    Out << v;
  }
  return Out.size() >= 1 && Out.size() <= Max;
}

int ExpandYear(int Year, int Digits) {
  if (Digits > 2) return Year;
  int current = QDate::currentDate().year();
  int window = FormatSettings().TwoDigitYearCenturyWindow;
  // With the current year minus the window at 2020, the century is 2000. "10" then becomes 2010,
  // which lies below 2020, so it moves to 2110. With a window of 0 no shift happens.
  int century = (current - window) / 100 * 100;
  int y = century + Year;
  if (window > 0 && y < current - window) y += 100;
  return y;
}

}  // namespace

bool TryStrToDate(const String& S, TDateTime& Value) {
  const TFormatSettings& fs = FormatSettings();
  String order;
  for (QChar c : fs.ShortDateFormat.toLower())
    if ((c == u'd' || c == u'm' || c == u'y') && !order.contains(c)) order += c;
  if (order.size() != 3) order = QStringLiteral("mdy");
  QList<int> nums;
  if (!ReadNumbers(S.trimmed(), fs.DateSeparator, nums, 3)) return false;
  if (nums.size() < 2) return false;
  int d = 0, m = 0, y = QDate::currentDate().year(), yearDigits = 4;
  QStringList parts = S.trimmed().split(fs.DateSeparator);
  // Two numbers mean day and month of the current year, in the format's order.
  String used = nums.size() == 3 ? order : String(order).remove(u'y');
  for (int i = 0; i < used.size(); ++i) {
    if (used[i] == u'd') d = nums[i];
    else if (used[i] == u'm') m = nums[i];
    else {
      y = nums[i];
      // Splitting the same string with the same separator keeps parts aligned with nums. The typed
      // width decides expansion, so "05" is widened but "0005" stays year 5.
      yearDigits = parts[i].trimmed().size();
    }
  }
  y = ExpandYear(y, yearDigits);
  if (y < 1 || y > 9999) return false;
  return TryEncodeDate(Word(y), Word(m), Word(d), Value);
}

bool TryStrToTime(const String& S, TDateTime& Value) {
  const TFormatSettings& fs = FormatSettings();
  String t = S.trimmed();
  int pm = -1;
  auto stripSuffix = [&](const String& marker, int isPm) {
    if (!marker.isEmpty() && t.endsWith(marker, Qt::CaseInsensitive)) {
      t.chop(marker.size());
      t = t.trimmed();
      pm = isPm;
    }
  };
  // The AM marker is tried first, and PM only if AM did not match. An empty marker is never
  // stripped.
  stripSuffix(fs.TimeAMString, 0);
  if (pm < 0) stripSuffix(fs.TimePMString, 1);
  QList<int> nums;
  if (!ReadNumbers(t, fs.TimeSeparator, nums, 3)) return false;
  int h = nums[0], mi = nums.size() > 1 ? nums[1] : 0, s = nums.size() > 2 ? nums[2] : 0;
  if (pm >= 0) {
    if (h < 1 || h > 12) return false;
    // With a marker the hour must be 1-12, and 12 wraps to 0. "12 AM" gives 0, "12 PM" gives 12
    // and "1 PM" gives 13. Seconds are read but milliseconds are always 0.
    h = h % 12 + (pm ? 12 : 0);
  }
  return TryEncodeTime(Word(h), Word(mi), Word(s), 0, Value);
}

bool TryStrToDateTime(const String& S, TDateTime& Value) {
  String t = S.trimmed();
  int space = t.indexOf(u' ');
  if (space < 0) {
    // Without a space the text is tried as a date first and only then as a time.
    if (TryStrToDate(t, Value)) return true;
    return TryStrToTime(t, Value);
  }
  TDateTime d, tm;
  if (!TryStrToDate(t.left(space), d) || !TryStrToTime(t.mid(space + 1), tm)) return false;
  // For a negative date the time is subtracted, matching how DecodeTime reads negative values. Day
  // -1 with 6:00 gives -1.25.
  Value = d < 0 ? d - tm : d + tm;
  return true;
}

namespace {
[[noreturn]] void BadDate(const String& S, const char* What) {
  throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(S, QString::fromLatin1(What)));
}
}  // namespace

TDateTime StrToDate(const String& S) {
  TDateTime v;
  if (!TryStrToDate(S, v)) BadDate(S, "date");
  return v;
}

TDateTime StrToTime(const String& S) {
  TDateTime v;
  if (!TryStrToTime(S, v)) BadDate(S, "time");
  return v;
}

TDateTime StrToDateTime(const String& S) {
  TDateTime v;
  if (!TryStrToDateTime(S, v)) BadDate(S, "date and time");
  return v;
}
