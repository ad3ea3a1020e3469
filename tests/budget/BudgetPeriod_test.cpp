// The periods of the balance: each kind of the period grid, steps by a year (which work
// the period out afresh for the new year) and by a week (over New Year both ways), the
// locale's week numbers and the pickers' range.
#include <QtTest>

#include "budget/BudgetPeriod.h"
#include "support/test_main.h"

using namespace BudgetPeriod;

Q_DECLARE_METATYPE(Qt::DayOfWeek)

class BudgetPeriod_test : public QObject {
  Q_OBJECT

 private slots:
  void periodRange_data() {
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    const QDate today(2024, 3, 13);  // a Wednesday
    QTest::newRow("year") << kYear << 2004 << today << QDate(2004, 1, 1) << QDate(2004, 12, 31);
    QTest::newRow("first half") << kFirstHalf << 2004 << today << QDate(2004, 1, 1) << QDate(2004, 6, 30);
    QTest::newRow("second half") << kSecondHalf << 2004 << today << QDate(2004, 7, 1) << QDate(2004, 12, 31);
    QTest::newRow("Q3") << 5 << 2004 << today << QDate(2004, 7, 1) << QDate(2004, 9, 30);
    QTest::newRow("Q4") << 6 << 2004 << today << QDate(2004, 10, 1) << QDate(2004, 12, 31);
    QTest::newRow("February of a leap year") << 8 << 2004 << today << QDate(2004, 2, 1) << QDate(2004, 2, 29);
    QTest::newRow("December") << 18 << 2005 << today << QDate(2005, 12, 1) << QDate(2005, 12, 31);
    QTest::newRow("year to date") << kYearToDate << 2004 << today << QDate(2004, 1, 1) << QDate(2004, 3, 13);
    QTest::newRow("year to date on 29 February, in 2023") << kYearToDate << 2023 << QDate(2024, 2, 29)
                                                          << QDate(2023, 1, 1) << QDate(2023, 3, 1);
    QTest::newRow("day") << kDay << 2020 << today << QDate(2020, 3, 13) << QDate(2020, 3, 13);
    QTest::newRow("week on a Wednesday") << kWeek << 2024 << today << QDate(2024, 3, 10) << QDate(2024, 3, 13);
    QTest::newRow("total: everything storable") << kTotal << 1990 << today << kFirstPickerDate << QDate(2069, 4, 14);
  }
  void periodRange() {
    QFETCH(int, period);
    QFETCH(int, year);
    QFETCH(QDate, today);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    const Range r = PeriodRange(period, year, today, Qt::Sunday);
    QCOMPARE(r.from, from);
    QCOMPARE(r.to, to);
  }

  // A year step works the period out afresh, so 29 February comes back.
  void stepYear_data() {
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("step");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::newRow("February 2004 on") << 8 << 2004 << 1 << QDate(2005, 2, 1) << QDate(2005, 2, 28);
    QTest::newRow("February 2005 back") << 8 << 2005 << -1 << QDate(2004, 2, 1) << QDate(2004, 2, 29);
    QTest::newRow("year to date on 29 February, back from 2025") << kYearToDate << 2025 << -1 << QDate(2024, 1, 1)
                                                                 << QDate(2024, 2, 29);
    QTest::newRow("Q2 back") << 4 << 2024 << -1 << QDate(2023, 4, 1) << QDate(2023, 6, 30);
    QTest::newRow("total stays total") << kTotal << 2024 << 1 << kFirstPickerDate << QDate(2069, 4, 14);
  }
  void stepYear() {
    QFETCH(int, period);
    QFETCH(int, year);
    QFETCH(int, step);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    const QDate today(2024, 2, 29);
    const Range current = PeriodRange(period, year, today, Qt::Sunday);
    const Range r = StepYear(period, step, year, current, today, Qt::Sunday);
    QCOMPARE(r.from, from);
    QCOMPARE(r.to, to);
  }

  // WEEK keeps its week number over a year step and becomes seven days.
  void stepYearInAWeek() {
    const Range week{QDate(2024, 3, 10), QDate(2024, 3, 13)};  // week 11, Sunday to Wednesday
    const Range r = StepYear(kWeek, 1, 2024, week, QDate(2024, 3, 13), Qt::Sunday);
    QCOMPARE(WeekNumber(r.from, Qt::Sunday), 11);
    QCOMPARE(r.from, QDate(2025, 3, 9));
    QCOMPARE(r.to, QDate(2025, 3, 15));
  }

  void stepWeekOverNewYear() {
    // Forward from the week of 22 December 2024: the range ending in week 1 shows 2025.
    WeekStep on = StepWeek(1, {QDate(2024, 12, 22), QDate(2024, 12, 28)}, 2024, Qt::Sunday);
    QCOMPARE(on.range, (Range{QDate(2024, 12, 29), QDate(2025, 1, 4)}));
    QCOMPARE(on.week, 1);
    QCOMPARE(on.year, std::optional<int>(2025));
    // Back from there: a range ending in December, its week number, the old year again.
    WeekStep back = StepWeek(-1, on.range, on.year, Qt::Sunday);
    QCOMPARE(back.range, (Range{QDate(2024, 12, 22), QDate(2024, 12, 28)}));
    QCOMPARE(back.week, 52);
    QCOMPARE(back.year, std::optional<int>(2024));
    // Within a year nothing changes the year; a label that is no number stays none.
    WeekStep mid = StepWeek(1, {QDate(2024, 3, 10), QDate(2024, 3, 13)}, std::nullopt, Qt::Sunday);
    QCOMPARE(mid.range, (Range{QDate(2024, 3, 17), QDate(2024, 3, 23)}));
    QCOMPARE(mid.week, 12);
    QVERIFY(!mid.year);
  }

  void weekNumbers_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<Qt::DayOfWeek>("firstDay");
    QTest::addColumn<int>("week");
    QTest::addColumn<QDate>("firstOfWeek");
    QTest::newRow("Sunday weeks, 1 January") << QDate(2022, 1, 1) << Qt::Sunday << 1 << QDate(2021, 12, 26);
    QTest::newRow("Sunday weeks, 2 January") << QDate(2022, 1, 2) << Qt::Sunday << 2 << QDate(2022, 1, 2);
    QTest::newRow("Sunday weeks, 31 December") << QDate(2024, 12, 31) << Qt::Sunday << 53 << QDate(2024, 12, 29);
    QTest::newRow("ISO, 1 January 2022 in week 52") << QDate(2022, 1, 1) << Qt::Monday << 52 << QDate(2021, 12, 27);
    QTest::newRow("ISO, 30 December 2024 in week 1") << QDate(2024, 12, 30) << Qt::Monday << 1 << QDate(2024, 12, 30);
  }
  void weekNumbers() {
    QFETCH(QDate, day);
    QFETCH(Qt::DayOfWeek, firstDay);
    QFETCH(int, week);
    QFETCH(QDate, firstOfWeek);
    QCOMPARE(WeekNumber(day, firstDay), week);
    QCOMPARE(FirstDayOfWeek(day, firstDay), firstOfWeek);
  }

  void clampToThePickers() {
    QCOMPARE(Clamp(QDate(1900, 1, 1)), QDate(1925, 2, 22));
    QCOMPARE(Clamp(QDate(2070, 1, 1)), QDate(2069, 4, 14));
    QCOMPARE(Clamp(QDate(2000, 5, 5)), QDate(2000, 5, 5));
  }
};

QVE_TEST_MAIN(BudgetPeriod_test)
#include "BudgetPeriod_test.moc"
