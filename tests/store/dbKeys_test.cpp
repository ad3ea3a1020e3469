// The key rows, the system row and the user rows of a database file: what a new file
// holds, finding the user, restoring the key-pool row from its copy, the fatal errors,
// and the user and system rows written again.
#include <QtTest>
#include <set>

#include "platform/dao.h"
#include "platform/process.h"
#include "store/CRY.h"
#include "store/Record_Get.h"
#include "store/Session.h"
#include "store/UserSettings.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "support/byte_text.h"
#include "support/msgbox_script.h"
#include "support/store_file.h"
#include "support/test_main.h"

namespace {

using qve::Variant;

const char* const kKeyRow = "fSec=1 And fSub=1";
const char* const kCopyRow = "fSec=1 And fSub=2";
const char* const kSystemRow = "fSec=1 And fSub=3";
const char* const kUserRow = "fSec=2 And fSub=0";

void EnterPassphrase(const std::string& passphrase) {
  db::EnteredPassphraseHash = CRY::HashPassphrase(passphrase);
  db::EnteredPassphraseDigest = CRY::HashSHA1x47(passphrase);
}

std::vector<Variant> Decode(std::string_view record, bool decipher) {
  std::vector<Variant> f;
  Record_Get::DecodeRecord(f, record, decipher);
  return f;
}

std::string FieldText(const std::vector<Variant>& f, size_t i) { return i < f.size() ? TextOf(f[i]) : std::string(); }

// Forgets what an opening leaves in memory, as a fresh start of the program would.
void ForgetOpenFile() {
  CRY::WipeBytes(CRY::KeyPoolBytes);
  db::CurrentUser = db::UserInfo();
}

// An envelope cut short by one byte, which never opens.
std::string Damaged(std::string envelope) {
  envelope.pop_back();
  return envelope;
}

}  // namespace

class DbKeysTest : public QObject {
  Q_OBJECT

  std::unique_ptr<StoreFile> file_;
  std::unique_ptr<MsgBoxScript> script_;
  int endings_ = 0;
  std::string pool_;  // the key pool the new file was made with

  // A new file as the creating steps leave it.
  void createFile(const std::string& passphrase = "correct horse battery") {
    EnterPassphrase(passphrase);
    QCOMPARE(db::CreateKeyRecords(), 0);
    db::SystemInfo info;
    db::NewSystemInfo(info);
    db::FormatVersion = info.FormatVersion;
    QCOMPARE(db::WriteSystemInfo(), 0);
    pool_.assign(CRY::KeyPoolBytes.begin(), CRY::KeyPoolBytes.end());
    EnterPassphrase(passphrase);
    ForgetOpenFile();
  }

  std::string poolNow() const { return std::string(CRY::KeyPoolBytes.begin(), CRY::KeyPoolBytes.end()); }

 private slots:
  void init() {
    file_ = std::make_unique<StoreFile>();
    QVERIFY(file_->created());
    script_ = std::make_unique<MsgBoxScript>();
    endings_ = 0;
    qve::SetEndProgramHandler([this](int) { ++endings_; });
    ForgetOpenFile();
  }
  void cleanup() {
    QVE_VERIFY_SCRIPT(*script_);
    script_.reset();
    qve::SetEndProgramHandler(nullptr);
    file_.reset();
    ForgetOpenFile();
  }

