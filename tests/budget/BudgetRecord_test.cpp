// The budget transaction's row: the plain record's bytes, the enciphered amount's bytes,
// the columns of a stored row (CDBW code, date code, flags, category, payment kind, AE),
// reading rows back, rows that have gone or belong to another section, amounts that do
// not decode, and the range of the date code.
#include <QtTest>
#include <limits>

#include "budget/BudgetRecord.h"
#include "platform/dao.h"
#include "shell/Sections.h"
#include "store/CRY.h"
#include "store/db.h"
#include "support/byte_text.h"
#include "support/store_file.h"
#include "support/stored_rows.h"
#include "support/test_main.h"

using BudgetRecord::FieldTable;
using BudgetRecord::Transaction;

namespace {

constexpr int16_t kBudget2 = 18;

std::string Criteria(int32_t key) { return "fPK=" + std::to_string(key); }

Transaction Sample() {
  Transaction t;
  t.date = QDate(2024, 2, 29);
  t.amount = Money::Currency::FromScaled(12345678);  // 1234.5678
  t.cdbw = 3;
  t.description = "Rent";
  t.partner = Cp("Müller");
  t.note = "paid";
  t.isPrivate = true;
  t.hasNote = true;
  t.paymentKind = 2;
  t.category = 7;
  return t;
}

// Reads the row back through the window's own reader.
Transaction Reread(int32_t key) {
  Transaction t;
  FieldTable fields;
  const bool found = BudgetRecord::LoadTransaction(key, t, fields);
  if (!found) t.key = 0;
  return t;
}

// An fT1 column that deciphers to these plain bytes.
std::string EncipheredAmount(const std::string& plain) { return CRY::CryptField(1, qve::Variant(plain)); }

}  // namespace

class BudgetRecord_test : public QObject {
  Q_OBJECT

  StoreFile* file_ = nullptr;
  FieldTable fields_;

 private slots:
  void init() {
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
  }

