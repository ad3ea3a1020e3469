#pragma once
// The appointments of a period: every single appointment whose day lies in it and every
// occurrence of every series that falls into it, in start order, for the calendar's
// drawing.
#include <cstdint>
#include <string>
#include <vector>

namespace qve {
class Variant;
}

namespace CALENDAR {

// The appointment rows' plain codes.
inline constexpr int32_t kAppointmentSection = 12;
inline constexpr int32_t kFirstSeriesSubCode = 148;  // fSub below: single, from it on: series

// Fills pk and start, two arrays of the same bounds, with one element per single
// appointment and per occurrence of a series from the day firstDay to the day lastDay
// (date values; both days included): the row's fPK and the start as a MinuteStamp. As
// the calendar's drawing indexes them, element 0 holds no result and elements 1 .. N the
// appointments, sorted by start; equal starts keep the order in which they were read:
// the occurrences of the series first, then the single appointments by day and order
// index. A series with several occurrences in the period repeats its fPK. Rows are
// selected by their plain code columns (fSec, fSub, fR2, fR3, fR4) on db::MainDatabase,
// so only the rows found are deciphered: the start of each, and the rule of each series.
// Rows whose start does not decipher are left out. Engine errors reach the caller.
void GetAppointmentsInPeriod(double firstDay, double lastDay, std::vector<int32_t>& pk,
                             std::vector<int32_t>& start);

// Sorts elements 1 .. N of both arrays together by start, keeping the order of equal
// starts.
void SortAppoArrays(std::vector<int32_t>& pk, std::vector<int32_t>& start);

// The start MinuteStamp of an appointment row's fT1 (the enciphered typed start); false
// when it does not decipher to a whole number.
bool StartOfRow(const qve::Variant& t1, int32_t& start);
// An appointment row's rule from its fT3, deciphered without trimming blanks at either
// end: a rule's last bytes may be blanks (a last day between 2019-08-24 and 2020-05-05).
std::string RuleOfRow(const qve::Variant& t3);

}  // namespace CALENDAR
