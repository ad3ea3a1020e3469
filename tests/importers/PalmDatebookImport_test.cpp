// The Palm datebook import on files written from the file layout: each record's fields
// and rule bytes, the rows it becomes, the occurrences the calendar expands from them,
// and damaged files that leave the file as it was.
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <map>

#include "calendar/CALENDAR_Period.h"
#include "importers/PalmDatebookImport.h"
#include "importers/PalmHead.h"
#include "platform/filechooser.h"
#include "store/CALENDAR.h"
#include "store/CONVERSION.h"
#include "store/CRY.h"
#include "store/Record_Get.h"
#include "store/TimeOut.h"
#include "store/db.h"
#include "support/appointments.h"
#include "support/fake_shell.h"
#include "support/msgbox_script.h"
#include "support/palm_bytes.h"
#include "support/store_file.h"
#include "support/stored_rows.h"
#include "support/test_main.h"

using namespace ImportPalm;
using qve::Variant;

namespace {

const std::string kAborted = "File import aborted!";
const std::string kSuccess = "Palm Datebook imported successfully.";
const std::string kFailedNone = "Error encountered during import procedure. 0records imported.";

class TimeZoneScope {
 public:
  explicit TimeZoneScope(const char* tz) : saved_(qgetenv("TZ")) { qputenv("TZ", tz); }
  ~TimeZoneScope() { saved_.isNull() ? qunsetenv("TZ") : qputenv("TZ", saved_); }

 private:
  QByteArray saved_;
};

// Seconds since 1970-01-01 00:00 UTC.
uint32_t Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return static_cast<uint32_t>(QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc()).toSecsSinceEpoch());
}
// The MinuteStamp of a local date and time.
int32_t Stamp(int y, int mo, int d, int h = 0, int mi = 0) {
  return CONVERSION::DateToMinutes(qve::DateToSerial(QDate(y, mo, d)) + (h * 60 + mi) / 1440.0);
}
int16_t DayNumber(int y, int mo, int d) { return static_cast<int16_t>(QDate(1997, 3, 20).daysTo(QDate(y, mo, d))); }
std::string Le16(int16_t v) {
  return std::string{static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
}
// A rule as its bytes: three head bytes, the first and the last DayNumber.
std::string Rule(uint8_t b0, uint8_t b1, uint8_t b2, int16_t first, int16_t last) {
  return std::string{static_cast<char>(b0), static_cast<char>(b1), static_cast<char>(b2)} + Le16(first) + Le16(last);
}

PalmEvent Event(uint32_t id, uint32_t start, uint32_t minutes, const std::string& text = "Meeting") {
  PalmEvent e;
  e.id = id;
  e.start = start;
  e.end = start + minutes * 60;
  e.description = text;
  return e;
}

PalmRepeat Repeat(uint32_t brand, uint32_t interval, uint32_t endDate) {
  PalmRepeat r;
  r.flag = 1;
  r.brand = brand;
  r.interval = interval;
  r.endDate = endDate;
  return r;
}

std::string DatebookFile(const std::vector<PalmEvent>& events, const std::vector<PalmCategory>& cats = {},
                         const std::string& tag = kDatebookTag) {
  PalmBytes b;
  AppendHead(b, tag, "C:\\Palm\\datebook.dat", "", cats, static_cast<uint32_t>(events.size()), 15);
  for (const PalmEvent& e : events) AppendEvent(b, e);
  return b.str();
}

std::vector<Variant> FieldsOf(const StoredRow& row) {
  std::vector<Variant> fields;
  Record_Get::DecodeRecord(fields, row.fEtx, true);
  fields.resize(11);
  return fields;
}

}  // namespace

class PalmDatebookImport_test : public QObject {
  Q_OBJECT

  StoreFile* file_ = nullptr;
  QTemporaryDir* dir_ = nullptr;
  TimeZoneScope* zone_ = nullptr;

