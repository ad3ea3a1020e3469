// The calendar's grid geometry in twips: the time scale, the week and month layouts of a
// known window, the point under the pointer, the rectangle of a time range and the place
// of the selection box.
#include <QtTest>

#include "calendar/CalendarGrid.h"
#include "support/test_main.h"
#include "support/variant_print.h"

using namespace CalendarGrid;

namespace {

// A time of day as a date value.
double At(int hour, int minute) { return (hour * 60 + minute) / 1440.0; }

// A week view of the known window: inner 11000 x 6000 twips, a picker 2535 wide.
Grid KnownWeek(int slotMinutes = 30, int days = 7) {
  Grid g;
  InitTimeScale(g, slotMinutes, At(7, 30), At(8, 0), At(17, 0));
  g.panelWidth = 2535 + 90;
  g.nNoDays = days;
  return g;
}

constexpr int32_t kP = 100000;  // PeriodFirst's MinuteStamp in the range tests (a midnight)

}  // namespace

class CalendarGridTest : public QObject {
  Q_OBJECT
 private slots:
  void timeToRow_data() {
    QTest::addColumn<int>("slotMinutes");
    QTest::addColumn<qve::Variant>("time");
    QTest::addColumn<int>("row");
    QTest::newRow("07:30, 30-minute rows") << 30 << qve::Variant::Date(At(7, 30)) << 15;
    QTest::newRow("08:00, 30-minute rows") << 30 << qve::Variant::Date(At(8, 0)) << 16;
    QTest::newRow("17:00, 30-minute rows") << 30 << qve::Variant::Date(At(17, 0)) << 34;
    QTest::newRow("07:30, 20-minute rows") << 20 << qve::Variant::Date(At(7, 30)) << 22;
    QTest::newRow("07:50, 20-minute rows") << 20 << qve::Variant::Date(At(7, 50)) << 24;
    // 3 x 490 / 60 = 24.5 rounds to the even 24; 07:10 gives 21.5, rounded to 22.
    QTest::newRow("half row rounds to even, down") << 20 << qve::Variant::Date(At(8, 10)) << 24;
    QTest::newRow("half row rounds to even, up") << 20 << qve::Variant::Date(At(7, 10)) << 22;
    QTest::newRow("only the time of a full date counts") << 15 << qve::Variant::Date(40000 + At(23, 45)) << 95;
    QTest::newRow("time of a date before 1899-12-30") << 60 << qve::Variant::Date(-2 - At(6, 0)) << 6;
    QTest::newRow("not a date") << 30 << qve::Variant(At(8, 0)) << 0;
    QTest::newRow("empty") << 30 << qve::Variant() << 0;
  }
  void timeToRow() {
    QFETCH(int, slotMinutes);
    QFETCH(qve::Variant, time);
    QFETCH(int, row);
    QCOMPARE(TimeToRow(time, 60 / slotMinutes), row);
  }

  void initTimeScale() {
    Grid g;
    g.colWidth = 999;  // anything of an earlier window is forgotten
    InitTimeScale(g, 30, At(7, 30), At(8, 0), At(17, 0));
    QCOMPARE(g.nSlotsPerHour, 2);
    QCOMPARE(g.nRowFirst, 15);
    QCOMPARE(g.nRowWorkStart, 16);
    QCOMPARE(g.nRowWorkEnd, 34);
    QCOMPARE(g.headerHeight, 525);
    QCOMPARE(g.colWidth, 0);
    // A row length the preferences never hold would divide by zero later.
    InitTimeScale(g, 0, At(7, 30), At(8, 0), At(17, 0));
    QCOMPARE(g.nSlotsPerHour, 2);
  }

  // The worked window of the week layout.
  void weekLayoutKnownWindow() {
    Grid g = KnownWeek();
    QVERIFY(LayoutWeekView(g, 11000, 6000));
    QCOMPARE(g.gridWidth, 8105);
    QCOMPARE(g.colWidth, 1070);
    QCOMPARE(g.nRowsVisible, 15);
    QCOMPARE(g.allDayHeight, 525.0);
    QCOMPARE(g.dayFrameHeight, 1050);
    QCOMPARE(g.scrollMax, 33);
    QCOMPARE(g.nRowFirst, 15);
    // The day view of the same window has one column over the whole grid.
    Grid day = KnownWeek(30, 1);
    QVERIFY(LayoutWeekView(day, 11000, 6000));
    QCOMPARE(day.colWidth, 7490);
  }

