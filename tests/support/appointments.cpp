#include "support/appointments.h"

#include <QDateTime>
#include <algorithm>

#include "platform/dao.h"
#include "platform/variant.h"
#include "store/db.h"

namespace {
const QDate kBase(1997, 3, 20);
}

int32_t StampOf(const QDate& day, int hour, int minute) {
  return static_cast<int32_t>(kBase.daysTo(day)) * 1440 + hour * 60 + minute;
}

int16_t DayNumberOf(const QDate& day) { return static_cast<int16_t>(kBase.daysTo(day)); }

std::string StampText(int32_t stamp) {
  const int32_t day = stamp >= 0 ? stamp / 1440 : -((-stamp + 1439) / 1440);
  const int32_t tod = stamp - day * 1440;
  return QDateTime(kBase.addDays(day), QTime(tod / 60, tod % 60)).toString("yyyy-MM-dd hh:mm").toStdString();
}

CALENDAR::AppointmentInput SingleInput(int32_t start, int32_t end, const std::string& subject) {
  CALENDAR::AppointmentInput in;
  in.start = start;
  in.end = end;
  in.subject = subject;
  return in;
}

CALENDAR::AppointmentInput SeriesInput(int32_t start, int32_t end, const std::string& rule, const QDate& firstDay,
                                       const QDate& lastDay, int16_t endRule, int16_t redoMode) {
  CALENDAR::AppointmentInput in = SingleInput(start, end, "Series");
  in.redo = rule;
  in.anchorDate = qve::DateToSerial(firstDay);
  in.seriesStart = qve::DateToSerial(firstDay);
  in.seriesEnd = qve::DateToSerial(lastDay);
  in.endRule = endRule;
  in.redoMode = redoMode;
  return in;
}

std::vector<int32_t> AppointmentKeys() {
  std::vector<int32_t> keys;
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset("SELECT fPK FROM tt WHERE fSec=12;", qve::dao::dbOpenSnapshot);
  for (; !rs.Eof(); rs.MoveNext()) keys.push_back(static_cast<int32_t>(rs.Fields("fPK").Value().toDouble()));
  rs.Close();
  std::sort(keys.begin(), keys.end());
  return keys;
}

int32_t SaveNewAppointment(const CALENDAR::AppointmentInput& input) {
  const std::vector<int32_t> before = AppointmentKeys();
  CALENDAR::AppoIsNew = -1;
  CALENDAR::AppoPK = 0;
  CALENDAR::AppoFieldTable fields = CALENDAR::InitAppoFields();
  CALENDAR::SaveAppointment(input, fields);
  for (const int32_t k : AppointmentKeys())
    if (!std::binary_search(before.begin(), before.end(), k)) return k;
  return 0;
}
