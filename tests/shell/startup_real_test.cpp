// Start-up, Close Database and the ways out with the store's own routines behind the main
// window: real files in a throwaway home folder, the real passphrase dialog typed into,
// the chooser's buttons clicked, the end of the program recorded instead of carried out.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <deque>
#include <memory>

#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/filechooser.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "shell/InstanceLock.h"
#include "support/recording_sections.h"
#include "shell/Sections.h"
#include "shell/ShellWindows.h"
#include "shell/StoreRoutines.h"
#include "shell/TimeOutWatch.h"
#include "shell/frmMDI.h"
#include "shell/frmMenuDB.h"
#include "shell/frmPW.h"
#include "shell/frmSplash.h"
#include "store/CRY.h"
#include "store/Exit.h"
#include "store/Registry.h"
#include "store/Session.h"
#include "store/TimeOut.h"
#include "store/UserSettings.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "support/fake_shell.h"
#include "support/keyboard.h"
#include "support/msgbox_script.h"
#include "support/real_program.h"
#include "support/session_fixture.h"
#include "support/test_main.h"

namespace {

const QString kPassphrase = RealProgram::kPassphrase;

bool AllZero(const CRY::Bytes& bytes) {
  for (const auto b : bytes) {
    if (b != 0) return false;
  }
  return true;
}

}  // namespace

class startup_real_test : public QObject {
  Q_OBJECT

  RealProgram program;
  // What each modal form does, in order: for the chooser "new", "open", "exit" or
  // "close"; for the passphrase dialog "type" (the passphrase once), "new" (twice, as a
  // new one is confirmed) or "cancel". A form beyond the list fails the test.
  std::deque<QString> answers;
  QStringList formsShown;

  QString Documents() const { return program.home() + "/Documents"; }
  QString DefaultFile() const { return Documents() + "/Quorvane/PersonalData.qve"; }

  QString NextAnswer(const QString& form) {
    formsShown << form;
    if (answers.empty()) {
      qWarning("unexpected %s", qPrintable(form));
      return form == "frmPW" ? QString("cancel") : QString("close");
    }
    return answers.front();
  }

  void DrivePassphrase(frmPW* d) {
    const QString answer = NextAnswer("frmPW");
    if (!answers.empty()) answers.pop_front();
    QVERIFY(ShowActive(d));
    if (answer == "cancel") {
      d->cmdCancel->click();
      return;
    }
    if (answer == "wait") WaitAtThePrompt(d);
    TypeText(d, kPassphrase);
    d->cmdOK->click();
    if (answer == "new") {
      QCOMPARE(d->lblPrompt->text(), QStringLiteral("Confirm passphrase:"));
      TypeText(d, kPassphrase);
      d->cmdOK->click();
    }
  }

  // Seven minutes at the prompt, a key typed (and taken back) each minute, the idle
  // countdown ticking all the while: the program must not end, and every key counts as
  // activity.
  void WaitAtThePrompt(frmPW* d) {
    for (int minute = 1; minute <= 7; ++minute) {
      qve::clock::AdvanceMilliseconds(60000);
      TypeText(d, "x");
      PressKey(d, Qt::Key_Backspace);
      QCOMPARE(TimeOut::LastActivity, qve::clock::TimeGetTime());
      for (int second = 0; second < 3; ++second) program.mdi->timerTimeout_Timer();
      QVERIFY(program.mdi->staBar1Panel("autoshutoff")->text().isEmpty());
    }
    QCOMPARE(program.endCalls, 0);
    QVERIFY(program.mdi->isVisible());
  }

  void DriveChooser(frmMenuDB* chooser) {
    const QString answer = NextAnswer("frmMenuDB");
    if (!answers.empty()) answers.pop_front();
    if (answer == "new") chooser->cmdNewDB->click();
    if (answer == "open") chooser->cmdOldDB->click();
    if (answer == "exit") chooser->cmdCancel->click();
  }

