// Moving and resizing appointment boxes: the proxy that takes a pressed box's place, the
// drag that follows the pointer, the drop rules and the write-back of the new times.
#include <QCalendarWidget>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QMouseEvent>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <vector>

#include "calendar/AppointmentBox.h"
#include "calendar/AppointmentText.h"
#include "calendar/CALENDAR_Appointment.h"
#include "calendar/CalendarMove.h"
#include "calendar/CalendarViews.h"
#include "calendar/frmCalendar.h"
#include "calendar/frmCalendar_mouse.h"
#include "platform/cp1252.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "shell/Sections.h"
#include "store/CONVERSION.h"
#include "store/GlobalShared.h"
#include "store/Startvariables.h"

namespace {

using namespace CalendarMouse;
using Pointer = CalendarMoveProxy::Pointer;

constexpr int kEntering = 0;
constexpr int kLeaving = 1;
constexpr int kOver = 2;

double T(int pixels) { return pixels * static_cast<double>(qve::kTwipsPerPixel); }
int32_t Rounded(double v) { return static_cast<int32_t>(std::lround(v)); }
// A widget's place in twips of its parent.
CalendarGrid::Rect PlaceOf(const QWidget* w) {
  return {Rounded(T(w->y())), Rounded(T(w->x())), Rounded(T(w->height())), Rounded(T(w->width()))};
}
QPointF Local(const QWidget* w, const QPoint& global) {
  const QPoint p = w->mapFromGlobal(global);
  return {T(p.x()), T(p.y())};
}
double DayOfStamp(int32_t stamp) { return std::trunc(CONVERSION::MinutesToDate(MidnightOf(stamp))); }

}  // namespace

int frmCalendarMouse::BoxCount(bool allDay) const {
  const int32_t n = allDay ? w_.allDayBoxCount : w_.timedBoxCount;
  const size_t have = allDay ? w_.appoD.size() : w_.appo.size();
  return static_cast<int>(std::min<size_t>(static_cast<size_t>(std::max(0, n)), have));
}

QWidget* frmCalendarMouse::Box(bool allDay, int i) const {
  if (i < 0 || i >= BoxCount(allDay)) return nullptr;
  return allDay ? static_cast<QWidget*>(w_.appoD[static_cast<size_t>(i)])
                : static_cast<QWidget*>(w_.appo[static_cast<size_t>(i)]);
}

namespace {
AppointmentBox* BoxOf(QWidget* w) { return static_cast<AppointmentBox*>(w); }
}  // namespace

// ---------------------------------------------------------------------------------------
// Pressing a box

void frmCalendarMouse::PlaceProxy(CalendarMoveProxy* proxy, bool allDay, int i) {
  AppointmentBox* box = BoxOf(Box(allDay, i));
  proxy->hide();
  proxy->setText(frmCalendar::StripIcons(box->toPlainText()));
  proxy->Tag = i;
  proxy->setPointer(Pointer::Arrow);
  proxy->setGeometry(box->geometry());
  proxy->show();
  proxy->raise();
}

void frmCalendarMouse::TakeOccurrence(bool allDay, int i) {
  occurrenceStart_ = moveStart;
  occurrenceEnd_ = moveEnd;
  const std::vector<int32_t>& list = allDay ? w_.allDayEntryList : w_.timedEntryList;
  if (i < 0 || static_cast<size_t>(i) >= list.size()) return;
  const size_t e = static_cast<size_t>(list[static_cast<size_t>(i)]);
  if (e >= w_.appoEntries.size()) return;
  occurrenceStart_ = w_.appoEntries[e].startMin;
  occurrenceEnd_ = w_.appoEntries[e].endMin;
}

void frmCalendarMouse::RightPressOnBox() {
  // The selection is the pressed occurrence, which the Open command hands to the editor:
  // with its own times, as the editor keeps an opened series occurrence's start and
  // would store a start rounded to the box's row as the series' time. The box's day
  // becomes the selected day without a date-click.
  CALENDAR::AppoSelStart = occurrenceStart_;
  CALENDAR::AppoSelEnd = occurrenceEnd_;
  selActive = true;
  Global::SkipEvents = true;
  w_.calDate->setSelectedDate(qve::SerialToDate(DayOfStamp(moveStart)));
  Global::SkipEvents = false;
  w_.selectedDate = w_.PickerValue();
  w_.ShowDayHeaders(w_.selectedDate);
  PopupMenu(true);
}

