// The calendar window inside the main window: the period of each view, the day headers
// and the month cells with their colours, the date limits, the month grid's mouse (a grey
// cell, a double click, the right-click proposal), when the appointments are read again,
// and the picker's value set by a program.
#include <QAction>
#include <QCalendarWidget>
#include <QDir>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "calendar/CALENDAR_Dates.h"
#include "calendar/CalendarViews.h"
#include "calendar/TaskRecord.h"
#include "calendar/TodoList.h"
#include "calendar/frmCalendar.h"
#include "calendar/frmCalendar_mouse.h"
#include "platform/clock.h"
#include "platform/twips.h"
#include "platform/variant.h"
#include "shell/PlaceholderSections.h"
#include "shell/ShellWindows.h"
#include "shell/frmMDI.h"
#include "store/CONVERSION.h"
#include "store/GlobalShared.h"
#include "store/Startvariables.h"
#include "calendar_state.h"
#include "support/fake_store.h"
#include "support/main_window_fixture.h"
#include "support/msgbox_script.h"
#include "support/store_file.h"
#include "support/test_main.h"

namespace {

double Day(int y, int m, int d) { return qve::DateToSerial(QDate(y, m, d)); }
QDate DateOf(double serial) { return qve::SerialToDate(serial); }
int32_t Stamp(int y, int m, int d, int hour = 0, int minute = 0) {
  return CONVERSION::DateToMinutes(Day(y, m, d)) + hour * 60 + minute;
}

// Today in every test: Wednesday, 18 February 2009 (weeks start on Sunday under en_US).
const QDateTime kNow(QDate(2009, 2, 18), QTime(10, 0));

struct Read {
  double first, last;
};

QPoint CentreOf(const CalendarGrid::Rect& r) { return TwipsRect(r).center(); }

// Stores an open task through the task record's own save.
void PlantTask(const std::string& description, bool isPrivate) {
  TaskRecord::Task t;
  t.description = description;
  t.priority = TaskRecord::kNormal;
  t.isPrivate = isPrivate;
  TaskRecord::FieldTable fields;
  TaskRecord::SaveTask(t, 0, fields);
}

QStringList Tasks(const QTreeWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->topLevelItemCount(); ++i) texts << list->topLevelItem(i)->text(2);
  return texts;
}

}  // namespace

