// The calendar's list of open tasks, held by a stand-in calendar window: its order and
// icons with today fixed at 2024-04-30, the due column, private tasks, the tip, and the
// double click that opens the task in the To Do section (not when the To Do filter hides
// it, and not when the section's PIN is refused).
#include <QLineEdit>

#include "calendar/TaskIcons.h"
#include "calendar/TodoList.h"
#include "calendar/frmEditTodo.h"
#include "platform/twips.h"
#include "support/test_main.h"
#include "task_fixture.h"

namespace {

// The calendar window as far as its task list goes.
class CalendarStandIn : public CalendarWindow {
 public:
  CalendarStandIn() : TodoList(new CalendarTodoList(this)) {
    TodoList->move(qve::TwipsToPixels(CalendarTodoList::kLeft), qve::TwipsToPixels(CalendarTodoList::kTop));
    TodoList->LoadTodoList();
  }
  void mnuNewAppointment() override {}
  void mnuNewAlldayEvent() override {}
  void mnuGotoToday() override {}
  void mnuCalendarRCAppoOpen() override {}
  void mnuCalendarRCAppoDelete() override {}
  void mnuArchive() override {}
  void Import(std::string&) override {}
  void TodoList_DblClick() override { TodoList->TodoList_DblClick(); }
  void DrawAppointments() override { TodoList->LoadTodoList(); }
  CalendarTodoList* TodoList;
};

bool SameIcon(const QIcon& a, const QIcon& b) { return a.pixmap(16, 16).toImage() == b.pixmap(16, 16).toImage(); }

}  // namespace

class TodoList_test : public QObject {
  Q_OBJECT

  std::unique_ptr<TaskWorld> world;
  QStringList opened;  // the descriptions the task editor was opened on

  CalendarStandIn* OpenCalendar() {
    world->main->mdi->SelectOptSection(Sections::kCalendar);
    return world->main->mdi->ActiveSection<CalendarStandIn>();
  }
  void RecordEditors() {
    qve::SetModalDriver([this](QWidget* form) {
      if (auto* e = qobject_cast<frmEditTodo*>(form)) {
        opened << e->ctlTask->text();
        e->cmdEsc_Click();
      }
    });
  }
  void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

 private slots:
  void initTestCase() {
    PlaceholderSections::RegisterAll();
    Sections::RegisterSectionFactory(Sections::kTodo, [] { return new frmTodo; });
    Sections::RegisterSectionFactory(Sections::kCalendar, [] { return new CalendarStandIn; });
  }
  void init() {
    world = std::make_unique<TaskWorld>();
    opened.clear();
  }
  void cleanup() {
    QVE_VERIFY_SCRIPT(*world->main->messages);
    world.reset();
  }

  void emptyListHasNoSelection() {
    Plant("done", TaskRecord::kHigh, 0, true);
    CalendarTodoList* list = OpenCalendar()->TodoList;
    QCOMPARE(list->topLevelItemCount(), 0);
    QVERIFY(list->currentItem() == nullptr);
    QStringList captions;
    for (int i = 0; i < 4; ++i) captions << list->headerItem()->text(i);
    QCOMPARE(captions, QStringList({"P", "Due", "Task", ""}));
    QCOMPARE(list->columnWidth(1) * qve::kTwipsPerPixel, 690);
  }

