// The confidential entry's row: the known bytes of its record, adding and editing rows
// with their AE marks, kind and name order codes, reading a row back, the privacy test,
// and a row of another section.
#include <QtTest>
#include <string>

#include "notes/ConfidentialRecord.h"
#include "platform/clock.h"
#include "platform/dao.h"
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

using ConfidentialRecord::Entry;

namespace {

const QDateTime kSaved(QDate(2001, 2, 4), QTime(5, 6, 40));  // MinuteStamp 2040786
// Field 6 (the save's MinuteStamp), field 7 (Private) and field 8 (user 3): the tail of
// every record of these tests.
std::string Tail(bool isPrivate) {
  return Bytes({6, 25, 0xd2, 0x23, 0x1f, 0x00, 7, 1, isPrivate ? 1 : 0, 8, 2, 3});
}

Entry Make(std::array<std::string, 5> fields, std::string notes = {}, bool isPrivate = false) {
  Entry e;
  e.Fields = std::move(fields);
  e.Notes = std::move(notes);
  e.Private = isPrivate;
  return e;
}

int32_t Save(const Entry& e, int32_t shown = -1, int16_t kind = 1) {
  ConfidentialRecord::FieldTable fields;
  ConfidentialRecord::DefineFields(fields);
  int32_t select = 12345;
  if (!ConfidentialRecord::SaveEntry(fields, e, shown, kind, select)) return 0;
  return select;
}

StoredRow RowOf(int32_t pk) {
  for (const StoredRow& r : RowsOfSection(16))
    if (r.fPK == pk) return r;
  return {};
}

int Bucket(int32_t r2) { return static_cast<int>(INDICES::FromSlotCode(r2, 42, 0, 2147483647)); }

}  // namespace

