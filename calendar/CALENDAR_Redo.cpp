#include "calendar/CALENDAR_Redo.h"

#include <QDate>
#include <algorithm>

#include "calendar/CALENDAR_Dates.h"
#include "platform/variant.h"
#include "store/dbConvert.h"

namespace CALENDAR {
namespace {

constexpr int32_t kMinutesPerDay = 1440;
constexpr int32_t kNoEndLimit = 65536;

// The day serial of DayNumber 0, 1997-03-20.
int32_t BaseSerial() {
  static const int32_t base = static_cast<int32_t>(qve::DateToSerial(QDate(1997, 3, 20)));
  return base;
}
double SerialOfDay(int32_t dayNumber) { return static_cast<double>(dayNumber + BaseSerial()); }
int32_t DayOfSerial(int32_t serial) { return serial - BaseSerial(); }

int32_t PositiveMod(int64_t a, int64_t b) { return static_cast<int32_t>(((a % b) + b) % b); }
int64_t FloorDiv(int64_t a, int64_t b) { return (a - PositiveMod(a, b)) / b; }

// The 2-byte DayNumber at a 0-based position of the rule.
int32_t DayAt(const std::string& rule, size_t at) { return db::TextToLong(rule.substr(at, 2)); }

struct Series {
  uint8_t kind = 0;
  uint8_t b1 = 0;
  uint8_t b2 = 0;
  int32_t Q = 0;  // first day
  int32_t c = 0;  // last day that can hold an occurrence
  std::vector<int32_t> exceptions;
};

// The period and where the occurrences go.
struct Expansion {
  int32_t S;
  int32_t U;
  int32_t timeOfDay;
  std::vector<int32_t>& starts;
  const Series& series;

