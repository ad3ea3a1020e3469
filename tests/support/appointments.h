#pragma once
// Appointment rows for the calendar's tests: MinuteStamps and day numbers of dates, and
// appointments stored through the editor's own save.
#include <QDate>
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/CALENDAR_Appointment.h"

// Minutes since 1997-03-20 00:00 of a date at a time of day.
int32_t StampOf(const QDate& day, int hour = 0, int minute = 0);
// Days since 1997-03-20.
int16_t DayNumberOf(const QDate& day);
// "yyyy-MM-dd hh:mm" of a MinuteStamp.
std::string StampText(int32_t stamp);

// The save's input for a single appointment from start to end.
CALENDAR::AppointmentInput SingleInput(int32_t start, int32_t end, const std::string& subject = "Meeting");
// The save's input for a series with the rule, whose first day is the anchor date and
// whose appointment runs from start to end on that day; endRule 0 is "no end date".
CALENDAR::AppointmentInput SeriesInput(int32_t start, int32_t end, const std::string& rule, const QDate& firstDay,
                                       const QDate& lastDay, int16_t endRule, int16_t redoMode = 2);

// Stores a new appointment through CALENDAR::SaveAppointment on db::MainDatabase and
// returns its fPK.
int32_t SaveNewAppointment(const CALENDAR::AppointmentInput& input);

// The fPKs of the appointment rows.
std::vector<int32_t> AppointmentKeys();