  void newFileRowsAndSizes() {
    EnterPassphrase("correct horse battery");
    const std::string hash{qve::View(db::EnteredPassphraseHash)};
    const std::string digest{qve::View(db::EnteredPassphraseDigest)};
    QCOMPARE(db::CreateKeyRecords(), 0);
    db::SystemInfo info;
    db::NewSystemInfo(info);
    QCOMPARE(info.FormatVersion, int16_t{201});
    db::FormatVersion = info.FormatVersion;
    QCOMPARE(db::WriteSystemInfo(), 0);

    QCOMPARE(file_->rowKinds(), (std::vector<std::string>{"1/1", "1/2", "1/3", "2/0"}));
    const std::string keyEnvelope = TextOf(file_->value(kKeyRow, "fEtx"));
    QCOMPARE(keyEnvelope.size(), size_t{304});
    QCOMPARE(TextOf(file_->value(kCopyRow, "fEtx")).size(), size_t{336});
    QCOMPARE(TextOf(file_->value(kSystemRow, "fEtx")).size(), size_t{18});
    QCOMPARE(TextOf(file_->value(kUserRow, "fEtx")).size(), size_t{144});
    for (const char* row : {kKeyRow, kCopyRow, kSystemRow}) QCOMPARE(LongOf(file_->value(row, "AE")), 1);
    QCOMPARE(LongOf(file_->value(kUserRow, "AE")), 3);  // added, then edited by the settings' reset

    // The user record: seven fields under the passphrase hash, the master secret sealed.
    const std::vector<Variant> user = Decode(CRY::DecryptAesPbe(TextOf(file_->value(kUserRow, "fEtx")), hash), false);
    QCOMPARE(user.size(), size_t{7});
    QCOMPARE(FieldText(user, 0), std::string("0"));
    QCOMPARE(Hex(FieldText(user, 1)), Hex(CRY::HashSHA1x47(hash)));
    QCOMPARE(FieldText(user, 2).size(), size_t{64});
    QCOMPARE(FieldText(user, 3), std::string("True"));
    QCOMPARE(FieldText(user, 4), std::string("True"));
    QCOMPARE(FieldText(user, 5), std::string("0"));
    QCOMPARE(FieldText(user, 6), std::string("Admin"));

    // The key pool under the master secret, the copy under the master secret's hash (in
    // fT1 of the key row), and the loaded pool: all one.
    const std::string master{qve::View(CRY::DecryptAesPbe(FieldText(user, 2), hash))};
    QCOMPARE(master.size(), size_t{43});
    const std::string masterHash = TextOf(file_->value(kKeyRow, "fT1"));
    QCOMPARE(Hex(masterHash), Hex(CRY::HashPassphrase(master)));
    QCOMPARE(Hex(CRY::DecryptAesPbe(TextOf(file_->value(kCopyRow, "fEtx")), masterHash)), Hex(keyEnvelope));
    const std::string pool{qve::View(CRY::DecryptAesPbe(keyEnvelope, master))};
    QCOMPARE(pool.size(), size_t{270});
    QCOMPARE(Hex(poolNow()), Hex(pool));

    // The system row: field 2 the text "201", under the key pool.
    QCOMPARE(FieldText(Decode(TextOf(file_->value(kSystemRow, "fEtx")), true), 2), std::string("201"));

    // The verifier: one block that deciphers to the double hash, then 0 to 5 bytes.
    const std::string verifier = TextOf(file_->value(kUserRow, "fT3"));
    QVERIFY(verifier.size() >= 24 && verifier.size() <= 29);
    QCOMPARE(Hex(CRY::AesEcbText(verifier, hash, false, 192, 256)), Hex(CRY::HashSHA1x47(CRY::HashPassphrase(hash))));

    // Decoys where the rows hold nothing of their own.
    for (const auto& [row, column] : std::vector<std::pair<const char*, const char*>>{
             {kKeyRow, "fT2"}, {kKeyRow, "fT3"}, {kCopyRow, "fT1"}, {kCopyRow, "fT2"}, {kCopyRow, "fT3"},
             {kSystemRow, "fT1"}, {kSystemRow, "fT2"}, {kSystemRow, "fT3"}, {kUserRow, "fT1"}}) {
      const size_t n = TextOf(file_->value(row, column)).size();
      QVERIFY2(n == 8 || n == 16 || n == 24, (std::string(row) + " " + column).c_str());
    }

    // The user in memory, and the default PIN settings in the user row.
    QCOMPARE(db::CurrentUser.UserName, std::string("Admin"));
    QCOMPARE(db::LastUserName, std::string("Admin"));
    QCOMPARE(int(db::CurrentUser.Number), 0);
    QCOMPARE(db::CurrentUser.RowId, LongOf(file_->value(kUserRow, "fPK")));
    QCOMPARE(Hex(db::CurrentUser.MasterSecret), Hex(FieldText(user, 2)));
    QVERIFY(db::EnteredPassphraseDigest.empty());
    const std::vector<Variant> settings = Decode(TextOf(file_->value(kUserRow, "fT2")), true);
    QCOMPARE(FieldText(settings, 0), std::string("0"));
    QCOMPARE(FieldText(settings, 1), db::DerivePIN(digest));
    QCOMPARE(FieldText(settings, 2), std::string("0"));
    QCOMPARE(FieldText(settings, 3), std::string("False"));
    QCOMPARE(db::PinCode, db::DerivePIN(digest));
    QCOMPARE(db::PinSections, 0);
    QVERIFY(!db::PinEveryAccess);
  }