  // Overdue first (a due date before 1989-04-30 too, shown without a date), then by
  // priority, then by due date, undated last within a priority.
  void orderIconsAndDueColumn() {
    Plant("low tomorrow", TaskRecord::kLow, Day(2024, 5, 1));
    Plant("high undated", TaskRecord::kHigh);
    Plant("low yesterday", TaskRecord::kLow, Day(2024, 4, 29));
    Plant("old normal", TaskRecord::kNormal, Day(1950, 6, 1));
    Plant("normal undated");
    Plant("normal today", TaskRecord::kNormal, Day(2024, 4, 30));
    Plant("completed", TaskRecord::kHigh, Day(2024, 4, 1), true);
    CalendarTodoList* list = OpenCalendar()->TodoList;
    QCOMPARE(Descriptions(list, 2), QStringList({"old normal", "low yesterday", "high undated", "normal today",
                                                 "normal undated", "low tomorrow"}));
    QCOMPARE(Descriptions(list, 0), QStringList({"1", "2", "0", "1", "1", "2"}));
    QCOMPARE(Descriptions(list, 1), QStringList({"", "4/29", "", "4/30", "", "5/1"}));
    const int icons[] = {TaskIcons::kOverdue, TaskIcons::kOverdue, TaskIcons::kHigh,
                         TaskIcons::kNormal,  TaskIcons::kNormal,  TaskIcons::kLow};
    for (int i = 0; i < 6; ++i) {
      QVERIFY2(SameIcon(list->topLevelItem(i)->icon(0), TaskIcons::Icon(icons[i])), qPrintable(QString::number(i)));
    }
    QVERIFY(!SameIcon(TaskIcons::Icon(TaskIcons::kHigh), TaskIcons::Icon(TaskIcons::kLow)));
    QCOMPARE(list->currentItem()->text(2), QString("old normal"));
    QCOMPARE(list->topLevelItem(1)->text(CalendarTodoList::kSortKeyColumn), QString("020045411"));
  }

  void privateTasksFollowShowPrivate() {
    Plant("public");
    Plant("private", TaskRecord::kHigh, 0, false, true);
    CalendarStandIn* calendar = OpenCalendar();
    QCOMPARE(Descriptions(calendar->TodoList, 2), QStringList({"public"}));
    Sections::ShowPrivate = true;
    calendar->DrawAppointments();
    QCOMPARE(Descriptions(calendar->TodoList, 2), QStringList({"private", "public"}));
  }

  void tipIsTheDescription() {
    Plant("a rather long description");
    CalendarTodoList* list = OpenCalendar()->TodoList;
    const QRect rect = list->visualItemRect(list->topLevelItem(0));
    list->TodoList_MouseMove(rect.center());
    QCOMPARE(list->toolTip(), QString("a rather long description"));
    list->TodoList_MouseMove(QPoint(5, list->viewport()->height() - 2));  // below the entries
    QCOMPARE(list->toolTip(), QString("a rather long description"));
  }

  // The double click switches to the To Do section and edits the selected task, also
  // from an empty part of the list.
  void doubleClickOpensTheTask() {
    Plant("first", TaskRecord::kHigh);
    const int32_t second = Plant("second");
    CalendarStandIn* calendar = OpenCalendar();
    CalendarTodoList* list = calendar->TodoList;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      if (TagOf(list->topLevelItem(i)) == second) list->setCurrentItem(list->topLevelItem(i));
    }
    RecordEditors();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 2));
    FlushDeletes();
    QCOMPARE(opened, QStringList({"second"}));
    frmTodo* todo = world->Todo();
    QVERIFY(todo != nullptr);
    QCOMPARE(Sections::CurrentSection, uint8_t{Sections::kTodo});
    QCOMPARE(Selected(todo->TodoList), QString("second"));
    QVERIFY(world->main->mdi->ActiveSection<CalendarStandIn>() == nullptr);
  }

  void doubleClickOnATaskTheFilterHides() {
    PlantCategories({{"Work", 3}});
    Plant("unfiled task");
    Startvariables::InitialCategoryListing = 1;
    Startvariables::TodoLastCategory = 3;
    CalendarStandIn* calendar = OpenCalendar();
    RecordEditors();
    calendar->TodoList_DblClick();
    FlushDeletes();
    QVERIFY(opened.isEmpty());
    QVERIFY(world->Todo() != nullptr);
    QCOMPARE(world->Todo()->cboCategories->currentText(), QString("Work"));
  }

  // A refused PIN leaves the start screen shown and opens no editor.
  void refusedPinOpensNothing() {
    Plant("guarded");
    world->main->store->pinSections = 1 << (Sections::kTodo - Sections::kAddress);
    world->main->store->pinAnswers.push_back(2);
    CalendarStandIn* calendar = OpenCalendar();
    RecordEditors();
    calendar->TodoList_DblClick();
    FlushDeletes();
    QVERIFY(opened.isEmpty());
    QVERIFY(world->Todo() == nullptr);
    QCOMPARE(Sections::CurrentSection, uint8_t{0});
    QCOMPARE(world->main->store->count("AskPIN"), 1);
  }
};

QVE_TEST_MAIN(TodoList_test)
#include "TodoList_test.moc"
