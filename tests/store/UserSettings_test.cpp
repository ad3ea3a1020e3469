// The PIN settings in the user's row, the default PIN, the PIN prompt and the passphrase
// check, on real database files with the dialog and the messages scripted.
#include <QFile>

#include "platform/cp1252.h"
#include "platform/msgbox.h"
#include "store/CRY.h"
#include "store/Exit.h"
#include "store/Session.h"
#include "store/UserSettings.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "support/msgbox_script.h"
#include "support/session_fixture.h"
#include "support/test_main.h"

namespace {

const std::string kPassphrase = "Corr3ct!pass";

std::string Hex(std::string_view bytes) { return QByteArray(bytes.data(), qsizetype(bytes.size())).toHex().toStdString(); }

// The plain settings record of the user's row.
std::string StoredSettings(const std::string& path) {
  return CRY::CryptField(2, ColumnValue(path, "fSec=2", "fT2"));
}

}  // namespace

class UserSettingsTest : public QObject {
  Q_OBJECT

  TemplateFile template_;


 private slots:
  void initTestCase() {
    SessionFixture f;
    QCOMPARE(template_.make(f, kPassphrase), 0);
  }

  // Worked out by hand from the digest: p = HashSHA1x47(HashSHA1x47(digest)); for
  // "Tr0ub4dor&3" the positions read are 3, 8, 13, 14 with the halves 99, 9, 30, 9, so
  // the PIN is 99 + 9^2 + 30^3 + 9^4 = 33741.
  void derivePinKnownAnswers_data() {
    QTest::addColumn<QByteArray>("digestHex");
    QTest::addColumn<QString>("pin");
    QTest::newRow("Tr0ub4dor&3") << QByteArray("d2dbfe88a3eb5af498d4a8245a2fa4b3fd26dcb6") << "33741";
    QTest::newRow("correct horse battery") << QByteArray("216cbe66ced537c5c3e13047df99b3878d6ca224") << "174903232";
    QTest::newRow("abcdefgh") << QByteArray("361c32ea831364bba7b932597de42d985d62479c") << "175337980";
    QTest::newRow("twenty zero bytes") << QByteArray(40, '0') << "9914323";
  }
  void derivePinKnownAnswers() {
    QFETCH(QByteArray, digestHex);
    QFETCH(QString, pin);
    QCOMPARE(db::DerivePIN(QByteArray::fromHex(digestHex).toStdString()), pin.toStdString());
  }

  void digestsOfThePassphrases() {
    // The digests above are those of the passphrases, as the reset computes them.
    QCOMPARE(Hex(CRY::HashSHA1x47("Tr0ub4dor&3")), std::string("d2dbfe88a3eb5af498d4a8245a2fa4b3fd26dcb6"));
    QCOMPARE(Hex(CRY::HashSHA1x47("abcdefgh")), std::string("361c32ea831364bba7b932597de42d985d62479c"));
  }

  void newFileHasTheDefaultSettings() {
    SessionFixture f;
    const std::string p = template_.openCopy(f, "Defaults.qve");
    QVERIFY(!p.empty());
    const std::string pin = db::DerivePIN(CRY::HashSHA1x47(kPassphrase));
    QCOMPARE(db::PinCode, pin);
    QCOMPARE(db::PinSections, 0);
    QVERIFY(!db::PinEveryAccess);
    // Field 0 says the settings were reset; the record holds the four fields in order.
    const std::string expected = std::string("\x00\x02\x00", 3) + "\x01\x0a" + char(pin.size()) + pin +
                                 std::string("\x02\x04\x00\x00\x00\x00\x03\x01\x00", 9);
    QCOMPARE(Hex(StoredSettings(p)), Hex(expected));
  }

