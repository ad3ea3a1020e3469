// The appointments of a period read from a store file: a month grid's single
// appointments and series occurrences in start order with the series' key repeated, the
// rules whose last byte is a blank, the inclusive bounds of the series query, starts
// before the base day, the stable sort, and a property: for random rules and periods the
// period query returns exactly the occurrences that expanding each whole series puts into
// the period.
#include <QRandomGenerator>
#include <QtTest>
#include <map>

#include "calendar/CALENDAR_Appointment.h"
#include "calendar/CALENDAR_Period.h"
#include "calendar/CALENDAR_Redo.h"
#include "platform/dao.h"
#include "platform/variant.h"
#include "store/CALENDAR.h"
#include "store/CONVERSION.h"
#include "store/CRY.h"
#include "store/Record_Put.h"
#include "store/db.h"
#include "support/appointments.h"
#include "support/store_file.h"
#include "support/test_main.h"

namespace {

using qve::Variant;

QLocale MondayFirst() { return QLocale(QLocale::English, QLocale::UnitedKingdom); }
QLocale SundayFirst() { return QLocale(QLocale::English, QLocale::UnitedStates); }
const QDate kNoEnd(2050, 1, 1);

std::string Rule(uint8_t kind, uint8_t end, uint8_t b1, uint8_t b2, const QDate& first, const QDate& last) {
  return CALENDAR::MakeRedoString(kind, end, b1, b2, DayNumberOf(first), DayNumberOf(last));
}

int32_t SaveSingle(const QDate& day, int hour, int minute = 0) {
  return SaveNewAppointment(SingleInput(StampOf(day, hour, minute), StampOf(day, hour, minute) + 60));
}
int32_t SaveSeries(const std::string& rule, const QDate& first, const QDate& last, int16_t endRule, int hour,
                   int minute = 0, int16_t mode = 2) {
  return SaveNewAppointment(
      SeriesInput(StampOf(first, hour, minute), StampOf(first, hour, minute) + 30, rule, first, last, endRule, mode));
}

struct Found {
  std::vector<int32_t> pk, start;
};
Found Read(const QDate& first, const QDate& last) {
  Found f;
  CALENDAR::GetAppointmentsInPeriod(qve::DateToSerial(first), qve::DateToSerial(last), f.pk, f.start);
  return f;
}

// "pk@yyyy-MM-dd hh:mm" of elements 1 .. N, named by the test's own labels.
QStringList Listed(const Found& f, const std::map<int32_t, QString>& names) {
  QStringList out;
  for (size_t i = 1; i < f.start.size(); ++i) {
    const auto n = names.find(f.pk[i]);
    out << (n == names.end() ? QString::number(f.pk[i]) : n->second) + "@" + QString::fromStdString(StampText(f.start[i]));
  }
  return out;
}

// A series row written directly, with the plain codes given.
int32_t PlantSeries(const std::string& rule, int32_t start, int32_t r4, int32_t r2) {
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenDynaset);
  rs.AddNew();
  const int32_t pk = LongOf(rs.Fields("fPK").Value());
  rs.Fields("fSec") = Variant(uint8_t{12});
  rs.Fields("fSub") = Variant(uint8_t{200});
  rs.Fields("AE") = Variant(int16_t{1});
  rs.Fields("fT1") = Variant(CRY::CryptField(1, Variant(Record_Put::EncodeField(Variant(start), ftLong))));
  rs.Fields("fT3") = Variant(CRY::CryptField(1, Variant(rule)));
  rs.Fields("fR4") = Variant(r4);
  rs.Fields("fR2") = Variant(r2);
  rs.Fields("fR3") = Variant(CALENDAR::DateToSlotCode(CONVERSION::MinutesToDate(start), 1).value);
  rs.Update();
  rs.Close();
  return pk;
}

}  // namespace

class CalendarPeriodTest : public QObject {
  Q_OBJECT
  std::unique_ptr<StoreFile> file_;