  qve::ModalDriver DriveForms() {
    return [this](QWidget* form) {
      if (auto* d = qobject_cast<frmPW*>(form)) return DrivePassphrase(d);
      if (auto* c = qobject_cast<frmMenuDB*>(form)) return DriveChooser(c);
      QFAIL(qPrintable("unexpected form " + form->objectName()));
    };
  }

  void RememberAsRecent(const QString& path) {
    Registry::WriteRegistryValue(db::kRecentFileValue, qve::ToBytes(path));
  }

  QString RecentFile() const {
    return qve::FromBytes(Registry::ReadRegistryValue(db::kRecentFileValue));
  }

  // The main window is up with the file open and its commands live.
  void VerifyOpen(const QString& name) {
    QVERIFY(db::DatabaseOpen != 0);
    QVERIFY(db::MainDatabase.IsOpen());
    QVERIFY(CRY::KeyPoolLoaded());
    QVERIFY(program.mdi->isVisible());
    QVERIFY(program.mdi->pBox->isEnabled());
    QVERIFY(program.mdi->Toolbar1Button("Find")->isEnabled());
    for (QMenu* menu : {program.mdi->mnuEdit, program.mdi->mnuView, program.mdi->mnuTools}) QVERIFY(menu->menuAction()->isEnabled());
    QCOMPARE(program.mdi->SplashWindow(false)->txtDbName->text(), name);
    // Only the key pool is left of the opening's secrets.
    QVERIFY(db::EnteredPassphrase.empty());
    QVERIFY(db::EnteredPassphraseHash.empty());
    QVERIFY(db::EnteredPassphraseDigest.empty());
    QVERIFY(db::CurrentUser.MasterSecret.empty());
  }

  void VerifyClosedAndWiped() {
    QVERIFY(db::DatabaseOpen == 0);
    QVERIFY(!db::MainDatabase.IsOpen());
    QCOMPARE(CRY::KeyPoolBytes.size(), size_t{1});
    QVERIFY(AllZero(CRY::KeyPoolBytes));
    QCOMPARE(CRY::CurrentValueKey.size(), size_t{1});
    QVERIFY(AllZero(CRY::CurrentValueKey));
    QVERIFY(db::EnteredPassphraseHash.empty());
    QVERIFY(db::EnteredPassphraseDigest.empty());
  }

  // Opens the file as the most recent one at start-up.
  void StartWithRecentFile(const QString& name) {
    const QString path = program.MakeFile(name);
    QVERIFY(!path.isEmpty());
    RememberAsRecent(path);
    answers = {"type"};
    program.mdi->MDIForm_Load();
    QCOMPARE(formsShown, QStringList{"frmPW"});
  }

 private slots:
  void initTestCase() {
    QVERIFY(program.valid());
    RecordingSections::RegisterAll();
  }

  void init() {
    program.clearHome();
    answers.clear();
    formsShown.clear();
    program.Start(DriveForms());
  }

  void cleanup() {
    const std::string problems = program.Stop();
    const bool allFormsShown = answers.empty();
    answers.clear();
    QVERIFY2(allFormsShown, "a scripted form was not shown");
    QVERIFY2(problems.empty(), problems.c_str());
  }

  // The lock file in the user's runtime folder is held by a program that runs: message
  // 135, and the program ends before anything is opened.
  void secondInstanceEnds() {
    QLockFile running(program.runtime() + "/Quorvane.lock");
    QVERIFY(running.tryLock(0));
    const QString path = program.MakeFile("Work.qve");
    QVERIFY(!path.isEmpty());
    RememberAsRecent(path);
    frmMDI::AnotherInstanceRunning = InstanceLock::AnotherInstanceRunning;
    program.messages->expect("Program already running on this machine.");
    program.mdi->MDIForm_Load();
    QCOMPARE(program.endCalls, 1);
    QVERIFY(!program.mdi->isVisible());
    QVERIFY(formsShown.isEmpty());
    QVERIFY(db::DatabaseOpen == 0);
  }

