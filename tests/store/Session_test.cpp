// Opening, creating and the most recent file, on real database files, with the passphrase
// dialog and the messages scripted.
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/cp1252.h"
#include "platform/filechooser.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "store/CRY.h"
#include "store/Exit.h"
#include "store/Session.h"
#include "store/Startvariables.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "support/msgbox_script.h"
#include "support/session_fixture.h"
#include "support/test_main.h"

namespace {

const std::string kRight = "Corr3ct!pass";
const std::string kWrong = "Wr0ng!pass";

std::string RecentFile() { return qve::ToBytes(QSettings("Zendrevo", "Quorvane").value("MostRecentFiles/1").toString()); }
std::string LastUser() { return qve::ToBytes(QSettings("Zendrevo", "Quorvane").value("User/LastUser").toString()); }

bool NoSecretsHeld() {
  return db::EnteredPassphrase.empty() && db::EnteredPassphraseHash.empty() && db::EnteredPassphraseDigest.empty() &&
         db::CurrentUser.MasterSecret.empty();
}

// The files in the folder of path, by name.
QStringList FilesBeside(const std::string& path) {
  return QFileInfo(qve::FromBytes(path)).dir().entryList(QDir::Files, QDir::Name);
}

}  // namespace

class SessionTest : public QObject {
  Q_OBJECT

  TemplateFile template_;


 private slots:
  void initTestCase() {
    SessionFixture f;
    QCOMPARE(template_.make(f, kRight), 0);
  }

  // The tries of an opening: R the right passphrase, W a wrong one, S a short one, C
  // Cancel; messages as "number:answer" (R Retry, C Cancel).
  void openingMatrix_data() {
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("messages");
    QTest::addColumn<bool>("fileOpen");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("ends");
    QTest::addColumn<int>("tries");
    QTest::newRow("right at once") << "R" << "" << false << 0 << 0 << 1;
    QTest::newRow("wrong, then right") << "W,R" << "85:R" << false << 0 << 0 << 2;
    QTest::newRow("right at the third try") << "W,W,R" << "85:R,85:R" << false << 0 << 0 << 3;
    QTest::newRow("too short, then right") << "S,R" << "40:R" << false << 0 << 0 << 2;
    QTest::newRow("cancel at the first try") << "C" << "" << false << -98 << 0 << 1;
    QTest::newRow("cancel at the second try") << "W,C" << "85:R" << false << -98 << 0 << 2;
    QTest::newRow("cancel at the third try ends") << "W,W,C" << "85:R,85:R" << false << -98 << 1 << 3;
    QTest::newRow("third wrong ends") << "W,W,W" << "85:R,85:R" << false << -85 << 1 << 3;
    QTest::newRow("Cancel in the message ends") << "W" << "85:C" << false << -85 << 1 << 1;
    QTest::newRow("Cancel after too short ends") << "S" << "40:C" << false << -40 << 1 << 1;
    QTest::newRow("third wrong, a file open: returns") << "W,W,W" << "85:R,85:R" << true << -85 << 0 << 3;
    QTest::newRow("Cancel in the message, a file open: returns") << "W" << "85:C" << true << -85 << 0 << 1;
  }
  void openingMatrix() {
    QFETCH(QString, entries);
    QFETCH(QString, messages);
    QFETCH(bool, fileOpen);
    QFETCH(int, result);
    QFETCH(int, ends);
    QFETCH(int, tries);
    SessionFixture f;
    const std::string p = template_.copyTo(f, "Matrix.qve");
    for (const QString& e : entries.split(',')) {
      if (e == "R") f.shell.type(kRight);
      else if (e == "W") f.shell.type(kWrong);
      else if (e == "S") f.shell.type("short");
      else f.shell.cancel();
    }
    MsgBoxScript script;
    int retries = 0;
    for (const QString& m : messages.split(',', Qt::SkipEmptyParts)) {
      const QStringList parts = m.split(':');
      const int number = parts[0].toInt();
      const std::string text = number == 85 ? "Password not correct!" : "Passphrase too short (minimum 8 char)!";
      const bool retry = parts[1] == "R";
      retries += retry ? 1 : 0;
      script.expect(text, retry ? qve::vbRetry : qve::vbCancel);
    }
    db::CurrentDbPath = p;
    if (fileOpen) db::DatabaseOpen = -1;

    const int r = db::OpenExistingDatabase();

    QCOMPARE(r, result);
    QCOMPARE(f.endCalls, ends);
    QCOMPARE(int(db::PassphraseTry), tries);
    QVE_VERIFY_SCRIPT(script);
    for (int b : script.buttons()) QCOMPARE(b, int(qve::vbRetryCancel));
    QCOMPARE(f.shell.standByStarts, retries);  // a pause after every Retry
    QVERIFY(f.shell.passphraseAnswers.empty());
    QVERIFY(NoSecretsHeld());
    if (result == 0) {
      QVERIFY(db::DatabaseOpen);
      QVERIFY(CRY::KeyPoolLoaded());
      QCOMPARE(RecentFile(), p);
    } else {
      QCOMPARE(bool(db::DatabaseOpen), fileOpen);
      if (!fileOpen) QVERIFY(!CRY::KeyPoolLoaded());
      QCOMPARE(RecentFile(), std::string());
      QVERIFY(f.shell.showPrivateCalls.empty());  // no session was started
    }
  }