  void plainRecordBytes_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("partner");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("isPrivate");
    QTest::addColumn<int>("user");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("no texts, public") << "" << "" << "" << false << 0
                                      << QByteArray::fromHex("03 01 00 04 02 00");
    QTest::newRow("no texts, private, user 5") << "" << "" << "" << true << 5
                                               << QByteArray::fromHex("03 01 01 04 02 05");
    QTest::newRow("all fields") << "Rent" << QString::fromUtf8("Mü") << "x" << true << 1
                                << QByteArray::fromHex("00 0a 04 52656e74 01 0a 02 4dfc 02 0c 01 78 03 01 01 04 02 01");
    QTest::newRow("partner alone") << "" << "Bank" << "" << false << 0
                                   << QByteArray::fromHex("01 0a 04 42616e6b 03 01 00 04 02 00");
  }
  void plainRecordBytes() {
    QFETCH(QString, description);
    QFETCH(QString, partner);
    QFETCH(QString, note);
    QFETCH(bool, isPrivate);
    QFETCH(int, user);
    QFETCH(QByteArray, bytes);
    Transaction t;
    t.description = qve::ToBytes(description);
    t.partner = qve::ToBytes(partner);
    t.note = qve::ToBytes(note);
    t.isPrivate = isPrivate;
    QCOMPARE(Hex(BudgetRecord::PlainRecord(t, static_cast<uint8_t>(user), fields_)), bytes.toHex(' '));
  }

  void longNoteTakesTheLongLength() {
    Transaction t;
    t.note = std::string(300, 'n');
    const std::string record = BudgetRecord::PlainRecord(t, 0, fields_);
    QCOMPARE(Hex(record.substr(0, 5)), Hex(Bytes({2, 12, 255, 0x2C, 0x01})));
    QCOMPARE(record.size(), size_t{5 + 300 + 6});
  }

  void storedColumns() {
    Transaction t = Sample();
    QCOMPARE(BudgetRecord::SaveTransaction(t, kBudget2, 4, fields_), BudgetRecord::SaveResult::Stored);
    QVERIFY(t.key != -1);
    QVERIFY(Sections::CalReload);
    const auto rows = RowsOfSection(kBudget2);
    QCOMPARE(rows.size(), size_t{1});
    const StoredRow& row = rows[0];
    QCOMPARE(row.fPK, t.key);
    QCOMPARE(row.fSub, 2);
    QCOMPARE(LongOf(row.fG1), 7);
    QCOMPARE(LongOf(row.AE), 1);
    QCOMPARE(row.fR1 % 4, 3);
    QVERIFY(row.fR1 >= 0);
    QCOMPARE(Hex(Deciphered(TextOf(row.fT1))), Hex(Bytes({5, 0x4E, 0x61, 0xBC, 0, 0, 0, 0, 0})));
    QCOMPARE(Hex(Deciphered(row.fEtx)),
             Hex(Bytes({0, 10, 4}) + "Rent" + Bytes({1, 10, 6}) + Cp("Müller") + Bytes({2, 12, 4}) + "paid" +
                 Bytes({3, 1, 1, 4, 2, 4})));
    QVERIFY(!file_->value(Criteria(t.key), "fF1").toBool());
    QVERIFY(file_->value(Criteria(t.key), "fF2").toBool());
    // Decoys in the columns the row does not use.
    QVERIFY(!TextOf(row.fT2).empty() && !TextOf(row.fT3).empty());
    // The day comes back from the date code.
    QCOMPARE(Reread(t.key).date, QDate(2024, 2, 29));
  }

  void negativeAmountBytes() {
    Transaction t;
    t.date = QDate(2020, 1, 1);
    t.amount = Money::Currency::FromCents(-150);
    BudgetRecord::SaveTransaction(t, 17, 0, fields_);
    QCOMPARE(Hex(Deciphered(TextOf(RowsOfSection(17).at(0).fT1))),
             Hex(Bytes({5, 0x68, 0xC5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})));
    QCOMPARE(Reread(t.key).amount, Money::Currency::FromCents(-150));
  }

  void readsBackWhatWasStored() {
    Transaction t = Sample();
    BudgetRecord::SaveTransaction(t, kBudget2, 4, fields_);
    const Transaction back = Reread(t.key);
    QCOMPARE(back.key, t.key);
    QCOMPARE(back.date, t.date);
    QCOMPARE(back.amount, t.amount);
    QCOMPARE(back.cdbw, int16_t{3});
    QCOMPARE(Hex(back.description), Hex("Rent"));
    QCOMPARE(Hex(back.partner), Hex(Cp("Müller")));
    QCOMPARE(Hex(back.note), Hex("paid"));
    QVERIFY(back.isPrivate);
    QVERIFY(back.hasNote);
    QCOMPARE(back.paymentKind, int16_t{2});
    QCOMPARE(back.category, int16_t{7});
    QVERIFY(!back.foreignCurrency);
  }

  void emptyTransactionReadsBackEmpty() {
    Transaction t = BudgetRecord::ClearTransaction(-1, QDate(2025, 6, 1));
    QCOMPARE(t.category, int16_t{0});
    BudgetRecord::SaveTransaction(t, 17, 0, fields_);
    QCOMPARE(Hex(Deciphered(RowsOfSection(17).at(0).fEtx)), Hex(Bytes({3, 1, 0, 4, 2, 0})));
    const Transaction back = Reread(t.key);
    QVERIFY(back.description.empty() && back.partner.empty() && back.note.empty());
    QVERIFY(!back.hasNote);
    QVERIFY(!back.isPrivate);
    QCOMPARE(back.amount, Money::Currency{});
    QCOMPARE(back.date, QDate(2025, 6, 1));
  }

  // Editing to a public credit changes both copies of the private flag; every save draws
  // new random values and new ciphertexts; AE goes from 1 to 3.
  void editingRedrawsAndMarks() {
    Transaction t = Sample();
    BudgetRecord::SaveTransaction(t, kBudget2, 4, fields_);
    const StoredRow first = RowsOfSection(kBudget2).at(0);
    BudgetRecord::SaveTransaction(t, kBudget2, 4, fields_);
    const StoredRow second = RowsOfSection(kBudget2).at(0);
    QCOMPARE(second.fPK, first.fPK);
    QCOMPARE(LongOf(second.AE), 3);
    QCOMPARE(second.fR1 % 4, 3);
    QVERIFY(second.fR1 != first.fR1);
    QVERIFY(second.fEtx != first.fEtx);
    QVERIFY(TextOf(second.fT1) != TextOf(first.fT1));
    QCOMPARE(Deciphered(second.fEtx), Deciphered(first.fEtx));
    QCOMPARE(Reread(t.key).date, t.date);

    t.cdbw = 0;
    t.isPrivate = false;
    BudgetRecord::SaveTransaction(t, kBudget2, 9, fields_);
    const StoredRow third = RowsOfSection(kBudget2).at(0);
    QCOMPARE(third.fR1 % 4, 0);
    const std::string record = Deciphered(third.fEtx);
    QCOMPARE(Hex(record.substr(record.size() - 6)), Hex(Bytes({3, 1, 0, 4, 2, 9})));  // user who saved last
    QVERIFY(!Reread(t.key).isPrivate);
  }

  // The CDBW code sits in the two low bits of fR1 whatever the random fraction.
  void cdbwColumnRange_data() {
    QTest::addColumn<int>("cdbw");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<int>("fR1");
    QTest::newRow("public credit at 0") << 0 << 0.0 << 0;
    QTest::newRow("private debit at 0") << 3 << 0.0 << 3;
    QTest::newRow("public debit at 1") << 1 << 1.0 << 2147483645;
    QTest::newRow("private debit at 1") << 3 << 1.0 << 2147483647;
    QTest::newRow("private credit halfway") << 2 << 0.5 << 1073741822;
  }
  void cdbwColumnRange() {
    QFETCH(int, cdbw);
    QFETCH(double, fraction);
    QFETCH(int, fR1);
    QCOMPARE(BudgetRecord::CdbwColumn(static_cast<int16_t>(cdbw), fraction), fR1);
  }

  void rowOfAnotherSectionIsRefused() {
    const int32_t memo = PlantRow(14, 0, "memo", 1);
    Transaction t = Sample();
    t.key = memo;
    QCOMPARE(BudgetRecord::SaveTransaction(t, kBudget2, 0, fields_), BudgetRecord::SaveResult::WrongSection);
    QCOMPARE(t.key, memo);
    QVERIFY(!Sections::CalReload);
    QCOMPARE(TextOf(file_->value(Criteria(memo), "fEtx")), std::string("memo"));
    QCOMPARE(LongOf(file_->value(Criteria(memo), "AE")), 1);
    QVERIFY(RowsOfSection(kBudget2).empty());
  }

  void goneRowIsAddedAnewOnSaveAndMissingOnLoad() {
    Transaction t = Sample();
    BudgetRecord::SaveTransaction(t, kBudget2, 0, fields_);
    const int32_t gone = t.key;
    file_->deleteRows(Criteria(gone));
    Transaction kept = Sample();
    kept.description = "kept";
    QVERIFY(!BudgetRecord::LoadTransaction(gone, kept, fields_));
    QCOMPARE(kept.description, std::string("kept"));
    BudgetRecord::SaveTransaction(t, kBudget2, 0, fields_);
    QVERIFY(t.key != gone);
    QCOMPARE(LongOf(RowsOfSection(kBudget2).at(0).AE), 1);
  }

  // A record without its private field, or with one that is unreadable, counts as private.
  void missingPrivateFlagCountsAsPrivate_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("isPrivate");
    QTest::newRow("field 3 false") << QByteArray::fromHex("03 01 00 04 02 00") << false;
    QTest::newRow("field 3 true") << QByteArray::fromHex("03 01 01") << true;
    QTest::newRow("no field 3") << QByteArray::fromHex("00 0a 01 41 04 02 00") << true;
    QTest::newRow("empty record") << QByteArray() << true;
  }
  void missingPrivateFlagCountsAsPrivate() {
    QFETCH(QByteArray, record);
    QFETCH(bool, isPrivate);
    const int32_t key = PlantRow(17, 0, CRY::CryptField(1, qve::Variant(record.toStdString())), 1);
    QCOMPARE(Reread(key).isPrivate, isPrivate);
  }

  void undecodableAmountsAreZero_data() {
    QTest::addColumn<QByteArray>("fT1");
    QTest::addColumn<bool>("encipher");
    QTest::newRow("empty column") << QByteArray() << false;
    QTest::newRow("not a ciphertext") << QByteArray("0") << false;
    QTest::newRow("seven bytes") << QByteArray::fromHex("05 01 02 03 04 05 06 07") << true;
    QTest::newRow("nine bytes") << QByteArray::fromHex("05 01 02 03 04 05 06 07 08 09") << true;
  }
  void undecodableAmountsAreZero() {
    QFETCH(QByteArray, fT1);
    QFETCH(bool, encipher);
    const std::string column = encipher ? EncipheredAmount(fT1.toStdString()) : fT1.toStdString();
    QCOMPARE(BudgetRecord::DecryptAmount(column), Money::Currency{});
  }

  // The decipherment trims blanks; an amount whose highest byte is a blank still reads.
  void amountEndingInABlankByteReads() {
    const int64_t scaled = int64_t{0x20} << 56 | 0x0102;
    const std::string plain = Bytes({5, 0x02, 0x01, 0, 0, 0, 0, 0, 0x20});
    QCOMPARE(BudgetRecord::DecryptAmount(EncipheredAmount(plain)).scaled, scaled);
  }

  void datesOfTheCodeRange_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("readBack");
    QTest::newRow("last storable day") << QDate(2069, 4, 14) << QDate(2069, 4, 14);
    QTest::newRow("day after") << QDate(2069, 4, 15) << QDate(2069, 4, 14);
    QTest::newRow("first storable day") << QDate(1909, 5, 12) << QDate(1909, 5, 12);
    QTest::newRow("base day") << QDate(1989, 4, 28) << QDate(1989, 4, 28);
    QTest::newRow("day before base") << QDate(1989, 4, 27) << QDate(1989, 4, 27);
  }
  void datesOfTheCodeRange() {
    QFETCH(QDate, date);
    QFETCH(QDate, readBack);
    Transaction t;
    t.date = date;
    BudgetRecord::SaveTransaction(t, 19, 0, fields_);
    QCOMPARE(Reread(t.key).date, readBack);
    QCOMPARE(BudgetRecord::kLastStorableDate, QDate(2069, 4, 14));
  }
};

QVE_TEST_MAIN(BudgetRecord_test)
#include "BudgetRecord_test.moc"
