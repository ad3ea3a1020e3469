#pragma once
// The calendar settings that the calendar window tests start from: a fixed now, slots of
// 30 minutes, the day shown from 07:30, working hours 08:00 to 17:00, no selection, no
// current appointment, nothing to read again and the start screen as the section shown.
#include <QDateTime>

#include "calendar/CALENDAR_Appointment.h"
#include "platform/clock.h"
#include "shell/Sections.h"
#include "store/GlobalShared.h"
#include "store/Startvariables.h"

inline void ResetCalendarState(const QDateTime& now) {
  qve::clock::SetFixed(now);
  Sections::CurrentSection = 0;
  Sections::CalReload = false;
  Global::SkipEvents = false;
  Startvariables::SlotMinutes = 30;
  Startvariables::DisplayFromTime = 7.5 / 24;
  Startvariables::WorkdayStartTime = 8.0 / 24;
  Startvariables::WorkdayEndTime = 17.0 / 24;
  CALENDAR::AppoSelStart = 0;
  CALENDAR::AppoSelEnd = 0;
  CALENDAR::AppoSelAllDay = 0;
  CALENDAR::AppoPK = 0;
}
