// Selecting time with the mouse, the automatic scroll of the time grid, and the commands
// that hand a selection or an appointment to the appointment editor.
#include "calendar/frmCalendar_mouse.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCursor>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

#include "calendar/CALENDAR_Appointment.h"
#include "calendar/CALENDAR_Dates.h"
#include "calendar/CalendarViews.h"
#include "calendar/frmAppointment.h"
#include "calendar/frmCalendar.h"
#include "platform/modal.h"
#include "platform/twips.h"
#include "platform/variant.h"
#include "shell/Sections.h"
#include "shell/frmMDI.h"
#include "store/CONTROLS.h"
#include "store/CONVERSION.h"
#include "store/GlobalShared.h"
#include "store/Startvariables.h"

namespace {

using namespace CalendarMouse;

double DayOfStamp(int32_t stamp) { return std::trunc(CONVERSION::MinutesToDate(MidnightOf(stamp))); }

}  // namespace

// ---------------------------------------------------------------------------------------
// The proxy

CalendarMoveProxy::CalendarMoveProxy(const char* name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setMouseTracking(true);
  setAutoFillBackground(false);
  hide();
}

void CalendarMoveProxy::setText(const QString& text) {
  text_ = text;
  update();
}

void CalendarMoveProxy::setPointer(Pointer p) {
  pointer_ = p;
  switch (p) {
    case Pointer::Default: unsetCursor(); break;
    case Pointer::Arrow: setCursor(Qt::ArrowCursor); break;
    case Pointer::Move: setCursor(Qt::SizeAllCursor); break;
    case Pointer::ResizeNS: setCursor(Qt::SizeVerCursor); break;
    case Pointer::ResizeWE: setCursor(Qt::SizeHorCursor); break;
  }
}

void CalendarMoveProxy::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setPen(Qt::black);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.drawText(rect().adjusted(3, 1, -2, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text_);
}

// ---------------------------------------------------------------------------------------

frmCalendarMouse::EditorFn frmCalendarMouse::RunEditor = [](double calendarDate, QWidget* parent) {
  frmAppointment editor(calendarDate, parent);
  qve::RunModal(&editor);
};

frmCalendarMouse::frmCalendarMouse(frmCalendar& window) : w_(window) {
  tmrScrolldelay = new QTimer(this);
  tmrScrolldelay->setObjectName("tmrScrolldelay");
  tmrScrolldelay->setInterval(kScrollInterval);
  connect(tmrScrolldelay, &QTimer::timeout, this, [this] { tmrScrolldelay_Timer(); });
  txtMove = new CalendarMoveProxy("txtMove", w_.HourFrame);
  txtMoveD = new CalendarMoveProxy("txtMoveD", w_.DayFrame);
  for (QListWidget* list : w_.monDayList) {
    if (list != nullptr) list->viewport()->setMouseTracking(true);
  }
  qApp->installEventFilter(this);
}

frmCalendarMouse::~frmCalendarMouse() { qApp->removeEventFilter(this); }

int32_t frmCalendarMouse::PeriodFirstMinute() const { return CONVERSION::DateToMinutes(CALENDAR::PeriodFirst); }

void frmCalendarMouse::Repaint() {
  if (w_.HourFrame != nullptr) w_.HourFrame->update();
  if (w_.DayFrame != nullptr) w_.DayFrame->update();
}

bool frmCalendarMouse::HasSelection() const { return selActive || CALENDAR::AppoSelStart != 0; }

void frmCalendarMouse::ClearSelection() {
  selActive = false;
  CALENDAR::AppoSelStart = 0;
  CALENDAR::AppoSelEnd = 0;
}

void frmCalendarMouse::SetScroll(Scroll s) {
  switch (s) {
    case Scroll::Keep: return;
    case Scroll::Off: tmrScrolldelay->stop(); return;
    case Scroll::Up: scrollDir = -1; break;
    case Scroll::Down: scrollDir = 1; break;
  }
  if (!tmrScrolldelay->isActive()) tmrScrolldelay->start();
}

void frmCalendarMouse::PopupMenu(bool onBox) {
  frmMDI* mdi = frmMDI::Instance();
  if (mdi == nullptr) return;
  (onBox ? mdi->mnuCalendarAppoRC : mdi->mnuCalendarRC)->popup(QCursor::pos());
}

