// The memo row: the known bytes of the stored record, adding and editing rows with their
// name order codes and decoys, loading a row back, the privacy test, and the rows that
// are unreadable, gone or of another section.
#include <QtTest>
#include <string>

#include "notes/MemoRecord.h"
#include "platform/clock.h"
#include "platform/dao.h"
#include "platform/variant.h"
#include "shell/Sections.h"
#include "store/CRY.h"
#include "store/INDICES.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "support/byte_text.h"
#include "support/msgbox_script.h"
#include "support/store_file.h"
#include "support/stored_rows.h"
#include "support/test_main.h"

using MemoRecord::MemoState;

namespace {

const QDateTime kCreated(QDate(2001, 2, 3), QTime(4, 5, 30));   // MinuteStamp 2039285
const QDateTime kSaved(QDate(2001, 2, 4), QTime(5, 6));         // MinuteStamp 2040786

double Serial(const QDateTime& t) { return qve::DateTimeToSerial(t); }

std::string Repeat(char c, size_t n) { return std::string(n, c); }

// The value slots of a memo as the save fills them.
MemoRecord::FieldTable Slots(uint8_t user, bool isPrivate, const std::string& subject, const std::string& body) {
  MemoRecord::FieldTable fields;
  MemoRecord::DefineFields(fields);
  fields[0].Value = qve::Variant(user);
  fields[1].Value = qve::Variant(isPrivate);
  fields[2].Value = qve::Variant::Date(Serial(kCreated));
  fields[3].Value = qve::Variant::Date(Serial(kSaved));
  fields[4].Value = qve::Variant(subject);
  fields[5].Value = qve::Variant(body);
  return fields;
}

// The head of every record above: user, flag and the two dates.
std::string Head(uint8_t user, bool isPrivate) {
  return Bytes({0, 2, user, 1, 1, isPrivate ? 1 : 0, 2, 25, 0xf5, 0x1d, 0x1f, 0x00, 3, 25, 0xd2, 0x23, 0x1f, 0x00});
}

StoredRow RowOf(int32_t pk) {
  for (const StoredRow& r : RowsOfSection(14))
    if (r.fPK == pk) return r;
  return {};
}

MemoState NewMemo(const std::string& subject, const std::string& body, int16_t category = 0) {
  MemoState m;
  MemoRecord::NewMemoDefaults(m, category);
  m.DateCreated = Serial(kCreated);
  m.Subject = subject;
  m.Body = body;
  return m;
}

// Saves and returns the row's fPK.
int32_t Save(MemoState& m) {
  MemoRecord::FieldTable fields;
  MemoRecord::DefineFields(fields);
  if (!MemoRecord::SaveMemo(m, fields)) return 0;
  return m.SavedPK;
}

MemoState Load(int32_t pk) {
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset("SELECT * FROM tt WHERE fPK=" + std::to_string(pk) + ";");
  MemoState m;
  MemoRecord::FieldTable fields;
  MemoRecord::DefineFields(fields);
  MemoRecord::LoadMemo(m, fields, rs);
  rs.Close();
  return m;
}

std::string Enciphered(const std::string& plain) { return CRY::CryptField(1, qve::Variant(plain)); }

}  // namespace

class MemoRecord_test : public QObject {
  Q_OBJECT

  StoreFile* file_ = nullptr;

 private slots:
  void init() {
    file_ = new StoreFile;
    QVERIFY(file_->created());
    file_->openAsMain();
    LoadRandomKeyPool();
    db::CurrentUser.Number = 3;
    qve::clock::SetFixed(kSaved);
    Sections::CalReload = false;
  }
  void cleanup() {
    delete file_;
    file_ = nullptr;
    CRY::WipeBytes(CRY::KeyPoolBytes);
    qve::clock::UseRealClock();
  }

  void fieldTable() {
    MemoRecord::FieldTable fields;
    MemoRecord::DefineFields(fields);
    const char* names[] = {"UserNumber", "Private", "DateCreated", "DateLastModified", "Subject", "Memo"};
    const int types[] = {2, 1, 25, 25, 10, 12};
    for (int i = 0; i < 6; ++i) {
      QCOMPARE(fields[i].Name, std::string(names[i]));
      QCOMPARE(int(fields[i].Type), types[i]);
    }
  }

