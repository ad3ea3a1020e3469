// The Palm address import on files written from the file layout: the file choice, the
// head check, the merge of the file's categories into the address categories, the user
// field labels, and the contacts the records become; a damaged or short file leaves no
// contact of it behind.
#include <QFile>
#include <algorithm>
#include <QTemporaryDir>
#include <QtTest>

#include "importers/PalmAddressImport.h"
#include "importers/PalmHead.h"
#include "platform/filechooser.h"
#include "store/CRY.h"
#include "store/Record_Get.h"
#include "store/Record_Put.h"
#include "store/Startvariables.h"
#include "store/db.h"
#include "support/msgbox_script.h"
#include "support/palm_bytes.h"
#include "support/store_file.h"
#include "support/stored_rows.h"
#include "support/test_main.h"

using namespace ImportPalm;
using qve::Variant;

namespace {

const std::string kAborted = "File import aborted!";
const std::string kSuccess = "Palm Address File imported successfully.";
const std::string kFailedNone = "Error encountered during import procedure. 0records imported.";
const std::string kLabels = "Birthday\nShoe size\nPet\nCar\n";

// The category list of the address book as stored: (name, number) in order.
using CategoryList = std::vector<std::pair<std::string, int>>;

CategoryList StoredCategories() {
  CategoryList list;
  const auto rows = RowsOfSection(10);
  for (const StoredRow& row : rows) {
    if (row.fSub != 11) continue;
    std::vector<Variant> fields;
    Record_Get::DecodeRecord(fields, row.fEtx, true);
    for (size_t i = 0; i + 1 < fields.size(); i += 2) {
      list.emplace_back(fields[i].toText(), static_cast<int>(fields[i + 1].toDouble()));
    }
  }
  return list;
}

// Plants the address category list, its record written byte by byte.
void PlantCategories(const CategoryList& list) {
  std::string record;
  uint8_t n = 0;
  for (const auto& [name, number] : list) {
    record += static_cast<char>(n++);
    record += '\x0a';
    record += static_cast<char>(name.size());
    record += name;
    record += static_cast<char>(n++);
    record += '\x03';
    record += static_cast<char>(number & 0xff);
    record += static_cast<char>(number >> 8);
  }
  PlantRow(10, 11, CRY::CryptField(1, Variant(record)), 1);
}

std::vector<Variant> FieldsOf(const StoredRow& row) {
  std::vector<Variant> fields;
  Record_Get::DecodeRecord(fields, row.fEtx, true);
  fields.resize(61);
  return fields;
}

std::string Plain(const Variant& v) { return CRY::CryptField(2, v); }

// The contact rows by their Palm id (fR5), which the tests give in file order.
std::vector<StoredRow> ContactsInFileOrder(const StoreFile& file) {
  std::vector<std::pair<int32_t, StoredRow>> keyed;
  for (const StoredRow& row : RowsOfSection(11)) {
    keyed.emplace_back(LongOf(file.value("fPK=" + std::to_string(row.fPK), "fR5")), row);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<StoredRow> rows;
  for (auto& [id, row] : keyed) rows.push_back(row);
  return rows;
}

PalmContact Contact(uint32_t id, const std::string& last, const std::string& first) {
  PalmContact c;
  c.id = id;
  c.last = last;
  c.first = first;
  return c;
}

std::string AddressFile(const std::vector<PalmCategory>& cats, const std::vector<PalmContact>& contacts,
                        const std::string& table = kLabels, const std::string& storedName = "C:\\Palm\\address.dat",
                        const std::string& tag = kAddressTag) {
  PalmBytes b;
  AppendHead(b, tag, storedName, table, cats, static_cast<uint32_t>(contacts.size()));
  for (const PalmContact& c : contacts) AppendContact(b, c);
  return b.str();
}

}  // namespace

class PalmAddressImport_test : public QObject {
  Q_OBJECT

  StoreFile* file_ = nullptr;
  QTemporaryDir* dir_ = nullptr;

  std::string Write(const std::string& bytes, const char* name = "address.dat") {
    const QString path = dir_->filePath(name);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return "";
    out.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path.toStdString();
  }

  // Imports the bytes as a chosen file; whether the window was reloaded.
  bool Import(const std::string& bytes) {
    bool reloaded = false;
    ImportAddressFile(Write(bytes), [&] { reloaded = true; });
    return reloaded;
  }

