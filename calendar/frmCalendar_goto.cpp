// The search's Go To in the calendar: the month picker set to the day; its change event
// moves the view there.
#include <QCalendarWidget>

#include "calendar/frmCalendar.h"
#include "platform/variant.h"

void frmCalendar::SetCalDate(double date) {
  const QDate day = qve::SerialToDate(date);
  if (calDate->selectedDate() == day) {
    calDate_DateClick(qve::DateToSerial(day));  // no change event: the view follows all the same
  } else {
    calDate->setSelectedDate(day);
  }
}
