// The memo section in the whole program: the store's own routines behind the main
// window, a real file, the passphrase, the subject and the memo typed through the
// secure-typing hook, the file closed and opened again, the memo read back. With
// QVE_SCREENSHOT set to a file name the main window is saved there at the end, the
// editor beside it.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QFrame>
#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>
#include <memory>

#include "notes/frmEditNotepad.h"
#include "notes/frmNotepad.h"
#include "platform/cp1252.h"
#include "platform/filechooser.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "shell/PlaceholderSections.h"
#include "shell/Sections.h"
#include "shell/ShellWindows.h"
#include "shell/StoreRoutines.h"
#include "shell/frmInputbox.h"
#include "shell/frmMDI.h"
#include "shell/frmPW.h"
#include "store/CRY.h"
#include "store/Exit.h"
#include "store/Registry.h"
#include "store/Session.h"
#include "store/TimeOut.h"
#include "store/db.h"
#include "support/fake_shell.h"
#include "support/keyboard.h"
#include "support/msgbox_script.h"
#include "support/real_program.h"
#include "support/session_fixture.h"
#include "support/test_main.h"

namespace {

const QString kPassphrase = RealProgram::kPassphrase;

}  // namespace

class memo_real_test : public QObject {
  Q_OBJECT

  RealProgram program;
  QStringList formsShown;

  qve::ModalDriver DriveForms() {
    return [this](QWidget* form) {
      formsShown << form->metaObject()->className();
      if (auto* d = qobject_cast<frmPW*>(form)) {
        QVERIFY(ShowActive(d));
        TypeText(d, kPassphrase);
        d->cmdOK->click();
      } else if (auto* box = qobject_cast<frmInputbox*>(form)) {
        QVERIFY(ShowActive(box));
        TypeText(box, QStringLiteral("Shopping list"));
        QCOMPARE(box->txtInput->text(), QStringLiteral("Shopping list"));
        box->cmdOK->click();
      } else if (auto* e = qobject_cast<frmEditNotepad*>(form)) {
        QVERIFY(ShowActive(e));
        QVERIFY(e->secureTyping.Handle() != 0);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e->ctlNote));
        TypeText(e, QString::fromUtf8("Milk, eggs"));
        PressKey(e, Qt::Key_Return);
        TypeText(e, QStringLiteral("Bread & butter"));
        const QByteArray shot = qgetenv("QVE_SCREENSHOT");
        if (!shot.isEmpty()) QVERIFY(e->grab().save(QString::fromLocal8Bit(shot) + ".editor.png"));
        e->cmdOK->click();
      }
    };
  }

  frmNotepad* Memos() const { return program.mdi->ActiveSection<frmNotepad>(); }

 private slots:
  void initTestCase() {
    QVERIFY(program.valid());
    PlaceholderSections::RegisterAll();
    Sections::RegisterSectionFactory(Sections::kMemo, [] { return new frmNotepad; });
  }

  void init() { program.Start(DriveForms()); }

  void cleanup() {
    const std::string problems = program.Stop();
    QVERIFY2(problems.empty(), problems.c_str());
  }

  void memoWrittenAndReadAfterReopening() {
    const QString path = program.MakeFile("Memos.qve");
    QVERIFY(!path.isEmpty());
    Registry::WriteRegistryValue(db::kRecentFileValue, qve::ToBytes(path));
    program.mdi->MDIForm_Load();
    QVERIFY(db::DatabaseOpen != 0);

    program.mdi->SelectOptSection(Sections::kMemo);
    QVERIFY(Memos() != nullptr);
    QVERIFY(program.mdi->mnuMemo->menuAction()->isVisible());
    QVERIFY(program.mdi->isEnabled() && program.mdi->pBox->isEnabled());
    QCOMPARE(Memos()->listSelect->count(), 0);
    program.mdi->mnuMemoAdd->trigger();
    QCOMPARE(formsShown, QStringList({"frmPW", "frmInputbox", "frmEditNotepad"}));
    QCOMPARE(Memos()->txtSubject->text(), QStringLiteral("Shopping list"));

    program.mdi->mnuFileCloseDB_Click();
    QVERIFY(db::DatabaseOpen == 0);
    QVERIFY(program.mdi->ActiveSectionWindow() == nullptr);

    qve::SetNextFileName(qve::ToBytes(path));
    program.mdi->mnuFileOpen_Click();
    QVERIFY(db::DatabaseOpen != 0);
    program.mdi->SelectOptSection(Sections::kMemo);
    frmNotepad* w = Memos();
    QVERIFY(w != nullptr);
    QCOMPARE(w->listSelect->count(), 1);
    QCOMPARE(w->listSelect->item(0)->text(), QStringLiteral("Shopping list"));
    QCOMPARE(w->txtSubject->text(), QStringLiteral("Shopping list"));
    QCOMPARE(w->txtInput->toPlainText(), QStringLiteral("Milk, eggs\nBread & butter"));
    QVERIFY(w->cmdEdit->isVisibleTo(w) && w->cmdDelete->isVisibleTo(w));

    // The window's keys reach it inside the main window: Ctrl+D asks about the memo shown.
    QVERIFY(ShowActive(program.mdi.get()));
    w->listSelect->setFocus();
    program.messages->expect("Confirm deletion of memo: \r\n\r\n   Shopping list", qve::vbCancel);
    PressKey(program.mdi.get(), Qt::Key_D, Qt::ControlModifier);
    QVE_VERIFY_SCRIPT(*program.messages);
    QCOMPARE(w->listSelect->count(), 1);

    const QByteArray shot = qgetenv("QVE_SCREENSHOT");
    if (!shot.isEmpty()) {
      program.mdi->resize(1100, 720);
      program.mdi->show();
      program.mdi->activateWindow();
      QTest::qWait(500);
      QVERIFY(program.mdi->grab().save(QString::fromLocal8Bit(shot)));
    }
  }
};

QVE_TEST_MAIN(memo_real_test)
#include "memo_real_test.moc"