// ---------------------------------------------------------------------------------------
// Selecting time

void frmCalendarMouse::HourFrame_MouseDown(Qt::MouseButton, double x, double y) {
  lastMouseY = y;
  Selection sel{HasSelection(), CALENDAR::AppoSelStart, CALENDAR::AppoSelEnd};
  const Press p =
      PressTimeGrid(w_.grid, x, y, PeriodFirstMinute(), Startvariables::SlotMinutes, CALENDAR::AppoSelAllDay, sel);
  // A choice beyond the calendar's limits shows their message (149 or 150).
  if (p == Press::BelowLimit) w_.calDate_DateClick(CALENDAR::kFirstDaySerial - 1);
  if (p == Press::AboveLimit) w_.calDate_DateClick(CALENDAR::kLastDaySerial + 1);
  if (p != Press::Selected) return;
  selActive = true;
  CALENDAR::AppoSelStart = sel.start;
  CALENDAR::AppoSelEnd = sel.end;
  const double day = DayOfStamp(sel.start);
  if (day != w_.selectedDate) w_.calDate_DateClick(day);
  w_.ShowSelection();
}

void frmCalendarMouse::HourFrame_MouseMove(Qt::MouseButtons buttons, double x, double y) {
  if (buttons == Qt::NoButton || !w_.selAreaVisible) return;
  w_.unsetCursor();
  if (lastMouseY == 0) lastMouseY = y;
  Selection sel{HasSelection(), CALENDAR::AppoSelStart, CALENDAR::AppoSelEnd};
  const DragResult r = DragTimeGrid(w_.grid, x, y, CalendarGrid::DayHeight(w_.grid), lastMouseY, PeriodFirstMinute(),
                                    Startvariables::SlotMinutes, CALENDAR::AppoSelAllDay, sel);
  if (!r.inGrid) return;
  SetScroll(r.scroll);
  CALENDAR::AppoSelStart = sel.start;
  CALENDAR::AppoSelEnd = sel.end;
  if (r.show) w_.ShowSelection();
  lastMouseY = y;
}

void frmCalendarMouse::HourFrame_MouseUp(Qt::MouseButton button) {
  tmrScrolldelay->stop();
  if (button != Qt::RightButton) return;
  CALENDAR::AppoPK = -1;
  PopupMenu(false);
}

void frmCalendarMouse::DayFrame_MouseDown(Qt::MouseButton, double x, double y) {
  double day = 0;
  if (!PressAllDayBand(w_.grid, x, y, CALENDAR::PeriodFirst, day)) return;
  w_.selAreaVisible = false;
  w_.grid.selIsAllDay = true;
  CALENDAR::AppoSelAllDay = 1;
  selActive = true;
  CALENDAR::AppoSelStart = CONVERSION::DateToMinutes(day);
  CALENDAR::AppoSelEnd = CALENDAR::AppoSelStart + kMinutesPerDay;
  if (day != w_.selectedDate) w_.calDate_DateClick(day);
  w_.ShowSelection();
}

void frmCalendarMouse::selArea_MouseDown(bool allDay, Qt::MouseButton button) {
  if (button == Qt::RightButton) {
    CALENDAR::AppoPK = -1;
    PopupMenu(false);
    return;
  }
  if (button != Qt::LeftButton) return;
  // The selection is emptied and hidden; with no start left the editor proposes a time
  // of its own. The range is kept for the double click this press may begin.
  emptiedSelValid_ = true;
  emptiedAllDay_ = allDay;
  emptiedSel_ = {true, CALENDAR::AppoSelStart, CALENDAR::AppoSelEnd};
  (allDay ? w_.selAreaDVisible : w_.selAreaVisible) = false;
  ClearSelection();
  Repaint();
}

void frmCalendarMouse::selArea_DblClick(bool allDay) {
  if (allDay) {
    mnuNewAlldayEvent();
    w_.selAreaDVisible = false;
    Repaint();
  } else {
    mnuNewAppointment();
  }
}

void frmCalendarMouse::monDayList_MouseMove(int k, double x, double y) {
  QListWidget* list = w_.monDayList[static_cast<size_t>(k)];
  if (list->count() > 0) CONTROLS::ListToolTipAtPoint(list, x, y);
}

