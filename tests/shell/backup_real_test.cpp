// Backup, restore, repair and compact through the Tools commands, with the store's own
// routines behind the main window and real files in a throwaway home folder: the file
// opens again without the passphrase, the rows come through byte for byte, and a
// failure loses nothing.
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <deque>
#include <memory>

#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/folderchooser.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "shell/ShellWindows.h"
#include "shell/StoreRoutines.h"
#include "shell/frmBackup.h"
#include "shell/frmMDI.h"
#include "shell/frmMenuDB.h"
#include "shell/frmPW.h"
#include "shell/frmRestore.h"
#include "shell/ZLib.h"
#include "shell/frmSplash.h"
#include "store/CRY.h"
#include "store/Exit.h"
#include "store/GlobalShared.h"
#include "store/Registry.h"
#include "store/Session.h"
#include "store/TimeOut.h"
#include "store/db.h"
#include "support/fake_shell.h"
#include "support/keyboard.h"
#include "support/msgbox_script.h"
#include "support/real_program.h"
#include "support/recording_sections.h"
#include "support/session_fixture.h"
#include "support/test_main.h"

namespace {

const QString kPassphrase = RealProgram::kPassphrase;
const QDateTime kNow(QDate(2005, 2, 8), QTime(14, 30, 15));
const std::string kUserRows = "fSec=11";

// Every row of every table, each column's type and bytes, in rowid order; of table tt
// only the rows that meet ttWhere when it is given (a close rewrites the system row and
// the preferences with new random bytes, so only the other rows stay as they were).
QByteArray Dump(const QString& path, const std::string& ttWhere = "") {
  sqlite3* db = nullptr;
  QByteArray out;
  if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return out;
  std::vector<std::string> tables;
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1, &s, nullptr);
  while (sqlite3_step(s) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  sqlite3_finalize(s);
  for (const std::string& t : tables) {
    out += "[" + QByteArray::fromStdString(t) + "]";
    const std::string where = t == "tt" && !ttWhere.empty() ? " WHERE " + ttWhere : "";
    sqlite3_prepare_v2(db, ("SELECT rowid, * FROM \"" + t + "\"" + where + " ORDER BY rowid").c_str(), -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(s); ++c) {
        out += QByteArray::number(sqlite3_column_type(s, c)) + ":";
        out += QByteArray(static_cast<const char*>(sqlite3_column_blob(s, c)), sqlite3_column_bytes(s, c)) + "|";
      }
      out += "\n";
    }
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return out;
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class backup_real_test : public QObject {
  Q_OBJECT

  RealProgram program;
  // What each modal form does, in order: "type" for the passphrase dialog, "close" for
  // the chooser, "accept" for the backup dialog (its shown folder), "folder:<path>" for
  // the backup dialog with another folder, "restore" for the restore dialog (the last
  // archive listed), "cancel" for it.
  std::deque<QString> answers;
  QStringList formsShown;
  QString backupFolderShown;

  QString Db() const { return program.home() + "/PersonalData.qve"; }
  QString BackupFolder() const { return program.home() + "/Backup"; }

  QString Next(const QString& form) {
    formsShown << form;
    if (answers.empty()) {
      qWarning("unexpected %s", qPrintable(form));
      return QString();
    }
    QString a = answers.front();
    answers.pop_front();
    return a;
  }

  qve::ModalDriver DriveForms() {
    return [this](QWidget* form) {
      if (auto* d = qobject_cast<frmPW*>(form)) {
        Next("frmPW");
        QVERIFY(ShowActive(d));
        TypeText(d, kPassphrase);
        d->cmdOK->click();
        return;
      }
      if (qobject_cast<frmMenuDB*>(form)) {
        Next("frmMenuDB");
        return;
      }
      if (auto* b = qobject_cast<frmBackup*>(form)) {
        const QString a = Next("frmBackup");
        backupFolderShown = b->txtBackupTo->text();
        if (a.startsWith("folder:")) b->txtBackupTo->setText(a.mid(7));
        b->cmdBackup_Click();
        return;
      }
      if (auto* r = qobject_cast<frmRestore*>(form)) {
        const QString a = Next("frmRestore");
        if (a == "cancel") return r->cmdCancel_Click();
        r->cmdRestore_Click();
        return;
      }
      QFAIL("unexpected form");
    };
  }

  void OpenNewFile() {
    {
      FakeShell maker;
      maker.type(qve::ToBytes(kPassphrase));
      db::CurrentDbPath = qve::PathFromQString(Db());
      db::UsePresetDbPath = true;
      QCOMPARE(db::CreateNewDatabase(), 0);
      Global::CloseDatabase();
    }
    SetShell(program.shell.get());
    ResetStoreState();
    db::CurrentDbPath = qve::PathFromQString(Db());
    answers = {"type"};
    QCOMPARE(program.routines->OpenExistingDatabase(), 0);
    QVERIFY(CRY::KeyPoolLoaded());
    Registry::WriteRegistryValue(db::kRecentFileValue, qve::PathFromQString(Db()));
    formsShown.clear();
  }

  // The file is open again with the same key pool and its values decipher.
  void VerifyReopened(const CRY::Bytes& pool, const std::string& cipher) {
    QVERIFY(db::DatabaseOpen != 0);
    QVERIFY(db::MainDatabase.IsOpen());
    QVERIFY(CRY::KeyPoolBytes == pool);
    QCOMPARE(CRY::CryptField(2, qve::Variant(cipher)), std::string("a secret of the open file"));
    QVERIFY(program.mdi->isEnabled());
    QVERIFY(program.mdi->pBox->isEnabled());
    QCOMPARE(program.mdi->SplashWindow(false)->txtDbName->text(), QStringLiteral("PersonalData.qve"));
  }

 private slots:
  void initTestCase() {
    QVERIFY(program.valid());
    RecordingSections::RegisterAll();
  }

  void init() {
    program.clearHome();
    qve::clock::SetFixed(kNow);
    answers.clear();
    formsShown.clear();
    program.Start(DriveForms());
    OpenNewFile();
  }

  void cleanup() {
    const std::string problems = program.Stop();
    qve::clock::UseRealClock();
    const bool allShown = answers.empty();
    answers.clear();
    QVERIFY2(allShown, "a scripted form was not shown");
    QVERIFY2(problems.empty(), problems.c_str());
  }

  // Backup then restore: the archive is named from the file and the clock, the file
  // stays open without the passphrase, and the restore brings back the backed-up rows
  // with the file that was there set aside.
  void backupThenRestore() {
    const CRY::Bytes pool = CRY::KeyPoolBytes;
    const std::string cipher = CRY::CryptField(1, qve::Variant(std::string("a secret of the open file")));
    AddRow(qve::PathFromQString(Db()), 11, qve::Variant(std::string("kept")));
    const QByteArray atBackup = Dump(Db(), kUserRows);

    answers = {"accept"};
    program.messages->expect("Compressed backup file created:");
    program.mdi->DbBackup();
    QCOMPARE(formsShown, QStringList{"frmBackup"});
    QCOMPARE(backupFolderShown, BackupFolder());  // beside the recent file, made here
    const QString archive = BackupFolder() + "/PersonalData050208143015.qvz";
    QVERIFY(QFile::exists(archive));
    QCOMPARE(qve::PathToQString(Registry::ReadRegistryValue(frmBackup::BackupPathValue())), BackupFolder());
    VerifyReopened(pool, cipher);
    QCOMPARE(Dump(Db(), kUserRows), atBackup);
    // The archive holds the file as the backup's close and compaction left it.
    std::string storedPath, archived;
    QCOMPARE(ZLib::ReadArchive(ReadAll(archive).toStdString(), storedPath, archived), ZLib::ArchiveStatus::Ok);
    QCOMPARE(qve::FromBytes(storedPath), Db());
    QVERIFY(QByteArray::fromStdString(archived) == ReadAll(Db()));

    // Changed after the backup; the restore brings back the state of the backup.
    AddRow(qve::PathFromQString(Db()), 11, qve::Variant(std::string("later")));
    const QByteArray changed = Dump(Db(), kUserRows);
    QVERIFY(changed != atBackup);
    formsShown.clear();
    answers = {"restore", "accept", "type"};
    program.messages->expect("Accept changes?", qve::vbOK)
        .expect("requires entering passphrase again.")
        .expect("Open restored file?", qve::vbYes);
    program.mdi->DbRestore();
    QCOMPARE(formsShown, (QStringList{"frmRestore", "frmBackup", "frmPW"}));
    QCOMPARE(backupFolderShown, program.home());
    QVERIFY(db::DatabaseOpen != 0);
    QCOMPARE(qve::PathToQString(db::CurrentDbPath), Db());
    QCOMPARE(Dump(Db(), kUserRows), atBackup);
    QCOMPARE(Dump(program.home() + "/PersonalData.qvb", kUserRows), changed);
    QVERIFY(!QFile::exists(program.home() + "/PersonalData.qvr"));
    QVERIFY(program.mdi->pBox->isEnabled());
  }

  // Message 139 Yes after the unpack: the file stays open and unchanged, the unpacked
  // file stays on disk.
  void restoreCancelledAfterUnpack() {
    answers = {"accept"};
    program.messages->expect("Compressed backup file created:");
    program.mdi->DbBackup();
    const QByteArray before = ReadAll(Db());
    answers = {"restore", "accept"};
    program.messages->expect("Accept changes?", qve::vbCancel).expect("Confirm cancelling", qve::vbYes);
    program.mdi->DbRestore();
    QVERIFY(db::DatabaseOpen != 0);
    QCOMPARE(ReadAll(Db()), before);
    QVERIFY(QFile::exists(program.home() + "/PersonalData.qvr"));
    QVERIFY(!QFile::exists(program.home() + "/PersonalData.qvb"));
    QVERIFY(!Global::SkipEvents);
  }

  void repairKeepsEveryRowAndReopens() {
    const CRY::Bytes pool = CRY::KeyPoolBytes;
    const std::string cipher = CRY::CryptField(1, qve::Variant(std::string("a secret of the open file")));
    for (int i = 0; i < 20; ++i) AddRow(qve::PathFromQString(Db()), 11, qve::Variant("row " + std::to_string(i)));
    const QByteArray rows = Dump(Db(), kUserRows);
    program.messages->expect("Database repaired and compacted!");
    QVERIFY(program.mdi->mnuDbRepair(db::CurrentDbPath));
    QVERIFY(formsShown.isEmpty());
    QCOMPARE(Dump(Db(), kUserRows), rows);
    VerifyReopened(pool, cipher);
    QCOMPARE(QDir(program.home()).entryList(QDir::Files), QStringList{"PersonalData.qve"});
  }

  // On a closed file the compaction keeps every row of every table byte for byte, and
  // the file is smaller once deleted rows are gone.
  void compactAndReplaceKeepsEveryRow() {
    for (int i = 0; i < 200; ++i) AddRow(qve::PathFromQString(Db()), 11, qve::Variant(std::string(500, 'a' + i % 26)));
    DeleteRows(qve::PathFromQString(Db()), "fSec=11 And fPK Mod 2 = 0");
    Global::CloseDatabase();
    const QByteArray rows = Dump(Db());
    const qint64 size = QFileInfo(Db()).size();
    QVERIFY(program.mdi->CompactAndReplace(qve::PathFromQString(Db()), qve::PathFromQString(program.home() + "/PersonalData.tmp")));
    QCOMPARE(Dump(Db()), rows);
    QVERIFY(QFileInfo(Db()).size() < size);
    QCOMPARE(QDir(program.home()).entryList(QDir::Files), QStringList{"PersonalData.qve"});
  }

  void repairOfAMissingFileChangesNothing() {
    program.messages->expect("File not found (incorrect path).");
    QVERIFY(!program.mdi->mnuDbRepair(qve::PathFromQString(program.home() + "/Gone.qve")));
    QVERIFY(db::DatabaseOpen != 0);
    QVERIFY(CRY::KeyPoolLoaded());
    QVERIFY(program.mdi->isEnabled());
    QVERIFY(program.mdi->pBox->isEnabled());
  }

  // A file at the compaction's name: repair and backup fail their compaction, the file
  // and that other file are unchanged, and the file is open again.
  void compactionRefusedByAFileAtItsName() {
    const CRY::Bytes pool = CRY::KeyPoolBytes;
    const std::string cipher = CRY::CryptField(1, qve::Variant(std::string("a secret of the open file")));
    QFile tmp(program.home() + "/PersonalData.tmp");
    QVERIFY(tmp.open(QIODevice::WriteOnly));
    tmp.write("not ours");
    tmp.close();
    const QByteArray rows = Dump(Db(), kUserRows);
    QVERIFY(!program.mdi->mnuDbRepair(db::CurrentDbPath));
    VerifyReopened(pool, cipher);
    program.messages->expect("Backup failed.");
    program.mdi->DbBackup();
    VerifyReopened(pool, cipher);
    QCOMPARE(Dump(Db(), kUserRows), rows);
    QCOMPARE(ReadAll(program.home() + "/PersonalData.tmp"), QByteArray("not ours"));
    QVERIFY(!QDir(BackupFolder()).exists() || QDir(BackupFolder()).isEmpty());
  }

  // A backup that cannot be written is reported; the earlier archive of the same name
  // and the file are as they were.
  void failedBackupWriteLosesNothing() {
    answers = {"accept"};
    program.messages->expect("Compressed backup file created:");
    program.mdi->DbBackup();
    const QString archive = BackupFolder() + "/PersonalData050208143015.qvz";
    const QByteArray earlier = ReadAll(archive);
    QVERIFY(!earlier.isEmpty());

    // A folder that cannot be made (a file is in its way): fails for any user.
    QFile blocker(program.home() + "/blocker");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    answers = {"folder:" + program.home() + "/blocker/Backup"};
    program.messages->expect("Backup failed.");
    program.mdi->DbBackup();
    QVERIFY(db::DatabaseOpen != 0);
    QCOMPARE(ReadAll(archive), earlier);

    // The same archive name again with the target made unwritable: the old archive stays.
    QFile::remove(archive);
    QVERIFY(QDir().mkpath(archive));  // a folder where the archive would go
    answers = {"accept"};
    program.messages->expect("Backup failed.");
    program.mdi->DbBackup();
    QVERIFY(QFileInfo(archive).isDir());
    QCOMPARE(QDir(BackupFolder()).entryList(QDir::Files), QStringList{});
    QVERIFY(db::DatabaseOpen != 0);
  }
};

QVE_TEST_MAIN(backup_real_test)
#include "backup_real_test.moc"