void frmCalendarMouse::appo_MouseDown(int i, Qt::MouseButton button, double x, double y) {
  QWidget* box = Box(false, i);
  if (box == nullptr) return;
  tmrScrolldelay->stop();
  w_.selAreaVisible = false;
  Repaint();
  CALENDAR::AppoIsNew = 0;
  CALENDAR::AppoPK = BoxOf(box)->Tag.toInt();
  const CalendarGrid::Rect r = PlaceOf(box);
  const int32_t P = PeriodFirstMinute();
  moveStart = CalendarGrid::PointToMinutes(w_.grid, r.left, r.top, false, P, CALENDAR::AppoSelAllDay);
  moveEnd = static_cast<int32_t>(
      std::floor(CalendarGrid::PointToMinutes(w_.grid, r.left, r.top + r.height, false, P, CALENDAR::AppoSelAllDay) /
                 5.0) * 5);
  TakeOccurrence(false, i);
  if (button == Qt::LeftButton) {
    // The box that an earlier click left under the proxy shows again.
    if (proxyBox_ >= 0 && proxyBox_ != i && Box(false, proxyBox_) != nullptr) Box(false, proxyBox_)->show();
    box->hide();
    proxyArmed = false;
    PlaceProxy(txtMove, false, i);
    proxyBox_ = i;
    // The press goes on as a press on the proxy lying in the box's place.
    txtMove_MouseDown(Qt::LeftButton, x, y);
  } else if (button == Qt::RightButton) {
    RightPressOnBox();
  }
}

void frmCalendarMouse::appoD_MouseDown(int i, Qt::MouseButton button, double x, double y) {
  QWidget* box = Box(true, i);
  if (box == nullptr) return;
  w_.selAreaDVisible = false;
  Repaint();
  CALENDAR::AppoIsNew = 0;
  CALENDAR::AppoPK = BoxOf(box)->Tag.toInt();
  const CalendarGrid::Rect r = PlaceOf(box);
  moveStart = CalendarGrid::PointToMinutes(w_.grid, r.left, r.top, true, PeriodFirstMinute(), CALENDAR::AppoSelAllDay);
  moveEnd = moveStart + kMinutesPerDay;
  TakeOccurrence(true, i);
  if (button == Qt::LeftButton) {
    proxyArmed = false;
    PlaceProxy(txtMoveD, true, i);
    txtMoveD_MouseDown(Qt::LeftButton, x, y);
  } else if (button == Qt::RightButton) {
    RightPressOnBox();
  }
}

// ---------------------------------------------------------------------------------------
// The timed proxy

void frmCalendarMouse::txtMove_MouseDown(Qt::MouseButton button, double x, double y) {
  if (button == Qt::LeftButton) {
    if (!proxyArmed) {
      proxyArmed = true;
      txtMove->setPointer(Pointer::Move);
      grabX = Rounded(x);
      grabY = Rounded(y);
      BeginDrag(txtMove);
      return;
    }
    grabX = Rounded(x);
    grabY = Rounded(y);
    if (txtMove->pointer() == Pointer::Move) {
      BeginDrag(txtMove);
    } else if (txtMove->pointer() != Pointer::ResizeNS) {
      txtMove->setPointer(Pointer::Default);
    }
  } else if (button == Qt::RightButton) {
    RightPressOnBox();
    RestoreBox(false);
  }
}

void frmCalendarMouse::txtMove_MouseMove(Qt::MouseButtons buttons, double, double y) {
  const Pointer p = txtMove->pointer();
  if (p != Pointer::Move && p != Pointer::ResizeNS) return;
  if (buttons == Qt::LeftButton) {
    if (p != Pointer::ResizeNS) return;
    double height = T(txtMove->height());
    const Resize r = ResizeMove(w_.grid, y, T(txtMove->y()), height, moveStart, moveEnd, Startvariables::SlotMinutes);
    SetScroll(r.scroll);
    if (!r.changed) return;
    // The proxy's top stays; its stripe follows its height.
    txtMove->resize(txtMove->width(), std::max(0, qve::TwipsToPixels(Rounded(height))));
    const size_t tag = static_cast<size_t>(txtMove->Tag);
    if (tag < w_.stripe.size()) w_.stripe[tag]->resize(w_.stripe[tag]->width(), txtMove->height());
  } else if (buttons != Qt::RightButton) {
    txtMove->setPointer(y <= T(txtMove->height()) - kResizeHandle ? Pointer::Move : Pointer::ResizeNS);
  }
}