void frmCalendarMouse::tmrScrolldelay_Timer() {
  QScrollBar* bar = w_.VScroll1;
  const Tick t = ScrollTick(scrollTicks, scrollDir, bar->value(), bar->minimum(), bar->maximum());
  if (t.stop) {
    tmrScrolldelay->stop();
    return;
  }
  bar->setValue(bar->value() + t.step);  // its change moves the time grid
  // The grid repaints and the pointer keeps being followed while the scroll goes on.
  QCoreApplication::processEvents();
}

// ---------------------------------------------------------------------------------------
// The editor's hand-over

void frmCalendarMouse::RunTheEditor() {
  // Closing the editor by its close box leaves the result as it was: a result of an
  // earlier dialog must not count as this save.
  Global::DialogResult = qve::Variant(std::string());
  RunEditor(w_.PickerValue(), w_.window());
}

void frmCalendarMouse::ChooseDay(int32_t stamp) { w_.calDate_DateClick(DayOfStamp(stamp)); }

void frmCalendarMouse::mnuNewAppointment() {
  CALENDAR::AppoIsNew = -1;
  CALENDAR::AppoPK = -1;
  if (!HasSelection()) ClearSelection();
  RunTheEditor();
  ClearSelection();
  w_.selAreaVisible = false;
  Repaint();
  if (!Global::DialogResult.isDate()) return;
  const double saved = std::trunc(Global::DialogResult.toDouble());
  if (saved != w_.PickerValue()) {
    // The calendar goes to the day of the saved appointment, reading the period again.
    Sections::CalReload = true;
    w_.calDate_DateClick(saved);
  }
  if (Sections::CalReload) {
    w_.DrawAppointments();
    Sections::CalReload = false;
  }
}

void frmCalendarMouse::mnuNewAlldayEvent() {
  if (HasSelection()) {
    // A timed selection becomes its whole day.
    CALENDAR::AppoSelStart = MidnightOf(CALENDAR::AppoSelStart);
    CALENDAR::AppoSelEnd = CALENDAR::AppoSelStart + kMinutesPerDay;
  } else {
    // The editor proposes a date of its own, with its whole-day box ticked.
    ClearSelection();
    CALENDAR::AppoSelEnd = kMinutesPerDay;
  }
  CALENDAR::AppoSelAllDay = 1;
  w_.grid.selIsAllDay = true;
  CALENDAR::AppoIsNew = -1;
  CALENDAR::AppoPK = -1;
  RunTheEditor();
  ClearSelection();
  w_.selAreaVisible = false;
  w_.selAreaDVisible = false;
  Repaint();
  // A save has set CalReload; the calendar stays on its day.
  w_.DrawAppointments();
  Sections::CalReload = false;
}

void frmCalendarMouse::mnuCalendarRCAppoOpen() {
  CALENDAR::AppoIsNew = 0;
  RunTheEditor();
  w_.selAreaVisible = false;
  w_.selAreaDVisible = false;
  Repaint();
  if (Global::DialogResult.isDate()) AfterEditor(true);
  ClearSelection();
}

void frmCalendarMouse::AfterEditor(bool) {
  const double saved = std::trunc(Global::DialogResult.toDouble());
  if (saved != w_.PickerValue()) {
    Sections::CalReload = true;
    w_.calDate_DateClick(saved);
  }
  if (!Sections::CalReload) return;
  w_.selectedDate = w_.PickerValue();
  if (CALENDAR::DateOutsideView(w_.selectedDate)) {
    const CALENDAR::ViewPeriod period = CALENDAR::GetViewPeriod(w_.selectedDate, CALENDAR::CalView);
    CALENDAR::PeriodFirst = period.first;
    CALENDAR::PeriodLast = period.last;
    if (CALENDAR::CalView == CALENDAR::kViewMonth) {
      w_.LayoutMonthView();
      w_.ShowMonthDays(w_.selectedDate);
    } else {
      w_.LayoutWeekView();
      w_.ShowDayHeaders(DayOfStamp(CALENDAR::AppoSelStart));
    }
  }
  w_.DrawAppointments();
  Sections::CalReload = false;
}

// ---------------------------------------------------------------------------------------
// Events of the frames

