// The To Do section inside the main window: the columns of each entry, the overdue icon,
// the completed, private and category filters, header sorting, ticking and unticking,
// the priority command, the delete commands with their messages, new and edit through
// the editor, rows that vanish behind the list, and the filter kept at unload.
#include <QAction>
#include <QMenu>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "calendar/frmEditTodo.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "store/CONTROLS.h"
#include "store/GlobalShared.h"
#include "store/db.h"
#include "support/stored_rows.h"
#include "support/test_main.h"
#include "task_fixture.h"

namespace {

std::string Criteria(int32_t key) { return "fPK=" + std::to_string(key); }

TaskRecord::Task Stored(int32_t key) {
  TaskRecord::Task t;
  TaskRecord::FieldTable fields;
  if (!TaskRecord::LoadTask(key, t, fields, TaskRecord::Today())) t.key = 0;
  return t;
}

constexpr int kDeleteButtons = qve::vbOKCancel | qve::vbExclamation | qve::vbDefaultButton2;

}  // namespace

class frmTodo_test : public QObject {
  Q_OBJECT

  std::unique_ptr<TaskWorld> world;

 private slots:
  void initTestCase() {
    PlaceholderSections::RegisterAll();
    Sections::RegisterSectionFactory(Sections::kTodo, [] { return new frmTodo; });
  }
  void init() { world = std::make_unique<TaskWorld>(); }
  void cleanup() {
    QVE_VERIFY_SCRIPT(*world->main->messages);
    world.reset();
  }

  void loadShowsMenuAndColumns() {
    frmTodo* w = world->Open();
    QVERIFY(w != nullptr);
    QCOMPARE(w->windowTitle(), QString("TASKS"));
    QVERIFY(world->main->mdi->mnuTodo->menuAction()->isVisible());
    QVERIFY(world->main->mdi->optSection(Sections::kTodo)->isEnabled());
    QStringList captions;
    QList<int> widths;
    for (int i = 0; i < w->TodoList->columnCount(); ++i) {
      captions << w->TodoList->headerItem()->text(i);
      widths << w->TodoList->columnWidth(i) * qve::kTwipsPerPixel;
    }
    QCOMPARE(captions, QStringList({"Task", "Due Date", "Prty", "Priv", "Note", "Category", "Exec Date", "-"}));
    QCOMPARE(widths, QList<int>({4200, 1200, 690, 600, 600, 1800, 1200, 0}));
    QCOMPARE(w->TodoList->width(), qve::TwipsToPixels(10290 + 300));
    QCOMPARE(w->cboCategories->itemText(0), QString("All"));
    QCOMPARE(w->TodoList->topLevelItemCount(), 0);
  }

  void columnsPerEntry() {
    PlantCategories({{"Work", 3}});
    Sections::ShowPrivate = true;
    Startvariables::ShowCompletedTasks = 1;
    const int32_t a = Plant("Report", TaskRecord::kHigh, Day(2024, 5, 2), false, true, 3, "see mail");
    const int32_t b = Plant("Garden", TaskRecord::kLow, 0, false, false, 99);
    Plant("Taxes", TaskRecord::kNormal, Day(1950, 6, 1), true, false, 0);
    frmTodo* w = world->Open();
    QCOMPARE(w->TodoList->topLevelItemCount(), 3);
    QCOMPARE(Row(w->TodoList, 0), QStringList({"Report", "5/2/24", "X X X", "P", "  N", "Work", "", "0100454140"}));
    QCOMPARE(Row(w->TodoList, 1), QStringList({"Garden", "", "X", "", "", "Unfiled", "", "0119999992"}));
    // A due date before 1989-04-30 is not shown; the completion date is.
    QCOMPARE(Row(w->TodoList, 2), QStringList({"Taxes", "", "X X", "", "", "Unfiled", "4/1/24", "1000184151"}));
    QCOMPARE(TagOf(w->TodoList->topLevelItem(0)), a);
    QCOMPARE(TagOf(w->TodoList->topLevelItem(1)), b);
    QCOMPARE(w->TodoList->topLevelItem(0)->checkState(0), Qt::Unchecked);
    QCOMPARE(w->TodoList->topLevelItem(2)->checkState(0), Qt::Checked);
    QCOMPARE(Selected(w->TodoList), QString("Report"));  // the first entry after loading
  }