 private slots:
  void init() {
    file_ = new StoreFile;
    QVERIFY(file_->created());
    file_->openAsMain();
    LoadRandomKeyPool();
    dir_ = new QTemporaryDir;
    Startvariables::UserFieldLabels = {"U1", "U2", "U3", "U4"};
  }
  void cleanup() {
    delete dir_;
    delete file_;
    CRY::WipeBytes(CRY::KeyPoolBytes);
  }

  // Every field a record carries lands in its contact field, in the mapped category.
  void contactsDecodeToTheirFields() {
    PlantCategories({{"Business", 1}});
    PalmContact full = Contact(4711, "Doe", "John");
    full.title = "Dr.";
    full.company = "Acme";
    full.phones[0] = {0, "555-0"};
    full.phones[2] = {7, "555-7"};
    full.phones[4] = {5, "555-5"};
    full.address = "Main St 1";
    full.city = "Springfield";
    full.state = "IL";
    full.zip = "62701";
    full.country = "USA";
    full.note = "Line\r\nTwo";
    full.priv = true;
    full.category = 2;
    full.custom[0] = "March";
    full.custom[2] = "Rex";
    full.displayPhone = 3;
    full.status = 129;
    PalmContact plain = Contact(12, "", "");
    plain.company = "Solo Ltd";
    plain.category = 1;
    plain.status = 2;
    MsgBoxScript script;
    script.expect(kSuccess);
    QVERIFY(Import(AddressFile({{"Business", "Bus"}, {"Family", "Fam"}}, {full, plain})));
    QVE_VERIFY_SCRIPT(script);

    const auto rows = ContactsInFileOrder(*file_);
    QCOMPARE(rows.size(), size_t{2});
    const auto f = FieldsOf(rows[1]);
    QCOMPARE(f[1].toText(), std::string("True"));
    QCOMPARE(f[3].toText(), std::string("Dr."));
    QCOMPARE(f[4].toText(), std::string("John"));
    QCOMPARE(f[6].toText(), std::string("Doe"));
    QCOMPARE(f[8].toText(), std::string("Acme"));
    const char* home[] = {"Main St 1", "Springfield", "IL", "62701", "USA"};
    for (int k = 0; k < 5; ++k) QCOMPARE(f[16 + k].toText(), std::string(home[k]));
    QVERIFY(f[11].isBlank());
    QCOMPARE(f[35].toText(), std::string("March"));
    QVERIFY(f[36].isBlank());
    QCOMPARE(f[37].toText(), std::string("Rex"));
    // Phones keep their slots; each label is the Palm label plus one.
    QCOMPARE(f[41].toText(), std::string("555-0"));
    QVERIFY(f[42].isBlank());
    QCOMPARE(f[43].toText(), std::string("555-7"));
    QVERIFY(f[44].isBlank());
    QCOMPARE(f[45].toText(), std::string("555-5"));
    QCOMPARE(f[50].toDouble(), 1.0);
    QVERIFY(f[51].isBlank());
    QCOMPARE(f[52].toDouble(), 8.0);
    QCOMPARE(f[54].toDouble(), 6.0);
    QCOMPARE(f[59].toDouble(), 2.0);
    QCOMPARE(f[60].toText(), std::string("Line\r\nTwo"));
    QVERIFY(f[0].isBlank());

    const StoredRow& r0 = rows[1];
    QCOMPARE(Plain(r0.fT1), std::string("Doe, John"));
    QCOMPARE(Plain(r0.fT2), std::string("555-7 (M)"));
    QCOMPARE(r0.fG1.toDouble(), 2.0);  // "Family" became the new category 2
    QCOMPARE(r0.AE.toDouble(), 9.0);   // 129: (129 And 7) Or 8
    QVERIFY(static_cast<uint8_t>(r0.fT3.toText().at(6)) & 1);
    QCOMPARE(LongOf(file_->value("fPK=" + std::to_string(r0.fPK), "fR5")), 4711);

    const StoredRow& r1 = rows[0];
    QCOMPARE(Plain(r1.fT1), std::string("Solo Ltd"));
    QCOMPARE(r1.fG1.toDouble(), 1.0);  // "Business" kept its number
    QCOMPARE(r1.AE.toDouble(), 2.0);
    QCOMPARE(static_cast<uint8_t>(r1.fT3.toText().at(6)) & 1, 0);
    // The display slot names an empty phone: no contact line, a plain random fT2 of 9 to
    // 16 bytes (an enciphered empty text has 18).
    QVERIFY(r1.fT2.toText().size() >= 9 && r1.fT2.toText().size() <= 16);
    QCOMPARE(FieldsOf(r1)[1].toText(), std::string("False"));

    QCOMPARE(StoredCategories(), (CategoryList{{"Business", 1}, {"Family", 2}}));
    QCOMPARE(Startvariables::UserFieldLabels[0], std::string("Birthday"));
    QCOMPARE(Startvariables::UserFieldLabels[3], std::string("Car"));
  }