  void openingStartsTheSession() {
    SessionFixture f;
    const std::string p = template_.copyTo(f, "Personal Data.qve");
    f.shell.type(kRight);
    MsgBoxScript script;
    db::CurrentDbPath = p;
    db::LastUserName = "Jane";  // as the settings named her at start-up
    QCOMPARE(db::OpenExistingDatabase(), 0);
    QVE_VERIFY_SCRIPT(script);

    QCOMPARE(int(f.shell.passphraseDialogs.size()), 1);
    const PassphraseDialogSetup& setup = f.shell.passphraseDialogs[0];
    QCOMPARE(setup.caption, std::string("Quorvane"));
    QCOMPARE(setup.title, std::string("Database: PERSONAL DATA.QVE"));
    QVERIFY(setup.titleVisible);
    QCOMPARE(setup.prompt, std::string("Enter Passphrase"));
    QVERIFY(setup.lengthCheck);
    QVERIFY(!setup.confirm);
    QVERIFY(!setup.qualityCheck);
    QCOMPARE(setup.showClearCaption, std::string("Show Passphrase in clear"));

    const std::vector<std::string> status{"Checking Database...", "Database Check OK. Opening...", ""};
    QCOMPARE(f.shell.statusComments, status);
    QCOMPARE(f.shell.dbMenusEnabled, std::vector<bool>{true});
    QCOMPARE(f.shell.showPrivateCalls, std::vector<bool>{Startvariables::ShowPrivateAtStart});
    QCOMPARE(f.shell.dbNameBox, std::string("Personal Data.qve"));
    QVERIFY(db::MainDatabase.IsOpen());
    QCOMPARE(db::MainDatabase.Name(), p);
    QCOMPARE(int(db::FormatVersion), 201);
    QCOMPARE(db::CurrentUser.UserName, std::string("Admin"));
    QVERIFY(NoSecretsHeld());
    // The file and its user are remembered, in that order of values.
    QCOMPARE(RecentFile(), p);
    QCOMPARE(LastUser(), std::string("Jane"));
    db::CurrentDbPath.clear();
    db::LastUserName.clear();
    db::ReadRecentFile();
    QCOMPARE(db::CurrentDbPath, p);
    QCOMPARE(db::LastUserName, std::string("Jane"));
  }