  // No recent file and no folder "Quorvane": message 160; No makes the default file
  // after the new passphrase is typed twice, without a file dialog, and it is not
  // remembered as the most recent file.
  void firstRunCreatesTheDefaultFile() {
    program.messages->expect("PersonalData.qve", qve::vbNo);
    answers = {"new"};
    program.mdi->MDIForm_Load();
    QCOMPARE(formsShown, QStringList{"frmPW"});
    QVERIFY(QFile::exists(DefaultFile()));
    QCOMPARE(qve::FromBytes(db::CurrentDbPath), DefaultFile());
    QVERIFY(!db::UsePresetDbPath);
    VerifyOpen("PersonalData.qve");
    QVERIFY(RecentFile().isEmpty());
    QVERIFY(QDir(Documents() + "/Quorvane").entryList(QDir::Files) == QStringList{"PersonalData.qve"});
    QCOMPARE(program.endCalls, 0);
  }

  // Yes to message 160: the chooser, and nothing is made in the documents folder.
  void firstRunWithAnotherPathShowsTheChooser() {
    program.messages->expect("PersonalData.qve", qve::vbYes).expect("Opening database unsuccessful.");
    answers = {"exit"};
    program.mdi->MDIForm_Load();
    QCOMPARE(formsShown, QStringList{"frmMenuDB"});
    QVERIFY(!QDir(Documents() + "/Quorvane").exists());
    QCOMPARE(program.endCalls, 1);
  }

  // A recent file that is gone while the folder is there: the chooser at once, no
  // message 160; Exit there ends the program. (In a test the load then goes on to
  // message 97.)
  void missingRecentFileShowsTheChooser() {
    QVERIFY(QDir().mkpath(Documents() + "/Quorvane"));
    RememberAsRecent(Documents() + "/Quorvane/Gone.qve");
    program.messages->expect("Opening database unsuccessful.");
    answers = {"exit"};
    program.mdi->MDIForm_Load();
    QCOMPARE(formsShown, QStringList{"frmMenuDB"});
    QVERIFY(db::CurrentDbPath.empty());
    QCOMPARE(program.endCalls, 1);
    QVERIFY(!program.mdi->isVisible());
    QVERIFY(!QFile::exists(Documents() + "/Quorvane/Gone.qve"));
  }

  // Cancel at the recent file's passphrase: the chooser; its Exit ends the program with
  // nothing open and nothing held.
  void cancelThenExitEndsTheProgram() {
    const QString path = program.MakeFile("Work.qve");
    QVERIFY(!path.isEmpty());
    RememberAsRecent(path);
    program.messages->expect("Opening database unsuccessful.");
    answers = {"cancel", "exit"};
    program.mdi->MDIForm_Load();
    QCOMPARE(formsShown, (QStringList{"frmPW", "frmMenuDB"}));
    QCOMPARE(program.endCalls, 1);
    QVERIFY(!program.mdi->isVisible());
    VerifyClosedAndWiped();
    QCOMPARE(RecentFile(), path);
  }

  // Before a file's preferences are loaded there is no idle limit, and the activity hooks
  // are in place from the first dialog on: a long wait at the first passphrase prompt
  // while typing ends nothing. Once the file is open its limit (5 minutes) counts down.
  void waitingAtTheFirstPromptEndsNothing() {
    const QString path = program.MakeFile("Work.qve");
    QVERIFY(!path.isEmpty());
    RememberAsRecent(path);
    qve::clock::SetMilliseconds(1000);
    TimeOut::StopIdleWatch();  // no hooks left by an earlier test: the load installs its own
    answers = {"wait"};
    program.mdi->MDIForm_Load();
    QCOMPARE(formsShown, QStringList{"frmPW"});
    QCOMPARE(program.endCalls, 0);
    VerifyOpen("Work.qve");
    program.mdi->timerTimeout_Timer();
    QCOMPARE(program.mdi->staBar1Panel("autoshutoff")->text(), QStringLiteral("Idle Countdown:  05:00"));
    qve::clock::UseRealClock();
  }

