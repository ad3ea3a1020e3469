// The rules of the drawn appointments without a window: overlap columns of timed and
// all-day entries, the horizontal place of a box in its day column, and the texts of
// boxes and month lines (icon prefix taken off again, icon letters found, time texts).
#include <QtTest>

#include "calendar/AppointmentLayout.h"
#include "calendar/AppointmentText.h"
#include "support/test_main.h"

using CALENDAR::AppoEntry;

Q_DECLARE_METATYPE(QList<AppoEntry>)

namespace {

// Midnight of the shown period's first day; a multiple of 1440.
constexpr int32_t kP = 6 * 1440 * 1000;
// The same before the MinuteStamp origin (1997-03-20), where stamps are negative.
constexpr int32_t kBeforeOrigin = -1440 * 400;

int32_t At(int32_t period, int day, int hour, int minute = 0) { return period + day * 1440 + hour * 60 + minute; }

AppoEntry Timed(int32_t start, int32_t end, bool isPrivate = false) {
  AppoEntry e;
  e.found = true;
  e.startMin = start;
  e.endMin = end;
  e.isPrivate = isPrivate;
  return e;
}

AppoEntry AllDay(int32_t period, int day) {
  AppoEntry e = Timed(period + day * 1440, period + (day + 1) * 1440);
  e.allDay = true;
  return e;
}

AppoEntry NotFound(int32_t start, int32_t end) {
  AppoEntry e = Timed(start, end);
  e.found = false;
  return e;
}

// "column/columns" of each entry, blank-separated.
QString Columns(const std::vector<AppoEntry>& entries) {
  QStringList parts;
  for (const AppoEntry& e : entries) parts << QString("%1/%2").arg(e.column).arg(e.columns);
  return parts.join(' ');
}

// The example day: A 09:00-12:00, B 10:00-10:30, C 11:00-11:30 and D from dHour:dMinute
// for an hour.
QList<AppoEntry> Example(int32_t period, int dHour, int dMinute) {
  return {Timed(At(period, 0, 9), At(period, 0, 12)), Timed(At(period, 0, 10), At(period, 0, 10, 30)),
          Timed(At(period, 0, 11), At(period, 0, 11, 30)),
          Timed(At(period, 0, dHour, dMinute), At(period, 0, dHour + 1, dMinute))};
}

}  // namespace

class AppointmentLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void overlapColumns_data() {
    QTest::addColumn<QList<AppoEntry>>("entries");
    QTest::addColumn<bool>("showPrivate");
    QTest::addColumn<QString>("columns");
    QTest::newRow("A to D: D opens a new cluster at the latest end")
        << Example(kP, 12, 0) << true << "1/2 2/2 2/2 1/1";
    QTest::newRow("D at 11:59 joins and takes column 2, ended at 11:30")
        << Example(kP, 11, 59) << true << "1/2 2/2 2/2 2/2";
    QTest::newRow("the same before the MinuteStamp origin")
        << Example(kBeforeOrigin, 11, 59) << true << "1/2 2/2 2/2 2/2";
    QTest::newRow("a touching pair fills the whole width")
        << QList<AppoEntry>{Timed(At(kP, 0, 9), At(kP, 0, 10)), Timed(At(kP, 0, 10), At(kP, 0, 11))} << true
        << "1/1 1/1";
    QTest::newRow("three all-day entries on a day, one on the next, timed ones between")
        << QList<AppoEntry>{AllDay(kP, 0), Timed(At(kP, 0, 9), At(kP, 0, 10)), AllDay(kP, 0),
                            Timed(At(kP, 0, 9, 30), At(kP, 0, 11)), AllDay(kP, 0), AllDay(kP, 1)}
        << true << "1/3 1/2 2/3 2/2 3/3 1/1";
    QTest::newRow("three columns: the third entry finds no free column")
        << QList<AppoEntry>{Timed(At(kP, 0, 9), At(kP, 0, 12)), Timed(At(kP, 0, 9), At(kP, 0, 10)),
                            Timed(At(kP, 0, 9, 30), At(kP, 0, 10, 30)), Timed(At(kP, 0, 10), At(kP, 0, 11))}
        << true << "1/3 2/3 3/3 2/3";
    QTest::newRow("an entry past midnight keeps the next morning in its cluster")
        << QList<AppoEntry>{Timed(At(kP, 0, 23), At(kP, 1, 1)), Timed(At(kP, 1, 0, 30), At(kP, 1, 2))} << true
        << "1/2 2/2";
    QTest::newRow("entries that were not read take no part")
        << QList<AppoEntry>{Timed(At(kP, 0, 9), At(kP, 0, 11)), NotFound(At(kP, 0, 9), At(kP, 0, 11)),
                            Timed(At(kP, 0, 10), At(kP, 0, 12))}
        << true << "1/2 0/0 2/2";
    QTest::newRow("a private entry shown takes its column")
        << QList<AppoEntry>{Timed(At(kP, 0, 9), At(kP, 0, 11), true), Timed(At(kP, 0, 10), At(kP, 0, 12))} << true
        << "1/2 2/2";
    QTest::newRow("a hidden private entry leaves its neighbour the whole width")
        << QList<AppoEntry>{Timed(At(kP, 0, 9), At(kP, 0, 11), true), Timed(At(kP, 0, 10), At(kP, 0, 12))} << false
        << "0/0 1/1";
  }

  void overlapColumns() {
    QFETCH(QList<AppoEntry>, entries);
    QFETCH(bool, showPrivate);
    QFETCH(QString, columns);
    const int32_t period = entries.first().startMin < 0 ? kBeforeOrigin : kP;
    std::vector<AppoEntry> table(entries.begin(), entries.end());
    CALENDAR::AssignOverlapColumns(table, period, showPrivate);
    QCOMPARE(Columns(table), columns);
  }

  void boxesShareTheColumnAfterTheStripe_data() {
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("width");
    // Day columns of 1500 twips start at 615 + day x 1500.
    QTest::newRow("one column") << 0 << 1 << 1 << 615.0 + 60 << 1422.0;
    QTest::newRow("first of two") << 0 << 1 << 2 << 615.0 + 60 << 711.0;
    QTest::newRow("second of two") << 0 << 2 << 2 << 615.0 + 771 << 711.0;
    QTest::newRow("second of two on the third day") << 2 << 2 << 2 << 615.0 + 3000 + 771 << 711.0;
    QTest::newRow("third of three") << 0 << 3 << 3 << 615.0 + 60 + 2 * 474 << 474.0;
  }

  void boxesShareTheColumnAfterTheStripe() {
    QFETCH(int, day);
    QFETCH(int, column);
    QFETCH(int, columns);
    QFETCH(double, left);
    QFETCH(double, width);
    const int32_t colWidth = 1500;
    const int32_t rectLeft = 615 + day * colWidth;
    const CALENDAR::BoxSpan span = CALENDAR::PlaceBox(rectLeft, colWidth, colWidth, static_cast<uint8_t>(column),
                                                      static_cast<uint8_t>(columns));
    QCOMPARE(span.left, left);
    QCOMPARE(span.width, width);
    if (column == columns) QCOMPARE(rectLeft + colWidth - (span.left + span.width), 18.0);
  }

  void stripIcons_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("subject");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("A and C") << "AC  Team meeting" << "Team meeting";
    QTest::newRow("all four letters") << "ABCG  Dentist" << "Dentist";
    QTest::newRow("no icons, two blanks further in") << "Lunch with  Bob" << "Lunch with  Bob";
    QTest::newRow("no icons, trailing blanks trimmed") << " Call  " << "Call";
    QTest::newRow("a time text") << "14:00-15:30" << "14:00-15:30";
    QTest::newRow("prefix and an empty rest") << "A  " << "";
  }

  void stripIcons() {
    QFETCH(QString, text);
    QFETCH(QString, subject);
    QCOMPARE(CALENDAR::StripIcons(text), subject);
  }

  void hasIcon_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("has");
    QTest::newRow("C after A and C") << "AC  Review" << int('C') << true;
    QTest::newRow("G not in A and C") << "AC  Review" << int('G') << false;
    QTest::newRow("no double blank in the first 6") << "Conference  call" << int('C') << false;
    QTest::newRow("Bus and two blanks counts as a prefix") << "Bus  stop" << int('B') << true;
    QTest::newRow("empty") << "" << int('A') << false;
    QTest::newRow("short text") << "G  " << int('G') << true;
  }

  void hasIcon() {
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(bool, has);
    QCOMPARE(CALENDAR::HasIcon(text, code), has);
  }

  void iconLettersInOrder() {
    QCOMPARE(CALENDAR::IconLetters(true, false, true, true), QString("ACG"));
    QCOMPARE(CALENDAR::IconLetters(true, true, true, true), QString("ABCG"));
    QCOMPARE(CALENDAR::IconLetters(false, false, false, false), QString());
  }

  void monthLines_data() {
    QTest::addColumn<bool>("allDay");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("line");
    QTest::newRow("timed") << false << At(kP, 0, 9, 30) << At(kP, 0, 10, 15) << "x" << "09:30-10:15 x";
    QTest::newRow("timed without subject ends in the blank")
        << false << At(kP, 0, 14) << At(kP, 0, 15, 30) << "" << "14:00-15:30 ";
    QTest::newRow("all-day without subject") << true << At(kP, 0, 0) << At(kP, 1, 0) << "" << "--- ";
    QTest::newRow("all-day") << true << At(kP, 0, 0) << At(kP, 1, 0) << "Holiday" << "--- Holiday";
    QTest::newRow("ends at midnight") << false << At(kP, 0, 23) << At(kP, 1, 0) << "Late" << "23:00-00:00 Late";
    QTest::newRow("before the origin") << false << At(kBeforeOrigin, 0, 7, 5) << At(kBeforeOrigin, 0, 8)
                                       << "Early" << "07:05-08:00 Early";
  }

  void monthLines() {
    QFETCH(bool, allDay);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, subject);
    QFETCH(QString, line);
    const QString made = CALENDAR::MonthLine(allDay, start, end, subject);
    QCOMPARE(made, line);
    // The month view's right-click reads the end at characters 7 to 11.
    if (!allDay) QCOMPARE(made.mid(6, 5), CALENDAR::MinuteClock(end));
  }
};

QVE_TEST_MAIN(AppointmentLayoutTest)
#include "AppointmentLayout_test.moc"