  void showPrivateFollowsThePreferences() {
    SessionFixture f;
    const std::string p = template_.copyTo(f, "Private.qve");
    db::CurrentDbPath = p;
    f.shell.type(kRight);
    QCOMPARE(db::OpenExistingDatabase(), 0);
    Startvariables::ShowPrivateAtStart = false;
    Global::CloseDatabase();
    f.shell.showPrivateCalls.clear();
    f.shell.type(kRight);
    QCOMPARE(db::OpenExistingDatabase(), 0);
    QCOMPARE(f.shell.showPrivateCalls, std::vector<bool>{false});
    Startvariables::ShowPrivateAtStart = true;
  }

  void newerFormatEndsTheProgram() {
    SessionFixture f;
    const std::string p = template_.copyTo(f, "Newer.qve");
    db::CurrentDbPath = p;
    f.shell.type(kRight);
    QCOMPARE(db::OpenExistingDatabase(), 0);
    db::FormatVersion = 202;
    Global::CloseDatabase();  // writes the system row with the newer version
    f.clearShellRecord();

    MsgBoxScript script;
    script.expect("modified by a more recent software version");
    f.shell.type(kRight);
    db::OpenExistingDatabase();
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(script.buttons(), std::vector<int>{qve::vbOKOnly});
    QCOMPARE(f.endCalls, 1);
    QVERIFY(!db::DatabaseOpen);
    QVERIFY(f.shell.showPrivateCalls.empty());
    QVERIFY(f.shell.dbMenusEnabled.empty());
    QVERIFY(!CRY::KeyPoolLoaded());
    QVERIFY(NoSecretsHeld());
  }

  void engineFailureShowsItsDescription() {
    SessionFixture f;
    const std::string p = f.path("NotADatabase.qve");
    QFile file(qve::FromBytes(p));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    db::CurrentDbPath = p;
    f.shell.type(kRight);
    MsgBoxScript script;
    script.expect("Fatal Error #102").expect("", qve::vbCancel);
    db::OpenExistingDatabase();
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(int(script.shown().size()), 2);
    QVERIFY(!script.shown()[1].empty());
    QCOMPARE(script.buttons()[1], int(qve::vbRetryCancel));
    QCOMPARE(f.endCalls, 1);
  }

  void duplicateRowsAfterAnOpening() {
    SessionFixture f;
    const std::string p = template_.copyTo(f, "Duplicates.qve");
    const std::string a = "\x01\x02same cipher";
    const std::string b = "\x03\x04other cipher";
    // Section 11: three rows with one text, the first of them the section's first row.
    const int32_t a1 = AddRow(p, 11, qve::Variant(a));
    const int32_t single = AddRow(p, 11, qve::Variant(b));
    const int32_t a2 = AddRow(p, 11, qve::Variant(a));
    const int32_t a3 = AddRow(p, 11, qve::Variant(a));
    // Empty and missing texts repeat too, and stay.
    const int32_t e1 = AddRow(p, 11, qve::Variant(std::string()));
    const int32_t e2 = AddRow(p, 11, qve::Variant(std::string()));
    const int32_t n1 = AddRow(p, 11, qve::Variant::Null());
    const int32_t n2 = AddRow(p, 11, qve::Variant::Null());
    // The same text in another section is that section's own.
    const int32_t b1 = AddRow(p, 14, qve::Variant(b));
    const int32_t a4 = AddRow(p, 14, qve::Variant(a));
    const int32_t b2 = AddRow(p, 14, qve::Variant(b));
    // Sections 1 to 10 are never touched.
    const int32_t low1 = AddRow(p, 9, qve::Variant(a));
    const int32_t low2 = AddRow(p, 9, qve::Variant(a));
    const int32_t cat1 = AddRow(p, 10, qve::Variant(b));
    const int32_t cat2 = AddRow(p, 10, qve::Variant(b));

    db::CurrentDbPath = p;
    f.shell.type(kRight);
    MsgBoxScript script;
    QCOMPARE(db::OpenExistingDatabase(), 0);
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(RowIds(p, "fSec=11"), (std::vector<int32_t>{a1, single, e1, e2, n1, n2}));
    QCOMPARE(RowIds(p, "fSec=14"), (std::vector<int32_t>{b1, a4}));
    QCOMPARE(RowIds(p, "fSec=9"), (std::vector<int32_t>{low1, low2}));
    QCOMPARE(RowIds(p, "fSec=10"), (std::vector<int32_t>{cat1, cat2}));
    (void)a2;
    (void)a3;
    (void)b2;
  }

