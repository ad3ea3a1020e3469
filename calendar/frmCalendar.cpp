#include "calendar/frmCalendar.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCursor>
#include <QKeyEvent>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

#include "calendar/CALENDAR_Dates.h"
#include "calendar/CALENDAR_Period.h"
#include "calendar/CalendarViews.h"
#include "calendar/TodoList.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/msgbox.h"
#include "platform/variant.h"
#include "platform/vb.h"
#include "shell/frmMDI.h"
#include "store/CONVERSION.h"
#include "store/GlobalShared.h"
#include "store/LanguageUS.h"
#include "store/Startvariables.h"

namespace {

constexpr int kMsgLowerLimit = 149;
constexpr int kMsgUpperLimit = 150;
constexpr int kKeyEscape = 27;
constexpr int32_t kMinutesPerDay = 1440;
constexpr int32_t kProposalFallback = 480;  // 08:00

int32_t DayOf(double date) { return static_cast<int32_t>(std::trunc(date)); }
QDate QDateOf(double date) { return qve::SerialToDate(date); }
double SerialOf(const QDate& d) { return qve::DateToSerial(d); }

// Week numbers as the regional settings count them: weeks from the system's first day,
// ISO weeks (the first week of four days) where weeks start on Monday, else week 1 holds
// 1 January.
int WeekOfYear(const QDate& day) {
  const Qt::DayOfWeek first = QLocale().firstDayOfWeek();
  if (first == Qt::Monday) return day.weekNumber();
  const QDate jan1(day.year(), 1, 1);
  const int offset = (jan1.dayOfWeek() - first + 7) % 7;
  return static_cast<int>((jan1.daysTo(day) + offset) / 7 + 1);
}

// Minutes of the time of day of a month line's "hh:nn" end (characters 7 to 11).
bool LineEndMinutes(const QString& line, int32_t& minutes) {
  const QTime t = QTime::fromString(line.mid(6, 5), "hh:mm");
  if (!t.isValid()) return false;
  minutes = t.hour() * 60 + t.minute();
  return true;
}

}  // namespace

frmCalendar::PeriodReaderFn frmCalendar::PeriodReader = CALENDAR::GetAppointmentsInPeriod;

double frmCalendar::Today() { return std::trunc(qve::clock::Now()); }

double frmCalendar::PickerValue() const { return SerialOf(calDate->selectedDate()); }

// ---------------------------------------------------------------------------------------
// Operations the main window's items reach here.

void frmCalendar::TodoList_DblClick() {
  // The switch to the To Do section unloads this window; nothing of it is used after.
  if (TodoList != nullptr) TodoList->TodoList_DblClick();
}

void frmCalendar::LoadTodoList() {
  if (TodoList != nullptr) TodoList->LoadTodoList();
}

// ---------------------------------------------------------------------------------------
// Views

void frmCalendar::ChooseView(int i) {
  QPushButton* button = calView[static_cast<size_t>(i)];
  if (button->isChecked()) {
    calView_Click(i);
  } else {
    button->setChecked(true);  // its toggle runs the change
  }
}

void frmCalendar::calView_Click(int i) {
  if (i < 0 || i > 3) return;
  selAreaVisible = false;
  Sections::CalReload = i != CALENDAR::CalView;
  if (!Sections::CalReload) return;
  static constexpr std::array<int32_t, 4> kDays = {1, 5, 7, 30};
  grid.nNoDays = kDays[static_cast<size_t>(i)];
  const bool toOrFromMonth = (CALENDAR::CalView == CALENDAR::kViewMonth) != (i == CALENDAR::kViewMonth);
  if (toOrFromMonth || firstShow) {
    for (QWidget* w : {static_cast<QWidget*>(calFrame), WeekFrame, static_cast<QWidget*>(TodoList), calViewFrame,
                       static_cast<QWidget*>(monFrame)}) {
      w->hide();
    }
  }
  CALENDAR::CalView = static_cast<uint8_t>(i);
  Startvariables::InitialCalView = static_cast<uint8_t>(i);
  const CALENDAR::ViewPeriod period = CALENDAR::GetViewPeriod(PickerValue(), CALENDAR::CalView);
  CALENDAR::PeriodFirst = period.first;
  CALENDAR::PeriodLast = period.last;
  if (i == CALENDAR::kViewMonth) {
    LayoutMonthView();
    ShowMonthDays(PickerValue());
  } else {
    LayoutWeekView();
    ShowSelection();
    ShowDayHeaders(PickerValue());
  }
  DrawAppointments();
  Sections::CalReload = false;
  ShowViewFrames();
}

