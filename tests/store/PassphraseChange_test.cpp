// The change of the master passphrase on real files: afterwards the real opening accepts
// the new passphrase and refuses the old one; a change that fails (the new entry
// cancelled, the engine failing at either of its two writes) leaves the file opening
// with the old passphrase and the PIN settings as they were.
#include <sqlite3.h>

#include "platform/cp1252.h"
#include "platform/msgbox.h"
#include "store/CRY.h"
#include "store/PassphraseChange.h"
#include "store/Session.h"
#include "store/UserSettings.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "support/msgbox_script.h"
#include "support/session_fixture.h"
#include "support/test_main.h"

namespace {

const std::string kOld = "Corr3ct!pass";
const std::string kNew = "N3w&Better!phrase";

// Runs SQL on the file through a connection of the test's own.
void Sql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  QCOMPARE(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  QVERIFY2(rc == SQLITE_OK, message.c_str());
}

// An engine failure at one update of the user row: the user record's write changes its
// envelope (fEtx), the PIN settings' write leaves it as it is.
std::string FailingUpdate(const char* when) {
  return std::string("CREATE TRIGGER fail_user_row BEFORE UPDATE ON tt WHEN OLD.fSec=2 AND ") + when +
         " BEGIN SELECT RAISE(ABORT, 'qve:3043:Disk or network error.'); END;";
}

struct UserRow {
  std::string etx, t2, t3;
  bool operator==(const UserRow&) const = default;
};

UserRow ReadUserRow(const std::string& path) {
  return {ColumnValue(path, "fSec=2", "fEtx").toText(), ColumnValue(path, "fSec=2", "fT2").toText(),
          ColumnValue(path, "fSec=2", "fT3").toText()};
}

// The open file closed without writing anything, as after a crash.
void DropSession() {
  db::MainDatabase.Close();
  db::DatabaseOpen = 0;
  db::PassphraseTry = 0;
}

bool SecretsWiped() {
  return db::EnteredPassphrase.empty() && db::EnteredPassphraseHash.empty() &&
         db::EnteredPassphraseDigest.empty() && db::CurrentUser.MasterSecret.empty() &&
         db::CurrentUser.CheckHash.empty();
}

}  // namespace

class PassphraseChangeTest : public QObject {
  Q_OBJECT

  TemplateFile template_;

 private slots:
  void initTestCase() {
    SessionFixture f;
    QCOMPARE(template_.make(f, kOld), 0);
  }

  void newPassphraseOpensTheFileAndTheOldOneNoLonger() {
    SessionFixture f;
    const std::string p = template_.openCopy(f, "Change.qve");
    QVERIFY(!p.empty());
    db::SaveUserSettings(1, "4711", 0x21, true);
    db::PinCode = "4711";
    db::PinSections = 0x21;
    db::PinEveryAccess = true;
    const UserRow before = ReadUserRow(p);

    f.shell.type(kOld).type(kNew);
    MsgBoxScript script;
    QCOMPARE(db::ChangePassphrase(), db::PassphraseChangeResult::Changed);
    QVE_VERIFY_SCRIPT(script);
    QVERIFY(SecretsWiped());
    // The current passphrase first, then the new one with confirmation and quality check.
    QCOMPARE(int(f.shell.passphraseDialogs.size()), 2);
    QVERIFY(!f.shell.passphraseDialogs[0].confirm);
    QVERIFY(f.shell.passphraseDialogs[1].confirm && f.shell.passphraseDialogs[1].qualityCheck);
    // The PIN follows the new passphrase and protects nothing, in memory and in the file.
    const std::string pin = db::DerivePIN(CRY::HashSHA1x47(kNew));
    QCOMPARE(db::PinCode, pin);
    QCOMPARE(db::PinSections, 0);
    QVERIFY(!db::PinEveryAccess);
    const UserRow after = ReadUserRow(p);
    QVERIFY(after.etx != before.etx && after.t3 != before.t3 && after.t2 != before.t2);

    DropSession();
    f.clearShellRecord();
    f.shell.type(kNew);
    QCOMPARE(db::OpenExistingDatabase(), 0);
    QCOMPARE(db::PinCode, pin);
    QVERIFY(!CRY::KeyPoolBytes.empty());
    QVERIFY(f.shell.passphraseDialogs.size() == 1);  // the settings read back without a reset

    DropSession();
    f.shell.type(kOld);
    MsgBoxScript refused;
    refused.expect("Password not correct!", qve::vbCancel);
    QCOMPARE(db::OpenExistingDatabase(), db::kPassphraseWrong);
    QVE_VERIFY_SCRIPT(refused);
    QCOMPARE(f.endCalls, 1);  // no file open: the program ends
  }