  void creationAsksForAFileAndANewPassphrase() {
    SessionFixture f;
    const std::string chosen = f.path("Household");  // no extension
    qve::SetNextFileName(chosen);
    f.shell.type(kRight);
    MsgBoxScript script;
    QCOMPARE(db::CreateNewDatabase(), 0);
    QVE_VERIFY_SCRIPT(script);

    const qve::FileDialogSpec& dialog = qve::LastFileDialog();
    QVERIFY(dialog.save);
    QCOMPARE(dialog.title, std::string("Enter name of new database"));
    QCOMPARE(dialog.filter, std::string("Zendrevo QVE-files (*.qve)|*.qve"));
    QCOMPARE(dialog.filterIndex, 1);
    QCOMPARE(dialog.fileName, std::string());
    QCOMPARE(dialog.flags, 6);

    QCOMPARE(db::CurrentDbPath, chosen + ".qve");
    QCOMPARE(FilesBeside(chosen), QStringList{"Household.qve"});  // nothing left beside it
    QCOMPARE(int(f.shell.passphraseDialogs.size()), 1);
    const PassphraseDialogSetup& setup = f.shell.passphraseDialogs[0];
    QCOMPARE(setup.title, std::string("Database: HOUSEHOLD.QVE"));
    QCOMPARE(setup.prompt, std::string("New Passphrase (minimum 8 characters):"));
    QVERIFY(setup.lengthCheck);
    QVERIFY(setup.confirm);
    QVERIFY(setup.qualityCheck);
    QVERIFY(db::DatabaseOpen);
    QCOMPARE(f.shell.dbNameBox, std::string("Household.qve"));
    QCOMPARE(int(db::FormatVersion), 201);
    QCOMPARE(db::LastUserName, std::string("Admin"));
    QVERIFY(NoSecretsHeld());
    QVERIFY(CRY::KeyPoolLoaded());

    // The new file opens with its passphrase.
    Global::CloseDatabase();
    f.shell.type(kRight);
    QCOMPARE(db::OpenExistingDatabase(), 0);
  }

  void aDotInTheFolderDoesNotCountAsAnExtension() {
    SessionFixture f;
    const std::string folder = f.path("my.files");
    QVERIFY(QDir().mkpath(qve::FromBytes(folder)));
    qve::SetNextFileName(folder + "/Budget");
    f.shell.type(kRight);
    QCOMPARE(db::CreateNewDatabase(), 0);
    QCOMPARE(db::CurrentDbPath, folder + "/Budget.qve");
  }

  void creationDialogCancelled() {
    SessionFixture f;
    db::CurrentDbPath = "/somewhere/Before.qve";
    qve::SetNextFileName(std::nullopt);
    QCOMPARE(db::CreateNewDatabase(), 32755);
    QCOMPARE(db::CurrentDbPath, std::string("/somewhere/Before.qve"));
    QVERIFY(f.shell.passphraseDialogs.empty());
    QVERIFY(!db::DatabaseOpen);
  }