  std::string Write(const std::string& bytes, const char* name = "datebook.dat") {
    const QString path = dir_->filePath(name);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return "";
    out.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path.toStdString();
  }

  void Import(const std::string& bytes, const std::string& message) {
    MsgBoxScript script;
    script.expect(message);
    ImportDatebookFile(Write(bytes));
    QVE_VERIFY_SCRIPT(script);
  }

  // The Palm id (fR5) of every appointment row by its fPK.
  std::map<int32_t, int32_t> PalmIds() const {
    std::map<int32_t, int32_t> ids;
    for (const StoredRow& row : RowsOfSection(12)) {
      ids[row.fPK] = LongOf(file_->value("fPK=" + std::to_string(row.fPK), "fR5"));
    }
    return ids;
  }
  StoredRow RowOfPalmId(int32_t id) const {
    for (const auto& [pk, palm] : PalmIds()) {
      if (palm == id) {
        for (const StoredRow& row : RowsOfSection(12)) {
          if (row.fPK == pk) return row;
        }
      }
    }
    return {};
  }

 private slots:
  void init() {
    zone_ = new TimeZoneScope("UTC");
    file_ = new StoreFile;
    QVERIFY(file_->created());
    file_->openAsMain();
    LoadRandomKeyPool();
    dir_ = new QTemporaryDir;
  }
  void cleanup() {
    delete dir_;
    delete file_;
    delete zone_;
    CRY::WipeBytes(CRY::KeyPoolBytes);
  }

  // ---- one record's fields ----

  void timesAndAlarms_data() {
    QTest::addColumn<bool>("untimed");
    QTest::addColumn<int>("lengthSeconds");
    QTest::addColumn<int>("alarmType");
    QTest::addColumn<int>("alarmUnits");
    QTest::addColumn<int>("end");    // minutes after the start, as stored
    QTest::addColumn<int>("alarm");  // minutes before the start; -1: left out
    QTest::newRow("half an hour, alarm in minutes") << false << 1800 << 0 << 15 << 30 << 15;
    QTest::newRow("untimed: a day, whatever the end") << true << 1800 << 1 << 2 << 1440 << 120;
    QTest::newRow("90 seconds: 1.5 minutes, stored as 2") << false << 90 << 2 << 1 << 2 << 1440;
    QTest::newRow("150 seconds: 2.5 minutes, stored as 2") << false << 150 << 0 << 0 << 2 << 0;
    QTest::newRow("alarm type 3: no alarm time") << false << 3600 << 3 << 5 << 60 << -1;
    QTest::newRow("negative length stays") << false << -600 << 0 << 0 << -10 << 0;
  }
  void timesAndAlarms() {
    QFETCH(bool, untimed);
    QFETCH(int, lengthSeconds);
    QFETCH(int, alarmType);
    QFETCH(int, alarmUnits);
    QFETCH(int, end);
    QFETCH(int, alarm);
    PalmDatebookRecord r;
    r.StartTime = static_cast<int32_t>(Utc(2005, 3, 7, 10, 0));
    r.EndTime = r.StartTime + lengthSeconds;
    r.Untimed = untimed;
    r.AlarmAdvType = alarmType;
    r.AlarmAdvUnits = alarmUnits;
    r.Description = "Dentist";
    const MappedAppointment m = MapDatebookRecord(r, 0);
    const int32_t S = Stamp(2005, 3, 7, 10, 0);
    QCOMPARE(m.start, S);
    QVERIFY(m.redo.empty());
    // The record as stored: the codec rounds the end to a whole minute.
    std::vector<Variant> fields;
    Record_Get::DecodeRecord(fields, CALENDAR::BuildAppoRecord(m.fields), false);
    fields.resize(11);
    QCOMPARE(fields[2].toDouble(), double(S));
    QCOMPARE(fields[3].toDouble(), double(S + end));
    QCOMPARE(fields[4].toDouble(), untimed ? 1.0 : 0.0);
    QCOMPARE(fields[5].toDouble(), 0.0);  // the alarm time is there even without an alarm
    if (alarm < 0) {
      QVERIFY(fields[6].isBlank());
    } else {
      QCOMPARE(fields[6].toDouble(), double(S - alarm));
    }
    QVERIFY(fields[7].isBlank());
    QCOMPARE(fields[8].toText(), std::string("Dentist"));
    QVERIFY(fields[9].isBlank());
    QVERIFY(fields[10].isBlank());
    QCOMPARE(fields[1].toText(), std::string("False"));
  }

