// The Outlook contacts import against an Outlook held in memory: every mapped property in
// its field, the communication slots and their overflow into the notes, the contact line,
// the private flag, the missing-date mark, subfolders and their import ids, items and
// folders that cannot be read, failures of the set-up, and, with no Outlook as on this
// system, message 128 alone.
#include <QFile>
#include <QtTest>
#include <algorithm>

#include "importers/ImportOutlook.h"
#include "platform/vb.h"
#include "store/CRY.h"
#include "store/Global.h"
#include "store/INDICES.h"
#include "store/Record_Get.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "support/fake_outlook.h"
#include "support/fake_shell.h"
#include "support/msgbox_script.h"
#include "support/store_file.h"
#include "support/stored_rows.h"
#include "support/test_main.h"

using qve::Variant;

namespace {

const std::string kImported = "Outlook contacts imported successfully!";
const std::string kNotInstalled = "Outlook not installed.";
const std::string kImportError = "Import error";

double Date(int y, int m, int d) { return qve::DateToSerial(QDate(y, m, d)); }

// The properties of fields 6 to 40 besides the dates, by field number.
const std::vector<std::pair<int, const char*>> kSameName = {
    {6, "LastName"}, {7, "Suffix"}, {8, "CompanyName"}, {9, "Department"}, {10, "JobTitle"},
    {11, "BusinessAddressStreet"}, {12, "BusinessAddressCity"}, {13, "BusinessAddressState"},
    {14, "BusinessAddressPostalCode"}, {15, "BusinessAddressCountry"}, {16, "HomeAddressStreet"},
    {17, "HomeAddressCity"}, {18, "HomeAddressState"}, {19, "HomeAddressPostalCode"}, {20, "HomeAddressCountry"},
    {21, "OtherAddressStreet"}, {22, "OtherAddressCity"}, {23, "OtherAddressState"},
    {24, "OtherAddressPostalCode"}, {25, "OtherAddressCountry"}, {26, "Account"}, {28, "BillingInformation"},
    {30, "Children"}, {31, "Gender"}, {32, "GovernmentIDNumber"}, {33, "Profession"}, {34, "Spouse"},
    {35, "User1"}, {36, "User2"}, {37, "User3"}, {38, "User4"}, {39, "OrganizationalIDNumber"},
    {40, "CustomerID"}};

// The communication properties in the order of the slots they take.
const char* kComProperties[] = {"PrimaryTelephoneNumber", "BusinessTelephoneNumber", "HomeTelephoneNumber",
                                "MobileTelephoneNumber", "BusinessFaxNumber", "Email1Address", "Email2Address",
                                "WebPage", "BusinessHomePage", "PersonalHomePage", "CompanyMainTelephoneNumber",
                                "OtherTelephoneNumber", "PagerNumber", "Business2TelephoneNumber",
                                "Home2TelephoneNumber"};

std::vector<Variant> FieldsOf(const StoredRow& row) {
  std::vector<Variant> fields;
  Record_Get::DecodeRecord(fields, row.fEtx, true);
  fields.resize(61);
  return fields;
}

std::string Plain(const Variant& v) { return CRY::CryptField(2, v); }
bool PrivateFlag(const StoredRow& row) { return (static_cast<unsigned char>(TextOf(row.fT3)[6]) & 1) != 0; }

}  // namespace

class OutlookContacts_test : public QObject {
  Q_OBJECT

  StoreFile* file_ = nullptr;
  FakeShell* shell_ = nullptr;
  int reloads_ = 0;

  // Runs the import with the scripted messages; its result.
  bool Import(const std::string& message) {
    MsgBoxScript script;
    script.expect(message);
    const bool result = ImportOutlook::ImportOutlookAddressbook([this] { ++reloads_; });
    [&] { QVE_VERIFY_SCRIPT(script); }();
    return result;
  }

  int32_t ImportId(const StoredRow& row) const { return LongOf(file_->value("fPK=" + std::to_string(row.fPK), "fR5")); }

  // The contacts by their import id.
  std::vector<StoredRow> Contacts() const {
    std::vector<StoredRow> rows = RowsOfSection(11);
    std::stable_sort(rows.begin(), rows.end(),
                     [this](const StoredRow& a, const StoredRow& b) { return ImportId(a) < ImportId(b); });
    return rows;
  }

  bool LogExists() const { return QFile::exists(QString::fromStdString(ImportOutlook::ErrorLogPath())); }