  // Close Database: the start screen says so, and nothing that needs a file stays live
  // until one is open again; File Open afterwards closes nothing twice.
  void closeDatabaseDisablesTheDatabaseCommands() {
    StartWithRecentFile("Work.qve");
    VerifyOpen("Work.qve");
    program.mdi->SelectOptSection(Sections::kAddress);
    QVERIFY(program.mdi->ActiveSectionWindow() != nullptr);

    program.mdi->mnuFileCloseDB_Click();
    VerifyClosedAndWiped();
    QVERIFY(program.mdi->isVisible());
    QCOMPARE(Sections::CurrentSection, uint8_t{0});
    QVERIFY(program.mdi->ActiveSectionWindow() == nullptr);
    frmSplash* splash = program.mdi->SplashWindow(false);
    QVERIFY(splash->isVisible());
    QCOMPARE(splash->txtDbName->text(), QStringLiteral("   No database open"));
    QVERIFY(!program.mdi->pBox->isEnabled());
    QVERIFY(!program.mdi->Toolbar1Button("Find")->isEnabled());
    for (QMenu* menu : {program.mdi->mnuEdit, program.mdi->mnuView, program.mdi->mnuTools}) QVERIFY(!menu->menuAction()->isEnabled());
    QVERIFY(!program.mdi->mnuEditFind->isEnabled());
    // File New, Open and Exit are what remains.
    for (QAction* item : {program.mdi->mnuFileNew, program.mdi->mnuFileOpen, program.mdi->mnuFileQuit}) QVERIFY(item->isEnabled());

    // A second Close Database finds nothing to close.
    program.mdi->mnuFileCloseDB_Click();
    QCOMPARE(splash->txtDbName->text(), QStringLiteral("   No database open"));
    QCOMPARE(program.endCalls, 0);
  }

  void exitClosesTheFileAndWipesTheSecrets_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("File Exit") << "quit";
    QTest::newRow("toolbar Reset") << "reset";
    QTest::newRow("close box") << "close";
  }

  // A file opened with the right passphrase, then each way out: the file is closed with
  // its keys wiped before the main window goes, and the program ends once.
  void exitClosesTheFileAndWipesTheSecrets() {
    QFETCH(QString, way);
    StartWithRecentFile("Work.qve");
    VerifyOpen("Work.qve");
    QCOMPARE(RecentFile(), program.home() + "/Work.qve");
    program.mdi->SelectOptSection(Sections::kMemo);
    if (way == "quit") program.mdi->mnuFileQuit->trigger();
    if (way == "reset") program.mdi->Toolbar1Button("Reset")->trigger();
    if (way == "close") program.mdi->close();
    QCOMPARE(program.endCalls, 1);
    QVERIFY(!program.mdi->isVisible());
    VerifyClosedAndWiped();
    QVERIFY(db::PinCode.empty());
    QCOMPARE(program.mdi->SplashWindow(false)->txtDbName->text(), QStringLiteral("   No database open"));
  }

  // File New over an open file: the open file is closed first, the new one comes up with
  // the section panel on.
  void fileNewReplacesTheOpenFile() {
    StartWithRecentFile("Work.qve");
    const QString fresh = program.home() + "/Fresh.qve";
    qve::SetNextFileName(qve::ToBytes(program.home() + "/Fresh"));
    answers = {"new"};
    program.mdi->mnuFileNew_Click();
    QVERIFY(QFile::exists(fresh));
    VerifyOpen("Fresh.qve");
    // A created file is not remembered; the opened one still is.
    QCOMPARE(RecentFile(), program.home() + "/Work.qve");
  }
};

QVE_TEST_MAIN(startup_real_test)
#include "startup_real_test.moc"