  void overdueIcon_data() {
    QTest::addColumn<QDate>("due");
    QTest::addColumn<bool>("completed");
    QTest::addColumn<bool>("icon");
    QTest::newRow("due today") << kToday << false << false;
    QTest::newRow("due yesterday") << kToday.addDays(-1) << false << true;
    QTest::newRow("due yesterday, completed") << kToday.addDays(-1) << true << false;
    QTest::newRow("due in 1950") << QDate(1950, 6, 1) << false << true;
    QTest::newRow("no due date") << QDate() << false << false;
  }
  void overdueIcon() {
    QFETCH(QDate, due);
    QFETCH(bool, completed);
    QFETCH(bool, icon);
    Startvariables::ShowCompletedTasks = 1;
    Plant("T", TaskRecord::kNormal, due.isValid() ? qve::DateToSerial(due) : 0, completed);
    frmTodo* w = world->Open();
    QCOMPARE(!w->TodoList->topLevelItem(0)->icon(0).isNull(), icon);
  }

  // Completed tasks only while "Show Completed Items" is ticked, which the preference
  // follows; private ones only while private records are shown.
  void completedAndPrivateFilters() {
    Plant("open");
    Plant("done", TaskRecord::kNormal, 0, true);
    Plant("secret", TaskRecord::kNormal, 0, false, true);
    frmTodo* w = world->Open();
    QCOMPARE(Descriptions(w->TodoList), QStringList({"open"}));
    w->ShowCompleted->setChecked(true);
    QCOMPARE(Startvariables::ShowCompletedTasks, uint8_t{1});
    QCOMPARE(Descriptions(w->TodoList), QStringList({"open", "done"}));
    Sections::ShowPrivate = true;
    world->main->mdi->HideShow();
    QCOMPARE(Descriptions(w->TodoList), QStringList({"open", "secret", "done"}));
    w->ShowCompleted->setChecked(false);
    QCOMPARE(Startvariables::ShowCompletedTasks, uint8_t{0});
    QCOMPARE(Descriptions(w->TodoList), QStringList({"open", "secret"}));
  }

  void categoryFilter() {
    PlantCategories({{"Home", 5}, {"Work", 3}});
    Plant("unfiled");
    Plant("home", TaskRecord::kNormal, 0, false, false, 5);
    Plant("work", TaskRecord::kNormal, 0, false, false, 3);
    frmTodo* w = world->Open();
    QCOMPARE(Descriptions(w->TodoList).size(), 3);
    CATEGORIES::ListControl(w->cboCategories).SetListIndex(CONTROLS::ListIndexFromItemData(w->cboCategories, qve::Variant(int32_t{0})));
    QCOMPARE(Descriptions(w->TodoList), QStringList({"unfiled"}));
    CATEGORIES::ListControl(w->cboCategories).SetListIndex(CONTROLS::ListIndexFromItemData(w->cboCategories, qve::Variant(int32_t{3})));
    QCOMPARE(Descriptions(w->TodoList), QStringList({"work"}));
    // A new task takes the filter's category; the unload keeps the filter.
    w->ClearTask();
    QCOMPARE(w->CurrentTask.category, int16_t{3});
    world->main->mdi->SelectOptSection(Sections::kStartScreen);
    QCOMPARE(Startvariables::TodoLastCategory, int16_t{3});
    Startvariables::InitialCategoryListing = 1;
    w = world->Open();
    QCOMPARE(w->cboCategories->currentText(), QString("Work"));
    QCOMPARE(Descriptions(w->TodoList), QStringList({"work"}));
  }

  // The default order (open first, overdue first, by due date, then priority), "Prty"
  // descending by its marks, "Task" back to the sort key.
  void headerSorting() {
    Startvariables::ShowCompletedTasks = 1;
    Plant("low later", TaskRecord::kLow, Day(2024, 6, 1));
    Plant("high undated", TaskRecord::kHigh);
    Plant("normal overdue", TaskRecord::kNormal, Day(2024, 4, 1));
    Plant("done", TaskRecord::kHigh, 0, true);
    Plant("normal soon", TaskRecord::kNormal, Day(2024, 5, 1));
    frmTodo* w = world->Open();
    const QStringList byKey = {"normal overdue", "normal soon", "low later", "high undated", "done"};
    QCOMPARE(Descriptions(w->TodoList), byKey);
    emit w->TodoList->header()->sectionClicked(2);
    QCOMPARE(Descriptions(w->TodoList, 2).first(), QString("X X X"));
    QCOMPARE(Descriptions(w->TodoList, 2).last(), QString("X"));
    emit w->TodoList->header()->sectionClicked(0);
    QCOMPARE(Descriptions(w->TodoList), byKey);
    emit w->TodoList->header()->sectionClicked(1);
    QCOMPARE(Descriptions(w->TodoList, 1), QStringList({"", "", "4/1/24", "5/1/24", "6/1/24"}));
  }

