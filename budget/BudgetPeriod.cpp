#include "budget/BudgetPeriod.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

#include "budget/BudgetRecord.h"

namespace BudgetPeriod {

int WeekNumber(const QDate& day, Qt::DayOfWeek firstDay) {
  if (firstDay == Qt::Monday) return day.weekNumber();
  const QDate jan1(day.year(), 1, 1);
  const int before = (jan1.dayOfWeek() - firstDay + 7) % 7;  // days of week 1 before 1 January
  return static_cast<int>((jan1.daysTo(day) + before) / 7 + 1);
}

QDate FirstDayOfWeek(const QDate& day, Qt::DayOfWeek firstDay) {
  return day.addDays(-((day.dayOfWeek() - firstDay + 7) % 7));
}

QDate TodayIn(int year, const QDate& today) { return QDate(year, today.month(), 1).addDays(today.day() - 1); }

namespace {

QDate LastOfMonth(int year, int month) { return QDate(year, month, 1).addMonths(1).addDays(-1); }

Range Months(int year, int first, int last) { return {QDate(year, first, 1), LastOfMonth(year, last)}; }

}  // namespace

Range PeriodRange(int n, int year, const QDate& today, Qt::DayOfWeek firstDay) {
  if (n == kYear) return Months(year, 1, 12);
  if (n == kFirstHalf) return Months(year, 1, 6);
  if (n == kSecondHalf) return Months(year, 7, 12);
  if (n >= kFirstQuarter && n < kFirstMonth) {
    const int q = n - kFirstQuarter + 1;
    return Months(year, 3 * q - 2, 3 * q);
  }
  if (n >= kFirstMonth && n < kYearToDate) return Months(year, n - kFirstMonth + 1, n - kFirstMonth + 1);
  if (n == kYearToDate) return {QDate(year, 1, 1), TodayIn(year, today)};
  if (n == kDay) return {TodayIn(year, today), TodayIn(year, today)};
  if (n == kWeek) {
    const QDate to = TodayIn(year, today);
    return {FirstDayOfWeek(to, firstDay), to};
  }
  return {kFirstPickerDate, BudgetRecord::kLastStorableDate};  // TOTAL
}

Range StepYear(int n, int s, int year, const Range& current, const QDate& today, Qt::DayOfWeek firstDay) {
  if (n != kWeek) return PeriodRange(n, year + s, today, firstDay);
  // The week of the same number a year on (or back), seven days long.
  const QDate old = current.from;
  QDate from = old.addYears(s);
  from = from.addDays(7 * (WeekNumber(old, firstDay) - WeekNumber(from, firstDay)));
  from = FirstDayOfWeek(from, firstDay);
  return {from, from.addDays(6)};
}

WeekStep StepWeek(int s, const Range& current, std::optional<int> label, Qt::DayOfWeek firstDay) {
  WeekStep step;
  step.range.from = current.from.addDays(7 * s);
  step.range.to = step.range.from.addDays(6);
  step.week = WeekNumber(step.range.to, firstDay);
  step.year = label;
  if (s > 0 && step.week == 1) step.year = step.range.to.year();
  if (s < 0 && label && *label > step.range.from.year() && step.week > 50) step.year = step.range.from.year();
  return step;
}

QString PickerFormat() {
  QString format = QLocale().dateFormat(QLocale::ShortFormat);
  format.replace(QRegularExpression("(?<!y)yy(?!y)"), "yyyy");
  return format;
}

QDate Clamp(const QDate& day) { return std::clamp(day, kFirstPickerDate, BudgetRecord::kLastStorableDate); }

}  // namespace BudgetPeriod