  void recordBytes_data() {
    QTest::addColumn<bool>("isPrivate");
    QTest::addColumn<std::string>("subject");
    QTest::addColumn<std::string>("body");
    QTest::addColumn<std::string>("expected");
    // Windows-1252 letters are one byte each; the line break is CR LF.
    QTest::newRow("small memo") << false << Cp("Café") << Cp("Zoë\r\n€5")
                                << Head(3, false) + Bytes({4, 10, 4}) + Cp("Café") + Bytes({5, 12, 7}) + Cp("Zoë\r\n€5");
    QTest::newRow("private") << true << std::string("A") << std::string("b")
                             << Head(3, true) + Bytes({4, 10, 1, 'A', 5, 12, 1, 'b'});
    // 254 characters still take one length byte; 255 and more take 255 and two bytes.
    QTest::newRow("body of 254") << false << std::string("S") << Repeat('x', 254)
                                 << Head(3, false) + Bytes({4, 10, 1, 'S', 5, 12, 254}) + Repeat('x', 254);
    QTest::newRow("body of 300") << false << std::string("S") << Repeat('y', 300)
                                 << Head(3, false) + Bytes({4, 10, 1, 'S', 5, 12, 255, 0x2c, 0x01}) + Repeat('y', 300);
    QTest::newRow("body cut at 65000") << false << std::string("S") << Repeat('z', 65010)
                                       << Head(3, false) + Bytes({4, 10, 1, 'S', 5, 12, 255, 0xe8, 0xfd}) + Repeat('z', 65000);
    // Empty texts are left out; the head is always there.
    QTest::newRow("empty subject") << false << std::string() << std::string("b")
                                   << Head(3, false) + Bytes({5, 12, 1, 'b'});
    QTest::newRow("empty body") << false << std::string("S") << std::string() << Head(3, false) + Bytes({4, 10, 1, 'S'});
    QTest::newRow("both empty") << false << std::string() << std::string() << Head(3, false);
  }
  void recordBytes() {
    QFETCH(bool, isPrivate);
    QFETCH(std::string, subject);
    QFETCH(std::string, body);
    QFETCH(std::string, expected);
    QCOMPARE(Hex(MemoRecord::BuildRecord(Slots(3, isPrivate, subject, body))), Hex(expected));

    // The save stores the same bytes, enciphered, with the subject alone in fT1.
    MemoState m = NewMemo(subject, body);
    m.Private = isPrivate;
    const int32_t pk = Save(m);
    QVERIFY(pk != 0);
    const StoredRow row = RowOf(pk);
    QCOMPARE(Hex(Deciphered(row.fEtx)), Hex(expected));
    QCOMPARE(Hex(CRY::CryptField(2, row.fT1)), Hex(subject));
  }

  void newMemoDefaults() {
    MemoState m;
    m.PK = 77;
    m.Subject = "old";
    m.Private = true;
    MemoRecord::NewMemoDefaults(m, 5);
    QCOMPARE(m.PK, -1);
    QVERIFY(!m.Private);
    QCOMPARE(*m.DateCreated, Serial(kSaved));
    QCOMPARE(*m.DateLastModified, Serial(kSaved));
    QVERIFY(m.Subject.empty() && m.Body.empty());
    QCOMPARE(m.Category, int16_t(5));
    MemoRecord::NewMemoDefaults(m, -1);  // the filter "All" files it under "Unfiled"
    QCOMPARE(m.Category, int16_t(0));
  }

  void newRow() {
    MemoState m = NewMemo("Groceries", "milk", 4);
    const int32_t pk = Save(m);
    QVERIFY(pk != 0);
    QVERIFY(Sections::CalReload);
    QCOMPARE(m.PK, -1);  // the state keeps its values; only SavedPK tells the row
    const StoredRow row = RowOf(pk);
    QCOMPARE(row.fSec, 14);
    QCOMPARE(LongOf(row.AE), 1);
    QCOMPARE(LongOf(row.fG1), 4);
    QCOMPARE(INDICES::FromSlotCode(row.fR2, 42, 0, 2147483647),
             INDICES::FromSlotCode(INDICES::SortKeyOfName("Groceries"), 42, 0, 2147483647));
    // Decoys of 8, 16 or 24 bytes in the unused text columns.
    for (const qve::Variant& t : {row.fT2, row.fT3}) {
      const size_t n = TextOf(t).size();
      QVERIFY2(n == 8 || n == 16 || n == 24, std::to_string(n).c_str());
    }
  }

  // A re-save with the same subject keeps the name codes and decoys; fEtx and fT1 are
  // enciphered afresh. A change of category alone keeps them too.
  void unchangedSubjectKeepsNameCodes() {
    MemoState m = NewMemo("Groceries", "milk");
    const int32_t pk = Save(m);
    const StoredRow before = RowOf(pk);
    m = Load(pk);
    m.Body = "milk and bread";
    m.Category = 6;
    QCOMPARE(Save(m), pk);
    const StoredRow after = RowOf(pk);
    QCOMPARE(after.fR1, before.fR1);
    QCOMPARE(after.fR2, before.fR2);
    QCOMPARE(after.fR3, before.fR3);
    QCOMPARE(after.fR4, before.fR4);
    QCOMPARE(TextOf(after.fT2), TextOf(before.fT2));
    QCOMPARE(TextOf(after.fT3), TextOf(before.fT3));
    QVERIFY(TextOf(after.fT1) != TextOf(before.fT1));
    QCOMPARE(Deciphered(TextOf(after.fT1)), std::string("Groceries"));
    QCOMPARE(LongOf(after.AE), 3);
    QCOMPARE(LongOf(after.fG1), 6);
    QCOMPARE(RowsOfSection(14).size(), size_t(1));
  }

