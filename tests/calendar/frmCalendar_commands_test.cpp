// The calendar window's commands on a real store file: deleting the current appointment
// (a series with all its occurrences) and the whole-day selection rule, deleting or
// archiving the appointments before a date (the texts, the rows that go and stay, the
// copies byte for byte, the archive that cannot be made, a failure between copy and
// delete), the import dispatch, and the text search that fills the search list.
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QCheckBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <memory>

#include "calendar/CALENDAR_Dates.h"
#include "calendar/CALENDAR_Period.h"
#include "calendar/CALENDAR_Redo.h"
#include "calendar/ImportHooks.h"
#include "calendar/frmCalendar.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/variant.h"
#include "shell/PlaceholderSections.h"
#include "shell/ShellWindows.h"
#include "shell/frmEnterDate.h"
#include "shell/frmMDI.h"
#include "store/GlobalShared.h"
#include "store/Startvariables.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "support/appointments.h"
#include "support/fake_store.h"
#include "support/msgbox_script.h"
#include "support/store_file.h"
#include "support/test_main.h"

using qve::Variant;

namespace {

using Rows = std::map<int32_t, std::vector<Variant>>;

// Every column of every row of tt, by fPK.
Rows AllRows(qve::dao::Database& db) {
  Rows rows;
  qve::dao::Recordset rs = db.OpenRecordset("tt", qve::dao::dbOpenSnapshot);
  for (; !rs.Eof(); rs.MoveNext()) {
    std::vector<Variant> values;
    for (int i = 0; i < rs.FieldCount(); ++i) values.push_back(rs.Fields(i).Value());
    rows[static_cast<int32_t>(rs.Fields("fPK").Value().toDouble())] = values;
  }
  rs.Close();
  return rows;
}

Rows FileRows(const std::string& path) {
  qve::dao::Database db = qve::dao::DBEngine().OpenDatabase(path);
  Rows rows = AllRows(db);
  db.Close();
  return rows;
}

Rows Only(const Rows& rows, const std::vector<int32_t>& keys) {
  Rows out;
  for (const int32_t k : keys) out[k] = rows.at(k);
  return out;
}

std::vector<int32_t> Keys(const Rows& rows) {
  std::vector<int32_t> keys;
  for (const auto& [k, v] : rows) keys.push_back(k);
  return keys;
}

std::vector<int32_t> Sorted(std::vector<int32_t> keys) {
  std::sort(keys.begin(), keys.end());
  return keys;
}

// A weekly series on Mondays, 10:00 to 11:00, from its first day.
int32_t PlantWeeklySeries(const QDate& first, const QDate& last, uint8_t endRule) {
  const std::string rule = CALENDAR::MakeRedoString(CALENDAR::redoWeekly, endRule, 1 << 2, 1, DayNumberOf(first),
                                                    DayNumberOf(last));
  return SaveNewAppointment(SeriesInput(StampOf(first, 10), StampOf(first, 11), rule, first, last, endRule));
}

int32_t PlantSingle(const QDate& day, int hour, const std::string& subject = "Meeting", bool isPrivate = false) {
  CALENDAR::AppointmentInput in = SingleInput(StampOf(day, hour), StampOf(day, hour + 1), subject);
  in.isPrivate = isPrivate;
  return SaveNewAppointment(in);
}

// Runs SQL on the file through a connection of its own, as another program would.
void RunOnFile(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  QCOMPARE(sqlite3_open_v2(QFile::encodeName(qve::FromBytes(path)).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
           SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  QVERIFY2(rc == SQLITE_OK, message.c_str());
}

const QDate kChosen(2005, 3, 15);
const QString kPrompt = "Archive appointments prior to:";
const std::string kTickedText =
    "All appointments until 3/14/2005 will be deleted from the main database (.QVE file). The deleted events will "
    "be archived in the archive file (.QVA file).";
const std::string kUntickedText = "All appointments until 3/14/2005 will be deleted from the main database (.QVE file).";
const std::string kDeleteBeforeText = "Confirm deletion of all events before and including 3/14/2005";

}  // namespace

class frmCalendar_commands_test : public QObject {
  Q_OBJECT

  std::unique_ptr<StoreFile> file;
  std::unique_ptr<FakeStore> store;
  std::unique_ptr<ShellWindows> shell;
  std::unique_ptr<frmMDI> mdi;
  std::unique_ptr<MsgBoxScript> messages;
  frmCalendar* w = nullptr;
  // What the drawing read last (element 0 unused) and how often it read.
  std::vector<int32_t> drawnPk;
  int reads = 0;

  // The seeded appointments: those that go when archiving before 2005-03-15 and those
  // that stay.
  std::vector<int32_t> going, staying;
  int32_t seriesRunningOn = 0;

  // What the date dialog showed.
  QString shownPrompt;
  QDate shownDate;
  bool tickedAtShow = false;
  int dialogShows = 0;

  void OpenStore(const char* name) {
    file = std::make_unique<StoreFile>(name);
    QVERIFY(file->created());
    file->openAsMain();
  }

  void OpenWindow() {
    store = std::make_unique<FakeStore>();
    shell = std::make_unique<ShellWindows>();
    SetShell(shell.get());
    mdi = std::make_unique<frmMDI>();
    store->testOpenResult = 0;
    store->recentPath = "/data/Work.qve";
    mdi->MDIForm_Load();
    mdi->resize(1200, 900);
    mdi->show();
    Startvariables::InitialCalView = CALENDAR::kViewWeek;
    mdi->optSection(Sections::kCalendar)->click();
    w = mdi->ActiveSection<frmCalendar>();
    QVERIFY(w != nullptr);
    QCoreApplication::processEvents();
  }

  void Seed() {
    going = {PlantSingle(QDate(2005, 1, 10), 9), PlantSingle(QDate(2005, 3, 14), 9),
             PlantSingle(QDate(2005, 3, 14), 22, "Late", true),
             // Ended on the last day cleared, and ended by a count long before.
             PlantWeeklySeries(QDate(2005, 1, 3), QDate(2005, 3, 14), CALENDAR::redoEndDate),
             PlantWeeklySeries(QDate(2004, 11, 1), QDate(2005, 1, 31), CALENDAR::redoAfterCount)};
    seriesRunningOn = PlantWeeklySeries(QDate(2005, 1, 3), QDate(2005, 6, 27), CALENDAR::redoEndDate);
    staying = {PlantSingle(QDate(2005, 3, 15), 8), PlantSingle(QDate(2005, 3, 15), 0),
               // Running on after the day: its first day before it does not make it go.
               seriesRunningOn,
               // Ending the day after, and without end date.
               PlantWeeklySeries(QDate(2005, 1, 3), QDate(2005, 3, 15), CALENDAR::redoEndDate),
               PlantWeeklySeries(QDate(2004, 1, 5), QDate(2004, 2, 2), CALENDAR::redoNoEnd)};
  }

  // The date dialog answers with the chosen date and box, OK or Cancel.
  void AnswerDialog(bool archive, bool ok = true, QDate chosen = kChosen) {
    qve::SetModalDriver([this, archive, ok, chosen](QWidget* form) {
      auto* d = qobject_cast<frmEnterDate*>(form);
      QVERIFY(d != nullptr);
      ++dialogShows;
      shownPrompt = d->lblDate->text();
      shownDate = d->ctlDate->date();
      tickedAtShow = d->chkArchive->isChecked();
      d->ctlDate->setDate(chosen);
      d->chkArchive->setChecked(archive);
      if (ok) d->cmdOk_Click(); else d->cmdCancel_Click();
    });
  }

  std::string ArchivePath() const { return db::CurrentDbPath.substr(0, db::CurrentDbPath.size() - 1) + "a"; }
  bool ArchiveExists() const { return QFile::exists(qve::PathToQString(ArchivePath())); }
  bool Drawn(int32_t pk) const { return std::count(drawnPk.begin(), drawnPk.end(), pk) > 0; }

 private slots:
  void initTestCase() {
    LoadRandomKeyPool();
    PlaceholderSections::RegisterAll();
    Sections::RegisterSectionFactory(Sections::kCalendar, [] { return new frmCalendar; });
    frmCalendar::PeriodReader = [this](double first, double last, std::vector<int32_t>& pk,
                                       std::vector<int32_t>& start) {
      CALENDAR::GetAppointmentsInPeriod(first, last, pk, start);
      drawnPk.assign(pk.begin() + 1, pk.end());
      ++reads;
    };
  }
  void cleanupTestCase() { frmCalendar::PeriodReader = CALENDAR::GetAppointmentsInPeriod; }

  void init() {
    qve::clock::SetFixed(QDateTime(QDate(2005, 3, 16), QTime(10, 0)));
    Sections::CalReload = false;
    Sections::ShowPrivate = true;
    Global::SkipEvents = false;
    CALENDAR::AppoSelStart = CALENDAR::AppoSelEnd = 0;
    CALENDAR::AppoSelAllDay = 0;
    db::CurrentUser.Number = 3;
    dialogShows = 0;
    OpenStore("Test.qve");
    messages = std::make_unique<MsgBoxScript>();
    OpenWindow();
    Seed();
  }

  void cleanup() {
    qve::SetModalDriver(nullptr);
    Calendar::SetPalmDatebookImport(nullptr);
    Calendar::SetOutlookCalendarImport(nullptr);
    mdi.reset();
    w = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetShell(nullptr);
    shell.reset();
    store.reset();
    file.reset();
    QVE_VERIFY_SCRIPT(*messages);
    messages.reset();
    qve::clock::UseRealClock();
  }

  // --- the series' last day ---

  void lastDayOfARule_data() {
    QTest::addColumn<QByteArray>("rule");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<int>("lastDay");
    const auto rule = [](uint8_t kind, uint8_t endRule) {
      const std::string r = CALENDAR::MakeRedoString(kind, endRule, 4, 1, 2850, 2915, {2857});
      return QByteArray(r.data(), static_cast<qsizetype>(r.size()));
    };
    QTest::newRow("end date") << rule(CALENDAR::redoWeekly, 2) << true << 2915;
    QTest::newRow("after a count") << rule(CALENDAR::redoDaily, 1) << true << 2915;
    QTest::newRow("no end date") << rule(CALENDAR::redoWeekly, 0) << false << 0;
    QTest::newRow("end rule 3 ends on day 0") << rule(CALENDAR::redoMonthlyDay, 3) << true << 0;
    QByteArray inverted = rule(CALENDAR::redoWeekly, 2);
    inverted[0] = static_cast<char>(255 - inverted[0]);
    QTest::newRow("head byte read as its complement") << inverted << true << 2915;
    QTest::newRow("even length") << rule(CALENDAR::redoWeekly, 2).left(8) << false << 0;
    QTest::newRow("too short") << QByteArray("\x11\x04\x01", 3) << false << 0;
    QTest::newRow("head byte 0") << QByteArray("\0\x04\x01\x22\x0b\x63\x0b", 7) << false << 0;
    QTest::newRow("filler of a single appointment") << QByteArray() << false << 0;
  }
  void lastDayOfARule() {
    QFETCH(QByteArray, rule);
    QFETCH(bool, ends);
    QFETCH(int, lastDay);
    int32_t day = -1;
    QCOMPARE(CALENDAR::RedoLastDay(rule.toStdString(), day), ends);
    if (ends) QCOMPARE(day, lastDay);
  }

  // --- deleting the current appointment ---

  void deletingAnAppointment_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("wholeDay");
    QTest::newRow("yes, after a right press on an all-day box") << true << true;
    QTest::newRow("yes, after a right press on a timed box") << true << false;
    QTest::newRow("no, all-day") << false << true;
    QTest::newRow("no, timed") << false << false;
  }
  void deletingAnAppointment() {
    QFETCH(bool, yes);
    QFETCH(bool, wholeDay);
    // An occurrence of the series running in the week shown.
    Sections::CalReload = true;
    w->DrawAppointments();
    QVERIFY(Drawn(seriesRunningOn));
    const int32_t midnight = StampOf(QDate(2005, 3, 14));
    CALENDAR::AppoPK = seriesRunningOn;
    CALENDAR::AppoSelStart = wholeDay ? midnight : midnight + 600;
    CALENDAR::AppoSelEnd = wholeDay ? midnight + 1440 : midnight + 660;
    const Rows before = AllRows(db::MainDatabase);
    messages->expect("Confirm deletion of the appointment", yes ? qve::vbYes : qve::vbNo);
    w->mnuCalendarRCAppoDelete();
    QVE_VERIFY_SCRIPT(*messages);
    QCOMPARE(messages->buttons().front(), qve::vbYesNo | qve::vbExclamation);
    Rows expected = before;
    if (yes) expected.erase(seriesRunningOn);
    QVERIFY(AllRows(db::MainDatabase) == expected);
    // The series is gone from every day drawn, and the drawing read the file again.
    QCOMPARE(Drawn(seriesRunningOn), !yes);
    QCOMPARE(CALENDAR::AppoSelStart, wholeDay ? 0 : midnight + 600);
    QCOMPARE(CALENDAR::AppoSelEnd, wholeDay ? 0 : midnight + 660);
  }

  // --- archiving and deleting before a date ---

  void archivingCopiesAndRemovesExactlyTheEndedAppointments() {
    const Rows before = AllRows(db::MainDatabase);
    QVERIFY(!ArchiveExists());
    w->calDate->setSelectedDate(QDate(2005, 3, 16));
    AnswerDialog(true);
    messages->expect(kTickedText, qve::vbOK);
    w->mnuArchive();
    QVE_VERIFY_SCRIPT(*messages);
    QCOMPARE(messages->shown().front(), kTickedText);
    QCOMPARE(messages->buttons().front(), int(qve::vbOKCancel));
    QCOMPARE(shownPrompt, kPrompt);
    QCOMPARE(shownDate, QDate(2005, 3, 16));
    QVERIFY(tickedAtShow);
    // The archive holds exactly the rows that went, every column as it was.
    QVERIFY(ArchiveExists());
    const Rows archived = FileRows(ArchivePath());
    QCOMPARE(Keys(archived), Sorted(going));
    QVERIFY(archived == Only(before, going));
    QVERIFY(AllRows(db::MainDatabase) == Only(before, staying));
    QVERIFY(Global::DialogResult.isDate());
    QCOMPARE(qve::SerialToDate(Global::DialogResult.dateSerial()), QDate(2005, 3, 14));
    // The calendar read the file again; the buttons and the pointer are back.
    QVERIFY(!Drawn(going[1]));
    QVERIFY(mdi->optSection(Sections::kAddress)->isEnabled());
    QVERIFY(!w->testAttribute(Qt::WA_SetCursor));
  }

  void archivingAgainAddsToTheArchive() {
    const Rows before = AllRows(db::MainDatabase);
    AnswerDialog(true);
    messages->expect(kTickedText, qve::vbOK);
    w->mnuArchive();
    const int32_t later = PlantSingle(QDate(2005, 2, 1), 9);
    const Rows laterRow = Only(AllRows(db::MainDatabase), {later});
    messages->expect(kTickedText, qve::vbOK);
    w->mnuArchive();
    QVE_VERIFY_SCRIPT(*messages);
    Rows expected = Only(before, going);
    expected.insert(laterRow.begin(), laterRow.end());
    QVERIFY(FileRows(ArchivePath()) == expected);
  }

  void deletingWithoutTheBoxKeepsNoCopy() {
    const Rows before = AllRows(db::MainDatabase);
    AnswerDialog(false);
    messages->expect(kUntickedText, qve::vbOK).expect(kDeleteBeforeText, qve::vbYes);
    w->mnuArchive();
    QVE_VERIFY_SCRIPT(*messages);
    QCOMPARE(messages->shown().at(0), kUntickedText);
    QCOMPARE(messages->shown().at(1), kDeleteBeforeText);
    QCOMPARE(messages->buttons().at(1), qve::vbYesNo | qve::vbExclamation);
    QVERIFY(AllRows(db::MainDatabase) == Only(before, staying));
    QVERIFY(!ArchiveExists());
  }

  void declinedArchivesChangeNothing_data() {
    QTest::addColumn<bool>("archive");
    QTest::addColumn<bool>("dialogOk");
    QTest::addColumn<int>("confirmation");
    QTest::addColumn<int>("question163");
    QTest::newRow("Cancel in the date dialog") << true << false << 0 << 0;
    QTest::newRow("Cancel of the confirmation") << true << true << int(qve::vbCancel) << 0;
    QTest::newRow("No to the deletion") << false << true << int(qve::vbOK) << int(qve::vbNo);
  }
  void declinedArchivesChangeNothing() {
    QFETCH(bool, archive);
    QFETCH(bool, dialogOk);
    QFETCH(int, confirmation);
    QFETCH(int, question163);
    const Rows before = AllRows(db::MainDatabase);
    AnswerDialog(archive, dialogOk);
    if (confirmation != 0) messages->expect("All appointments until", confirmation);
    if (question163 != 0) messages->expect(kDeleteBeforeText, question163);
    w->mnuArchive();
    QVE_VERIFY_SCRIPT(*messages);
    QCOMPARE(dialogShows, 1);
    QVERIFY(AllRows(db::MainDatabase) == before);
    QVERIFY(!ArchiveExists());
  }

  void anArchiveThatCannotBeMadeDeletesNothing_data() {
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::newRow("read-only folder") << true;
    QTest::newRow("a folder in its place") << false;
  }
  void anArchiveThatCannotBeMadeDeletesNothing() {
    QFETCH(bool, readOnlyFolder);
    const QString folder = QFileInfo(qve::PathToQString(db::CurrentDbPath)).absolutePath();
    const QFile::Permissions kept = QFile::permissions(folder);
    if (readOnlyFolder) {
      QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
      QFile probe(folder + "/probe");
      if (probe.open(QIODevice::WriteOnly)) {
        probe.close();
        probe.remove();
        QFile::setPermissions(folder, kept);
        QSKIP("this user writes into read-only folders");
      }
    } else {
      QVERIFY(QDir().mkpath(qve::PathToQString(ArchivePath())));
    }
    const Rows before = AllRows(db::MainDatabase);
    AnswerDialog(true);
    messages->expect(kTickedText, qve::vbOK).expect("Unknown error while creating new Archive file.", qve::vbOK);
    w->mnuArchive();
    QFile::setPermissions(folder, kept);
    QVE_VERIFY_SCRIPT(*messages);
    QVERIFY(AllRows(db::MainDatabase) == before);
    QCOMPARE(ArchiveExists(), !readOnlyFolder);
  }

  void theOpenFileIsNeverItsOwnArchive() {
    // A file whose name ends in "a" is named as its own archive.
    cleanup();
    OpenStore("Test.qva");
    messages = std::make_unique<MsgBoxScript>();
    OpenWindow();
    Seed();
    QCOMPARE(ArchivePath(), db::CurrentDbPath);
    const Rows before = AllRows(db::MainDatabase);
    AnswerDialog(true);
    messages->expect(kTickedText, qve::vbOK).expect("Unknown error while creating new Archive file.", qve::vbOK);
    w->mnuArchive();
    QVE_VERIFY_SCRIPT(*messages);
    QVERIFY(AllRows(db::MainDatabase) == before);
  }

  // A failure after the copy and before the delete is done leaves both files as they
  // were: the engine refusing the delete, or a delete that removes fewer rows than were
  // copied.
  void aFailureBetweenCopyAndDeleteChangesNeitherFile_data() {
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("reported");
    QTest::newRow("the delete fails") << "SELECT RAISE(ABORT, 'qve:3043:disk went away');" << "disk went away";
    QTest::newRow("a row is not deleted") << "SELECT RAISE(IGNORE) WHERE OLD.fPK = %1;" << "nothing was changed";
  }
  void aFailureBetweenCopyAndDeleteChangesNeitherFile() {
    QFETCH(QString, trigger);
    QFETCH(QString, reported);
    // An archive that already holds a row.
    const int32_t earlier = PlantSingle(QDate(2004, 6, 1), 9);
    const Rows earlierRow = Only(AllRows(db::MainDatabase), {earlier});
    AnswerDialog(true, true, QDate(2004, 6, 2));
    messages->expect("All appointments until 6/1/2004 ", qve::vbOK);
    w->mnuArchive();
    QVERIFY(FileRows(ArchivePath()) == earlierRow);
    AnswerDialog(true);
    const Rows mainBefore = AllRows(db::MainDatabase);
    RunOnFile(db::CurrentDbPath, "CREATE TRIGGER fail_delete BEFORE DELETE ON tt BEGIN " +
                                     trigger.arg(going.front()).toStdString() + " END;");
    messages->expect(kTickedText, qve::vbOK).expect("Error!", qve::vbOK);
    w->mnuArchive();
    RunOnFile(db::CurrentDbPath, "DROP TRIGGER fail_delete;");
    QVE_VERIFY_SCRIPT(*messages);
    QVERIFY(QString::fromStdString(messages->shown().back()).contains(reported));
    QVERIFY(AllRows(db::MainDatabase) == mainBefore);
    QVERIFY(FileRows(ArchivePath()) == earlierRow);
    QCOMPARE(qve::dao::DBEngine().Workspaces(0).Depth(), 0);
    QVERIFY(mdi->optSection(Sections::kAddress)->isEnabled());
    QVERIFY(!w->testAttribute(Qt::WA_SetCursor));
  }

  // --- imports ---

  void importDispatch_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("palm");
    QTest::addColumn<int>("outlook");
    QTest::newRow("Palm") << "Palm" << 1 << 0;
    QTest::newRow("Outlook") << "Outlook" << 0 << 1;
    QTest::newRow("palm, another case") << "palm" << 0 << 0;
    QTest::newRow("OUTLOOK") << "OUTLOOK" << 0 << 0;
    QTest::newRow("empty") << "" << 0 << 0;
  }
  void importDispatch() {
    QFETCH(QString, source);
    QFETCH(int, palm);
    QFETCH(int, outlook);
    int palmCalls = 0, outlookCalls = 0;
    bool busyInside = false;
    int32_t imported = 0;
    const auto importer = [&](int& calls) {
      return [&, counter = &calls] {
        ++*counter;
        busyInside = !mdi->isEnabled() && !w->isEnabled();
        imported = PlantSingle(QDate(2005, 3, 16), 14, "Imported");
        Sections::CalReload = false;  // a save sets it; the calendar sets it again
      };
    };
    Calendar::SetPalmDatebookImport(importer(palmCalls));
    Calendar::SetOutlookCalendarImport(importer(outlookCalls));
    const int readsBefore = reads;
    std::string s = source.toStdString();
    w->Import(s);
    QCOMPARE(palmCalls, palm);
    QCOMPARE(outlookCalls, outlook);
    QCOMPARE(busyInside, palm + outlook > 0);
    // Every source ends in a full reading of the period, with the import's rows.
    QCOMPARE(reads, readsBefore + 1);
    if (imported != 0) QVERIFY(Drawn(imported));
    QVERIFY(!Sections::CalReload);
    QVERIFY(mdi->isEnabled());
    QVERIFY(w->isEnabled());
  }

