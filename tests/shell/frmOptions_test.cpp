// The preferences dialog on real store files: what it loads into its controls, what OK
// writes (read back from the file in a new session) and that Cancel writes nothing; the
// time steppers; the passphrase before the budget filters, the idle exit, the PIN frame
// and showing private records; OK refusing an empty PIN for protected sections and not
// showing hidden private records without the passphrase; the passphrase change from the
// dialog; and every caption whole on each tab.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QAction>
#include <sqlite3.h>
#include <array>
#include <memory>

#include "platform/cp1252.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "shell/Sections.h"
#include "shell/frmMDI.h"
#include "shell/frmOptions.h"
#include "store/CRY.h"
#include "store/GlobalShared.h"
#include "store/Session.h"
#include "store/Startvariables.h"
#include "store/UserSettings.h"
#include "store/db.h"
#include "support/msgbox_script.h"
#include "support/session_fixture.h"
#include "support/test_main.h"

namespace SV = Startvariables;

namespace {

const std::string kPassphrase = "Corr3ct!pass";
const std::string kWrong = "Wr0ng!guess";

// Every value the dialog edits, as the file holds it after OK.
struct Prefs {
  int startOption, startSection, catShow, diaryView, showCompleted;
  std::array<int, 3> budgetFlags;
  std::array<QString, 4> labels;
  int slotMinutes, calView;
  QString start, end, from;
  int idle;
  bool showPrivateAtStart;
  QString pin;
  int pinSections;
  bool everyAccess;
};

QString Hhmm(double dayFraction) { return frmOptions::TimeText(dayFraction); }

Prefs Current() {
  Prefs p;
  p.startOption = SV::StartOption;
  p.startSection = SV::StartSection;
  p.catShow = SV::InitialCategoryListing;
  p.diaryView = SV::InitialDiaryView;
  p.showCompleted = SV::ShowCompletedTasks;
  for (int i = 0; i < 3; ++i) p.budgetFlags[i] = SV::BudgetViewFlags[i];
  for (int i = 0; i < 4; ++i) p.labels[i] = qve::FromBytes(SV::UserFieldLabels[i]);
  p.slotMinutes = SV::SlotMinutes;
  p.calView = SV::InitialCalView;
  p.start = Hhmm(SV::WorkdayStartTime);
  p.end = Hhmm(SV::WorkdayEndTime);
  p.from = Hhmm(SV::DisplayFromTime);
  p.idle = SV::IdleMinutes;
  p.showPrivateAtStart = SV::ShowPrivateAtStart;
  p.pin = qve::FromBytes(db::PinCode);
  p.pinSections = db::PinSections;
  p.everyAccess = db::PinEveryAccess;
  return p;
}

void Compare(const Prefs& got, const Prefs& want) {
  QCOMPARE(got.startOption, want.startOption);
  QCOMPARE(got.startSection, want.startSection);
  QCOMPARE(got.catShow, want.catShow);
  QCOMPARE(got.diaryView, want.diaryView);
  QCOMPARE(got.showCompleted, want.showCompleted);
  QCOMPARE(got.budgetFlags, want.budgetFlags);
  QCOMPARE(got.labels, want.labels);
  QCOMPARE(got.slotMinutes, want.slotMinutes);
  QCOMPARE(got.calView, want.calView);
  QCOMPARE(got.start, want.start);
  QCOMPARE(got.end, want.end);
  QCOMPARE(got.from, want.from);
  QCOMPARE(got.idle, want.idle);
  QCOMPARE(got.showPrivateAtStart, want.showPrivateAtStart);
  QCOMPARE(got.pin, want.pin);
  QCOMPARE(got.pinSections, want.pinSections);
  QCOMPARE(got.everyAccess, want.everyAccess);
}

// Values that no load leaves behind, so that a variable the file does not set shows.
void Scramble() {
  SV::StartOption = 77;
  SV::StartSection = 77;
  SV::InitialCategoryListing = 77;
  SV::InitialDiaryView = 77;
  SV::ShowCompletedTasks = 77;
  SV::BudgetViewFlags = {77, 77, 77};
  SV::UserFieldLabels = {"?", "?", "?", "?"};
  SV::SlotMinutes = 77;
  SV::InitialCalView = 77;
  SV::WorkdayStartTime = SV::WorkdayEndTime = SV::DisplayFromTime = 0.77;
  SV::IdleMinutes = 77;
  SV::ShowPrivateAtStart = false;
  db::PinCode = "?";
  db::PinSections = 77;
  db::PinEveryAccess = false;
}

// The open file closed without the closing's own writes, then opened in a new session.
void Reopen(SessionFixture& f) {
  db::MainDatabase.Close();
  db::DatabaseOpen = 0;
  db::PassphraseTry = 0;
  Scramble();
  f.clearShellRecord();
  f.shell.type(kPassphrase);
  QCOMPARE(db::OpenExistingDatabase(), 0);
  SV::LoadUserFieldLabels(11);
}

std::string Stored(const std::string& path, const char* criteria, const char* column) {
  return ColumnValue(path, criteria, column).toText();
}

// What the dialog's writes reach: the preferences row, the labels row, the PIN settings.
struct FileState {
  std::string prefs, labels, settings;
  bool operator==(const FileState&) const = default;
};
FileState ReadFileState(const std::string& path) {
  return {Stored(path, "fSec=5 And fSub=1", "fEtx"), Stored(path, "fSec=9 And fSub=11", "fEtx"),
          Stored(path, "fSec=2", "fT2")};
}

// Runs SQL on the file through a connection of the test's own.
void Sql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  QCOMPARE(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  QVERIFY2(rc == SQLITE_OK, message.c_str());
}

}  // namespace