  void savedSettingsKnownAnswerAndLoad() {
    SessionFixture f;
    const std::string p = template_.openCopy(f, "Saved.qve");
    db::SaveUserSettings(1, "4711", 0x105, true);
    const std::string expected = std::string("\x00\x02\x01", 3) + "\x01\x0a\x04" "4711" +
                                 std::string("\x02\x04\x05\x01\x00\x00\x03\x01\x01", 9);
    QCOMPARE(Hex(StoredSettings(p)), Hex(expected));
    QCOMPARE(int(ColumnValue(p, "fSec=2", "AE").toDouble()) & 2, 2);

    db::PinCode.clear();
    db::PinSections = 0;
    db::PinEveryAccess = false;
    db::LoadUserSettings(false);  // readable settings: no passphrase asked
    QVERIFY(f.shell.passphraseDialogs.empty());
    QCOMPARE(db::PinCode, std::string("4711"));
    QCOMPARE(db::PinSections, 0x105);
    QVERIFY(db::PinEveryAccess);
  }

  void unreadableSettingsAskThePassphraseOnOpening() {
    SessionFixture f;
    const std::string p = template_.copyTo(f, "Decoy.qve");
    EditRows(p, "fSec=2", [](qve::dao::Recordset& rs) { rs.Fields("fT2") = qve::Variant(CRY::RandomBytes(16)); });
    db::CurrentDbPath = p;
    // The opening's passphrase, then the reset's: a wrong one first, which is refused.
    f.shell.type(kPassphrase).type("Wr0ng!pass").type(kPassphrase);
    MsgBoxScript script;
    script.expect("Password not correct!");
    QCOMPARE(db::OpenExistingDatabase(), 0);
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(int(f.shell.passphraseDialogs.size()), 3);
    QCOMPARE(f.shell.passphraseDialogs[1].prompt, std::string("Enter Passphrase"));
    QCOMPARE(f.shell.standByStarts, 1);
    QCOMPARE(db::PinCode, db::DerivePIN(CRY::HashSHA1x47(kPassphrase)));
    QCOMPARE(StoredSettings(p).substr(0, 3), std::string("\x00\x02\x00", 3));
    QVERIFY(db::EnteredPassphrase.empty() && db::EnteredPassphraseDigest.empty());
  }

  void cancelledResetKeepsEverything() {
    SessionFixture f;
    const std::string p = template_.openCopy(f, "Keep.qve");
    db::SaveUserSettings(1, "1234", 5, true);
    db::LoadUserSettings(false);
    const qve::Variant stored = ColumnValue(p, "fSec=2", "fT2");
    f.shell.cancel();
    MsgBoxScript script;
    QCOMPARE(db::ResetUserSettings(false), -98);
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(db::PinCode, std::string("1234"));
    QCOMPARE(db::PinSections, 5);
    QVERIFY(db::PinEveryAccess);
    QCOMPARE(ColumnValue(p, "fSec=2", "fT2"), stored);
  }

  void resetClearsEveryProtection() {
    SessionFixture f;
    QVERIFY(!template_.openCopy(f, "Reset.qve").empty());
    db::SaveUserSettings(1, "1234", 0x1FF, true);
    db::PinSections = 0x1FF;
    db::PinEveryAccess = true;
    db::EnteredPassphraseDigest = CRY::HashSHA1x47("Tr0ub4dor&3");
    QCOMPARE(db::ResetUserSettings(true), 0);
    QCOMPARE(db::PinCode, std::string("33741"));
    QCOMPARE(db::PinSections, 0);
    QVERIFY(!db::PinEveryAccess);
    QVERIFY(db::EnteredPassphraseDigest.empty());
    db::LoadUserSettings(false);
    QCOMPARE(db::PinCode, std::string("33741"));
    QCOMPARE(db::PinSections, 0);
  }

  void saveWithoutTheUserRowEndsTheProgram() {
    SessionFixture f;
    QVERIFY(!template_.openCopy(f, "NoUser.qve").empty());
    db::CurrentUser.RowId = 12345;
    MsgBoxScript script;
    script.expect("Userdata not correct. Program will be closed.");
    db::SaveUserSettings(1, "1234", 0, false);
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(f.endCalls, 1);
  }

