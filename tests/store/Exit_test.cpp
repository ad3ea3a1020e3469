// Closing the file, ending the program and the "Stand By" pause.
#include <QFile>
#include <QTimer>
#include <QWidget>

#include "platform/cp1252.h"
#include "store/CRY.h"
#include "store/Exit.h"
#include "store/Session.h"
#include "store/Startvariables.h"
#include "store/UserSettings.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "support/msgbox_script.h"
#include "support/session_fixture.h"
#include "support/test_main.h"

namespace {
const std::string kPassphrase = "Corr3ct!pass";
const CRY::Bytes kNoKey{0};
}  // namespace

class ExitTest : public QObject {
  Q_OBJECT

  TemplateFile template_;


 private slots:
  void initTestCase() {
    SessionFixture f;
    QCOMPARE(template_.make(f, kPassphrase), 0);
  }

  void closingWipesEveryKey() {
    SessionFixture f;
    QVERIFY(!template_.openCopy(f, "Close.qve").empty());
    QVERIFY(!CRY::CryptField(1, qve::Variant("value")).empty());
    QVERIFY(CRY::CurrentValueKey.size() > 1);
    QVERIFY(!db::PinCode.empty());

    Global::CloseDatabase();
    QVERIFY(!db::DatabaseOpen);
    QCOMPARE(CRY::KeyPoolBytes, kNoKey);
    QCOMPARE(CRY::CurrentValueKey, kNoKey);
    QCOMPARE(CRY::DecipheredBytes, kNoKey);
    QCOMPARE(CRY::CryptField(1, qve::Variant("value")), std::string());
    QVERIFY(!db::MainDatabase.IsOpen());
    QCOMPARE(f.shell.dbNameBox, std::string("   No database open"));
    QVERIFY(db::EnteredPassphraseHash.empty() && db::EnteredPassphraseDigest.empty());
    QVERIFY(db::CurrentUser.MasterSecret.empty());
    QVERIFY(db::PinCode.empty());
    // The user's check hash would let a guess be tested without the key derivation.
    QVERIFY(db::CurrentUser.CheckHash.empty());
    QVERIFY(db::CurrentUser.UserName.empty());
  }

  // A file moved or deleted while open: the close still ends the session and wipes the
  // keys, writes nothing (which would make a new, empty file in its place) and says why.
  void closingAFileThatHasGone_data() {
    QTest::addColumn<bool>("moved");
    QTest::newRow("deleted") << false;
    QTest::newRow("moved") << true;
  }
  void closingAFileThatHasGone() {
    QFETCH(bool, moved);
    SessionFixture f;
    const std::string p = template_.openCopy(f, "Gone.qve");
    QVERIFY(!p.empty());
    const std::string elsewhere = p + ".elsewhere";
    if (moved) QVERIFY(QFile::rename(qve::FromBytes(p), qve::FromBytes(elsewhere)));
    else QVERIFY(QFile::remove(qve::FromBytes(p)));
    MsgBoxScript script;
    script.expect(p + "\r\n\r\nThe database file was moved or deleted while it was open.");
    Global::CloseDatabase();
    QVE_VERIFY_SCRIPT(script);
    QVERIFY(!db::DatabaseOpen);
    QCOMPARE(CRY::KeyPoolBytes, kNoKey);
    QCOMPARE(CRY::CurrentValueKey, kNoKey);
    QVERIFY(db::CurrentUser.CheckHash.empty());
    QVERIFY(!db::MainDatabase.IsOpen());
    QCOMPARE(f.shell.dbNameBox, std::string("   No database open"));
    QVERIFY(!QFile::exists(qve::FromBytes(p)));  // no empty file made in its place
  }

