#include "calendar/CALENDAR_Dates.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "platform/cp1252.h"
#include "platform/msgbox.h"
#include "platform/variant.h"
#include "store/LanguageUS.h"

namespace CALENDAR {

uint8_t CalView = kViewNone;
double PeriodFirst = 0;
double PeriodLast = 0;

namespace {

constexpr int kUpperLimitMessage = 150;

// a mod b in 0 .. b - 1, also for a negative a.
int32_t PositiveMod(int64_t a, int64_t b) { return static_cast<int32_t>(((a % b) + b) % b); }
int64_t FloorDiv(int64_t a, int64_t b) { return (a - PositiveMod(a, b)) / b; }

int32_t DayOf(double date) { return static_cast<int32_t>(std::trunc(date)); }
double TimeOf(double date) { return date - std::trunc(date); }
QDate QDateOf(double date) { return qve::SerialToDate(date); }
int32_t SerialOf(const QDate& d) { return static_cast<int32_t>(qve::DateToSerial(d)); }

int CountFlags(const WeekdayFlags& flags) {
  return static_cast<int>(std::count(flags.begin(), flags.end(), uint8_t{1}));
}

// The local index (0..6) of a date's weekday.
int LocalIndexOf(double date) { return WeekdayOf(date, 0) - 1; }

// The start moved to its first flagged day within start .. start + 6; unmoved when no
// weekday is flagged.
void MoveToFirstFlaggedDay(double& start, const WeekdayFlags& flags) {
  for (int i = 0; i < 7; ++i) {
    if (flags[static_cast<size_t>(LocalIndexOf(start + i))] == 1) {
      start += i;
      return;
    }
  }
}

int FlaggedBetween(const WeekdayFlags& flags, int from, int to) {
  int count = 0;
  for (int i = std::max(from, 0); i <= std::min(to, 6); ++i) count += flags[static_cast<size_t>(i)] == 1;
  return count;
}

double AddUnits(double date, const std::string& unit, int32_t count) {
  return unit == "yyyy" ? AddYears(date, count) : AddMonths(date, count);
}

}  // namespace

double AddMonths(double date, int32_t months) {
  return qve::DateToSerial(QDateOf(date).addMonths(months)) + TimeOf(date);
}

double AddYears(double date, int32_t years) {
  return qve::DateToSerial(QDateOf(date).addYears(years)) + TimeOf(date);
}

int32_t DaySerial(int32_t year, int32_t month, int32_t day) {
  const int64_t m0 = static_cast<int64_t>(month) - 1;
  const QDate first(static_cast<int>(year + FloorDiv(m0, 12)), PositiveMod(m0, 12) + 1, 1);
  return SerialOf(first) + day - 1;
}

int32_t MonthsBetween(double a, double b) {
  const QDate x = QDateOf(a);
  const QDate y = QDateOf(b);
  return 12 * (y.year() - x.year()) + (y.month() - x.month());
}

int32_t YearsBetween(double a, double b) { return QDateOf(b).year() - QDateOf(a).year(); }

// Day serial 1 (1899-12-31) was a Sunday.
int SundayWeekdayOf(double date) { return PositiveMod(DayOf(date) - 1, 7) + 1; }

int WeekdayOf(double date, int firstDayOfWeek) {
  const int first = firstDayOfWeek == 0 ? SystemFirstDayOfWeek() : firstDayOfWeek;
  return PositiveMod(SundayWeekdayOf(date) - first, 7) + 1;
}

ViewPeriod GetViewPeriod(double date, uint8_t view) {
  const int32_t day = DayOf(date);
  switch (view) {
    case kViewWorkWeek: {
      const int32_t first = DayOf(WeekStart(date, 2));
      return {first, first + 4};
    }
    case kViewWeek: {
      const int32_t first = DayOf(WeekStart(date, 0));
      return {first, first + 6};
    }
    case kViewMonth: {
      const QDate d = QDateOf(date);
      const int32_t first = DayOf(WeekStart(qve::DateToSerial(QDate(d.year(), d.month(), 1)), 0));
      return {first, first + 41};
    }
    default:
      return {day, day};
  }
}

bool DateOutsideView(double date) {
  double first = PeriodFirst;
  double last = PeriodLast;
  if (CalView == kViewMonth) {
    // The 42nd day of a month grid always lies in the month after the one on display.
    const QDate shown = QDateOf(PeriodLast).addMonths(-1);
    const QDate start(shown.year(), shown.month(), 1);
    first = qve::DateToSerial(start);
    last = qve::DateToSerial(start.addMonths(1).addDays(-1));
  }
  const double day = std::trunc(date);
  return day < std::trunc(first) || day > std::trunc(last);
}

double WeekStart(double date, int firstDayOfWeek) {
  return static_cast<double>(DayOf(date) - (WeekdayOf(date, firstDayOfWeek) - 1));
}

int SystemFirstDayOfWeek() {
  // Qt counts Monday 1 .. Sunday 7.
  return static_cast<int>(QLocale().firstDayOfWeek()) % 7 + 1;
}

uint8_t SundayToLocalWeekday(uint8_t sundayBased) {
  return static_cast<uint8_t>(PositiveMod(sundayBased - SystemFirstDayOfWeek(), 7) + 1);
}

uint8_t LocalToSundayWeekday(uint8_t local) {
  return static_cast<uint8_t>(PositiveMod(local + SystemFirstDayOfWeek() - 2, 7) + 1);
}

int32_t CountWeeklyOccurrences(double& start, double end, const WeekdayFlags& flags, int32_t n) {
  n = std::max(n, 1);
  const int f = CountFlags(flags);
  MoveToFirstFlaggedDay(start, flags);
  if (f == 0) return 0;
  const int64_t d = static_cast<int64_t>(DayOf(end)) - DayOf(start) + 1;
  if (d <= 0) return 0;
  const int64_t block = 7 * static_cast<int64_t>(n);
  int64_t count = (d / block) * f;
  const int64_t r = d % block;
  if (r > 0) {
    // The last, partial block begins on the start's weekday.
    const int i = LocalIndexOf(start);
    count += FlaggedBetween(flags, i, static_cast<int>(std::min<int64_t>(6, i + r - 1)));
    if (r > block - i) count += FlaggedBetween(flags, 0, static_cast<int>(r - 1 - (block - i)));
  }
  return static_cast<int32_t>(count);
}

double WeeklyEndDate(double& start, int32_t count, int32_t n, const WeekdayFlags& flags) {
  n = std::max(n, 1);
  const int f = CountFlags(flags);
  MoveToFirstFlaggedDay(start, flags);
  if (f == 0 || count < 1) return start;
  const int i0 = LocalIndexOf(start);
  int64_t remaining = count;
  int64_t days = 0;  // the days counted, the start being day 1
  for (int i = i0; i <= 6; ++i) {
    ++days;
    if (flags[static_cast<size_t>(i)] == 1 && --remaining == 0) return start + static_cast<double>(days - 1);
  }
  const int64_t b = remaining / f;
  days += 7 * b * n;
  remaining -= b * f;
  if (remaining == 0) {
    // Back from the end of that week to its last flagged day.
    for (int i = 6; i >= 0 && flags[static_cast<size_t>(i)] != 1; --i) --days;
  } else {
    days += 7 * static_cast<int64_t>(n - 1);
    for (int i = 0; i <= 6 && remaining > 0; ++i) {
      ++days;
      if (flags[static_cast<size_t>(i)] == 1) --remaining;
    }
  }
  return start + static_cast<double>(days - 1);
}

double NthWeekdayOccurrenceDate(double start, uint8_t which, uint8_t weekday, int32_t n,
                                const std::string& unit, int32_t& k, uint8_t& month) {
  if (k == 0) k = 1;
  const int sundayWeekday = LocalToSundayWeekday(weekday);
  const double d = AddUnits(start, unit, (n - 1) * k);
  QDate candidate = QDateOf(d);
  if (unit == "yyyy") {
    if (month == 0) month = static_cast<uint8_t>(candidate.month());
    if (month < candidate.month()) candidate = candidate.addYears(1);
    candidate = QDate(candidate.year(), std::clamp<int>(month, 1, 12), 1);
  } else {
    candidate = QDate(candidate.year(), candidate.month(), 1);
  }
  const double found = NthWeekdayOfMonth(static_cast<int>(which), sundayWeekday, qve::DateToSerial(candidate));
  const QDate f = QDateOf(found);
  if (f.year() != candidate.year() || f.month() != candidate.month()) return AddUnits(found, unit, 1);
  return found;
}

int32_t CountNthWeekdayOccurrences(double start, uint8_t which, uint8_t weekday, double end,
                                   const std::string& unit, int32_t k) {
  k = std::max(k, 1);
  const bool yearly = unit == "yyyy";
  const int32_t between = yearly ? YearsBetween(start, end) : MonthsBetween(start, end);
  const int32_t c = static_cast<int32_t>(FloorDiv(between, k)) + 1;
  uint8_t month = 0;
  const double a = NthWeekdayOccurrenceDate(start, which, weekday, c, unit, k, month);
  if (std::trunc(a) <= std::trunc(end)) return c;
  if (!yearly) return c - 1;
  // A last candidate later in the end date's own month still counts.
  const QDate x = QDateOf(a);
  const QDate e = QDateOf(end);
  return x.year() == e.year() && x.month() == e.month() ? c : c - 1;
}

double ClampMaxDate(double date) {
  if (std::trunc(date) <= kLastDaySerial) return date;
  // The short date form of the regional settings, with a four-digit year as the system's
  // short dates show it.
  QString format = QLocale().dateFormat(QLocale::ShortFormat);
  if (!format.contains("yyyy")) format.replace("yy", "yyyy");
  const QString limit = QLocale().toString(qve::SerialToDate(kLastDaySerial), format);
  qve::MsgBox(LanguageUS::GetText(kUpperLimitMessage) + " " + qve::ToBytes(limit), qve::vbOKOnly);
  return kLastDaySerial;
}

}  // namespace CALENDAR