 private slots:
  void init() {
    file_ = new StoreFile;
    QVERIFY(file_->created());
    file_->openAsMain();
    LoadRandomKeyPool();
    db::CurrentUser.Number = 3;
    shell_ = new FakeShell;
    reloads_ = 0;
    QFile::remove(QString::fromStdString(ImportOutlook::ErrorLogPath()));
  }
  void cleanup() {
    delete shell_;
    delete file_;
    db::CurrentUser.Number = 0;
    CRY::WipeBytes(CRY::KeyPoolBytes);
  }

  // Every mapped property lands in its field; the row's columns are those of the
  // address book's own save.
  void everyMappedProperty() {
    FakeOutlook outlook;
    FakeOutlookItem& c = outlook.contacts->addItem();
    c.set("Sensitivity", Variant(int32_t{2})).set("Importance", Variant(int32_t{1})).set("Title", "Dr.");
    c.set("FirstName", "John").set("MiddleName", "Quincy").set("FileAs", "Doe', John\xe9");
    for (const auto& [field, name] : kSameName) c.set(name, Variant(std::string(name) + " value"));
    c.set("Birthday", Variant::Date(Date(1970, 3, 14))).set("Anniversary", Variant::Date(Date(2001, 6, 9)));
    c.set("Body", "Met at the fair").set("MobileTelephoneNumber", "0171 555").set("Email1Address", "j@d.example");
    QVERIFY(Import(kImported));
    QCOMPARE(reloads_, 1);

    const auto rows = Contacts();
    QCOMPARE(rows.size(), size_t{1});
    const StoredRow& row = rows[0];
    const auto f = FieldsOf(row);
    QCOMPARE(f[0].toDouble(), 3.0);
    QCOMPARE(f[1].toText(), std::string("True"));
    QCOMPARE(f[2].toDouble(), 1.0);
    QCOMPARE(f[3].toText(), std::string("Dr."));
    QCOMPARE(f[4].toText(), std::string("John Quincy"));
    QCOMPARE(f[5].toText(), std::string("Quincy"));
    for (const auto& [field, name] : kSameName) QCOMPARE(f[static_cast<size_t>(field)].toText(), std::string(name) + " value");
    QCOMPARE(f[27].toText(), std::string("6/9/2001"));
    QCOMPARE(f[29].toText(), std::string("3/14/1970"));
    QCOMPARE(f[41].toText(), std::string("0171 555"));
    QCOMPARE(f[42].toText(), std::string("j@d.example"));
    QCOMPARE(f[50].toDouble(), 8.0);
    QCOMPARE(f[51].toDouble(), 5.0);
    for (int k = 43; k <= 49; ++k) QVERIFY(f[static_cast<size_t>(k)].isBlank());
    for (int k = 52; k <= 58; ++k) QVERIFY(f[static_cast<size_t>(k)].isBlank());
    QCOMPARE(f[59].toDouble(), 0.0);
    QCOMPARE(f[60].toText(), std::string("Met at the fair"));

    QCOMPARE(row.fSec, 11);
    QCOMPARE(LongOf(row.fG1), 0);
    QCOMPARE(LongOf(row.AE), 1);
    QCOMPARE(Plain(row.fT1), std::string("Doe', John\xe9"));
    QCOMPARE(Plain(row.fT2), std::string("0171 555 (M)"));
    QVERIFY(PrivateFlag(row));
    QCOMPARE(ImportId(row), 1);
    QCOMPARE(INDICES::FromSlotCode(row.fR2, 42, 0, 2147483647), Global::GetNameBucket("Doe', John\xe9"));
    QCOMPARE(shell_->statusComments.back(), std::string("Importing Record 1/1"));
    QCOMPARE(outlook.live(), 0);
  }

  // Fifteen values: the first nine take the slots, the rest go into the notes, one line
  // each, after the body; without a body the notes begin with a line break.
  void communicationOverflow_data() {
    QTest::addColumn<QString>("body");
    QTest::newRow("with body") << "Body text";
    QTest::newRow("without body") << "";
  }
  void communicationOverflow() {
    QFETCH(QString, body);
    FakeOutlook outlook;
    FakeOutlookItem& c = outlook.contacts->addItem();
    for (int k = 0; k < 15; ++k) c.set(kComProperties[k], "v" + std::to_string(k + 1));
    c.set("Body", body.toStdString());
    QVERIFY(Import(kImported));
    const auto f = FieldsOf(Contacts().at(0));
    const double labels[] = {6, 1, 2, 8, 3, 5, 5, 9, 9};
    for (int k = 0; k < 9; ++k) {
      QCOMPARE(f[static_cast<size_t>(41 + k)].toText(), "v" + std::to_string(k + 1));
      QCOMPARE(f[static_cast<size_t>(50 + k)].toDouble(), labels[k]);
    }
    QCOMPARE(f[60].toText(), body.toStdString() +
                                 "\r\nWeb:  v10\r\nBusiness:  v11\r\nOther:  v12\r\nPager:  v13\r\nBusiness:  v14"
                                 "\r\nHome:  v15");
    QCOMPARE(Plain(Contacts().at(0).fT2), std::string("v1 (main)"));
  }

