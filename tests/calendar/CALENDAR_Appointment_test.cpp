// The appointment row as the editor's save writes it, on a store file: the record's bytes,
// the plain code columns, the stored start of a series, saves that change nothing, rows
// that have disappeared, and the order index within a day with the rows it rewrites.
#include <QtTest>
#include <set>

#include "calendar/CALENDAR_Appointment.h"
#include "calendar/CALENDAR_Redo.h"
#include "platform/dao.h"
#include "platform/variant.h"
#include "shell/Sections.h"
#include "store/CALENDAR.h"
#include "store/CRY.h"
#include "store/INDICES.h"
#include "store/Record_Get.h"
#include "store/db.h"
#include "store/dbConvert.h"
#include "store/dbKeys.h"
#include "support/appointments.h"
#include "support/byte_text.h"
#include "support/msgbox_script.h"
#include "support/store_file.h"
#include "support/stored_rows.h"
#include "support/test_main.h"

namespace {

using qve::Variant;
constexpr int32_t kTop = 2147483647;
const QDate kDay(2005, 2, 9);

StoredRow RowOf(int32_t pk) {
  for (const StoredRow& r : RowsOfSection(12))
    if (r.fPK == pk) return r;
  return {};
}

QDate DecodedDate(int32_t value, int kind) { return qve::SerialToDate(CALENDAR::SlotCodeToDate(value, kind)); }
int Rank(int32_t fR1, int32_t m) { return INDICES::FromSlotCode(fR1, m, 0, kTop); }

// The field table as the editor loads it from the stored record.
CALENDAR::AppoFieldTable LoadFields(int32_t pk) {
  CALENDAR::AppoFieldTable t = CALENDAR::InitAppoFields();
  std::vector<Variant> values(CALENDAR::kAppoFieldCount);
  Record_Get::DecodeRecord(values, RowOf(pk).fEtx, true);
  for (int i = 0; i < CALENDAR::kAppoFieldCount; ++i) t.values[static_cast<size_t>(i)] = values[static_cast<size_t>(i)];
  return t;
}

// Every AE back to 1, so the test sees which rows a placement rewrites.
void ClearMarks(StoreFile& f) { f.editRows("fSec=12", [](qve::dao::Recordset& rs) { rs.Fields("AE") = Variant(int16_t{1}); }); }

// Saves rows of the given starts on one day in this order; their fPKs.
std::vector<int32_t> DayOf(std::initializer_list<int> hours, const QDate& day = kDay) {
  std::vector<int32_t> pks;
  for (const int h : hours) pks.push_back(SaveNewAppointment(SingleInput(StampOf(day, h), StampOf(day, h + 1))));
  return pks;
}

}  // namespace

