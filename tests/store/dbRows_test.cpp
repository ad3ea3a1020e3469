// Decoys for unused columns and the private flag of deciphered records.
#include <QtTest>
#include <set>

#include "platform/dao.h"
#include "store/Record_Put.h"
#include "store/dbRows.h"
#include "support/byte_text.h"
#include "support/store_file.h"
#include "support/test_main.h"

namespace {

std::string Field(uint8_t number, const qve::Variant& value, uint8_t code) {
  return std::string(1, static_cast<char>(number)) + Record_Put::EncodeField(value, code);
}

const char* const kTextColumns[] = {"fT1", "fT2", "fT3"};
const char* const kLongColumns[] = {"fR1", "fR2", "fR3", "fR4"};

}  // namespace

class DbRowsTest : public QObject {
  Q_OBJECT
 private slots:
  void privateFlag_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("isPrivate");
    const auto rec = [](const std::string& s) { return QByteArray::fromStdString(s); };
    const std::string memoSubject = Field(4, "Groceries", ftText);
    QTest::newRow("memo, field 1 false") << rec(Field(0, uint8_t{0}, ftByte) + Field(1, false, ftBoolean) + memoSubject) << 3 << false;
    QTest::newRow("memo, field 1 true") << rec(Field(0, uint8_t{0}, ftByte) + Field(1, true, ftBoolean) + memoSubject) << 3 << true;
    QTest::newRow("memo without field 1") << rec(Field(0, uint8_t{0}, ftByte) + memoSubject) << 3 << true;
    QTest::newRow("address, field 1 false") << rec(Field(1, false, ftBoolean)) << 0 << false;
    QTest::newRow("calendar, field 1 false") << rec(Field(1, false, ftBoolean)) << 1 << false;
    QTest::newRow("diary is always private") << rec(Field(0, "text of the day", ftText) + Field(1, false, ftBoolean)) << 2 << true;
    QTest::newRow("to do, field 2 false") << rec(Field(1, true, ftBoolean) + Field(2, false, ftBoolean)) << 4 << false;
    QTest::newRow("to do reads field 2, not 1") << rec(Field(1, false, ftBoolean) + Field(2, true, ftBoolean)) << 4 << true;
    QTest::newRow("confidential, field 7 false") << rec(Field(1, true, ftBoolean) + Field(7, false, ftBoolean)) << 5 << false;
    QTest::newRow("confidential, field 7 true") << rec(Field(7, true, ftBoolean)) << 5 << true;
    QTest::newRow("budget 1, field 3 false") << rec(Field(3, false, ftBoolean) + Field(4, uint8_t{0}, ftByte)) << 6 << false;
    QTest::newRow("budget 3, field 3 false") << rec(Field(3, false, ftBoolean)) << 8 << false;
    QTest::newRow("budget 2, field 3 true") << rec(Field(3, true, ftBoolean)) << 7 << true;
    QTest::newRow("empty record") << rec("") << 3 << true;
    QTest::newRow("undecipherable value") << rec(std::string(1, '\0')) << 3 << true;
    QTest::newRow("damaged before field 1") << rec(Field(0, "Subject", ftText).substr(0, 5)) << 3 << true;
    QTest::newRow("index below 0") << rec(Field(1, false, ftBoolean)) << -1 << true;
    QTest::newRow("index above 8") << rec(Field(1, false, ftBoolean) + Field(3, false, ftBoolean)) << 9 << true;
  }
  void privateFlag() {
    QFETCH(QByteArray, record);
    QFETCH(int, index);
    QFETCH(bool, isPrivate);
    QCOMPARE(db::IsPrivateRecord(record.toStdString(), index), isPrivate);
  }

  // Each of the three lengths comes out, and nothing else does.
  void decoyTextLengths() {
    std::set<size_t> lengths;
    for (int i = 0; i < 300; ++i) lengths.insert(db::DecoyText().size());
    QCOMPARE(lengths, (std::set<size_t>{8, 16, 24}));
  }

  void noFlagChangesNothing() {
    StoreFile file;
    QVERIFY(file.created());
    qve::dao::Database d = file.open();
    qve::dao::Recordset rs = d.OpenRecordset("tt", qve::dao::dbOpenDynaset);
    rs.AddNew();
    rs.Fields("fT1") = qve::Variant("name");
    rs.Fields("fR1") = qve::Variant(int32_t{77});
    std::vector<qve::Variant> before;
    for (int i = 0; i < rs.FieldCount(); ++i) before.push_back(rs.Fields(i).Value());
    db::FillDecoyFields(rs, false, false, false, false, false, false, false);
    for (int i = 0; i < rs.FieldCount(); ++i) QVERIFY2(rs.Fields(i).Value() == before[static_cast<size_t>(i)], rs.Fields(i).Name().c_str());
    rs.CancelUpdate();
  }

  // Every flagged column gets a decoy of its kind; the others and fR5 keep their values.
  void flaggedColumnsGetDecoys_data() {
    QTest::addColumn<int>("mask");  // bit i: the i-th of fT1, fT2, fT3, fR1..fR4
    QTest::newRow("all seven") << 0x7F;
    QTest::newRow("fT1 only") << 0x01;
    QTest::newRow("user row: all but fT3") << 0x7B;
    QTest::newRow("fR columns only") << 0x78;
  }
  void flaggedColumnsGetDecoys() {
    QFETCH(int, mask);
    StoreFile file;
    QVERIFY(file.created());
    qve::dao::Database d = file.open();
    qve::dao::Recordset rs = d.OpenRecordset("tt", qve::dao::dbOpenDynaset);
    std::set<size_t> lengths;
    for (int draw = 0; draw < 60; ++draw) {
      rs.AddNew();
      for (const char* c : kTextColumns) rs.Fields(c) = qve::Variant("kept");
      for (const char* c : kLongColumns) rs.Fields(c) = qve::Variant(int32_t{-5});
      rs.Fields("fR5") = qve::Variant(int32_t{-5});
      const auto bit = [mask](int i) { return (mask >> i & 1) != 0; };
      db::FillDecoyFields(rs, bit(0), bit(1), bit(2), bit(3), bit(4), bit(5), bit(6));
      for (int i = 0; i < 3; ++i) {
        const std::string t = TextOf(rs.Fields(kTextColumns[i]).Value());
        if (bit(i)) {
          QVERIFY2(t.size() == 8 || t.size() == 16 || t.size() == 24, kTextColumns[i]);
          lengths.insert(t.size());
        } else {
          QCOMPARE(t, std::string("kept"));
        }
      }
      for (int i = 0; i < 4; ++i) {
        const int32_t v = LongOf(rs.Fields(kLongColumns[i]).Value());
        if (bit(3 + i)) QVERIFY2(v >= 0, kLongColumns[i]);
        else QCOMPARE(v, -5);
      }
      QCOMPARE(LongOf(rs.Fields("fR5").Value()), -5);
      rs.CancelUpdate();
    }
    if (mask & 7) QCOMPARE(lengths, (std::set<size_t>{8, 16, 24}));
  }

  // A decoy is written only by the caller's update, into the row being edited.
  void decoysReachTheFileWithTheRow() {
    StoreFile file;
    QVERIFY(file.created());
    qve::dao::Database d = file.open();
    qve::dao::Recordset rs = d.OpenRecordset("tt", qve::dao::dbOpenDynaset);
    rs.AddNew();
    rs.Fields("fSec") = qve::Variant(uint8_t{14});
    rs.Update();
    QCOMPARE(TextOf(file.value("fSec=14", "fT3")), std::string());
    rs.MoveFirst();
    db::EditRowMarked(rs);
    db::FillDecoyFields(rs, false, false, true, false, false, false, false);
    QVERIFY(TextOf(file.value("fSec=14", "fT3")).empty());
    rs.Update();
    const size_t n = TextOf(file.value("fSec=14", "fT3")).size();
    QVERIFY(n == 8 || n == 16 || n == 24);
    QCOMPARE(LongOf(file.value("fSec=14", "AE")), 2);
  }

  // A row found is edited with AE Or 2 and keeps its section and kind; a row not found
  // is added with the section, kind and AE 1. The other rows stay as they were.
  void findOrAddRowMarked_data() {
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<bool>("added");
    QTest::addColumn<int>("sub");
    QTest::addColumn<int>("ae");
    QTest::newRow("row with AE 1") << "fSec=14 And fSub=1" << false << 1 << 3;
    QTest::newRow("row with AE 4") << "fSec=14 And fSub=4" << false << 4 << 6;
    QTest::newRow("row without AE") << "fSec=14 And fSub=0" << false << 0 << 2;
    QTest::newRow("no such row") << "fSec=14 And fSub=9" << true << 9 << 1;
  }
  void findOrAddRowMarked() {
    QFETCH(QString, criteria);
    QFETCH(bool, added);
    QFETCH(int, sub);
    QFETCH(int, ae);
    StoreFile file;
    QVERIFY(file.created());
    qve::dao::Database d = file.open();
    qve::dao::Recordset rs = d.OpenRecordset("tt", qve::dao::dbOpenDynaset);
    for (const int existing : {1, 4, 0}) {
      rs.AddNew();
      rs.Fields("fSec") = qve::Variant(uint8_t{14});
      rs.Fields("fSub") = qve::Variant(static_cast<uint8_t>(existing));
      rs.Fields("AE") = existing == 0 ? qve::Variant::Null() : qve::Variant(static_cast<int16_t>(existing));
      rs.Update();
    }
    QCOMPARE(db::FindOrAddRowMarked(rs, criteria.toStdString(), 14, static_cast<uint8_t>(sub)), added);
    QCOMPARE(rs.EditMode(), added ? qve::dao::dbEditAdd : qve::dao::dbEditInProgress);
    rs.Fields("fEtx") = qve::Variant(std::string("written"));
    rs.Update();
    const std::string where = "fSec=14 And fSub=" + std::to_string(sub);
    QCOMPARE(LongOf(file.value(where, "AE")), ae);
    QCOMPARE(TextOf(file.value(where, "fEtx")), std::string("written"));
    const int rows = added ? 4 : 3;
    QCOMPARE(static_cast<int>(file.rowKinds().size()) - BaseRows(file), rows);
    for (const int other : {1, 4}) {
      if (other == sub) continue;
      QCOMPARE(LongOf(file.value("fSec=14 And fSub=" + std::to_string(other), "AE")), other);
    }
  }

  // The caller's own finding decides: add true adds, add false edits the current row.
  void addOrEditRowMarked() {
    StoreFile file;
    QVERIFY(file.created());
    qve::dao::Database d = file.open();
    qve::dao::Recordset rs = d.OpenRecordset("SELECT * FROM tt WHERE fSec=10 And fSub=3", qve::dao::dbOpenDynaset);
    QVERIFY(db::AddOrEditRowMarked(rs, rs.RecordCount() == 0, 10, 3));
    rs.Update();
    QCOMPARE(LongOf(file.value("fSec=10 And fSub=3", "AE")), 1);
    qve::dao::Recordset again = d.OpenRecordset("SELECT * FROM tt WHERE fSec=10 And fSub=3", qve::dao::dbOpenDynaset);
    QVERIFY(!db::AddOrEditRowMarked(again, again.RecordCount() == 0, 10, 3));
    again.Update();
    QCOMPARE(LongOf(file.value("fSec=10 And fSub=3", "AE")), 3);
  }

 private:
  // The rows a new file starts with.
  static int BaseRows(const StoreFile& file) {
    int n = 0;
    for (const std::string& kind : file.rowKinds()) n += kind.rfind("14/", 0) == 0 ? 0 : 1;
    return n;
  }
};

QVE_TEST_MAIN(DbRowsTest)
#include "dbRows_test.moc"