void frmCalendar::ShowViewFrames() {
  if (CALENDAR::CalView == CALENDAR::kViewMonth) {
    monFrame->show();
  } else {
    WeekFrame->show();
    TodoList->show();
  }
  calFrame->show();
  calViewFrame->show();
  calViewFrame->raise();
}

// ---------------------------------------------------------------------------------------
// Dates

void frmCalendar::ShowLimitMessage(int message, int32_t limitSerial) {
  // The short date of the regional settings with its four-digit year.
  QString format = QLocale().dateFormat(QLocale::ShortFormat);
  if (!format.contains("yyyy")) format.replace("yy", "yyyy");
  const QString limit = QLocale().toString(QDateOf(limitSerial), format);
  qve::MsgBox(LanguageUS::GetText(message) + " " + qve::ToBytes(limit), qve::vbOKOnly);
}

void frmCalendar::calDate_DateClick(double date) {
  if (DayOf(date) < CALENDAR::kFirstDaySerial) {
    ShowLimitMessage(kMsgLowerLimit, CALENDAR::kFirstDaySerial);
    return;
  }
  if (DayOf(date) > CALENDAR::kLastDaySerial) {
    ShowLimitMessage(kMsgUpperLimit, CALENDAR::kLastDaySerial);
    return;
  }
  if (firstShow || Global::SkipEvents) return;
  const double day = DayOf(date);
  if (day == selectedDate) return;
  selAreaVisible = false;
  if (!Sections::CalReload) Sections::CalReload = CALENDAR::DateOutsideView(day);
  if (Sections::CalReload) {
    const CALENDAR::ViewPeriod period = CALENDAR::GetViewPeriod(day, CALENDAR::CalView);
    CALENDAR::PeriodFirst = period.first;
    CALENDAR::PeriodLast = period.last;
  }
  selectedDate = day;
  Global::SkipEvents = true;
  calDate->setSelectedDate(QDateOf(day));
  Global::SkipEvents = false;
  if (CALENDAR::CalView == CALENDAR::kViewMonth) {
    ShowMonthDays(selectedDate);
  } else {
    ShowDayHeaders(selectedDate);
  }
  if (Sections::CalReload) DrawAppointments();
  Sections::CalReload = false;
}

void frmCalendar::calDate_SelectionChanged() {
  if (Global::SkipEvents) {
    Global::SkipEvents = false;
    return;
  }
  calDate_DateClick(PickerValue());
}

void frmCalendar::calDate_PageChanged(int year, int month) {
  const QDate value = calDate->selectedDate();
  if (Global::SkipEvents || (value.year() == year && value.month() == month)) return;
  const int months = 12 * (year - value.year()) + (month - value.month());
  // The picker keeps its value within its limits; the change raises its notification.
  calDate->setSelectedDate(value.addMonths(months));
}

void frmCalendar::mnuGotoToday() { calDate_DateClick(Today()); }

void frmCalendar::cmdToday_Click() { calDate_DateClick(Today()); }

void frmCalendar::cmdWeek_MouseDown(int i) {
  const double date = PickerValue() + (i == 0 ? 7 : -7);
  // The picker holds no date outside the limits: the choice shows the message and the
  // view stays.
  if (DayOf(date) >= CALENDAR::kFirstDaySerial && DayOf(date) <= CALENDAR::kLastDaySerial) {
    Global::SkipEvents = true;
    calDate->setSelectedDate(QDateOf(date));
    Global::SkipEvents = false;
  }
  calDate_DateClick(date);
}

void frmCalendar::ShowDayHeaders(double date) {
  const double today = Today();
  for (int i = 0; i < 7; ++i) {
    PaintedLabel& label = DLabel[static_cast<size_t>(i)];
    const double day = CALENDAR::PeriodFirst + i;
    if (day == today) {
      label.back = CalendarColours::kToday;
    } else if (day == std::trunc(selectedDate)) {
      label.back = CalendarColours::kSelectedHeader;
    } else {
      label.back = CalendarColours::kHeaderGrey;
    }
    const QDate d = QDateOf(day);
    label.caption = QLocale().toString(d, "dddd") + "\n" + QLocale().toString(d, QLocale::ShortFormat);
  }
  weekNr.caption = "W " + QString::number(WeekOfYear(QDateOf(date)));
  if (DayFrame != nullptr) DayFrame->update();
}