  void startIsLocalTime() {
    TimeZoneScope cet("CET-1CEST,M3.5.0,M10.5.0/3");
    PalmDatebookRecord r;
    r.StartTime = static_cast<int32_t>(Utc(2005, 7, 1, 12, 0, 42));  // seconds are dropped
    r.EndTime = static_cast<int32_t>(Utc(2005, 7, 1, 13, 0, 42));
    QCOMPARE(MapDatebookRecord(r, 0).start, Stamp(2005, 7, 1, 14, 0));
    r.StartTime = static_cast<int32_t>(Utc(2005, 1, 10, 23, 30));
    QCOMPARE(MapDatebookRecord(r, 0).start, Stamp(2005, 1, 11, 0, 30));
  }

  // The rule bytes of each kind, written from the rule's layout.
  void ruleBytes_data() {
    QTest::addColumn<int>("brand");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("dayIndex");
    QTest::addColumn<int>("daysMask");
    QTest::addColumn<int>("weekIndex");
    QTest::addColumn<int>("dayNumber");
    QTest::addColumn<int>("monthIndex");
    QTest::addColumn<QByteArray>("head");  // the three head bytes, with an end date
    // Start 2005-03-07 (a Monday), end date 2005-12-31.
    QTest::newRow("every 3 days") << 1 << 3 << 0 << 0 << 0 << 0 << 0 << QByteArray("\x12\x00\x03", 3);
    QTest::newRow("weekly, mask 10: Monday and Wednesday") << 2 << 1 << 0 << 10 << 0 << 0 << 0
                                                         << QByteArray("\x11\x14\x01", 3);
    QTest::newRow("last Friday every 2 months") << 3 << 2 << 5 << 0 << 4 << 0 << 0 << QByteArray("\x15\x2e\x02", 3);
    QTest::newRow("day 15 monthly") << 4 << 1 << 0 << 0 << 0 << 15 << 0 << QByteArray("\x14\x0f\x01", 3);
    QTest::newRow("yearly by date: the start's month, no interval") << 5 << 7 << 0 << 0 << 0 << 7 << 9
                                                                  << QByteArray("\x16\x07\x03", 3);
    QTest::newRow("yearly second Tuesday of May") << 6 << 1 << 2 << 0 << 1 << 0 << 5 << QByteArray("\x17\x13\x05", 3);
    // Decisions: an interval of 0 is written as 1; a month index outside 1..12 takes the
    // start's month.
    QTest::newRow("interval 0 written as 1") << 1 << 0 << 0 << 0 << 0 << 0 << 0 << QByteArray("\x12\x00\x01", 3);
    QTest::newRow("weekly interval 0 written as 1") << 2 << 0 << 0 << 2 << 0 << 0 << 0 << QByteArray("\x11\x04\x01", 3);
    QTest::newRow("month index 0: the start's month") << 6 << 1 << 2 << 0 << 1 << 0 << 0
                                                      << QByteArray("\x17\x13\x03", 3);
    QTest::newRow("month index 13: the start's month") << 6 << 1 << 2 << 0 << 1 << 0 << 13
                                                       << QByteArray("\x17\x13\x03", 3);
    QTest::newRow("month index 12 kept") << 6 << 1 << 2 << 0 << 1 << 0 << 12 << QByteArray("\x17\x13\x0c", 3);
  }
  void ruleBytes() {
    QFETCH(int, brand);
    QFETCH(int, interval);
    QFETCH(int, dayIndex);
    QFETCH(int, daysMask);
    QFETCH(int, weekIndex);
    QFETCH(int, dayNumber);
    QFETCH(int, monthIndex);
    QFETCH(QByteArray, head);
    PalmDatebookRecord r;
    r.StartTime = static_cast<int32_t>(Utc(2005, 3, 7, 9, 0));
    r.EndTime = r.StartTime + 3600;
    r.Repeat.RepeatFlag = 1;
    r.Repeat.Brand = brand;
    r.Repeat.Interval = interval;
    r.Repeat.EndDate = static_cast<int32_t>(Utc(2005, 12, 31, 9, 0));
    r.Repeat.BrandData.DayIndex = dayIndex;
    if (brand == 2) r.Repeat.BrandData.DaysMask = std::string(1, static_cast<char>(daysMask));
    r.Repeat.BrandData.WeekIndex = weekIndex;
    r.Repeat.BrandData.DayNumber = dayNumber;
    r.Repeat.BrandData.MonthIndex = monthIndex;
    const MappedAppointment m = MapDatebookRecord(r, 0);
    const std::string expected = head.toStdString() + Le16(DayNumber(2005, 3, 7)) + Le16(DayNumber(2005, 12, 31));
    QCOMPARE(QByteArray::fromStdString(m.redo).toHex(), QByteArray::fromStdString(expected).toHex());
    QCOMPARE(m.fields.values[7].toText(), expected);
  }

