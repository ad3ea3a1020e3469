// The passphrase dialog as the store sets it up and reads it: the real frmPW, shown
// through the modal layer and typed into as a person would.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "platform/cp1252.h"
#include "platform/maskededit.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "shell/PassphraseDialog.h"
#include "shell/frmPW.h"
#include "store/CRY.h"
#include "store/Session.h"
#include "store/UserSettings.h"
#include "store/db.h"
#include "support/fake_shell.h"
#include "support/keyboard.h"
#include "support/msgbox_script.h"
#include "support/test_main.h"

namespace {

// What the driver saw of the dialog when it was shown.
struct Seen {
  QString caption, title, prompt, showClear;
  bool titleVisible = false, lengthCheck = false, confirm = false, quality = false;
  bool okAtSeven = true, okAtEight = false, okEmpty = false;
};

}  // namespace

class PassphraseDialogTest : public QObject {
  Q_OBJECT

  FakeShell* shell_ = nullptr;
  Seen seen_;
  int exits_ = 0;

  // The real dialog behind the store's calls; each use is driven by `work`.
  void Drive(std::function<void(frmPW*)> work) {
    qve::SetModalDriver([this, work](QWidget* form) {
      auto* d = qobject_cast<frmPW*>(form);
      QVERIFY(d);
      QVERIFY(ShowActive(d));
      seen_.caption = d->windowTitle();
      seen_.title = d->lblTitle->text();
      seen_.titleVisible = d->lblTitle->isVisible();
      seen_.prompt = d->lblPrompt->text();
      seen_.showClear = d->chkShowClear->text();
      seen_.lengthCheck = d->chkPwLength->isChecked();
      seen_.confirm = d->chkConfirm->isChecked();
      seen_.quality = d->chkCheckPWquality->isChecked();
      seen_.okEmpty = d->cmdOK->isEnabled();
      work(d);
    });
  }

  // Types text in eight-character steps and notes the state of OK at 7 and 8.
  void TypeWatchingOk(frmPW* d, const QString& text) {
    TypeText(d, text.left(7));
    seen_.okAtSeven = d->cmdOK->isEnabled();
    TypeText(d, text.mid(7, 1));
    seen_.okAtEight = d->cmdOK->isEnabled();
    TypeText(d, text.mid(8));
  }

 private slots:
  void init() {
    shell_ = new FakeShell;
    shell_->passphraseDialog = [](const PassphraseDialogSetup& setup, CRY::SecretText& entered, bool& cancelled) {
      PassphraseDialog::Show(setup, entered, cancelled);
    };
    seen_ = Seen();
    exits_ = 0;
    frmPW::SetExitProgram([this] { ++exits_; });
    db::CurrentDbPath = "/home/user/Documents/Quorvane/PersonalData.qve";
    db::PassphraseTry = 0;
    db::DatabaseOpen = 0;
  }
  void cleanup() {
    qve::SetModalDriver(nullptr);
    frmPW::SetExitProgram(nullptr);
    delete shell_;
    db::CurrentDbPath.clear();
    db::PinCode.clear();
  }

  void existingPassphrase() {
    MsgBoxScript script;  // a weak passphrase is no question here
    Drive([this](frmPW* d) {
      TypeWatchingOk(d, QStringLiteral("lowercase"));
      PressKey(d, Qt::Key_Return);
    });
    QCOMPARE(db::ShowPassphraseDialog(false), 0);
    QCOMPARE(db::EnteredPassphrase, std::string("lowercase"));
    QCOMPARE(seen_.caption, QStringLiteral("Quorvane"));
    QCOMPARE(seen_.title, QStringLiteral("Database: PERSONALDATA.QVE"));
    QVERIFY(seen_.titleVisible);
    QCOMPARE(seen_.prompt, QStringLiteral("Enter Passphrase"));
    QCOMPARE(seen_.showClear, QStringLiteral("Show Passphrase in clear"));
    QVERIFY(seen_.lengthCheck && !seen_.confirm && !seen_.quality);
    QVERIFY(!seen_.okEmpty);
    QVERIFY(!seen_.okAtSeven);
    QVERIFY(seen_.okAtEight);
    QVE_VERIFY_SCRIPT(script);
    db::EnteredPassphrase.clear();
  }

