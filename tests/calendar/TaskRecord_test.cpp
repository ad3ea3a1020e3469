// The task's row: the sort key against a fixed today, the plain record's bytes, the
// slots of priority and dates in the stored columns, reading rows back (dates before
// the shown range, unreadable private flags, priorities outside 0..2), rows of the
// importer keeping their decoys, rows that belong to another section, and AE.
#include <QtTest>

#include "calendar/TaskRecord.h"
#include "platform/clock.h"
#include "platform/dao.h"
#include "shell/Sections.h"
#include "store/CRY.h"
#include "store/GlobalShared.h"
#include "store/db.h"
#include "support/byte_text.h"
#include "support/store_file.h"
#include "support/stored_rows.h"
#include "support/test_main.h"

using TaskRecord::FieldTable;
using TaskRecord::Task;

namespace {

double Serial(int y, int m, int d) { return qve::DateToSerial(QDate(y, m, d)); }

std::string Criteria(int32_t key) { return "fPK=" + std::to_string(key); }

Task Reread(int32_t key) {
  Task t;
  FieldTable fields;
  if (!TaskRecord::LoadTask(key, t, fields, TaskRecord::Today())) t.key = 0;
  return t;
}

}  // namespace

class TaskRecord_test : public QObject {
  Q_OBJECT

  StoreFile* file_ = nullptr;
  FieldTable fields_;

 private slots:
  void init() {
    qve::clock::SetFixed(QDateTime(QDate(2024, 4, 30), QTime(15, 20)));
    file_ = new StoreFile;
    QVERIFY(file_->created());
    file_->openAsMain();
    LoadRandomKeyPool();
    Sections::CalReload = false;
  }
  void cleanup() {
    delete file_;
    file_ = nullptr;
    CRY::WipeBytes(CRY::KeyPoolBytes);
    qve::clock::UseRealClock();
  }

  // Today is 2024-04-30 (day serial 45412).
  void sortKey_data() {
    QTest::addColumn<bool>("completed");
    QTest::addColumn<bool>("hasDue");
    QTest::addColumn<QDate>("due");
    QTest::addColumn<int>("priority");
    QTest::addColumn<QString>("key");
    QTest::newRow("open, due tomorrow, Normal") << false << true << QDate(2024, 5, 1) << 1 << "0100454131";
    QTest::newRow("open, no due date, High") << false << false << QDate() << 0 << "0119999990";
    QTest::newRow("completed, overdue, Low") << true << true << QDate(2020, 1, 1) << 2 << "1000438312";
    QTest::newRow("due today is not overdue") << false << true << QDate(2024, 4, 30) << 1 << "0100454121";
    QTest::newRow("due yesterday is overdue") << false << true << QDate(2024, 4, 29) << 1 << "0000454111";
    QTest::newRow("due before the shown range") << false << true << QDate(1950, 6, 1) << 0 << "0000184150";
  }
  void sortKey() {
    QFETCH(bool, completed);
    QFETCH(bool, hasDue);
    QFETCH(QDate, due);
    QFETCH(int, priority);
    QFETCH(QString, key);
    Task t;
    t.completed = completed;
    t.hasDueDate = hasDue;
    t.dueDate = hasDue ? qve::DateToSerial(due) + 0.75 : 0;  // a time of day plays no part
    t.priority = static_cast<int16_t>(priority);
    QCOMPARE(QString::fromStdString(TaskRecord::SortKey(t, TaskRecord::Today())), key);
    // The stored task reads back with the same key.
    QCOMPARE(TaskRecord::SaveTask(t, 0, fields_), TaskRecord::SaveResult::Stored);
    QCOMPARE(QString::fromStdString(Reread(t.key).sortKey), key);
  }

  void calendarSortKey() {
    QCOMPARE(TaskRecord::CalendarSortKey(true, 2, true, Serial(2024, 4, 29)), std::string("020045411"));
    QCOMPARE(TaskRecord::CalendarSortKey(false, 0, false, 0), std::string("101999999"));
  }

