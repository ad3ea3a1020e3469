#include "store/CALENDAR.h"

#include <QDate>
#include <cstdlib>

#include "platform/variant.h"

namespace CALENDAR {
namespace {

constexpr int32_t kRangeHigh = 2147483647;

struct DateCodeKind {
  QDate base;
  int32_t days;
};

DateCodeKind KindOf(int kind) {
  switch (kind) {
    case 1: return {QDate(1986, 7, 15), 30225};
    case 2: return {QDate(1989, 4, 28), 29207};
    default: return {QDate(1997, 3, 20), 26324};  // kind 3
  }
}

// 1 = Sunday .. 7 = Saturday.
int SundayWeekday(const QDate& d) { return d.dayOfWeek() % 7 + 1; }

}  // namespace

INDICES::SlotCode DateToSlotCode(double date, int kind) {
  const DateCodeKind k = KindOf(kind);
  int64_t d = k.base.daysTo(qve::SerialToDate(date));
  const int64_t limit = k.days - 1;
  if (std::llabs(d) > limit) d = d < 0 ? -limit : limit;
  return INDICES::ToSlotCode(static_cast<int32_t>(d), k.days, 0, kRangeHigh);
}

double SlotCodeToDate(int32_t value, int kind) {
  const DateCodeKind k = KindOf(kind);
  return qve::DateToSerial(k.base.addDays(INDICES::FromSlotCode(value, k.days, 0, kRangeHigh)));
}

double FirstOfMonth(double date) {
  const QDate d = qve::SerialToDate(date);
  return qve::DateToSerial(QDate(d.year(), d.month(), 1));
}

double LastOfMonth(double date) {
  const QDate d = qve::SerialToDate(date);
  return qve::DateToSerial(QDate(d.year(), d.month(), 1).addMonths(1).addDays(-1));
}

int WeekOfMonth(double date) { return (qve::SerialToDate(date).day() - 1) / 7 + 1; }

double NthWeekdayOfMonth(int& which, int& weekday, double date) {
  const QDate d = qve::SerialToDate(date);
  if (weekday == 0) weekday = SundayWeekday(d);
  if (which == 0) which = WeekOfMonth(date);
  const QDate first(d.year(), d.month(), 1);
  const int f = SundayWeekday(first);
  const int day = ((weekday - f + 7) % 7) + 7 * which - 6;
  // A day past the end of the month rolls into the next one (DateSerial's rule).
  QDate r = first.addDays(day - 1);
  if (r.year() * 12 + r.month() > d.year() * 12 + d.month()) r = r.addDays(-7);
  return qve::DateToSerial(r);
}

}  // namespace CALENDAR