  // Any difference of the subject as stored (trimmed) computes new codes: a new bucket,
  // a change of case, a trailing blank.
  void changedSubjectNewCodes_data() {
    QTest::addColumn<std::string>("subject");
    QTest::newRow("other bucket") << std::string("Zebra");
    QTest::newRow("case") << std::string("groceries");
    QTest::newRow("trailing blank") << std::string("Groceries ");
  }
  void changedSubjectNewCodes() {
    QFETCH(std::string, subject);
    MemoState m = NewMemo("Groceries", "milk");
    const int32_t pk = Save(m);
    const StoredRow before = RowOf(pk);
    m = Load(pk);
    m.Subject = subject;
    QCOMPARE(Save(m), pk);
    const StoredRow after = RowOf(pk);
    QVERIFY(TextOf(after.fT2) != TextOf(before.fT2));
    QVERIFY(after.fR3 != before.fR3 || after.fR4 != before.fR4);
    QCOMPARE(INDICES::FromSlotCode(after.fR2, 42, 0, 2147483647),
             INDICES::FromSlotCode(INDICES::SortKeyOfName(subject), 42, 0, 2147483647));
  }

  // Memos listed by bucket and rank come in the order of their subjects.
  void orderCodesFollowSubjects() {
    const char* subjects[] = {"banana", "Apple", "cherry", "apricot", "Banjo", "aardvark"};
    for (const char* s : subjects) {
      MemoState m = NewMemo(s, "");
      QVERIFY(Save(m) != 0);
    }
    qve::dao::Recordset rs = db::MainDatabase.OpenRecordset(
        "SELECT fT1, fR1, fR2 FROM tt WHERE fSec=14 ORDER BY Int(fR2 / 51130563), fR1;", qve::dao::dbOpenSnapshot);
    QStringList order;
    while (!rs.Eof()) {
      order << QString::fromStdString(CRY::CryptField(2, rs.Fields("fT1").Value()));
      rs.MoveNext();
    }
    QCOMPARE(order, QStringList({"aardvark", "Apple", "apricot", "banana", "Banjo", "cherry"}));
  }

  // A new memo with an empty subject gets no order codes and no decoys, but the save
  // still reports its row.
  void emptySubjectNewMemo() {
    MemoState m = NewMemo("", "body only");
    const int32_t pk = Save(m);
    QCOMPARE(RowsOfSection(14).size(), size_t(1));
    QCOMPARE(pk, RowsOfSection(14).front().fPK);
    const StoredRow row = RowOf(pk);
    QCOMPARE(row.fR1, 0);
    QCOMPARE(row.fR2, 0);
    QCOMPARE(TextOf(row.fT2), std::string("0"));  // the table's default
    QVERIFY(row.fT3.isBlank());
    QCOMPARE(row.fR3, 0);
    QCOMPARE(row.fR4, 0);
    QCOMPARE(CRY::CryptField(2, row.fT1), std::string());
  }

  void rowOfAnotherSection() {
    const int32_t pk = PlantRow(11, 0, "contact", 1);
    MsgBoxScript messages;
    messages.expect("Update impossible");
    MemoState m = NewMemo("S", "b");
    m.PK = pk;
    MemoRecord::FieldTable fields;
    MemoRecord::DefineFields(fields);
    QVERIFY(!MemoRecord::SaveMemo(m, fields));
    QVE_VERIFY_SCRIPT(messages);
    QVERIFY(!Sections::CalReload);
    QCOMPARE(TextOf(file_->value("fPK=" + std::to_string(pk), "fEtx")), std::string("contact"));
    QCOMPARE(LongOf(file_->value("fPK=" + std::to_string(pk), "AE")), 1);
    QVERIFY(RowsOfSection(14).empty());
  }

  // A memo whose row went meanwhile is added again, keeping its creation date.
  void goneRowAddedAgain() {
    MemoState m = NewMemo("S", "b");
    const int32_t pk = Save(m);
    m = Load(pk);
    file_->deleteRows("fPK=" + std::to_string(pk));
    const int32_t again = Save(m);
    QVERIFY(again != 0 && again != pk);
    QCOMPARE(LongOf(RowOf(again).AE), 1);
    QCOMPARE(Hex(Deciphered(RowOf(again).fEtx)), Hex(Head(3, false) + Bytes({4, 10, 1, 'S', 5, 12, 1, 'b'})));
  }