  void sortNames_data() {
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("name");
    QTest::newRow("both") << "Doe" << "John" << "Acme" << "Doe, John";
    QTest::newRow("last only") << "Doe" << "" << "Acme" << "Doe";
    QTest::newRow("company and first") << "" << "John" << "Acme" << "Acme";
    QTest::newRow("first only") << "" << "John" << "" << "John";
    QTest::newRow("none") << "" << "" << "" << "";
  }
  void sortNames() {
    QFETCH(QString, last);
    QFETCH(QString, first);
    QFETCH(QString, company);
    QFETCH(QString, name);
    PalmContact c = Contact(1, last.toStdString(), first.toStdString());
    c.company = company.toStdString();
    MsgBoxScript script;
    script.expect(kSuccess);
    Import(AddressFile({}, {c}));
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(QString::fromStdString(Plain(RowsOfSection(11).at(0).fT1)), name);
  }

  void contactLines_data() {
    QTest::addColumn<int>("label");
    QTest::addColumn<QString>("line");
    QTest::newRow("work") << 0 << "555 (W)";
    QTest::newRow("home") << 1 << "555 (H)";
    QTest::newRow("fax") << 2 << "555 (F)";
    QTest::newRow("other") << 3 << "555";
    QTest::newRow("email") << 4 << "555";
    QTest::newRow("main") << 5 << "555 (main)";
    QTest::newRow("pager") << 6 << "555 (pager)";
    QTest::newRow("mobile") << 7 << "555 (M)";
  }
  void contactLines() {
    QFETCH(int, label);
    QFETCH(QString, line);
    PalmContact c = Contact(1, "Doe", "");
    c.phones[1] = {static_cast<int16_t>(label), "555"};
    c.displayPhone = 2;
    MsgBoxScript script;
    script.expect(kSuccess);
    Import(AddressFile({}, {c}));
    QVE_VERIFY_SCRIPT(script);
    const StoredRow row = RowsOfSection(11).at(0);
    QCOMPARE(QString::fromStdString(Plain(row.fT2)), line);
    QCOMPARE(FieldsOf(row)[51].toDouble(), label + 1.0);
  }

  // The merge of the file's categories into a stored list.
  void categoryMerge() {
    PlantCategories({{" Home ", 1}, {"Work", 2}, {"Friends", 4}});
    PalmContact a = Contact(1, "A", ""), b = Contact(2, "B", ""), c = Contact(3, "C", ""), d = Contact(4, "D", ""),
                e = Contact(5, "E", ""), g = Contact(6, "G", "");
    a.category = 1;
    b.category = 2;
    c.category = 3;
    d.category = 4;
    e.category = 5;
    g.category = 6;
    MsgBoxScript script;
    script.expect(kSuccess);
    Import(AddressFile({{"Home", "H"},            // the stored name without its blanks
                        {"Office", "Work"},       // the short name matches
                        {"friends", "fr"},        // differs in capitals only: new
                        {"Club", "Cl"},           // new
                        {"Club", "C2"},           // maps to the one just added
                        {"  Spaced  ", "Sp"}},    // new, stored without its blanks
                       {a, b, c, d, e, g}));
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(PalmCategoryMap, (std::vector<int32_t>{1, 2, 3, 5, 5, 6}));
    QCOMPARE(StoredCategories(),
             (CategoryList{{" Home ", 1}, {"Work", 2}, {"Friends", 4}, {"friends", 3}, {"Club", 5}, {"Spaced", 6}}));
    std::vector<int> categories;
    for (const StoredRow& row : ContactsInFileOrder(*file_)) categories.push_back(static_cast<int>(row.fG1.toDouble()));
    QCOMPARE(categories, (std::vector<int>{1, 2, 3, 5, 5, 6}));
  }