class frmCalendar_test : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowOverFakeStore> main_;
  std::vector<Read> reads;
  // An open file without rows: the task list beside the week views reads it.
  std::unique_ptr<StoreFile> file;

  frmCalendar* Open(int view) {
    Startvariables::InitialCalView = static_cast<uint8_t>(view);
    main_->mdi->optSection(Sections::kCalendar)->click();
    auto* w = main_->mdi->ActiveSection<frmCalendar>();
    if (w != nullptr) QCoreApplication::processEvents();
    return w;
  }
  void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  static QPair<QDate, QDate> Period() { return {DateOf(CALENDAR::PeriodFirst), DateOf(CALENDAR::PeriodLast)}; }

  // Fills a month cell's list as the drawing would: text and fPK.
  static void Fill(QListWidget* list, const QStringList& lines, int firstPk = 100) {
    list->clear();
    for (int i = 0; i < lines.size(); ++i) {
      auto* item = new QListWidgetItem(lines[i], list);
      item->setData(Qt::UserRole, firstPk + i);
    }
  }
  void HideMenus() {
    main_->mdi->mnuCalendarRC->hide();
    main_->mdi->mnuCalendarAppoRC->hide();
  }

 private slots:
  void initTestCase() {
    file = std::make_unique<StoreFile>();
    QVERIFY(file->created());
    LoadRandomKeyPool();
    file->openAsMain();
    PlaceholderSections::RegisterAll();
    Sections::RegisterSectionFactory(Sections::kCalendar, [] { return new frmCalendar; });
    // The appointment editor is not part of these tests: it closes at once.
    frmCalendarMouse::RunEditor = [](double, QWidget*) {};
    frmCalendar::PeriodReader = [this](double first, double last, std::vector<int32_t>& pk, std::vector<int32_t>& start) {
      reads.push_back({first, last});
      pk.assign(1, 0);
      start.assign(1, 0);
    };
  }

  void cleanupTestCase() { file.reset(); }

  void init() {
    ResetCalendarState(kNow);
    reads.clear();
    main_ = std::make_unique<MainWindowOverFakeStore>();
  }

  void cleanup() {
    const std::string problems = main_->messages->problems();
    main_.reset();
    QVERIFY2(problems.empty(), problems.c_str());
    qve::clock::UseRealClock();
  }

  // --- loading and the first show ---

  void loadShowsTheWindowAndItsMenu() {
    frmCalendar* w = Open(2);
    QVERIFY(w != nullptr);
    QCOMPARE(w->windowTitle(), QString("CALENDAR"));
    QVERIFY(main_->mdi->isEnabled());
    QVERIFY(main_->mdi->mnuCalendar->menuAction()->isVisible());
    QVERIFY(!w->firstShow);
    QCOMPARE(w->calDate->selectedDate(), kNow.date());
    QCOMPARE(w->calDate->minimumDate(), QDate(1925, 2, 22));
    QCOMPARE(w->calDate->maximumDate(), QDate(2069, 4, 15));
    QCOMPARE(w->calDate->firstDayOfWeek(), Qt::Sunday);
    QStringList captions;
    for (QPushButton* b : w->calView) captions << b->text();
    QCOMPARE(captions, (QStringList{"1", "5", "7", "30"}));
    QCOMPARE(w->cmdToday->text(), QString("today"));
    QCOMPARE(w->TodoList->headerItem()->text(0), QString("P"));
    QCOMPARE(w->TodoList->headerItem()->text(1), QString("Due"));
    QCOMPARE(w->TodoList->headerItem()->text(2), QString("Task"));
    QCOMPARE(w->TodoList->columnCount(), 4);
    // The first show read the period once and left nothing selected.
    QCOMPARE(int(reads.size()), 1);
    QCOMPARE(w->selectedDate, 0.0);
    QVERIFY(!Sections::CalReload);
    // 07:30 is row 15 unless the window holds more rows than are left after it.
    QCOMPARE(w->grid.nRowFirst, std::min(15, 48 - w->grid.nRowsVisible));
  }

  // --- each view's period ---

  void eachViewsPeriod_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<int>("days");
    QTest::newRow("day") << 0 << QDate(2009, 2, 18) << QDate(2009, 2, 18) << 1;
    QTest::newRow("working week") << 1 << QDate(2009, 2, 16) << QDate(2009, 2, 20) << 5;
    QTest::newRow("week from Sunday") << 2 << QDate(2009, 2, 15) << QDate(2009, 2, 21) << 7;
    QTest::newRow("month grid of 42 days") << 3 << QDate(2009, 2, 1) << QDate(2009, 3, 14) << 30;
  }
  void eachViewsPeriod() {
    QFETCH(int, view);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(int, days);
    frmCalendar* w = Open(view);
    QCOMPARE(int{CALENDAR::CalView}, view);
    QCOMPARE(Period(), qMakePair(first, last));
    QCOMPARE(w->grid.nNoDays, days);
    QVERIFY(w->calView[static_cast<size_t>(view)]->isChecked());
    QCOMPARE(int(reads.size()), 1);
    QCOMPARE(DateOf(reads[0].first), first);
    QCOMPARE(DateOf(reads[0].last), last);
    const bool month = view == 3;
    QCOMPARE(w->monFrame->isVisible(), month);
    QCOMPARE(w->WeekFrame->isVisible(), !month);
    QCOMPARE(w->TodoList->isVisible(), !month);
    QVERIFY(w->calFrame->isVisible() && w->calViewFrame->isVisible());
    if (!month) {
      for (int i = 0; i < 7; ++i) QCOMPARE(w->DLabel[static_cast<size_t>(i)].visible, i < days);
    }
    // Switching views keeps the picker's day and writes the view to reopen in.
    const int next = (view + 1) % 4;
    w->calView[static_cast<size_t>(next)]->click();
    QCOMPARE(int{Startvariables::InitialCalView}, next);
    QCOMPARE(int(reads.size()), 2);
    QCOMPARE(w->calDate->selectedDate(), kNow.date());
    QVERIFY(CALENDAR::PeriodFirst <= Day(2009, 2, 18) && CALENDAR::PeriodLast >= Day(2009, 2, 18));
    // The chosen view again changes and reads nothing.
    w->calView[static_cast<size_t>(next)]->click();
    QCOMPARE(int(reads.size()), 2);
  }

  // --- headers ---

  // Today's header is red, the selected day's dark blue, the rest grey; red wins.
  void todayRedOverSelectedBlue() {
    frmCalendar* w = Open(2);
    const QColor red(255, 0, 0), blue(0, 0, 192), grey(128, 128, 128);
    QCOMPARE(w->DLabel[3].back, red);  // Wednesday
    QCOMPARE(w->DLabel[0].back, grey);
    QCOMPARE(w->DLabel[3].caption, QString("Wednesday\n2/18/09"));
    QCOMPARE(w->weekNr.caption, QString("W 8"));
    // selectedDate is 0 after the first show, so choosing today is not ignored.
    w->cmdToday->click();
    QCOMPARE(w->selectedDate, Day(2009, 2, 18));
    QCOMPARE(w->DLabel[3].back, red);
    w->calDate_DateClick(Day(2009, 2, 16));
    QCOMPARE(w->DLabel[1].back, blue);
    QCOMPARE(w->DLabel[3].back, red);
    for (int i : {0, 2, 4, 5, 6}) QCOMPARE(w->DLabel[static_cast<size_t>(i)].back, grey);
    // A release on a header selects its day without reading and marks an all-day
    // selection.
    const int readsBefore = int(reads.size());
    QTest::mouseRelease(w->DayFrame, Qt::LeftButton, {}, CentreOf(w->DLabel[5].place));
    QCOMPARE(w->selectedDate, Day(2009, 2, 20));
    QCOMPARE(w->calDate->selectedDate(), QDate(2009, 2, 20));
    QCOMPARE(w->DLabel[5].back, blue);
    QCOMPARE(w->DLabel[1].back, grey);
    QCOMPARE(int{CALENDAR::AppoSelAllDay}, 1);
    QVERIFY(w->grid.selIsAllDay);
    QCOMPARE(int(reads.size()), readsBefore);
  }

  // --- dates and when they read ---

  void dateInsideTheWeekRepaintsWithoutReading() {
    frmCalendar* w = Open(2);
    w->calDate_DateClick(Day(2009, 2, 19));
    QCOMPARE(int(reads.size()), 1);
    QCOMPARE(Period(), qMakePair(QDate(2009, 2, 15), QDate(2009, 2, 21)));
    QCOMPARE(w->DLabel[4].back, QColor(0, 0, 192));
    QCOMPARE(w->calDate->selectedDate(), QDate(2009, 2, 19));
    QVERIFY(!Global::SkipEvents);
    // The same date again does nothing at all.
    w->DLabel[4].back = Qt::green;
    w->calDate_DateClick(Day(2009, 2, 19));
    QCOMPARE(w->DLabel[4].back, QColor(Qt::green));
    // A date of the next week reads that week.
    w->calDate_DateClick(Day(2009, 2, 24));
    QCOMPARE(int(reads.size()), 2);
    QCOMPARE(Period(), qMakePair(QDate(2009, 2, 22), QDate(2009, 2, 28)));
    QCOMPARE(w->DLabel[2].back, QColor(0, 0, 192));
    QCOMPARE(w->weekNr.caption, QString("W 9"));
    QVERIFY(!Sections::CalReload);
    // A save elsewhere set CalReload: even a date inside the week reads again.
    Sections::CalReload = true;
    w->calDate_DateClick(Day(2009, 2, 25));
    QCOMPARE(int(reads.size()), 3);
    QVERIFY(!Sections::CalReload);
  }

  // The week buttons move the picker a week (with any mouse button); Esc lays out again
  // from the last reading.
  void weekButtonsAndEscape() {
    frmCalendar* w = Open(0);
    QTest::mousePress(w->cmdWeek[0], Qt::RightButton);
    QCOMPARE(w->calDate->selectedDate(), QDate(2009, 2, 25));
    QCOMPARE(Period(), qMakePair(QDate(2009, 2, 25), QDate(2009, 2, 25)));
    QTest::mousePress(w->cmdWeek[1], Qt::LeftButton);
    QTest::mousePress(w->cmdWeek[1], Qt::LeftButton);
    QCOMPARE(w->calDate->selectedDate(), QDate(2009, 2, 11));
    QCOMPARE(int(reads.size()), 4);
    Sections::CalReload = true;
    QTest::keyClick(w->calDate, Qt::Key_Escape);
    QVERIFY(!Sections::CalReload);
    QCOMPARE(int(reads.size()), 4);
    QCOMPARE(w->calDate->selectedDate(), QDate(2009, 2, 11));
    // The main window's "Goto Today" chooses today.
    main_->mdi->mnuCalendarGotoToday->trigger();
    QCOMPARE(w->selectedDate, Day(2009, 2, 18));
    QCOMPARE(Period(), qMakePair(QDate(2009, 2, 18), QDate(2009, 2, 18)));
    QCOMPARE(int(reads.size()), 5);
  }

  // A program sets the picker's value (the search's Go To): the view follows.
  void programmaticPickerChangeMovesTheView_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<QDate>("first");
    QTest::newRow("week") << 2 << QDate(2010, 7, 4);
    QTest::newRow("month") << 3 << QDate(2010, 6, 27);
  }
  void programmaticPickerChangeMovesTheView() {
    QFETCH(int, view);
    QFETCH(QDate, first);
    frmCalendar* w = Open(view);
    w->calDate->setSelectedDate(QDate(2010, 7, 7));
    QCOMPARE(w->selectedDate, Day(2010, 7, 7));
    QCOMPARE(DateOf(CALENDAR::PeriodFirst), first);
    QCOMPARE(int(reads.size()), 2);
    QVERIFY(!Global::SkipEvents);
    if (view == 3) {
      QCOMPARE(DateOf(w->monthFirst), QDate(2010, 7, 1));
      QCOMPARE(w->monDayLabel[10].back, QColor(0, 0, 255));  // 7 July in cell 3 + 7
    } else {
      QCOMPARE(w->DLabel[3].back, QColor(0, 0, 192));
    }
  }

  // --- the date limits ---

  void pickerLimits_data() {
    QTest::addColumn<double>("date");
    QTest::addColumn<QString>("message");
    QTest::newRow("a day before the first") << Day(1925, 2, 21) << "Lower range limit for dates is 2/22/1925";
    QTest::newRow("a day after the last") << Day(2069, 4, 16) << "Upper range limit for dates is 4/15/2069";
  }
  void pickerLimits() {
    QFETCH(double, date);
    QFETCH(QString, message);
    frmCalendar* w = Open(2);
    w->calDate_DateClick(Day(2009, 2, 17));
    main_->messages->expect(message.toStdString());
    w->calDate_DateClick(date);
    QCOMPARE(main_->messages->shown().back(), message.toStdString());
    QCOMPARE(w->selectedDate, Day(2009, 2, 17));
    QCOMPARE(Period(), qMakePair(QDate(2009, 2, 15), QDate(2009, 2, 21)));
    QCOMPARE(int(reads.size()), 1);
  }

  // The week buttons at the limits: the message, and the picker and view stay.
  void weekButtonsAtTheLimits_data() {
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("forward in the last week") << QDate(2069, 4, 10) << 0 << "Upper range limit for dates is 4/15/2069";
    QTest::newRow("back in the first week") << QDate(1925, 2, 25) << 1 << "Lower range limit for dates is 2/22/1925";
  }
  void weekButtonsAtTheLimits() {
    QFETCH(QDate, from);
    QFETCH(int, button);
    QFETCH(QString, message);
    frmCalendar* w = Open(2);
    w->calDate_DateClick(qve::DateToSerial(from));
    const auto period = Period();
    const int readsBefore = int(reads.size());
    main_->messages->expect(message.toStdString());
    QTest::mousePress(w->cmdWeek[static_cast<size_t>(button)], Qt::LeftButton);
    QCOMPARE(w->calDate->selectedDate(), from);
    QCOMPARE(Period(), period);
    QCOMPARE(int(reads.size()), readsBefore);
  }

  // --- the month grid ---

  void monthCellsAndColours() {
    frmCalendar* w = Open(3);
    QCOMPARE(DateOf(w->gridFirst), QDate(2009, 2, 1));
    QCOMPARE(w->nMonthStartCol, 1);
    QCOMPARE(w->nMonthDays, 28);
    QCOMPARE(w->monDayLabel[0].caption, QString("1"));
    QCOMPARE(w->monDayLabel[28].caption, QString("1"));  // 1 March
    QCOMPARE(w->monWD[0].caption, QString("Sunday"));
    QCOMPARE(w->monWD[6].caption, QString("Saturday"));
    QStringList weeks;
    for (const auto& week : w->monWeek) weeks << week.caption;
    QCOMPARE(weeks, (QStringList{"6", "7", "8", "9", "10", "11"}));
    const QColor grey = CalendarColours::kInactiveBorder, inside = CalendarColours::kInactiveCaptionText;
    QCOMPARE(w->monDayLabel[27].back, inside);
    QCOMPARE(w->monDayLabel[28].back, grey);
    QCOMPARE(w->monDayList[28]->palette().color(QPalette::Base), grey);
    QCOMPARE(w->monDayList[27]->palette().color(QPalette::Base), QColor(Qt::white));
    // The picker's value is today: red with white text.
    QCOMPARE(w->monDayLabel[17].back, QColor(255, 0, 0));
    QCOMPARE(w->monDayLabel[17].fore, QColor(Qt::white));
    // Another day of the month: blue, and today's label keeps only red text.
    QTest::mouseClick(w->monFrame, Qt::LeftButton, {}, CentreOf(w->monDayLabel[9].place));
    QCOMPARE(w->selectedDate, Day(2009, 2, 10));
    QCOMPARE(w->monDayLabel[9].back, QColor(0, 0, 255));
    QCOMPARE(w->monDayLabel[17].back, inside);
    QCOMPARE(w->monDayLabel[17].fore, QColor(255, 0, 0));
    QCOMPARE(int(reads.size()), 1);
    // The known window's layout: cells of 1470, rows of 840 below a top of 555.
    w->resize(qve::TwipsToPixels(11000), qve::TwipsToPixels(6000));
    w->Form_Resize();
    QCOMPARE(w->monthLayout.gridWidth, 10890);
    QCOMPARE(w->monthLayout.cellWidth, 1470);
    QCOMPARE(w->monthLayout.top, 555);
    QCOMPARE(w->monthLayout.rowHeight, 840);
    QCOMPARE(w->monDayList[8]->geometry(), QRect(qve::TwipsToPixels(1470 + 600), qve::TwipsToPixels(840 + 225 + 555 + 225),
                                               qve::TwipsToPixels(1485), qve::TwipsToPixels(630)));
  }

  // A grey cell of the next month moves the month view there and reads its grid.
  void greyCellMovesTheMonth() {
    frmCalendar* w = Open(3);
    QTest::mouseClick(w->monFrame, Qt::LeftButton, {}, CentreOf(w->monDayLabel[30].place));
    QCOMPARE(w->selectedDate, Day(2009, 3, 3));
    QCOMPARE(DateOf(w->monthFirst), QDate(2009, 3, 1));
    QCOMPARE(Period(), qMakePair(QDate(2009, 3, 1), QDate(2009, 4, 11)));
    QCOMPARE(int(reads.size()), 2);
    QCOMPARE(w->monDayLabel[2].back, QColor(0, 0, 255));
    QCOMPARE(w->monDayLabel[2].caption, QString("3"));
    // A press on a grey cell's list of the previous month moves back the same way.
    QTest::mousePress(w->monDayList[0]->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(w->selectedDate, Day(2009, 3, 1));
    QTest::mousePress(w->monDayList[41]->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(w->selectedDate, Day(2009, 4, 11));
    QCOMPARE(DateOf(w->monthFirst), QDate(2009, 4, 1));
    QCOMPARE(int(reads.size()), 3);
  }

  // The arrows of the picker's title strip, all of the picker that the month view shows,
  // move the month view by a month.
  void pickerArrowsMoveTheMonth() {
    frmCalendar* w = Open(3);
    w->calDate->showNextMonth();
    QCOMPARE(w->calDate->selectedDate(), QDate(2009, 3, 18));
    QCOMPARE(DateOf(w->monthFirst), QDate(2009, 3, 1));
    QCOMPARE(int(reads.size()), 2);
    w->calDate->setCurrentPage(2069, 5);  // past the last date: the value stays at the limit
    QCOMPARE(w->calDate->selectedDate(), QDate(2069, 4, 15));
    QCOMPARE(DateOf(w->monthFirst), QDate(2069, 4, 1));
  }

  void doubleClickOpensTheDayView() {
    frmCalendar* w = Open(3);
    QTest::mouseDClick(w->monFrame, Qt::LeftButton, {}, CentreOf(w->monDayLabel[12].place));
    QCOMPARE(int{CALENDAR::CalView}, 0);
    QVERIFY(w->calView[0]->isChecked());
    QCOMPARE(Period(), qMakePair(QDate(2009, 2, 13), QDate(2009, 2, 13)));
    QCOMPARE(w->selectedDate, Day(2009, 2, 13));
    QVERIFY(w->WeekFrame->isVisible() && !w->monFrame->isVisible());
    QCOMPARE(w->DLabel[0].back, QColor(0, 0, 192));
    QCOMPARE(int{Startvariables::InitialCalView}, 0);
  }

  // A double click on a day list opens its selected entry, or makes a new appointment.
  void dayListDoubleClick() {
    frmCalendar* w = Open(3);
    Fill(w->monDayList[5], {"09:00-10:00 Dentist"}, 4711);
    w->monDayList[5]->item(0)->setSelected(true);
    w->monDayList_DblClick(5);
    QCOMPARE(CALENDAR::AppoPK, 4711);
  }

  // The right button on a day list: the entry, or the proposal for a new appointment.
  void rightClickOnADayList_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("selected");  // the entry selected before, -1 none
    QTest::addColumn<int>("under");     // the entry under the pointer, -1 below them all
    QTest::addColumn<int>("start");     // minutes after the day's midnight, -1 unchanged
    QTest::addColumn<int>("pk");
    QTest::addColumn<bool>("appointmentMenu");
    const QStringList two = {"09:00-10:00 Dentist", "14:00-15:30 Review"};
    QTest::newRow("below the entries") << two << -1 << -1 << 15 * 60 + 30 << -1 << false;
    QTest::newRow("on an entry") << two << -1 << 0 << 15 * 60 + 30 << 100 << true;
    QTest::newRow("last entry all-day") << QStringList{"09:00-10:00 Dentist", "--- Holiday"} << -1 << -1 << 8 * 60
                                        << -1 << false;
    QTest::newRow("last entry ending 23:45") << QStringList{"22:00-23:45 Late"} << -1 << -1 << 8 * 60 << -1 << false;
    QTest::newRow("a selected entry wins") << two << 1 << 0 << 0 << 101 << true;
    QTest::newRow("empty list") << QStringList{} << -1 << -1 << -1 << -1 << false;
  }
  void rightClickOnADayList() {
    QFETCH(QStringList, lines);
    QFETCH(int, selected);
    QFETCH(int, under);
    QFETCH(int, start);
    QFETCH(int, pk);
    QFETCH(bool, appointmentMenu);
    frmCalendar* w = Open(3);
    const int k = 10;  // 11 February
    QListWidget* list = w->monDayList[k];
    Fill(list, lines);
    if (selected >= 0) list->item(selected)->setSelected(true);
    CALENDAR::AppoSelStart = 77;
    const QPoint at = under >= 0 ? list->visualItemRect(list->item(under)).center()
                                 : QPoint(5, list->viewport()->height() - 3);
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, at);
    QCOMPARE(w->selectedDate, Day(2009, 2, 11));
    QCOMPARE(CALENDAR::AppoPK, pk);
    if (start >= 0) {
      QCOMPARE(CALENDAR::AppoSelStart, Stamp(2009, 2, 11) + start);
      QCOMPARE(CALENDAR::AppoSelEnd, CALENDAR::AppoSelStart + 30);
      QVERIFY(!w->grid.selIsAllDay);
    } else {
      QCOMPARE(CALENDAR::AppoSelStart, 77);
    }
    QCOMPARE(main_->mdi->mnuCalendarAppoRC->isVisible(), appointmentMenu);
    QCOMPARE(main_->mdi->mnuCalendarRC->isVisible(), !appointmentMenu);
    const int nowSelected = list->selectedItems().isEmpty() ? -1 : list->row(list->selectedItems().first());
    QCOMPARE(nowSelected, selected >= 0 ? selected : (appointmentMenu ? under : -1));
    HideMenus();
  }

  // In a scrolled cell the entry under the pointer is the one shown there, as the list's
  // own hit test finds it.
  void rightClickInAScrolledList() {
    frmCalendar* w = Open(3);
    QListWidget* list = w->monDayList[10];
    QStringList lines;
    for (int i = 0; i < 30; ++i) lines << QString("%1:00-%1:30 Item %2").arg(i % 24, 2, 10, QChar('0')).arg(i);
    Fill(list, lines);
    list->scrollToBottom();
    QCoreApplication::processEvents();
    const QPoint top(5, 2 + list->visualItemRect(list->item(29)).height() / 2);
    QListWidgetItem* shown = list->itemAt(top);
    QVERIFY(shown != nullptr && list->row(shown) > 0);
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, top);
    QCOMPARE(CALENDAR::AppoPK, 100 + list->row(shown));
    QVERIFY(main_->mdi->mnuCalendarAppoRC->isVisible());
    HideMenus();
  }

  // --- the task list beside the week views ---

  // Filled at the load and at every reading, so it follows the private-records switch;
  // a double click goes to the To Do section.
  void taskListFollowsTheReadings() {
    PlantTask("Call the plumber", false);
    PlantTask("Private errand", true);
    Sections::ShowPrivate = false;
    frmCalendar* w = Open(2);
    QCOMPARE(Tasks(w->TodoList), QStringList{"Call the plumber"});
    QVERIFY(w->TodoList->isVisible());
    QVERIFY(w->TodoList->x() >= w->calFrame->x());
    QVERIFY(w->TodoList->y() > w->calFrame->y() + w->calFrame->height());
    // The main window's switch sets CalReload and draws: the list is read again.
    Sections::ShowPrivate = true;
    Sections::CalReload = true;
    w->DrawAppointments();
    QCOMPARE(Tasks(w->TodoList).size(), 2);
    Sections::ShowPrivate = false;
    w->TodoList_DblClick();
    QCOMPARE(int{Sections::CurrentSection}, int{Sections::kTodo});
    file->deleteRows("fSec=15");
  }

  // --- resizing ---

  void resizeLaysOutWithoutReading() {
    frmCalendar* w = Open(2);
    w->resize(qve::TwipsToPixels(11000), qve::TwipsToPixels(6000));
    w->Form_Resize();
    const int panel = w->grid.panelWidth;
    const int inner = w->width() * qve::kTwipsPerPixel;  // 11000 to the pixel
    QCOMPARE(w->grid.gridWidth, inner - 270 - panel);
    QCOMPARE(w->grid.colWidth, (inner - 270 - panel - 615) / 7);
    QCOMPARE(w->grid.nRowsVisible, 15);
    QCOMPARE(w->grid.dayFrameHeight, 1050);
    QCOMPARE(w->VScroll1->maximum(), 33);
    QCOMPARE(w->HourFrame->y(), qve::TwipsToPixels(1050 - w->grid.nRowFirst * 330));
    QCOMPARE(w->DLabel[1].place, (CalendarGrid::Rect{0, w->grid.colWidth + 675, 525, w->grid.colWidth - 60}));
    QCOMPARE(int(reads.size()), 1);
    // Scrolling moves the hour frame by whole rows.
    w->VScroll1->setValue(20);
    QCOMPARE(w->grid.nRowFirst, 20);
    QCOMPARE(w->HourFrame->y(), qve::TwipsToPixels(1050 - 20 * 330));
    // A selection on the grid shows inside its rectangle.
    CALENDAR::AppoSelStart = Stamp(2009, 2, 16, 9);
    CALENDAR::AppoSelEnd = CALENDAR::AppoSelStart + 60;
    w->ShowSelection();
    QVERIFY(w->selAreaVisible && !w->selAreaDVisible);
    QCOMPARE(w->selection.box.top, 18 * 330 + 15);
    QCOMPARE(w->selection.box.left, w->grid.colWidth + 615 + 75);
    // A main window too small for the layout leaves it as it was.
    const int colWidth = w->grid.colWidth;
    main_->mdi->resize(600, 900);
    w->resize(qve::TwipsToPixels(9000), qve::TwipsToPixels(6000));
    w->Form_Resize();
    QCOMPARE(w->grid.colWidth, colWidth);
  }

  // Screenshots of each view, taken when QVE_CALENDAR_SHOTS names a folder.
  void screenshots() {
    const QString folder = qEnvironmentVariable("QVE_CALENDAR_SHOTS");
    if (folder.isEmpty()) QSKIP("QVE_CALENDAR_SHOTS is not set");
    PlantTask("Call the plumber", false);
    PlantTask("Renew the passport", false);
    frmCalendar* w = Open(2);
    w->calDate_DateClick(Day(2009, 2, 16));
    CALENDAR::AppoSelStart = Stamp(2009, 2, 17, 10);
    CALENDAR::AppoSelEnd = CALENDAR::AppoSelStart + 90;
    w->ShowSelection();
    const char* names[] = {"day", "workweek", "week", "month"};
    for (int view : {0, 1, 2, 3}) {
      w->calView[static_cast<size_t>(view)]->click();
      if (view == 3) Fill(w->monDayList[16], {"09:30-10:15 Dentist", "--- Holiday"});
      QCoreApplication::processEvents();
      QVERIFY(main_->mdi->grab().save(QDir(folder).filePath(QString("calendar-%1.png").arg(names[view]))));
    }
    // The week view again after the month view: the panel keeps the month layout's
    // borderless frame and the picker's place.
    w->calView[2]->click();
    QCoreApplication::processEvents();
    QVERIFY(main_->mdi->grab().save(QDir(folder).filePath("calendar-week-after-month.png")));
    file->deleteRows("fSec=15");
  }
};

QVE_TEST_MAIN(frmCalendar_test)
#include "frmCalendar_test.moc"
