#pragma once
// The mouse editing of the calendar window's week views: selecting rows of the time grid
// and days of the all-day band (with the automatic scroll at the grid's edges), the
// commands that hand the selection or a pressed appointment to the appointment editor,
// and moving and resizing appointment boxes through a proxy box that takes a pressed
// box's place and is dragged. The rules are computed in calendar/CalendarMouse.h; this
// class holds the window's state of the gestures and turns Qt's mouse events into them.
//
// A drag is carried out by following the pointer, not by the platform's drag and drop:
// while a proxy is dragged every mouse move and the release are read at their screen
// position, whichever widget receives them, and given to the element under the pointer
// (a box, the time grid or the day frame) as drag-over and drop.
#include <QObject>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "calendar/CalendarMouse.h"

class QTimer;
class frmCalendar;

// The proxy that stands for a pressed box: a multi-line, read-only text on white. Tag is
// the position of the box it stands for; pointer the shape its gestures read back.
class CalendarMoveProxy : public QWidget {
 public:
  enum class Pointer { Default, Arrow, Move, ResizeNS, ResizeWE };
  explicit CalendarMoveProxy(const char* name, QWidget* parent);
  void setText(const QString& text);
  QString text() const { return text_; }
  void setPointer(Pointer p);
  Pointer pointer() const { return pointer_; }
  int Tag = -1;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  Pointer pointer_ = Pointer::Default;
};

class frmCalendarMouse : public QObject {
 public:
  // Shows the appointment editor modally for the month picker's value (a date value);
  // the window's editor unless a test replaces it.
  using EditorFn = std::function<void(double calendarDate, QWidget* parent)>;
  static EditorFn RunEditor;

  using Pointer = CalendarMoveProxy::Pointer;
  // Elements the pointer can be over while a proxy is dragged.
  enum class Over { None, HourFrame, Box, DayFrame, BoxD };

  explicit frmCalendarMouse(frmCalendar& window);
  ~frmCalendarMouse() override;

  // --- the commands (the window's public operations call them) ---
  void mnuNewAppointment();
  void mnuNewAlldayEvent();
  void mnuCalendarRCAppoOpen();

  // --- selecting time (positions in twips of the frame) ---
  void HourFrame_MouseDown(Qt::MouseButton button, double x, double y);
  void HourFrame_MouseMove(Qt::MouseButtons buttons, double x, double y);
  void HourFrame_MouseUp(Qt::MouseButton button);
  void DayFrame_MouseDown(Qt::MouseButton button, double x, double y);
  void selArea_MouseDown(bool allDay, Qt::MouseButton button);
  void selArea_DblClick(bool allDay);
  void tmrScrolldelay_Timer();
  // The tooltip of a month cell's list follows the entry under the pointer.
  void monDayList_MouseMove(int k, double x, double y);

  // --- moving and resizing (i: the box's position; x, y relative to the element) ---
  void appo_MouseDown(int i, Qt::MouseButton button, double x, double y);
  void appoD_MouseDown(int i, Qt::MouseButton button, double x, double y);
  void txtMove_MouseDown(Qt::MouseButton button, double x, double y);
  void txtMove_MouseMove(Qt::MouseButtons buttons, double x, double y);
  void txtMove_MouseUp();
  void txtMove_DblClick();
  void txtMoveD_MouseDown(Qt::MouseButton button, double x, double y);
  void txtMoveD_MouseMove(Qt::MouseButtons buttons, double x, double y);
  void txtMoveD_MouseUp();
  void txtMoveD_DblClick();
  // Drag-over (state entering 0, leaving 1, over 2) and drop, positions relative to the
  // element; i is the box's position for Box and BoxD.
  void DragOver(Over element, int i, double x, double y, int state);
  void DragDrop(Over element, int i, double x, double y);
  // Ends a drag from the program: the proxy is dropped where the pointer is.
  void EndDrag();

  // The selection is there: set by a press, a moved box or a right click on a box, or
  // by another part of the calendar through AppoSelStart. "None" is its own state (the
  // stamp 0 is a real time); the editor is handed 0 for none.
  bool HasSelection() const;
  void ClearSelection();

  bool eventFilter(QObject* watched, QEvent* event) override;

  // --- the window's state of the gestures ---
  double lastMouseY = 0;
  int32_t scrollDir = 0;
  int32_t scrollTicks = 0;
  QTimer* tmrScrolldelay = nullptr;
  int32_t moveStart = 0;
  int32_t moveEnd = 0;
  int32_t grabX = 0;
  int32_t grabY = 0;
  bool proxyArmed = false;
  bool selActive = false;
  CalendarMoveProxy* txtMove = nullptr;
  CalendarMoveProxy* txtMoveD = nullptr;
  // The proxy being dragged (nullptr when no drag is on) and where the pointer is.
  CalendarMoveProxy* dragSource = nullptr;
  Over dragOver = Over::None;
  int dragOverIndex = -1;

  static constexpr int kScrollInterval = 180;  // ms

 private:
  struct Hit {
    Over element = Over::None;
    int index = -1;
    QPointF local;  // twips of the element
  };
  Hit HitAt(const QPoint& global) const;
  bool FilterFrameEvent(QWidget* frame, QEvent* event);
  bool FilterBoxEvent(bool allDay, int i, QEvent* event);
  bool FilterProxyEvent(CalendarMoveProxy* proxy, QEvent* event);
  bool FollowDrag(QEvent* event);
  void BeginDrag(CalendarMoveProxy* proxy);
  // Step 6 of a finished gesture: the box visible, the proxy hidden.
  void RestoreBox(bool allDay);
  void ApplyMove(bool allDay, bool resizing);
  void TimedDrop(double x, double y);
  void AllDayDrop(double x);
  void ShowProxyInPlace(CalendarMoveProxy* proxy);
  void PlaceProxy(CalendarMoveProxy* proxy, bool allDay, int i);
  void RightPressOnBox();
  void SetScroll(CalendarMouse::Scroll s);
  void PopupMenu(bool onBox);
  void ChooseDay(int32_t stamp);
  void AfterEditor(bool openedExisting);
  void RunTheEditor();
  void Repaint();
  int32_t PeriodFirstMinute() const;
  int BoxCount(bool allDay) const;
  QWidget* Box(bool allDay, int i) const;

  frmCalendar& w_;
  // A left press on a selection box empties it; the double click that may follow
  // it creates the appointment for the range it showed.
  bool emptiedSelValid_ = false;
  bool emptiedAllDay_ = false;
  CalendarMouse::Selection emptiedSel_;
  // The press in a frame went to its selection box, not to the frame.
  bool pressOnSelection_ = false;
  int32_t proxyBox_ = -1;  // the box a proxy stands for, while it is placed
  QPoint lastDragGlobal_;  // where the pointer was last seen during a drag
  // The image of the dragged proxy that follows the pointer; no mouse event reaches it.
  QWidget* dragImage_ = nullptr;
  void MoveDragImage(const QPoint& global);
  // The pressed box's occurrence with its own times (a box's rows round them).
  int32_t occurrenceStart_ = 0;
  int32_t occurrenceEnd_ = 0;
  void TakeOccurrence(bool allDay, int i);
};
