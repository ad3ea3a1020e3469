// Start-up: the second instance, the most recent file, the first run, the database
// chooser and the start screen's name box.
#include <QAction>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <functional>
#include <memory>

#include "platform/modal.h"
#include "platform/msgbox.h"
#include "shell/Sections.h"
#include "shell/ShellWindows.h"
#include "shell/frmMDI.h"
#include "shell/frmMenuDB.h"
#include "shell/frmSplash.h"
#include "store/TimeOut.h"
#include "support/fake_store.h"
#include "support/msgbox_script.h"
#include "support/test_main.h"

namespace {

QStringList ToList(const std::vector<std::string>& calls) {
  QStringList list;
  for (const auto& c : calls) list << QString::fromStdString(c);
  return list;
}

}  // namespace

class frmMDI_startup_test : public QObject {
  Q_OBJECT

  QTemporaryDir home;
  std::unique_ptr<FakeStore> store;
  std::unique_ptr<ShellWindows> shell;
  std::unique_ptr<frmMDI> mdi;
  std::unique_ptr<MsgBoxScript> messages;
  // What each shown chooser does, in order; a chooser beyond the list is closed with its
  // close box. Each entry names the button ("new", "open", "exit") or "close".
  std::deque<QString> chooserAnswers;
  int choosersShown = 0;

  QString Documents() const { return home.path() + "/Documents"; }

  void DriveChoosers() {
    qve::SetModalDriver([this](QWidget* form) {
      auto* chooser = qobject_cast<frmMenuDB*>(form);
      QVERIFY(chooser != nullptr);
      ++choosersShown;
      QCOMPARE(chooser->windowTitle(), QString("DB menu"));
      const QString answer = chooserAnswers.empty() ? QString("close") : chooserAnswers.front();
      if (!chooserAnswers.empty()) chooserAnswers.pop_front();
      if (answer == "new") chooser->cmdNewDB->click();
      if (answer == "open") chooser->cmdOldDB->click();
      if (answer == "exit") chooser->cmdCancel->click();
    });
  }

 private slots:
  void initTestCase() {
    QVERIFY(home.isValid());
    qputenv("HOME", home.path().toUtf8());
  }

  void init() {
    QDir(home.path()).removeRecursively();
    QDir().mkpath(home.path());
    Sections::CurrentSection = 0;
    Sections::ShowPrivate = false;
    TimeOut::ModalBusy = true;
    store = std::make_unique<FakeStore>();
    shell = std::make_unique<ShellWindows>();
    SetShell(shell.get());
    messages = std::make_unique<MsgBoxScript>();
    chooserAnswers.clear();
    choosersShown = 0;
    DriveChoosers();
    mdi = std::make_unique<frmMDI>();
  }

  void cleanup() {
    mdi.reset();
    frmMDI::AnotherInstanceRunning = nullptr;
    qve::SetModalDriver(nullptr);
    SetShell(nullptr);
    shell.reset();
    store.reset();
    QVE_VERIFY_SCRIPT(*messages);
    messages.reset();
  }

  void secondInstanceEnds() {
    frmMDI::AnotherInstanceRunning = [] { return true; };
    messages->expect("Program already running on this machine.");
    mdi->MDIForm_Load();
    QCOMPARE(ToList(store->calls), QStringList{"ExitProgram"});
    QVERIFY(!mdi->isVisible());
  }

  void recentFileOpens() {
    store->recentPath = "/data/Work.qve";
    store->testOpenResult = 0;
    mdi->MDIForm_Load();
    QCOMPARE(ToList(store->calls), (QStringList{"ReadRecentFile", "TestOpenFile", "OpenExistingDatabase"}));
    QCOMPARE(choosersShown, 0);
    QVERIFY(mdi->isVisible());
    QCOMPARE(mdi->size(), QSize(820, 588));  // 12300 by 8820 twips
    QVERIFY(mdi->pBox->isEnabled());
    QVERIFY(mdi->mnuTools->menuAction()->isEnabled());
    QVERIFY(mdi->Toolbar1Button("Find")->isEnabled());
    QVERIFY(!TimeOut::ModalBusy);
    // The wipe and the idle countdown run from the load on; the start-section delay not.
    QVERIFY(mdi->timerClipboard->isActive());
    QVERIFY(mdi->timerTimeout->isActive());
    QVERIFY(!mdi->timerSplash->isActive());
    QVERIFY(!mdi->timerPW->isActive());
    frmSplash* splash = mdi->SplashWindow(false);
    QVERIFY(splash != nullptr && splash->isVisible());
    QVERIFY(splash->parentWidget()->isMaximized());
    QCOMPARE(splash->txtDbName->text(), QString("Work.qve"));
  }