  void wrongCurrentPassphraseChangesNothing_data() {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("wrong") << false;
    QTest::newRow("cancelled") << true;
  }
  void wrongCurrentPassphraseChangesNothing() {
    QFETCH(bool, cancel);
    SessionFixture f;
    const std::string p = template_.openCopy(f, "Wrong.qve");
    const UserRow before = ReadUserRow(p);
    const std::string pin = db::PinCode;
    MsgBoxScript script;
    if (cancel) {
      f.shell.cancel();
    } else {
      f.shell.type("Wr0ng!guess");
      script.expect("Password not correct!");
    }
    QCOMPARE(db::ChangePassphrase(), db::PassphraseChangeResult::NotConfirmed);
    QVE_VERIFY_SCRIPT(script);  // no message 124 after a refused or cancelled entry
    QCOMPARE(int(f.shell.passphraseDialogs.size()), 1);
    QVERIFY(ReadUserRow(p) == before);
    QCOMPARE(db::PinCode, pin);
    QVERIFY(SecretsWiped());
  }

  void failedChangeKeepsTheOldPassphrase_data() {
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("cancelNew");
    QTest::newRow("new entry cancelled") << QString() << true;
    QTest::newRow("user row write fails") << QString::fromStdString(FailingUpdate("NEW.fEtx IS NOT OLD.fEtx")) << false;
    QTest::newRow("PIN settings write fails") << QString::fromStdString(FailingUpdate("NEW.fEtx IS OLD.fEtx")) << false;
  }
  void failedChangeKeepsTheOldPassphrase() {
    QFETCH(QString, trigger);
    QFETCH(bool, cancelNew);
    SessionFixture f;
    const std::string p = template_.openCopy(f, "Fails.qve");
    db::SaveUserSettings(1, "2468", 0x3, true);
    db::PinCode = "2468";
    db::PinSections = 0x3;
    db::PinEveryAccess = true;
    const UserRow before = ReadUserRow(p);
    if (!trigger.isEmpty()) Sql(p, trigger.toStdString());

    f.shell.type(kOld);
    if (cancelNew) f.shell.cancel(); else f.shell.type(kNew);
    MsgBoxScript script;
    script.expect("Passphrase left unchanged.");
    QCOMPARE(db::ChangePassphrase(), db::PassphraseChangeResult::Failed);
    QVE_VERIFY_SCRIPT(script);
    QVERIFY(SecretsWiped());
    QVERIFY(ReadUserRow(p) == before);
    QCOMPARE(db::PinCode, std::string("2468"));
    QCOMPARE(db::PinSections, 0x3);
    QVERIFY(db::PinEveryAccess);

    if (!trigger.isEmpty()) Sql(p, "DROP TRIGGER fail_user_row;");
    DropSession();
    f.clearShellRecord();
    f.shell.type(kOld);
    QCOMPARE(db::OpenExistingDatabase(), 0);
    QCOMPARE(db::PinCode, std::string("2468"));
    QCOMPARE(int(f.shell.passphraseDialogs.size()), 1);

    DropSession();
    f.shell.type(kNew);
    MsgBoxScript refused;
    refused.expect("Password not correct!", qve::vbCancel);
    QCOMPARE(db::OpenExistingDatabase(), db::kPassphraseWrong);
    QVE_VERIFY_SCRIPT(refused);
  }
};

QVE_TEST_MAIN(PassphraseChangeTest)
#include "PassphraseChange_test.moc"
