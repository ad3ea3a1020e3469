#pragma once
// The recurrence rule of an appointment series (RedoString) and its expansion into the
// occurrences of a period.
//
// A rule is a byte text of 7 characters, optionally followed by exception days:
//   1     head byte 0: RedoKind (bits 0-2) + 8 x RedoEndRule (bits 3-4); a byte of 128 or
//         more is read as its complement 255 - byte
//   2, 3  head bytes 1 and 2, by kind (see RedoKind)
//   4, 5  the series' first day, a DayNumber (days since 1997-03-20), 2 bytes little-endian
//   6, 7  the series' last day, same form
//   8 ... exception days, 2 characters each; the length stays odd
// "" means no recurrence.
#include <cstdint>
#include <string>
#include <vector>

namespace CALENDAR {

// RedoKind with the meaning of head bytes 1 and 2.
enum RedoKind : uint8_t {
  redoNone = 0,
  redoWeekly = 1,      // b1 weekday mask (bit w for Sunday-based weekday w), b2 every n weeks
  redoDaily = 2,       // b1 0, b2 every n days
  redoWorkdays = 3,    // b1 124 (Monday to Friday), b2 0 (read as 1)
  redoMonthlyDay = 4,  // b1 day of the month (not read back), b2 every n months
  redoMonthlyNth = 5,  // b1 8 x which + Sunday-based weekday, b2 every n months
  redoYearlyDay = 6,   // b1 day of the month, b2 month
  redoYearlyNth = 7,   // b1 8 x which + Sunday-based weekday, b2 month
};

// RedoEndRule: 0 no end date (the last-day field is ignored), 1 after a number of
// occurrences and 2 an end date (both: the last-day field is the series' last day). A 3
// is never written; it ends the series on DayNumber 0.
enum RedoEndRule : uint8_t { redoNoEnd = 0, redoAfterCount = 1, redoEndDate = 2 };

// The rule's text: three head bytes, the first and last day and the exception days, all
// DayNumbers.
std::string MakeRedoString(uint8_t kind, uint8_t endRule, uint8_t b1, uint8_t b2, int16_t firstDay,
                           int16_t lastDay, const std::vector<int16_t>& exceptionDays = {});

// Appends to `starts`, in date order, the MinuteStamp (day x 1440 + timeOfDay) of every
// occurrence of the rule on the days from periodStart to periodEnd (MinuteStamps of the
// first and the last day at 00:00, both included). A rule of even length or shorter than
// 7 characters, a head byte 0 of 0, a series ended before the period or begun after it
// yield nothing. Exception days remove occurrences of kinds 1 to 3. An interval of 0
// yields the series' first day only.
void ExpandRedo(int32_t periodStart, int32_t periodEnd, int32_t timeOfDay, const std::string& rule,
                std::vector<int32_t>& starts);

}  // namespace CALENDAR

namespace CALENDAR {

// The last day of the series a rule describes, as a DayNumber: the last-day field for
// the end rules 1 (after a number of occurrences) and 2 (an end date), DayNumber 0 for
// the never written 3, as ExpandRedo reads them. False for a series without end date
// and for a text that is no rule (too short, of even length, head byte 0 of 0).
bool RedoLastDay(const std::string& rule, int32_t& lastDay);

}  // namespace CALENDAR
