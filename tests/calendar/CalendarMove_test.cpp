// The write-back of a moved or resized appointment on a store file: the record's bytes,
// the plain code columns, the alarm, series rows, rows that have gone.
#include <QtTest>

#include "calendar/CALENDAR_Appointment.h"
#include "calendar/CALENDAR_Period.h"
#include "calendar/CALENDAR_Redo.h"
#include "calendar/CalendarMove.h"
#include "platform/variant.h"
#include "shell/Sections.h"
#include "store/CALENDAR.h"
#include "store/Record_Get.h"
#include "store/db.h"
#include "store/dbConvert.h"
#include "store/dbKeys.h"
#include "support/appointments.h"
#include "support/byte_text.h"
#include "support/store_file.h"
#include "support/stored_rows.h"
#include "support/test_main.h"

namespace {

using namespace CalendarMouse;
using qve::Variant;

const QDate kMonday(2009, 2, 16);
const QDate kTuesday(2009, 2, 17);

StoredRow RowOf(int32_t pk) {
  for (const StoredRow& r : RowsOfSection(12))
    if (r.fPK == pk) return r;
  return {};
}

// The record's fields as texts.
std::vector<std::string> Fields(int32_t pk) {
  std::vector<Variant> values(CALENDAR::kAppoFieldCount);
  Record_Get::DecodeRecord(values, RowOf(pk).fEtx, true);
  std::vector<std::string> texts;
  for (const Variant& v : values) texts.push_back(v.toText());
  return texts;
}
std::string Stamp(const std::vector<std::string>& f, int n) { return StampText(std::stoi(f[static_cast<size_t>(n)])); }

QDate DayOfR3(int32_t r3) { return qve::SerialToDate(CALENDAR::SlotCodeToDate(r3, 1)); }
int32_t StartOf(int32_t pk) {
  int32_t s = 0;
  CALENDAR::StartOfRow(RowOf(pk).fT1, s);
  return s;
}

QStringList Occurrences(const QDate& first, const QDate& last) {
  std::vector<int32_t> pk, start;
  CALENDAR::GetAppointmentsInPeriod(qve::DateToSerial(first), qve::DateToSerial(last), pk, start);
  QStringList out;
  for (size_t i = 1; i < start.size(); ++i) out << QString::fromStdString(StampText(start[i]));
  return out;
}

}  // namespace

class CalendarMoveTest : public QObject {
  Q_OBJECT
  std::unique_ptr<StoreFile> file_;

 private slots:
  void init() {
    file_ = std::make_unique<StoreFile>();
    QVERIFY(file_->created());
    LoadRandomKeyPool();
    file_->openAsMain();
    db::CurrentUser.Number = 3;
    Sections::CalReload = false;
  }
  void cleanup() {
    file_.reset();
    db::CurrentUser.Number = 0;
  }

  // Monday 10:00-11:00 with a 15-minute alarm, moved to Tuesday 14:00: the record holds
  // the new start, the end an hour later and the alarm 15 minutes before the start; the
  // plain columns follow the start; the row is marked edited.
  void moveRewritesStartEndAndAlarm() {
    CALENDAR::AppointmentInput in = SingleInput(StampOf(kMonday, 10), StampOf(kMonday, 11), "Dentist");
    in.alarm = true;
    in.alarmLead = 15;
    const int32_t pk = SaveNewAppointment(in);
    const StoredRow before = RowOf(pk);
    const Written w = UpdateAppointment(pk, kMove, StampOf(kTuesday, 14), StampOf(kTuesday, 15, 30));
    QVERIFY(w.found);
    QCOMPARE(w.start, StampOf(kTuesday, 14));
    QCOMPARE(w.end, StampOf(kTuesday, 15));
    QVERIFY(Sections::CalReload);
    const StoredRow r = RowOf(pk);
    const std::string s = db::LongToBytes(Variant(StampOf(kTuesday, 14)), 4);
    const std::string e = db::LongToBytes(Variant(StampOf(kTuesday, 15)), 4);
    const std::string alarm = db::LongToBytes(Variant(StampOf(kTuesday, 13, 45)), 4);
    const std::string record = Bytes({0, 2, 3, 1, 1, 0, 2, 4}) + s + Bytes({3, 4}) + e + Bytes({4, 2, 0, 5, 2, 1, 6, 4}) +
                               alarm + Bytes({8, 10, 7}) + "Dentist";
    QCOMPARE(Hex(Deciphered(r.fEtx)), Hex(record));
    QCOMPARE(Hex(Deciphered(r.fT1.str())), Hex(Bytes({4}) + s));
    QCOMPARE(Hex(Deciphered(r.fT2.str())), Hex(Bytes({2, 140})));  // 14:00 is minute 840
    QCOMPARE(DayOfR3(r.fR3), kTuesday);
    QCOMPARE(LongOf(r.AE), 3);
    // The columns a move does not touch.
    QCOMPARE(r.fR1, before.fR1);
    QCOMPARE(r.fR2, before.fR2);
    QCOMPARE(r.fR4, before.fR4);
    QCOMPARE(r.fSub, before.fSub);
    QCOMPARE(r.fT3.str(), before.fT3.str());
  }