bool frmCalendarMouse::FilterFrameEvent(QWidget* frame, QEvent* event) {
  const bool hour = frame == w_.HourFrame;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const double x = mouse->position().x() * qve::kTwipsPerPixel;
  const double y = mouse->position().y() * qve::kTwipsPerPixel;
  const bool selShown = hour ? w_.selAreaVisible : w_.selAreaDVisible;
  const bool onSelection =
      selShown && w_.selection.shown && TwipsRect(w_.selection.box).contains(mouse->position().toPoint());
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      pressOnSelection_ = onSelection;
      if (!onSelection) emptiedSelValid_ = false;
      if (onSelection) {
        selArea_MouseDown(!hour, mouse->button());
      } else if (hour) {
        HourFrame_MouseDown(mouse->button(), x, y);
      } else {
        DayFrame_MouseDown(mouse->button(), x, y);
      }
      // The day frame's own release still reaches its headers.
      return hour;
    case QEvent::MouseMove:
      if (hour && !pressOnSelection_) HourFrame_MouseMove(mouse->buttons(), x, y);
      return hour;
    case QEvent::MouseButtonRelease:
      if (hour) {
        if (pressOnSelection_) {
          tmrScrolldelay->stop();
        } else {
          HourFrame_MouseUp(mouse->button());
        }
      }
      pressOnSelection_ = false;
      return hour;
    case QEvent::MouseButtonDblClick: {
      if (mouse->button() != Qt::LeftButton) return true;
      // The double click on a shown selection, or on the one its first click emptied.
      const bool onEmptied = emptiedSelValid_ && emptiedAllDay_ == !hour;
      emptiedSelValid_ = false;
      if (onSelection) {
        selArea_DblClick(!hour);
      } else if (onEmptied) {
        selActive = true;
        CALENDAR::AppoSelStart = emptiedSel_.start;
        CALENDAR::AppoSelEnd = emptiedSel_.end;
        CALENDAR::AppoSelAllDay = hour ? 0 : 1;
        w_.grid.selIsAllDay = !hour;
        selArea_DblClick(!hour);
      }
      return true;
    }
    default:
      return false;
  }
}

bool frmCalendarMouse::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // A full redraw shows every box again, the one under a placed proxy too: the proxy
  // then gives way to it.
  if (type == QEvent::Show && txtMove->isVisible() && dragSource == nullptr && watched == Box(false, txtMove->Tag)) {
    txtMove->hide();
    proxyBox_ = -1;
    return false;
  }
  const bool mouseEvent = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                          type == QEvent::MouseMove || type == QEvent::MouseButtonDblClick;
  if (!mouseEvent) return false;
  if (dragSource != nullptr && (type == QEvent::MouseMove || type == QEvent::MouseButtonRelease)) {
    return FollowDrag(event);
  }
  if (type == QEvent::MouseMove) {
    for (int k = 0; k < frmCalendar::kMonthCells; ++k) {
      QListWidget* list = w_.monDayList[static_cast<size_t>(k)];
      if (list == nullptr || watched != list->viewport()) continue;
      const QPointF p = static_cast<QMouseEvent*>(event)->position();
      monDayList_MouseMove(k, p.x() * qve::kTwipsPerPixel, p.y() * qve::kTwipsPerPixel);
      return false;
    }
  }
  if (watched == txtMove || watched == txtMoveD) return FilterProxyEvent(static_cast<CalendarMoveProxy*>(watched), event);
  if (watched == w_.HourFrame || watched == w_.DayFrame) return FilterFrameEvent(static_cast<QWidget*>(watched), event);
  for (const bool allDay : {false, true}) {
    for (int i = 0; i < BoxCount(allDay); ++i) {
      QWidget* box = Box(allDay, i);
      if (box != nullptr && (watched == box || box->isAncestorOf(qobject_cast<QWidget*>(watched)))) {
        return FilterBoxEvent(allDay, i, event);
      }
    }
  }
  return false;
}

// ---------------------------------------------------------------------------------------
// The window's operations

void frmCalendar::mnuNewAppointment() { mouse->mnuNewAppointment(); }
void frmCalendar::mnuNewAlldayEvent() { mouse->mnuNewAlldayEvent(); }
void frmCalendar::mnuCalendarRCAppoOpen() { mouse->mnuCalendarRCAppoOpen(); }
