// The Outlook imports inside the real program, wired as the program wires them, on this
// system's automation layer, which has no Outlook: the address book's and the
// calendar's Import menu items each show "Outlook not installed." and nothing else,
// store nothing and write no error log.
#include <QFile>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <deque>

#include "address/PalmImportHook.h"
#include "address/frmAddress.h"
#include "calendar/CALENDAR_Appointment.h"
#include "calendar/ImportHooks.h"
#include "calendar/frmCalendar.h"
#include "importers/ImportOutlook.h"
#include "platform/msgbox.h"
#include "shell/PlaceholderSections.h"
#include "shell/frmMDI.h"
#include "shell/frmPW.h"
#include "store/db.h"
#include "support/keyboard.h"
#include "support/real_program.h"
#include "support/session_fixture.h"
#include "support/stored_rows.h"
#include "support/test_main.h"

class outlook_real_test : public QObject {
  Q_OBJECT

  RealProgram program;
  std::deque<QString> passphraseAnswers;

  void DrivePassphrase(frmPW* d) {
    QVERIFY(!passphraseAnswers.empty());
    const QString answer = passphraseAnswers.front();
    passphraseAnswers.pop_front();
    QVERIFY(ShowActive(d));
    TypeText(d, RealProgram::kPassphrase);
    d->cmdOK->click();
    if (answer == "new") {
      TypeText(d, RealProgram::kPassphrase);
      d->cmdOK->click();
    }
  }

 private slots:
  void initTestCase() {
    QVERIFY(program.valid());
    PlaceholderSections::RegisterAll();
    Sections::RegisterSectionFactory(Sections::kAddress, [] { return new frmAddress; });
    Sections::RegisterSectionFactory(Sections::kCalendar, [] { return new frmCalendar; });
    Address::SetOutlookAddressImport(
        [](const std::function<void()>& reloadWindow) { ImportOutlook::ImportOutlookAddressbook(reloadWindow); });
    Calendar::SetOutlookCalendarImport([] { ImportOutlook::ImportOutlookCalendar(CALENDAR::InitAppoFields()); });
    program.Start([this](QWidget* form) {
      if (auto* d = qobject_cast<frmPW*>(form)) return DrivePassphrase(d);
      QFAIL(qPrintable("unexpected form " + form->objectName()));
    });
  }

  void cleanupTestCase() {
    Address::SetOutlookAddressImport(nullptr);
    Calendar::SetOutlookCalendarImport(nullptr);
    const std::string problems = program.Stop();
    QVERIFY2(problems.empty(), problems.c_str());
  }

  void bothImportsSayOutlookIsMissing() {
    program.messages->expect("PersonalData.qve", qve::vbNo);
    passphraseAnswers = {"new"};
    program.mdi->MDIForm_Load();
    QVERIFY(db::DatabaseOpen != 0);

    program.mdi->optSection(Sections::kAddress)->click();
    QVERIFY(program.mdi->ActiveSection<frmAddress>() != nullptr);
    program.messages->expect("Outlook not installed.");
    program.mdi->mnuAddressImportOutlook->trigger();

    program.mdi->optSection(Sections::kCalendar)->click();
    QVERIFY(program.mdi->ActiveSection<frmCalendar>() != nullptr);
    program.messages->expect("Outlook not installed.");
    program.mdi->mnuCalendarImportOutlook->trigger();

    QCOMPARE(program.messages->problems(), std::string());
    QCOMPARE(program.messages->shown().size(), size_t{3});
    QCOMPARE(RowsOfSection(11).size(), size_t{0});
    QCOMPARE(RowsOfSection(12).size(), size_t{0});
    QVERIFY(!QFile::exists(QString::fromStdString(ImportOutlook::ErrorLogPath())));
    QVERIFY(program.mdi->isEnabled());
  }
};

QVE_TEST_MAIN(outlook_real_test)
#include "outlook_real_test.moc"