  void passphraseFindsTheUser() {
    createFile("correct horse battery");
    QCOMPARE(db::CheckDatabase(), 0);
    QCOMPARE(Hex(poolNow()), Hex(pool_));
    QCOMPARE(db::CurrentUser.UserName, std::string("Admin"));
    QCOMPARE(db::CurrentUser.RowId, LongOf(file_->value(kUserRow, "fPK")));
    QVERIFY(db::CurrentUser.ShowHiddenNotice);
    QVERIFY(db::CurrentUser.MasterSecret.empty());  // wiped once the key pool is open
    QCOMPARE(Hex(db::CurrentUser.CheckHash), Hex(CRY::HashSHA1x47(db::EnteredPassphraseHash)));
    QCOMPARE(file_->rowKinds(), (std::vector<std::string>{"1/1", "1/2", "1/3", "2/0"}));

    QCOMPARE(db::ReadSystemInfo(), 0);
    QCOMPARE(db::FormatVersion, int16_t{201});
  }

  void wrongPassphrase() {
    createFile("correct horse battery");
    EnterPassphrase("correct horse batterY");
    db::CurrentUser.UserName = "before";
    QCOMPARE(db::CheckDatabase(), -85);
    QVERIFY(!CRY::KeyPoolLoaded());
    QCOMPARE(db::CurrentUser.UserName, std::string("before"));
    QCOMPARE(db::FindUser(), -85);
  }

  // With two users, each passphrase finds its own row.
  void twoUsers() {
    createFile("first passphrase");
    db::UserInfo second;
    second.Number = 1;
    second.UserName = "Second";
    EnterPassphrase("second passphrase");
    second.CheckHash = CRY::HashSHA1x47(db::EnteredPassphraseHash);
    second.MasterSecret = "sealed secret";
    QCOMPARE(db::WriteUserRecord(second), 0);
    QCOMPARE(second.RowId, LongOf(file_->value("fSec=2 And fSub=1", "fPK")));

    QCOMPARE(db::FindUser(), 0);
    QCOMPARE(db::CurrentUser.UserName, std::string("Second"));
    QCOMPARE(int(db::CurrentUser.Number), 1);
    EnterPassphrase("first passphrase");
    QCOMPARE(db::FindUser(), 0);
    QCOMPARE(db::CurrentUser.UserName, std::string("Admin"));
    QCOMPARE(db::CurrentUser.MasterSecret.size(), size_t{43});
  }

  // A deleted key-pool row comes back from the copy as a new row; a damaged one gets a
  // new envelope. Neither shows a message.
  void keyPoolRowRestored_data() {
    QTest::addColumn<bool>("deleted");
    QTest::newRow("deleted") << true;
    QTest::newRow("damaged") << false;
  }
  void keyPoolRowRestored() {
    QFETCH(bool, deleted);
    createFile();
    const std::string oldHash = TextOf(file_->value(kKeyRow, "fT1"));
    const std::string damaged = Damaged(TextOf(file_->value(kKeyRow, "fEtx")));
    if (deleted) {
      file_->deleteRows(kKeyRow);
    } else {
      file_->editRows(kKeyRow, [&](qve::dao::Recordset& rs) { rs.Fields("fEtx") = Variant(damaged); });
    }
    QCOMPARE(db::FindUser(), 0);
    const std::string master{qve::View(db::CurrentUser.MasterSecret)};
    QCOMPARE(db::CheckDatabase(), 0);
    QCOMPARE(Hex(poolNow()), Hex(pool_));
    QVERIFY(db::CurrentUser.MasterSecret.empty());

    QCOMPARE(file_->rowKinds(), (std::vector<std::string>{"1/1", "1/2", "1/3", "2/0"}));
    const std::string restored = TextOf(file_->value(kKeyRow, "fEtx"));
    QVERIFY(restored != damaged);
    QCOMPARE(Hex(CRY::DecryptAesPbe(restored, master)), Hex(pool_));
    if (deleted) {
      QCOMPARE(LongOf(file_->value(kKeyRow, "AE")), 1);
      QCOMPARE(TextOf(file_->value(kKeyRow, "fT1")), std::string("0"));  // the column default
    } else {
      QCOMPARE(LongOf(file_->value(kKeyRow, "AE")), 3);
      QCOMPARE(Hex(TextOf(file_->value(kKeyRow, "fT1"))), Hex(oldHash));
    }
    // The next opening finds the row whole.
    ForgetOpenFile();
    QCOMPARE(db::CheckDatabase(), 0);
    QCOMPARE(Hex(poolNow()), Hex(pool_));
  }