  void presetPathShowsNoDialog_data() {
    QTest::addColumn<bool>("cancelPassphrase");
    QTest::newRow("created") << false;
    QTest::newRow("passphrase cancelled") << true;
  }
  void presetPathShowsNoDialog() {
    QFETCH(bool, cancelPassphrase);
    SessionFixture f;
    const std::string p = f.path("PersonalData.qve");
    db::CurrentDbPath = p;
    db::UsePresetDbPath = true;
    // Marks the last dialog, so that a new one would show.
    qve::FileDialogSpec marker;
    marker.title = "marker";
    qve::SetNextFileName(std::nullopt);
    qve::ChooseFile(marker);
    if (cancelPassphrase) f.shell.cancel();
    else f.shell.type(kRight);
    const int r = db::CreateNewDatabase();
    QCOMPARE(r, cancelPassphrase ? -98 : 0);
    QVERIFY(!db::UsePresetDbPath);
    QCOMPARE(db::CurrentDbPath, p);
    QCOMPARE(QFileInfo::exists(qve::FromBytes(p)), !cancelPassphrase);
    QCOMPARE(f.endCalls, 0);
    QCOMPARE(qve::LastFileDialog().title, std::string("marker"));
  }

  void creationOverAnExistingFile_data() {
    QTest::addColumn<bool>("cancelPassphrase");
    QTest::newRow("passphrase cancelled: the old file stays") << true;
    QTest::newRow("created: the new file takes its place") << false;
  }
  void creationOverAnExistingFile() {
    QFETCH(bool, cancelPassphrase);
    SessionFixture f;
    const std::string p = template_.copyTo(f, "Existing.qve");
    const int32_t marker = AddRow(p, 14, qve::Variant(std::string("marker")));
    const std::string newPassphrase = "N3w!passphrase";
    qve::SetNextFileName(p);
    if (cancelPassphrase) f.shell.cancel();
    else f.shell.type(newPassphrase);
    MsgBoxScript script;
    QCOMPARE(db::CreateNewDatabase(), cancelPassphrase ? -98 : 0);
    QVE_VERIFY_SCRIPT(script);
    Global::CloseDatabase();
    QCOMPARE(FilesBeside(p), QStringList{"Existing.qve"});

    // The file holds either the old rows and passphrase or only the new ones.
    QCOMPARE(RowIds(p, "fSec=14"), cancelPassphrase ? std::vector<int32_t>{marker} : std::vector<int32_t>{});
    db::CurrentDbPath = p;
    f.shell.type(cancelPassphrase ? kRight : newPassphrase);
    QCOMPARE(db::OpenExistingDatabase(), 0);
  }

  // The save dialog asks about the name it was given; a name the program completes or
  // chooses itself is asked about here, before anything is written.
  void creationAsksBeforeReplacingTheFileReallyWritten_data() {
    QTest::addColumn<bool>("preset");
    QTest::addColumn<int>("answer");
    QTest::newRow("extension added, kept") << false << int(qve::vbNo);
    QTest::newRow("extension added, replaced") << false << int(qve::vbYes);
    QTest::newRow("name of the program, kept") << true << int(qve::vbNo);
    QTest::newRow("name of the program, replaced") << true << int(qve::vbYes);
  }
  void creationAsksBeforeReplacingTheFileReallyWritten() {
    QFETCH(bool, preset);
    QFETCH(int, answer);
    SessionFixture f;
    const std::string p = template_.copyTo(f, "Existing.qve");
    const int32_t marker = AddRow(p, 14, qve::Variant(std::string("marker")));
    if (preset) {
      db::CurrentDbPath = p;
      db::UsePresetDbPath = true;
    } else {
      db::CurrentDbPath = "";
      qve::SetNextFileName(f.path("Existing"));
    }
    const bool replace = answer == qve::vbYes;
    if (replace) f.shell.type("N3w!passphrase");
    MsgBoxScript script;
    script.expect(p + " already exists.\r\nDo you want to replace it?", answer);
    QCOMPARE(db::CreateNewDatabase(), replace ? 0 : 32755);
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(script.buttons(), std::vector<int>{qve::vbExclamation + qve::vbYesNo + qve::vbDefaultButton2});
    QCOMPARE(int(f.shell.passphraseDialogs.size()), replace ? 1 : 0);
    QVERIFY(!db::UsePresetDbPath);
    QCOMPARE(db::CurrentDbPath, replace || preset ? p : std::string());
    Global::CloseDatabase();
    QCOMPARE(RowIds(p, "fSec=14"), replace ? std::vector<int32_t>{} : std::vector<int32_t>{marker});
  }