class FrmOptionsTest : public QObject {
  Q_OBJECT

  TemplateFile template_;

  // A fresh open copy of the template with the dialog's variables at their defaults.
  std::string OpenCopy(SessionFixture& f, const char* name) {
    const std::string p = template_.openCopy(f, name);
    if (p.empty()) return p;
    Sections::ShowPrivate = SV::ShowPrivateAtStart;
    return p;
  }

  // The dialog's controls set to the values, unlocking what needs the passphrase.
  static void SetControls(SessionFixture& f, frmOptions& d, const Prefs& p) {
    d.StartScreen[p.startOption]->click();
    d.cboStartApp->setCurrentIndex(d.cboStartApp->findData(p.startSection));
    d.CatShow[p.catShow]->click();
    d.DiaryShow[p.diaryView]->click();
    d.TodoShowCompleted->setChecked(p.showCompleted == 1);
    f.shell.type(kPassphrase);
    d.SSTab1->setCurrentIndex(frmOptions::kTabBudget);
    for (int i = 0; i < 12; ++i) d.BudgetShow[i]->setChecked((p.budgetFlags[i / 4] >> (i % 4)) & 1);
    for (int i = 0; i < 4; ++i) d.txtUserDefined[i]->setText(p.labels[i]);
    const int durations[] = {15, 20, 30, 60};
    for (int i = 0; i < 4; ++i)
      if (durations[i] == p.slotMinutes) d.Duration[i]->click();
    d.CalView[p.calView]->click();
    d.WorkdayStart->setText(p.start);
    d.WorkdayEnd->setText(p.end);
    d.DisplayFrom->setText(p.from);
    f.shell.type(kPassphrase);
    d.cmdChangeIdle_Click();
    for (int i = 0; i < 16; ++i) d.UpDownIdle_Change(false);
    for (int i = 0; i < p.idle; ++i) d.UpDownIdle_Change(true);
    if (p.showPrivateAtStart != d.chkShowPrivate->isChecked()) {
      if (p.showPrivateAtStart) f.shell.type(kPassphrase);
      d.chkShowPrivate->click();
    }
    f.shell.type(kPassphrase);
    d.cmdPIN_Click();
    d.PIN->setText(p.pin);
    for (int i = 0; i < 9; ++i) {
      if (d.PinApp[i]->isChecked() != bool((p.pinSections >> i) & 1)) d.PinApp[i]->click();
    }
    d.PINeveryaccess[p.everyAccess ? 1 : 0]->click();
  }