  void weekLayoutHeights_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("allDay");
    QTest::newRow("855: the least full band") << 855 << 0 << 330.0;
    QTest::newRow("1184: one row short") << 1184 << 0 << 645.0;
    QTest::newRow("1185: one row") << 1185 << 1 << 330.0;
    QTest::newRow("300: rows below zero") << 300 << -1 << 105.0;
  }
  // The all-day band takes what whole rows leave, 330 to 645 from a height of 855 on;
  // below 525 the row count goes negative and the layout still completes.
  void weekLayoutHeights() {
    QFETCH(int, height);
    QFETCH(int, rows);
    QFETCH(double, allDay);
    Grid g = KnownWeek();
    QVERIFY(LayoutWeekView(g, 11000, height));
    QCOMPARE(g.nRowsVisible, rows);
    QCOMPARE(g.allDayHeight, allDay);
    QCOMPARE(g.dayFrameHeight, 525 + static_cast<int>(allDay));
  }

  // Too narrow for 360-twip columns, or no height: the previous layout stays.
  void weekLayoutRefusesSmallWindows() {
    Grid g = KnownWeek();
    QVERIFY(LayoutWeekView(g, 11000, 6000));
    const Grid before = g;
    // 615 + 270 + 2625 + 7 x 360 = 6030 is the least width of the week view.
    QVERIFY(!LayoutWeekView(g, 6029, 4000));
    QVERIFY(!LayoutWeekView(g, 11000, 0));
    QCOMPARE(g.colWidth, before.colWidth);
    QCOMPARE(g.nRowsVisible, before.nRowsVisible);
    QVERIFY(LayoutWeekView(g, 6030, 4000));
    QCOMPARE(g.colWidth, 360);
  }

  // With 60-minute rows and room for more than 24 rows the scroll maximum and the first
  // row go negative; the last row of the day stays at the bottom.
  void weekLayoutTallWindowWithHourRows() {
    Grid g = KnownWeek(60);
    QCOMPARE(g.nRowFirst, 8);  // 07:30 rounds to the even 8
    QVERIFY(LayoutWeekView(g, 11000, 12000));
    QCOMPARE(g.nRowsVisible, 33);
    QCOMPARE(g.scrollMax, -9);
    QCOMPARE(g.nRowFirst, -9);
    // A 30-minute window scrolled to its end is pulled back the same way.
    Grid h = KnownWeek();
    h.nRowFirst = 40;
    QVERIFY(LayoutWeekView(h, 11000, 6000));
    QCOMPARE(h.nRowFirst, 33);
  }

  void monthLayoutKnownWindow() {
    const MonthLayout m = LayoutMonthView(11000, 6000, 555);
    QCOMPARE(m.top, 555);
    // Int(10385 / 105) = 98 quanta: the formula gives 10890, not the 99 x 105 + 600 a
    // careless count would.
    QCOMPARE(m.gridWidth, 10890);
    QCOMPARE(m.cellWidth, 1470);
    QCOMPARE(m.rowHeight, 840);
    const MonthLayout small = LayoutMonthView(700, 700, 555);
    QCOMPARE(small.cellWidth, 0);
    QCOMPARE(small.rowHeight, 30 * -1);
  }

  void pointToMinutes_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("allDay");
    QTest::addColumn<int>("result");  // minutes after kP, or -1 for 0
    QTest::newRow("first column, row 0") << 615.0 << 0.0 << false << 0;
    QTest::newRow("first column, row 16") << 700.0 << 16.0 * 330 + 329 << false << 480;
    QTest::newRow("third column, row 3") << 615.0 + 2 * 1070 + 5 << 3.0 * 330 << false << 2 * 1440 + 90;
    QTest::newRow("last column all-day") << 615.0 + 6 * 1070 << 600.0 << true << 6 * 1440;
    QTest::newRow("hour column") << 614.0 << 400.0 << false << -1;
    QTest::newRow("half a twip left rounds in") << 614.5 << 0.0 << false << 0;
    QTest::newRow("right edge of the grid") << 8105.0 << 0.0 << false << -1;
    QTest::newRow("right of the grid") << 8106.0 << 0.0 << true << -1;
    QTest::newRow("above the first row") << 700.0 << -1.0 << false << -30;
  }
  void pointToMinutes() {
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, allDay);
    QFETCH(int, result);
    Grid g = KnownWeek();
    QVERIFY(LayoutWeekView(g, 11000, 6000));
    g.selIsAllDay = !allDay;
    uint8_t selAllDay = 7;
    const int32_t m = PointToMinutes(g, x, y, allDay, kP, selAllDay);
    if (result == -1) {
      QCOMPARE(m, 0);
      QCOMPARE(int{selAllDay}, 7);  // nothing changed
      QCOMPARE(g.selIsAllDay, !allDay);
    } else {
      QCOMPARE(m, kP + result);
      QCOMPARE(int{selAllDay}, allDay ? 1 : 0);
      QCOMPARE(g.selIsAllDay, allDay);
    }
  }

  // No layout yet (no column width), or a point in the few twips the integer column width
  // leaves past the last column: no division by zero, no day past the period.
  void pointToMinutesGuards() {
    Grid fresh = KnownWeek();
    fresh.gridWidth = 8105;
    uint8_t selAllDay = 0;
    QCOMPARE(PointToMinutes(fresh, 700, 0, false, kP, selAllDay), 0);
    Grid g = KnownWeek(30, 7);
    QVERIFY(LayoutWeekView(g, 11004, 6000));  // 7494 over 7 columns leaves 4 twips
    QCOMPARE(g.colWidth, 1070);
    QCOMPARE(PointToMinutes(g, 615 + 7 * 1070 - 1, 0, false, kP, selAllDay), kP + 6 * 1440);
    QCOMPARE(PointToMinutes(g, 615 + 7 * 1070 + 2, 0, false, kP, selAllDay), 0);
  }

  void rangeToRect_data() {
    QTest::addColumn<int>("start");  // minutes after kP
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("allDay");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("height");
    QTest::newRow("09:00-10:30 of day 0") << 540 << 630 << false << 18 * 330 << 615 << 3 * 330;
    QTest::newRow("14:00-15:30 of day 2") << 2 * 1440 + 840 << 2 * 1440 + 930 << false << 28 * 330
                                          << 615 + 2 * 1070 << 3 * 330;
    QTest::newRow("ending at midnight") << 1440 + 1380 << 2 * 1440 << false << 46 * 330 << 615 + 1070 << 2 * 330;
    QTest::newRow("22:00 to 02:00 next day") << 1320 << 1440 + 120 << false << 44 * 330 << 615 << 30;
    QTest::newRow("whole day in the band") << 1440 << 2 * 1440 << true << 525 << 615 + 1070 << 525;
    QTest::newRow("15 minutes") << 600 << 615 << false << 6600 << 615 << 165;
    // Truncation toward zero puts a start less than a day early into column 0, at Top 0.
    QTest::newRow("an hour before the period") << -60 << 60 << false << 0 << 615 << 2 * 330 * 2;
    QTest::newRow("a day and an hour before") << -1500 << -1380 << false << 0 << 615 - 1070 << 30;
  }
  void rangeToRect() {
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, allDay);
    QFETCH(int, top);
    QFETCH(int, left);
    QFETCH(int, height);
    Grid g = KnownWeek();
    QVERIFY(LayoutWeekView(g, 11000, 6000));
    const Rect r = RangeToRect(g, kP + start, kP + end, allDay, kP);
    QCOMPARE(r.top, top);
    QCOMPARE(r.left, left);
    QCOMPARE(r.height, height);
    QCOMPARE(r.width, 1070);
  }

  void placeSelection() {
    Grid g = KnownWeek();
    QVERIFY(LayoutWeekView(g, 11000, 6000));
    int32_t s = kP + 600, e = kP + 660;
    Selection sel = PlaceSelection(g, s, e, kP);
    QVERIFY(sel.shown && !sel.allDay);
    QCOMPARE(sel.box, (Rect{20 * 330 + 15, 615 + 75, 2 * 330 - 15, 1070 - 75}));
    // A whole day is drawn in the band; the box kind follows selIsAllDay.
    g.selIsAllDay = true;
    s = kP + 1440;
    e = kP + 2880;
    sel = PlaceSelection(g, s, e, kP);
    QVERIFY(sel.shown && sel.allDay);
    QCOMPARE(sel.box, (Rect{525 + 15, 615 + 1070 + 75, 525 - 15, 1070 - 75}));
    // An end not after the start is lengthened and nothing shows.
    s = kP + 600;
    e = kP + 600;
    sel = PlaceSelection(g, s, e, kP);
    QVERIFY(!sel.shown);
    QCOMPARE(e, kP + 615);
  }

  void rowLines() {
    QCOMPARE(RowLineStart(0, 4), 45.0);
    QCOMPARE(RowLineStart(2, 4), 461.25);
    QCOMPARE(RowLineStart(3, 4), 538.125);
    QCOMPARE(RowLineStart(1, 3), 538.125);
    QCOMPARE(RowLineStart(1, 2), 461.25);
    QCOMPARE(RowLineStart(5, 1), 45.0);
  }
};

QVE_TEST_MAIN(CalendarGridTest)
#include "CalendarGrid_test.moc"
