// Recurrence rules expanded into the occurrences of a period, with the worked examples of
// each kind under a week that starts on Monday and one that starts on Sunday, the damaged
// and edge forms of the rule text, and the text the rule builder writes.
#include <QtTest>

#include "calendar/CALENDAR_Redo.h"
#include "support/byte_text.h"
#include "support/test_main.h"

namespace {

const QDate kBase(1997, 3, 20);

int16_t DayNo(const QDate& d) { return static_cast<int16_t>(kBase.daysTo(d)); }
int32_t Stamp(const QDate& d) { return static_cast<int32_t>(kBase.daysTo(d)) * 1440; }

QLocale MondayFirst() { return QLocale(QLocale::English, QLocale::UnitedKingdom); }
QLocale SundayFirst() { return QLocale(QLocale::English, QLocale::UnitedStates); }

std::string Rule(uint8_t kind, uint8_t end, uint8_t b1, uint8_t b2, const QDate& first, const QDate& last,
                 std::vector<QDate> exceptions = {}) {
  std::vector<int16_t> days;
  for (const QDate& d : exceptions) days.push_back(DayNo(d));
  return CALENDAR::MakeRedoString(kind, end, b1, b2, DayNo(first), DayNo(last), days);
}
const QDate kNoEnd(2050, 1, 1);

// The occurrences as "yyyy-MM-dd hh:mm", in the order yielded.
QStringList Expand(const std::string& rule, const QDate& first, const QDate& last, int timeOfDay) {
  std::vector<int32_t> starts{123};  // what the array held before stays
  CALENDAR::ExpandRedo(Stamp(first), Stamp(last), timeOfDay, rule, starts);
  QStringList out;
  if (starts.empty() || starts[0] != 123) return {"the array's old element was lost"};
  for (size_t i = 1; i < starts.size(); ++i) {
    const int32_t m = starts[i];
    const int32_t day = m >= 0 ? m / 1440 : -((-m + 1439) / 1440);
    const int32_t tod = m - day * 1440;
    out << kBase.addDays(day).toString("yyyy-MM-dd") + QString(" %1:%2").arg(tod / 60, 2, 10, QChar('0')).arg(tod % 60, 2, 10, QChar('0'));
  }
  return out;
}

QStringList At(const QStringList& days, const char* time) {
  QStringList out;
  for (const QString& d : days) out << d + " " + time;
  return out;
}

}  // namespace

Q_DECLARE_METATYPE(std::string)

class CalendarRedoTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() { QLocale::setDefault(SundayFirst()); }

  void workedExamples_data() {
    QTest::addColumn<std::string>("rule");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QStringList>("days");
    const std::string everyOtherMonWed = Rule(1, 0, 20, 2, QDate(2005, 2, 9), kNoEnd);
    QTest::newRow("Mon+Wed every 2 weeks: week without occurrence")
        << everyOtherMonWed << QDate(2005, 2, 14) << QDate(2005, 2, 20) << QStringList{};
    QTest::newRow("Mon+Wed every 2 weeks: following week")
        << everyOtherMonWed << QDate(2005, 2, 21) << QDate(2005, 2, 27) << QStringList{"2005-02-21", "2005-02-23"};
    QTest::newRow("Mon+Wed every 2 weeks: from the start")
        << everyOtherMonWed << QDate(2005, 2, 1) << QDate(2005, 3, 13)
        << QStringList{"2005-02-09", "2005-02-21", "2005-02-23", "2005-03-07", "2005-03-09"};
    QTest::newRow("every 3 days") << Rule(2, 0, 0, 3, QDate(2005, 1, 1), kNoEnd) << QDate(2005, 1, 5)
                                  << QDate(2005, 1, 11) << QStringList{"2005-01-07", "2005-01-10"};
    const std::string day31 = Rule(4, 0, 31, 1, QDate(2005, 1, 31), kNoEnd);
    QTest::newRow("day 31 monthly over 2005")
        << day31 << QDate(2005, 1, 1) << QDate(2005, 12, 31)
        << QStringList{"2005-01-31", "2005-03-03", "2005-03-31", "2005-05-01", "2005-05-31", "2005-07-01",
                       "2005-07-31", "2005-08-31", "2005-10-01", "2005-10-31", "2005-12-01", "2005-12-31"};
    QTest::newRow("day 31 monthly, month grid from 02-28")
        << day31 << QDate(2005, 2, 28) << QDate(2005, 4, 10) << QStringList{"2005-03-03", "2005-03-31"};
    // The occurrence of February that runs into March is found from March's own views.
    QTest::newRow("day 31 monthly, day view of 03-03")
        << day31 << QDate(2005, 3, 3) << QDate(2005, 3, 3) << QStringList{"2005-03-03"};
    QTest::newRow("day 31 monthly, week from 03-01")
        << day31 << QDate(2005, 3, 1) << QDate(2005, 3, 7) << QStringList{"2005-03-03"};
    QTest::newRow("day 31 monthly, day view of 03-04")
        << day31 << QDate(2005, 3, 4) << QDate(2005, 3, 4) << QStringList{};
    QTest::newRow("day 31 every 3rd month, day view of 05-01")
        << Rule(4, 0, 31, 3, QDate(2005, 1, 31), kNoEnd) << QDate(2005, 5, 1) << QDate(2005, 5, 1)
        << QStringList{"2005-05-01"};
    const std::string day10 = Rule(4, 0, 10, 3, QDate(2005, 1, 10), kNoEnd);
    QTest::newRow("day 10 every 3rd month, grid without occurrence")
        << day10 << QDate(2005, 1, 31) << QDate(2005, 3, 13) << QStringList{};
    QTest::newRow("day 10 every 3rd month, grid of April")
        << day10 << QDate(2005, 3, 28) << QDate(2005, 5, 8) << QStringList{"2005-04-10"};
    QTest::newRow("day 28 monthly from 04-28, not before its start")
        << Rule(4, 0, 28, 1, QDate(2005, 4, 28), kNoEnd) << QDate(2005, 3, 28) << QDate(2005, 5, 8)
        << QStringList{"2005-04-28"};
    QTest::newRow("second Tuesday every 2nd month")
        << Rule(5, 0, 19, 2, QDate(2005, 1, 11), kNoEnd) << QDate(2005, 1, 1) << QDate(2005, 12, 31)
        << QStringList{"2005-01-11", "2005-03-08", "2005-05-10", "2005-07-12", "2005-09-13", "2005-11-08"};
    QTest::newRow("second Tuesday every 2nd month, grid of May")
        << Rule(5, 0, 19, 2, QDate(2005, 1, 11), kNoEnd) << QDate(2005, 4, 25) << QDate(2005, 6, 5)
        << QStringList{"2005-05-10"};
    QTest::newRow("29 February yearly in 2005")
        << Rule(6, 0, 29, 2, QDate(2004, 2, 29), kNoEnd) << QDate(2005, 1, 31) << QDate(2005, 3, 13)
        << QStringList{"2005-03-01"};
    QTest::newRow("29 February yearly in 2008")
        << Rule(6, 0, 29, 2, QDate(2004, 2, 29), kNoEnd) << QDate(2008, 1, 28) << QDate(2008, 3, 9)
        << QStringList{"2008-02-29"};
    QTest::newRow("last Monday of May")
        << Rule(7, 0, 42, 5, QDate(2005, 5, 30), kNoEnd) << QDate(2006, 4, 24) << QDate(2006, 6, 4)
        << QStringList{"2006-05-29"};
    const std::string dailyTo0301 = Rule(2, 2, 0, 1, QDate(2005, 2, 1), QDate(2005, 3, 1));
    QTest::newRow("daily with end date, its last week")
        << dailyTo0301 << QDate(2005, 2, 28) << QDate(2005, 3, 6) << QStringList{"2005-02-28", "2005-03-01"};
    QTest::newRow("daily with end date, after it")
        << dailyTo0301 << QDate(2005, 3, 7) << QDate(2005, 3, 13) << QStringList{};
    QTest::newRow("working days, ending after a count")
        << Rule(3, 1, 124, 0, QDate(2005, 2, 10), QDate(2005, 2, 15)) << QDate(2005, 2, 7) << QDate(2005, 2, 20)
        << QStringList{"2005-02-10", "2005-02-11", "2005-02-14", "2005-02-15"};
    QTest::newRow("exception day removes a weekly occurrence")
        << Rule(1, 0, 20, 2, QDate(2005, 2, 9), kNoEnd, {QDate(2005, 2, 21)}) << QDate(2005, 2, 21)
        << QDate(2005, 2, 27) << QStringList{"2005-02-23"};
    QTest::newRow("exception days remove daily occurrences")
        << Rule(2, 0, 0, 1, QDate(2005, 2, 1), kNoEnd, {QDate(2005, 2, 3), QDate(2005, 2, 5)}) << QDate(2005, 2, 2)
        << QDate(2005, 2, 6) << QStringList{"2005-02-02", "2005-02-04", "2005-02-06"};
    QTest::newRow("series ended before the period")
        << Rule(2, 2, 0, 1, QDate(2005, 2, 1), QDate(2005, 2, 27)) << QDate(2005, 2, 28) << QDate(2005, 3, 6)
        << QStringList{};
    QTest::newRow("series begun after the period")
        << Rule(2, 0, 0, 1, QDate(2005, 3, 7), kNoEnd) << QDate(2005, 2, 28) << QDate(2005, 3, 6) << QStringList{};
    // End rule 0 ignores the last-day field, end rule 3 ends the series on day 0.
    QTest::newRow("no end date ignores the last day")
        << Rule(2, 0, 0, 1, QDate(2005, 2, 1), QDate(2005, 2, 2)) << QDate(2005, 3, 1) << QDate(2005, 3, 2)
        << QStringList{"2005-03-01", "2005-03-02"};
    QTest::newRow("end rule 3 ends on day 0")
        << Rule(2, 3, 0, 1, QDate(1997, 3, 1), kNoEnd) << QDate(1997, 3, 19) << QDate(1997, 3, 22)
        << QStringList{"1997-03-19", "1997-03-20"};
    // A head byte of 128 or more is the complement: 246 is kind 1 with end rule 1.
    std::string complemented = Rule(1, 1, 20, 1, QDate(2005, 2, 9), QDate(2005, 2, 16));
    complemented[0] = static_cast<char>(246);
    QTest::newRow("complemented head byte")
        << complemented << QDate(2005, 2, 7) << QDate(2005, 2, 20) << QStringList{"2005-02-09", "2005-02-14", "2005-02-16"};
    // An interval of 0 never divides: the series is its first day.
    QTest::newRow("daily interval 0") << Rule(2, 0, 0, 0, QDate(2005, 2, 9), kNoEnd) << QDate(2005, 2, 1)
                                      << QDate(2005, 3, 13) << QStringList{"2005-02-09"};
    QTest::newRow("weekly interval 0") << Rule(1, 0, 20, 0, QDate(2005, 2, 9), kNoEnd) << QDate(2005, 2, 1)
                                       << QDate(2005, 3, 13) << QStringList{"2005-02-09"};
    QTest::newRow("monthly interval 0, start outside") << Rule(4, 0, 9, 0, QDate(2005, 2, 9), kNoEnd)
                                                       << QDate(2005, 3, 1) << QDate(2005, 3, 31) << QStringList{};
    QTest::newRow("n-th weekday interval 0") << Rule(5, 0, 20, 0, QDate(2005, 2, 9), kNoEnd) << QDate(2005, 2, 1)
                                             << QDate(2005, 3, 13) << QStringList{"2005-02-09"};
  }
  void workedExamples() {
    QFETCH(std::string, rule);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QStringList, days);
    for (const QLocale& locale : {MondayFirst(), SundayFirst()}) {
      QLocale::setDefault(locale);
      QCOMPARE(Expand(rule, first, last, 9 * 60 + 30), At(days, "09:30"));
    }
  }

  // Weeks follow the system's first day of the week: every 2 weeks on Sunday and Monday,
  // from Sunday 2005-02-13, is one occurrence week Sunday+Monday for a week from Sunday,
  // and Sunday of one week with the Monday of the next for a week from Monday.
  void weeksFollowTheSystemWeek() {
    const std::string rule = Rule(1, 0, 2 + 4, 2, QDate(2005, 2, 13), kNoEnd);
    QLocale::setDefault(SundayFirst());
    QCOMPARE(Expand(rule, QDate(2005, 2, 13), QDate(2005, 3, 6), 0),
             At({"2005-02-13", "2005-02-14", "2005-02-27", "2005-02-28"}, "00:00"));
    QLocale::setDefault(MondayFirst());
    QCOMPARE(Expand(rule, QDate(2005, 2, 13), QDate(2005, 3, 6), 0),
             At({"2005-02-13", "2005-02-21", "2005-02-27"}, "00:00"));
  }

  void timesBeforeTheBaseDay() {
    // 1996-12-31 09:00 is a negative MinuteStamp; the occurrences keep 09:00.
    const std::string daily = Rule(2, 0, 0, 1, QDate(1996, 12, 30), kNoEnd);
    QCOMPARE(Expand(daily, QDate(1996, 12, 31), QDate(1997, 1, 1), 540), At({"1996-12-31", "1997-01-01"}, "09:00"));
  }

  void damagedRules_data() {
    QTest::addColumn<std::string>("rule");
    const std::string good = Rule(2, 0, 0, 1, QDate(2005, 2, 1), kNoEnd);
    QTest::newRow("empty") << std::string();
    QTest::newRow("6 characters") << good.substr(0, 6);
    QTest::newRow("8 characters") << good + std::string(1, '\x05');
    QTest::newRow("head byte 0") << std::string(1, '\0') + good.substr(1);
    QTest::newRow("head byte 255, the complement of 0") << std::string(1, '\xff') + good.substr(1);
    QTest::newRow("kind 0 with an end rule") << std::string(1, '\x08') + good.substr(1);
    QTest::newRow("refused by the cipher") << std::string(1, '\0');
  }
  void damagedRules() {
    QFETCH(std::string, rule);
    QCOMPARE(Expand(rule, QDate(2005, 2, 1), QDate(2005, 3, 13), 0), QStringList{});
  }

  // The byte layout: head bytes, then little-endian two's-complement day numbers.
  void ruleText() {
    const std::string r = CALENDAR::MakeRedoString(5, 2, 19, 2, DayNo(QDate(2005, 1, 11)), DayNo(QDate(1996, 12, 31)),
                                                   {static_cast<int16_t>(-2), static_cast<int16_t>(300)});
    // 2005-01-11 is day 2854 (0x0B26); 1996-12-31 is day -79 (0xFFB1).
    QCOMPARE(Hex(r), Hex(std::string("\x15\x13\x02\x26\x0b\xb1\xff\xfe\xff\x2c\x01", 11)));
  }
};

QVE_TEST_MAIN(CalendarRedoTest)
#include "CALENDAR_Redo_test.moc"