  void firstCategoryOfASectionWithoutList() {
    MsgBoxScript script;
    script.expect(kSuccess);
    Import(AddressFile({{"Family", "Fam"}}, {}));
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(StoredCategories(), (CategoryList{{"Family", 1}}));
    QCOMPARE(LongOf(file_->value("fSec=10 And fSub=11", "AE")), 1);
    QVERIFY(RowsOfSection(11).empty());
  }

  void fileWithoutCategoriesLeavesTheListAlone() {
    PlantCategories({{"Work", 2}});
    const std::string before = TextOf(file_->value("fSec=10 And fSub=11", "fEtx"));
    MsgBoxScript script;
    script.expect(kSuccess);
    Import(AddressFile({}, {Contact(1, "Doe", "")}));
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(TextOf(file_->value("fSec=10 And fSub=11", "fEtx")), before);
    QCOMPARE(LongOf(file_->value("fSec=10 And fSub=11", "AE")), 1);
  }

  void listThatWouldOverflowRejectsTheFile() {
    CategoryList stored;
    for (int i = 1; i <= 120; ++i) stored.emplace_back("C" + std::to_string(i), i);
    PlantCategories(stored);
    std::vector<PalmCategory> cats;
    for (int i = 0; i < 9; ++i) cats.push_back({"New" + std::to_string(i), "N"});
    MsgBoxScript script;
    script.expect(kAborted);
    QVERIFY(!Import(AddressFile(cats, {Contact(1, "Doe", "")})));
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(StoredCategories(), stored);
    QVERIFY(RowsOfSection(11).empty());
    QCOMPARE(Startvariables::UserFieldLabels[0], std::string("U1"));  // the head was not accepted
  }

  // A rejected head: its own message, then the import's; nothing stored, labels kept.
  void rejectedHeads_data() {
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("message");
    QTest::newRow("datebook tag") << QByteArray::fromHex("00014244") << "address.dat" << "Wrong file version.";
    QTest::newRow("five-character tag") << QByteArray::fromHex("000a4241") << "address.dat" << "Wrong file version.";
    QTest::newRow("capital stored name") << QByteArray::fromHex("00014241") << "C:\\Palm\\Address.dat"
                                         << "File format not recognized.";
    QTest::newRow("other stored name") << QByteArray::fromHex("00014241") << "C:\\address.dat\\x"
                                       << "File format not recognized.";
  }
  void rejectedHeads() {
    QFETCH(QByteArray, tag);
    QFETCH(QString, storedName);
    QFETCH(QString, message);
    MsgBoxScript script;
    script.expect(message.toStdString()).expect(kAborted);
    QVERIFY(!Import(AddressFile({{"Family", "F"}}, {Contact(1, "Doe", "")}, kLabels, storedName.toStdString(),
                                tag.toStdString())));
    QVE_VERIFY_SCRIPT(script);
    QVERIFY(RowsOfSection(11).empty());
    QVERIFY(StoredCategories().empty());
    QCOMPARE(Startvariables::UserFieldLabels[0], std::string("U1"));
  }

  void storedNameWithoutFolderPasses() {
    MsgBoxScript script;
    script.expect(kSuccess);
    Import(AddressFile({}, {Contact(1, "Doe", "")}, kLabels, "address.dat"));
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(RowsOfSection(11).size(), size_t{1});
  }