void frmCalendarMouse::txtMove_MouseUp() {
  if (txtMove->pointer() == Pointer::ResizeNS) ApplyMove(false, true);
}

void frmCalendarMouse::txtMove_DblClick() {
  QWidget* box = Box(false, txtMove->Tag);
  if (box == nullptr) return;
  CALENDAR::AppoPK = BoxOf(box)->Tag.toInt();
  CALENDAR::AppoSelStart = occurrenceStart_;
  CALENDAR::AppoSelEnd = occurrenceEnd_;
  RestoreBox(false);
  w_.mnuCalendarRCAppoOpen();
}

// ---------------------------------------------------------------------------------------
// The all-day proxy

void frmCalendarMouse::txtMoveD_MouseDown(Qt::MouseButton, double x, double y) {
  w_.selAreaDVisible = false;
  Repaint();
  txtMoveD->setPointer(Pointer::ResizeWE);
  grabX = Rounded(x);
  grabY = Rounded(y);
  BeginDrag(txtMoveD);
}

void frmCalendarMouse::txtMoveD_MouseMove(Qt::MouseButtons buttons, double x, double) {
  if (txtMoveD->pointer() != Pointer::ResizeWE || buttons != Qt::LeftButton) return;
  const double d = x - grabX;
  if (d > CalendarGrid::kHourColumn && d <= w_.grid.gridWidth - w_.grid.colWidth) {
    txtMoveD->move(txtMoveD->x() + qve::TwipsToPixels(Rounded(d)), txtMoveD->y());
  }
}

void frmCalendarMouse::txtMoveD_MouseUp() {
  if (txtMoveD->pointer() == Pointer::ResizeWE) ApplyMove(true, false);
}

void frmCalendarMouse::txtMoveD_DblClick() {
  QWidget* box = Box(true, txtMoveD->Tag);
  if (box == nullptr) return;
  CALENDAR::AppoPK = BoxOf(box)->Tag.toInt();
  CALENDAR::AppoSelStart = occurrenceStart_;
  CALENDAR::AppoSelEnd = occurrenceEnd_;
  RestoreBox(true);
  w_.mnuCalendarRCAppoOpen();
}

// ---------------------------------------------------------------------------------------
// The drag

void frmCalendarMouse::BeginDrag(CalendarMoveProxy* proxy) {
  dragSource = proxy;
  dragOver = Over::None;
  dragOverIndex = -1;
  // The drag image: the proxy as it looks, a little transparent.
  if (dragImage_ == nullptr) {
    auto* image = new QLabel(w_.WeekFrame);
    image->setObjectName("dragImage");
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    dragImage_ = image;
  }
  QPixmap shot(proxy->size());
  shot.fill(Qt::transparent);
  {
    QPainter p(&shot);
    p.setOpacity(0.7);
    p.drawPixmap(0, 0, proxy->grab());
  }
  auto* image = static_cast<QLabel*>(dragImage_);
  image->setPixmap(shot);
  image->resize(shot.size());
  image->move(w_.WeekFrame->mapFromGlobal(proxy->mapToGlobal(QPoint(0, 0))));
  proxy->hide();
}

void frmCalendarMouse::MoveDragImage(const QPoint& global) {
  if (dragImage_ == nullptr) return;
  const QPoint grab(qve::TwipsToPixels(grabX), qve::TwipsToPixels(grabY));
  dragImage_->move(w_.WeekFrame->mapFromGlobal(global) - grab);
  dragImage_->show();
  dragImage_->raise();
}

