// The Outlook calendar import against an Outlook held in memory: the day split (before
// the base day too), the fields and plain columns of single rows, the reminder on the
// first piece only, the series row of each recurrence type with its rule, whose
// occurrences the calendar's own expansion finds, the end rules and their plain codes,
// unreadable items, set-up failures, and message 128 alone where there is no Outlook.
#include <QFile>
#include <QtTest>
#include <algorithm>

#include "calendar/CALENDAR_Appointment.h"
#include "calendar/CALENDAR_Period.h"
#include "calendar/CALENDAR_Redo.h"
#include "importers/ImportOutlook.h"
#include "store/CALENDAR.h"
#include "store/CRY.h"
#include "store/Record_Get.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "support/appointments.h"
#include "support/fake_outlook.h"
#include "support/fake_shell.h"
#include "support/msgbox_script.h"
#include "support/store_file.h"
#include "support/stored_rows.h"
#include "support/test_main.h"

using qve::Variant;
using ImportOutlook::Piece;

namespace {

double At(const QDate& d, int h = 0, int m = 0) { return qve::DateToSerial(d) + (h * 60 + m) / 1440.0; }
Variant DateAt(const QDate& d, int h = 0, int m = 0) { return Variant::Date(At(d, h, m)); }
Variant TimeOf(int h, int m) { return Variant::Date((h * 60 + m) / 1440.0); }

FakeOutlookItem& AddItem(FakeOutlook& o, const QDate& day, int h1, int m1, const QDate& endDay, int h2, int m2,
                         const std::string& subject = "Item") {
  return o.calendar->addItem()
      .set("Start", DateAt(day, h1, m1))
      .set("End", DateAt(endDay, h2, m2))
      .set("Subject", subject)
      .set("ReminderMinutesBeforeStart", Variant(int32_t{15}))
      .set("RecurrenceState", Variant(int32_t{0}));
}

std::vector<Variant> FieldsOf(const StoredRow& row) {
  std::vector<Variant> fields;
  Record_Get::DecodeRecord(fields, row.fEtx, true);
  fields.resize(11);
  return fields;
}
int32_t Long(const Variant& v) { return static_cast<int32_t>(v.toDouble()); }

// The rows by start.
std::vector<StoredRow> Rows() {
  std::vector<StoredRow> rows = RowsOfSection(12);
  std::stable_sort(rows.begin(), rows.end(), [](const StoredRow& a, const StoredRow& b) {
    return Long(FieldsOf(a)[2]) < Long(FieldsOf(b)[2]);
  });
  return rows;
}

// "yyyy-MM-dd hh:mm" of every appointment the calendar finds from first to last.
QStringList Occurrences(const QDate& first, const QDate& last) {
  std::vector<int32_t> pk, start;
  CALENDAR::GetAppointmentsInPeriod(qve::DateToSerial(first), qve::DateToSerial(last), pk, start);
  QStringList out;
  for (size_t i = 1; i < start.size(); ++i) out << QString::fromStdString(StampText(start[i]));
  return out;
}

}  // namespace

class OutlookCalendar_test : public QObject {
  Q_OBJECT

  StoreFile* file_ = nullptr;
  FakeShell* shell_ = nullptr;

  // Runs the import expecting no message, or the one given.
  bool Import(const std::string& message = "") {
    MsgBoxScript script;
    if (!message.empty()) script.expect(message);
    const bool result = ImportOutlook::ImportOutlookCalendar(CALENDAR::InitAppoFields());
    [&] { QVE_VERIFY_SCRIPT(script); }();
    return result;
  }
  int32_t ImportId(const StoredRow& row) const { return LongOf(file_->value("fPK=" + std::to_string(row.fPK), "fR5")); }

 private slots:
  void init() {
    file_ = new StoreFile;
    QVERIFY(file_->created());
    file_->openAsMain();
    LoadRandomKeyPool();
    db::CurrentUser.Number = 2;
    shell_ = new FakeShell;
  }
  void cleanup() {
    delete shell_;
    delete file_;
    db::CurrentUser.Number = 0;
    CRY::WipeBytes(CRY::KeyPoolBytes);
  }