  void importWithoutImporterOnlyRedraws() {
    const Rows before = AllRows(db::MainDatabase);
    const int readsBefore = reads;
    std::string s = "Palm";
    w->Import(s);
    QCOMPARE(reads, readsBefore + 1);
    QVERIFY(AllRows(db::MainDatabase) == before);
    QVERIFY(mdi->isEnabled());
  }

  // --- the search ---

  void searching_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("showPrivate");
    QTest::addColumn<QStringList>("hits");
    QTest::newRow("any case") << "DENTIST" << false << true << QStringList{"public", "private"};
    QTest::newRow("case-sensitive, as written") << "Dentist" << true << true << QStringList{"public"};
    QTest::newRow("case-sensitive, other case") << "DENTIST" << true << true << QStringList{};
    QTest::newRow("private hidden") << "dentist" << false << false << QStringList{"public"};
    QTest::newRow("a letter outside ASCII") << "ÄRZTE" << false << true << QStringList{"umlaut"};
    QTest::newRow("not there") << "plumber" << false << true << QStringList{};
  }
  void searching() {
    QFETCH(QString, text);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, showPrivate);
    QFETCH(QStringList, hits);
    std::map<QString, int32_t> pk;
    pk["public"] = PlantSingle(QDate(2005, 3, 14), 9, "Dentist check-up");
    pk["private"] = PlantSingle(QDate(2005, 3, 17), 15, "dentist again", true);
    pk["umlaut"] = PlantSingle(QDate(2005, 3, 18), 8, qve::ToBytes("Ärzte"));
    Sections::ShowPrivate = showPrivate;
    QTreeWidget list;
    list.setColumnCount(3);
    std::string search = qve::ToBytes(text);
    w->FindString(search, caseSensitive, &list);
    // Without case the text is lowered in place.
    QCOMPARE(qve::FromBytes(search), caseSensitive ? text : text.toLower());
    QStringList found;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
      const QTreeWidgetItem* row = list.topLevelItem(i);
      for (const auto& [name, key] : pk) {
        if (row->data(0, Qt::UserRole).toString() == QString::number(key)) found << name;
      }
      QCOMPARE(row->text(0), QString("Calendar"));
      QCOMPARE(row->text(1), QString("3"));  // the record's user number
    }
    std::sort(found.begin(), found.end());
    std::sort(hits.begin(), hits.end());
    QCOMPARE(found, hits);
    QCOMPARE(Global::SearchAborted, int16_t{0});
  }

  void aHitShowsItsStart() {
    const int32_t pk = PlantSingle(QDate(2005, 3, 14), 9, "Dentist");
    QTreeWidget list;
    list.setColumnCount(3);
    std::string search = "Dentist";
    w->FindString(search, true, &list);
    QCOMPARE(list.topLevelItemCount(), 1);
    QTreeWidgetItem* row = list.topLevelItem(0);
    QCOMPARE(row->data(0, Qt::UserRole).typeId(), int(QMetaType::QString));
    QCOMPARE(row->data(0, Qt::UserRole).toString(), QString::number(pk));
    QCOMPARE(row->text(2), QString("3/14/2005 9:00:00 AM"));
  }

  void aStopRequestEndsTheSearchAfterTheCurrentRow() {
    PlantSingle(QDate(2005, 3, 14), 9, "Dentist");
    PlantSingle(QDate(2005, 3, 15), 9, "Dentist");
    QTreeWidget list;
    list.setColumnCount(3);
    // The search window's Stop button, pressed while the first hit is added.
    QObject::connect(list.model(), &QAbstractItemModel::rowsInserted, &list, [] { Global::SearchAborted = -1; });
    std::string search = "Dentist";
    w->FindString(search, true, &list);
    QCOMPARE(list.topLevelItemCount(), 1);
    QCOMPARE(Global::SearchAborted, int16_t{0});
  }
};

QVE_TEST_MAIN(frmCalendar_commands_test)
#include "frmCalendar_commands_test.moc"