  // A resize writes the end alone: the start, its columns and the order stay.
  void resizeWritesOnlyTheEnd() {
    const int32_t pk = SaveNewAppointment(SingleInput(StampOf(kMonday, 10), StampOf(kMonday, 11)));
    const StoredRow before = RowOf(pk);
    const Written w = UpdateAppointment(pk, kResize, StampOf(kMonday, 10), StampOf(kMonday, 12));
    QCOMPARE(w.end, StampOf(kMonday, 12));
    const StoredRow r = RowOf(pk);
    const std::vector<std::string> f = Fields(pk);
    QCOMPARE(Stamp(f, CALENDAR::fldStart), std::string("2009-02-16 10:00"));
    QCOMPARE(Stamp(f, CALENDAR::fldEnd), std::string("2009-02-16 12:00"));
    QCOMPARE(Stamp(f, CALENDAR::fldAlarmTime), std::string("2009-02-16 10:00"));
    QCOMPARE(Deciphered(r.fT1.str()), Deciphered(before.fT1.str()));
    QCOMPARE(Deciphered(r.fT2.str()), Deciphered(before.fT2.str()));
    QCOMPARE(r.fR3, before.fR3);
    QCOMPARE(r.fR1, before.fR1);
    QCOMPARE(LongOf(r.AE), 3);
  }

