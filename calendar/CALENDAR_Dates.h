#pragma once
// The calendar's own date functions: the period each view shows, whether a date lies
// outside the period on display, week starts in the system's week order, the two weekday
// numberings, the counting and end-date functions of weekly and n-th-weekday rules, and
// the upper date limit. The date codes every section uses are in store/CALENDAR.h.
//
// Dates are OLE serials (days since 1899-12-30, the fraction the time of day); a day
// serial is the whole part. Weekday numbers come in two forms:
//   Sunday-based: 1 Sunday, 2 Monday ... 7 Saturday (stored rules use it);
//   local: 1 the system's first day of the week (QLocale()), 7 the day before it (the
//   editor's lists and check boxes use it; the local index is the local number - 1).
// Weekday flags are indexed by the local index; only the value 1 counts as set.
// Which-occurrence numbers: 1 first ... 4 fourth, 5 last.
#include <array>
#include <cstdint>
#include <string>

#include "store/CALENDAR.h"

namespace CALENDAR {

// ---- the calendar window's view state, read by DateOutsideView ----

// 0 one day, 1 working week (Monday to Friday), 2 week, 3 month grid of 42 days; 255
// until the first view is shown.
extern uint8_t CalView;
// The first and last day shown (date values without a time of day).
extern double PeriodFirst;
extern double PeriodLast;

inline constexpr uint8_t kViewDay = 0;
inline constexpr uint8_t kViewWorkWeek = 1;
inline constexpr uint8_t kViewWeek = 2;
inline constexpr uint8_t kViewMonth = 3;
inline constexpr uint8_t kViewNone = 255;

// The calendar's date limits as day serials: 1925-02-22 and 2069-04-15.
inline constexpr int32_t kFirstDaySerial = 9185;
inline constexpr int32_t kLastDaySerial = 61833;

using WeekdayFlags = std::array<uint8_t, 7>;

// ---- date arithmetic shared by the rules, their expansion and the editor ----

// The date plus n months: the same day of the month, or the target month's last day
// when that day does not exist there (January 31 + 1 month is February 28 or 29). The
// time of day is kept.
double AddMonths(double date, int32_t months);
double AddYears(double date, int32_t years);
// The day serial of year, month and day, a month beyond 12 (or below 1) running into the
// following (or previous) years and a day beyond the month's length (or below 1) into the
// following (or previous) months: June 31 is July 1, day 0 the previous month's last day.
int32_t DaySerial(int32_t year, int32_t month, int32_t day);
// 12 x (year of b - year of a) + (month of b - month of a), whatever the days.
int32_t MonthsBetween(double a, double b);
int32_t YearsBetween(double a, double b);
// The Sunday-based weekday of a date.
int SundayWeekdayOf(double date);
// The weekday of a date counted from a first day (Sunday-based 1..7; 0 the system's).
int WeekdayOf(double date, int firstDayOfWeek);

// ---- the Part's interface ----

struct ViewPeriod {
  int32_t first;  // day serials
  int32_t last;
};
// View 0 the date; 1 Monday to Friday of the date's week (weeks from Monday whatever the
// system setting); 2 the seven days from WeekStart; 3 the 42 days from WeekStart of the
// first of the date's month; any other code the date.
ViewPeriod GetViewPeriod(double date, uint8_t view);
// True when the date lies outside the period on display (CalView, PeriodFirst,
// PeriodLast). In the month view the period is the month on display, the month before
// that of PeriodLast, not the whole grid. Both ends belong to the period.
bool DateOutsideView(double date);
// The first day of the date's week, time of day dropped; firstDayOfWeek 0 is the
// system's, 1 Sunday ... 7 Saturday.
double WeekStart(double date, int firstDayOfWeek);
// The Sunday-based number of the system's first day of the week.
int SystemFirstDayOfWeek();
uint8_t SundayToLocalWeekday(uint8_t sundayBased);
uint8_t LocalToSundayWeekday(uint8_t local);

// The occurrences of the flagged weekdays of every n-th week (weeks in the system's week
// order from the week of the start) from start to end, both included. The start moves to
// its first flagged day within start .. start + 6, which the caller sees. Without a
// flagged weekday, or with an end before the start, the count is 0; an interval below 1
// counts as 1.
int32_t CountWeeklyOccurrences(double& start, double end, const WeekdayFlags& flags, int32_t n);
// The day of the count-th occurrence of such a rule; the start moves as above. Without a
// flagged weekday or with a count below 1 the result is the (moved) start; an interval
// below 1 counts as 1.
double WeeklyEndDate(double& start, int32_t count, int32_t n, const WeekdayFlags& flags);
// The n-th occurrence of the which-th local weekday of every k-th month (unit "m") or
// of month `month` every k-th year (unit "yyyy"), counted from start. A k of 0 becomes 1
// and a month of 0 the month of the start moved by the intervals; the caller sees both.
double NthWeekdayOccurrenceDate(double start, uint8_t which, uint8_t weekday, int32_t n,
                                const std::string& unit, int32_t& k, uint8_t& month);
// The occurrences of such a rule from start to end. A k below 1 counts as 1.
int32_t CountNthWeekdayOccurrences(double start, uint8_t which, uint8_t weekday, double end,
                                   const std::string& unit, int32_t k);
// The date, or 2069-04-15 after message 150 when the date is later.
double ClampMaxDate(double date);

}  // namespace CALENDAR
