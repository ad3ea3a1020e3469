// The contact row: the record's bytes and the contact line of a known contact, the label
// codes, the name order, the private flag in fT3, what a save rewrites and what it keeps,
// the list entry of damaged rows, and a save that the database refuses midway.
#include <sqlite3.h>

#include <QtTest>
#include <map>
#include <set>

#include "address/AddressRecord.h"
#include "platform/dao.h"
#include "platform/msgbox.h"
#include "store/CRY.h"
#include "store/INDICES.h"
#include "store/Record_Get.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "support/byte_text.h"
#include "support/contacts.h"
#include "support/msgbox_script.h"
#include "support/store_file.h"
#include "support/stored_rows.h"
#include "support/test_main.h"

using qve::Variant;

namespace {

constexpr int32_t kTop = 2147483647;
constexpr int32_t kSlotWidth = kTop / 42;  // 51130563

StoredRow RowOf(int32_t pk) {
  for (const StoredRow& row : RowsOfSection(11)) {
    if (row.fPK == pk) return row;
  }
  return StoredRow{};
}

// The bytes of a text of hex pairs ("0A 04").
std::string FromHex(const std::string& hex) { return QByteArray::fromHex(QByteArray::fromStdString(hex)).toStdString(); }

std::string Plain(const Variant& encrypted) { return CRY::CryptField(2, encrypted); }

// John Doe with his mobile number, as the editor hands him over.
ContactInput JohnDoe() { return ContactInput{"John", "Doe", {{"555-1234", 8}}, false, 0, "Doe, John"}; }

Address::ContactEditorValues EditOf(const ContactInput& input, int32_t pk) {
  Address::ContactEditorValues v = EditorValuesOf(input);
  v.id = std::to_string(pk);
  return v;
}

}  // namespace

class AddressRecord_test : public QObject {
  Q_OBJECT

  StoreFile* file_ = nullptr;

 private slots:
  void init() {
    file_ = new StoreFile;
    QVERIFY(file_->created());
    file_->openAsMain();
    LoadRandomKeyPool();
    db::CurrentUser.Number = 0;
  }
  void cleanup() {
    delete file_;
    file_ = nullptr;
    CRY::WipeBytes(CRY::KeyPoolBytes);
  }

  void fieldTable() {
    Address::AddressRecord r;
    QCOMPARE(r.FieldCount, 61);
    QCOMPARE(r.FieldNames.size(), size_t{61});
    QCOMPARE(r.FieldNames[0], std::string("UserNumber"));
    QCOMPARE(r.FieldNames[29], std::string("Birthday"));
    QCOMPARE(r.FieldNames[49], std::string("Com9"));
    QCOMPARE(r.FieldNames[59], std::string("ComDisplay"));
    QCOMPARE(r.FieldNames[60], std::string("Notes"));
    QCOMPARE(int(r.FieldTypes[1]), 1);
    QCOMPARE(int(r.FieldTypes[2]), 2);
    QCOMPARE(int(r.FieldTypes[29]), 25);
    QCOMPARE(int(r.FieldTypes[58]), 2);
    QCOMPARE(int(r.FieldTypes[60]), 12);
    int withControl = 0;
    for (int n = 0; n < 61; ++n) withControl += Address::HasEditorControl(n) ? 1 : 0;
    QCOMPARE(withControl, 50);
  }

  // The record of a small contact, byte for byte, and what the save puts in the row.
  void smallContactKnownAnswer() {
    const int32_t pk = SaveContact(JohnDoe());
    QVERIFY(pk != 0);
    const StoredRow row = RowOf(pk);
    QCOMPARE(row.fSec, 11);
    const std::string expected = FromHex(
        "00 02 00"              // UserNumber 0
        " 01 01 00"             // Private False
        " 04 0A 04 4A 6F 68 6E" // FirstName "John"
        " 06 0A 03 44 6F 65"    // LastName "Doe"
        " 29 0A 08 35 35 35 2D 31 32 33 34"  // Com1 "555-1234"
        " 32 02 08"             // ComLabel1 Mobile
        " 3B 02 00");           // ComDisplay 0
    QCOMPARE(Hex(Deciphered(row.fEtx)), Hex(expected));
    QCOMPARE(Plain(row.fT1), std::string("Doe, John"));
    QCOMPARE(Plain(row.fT2), std::string("555-1234 (M)"));
    QCOMPARE(LongOf(row.AE), 1);
    QCOMPARE(LongOf(row.fG1), 0);
    QCOMPARE(LongOf(file_->value("fPK=" + std::to_string(pk), "fR5")), 0);
    // "Doe" falls in name bucket 6: fR2 lies inside that bucket's slot.
    QVERIFY2(row.fR2 >= 6 * kSlotWidth && row.fR2 < 7 * kSlotWidth, std::to_string(row.fR2).c_str());
    QCOMPARE(INDICES::FromSlotCode(row.fR2, 42, 0, kTop), 6);
    QVERIFY(!Address::PrivateFlagOf(row.fT3.toText()));
  }

