// The calendar window's mouse on a store file: selecting rows and days with the
// automatic scroll, the commands that hand over to the appointment editor, and moving and
// resizing boxes with the rows they write.
#include <QCalendarWidget>
#include <QDir>
#include <QMenu>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "calendar/AppointmentBox.h"
#include "calendar/CALENDAR_Appointment.h"
#include "calendar/CALENDAR_Dates.h"
#include "calendar/CALENDAR_Period.h"
#include "calendar/CALENDAR_Redo.h"
#include "calendar/CalendarMouse.h"
#include "calendar/CalendarViews.h"
#include "calendar/frmAppointment.h"
#include "calendar/frmCalendar.h"
#include "calendar/frmCalendar_mouse.h"
#include "platform/clock.h"
#include "platform/modal.h"
#include "platform/twips.h"
#include "platform/variant.h"
#include "shell/PlaceholderSections.h"
#include "shell/ShellWindows.h"
#include "shell/frmMDI.h"
#include "store/CONVERSION.h"
#include "store/GlobalShared.h"
#include "store/Record_Get.h"
#include "store/Startvariables.h"
#include "store/dbKeys.h"
#include "support/appointments.h"
#include "calendar_state.h"
#include "support/fake_store.h"
#include "support/main_window_fixture.h"
#include "support/msgbox_script.h"
#include "support/store_file.h"
#include "support/stored_rows.h"
#include "support/test_main.h"

namespace {

using Pointer = CalendarMoveProxy::Pointer;

// Today in every test: Wednesday, 18 February 2009; the working week shows 16 to 20.
const QDateTime kNow(QDate(2009, 2, 18), QTime(10, 0));
const QDate kMonday(2009, 2, 16);
const QDate kTuesday(2009, 2, 17);

double Day(const QDate& d) { return qve::DateToSerial(d); }
int Px(double twips) { return static_cast<int>(std::lround(twips / qve::kTwipsPerPixel)); }
double Tw(int pixels) { return pixels * static_cast<double>(qve::kTwipsPerPixel); }

// The record's fields of a row as texts.
std::vector<std::string> Fields(int32_t pk) {
  for (const StoredRow& r : RowsOfSection(12)) {
    if (r.fPK != pk) continue;
    std::vector<qve::Variant> values(CALENDAR::kAppoFieldCount);
    Record_Get::DecodeRecord(values, r.fEtx, true);
    std::vector<std::string> texts;
    for (const qve::Variant& v : values) texts.push_back(v.toText());
    return texts;
  }
  return {};
}
// "start - end" of a row.
QString Stored(int32_t pk) {
  const std::vector<std::string> f = Fields(pk);
  if (f.empty()) return "gone";
  return QString::fromStdString(StampText(std::stoi(f[CALENDAR::fldStart])) + " - " +
                                StampText(std::stoi(f[CALENDAR::fldEnd])));
}
StoredRow RowOf(int32_t pk) {
  for (const StoredRow& r : RowsOfSection(12))
    if (r.fPK == pk) return r;
  return {};
}
QString Selection() {
  return QString::fromStdString(StampText(CALENDAR::AppoSelStart) + " - " + StampText(CALENDAR::AppoSelEnd));
}

int32_t Single(const QDate& d, int h, int m, int endH, int endM, bool allDay = false) {
  CALENDAR::AppointmentInput in = SingleInput(StampOf(d, h, m), StampOf(d, endH, endM));
  in.allDay = allDay;
  return SaveNewAppointment(in);
}

// What the editor was handed, and what it hands back.
struct EditorCall {
  int16_t isNew = 0;
  int32_t pk = 0;
  int32_t selStart = 0, selEnd = 0;
  uint8_t allDay = 0;
  double calendarDate = 0;
};

}  // namespace

class frmCalendar_mouse_test : public QObject {
  Q_OBJECT

  std::unique_ptr<StoreFile> file;
  std::unique_ptr<MainWindowOverFakeStore> main_;
  std::vector<EditorCall> calls;
  // The editor's answer: a stored start (date value) with CalReload set, or Esc.
  std::function<void()> editorAnswer;
  frmCalendarMouse::EditorFn editorOfTheWindow;

  frmCalendar* Open(int view) {
    Startvariables::InitialCalView = static_cast<uint8_t>(view);
    main_->mdi->optSection(Sections::kCalendar)->click();
    auto* w = main_->mdi->ActiveSection<frmCalendar>();
    if (w == nullptr) return nullptr;
    QCoreApplication::processEvents();
    // 24 rows in view from 07:30 (rows 15 to 38).
    w->resize(Px(11000), Px(9000));
    w->Form_Resize();
    return w;
  }

  // Points of the hour frame (pixels): a day column, and a Y in twips.
  static QPoint HourPoint(frmCalendar* w, double column, double y) {
    return {Px(615 + column * w->grid.colWidth), Px(y)};
  }
  static double RowTop(int minutes) { return minutes / 30 * 330.0; }

  static AppointmentBox* BoxOf(frmCalendar* w, int32_t pk, bool allDay = false) {
    const auto& boxes = allDay ? w->appoD : w->appo;
    const int n = allDay ? w->allDayBoxCount : w->timedBoxCount;
    for (int i = 0; i < n; ++i)
      if (boxes[static_cast<size_t>(i)]->Tag == QString::number(pk)) return boxes[static_cast<size_t>(i)];
    return nullptr;
  }

