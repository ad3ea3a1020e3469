#pragma once
// Date codes and month routines shared by every section. A DateSlotCode stores a day as a
// random Long inside the slot of its day offset from the base date of one of three kinds,
// so the rows of a day or a period are a range test on the column:
//   kind 1: from 1986-07-15 over 30225 days, kind 2: from 1989-04-28 over 29207 days,
//   kind 3: from 1997-03-20 over 26324 days (days before the base in mirrored slots).
// Dates are OLE serials.
#include <cstdint>

#include "store/INDICES.h"

namespace CALENDAR {

// The value to store and the inclusive bounds of the slot of the date's day (time of day
// ignored); a day outside the kind's span takes the nearest covered day.
INDICES::SlotCode DateToSlotCode(double date, int kind);
// The day (midnight) whose slot holds a stored value.
double SlotCodeToDate(int32_t value, int kind);

double FirstOfMonth(double date);
double LastOfMonth(double date);
// (day of month - 1) \ 7 + 1, 1..5.
int WeekOfMonth(double date);
// The date of the which-th (1..4, 5 = last) weekday (1 = Sunday .. 7 = Saturday) of the
// date's month. A weekday of 0 stands for the date's own weekday and a which of 0 for
// WeekOfMonth(date); the caller's variables receive the values used.
double NthWeekdayOfMonth(int& which, int& weekday, double date);
// The same for fixed arguments.
inline double NthWeekdayOfMonth(const int& which, const int& weekday, double date) {
  int w = which;
  int d = weekday;
  return NthWeekdayOfMonth(w, d, date);
}

}  // namespace CALENDAR