  void endDates() {
    PalmDatebookRecord r;
    r.StartTime = static_cast<int32_t>(Utc(2005, 3, 7, 9, 0));
    r.Repeat.RepeatFlag = 0xFFFF;
    r.Repeat.Brand = 1;
    r.Repeat.Interval = 1;
    r.Repeat.EndDate = 1899999999;  // 2030-03-17 17:46:39 UTC: an end date
    QCOMPARE(QByteArray::fromStdString(MapDatebookRecord(r, 0).redo).toHex(),
             QByteArray::fromStdString(Rule(0x12, 0, 1, DayNumber(2005, 3, 7), DayNumber(2030, 3, 17))).toHex());
    r.Repeat.EndDate = 1900000000;  // the next second: no end, 2050-01-01 in the rule
    const MappedAppointment m = MapDatebookRecord(r, 0);
    QCOMPARE(QByteArray::fromStdString(m.redo).toHex(),
             QByteArray::fromStdString(Rule(0x02, 0, 1, DayNumber(2005, 3, 7), 19280)).toHex());
    QVERIFY(m.endless);
  }

  void rulesThatStopTheImport_data() {
    QTest::addColumn<int>("brand");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("daysMask");
    QTest::newRow("interval 300") << 1 << 300 << 0;
    QTest::newRow("yearly with interval 300") << 5 << 300 << 0;
    QTest::newRow("weekday mask 128") << 2 << 1 << 128;
  }
  void rulesThatStopTheImport() {
    QFETCH(int, brand);
    QFETCH(int, interval);
    QFETCH(int, daysMask);
    PalmDatebookRecord r;
    r.StartTime = static_cast<int32_t>(Utc(2005, 3, 7, 9, 0));
    r.Repeat.RepeatFlag = 1;
    r.Repeat.Brand = brand;
    r.Repeat.Interval = interval;
    r.Repeat.BrandData.DaysMask = std::string(1, static_cast<char>(daysMask));
    QVERIFY_THROWS_EXCEPTION(PalmReadError, MapDatebookRecord(r, 0));
  }

  void brandWithoutKindIsASingleAppointment() {
    PalmDatebookRecord r;
    r.StartTime = static_cast<int32_t>(Utc(2005, 3, 7, 9, 0));
    r.Repeat.RepeatFlag = 1;
    r.Repeat.Brand = 7;
    r.Repeat.Interval = 2;
    const MappedAppointment m = MapDatebookRecord(r, 0);
    QVERIFY(m.redo.empty());
    QCOMPARE(m.fields.values[7].toText(), std::string());
  }