  void plainRecordBytes_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("isPrivate");
    QTest::addColumn<int>("user");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty task") << "" << "" << false << 0 << QByteArray::fromHex("02 01 00 03 02 00");
    QTest::newRow("private, user 3") << "" << "" << true << 3 << QByteArray::fromHex("02 01 01 03 02 03");
    QTest::newRow("all fields") << QString::fromUtf8("Bär") << "n" << false << 1
                                << QByteArray::fromHex("00 0a 03 42e472 01 0c 01 6e 02 01 00 03 02 01");
    QTest::newRow("note alone") << "" << "x" << false << 0 << QByteArray::fromHex("01 0c 01 78 02 01 00 03 02 00");
  }
  void plainRecordBytes() {
    QFETCH(QString, description);
    QFETCH(QString, note);
    QFETCH(bool, isPrivate);
    QFETCH(int, user);
    QFETCH(QByteArray, bytes);
    Task t = TaskRecord::ClearTask(-1);
    t.description = qve::ToBytes(description);
    t.note = qve::ToBytes(note);
    t.isPrivate = isPrivate;
    QCOMPARE(Hex(TaskRecord::PlainRecord(t, static_cast<uint8_t>(user), fields_)), bytes.toHex(' '));
  }

  void clearTask() {
    const Task all = TaskRecord::ClearTask(-1);
    QCOMPARE(all.key, -1);
    QCOMPARE(all.category, int16_t{0});
    QCOMPARE(all.priority, TaskRecord::kNormal);
    QVERIFY(!all.hasDueDate && !all.completed && !all.hasNote && !all.isPrivate);
    QCOMPARE(all.dueDate, 0.0);
    QCOMPARE(all.completionDate, 0.0);
    QCOMPARE(TaskRecord::ClearTask(7).category, int16_t{7});
  }

  // The empty task as stored: the record of fields 2 and 3, fT1 an empty text, the flags
  // off, the priority in the Normal slot and the dates in the slots of the date value 0.
  void emptyTaskColumns() {
    Task t = TaskRecord::ClearTask(-1);
    QCOMPARE(TaskRecord::SaveTask(t, 0, fields_), TaskRecord::SaveResult::Stored);
    QVERIFY(t.key != -1 && t.key != 0);
    QVERIFY(Global::RecordIsNew);
    QVERIFY(Sections::CalReload);
    const auto rows = RowsOfSection(TaskRecord::kSection);
    QCOMPARE(rows.size(), size_t{1});
    const StoredRow& row = rows[0];
    QCOMPARE(row.fPK, t.key);
    QCOMPARE(Hex(Deciphered(row.fEtx)), Hex(Bytes({2, 1, 0, 3, 2, 0})));
    QCOMPARE(CRY::CryptField(2, row.fT1), std::string());
    QCOMPARE(LongOf(row.AE), 1);
    QCOMPARE(LongOf(row.fG1), 0);
    QCOMPARE(row.fSub, 0);
    QVERIFY(row.fR1 >= 715827882 && row.fR1 <= 1431655763);
    // No due date: offset -32626 from 1989-04-28, held at -29206, mirrored below 0.
    QVERIFY(row.fR3 >= -2147473881 && row.fR3 <= -2147400356);
    // No completion date: offset -35509 from 1997-03-20, held at -26323.
    QVERIFY(row.fR2 >= -2147459271 && row.fR2 <= -2147377694);
    for (const char* flag : {"fF1", "fF2", "fF3"}) QVERIFY(!file_->value(Criteria(t.key), flag).toBool());
    const Task back = Reread(t.key);
    QCOMPARE(TaskRecord::DaySerial(back.dueDate), 3420);         // 1909-05-12
    QCOMPARE(TaskRecord::DaySerial(back.completionDate), 9186);  // 1925-02-23
    QVERIFY(!TaskRecord::ShowsDueDate(back.dueDate));
    QVERIFY(!TaskRecord::ShowsCompletionDate(back.completionDate));
    QCOMPARE(back.sortKey, std::string("0119999991"));
  }

  // Each priority lands in its third of 0..2147483647.
  void prioritySlots_data() {
    QTest::addColumn<int>("priority");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::newRow("High") << 0 << 0 << 715827881;
    QTest::newRow("Normal") << 1 << 715827882 << 1431655763;
    QTest::newRow("Low") << 2 << 1431655764 << 2147483645;
  }
  void prioritySlots() {
    QFETCH(int, priority);
    QFETCH(int, lower);
    QFETCH(int, upper);
    Task t;
    t.priority = static_cast<int16_t>(priority);
    for (int i = 0; i < 20; ++i) {
      TaskRecord::SaveTask(t, 0, fields_);
      const int32_t fR1 = RowsOfSection(TaskRecord::kSection).at(0).fR1;
      QVERIFY2(fR1 >= lower && fR1 <= upper, std::to_string(fR1).c_str());
    }
    QCOMPARE(Reread(t.key).priority, static_cast<int16_t>(priority));
  }

  // An importer may leave any number in fR1: the priority is held within 0..2.
  void priorityOutsideTheSlotsIsClamped_data() {
    QTest::addColumn<int>("fR1");
    QTest::addColumn<int>("priority");
    QTest::newRow("negative") << -5 << 0;
    QTest::newRow("top of the range") << 2147483647 << 2;
    QTest::newRow("last Low value") << 2147483645 << 2;
  }
  void priorityOutsideTheSlotsIsClamped() {
    QFETCH(int, fR1);
    QFETCH(int, priority);
    QCOMPARE(TaskRecord::PriorityOfSlotCode(fR1), static_cast<int16_t>(priority));
  }

  void readsBackWhatWasStored() {
    Task t;
    t.description = Cp("Steuer abgeben");
    t.note = std::string(300, 'n');
    t.hasNote = true;
    t.isPrivate = true;
    t.priority = TaskRecord::kLow;
    t.hasDueDate = true;
    t.dueDate = Serial(2024, 5, 17);
    t.completed = true;
    t.completionDate = Serial(2024, 4, 30);
    t.category = 12;
    TaskRecord::SaveTask(t, 4, fields_);
    const Task back = Reread(t.key);
    QCOMPARE(back.key, t.key);
    QCOMPARE(Hex(back.description), Hex(t.description));
    QCOMPARE(back.note, t.note);
    QVERIFY(back.isPrivate && back.hasNote && back.hasDueDate && back.completed);
    QCOMPARE(back.priority, TaskRecord::kLow);
    QCOMPARE(back.dueDate, t.dueDate);
    QCOMPARE(back.completionDate, t.completionDate);
    QCOMPARE(back.category, int16_t{12});
    const StoredRow row = RowsOfSection(TaskRecord::kSection).at(0);
    QCOMPARE(Hex(CRY::CryptField(2, row.fT1)), Hex(t.description));
    const std::string record = Deciphered(row.fEtx);
    QCOMPARE(Hex(record.substr(record.size() - 6)), Hex(Bytes({2, 1, 1, 3, 2, 4})));
  }

  // Dates before the lists' ranges are kept exactly; they only are not shown.
  void datesBeforeTheShownRange_data() {
    QTest::addColumn<QDate>("due");
    QTest::addColumn<QDate>("completed");
    QTest::addColumn<bool>("dueShown");
    QTest::addColumn<bool>("completedShown");
    QTest::newRow("first days of both codes") << QDate(1909, 5, 13) << QDate(1925, 2, 24) << false << false;
    QTest::newRow("last days not shown") << QDate(1989, 4, 29) << QDate(1997, 3, 21) << false << false;
    QTest::newRow("first days shown") << QDate(1989, 4, 30) << QDate(1997, 3, 22) << true << true;
  }
  void datesBeforeTheShownRange() {
    QFETCH(QDate, due);
    QFETCH(QDate, completed);
    QFETCH(bool, dueShown);
    QFETCH(bool, completedShown);
    Task t;
    t.hasDueDate = true;
    t.dueDate = qve::DateToSerial(due);
    t.completed = true;
    t.completionDate = qve::DateToSerial(completed);
    TaskRecord::SaveTask(t, 0, fields_);
    const Task back = Reread(t.key);
    QCOMPARE(qve::SerialToDate(back.dueDate), due);
    QCOMPARE(qve::SerialToDate(back.completionDate), completed);
    QCOMPARE(TaskRecord::ShowsDueDate(back.dueDate), dueShown);
    QCOMPARE(TaskRecord::ShowsCompletionDate(back.completionDate), completedShown);
    QVERIFY(TaskRecord::IsOverdue(back.hasDueDate, back.dueDate, TaskRecord::Today()));
  }

  // A second save edits the row: AE 3, new ciphertexts and slot values, one row only.
  void savingAgainEditsTheRow() {
    Task t;
    t.description = "A";
    TaskRecord::SaveTask(t, 0, fields_);
    const StoredRow first = RowsOfSection(TaskRecord::kSection).at(0);
    TaskRecord::SaveTask(t, 0, fields_);
    QVERIFY(!Global::RecordIsNew);
    const auto rows = RowsOfSection(TaskRecord::kSection);
    QCOMPARE(rows.size(), size_t{1});
    QCOMPARE(rows[0].fPK, first.fPK);
    QCOMPARE(LongOf(rows[0].AE), 3);
    QVERIFY(rows[0].fEtx != first.fEtx);
    QVERIFY(TextOf(rows[0].fT1) != TextOf(first.fT1));
    QCOMPARE(Deciphered(rows[0].fEtx), Deciphered(first.fEtx));
  }

  // A task of the Palm importer: fields 0 to 2 only, decoys in fT2, fT3 and fR4, its Palm
  // id in fR5. Saving it keeps those and adds field 3.
  void importedTaskKeepsItsColumns() {
    const std::string record = Bytes({0, 10, 3}) + "Buy" + Bytes({2, 1, 0});
    const int32_t key = PlantRow(TaskRecord::kSection, 0, CRY::CryptField(1, qve::Variant(record)), 1);
    const std::string t2 = "decoy-two", t3 = "decoy-three";
    file_->editRows(Criteria(key), [&](qve::dao::Recordset& rs) {
      rs.Fields("fT2") = qve::Variant(t2);
      rs.Fields("fT3") = qve::Variant(t3);
      rs.Fields("fR4") = qve::Variant(int32_t{123456});
      rs.Fields("fR5") = qve::Variant(int32_t{98765});
    });
    Task t = Reread(key);
    QCOMPARE(t.description, std::string("Buy"));
    QVERIFY(!t.isPrivate);
    TaskRecord::SaveTask(t, 2, fields_);
    const StoredRow row = RowsOfSection(TaskRecord::kSection).at(0);
    QCOMPARE(Hex(Deciphered(row.fEtx)), Hex(record + Bytes({3, 2, 2})));
    QCOMPARE(TextOf(row.fT2), t2);
    QCOMPARE(TextOf(row.fT3), t3);
    QCOMPARE(row.fR4, 123456);
    QCOMPARE(LongOf(file_->value(Criteria(key), "fR5")), 98765);
    QCOMPARE(LongOf(row.AE), 3);
  }

  // The private flag: absent or false is public (a record that yields no fields reads as
  // an empty public task); an unreadable flag is private.
  void privateFlag_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("isPrivate");
    QTest::newRow("false") << QByteArray::fromHex("02 01 00 03 02 00") << false;
    QTest::newRow("true") << QByteArray::fromHex("02 01 01") << true;
    QTest::newRow("no field 2") << QByteArray::fromHex("00 0a 01 41") << false;
    QTest::newRow("no fields") << QByteArray("  ") << false;
    // A field number beyond the table: damaged, so private and empty.
    QTest::newRow("field 7") << QByteArray::fromHex("00 0a 01 41 07 01 00") << true;
  }
  void privateFlag() {
    QFETCH(QByteArray, record);
    QFETCH(bool, isPrivate);
    const int32_t key =
        PlantRow(TaskRecord::kSection, 0, CRY::CryptField(1, qve::Variant(record.toStdString())), 1);
    QCOMPARE(Reread(key).isPrivate, isPrivate);
    QVERIFY(TaskRecord::PrivateOfField(qve::Variant(std::string("1"))));
  }

  void rowOfAnotherSectionIsRefused() {
    const int32_t memo = PlantRow(14, 0, "memo", 1);
    Task t;
    t.key = memo;
    QCOMPARE(TaskRecord::SaveTask(t, 0, fields_), TaskRecord::SaveResult::WrongSection);
    QVERIFY(!Sections::CalReload);
    QCOMPARE(TextOf(file_->value(Criteria(memo), "fEtx")), std::string("memo"));
    QCOMPARE(LongOf(file_->value(Criteria(memo), "AE")), 1);
    QVERIFY(RowsOfSection(TaskRecord::kSection).empty());
  }

  void goneRowIsAddedAnew() {
    Task t;
    TaskRecord::SaveTask(t, 0, fields_);
    const int32_t gone = t.key;
    file_->deleteRows(Criteria(gone));
    Task kept;
    kept.description = "kept";
    QVERIFY(!TaskRecord::LoadTask(gone, kept, fields_, TaskRecord::Today()));
    QCOMPARE(kept.description, std::string("kept"));
    TaskRecord::SaveTask(t, 0, fields_);
    QVERIFY(t.key != gone);
    QCOMPARE(LongOf(RowsOfSection(TaskRecord::kSection).at(0).AE), 1);
  }
};

QVE_TEST_MAIN(TaskRecord_test)
#include "TaskRecord_test.moc"
