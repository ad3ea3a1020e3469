// The mouse of the calendar's week views without widgets: selecting rows and days, the
// steps of the automatic scroll, the drop rules of a dragged box, resizing it, and the
// times a move or a resize writes.
#include <QtTest>

#include "calendar/CalendarMouse.h"
#include "support/appointments.h"
#include "support/test_main.h"

namespace {

using namespace CalendarMouse;
using CalendarGrid::Grid;

// Monday of the working week shown.
const QDate kMonday(2009, 2, 16);

// A working week (or another view) of an 11000 x 6000 window with 30-minute rows:
// gridWidth 8105, 15 rows in view from 07:30 (row 15).
Grid WeekGrid(int days = 5, int slotMinutes = 30) {
  Grid g;
  CalendarGrid::InitTimeScale(g, slotMinutes, 7.5 / 24, 8.0 / 24, 17.0 / 24);
  g.nNoDays = days;
  g.panelWidth = 2625;
  CalendarGrid::LayoutWeekView(g, 11000, 6000);
  return g;
}

double ColumnX(const Grid& g, int day, double fraction = 0.5) { return 615 + (day + fraction) * g.colWidth; }
// A point 100 twips into the row of a time of day.
double RowY(int minutes, int slotMinutes = 30) { return minutes / slotMinutes * 330.0 + 100; }
int32_t At(int dayOffset, int hour, int minute = 0) { return StampOf(kMonday.addDays(dayOffset), hour, minute); }
QString Range(const Selection& s) {
  return QString::fromStdString(StampText(s.start)) + " - " + QString::fromStdString(StampText(s.end));
}

}  // namespace

class CalendarMouseTest : public QObject {
  Q_OBJECT

 private slots:
  // Day arithmetic floors: a stamp before 1997-03-20 belongs to its own day.
  void dayArithmeticFloors_data() {
    QTest::addColumn<int>("stamp");
    QTest::addColumn<int>("day");
    QTest::newRow("origin") << 0 << 0;
    QTest::newRow("last minute of the first day") << 1439 << 0;
    QTest::newRow("1997-03-19 23:59") << -1 << -1;
    QTest::newRow("1997-03-19 00:00") << -1440 << -1;
    QTest::newRow("1997-03-18 23:59") << -1441 << -2;
    QTest::newRow("1997-03-19 00:30") << -1410 << -1;
  }
  void dayArithmeticFloors() {
    QFETCH(int, stamp);
    QFETCH(int, day);
    QCOMPARE(DayOf(stamp), day);
    QCOMPARE(MidnightOf(stamp), day * 1440);
    QVERIFY(SameDay(stamp, day * 1440));
  }

  // --- pressing in the time grid ---