  void copyMissingOrDamagedIsFatal_data() {
    QTest::addColumn<bool>("deleteKeyRow");
    QTest::addColumn<bool>("deleteCopy");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("both rows gone") << true << true << QByteArray("Fatal Error #105");
    QTest::newRow("key row damaged, copy gone") << false << true << QByteArray("Fatal Error #105");
    QTest::newRow("key row gone, copy damaged") << true << false << QByteArray("Fatal Error #106");
    QTest::newRow("both damaged") << false << false << QByteArray("Fatal Error #106");
  }
  void copyMissingOrDamagedIsFatal() {
    QFETCH(bool, deleteKeyRow);
    QFETCH(bool, deleteCopy);
    QFETCH(QByteArray, message);
    createFile();
    const auto breakRow = [this](const char* row, bool remove) {
      if (remove) {
        file_->deleteRows(row);
      } else {
        const std::string damaged = Damaged(TextOf(file_->value(row, "fEtx")));
        file_->editRows(row, [&](qve::dao::Recordset& rs) { rs.Fields("fEtx") = Variant(damaged); });
      }
    };
    breakRow(kKeyRow, deleteKeyRow);
    breakRow(kCopyRow, deleteCopy);
    script_->expect(message.toStdString());
    const int32_t r = db::CheckDatabase();
    QCOMPARE(r, message.endsWith("105") ? 105 : 106);
    QCOMPARE(script_->shown().back(), message.toStdString());
    QCOMPARE(endings_, 1);
    QVERIFY(!CRY::KeyPoolLoaded());
    QVERIFY(db::CurrentUser.MasterSecret.empty());
  }

  // A damaged copy is not consulted while the key-pool row opens.
  void damagedCopyAloneDoesNotMatter() {
    createFile();
    const std::string damaged = Damaged(TextOf(file_->value(kCopyRow, "fEtx")));
    file_->editRows(kCopyRow, [&](qve::dao::Recordset& rs) { rs.Fields("fEtx") = Variant(damaged); });
    QCOMPARE(db::CheckDatabase(), 0);
    QCOMPARE(Hex(poolNow()), Hex(pool_));
    QCOMPARE(endings_, 0);
  }

  void noUserRows() {
    createFile();
    file_->deleteRows("fSec=2");
    script_->expect("Crucial system data missing. Database (.QVE file) cannot be opened, nor automatically repaired. Exiting program.");
    QVERIFY(db::CheckDatabase() != 0);
    QCOMPARE(endings_, 1);
    QVERIFY(!CRY::KeyPoolLoaded());
  }