class ConfidentialRecord_test : public QObject {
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
    ConfidentialRecord::FieldTable fields;
    ConfidentialRecord::DefineFields(fields);
    const char* names[] = {"n0", "n1", "n2", "n3", "n4", "notes", "DateLastModified", "Private", "UserName"};
    const int types[] = {10, 10, 10, 10, 10, 12, 25, 1, 2};
    for (int i = 0; i < 9; ++i) {
      QCOMPARE(fields[i].Name, std::string(names[i]));
      QCOMPARE(int(fields[i].Type), types[i]);
    }
  }

  // The record as stored: each field as its number, its type code and its bytes; empty
  // texts left out, the stamp, the flag and the user always there.
  void recordBytes_data() {
    QTest::addColumn<std::string>("n0");
    QTest::addColumn<std::string>("n1");
    QTest::addColumn<std::string>("n3");
    QTest::addColumn<std::string>("notes");
    QTest::addColumn<bool>("isPrivate");
    QTest::addColumn<std::string>("expected");
    QTest::newRow("login") << std::string("Bank") << std::string("www.x.de") << Cp("pä55") << std::string() << false
                           << Bytes({0, 10, 4}) + "Bank" + Bytes({1, 10, 8}) + "www.x.de" + Bytes({3, 10, 4}) +
                                  Cp("pä55") + Tail(false);
    QTest::newRow("notes with a line break") << std::string("A") << std::string() << std::string() << std::string("x\r\ny")
                                             << true << Bytes({0, 10, 1, 'A', 5, 12, 4}) + "x\r\ny" + Tail(true);
    QTest::newRow("all empty") << std::string() << std::string() << std::string() << std::string() << false << Tail(false);
    QTest::newRow("long notes") << std::string("T") << std::string() << std::string() << std::string(300, 'n') << false
                                << Bytes({0, 10, 1, 'T', 5, 12, 255, 0x2c, 0x01}) + std::string(300, 'n') + Tail(false);
  }
  void recordBytes() {
    QFETCH(std::string, n0);
    QFETCH(std::string, n1);
    QFETCH(std::string, n3);
    QFETCH(std::string, notes);
    QFETCH(bool, isPrivate);
    QFETCH(std::string, expected);
    const int32_t pk = Save(Make({n0, n1, "", n3, ""}, notes, isPrivate), -1, 7);
    QVERIFY(pk != 0);
    const StoredRow row = pk > 0 ? RowOf(pk) : RowsOfSection(16).back();
    QCOMPARE(Hex(Deciphered(row.fEtx)), Hex(expected));
    QCOMPARE(Hex(CRY::CryptField(2, row.fT1)), Hex(n0));
    QCOMPARE(row.fSec, 16);
    QCOMPARE(LongOf(row.fG1), 7);
    QCOMPARE(LongOf(row.AE), 1);
    QVERIFY(Sections::CalReload);
    // No decoys: the unused columns keep a new row's values, as a planted row has them.
    const int32_t planted = PlantRow(1, 0, "", 0);
    StoredRow plain;
    for (const StoredRow& r : RowsOfSection(1))
      if (r.fPK == planted) plain = r;
    QCOMPARE(plain.fPK, planted);
    QCOMPARE(TextOf(row.fT2), TextOf(plain.fT2));
    QCOMPARE(TextOf(row.fT3), TextOf(plain.fT3));
    QCOMPARE(row.fR3, plain.fR3);
    QCOMPARE(row.fR4, plain.fR4);
  }

  // Read back: the five texts, the notes, the flag, the stamp and the user.
  void roundTrip() {
    const int32_t pk = Save(Make({"Card", "4111 1111", "12/29", "123", "9876"}, "lost\r\nonce", true), -1, 7);
    ConfidentialRecord::FieldTable fields;
    ConfidentialRecord::DefineFields(fields);
    QVERIFY(ConfidentialRecord::LoadEntry(fields, pk));
    const char* expected[] = {"Card", "4111 1111", "12/29", "123", "9876", "lost\r\nonce"};
    for (int i = 0; i < 6; ++i) QCOMPARE(fields[i].Value.toText(), std::string(expected[i]));
    QCOMPARE(fields[6].Value.toText(), qve::FormatGeneralDate(qve::DateTimeToSerial(QDateTime(QDate(2001, 2, 4), QTime(5, 6)))));
    QCOMPARE(fields[7].Value.toText(), std::string("True"));
    QCOMPARE(fields[8].Value.toText(), std::string("3"));
    QVERIFY(ConfidentialRecord::IsPrivateRow(qve::Variant(RowOf(pk).fEtx)));

    // Empty fields read back as empty texts; the slots of the last read are cleared.
    const int32_t other = Save(Make({"Only", "", "", "", ""}), -1, 7);
    QVERIFY(ConfidentialRecord::LoadEntry(fields, other));
    for (int i = 1; i < 6; ++i) QCOMPARE(fields[i].Value.toText(), std::string());
    QCOMPARE(fields[7].Value.toText(), std::string("False"));
    QVERIFY(!ConfidentialRecord::IsPrivateRow(qve::Variant(RowOf(other).fEtx)));

    // A row that is gone leaves the slots as they were.
    QVERIFY(!ConfidentialRecord::LoadEntry(fields, 987654));
    QCOMPARE(fields[0].Value.toText(), std::string("Only"));
  }

  // An edit marks AE with 2, keeps the kind, and recomputes the name codes only when the
  // title changes (also by the case of one letter).
  void editsAndOrderCodes() {
    const int32_t pk = Save(Make({"mail", "", "", "", ""}), -1, 2);
    const StoredRow first = RowOf(pk);
    QCOMPARE(Bucket(first.fR2), Bucket(INDICES::SortKeyOfName("mail")));

    QCOMPARE(Save(Make({"mail", "new url", "", "", ""}), pk, 9), pk);
    StoredRow same = RowOf(pk);
    QCOMPARE(LongOf(same.AE), 3);
    QCOMPARE(LongOf(same.fG1), 2);
    QCOMPARE(same.fR2, first.fR2);
    QCOMPARE(same.fR1, first.fR1);

    Sections::CalReload = false;
    QCOMPARE(Save(Make({"Mail", "", "", "", ""}), pk), pk);
    QVERIFY(Sections::CalReload);
    const StoredRow renamed = RowOf(pk);
    QVERIFY(renamed.fR2 != first.fR2);  // a fresh random key in the bucket
    QCOMPARE(Bucket(renamed.fR2), Bucket(INDICES::SortKeyOfName("Mail")));
    QCOMPARE(CRY::CryptField(2, renamed.fT1), std::string("Mail"));
  }

  // Titles of one bucket get ranks in title order, whichever was saved first.
  void ranksInsideABucket() {
    const int32_t c = Save(Make({"Bcc", "", "", "", ""}));
    const int32_t a = Save(Make({"Baa", "", "", "", ""}));
    const int32_t b = Save(Make({"Bbb", "", "", "", ""}));
    QCOMPARE(Bucket(RowOf(a).fR2), Bucket(RowOf(c).fR2));
    QVERIFY(RowOf(a).fR1 < RowOf(b).fR1);
    QVERIFY(RowOf(b).fR1 < RowOf(c).fR1);
  }

  // A new entry without a title keeps a new row's order codes and has no row to select.
  void untitledNewEntry() {
    QCOMPARE(Save(Make({"", "x", "", "", ""})), -1);
    const StoredRow row = RowsOfSection(16).back();
    QCOMPARE(row.fR1, 0);
    QCOMPARE(row.fR2, 0);
    QCOMPARE(LongOf(row.AE), 1);
  }

  // The row of another section is never overwritten.
  void rowOfAnotherSection() {
    const int32_t memo = PlantRow(14, 0, "memo bytes", 1);
    MsgBoxScript messages;
    messages.expect("Update impossible");
    QCOMPARE(Save(Make({"x", "", "", "", ""}), memo), 0);
    QVERIFY(!Sections::CalReload);
    QVERIFY(RowsOfSection(16).empty());
    QCOMPARE(RowsOfSection(14).front().fEtx, std::string("memo bytes"));
    QVERIFY2(messages.problems().empty(), messages.problems().c_str());
  }
};

QVE_TEST_MAIN(ConfidentialRecord_test)
#include "ConfidentialRecord_test.moc"