  // Presses a timed box at (grabX, grabY) twips inside it and drops it with its left
  // edge `column` day columns from the first and its top edge at `top` twips.
  void Drag(frmCalendar* w, AppointmentBox* box, double column, double top, int grabPx = 7, int grabPy = 3) {
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(grabPx, grabPy));
    const QPoint target = HourPoint(w, column, top) + QPoint(grabPx, grabPy);
    QTest::mouseMove(w->HourFrame, target);
    QTest::mouseRelease(w->HourFrame, Qt::LeftButton, {}, target);
  }

  // A move of the pointer without a button, as hovering sends it.
  static void Hover(QWidget* widget, const QPoint& p) {
    QMouseEvent move(QEvent::MouseMove, p, widget->mapToGlobal(p), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(widget, &move);
  }

  void HideMenus() {
    main_->mdi->mnuCalendarRC->hide();
    main_->mdi->mnuCalendarAppoRC->hide();
  }

 private slots:
  void initTestCase() {
    editorOfTheWindow = frmCalendarMouse::RunEditor;
    PlaceholderSections::RegisterAll();
    Sections::RegisterSectionFactory(Sections::kCalendar, [] { return new frmCalendar; });
    frmCalendarMouse::RunEditor = [this](double calendarDate, QWidget*) {
      calls.push_back({CALENDAR::AppoIsNew, CALENDAR::AppoPK, CALENDAR::AppoSelStart, CALENDAR::AppoSelEnd,
                       CALENDAR::AppoSelAllDay, calendarDate});
      if (editorAnswer) editorAnswer();
    };
  }

  void init() {
    file = std::make_unique<StoreFile>();
    QVERIFY(file->created());
    LoadRandomKeyPool();
    file->openAsMain();
    db::CurrentUser.Number = 1;
    ResetCalendarState(kNow);
    Sections::ShowPrivate = true;
    calls.clear();
    editorAnswer = nullptr;
    main_ = std::make_unique<MainWindowOverFakeStore>();
  }

  void cleanup() {
    HideMenus();
    const std::string problems = main_->messages->problems();
    main_.reset();
    QVERIFY2(problems.empty(), problems.c_str());
    qve::clock::UseRealClock();
    file.reset();
  }

  // --- selecting time ---

  // A press selects the row and its day; a drag grows the selection to the pointer's
  // row; a press in the hour column does nothing; a right click opens the grid's menu
  // and keeps a selection it lands on.
  void pressAndDragSelectRows() {
    frmCalendar* w = Open(1);
    QTest::mousePress(w->HourFrame, Qt::LeftButton, {}, HourPoint(w, 2.5, RowTop(600) + 100));
    QCOMPARE(Selection(), QString("2009-02-18 10:00 - 2009-02-18 10:30"));
    QVERIFY(w->selAreaVisible);
    QCOMPARE(w->selectedDate, Day(QDate(2009, 2, 18)));
    QTest::mouseMove(w->HourFrame, HourPoint(w, 2.5, RowTop(660) + 100));
    QTest::mouseMove(w->HourFrame, HourPoint(w, 2.5, RowTop(690) + 100));
    QTest::mouseRelease(w->HourFrame, Qt::LeftButton, {}, HourPoint(w, 2.5, RowTop(690) + 100));
    QCOMPARE(Selection(), QString("2009-02-18 10:00 - 2009-02-18 12:00"));
    QCOMPARE(w->selection.box.top, 20 * 330 + 15);
    QVERIFY(!w->mouse->tmrScrolldelay->isActive());
    // The hour column is not part of the grid.
    QTest::mousePress(w->HourFrame, Qt::LeftButton, {}, QPoint(Px(300), Px(RowTop(900))));
    QTest::mouseRelease(w->HourFrame, Qt::LeftButton, {}, QPoint(Px(300), Px(RowTop(900))));
    QCOMPARE(Selection(), QString("2009-02-18 10:00 - 2009-02-18 12:00"));
    // A right click on the selection keeps it and offers "New Appointment".
    QTest::mouseClick(w->HourFrame, Qt::RightButton, {}, HourPoint(w, 2.5, RowTop(630) + 100));
    QCOMPARE(Selection(), QString("2009-02-18 10:00 - 2009-02-18 12:00"));
    QVERIFY(main_->mdi->mnuCalendarRC->isVisible());
    QCOMPARE(CALENDAR::AppoPK, -1);
    HideMenus();
    // A right click on an empty row selects that row first.
    QTest::mouseClick(w->HourFrame, Qt::RightButton, {}, HourPoint(w, 0.5, RowTop(900) + 100));
    QCOMPARE(Selection(), QString("2009-02-16 15:00 - 2009-02-16 15:30"));
    QVERIFY(main_->mdi->mnuCalendarRC->isVisible());
    QCOMPARE(main_->mdi->mnuCalendarRC->actions().at(0)->text(), QString("New Appointment"));
    HideMenus();
    // A left press on the selection empties and hides it.
    QTest::mouseClick(w->HourFrame, Qt::LeftButton, {}, HourPoint(w, 0.5, RowTop(900) + 100));
    QVERIFY(!w->selAreaVisible);
    QVERIFY(!w->mouse->HasSelection());
  }

  // The row after 2069-04-15 00:00 is beyond the calendar's range.
  void pressBeyondTheLastDay() {
    frmCalendar* w = Open(0);
    w->calDate_DateClick(Day(QDate(2069, 4, 15)));
    w->VScroll1->setValue(0);
    main_->messages->expect("Upper range limit for dates is 4/15/2069");
    QTest::mouseClick(w->HourFrame, Qt::LeftButton, {}, HourPoint(w, 0.5, RowTop(30) + 100));
    QVERIFY(!w->mouse->HasSelection());
    QTest::mouseClick(w->HourFrame, Qt::LeftButton, {}, HourPoint(w, 0.5, RowTop(0) + 100));
    QCOMPARE(Selection(), QString("2069-04-15 00:00 - 2069-04-15 00:30"));
  }

  // Decision: the stamp 0 (1997-03-20 00:00) is a selection like any other; a drag from
  // it grows it.
  void selectionAtTheStampOrigin() {
    frmCalendar* w = Open(0);
    w->calDate_DateClick(Day(QDate(1997, 3, 20)));
    w->VScroll1->setValue(0);
    QTest::mousePress(w->HourFrame, Qt::LeftButton, {}, HourPoint(w, 0.5, 100));
    QCOMPARE(CALENDAR::AppoSelStart, 0);
    QVERIFY(w->mouse->HasSelection());
    QTest::mouseMove(w->HourFrame, HourPoint(w, 0.5, RowTop(60) + 100));
    QTest::mouseRelease(w->HourFrame, Qt::LeftButton, {}, HourPoint(w, 0.5, RowTop(60) + 100));
    QCOMPARE(Selection(), QString("1997-03-20 00:00 - 1997-03-20 01:30"));
    QVERIFY(w->selAreaVisible);
  }

  // Held within 30 twips of the first row in view, the drag scrolls up a row per tick,
  // pauses on the fifth tick, and runs again without a reset until row 0.
  void autoscrollWhileSelecting() {
    frmCalendar* w = Open(1);
    w->VScroll1->setValue(8);
    QCOMPARE(w->grid.nRowFirst, 8);
    QTest::mousePress(w->HourFrame, Qt::LeftButton, {}, HourPoint(w, 0.5, RowTop(300) + 100));
    QTest::mouseMove(w->HourFrame, HourPoint(w, 0.5, 8 * 330 + 15));
    QVERIFY(w->mouse->tmrScrolldelay->isActive());
    QCOMPARE(w->mouse->scrollDir, -1);
    QCOMPARE(w->mouse->tmrScrolldelay->interval(), 180);
    for (int i = 0; i < 4; ++i) w->mouse->tmrScrolldelay_Timer();
    QCOMPARE(w->VScroll1->value(), 4);
    QCOMPARE(w->grid.nRowFirst, 4);
    QCOMPARE(w->HourFrame->y(), Px(w->grid.dayFrameHeight - 4 * 330));
    w->mouse->tmrScrolldelay_Timer();
    QVERIFY(!w->mouse->tmrScrolldelay->isActive());
    QCOMPARE(w->VScroll1->value(), 4);
    // The pointer moves again near the top: on without a reset, down to row 0.
    QTest::mouseMove(w->HourFrame, HourPoint(w, 0.5, 4 * 330 + 15));
    QVERIFY(w->mouse->tmrScrolldelay->isActive());
    for (int i = 0; i < 6; ++i) w->mouse->tmrScrolldelay_Timer();
    QCOMPARE(w->VScroll1->value(), 0);
    QVERIFY(!w->mouse->tmrScrolldelay->isActive());
    // Back in the middle of the view the timer is off; the release stops it too.
    QTest::mouseMove(w->HourFrame, HourPoint(w, 0.5, 10 * 330));
    QVERIFY(!w->mouse->tmrScrolldelay->isActive());
    QTest::mouseRelease(w->HourFrame, Qt::LeftButton, {}, HourPoint(w, 0.5, 10 * 330));
    QCOMPARE(Selection(), QString("2009-02-16 02:00 - 2009-02-16 05:30"));
  }

  void pressInTheAllDayBand() {
    frmCalendar* w = Open(1);
    QTest::mouseClick(w->DayFrame, Qt::LeftButton, {}, QPoint(Px(615 + 1.5 * w->grid.colWidth), Px(700)));
    QCOMPARE(Selection(), QString("2009-02-17 00:00 - 2009-02-18 00:00"));
    QCOMPARE(int{CALENDAR::AppoSelAllDay}, 1);
    QVERIFY(w->selAreaDVisible && !w->selAreaVisible);
    QCOMPARE(w->selectedDate, Day(kTuesday));
  }

  // A month cell's list shows the entry under the pointer as its tooltip; an empty list
  // keeps its tooltip.
  void monthListTooltip() {
    frmCalendar* w = Open(3);
    QListWidget* list = w->monDayList[5];
    for (const char* line : {"09:30-10:15 Dentist", "--- Holiday"}) list->addItem(line);
    Hover(list->viewport(), list->visualItemRect(list->item(1)).center());
    QCOMPARE(list->toolTip(), QString("--- Holiday"));
    Hover(list->viewport(), list->visualItemRect(list->item(0)).center());
    QCOMPARE(list->toolTip(), QString("09:30-10:15 Dentist"));
    QListWidget* empty = w->monDayList[6];
    empty->setToolTip("kept");
    Hover(empty->viewport(), QPoint(5, 5));
    QCOMPARE(empty->toolTip(), QString("kept"));
  }

  // --- the editor's hand-over ---

  // A double click on the selection creates an appointment for it; saved on another day
  // the calendar goes there; the selection is cleared.
  void newAppointmentFromTheSelection() {
    frmCalendar* w = Open(1);
    const QDate nextWeek(2009, 2, 24);
    editorAnswer = [&] {
      Global::DialogResult = qve::Variant::Date(Day(nextWeek) + 14.0 / 24);
      Sections::CalReload = true;
    };
    const QPoint p = HourPoint(w, 0.5, RowTop(840) + 100);
    QTest::mousePress(w->HourFrame, Qt::LeftButton, {}, p);
    QTest::mouseRelease(w->HourFrame, Qt::LeftButton, {}, p);
    QTest::mouseDClick(w->HourFrame, Qt::LeftButton, {}, p);
    QCOMPARE(int(calls.size()), 1);
    QCOMPARE(calls[0].isNew, int16_t{-1});
    QCOMPARE(calls[0].pk, -1);
    QCOMPARE(QString::fromStdString(StampText(calls[0].selStart)), QString("2009-02-16 14:00"));
    QCOMPARE(calls[0].selEnd - calls[0].selStart, 30);
    QCOMPARE(calls[0].allDay, uint8_t{0});
    QCOMPARE(w->calDate->selectedDate(), nextWeek);
    QCOMPARE(w->selectedDate, Day(nextWeek));
    QCOMPARE(CALENDAR::PeriodFirst, Day(QDate(2009, 2, 23)));
    QCOMPARE(CALENDAR::AppoSelStart, 0);
    QVERIFY(!w->selAreaVisible);
    QVERIFY(!Sections::CalReload);
  }

  // A double click on a selection that is shown already: its first click empties it,
  // the double click still creates the appointment for it. In the all-day band the
  // double click on the day creates a whole-day event and hides the day's box.
  void doubleClickOnAShownSelection() {
    frmCalendar* w = Open(1);
    editorAnswer = [] { Global::DialogResult = qve::Variant(std::string()); };
    const QPoint p = HourPoint(w, 3.5, RowTop(660) + 100);
    QTest::mouseClick(w->HourFrame, Qt::LeftButton, {}, p);
    QVERIFY(w->selAreaVisible);
    QTest::mousePress(w->HourFrame, Qt::LeftButton, {}, p);
    QVERIFY(!w->selAreaVisible);
    QVERIFY(!w->mouse->HasSelection());
    QTest::mouseRelease(w->HourFrame, Qt::LeftButton, {}, p);
    QTest::mouseDClick(w->HourFrame, Qt::LeftButton, {}, p);
    QCOMPARE(int(calls.size()), 1);
    QCOMPARE(QString::fromStdString(StampText(calls[0].selStart)), QString("2009-02-19 11:00"));
    const QPoint band(Px(615 + 4.5 * w->grid.colWidth), Px(700));
    QTest::mouseClick(w->DayFrame, Qt::LeftButton, {}, band);
    QVERIFY(w->selAreaDVisible);
    // A right press on it keeps it and offers the grid's menu.
    QTest::mouseClick(w->DayFrame, Qt::RightButton, {}, band);
    QVERIFY(w->selAreaDVisible);
    QVERIFY(main_->mdi->mnuCalendarRC->isVisible());
    HideMenus();
    QTest::mouseDClick(w->DayFrame, Qt::LeftButton, {}, band);
    QCOMPARE(int(calls.size()), 2);
    QCOMPARE(QString::fromStdString(StampText(calls[1].selStart) + " " + StampText(calls[1].selEnd)),
             QString("2009-02-20 00:00 2009-02-21 00:00"));
    QCOMPARE(calls[1].allDay, uint8_t{1});
    QVERIFY(!w->selAreaDVisible);
  }

  // With the appointment editor itself: a double click on a dragged selection opens it
  // with the selection's times; its OK stores the row, which the calendar then shows.
  void theEditorStoresTheSelection() {
    frmCalendar* w = Open(1);
    const frmCalendarMouse::EditorFn recorder = frmCalendarMouse::RunEditor;
    frmCalendarMouse::RunEditor = editorOfTheWindow;
    qve::SetModalDriver([](QWidget* form) {
      auto* editor = qobject_cast<frmAppointment*>(form);
      if (editor == nullptr) return;
      editor->Form_Activate();
      editor->ctlSubject->setPlainText("Review");
      editor->cmdOK->click();
    });
    const QPoint from = HourPoint(w, 1.5, RowTop(840) + 100);
    const QPoint to = HourPoint(w, 1.5, RowTop(870) + 100);
    QTest::mousePress(w->HourFrame, Qt::LeftButton, {}, from);
    QTest::mouseMove(w->HourFrame, to);
    QTest::mouseRelease(w->HourFrame, Qt::LeftButton, {}, to);
    QTest::mouseDClick(w->HourFrame, Qt::LeftButton, {}, to);
    qve::SetModalDriver({});
    frmCalendarMouse::RunEditor = recorder;
    const std::vector<StoredRow> rows = RowsOfSection(12);
    QCOMPARE(int(rows.size()), 1);
    QCOMPARE(Stored(rows[0].fPK), QString("2009-02-17 14:00 - 2009-02-17 15:00"));
    QCOMPARE(Fields(rows[0].fPK)[CALENDAR::fldSubject], std::string("Review"));
    AppointmentBox* box = BoxOf(w, rows[0].fPK);
    QVERIFY(box != nullptr && box->isVisible());
    QCOMPARE(Tw(box->y()), RowTop(840));
    QVERIFY(!w->mouse->HasSelection());
  }

  // Esc in the editor changes nothing but clears the selection; without a selection
  // the editor is handed 0 and the picker's date to propose from.
  void newAppointmentLeftWithEsc() {
    frmCalendar* w = Open(1);
    editorAnswer = [] { Global::DialogResult = qve::Variant(std::string()); };
    QTest::mouseClick(w->HourFrame, Qt::LeftButton, {}, HourPoint(w, 1.5, RowTop(600) + 100));
    const int reads = w->periodReads;
    w->mnuNewAppointment();
    QCOMPARE(int(calls.size()), 1);
    QCOMPARE(QString::fromStdString(StampText(calls[0].selStart)), QString("2009-02-17 10:00"));
    QVERIFY(!w->selAreaVisible);
    QVERIFY(!w->mouse->HasSelection());
    QCOMPARE(w->selectedDate, Day(kTuesday));
    QCOMPARE(w->periodReads, reads);
    w->mnuNewAppointment();
    QCOMPARE(calls[1].selStart, 0);
    QCOMPARE(calls[1].calendarDate, Day(kTuesday));
  }

  // New All Day Event makes a timed selection its whole day; without one the start stays
  // 0 and the whole-day flag is set; the calendar stays on its day.
  void newAllDayEvent() {
    frmCalendar* w = Open(1);
    QTest::mousePress(w->HourFrame, Qt::LeftButton, {}, HourPoint(w, 0.5, RowTop(840) + 100));
    QTest::mouseMove(w->HourFrame, HourPoint(w, 0.5, RowTop(900) + 100));
    QTest::mouseRelease(w->HourFrame, Qt::LeftButton, {}, HourPoint(w, 0.5, RowTop(900) + 100));
    QCOMPARE(Selection(), QString("2009-02-16 14:00 - 2009-02-16 15:30"));
    editorAnswer = [] {
      Global::DialogResult = qve::Variant::Date(Day(QDate(2009, 3, 2)));
      Sections::CalReload = true;
    };
    w->mnuNewAlldayEvent();
    QCOMPARE(QString::fromStdString(StampText(calls[0].selStart) + " " + StampText(calls[0].selEnd)),
             QString("2009-02-16 00:00 2009-02-17 00:00"));
    QCOMPARE(calls[0].allDay, uint8_t{1});
    QCOMPARE(w->selectedDate, Day(kMonday));
    QVERIFY(!Sections::CalReload);
    w->mnuNewAlldayEvent();
    QCOMPARE(calls[1].selStart, 0);
    QCOMPARE(calls[1].allDay, uint8_t{1});
  }

  // A double click on a box opens its appointment: the row and the occurrence's own times.
  void doubleClickOpensTheAppointment() {
    const int32_t pk = Single(kTuesday, 10, 10, 11, 0);
    frmCalendar* w = Open(1);
    AppointmentBox* box = BoxOf(w, pk);
    QVERIFY(box != nullptr);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, 3));
    QVERIFY(w->mouse->txtMove->isVisible());
    QVERIFY(!box->isVisible());
    QCOMPARE(w->mouse->txtMove->text(), QString("Meeting"));
    QCOMPARE(Stored(pk), QString("2009-02-17 10:10 - 2009-02-17 11:00"));  // a click writes nothing
    editorAnswer = [] { Global::DialogResult = qve::Variant(std::string()); };
    QTest::mouseDClick(w->mouse->txtMove, Qt::LeftButton, {}, QPoint(7, 3));
    QCOMPARE(int(calls.size()), 1);
    QCOMPARE(calls[0].isNew, int16_t{0});
    QCOMPARE(calls[0].pk, pk);
    QCOMPARE(QString::fromStdString(StampText(calls[0].selStart) + " " + StampText(calls[0].selEnd)),
             QString("2009-02-17 10:10 2009-02-17 11:00"));
    QVERIFY(!w->mouse->txtMove->isVisible());
    QVERIFY(box->isVisible());
    QCOMPARE(CALENDAR::AppoSelStart, 0);
  }

  // After a click the proxy stands in the box's place until a full redraw shows every
  // box again; a press on another box shows the first one again at once.
  void proxyGivesWayToARedraw() {
    const int32_t first = Single(kMonday, 10, 0, 11, 0);
    const int32_t second = Single(kTuesday, 12, 0, 13, 0);
    frmCalendar* w = Open(1);
    QTest::mouseClick(BoxOf(w, first), Qt::LeftButton, {}, QPoint(7, 3));
    QVERIFY(w->mouse->txtMove->isVisible() && !BoxOf(w, first)->isVisible());
    QTest::mouseClick(BoxOf(w, second), Qt::LeftButton, {}, QPoint(7, 3));
    QVERIFY(BoxOf(w, first)->isVisible() && !BoxOf(w, second)->isVisible());
    QCOMPARE(w->mouse->txtMove->geometry(), BoxOf(w, second)->geometry());
    w->calView[2]->click();
    QVERIFY(!w->mouse->txtMove->isVisible());
    QVERIFY(BoxOf(w, first)->isVisible() && BoxOf(w, second)->isVisible());
  }

  // A right press on a box makes its day the selected one and offers Open and Delete.
  void rightPressOnABox() {
    const int32_t pk = Single(QDate(2009, 2, 19), 9, 0, 10, 0);
    frmCalendar* w = Open(1);
    const int reads = w->periodReads;
    QTest::mouseClick(BoxOf(w, pk), Qt::RightButton, {}, QPoint(7, 3));
    QVERIFY(main_->mdi->mnuCalendarAppoRC->isVisible());
    QCOMPARE(CALENDAR::AppoPK, pk);
    QCOMPARE(Selection(), QString("2009-02-19 09:00 - 2009-02-19 10:00"));
    QCOMPARE(w->selectedDate, Day(QDate(2009, 2, 19)));
    QCOMPARE(w->DLabel[3].back, QColor(0, 0, 192));
    QCOMPARE(w->periodReads, reads);
  }

  // --- moving ---

  // Monday 10:00-11:00 dropped with its left edge 40 % into Tuesday and its top 100 twips
  // below the 14:00 line goes to 14:00-15:00; 200 below gives 14:30-15:30.
  void dropOnTuesday_data() {
    QTest::addColumn<double>("below");
    QTest::addColumn<QString>("stored");
    QTest::newRow("100 below") << 100.0 << "2009-02-17 14:00 - 2009-02-17 15:00";
    QTest::newRow("200 below") << 200.0 << "2009-02-17 14:30 - 2009-02-17 15:30";
  }
  void dropOnTuesday() {
    QFETCH(double, below);
    QFETCH(QString, stored);
    const int32_t pk = Single(kMonday, 10, 0, 11, 0);
    const StoredRow before = RowOf(pk);
    frmCalendar* w = Open(1);
    Drag(w, BoxOf(w, pk), 1.4, RowTop(840) + below);
    QCOMPARE(Stored(pk), stored);
    const StoredRow after = RowOf(pk);
    QCOMPARE(qve::SerialToDate(CALENDAR::SlotCodeToDate(after.fR3, 1)), kTuesday);
    QCOMPARE(LongOf(after.AE), 3);
    QVERIFY(Deciphered(after.fT1.str()) != Deciphered(before.fT1.str()));
    // The calendar selects the new day and shows the box there.
    QCOMPARE(w->selectedDate, Day(kTuesday));
    AppointmentBox* box = BoxOf(w, pk);
    QVERIFY(box != nullptr && box->isVisible());
    QVERIFY(Tw(box->x()) > 615 + w->grid.colWidth && Tw(box->x()) < 615 + 2 * w->grid.colWidth);
    QVERIFY(!w->mouse->txtMove->isVisible());
    QCOMPARE(Selection(), stored);
  }

  // While a box is dragged, its proxy is hidden and an image of it follows the pointer.
  void dragImageFollowsThePointer() {
    const int32_t pk = Single(kMonday, 10, 0, 11, 0);
    frmCalendar* w = Open(1);
    AppointmentBox* box = BoxOf(w, pk);
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(7, 3));
    QVERIFY(!w->mouse->txtMove->isVisible());
    QCOMPARE(w->mouse->dragSource, w->mouse->txtMove);
    const QPoint target = HourPoint(w, 2.5, RowTop(720));
    QTest::mouseMove(w->HourFrame, target);
    auto* image = w->WeekFrame->findChild<QWidget*>("dragImage");
    QVERIFY(image != nullptr && image->isVisible());
    QCOMPARE(image->pos(), w->WeekFrame->mapFromGlobal(w->HourFrame->mapToGlobal(target)) - QPoint(7, 3));
    QTest::mouseRelease(w->HourFrame, Qt::LeftButton, {}, target);
    QVERIFY(!image->isVisible());
    QVERIFY(w->mouse->dragSource == nullptr);
  }

  // A left edge far into the last column stays there; a box whose middle is dropped in
  // the left half of the hour column is refused and shows again.
  void lastColumnAndHourColumn() {
    const int32_t pk = Single(kMonday, 10, 0, 11, 0);
    frmCalendar* w = Open(1);
    Drag(w, BoxOf(w, pk), 4.6, RowTop(600));
    QCOMPARE(Stored(pk), QString("2009-02-20 10:00 - 2009-02-20 11:00"));
    // Pressed near its right edge and dropped with its middle left of X = 307.
    AppointmentBox* box = BoxOf(w, pk);
    const int grab = box->width() - 7;
    const double left = (300 - Tw(box->width()) / 2 - 615) / w->grid.colWidth;
    Drag(w, box, left, RowTop(600), grab, 3);
    QCOMPARE(Stored(pk), QString("2009-02-20 10:00 - 2009-02-20 11:00"));
    QVERIFY(box->isVisible());
    QVERIFY(!w->mouse->txtMove->isVisible());
  }

  // Decision: dragged so low that it would pass midnight, the box ends at 24:00, its
  // start on a row boundary; a move keeps the stored length.
  void midnightClampAndLength() {
    const int32_t hour = Single(kMonday, 10, 0, 11, 0);
    const int32_t fifty = Single(kTuesday, 10, 10, 11, 0);
    frmCalendar* w = Open(1);
    w->VScroll1->setValue(w->VScroll1->maximum());
    Drag(w, BoxOf(w, hour), 0.1, RowTop(1410) + 200);
    QCOMPARE(Stored(hour), QString("2009-02-16 23:00 - 2009-02-17 00:00"));
    w->VScroll1->setValue(15);
    Drag(w, BoxOf(w, fifty), 1.1, RowTop(840));
    QCOMPARE(Stored(fifty), QString("2009-02-17 14:00 - 2009-02-17 14:50"));
  }

  // A press and release without moving writes nothing and leaves the proxy, armed, in
  // the box's place; its lowest 247.5 twips resize: each move below it adds a row, the
  // release writes the end alone.
  void resizeWritesOnlyTheEnd() {
    const int32_t pk = Single(kMonday, 10, 0, 11, 0);
    const StoredRow before = RowOf(pk);
    frmCalendar* w = Open(1);
    AppointmentBox* box = BoxOf(w, pk);
    const int reads = w->periodReads;
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, 3));
    CalendarMoveProxy* proxy = w->mouse->txtMove;
    QVERIFY(proxy->isVisible());
    QCOMPARE(proxy->geometry(), box->geometry());
    QVERIFY(w->mouse->proxyArmed);
    QCOMPARE(w->periodReads, reads);
    Hover(proxy, QPoint(7, 10));
    QCOMPARE(proxy->pointer(), Pointer::Move);
    Hover(proxy, QPoint(7, proxy->height() - 5));
    QCOMPARE(proxy->pointer(), Pointer::ResizeNS);
    QTest::mousePress(proxy, Qt::LeftButton, {}, QPoint(7, proxy->height() - 5));
    QVERIFY(proxy->isVisible());
    QTest::mouseMove(proxy, QPoint(7, proxy->height() + 2));
    QCOMPARE(QString::fromStdString(StampText(w->mouse->moveEnd)), QString("2009-02-16 11:30"));
    QTest::mouseMove(proxy, QPoint(7, proxy->height() + 2));
    QCOMPARE(QString::fromStdString(StampText(w->mouse->moveEnd)), QString("2009-02-16 12:00"));
    QCOMPARE(proxy->height(), Px(675 + 2 * 330));
    QCOMPARE(w->stripe[0]->height(), proxy->height());
    QTest::mouseRelease(proxy, Qt::LeftButton, {}, QPoint(7, proxy->height() + 2));
    QCOMPARE(Stored(pk), QString("2009-02-16 10:00 - 2009-02-16 12:00"));
    const StoredRow after = RowOf(pk);
    QCOMPARE(Deciphered(after.fT1.str()), Deciphered(before.fT1.str()));
    QCOMPARE(Deciphered(after.fT2.str()), Deciphered(before.fT2.str()));
    QCOMPARE(after.fR3, before.fR3);
    QCOMPARE(after.fR1, before.fR1);
    QCOMPARE(LongOf(after.AE), 3);
    QVERIFY(!proxy->isVisible());
    QCOMPARE(BoxOf(w, pk)->height(), Px(4 * 330 + 15));
  }

  // An all-day box dropped on Thursday takes that whole day; on its own day nothing is
  // written.
  void allDayDropToAnotherDay() {
    const int32_t pk = Single(kMonday, 0, 0, 24, 0, true);
    frmCalendar* w = Open(1);
    AppointmentBox* box = BoxOf(w, pk, true);
    QVERIFY(box != nullptr);
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(7, 5));
    QVERIFY(box->isVisible());
    const QPoint same = QPoint(box->x() + 20, box->y() + 5);
    QTest::mouseMove(w->DayFrame, same);
    QTest::mouseRelease(w->DayFrame, Qt::LeftButton, {}, same);
    QCOMPARE(Stored(pk), QString("2009-02-16 00:00 - 2009-02-17 00:00"));
    QCOMPARE(LongOf(RowOf(pk).AE), 1);
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(7, 5));
    const QPoint thursday(Px(615 + 3.2 * w->grid.colWidth) + 7, box->y() + 5);
    QTest::mouseMove(w->DayFrame, thursday);
    QTest::mouseRelease(w->DayFrame, Qt::LeftButton, {}, thursday);
    QCOMPARE(Stored(pk), QString("2009-02-19 00:00 - 2009-02-20 00:00"));
    QCOMPARE(w->selectedDate, Day(QDate(2009, 2, 19)));
    QVERIFY(!w->mouse->txtMoveD->isVisible());
  }

  // An occurrence of a weekly series moved from 09:00 to 11:00 moves the series.
  void seriesOccurrenceMovesTheSeries() {
    const QDate first(2009, 2, 2);
    const std::string rule = CALENDAR::MakeRedoString(1, 0, 4, 1, DayNumberOf(first), DayNumberOf(QDate(2050, 1, 1)));
    const int32_t pk = SaveNewAppointment(SeriesInput(StampOf(first, 9), StampOf(first, 10), rule, first, first, 0));
    frmCalendar* w = Open(1);
    AppointmentBox* box = BoxOf(w, pk);
    QVERIFY(box != nullptr);
    Drag(w, box, (Tw(box->x()) - 615) / w->grid.colWidth, RowTop(660));
    QCOMPARE(Stored(pk), QString("2009-02-16 11:00 - 2009-02-16 12:00"));
    std::vector<int32_t> pks, starts;
    CALENDAR::GetAppointmentsInPeriod(Day(first), Day(QDate(2009, 3, 6)), pks, starts);
    QStringList seen;
    for (size_t i = 1; i < starts.size(); ++i) seen << QString::fromStdString(StampText(starts[i])).mid(11);
    QCOMPARE(seen, QStringList(5, "11:00"));
    QCOMPARE(Tw(BoxOf(w, pk)->y()), RowTop(660));
  }

  // Decision: resizing an occurrence gives the series the new length; its stored start
  // stays on its first day.
  void resizingAnOccurrenceResizesTheSeries() {
    const QDate first(2009, 2, 2);
    const std::string rule = CALENDAR::MakeRedoString(1, 0, 4, 1, DayNumberOf(first), DayNumberOf(QDate(2050, 1, 1)));
    const int32_t pk = SaveNewAppointment(SeriesInput(StampOf(first, 9), StampOf(first, 10), rule, first, first, 0));
    frmCalendar* w = Open(1);
    QTest::mouseClick(BoxOf(w, pk), Qt::LeftButton, {}, QPoint(7, 3));
    CalendarMoveProxy* proxy = w->mouse->txtMove;
    Hover(proxy, QPoint(7, proxy->height() - 3));
    QTest::mousePress(proxy, Qt::LeftButton, {}, QPoint(7, proxy->height() - 3));
    QTest::mouseMove(proxy, QPoint(7, proxy->height() + 2));
    QTest::mouseRelease(proxy, Qt::LeftButton, {}, QPoint(7, proxy->height() + 2));
    QCOMPARE(Stored(pk), QString("2009-02-02 09:00 - 2009-02-02 10:30"));
    QCOMPARE(BoxOf(w, pk)->height(), Px(3 * 330 + 15));
  }

  // Decision: day arithmetic floors: a box of 1997-03-19 moved from 00:00 to 01:00 stays
  // on its day, and the calendar with it.
  void moveBeforeTheStampOrigin() {
    const QDate day(1997, 3, 19);
    const int32_t pk = Single(day, 0, 0, 1, 0);
    frmCalendar* w = Open(1);
    w->calDate_DateClick(Day(day));
    w->VScroll1->setValue(0);
    AppointmentBox* box = BoxOf(w, pk);
    QVERIFY(box != nullptr);
    const int reads = w->periodReads;
    Drag(w, box, (Tw(box->x()) - 615) / w->grid.colWidth, RowTop(60));
    QCOMPARE(Stored(pk), QString("1997-03-19 01:00 - 1997-03-19 02:00"));
    QCOMPARE(w->selectedDate, Day(day));
    QCOMPARE(w->periodReads, reads + 1);
    QCOMPARE(Tw(BoxOf(w, pk)->y()), RowTop(60));
    // A right press selects the box's own day.
    w->calDate_DateClick(Day(QDate(1997, 3, 18)));
    QTest::mouseClick(BoxOf(w, pk), Qt::RightButton, {}, QPoint(7, 3));
    QCOMPARE(w->selectedDate, Day(day));
  }

  // Decision: the view is redrawn after every write, also when the box is dropped on the
  // day that was selected already.
  void redrawnAfterEveryWrite() {
    const int32_t pk = Single(kMonday, 10, 0, 11, 0);
    frmCalendar* w = Open(1);
    w->calDate_DateClick(Day(kTuesday));
    QCOMPARE(w->selectedDate, Day(kTuesday));
    const int reads = w->periodReads;
    Drag(w, BoxOf(w, pk), 1.2, RowTop(840));
    QCOMPARE(Stored(pk), QString("2009-02-17 14:00 - 2009-02-17 15:00"));
    QCOMPARE(w->periodReads, reads + 1);
    AppointmentBox* box = BoxOf(w, pk);
    QVERIFY(Tw(box->x()) > 615 + w->grid.colWidth);
    QCOMPARE(Tw(box->y()), RowTop(840));
    QVERIFY(!Sections::CalReload);
  }

  // Pictures of a selection, a drag on its way and a proxy in its box's place.
  void screenshots() {
    const QString folder = qEnvironmentVariable("QVE_CALENDAR_SHOTS");
    if (folder.isEmpty()) QSKIP("QVE_CALENDAR_SHOTS is not set");
    const int32_t pk = Single(kMonday, 10, 0, 11, 0);
    Single(kTuesday, 12, 0, 13, 30);
    Single(QDate(2009, 2, 19), 0, 0, 24, 0, true);
    frmCalendar* w = Open(1);
    QTest::mousePress(w->HourFrame, Qt::LeftButton, {}, HourPoint(w, 2.5, RowTop(540) + 100));
    QTest::mouseMove(w->HourFrame, HourPoint(w, 2.5, RowTop(600) + 100));
    QTest::mouseRelease(w->HourFrame, Qt::LeftButton, {}, HourPoint(w, 2.5, RowTop(600) + 100));
    QVERIFY(main_->mdi->grab().save(QDir(folder).filePath("mouse-selection.png")));
    QTest::mousePress(BoxOf(w, pk), Qt::LeftButton, {}, QPoint(7, 3));
    QTest::mouseMove(w->HourFrame, HourPoint(w, 3.3, RowTop(780)));
    QVERIFY(main_->mdi->grab().save(QDir(folder).filePath("mouse-drag.png")));
    QTest::mouseRelease(w->HourFrame, Qt::LeftButton, {}, HourPoint(w, 3.3, RowTop(780)));
    QTest::mouseClick(BoxOf(w, pk), Qt::LeftButton, {}, QPoint(7, 3));
    QVERIFY(main_->mdi->grab().save(QDir(folder).filePath("mouse-proxy.png")));
  }

  // A row deleted meanwhile is passed over; the calendar reads again.
  void dropOfADeletedRow() {
    const int32_t pk = Single(kMonday, 10, 0, 11, 0);
    frmCalendar* w = Open(1);
    AppointmentBox* box = BoxOf(w, pk);
    file->deleteRows("fPK=" + std::to_string(pk));
    Drag(w, box, 0.1, RowTop(840));
    QVERIFY(RowsOfSection(12).empty());
    QCOMPARE(w->timedBoxCount, 0);
  }
};

QVE_TEST_MAIN(frmCalendar_mouse_test)
#include "frmCalendar_mouse_test.moc"