  // The engine's text names what failed: the file, or its one table.
  void fileThatDoesNotOpen_data() {
    QTest::addColumn<bool>("fileThere");
    QTest::newRow("missing file") << false;
    QTest::newRow("database without the table") << true;
  }
  void fileThatDoesNotOpen() {
    QFETCH(bool, fileThere);
    const std::string path = file_->pathOf(fileThere ? "NoTable.qve" : "Missing.qve");
    if (fileThere) qve::dao::DBEngine().CreateDatabase(path, qve::dao::dbLangGeneral, qve::dao::dbVersion40).Close();
    db::CurrentDbPath = path;
    script_->expect("Fatal Error #102\r\n");
    const int32_t r = db::CheckDatabase();
    QCOMPARE(r, fileThere ? int32_t(qve::dao::errTableNotFound) : int32_t(qve::dao::errFileNotFound));
    QCOMPARE(script_->shown().back(), "Fatal Error #102\r\n" + qve::dao::ErrorDescription(r, fileThere ? "tt" : path));
    QVERIFY(script_->shown().back().find("''") == std::string::npos);
    QCOMPARE(endings_, 0);
  }

  // The row of an existing number is edited and keeps RowId; a new number adds a row.
  void writeUserRecordAddsOrEdits() {
    createFile();
    QCOMPARE(db::FindUser(), 0);
    db::UserInfo u = db::CurrentUser;
    const int32_t rowId = u.RowId;
    const std::string settings = TextOf(file_->value(kUserRow, "fT2"));
    const std::string verifier = TextOf(file_->value(kUserRow, "fT3"));
    u.UserName = "Renamed";
    u.RowId = 4711;  // not looked at: the row is found by the user's number
    QCOMPARE(db::WriteUserRecord(u), 0);
    QCOMPARE(u.RowId, 4711);
    QCOMPARE(LongOf(file_->value(kUserRow, "fPK")), rowId);
    QCOMPARE(LongOf(file_->value(kUserRow, "AE")) & 3, 3);
    QCOMPARE(file_->rowKinds(), (std::vector<std::string>{"1/1", "1/2", "1/3", "2/0"}));
    // fT2 holds a decoy until the settings are saved again; fT3 the verifier, written anew.
    const std::string decoy = TextOf(file_->value(kUserRow, "fT2"));
    QVERIFY(decoy != settings);
    QVERIFY(decoy.size() == 8 || decoy.size() == 16 || decoy.size() == 24);
    const std::string newVerifier = TextOf(file_->value(kUserRow, "fT3"));
    QCOMPARE(Hex(newVerifier.substr(0, 24)), Hex(verifier.substr(0, 24)));
    QVERIFY(newVerifier.size() >= 24 && newVerifier.size() <= 29);
    QCOMPARE(db::FindUser(), 0);
    QCOMPARE(db::CurrentUser.UserName, std::string("Renamed"));

    u.Number = 7;
    u.RowId = 0;
    QCOMPARE(db::WriteUserRecord(u), 0);
    QCOMPARE(u.RowId, LongOf(file_->value("fSec=2 And fSub=7", "fPK")));
    QVERIFY(u.RowId != 0 && u.RowId != -1 && u.RowId != rowId);
    QCOMPARE(LongOf(file_->value("fSec=2 And fSub=7", "AE")), 1);
  }

  void writeUserRecordFailureLeavesTheUser() {
    db::UserInfo u;
    u.RowId = 99;
    db::CurrentDbPath = file_->pathOf("Missing.qve");
    EnterPassphrase("correct horse battery");
    QVERIFY(db::WriteUserRecord(u) != 0);
    QCOMPARE(u.RowId, 99);
  }

  void verifierLengths() {
    const std::string hash{qve::View(CRY::HashPassphrase("a passphrase"))};
    std::set<size_t> lengths;
    for (int i = 0; i < 200; ++i) {
      const std::string v = db::PassphraseVerifier(hash);
      lengths.insert(v.size());
      QCOMPARE(Hex(v.substr(0, 24)), Hex(db::PassphraseVerifier(hash).substr(0, 24)));
    }
    QCOMPARE(lengths, (std::set<size_t>{24, 25, 26, 27, 28, 29}));
  }

  // The user record's layout, byte by byte.
  void userRecordLayout() {
    db::UserInfo u;
    u.Number = 3;
    u.CheckHash = "HASH";
    u.MasterSecret = "MS";
    u.ShowHiddenNotice = true;
    u.Flag4 = false;
    u.Value5 = 258;
    u.UserName = "Ann";
    QCOMPARE(Hex(db::BuildUserRecord(u)),
             Hex(Bytes({0, 2, 3, 1, 10, 4, 'H', 'A', 'S', 'H', 2, 10, 2, 'M', 'S', 3, 1, 1, 4, 1, 0, 5, 4, 2, 1, 0, 0,
                        6, 10, 3, 'A', 'n', 'n'})));
  }