  // One piece per calendar day touched; an end at midnight adds no piece; the split is
  // right for stamps before 1997-03-20 (negative ones) as well.
  void splitIntoDays_data() {
    QTest::addColumn<int>("S");
    QTest::addColumn<int>("E");
    QTest::addColumn<QString>("pieces");
    const auto d = [](int y, int m, int day, int h = 0, int min = 0) { return StampOf(QDate(y, m, day), h, min); };
    QTest::newRow("within a day") << d(2027, 1, 4, 9) << d(2027, 1, 4, 10) << "2027-01-04 09:00-2027-01-04 10:00";
    QTest::newRow("22:00 to 02:00") << d(2027, 1, 4, 22) << d(2027, 1, 5, 2)
                                    << "2027-01-04 22:00-2027-01-05 00:00|2027-01-05 00:00-2027-01-05 02:00";
    QTest::newRow("three whole days") << d(2027, 1, 4) << d(2027, 1, 7)
                                      << "2027-01-04 00:00-2027-01-05 00:00|2027-01-05 00:00-2027-01-06 00:00|"
                                         "2027-01-06 00:00-2027-01-07 00:00";
    QTest::newRow("ends at midnight") << d(2027, 1, 4, 20) << d(2027, 1, 5) << "2027-01-04 20:00-2027-01-05 00:00";
    QTest::newRow("before the base day") << d(1996, 5, 1, 22) << d(1996, 5, 3, 1, 30)
                                         << "1996-05-01 22:00-1996-05-02 00:00|1996-05-02 00:00-1996-05-03 00:00|"
                                            "1996-05-03 00:00-1996-05-03 01:30";
    QTest::newRow("across the base day") << d(1997, 3, 19, 23) << d(1997, 3, 20, 1)
                                         << "1997-03-19 23:00-1997-03-20 00:00|1997-03-20 00:00-1997-03-20 01:00";
    QTest::newRow("no length") << d(2027, 1, 4, 9) << d(2027, 1, 4, 9) << "2027-01-04 09:00-2027-01-04 09:00";
    QTest::newRow("end before start") << d(2027, 1, 4, 9) << d(2027, 1, 4, 8) << "2027-01-04 09:00-2027-01-04 08:00";
  }
  void splitIntoDays() {
    QFETCH(int, S);
    QFETCH(int, E);
    QFETCH(QString, pieces);
    QStringList got;
    for (const Piece& p : ImportOutlook::SplitIntoDays(S, E))
      got << QString::fromStdString(StampText(p.start) + "-" + StampText(p.end));
    QCOMPARE(got.join("|"), pieces);
  }

  // A single item: its fields, and the plain columns that file it under its day. Its
  // texts reach the row as values, whatever they hold.
  void singleItem() {
    const std::string kQuoted = "Dentist O'Neil\"; DELETE FROM tt; --";
    FakeOutlook outlook;
    AddItem(outlook, QDate(2027, 1, 4), 9, 30, QDate(2027, 1, 4), 10, 45, kQuoted)
        .set("Sensitivity", Variant(int32_t{1}))
        .set("AllDayEvent", Variant(false))
        .set("Location", "Main St")
        .set("Body", "Bring the card");
    QVERIFY(Import());
    const auto rows = Rows();
    QCOMPARE(rows.size(), size_t{1});
    const StoredRow& row = rows[0];
    const auto f = FieldsOf(row);
    const int32_t start = StampOf(QDate(2027, 1, 4), 9, 30);
    QCOMPARE(Long(f[0]), 2);
    QCOMPARE(f[1].toText(), std::string("True"));
    QCOMPARE(Long(f[2]), start);
    QCOMPARE(Long(f[3]), StampOf(QDate(2027, 1, 4), 10, 45));
    QCOMPARE(Long(f[4]), 0);
    QCOMPARE(Long(f[5]), 1);
    QCOMPARE(Long(f[6]), start - 15);
    QVERIFY(f[7].isBlank());
    QCOMPARE(f[8].toText(), kQuoted);
    QCOMPARE(f[9].toText(), std::string("Main St"));
    QCOMPARE(f[10].toText(), std::string("Bring the card"));

    QVERIFY(row.fSub < 148);
    QCOMPARE(LongOf(row.AE), 1);
    QCOMPARE(ImportId(row), 1);
    int32_t stored = 0;
    QVERIFY(CALENDAR::StartOfRow(row.fT1, stored));
    QCOMPARE(stored, start);
    QCOMPARE(Deciphered(TextOf(row.fT2)), std::string("\x02\x5f", 2));  // 570 minutes \ 6 = 95
    QCOMPARE(Deciphered(TextOf(row.fT3)).size(), size_t{10});
    QCOMPARE(CALENDAR::SlotCodeToDate(row.fR3, 1), qve::DateToSerial(QDate(2027, 1, 4)));
    QCOMPARE(Occurrences(QDate(2027, 1, 3), QDate(2027, 1, 5)), QStringList{"2027-01-04 09:30"});
    QCOMPARE(shell_->statusComments.back(), std::string("Importing Record 1/1"));
    QCOMPARE(outlook.live(), 0);
  }