void frmCalendar::ShowMonthDays(double date) {
  const QDate d = QDateOf(date);
  const QDate first(d.year(), d.month(), 1);
  monthFirst = SerialOf(first);
  nMonthStartCol = CALENDAR::WeekdayOf(monthFirst, 0);
  nMonthDays = first.daysInMonth();
  gridFirst = monthFirst - (nMonthStartCol - 1);
  for (int a = 0; a < 6; ++a) {
    PaintedLabel& week = monWeek[static_cast<size_t>(a)];
    week.bold = false;
    week.caption = QString::number(WeekOfYear(QDateOf(monthFirst + 7 * a)));
  }
  for (int k = 0; k < kMonthCells; ++k) {
    PaintedLabel& label = monDayLabel[static_cast<size_t>(k)];
    const bool outside = k + 1 < nMonthStartCol || k + 2 > nMonthStartCol + nMonthDays;
    label.back = outside ? CalendarColours::kInactiveBorder : CalendarColours::kInactiveCaptionText;
    if (QListWidget* list = monDayList[static_cast<size_t>(k)]) {
      QPalette pal = list->palette();
      pal.setColor(QPalette::Base, outside ? CalendarColours::kInactiveBorder : QColor(Qt::white));
      list->setPalette(pal);
    }
    label.bold = false;
    label.fore = Qt::black;
    label.caption = QString::number(QDateOf(gridFirst + k).day());
  }
  const double day = std::trunc(date);
  if (!CALENDAR::DateOutsideView(day)) {
    const int k = nMonthStartCol + d.day() - 2;
    if (k >= 0 && k < kMonthCells) {
      monDayLabel[static_cast<size_t>(k)].back = CalendarColours::kSelectedCell;
      monDayLabel[static_cast<size_t>(k)].fore = Qt::white;
    }
  }
  const double today = Today();
  const int todayCell = static_cast<int>(today - gridFirst);
  if (day == today && todayCell >= 0 && todayCell < kMonthCells) {
    monDayLabel[static_cast<size_t>(todayCell)].back = CalendarColours::kToday;
    monDayLabel[static_cast<size_t>(todayCell)].fore = Qt::white;
  } else if (today >= CALENDAR::PeriodFirst && today <= CALENDAR::PeriodLast && todayCell >= 0 &&
             todayCell < kMonthCells) {
    monDayLabel[static_cast<size_t>(todayCell)].fore = CalendarColours::kToday;
  }
  if (monFrame != nullptr) monFrame->update();
}

// ---------------------------------------------------------------------------------------
// The month grid's mouse

void frmCalendar::monDayLabel_Click(int k) { calDate_DateClick(gridFirst + k); }

void frmCalendar::monDayLabel_DblClick(int) {
  // The click before it has chosen the day; the day view opens around the picker's value.
  ChooseView(CALENDAR::kViewDay);
}

void frmCalendar::monDayList_DblClick(int k) {
  QListWidget* list = monDayList[static_cast<size_t>(k)];
  const QList<QListWidgetItem*> selected = list->selectedItems();
  if (!selected.isEmpty()) {
    CALENDAR::AppoPK = selected.first()->data(Qt::UserRole).toInt();
    mnuCalendarRCAppoOpen();
  } else {
    mnuNewAppointment();
  }
}