frmCalendarMouse::Hit frmCalendarMouse::HitAt(const QPoint& global) const {
  Hit h;
  QWidget* week = w_.WeekFrame;
  if (week == nullptr || !week->isVisible() || !week->rect().contains(week->mapFromGlobal(global))) return h;
  for (const bool allDay : {true, false}) {
    QWidget* frame = allDay ? static_cast<QWidget*>(w_.DayFrame) : static_cast<QWidget*>(w_.HourFrame);
    const QPoint p = frame->mapFromGlobal(global);
    if (!frame->isVisible() || !frame->rect().contains(p)) continue;
    for (int i = BoxCount(allDay) - 1; i >= 0; --i) {
      QWidget* box = Box(allDay, i);
      if (box->isVisible() && box->geometry().contains(p)) {
        h.element = allDay ? Over::BoxD : Over::Box;
        h.index = i;
        h.local = Local(box, global);
        return h;
      }
    }
    h.element = allDay ? Over::DayFrame : Over::HourFrame;
    h.local = Local(frame, global);
    return h;
  }
  return h;
}

bool frmCalendarMouse::FollowDrag(QEvent* event) {
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint global = mouse->globalPosition().toPoint();
  lastDragGlobal_ = global;
  if (event->type() == QEvent::MouseMove) MoveDragImage(global);
  const Hit h = HitAt(global);
  if (event->type() == QEvent::MouseButtonRelease) {
    DragDrop(h.element, h.index, h.local.x(), h.local.y());
    return true;
  }
  if (h.element != dragOver || h.index != dragOverIndex) {
    if (dragOver != Over::None) {
      QWidget* old = dragOver == Over::HourFrame  ? static_cast<QWidget*>(w_.HourFrame)
                     : dragOver == Over::DayFrame ? static_cast<QWidget*>(w_.DayFrame)
                                                  : Box(dragOver == Over::BoxD, dragOverIndex);
      if (old != nullptr) {
        const QPointF p = Local(old, global);
        DragOver(dragOver, dragOverIndex, p.x(), p.y(), kLeaving);
      }
    }
    if (dragSource == nullptr) return true;
    dragOver = h.element;
    dragOverIndex = h.index;
    if (h.element != Over::None) DragOver(h.element, h.index, h.local.x(), h.local.y(), kEntering);
  }
  if (dragSource != nullptr && h.element != Over::None) DragOver(h.element, h.index, h.local.x(), h.local.y(), kOver);
  return true;
}

void frmCalendarMouse::EndDrag() {
  if (dragSource == nullptr) return;
  const Hit h = HitAt(lastDragGlobal_);
  DragDrop(h.element, h.index, h.local.x(), h.local.y());
}

void frmCalendarMouse::DragOver(Over element, int i, double x, double y, int state) {
  const CalendarGrid::Grid& g = w_.grid;
  const int32_t top = g.nRowFirst * CalendarGrid::kRowHeight;
  const int32_t bottom = (g.nRowFirst + g.nRowsVisible) * CalendarGrid::kRowHeight;
  const double h = T(txtMove->height());
  switch (element) {
    case Over::HourFrame:
      if (dragSource == txtMoveD) {
        EndDrag();
        return;
      }
      if (state == kLeaving) scrollTicks = 0;
      if (state != kOver) return;
      scrollTicks = 0;
      tmrScrolldelay->stop();
      if (y - grabY <= top) SetScroll(Scroll::Up);
      if (y - grabY + h + 15 >= bottom) SetScroll(Scroll::Down);
      return;
    case Over::Box: {
      if (state != kOver || dragSource != txtMove) return;
      const double boxTop = T(Box(false, i)->y());
      if (boxTop + y - grabY <= top) SetScroll(Scroll::Up);
      if (boxTop + y - grabY + h + 15 >= bottom) SetScroll(Scroll::Down);
      return;
    }
    case Over::BoxD:
      // Leaving an all-day box across its top or bottom edge ends the drag.
      if (state == kLeaving && dragSource == txtMoveD && (y <= 0 || y >= T(Box(true, i)->height()))) EndDrag();
      return;
    case Over::DayFrame:
      if (state == kLeaving && dragSource == txtMoveD) {
        const bool inBand = g.headerHeight + 15 < y && y < T(w_.DayFrame->height()) - 15 && 645 < x &&
                            x < g.gridWidth - 30;
        if (!inBand) EndDrag();
      }
      return;
    case Over::None:
      return;
  }
}

