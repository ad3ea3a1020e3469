// The Outlook import error log and the availability test: the entry's three lines as
// bytes, appending, an empty description, the log's place in the user's data folder
// (not the working folder), the availability test on this system (no Outlook: false, no
// log) and against an Outlook in memory, and a log that cannot be written.
#include <QDir>
#include <QFile>
#include <QtTest>

#include "importers/ImportOutlook.h"
#include "importers/Queries.h"
#include "platform/clock.h"
#include "shell/getSpecialFolders.h"
#include "support/fake_outlook.h"
#include "support/msgbox_script.h"
#include "support/test_main.h"

namespace {

std::string LogPath() { return ImportOutlook::ErrorLogPath(); }

std::string LogBytes() {
  QFile f(QString::fromStdString(LogPath()));
  if (!f.open(QIODevice::ReadOnly)) return "<none>";
  return f.readAll().toStdString();
}

void RemoveLog() {
  const QString path = QString::fromStdString(LogPath());
  QFile::remove(path);
  QDir(path).removeRecursively();
}

}  // namespace

class OutlookErrorLog_test : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    RemoveLog();
    qve::clock::SetFixed(QDateTime(QDate(2026, 12, 19), QTime(9, 5, 7)));
  }
  void cleanup() {
    qve::clock::UseRealClock();
    RemoveLog();
  }

  // The log lies in the program's folder under the user's documents, where the first
  // database file is made.
  void logInTheDataFolder() {
    const std::string documents = getSpecialFolders::GetSpecialFolder(getSpecialFolders::CSIDL_PERSONAL);
    QVERIFY(!documents.empty());
    QCOMPARE(LogPath(), documents + "/Quorvane/OutlookImportErrorLog.txt");
    ImportOutlook::LogImportError("m", 1, "d");
    QVERIFY(QFile::exists(QString::fromStdString(LogPath())));
    QVERIFY(!QFile::exists(QDir::current().filePath("OutlookImportErrorLog.txt")));
  }

  // Known answer: time of day, TAB, message; TAB, "Fehler ", number, ": ",
  // description; an empty line; each line ended by CR LF. A second entry is appended
  // after what is there; an error without description still ends its line in ": ".
  void entriesAppended() {
    {
      QDir().mkpath(QFileInfo(QString::fromStdString(LogPath())).absolutePath());
      QFile f(QString::fromStdString(LogPath()));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("earlier\r\n");
    }
    ImportOutlook::LogImportError("Function isOutlookInstalled() returned with error", 70, "Permission denied");
    qve::clock::SetFixed(QDateTime(QDate(2026, 12, 19), QTime(21, 0, 0)));
    ImportOutlook::LogImportError("Caf\xe9", -2147221005, "");
    QCOMPARE(LogBytes(), std::string("earlier\r\n"
                                     "9:05:07 AM\tFunction isOutlookInstalled() returned with error\r\n"
                                     "\tFehler 70: Permission denied\r\n"
                                     "\r\n"
                                     "9:00:00 PM\tCaf\xe9\r\n"
                                     "\tFehler -2147221005: \r\n"
                                     "\r\n"));
  }

  // On this system no Outlook can be created: false, silently, and no log.
  void noOutlookOnThisSystem() {
    QVERIFY(!Queries::isOutlookInstalled());
    QCOMPARE(LogBytes(), std::string("<none>"));
  }

  // With an Outlook the test answers true and releases the object; another failure than
  // a missing Outlook is logged.
  void againstOutlookInMemory() {
    FakeOutlook outlook;
    QVERIFY(Queries::isOutlookInstalled());
    QCOMPARE(outlook.created, 1);
    QCOMPARE(outlook.live(), 0);
    QCOMPARE(LogBytes(), std::string("<none>"));
    outlook.createError = 429;
    QVERIFY(!Queries::isOutlookInstalled());
    QCOMPARE(LogBytes(), std::string("<none>"));
    outlook.createError = 5;
    outlook.createDescription = "Invalid procedure call or argument";
    QVERIFY(!Queries::isOutlookInstalled());
    QCOMPARE(LogBytes(), std::string("9:05:07 AM\tFunction isOutlookInstalled() returned with error\r\n"
                                     "\tFehler 5: Invalid procedure call or argument\r\n\r\n"));
  }

  // A log that cannot be opened fails the set-up of either import: message 155.
  void unwritableLogIsAnImportError() {
    QVERIFY(QDir().mkpath(QString::fromStdString(LogPath())));  // a folder in its place
    FakeOutlook outlook;
    outlook.createError = 5;
    QVERIFY_THROWS_EXCEPTION(ImportOutlook::LogWriteError, Queries::isOutlookInstalled());
    MsgBoxScript script;
    script.expect("Import error").expect("Import error");
    bool reloaded = false;
    QVERIFY(!ImportOutlook::ImportOutlookAddressbook([&] { reloaded = true; }));
    QVERIFY(reloaded);
    QVERIFY(!ImportOutlook::ImportOutlookCalendar(CALENDAR::InitAppoFields()));
    QVE_VERIFY_SCRIPT(script);
  }
};

QVE_TEST_MAIN(OutlookErrorLog_test)
#include "OutlookErrorLog_test.moc"