 private slots:
  void initTestCase() {
    SessionFixture f;
    QCOMPARE(template_.make(f, kPassphrase), 0);
  }

  void loadShowsTheVariables() {
    SessionFixture f;
    QVERIFY(!OpenCopy(f, "Load.qve").empty());
    SV::StartOption = 1;
    SV::StartSection = 14;
    SV::InitialCategoryListing = 1;
    SV::InitialDiaryView = 0;
    SV::ShowCompletedTasks = 1;
    SV::BudgetViewFlags = {5, 10, 15};
    SV::UserFieldLabels = {"Alpha", "Beta", "", "D\xE9lta"};
    SV::SaveUserFieldLabels(11);
    SV::UserFieldLabels = {"?", "?", "?", "?"};
    SV::SlotMinutes = 20;
    SV::InitialCalView = 3;
    SV::WorkdayStartTime = 375 / 1440.0;
    SV::WorkdayEndTime = static_cast<float>(1125 / 1440.0);  // as the file stores it
    SV::DisplayFromTime = 330 / 1440.0;
    SV::IdleMinutes = 12;
    SV::ShowPrivateAtStart = false;
    db::PinCode = "x9";
    db::PinSections = 0x1A5;
    db::PinEveryAccess = true;

    frmOptions d;
    d.Form_Load();
    QVERIFY(d.StartScreen[1]->isChecked() && !d.StartScreen[0]->isChecked());
    QCOMPARE(d.cboStartApp->currentText(), QString("Memo Pad"));
    QVERIFY(d.cboStartApp->isEnabled());
    QVERIFY(d.CatShow[1]->isChecked() && d.DiaryShow[0]->isChecked());
    QVERIFY(d.TodoShowCompleted->isChecked());
    QString budget;
    for (QCheckBox* box : d.BudgetShow) budget += box->isChecked() ? '1' : '0';
    QCOMPARE(budget, QString("1010" "0101" "1111"));
    QCOMPARE(d.txtUserDefined[0]->text(), QString("Alpha"));
    QCOMPARE(d.txtUserDefined[2]->text(), QString());
    QCOMPARE(d.txtUserDefined[3]->text(), QString::fromUtf8("Délta"));
    QVERIFY(d.Duration[1]->isChecked() && d.CalView[3]->isChecked());
    QCOMPARE(d.WorkdayStart->text(), QString("06:15"));
    QCOMPARE(d.WorkdayEnd->text(), QString("18:45"));
    QCOMPARE(d.DisplayFrom->text(), QString("05:30"));
    QCOMPARE(d.Idle->text(), QString("12"));
    QVERIFY(!d.chkShowPrivate->isChecked());
    QCOMPARE(d.PIN->text(), QString("x9"));
    QString pins;
    for (QCheckBox* box : d.PinApp) pins += box->isChecked() ? '1' : '0';
    QCOMPARE(pins, QString("101001011"));
    QVERIFY(d.PINeveryaccess[1]->isChecked());
    // Everything behind the passphrase starts locked, and nothing asked for it.
    QVERIFY(d.PinFrame->isHidden() && d.UpDownIdle->isHidden() && d.BudgetFrame[0]->isHidden());
    QVERIFY(!d.PinApp[6]->isEnabled());
    QVERIFY(f.shell.passphraseDialogs.empty());
    QCOMPARE(d.SSTab1->currentIndex(), int(frmOptions::kTabStartup));

    d.StartScreen[0]->click();
    QVERIFY(!d.cboStartApp->isEnabled());
  }