  // A creation cut short leaves its half-built file (and the engine's journal) beside the
  // target; the next creation of that file removes them instead of building beside them.
  void leftoverOfACutShortCreationIsRemoved() {
    SessionFixture f;
    const std::string p = f.path("Fresh.qve");
    for (const char* leftover : {".new", ".new-journal"}) {
      QFile file(qve::FromBytes(p + leftover));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(QByteArray(4096, 'x'));
    }
    db::CurrentDbPath = p;
    db::UsePresetDbPath = true;
    f.shell.type(kRight);
    QCOMPARE(db::CreateNewDatabase(), 0);
    QCOMPARE(FilesBeside(p), QStringList{"Fresh.qve"});
    Global::CloseDatabase();
    f.shell.type(kRight);
    QCOMPARE(db::OpenExistingDatabase(), 0);
  }

  // A path is not a store text: a folder outside Windows-1252 reaches the file system,
  // the settings and the test open as it is, never as "?".
  // A crash while pages are written leaves the engine's hot journal beside the file. The
  // test open and the opening play it back: the file opens with its passphrase and holds
  // what it held before the cut-short write.
  void openingAfterACrashInTheMiddleOfAWrite() {
    SessionFixture f;
    const std::string p = template_.copyTo(f, "Crashed.qve");
    AddRow(p, 14, qve::Variant(std::string("kept")));
    QFile before(qve::PathToQString(p));
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray original = before.readAll();
    before.close();

    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
      // A write too big for the page cache: pages go to the file before the commit, then
      // the process is killed.
      sqlite3* db = nullptr;
      if (sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) _exit(2);
      sqlite3_exec(db, "PRAGMA cache_size=2; BEGIN; UPDATE tt SET fEtx=randomblob(20000), fT1=NULL;", nullptr,
                   nullptr, nullptr);
      raise(SIGKILL);
      _exit(3);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const QString journal = qve::PathToQString(p + "-journal");
    QVERIFY(QFileInfo(journal).size() > 0);
    QFile after(qve::PathToQString(p));
    QVERIFY(after.open(QIODevice::ReadOnly));
    QVERIFY(after.readAll() != original);  // the file itself was half written
    after.close();

    db::CurrentDbPath = p;
    MsgBoxScript script;
    QCOMPARE(db::TestOpenFile(db::CurrentDbPath), 0);
    QVE_VERIFY_SCRIPT(script);
    QVERIFY(!QFileInfo::exists(journal));
    f.shell.type(kRight);
    QCOMPARE(db::OpenExistingDatabase(), 0);
    Global::CloseDatabase();
    QCOMPARE(ColumnValue(p, "fSec=14", "fT1"), qve::Variant(std::string("kept")));
  }

  void pathsOutsideTheCodePageStayAsTheyAre() {
    SessionFixture f;
    const std::string home = f.path("дмитрий");
    const std::string folder = home + "/Documents/Quorvane";
    QVERIFY(QDir().mkpath(QString::fromUtf8(folder.c_str())));
    const std::string p = folder + "/PersonalData.qve";
    db::CurrentDbPath = p;
    db::UsePresetDbPath = true;
    f.shell.type(kRight);
    QCOMPARE(db::CreateNewDatabase(), 0);
    const QString real = QString::fromUtf8(p.c_str());
    QVERIFY(QFileInfo(real).isFile());
    QCOMPARE(QDir(QString::fromUtf8(folder.c_str())).entryList(QDir::Files), QStringList{"PersonalData.qve"});
    QCOMPARE(QFileInfo(QString::fromUtf8(home.c_str())).dir().entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("дмитрий")});
    Global::CloseDatabase();