  void closingUnloadsTheSectionBeforeWriting() {
    SessionFixture f;
    const std::string p = template_.openCopy(f, "Order.qve");
    QVERIFY(!p.empty());
    // The system row is written again at every close.
    DeleteRows(p, "fSec=1 And fSub=3");
    QVERIFY(RowIds(p, "fSec=1 And fSub=3").empty());
    bool keyPoolAtUnload = false;
    f.shell.onUnloadActiveSection = [&] {
      keyPoolAtUnload = CRY::KeyPoolLoaded();
      Startvariables::MemoLastCategory = 42;  // as the memo window's unload stores it
    };
    Global::CloseDatabase();
    QCOMPARE(f.shell.activeSectionUnloads, 1);
    QVERIFY(keyPoolAtUnload);
    QCOMPARE(int(RowIds(p, "fSec=1 And fSub=3").size()), 1);

    Startvariables::MemoLastCategory = -1;
    f.shell.type(kPassphrase);
    QCOMPARE(db::OpenExistingDatabase(), 0);
    QCOMPARE(int(Startvariables::MemoLastCategory), 42);
    Startvariables::MemoLastCategory = -1;
  }

  void closingWithoutKeysWritesNothing() {
    SessionFixture f;
    const std::string p = template_.openCopy(f, "NoKeys.qve");
    const qve::Variant before = ColumnValue(p, "fSec=5", "fEtx");
    CRY::WipeBytes(CRY::KeyPoolBytes);
    Global::CloseDatabase();
    QCOMPARE(ColumnValue(p, "fSec=5", "fEtx"), before);
  }

  void exitClosesTheFileOnce_data() {
    QTest::addColumn<bool>("fileOpen");
    QTest::addColumn<bool>("unloadEntersAgain");
    QTest::newRow("file open, unload enters again") << true << true;
    QTest::newRow("file open") << true << false;
    QTest::newRow("no file, unload enters again") << false << true;
  }
  void exitClosesTheFileOnce() {
    QFETCH(bool, fileOpen);
    QFETCH(bool, unloadEntersAgain);
    SessionFixture f;
    if (fileOpen) QVERIFY(!template_.openCopy(f, "Exit.qve").empty());
    int closesSeen = 0;
    f.shell.onUnloadActiveSection = [&] { ++closesSeen; };
    bool fileOpenAtUnload = true;
    f.shell.onUnloadMainWindow = [&] {
      fileOpenAtUnload = db::DatabaseOpen != 0;
      if (unloadEntersAgain) Global::ExitProgram();  // the main window's unload handler
    };
    Global::ExitProgram();
    QCOMPARE(f.endCalls, 1);
    QCOMPARE(f.shell.mainWindowUnloads, 1);
    QCOMPARE(closesSeen, fileOpen ? 1 : 0);
    QVERIFY(!fileOpenAtUnload);  // the file is closed before the main window goes
    const int entries = unloadEntersAgain ? 2 : 1;
    QCOMPARE(f.shell.idleWatchStops, entries);
    QCOMPARE(f.shell.clipboardClears, entries);
    QVERIFY(!db::DatabaseOpen);
    QCOMPARE(CRY::KeyPoolBytes, kNoKey);

    // The routine can be entered afresh (tests go on after an end).
    Global::ExitProgram();
    QCOMPARE(f.endCalls, 2);
  }

  void standByDisablesTheActiveWindow() {
    SessionFixture f;
    QWidget main;
    f.shell.mainWindow = &main;
    QWidget active;
    active.show();
    QApplication::setActiveWindow(&active);
    QVERIFY(QTest::qWaitForWindowActive(&active));
    f.shell.standByPolls = 3;
    bool disabledDuring = false;
    bool hourglassDuring = false;
    std::string statusDuring;
    QTimer::singleShot(5, [&] {  // inside the wait
      disabledDuring = !active.isEnabled();
      hourglassDuring = main.cursor().shape() == Qt::WaitCursor && active.cursor().shape() == Qt::WaitCursor;
      statusDuring = f.shell.statusComments.empty() ? "" : f.shell.statusComments.back();
    });
    Global::StandBy();
    QVERIFY(disabledDuring);
    QVERIFY(hourglassDuring);
    QCOMPARE(statusDuring, std::string("Stand By"));
    QCOMPARE(f.shell.standByStarts, 1);
    QCOMPARE(f.shell.standByPollsLeft, 0);  // waited until the timer stopped
    QVERIFY(active.isEnabled());
    QCOMPARE(main.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(f.shell.statusComments.back(), std::string());
  }
};

QVE_TEST_MAIN(ExitTest)
#include "Exit_test.moc"
