// The address book inside the real program: a new file made at the first start, three
// contacts added through the editor, the file closed and opened again with its
// passphrase, and the list and the contact view read back from the file. With
// QVE_SCREENSHOT_DIR set, the main window is saved there as "address_reopened.png".
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <deque>
#include <memory>

#include "address/frmAddress.h"
#include "address/frmEditAddress.h"
#include "platform/cp1252.h"
#include "platform/filechooser.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "shell/PlaceholderSections.h"
#include "shell/ShellWindows.h"
#include "shell/StoreRoutines.h"
#include "shell/frmMDI.h"
#include "shell/frmPW.h"
#include "store/Exit.h"
#include "store/TimeOut.h"
#include "store/db.h"
#include "support/keyboard.h"
#include "support/msgbox_script.h"
#include "support/real_program.h"
#include "support/session_fixture.h"
#include "support/test_main.h"

namespace {

const QString kPassphrase = RealProgram::kPassphrase;

struct NewContact {
  QString first, last, company;
  QString com[3];
  int label[3];  // index in the label box
  QString notes;
};

}  // namespace

class address_real_test : public QObject {
  Q_OBJECT

  RealProgram program;
  std::deque<QString> passphraseAnswers;  // "new" (typed twice) or "type"
  std::deque<NewContact> contacts;

  void DrivePassphrase(frmPW* d) {
    QVERIFY(!passphraseAnswers.empty());
    const QString answer = passphraseAnswers.front();
    passphraseAnswers.pop_front();
    QVERIFY(ShowActive(d));
    TypeText(d, kPassphrase);
    d->cmdOK->click();
    if (answer == "new") {
      TypeText(d, kPassphrase);
      d->cmdOK->click();
    }
  }

  void DriveEditor(frmEditAddress* e) {
    QVERIFY(!contacts.empty());
    const NewContact c = contacts.front();
    contacts.pop_front();
    QVERIFY(ShowActive(e));
    // Secure typing writes into the focused box, so each box is focused first.
    e->ctlFirstName->setFocus();
    TypeText(e, c.first);
    e->ctlLastName->setFocus();
    TypeText(e, c.last);
    e->ctlCompanyName->setText(c.company);
    for (int i = 0; i < 3; ++i) {
      e->ctlCom[size_t(i)]->setText(c.com[i]);
      e->ctlComLabel[size_t(i)]->setCurrentIndex(c.label[i]);
    }
    e->ctlNotes->setPlainText(c.notes);
    PressKey(e, Qt::Key_Return, Qt::ControlModifier);  // Ctrl+Enter is OK
  }

  frmAddress* AddressWindow() const { return program.mdi->ActiveSection<frmAddress>(); }

  QStringList Names() const {
    QStringList names;
    const QTreeWidget* list = AddressWindow()->ListSelect;
    for (int i = 0; i < list->topLevelItemCount(); ++i) names << list->topLevelItem(i)->text(0);
    return names;
  }

 private slots:
  void initTestCase() {
    QVERIFY(program.valid());
    PlaceholderSections::RegisterAll();
    Sections::RegisterSectionFactory(Sections::kAddress, [] { return new frmAddress; });
    program.Start([this](QWidget* form) {
      if (auto* d = qobject_cast<frmPW*>(form)) return DrivePassphrase(d);
      if (auto* e = qobject_cast<frmEditAddress*>(form)) return DriveEditor(e);
      QFAIL(qPrintable("unexpected form " + form->objectName()));
    });
  }

  void cleanupTestCase() {
    const std::string problems = program.Stop();
    QVERIFY2(problems.empty(), problems.c_str());
  }

  void newFileThreeContactsReopened() {
    const QString file = program.home() + "/Documents/Quorvane/PersonalData.qve";
    program.messages->expect("PersonalData.qve", qve::vbNo);
    passphraseAnswers = {"new"};
    program.mdi->MDIForm_Load();
    QVERIFY(QFile::exists(file));
    QVERIFY(db::DatabaseOpen != 0);

    program.mdi->optSection(Sections::kAddress)->click();
    QVERIFY(AddressWindow() != nullptr);
    QCOMPARE(Names(), QStringList{});
    contacts = {{"John", "Doe", "Acme Tools", {"555-1234", "john.doe@acme.example", "555-9876"}, {2, 4, 0}, "Prefers calls after 5 pm."},
                {"Amy", "Adams", "", {"amy@example.com", "", ""}, {4, 0, 0}, ""},
                {"Carl", "Cole", "Cole & Sons", {"555-7000", "www.coleandsons.example", ""}, {0, 5, 0}, ""}};
    for (int i = 0; i < 3; ++i) QTest::keyClick(AddressWindow()->ListSelect, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(contacts.empty());
    QCOMPARE(Names(), (QStringList{"Adams, Amy", "Cole, Carl", "Doe, John"}));

    program.mdi->mnuFileCloseDB_Click();
    QVERIFY(db::DatabaseOpen == 0);
    QVERIFY(AddressWindow() == nullptr);

    qve::SetNextFileName(qve::ToBytes(file));
    passphraseAnswers = {"type"};
    program.mdi->mnuFileOpen_Click();
    QVERIFY(db::DatabaseOpen != 0);
    program.mdi->optSection(Sections::kAddress)->click();
    QVERIFY(AddressWindow() != nullptr);
    QCOMPARE(Names(), (QStringList{"Adams, Amy", "Cole, Carl", "Doe, John"}));
    QCOMPARE(AddressWindow()->ListSelect->topLevelItem(0)->text(1), QString("amy@example.com"));
    QCOMPARE(AddressWindow()->ListSelect->topLevelItem(1)->text(1), QString("555-7000 (W)"));
    QCOMPARE(AddressWindow()->ListSelect->topLevelItem(2)->text(1), QString("555-1234 (M)"));
    AddressWindow()->ListSelect->setCurrentItem(AddressWindow()->ListSelect->topLevelItem(2));
    QCOMPARE(AddressWindow()->showNameText(), QString("Doe, John"));
    QCOMPARE(AddressWindow()->ContactTextShown(),
             std::string("Acme Tools\r\n") + std::string(40, '_') + "\r\n\r\nMobile:         \t555-1234\r\n"
             "Email:          \tjohn.doe@acme.example\r\nWork:           \t555-9876\r\n\r\n\r\n"
             "Note:\r\nPrefers calls after 5 pm.");

    const QByteArray shots = qgetenv("QVE_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
      program.mdi->resize(1100, 760);
      QVERIFY(ShowActive(program.mdi.get()));
      QTest::qWait(300);
      QVERIFY(program.mdi->grab().save(QString::fromLocal8Bit(shots) + "/address_reopened.png"));
    }
  }
};

QVE_TEST_MAIN(address_real_test)
#include "address_real_test.moc"
