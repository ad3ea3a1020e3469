// The calendar's date functions under a week that starts on Monday and one that starts on
// Sunday: view periods, the test for dates outside the view, the weekday numberings, the
// counting and end dates of weekly and n-th-weekday rules, and the upper date limit.
#include <QtTest>

#include "calendar/CALENDAR_Dates.h"
#include "platform/variant.h"
#include "support/msgbox_script.h"
#include "support/test_main.h"

namespace {

using CALENDAR::WeekdayFlags;

double Day(int y, int m, int d) { return qve::DateToSerial(QDate(y, m, d)); }
QDate DateOf(double serial) { return qve::SerialToDate(serial); }

// Locales by their first day of the week.
QLocale MondayFirst() { return QLocale(QLocale::English, QLocale::UnitedKingdom); }
QLocale SundayFirst() { return QLocale(QLocale::English, QLocale::UnitedStates); }

void AddLocaleRows(const char* name) {
  QTest::newRow((std::string(name) + ", Monday first").c_str()) << MondayFirst();
  QTest::newRow((std::string(name) + ", Sunday first").c_str()) << SundayFirst();
}

// Flags by local index for Sunday-based weekdays, under the locale set.
WeekdayFlags FlagsOf(std::initializer_list<uint8_t> sundayBased) {
  WeekdayFlags flags{};
  for (const uint8_t w : sundayBased) flags[CALENDAR::SundayToLocalWeekday(w) - 1] = 1;
  return flags;
}

constexpr uint8_t kSunday = 1, kMonday = 2, kTuesday = 3, kWednesday = 4, kFriday = 6;

}  // namespace

class CalendarDatesTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() {
    QLocale::setDefault(SundayFirst());
    CALENDAR::CalView = CALENDAR::kViewNone;
  }

  void viewPeriods_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("view");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    for (const QLocale& l : {MondayFirst(), SundayFirst()}) {
      const QByteArray which = l.firstDayOfWeek() == Qt::Monday ? "Monday first" : "Sunday first";
      QTest::newRow("working week of Wed 2005-02-09, " + which)
          << l << QDate(2005, 2, 9) << 1 << QDate(2005, 2, 7) << QDate(2005, 2, 11);
      QTest::newRow("working week of Sun 2005-02-13, " + which)
          << l << QDate(2005, 2, 13) << 1 << QDate(2005, 2, 7) << QDate(2005, 2, 11);
      QTest::newRow("one day, " + which) << l << QDate(2005, 2, 9) << 0 << QDate(2005, 2, 9) << QDate(2005, 2, 9);
      QTest::newRow("no view yet gives the day, " + which)
          << l << QDate(2009, 2, 15) << 255 << QDate(2009, 2, 15) << QDate(2009, 2, 15);
    }
    QTest::newRow("month grid February 2009, Sunday first")
        << SundayFirst() << QDate(2009, 2, 15) << 3 << QDate(2009, 2, 1) << QDate(2009, 3, 14);
    QTest::newRow("month grid February 2009, Monday first")
        << MondayFirst() << QDate(2009, 2, 15) << 3 << QDate(2009, 1, 26) << QDate(2009, 3, 8);
    QTest::newRow("week of Sun 2009-02-15, Sunday first")
        << SundayFirst() << QDate(2009, 2, 15) << 2 << QDate(2009, 2, 15) << QDate(2009, 2, 21);
    QTest::newRow("week of Sun 2009-02-15, Monday first")
        << MondayFirst() << QDate(2009, 2, 15) << 2 << QDate(2009, 2, 9) << QDate(2009, 2, 15);
  }
  void viewPeriods() {
    QFETCH(QLocale, locale);
    QFETCH(QDate, date);
    QFETCH(int, view);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QLocale::setDefault(locale);
    // A time of day does not move the period.
    const CALENDAR::ViewPeriod p = CALENDAR::GetViewPeriod(qve::DateToSerial(date) + 0.75, static_cast<uint8_t>(view));
    QCOMPARE(DateOf(p.first), first);
    QCOMPARE(DateOf(p.last), last);
  }

  void outsideView_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<QDate>("periodFirst");
    QTest::addColumn<QDate>("periodLast");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("outside");
    const QDate gridFirst(2009, 1, 26), gridLast(2009, 3, 8);
    QTest::newRow("grid shows 01-31 but it is another month") << 3 << gridFirst << gridLast << QDate(2009, 1, 31) << true;
    QTest::newRow("grid shows 03-01 but it is another month") << 3 << gridFirst << gridLast << QDate(2009, 3, 1) << true;
    QTest::newRow("last day of the month shown") << 3 << gridFirst << gridLast << QDate(2009, 2, 28) << false;
    QTest::newRow("first day of the month shown") << 3 << gridFirst << gridLast << QDate(2009, 2, 1) << false;
    QTest::newRow("week: first day") << 2 << QDate(2009, 2, 9) << QDate(2009, 2, 15) << QDate(2009, 2, 9) << false;
    QTest::newRow("week: last day") << 2 << QDate(2009, 2, 9) << QDate(2009, 2, 15) << QDate(2009, 2, 15) << false;
    QTest::newRow("week: day after") << 2 << QDate(2009, 2, 9) << QDate(2009, 2, 15) << QDate(2009, 2, 16) << true;
    QTest::newRow("working week: day before") << 1 << QDate(2009, 2, 9) << QDate(2009, 2, 13) << QDate(2009, 2, 8) << true;
    QTest::newRow("day: the day") << 0 << QDate(2009, 2, 9) << QDate(2009, 2, 9) << QDate(2009, 2, 9) << false;
    QTest::newRow("day: the next") << 0 << QDate(2009, 2, 9) << QDate(2009, 2, 9) << QDate(2009, 2, 10) << true;
  }
  void outsideView() {
    QFETCH(int, view);
    QFETCH(QDate, periodFirst);
    QFETCH(QDate, periodLast);
    QFETCH(QDate, date);
    QFETCH(bool, outside);
    CALENDAR::CalView = static_cast<uint8_t>(view);
    CALENDAR::PeriodFirst = qve::DateToSerial(periodFirst);
    CALENDAR::PeriodLast = qve::DateToSerial(periodLast);
    QCOMPARE(CALENDAR::DateOutsideView(qve::DateToSerial(date) + 0.5), outside);
  }

  void weekdayNumberings() {
    QLocale::setDefault(MondayFirst());
    QCOMPARE(CALENDAR::SystemFirstDayOfWeek(), 2);
    QCOMPARE(CALENDAR::SundayToLocalWeekday(1), uint8_t{7});
    QCOMPARE(CALENDAR::SundayToLocalWeekday(2), uint8_t{1});
    QCOMPARE(CALENDAR::LocalToSundayWeekday(1), uint8_t{2});
    QCOMPARE(CALENDAR::LocalToSundayWeekday(7), uint8_t{1});
    QCOMPARE(DateOf(CALENDAR::WeekStart(Day(2009, 2, 15) + 0.3, 0)), QDate(2009, 2, 9));
    QLocale::setDefault(SundayFirst());
    QCOMPARE(CALENDAR::SystemFirstDayOfWeek(), 1);
    for (uint8_t w = 1; w <= 7; ++w) {
      QCOMPARE(CALENDAR::SundayToLocalWeekday(w), w);
      QCOMPARE(CALENDAR::LocalToSundayWeekday(w), w);
    }
    QCOMPARE(DateOf(CALENDAR::WeekStart(Day(2009, 2, 15) + 0.3, 0)), QDate(2009, 2, 15));
    // An explicit first day whatever the system's: Saturday.
    QCOMPARE(DateOf(CALENDAR::WeekStart(Day(2009, 2, 15), 7)), QDate(2009, 2, 14));
  }

  // Every 2 weeks on Monday and Wednesday from Wednesday 2005-02-09: 02-09, 02-21, 02-23,
  // 03-07, 03-09 ... in either week order.
  void weeklyCounts_data() {
    QTest::addColumn<QLocale>("locale");
    AddLocaleRows("Mon+Wed every 2 weeks");
  }
  void weeklyCounts() {
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    const WeekdayFlags flags = FlagsOf({kMonday, kWednesday});
    struct Case { QDate end; int count; };
    for (const Case& c : {Case{QDate(2005, 2, 9), 1}, Case{QDate(2005, 2, 14), 1}, Case{QDate(2005, 2, 20), 1},
                          Case{QDate(2005, 2, 21), 2}, Case{QDate(2005, 2, 23), 3}, Case{QDate(2005, 3, 6), 3},
                          Case{QDate(2005, 3, 7), 4}, Case{QDate(2005, 3, 9), 5}, Case{QDate(2005, 2, 8), 0}}) {
      double start = Day(2005, 2, 9);
      QCOMPARE(CALENDAR::CountWeeklyOccurrences(start, qve::DateToSerial(c.end), flags, 2), c.count);
      QCOMPARE(DateOf(start), QDate(2005, 2, 9));
    }
    struct End { int count; QDate day; };
    for (const End& e : {End{1, QDate(2005, 2, 9)}, End{2, QDate(2005, 2, 21)}, End{3, QDate(2005, 2, 23)},
                         End{4, QDate(2005, 3, 7)}, End{5, QDate(2005, 3, 9)}, End{6, QDate(2005, 3, 21)}}) {
      double start = Day(2005, 2, 9);
      QCOMPARE(DateOf(CALENDAR::WeeklyEndDate(start, e.count, 2, flags)), e.day);
    }
    // A start on a day without occurrence moves to the first flagged day.
    double start = Day(2005, 2, 8);
    QCOMPARE(CALENDAR::CountWeeklyOccurrences(start, Day(2005, 2, 21), flags, 2), 2);
    QCOMPARE(DateOf(start), QDate(2005, 2, 9));
    start = Day(2005, 2, 8);
    QCOMPARE(DateOf(CALENDAR::WeeklyEndDate(start, 4, 2, flags)), QDate(2005, 3, 7));
    QCOMPARE(DateOf(start), QDate(2005, 2, 9));
  }

  // Weekly every week: the count from the start's weekday through the end's weekday
  // runs over the end of the week, whichever day the week starts on.
  void weeklyEveryWeek_data() {
    QTest::addColumn<QLocale>("locale");
    AddLocaleRows("Sun+Fri weekly");
  }
  void weeklyEveryWeek() {
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    const WeekdayFlags flags = FlagsOf({kSunday, kFriday});
    double start = Day(2005, 2, 9);  // a Wednesday: moves to Friday 02-11
    QCOMPARE(CALENDAR::CountWeeklyOccurrences(start, Day(2005, 2, 13), flags, 1), 2);
    QCOMPARE(DateOf(start), QDate(2005, 2, 11));
    start = Day(2005, 2, 11);
    QCOMPARE(CALENDAR::CountWeeklyOccurrences(start, Day(2005, 2, 24), flags, 1), 4);
    start = Day(2005, 2, 11);
    QCOMPARE(DateOf(CALENDAR::WeeklyEndDate(start, 3, 1, flags)), QDate(2005, 2, 18));
    start = Day(2005, 2, 11);
    QCOMPARE(DateOf(CALENDAR::WeeklyEndDate(start, 4, 1, flags)), QDate(2005, 2, 20));
  }

  void nthWeekday_data() {
    QTest::addColumn<QLocale>("locale");
    AddLocaleRows("n-th weekday");
  }
  void nthWeekday() {
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    const uint8_t friday = CALENDAR::SundayToLocalWeekday(kFriday);
    const uint8_t sunday = CALENDAR::SundayToLocalWeekday(kSunday);
    const uint8_t tuesday = CALENDAR::SundayToLocalWeekday(kTuesday);
    int32_t k = 1;
    uint8_t month = 0;
    // The last Friday: the fourth in February 2005, the fifth in September 2005.
    QCOMPARE(DateOf(CALENDAR::NthWeekdayOccurrenceDate(Day(2005, 2, 1), 5, friday, 1, "m", k, month)), QDate(2005, 2, 25));
    QCOMPARE(DateOf(CALENDAR::NthWeekdayOccurrenceDate(Day(2005, 9, 1), 5, friday, 1, "m", k, month)), QDate(2005, 9, 30));
    // The second Tuesday of every second month from 2005-01-11: the fourth is 07-12.
    k = 2;
    QCOMPARE(DateOf(CALENDAR::NthWeekdayOccurrenceDate(Day(2005, 1, 11), 2, tuesday, 4, "m", k, month)), QDate(2005, 7, 12));
    // An interval of 0 becomes 1, a month of 0 the month reached; the caller sees both.
    k = 0;
    month = 0;
    QCOMPARE(DateOf(CALENDAR::NthWeekdayOccurrenceDate(Day(2005, 5, 8), 2, sunday, 3, "yyyy", k, month)), QDate(2007, 5, 13));
    QCOMPARE(k, 1);
    QCOMPARE(month, uint8_t{5});
    // A month earlier in the year than the date reached moves a year on.
    month = 3;
    QCOMPARE(DateOf(CALENDAR::NthWeekdayOccurrenceDate(Day(2005, 5, 8), 2, sunday, 1, "yyyy", k, month)), QDate(2006, 3, 12));

    // The second Sunday of May every year from 2005-05-08.
    QCOMPARE(CALENDAR::CountNthWeekdayOccurrences(Day(2005, 5, 8), 2, sunday, Day(2010, 5, 1), "yyyy", 1), 6);
    QCOMPARE(CALENDAR::CountNthWeekdayOccurrences(Day(2005, 5, 8), 2, sunday, Day(2010, 4, 30), "yyyy", 1), 5);
    QCOMPARE(CALENDAR::CountNthWeekdayOccurrences(Day(2005, 5, 8), 2, sunday, Day(2010, 5, 9), "yyyy", 1), 6);
    // Monthly: a candidate after the end does not count.
    QCOMPARE(CALENDAR::CountNthWeekdayOccurrences(Day(2005, 1, 11), 2, tuesday, Day(2005, 11, 7), "m", 2), 5);
    QCOMPARE(CALENDAR::CountNthWeekdayOccurrences(Day(2005, 1, 11), 2, tuesday, Day(2005, 11, 8), "m", 2), 6);
  }

  void dateArithmetic() {
    QCOMPARE(DateOf(CALENDAR::AddMonths(Day(2004, 1, 31), 1)), QDate(2004, 2, 29));
    QCOMPARE(DateOf(CALENDAR::AddMonths(Day(2005, 1, 31), 1)), QDate(2005, 2, 28));
    QCOMPARE(CALENDAR::AddMonths(Day(2005, 1, 31) + 0.25, 2), Day(2005, 3, 31) + 0.25);
    QCOMPARE(DateOf(CALENDAR::AddYears(Day(2004, 2, 29), 1)), QDate(2005, 2, 28));
    QCOMPARE(DateOf(CALENDAR::DaySerial(2005, 6, 31)), QDate(2005, 7, 1));
    QCOMPARE(DateOf(CALENDAR::DaySerial(2005, 2, 31)), QDate(2005, 3, 3));
    QCOMPARE(DateOf(CALENDAR::DaySerial(2005, 13, 1)), QDate(2006, 1, 1));
    QCOMPARE(DateOf(CALENDAR::DaySerial(2005, 0, 1)), QDate(2004, 12, 1));
    QCOMPARE(DateOf(CALENDAR::DaySerial(2005, 3, 0)), QDate(2005, 2, 28));
    QCOMPARE(CALENDAR::MonthsBetween(Day(2004, 12, 31), Day(2005, 1, 1)), 1);
    QCOMPARE(CALENDAR::MonthsBetween(Day(2005, 4, 28), Day(2005, 3, 28)), -1);
    QCOMPARE(CALENDAR::YearsBetween(Day(2004, 12, 31), Day(2005, 1, 1)), 1);
  }

  void clampMaxDate() {
    MsgBoxScript script;
    script.expect("Upper range limit for dates is 4/15/2069");
    QCOMPARE(DateOf(CALENDAR::ClampMaxDate(Day(2069, 4, 16))), QDate(2069, 4, 15));
    QCOMPARE(CALENDAR::ClampMaxDate(Day(2069, 4, 15) + 0.5), Day(2069, 4, 15) + 0.5);
    QCOMPARE(CALENDAR::ClampMaxDate(Day(2005, 1, 1)), Day(2005, 1, 1));
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(script.shown().size(), size_t{1});
  }
};

QVE_TEST_MAIN(CalendarDatesTest)
#include "CALENDAR_Dates_test.moc"