  void askPin_data() {
    QTest::addColumn<QString>("pin");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("result");
    QTest::newRow("the same") << "4711" << false << "4711" << 1;
    QTest::newRow("another") << "4711" << false << "4712" << 2;
    QTest::newRow("longer") << "4711" << false << "47110" << 2;
    QTest::newRow("other case") << "Secret" << false << "secret" << 2;
    QTest::newRow("letters in the same case") << "Secret" << false << "Secret" << 1;
    QTest::newRow("cancelled") << "4711" << true << "" << 3;
  }
  void askPin() {
    QFETCH(QString, pin);
    QFETCH(bool, cancel);
    QFETCH(QString, entry);
    QFETCH(int, result);
    SessionFixture f;
    db::PinCode = pin.toStdString();
    if (cancel) f.shell.cancel();
    else f.shell.type(entry.toStdString());
    MsgBoxScript script;
    if (result == 2) script.expect("PIN not correct!");
    QCOMPARE(int(db::AskPIN()), result);
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(f.shell.standByStarts, result == 2 ? 1 : 0);  // a wrong PIN pauses too
    QVERIFY(db::EnteredPassphrase.empty());

    const PassphraseDialogSetup& setup = f.shell.passphraseDialogs.at(0);
    QCOMPARE(setup.caption, std::string("Quorvane"));
    QVERIFY(!setup.titleVisible);
    QCOMPARE(setup.prompt, std::string("Enter PIN:"));
    QVERIFY(!setup.lengthCheck);
    QVERIFY(!setup.confirm);
    QVERIFY(!setup.qualityCheck);
    QCOMPARE(setup.showClearCaption, std::string("Show PIN in clear"));
  }

  void verifyPassphrase_data() {
    QTest::addColumn<int>("entry");  // 0 right, 1 wrong, 2 too short, 3 cancel
    QTest::addColumn<bool>("keepHash");
    QTest::addColumn<bool>("result");
    QTest::newRow("right, hash not kept") << 0 << false << true;
    QTest::newRow("right, hash kept") << 0 << true << true;
    QTest::newRow("wrong") << 1 << true << false;
    QTest::newRow("too short") << 2 << true << false;
    QTest::newRow("cancelled") << 3 << true << false;
  }
  void verifyPassphrase() {
    QFETCH(int, entry);
    QFETCH(bool, keepHash);
    QFETCH(bool, result);
    SessionFixture f;
    QVERIFY(!template_.openCopy(f, "Verify.qve").empty());
    if (entry == 0) f.shell.type(kPassphrase);
    else if (entry == 1) f.shell.type("Wr0ng!pass");
    else if (entry == 2) f.shell.type("short");
    else f.shell.cancel();
    const std::string before = "hash before";
    db::EnteredPassphraseHash = before;
    MsgBoxScript script;
    const bool refused = entry == 1 || entry == 2;
    if (refused) script.expect("Password not correct!");
    QCOMPARE(db::VerifyPassphrase(keepHash), result);
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(f.shell.standByStarts, refused ? 1 : 0);
    QVERIFY(db::EnteredPassphrase.empty());
    const std::string expectedHash = result && keepHash ? std::string(qve::View(CRY::HashPassphrase(kPassphrase))) : before;
    QCOMPARE(Hex(db::EnteredPassphraseHash), Hex(expectedHash));
    const PassphraseDialogSetup& setup = f.shell.passphraseDialogs.at(0);
    QCOMPARE(setup.title, std::string("Database: VERIFY.QVE"));
    QCOMPARE(setup.prompt, std::string("Enter Passphrase"));
    QVERIFY(setup.lengthCheck);
    QVERIFY(!setup.confirm);
  }
};

QVE_TEST_MAIN(UserSettingsTest)
#include "UserSettings_test.moc"