  // Empty values take no slot; without any value there are no slots and a plain
  // random contact line.
  void sparseCommunication() {
    FakeOutlook outlook;
    outlook.contacts->addItem().set("Email2Address", "a@b.example").set("WebPage", "www.b.example");
    outlook.contacts->addItem().set("LastName", "Quiet");
    QVERIFY(Import(kImported));
    const auto rows = Contacts();
    const auto f = FieldsOf(rows[0]);
    QCOMPARE(f[41].toText(), std::string("a@b.example"));
    QCOMPARE(f[50].toDouble(), 5.0);
    QCOMPARE(f[42].toText(), std::string("www.b.example"));
    QCOMPARE(f[51].toDouble(), 9.0);
    QVERIFY(f[43].isBlank());
    QCOMPARE(Plain(rows[0].fT2), std::string("a@b.example"));

    const auto g = FieldsOf(rows[1]);
    for (int k = 41; k <= 58; ++k) QVERIFY(g[static_cast<size_t>(k)].isBlank());
    QCOMPARE(g[59].toDouble(), 0.0);
    const std::string t2 = TextOf(rows[1].fT2);
    QVERIFY(t2.size() >= 9 && t2.size() <= 16);
  }

  // The middle name follows the first name in field 4 only when there is one; Outlook's
  // 4501-01-01 leaves the birthday out, and the anniversary too.
  void namesAndMissingDates() {
    FakeOutlook outlook;
    outlook.contacts->addItem().set("FirstName", "Ann").set("Birthday", Variant::Date(Date(4501, 1, 1)))
        .set("Anniversary", Variant::Date(Date(4501, 1, 1)));
    outlook.contacts->addItem().set("MiddleName", "Lee");
    QVERIFY(Import(kImported));
    const auto rows = Contacts();
    const auto f = FieldsOf(rows[0]);
    QCOMPARE(f[4].toText(), std::string("Ann"));
    QVERIFY(f[5].isBlank());
    QVERIFY(f[27].isBlank());
    QVERIFY(f[29].isBlank());
    const auto g = FieldsOf(rows[1]);
    QCOMPARE(g[4].toText(), std::string(" Lee"));
    QCOMPARE(g[5].toText(), std::string("Lee"));
    // A contact without File-as is stored with an empty name.
    QCOMPARE(Plain(rows[1].fT1), std::string());
  }

  void sensitivity_data() {
    QTest::addColumn<int>("sensitivity");
    QTest::addColumn<bool>("isPrivate");
    QTest::newRow("normal") << 0 << false;
    QTest::newRow("personal") << 1 << true;
    QTest::newRow("private") << 2 << true;
    QTest::newRow("confidential") << 3 << true;
  }
  void sensitivity() {
    QFETCH(int, sensitivity);
    QFETCH(bool, isPrivate);
    FakeOutlook outlook;
    // Many rows, so a flag that came out right by chance would show.
    for (int k = 0; k < 8; ++k) outlook.contacts->addItem().set("Sensitivity", Variant(int32_t(sensitivity)));
    QVERIFY(Import(kImported));
    for (const StoredRow& row : Contacts()) {
      QCOMPARE(FieldsOf(row)[1].toText(), std::string(isPrivate ? "True" : "False"));
      QCOMPARE(PrivateFlag(row), isPrivate);
      QVERIFY(TextOf(row.fT3).size() >= 11 && TextOf(row.fT3).size() <= 25);
    }
  }