  void recentFileThatDoesNotOpenShowsTheChooser() {
    store->recentPath = "/data/Gone.qve";
    store->testOpenResult = 0;
    store->openResults = {-85};
    chooserAnswers = {"exit"};
    messages->expect("Opening database unsuccessful.");  // the load goes on in a test
    mdi->MDIForm_Load();
    QCOMPARE(choosersShown, 1);
    QCOMPARE(store->count("ExitProgram"), 1);
  }

  // A recent file that no longer exists while the folder is there: the chooser at once.
  void missingRecentFileWithTheFolderShowsTheChooser() {
    QVERIFY(QDir().mkpath(Documents() + "/Quorvane"));
    store->recentPath = "/data/Gone.qve";
    messages->expect("Opening database unsuccessful.");
    mdi->MDIForm_Load();
    QCOMPARE(choosersShown, 1);
    QCOMPARE(store->count("CreateNewDatabase"), 0);
    // The window stays up without a file; File New and Open are there.
    QVERIFY(!mdi->pBox->isEnabled());
    QVERIFY(!mdi->mnuEdit->menuAction()->isEnabled());
    QVERIFY(mdi->mnuFile->menuAction()->isEnabled());
    QCOMPARE(mdi->SplashWindow(false)->txtDbName->text(), QString("No database open"));
  }

  void firstRunCreatesTheDefaultFile() {
    messages->expect("PersonalData.qve", qve::vbNo);
    mdi->MDIForm_Load();
    QVERIFY(QDir(Documents() + "/Quorvane").exists());
    QCOMPARE(QString::fromStdString(store->currentDbPath), Documents() + "/Quorvane/PersonalData.qve");
    QCOMPARE(store->count("CreateNewDatabase(preset)"), 1);
    QCOMPARE(choosersShown, 0);
    QVERIFY(store->DatabaseOpen());
    QVERIFY(mdi->pBox->isEnabled());
  }

  void firstRunWithAnotherPathShowsTheChooser() {
    messages->expect("PersonalData.qve", qve::vbYes);
    chooserAnswers = {"new"};
    mdi->MDIForm_Load();
    QCOMPARE(choosersShown, 1);
    QVERIFY(!QDir(Documents() + "/Quorvane").exists());
    QCOMPARE(store->count("CreateNewDatabase"), 1);
    QVERIFY(store->DatabaseOpen());
  }

  void failedFirstCreationShowsTheChooser() {
    messages->expect("PersonalData.qve", qve::vbNo);
    store->createResults = {-98, 0};
    chooserAnswers = {"new"};
    mdi->MDIForm_Load();
    QCOMPARE(choosersShown, 1);
    QCOMPARE(ToList(store->calls),
             (QStringList{"ReadRecentFile", "TestOpenFile", "CreateNewDatabase(preset)", "CreateNewDatabase"}));
  }

  // Open, then Cancel in the file dialog: the chooser again; the opening done through that
  // chooser is the only one.
  void chooserOpenCancelledShowsTheChooserAgain() {
    store->chooseResults = {32755, 0};
    chooserAnswers = {"open", "open"};
    QVERIFY(QDir().mkpath(Documents() + "/Quorvane"));
    mdi->MDIForm_Load();
    QCOMPARE(choosersShown, 2);
    QCOMPARE(store->count("ChooseDatabaseFile"), 2);
    QCOMPARE(store->count("OpenExistingDatabase"), 1);
    QVERIFY(store->DatabaseOpen());
    QVERIFY(mdi->pBox->isEnabled());
  }

  // A file that is no database while another path was current: the chooser stays closed
  // and no file is open.
  void chooserOpenOfANonDatabaseWithAPathStops() {
    QVERIFY(QDir().mkpath(Documents() + "/Quorvane"));
    store->recentPath = "/data/Gone.qve";
    store->testOpenResult = 0;
    store->openResults = {-85};
    store->chooseResults = {3049};
    chooserAnswers = {"open"};
    messages->expect("Opening database unsuccessful.");
    mdi->MDIForm_Load();
    QCOMPARE(choosersShown, 1);
    QCOMPARE(store->count("ExitProgram"), 0);
    QVERIFY(!store->DatabaseOpen());
    QVERIFY(!mdi->pBox->isEnabled());
  }