  // Ticking stores today's completion date and keeps the entry where it was until the
  // next filling, also while completed tasks are hidden.
  void tickingKeepsTheEntryInPlace() {
    const int32_t a = Plant("first", TaskRecord::kHigh, Day(2024, 4, 1));
    Plant("second");
    frmTodo* w = world->Open();
    QTreeWidgetItem* item = w->TodoList->topLevelItem(0);
    item->setCheckState(0, Qt::Checked);
    QCoreApplication::processEvents();
    QCOMPARE(w->TodoList->topLevelItemCount(), 2);
    item = w->TodoList->topLevelItem(0);
    QCOMPARE(item->text(0), QString("first"));
    QCOMPARE(item->checkState(0), Qt::Checked);
    QCOMPARE(item->text(frmTodo::kExecDateColumn), QString("4/30/24"));
    QVERIFY(!item->icon(0).isNull());  // icon and key stay until the next filling
    QCOMPARE(Selected(w->TodoList), QString("first"));
    const TaskRecord::Task stored = Stored(a);
    QVERIFY(stored.completed);
    QCOMPARE(stored.completionDate, Day(2024, 4, 30));
    QCOMPARE(stored.dueDate, Day(2024, 4, 1));  // the due date is not touched
    w->showListitems();
    QCOMPARE(Descriptions(w->TodoList), QStringList({"second"}));
  }

  void untickingRefillsAndKeepsTheSelection() {
    Startvariables::ShowCompletedTasks = 1;
    Plant("open");
    const int32_t done = Plant("done", TaskRecord::kNormal, 0, true);
    frmTodo* w = world->Open();
    QTreeWidgetItem* item = w->TodoList->topLevelItem(1);
    QCOMPARE(item->text(0), QString("done"));
    item->setCheckState(0, Qt::Unchecked);
    QCoreApplication::processEvents();
    QCOMPARE(Descriptions(w->TodoList), QStringList({"open", "done"}));
    QCOMPARE(Selected(w->TodoList), QString("done"));
    QCOMPARE(w->TodoList->topLevelItem(1)->text(frmTodo::kExecDateColumn), QString());
    QVERIFY(!Stored(done).completed);
    QCOMPARE(TaskRecord::DaySerial(Stored(done).completionDate), 9186);  // the date value 0
  }

  void completedCommand() {
    Startvariables::ShowCompletedTasks = 1;
    const int32_t done = Plant("done", TaskRecord::kNormal, 0, true);
    const int32_t open = Plant("open");
    frmTodo* w = world->Open();
    w->SelectItemByPK(done);
    w->mnuCompleted();  // already completed: nothing is stored
    QCOMPARE(LongOf(world->file->value(Criteria(done), "AE")), 1);
    w->SelectItemByPK(open);
    w->mnuCompleted();
    QVERIFY(Stored(open).completed);
    QCOMPARE(LongOf(world->file->value(Criteria(open), "AE")), 3);
    w->TodoList->clearSelection();
    w->mnuCompleted();  // no selected entry: nothing
  }

  void priorityCommand() {
    const int32_t a = Plant("a", TaskRecord::kLow);
    Plant("b");
    frmTodo* w = world->Open();
    w->SelectItemByPK(a);
    int16_t high = TaskRecord::kHigh;
    w->mnuTodoPriority(high);
    QCOMPARE(Stored(a).priority, TaskRecord::kHigh);
    QCOMPARE(Selected(w->TodoList), QString("a"));
    QCOMPARE(w->TodoList->topLevelItem(0)->text(2), QString("X X X"));
  }

  // The priority and tick commands on an entry whose row has gone add nothing; the edit
  // command offers a new task instead.
  void vanishedRows() {
    const int32_t a = Plant("a");
    frmTodo* w = world->Open();
    world->file->deleteRows(Criteria(a));
    w->CurrentTask.key = -1;
    int shown = 0;
    qve::SetModalDriver([&](QWidget* form) {
      auto* editor = qobject_cast<frmEditTodo*>(form);
      QVERIFY(editor != nullptr);
      ++shown;
      QCOMPARE(editor->ctlTask->text(), QString());
      editor->cmdEsc_Click();
    });
    w->SelectItemByPK(a);
    int16_t low = TaskRecord::kLow;
    w->mnuTodoPriority(low);
    w->TodoList->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QCoreApplication::processEvents();
    QCOMPARE(shown, 0);
    QVERIFY(RowsOfSection(TaskRecord::kSection).empty());
    w->SelectItemByPK(a);
    w->mnuTodoEdit();
    QCOMPARE(shown, 1);
    QVERIFY(RowsOfSection(TaskRecord::kSection).empty());
  }