  void systemRowMissingIsWrittenAgain() {
    createFile();
    QCOMPARE(db::CheckDatabase(), 0);
    file_->deleteRows(kSystemRow);
    db::FormatVersion = 0;
    QCOMPARE(db::ReadSystemInfo(), 0);
    QCOMPARE(db::FormatVersion, int16_t{201});
    QCOMPARE(LongOf(file_->value(kSystemRow, "AE")), 1);
    QCOMPARE(FieldText(Decode(TextOf(file_->value(kSystemRow, "fEtx")), true), 2), std::string("201"));
  }

  // A system row that does not decode is treated as missing: written again, not refused.
  void systemRowUnreadableIsWrittenAgain_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("encipher");
    QTest::newRow("not a value of the cipher") << QByteArray("short") << false;
    QTest::newRow("no field 2") << QByteArray::fromStdString(std::string("\x01\x0a\x03" "201", 6)) << true;
    QTest::newRow("field 2 no whole number") << QByteArray::fromStdString(std::string("\x02\x0a\x04" "20.1", 7)) << true;
    QTest::newRow("field 2 beyond 16 bits") << QByteArray::fromStdString(std::string("\x02\x0a\x05" "70000", 8)) << true;
  }
  void systemRowUnreadableIsWrittenAgain() {
    QFETCH(QByteArray, stored);
    QFETCH(bool, encipher);
    createFile();
    QCOMPARE(db::CheckDatabase(), 0);
    const std::string value = encipher ? CRY::CryptField(1, Variant(stored.toStdString())) : stored.toStdString();
    file_->editRows(kSystemRow, [&](qve::dao::Recordset& rs) {
      rs.Fields("fEtx") = Variant(value);
      rs.Fields("AE") = Variant(int16_t{1});
    });
    db::FormatVersion = 0;
    QCOMPARE(db::ReadSystemInfo(), 0);
    QCOMPARE(db::FormatVersion, int16_t{201});
    QCOMPARE(LongOf(file_->value(kSystemRow, "AE")), 3);
    QCOMPARE(FieldText(Decode(TextOf(file_->value(kSystemRow, "fEtx")), true), 2), std::string("201"));
  }

  void newerFormatVersionIsRead() {
    createFile();
    QCOMPARE(db::CheckDatabase(), 0);
    db::FormatVersion = 202;
    QCOMPARE(db::WriteSystemInfo(), 0);
    QCOMPARE(LongOf(file_->value(kSystemRow, "AE")), 3);
    db::FormatVersion = 0;
    QCOMPARE(db::ReadSystemInfo(), 0);
    QCOMPARE(db::FormatVersion, int16_t{202});
  }

  void writeSystemInfoNeedsTheKeyPool() {
    createFile();
    QVERIFY(db::WriteSystemInfo() != 0);
    QVERIFY(!TextOf(file_->value(kSystemRow, "fEtx")).empty());
  }

  void creationFailureUnloadsTheKeyPool() {
    db::CurrentDbPath = file_->pathOf("Missing.qve");
    EnterPassphrase("correct horse battery");
    QVERIFY(db::CreateKeyRecords() != 0);
    QVERIFY(!CRY::KeyPoolLoaded());
  }

  void defaultPin() {
    const std::string digest{qve::View(CRY::HashSHA1x47("correct horse battery"))};
    const std::string pin = db::DerivePIN(digest);
    QCOMPARE(db::DerivePIN(digest), pin);
    QVERIFY(!pin.empty() && pin.size() <= 9);
    QVERIFY(std::all_of(pin.begin(), pin.end(), [](char c) { return c >= '0' && c <= '9'; }));
    QVERIFY(pin.size() == 1 || pin[0] != '0');
    QVERIFY(db::DerivePIN(CRY::HashSHA1x47("another passphrase")) != pin);
  }
};

QVE_TEST_MAIN(DbKeysTest)
#include "dbKeys_test.moc"