  // An item from 22:00 to 02:00 gives a row on each day, both of the item; only the
  // first carries the reminder. An all-day item over three days gives three whole days.
  void multiDayItems() {
    FakeOutlook outlook;
    AddItem(outlook, QDate(2027, 1, 4), 22, 0, QDate(2027, 1, 5), 2, 0, "Night");
    AddItem(outlook, QDate(2027, 2, 1), 0, 0, QDate(2027, 2, 4), 0, 0, "Fair").set("AllDayEvent", Variant(true));
    QVERIFY(Import());
    const auto rows = Rows();
    QCOMPARE(rows.size(), size_t{5});
    const auto a = FieldsOf(rows[0]);
    const auto b = FieldsOf(rows[1]);
    QCOMPARE(Long(a[2]), StampOf(QDate(2027, 1, 4), 22));
    QCOMPARE(Long(a[3]), StampOf(QDate(2027, 1, 5)));
    QCOMPARE(Long(a[5]), 1);
    QCOMPARE(Long(a[6]), StampOf(QDate(2027, 1, 4), 21, 45));
    QCOMPARE(Long(b[2]), StampOf(QDate(2027, 1, 5)));
    QCOMPARE(Long(b[3]), StampOf(QDate(2027, 1, 5), 2));
    QCOMPARE(Long(b[5]), 0);
    QCOMPARE(Long(b[6]), Long(b[2]));
    QCOMPARE(b[8].toText(), std::string("Night"));
    QCOMPARE(ImportId(rows[0]), 1);
    QCOMPARE(ImportId(rows[1]), 1);
    QCOMPARE(CALENDAR::SlotCodeToDate(rows[1].fR3, 1), qve::DateToSerial(QDate(2027, 1, 5)));
    QCOMPARE(Occurrences(QDate(2027, 1, 4), QDate(2027, 1, 4)), QStringList{"2027-01-04 22:00"});
    QCOMPARE(Occurrences(QDate(2027, 1, 5), QDate(2027, 1, 6)), QStringList{"2027-01-05 00:00"});
    for (int k = 0; k < 3; ++k) {
      const auto f = FieldsOf(rows[static_cast<size_t>(2 + k)]);
      QCOMPARE(Long(f[2]), StampOf(QDate(2027, 2, 1 + k)));
      QCOMPARE(Long(f[3]), StampOf(QDate(2027, 2, 2 + k)));
      QCOMPARE(Long(f[4]), 1);
      QCOMPARE(ImportId(rows[static_cast<size_t>(2 + k)]), 2);
    }
    QCOMPARE(Occurrences(QDate(2027, 2, 1), QDate(2027, 2, 6)),
             (QStringList{"2027-02-01 00:00", "2027-02-02 00:00", "2027-02-03 00:00"}));
    QCOMPARE(shell_->statusComments.back(), std::string("Importing Record 2/2"));
  }