void frmCalendarMouse::DragDrop(Over element, int i, double x, double y) {
  CalendarMoveProxy* source = dragSource;
  dragSource = nullptr;
  dragOver = Over::None;
  if (dragImage_ != nullptr) dragImage_->hide();
  if (source == nullptr) return;
  const bool allDay = source == txtMoveD;
  switch (element) {
    case Over::HourFrame:
      if (allDay) break;
      TimedDrop(x, y);
      return;
    case Over::Box: {
      if (allDay) break;
      QWidget* box = Box(false, i);
      if (std::abs(grabX - x) < kClickTolerance && std::abs(grabY - y) < kClickTolerance && txtMove->Tag == i) {
        ShowProxyInPlace(txtMove);
        return;
      }
      TimedDrop(T(box->x()) + x, T(box->y()) + y);
      return;
    }
    case Over::BoxD: {
      if (!allDay) break;
      w_.selAreaVisible = false;
      w_.selAreaDVisible = false;
      Repaint();
      QWidget* box = Box(true, i);
      if (std::abs(grabX - x) < kClickTolerance && std::abs(grabY - y) < kClickTolerance && txtMoveD->Tag == i) {
        ShowProxyInPlace(txtMoveD);
        return;
      }
      AllDayDrop(T(box->x()) + x);
      return;
    }
    case Over::DayFrame:
      if (!allDay) break;
      AllDayDrop(x);
      return;
    case Over::None:
      break;
  }
  // A drop on the other proxy's frame or boxes, or on an element without a drop.
  RestoreBox(allDay);
}

void frmCalendarMouse::ShowProxyInPlace(CalendarMoveProxy* proxy) {
  const bool allDay = proxy == txtMoveD;
  QWidget* box = Box(allDay, proxy->Tag);
  if (box == nullptr) return;
  proxy->setGeometry(box->geometry());
  proxy->show();
  proxy->raise();
}

void frmCalendarMouse::RestoreBox(bool allDay) {
  tmrScrolldelay->stop();
  CalendarMoveProxy* proxy = allDay ? txtMoveD : txtMove;
  // A redraw may have given the box's position to another appointment or taken it away;
  // a box that is still drawn shows again.
  if (QWidget* box = Box(allDay, proxy->Tag)) {
    box->setEnabled(true);
    box->show();
  }
  proxy->setPointer(Pointer::Arrow);
  proxy->hide();
  if (!allDay) proxyBox_ = -1;
}

// ---------------------------------------------------------------------------------------
// The drop rules and the write-back

void frmCalendarMouse::TimedDrop(double x, double y) {
  QWidget* box = Box(false, txtMove->Tag);
  if (box == nullptr) {
    RestoreBox(false);
    return;
  }
  // A drop near the press point is a click: the proxy stays, armed, in the box's place.
  if (std::abs(T(box->x()) + grabX - x) < kClickTolerance && std::abs(T(box->y()) + grabY - y) < kClickTolerance) {
    ShowProxyInPlace(txtMove);
    return;
  }
  tmrScrolldelay->stop();
  const CalendarGrid::Rect p = PlaceOf(txtMove);
  const Drop d = CalendarMouse::TimedDrop(w_.grid, x, y, grabX, grabY, p.width, p.height, Rounded(T(w_.HourFrame->width())),
                                          PeriodFirstMinute(), CALENDAR::AppoSelAllDay);
  if (d.refused) {
    RestoreBox(false);
    return;
  }
  txtMove->move(qve::TwipsToPixels(d.left), qve::TwipsToPixels(d.top));
  ApplyMove(false, false);
}

void frmCalendarMouse::AllDayDrop(double x) {
  tmrScrolldelay->stop();
  const CalendarGrid::Rect p = PlaceOf(txtMoveD);
  const Drop d = CalendarMouse::AllDayDrop(w_.grid, x, grabX, p.width, PeriodFirstMinute(), CALENDAR::AppoSelAllDay);
  if (d.refused) {
    RestoreBox(true);
    return;
  }
  txtMoveD->move(qve::TwipsToPixels(d.left), qve::TwipsToPixels(d.top));
  ApplyMove(true, false);
}