  void labelCodes_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("line");
    QTest::newRow("1 Work") << 1 << "Work" << "555-1234 (W)";
    QTest::newRow("2 Home") << 2 << "Home" << "555-1234 (H)";
    QTest::newRow("3 Fax") << 3 << "Fax" << "555-1234 (F)";
    QTest::newRow("4 Other") << 4 << "Other" << "555-1234";
    QTest::newRow("5 Email") << 5 << "Email" << "555-1234";
    QTest::newRow("6 Main") << 6 << "Main" << "555-1234 (main)";
    QTest::newRow("7 Pager") << 7 << "Pager" << "555-1234 (pager)";
    QTest::newRow("8 Mobile") << 8 << "Mobile" << "555-1234 (M)";
    QTest::newRow("9 Website") << 9 << "Website" << "555-1234";
    QTest::newRow("0 none") << 0 << "" << "555-1234";
    QTest::newRow("10 none") << 10 << "" << "555-1234";
  }
  void labelCodes() {
    QFETCH(int, code);
    QFETCH(QString, label);
    QFETCH(QString, line);
    QCOMPARE(QString::fromStdString(Address::ComLabelText(code)), label);
    std::vector<Variant> values(61, Variant(std::string()));
    values[Address::fCom1] = Variant("555-1234");
    values[Address::fComLabel1] = Variant(std::to_string(code));  // as the decoder gives it
    values[Address::fComDisplay] = Variant("0");
    QCOMPARE(QString::fromStdString(Address::ContactLine(values)), line);
  }

  // The display slot: the chosen one when it holds a value, else the first that does.
  void displaySlot_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("filledSlot");  // -1: no value at all
    QTest::addColumn<QString>("stored");  // ComDisplay's bytes in the record, "" absent
    QTest::addColumn<QString>("line");
    QTest::newRow("only Com3, slot 0 chosen") << "" << 2 << "3B 02 02" << "555-3 (M)";
    QTest::newRow("only Com3, slot 6 chosen") << "6" << 2 << "3B 02 02" << "555-3 (M)";
    QTest::newRow("only Com3, chosen") << "2" << 2 << "3B 02 02" << "555-3 (M)";
    QTest::newRow("slot out of range") << "12" << 2 << "3B 02 02" << "555-3 (M)";
    QTest::newRow("no value") << "4" << -1 << "" << "";
  }
  void displaySlot() {
    QFETCH(QString, chosen);
    QFETCH(int, filledSlot);
    QFETCH(QString, stored);
    QFETCH(QString, line);
    Address::ContactEditorValues v = EditorValuesOf(ContactInput{"", "Roe", {}, false, 0, "Roe"});
    for (int i = 0; i < 9; ++i) v.comLabel[size_t(i)] = 7;  // Pager everywhere
    if (filledSlot >= 0) {
      v.text[size_t(Address::fCom1 + filledSlot)] = "555-3";
      v.comLabel[size_t(filledSlot)] = 8;
    }
    v.comDisplay = chosen.toStdString();
    Address::AddressRecord r;
    r.CollectValues(v);
    QCOMPARE(QString::fromStdString(r.SavedContact), line);
    const std::string record = Address::BuildFieldRecord(r.FieldValues);
    const std::string tail = record.substr(record.size() - 3);
    if (stored.isEmpty()) {
      // Nothing past LastName: no label beside an empty value, no display slot.
      QCOMPARE(Hex(record), Hex(FromHex("00 02 00 01 01 00 06 0A 03 52 6F 65")));
    } else {
      QCOMPARE(Hex(tail), Hex(FromHex(stored.toStdString())));
      // Labels only beside values: the one of slot 3 and no other.
      QCOMPARE(Hex(record), Hex(FromHex("00 02 00 01 01 00 06 0A 03 52 6F 65 2B 0A 05 35 35 35 2D 33 34 02 08 " +
                                      stored.toStdString())));
    }
  }

  // The category: "All" or an empty box files the contact as Unfiled.
  void category_data() {
    QTest::addColumn<int>("itemData");
    QTest::addColumn<bool>("textEmpty");
    QTest::addColumn<int>("stored");
    QTest::newRow("a category") << 4 << false << 4;
    QTest::newRow("Unfiled") << 0 << false << 0;
    QTest::newRow("All") << -1 << false << 0;
    QTest::newRow("empty box") << 4 << true << 0;
  }
  void category() {
    QFETCH(int, itemData);
    QFETCH(bool, textEmpty);
    QFETCH(int, stored);
    Address::ContactEditorValues v = EditorValuesOf(JohnDoe());
    v.categoryItemData = itemData;
    v.categoryTextEmpty = textEmpty;
    Address::AddressRecord r;
    QCOMPARE(r.SaveRecord(v), Address::SaveOutcome::Stored);
    QCOMPARE(int(r.RecordCategory), stored);
    QCOMPARE(LongOf(RowOf(r.CurrentPK).fG1), stored);
  }

  void privateFlagText() {
    std::set<size_t> lengths;
    int oddSeen = 0;
    for (int i = 0; i < 3000; ++i) {
      const bool isPrivate = (i % 2) == 1;
      const std::string t = Address::PrivateFlagText(isPrivate);
      QVERIFY2(t.size() >= 11 && t.size() <= 25, std::to_string(t.size()).c_str());
      lengths.insert(t.size());
      QCOMPARE((static_cast<unsigned char>(t[6]) & 1) != 0, isPrivate);
      QCOMPARE(Address::PrivateFlagOf(t), isPrivate);
      oddSeen += (static_cast<unsigned char>(t[0]) & 1);
    }
    QCOMPARE(lengths.size(), size_t{15});  // every length 11..25 comes out
    QVERIFY(oddSeen > 1200 && oddSeen < 1800);  // the other characters carry nothing
    // Texts too short to hold the flag read as private.
    QVERIFY(Address::PrivateFlagOf(""));
    QVERIFY(Address::PrivateFlagOf(std::string("\x02\x02\x02\x02\x02\x02", 6)));
    QVERIFY(!Address::PrivateFlagOf(std::string("\x01\x01\x01\x01\x01\x01\x02", 7)));
  }

  // An unchanged save keeps the name order and the list's texts, and draws the rest anew.
  void unchangedResave() {
    const int32_t pk = SaveContact(JohnDoe());
    const StoredRow before = RowOf(pk);
    Address::AddressRecord r;
    r.LoadRecord(pk);
    QCOMPARE(r.SaveRecord(EditOf(JohnDoe(), pk)), Address::SaveOutcome::Stored);
    QCOMPARE(r.CurrentPK, pk);
    QVERIFY(!r.RecordIsNew);
    const StoredRow after = RowOf(pk);
    QCOMPARE(Hex(after.fT1.toText()), Hex(before.fT1.toText()));
    QCOMPARE(Hex(after.fT2.toText()), Hex(before.fT2.toText()));
    QCOMPARE(after.fR1, before.fR1);
    QCOMPARE(after.fR2, before.fR2);
    QVERIFY(after.fT3.toText() != before.fT3.toText());
    QVERIFY(!Address::PrivateFlagOf(after.fT3.toText()));
    QVERIFY(after.fR3 != before.fR3);
    QVERIFY(after.fR4 != before.fR4);
    QVERIFY(after.fEtx != before.fEtx);
    QCOMPARE(Hex(Deciphered(after.fEtx)), Hex(Deciphered(before.fEtx)));
    QCOMPARE(LongOf(after.AE), 3);
  }

  // A new number in the list rewrites the list texts only; a new name moves the row.
  void changedResave() {
    const int32_t pk = SaveContact(JohnDoe());
    const StoredRow first = RowOf(pk);
    ContactInput input = JohnDoe();
    input.coms[0].first = "555-9999";
    Address::AddressRecord r;
    r.LoadRecord(pk);
    QCOMPARE(r.SaveRecord(EditOf(input, pk)), Address::SaveOutcome::Stored);
    const StoredRow second = RowOf(pk);
    QVERIFY(second.fT1.toText() != first.fT1.toText());
    QCOMPARE(Plain(second.fT1), std::string("Doe, John"));
    QCOMPARE(Plain(second.fT2), std::string("555-9999 (M)"));
    QCOMPARE(second.fR1, first.fR1);
    QCOMPARE(second.fR2, first.fR2);

    input.last = "Young";
    input.fileAs = "Young, John";
    QCOMPARE(r.SaveRecord(EditOf(input, pk)), Address::SaveOutcome::Stored);
    const StoredRow third = RowOf(pk);
    QCOMPARE(Plain(third.fT1), std::string("Young, John"));
    QCOMPARE(INDICES::FromSlotCode(third.fR2, 42, 0, kTop), 34);  // (31 * 25 + 15) \ 23
    QCOMPARE(r.SavedName, std::string("Young, John"));
    QCOMPARE(r.SavedContact, std::string("555-9999 (M)"));
  }

  // Fields the editor has no control for pass unchanged through a save, with fR5.
  void importedFieldsKept() {
    std::string record = Address::BuildFieldRecord([] {
      std::vector<Variant> v(61);
      v[0] = Variant(uint8_t{0});
      v[1] = Variant(false);
      v[2] = Variant(uint8_t{3});
      v[5] = Variant("Quincy");
      v[6] = Variant("Adams");
      v[9] = Variant("Sales");
      v[26] = Variant("ACC-7");
      return v;
    }());
    const int32_t pk = PlantRow(11, 0, CRY::CryptField(1, Variant(record)), 1, 0);
    file_->editRows("fPK=" + std::to_string(pk), [](qve::dao::Recordset& rs) {
      rs.Fields("fT1") = Variant(CRY::CryptField(1, Variant("Adams")));
      rs.Fields("fR5") = Variant(int32_t{777});
    });
    Address::AddressRecord r;
    r.LoadRecord(pk);
    QCOMPARE(r.FieldValues[5].toText(), std::string("Quincy"));
    QCOMPARE(r.FieldValues[1].toText(), std::string("False"));
    ContactInput input{"", "Adams", {}, false, 0, "Adams"};
    QCOMPARE(r.SaveRecord(EditOf(input, pk)), Address::SaveOutcome::Stored);
    std::vector<Variant> stored;
    Record_Get::DecodeRecord(stored, RowOf(pk).fEtx, true);
    QCOMPARE(stored[2].toText(), std::string("3"));
    QCOMPARE(stored[5].toText(), std::string("Quincy"));
    QCOMPARE(stored[9].toText(), std::string("Sales"));
    QCOMPARE(stored[26].toText(), std::string("ACC-7"));
    QCOMPARE(LongOf(file_->value("fPK=" + std::to_string(pk), "fR5")), 777);
  }

  void birthdayAsMinuteStamp() {
    Address::ContactEditorValues v = EditorValuesOf(JohnDoe());
    v.text[Address::fBirthday] = "3/21/1997";
    Address::AddressRecord r;
    r.CollectValues(v);
    const std::string record = Address::BuildFieldRecord(r.FieldValues);
    // One day after 1997-03-20: 1440 minutes.
    QVERIFY(record.find(FromHex("1D 19 A0 05 00 00")) != std::string::npos);
  }

  void otherSectionRefused() {
    const int32_t memo = PlantRow(14, 0, "x", 1, 0);
    MsgBoxScript script;
    script.expect("Update impossible");
    Address::AddressRecord r;
    r.CurrentPK = 5;
    QCOMPARE(r.SaveRecord(EditOf(JohnDoe(), memo)), Address::SaveOutcome::Refused);
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(r.CurrentPK, 5);
    QCOMPARE(r.SavedName, std::string("Doe, John"));
    QCOMPARE(RowsOfSection(11).size(), size_t{0});
    QCOMPARE(file_->value("fPK=" + std::to_string(memo), "fEtx").toText(), std::string("x"));
  }

  void deletedMeanwhileStoredAsNew() {
    const int32_t pk = SaveContact(JohnDoe());
    file_->deleteRows("fPK=" + std::to_string(pk));
    Address::AddressRecord r;
    QCOMPARE(r.SaveRecord(EditOf(JohnDoe(), pk)), Address::SaveOutcome::Stored);
    QVERIFY(r.RecordIsNew);
    QVERIFY(r.CurrentPK != pk);
    const StoredRow row = RowOf(r.CurrentPK);
    QCOMPARE(LongOf(row.AE), 1);
    QCOMPARE(Plain(row.fT1), std::string("Doe, John"));
  }

  // A save that the database refuses after other rows of the bucket were renumbered
  // leaves every row as it was and says so.
  void failedSaveRolledBack() {
    for (const char* last : {"Dab", "Dac", "Dad"}) SaveContact(ContactInput{"", last, {}, false, 0, last});
    const std::vector<StoredRow> before = RowsOfSection(11);
    sqlite3* c = nullptr;
    QCOMPARE(sqlite3_open(file_->path().c_str(), &c), SQLITE_OK);
    QCOMPARE(sqlite3_exec(c, "CREATE TRIGGER refuse BEFORE INSERT ON tt WHEN NEW.fSec = 11 "
                             "BEGIN SELECT RAISE(ABORT, 'disk refused'); END;",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(c);
    MsgBoxScript script;
    script.expect("Update impossible");
    Address::AddressRecord r;
    QCOMPARE(r.SaveRecord(EditorValuesOf(ContactInput{"", "Daa", {}, false, 0, "Daa"})), Address::SaveOutcome::Failed);
    QVE_VERIFY_SCRIPT(script);
    const std::vector<StoredRow> after = RowsOfSection(11);
    QCOMPARE(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
      QCOMPARE(after[i].fR1, before[i].fR1);
      QCOMPARE(LongOf(after[i].AE), LongOf(before[i].AE));
    }
    QCOMPARE(qve::dao::DBEngine().Workspaces(0).Depth(), 0);
  }

  void listEntries() {
    const int32_t open = SaveContact(JohnDoe());
    ContactInput secret{"Ann", "Bee", {}, true, 3, "Bee, Ann"};
    const int32_t hidden = SaveContact(secret);
    const int32_t broken = PlantRow(11, 0, "", 1, 0);
    file_->editRows("fPK=" + std::to_string(broken), [](qve::dao::Recordset& rs) {
      rs.Fields("fT1") = Variant("not a cipher text");
      rs.Fields("fT2") = Variant::Null();
      rs.Fields("fT3") = Variant("short");
      rs.Fields("fG1") = Variant::Null();
      rs.Fields("AE") = Variant::Null();
    });
    std::map<int32_t, Address::AddressListEntry> entries;
    qve::dao::Recordset rs = db::MainDatabase.OpenRecordset("SELECT * FROM tt WHERE fSec=11;", qve::dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
      const Address::AddressListEntry e = Address::ReadListEntry(rs);
      entries[e.fPK] = e;
    }
    QCOMPARE(entries.size(), size_t{3});
    QCOMPARE(entries[open].Name, std::string("Doe, John"));
    QCOMPARE(entries[open].Contact, std::string("555-1234 (M)"));
    QVERIFY(!entries[open].Private);
    QCOMPARE(entries[hidden].Name, std::string("Bee, Ann"));
    QCOMPARE(entries[hidden].Contact, std::string());
    QVERIFY(entries[hidden].Private);
    QCOMPARE(int(entries[hidden].Category), 3);
    QCOMPARE(entries[broken].Name, std::string());  // does not decipher: shown as empty
    QCOMPARE(entries[broken].Contact, std::string());
    QVERIFY(entries[broken].Private);
    QCOMPARE(int(entries[broken].Category), 0);
    QCOMPARE(int(entries[broken].AE), 1);
  }

  void loadRecord() {
    const int32_t pk = SaveContact(ContactInput{"Ann", "Bee", {{"a@b.example", 5}}, true, 2, "Bee, Ann"});
    Address::AddressRecord r;
    r.LoadRecord(pk);
    QCOMPARE(int(r.RecordCategory), 2);
    QCOMPARE(r.FieldValues[Address::fPrivate].toText(), std::string("True"));
    QCOMPARE(r.FieldValues[Address::fFirstName].toText(), std::string("Ann"));
    QCOMPARE(r.FieldValues[Address::fComLabel1].toText(), std::string("5"));
    QCOMPARE(r.FieldValues[Address::fTitle].toText(), std::string());
    // A missing row, a row without record and no key change nothing.
    const int32_t empty = PlantRow(11, 0, "", 1, 7);
    for (std::optional<int32_t> key : {std::optional<int32_t>(123456), std::optional<int32_t>(empty),
                                        std::optional<int32_t>()}) {
      r.LoadRecord(key);
      QCOMPARE(r.FieldValues[Address::fFirstName].toText(), std::string("Ann"));
      QCOMPARE(int(r.RecordCategory), 2);
    }
  }
};

QVE_TEST_MAIN(AddressRecord_test)
#include "AddressRecord_test.moc"
