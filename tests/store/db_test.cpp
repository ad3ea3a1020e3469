// Module db: the new file's table tt, the test open with its repair offer, the Open
// dialog and the archive file.
#include <QFile>
#include <QDir>
#include <csignal>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/cp1252.h"
#include "platform/filechooser.h"
#include "platform/msgbox.h"
#include "store/LanguageUS.h"
#include "store/db.h"
#include "support/dao_fixture.h"
#include "support/msgbox_script.h"
#include "support/test_main.h"

using namespace qve;
using namespace qve::dao;

Q_DECLARE_METATYPE(std::vector<int>)

namespace {

const std::string kPromptTail = "\r\n\r\n" + std::string("DB not usable (Error 103): no keystring.");

// A file of `kind`: good, garbage, empty, truncated, missing.
void MakeFile(const std::string& path, const QString& kind) {
  if (kind == "garbage") WriteBytes(path, std::string(3000, '#'));
  if (kind == "empty") WriteBytes(path, "");
  if (kind == "good" || kind == "truncated") {
    QVERIFY(db::CreateDatabaseFile(path) == 0);
    Database file = DBEngine().OpenDatabase(path);
    Workspace& ws = DBEngine().Workspaces(0);
    ws.BeginTrans();
    Recordset rs = file.OpenRecordset("tt", dbOpenDynaset);
    for (int i = 0; i < 800; ++i) {
      rs.AddNew();
      rs.Fields("fEtx") = Variant(std::string(150, 'x'));
      rs.Update();
    }
    ws.CommitTrans();
  }
  if (kind == "truncated") {
    const std::string whole = ReadBytes(path);
    WriteBytes(path, whole.substr(0, whole.size() / 2));
  }
}

}  // namespace

class DbTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  int n_ = 0;
  std::string NewPath(const char* ext = ".qve") { return FixturePath(dir_, "file" + std::to_string(++n_) + ext); }

 private slots:
  void cleanup() {
    db::CurrentDbPath.clear();
    QVERIFY(!db::MainDatabase.IsOpen());
  }

  void newFileHasTableTt() {
    const std::string path = NewPath();
    QCOMPARE(db::CreateDatabaseFile(path), 0);
    Database file = DBEngine().OpenDatabase(path);
    QCOMPARE(file.TableDefs().Count(), 1);
    TableDef tt = file.TableDefs()("tt");
    struct Column { const char* name; int type; const char* def; int attributes; };
    const Column expected[] = {
        {"fPK", dbLong, "GenUniqueID()", 16}, {"fEtx", dbMemo, "", 0},     {"fSec", dbByte, "0", 0},
        {"fSub", dbByte, "0", 0},             {"fR1", dbLong, "0", 0},     {"fR2", dbLong, "0", 0},
        {"fR3", dbLong, "0", 0},              {"fR4", dbLong, "0", 0},     {"fR5", dbLong, "0", 0},
        {"fF1", dbBoolean, "0", 0},           {"fF2", dbBoolean, "0", 0},  {"fF3", dbBoolean, "0", 0},
        {"fT1", dbText, "0", 0},              {"fT2", dbText, "0", 0},     {"fT3", dbText, "", 0},
        {"fG1", dbInteger, "", 0},            {"AE", dbInteger, "", 0}};
    QCOMPARE(tt.Fields().Count(), 17);
    for (int i = 0; i < 17; ++i) {
      const FieldDef f = tt.Fields()(i);
      QCOMPARE(f.Name(), std::string(expected[i].name));
      QCOMPARE(f.Type(), expected[i].type);
      QCOMPARE(f.DefaultValue(), std::string(expected[i].def));
      QCOMPARE(f.Attributes(), expected[i].attributes);
    }
    const char* indexes[][2] = {{"PrimaryKey", "fPK"}, {"fSec", "fSec"}, {"fSub", "fSub"}, {"fR1", "fR1"},
                                {"fR2", "fR2"},        {"fR3", "fR3"},   {"fR4", "fR4"},   {"fR5", "fR5"}};
    QCOMPARE(tt.Indexes().Count(), 8);
    for (int i = 0; i < 8; ++i) {
      IndexDef index = tt.Indexes()(i);
      QCOMPARE(index.Name(), std::string(indexes[i][0]));
      QCOMPARE(index.Fields().Count(), 1);
      QCOMPARE(index.Fields()(0).Name(), std::string(indexes[i][1]));
      QVERIFY(!index.Unique() && !index.Primary());
    }
  }

  void newRowHoldsTheDefaults() {
    const std::string path = NewPath();
    QCOMPARE(db::CreateDatabaseFile(path), 0);
    Database file = DBEngine().OpenDatabase(path);
    Recordset add = file.OpenRecordset("tt", dbOpenDynaset);
    add.AddNew();
    add.Update();
    Recordset rs = file.OpenRecordset("SELECT * FROM tt", dbOpenSnapshot);
    for (const char* unset : {"fEtx", "fT3", "fG1", "AE"}) QVERIFY2(rs.Fields(unset).Value().isNull(), unset);
    for (const char* zero : {"fSec", "fSub", "fR1", "fR2", "fR3", "fR4", "fR5"}) QCOMPARE(rs.Fields(zero).Value().toDouble(), 0.0);
    QCOMPARE(rs.Fields("fSec").Value().type(), VarType::Byte);
    QCOMPARE(rs.Fields("fR1").Value().type(), VarType::Long);
    for (const char* flag : {"fF1", "fF2", "fF3"}) QCOMPARE(rs.Fields(flag).Value(), Variant(false));
    QCOMPARE(rs.Fields("fT1").Value(), Variant("0"));
    QCOMPARE(rs.Fields("fT2").Value(), Variant("0"));
    const double pk = rs.Fields("fPK").Value().toDouble();
    QVERIFY(pk != 0 && pk != -1);
  }

  void creatingOverAFileFails() {
    const std::string path = NewPath();
    WriteBytes(path, "keep me");
    QVERIFY(db::CreateDatabaseFile(path) != 0);
    QCOMPARE(ReadBytes(path), std::string("keep me"));
    QCOMPARE(db::CreateDatabaseFile(FixturePath(dir_, "no/such/folder.qve")), int(errInvalidPath));
  }

  // A file that is there but does not open: the test open says which file and why,
  // instead of leaving the user at the chooser without a word.
  void testOpenSaysWhatFailed_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::newRow("a folder in its place") << "folder" << int(errFileNotFound) << "'%1' is a folder, not a database file.";
    QTest::newRow("no permission to read") << "unreadable" << int(errCannotOpenFile)
                                           << "The database engine cannot open the file '%1'.";
    QTest::newRow("held by another program") << "locked" << int(errLocked)
                                             << "Could not update; currently locked. (the file '%1' is in use by another program)";
  }
  void testOpenSaysWhatFailed() {
    QFETCH(QString, kind);
    QFETCH(int, result);
    QFETCH(QString, text);
    const std::string path = NewPath();
    pid_t holder = -1;
    int release[2] = {-1, -1};
    if (kind == "folder") QVERIFY(QDir().mkpath(QString::fromStdString(path)));
    if (kind == "unreadable") {
      if (geteuid() == 0) QSKIP("permissions do not bind the superuser");
      MakeFile(path, "good");
      QVERIFY(chmod(path.c_str(), 0) == 0);
    }
    if (kind == "locked") {
      MakeFile(path, "good");
      int ready[2];
      QVERIFY(pipe(ready) == 0 && pipe(release) == 0);
      holder = fork();
      QVERIFY(holder >= 0);
      if (holder == 0) {
        // Another process holds the file exclusively until told to let go.
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE tt SET fSec=fSec;", nullptr, nullptr, nullptr);
        char c = 1;
        [[maybe_unused]] ssize_t n = write(ready[1], &c, 1);
        n = read(release[0], &c, 1);
        _exit(0);
      }
      char c = 0;
      QCOMPARE(read(ready[0], &c, 1), ssize_t(1));
    }
    MsgBoxScript script;
    script.expect(text.arg(QString::fromStdString(path)).toStdString());
    db::CurrentDbPath = path;
    const int r = db::TestOpenFile(db::CurrentDbPath);
    if (holder > 0) {
      char c = 1;
      [[maybe_unused]] ssize_t n = write(release[1], &c, 1);
      waitpid(holder, nullptr, 0);
    }
    if (kind == "unreadable") chmod(path.c_str(), 0600);
    QCOMPARE(r, result);
    QVE_VERIFY_SCRIPT(script);
    QVERIFY(script.shown().front().find("''") == std::string::npos);
    QCOMPARE(db::CurrentDbPath, std::string());
  }

  // A read-only file or folder is said to be read-only, not opened by another user.
  void readOnlyFileIsReportedAsSuch() {
    const std::string path = NewPath();
    MakeFile(path, "good");
    QVERIFY(chmod(path.c_str(), 0444) == 0);
    try {
      DBEngine().OpenDatabase(path);
      QFAIL("the read-only file was opened for writing");
    } catch (const EngineError& e) {
      QCOMPARE(e.number, int(errCannotOpenFile));
      QCOMPARE(e.description, "The database engine cannot open the file '" + path +
                                  "' for writing: the file or its folder is read-only.");
    }
    chmod(path.c_str(), 0600);
  }

  void testOpen_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<std::vector<int>>("answers");
    QTest::addColumn<int>("result");
    QTest::newRow("good file") << "good" << std::vector<int>{} << 0;
    QTest::newRow("missing file: no message") << "missing" << std::vector<int>{} << int(errFileNotFound);
    QTest::newRow("garbage, No") << "garbage" << std::vector<int>{vbNo} << int(errNotADatabase);
    QTest::newRow("garbage, Yes Yes No: asked as long as it stays unusable")
        << "garbage" << std::vector<int>{vbYes, vbYes, vbNo} << int(errNotADatabase);
    QTest::newRow("empty file, No") << "empty" << std::vector<int>{vbNo} << int(errNotADatabase);
    QTest::newRow("truncated, No") << "truncated" << std::vector<int>{vbNo} << int(errNotADatabase);
    QTest::newRow("truncated, Yes: repaired") << "truncated" << std::vector<int>{vbYes} << 0;
  }
  void testOpen() {
    QFETCH(QString, kind);
    QFETCH(std::vector<int>, answers);
    QFETCH(int, result);
    const std::string path = NewPath();
    MakeFile(path, kind);
    const std::string before = ReadBytes(path);
    MsgBoxScript script;
    for (int answer : answers) script.expect(kPromptTail, answer);
    const bool repaired = kind == "truncated" && result == 0;
    if (repaired) script.expect("The damaged original is kept as " + path + ".damaged");
    db::CurrentDbPath = path;
    QCOMPARE(db::TestOpenFile(db::CurrentDbPath), result);
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(db::CurrentDbPath, result == 0 ? path : std::string());
    QVERIFY(!db::MainDatabase.IsOpen());
    for (size_t i = 0; i < answers.size(); ++i) {
      QCOMPARE(script.shown()[i], ErrorDescription(errNotADatabase, path) + kPromptTail);
      QCOMPARE(script.buttons()[i], vbExclamation + vbYesNo);
    }
    if (kind == "garbage") QCOMPARE(ReadBytes(path), before);  // nothing to rebuild from
    if (repaired) {
      // The repair may keep less than the file held; the original stays beside it.
      QCOMPARE(ReadBytes(path + ".damaged"), before);
      QCOMPARE(script.buttons().back(), int(vbInformation));
      Database file = DBEngine().OpenDatabase(path);
      const int rows = file.OpenRecordset("tt", dbOpenSnapshot).RecordCount();
      QVERIFY2(rows > 0 && rows < 800, std::to_string(rows).c_str());
    }
  }

  void testOpenWithoutPath() {
    MsgBoxScript script;
    db::CurrentDbPath.clear();
    QCOMPARE(db::TestOpenFile(db::CurrentDbPath), -1);
    QVE_VERIFY_SCRIPT(script);
  }

  // The test open only reads, so a read-only file passes it; opening it for work then
  // fails with an error that names the file.
  void readOnlyFile() {
    const std::string path = NewPath();
    MakeFile(path, "good");
    ::chmod(QFile::encodeName(FromBytes(path)).constData(), 0444);
    MsgBoxScript script;
    db::CurrentDbPath = path;
    QCOMPARE(db::TestOpenFile(db::CurrentDbPath), 0);
    QVE_VERIFY_SCRIPT(script);
    try {
      DBEngine().OpenDatabase(path);
      QFAIL("opened for writing");
    } catch (const EngineError& e) {
      QCOMPARE(e.number, int(errCannotOpenFile));
      QVERIFY(e.description.find(path) != std::string::npos);
      QVERIFY(e.description.find("read-only") != std::string::npos);
    }
  }

  void chooseDatabaseFile_data() {
    QTest::addColumn<QString>("kind");  // "" cancels the dialog
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("message51");
    QTest::newRow("cancelled") << "" << int(db::kDialogCancelled) << false;
    QTest::newRow("usable file") << "good" << 0 << false;
    QTest::newRow("missing file") << "missing" << int(errFileNotFound) << true;
    QTest::newRow("garbage, repair refused") << "garbage" << int(errNotADatabase) << true;
  }
  void chooseDatabaseFile() {
    QFETCH(QString, kind);
    QFETCH(int, result);
    QFETCH(bool, message51);
    const std::string path = NewPath();
    MakeFile(path, kind);
    db::CurrentDbPath = "something from before";
    SetNextFileName(kind.isEmpty() ? std::nullopt : std::optional<std::string>(path));
    MsgBoxScript script;
    if (kind == "garbage") script.expect(kPromptTail, vbNo);
    if (message51) script.expect(LanguageUS::GetText(51), vbOK);
    QCOMPARE(db::ChooseDatabaseFile(), result);
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(db::CurrentDbPath, result == 0 ? path : std::string());
    const FileDialogSpec& d = LastFileDialog();
    QVERIFY(!d.save);
    QCOMPARE(d.filter, std::string("Quorvane QVE (*.qve)|*.qve|All Files (*.*)|*.*"));
    QCOMPARE(d.filterIndex, 1);
    QCOMPARE(d.title, std::string("Open QVE Zendrevo"));
    QCOMPARE(d.fileName, std::string());
    QCOMPARE(d.flags, 4096);
  }

  void archiveFileName() {
    QDir(dir_.path()).mkdir("Data");
    db::CurrentDbPath = FixturePath(dir_, "Data/Personal.qve");
    const std::string archive = FixturePath(dir_, "Data/Personal.qva");
    MsgBoxScript script;
    QCOMPARE(db::ArchiveFileName(), archive);
    {
      Database a = DBEngine().OpenDatabase(archive);
      QCOMPARE(a.TableDefs()("tt").Fields().Count(), 17);
      QCOMPARE(a.TableDefs()("tt").Indexes().Count(), 8);
    }
    // An existing file of that name is taken as it is, unopened.
    WriteBytes(archive, "not examined");
    QCOMPARE(db::ArchiveFileName(), archive);
    QCOMPARE(ReadBytes(archive), std::string("not examined"));
    QVE_VERIFY_SCRIPT(script);
  }

  void archiveThatCannotBeMade() {
    MsgBoxScript script;
    script.expect(LanguageUS::GetText(154), vbOK);
    db::CurrentDbPath = FixturePath(dir_, "missing folder/Personal.qve");
    QCOMPARE(db::ArchiveFileName(), std::string());
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(script.shown().front(), std::string("Unknown error while creating new Archive file."));
  }
};

QVE_TEST_MAIN(DbTest)
#include "db_test.moc"