  void newPassphraseWithWeakQuestionAndConfirmation() {
    MsgBoxScript script;
    script.expect("Weak passphrase:", qve::vbYes);
    QString confirmPrompt;
    Drive([&](frmPW* d) {
      TypeWatchingOk(d, QStringLiteral("alllowercase"));
      d->cmdOK->click();  // weak: asked, accepted
      confirmPrompt = d->lblPrompt->text();
      TypeText(d, QStringLiteral("alllowercase"));
      d->cmdOK->click();
    });
    QCOMPARE(db::GetPassphrase(true), 0);
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(seen_.prompt, QStringLiteral("New Passphrase (minimum 8 characters):"));
    QVERIFY(seen_.lengthCheck && seen_.confirm && seen_.quality);
    QVERIFY(!seen_.okAtSeven && seen_.okAtEight);
    QCOMPARE(confirmPrompt, QStringLiteral("Confirm passphrase:"));
    // Only the hashes are left.
    QVERIFY(db::EnteredPassphrase.empty());
    QCOMPARE(db::EnteredPassphraseHash, CRY::HashPassphrase("alllowercase"));
    QCOMPARE(db::EnteredPassphraseDigest, CRY::HashSHA1x47("alllowercase"));
    db::EnteredPassphraseHash.clear();
    db::EnteredPassphraseDigest.clear();
  }

  void mismatchRetryThenCancel() {
    MsgBoxScript script;
    script.expect("Error!", qve::vbRetry).expect("Error!", qve::vbCancel);
    Drive([&](frmPW* d) {
      TypeText(d, QStringLiteral("Passw0rd1"));
      d->cmdOK->click();
      TypeText(d, QStringLiteral("Passw0rd2"));
      d->cmdOK->click();  // Retry: the two entries start over
      d->txtInput->selectAll();
      TypeText(d, QStringLiteral("Passw0rd3"));
      d->cmdOK->click();
      TypeText(d, QStringLiteral("Passw0rd4"));
      d->cmdOK->click();  // Cancel: the program ends
    });
    const int r = db::ShowPassphraseDialog(true);
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(exits_, 1);
    QCOMPARE(r, -40);  // no entry came back
    QVERIFY(db::EnteredPassphrase.empty());
  }

  void pinPrompt_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("result");
    QTest::newRow("right") << "4711" << 1;
    QTest::newRow("empty counts as Cancel") << "" << 3;
  }
  void pinPrompt() {
    QFETCH(QString, typed);
    QFETCH(int, result);
    db::PinCode = "4711";
    MsgBoxScript script;
    Drive([&](frmPW* d) {
      TypeText(d, typed);
      d->cmdOK->click();
    });
    QCOMPARE(int(db::AskPIN()), result);
    QVE_VERIFY_SCRIPT(script);
    QVERIFY(!seen_.titleVisible);
    QCOMPARE(seen_.prompt, QStringLiteral("Enter PIN:"));
    QCOMPARE(seen_.showClear, QStringLiteral("Show PIN in clear"));
    QVERIFY(!seen_.lengthCheck && !seen_.confirm && !seen_.quality);
    QVERIFY(seen_.okEmpty);  // OK without the length rule
    QVERIFY(db::EnteredPassphrase.empty());
  }

  void emptyPinNeverMatchesAnEmptyPin() {
    db::PinCode.clear();
    Drive([](frmPW* d) { d->cmdOK->click(); });
    QCOMPARE(int(db::AskPIN()), 3);
  }

  void closeBoxCountsAsCancel() {
    Drive([](frmPW* d) {
      TypeText(d, QStringLiteral("something long"));
      d->close();
    });
    QCOMPARE(db::ShowPassphraseDialog(false), -98);
    QVERIFY(db::EnteredPassphrase.empty());
  }
};

QVE_TEST_MAIN(PassphraseDialogTest)
#include "PassphraseDialog_test.moc"
