// The search's Go To in the diary: the month view set to the day, then its period shown.
#include "notes/frmDiary.h"
#include "platform/variant.h"

void frmDiary::ShowDay(double date) {
  SetCalDate(qve::SerialToDate(date));
  calDate_Click();
}
