// The task editor with today fixed at 2024-04-30: filling from the current task and
// reading back, the due date and completion date rules with messages 23 and 24, the
// pickers' widths, OK and Esc with message 20, Ctrl+Enter and Esc keys, the category
// button, and the keyboard hook around the category editor.
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "calendar/frmEditTodo.h"
#include "platform/msgbox.h"
#include "shell/frmEditCategories.h"
#include "store/GlobalShared.h"
#include "support/stored_rows.h"
#include "support/test_main.h"
#include "task_fixture.h"

namespace {

// The user ticks or unticks the picker.
void Tick(TaskDatePicker* picker) { picker->tick->click(); }

// The user picks a date in the picker.
void Pick(TaskDatePicker* picker, const QDate& date) { picker->edit->setDate(date); }

QDate DateOf(const TaskDatePicker* picker) { return qve::SerialToDate(picker->Date()); }

}  // namespace

class frmEditTodo_test : public QObject {
  Q_OBJECT

  std::unique_ptr<TaskWorld> world;
  frmTodo* todo = nullptr;

  // The editor filled from a task.
  frmEditTodo* Fill(const TaskRecord::Task& t) {
    todo->CurrentTask = t;
    todo->TaskToForm();
    frmEditTodo* e = todo->Editor();
    e->show();
    return e;
  }
  static TaskRecord::Task Task(double due, double completed) {
    TaskRecord::Task t;
    t.hasDueDate = due != 0;
    t.dueDate = due;
    t.completed = completed != 0;
    t.completionDate = completed;
    return t;
  }
  bool Changed() const { return todo->recordChanged->isChecked(); }

 private slots:
  void initTestCase() {
    PlaceholderSections::RegisterAll();
    Sections::RegisterSectionFactory(Sections::kTodo, [] { return new frmTodo; });
  }
  void init() {
    world = std::make_unique<TaskWorld>();
    todo = world->Open();
    QVERIFY(todo != nullptr);
  }
  void cleanup() {
    QVE_VERIFY_SCRIPT(*world->main->messages);
    world.reset();
  }

  void layoutBeforeFilling() {
    frmEditTodo e(todo);
    QCOMPARE(e.windowTitle(), QString("Task"));
    QCOMPARE(e.ctlDateDue->WidthTwips(), 600);
    QCOMPARE(e.ctlDateCompleted->WidthTwips(), 1695);
    QCOMPARE(e.ctlDateDue->edit->minimumDate(), QDate(1925, 2, 23));
    QCOMPARE(e.ctlDateDue->edit->maximumDate(), QDate(2069, 4, 14));
  }

  void fillingAndReadingBack() {
    PlantCategories({{"Work", 3}});
    TaskRecord::Task t = Task(Day(2024, 5, 2), 0);
    t.description = "Report";
    t.note = "line 1\nline 2";
    t.isPrivate = true;
    t.priority = TaskRecord::kLow;
    t.category = 3;
    frmEditTodo* e = Fill(t);
    QCOMPARE(e->cboCategory->currentText(), QString("Work"));
    QCOMPARE(e->cboCategory->itemText(e->cboCategory->count() - 1), QString("Unfiled"));
    QCOMPARE(e->ctlTask->text(), QString("Report"));
    QVERIFY(e->ctlPri[2]->isChecked());
    QVERIFY(e->ctlPrivate->isChecked());
    QVERIFY(e->ctlDateDue->HoldsDate());
    QCOMPARE(e->ctlDateDue->WidthTwips(), 1800);
    QVERIFY(!e->ctlDateCompleted->HoldsDate());
    QCOMPARE(e->ctlDateCompleted->WidthTwips(), 510);
    QVERIFY(!Changed());  // filling is no change
    todo->CurrentTask = TaskRecord::Task{};
    todo->FormToTask();
    const TaskRecord::Task& back = todo->CurrentTask;
    QCOMPARE(back.description, std::string("Report"));
    QCOMPARE(back.note, std::string("line 1\nline 2"));
    QVERIFY(back.isPrivate && back.hasNote && back.hasDueDate && !back.completed);
    QCOMPARE(back.priority, TaskRecord::kLow);
    QCOMPARE(back.dueDate, Day(2024, 5, 2));
    QCOMPARE(back.completionDate, 0.0);
    QCOMPARE(back.category, int16_t{3});
    QVERIFY(todo->Editor() == nullptr);
  }

  // A date that the pickers do not offer is handed back unchanged while the user leaves
  // the picker alone.
  void datesOutsideThePickersAreKept() {
    frmEditTodo* e = Fill(Task(Day(1910, 1, 1), 0));
    e->ctlTask->setText("x");
    todo->FormToTask();
    QCOMPARE(todo->CurrentTask.dueDate, Day(1910, 1, 1));
  }

  void tickingAnEmptyDueDateGivesToday() {
    frmEditTodo* e = Fill(Task(0, 0));
    Tick(e->ctlDateDue);
    QVERIFY(e->ctlDateDue->HoldsDate());
    QCOMPARE(DateOf(e->ctlDateDue), kToday);
    QCOMPARE(e->ctlDateDue->WidthTwips(), 2100);
    QVERIFY(Changed());
  }

