#pragma once
// The periods of the balance: the 23 kinds of the period grid, stepping by years and by
// weeks, the locale's week numbers and the range the date pickers accept.
#include <QDate>
#include <QString>
#include <optional>

namespace BudgetPeriod {

// Indexes of the period grid.
inline constexpr int kYear = 0;
inline constexpr int kFirstHalf = 1;
inline constexpr int kSecondHalf = 2;
inline constexpr int kFirstQuarter = 3;   // to 6
inline constexpr int kFirstMonth = 7;     // to 18
inline constexpr int kYearToDate = 19;
inline constexpr int kDay = 20;
inline constexpr int kWeek = 21;
inline constexpr int kTotal = 22;
inline constexpr int kCount = 23;

// The days the pickers accept.
inline const QDate kFirstPickerDate{1925, 2, 22};

struct Range {
  QDate from, to;
  friend bool operator==(const Range&, const Range&) = default;
};

// Weeks as the locale counts them: they start on `firstDay`; with Monday the ISO rule
// holds (week 1 holds the first Thursday), otherwise week 1 is the week of 1 January.
int WeekNumber(const QDate& day, Qt::DayOfWeek firstDay);
QDate FirstDayOfWeek(const QDate& day, Qt::DayOfWeek firstDay);

// Today's month and day in `year`, with the overflow carried (29 February in a year
// without it is 1 March).
QDate TodayIn(int year, const QDate& today);

// The range of period n for year Y. TOTAL is the whole range that can be stored.
Range PeriodRange(int n, int year, const QDate& today, Qt::DayOfWeek firstDay);

// A step by s years (+1 or -1) of period n from `current`, whose year label is `year`:
// every period but WEEK is worked out afresh for year + s; WEEK keeps its week number and
// becomes seven days. Returns the new range; the new year label is year + s.
Range StepYear(int n, int s, int year, const Range& current, const QDate& today, Qt::DayOfWeek firstDay);

// A step by s weeks: seven days from From + s weeks. `label` is the shown year label (none
// when it is no number); the result's year is the new label.
struct WeekStep {
  Range range;
  int week = 0;
  std::optional<int> year;
};
WeekStep StepWeek(int s, const Range& current, std::optional<int> label, Qt::DayOfWeek firstDay);

// The locale's short date with a four-digit year, as the date pickers show it.
QString PickerFormat();

// A picker's date held inside the pickers' range.
QDate Clamp(const QDate& day);

}  // namespace BudgetPeriod
