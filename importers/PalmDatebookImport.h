#pragma once
// The import of a Palm Desktop datebook file as appointments: each record becomes a new
// appointment row of the calendar, a single appointment or, with a repeat rule, a series
// whose recurrence rule carries the rule. Times in the file are seconds since 1970-01-01
// 00:00 UTC and become local time. Exception dates of a Palm rule are not kept: every
// occurrence of an imported series is shown. Nothing stored is compared or replaced.
#include <cstdint>
#include <string>

#include "calendar/CALENDAR_Appointment.h"
#include "importers/PalmReader.h"

namespace ImportPalm {

// One record mapped onto the appointment's fields and the plain columns it decides.
struct MappedAppointment {
  CALENDAR::AppoFieldTable fields;  // values 0..10; "" for a field left out
  int32_t start = 0;                // S, the local start as a MinuteStamp
  std::string redo;                 // the rule of a series; "" for a single appointment
  uint8_t kind = 0;                 // RedoKind of a series, 0 for a single appointment
  uint8_t month = 0;                // the month of a yearly series (head byte 2)
  bool endless = false;             // a series without an end date
  double seriesEnd = 0;             // E, the last day of a series with an end date
};

// The local date and time (a date value, to the second) of a Palm time.
double LocalOfPalmTime(int32_t seconds);

// Maps the record. A head byte of the rule outside 0..255 (an interval above 255, a
// weekday mask of 128 or more), or a start, end or alarm that the record cannot hold,
// raise PalmReadError. An interval of 0 is written as 1 (the series would otherwise be
// its first day alone); a yearly rule by weekday whose month is not 1..12 takes the month
// of the start, as the yearly rule by date does; a rule of a kind the calendar has not
// becomes a single appointment.
MappedAppointment MapDatebookRecord(const PalmDatebookRecord& record, uint8_t userNumber);

// Imports the file at path (UTF-8) after the head check. The head's categories and all
// its appointments are written in one transaction, so a damaged file leaves nothing of it
// behind. Shows message 9, 8, or 103 with the number of records imported.
void ImportDatebookFile(const std::string& path);

// The menu command: asks for the file, then imports it, under the busy state.
void ImportPalmDatebook();

}  // namespace ImportPalm