  void pickingADueDate_data() {
    QTest::addColumn<QDate>("picked");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<QDate>("result");
    QTest::newRow("yesterday") << kToday.addDays(-1) << true << kToday;
    QTest::newRow("today") << kToday << false << kToday;
    QTest::newRow("next year") << QDate(2025, 1, 9) << false << QDate(2025, 1, 9);
  }
  void pickingADueDate() {
    QFETCH(QDate, picked);
    QFETCH(bool, warned);
    QFETCH(QDate, result);
    frmEditTodo* e = Fill(Task(Day(2024, 5, 20), 0));
    if (warned) world->main->messages->expect("Date in the past!");
    Pick(e->ctlDateDue, picked);
    QCOMPARE(DateOf(e->ctlDateDue), result);
    QCOMPARE(e->ctlDateDue->WidthTwips(), 2100);
    QVERIFY(Changed());
    if (warned) QCOMPARE(world->main->messages->buttons().at(0), qve::vbOKOnly | qve::vbExclamation);
  }

  void dueDateOfACompletedTask() {
    frmEditTodo* e = Fill(Task(0, Day(2024, 4, 10)));
    world->main->messages->expect("Task already completed. Due Date cannot be changed.");
    Tick(e->ctlDateDue);
    QCOMPARE(DateOf(e->ctlDateDue), QDate(2024, 4, 10));
    QCOMPARE(e->ctlDateDue->WidthTwips(), 510);  // width and change mark as they were
    QVERIFY(!Changed());
    // Unticking it again is allowed and asks nothing.
    Tick(e->ctlDateDue);
    QVERIFY(!e->ctlDateDue->HoldsDate());
    QCOMPARE(e->ctlDateDue->WidthTwips(), 510);
    QVERIFY(Changed());
    todo->FormToTask();
    QVERIFY(!todo->CurrentTask.hasDueDate);
    QCOMPARE(todo->CurrentTask.dueDate, 0.0);
    QVERIFY(todo->CurrentTask.completed);
  }

  void completionDateOffersTodayAgain() {
    frmEditTodo* e = Fill(Task(Day(2024, 6, 1), Day(2024, 3, 3)));
    Tick(e->ctlDateCompleted);
    QVERIFY(!e->ctlDateCompleted->HoldsDate());
    QCOMPARE(e->ctlDateCompleted->WidthTwips(), 510);
    Tick(e->ctlDateCompleted);
    QVERIFY(e->ctlDateCompleted->HoldsDate());
    QCOMPARE(DateOf(e->ctlDateCompleted), kToday);
    QCOMPARE(e->ctlDateCompleted->WidthTwips(), 2100);
    QCOMPARE(DateOf(e->ctlDateDue), QDate(2024, 6, 1));  // the due date is not touched
    QVERIFY(Changed());
  }

  void okAndEsc() {
    frmEditTodo* e = Fill(Task(0, 0));
    e->cmdOK_Click();  // no change: nothing to store
    QVERIFY(!e->isVisible());
    QVERIFY(!Changed());
    e->show();
    e->cmdEsc_Click();  // no change: no question
    QVERIFY(!e->isVisible());
    e->show();
    e->ctlNote->setPlainText("x");
    QVERIFY(Changed());
    world->main->messages->expect("Discard changes?", qve::vbNo);
    e->cmdEsc_Click();
    QVERIFY(e->isVisible());
    QVERIFY(Changed());
    world->main->messages->expect("Discard changes?", qve::vbYes);
    QTest::keyClick(e->ctlTask, Qt::Key_Escape);
    QVERIFY(!e->isVisible());
    QVERIFY(!Changed());
    QCOMPARE(world->main->messages->buttons().at(0), qve::vbYesNo | qve::vbQuestion);
  }

  void ctrlEnterIsOk() {
    frmEditTodo* e = Fill(Task(0, 0));
    e->activateWindow();
    QTest::keyClicks(e->ctlNote, "ab");
    QTest::keyClick(e->ctlNote, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(!e->isVisible());
    QVERIFY(Changed());
    QCOMPARE(e->ctlNote->toPlainText(), QString("ab"));
  }

  // The category button marks a change even when the category stays, chooses the new
  // category, and fills the section's filter again without filling its list; the hook is
  // off while the category editor is shown.
  void categoryButton() {
    PlantCategories({{"Work", 3}});
    Plant("listed");
    frmEditTodo* e = Fill(Task(0, 0));
    e->secureTyping.Install();
    QVERIFY(e->secureTyping.Handle() != 0);
    int editors = 0;
    qve::SetModalDriver([&](QWidget* form) {
      auto* editor = qobject_cast<frmEditCategories*>(form);
      QVERIFY(editor != nullptr);
      ++editors;
      QCOMPARE(Global::CategorySection, 15);
      QCOMPARE(e->secureTyping.Handle(), qve::HHOOK(0));
      editor->cmdOK_Click();
    });
    todo->TodoList->clear();
    e->cmdEditCat_Click();
    QCOMPARE(editors, 1);
    QVERIFY(e->secureTyping.Handle() != 0);
    QVERIFY(Changed());
    // No new category (NewCategoryId 0) chooses the entry of number 0, "Unfiled".
    QCOMPARE(e->cboCategory->currentText(), QString("Unfiled"));
    QCOMPARE(todo->cboCategories->currentText(), QString("All"));
    QCOMPARE(todo->TodoList->topLevelItemCount(), 0);  // not filled again
  }

  // Through the section: Esc after a change stores nothing.
  void escAfterAChangeStoresNothing() {
    qve::SetModalDriver([this](QWidget* form) {
      auto* e = qobject_cast<frmEditTodo*>(form);
      e->ctlTask->setText("typed");
      world->main->messages->expect("Discard changes?", qve::vbYes);
      e->cmdEsc_Click();
    });
    todo->cmdAdd_Click();
    QVERIFY(RowsOfSection(TaskRecord::kSection).empty());
    QCOMPARE(todo->TodoList->topLevelItemCount(), 0);
  }
};

QVE_TEST_MAIN(frmEditTodo_test)
#include "frmEditTodo_test.moc"