  // ---- the rows and what the calendar makes of them ----

  // A single event, an all-day event and each kind of rule, every rule with exception
  // dates (which the import does not keep): the calendar's own expansion of the stored
  // rows gives every occurrence of each series.
  void storedRowsExpandToTheirOccurrences() {
    PalmEvent single = Event(1, Utc(2005, 2, 14, 10, 0), 30, "Single");
    single.priv = true;
    single.alarmSet = true;
    single.alarmUnits = 10;
    single.note = "Room 4";
    PalmEvent allDay = Event(2, Utc(2005, 6, 1), 0, "Holiday");
    allDay.untimed = true;
    PalmEvent daily = Event(3, Utc(2005, 1, 3, 9, 0), 60, "Every third day");
    daily.repeat = Repeat(1, 3, Utc(2005, 1, 20));
    daily.repeat.exceptions = {Utc(2005, 1, 6), Utc(2005, 1, 9)};
    PalmEvent weekly = Event(4, Utc(2005, 1, 3, 8, 0), 60, "Mondays and Wednesdays");
    weekly.repeat = Repeat(2, 2, Utc(2005, 1, 31, 12, 0));
    weekly.repeat.daysMask = 10;
    weekly.repeat.exceptions = {Utc(2005, 1, 5)};
    PalmEvent lastFriday = Event(5, Utc(2005, 1, 28, 18, 0), 60, "Last Friday");
    lastFriday.repeat = Repeat(3, 1, Utc(2005, 4, 30));
    lastFriday.repeat.flag = 0xFFFF;  // with a class entry
    lastFriday.repeat.dayIndex = 5;
    lastFriday.repeat.weekIndex = 4;
    lastFriday.repeat.exceptions = {Utc(2005, 2, 25)};
    PalmEvent fifteenth = Event(6, Utc(2005, 1, 15, 8, 30), 60, "Fifteenth");
    fifteenth.repeat = Repeat(4, 2, Utc(2005, 7, 31));
    fifteenth.repeat.dayNumber = 15;
    fifteenth.repeat.exceptions = {Utc(2005, 3, 15)};
    PalmEvent march = Event(7, Utc(2005, 3, 10, 12, 0), 60, "Anniversary");
    march.repeat = Repeat(5, 1, 2000000000);  // no end
    march.repeat.dayNumber = 10;
    march.repeat.monthIndex = 2;
    march.repeat.exceptions = {Utc(2006, 3, 10)};
    PalmEvent may = Event(8, Utc(2005, 5, 10, 7, 0), 60, "Second Tuesday of May");
    may.repeat = Repeat(6, 1, 2000000000);
    may.repeat.dayIndex = 2;
    may.repeat.weekIndex = 1;
    may.repeat.monthIndex = 5;
    may.repeat.exceptions = {Utc(2006, 5, 9)};
    Import(DatebookFile({single, allDay, daily, weekly, lastFriday, fifteenth, march, may}, {{"Business", "Bus"}}),
           kSuccess);

    std::vector<int32_t> pk, start;
    CALENDAR::GetAppointmentsInPeriod(qve::DateToSerial(QDate(2005, 1, 1)), qve::DateToSerial(QDate(2007, 12, 31)),
                                      pk, start);
    const std::map<int32_t, int32_t> ids = PalmIds();
    std::map<int32_t, std::vector<int32_t>> byId;
    for (size_t i = 1; i < pk.size(); ++i) byId[ids.at(pk[i])].push_back(start[i]);
    const std::map<int32_t, std::vector<int32_t>> expected = {
        {1, {Stamp(2005, 2, 14, 10, 0)}},
        {2, {Stamp(2005, 6, 1)}},
        {3, {Stamp(2005, 1, 3, 9, 0), Stamp(2005, 1, 6, 9, 0), Stamp(2005, 1, 9, 9, 0), Stamp(2005, 1, 12, 9, 0),
             Stamp(2005, 1, 15, 9, 0), Stamp(2005, 1, 18, 9, 0)}},
        {4, {Stamp(2005, 1, 3, 8, 0), Stamp(2005, 1, 5, 8, 0), Stamp(2005, 1, 17, 8, 0), Stamp(2005, 1, 19, 8, 0),
             Stamp(2005, 1, 31, 8, 0)}},
        {5, {Stamp(2005, 1, 28, 18, 0), Stamp(2005, 2, 25, 18, 0), Stamp(2005, 3, 25, 18, 0),
             Stamp(2005, 4, 29, 18, 0)}},
        {6, {Stamp(2005, 1, 15, 8, 30), Stamp(2005, 3, 15, 8, 30), Stamp(2005, 5, 15, 8, 30),
             Stamp(2005, 7, 15, 8, 30)}},
        {7, {Stamp(2005, 3, 10, 12, 0), Stamp(2006, 3, 10, 12, 0), Stamp(2007, 3, 10, 12, 0)}},
        {8, {Stamp(2005, 5, 10, 7, 0), Stamp(2006, 5, 9, 7, 0), Stamp(2007, 5, 8, 7, 0)}},
    };
    QCOMPARE(byId, expected);

    // The columns of a single appointment, of a series with an end date and of one
    // without.
    const StoredRow s = RowOfPalmId(1);
    QVERIFY(s.fSub >= 0 && s.fSub < 148);
    QCOMPARE(Deciphered(TextOf(s.fT3)).size(), size_t{10});
    QCOMPARE(LongOf(s.AE), 1);
    QCOMPARE(CALENDAR::SlotCodeToDate(s.fR3, 1), qve::DateToSerial(QDate(2005, 2, 14)));
    const auto f = FieldsOf(s);
    QCOMPARE(f[0].toDouble(), 0.0);
    QCOMPARE(f[1].toText(), std::string("True"));
    QCOMPARE(f[5].toDouble(), 1.0);
    QCOMPARE(f[6].toDouble(), double(Stamp(2005, 2, 14, 9, 50)));
    QCOMPARE(f[8].toText(), std::string("Single"));
    QCOMPARE(f[10].toText(), std::string("Room 4"));
    QCOMPARE(Record_Get::DecodeTypedValue(Deciphered(TextOf(s.fT1))).toDouble(), double(Stamp(2005, 2, 14, 10, 0)));
    QCOMPARE(Record_Get::DecodeTypedValue(Deciphered(TextOf(s.fT2))).toDouble(), 100.0);  // 10:00 is minute 600

    const StoredRow weeklyRow = RowOfPalmId(4);
    QVERIFY(weeklyRow.fSub >= 196 && weeklyRow.fSub <= 255);
    QCOMPARE(QByteArray::fromStdString(Deciphered(TextOf(weeklyRow.fT3))).toHex(),
             QByteArray::fromStdString(Rule(0x11, 20, 2, DayNumber(2005, 1, 3), DayNumber(2005, 1, 31))).toHex());
    QCOMPARE(CALENDAR::SlotCodeToDate(weeklyRow.fR4, 2), qve::DateToSerial(QDate(2005, 1, 3)));
    QCOMPARE(CALENDAR::SlotCodeToDate(weeklyRow.fR2, 3), qve::DateToSerial(QDate(2005, 1, 31)));

    const StoredRow marchRow = RowOfPalmId(7);
    QVERIFY(marchRow.fSub >= 156 && marchRow.fSub <= 159);
    const double end = CALENDAR::SlotCodeToDate(marchRow.fR2, 3);
    QVERIFY(end >= qve::DateToSerial(QDate(2059, 4, 18)) && end <= qve::DateToSerial(QDate(2069, 4, 14)));
    QVERIFY(RowOfPalmId(8).fSub >= 164 && RowOfPalmId(8).fSub <= 167);

    // Appointments have no category, but the file's categories are merged.
    QVERIFY(file_->exists("fSec=10 And fSub=12"));
    QCOMPARE(PalmCategoryMap, (std::vector<int32_t>{1}));
  }