  void Yield(int32_t day) const { starts.push_back(day * kMinutesPerDay + timeOfDay); }
  bool InRange(int32_t day) const { return day >= series.Q && day >= S && day <= U && day <= series.c; }
  bool IsException(int32_t day) const {
    return std::find(series.exceptions.begin(), series.exceptions.end(), day) != series.exceptions.end();
  }
};

QDate DateOfDay(int32_t day) { return qve::SerialToDate(SerialOfDay(day)); }
// The day built from year, month and day of the month, running on past the month's end.
int32_t BuiltDay(int32_t year, int32_t month, int32_t day) { return DayOfSerial(DaySerial(year, month, day)); }
int32_t MonthIndex(const QDate& d) { return d.year() * 12 + d.month() - 1; }  // months since year 0
int32_t YearOfIndex(int32_t index) { return static_cast<int32_t>(FloorDiv(index, 12)); }
int32_t MonthOfIndex(int32_t index) { return PositiveMod(index, 12) + 1; }
int32_t MonthsBetweenDays(int32_t a, int32_t b) { return MonthIndex(DateOfDay(b)) - MonthIndex(DateOfDay(a)); }

// The which-th Sunday-based weekday of the month of a month index.
int32_t NthWeekdayDay(uint8_t b1, int32_t monthIndex) {
  const int which = (b1 >> 3) & 7;
  const int weekday = b1 & 7;
  const QDate first(YearOfIndex(monthIndex), MonthOfIndex(monthIndex), 1);
  const double found = NthWeekdayOfMonth(which, weekday, qve::DateToSerial(first));
  return DayOfSerial(static_cast<int32_t>(found));
}

// Kinds 1 and 3: the counted weekdays of every n-th week, weeks in the system's order.
void ExpandWeekly(const Expansion& e, int32_t n) {
  const Series& s = e.series;
  const int32_t WQ = DayOfSerial(static_cast<int32_t>(WeekStart(SerialOfDay(s.Q), 0)));
  const int32_t WS = DayOfSerial(static_cast<int32_t>(WeekStart(SerialOfDay(e.S), 0)));
  int32_t week;
  if (s.Q > e.S) {
    week = WQ;
  } else {
    const int64_t k = (WS - WQ) / 7;
    week = WS + PositiveMod(7 * (n - PositiveMod(k, n)), 7 * static_cast<int64_t>(n));
  }
  for (; week <= e.U; week += 7 * n) {
    for (int32_t i = week; i < week + 7; ++i) {
      const int w = SundayWeekdayOf(SerialOfDay(i));
      const bool counts = s.kind == redoWorkdays ? (w >= 2 && w <= 6) : ((s.b1 >> w) & 1) != 0;
      if (counts && e.InRange(i) && !e.IsException(i)) e.Yield(i);
    }
  }
}

// Kind 2: every n days from the first day.
void ExpandDaily(const Expansion& e, int32_t n) {
  const Series& s = e.series;
  int32_t d = s.Q > e.S ? s.Q : e.S + PositiveMod(n - PositiveMod(e.S - s.Q, n), n);
  for (; d <= e.U; d += n) {
    if (e.InRange(d) && !e.IsException(d)) e.Yield(d);
  }
}

// Kind 4: day D of the first day's month, every n-th month. A D beyond a month's length
// runs into the next month, so the aligned month before the period's first month is
// examined as well: its day may fall on the period's first days.
void ExpandMonthlyDay(const Expansion& e, int32_t n) {
  const Series& s = e.series;
  const int32_t D = DateOfDay(s.Q).day();
  const int32_t k = MonthsBetweenDays(s.Q, e.S);
  int32_t month = MonthIndex(DateOfDay(e.S)) + PositiveMod(n - PositiveMod(k, n), n) - n;
  for (;; month += n) {
    const int32_t day = BuiltDay(YearOfIndex(month), MonthOfIndex(month), D);
    if (day > e.U) return;
    if (e.InRange(day)) e.Yield(day);
  }
}

// Kind 5: the which-th weekday of every n-th month.
void ExpandMonthlyNth(const Expansion& e, int32_t n) {
  const Series& s = e.series;
  const int32_t base = (e.S < s.Q && s.Q < e.U) ? s.Q : e.S;
  const int32_t k = MonthsBetweenDays(s.Q, base);
  int32_t month = MonthIndex(DateOfDay(base)) + PositiveMod(n - PositiveMod(k, n), n);
  for (;;) {
    const int32_t g = NthWeekdayDay(s.b1, month);
    if (g > e.U) return;
    if (e.InRange(g)) e.Yield(g);
    month = MonthIndex(DateOfDay(g)) + n;
  }
}

// Kind 6: day b1 of month b2 every year (February 29 runs into March 1 in other years).
void ExpandYearlyDay(const Expansion& e) {
  const Series& s = e.series;
  int32_t year = DateOfDay(e.S).year();
  const int32_t there = BuiltDay(year, s.b2, s.b1);
  if (there < e.S) {
    ++year;
  } else if (there > e.U) {
    --year;
  }
  for (;; ++year) {
    const int32_t W = BuiltDay(year, s.b2, s.b1);
    if (W > e.U) return;
    if (e.InRange(W)) e.Yield(W);
  }
}

// Kind 7: the which-th weekday of month b2 every year.
void ExpandYearlyNth(const Expansion& e) {
  const Series& s = e.series;
  const int32_t base = (e.S < s.Q && s.Q < e.U) ? s.Q : e.S;
  for (int32_t year = DateOfDay(base).year();; ++year) {
    // Month b2 of that year, a b2 outside 1..12 running into the neighbouring years.
    const int32_t w = NthWeekdayDay(s.b1, year * 12 + s.b2 - 1);
    if (w > e.U) return;
    if (e.InRange(w)) e.Yield(w);
  }
}

}  // namespace

std::string MakeRedoString(uint8_t kind, uint8_t endRule, uint8_t b1, uint8_t b2, int16_t firstDay,
                           int16_t lastDay, const std::vector<int16_t>& exceptionDays) {
  std::string rule;
  rule.push_back(static_cast<char>((kind & 7) + 8 * (endRule & 3)));
  rule.push_back(static_cast<char>(b1));
  rule.push_back(static_cast<char>(b2));
  rule += db::LongToBytes(qve::Variant(firstDay), 2);
  rule += db::LongToBytes(qve::Variant(lastDay), 2);
  for (const int16_t day : exceptionDays) rule += db::LongToBytes(qve::Variant(day), 2);
  return rule;
}

bool RedoLastDay(const std::string& rule, int32_t& lastDay) {
  if (rule.size() < 7 || rule.size() % 2 == 0) return false;
  uint8_t b0 = static_cast<uint8_t>(rule[0]);
  if (b0 >= 128) b0 = static_cast<uint8_t>(255 - b0);
  if (b0 == 0) return false;
  const int endRule = (b0 >> 3) & 3;
  if (endRule == redoNoEnd) return false;
  lastDay = endRule == 3 ? 0 : DayAt(rule, 5);
  return true;
}

void ExpandRedo(int32_t periodStart, int32_t periodEnd, int32_t timeOfDay, const std::string& rule,
                std::vector<int32_t>& starts) {
  if (rule.size() < 7 || rule.size() % 2 == 0) return;
  Series s;
  for (size_t at = 7; at + 1 < rule.size(); at += 2) s.exceptions.push_back(DayAt(rule, at));
  uint8_t b0 = static_cast<uint8_t>(rule[0]);
  if (b0 >= 128) b0 = static_cast<uint8_t>(255 - b0);
  if (b0 == 0) return;
  s.kind = b0 & 7;
  const int endRule = (b0 >> 3) & 3;
  s.b1 = static_cast<uint8_t>(rule[1]);
  s.b2 = static_cast<uint8_t>(rule[2]);
  s.Q = DayAt(rule, 3);
  s.c = endRule == 0 ? kNoEndLimit : endRule == 3 ? 0 : DayAt(rule, 5);

  const Expansion e{static_cast<int32_t>(FloorDiv(periodStart, kMinutesPerDay)),
                    static_cast<int32_t>(FloorDiv(periodEnd, kMinutesPerDay)), timeOfDay, starts, s};
  if (s.c < e.S || s.Q > e.U) return;

  const bool hasInterval = s.kind == redoWeekly || s.kind == redoDaily || s.kind == redoMonthlyDay ||
                           s.kind == redoMonthlyNth;
  if (hasInterval && s.b2 == 0) {
    // An interval of 0 never divides: the series is its first day alone.
    if (e.InRange(s.Q) && !(s.kind <= redoWorkdays && e.IsException(s.Q))) e.Yield(s.Q);
    return;
  }
  switch (s.kind) {
    case redoWeekly: return ExpandWeekly(e, s.b2);
    case redoWorkdays: return ExpandWeekly(e, 1);
    case redoDaily: return ExpandDaily(e, s.b2);
    case redoMonthlyDay: return ExpandMonthlyDay(e, s.b2);
    case redoMonthlyNth: return ExpandMonthlyNth(e, s.b2);
    case redoYearlyDay: return ExpandYearlyDay(e);
    case redoYearlyNth: return ExpandYearlyNth(e);
    default: return;
  }
}

}  // namespace CALENDAR