void frmCalendar::monDayList_MouseDown(int k, Qt::MouseButton button, int hit) {
  QListWidget* pressed = monDayList[static_cast<size_t>(k)];
  const QList<QListWidgetItem*> before = pressed->selectedItems();
  const int e0 = before.isEmpty() ? -1 : pressed->row(before.first());
  const double day = gridFirst + k;
  if (DayOf(day) < CALENDAR::kFirstDaySerial) {
    ShowLimitMessage(kMsgLowerLimit, CALENDAR::kFirstDaySerial);
    return;
  }
  if (DayOf(day) > CALENDAR::kLastDaySerial) {
    ShowLimitMessage(kMsgUpperLimit, CALENDAR::kLastDaySerial);
    return;
  }
  for (QListWidget* list : monDayList) list->clearSelection();
  const double periodBefore = CALENDAR::PeriodFirst;
  calDate_DateClick(day);
  if (CALENDAR::PeriodFirst != periodBefore) k = static_cast<int>(day - CALENDAR::PeriodFirst);
  if (k < 0 || k >= kMonthCells) return;
  QListWidget* list = monDayList[static_cast<size_t>(k)];
  if (list->count() > 0 && e0 >= 0 && e0 < list->count()) list->item(e0)->setSelected(true);
  if (button != Qt::RightButton) return;

  frmMDI* mdi = frmMDI::Instance();
  const auto popup = [mdi](QMenu* frmMDI::*menu) {
    if (mdi != nullptr) (mdi->*menu)->popup(QCursor::pos());
  };
  const int32_t midnight = CONVERSION::DateToMinutes(CALENDAR::PeriodFirst + k);
  if (list->count() == 0) {
    CALENDAR::AppoPK = -1;
    popup(&frmMDI::mnuCalendarRC);
    return;
  }
  if (e0 >= 0) {
    CALENDAR::AppoSelStart = midnight;
    CALENDAR::AppoSelEnd = midnight + Startvariables::SlotMinutes;
    grid.selIsAllDay = false;
    CALENDAR::AppoPK = list->item(std::min(e0, list->count() - 1))->data(Qt::UserRole).toInt();
    popup(&frmMDI::mnuCalendarAppoRC);
    return;
  }
  // The proposal of a new appointment: from the end of the day's last entry.
  CALENDAR::AppoPK = -1;
  const QString last = list->item(list->count() - 1)->text();
  int32_t t = 0;
  if (last.startsWith("---") || !LineEndMinutes(last, t)) {
    t = static_cast<int32_t>(qve::vb::RoundHalfEven(std::fmod(std::fabs(Startvariables::WorkdayStartTime), 1.0) *
                                                    kMinutesPerDay));
  }
  if (t + Startvariables::SlotMinutes > kMinutesPerDay) t = kProposalFallback;
  CALENDAR::AppoSelStart = midnight + t;
  CALENDAR::AppoSelEnd = CALENDAR::AppoSelStart + Startvariables::SlotMinutes;
  grid.selIsAllDay = false;
  CALENDAR::AppoSelAllDay = 0;
  if (hit >= 0 && hit < list->count()) {
    list->item(hit)->setSelected(true);
    CALENDAR::AppoPK = list->item(hit)->data(Qt::UserRole).toInt();
    popup(&frmMDI::mnuCalendarAppoRC);
  } else {
    popup(&frmMDI::mnuCalendarRC);
  }
}

// ---------------------------------------------------------------------------------------
// Headers and keys

void frmCalendar::DLabel_MouseUp(int i, double x, double y) {
  const double gridX = i * grid.colWidth + CalendarGrid::kHourColumn + CalendarGrid::kDivider + x;
  const int32_t m = CalendarGrid::PointToMinutes(grid, gridX, y, true, CONVERSION::DateToMinutes(CALENDAR::PeriodFirst),
                                                 CALENDAR::AppoSelAllDay);
  // A point outside the day columns names no day; the picker stays where it is.
  if (m == 0) return;
  const double day = std::trunc(CONVERSION::MinutesToDate(m));
  Global::SkipEvents = true;
  calDate->setSelectedDate(QDateOf(day));
  Global::SkipEvents = false;
  selectedDate = PickerValue();
  ShowDayHeaders(selectedDate);
}

void frmCalendar::Form_KeyDown(int keyCode) {
  if (keyCode != kKeyEscape) return;
  Sections::CalReload = false;
  DrawAppointments();
}

bool frmCalendar::eventFilter(QObject* watched, QEvent* event) {
  // The window sees every key before its controls do.
  if (event->type() == QEvent::KeyPress) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w != nullptr && (w == this || isAncestorOf(w)) && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      Form_KeyDown(kKeyEscape);
    }
    return false;
  }
  for (int k = 0; k < kMonthCells; ++k) {
    QListWidget* list = monDayList[static_cast<size_t>(k)];
    if (list == nullptr || watched != list->viewport()) continue;
    if (event->type() == QEvent::MouseButtonDblClick) {
      monDayList_DblClick(k);
      return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      QListWidgetItem* item = list->itemAt(mouse->position().toPoint());
      monDayList_MouseDown(k, mouse->button(), item != nullptr ? list->row(item) : -1);
      // The right button selects nothing beyond what the handler chose.
      return mouse->button() == Qt::RightButton;
    }
    return false;
  }
  for (int i = 0; i < 2; ++i) {
    if (watched == cmdWeek[static_cast<size_t>(i)] && event->type() == QEvent::MouseButtonPress) {
      cmdWeek_MouseDown(i);
      return true;
    }
  }
  return CalendarWindow::eventFilter(watched, event);
}