  void deleteSelected() {
    const int32_t a = Plant("Call Bob");
    Plant("other");
    frmTodo* w = world->Open();
    w->TodoList->clearSelection();
    world->main->messages->expect("Select item");
    w->cmdDelete->click();
    w->SelectItemByPK(a);
    world->main->messages->expect("Confirm deletion of task: \r\n\r\n   Call Bob", qve::vbCancel);
    w->mnuTodoDeleteItem();
    QVERIFY(world->file->exists(Criteria(a)));
    world->main->messages->expect("Confirm deletion of task:", qve::vbOK);
    w->mnuTodoDeleteItem();
    QVERIFY(!world->file->exists(Criteria(a)));
    QCOMPARE(Descriptions(w->TodoList), QStringList({"other"}));
    QCOMPARE(world->main->messages->buttons().at(1), kDeleteButtons);
  }

  void deleteAllAndCompleted() {
    frmTodo* w = world->Open();
    w->mnuTodoDeleteAll();  // an empty list asks nothing
    world->main->messages->expect("Confirm deletion of all completed tasks", qve::vbCancel);
    w->mnuTodoDeleteCompleted();  // asked also with an empty list

    const int32_t done = Plant("done", TaskRecord::kNormal, 0, true);
    const int32_t open = Plant("open");
    Plant("hidden by category", TaskRecord::kNormal, 0, false, false, 4);
    w->showListitems();
    world->main->messages->expect("Confirm deletion of all completed tasks", qve::vbOK);
    w->mnuTodoDeleteCompleted();
    QVERIFY(!world->file->exists(Criteria(done)));
    QVERIFY(world->file->exists(Criteria(open)));
    world->main->messages->expect("Confirm deletion of ALL records!", qve::vbOK).expect("Are you sure?", qve::vbCancel);
    w->mnuTodoDeleteAll();
    QCOMPARE(RowsOfSection(TaskRecord::kSection).size(), size_t{2});
    world->main->messages->expect("Confirm deletion of ALL records!", qve::vbOK).expect("Are you sure?", qve::vbOK);
    w->mnuTodoDeleteAll();
    QVERIFY(RowsOfSection(TaskRecord::kSection).empty());
    QCOMPARE(w->TodoList->topLevelItemCount(), 0);
    for (int buttons : world->main->messages->buttons()) QCOMPARE(buttons, kDeleteButtons);
  }

  // New: the saved task is selected in the refilled list. Edit: the edited one stays
  // selected. OK without a change stores nothing.
  void newAndEdit() {
    Plant("aaa", TaskRecord::kHigh);
    frmTodo* w = world->Open();
    qve::SetModalDriver([](QWidget* form) {
      auto* editor = qobject_cast<frmEditTodo*>(form);
      QVERIFY(editor != nullptr);
      QVERIFY(editor->ctlPri[1]->isChecked());  // a new task is Normal
      editor->ctlTask->setText("zzz new");
      editor->cmdOK_Click();
    });
    world->main->mdi->mnuTodoNew->trigger();
    QCOMPARE(Descriptions(w->TodoList), QStringList({"aaa", "zzz new"}));
    QCOMPARE(Selected(w->TodoList), QString("zzz new"));
    QCOMPARE(w->recordChanged->isChecked(), false);
    QVERIFY(w->Editor() == nullptr);  // unloaded after reading it back
    const int32_t added = TagOf(w->TodoList->topLevelItem(1));
    QVERIFY(Sections::CalReload);

    qve::SetModalDriver([](QWidget* form) {
      auto* editor = qobject_cast<frmEditTodo*>(form);
      QCOMPARE(editor->ctlTask->text(), QString("zzz new"));
      editor->ctlPri[0]->setChecked(true);
      editor->cmdOK_Click();
    });
    w->SelectItemByPK(added);
    w->cmdEdit->click();
    QCOMPARE(Stored(added).priority, TaskRecord::kHigh);
    QCOMPARE(Selected(w->TodoList), QString("zzz new"));
    QCOMPARE(RowsOfSection(TaskRecord::kSection).size(), size_t{2});

    qve::SetModalDriver([](QWidget* form) { qobject_cast<frmEditTodo*>(form)->cmdOK_Click(); });
    const QVariant ae = world->file->value(Criteria(added), "AE").toDouble();
    world->main->mdi->mnuTodoEdit->trigger();
    QCOMPARE(world->file->value(Criteria(added), "AE").toDouble(), ae.toDouble());
    QVERIFY(w->Editor() != nullptr);  // kept loaded and hidden
  }

  // The resize keeps the buttons' right edge on the list's and stretches the list down.
  void resizeLayout() {
    frmTodo* w = world->Open();
    w->resize(1000, 700);
    w->Form_Resize();
    const int right = w->TodoList->x() + w->TodoList->width();
    QCOMPARE(w->cmdEdit->x() + w->cmdEdit->width(), right);
    QCOMPARE(w->ShowCompleted->x() + w->ShowCompleted->width(), right);
    QCOMPARE(w->TodoList->y() + w->TodoList->height(), w->height() - 8);
  }
};

QVE_TEST_MAIN(frmTodo_test)
#include "frmTodo_test.moc"