  // Decision: a move keeps the stored length, here 50 minutes off the row grid, and a
  // late drop ends at 24:00 of its day.
  void moveKeepsTheLength_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("written");
    QTest::newRow("50 minutes") << StampOf(kMonday, 10, 10) << StampOf(kMonday, 11) << StampOf(kTuesday, 14)
                                << "2009-02-17 14:00 2009-02-17 14:50";
    QTest::newRow("clamped to midnight") << StampOf(kMonday, 21) << StampOf(kMonday, 23) << StampOf(kMonday, 23)
                                         << "2009-02-16 23:00 2009-02-17 00:00";
  }
  void moveKeepsTheLength() {
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, to);
    QFETCH(QString, written);
    const int32_t pk = SaveNewAppointment(SingleInput(start, end));
    UpdateAppointment(pk, kMove, to, to + 30);
    const std::vector<std::string> f = Fields(pk);
    QCOMPARE(QString::fromStdString(Stamp(f, CALENDAR::fldStart) + " " + Stamp(f, CALENDAR::fldEnd)), written);
  }

  // An all-day appointment dropped on another day takes that whole day.
  void allDayMovesToAnotherDay() {
    CALENDAR::AppointmentInput in = SingleInput(StampOf(kMonday), StampOf(kMonday.addDays(1)), "Holiday");
    in.allDay = true;
    const int32_t pk = SaveNewAppointment(in);
    UpdateAppointment(pk, kMove, StampOf(kMonday.addDays(3)), StampOf(kMonday.addDays(3)) + 1440);
    const std::vector<std::string> f = Fields(pk);
    QCOMPARE(Stamp(f, CALENDAR::fldStart), std::string("2009-02-19 00:00"));
    QCOMPARE(Stamp(f, CALENDAR::fldEnd), std::string("2009-02-20 00:00"));
    QCOMPARE(f[CALENDAR::fldAllDay], std::string("1"));
    QCOMPARE(DayOfR3(RowOf(pk).fR3), QDate(2009, 2, 19));
    QCOMPARE(Occurrences(kMonday, kMonday.addDays(6)), QStringList{"2009-02-19 00:00"});
  }

  // A weekly Monday series stored on 2 February 09:00-10:00: its 16 February occurrence
  // moved to 11:00 moves every occurrence; the row's start is the moved occurrence.
  void seriesOccurrenceMovesTheSeries() {
    const QDate first(2009, 2, 2);
    const std::string rule = CALENDAR::MakeRedoString(1, 0, 4, 1, DayNumberOf(first), DayNumberOf(QDate(2050, 1, 1)));
    const int32_t pk = SaveNewAppointment(SeriesInput(StampOf(first, 9), StampOf(first, 10), rule, first, first, 0));
    QCOMPARE(Occurrences(first, QDate(2009, 2, 22)),
             (QStringList{"2009-02-02 09:00", "2009-02-09 09:00", "2009-02-16 09:00"}));
    UpdateAppointment(pk, kMove, StampOf(kMonday, 11), StampOf(kMonday, 12));
    QCOMPARE(Occurrences(first, QDate(2009, 2, 22)),
             (QStringList{"2009-02-02 11:00", "2009-02-09 11:00", "2009-02-16 11:00"}));
    QCOMPARE(StampText(StartOf(pk)), std::string("2009-02-16 11:00"));
    const std::vector<std::string> f = Fields(pk);
    QCOMPARE(Stamp(f, CALENDAR::fldEnd), std::string("2009-02-16 12:00"));
    QCOMPARE(f[CALENDAR::fldRedoString], rule);
  }

  // Decision: resizing the 16 February occurrence of the series to end at 10:30 gives the
  // series 90 minutes; its stored start stays on its first day.
  void resizingAnOccurrenceChangesTheSeriesLength() {
    const QDate first(2009, 2, 2);
    const std::string rule = CALENDAR::MakeRedoString(1, 0, 4, 1, DayNumberOf(first), DayNumberOf(QDate(2050, 1, 1)));
    const int32_t pk = SaveNewAppointment(SeriesInput(StampOf(first, 9), StampOf(first, 10), rule, first, first, 0));
    UpdateAppointment(pk, kResize, StampOf(kMonday, 9), StampOf(kMonday, 10, 30));
    const std::vector<std::string> f = Fields(pk);
    QCOMPARE(Stamp(f, CALENDAR::fldStart), std::string("2009-02-02 09:00"));
    QCOMPARE(Stamp(f, CALENDAR::fldEnd), std::string("2009-02-02 10:30"));
    QCOMPARE(StampText(StartOf(pk)), std::string("2009-02-02 09:00"));
  }

  // Decision: day arithmetic floors; 1997-03-19 00:00 moved to 01:00 stays on that day.
  void moveBeforeTheOriginKeepsItsDay() {
    const QDate day(1997, 3, 19);
    const int32_t pk = SaveNewAppointment(SingleInput(StampOf(day, 0), StampOf(day, 1)));
    const Written w = UpdateAppointment(pk, kMove, StampOf(day, 1), StampOf(day, 2));
    QCOMPARE(StampText(w.start), std::string("1997-03-19 01:00"));
    QCOMPARE(StampText(w.end), std::string("1997-03-19 02:00"));
    QCOMPARE(DayOfR3(RowOf(pk).fR3), day);
    QCOMPARE(Hex(Deciphered(RowOf(pk).fT2.str())), Hex(Bytes({2, 10})));
  }

  // A row deleted meanwhile is passed over; the calendar still reads again.
  void goneRowIsPassedOver() {
    const int32_t pk = SaveNewAppointment(SingleInput(StampOf(kMonday, 10), StampOf(kMonday, 11)));
    file_->deleteRows("fPK=" + std::to_string(pk));
    Sections::CalReload = false;
    QVERIFY(!UpdateAppointment(pk, kMove, StampOf(kTuesday, 10), StampOf(kTuesday, 11)).found);
    QVERIFY(Sections::CalReload);
    QVERIFY(RowsOfSection(12).empty());
  }
};

QVE_TEST_MAIN(CalendarMoveTest)
#include "CalendarMove_test.moc"