  // Failures after the head: the file's contacts are rolled back whole and the message
  // says that none was imported; merged categories stay.
  void failuresLeaveNoContact_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("labelsReplaced");
    PalmContact good = Contact(1, "Doe", "John");
    PalmContact zeroDisplay = Contact(2, "Roe", "");
    zeroDisplay.displayPhone = 0;
    PalmContact unknownCategory = Contact(3, "Poe", "");
    unknownCategory.category = 3;
    PalmContact bigStatus = Contact(4, "Moe", "");
    bigStatus.status = 256;
    PalmContact bigLabel = Contact(5, "Zoe", "");
    bigLabel.phones[0] = {255, "555"};
    const std::vector<PalmCategory> two = {{"A", "A"}, {"B", "B"}};
    auto file = [&](const std::vector<PalmContact>& cs) { return QByteArray::fromStdString(AddressFile(two, cs)); };
    QTest::newRow("display phone 0") << file({good, zeroDisplay}) << true;
    QTest::newRow("category the head does not list") << file({good, unknownCategory}) << true;
    QTest::newRow("status above 255") << file({good, bigStatus}) << true;
    QTest::newRow("label code above 255") << file({good, bigLabel}) << true;
    const QByteArray whole = file({good, good, good});
    QTest::newRow("truncated in the last record") << whole.left(whole.size() - 5) << true;
    QByteArray damaged = whole;
    damaged[damaged.size() - 1] = '\x90';  // the top byte of the last Long
    QTest::newRow("overflowing number") << damaged << true;
    QTest::newRow("more records claimed than held")
        << QByteArray::fromStdString([&] {
             PalmBytes b;
             AppendHead(b, kAddressTag, "address.dat", kLabels, two, 3);
             AppendContact(b, good);
             return b.str();
           }())
        << true;
    QTest::newRow("three label lines") << QByteArray::fromStdString(AddressFile(two, {good}, "a\nb\nc\n")) << false;
  }
  void failuresLeaveNoContact() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, labelsReplaced);
    MsgBoxScript script;
    script.expect(kFailedNone);
    QVERIFY(!Import(bytes.toStdString()));
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(script.shown().at(0), kFailedNone);
    QVERIFY(RowsOfSection(11).empty());
    QCOMPARE(StoredCategories(), (CategoryList{{"A", 1}, {"B", 2}}));
    QCOMPARE(Startvariables::UserFieldLabels[0], std::string(labelsReplaced ? "Birthday" : "U1"));
  }

  void shortHeadIsRejected() {
    const std::string whole = AddressFile({{"Family", "F"}}, {});
    for (size_t cut : {size_t{3}, size_t{20}, whole.size() - 1}) {
      MsgBoxScript script;
      script.expect(kAborted);
      QVERIFY(!Import(whole.substr(0, cut)));
      QVE_VERIFY_SCRIPT(script);
    }
    QVERIFY(RowsOfSection(11).empty());
  }

  // The map belongs to one file: a record of a file without categories cannot take a
  // number that an earlier file's head made.
  void mapIsClearedAtEveryHead() {
    MsgBoxScript script;
    script.expect(kSuccess).expect(kFailedNone);
    Import(AddressFile({{"A", "A"}}, {}));
    PalmContact c = Contact(1, "Doe", "");
    c.category = 1;
    Import(AddressFile({}, {c}));
    QVE_VERIFY_SCRIPT(script);
    QVERIFY(RowsOfSection(11).empty());
  }

  void labelsWithCarriageReturnsAndRest() {
    MsgBoxScript script;
    script.expect(kSuccess);
    Import(AddressFile({}, {}, "One\r\nTwo\n\nFour\nrest"));
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(Startvariables::UserFieldLabels,
             (std::array<std::string, 4>{"One\r", "Two", "", "Four"}));
    QVERIFY(RowsOfSection(11).empty());
  }

  void importingTwiceStoresTwice() {
    MsgBoxScript script;
    script.expect(kSuccess).expect(kSuccess);
    const std::string bytes = AddressFile({}, {Contact(77, "Doe", "")});
    Import(bytes);
    Import(bytes);
    QVE_VERIFY_SCRIPT(script);
    const auto rows = RowsOfSection(11);
    QCOMPARE(rows.size(), size_t{2});
    for (const StoredRow& row : rows) QCOMPARE(LongOf(file_->value("fPK=" + std::to_string(row.fPK), "fR5")), 77);
  }

  void fileChoice() {
    // The file system lists the chosen file with a capital letter.
    const std::string wrong = Write(AddressFile({}, {Contact(1, "Doe", "")}), "Address.dat");
    qve::SetNextFileName(wrong);
    qve::SetNextFileName(std::nullopt);
    MsgBoxScript script;
    script.expect("Filename must be ADDRESS.DAT").expect(kAborted).expect(kAborted);
    ImportPalmAddressbook({});
    QCOMPARE(qve::LastFileDialog().title, std::string("Enter Palm Address Book File"));
    QCOMPARE(qve::LastFileDialog().fileName, std::string("address.dat"));
    ImportPalmAddressbook({});  // cancelled
    QVE_VERIFY_SCRIPT(script);
    QVERIFY(RowsOfSection(11).empty());

    qve::SetNextFileName(Write(AddressFile({}, {Contact(1, "Doe", "")})));
    MsgBoxScript ok;
    ok.expect(kSuccess);
    ImportPalmAddressbook({});
    QVE_VERIFY_SCRIPT(ok);
    QCOMPARE(RowsOfSection(11).size(), size_t{1});
  }
};

QVE_TEST_MAIN(PalmAddressImport_test)
#include "PalmAddressImport_test.moc"