void frmCalendarMouse::ApplyMove(bool allDay, bool resizing) {
  CalendarMoveProxy* proxy = allDay ? txtMoveD : txtMove;
  QWidget* box = Box(allDay, proxy->Tag);
  if (box == nullptr) {
    RestoreBox(allDay);
    return;
  }
  const int32_t P = PeriodFirstMinute();
  const CalendarGrid::Rect from = PlaceOf(box);
  const CalendarGrid::Rect to = PlaceOf(proxy);
  uint8_t& kind = CALENDAR::AppoSelAllDay;
  const int32_t a = CalendarGrid::PointToMinutes(w_.grid, from.left, from.top, allDay, P, kind);
  const int32_t b = CalendarGrid::PointToMinutes(w_.grid, to.left, to.top, allDay, P, kind);
  // A resize has counted its end row by row; a drop reads it from the proxy's bottom.
  const int32_t c = allDay     ? b + kMinutesPerDay
                    : resizing ? moveEnd
                               : CalendarGrid::PointToMinutes(w_.grid, to.left, to.top + to.height, false, P, kind);
  const Mode mode = ModeOf(proxy->geometry() == box->geometry(), allDay, resizing, a, b);
  if (mode == kNothing) {
    RestoreBox(allDay);
    return;
  }
  moveStart = b;
  moveEnd = c;
  try {
    const Written written = UpdateAppointment(BoxOf(box)->Tag.toInt(), mode, b, c);
    // The selection becomes the new range of the occurrence.
    if (written.found && mode == kMove) moveEnd = written.end;
  } catch (const std::exception& e) {
    qve::MsgBox(e.what(), qve::vbOKOnly);
  }
  selActive = true;
  CALENDAR::AppoSelStart = moveStart;
  CALENDAR::AppoSelEnd = moveEnd;
  RestoreBox(allDay);
  Sections::CalReload = true;
  if (SameDay(a, b)) {
    w_.DrawAppointments();
  } else {
    ChooseDay(b);
    // The view is redrawn after every write, also when the new day was the selected
    // one already (the date choice then draws nothing).
    if (Sections::CalReload) w_.DrawAppointments();
  }
  Sections::CalReload = false;
}

// ---------------------------------------------------------------------------------------
// Events of boxes and proxies

bool frmCalendarMouse::FilterBoxEvent(bool allDay, int i, QEvent* event) {
  const auto* mouse = static_cast<QMouseEvent*>(event);
  QWidget* box = Box(allDay, i);
  const QPointF p = Local(box, mouse->globalPosition().toPoint());
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      allDay ? appoD_MouseDown(i, mouse->button(), p.x(), p.y()) : appo_MouseDown(i, mouse->button(), p.x(), p.y());
      return true;
    case QEvent::MouseButtonRelease:
      if (!allDay) tmrScrolldelay->stop();
      return true;
    case QEvent::MouseButtonDblClick: {
      // The second click of a double click on a box reaches the proxy in its place.
      CalendarMoveProxy* proxy = allDay ? txtMoveD : txtMove;
      if (proxy->Tag == i) allDay ? txtMoveD_DblClick() : txtMove_DblClick();
      return true;
    }
    default:
      return true;
  }
}

bool frmCalendarMouse::FilterProxyEvent(CalendarMoveProxy* proxy, QEvent* event) {
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const double x = mouse->position().x() * qve::kTwipsPerPixel;
  const double y = mouse->position().y() * qve::kTwipsPerPixel;
  const bool timed = proxy == txtMove;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      timed ? txtMove_MouseDown(mouse->button(), x, y) : txtMoveD_MouseDown(mouse->button(), x, y);
      return true;
    case QEvent::MouseMove:
      timed ? txtMove_MouseMove(mouse->buttons(), x, y) : txtMoveD_MouseMove(mouse->buttons(), x, y);
      return true;
    case QEvent::MouseButtonRelease:
      timed ? txtMove_MouseUp() : txtMoveD_MouseUp();
      return true;
    case QEvent::MouseButtonDblClick:
      timed ? txtMove_DblClick() : txtMoveD_DblClick();
      return true;
    default:
      return false;
  }
}