  // Decision: an imported appointment takes no order index among the appointments of its
  // day; the rows of the day stay as they are.
  void importTakesNoOrderIndex() {
    const QDate day(2005, 2, 14);
    const int32_t a = SaveNewAppointment(SingleInput(StampOf(day, 9), StampOf(day, 10)));
    const int32_t b = SaveNewAppointment(SingleInput(StampOf(day, 11), StampOf(day, 12)));
    file_->editRows("fSec=12", [](qve::dao::Recordset& rs) { rs.Fields("AE") = Variant(int16_t{1}); });
    const int32_t orderA = LongOf(file_->value("fPK=" + std::to_string(a), "fR1"));
    const int32_t orderB = LongOf(file_->value("fPK=" + std::to_string(b), "fR1"));
    Import(DatebookFile({Event(1, Utc(2005, 2, 14, 10, 0), 30), Event(2, Utc(2005, 2, 14, 8, 0), 30)}), kSuccess);
    QCOMPARE(LongOf(file_->value("fPK=" + std::to_string(a), "fR1")), orderA);
    QCOMPARE(LongOf(file_->value("fPK=" + std::to_string(b), "fR1")), orderB);
    QCOMPARE(LongOf(file_->value("fPK=" + std::to_string(a), "AE")), 1);
    QCOMPARE(LongOf(file_->value("fPK=" + std::to_string(b), "AE")), 1);
    QCOMPARE(RowsOfSection(12).size(), size_t{4});
  }