  void okWritesTheControls_data() {
    QTest::addColumn<int>("loadedPinSections");
    QTest::addColumn<int>("wantedPinSections");
    QTest::addColumn<int>("storedPinSections");
    QTest::addColumn<int>("row");
    QTest::newRow("goto section") << 0 << 0x1FF << 0x1BF << 0;
    // Budget 1's box cannot be ticked or unticked: its bit is stored as loaded.
    QTest::newRow("start screen") << 0x40 << 0 << 0x40 << 1;
  }
  void okWritesTheControls() {
    QFETCH(int, loadedPinSections);
    QFETCH(int, wantedPinSections);
    QFETCH(int, storedPinSections);
    QFETCH(int, row);
    const Prefs rows[] = {
        {1, 16, 1, 0, 1, {1, 2, 12}, {"Home", "Work", QString::fromUtf8("Caf\u00e9"), "Ready"}, 60, 0,
         "07:15", "19:00", "06:45", 15, false, "Secret#1", wantedPinSections, true},
        {0, 11, 0, 1, 0, {15, 0, 7}, {"", "", "", ""}, 15, 1, "00:00", "23:45", "23:45", 0, true, "7",
         wantedPinSections, false},
    };
    Prefs want = rows[row];
    SessionFixture f;
    const std::string p = OpenCopy(f, "Ok.qve");
    QVERIFY(!p.empty());
    if (loadedPinSections) db::SaveUserSettings(1, db::PinCode, loadedPinSections, false);
    db::PinSections = loadedPinSections;
    {
      frmOptions d;
      d.Form_Load();
      SetControls(f, d, want);
      MsgBoxScript script;
      d.cmdOK_Click();
      QVE_VERIFY_SCRIPT(script);
      QCOMPARE(d.result(), int(QDialog::Accepted));
      QVERIFY(f.shell.passphraseAnswers.empty());
    }
    want.pinSections = storedPinSections;
    Compare(Current(), want);
    Reopen(f);
    Compare(Current(), want);
  }

  // The PIN settings are OK's last write: when the engine fails there, the labels and the
  // preferences written before it are undone too, the variables are put back and the
  // dialog stays open with its controls as they were.
  void okFailingHalfWayWritesNothing() {
    SessionFixture f;
    const std::string p = OpenCopy(f, "OkFails.qve");
    QVERIFY(!p.empty());
    frmOptions d;
    d.Form_Load();
    const FileState before = ReadFileState(p);
    const Prefs memory = Current();
    const bool shown = Sections::ShowPrivate;
    Prefs changed{1, 15, 1, 0, 1, {0, 0, 0}, {"a", "b", "c", "d"}, 60, 3, "10:00", "11:00", "12:00",
                  9, false, "1", 1, true};
    SetControls(f, d, changed);
    Sql(p, "CREATE TRIGGER fail_settings BEFORE UPDATE ON tt WHEN OLD.fSec=2 "
           "BEGIN SELECT RAISE(ABORT, 'qve:3043:Disk or network error.'); END;");
    MsgBoxScript script;
    script.expect("Disk or network error.");
    d.cmdOK_Click();
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(ReadFileState(p) == before);
    Compare(Current(), memory);
    QCOMPARE(Sections::ShowPrivate, shown);
    QCOMPARE(d.txtUserDefined[0]->text(), QString("a"));

    // Once the engine works again, OK writes everything.
    Sql(p, "DROP TRIGGER fail_settings;");
    d.cmdOK_Click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    Reopen(f);
    Compare(Current(), changed);
  }

  void startSectionZeroIsStoredAsCalendar() {
    SessionFixture f;
    QVERIFY(!OpenCopy(f, "Zero.qve").empty());
    SV::StartSection = 0;
    SV::StartOption = 0;
    frmOptions d;
    d.Form_Load();
    QCOMPARE(d.cboStartApp->currentText(), QString("Calendar"));
    QVERIFY(!d.cboStartApp->isEnabled());
    d.cmdOK_Click();
    QCOMPARE(int(SV::StartSection), 12);
    QCOMPARE(int(SV::StartOption), 0);
  }

