#pragma once
// The appointment row (fSec 12) and its record, the save of the appointment editor, and
// the order index that places an appointment among the appointments of its day.
//
// Row columns: fEtx the enciphered record; fSub 0..147 for a single appointment, 148..195
// for a yearly series (148 + 4 x (month - 1) + 0..3), 196..255 for every other series;
// fT1 the enciphered typed start (code 4, a MinuteStamp); fT2 the enciphered typed
// minute of the day \ 6 (code 2); fT3 the enciphered rule of a series, or 7 random
// bytes; fR1 the order index within the start's day; fR3 the kind-1 date code of the
// start's day; fR4 and fR2 the kind-2 code of a series' first day and the kind-3 code of
// its last day (random days of the same look for a single appointment); AE 1 when added,
// Or 2 at each edit. fR5, fF1..fF3 and fG1 are left as they are.
#include <array>
#include <cstdint>
#include <string>

#include "platform/variant.h"

namespace CALENDAR {

// ---- the hand-over between the calendar, the editor and the importers ----

// Non-zero (-1): the appointment is new; 0: it is the row AppoPK.
extern int16_t AppoIsNew;
extern int32_t AppoPK;
// The selection (MinuteStamps, the end exclusive; 0 in AppoSelStart: none) and 1 for a
// whole-day selection.
extern int32_t AppoSelStart;
extern int32_t AppoSelEnd;
extern uint8_t AppoSelAllDay;

// ---- the record ----

inline constexpr int kAppoFieldCount = 11;

// The record's field table, numbered 0..10: names, FieldTypeCodes and the values (texts
// as Record_Get::DecodeRecord gives them, or typed values).
struct AppoFieldTable {
  int count = kAppoFieldCount;
  std::array<const char*, kAppoFieldCount> names{};
  std::array<uint8_t, kAppoFieldCount> types{};
  std::array<qve::Variant, kAppoFieldCount> values{};
};
enum AppoField : int {
  fldUserNumber = 0, fldPrivate, fldStart, fldEnd, fldAllDay, fldAlarmYN, fldAlarmTime, fldRedoString,
  fldSubject, fldLocation, fldNotes
};

// The table with its names and codes and every value empty.
AppoFieldTable InitAppoFields();
// The plain FieldRecord of the values: fields in number order, each as its number's
// character and Record_Put::EncodeField of its value; fields holding "" are left out.
std::string BuildAppoRecord(const AppoFieldTable& fields);

// ---- the save ----

// What the editor hands to the save when OK is pressed.
struct AppointmentInput {
  int32_t start = 0;  // the editor's start and end, MinuteStamps
  int32_t end = 0;
  bool allDay = false;
  bool alarm = false;
  bool isPrivate = false;
  int32_t alarmLead = 0;  // minutes, the selected alarm entry's value
  std::string subject, location, notes;  // Windows-1252
  std::string redo;                      // the rule; "" for a single appointment
  // The recurrence panel: the appointment's own date, the series' first and last day
  // (date values), its end rule (0 no end date), its mode (4 Yearly), the chosen form
  // (0 first, 1 second) and the month of the second yearly form (1..12).
  double anchorDate = 0;
  double seriesStart = 0;
  double seriesEnd = 0;
  int16_t endRule = 0;
  int16_t redoMode = 0;
  int16_t redoAltIndex = 0;
  int16_t redoMonth = 0;
};

// Stores the appointment AppoIsNew / AppoPK on db::MainDatabase and returns the stored
// start as a date value. AppoSelStart and AppoSelEnd receive the stored start and end
// (for a series: the anchor date at the editor's time of day). `fields` holds the values
// loaded when the editor opened and receives the new ones; when nothing differs for an
// existing appointment nothing is written and Sections::CalReload keeps its value,
// otherwise the row (and the re-spread order indexes of its day) are written in one
// transaction and CalReload is set. An existing row that has disappeared is added
// again, with fR1 0 after message 31. Engine errors roll the transaction back and reach
// the caller.
double SaveAppointment(const AppointmentInput& input, AppoFieldTable& fields);

// ---- the order within a day ----

// The fR1 value that places an appointment starting at AppoSelStart among the
// appointment rows of the day (single and series rows, ranked by their stored start).
// With AppoIsNew set the appointment is not yet among them: it goes after rows of the
// same start when it is not earlier than the last row, else before the first row of the
// same or a later start, and every row of the day is re-spread to the new count. With
// AppoIsNew 0 the row AppoPK is placed anew: moved earlier it goes after rows of the
// same start, moved later before them, and the rows in between shift by one; when it is
// not among the day's rows message 31 is shown and the result is 0. Rewritten rows get
// AE Or 2; the caller writes the result into its own row.
int32_t GetAppoOrderIndex(double day);

}  // namespace CALENDAR