    // The most recent file keeps every character.
    db::SaveRecentFile();
    QCOMPARE(QSettings("Zendrevo", "Quorvane").value("MostRecentFiles/1").toString(), real);
    db::CurrentDbPath.clear();
    db::ReadRecentFile();
    QCOMPARE(db::CurrentDbPath, p);

    QCOMPARE(db::TestOpenFile(db::CurrentDbPath), 0);
    f.shell.type(kRight);
    QCOMPARE(db::OpenExistingDatabase(), 0);
    QCOMPARE(f.shell.dbNameBox, std::string("PersonalData.qve"));
    Global::CloseDatabase();

    // Creating there again asks about that very file.
    db::CurrentDbPath = p;
    db::UsePresetDbPath = true;
    MsgBoxScript script;
    script.expect("/???????/Documents/Quorvane/PersonalData.qve already exists.", qve::vbNo);
    QCOMPARE(db::CreateNewDatabase(), 32755);
    QVE_VERIFY_SCRIPT(script);
  }

  void failedCreationWipesEverything() {
    SessionFixture f;
    const std::string p = f.path("missing folder/New.qve");
    db::CurrentDbPath = p;
    db::UsePresetDbPath = true;
    f.shell.type(kRight);
    MsgBoxScript script;
    // A failed creation (a missing folder here, a full disk alike) says which file and why.
    script.expect("The new database could not be created: " + p + "\r\n\r\n");
    const int r = db::CreateNewDatabase();
    QVE_VERIFY_SCRIPT(script);
    QVERIFY(script.shown().front().find("is not a valid path") != std::string::npos);
    QVERIFY(r != 0);
    QVERIFY(!db::DatabaseOpen);
    QVERIFY(NoSecretsHeld());
    QVERIFY(!CRY::KeyPoolLoaded());
    QCOMPARE(f.endCalls, 0);
  }

  void creationIsNotRemembered() {
    SessionFixture f;
    const std::string opened = template_.copyTo(f, "Opened.qve");
    db::CurrentDbPath = opened;
    f.shell.type(kRight);
    QCOMPARE(db::OpenExistingDatabase(), 0);
    Global::CloseDatabase();
    db::CurrentDbPath = f.path("Created.qve");
    db::UsePresetDbPath = true;
    f.shell.type(kRight);
    QCOMPARE(db::CreateNewDatabase(), 0);
    QCOMPARE(RecentFile(), opened);
  }

  void newFileAfterAThirdTryEndsOnCancel() {
    SessionFixture f;
    const std::string p = template_.copyTo(f, "Third.qve");
    db::CurrentDbPath = p;
    f.shell.type(kWrong).type(kWrong).type(kRight);
    MsgBoxScript script;
    script.expect("Password not correct!", qve::vbRetry).expect("Password not correct!", qve::vbRetry);
    QCOMPARE(db::OpenExistingDatabase(), 0);
    // File New: the file is closed first, then the new passphrase is cancelled.
    Global::CloseDatabase();
    db::UsePresetDbPath = true;
    db::CurrentDbPath = f.path("Other.qve");
    f.shell.cancel();
    QCOMPARE(db::CreateNewDatabase(), -98);
    QCOMPARE(f.endCalls, 1);
    QVE_VERIFY_SCRIPT(script);
  }

  void missingRecentFileReadsEmpty() {
    SessionFixture f;
    db::CurrentDbPath = "/before.qve";
    db::LastUserName = "Before";
    db::ReadRecentFile();
    QCOMPARE(db::CurrentDbPath, std::string());
    QCOMPARE(db::LastUserName, std::string());
  }
};

QVE_TEST_MAIN(SessionTest)
#include "Session_test.moc"