  void emptyFileStoresNothing() {
    Import(DatebookFile({}), kSuccess);
    QVERIFY(RowsOfSection(12).empty());
  }

  void importingTwiceStoresTwice() {
    const std::string bytes = DatebookFile({Event(9, Utc(2005, 2, 14, 10, 0), 30)});
    Import(bytes, kSuccess);
    Import(bytes, kSuccess);
    const auto ids = PalmIds();
    QCOMPARE(ids.size(), size_t{2});
    for (const auto& [pk, id] : ids) QCOMPARE(id, 9);
  }

  // Decision: a damaged file changes nothing: its categories and its records are one
  // transaction, and the message counts the records actually stored, none.
  void damagedFilesChangeNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    const PalmEvent good = Event(1, Utc(2005, 2, 14, 10, 0), 30);
    PalmEvent bigInterval = Event(2, Utc(2005, 2, 15, 10, 0), 30);
    bigInterval.repeat = Repeat(1, 300, Utc(2005, 3, 1));
    PalmEvent bigMask = Event(3, Utc(2005, 2, 15, 10, 0), 30);
    bigMask.repeat = Repeat(2, 1, Utc(2005, 3, 1));
    bigMask.repeat.daysMask = 128;
    PalmEvent farAlarm = Event(4, Utc(2005, 2, 15, 10, 0), 30);
    farAlarm.alarmType = 2;
    farAlarm.alarmUnits = 2000000;
    const std::vector<PalmCategory> cats = {{"Business", "Bus"}};
    auto file = [&](const std::vector<PalmEvent>& es) { return QByteArray::fromStdString(DatebookFile(es, cats)); };
    const QByteArray whole = file({good, good, good});
    QTest::newRow("truncated in the last record") << whole.left(whole.size() - 3);
    QTest::newRow("truncated in the first record") << whole.left(DatebookFile({}, cats).size() + 20);
    QByteArray damaged = whole;
    damaged[damaged.size() - 1] = '\x90';  // the top byte of the last Long
    QTest::newRow("overflowing number") << damaged;
    QTest::newRow("interval 300") << file({good, bigInterval});
    QTest::newRow("weekday mask 128") << file({good, bigMask});
    QTest::newRow("alarm beyond a Long") << file({good, farAlarm});
    QTest::newRow("more records claimed than held") << QByteArray::fromStdString([&] {
      PalmBytes b;
      AppendHead(b, kDatebookTag, "datebook.dat", "", cats, 3, 15);
      AppendEvent(b, good);
      return b.str();
    }());
    QTest::newRow("more than 32767 records") << QByteArray::fromStdString([&] {
      PalmBytes b;
      AppendHead(b, kDatebookTag, "datebook.dat", "", cats, 32768, 1);
      AppendEvent(b, good);
      return b.str();
    }());
  }
  void damagedFilesChangeNothing() {
    QFETCH(QByteArray, bytes);
    const std::vector<std::string> before = file_->rowKinds();
    Import(bytes.toStdString(), kFailedNone);
    QCOMPARE(file_->rowKinds(), before);
    QVERIFY(RowsOfSection(12).empty());
    QVERIFY(!file_->exists("fSec=10 And fSub=12"));
  }

  void rejectedHeadsChangeNothing() {
    const std::string whole = DatebookFile({Event(1, Utc(2005, 2, 14, 10, 0), 30)}, {{"Business", "Bus"}});
    const std::vector<std::string> before = file_->rowKinds();
    for (size_t cut : {size_t{3}, size_t{30}, size_t{90}}) Import(whole.substr(0, cut), kAborted);
    MsgBoxScript script;
    script.expect("Wrong file version.").expect(kAborted);
    ImportDatebookFile(Write(DatebookFile({Event(1, Utc(2005, 2, 14, 10, 0), 30)}, {}, kAddressTag)));
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(file_->rowKinds(), before);
  }

  // Decision: the import holds the busy state, so the main window takes no input, while
  // window events other than input still run between the records.
  void busyWhileImporting() {
    QWidget mainWindow;
    FakeShell shell;
    shell.mainWindow = &mainWindow;
    const std::string path = Write(DatebookFile({Event(1, Utc(2005, 2, 14, 10, 0), 30),
                                                 Event(2, Utc(2005, 2, 15, 10, 0), 30)}));
    qve::SetNextFileName(path);
    // A timer is a window event, not input: it runs between the records, while the main
    // window is disabled and the idle clock held.
    bool timerRan = false, busyThen = false, enabledThen = true;
    QTimer::singleShot(0, [&] {
      timerRan = true;
      busyThen = TimeOut::ModalBusy;
      enabledThen = mainWindow.isEnabled();
    });
    MsgBoxScript script;
    script.expect(kSuccess);
    ImportPalmDatebook();
    QVE_VERIFY_SCRIPT(script);
    QVERIFY(timerRan);
    QVERIFY(busyThen);
    QVERIFY(!enabledThen);
    QCOMPARE(qve::LastFileDialog().title, std::string("Enter Palm Datebook File"));
    QCOMPARE(qve::LastFileDialog().fileName, std::string("datebook.dat"));
    QCOMPARE(shell.statusComments,
             (std::vector<std::string>{"Importing Categories", "Importing Record 1/2", "Importing Record 2/2"}));
    QVERIFY(mainWindow.isEnabled());
    QVERIFY(!TimeOut::ModalBusy);
    QCOMPARE(RowsOfSection(12).size(), size_t{2});
  }

  void fileChoice() {
    qve::SetNextFileName(Write(DatebookFile({}), "Datebook.dat"));
    qve::SetNextFileName(std::nullopt);
    MsgBoxScript script;
    script.expect("Filename must be DATEBOOK.DAT").expect(kAborted).expect(kAborted);
    ImportPalmDatebook();
    ImportPalmDatebook();  // cancelled
    QVE_VERIFY_SCRIPT(script);
  }
};

QVE_TEST_MAIN(PalmDatebookImport_test)
#include "PalmDatebookImport_test.moc"