  // A reminder of 0 minutes: no alarm, the alarm time the start.
  void reminderOfZero() {
    FakeOutlook outlook;
    AddItem(outlook, QDate(2027, 1, 4), 9, 0, QDate(2027, 1, 4), 10, 0).set("ReminderMinutesBeforeStart", Variant(int32_t{0}));
    QVERIFY(Import());
    const auto f = FieldsOf(Rows().at(0));
    QCOMPARE(Long(f[5]), 0);
    QCOMPARE(Long(f[6]), Long(f[2]));
  }

  // Each recurrence type gives one series row whose rule holds the Part's bytes and
  // whose occurrences the calendar's own expansion finds.
  void recurringPatterns_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("dayOfMonth");
    QTest::addColumn<int>("monthOfYear");
    QTest::addColumn<int>("instance");
    QTest::addColumn<int>("occurrences");
    QTest::addColumn<bool>("noEnd");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QByteArray>("head");  // the three head bytes
    QTest::addColumn<QDate>("periodEnd");
    QTest::addColumn<QStringList>("expected");
    const QDate y27(2027, 1, 1);
    QTest::newRow("daily every 2 days") << 0 << 2 << 0 << 0 << 0 << 0 << 5 << false << QDate(2027, 1, 4)
                                        << QDate(2027, 1, 12) << QByteArray("\x0a\x00\x02", 3) << QDate(2027, 1, 31)
                                        << QStringList{"2027-01-04 09:00", "2027-01-06 09:00", "2027-01-08 09:00",
                                                       "2027-01-10 09:00", "2027-01-12 09:00"};
    QTest::newRow("weekly Monday and Wednesday") << 1 << 1 << 10 << 0 << 0 << 0 << 6 << false << QDate(2027, 1, 4)
                                                 << QDate(2027, 1, 20) << QByteArray("\x09\x14\x01", 3)
                                                 << QDate(2027, 1, 31)
                                                 << QStringList{"2027-01-04 09:00", "2027-01-06 09:00",
                                                                "2027-01-11 09:00", "2027-01-13 09:00",
                                                                "2027-01-18 09:00", "2027-01-20 09:00"};
    QTest::newRow("monthly on the 15th") << 2 << 1 << 0 << 15 << 0 << 0 << 4 << false << QDate(2027, 1, 15)
                                         << QDate(2027, 4, 15) << QByteArray("\x0c\x0f\x01", 3) << QDate(2027, 6, 30)
                                         << QStringList{"2027-01-15 09:00", "2027-02-15 09:00", "2027-03-15 09:00",
                                                        "2027-04-15 09:00"};
    QTest::newRow("monthly on the last Friday") << 3 << 1 << 32 << 0 << 0 << 5 << 3 << false << QDate(2027, 1, 29)
                                                << QDate(2027, 3, 26) << QByteArray("\x0d\x2e\x01", 3)
                                                << QDate(2027, 6, 30)
                                                << QStringList{"2027-01-29 09:00", "2027-02-26 09:00",
                                                               "2027-03-26 09:00"};
    QTest::newRow("yearly on March 14, no end") << 5 << 1 << 0 << 14 << 3 << 0 << 0 << true << QDate(2027, 3, 14)
                                                << QDate(4501, 1, 1) << QByteArray("\x06\x0e\x03", 3)
                                                << QDate(2029, 12, 31)
                                                << QStringList{"2027-03-14 09:00", "2028-03-14 09:00",
                                                               "2029-03-14 09:00"};
    QTest::newRow("yearly on the second Sunday of May") << 6 << 1 << 1 << 0 << 5 << 2 << 25 << false
                                                        << QDate(2027, 5, 9) << QDate(2029, 5, 13)
                                                        << QByteArray("\x17\x11\x05", 3) << QDate(2029, 12, 31)
                                                        << QStringList{"2027-05-09 09:00", "2028-05-14 09:00",
                                                                       "2029-05-13 09:00"};
    Q_UNUSED(y27);
  }
  void recurringPatterns() {
    QFETCH(int, type);
    QFETCH(int, interval);
    QFETCH(int, mask);
    QFETCH(int, dayOfMonth);
    QFETCH(int, monthOfYear);
    QFETCH(int, instance);
    QFETCH(int, occurrences);
    QFETCH(bool, noEnd);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QByteArray, head);
    QFETCH(QDate, periodEnd);
    QFETCH(QStringList, expected);
    FakeOutlook outlook;
    FakeOutlookItem& item = AddItem(outlook, first, 9, 0, first, 10, 30, "Series");
    item.set("RecurrenceState", Variant(int32_t{1}));
    item.pattern = std::make_shared<FakeOutlookPattern>();
    auto& p = item.pattern->properties;
    p["RecurrenceType"] = Variant(int32_t(type));
    p["Interval"] = Variant(int32_t(interval));
    p["DayOfWeekMask"] = Variant(int32_t(mask));
    p["DayOfMonth"] = Variant(int32_t(dayOfMonth));
    p["MonthOfYear"] = Variant(int32_t(monthOfYear));
    p["Instance"] = Variant(int32_t(instance));
    p["Occurrences"] = Variant(int32_t(occurrences));
    p["NoEndDate"] = Variant(noEnd);
    p["PatternStartDate"] = DateAt(first);
    p["PatternEndDate"] = DateAt(last);
    p["StartTime"] = TimeOf(9, 0);
    p["EndTime"] = TimeOf(10, 30);
    QVERIFY(Import());

    const auto rows = Rows();
    QCOMPARE(rows.size(), size_t{1});
    const auto f = FieldsOf(rows[0]);
    const QDate lastDay = last >= QDate(2050, 1, 1) ? QDate(2050, 1, 1) : last;
    const std::string rule = f[7].toText();
    QCOMPARE(QByteArray::fromStdString(rule.substr(0, 3)), head);
    QCOMPARE(rule, CALENDAR::MakeRedoString(static_cast<uint8_t>(head[0] & 7), static_cast<uint8_t>(head[0] >> 3),
                                            static_cast<uint8_t>(head[1]), static_cast<uint8_t>(head[2]),
                                            DayNumberOf(first), DayNumberOf(lastDay)));
    QCOMPARE(CALENDAR::RuleOfRow(rows[0].fT3), rule);
    QCOMPARE(Long(f[2]), StampOf(first, 9));
    QCOMPARE(Long(f[3]), StampOf(first, 10, 30));
    QCOMPARE(Long(f[6]), StampOf(first, 8, 45));
    QCOMPARE(Long(f[5]), 1);
    QCOMPARE(CALENDAR::SlotCodeToDate(rows[0].fR4, 2), qve::DateToSerial(first));
    const bool yearly = type == 5 || type == 6;
    if (yearly) {
      QVERIFY(rows[0].fSub >= 148 + (monthOfYear - 1) * 4 && rows[0].fSub <= 151 + (monthOfYear - 1) * 4);
    } else {
      QVERIFY(rows[0].fSub >= 196 && rows[0].fSub <= 255);
    }
    if (noEnd) {
      // A random day within the ten years before 2069-04-15.
      const double d = CALENDAR::SlotCodeToDate(rows[0].fR2, 3);
      QVERIFY(d >= qve::DateToSerial(QDate(2059, 4, 17)) && d <= qve::DateToSerial(QDate(2069, 4, 15)));
    } else {
      QCOMPARE(CALENDAR::SlotCodeToDate(rows[0].fR2, 3), qve::DateToSerial(lastDay));
    }
    QCOMPARE(Occurrences(first.addDays(-3), periodEnd), expected);
  }

  // The end rule: up to 19 occurrences "after n", from 20 an end date; both carry the
  // pattern's end date. A yearly series in March gets the sub code of March.
  void endRules_data() {
    QTest::addColumn<int>("occurrences");
    QTest::addColumn<int>("rule");
    QTest::newRow("10") << 10 << 1;
    QTest::newRow("19") << 19 << 1;
    QTest::newRow("20") << 20 << 2;
    QTest::newRow("25") << 25 << 2;
  }
  void endRules() {
    // The last occurrence stays before 2050, where the rule's end is held.
    constexpr int kFirstYear = 2020;
    QFETCH(int, occurrences);
    QFETCH(int, rule);
    FakeOutlook outlook;
    FakeOutlookItem& item = AddItem(outlook, QDate(kFirstYear, 3, 1), 8, 0, QDate(kFirstYear, 3, 1), 9, 0);
    item.set("RecurrenceState", Variant(int32_t{1}));
    item.pattern = std::make_shared<FakeOutlookPattern>();
    item.pattern->properties = {{"RecurrenceType", Variant(int32_t{5})},   {"DayOfMonth", Variant(int32_t{1})},
                                {"MonthOfYear", Variant(int32_t{3})},      {"Interval", Variant(int32_t{12})},
                                {"Occurrences", Variant(int32_t(occurrences))},
                                {"PatternStartDate", DateAt(QDate(kFirstYear, 3, 1))},
                                {"PatternEndDate", DateAt(QDate(kFirstYear + occurrences - 1, 3, 1))},
                                {"StartTime", TimeOf(8, 0)},                 {"EndTime", TimeOf(9, 0)}};
    QVERIFY(Import());
    const StoredRow row = Rows().at(0);
    const std::string r = FieldsOf(row)[7].toText();
    QCOMPARE(static_cast<int>(static_cast<uint8_t>(r[0])), 6 + 8 * rule);
    QCOMPARE(static_cast<int>(static_cast<uint8_t>(r[2])), 3);
    QVERIFY(row.fSub >= 156 && row.fSub <= 159);
    QCOMPARE(CALENDAR::SlotCodeToDate(row.fR2, 3), qve::DateToSerial(QDate(kFirstYear + occurrences - 1, 3, 1)));
    QCOMPARE(Occurrences(QDate(kFirstYear + occurrences - 1, 1, 1), QDate(kFirstYear + occurrences, 12, 31)),
             QStringList{QString("%1-03-01 08:00").arg(kFirstYear + occurrences - 1)});
  }

  // A series whose occurrences run past midnight is one row whose end lies a day on;
  // a whole-day series lasts the day. Neither is split.
  void seriesAcrossMidnight() {
    FakeOutlook outlook;
    const QDate fri(2027, 1, 8);
    for (bool allDay : {false, true}) {
      FakeOutlookItem& item = allDay ? AddItem(outlook, fri, 0, 0, fri.addDays(1), 0, 0, "Holiday")
                                     : AddItem(outlook, fri, 22, 0, fri.addDays(1), 2, 0, "Night shift");
      item.set("RecurrenceState", Variant(int32_t{1})).set("AllDayEvent", Variant(allDay));
      item.pattern = std::make_shared<FakeOutlookPattern>();
      item.pattern->properties = {{"RecurrenceType", Variant(int32_t{1})},  {"DayOfWeekMask", Variant(int32_t{32})},
                                  {"Interval", Variant(int32_t{1})},        {"NoEndDate", Variant(true)},
                                  {"PatternStartDate", DateAt(fri)},        {"PatternEndDate", DateAt(QDate(4501, 1, 1))},
                                  {"StartTime", TimeOf(allDay ? 0 : 22, 0)}, {"EndTime", TimeOf(allDay ? 0 : 2, 0)}};
    }
    QVERIFY(Import());
    const auto rows = Rows();
    QCOMPARE(rows.size(), size_t{2});
    const auto holiday = FieldsOf(rows[0]);
    const auto night = FieldsOf(rows[1]);
    QCOMPARE(Long(holiday[3]) - Long(holiday[2]), 1440);
    QCOMPARE(Long(holiday[4]), 1);
    QCOMPARE(Long(night[2]), StampOf(fri, 22));
    QCOMPARE(Long(night[3]), StampOf(fri.addDays(1), 2));
    QCOMPARE(Occurrences(fri, fri.addDays(7)),
             (QStringList{"2027-01-08 00:00", "2027-01-08 22:00", "2027-01-15 00:00", "2027-01-15 22:00"}));
  }

  // An item that cannot be read, or whose start cannot, is left out; an unreadable
  // pattern, or one of a type the calendar has no rule for, leaves the item as it first
  // occurs; other unreadable properties stay empty.
  void unreadableParts() {
    FakeOutlook outlook;
    AddItem(outlook, QDate(2027, 1, 4), 9, 0, QDate(2027, 1, 4), 10, 0, "lost");
    outlook.calendar->failingItems = {1};
    AddItem(outlook, QDate(2027, 1, 5), 9, 0, QDate(2027, 1, 5), 10, 0, "no start").failing = {"Start"};
    FakeOutlookItem& a = AddItem(outlook, QDate(2027, 1, 6), 9, 0, QDate(2027, 1, 6), 10, 0, "no pattern");
    a.set("RecurrenceState", Variant(int32_t{1}));
    FakeOutlookItem& b = AddItem(outlook, QDate(2027, 1, 7), 9, 0, QDate(2027, 1, 7), 10, 0, "odd type");
    b.set("RecurrenceState", Variant(int32_t{1}));
    b.pattern = std::make_shared<FakeOutlookPattern>();
    b.pattern->properties["RecurrenceType"] = Variant(int32_t{4});
    AddItem(outlook, QDate(2027, 1, 8), 9, 0, QDate(2027, 1, 8), 10, 0, "quiet").failing = {
        "Subject", "ReminderMinutesBeforeStart", "RecurrenceState"};
    QVERIFY(Import());
    const auto rows = Rows();
    QCOMPARE(rows.size(), size_t{3});
    QCOMPARE(FieldsOf(rows[0])[8].toText(), std::string("no pattern"));
    QCOMPARE(FieldsOf(rows[1])[8].toText(), std::string("odd type"));
    for (const StoredRow& row : rows) {
      QVERIFY(FieldsOf(row)[7].isBlank());
      QVERIFY(row.fSub < 148);
    }
    const auto quiet = FieldsOf(rows[2]);
    QVERIFY(quiet[8].isBlank());
    QVERIFY(quiet[5].isBlank());
    QVERIFY(quiet[6].isBlank());
    QCOMPARE(ImportId(rows[2]), 5);
    QCOMPARE(shell_->statusComments.back(), std::string("Importing Record 5/5"));
  }

  // Importing twice stores everything twice.
  void importTwice() {
    FakeOutlook outlook;
    AddItem(outlook, QDate(2027, 1, 4), 9, 0, QDate(2027, 1, 4), 10, 0);
    QVERIFY(Import());
    QVERIFY(Import());
    QCOMPARE(Occurrences(QDate(2027, 1, 4), QDate(2027, 1, 4)), (QStringList{"2027-01-04 09:00", "2027-01-04 09:00"}));
  }

  void setupFailures_data() {
    QTest::addColumn<int>("step");
    QTest::newRow("name space") << 0;
    QTest::newRow("calendar folder") << 1;
    QTest::newRow("item count") << 2;
  }
  void setupFailures() {
    QFETCH(int, step);
    FakeOutlook outlook;
    AddItem(outlook, QDate(2027, 1, 4), 9, 0, QDate(2027, 1, 4), 10, 0);
    if (step == 0) outlook.namespaceFails = true;
    if (step == 1) outlook.failingDefaultFolders = {9};
    if (step == 2) outlook.calendar->itemsFail = true;
    QVERIFY(!Import("Import error"));
    QCOMPARE(RowsOfSection(12).size(), size_t{0});
    QCOMPARE(outlook.live(), 0);
  }

  // No Outlook, as on this system: message 128 alone, nothing stored, no log.
  void noOutlook() {
    QFile::remove(QString::fromStdString(ImportOutlook::ErrorLogPath()));
    QVERIFY(Import("Outlook not installed."));
    QCOMPARE(RowsOfSection(12).size(), size_t{0});
    QVERIFY(!QFile::exists(QString::fromStdString(ImportOutlook::ErrorLogPath())));
    QVERIFY(shell_->statusComments.empty());
  }
};

QVE_TEST_MAIN(OutlookCalendar_test)
#include "OutlookCalendar_test.moc"