  // Direct subfolders are read after the default folder; the import id is the folder
  // number times 32768 plus the item's index, folders from 255 on sharing 255. A
  // subfolder or an item that cannot be read is skipped and nothing of it is stored;
  // a property that cannot be read counts as empty.
  void subfoldersAndUnreadableParts() {
    FakeOutlook outlook;
    outlook.contacts->addItem().set("FileAs", "a1");
    outlook.contacts->addItem().set("FileAs", "lost");
    outlook.contacts->addItem().set("FileAs", "a3").set("CompanyName", "Acme");
    outlook.contacts->items[2]->failing = {"CompanyName", "Title"};
    outlook.contacts->failingItems = {2};
    outlook.contacts->addSubfolder().addItem().set("FileAs", "s1");
    outlook.contacts->addSubfolder().addItem().set("FileAs", "unreadable folder");
    outlook.contacts->failingSubfolders = {2};
    FakeOutlookFolder& third = outlook.contacts->addSubfolder();
    third.addItem().set("FileAs", "s3a");
    third.addItem().set("FileAs", "s3b");
    outlook.contacts->addSubfolder().itemsFail = true;
    // The 255th subfolder and those after it share folder number 255.
    while (outlook.contacts->subfolders.size() < 256) outlook.contacts->addSubfolder();
    outlook.contacts->subfolders[254]->addItem().set("FileAs", "f255");
    outlook.contacts->subfolders[255]->addItem().set("FileAs", "f256");
    QVERIFY(Import(kImported));

    std::vector<std::pair<int32_t, std::string>> got;
    for (const StoredRow& row : Contacts()) got.emplace_back(ImportId(row), Plain(row.fT1));
    std::sort(got.begin(), got.end());
    const std::vector<std::pair<int32_t, std::string>> expected = {
        {1, "a1"}, {3, "a3"}, {32769, "s1"}, {3 * 32768 + 1, "s3a"}, {3 * 32768 + 2, "s3b"},
        {255 * 32768 + 1, "f255"}, {255 * 32768 + 1, "f256"}};
    QCOMPARE(got, expected);
    const auto f = FieldsOf(Contacts().at(1));
    QVERIFY(f[8].isBlank());
    QVERIFY(f[3].isBlank());
  }

  // Importing twice stores every contact twice; an empty folder ends at once.
  void importTwiceAndEmpty() {
    FakeOutlook outlook;
    QVERIFY(Import(kImported));
    QCOMPARE(RowsOfSection(11).size(), size_t{0});
    outlook.contacts->addItem().set("FileAs", "Twice");
    QVERIFY(Import(kImported));
    QVERIFY(Import(kImported));
    QCOMPARE(RowsOfSection(11).size(), size_t{2});
    QCOMPARE(reloads_, 3);
  }

  // A failure in reaching the default folder or counting its items stores nothing,
  // shows message 155, reloads the window and answers false.
  void setupFailures_data() {
    QTest::addColumn<int>("step");
    QTest::newRow("name space") << 0;
    QTest::newRow("default folder") << 1;
    QTest::newRow("subfolder count") << 2;
    QTest::newRow("item count") << 3;
    QTest::newRow("application on the second creation") << 4;
  }
  void setupFailures() {
    QFETCH(int, step);
    FakeOutlook outlook;
    outlook.contacts->addItem().set("FileAs", "Never");
    outlook.contacts->addSubfolder().addItem().set("FileAs", "Never either");
    if (step == 0) outlook.namespaceFails = true;
    if (step == 1) outlook.failingDefaultFolders = {10};
    if (step == 2) outlook.contacts->foldersFail = true;
    if (step == 3) outlook.contacts->itemsFail = true;
    if (step == 4) {
      outlook.createError = 70;
      outlook.createsBeforeError = 1;
    }
    QVERIFY(!Import(kImportError));
    QCOMPARE(reloads_, 1);
    QCOMPARE(RowsOfSection(11).size(), size_t{0});
    QCOMPARE(outlook.live(), 0);
    QVERIFY(!LogExists());
  }

  // Outlook missing, as on this system: message 128 alone, nothing stored, no log, no
  // reload, and the import counts as run.
  void noOutlook() {
    QVERIFY(Import(kNotInstalled));
    QCOMPARE(reloads_, 0);
    QCOMPARE(RowsOfSection(11).size(), size_t{0});
    QVERIFY(!LogExists());
    QVERIFY(shell_->statusComments.empty());
  }

  // Another failure to create the application is logged; the user sees message 128.
  void otherCreationFailureIsLogged() {
    FakeOutlook outlook;
    outlook.createError = 70;
    outlook.createDescription = "Permission denied";
    outlook.contacts->addItem();
    QVERIFY(Import(kNotInstalled));
    QCOMPARE(RowsOfSection(11).size(), size_t{0});
    QVERIFY(LogExists());
    QFile::remove(QString::fromStdString(ImportOutlook::ErrorLogPath()));
  }
};

QVE_TEST_MAIN(OutlookContacts_test)
#include "OutlookContacts_test.moc"