 private slots:
  void init() {
    file_ = std::make_unique<StoreFile>();
    QVERIFY(file_->created());
    LoadRandomKeyPool();
    file_->openAsMain();
  }
  void cleanup() {
    file_.reset();
    QLocale::setDefault(SundayFirst());
  }

  void monthGrid_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("Monday first") << MondayFirst();
    QTest::newRow("Sunday first") << SundayFirst();
  }
  void monthGrid() {
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    std::map<int32_t, QString> names;
    names[SaveSingle(QDate(2009, 2, 10), 9)] = "A";
    names[SaveSingle(QDate(2009, 2, 10), 8)] = "B";
    names[SaveSingle(QDate(2009, 3, 14), 23)] = "C";
    names[SaveSingle(QDate(2009, 3, 15), 10)] = "outside after";
    names[SaveSingle(QDate(2009, 1, 31), 10)] = "outside before";
    // Mondays 02-16 to 03-02 (an end after three occurrences).
    names[SaveSeries(Rule(1, 1, 4, 1, QDate(2009, 2, 16), QDate(2009, 3, 2)), QDate(2009, 2, 16), QDate(2009, 3, 2), 1,
                     10)] = "W";
    // Day 31 monthly: February's runs into March 3; March 31 lies after the grid.
    names[SaveSeries(Rule(4, 0, 31, 1, QDate(2009, 1, 31), kNoEnd), QDate(2009, 1, 31), kNoEnd, 0, 8, 0, 3)] = "M";
    names[SaveSeries(Rule(2, 2, 0, 1, QDate(2008, 1, 1), QDate(2008, 12, 31)), QDate(2008, 1, 1), QDate(2008, 12, 31),
                     2, 7)] = "ended";
    names[SaveSingle(QDate(2009, 3, 3), 8)] = "F";
    const Found f = Read(QDate(2009, 2, 1), QDate(2009, 3, 14));
    QCOMPARE(f.pk.size(), f.start.size());
    QCOMPARE(Listed(f, names), (QStringList{"B@2009-02-10 08:00", "A@2009-02-10 09:00", "W@2009-02-16 10:00",
                                            "W@2009-02-23 10:00", "W@2009-03-02 10:00", "M@2009-03-03 08:00",
                                            "F@2009-03-03 08:00", "C@2009-03-14 23:00"}));
    // The day view of 03-03 shows the day-31 series as the grid does.
    QCOMPARE(Listed(Read(QDate(2009, 3, 3), QDate(2009, 3, 3)), names),
             (QStringList{"M@2009-03-03 08:00", "F@2009-03-03 08:00"}));
    // An empty period leaves only element 0.
    const Found none = Read(QDate(2010, 1, 1), QDate(2010, 1, 7));
    QCOMPARE(none.start.size(), size_t{1});
    QCOMPARE(none.pk.size(), size_t{1});
  }

  // A last day whose upper byte is 32 (2019-08-24 to 2020-05-05) makes a rule that ends in
  // a blank; it is read whole.
  void ruleEndingInABlank() {
    const QDate first(2019, 11, 25), last(2019, 12, 1);
    QCOMPARE(DayNumberOf(last) >> 8, 32);
    const std::string rule = Rule(2, 2, 0, 1, first, last);
    QCOMPARE(rule.back(), ' ');
    const int32_t pk = SaveSeries(rule, first, last, 2, 9);
    const Variant t3 = file_->value("fPK=" + std::to_string(pk), "fT3");
    QVERIFY(CRY::CryptField(2, t3).size() < rule.size());  // what a trimming read would see
    QCOMPARE(CALENDAR::RuleOfRow(t3), rule);
    const Found f = Read(QDate(2019, 11, 24), QDate(2019, 11, 30));
    QCOMPARE(f.start.size(), size_t{7});
    QCOMPARE(StampText(f.start[1]), std::string("2019-11-25 09:00"));
    QCOMPARE(StampText(f.start[6]), std::string("2019-11-30 09:00"));
  }

  // A series whose codes sit on the very bounds of the query's slots is found.
  void seriesOnTheSlotBounds() {
    const QDate first(2009, 2, 1), last(2009, 3, 14);
    const std::string rule = Rule(2, 0, 0, 1, QDate(2009, 1, 1), kNoEnd);
    const int32_t onBoth = PlantSeries(rule, StampOf(QDate(2009, 1, 1), 12), CALENDAR::DateToSlotCode(qve::DateToSerial(last), 2).upper,
                                       CALENDAR::DateToSlotCode(qve::DateToSerial(first), 3).lower);
    const int32_t past = PlantSeries(rule, StampOf(QDate(2009, 1, 1), 12),
                                     CALENDAR::DateToSlotCode(qve::DateToSerial(last) + 1, 2).lower,
                                     CALENDAR::DateToSlotCode(qve::DateToSerial(first), 3).lower);
    const Found f = Read(first, last);
    QCOMPARE(f.start.size(), size_t{43});
    QCOMPARE(std::count(f.pk.begin(), f.pk.end(), onBoth), 42);
    QCOMPARE(std::count(f.pk.begin(), f.pk.end(), past), 0);
  }

  void startsBeforeTheBaseDay() {
    const QDate first(1996, 12, 31);
    SaveSeries(Rule(2, 0, 0, 1, first, kNoEnd), first, kNoEnd, 0, 9, 0, 1);
    SaveSingle(QDate(1996, 12, 31), 23, 30);
    const Found f = Read(QDate(1996, 12, 30), QDate(1997, 1, 1));
    QStringList times;
    for (size_t i = 1; i < f.start.size(); ++i) times << QString::fromStdString(StampText(f.start[i]));
    QCOMPARE(times, (QStringList{"1996-12-31 09:00", "1996-12-31 23:30", "1997-01-01 09:00"}));
  }

  void rowWithoutAStartIsLeftOut() {
    SaveSingle(QDate(2009, 2, 10), 9);
    const int32_t bad = SaveSingle(QDate(2009, 2, 11), 9);
    file_->editRows("fPK=" + std::to_string(bad), [](qve::dao::Recordset& rs) { rs.Fields("fT1") = Variant(std::string("garbage!")); });
    const Found f = Read(QDate(2009, 2, 1), QDate(2009, 3, 14));
    QCOMPARE(f.start.size(), size_t{2});
    QVERIFY(f.pk[1] != bad);
  }

  void sortKeepsTheOrderOfEqualStarts() {
    std::vector<int32_t> pk{0, 1, 2, 3, 4, 5, 6};
    std::vector<int32_t> start{-9, 50, 10, 50, -5, 10, 50};
    CALENDAR::SortAppoArrays(pk, start);
    QCOMPARE(start, (std::vector<int32_t>{-9, -5, 10, 10, 50, 50, 50}));
    QCOMPARE(pk, (std::vector<int32_t>{0, 4, 2, 5, 1, 3, 6}));
  }

  // For random rules and periods, the period query gives each series exactly the
  // occurrences that expanding the whole series puts into the period, and each single
  // appointment of the period once.
  void periodQueryMatchesWholeSeries() {
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator rng(seed);
    const QString seedText = "seed " + QString::number(seed);
    auto pick = [&](int low, int high) { return static_cast<int>(rng.bounded(low, high + 1)); };

    struct SeriesRow { std::string rule; int timeOfDay; QDate first; };
    std::map<int32_t, SeriesRow> series;
    std::map<int32_t, int32_t> singles;  // pk -> start
    for (int i = 0; i < 40; ++i) {
      const uint8_t kind = static_cast<uint8_t>(pick(1, 7));
      QDate first = QDate(2000, 1, 1).addDays(pick(0, 3650));
      if (kind == 4 && pick(0, 1) == 1) first = QDate(first.year(), first.month(), 1).addMonths(1).addDays(-pick(1, 4));
      const uint8_t endRule = static_cast<uint8_t>(pick(0, 2));
      const QDate last = endRule == 0 ? kNoEnd : first.addDays(pick(0, 1500));
      uint8_t b1 = 0, b2 = 0;
      switch (kind) {
        case 1: b1 = static_cast<uint8_t>(pick(1, 127) << 1); b2 = static_cast<uint8_t>(pick(1, 4)); break;
        case 2: b2 = static_cast<uint8_t>(pick(1, 10)); break;
        case 3: b1 = 124; break;
        case 4: b1 = static_cast<uint8_t>(first.day()); b2 = static_cast<uint8_t>(pick(1, 4)); break;
        case 5: b1 = static_cast<uint8_t>(8 * pick(1, 5) + pick(1, 7)); b2 = static_cast<uint8_t>(pick(1, 4)); break;
        case 6: b1 = static_cast<uint8_t>(pick(1, 31)); b2 = static_cast<uint8_t>(pick(1, 12)); break;
        default: b1 = static_cast<uint8_t>(8 * pick(1, 5) + pick(1, 7)); b2 = static_cast<uint8_t>(pick(1, 12)); break;
      }
      if ((kind == 1 || kind == 2 || kind == 4 || kind == 5) && pick(0, 9) == 0) b2 = 0;
      const std::string rule = Rule(kind, endRule, b1, b2, first, last);
      const int tod = pick(0, 1439);
      const int32_t pk = SaveSeries(rule, first, last, endRule, tod / 60, tod % 60, kind >= 6 ? 4 : 2);
      series[pk] = {rule, tod, first};
    }
    for (int i = 0; i < 30; ++i) {
      const int32_t start = StampOf(QDate(2000, 1, 1).addDays(pick(0, 4500)), pick(0, 23), pick(0, 59));
      singles[SaveNewAppointment(SingleInput(start, start + 30))] = start;
    }

    for (const QLocale& locale : {MondayFirst(), SundayFirst()}) {
      QLocale::setDefault(locale);
      std::map<int32_t, std::vector<int32_t>> whole;
      for (const auto& [pk, s] : series) {
        std::vector<int32_t> all;
        CALENDAR::ExpandRedo(StampOf(s.first), StampOf(QDate(2069, 4, 14)), s.timeOfDay, s.rule, all);
        whole[pk] = all;
      }
      for (int p = 0; p < 240; ++p) {
        QDate first = QDate(1999, 6, 1).addDays(pick(0, 5000));
        // Every third period begins in a month's first days, where occurrences of a day 29
        // to 31 of a shorter month land.
        if (p % 3 == 0) first = QDate(first.year(), first.month(), pick(1, 3));
        const QDate last = first.addDays(pick(0, 41));
        const Found f = Read(first, last);
        QVERIFY2(f.pk.size() == f.start.size(), qPrintable(seedText));
        std::map<int32_t, std::vector<int32_t>> got;
        for (size_t i = 1; i < f.start.size(); ++i) {
          if (i > 1) QVERIFY2(f.start[i - 1] <= f.start[i], qPrintable(seedText));
          got[f.pk[i]].push_back(f.start[i]);
        }
        const int32_t lo = StampOf(first), hi = StampOf(last) + 1439;
        std::map<int32_t, std::vector<int32_t>> expected;
        for (const auto& [pk, all] : whole)
          for (const int32_t m : all)
            if (m >= lo && m <= hi) expected[pk].push_back(m);
        for (const auto& [pk, start] : singles)
          if (start >= lo && start <= hi) expected[pk].push_back(start);
        const QString where = seedText + ", " + locale.name() + ", period " + first.toString(Qt::ISODate) + " to " +
                              last.toString(Qt::ISODate);
        QVERIFY2(got == expected, qPrintable(where));
      }
    }
  }
};

QVE_TEST_MAIN(CalendarPeriodTest)
#include "CALENDAR_Period_test.moc"
