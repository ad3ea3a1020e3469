// Date codes of the three kinds with their spans, and the month routines.
#include <QtTest>

#include "platform/variant.h"
#include "store/CALENDAR.h"
#include "support/test_main.h"

namespace {

double Day(int y, int m, int d) { return qve::DateToSerial(QDate(y, m, d)); }
QDate DateOf(double serial) { return qve::SerialToDate(serial); }

}  // namespace

class CalendarTest : public QObject {
  Q_OBJECT
 private slots:
  void dateSlotCodes_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<QDate>("stored");
    QTest::newRow("base day, kind 3") << QDate(1997, 3, 20) << 3 << 0 << 81577 << QDate(1997, 3, 20);
    QTest::newRow("day before base, kind 3") << QDate(1997, 3, 19) << 3 << -163155 << -81578 << QDate(1997, 3, 19);
    QTest::newRow("2100 is held at the last day, kind 3")
        << QDate(2100, 1, 1) << 3 << 26323 * 81578 << 26324 * 81578 - 1 << QDate(2069, 4, 14);
    QTest::newRow("first day of kind 3") << QDate(1925, 2, 23) << 3 << -(26324 * 81578 - 1) << -(26323 * 81578)
                                         << QDate(1925, 2, 23);
    QTest::newRow("1900 is held at the first day, kind 1")
        << QDate(1900, 1, 1) << 1 << -(30225 * 71049 - 1) << -(30224 * 71049) << QDate(1903, 10, 15);
    QTest::newRow("base day, kind 1") << QDate(1986, 7, 15) << 1 << 0 << 71048 << QDate(1986, 7, 15);
    QTest::newRow("last day, kind 1") << QDate(2069, 4, 14) << 1 << 30224 * 71049 << 30225 * 71049 - 1
                                      << QDate(2069, 4, 14);
    QTest::newRow("base day, kind 2") << QDate(1989, 4, 28) << 2 << 0 << 73525 << QDate(1989, 4, 28);
    QTest::newRow("first day, kind 2") << QDate(1909, 5, 12) << 2 << -(29207 * 73526 - 1) << -(29206 * 73526)
                                       << QDate(1909, 5, 12);
    QTest::newRow("before the first day, kind 2") << QDate(1909, 5, 11) << 2 << -(29207 * 73526 - 1)
                                                  << -(29206 * 73526) << QDate(1909, 5, 12);
    QTest::newRow("date value 0, kind 2") << QDate(1899, 12, 30) << 2 << -(29207 * 73526 - 1) << -(29206 * 73526)
                                          << QDate(1909, 5, 12);
  }
  void dateSlotCodes() {
    QFETCH(QDate, date);
    QFETCH(int, kind);
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(QDate, stored);
    // The time of day does not move a date into another slot.
    for (double time : {0.0, 0.75}) {
      const INDICES::SlotCode c = CALENDAR::DateToSlotCode(qve::DateToSerial(date) + time, kind);
      QCOMPARE(c.lower, lower);
      QCOMPARE(c.upper, upper);
      QVERIFY(c.value >= c.lower && c.value <= c.upper);
      QCOMPARE(DateOf(CALENDAR::SlotCodeToDate(c.value, kind)), stored);
      QCOMPARE(DateOf(CALENDAR::SlotCodeToDate(c.lower, kind)), stored);
      QCOMPARE(DateOf(CALENDAR::SlotCodeToDate(c.upper, kind)), stored);
    }
  }
  void slotCodeToDateGivesMidnight() {
    const INDICES::SlotCode c = CALENDAR::DateToSlotCode(Day(2005, 6, 1) + 0.5, 1);
    QCOMPARE(CALENDAR::SlotCodeToDate(c.value, 1), Day(2005, 6, 1));
  }
  // Consecutive days take consecutive slots, across the base day too.
  void daysKeepTheirOrder() {
    for (int kind = 1; kind <= 3; ++kind) {
      for (double d = Day(1996, 12, 1); d < Day(1998, 2, 1); d += 1) {
        const INDICES::SlotCode today = CALENDAR::DateToSlotCode(d, kind);
        const INDICES::SlotCode tomorrow = CALENDAR::DateToSlotCode(d + 1, kind);
        QVERIFY(today.upper < tomorrow.lower);
        QVERIFY(today.value < tomorrow.value);
        QCOMPARE(CALENDAR::SlotCodeToDate(today.value, kind), d);
      }
    }
  }

  void months() {
    QCOMPARE(DateOf(CALENDAR::FirstOfMonth(Day(2004, 2, 10) + 0.5)), QDate(2004, 2, 1));
    QCOMPARE(CALENDAR::FirstOfMonth(Day(2004, 2, 10) + 0.5), Day(2004, 2, 1));
    QCOMPARE(DateOf(CALENDAR::LastOfMonth(Day(2004, 2, 10))), QDate(2004, 2, 29));
    QCOMPARE(DateOf(CALENDAR::LastOfMonth(Day(2005, 2, 10))), QDate(2005, 2, 28));
    QCOMPARE(DateOf(CALENDAR::LastOfMonth(Day(2004, 12, 31))), QDate(2004, 12, 31));
    QCOMPARE(DateOf(CALENDAR::LastOfMonth(Day(2004, 4, 1))), QDate(2004, 4, 30));
    QCOMPARE(CALENDAR::WeekOfMonth(Day(2005, 5, 1)), 1);
    QCOMPARE(CALENDAR::WeekOfMonth(Day(2005, 5, 7)), 1);
    QCOMPARE(CALENDAR::WeekOfMonth(Day(2005, 5, 8)), 2);
    QCOMPARE(CALENDAR::WeekOfMonth(Day(2005, 5, 31)), 5);
  }

  void nthWeekdayOfMonth_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("weekday");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("result");
    QTest::newRow("last Sunday of a four-Sunday February") << 5 << 1 << QDate(2005, 2, 10) << QDate(2005, 2, 27);
    QTest::newRow("first Sunday of May 2005, a Sunday") << 1 << 1 << QDate(2005, 5, 31) << QDate(2005, 5, 1);
    QTest::newRow("fifth Sunday of May 2005") << 5 << 1 << QDate(2005, 5, 3) << QDate(2005, 5, 29);
    QTest::newRow("last Sunday of March 2005") << 5 << 1 << QDate(2005, 3, 26) << QDate(2005, 3, 27);
    QTest::newRow("last Sunday of October 2005") << 5 << 1 << QDate(2005, 10, 1) << QDate(2005, 10, 30);
    QTest::newRow("second Tuesday") << 2 << 3 << QDate(2005, 5, 20) << QDate(2005, 5, 10);
    QTest::newRow("fourth Saturday") << 4 << 7 << QDate(2005, 5, 1) << QDate(2005, 5, 28);
    QTest::newRow("last Saturday of a month ending on one") << 5 << 7 << QDate(2004, 7, 2) << QDate(2004, 7, 31);
    QTest::newRow("last Monday of December") << 5 << 2 << QDate(2004, 12, 1) << QDate(2004, 12, 27);
  }
  void nthWeekdayOfMonth() {
    QFETCH(int, which);
    QFETCH(int, weekday);
    QFETCH(QDate, date);
    QFETCH(QDate, result);
    QCOMPARE(DateOf(CALENDAR::NthWeekdayOfMonth(which, weekday, qve::DateToSerial(date))), result);
  }
  void nthWeekdayFillsInTheDatesOwn() {
    int which = 0;
    int weekday = 0;
    // 2005-05-18 is the third Wednesday of its month.
    QCOMPARE(DateOf(CALENDAR::NthWeekdayOfMonth(which, weekday, Day(2005, 5, 18))), QDate(2005, 5, 18));
    QCOMPARE(which, 3);
    QCOMPARE(weekday, 4);
    which = 5;
    weekday = 0;
    QCOMPARE(DateOf(CALENDAR::NthWeekdayOfMonth(which, weekday, Day(2005, 5, 18))), QDate(2005, 5, 25));
    QCOMPARE(which, 5);
    QCOMPARE(weekday, 4);
  }
};

QVE_TEST_MAIN(CalendarTest)
#include "CALENDAR_test.moc"