  void cancelWritesNothing_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Esc key") << true;
  }
  void cancelWritesNothing() {
    QFETCH(bool, escape);
    SessionFixture f;
    const std::string p = OpenCopy(f, "Cancel.qve");
    QVERIFY(!p.empty());
    QVERIFY(ColumnValue(p, "fSec=9 And fSub=11", "AE").isEmpty());  // no labels row yet
    frmOptions d;
    d.Form_Load();
    // The load made the labels row with the default labels; it stays.
    QCOMPARE(int(ColumnValue(p, "fSec=9 And fSub=11", "AE").toDouble()), 1);
    const FileState before = ReadFileState(p);
    const Prefs memory = Current();
    Prefs changed{1, 15, 1, 0, 1, {0, 0, 0}, {"a", "b", "c", "d"}, 60, 3, "10:00", "11:00", "12:00",
                  9, false, "1", 1, true};
    SetControls(f, d, changed);
    if (escape) {
      d.show();
      QTest::keyClick(&d, Qt::Key_Escape);
    } else {
      d.cmdCancel->click();
    }
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(ReadFileState(p) == before);
    Compare(Current(), memory);
    QCOMPARE(SV::UserFieldLabels[0], std::string("User1"));
  }

  void timeSteps_data() {
    QTest::addColumn<int>("stepper");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("wantStart");
    QTest::addColumn<QString>("wantEnd");
    QTest::addColumn<QString>("wantFrom");
    QTest::newRow("hour up from 23:00 stops at 23:45")
        << 1 << true << "08:00" << "23:00" << "07:30" << "08:00" << "23:45" << "07:30";
    QTest::newRow("hour up from 22:45") << 1 << true << "08:00" << "22:45" << "07:30" << "08:00" << "23:45" << "07:30";
    QTest::newRow("hour up from 22:44") << 1 << true << "08:00" << "22:44" << "07:30" << "08:00" << "23:44" << "07:30";
    QTest::newRow("quarter down from 00:10 stops at 00:00")
        << 5 << false << "08:00" << "17:00" << "00:10" << "08:00" << "17:00" << "00:00";
    QTest::newRow("hour down from 00:59") << 2 << false << "08:00" << "17:00" << "00:59" << "08:00" << "17:00" << "00:00";
    QTest::newRow("hour down from 01:00") << 2 << false << "08:00" << "17:00" << "01:00" << "08:00" << "17:00" << "00:00";
    QTest::newRow("quarter up from 23:30") << 3 << true << "23:30" << "23:45" << "07:30" << "23:45" << "23:45" << "07:30";
    QTest::newRow("quarter up from 23:31") << 3 << true << "23:31" << "23:45" << "07:30" << "23:45" << "23:45" << "07:30";
    QTest::newRow("start stepped past the end drags it")
        << 0 << true << "16:30" << "17:00" << "07:30" << "17:30" << "17:30" << "07:30";
    QTest::newRow("end stepped below the start snaps back")
        << 4 << false << "09:00" << "09:10" << "07:30" << "09:00" << "09:00" << "07:30";
    QTest::newRow("display from is not tied to the workday")
        << 2 << true << "08:00" << "09:00" << "20:00" << "08:00" << "09:00" << "21:00";
  }
  void timeSteps() {
    QFETCH(int, stepper);
    QFETCH(bool, up);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, from);
    QFETCH(QString, wantStart);
    QFETCH(QString, wantEnd);
    QFETCH(QString, wantFrom);
    frmOptions d;
    d.WorkdayStart->setText(start);
    d.WorkdayEnd->setText(end);
    d.DisplayFrom->setText(from);
    (up ? d.udHN[stepper]->up : d.udHN[stepper]->down)->click();
    QCOMPARE(d.WorkdayStart->text(), wantStart);
    QCOMPARE(d.WorkdayEnd->text(), wantEnd);
    QCOMPARE(d.DisplayFrom->text(), wantFrom);
  }

  void timeTexts_data() {
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QString>("text");
    QTest::newRow("08:00 as the file's single") << double(static_cast<float>(1.0 / 3)) << "08:00";
    QTest::newRow("17:00 as the file's single") << double(static_cast<float>(17.0 / 24)) << "17:00";
    QTest::newRow("07:30") << 0.3125 << "07:30";
    QTest::newRow("just below a minute") << 479.9995 / 1440 << "08:00";
    QTest::newRow("midnight") << 0.0 << "00:00";
  }
  void timeTexts() {
    QFETCH(double, fraction);
    QFETCH(QString, text);
    QCOMPARE(frmOptions::TimeText(fraction), text);
  }

  void budgetTabAsksThePassphrase_data() {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("wrong passphrase") << false;
    QTest::newRow("cancelled") << true;
  }
  void budgetTabAsksThePassphrase() {
    QFETCH(bool, cancel);
    SessionFixture f;
    QVERIFY(!OpenCopy(f, "Budget.qve").empty());
    frmOptions d;
    d.Form_Load();
    d.SSTab1->setCurrentIndex(frmOptions::kTabCalendar);
    QVERIFY(f.shell.passphraseDialogs.empty());
    MsgBoxScript script;
    if (cancel) {
      f.shell.cancel();
    } else {
      f.shell.type(kWrong);
      script.expect("Password not correct!");
    }
    d.SSTab1->setCurrentIndex(frmOptions::kTabBudget);
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(d.SSTab1->currentIndex(), int(frmOptions::kTabCalendar));  // the tab left
    QVERIFY(d.BudgetFrame[0]->isHidden());
    QVERIFY(!Global::SkipEvents);
    QCOMPARE(int(f.shell.passphraseDialogs.size()), 1);

    f.shell.type(kPassphrase);
    d.SSTab1->setCurrentIndex(frmOptions::kTabBudget);
    QCOMPARE(d.SSTab1->currentIndex(), int(frmOptions::kTabBudget));
    for (QGroupBox* frame : d.BudgetFrame) QVERIFY(!frame->isHidden());
    // Unlocked for the rest of the dialog's life: no more questions.
    d.SSTab1->setCurrentIndex(frmOptions::kTabAddress);
    d.SSTab1->setCurrentIndex(frmOptions::kTabBudget);
    QCOMPARE(int(f.shell.passphraseDialogs.size()), 2);
  }

  void unlockingControls_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("right");
    for (const char* c : {"Change", "Set PIN", "Show Private"}) {
      QTest::addRow("%s, right passphrase", c) << QString(c) << true;
      QTest::addRow("%s, wrong passphrase", c) << QString(c) << false;
    }
  }
  void unlockingControls() {
    QFETCH(QString, control);
    QFETCH(bool, right);
    SessionFixture f;
    QVERIFY(!OpenCopy(f, "Unlock.qve").empty());
    SV::ShowPrivateAtStart = false;
    frmOptions d;
    d.Form_Load();
    MsgBoxScript script;
    f.shell.type(right ? kPassphrase : kWrong);
    if (!right) script.expect("Password not correct!");
    if (control == "Change") {
      d.cmdChangeIdle->click();
      QCOMPARE(d.UpDownIdle->isHidden(), !right);
      QCOMPARE(d.cmdChangeIdle->isHidden(), right);
      if (right) {
        for (int i = 0; i < 20; ++i) d.UpDownIdle->up->click();
        QCOMPARE(d.Idle->text(), QString("15"));
        for (int i = 0; i < 20; ++i) d.UpDownIdle->down->click();
        QCOMPARE(d.Idle->text(), QString("0"));
      }
    } else if (control == "Set PIN") {
      d.cmdPIN->click();
      QCOMPARE(d.PinFrame->isHidden(), !right);
      d.cmdPINhide->click();  // the frame's OK only hides it
      QVERIFY(d.PinFrame->isHidden());
    } else {
      d.chkShowPrivate->click();
      QCOMPARE(d.chkShowPrivate->isChecked(), right);
      if (right) {
        d.chkShowPrivate->click();  // unticking asks nothing
        QVERIFY(!d.chkShowPrivate->isChecked());
      }
    }
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(int(f.shell.passphraseDialogs.size()), 1);
  }

  // OK shows hidden private records only when the passphrase was entered in the dialog.
  void okAndHiddenPrivateRecords_data() {
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<bool>("tickedAtLoad");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("shownAfter");
    QTest::addColumn<bool>("atStartAfter");
    QTest::newRow("hidden, box ticked, nothing asked") << false << true << "" << false << true;
    QTest::newRow("hidden, box ticked, passphrase at Set PIN") << false << true << "pin" << true << true;
    QTest::newRow("hidden, box ticked here") << false << false << "tick" << true << true;
    QTest::newRow("shown, box ticked") << true << true << "" << true << true;
    QTest::newRow("shown, box unticked here") << true << true << "untick" << false << false;
  }
  void okAndHiddenPrivateRecords() {
    QFETCH(bool, shownBefore);
    QFETCH(bool, tickedAtLoad);
    QFETCH(QString, action);
    QFETCH(bool, shownAfter);
    QFETCH(bool, atStartAfter);
    SessionFixture f;
    QVERIFY(!OpenCopy(f, "Private.qve").empty());
    Sections::ShowPrivate = shownBefore;
    SV::ShowPrivateAtStart = tickedAtLoad;
    frmOptions d;
    d.Form_Load();
    if (action == "pin") {
      f.shell.type(kPassphrase);
      d.cmdPIN->click();
    } else if (action == "tick") {
      f.shell.type(kPassphrase);
      d.chkShowPrivate->click();
    } else if (action == "untick") {
      d.chkShowPrivate->click();
    }
    MsgBoxScript script;
    d.cmdOK_Click();
    QVE_VERIFY_SCRIPT(script);
    QCOMPARE(Sections::ShowPrivate, shownAfter);
    QCOMPARE(SV::ShowPrivateAtStart, atStartAfter);
  }

  void emptyPinForProtectedSections_data() {
    QTest::addColumn<QString>("pin");
    QTest::addColumn<int>("ticked");  // a PinApp box, or -1
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty PIN, Address protected") << "" << 0 << false;
    QTest::newRow("empty PIN, Budget 3 protected") << "" << 8 << false;
    QTest::newRow("empty PIN, nothing protected") << "" << -1 << true;
    QTest::newRow("one-character PIN, Address protected") << " " << 0 << true;
  }
  void emptyPinForProtectedSections() {
    QFETCH(QString, pin);
    QFETCH(int, ticked);
    QFETCH(bool, accepted);
    SessionFixture f;
    const std::string p = OpenCopy(f, "EmptyPin.qve");
    QVERIFY(!p.empty());
    frmOptions d;
    d.Form_Load();
    const FileState before = ReadFileState(p);
    const std::string pinBefore = db::PinCode;
    f.shell.type(kPassphrase);
    d.cmdPIN->click();
    d.PIN->setText(pin);
    if (ticked >= 0) d.PinApp[ticked]->click();
    d.SSTab1->setCurrentIndex(frmOptions::kTabAddress);
    MsgBoxScript script;
    if (!accepted) script.expect("PIN");
    d.cmdOK_Click();
    QVE_VERIFY_SCRIPT(script);
    if (accepted) {
      QCOMPARE(d.result(), int(QDialog::Accepted));
      QCOMPARE(db::PinCode, qve::ToBytes(pin));
      Reopen(f);
      QCOMPARE(db::PinCode, qve::ToBytes(pin));
      QCOMPARE(db::PinSections, ticked >= 0 ? 1 << ticked : 0);
    } else {
      QCOMPARE(d.result(), int(QDialog::Rejected));  // still open
      QCOMPARE(d.SSTab1->currentIndex(), int(frmOptions::kTabSecurity));
      QVERIFY(ReadFileState(p) == before);
      QCOMPARE(db::PinCode, pinBefore);
    }
  }

  // The change takes effect at once; OK afterwards stores the PIN settings the dialog
  // still shows, Cancel keeps the reset.
  void passphraseChangeFromTheDialog_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("then OK") << true;
    QTest::newRow("then Cancel") << false;
  }
  void passphraseChangeFromTheDialog() {
    QFETCH(bool, ok);
    const std::string fresh = "Fr3sh&Strong!phrase";
    SessionFixture f;
    QVERIFY(!OpenCopy(f, "Change.qve").empty());
    db::SaveUserSettings(1, "1357", 0x2, true);
    db::PinCode = "1357";
    db::PinSections = 0x2;
    db::PinEveryAccess = true;
    frmOptions d;
    d.Form_Load();
    f.shell.type(kPassphrase).type(fresh);
    MsgBoxScript script;
    d.cmdPWchange->click();
    QVE_VERIFY_SCRIPT(script);
    const std::string resetPin = db::DerivePIN(CRY::HashSHA1x47(fresh));
    QCOMPARE(db::PinCode, resetPin);
    QCOMPARE(d.PIN->text(), QString("1357"));
    if (ok) d.cmdOK_Click(); else d.cmdCancel_Click();

    db::MainDatabase.Close();
    db::DatabaseOpen = 0;
    db::PassphraseTry = 0;
    f.clearShellRecord();
    f.shell.type(fresh);
    QCOMPARE(db::OpenExistingDatabase(), 0);
    QCOMPARE(db::PinCode, ok ? std::string("1357") : resetPin);
    QCOMPARE(db::PinSections, ok ? 0x2 : 0);
    QCOMPARE(db::PinEveryAccess, ok);
  }

  // Tools > Preferences shows the loaded dialog modally on its first tab; the hidden
  // Edit > Change Password item runs the passphrase change without showing it.
  void mainWindowMenus() {
    SessionFixture f;
    const std::string p = OpenCopy(f, "Menus.qve");
    QVERIFY(!p.empty());
    auto mdi = std::make_unique<frmMDI>();
    std::vector<QString> shown;
    qve::SetModalDriver([&](QWidget* form) {
      auto* options = qobject_cast<frmOptions*>(form);
      QVERIFY(options != nullptr);
      shown.push_back(options->windowTitle());
      QCOMPARE(options->SSTab1->currentIndex(), int(frmOptions::kTabStartup));
      QCOMPARE(options->txtUserDefined[1]->text(), QString("User2"));
      options->cmdCancel->click();
    });
    mdi->mnuToolsPreferences->trigger();
    qve::SetModalDriver(nullptr);
    QCOMPARE(shown, std::vector<QString>{"Preferences"});

    const std::string fresh = "M3nu&Changed!phrase";
    f.shell.type(kPassphrase).type(fresh);
    MsgBoxScript script;
    mdi->mnuEditChangePW->trigger();
    QVE_VERIFY_SCRIPT(script);
    QVERIFY(f.shell.passphraseAnswers.empty());
    QCOMPARE(db::PinCode, db::DerivePIN(CRY::HashSHA1x47(fresh)));
  }

  // Every caption on every tab fits its control; with QVE_SCREENSHOT_DIR set, each tab
  // is also saved as a picture there.
  void everyCaptionWhole() {
    SessionFixture f;
    QVERIFY(!OpenCopy(f, "Look.qve").empty());
    frmOptions d;
    d.Form_Load();
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    const QString shots = qEnvironmentVariable("QVE_SCREENSHOT_DIR");
    const auto look = [&](int tab, const QString& name) {
      d.SSTab1->setCurrentIndex(tab);
      QApplication::processEvents();
      QCOMPARE(d.SSTab1->currentIndex(), tab);
      QWidget* page = d.SSTab1->widget(tab);
      for (QLabel* label : page->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&d) || label->text().isEmpty()) continue;
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
      }
      for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&d) || button->text().isEmpty()) continue;
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
      }
      for (QGroupBox* frame : page->findChildren<QGroupBox*>()) {
        if (!frame->isVisibleTo(&d)) continue;
        QVERIFY2(frame->width() >= frame->fontMetrics().horizontalAdvance(frame->title()) + 16,
                 qPrintable(frame->title()));
      }
      if (!shots.isEmpty()) QVERIFY(d.grab().save(QDir(shots).filePath("preferences-" + name + ".png")));
    };
    look(frmOptions::kTabSecurity, "security-locked");
    const QSize size = d.size();
    f.shell.type(kPassphrase).type(kPassphrase).type(kPassphrase);
    d.cmdPIN->click();
    d.cmdChangeIdle->click();
    const char* names[] = {"startup", "calendar", "security", "budget", "address"};
    for (int tab = 0; tab < d.SSTab1->count(); ++tab) look(tab, names[tab]);
    QVERIFY(f.shell.passphraseAnswers.empty());
    QCOMPARE(d.size(), size);  // unlocking moves nothing
    QVERIFY(d.SSTab1->tabBar()->width() <= d.SSTab1->width());
  }
};

QVE_TEST_MAIN(FrmOptionsTest)
#include "frmOptions_test.moc"