  void loadRow() {
    MemoState m = NewMemo(Cp("Café"), Cp("Zoë\r\nline 2"), 9);
    m.Private = true;
    const int32_t pk = Save(m);
    const MemoState back = Load(pk);
    QCOMPARE(back.PK, pk);
    QVERIFY(back.Private);
    // Minutes are kept, seconds dropped.
    QCOMPARE(qve::SerialToDateTime(*back.DateCreated), QDateTime(QDate(2001, 2, 3), QTime(4, 5)));
    QCOMPARE(qve::SerialToDateTime(*back.DateLastModified), kSaved);
    QCOMPARE(back.Subject, Cp("Café"));
    QCOMPARE(back.Body, Cp("Zoë\r\nline 2"));  // texts are not trimmed
    QCOMPARE(back.Category, int16_t(9));
  }

  // The dates come back to the minute, also a day's first minute (which the general
  // date form writes without a time) and its last.
  void loadDates_data() {
    QTest::addColumn<QDateTime>("created");
    QTest::newRow("midnight") << QDateTime(QDate(2003, 7, 1), QTime(0, 0));
    QTest::newRow("last minute") << QDateTime(QDate(2003, 12, 31), QTime(23, 59));
    QTest::newRow("afternoon") << QDateTime(QDate(1999, 1, 9), QTime(13, 7));
  }
  void loadDates() {
    QFETCH(QDateTime, created);
    MemoState m = NewMemo("S", "");
    m.DateCreated = Serial(created);
    const MemoState back = Load(Save(m));
    QCOMPARE(qve::SerialToDateTime(*back.DateCreated), created);
  }

  // A record without a private flag, or with one that is no Boolean, counts as private
  // in the viewer and the editor as well as in the list.
  void privateFlag_data() {
    QTest::addColumn<std::string>("record");
    QTest::addColumn<bool>("isPrivate");
    const std::string tail = Bytes({2, 25, 0xf5, 0x1d, 0x1f, 0, 4, 10, 1, 'S'});
    QTest::newRow("false") << Bytes({0, 2, 1, 1, 1, 0}) + tail << false;
    QTest::newRow("true") << Bytes({0, 2, 1, 1, 1, 1}) + tail << true;
    QTest::newRow("missing") << Bytes({0, 2, 1}) + tail << true;
    QTest::newRow("cut short") << Bytes({0, 2, 1, 1}) << true;
  }
  void privateFlag() {
    QFETCH(std::string, record);
    QFETCH(bool, isPrivate);
    const std::string etx = Enciphered(record);
    QCOMPARE(MemoRecord::IsPrivateRow(qve::Variant(etx)), isPrivate);
    const int32_t pk = PlantRow(14, 0, etx, 1);
    const MemoState m = Load(pk);
    QCOMPARE(m.Private, isPrivate);
  }

  // A record that does not decipher loads as an empty private memo with unknown dates;
  // saving it gives it the time of the save as its creation date.
  void unreadableRecord() {
    const int32_t pk = PlantRow(14, 0, "not a cipher text", 1, 2);
    QVERIFY(MemoRecord::IsPrivateRow(qve::Variant(std::string("not a cipher text"))));
    QVERIFY(MemoRecord::IsPrivateRow(qve::Variant()));
    MemoState m = Load(pk);
    QCOMPARE(m.PK, pk);
    QVERIFY(m.Private);
    QVERIFY(!m.DateCreated.has_value());
    QVERIFY(!m.DateLastModified.has_value());
    QVERIFY(m.Subject.empty() && m.Body.empty());
    QCOMPARE(m.Category, int16_t(2));
    m.Subject = "S";
    QCOMPARE(Save(m), pk);
    const std::string saved = Bytes({0, 2, 3, 1, 1, 1, 2, 25, 0xd2, 0x23, 0x1f, 0x00, 3, 25, 0xd2, 0x23, 0x1f, 0x00,
                                     4, 10, 1, 'S'});
    QCOMPARE(Hex(Deciphered(RowOf(pk).fEtx)), Hex(saved));
  }

  // The user who saves last is the one stored.
  void userNumberOfLastSave() {
    MemoState m = NewMemo("S", "");
    const int32_t pk = Save(m);
    db::CurrentUser.Number = 7;
    m = Load(pk);
    Save(m);
    QCOMPARE(int(uint8_t(Deciphered(RowOf(pk).fEtx)[2])), 7);
  }
};

QVE_TEST_MAIN(MemoRecord_test)
#include "MemoRecord_test.moc"
