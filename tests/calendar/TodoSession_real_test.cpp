// The To Do section with the store's own routines behind the main window: a real file
// opened with its passphrase, tasks added through the editor and one ticked, the file
// closed (every secret wiped) and opened again, and the tasks read back as they were.
// With QVE_TODO_SCREENSHOT set to a path, the main window is saved there as a PNG after
// the file was opened again; with QVE_TODO_EDITOR_SCREENSHOT, the editor before its OK.
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <deque>
#include <memory>

#include "calendar/frmEditTodo.h"
#include "calendar/frmTodo.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/filechooser.h"
#include "platform/modal.h"
#include "platform/process.h"
#include "shell/PlaceholderSections.h"
#include "shell/ShellWindows.h"
#include "shell/StoreRoutines.h"
#include "shell/frmMDI.h"
#include "shell/frmPW.h"
#include "store/CRY.h"
#include "store/Exit.h"
#include "store/Registry.h"
#include "store/Session.h"
#include "store/Startvariables.h"
#include "store/TimeOut.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "support/fake_shell.h"
#include "support/keyboard.h"
#include "support/msgbox_script.h"
#include "support/real_program.h"
#include "support/session_fixture.h"
#include "support/test_main.h"

namespace {

const QString kPassphrase = RealProgram::kPassphrase;

struct NewTask {
  QString description;
  int priority;
  QDate due;  // invalid: none
  QString note;
};

QStringList Column(const QTreeWidget* list, int column) {
  QStringList texts;
  for (int i = 0; i < list->topLevelItemCount(); ++i) texts << list->topLevelItem(i)->text(column);
  return texts;
}

}  // namespace

class TodoSession_real_test : public QObject {
  Q_OBJECT

  RealProgram program;
  std::deque<NewTask> toAdd;
  int passphrases = 0;

  qve::ModalDriver DriveForms() {
    return [this](QWidget* form) {
      if (auto* d = qobject_cast<frmPW*>(form)) {
        ++passphrases;
        QVERIFY(ShowActive(d));
        TypeText(d, kPassphrase);
        d->cmdOK->click();
        return;
      }
      if (auto* e = qobject_cast<frmEditTodo*>(form)) {
        QVERIFY(!toAdd.empty());
        const NewTask t = toAdd.front();
        toAdd.pop_front();
        // Typed as the user types: through the keyboard hook of the shown editor.
        QVERIFY(ShowActive(e));
        TypeText(e, t.description);
        QCOMPARE(e->ctlTask->text(), t.description);
        e->ctlPri[static_cast<size_t>(t.priority)]->setChecked(true);
        if (t.due.isValid()) {
          e->ctlDateDue->tick->click();
          e->ctlDateDue->edit->setDate(t.due);
        }
        e->ctlNote->setPlainText(t.note);
        const QByteArray shot = qgetenv("QVE_TODO_EDITOR_SCREENSHOT");
        if (!shot.isEmpty() && t.due.isValid()) QVERIFY(e->grab().save(QString::fromLocal8Bit(shot)));
        e->cmdOK->click();
        return;
      }
      QFAIL(qPrintable("unexpected form " + form->objectName()));
    };
  }

  frmTodo* OpenTodo() {
    program.mdi->SelectOptSection(Sections::kTodo);
    return program.mdi->ActiveSection<frmTodo>();
  }

 private slots:
  void initTestCase() {
    QVERIFY(program.valid());
    PlaceholderSections::RegisterAll();
    Sections::RegisterSectionFactory(Sections::kTodo, [] { return new frmTodo; });
    qve::clock::SetFixed(QDateTime(QDate(2024, 4, 30), QTime(9, 0)));
    program.Start(DriveForms());
  }

  void cleanupTestCase() {
    const std::string problems = program.Stop();
    qve::clock::UseRealClock();
    QVERIFY2(problems.empty(), problems.c_str());
  }

  void tasksSurviveClosingAndOpeningTheFile() {
    const QString path = program.MakeFile("Tasks.qve");
    QVERIFY(!path.isEmpty());
    Registry::WriteRegistryValue(db::kRecentFileValue, qve::ToBytes(path));
    program.mdi->MDIForm_Load();
    program.mdi->resize(1100, 720);
    QCOMPARE(passphrases, 1);
    QVERIFY(db::MainDatabase.IsOpen());

    frmTodo* todo = OpenTodo();
    QVERIFY(todo != nullptr);
    toAdd = {{"Renew passport", 0, QDate(2024, 5, 20), "photos first"},
             {"Call the plumber", 1, QDate(), ""},
             {"Water the plants", 2, QDate(2024, 5, 2), ""},
             {"Pay the electricity bill", 0, QDate(2024, 5, 3), ""}};
    for (int i = 0; i < 4; ++i) program.mdi->mnuTodoNew->trigger();
    QVERIFY(toAdd.empty());
    QCOMPARE(Column(todo->TodoList, 0),
             QStringList({"Water the plants", "Pay the electricity bill", "Renew passport", "Call the plumber"}));
    // "Water the plants" is done.
    todo->TodoList->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QCoreApplication::processEvents();
    todo->ShowCompleted->setChecked(true);

    program.mdi->mnuFileCloseDB_Click();
    QVERIFY(!db::MainDatabase.IsOpen());
    QCOMPARE(CRY::KeyPoolBytes.size(), size_t{1});
    QVERIFY(program.mdi->ActiveSection<frmTodo>() == nullptr);

    qve::SetNextFileName(qve::ToBytes(path));
    program.mdi->mnuFileOpen_Click();
    QCOMPARE(passphrases, 2);
    QVERIFY(db::MainDatabase.IsOpen());
    todo = OpenTodo();
    QVERIFY(todo != nullptr);
    QVERIFY(todo->ShowCompleted->isChecked());  // kept with the preferences of the file
    QCOMPARE(Column(todo->TodoList, 0),
             QStringList({"Pay the electricity bill", "Renew passport", "Call the plumber", "Water the plants"}));
    QCOMPARE(Column(todo->TodoList, 1), QStringList({"5/3/24", "5/20/24", "", "5/2/24"}));
    QCOMPARE(Column(todo->TodoList, 2), QStringList({"X X X", "X X X", "X X", "X"}));
    QCOMPARE(Column(todo->TodoList, 4), QStringList({"", "  N", "", ""}));
    QCOMPARE(Column(todo->TodoList, 6), QStringList({"", "", "", "4/30/24"}));
    QCOMPARE(todo->TodoList->topLevelItem(3)->checkState(0), Qt::Checked);

    const QByteArray shot = qgetenv("QVE_TODO_SCREENSHOT");
    if (!shot.isEmpty()) {
      program.mdi->show();
      program.mdi->raise();
      QTest::qWait(300);
      QVERIFY(program.mdi->grab().save(QString::fromLocal8Bit(shot)));
    }
  }
};

QVE_TEST_MAIN(TodoSession_real_test)
#include "TodoSession_real_test.moc"