  void chooserOpenWithNothingOpenedEndsTheProgram() {
    QVERIFY(QDir().mkpath(Documents() + "/Quorvane"));
    store->chooseResults = {0};
    store->openResults = {-98};
    chooserAnswers = {"open", "close"};
    messages->expect("Opening database unsuccessful.").expect("Opening database unsuccessful.");
    mdi->MDIForm_Load();
    QCOMPARE(choosersShown, 2);
    QCOMPARE(store->count("ExitProgram"), 1);
  }

  void chooserExitWithAFileOpenOnlyCloses() {
    store->Open();
    frmMenuDB chooser;
    chooser.show();
    chooser.cmdCancel->click();
    QVERIFY(!chooser.isVisible());
    QCOMPARE(store->count("ExitProgram"), 0);
  }

  void chooserButtons() {
    frmMenuDB chooser;
    QCOMPARE(chooser.cmdNewDB->text(), QString("Create &New DB"));
    QCOMPARE(chooser.cmdOldDB->text(), QString("&Open Existing DB"));
    QCOMPARE(chooser.cmdCancel->text(), QString("E&xit"));
    for (QPushButton* b : {chooser.cmdNewDB, chooser.cmdOldDB, chooser.cmdCancel}) {
      QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text() + " is cut off"));
      QVERIFY(chooser.rect().contains(b->geometry()));
    }
    QVERIFY(!(chooser.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(chooser.windowFlags() & Qt::WindowMaximizeButtonHint));
  }

  void startOptionStartsTheDelay() {
    store->testOpenResult = 0;
    store->recentPath = "/data/Work.qve";
    store->startOption = 1;
    mdi->MDIForm_Load();
    QVERIFY(mdi->timerSplash->isActive());
    QVERIFY(!mdi->pBox->isEnabled());
    QVERIFY(mdi->mnuTools->menuAction()->isEnabled());
  }

  // --- the start screen ---

  void startScreenNameBox_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no file") << "" << "No database open";
    QTest::newRow("a file") << "/home/ann/Quorvane/PersonalData.qve" << "PersonalData.qve";
    QTest::newRow("a Windows path") << "C:\\Data\\Old.qve" << "Old.qve";
  }
  void startScreenNameBox() {
    QFETCH(QString, path);
    QFETCH(QString, shown);
    store->currentDbPath = path.toStdString();
    frmSplash splash;
    QCOMPARE(splash.txtDbName->text(), shown);
    QVERIFY(splash.txtDbName->isReadOnly());
    QVERIFY(!splash.txtDbName->hasFrame());
  }

  void startScreenNameBoxShowsAfterTheFirstResize() {
    frmSplash splash;
    QVERIFY(splash.txtDbName->isHidden());
    splash.resize(800, 600);
    splash.show();
    QVERIFY(splash.txtDbName->isVisible());
    const QRect frame = splash.splashFrame->geometry();
    QCOMPARE(frame.x(), (800 - frame.width()) / 2);
    QCOMPARE(frame.y(), (600 - frame.height()) / 2);
    QVERIFY(splash.txtCursor->x() < 0);
    QCOMPARE(splash.lblVersion->text(), QString("Version 2.001"));
    QCOMPARE(splash.lblDbName->text(), QString("DB Name:"));
    for (QLabel* label : {splash.lblVersion, splash.lblDbName}) {
      QVERIFY(label->width() >= label->sizeHint().width());
    }
  }

  // Closing the file writes into the start screen, loading it if it is not loaded.
  void closingWritesTheNameBox() {
    QVERIFY(mdi->SplashWindow(false) == nullptr);
    shell->SetDbNameBox("   No database open");
    QVERIFY(mdi->SplashWindow(false) != nullptr);
    QCOMPARE(mdi->SplashWindow(false)->txtDbName->text(), QString("   No database open"));
    QVERIFY(!mdi->SplashWindow(false)->isVisible());
  }
};

QVE_TEST_MAIN(frmMDI_startup_test)
#include "frmMDI_startup_test.moc"
