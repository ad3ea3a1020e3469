// The budget window's period selector: the period grid, the year and week arrows, the day
// of the DAY period and the two pickers, which stay in range and in order. Every action
// ends with the balance of the new period.
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLocale>
#include <QPushButton>

#include "budget/BudgetPeriod.h"
#include "budget/frmBudget.h"

namespace {

Qt::DayOfWeek FirstDay() { return QLocale().firstDayOfWeek(); }

}  // namespace

std::optional<int> frmBudget::YearLabel() const {
  bool ok = false;
  const int year = cTimeRange[0]->text().trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return year;
}

int frmBudget::PeriodYear() const { return YearLabel().value_or(QDate::currentDate().year()); }

int frmBudget::ChosenPeriod() const { return Pointer->property("Tag").toInt(); }

void frmBudget::SetPeriodDates(const QDate& from, const QDate& to, bool toFirst) {
  // Each picker's change keeps the pair ordered; set in this order, they end as given.
  const bool wasSkipping = SkipPeriodEvents;
  SkipPeriodEvents = true;
  if (toFirst) {
    ctlTo->setDate(to);
    ctlFrom->setDate(from);
  } else {
    ctlFrom->setDate(from);
    ctlTo->setDate(to);
  }
  SkipPeriodEvents = wasSkipping;
}

void frmBudget::cPeriod_Click(int16_t index) {
  if (index < 0 || index >= BudgetPeriod::kCount) return;
  const int n = index;
  const BudgetPeriod::Range range = BudgetPeriod::PeriodRange(n, PeriodYear(), QDate::currentDate(), FirstDay());
  SetPeriodDates(range.from, range.to, n == BudgetPeriod::kWeek);
  if (n == BudgetPeriod::kWeek) cTimeRange[1]->setText(QString("W %1").arg(BudgetPeriod::WeekNumber(ctlTo->date(), FirstDay())));
  if (n == BudgetPeriod::kDay) {
    const bool wasSkipping = SkipPeriodEvents;
    SkipPeriodEvents = true;
    ctlCalendar->setSelectedDate(range.from);
    SkipPeriodEvents = wasSkipping;
  }

  QLabel* chosen = cPeriod[static_cast<size_t>(n)];
  Pointer->setGeometry(chosen->geometry());
  Pointer->setText(chosen->text());
  Pointer->setFont(chosen->font());
  Pointer->setProperty("Tag", QString::number(n));
  Pointer->show();
  Pointer->raise();

  const bool day = n == BudgetPeriod::kDay;
  const bool week = n == BudgetPeriod::kWeek;
  for (QWidget* w : std::initializer_list<QWidget*>{cTimeRange[0], cmdDown[0], cmdUp[0], ctlTo, lblFromTo}) w->setVisible(!day);
  for (QWidget* w : std::initializer_list<QWidget*>{cTimeRange[1], cmdDown[1], cmdUp[1]}) w->setVisible(week);
  ctlCalendar->setVisible(day);
  if (day) ctlCalendar->raise();
  RefreshResults();
}

void frmBudget::StepYear(int s) {
  const int n = ChosenPeriod();
  const int year = PeriodYear();
  const BudgetPeriod::Range range = BudgetPeriod::StepYear(n, s, year, {ctlFrom->date(), ctlTo->date()},
                                                           QDate::currentDate(), FirstDay());
  SetPeriodDates(range.from, range.to, false);
  cTimeRange[0]->setText(QString::number(year + s));
  RefreshResults();
}

void frmBudget::StepWeek(int s) {
  const BudgetPeriod::WeekStep step = BudgetPeriod::StepWeek(s, {ctlFrom->date(), ctlTo->date()}, YearLabel(), FirstDay());
  SetPeriodDates(step.range.from, step.range.to, s < 0);
  if (step.year) cTimeRange[0]->setText(QString::number(*step.year));
  cTimeRange[1]->setText(QString("W %1").arg(step.week));
  RefreshResults();
}

void frmBudget::cmdUp_Click(int index) { index == 0 ? StepYear(1) : StepWeek(1); }
void frmBudget::cmdDown_Click(int index) { index == 0 ? StepYear(-1) : StepWeek(-1); }

void frmBudget::ctlCalendar_DateClick() {
  if (SkipPeriodEvents) return;
  const QDate day = ctlCalendar->selectedDate();
  SetPeriodDates(day, day, false);
  if (cTimeRange[0]->text() != QString::number(day.year())) cTimeRange[0]->setText(QString::number(day.year()));
  RefreshResults();
}

void frmBudget::ctlFrom_Change() {
  const QDate from = BudgetPeriod::Clamp(ctlFrom->date());
  const bool wasSkipping = SkipPeriodEvents;
  SkipPeriodEvents = true;
  if (from != ctlFrom->date()) ctlFrom->setDate(from);
  if (from > ctlTo->date()) ctlTo->setDate(from);
  SkipPeriodEvents = wasSkipping;
  if (!SkipPeriodEvents) RefreshResults();
}

void frmBudget::ctlTo_Change() {
  const QDate to = BudgetPeriod::Clamp(ctlTo->date());
  const bool wasSkipping = SkipPeriodEvents;
  SkipPeriodEvents = true;
  if (to != ctlTo->date()) ctlTo->setDate(to);
  if (ctlFrom->date() > to) ctlFrom->setDate(to);
  SkipPeriodEvents = wasSkipping;
  if (!SkipPeriodEvents) RefreshResults();
}