class CalendarAppointmentTest : public QObject {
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
    CALENDAR::AppoIsNew = 0;
    CALENDAR::AppoPK = 0;
    CALENDAR::AppoSelStart = 0;
    CALENDAR::AppoSelEnd = 0;
  }
  void cleanup() {
    file_.reset();
    db::CurrentUser.Number = 0;
  }

  void newSingleAppointmentRow() {
    CALENDAR::AppointmentInput in = SingleInput(StampOf(kDay, 10), StampOf(kDay, 11, 30), "Dentist");
    in.location = "Town";
    in.notes = Cp("Bring the card, Müller");
    in.alarm = true;
    in.alarmLead = 15;
    CALENDAR::AppoIsNew = -1;
    CALENDAR::AppoFieldTable fields = CALENDAR::InitAppoFields();
    const double stored = CALENDAR::SaveAppointment(in, fields);
    QCOMPARE(stored, qve::DateToSerial(kDay) + 10.0 / 24);
    QCOMPARE(CALENDAR::AppoSelStart, StampOf(kDay, 10));
    QCOMPARE(CALENDAR::AppoSelEnd, StampOf(kDay, 11, 30));
    QVERIFY(Sections::CalReload);

    const std::vector<StoredRow> rows = RowsOfSection(12);
    QCOMPARE(rows.size(), size_t{1});
    const StoredRow& r = rows[0];
    const std::string s = db::LongToBytes(Variant(StampOf(kDay, 10)), 4);
    const std::string e = db::LongToBytes(Variant(StampOf(kDay, 11, 30)), 4);
    const std::string alarm = db::LongToBytes(Variant(StampOf(kDay, 9, 45)), 4);
    const std::string notes = Cp("Bring the card, Müller");
    const std::string record = Bytes({0, 2, 3, 1, 1, 0, 2, 4}) + s + Bytes({3, 4}) + e + Bytes({4, 2, 0, 5, 2, 1, 6, 4}) +
                               alarm + Bytes({8, 10, 7}) + "Dentist" + Bytes({9, 10, 4}) + "Town" +
                               Bytes({10, 12, static_cast<int>(notes.size())}) + notes;
    QCOMPARE(Hex(Deciphered(r.fEtx)), Hex(record));
    QCOMPARE(Hex(Deciphered(r.fT1.str())), Hex(Bytes({4}) + s));
    QCOMPARE(Hex(Deciphered(r.fT2.str())), Hex(Bytes({2, 100})));
    QCOMPARE(Deciphered(r.fT3.str()).size(), size_t{7});
    QVERIFY(r.fSub >= 0 && r.fSub < 148);
    QCOMPARE(LongOf(r.AE), 1);
    QCOMPARE(DecodedDate(r.fR3, 1), kDay);
    const QDate r2 = DecodedDate(r.fR2, 2);
    QVERIFY(r2 >= QDate(1989, 4, 28) && r2 < QDate(1989, 4, 28).addDays(29207));
    const QDate r4 = DecodedDate(r.fR4, 3);
    QVERIFY(r4 >= QDate(1997, 3, 20) && r4 < QDate(1997, 3, 20).addDays(26324));
    // The table holds what was stored.
    QCOMPARE(fields.values[CALENDAR::fldSubject].toText(), std::string("Dentist"));
    QCOMPARE(fields.values[CALENDAR::fldUserNumber].toText(), std::string("3"));
  }

  // The minute of the day in steps of six minutes; an all-day appointment from midnight.
  void minuteColumn_data() {
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("t2");
    QTest::newRow("midnight") << 0 << 0 << 0;
    QTest::newRow("00:05") << 0 << 5 << 0;
    QTest::newRow("00:06") << 0 << 6 << 1;
    QTest::newRow("12:00") << 12 << 0 << 120;
    QTest::newRow("23:59") << 23 << 59 << 239;
  }
  void minuteColumn() {
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, t2);
    CALENDAR::AppointmentInput in = SingleInput(StampOf(kDay, hour, minute), StampOf(kDay, hour, minute) + 1440);
    in.allDay = hour == 0 && minute == 0;
    const int32_t pk = SaveNewAppointment(in);
    const StoredRow r = RowOf(pk);
    QCOMPARE(Hex(Deciphered(r.fT2.str())), Hex(Bytes({2, t2})));
    CALENDAR::AppoFieldTable t = LoadFields(pk);
    QCOMPARE(t.values[CALENDAR::fldAllDay].toText(), std::string(in.allDay ? "1" : "0"));
    QCOMPARE(std::stol(t.values[CALENDAR::fldEnd].toText()) - std::stol(t.values[CALENDAR::fldStart].toText()), 1440L);
  }

  void subCodes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::newRow("single") << 0 << 0 << 0 << 0 << 147;
    QTest::newRow("yearly in December, date form") << 4 << 0 << 0 << 192 << 195;
    QTest::newRow("yearly, weekday form in March") << 4 << 1 << 3 << 156 << 159;
    QTest::newRow("weekly") << 2 << 0 << 0 << 196 << 255;
    QTest::newRow("monthly") << 3 << 1 << 0 << 196 << 255;
  }
  void subCodes() {
    QFETCH(int, mode);
    QFETCH(int, form);
    QFETCH(int, month);
    QFETCH(int, low);
    QFETCH(int, high);
    const QDate dec(2005, 12, 6);
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
      CALENDAR::AppointmentInput in = mode == 0 ? SingleInput(StampOf(dec, 9), StampOf(dec, 10))
                                                : SeriesInput(StampOf(dec, 9), StampOf(dec, 10),
                                                              CALENDAR::MakeRedoString(mode == 4 ? 6 : 1, 0, 6, 12, DayNumberOf(dec), DayNumberOf(QDate(2050, 1, 1))),
                                                              dec, QDate(2050, 1, 1), 0, static_cast<int16_t>(mode));
      in.redoAltIndex = static_cast<int16_t>(form);
      in.redoMonth = static_cast<int16_t>(month);
      const int sub = RowOf(SaveNewAppointment(in)).fSub;
      QVERIFY2(sub >= low && sub <= high, std::to_string(sub).c_str());
      seen.insert(sub);
    }
    QVERIFY(seen.size() > 1);  // drawn, not fixed
  }

  // A series is stored at its anchor day with the editor's time of day; its plain columns
  // give its first day and (without an end date) a day near the upper date limit.
  void seriesColumns() {
    const QDate first(1996, 12, 31);
    const std::string rule = CALENDAR::MakeRedoString(2, 0, 0, 1, DayNumberOf(first), DayNumberOf(QDate(2050, 1, 1)));
    CALENDAR::AppointmentInput in = SeriesInput(StampOf(QDate(1996, 12, 20), 10), StampOf(QDate(1996, 12, 20), 11, 15),
                                                rule, first, QDate(2050, 1, 1), 0, 1);
    const int32_t pk = SaveNewAppointment(in);
    QCOMPARE(CALENDAR::AppoSelStart, StampOf(first, 10));
    QVERIFY(CALENDAR::AppoSelStart < 0);
    QCOMPARE(CALENDAR::AppoSelEnd, StampOf(first, 11, 15));
    const StoredRow r = RowOf(pk);
    QCOMPARE(Hex(Deciphered(r.fT1.str())), Hex(Bytes({4}) + db::LongToBytes(Variant(StampOf(first, 10)), 4)));
    QCOMPARE(Hex(Deciphered(r.fT3.str())), Hex(rule));
    QCOMPARE(DecodedDate(r.fR4, 2), first);
    QCOMPARE(DecodedDate(r.fR3, 1), first);
    const QDate end = DecodedDate(r.fR2, 3);
    QVERIFY2(end >= QDate(2059, 4, 18) && end <= QDate(2069, 4, 14), qPrintable(end.toString(Qt::ISODate)));
    // The record keeps the editor's own times and the rule.
    CALENDAR::AppoFieldTable t = LoadFields(pk);
    QCOMPARE(std::stol(t.values[CALENDAR::fldStart].toText()), static_cast<long>(StampOf(QDate(1996, 12, 20), 10)));
    QCOMPARE(Hex(t.values[CALENDAR::fldRedoString].toText()), Hex(rule));

    // With an end date the plain column holds that end.
    const QDate last(2005, 3, 1);
    const std::string ending = CALENDAR::MakeRedoString(2, 2, 0, 1, DayNumberOf(first), DayNumberOf(last));
    const int32_t pk2 = SaveNewAppointment(SeriesInput(StampOf(first, 10), StampOf(first, 11), ending, first, last, 2, 1));
    QCOMPARE(DecodedDate(RowOf(pk2).fR2, 3), last);
  }

  void unchangedSaveWritesNothing() {
    const CALENDAR::AppointmentInput in = SingleInput(StampOf(kDay, 10), StampOf(kDay, 11), "Dentist");
    const int32_t pk = SaveNewAppointment(in);
    const StoredRow before = RowOf(pk);
    CALENDAR::AppoIsNew = 0;
    CALENDAR::AppoPK = pk;
    CALENDAR::AppoSelStart = 0;
    CALENDAR::AppoSelEnd = 0;
    Sections::CalReload = false;
    CALENDAR::AppoFieldTable fields = LoadFields(pk);
    QCOMPARE(CALENDAR::SaveAppointment(in, fields), qve::DateToSerial(kDay) + 10.0 / 24);
    QVERIFY(!Sections::CalReload);
    QCOMPARE(CALENDAR::AppoSelStart, StampOf(kDay, 10));
    QCOMPARE(CALENDAR::AppoSelEnd, StampOf(kDay, 11));
    const StoredRow after = RowOf(pk);
    QCOMPARE(Hex(after.fEtx), Hex(before.fEtx));
    QCOMPARE(after.fR1, before.fR1);
    QCOMPARE(after.fR2, before.fR2);
    QCOMPARE(after.fR3, before.fR3);
    QCOMPARE(after.fR4, before.fR4);
    QCOMPARE(after.fSub, before.fSub);
    QCOMPARE(LongOf(after.AE), 1);

    // A changed subject rewrites the row in its place in the day.
    CALENDAR::AppointmentInput changed = in;
    changed.subject = "Dentist, moved";
    fields = LoadFields(pk);
    CALENDAR::SaveAppointment(changed, fields);
    QVERIFY(Sections::CalReload);
    const StoredRow edited = RowOf(pk);
    QCOMPARE(LongOf(edited.AE), 3);
    QCOMPARE(edited.fR1, before.fR1);
    QVERIFY(edited.fEtx != before.fEtx);
    QCOMPARE(LoadFields(pk).values[CALENDAR::fldSubject].toText(), std::string("Dentist, moved"));
    QCOMPARE(RowsOfSection(12).size(), size_t{1});
  }

  // An appointment that is not new but whose row is gone is added again with fR1 0; a
  // key of -1 does not make an appointment new.
  void missingRowIsAddedAgain_data() {
    QTest::addColumn<bool>("minusOne");
    QTest::newRow("row deleted meanwhile") << false;
    QTest::newRow("key -1 with AppoIsNew 0") << true;
  }
  void missingRowIsAddedAgain() {
    QFETCH(bool, minusOne);
    DayOf({9});
    int32_t pk = -1;
    if (!minusOne) {
      pk = SaveNewAppointment(SingleInput(StampOf(kDay, 10), StampOf(kDay, 11)));
      file_->deleteRows("fPK=" + std::to_string(pk));
    }
    MsgBoxScript script;
    script.expect("No record found");
    CALENDAR::AppoIsNew = 0;
    CALENDAR::AppoPK = pk;
    CALENDAR::AppoFieldTable fields = CALENDAR::InitAppoFields();
    CALENDAR::SaveAppointment(SingleInput(StampOf(kDay, 10), StampOf(kDay, 11), "Again"), fields);
    QVE_VERIFY_SCRIPT(script);
    const std::vector<StoredRow> rows = RowsOfSection(12);
    QCOMPARE(rows.size(), size_t{2});
    bool found = false;
    for (const StoredRow& r : rows) {
      if (Deciphered(r.fEtx).find("Again") == std::string::npos) continue;
      found = true;
      QCOMPARE(r.fR1, 0);
      QCOMPARE(LongOf(r.AE), 1);
    }
    QVERIFY(found);
    QVERIFY(Sections::CalReload);
  }

  void orderOnAnEmptyDay() {
    const int32_t other = DayOf({9}, kDay.addDays(1))[0];
    const StoredRow before = RowOf(other);
    std::set<int32_t> values;
    for (int i = 0; i < 5; ++i) {
      CALENDAR::AppoIsNew = -1;
      CALENDAR::AppoSelStart = StampOf(kDay, 10);
      values.insert(CALENDAR::GetAppoOrderIndex(qve::DateToSerial(kDay)));
      CALENDAR::AppoIsNew = 0;
      CALENDAR::AppoPK = other;
      values.insert(CALENDAR::GetAppoOrderIndex(qve::DateToSerial(kDay)));
    }
    QVERIFY(values.size() > 1);  // anywhere in 0 .. 2147483647
    for (const int32_t v : values) QVERIFY(v >= 0);
    QCOMPARE(RowOf(other).fR1, before.fR1);
    QCOMPARE(LongOf(RowOf(other).AE), 1);
  }

  // A new appointment among rows of 09:00, 10:00 and 11:00.
  void orderOfNewAppointment_data() {
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("rank");
    QTest::addColumn<QList<int>>("others");
    QTest::newRow("10:00 goes before the 10:00 row") << 10 << 0 << 1 << QList<int>{0, 2, 3};
    QTest::newRow("11:00 goes after the last row") << 11 << 0 << 3 << QList<int>{0, 1, 2};
    QTest::newRow("08:00 goes first") << 8 << 0 << 0 << QList<int>{1, 2, 3};
    QTest::newRow("10:30 goes between") << 10 << 30 << 2 << QList<int>{0, 1, 3};
    QTest::newRow("12:00 goes last") << 12 << 0 << 3 << QList<int>{0, 1, 2};
  }
  void orderOfNewAppointment() {
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, rank);
    QFETCH(QList<int>, others);
    const std::vector<int32_t> pks = DayOf({9, 10, 11});
    const int32_t elsewhere = DayOf({10}, kDay.addDays(-1))[0];
    ClearMarks(*file_);
    CALENDAR::AppoIsNew = -1;
    CALENDAR::AppoSelStart = StampOf(kDay, hour, minute);
    QCOMPARE(Rank(CALENDAR::GetAppoOrderIndex(qve::DateToSerial(kDay) + 0.5), 4), rank);
    for (size_t i = 0; i < pks.size(); ++i) {
      const StoredRow r = RowOf(pks[i]);
      QCOMPARE(Rank(r.fR1, 4), others[static_cast<qsizetype>(i)]);
      QCOMPARE(LongOf(r.AE), 3);
    }
    QCOMPARE(LongOf(RowOf(elsewhere).AE), 1);
  }

  // The row at a position of a day of 08:00, 09:00, 10:00 and 11:00 placed anew.
  void orderOfExistingAppointment_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("rank");
    QTest::addColumn<QList<int>>("ranks");  // of the four rows afterwards; -1 the row placed
    QTest::addColumn<QList<int>>("marked");
    QTest::newRow("row 2 to 08:30") << 2 << 8 << 30 << 1 << QList<int>{0, 2, -1, 3} << QList<int>{0, 1, 0, 0};
    QTest::newRow("row 2 after every row") << 2 << 12 << 0 << 3 << QList<int>{0, 1, -1, 2} << QList<int>{0, 0, 0, 1};
    QTest::newRow("earlier: after rows of the same start")
        << 3 << 9 << 0 << 2 << QList<int>{0, 1, 3, -1} << QList<int>{0, 0, 1, 0};
    QTest::newRow("later: before rows of the same start")
        << 0 << 10 << 0 << 1 << QList<int>{-1, 0, 2, 3} << QList<int>{0, 1, 0, 0};
    QTest::newRow("first row earlier stays") << 0 << 7 << 0 << 0 << QList<int>{-1, 1, 2, 3} << QList<int>{0, 0, 0, 0};
    QTest::newRow("last row later stays") << 3 << 13 << 0 << 3 << QList<int>{0, 1, 2, -1} << QList<int>{0, 0, 0, 0};
    QTest::newRow("same start keeps its value") << 1 << 9 << 0 << 1 << QList<int>{0, -1, 2, 3} << QList<int>{0, 0, 0, 0};
  }
  void orderOfExistingAppointment() {
    QFETCH(int, position);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, rank);
    QFETCH(QList<int>, ranks);
    QFETCH(QList<int>, marked);
    const std::vector<int32_t> pks = DayOf({8, 9, 10, 11});
    ClearMarks(*file_);
    std::vector<int32_t> before;
    for (const int32_t pk : pks) before.push_back(RowOf(pk).fR1);
    CALENDAR::AppoIsNew = 0;
    CALENDAR::AppoPK = pks[static_cast<size_t>(position)];
    CALENDAR::AppoSelStart = StampOf(kDay, hour, minute);
    const int32_t result = CALENDAR::GetAppoOrderIndex(qve::DateToSerial(kDay));
    QCOMPARE(Rank(result, 4), rank);
    if (ranks.count(-1) == 1 && marked.count(1) == 0) QCOMPARE(result, before[static_cast<size_t>(position)]);
    for (size_t i = 0; i < pks.size(); ++i) {
      const StoredRow r = RowOf(pks[i]);
      const int expected = ranks[static_cast<qsizetype>(i)];
      if (expected < 0) {
        QCOMPARE(r.fR1, before[i]);  // the caller writes its own row
        continue;
      }
      QCOMPARE(Rank(r.fR1, 4), expected);
      QCOMPARE(LongOf(r.AE), 1 | (marked[static_cast<qsizetype>(i)] ? 2 : 0));
      if (!marked[static_cast<qsizetype>(i)]) QCOMPARE(r.fR1, before[i]);
    }
  }

  void rowOfAnotherDayIsNotFound() {
    const int32_t pk = DayOf({9}, kDay.addDays(1))[0];
    DayOf({9, 10});
    ClearMarks(*file_);
    MsgBoxScript script;
    script.expect("No record found");
    CALENDAR::AppoIsNew = 0;
    CALENDAR::AppoPK = pk;
    CALENDAR::AppoSelStart = StampOf(kDay, 9, 30);
    QCOMPARE(CALENDAR::GetAppoOrderIndex(qve::DateToSerial(kDay)), 0);
    QVE_VERIFY_SCRIPT(script);
    for (const StoredRow& r : RowsOfSection(12)) QCOMPARE(LongOf(r.AE), 1);
  }

  // After a deletion the rows keep the slots of the larger count; a row placed among them
  // still lands in start order.
  void orderAfterADeletion() {
    const std::vector<int32_t> pks = DayOf({8, 9, 10, 11});
    file_->deleteRows("fPK=" + std::to_string(pks[0]));
    // 09:00 high in its slot of four: above where slot 1 of three begins.
    file_->editRows("fPK=" + std::to_string(pks[1]),
             [](qve::dao::Recordset& rs) { rs.Fields("fR1") = Variant(int32_t{1000000000}); });
    CALENDAR::AppoIsNew = 0;
    CALENDAR::AppoPK = pks[3];
    CALENDAR::AppoSelStart = StampOf(kDay, 9, 30);
    const int32_t placed = CALENDAR::GetAppoOrderIndex(qve::DateToSerial(kDay));
    QVERIFY(RowOf(pks[1]).fR1 < placed);
    QVERIFY(placed < RowOf(pks[2]).fR1);
  }
};

QVE_TEST_MAIN(CalendarAppointmentTest)
#include "CALENDAR_Appointment_test.moc"