  void pressSelectsTheRow_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("range");
    const Grid g = WeekGrid();
    QTest::newRow("row 0 of Monday") << 30 << ColumnX(g, 0) << 10.0 << "2009-02-16 00:00 - 2009-02-16 00:30";
    QTest::newRow("10:00 on Wednesday") << 30 << ColumnX(g, 2) << RowY(600) << "2009-02-18 10:00 - 2009-02-18 10:30";
    QTest::newRow("last row of Friday") << 30 << ColumnX(g, 4, 0.99) << 47 * 330.0 + 329
                                        << "2009-02-20 23:30 - 2009-02-21 00:00";
    QTest::newRow("left edge of a column") << 30 << ColumnX(g, 1, 0) << RowY(60) << "2009-02-17 01:00 - 2009-02-17 01:30";
    QTest::newRow("20-minute rows") << 20 << ColumnX(g, 0) << 31 * 330.0 + 5 << "2009-02-16 10:20 - 2009-02-16 10:40";
  }
  void pressSelectsTheRow() {
    QFETCH(int, slot);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, range);
    Grid g = WeekGrid(5, slot);
    uint8_t allDay = 1;
    g.selIsAllDay = true;
    Selection sel;
    QCOMPARE(PressTimeGrid(g, x, y, StampOf(kMonday), slot, allDay, sel), Press::Selected);
    QVERIFY(sel.active);
    QCOMPARE(Range(sel), range);
    QCOMPARE(int{allDay}, 0);
    QVERIFY(!g.selIsAllDay);
  }

  void pressOutsideTheColumnsIsIgnored_data() {
    QTest::addColumn<double>("x");
    const Grid g = WeekGrid();
    QTest::newRow("hour column") << 300.0;
    QTest::newRow("just left of the first column") << 600.0;
    QTest::newRow("right of the grid") << double(g.gridWidth + 30);
  }
  void pressOutsideTheColumnsIsIgnored() {
    QFETCH(double, x);
    Grid g = WeekGrid();
    uint8_t allDay = 1;
    Selection sel{true, At(0, 9), At(0, 10)};
    QCOMPARE(PressTimeGrid(g, x, RowY(600), StampOf(kMonday), 30, allDay, sel), Press::Ignored);
    QCOMPARE(Range(sel), QString("2009-02-16 09:00 - 2009-02-16 10:00"));
    QCOMPARE(int{allDay}, 1);
  }

  // 2069-04-15 00:00 is the last row accepted; before 1925-02-22 nothing is.
  void pressAtTheDateLimits_data() {
    QTest::addColumn<QDate>("first");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("press");
    QTest::newRow("2069-04-15 00:00") << QDate(2069, 4, 15) << 0 << int(Press::Selected);
    QTest::newRow("2069-04-15 00:30") << QDate(2069, 4, 15) << 30 << int(Press::AboveLimit);
    QTest::newRow("1925-02-21 23:30") << QDate(1925, 2, 21) << 1410 << int(Press::BelowLimit);
    QTest::newRow("1925-02-22 00:00") << QDate(1925, 2, 22) << 0 << int(Press::Selected);
  }
  void pressAtTheDateLimits() {
    QFETCH(QDate, first);
    QFETCH(int, minutes);
    QFETCH(int, press);
    Grid g = WeekGrid(1);
    uint8_t allDay = 0;
    Selection sel;
    QCOMPARE(int(PressTimeGrid(g, ColumnX(g, 0), RowY(minutes), StampOf(first), 30, allDay, sel)), press);
    QCOMPARE(sel.active, press == int(Press::Selected));
  }

  // --- dragging the selection ---

  // Each row is a press at 10:00 on Monday, then moves to the points given (twips of the
  // hour frame, 100 into the row of a time unless said otherwise), each from the last.
  void dragGrowsAndGivesBackRows_data() {
    QTest::addColumn<QList<double>>("moves");
    QTest::addColumn<QString>("range");
    QTest::newRow("down to 11:30") << QList<double>{RowY(630), RowY(660), RowY(690)}
                                   << "2009-02-16 10:00 - 2009-02-16 12:00";
    QTest::newRow("straight to 11:30") << QList<double>{RowY(690)} << "2009-02-16 10:00 - 2009-02-16 12:00";
    QTest::newRow("up to 08:30") << QList<double>{RowY(570), RowY(510)} << "2009-02-16 08:30 - 2009-02-16 10:30";
    QTest::newRow("down to the last row of the day") << QList<double>{RowY(1410), 47 * 330.0 + 320}
                                                     << "2009-02-16 10:00 - 2009-02-17 00:00";
    QTest::newRow("up to row 0") << QList<double>{RowY(0)} << "2009-02-16 00:00 - 2009-02-16 10:30";
    QTest::newRow("10:00-12:00, then up into 11:00") << QList<double>{RowY(690), RowY(660)}
                                                     << "2009-02-16 10:00 - 2009-02-16 11:30";
    QTest::newRow("10:00-12:00, then down into 10:30") << QList<double>{RowY(690), RowY(600), RowY(630)}
                                                       << "2009-02-16 10:30 - 2009-02-16 12:00";
    QTest::newRow("10:00-11:00 up into its first row") << QList<double>{RowY(630), RowY(600)}
                                                       << "2009-02-16 10:00 - 2009-02-16 10:30";
    QTest::newRow("10:00-11:00 down into its second row")
        << QList<double>{RowY(660), RowY(630), RowY(630) + 70} << "2009-02-16 10:00 - 2009-02-16 11:00";
    QTest::newRow("moves below the frame are ignored") << QList<double>{RowY(630), 48 * 330.0 + 50}
                                                       << "2009-02-16 10:00 - 2009-02-16 11:00";
  }
  void dragGrowsAndGivesBackRows() {
    QFETCH(QList<double>, moves);
    QFETCH(QString, range);
    Grid g = WeekGrid();
    uint8_t allDay = 0;
    Selection sel;
    const double x = ColumnX(g, 0);
    double lastY = RowY(600);
    QCOMPARE(PressTimeGrid(g, x, lastY, StampOf(kMonday), 30, allDay, sel), Press::Selected);
    for (const double y : moves) {
      DragTimeGrid(g, x, y, CalendarGrid::DayHeight(g), lastY, StampOf(kMonday), 30, allDay, sel);
      lastY = y;
    }
    QCOMPARE(Range(sel), range);
  }

  // The stamp 0 is 1997-03-20 00:00, a row like any other: a selection there grows.
  void selectionAtStampZeroGrows() {
    Grid g = WeekGrid(1);
    uint8_t allDay = 0;
    Selection sel;
    const double x = ColumnX(g, 0);
    QCOMPARE(PressTimeGrid(g, x, 10, 0, 30, allDay, sel), Press::Selected);
    QCOMPARE(sel.start, 0);
    QVERIFY(sel.active);
    const DragResult r = DragTimeGrid(g, x, RowY(60), CalendarGrid::DayHeight(g), 10, 0, 30, allDay, sel);
    QVERIFY(r.show);
    QCOMPARE(Range(sel), QString("1997-03-20 00:00 - 1997-03-20 01:30"));
    // Without a selection a drag grows nothing.
    Selection none;
    DragTimeGrid(g, x, RowY(600), CalendarGrid::DayHeight(g), 10, 0, 30, allDay, none);
    QVERIFY(!none.active);
    QCOMPARE(none.end, 0);
  }

  // Near the first row in view the selection scrolls up, near the last down, between
  // them the scroll stops; outside the grid nothing is decided.
  void dragScrollsAtTheEdges_data() {
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("scroll");
    // Rows 15 to 29 are in view: 4950 .. 9900.
    QTest::newRow("on the first row's line") << 4950.0 << int(Scroll::Up);
    QTest::newRow("30 below it") << 4980.0 << int(Scroll::Up);
    QTest::newRow("45 below it") << 4995.0 << int(Scroll::Off);
    QTest::newRow("middle") << 7000.0 << int(Scroll::Off);
    QTest::newRow("30 above the bottom") << 9870.0 << int(Scroll::Off);
    QTest::newRow("15 above the bottom") << 9885.0 << int(Scroll::Down);
    QTest::newRow("frame's top") << 0.0 << int(Scroll::Keep);
  }
  void dragScrollsAtTheEdges() {
    QFETCH(double, y);
    QFETCH(int, scroll);
    Grid g = WeekGrid();
    QCOMPARE(g.nRowFirst, 15);
    QCOMPARE(g.nRowsVisible, 15);
    uint8_t allDay = 0;
    Selection sel{true, At(0, 10), At(0, 11)};
    const DragResult r = DragTimeGrid(g, ColumnX(g, 0), y, CalendarGrid::DayHeight(g), 7000, StampOf(kMonday), 30,
                                      allDay, sel);
    QCOMPARE(int(r.scroll), scroll);
  }

  // The timer steps one row per tick, pauses on the tick that brings the count to 5 and,
  // switched on again without a reset, runs on until the bar's end.
  void scrollTimerTicks() {
    int32_t ticks = 0;
    int value = 10;
    QList<int> steps;
    for (int i = 0; i < 4; ++i) {
      const Tick t = ScrollTick(ticks, -1, value, 0, 33);
      QVERIFY(!t.stop);
      value += t.step;
      steps << t.step;
    }
    QCOMPARE(steps, (QList<int>{-1, -1, -1, -1}));
    QVERIFY(ScrollTick(ticks, -1, value, 0, 33).stop);
    QCOMPARE(value, 6);
    // The drag switches it on again without a reset: it runs until row 0 is at the top.
    for (int i = 0; i < 6; ++i) value += ScrollTick(ticks, -1, value, 0, 33).step;
    QCOMPARE(value, 0);
    QVERIFY(ScrollTick(ticks, -1, value, 0, 33).stop);
    ticks = 0;
    QVERIFY(ScrollTick(ticks, 1, 33, 0, 33).stop);
    QCOMPARE(ScrollTick(ticks, 1, 32, 0, 33).step, 1);
  }

  // --- the all-day band ---

  void pressInTheAllDayBand_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("day");  // -1 none
    const Grid g = WeekGrid();
    QTest::newRow("Tuesday") << ColumnX(g, 1) << 600.0 << 1;
    QTest::newRow("Friday's right edge") << double(g.gridWidth - 1) << 600.0 << 4;
    QTest::newRow("header band") << ColumnX(g, 1) << 510.0 << -1;
    QTest::newRow("hour column") << 300.0 << 600.0 << -1;
  }
  void pressInTheAllDayBand() {
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, day);
    const Grid g = WeekGrid();
    double d = 0;
    const double first = qve::DateToSerial(kMonday);
    QCOMPARE(PressAllDayBand(g, x, y, first, d), day >= 0);
    if (day >= 0) QCOMPARE(d, first + day);
  }

  // --- the drop rules ---

  // A Monday 10:00-11:00 box (Top 6600, Height 675, the column's width less its stripe,
  // or half as wide beside another box) pressed 100 twips right of its left edge and 50
  // below its top, dropped with its left edge and top edge where each row says.
  void timedDrop_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("narrow");
    QTest::addColumn<double>("leftEdge");  // in columns from the first day column
    QTest::addColumn<double>("topEdge");   // twips
    QTest::addColumn<QString>("start");    // "" refused
    const double row14 = 28 * 330;
    QTest::newRow("40% into Tuesday, 100 below 14:00") << 5 << false << 1.4 << row14 + 100 << "2009-02-17 14:00";
    QTest::newRow("40% into Tuesday, 200 below 14:00") << 5 << false << 1.4 << row14 + 200 << "2009-02-17 14:30";
    QTest::newRow("60% into Monday goes to Tuesday") << 5 << true << 0.6 << row14 << "2009-02-17 14:00";
    QTest::newRow("52% into the last column stays") << 5 << true << 4.52 << row14 << "2009-02-20 14:00";
    QTest::newRow("60% into the only column stays") << 1 << true << 0.6 << row14 << "2009-02-16 14:00";
    QTest::newRow("far right is kept inside the grid") << 5 << false << 4.6 << row14 << "2009-02-20 14:00";
    QTest::newRow("middle in the hour column's left half") << 5 << false << -0.9 << row14 << "";
    QTest::newRow("middle right of 615 goes to the first day") << 5 << false << -0.4 << row14 << "2009-02-16 14:00";
    QTest::newRow("a quarter left inside the grid is refused") << 5 << false << 4.9 << row14 << "";
    QTest::newRow("above 00:00 starts at 00:00") << 5 << false << 1.0 << -900.0 << "2009-02-17 00:00";
    // Decision: the box of one hour ends at 24:00 and starts on a row boundary.
    QTest::newRow("past midnight ends at 24:00") << 5 << false << 1.0 << 47.5 * 330 << "2009-02-17 23:00";
  }
  void timedDrop() {
    QFETCH(int, days);
    QFETCH(bool, narrow);
    QFETCH(double, leftEdge);
    QFETCH(double, topEdge);
    QFETCH(QString, start);
    Grid g = WeekGrid(days);
    const int32_t w = narrow ? (g.colWidth - 60) / 2 : g.colWidth - 60;
    const int32_t grabX = 100, grabY = 50;
    const double x = 615 + leftEdge * g.colWidth + grabX;
    uint8_t allDay = 1;
    const Drop d = TimedDrop(g, x, topEdge + grabY, grabX, grabY, w, 675, g.gridWidth, StampOf(kMonday), allDay);
    QCOMPARE(d.refused, start.isEmpty());
    if (d.refused) return;
    QCOMPARE(QString::fromStdString(StampText(d.start)), start);
    QCOMPARE(d.left, static_cast<int32_t>(DayOf(d.start - StampOf(kMonday)) * g.colWidth + 675));
    QCOMPARE(d.top % 330, 0);
    QCOMPARE(int{allDay}, 0);
  }

  // Decision: a box dropped at the bottom ends at 24:00 at the latest with its top on a
  // row boundary, whatever its length (a box is 15 twips taller than its rows).
  void dropAtTheBottomSnapsToARow_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("start");
    QTest::newRow("an hour, 30-minute rows") << 30 << 660 + 15 << "2009-02-16 23:00";
    QTest::newRow("50 minutes, 30-minute rows") << 30 << 550 + 15 << "2009-02-16 23:00";
    QTest::newRow("90 minutes, 15-minute rows") << 15 << 1980 + 15 << "2009-02-16 22:30";
    QTest::newRow("longer than the day") << 30 << 16500 << "2009-02-16 00:00";
  }
  void dropAtTheBottomSnapsToARow() {
    QFETCH(int, slot);
    QFETCH(int, height);
    QFETCH(QString, start);
    Grid g = WeekGrid(5, slot);
    uint8_t allDay = 0;
    const Drop d = TimedDrop(g, ColumnX(g, 0, 0.1), CalendarGrid::DayHeight(g) - 10, 0, 0, 1000, height, g.gridWidth,
                             StampOf(kMonday), allDay);
    QVERIFY(!d.refused);
    QCOMPARE(QString::fromStdString(StampText(d.start)), start);
    QCOMPARE(d.top % 330, 0);
  }

  void allDayDrop() {
    Grid g = WeekGrid();
    uint8_t allDay = 0;
    const int32_t w = g.colWidth - 60;
    Drop d = AllDayDrop(g, ColumnX(g, 3, 0.3) + 200, 200, w, StampOf(kMonday), allDay);
    QVERIFY(!d.refused);
    QCOMPARE(QString::fromStdString(StampText(d.start)), QString("2009-02-19 00:00"));
    QCOMPARE(d.top, 525);
    QCOMPARE(d.left, 3 * g.colWidth + 675);
    QCOMPARE(int{allDay}, 1);
    QVERIFY(g.selIsAllDay);
    // The middle in the hour column's left half.
    QVERIFY(AllDayDrop(g, -500, 200, w, StampOf(kMonday), allDay).refused);
  }

  void modeOfAGesture_data() {
    QTest::addColumn<bool>("samePlace");
    QTest::addColumn<bool>("allDay");
    QTest::addColumn<bool>("resizing");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("mode");
    QTest::newRow("on its own place") << true << false << false << 600 << 900 << int(kNothing);
    QTest::newRow("resized") << false << false << true << 600 << 600 << int(kResize);
    QTest::newRow("dropped later") << false << false << false << 600 << 900 << int(kMove);
    QTest::newRow("dropped on another day") << false << false << false << 600 << 2040 << int(kMove);
    QTest::newRow("dropped on its own row") << false << false << false << 600 << 600 << int(kNothing);
    QTest::newRow("all-day on its own day") << false << true << false << 1440 << 1440 << int(kNothing);
    QTest::newRow("all-day on another day") << false << true << false << 1440 << 2880 << int(kMove);
    QTest::newRow("before the origin, one day") << false << true << false << -1440 << -1440 << int(kNothing);
  }
  void modeOfAGesture() {
    QFETCH(bool, samePlace);
    QFETCH(bool, allDay);
    QFETCH(bool, resizing);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, mode);
    QCOMPARE(int(ModeOf(samePlace, allDay, resizing, a, b)), mode);
  }

  // --- resizing ---

  // Below the proxy one row per move; above its last row one row back; never past 24:00.
  void resizeRowByRow() {
    Grid g = WeekGrid();
    double height = 675;  // a 10:00-11:00 box
    const double top = 20 * 330;
    int32_t end = At(0, 11);
    const int32_t start = At(0, 10);
    Resize r = ResizeMove(g, height + 10, top, height, start, end, 30);
    QVERIFY(r.changed);
    QCOMPARE(height, 1005.0);
    QCOMPARE(QString::fromStdString(StampText(end)), QString("2009-02-16 11:30"));
    QCOMPARE(int(r.scroll), int(Scroll::Off));
    r = ResizeMove(g, height + 10, top, height, start, end, 30);
    QCOMPARE(QString::fromStdString(StampText(end)), QString("2009-02-16 12:00"));
    // Inside the last row: nothing.
    QVERIFY(!ResizeMove(g, height - 100, top, height, start, end, 30).changed);
    QVERIFY(!ResizeMove(g, 0, top, height, start, end, 30).changed);
    // Above the last row: back one row, the height from the times.
    r = ResizeMove(g, height - 400, top, height, start, end, 30);
    QVERIFY(r.changed);
    QCOMPARE(QString::fromStdString(StampText(end)), QString("2009-02-16 11:30"));
    QCOMPARE(height, 990.0);
    // The pointer at the bottom of the view scrolls down.
    QCOMPARE(int(ResizeMove(g, 30 * 330 - top, top, height, start, end, 30).scroll), int(Scroll::Down));
    // At 24:00 the end stops.
    int32_t late = At(1, 0);
    double h = 330;
    QVERIFY(!ResizeMove(g, h + 10, 47 * 330, h, At(0, 23, 30), late, 30).changed);
    QCOMPARE(late, At(1, 0));
  }

  // --- the times written ---

  // Decision: a move keeps the stored length, ending at 24:00 at the latest.
  void movedRangeKeepsTheLength_data() {
    QTest::addColumn<int>("oldStart");
    QTest::addColumn<int>("oldEnd");
    QTest::addColumn<bool>("allDay");
    QTest::addColumn<int>("newStart");
    QTest::addColumn<QString>("range");
    QTest::newRow("an hour") << At(0, 10) << At(0, 11) << false << At(1, 14) << "2009-02-17 14:00 - 2009-02-17 15:00";
    QTest::newRow("off the row grid") << At(0, 10, 10) << At(0, 11) << false << At(1, 14)
                                      << "2009-02-17 14:00 - 2009-02-17 14:50";
    QTest::newRow("clamped to 24:00") << At(0, 22) << At(0, 23, 30) << false << At(0, 23)
                                      << "2009-02-16 23:00 - 2009-02-17 00:00";
    QTest::newRow("all day") << At(0, 0) << At(1, 0) << true << At(3, 0) << "2009-02-19 00:00 - 2009-02-20 00:00";
    QTest::newRow("before the origin") << StampOf(QDate(1997, 3, 19), 0) << StampOf(QDate(1997, 3, 19), 1) << false
                                       << StampOf(QDate(1997, 3, 19), 23, 30) << "1997-03-19 23:30 - 1997-03-20 00:00";
  }
  void movedRangeKeepsTheLength() {
    QFETCH(int, oldStart);
    QFETCH(int, oldEnd);
    QFETCH(bool, allDay);
    QFETCH(int, newStart);
    QFETCH(QString, range);
    Selection s{true, 0, 0};
    MovedRange(oldStart, oldEnd, allDay, newStart, s.start, s.end);
    QCOMPARE(Range(s), range);
  }

  // Decision: the resized end of a series' occurrence gives the series its new length;
  // a single appointment takes the dragged end.
  void resizedEnd() {
    // A weekly series stored on 2 February 09:00-10:00; its 16 February occurrence dragged
    // to end at 10:30.
    const int32_t stored = StampOf(QDate(2009, 2, 2), 9);
    QCOMPARE(QString::fromStdString(StampText(ResizedEnd(stored, At(0, 9), At(0, 10, 30)))),
             QString("2009-02-02 10:30"));
    QCOMPARE(ResizedEnd(At(0, 10, 10), At(0, 10), At(0, 11, 30)), At(0, 11, 30));
  }
};

QVE_TEST_MAIN(CalendarMouseTest)
#include "CalendarMouse_test.moc"
