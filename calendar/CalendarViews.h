#pragma once
// The painted grids of the calendar window: the day frame (day headers, week number and
// all-day band), the hour frame (the time grid of a whole day, moved up and down to
// scroll) and the month frame (weekday names, week numbers and the 42 day labels; the day
// lists are its child list boxes). Each paints the window's state in twips through the
// one twips helper and hands mouse events to the window's handlers.
#include <QColor>
#include <QWidget>

#include "calendar/CalendarGrid.h"

class frmCalendar;

namespace CalendarColours {
// The system colours the calendar names, with the values of the classic desktop scheme.
inline const QColor kInactiveBorder(212, 208, 200);       // COLOR_INACTIVEBORDER
inline const QColor kInactiveCaptionText(216, 228, 248);  // COLOR_INACTIVECAPTIONTEXT
inline const QColor k3DLight(241, 239, 226);              // COLOR_3DLIGHT
inline const QColor kButtonFace(236, 233, 216);           // COLOR_BTNFACE
inline const QColor kHeaderGrey(128, 128, 128);
inline const QColor kToday(255, 0, 0);
inline const QColor kSelectedHeader(0, 0, 192);
inline const QColor kSelectedCell(0, 0, 255);
inline const QColor kTeal(0, 128, 128);
inline const QColor kDarkBlue(0, 0, 192);
inline const QColor kHourGrid(192, 255, 192);
inline const QColor kOffHours(128, 255, 128);
inline const QColor kSelection(255, 255, 128);
}  // namespace CalendarColours

// A rectangle in twips as pixels.
QRect TwipsRect(const CalendarGrid::Rect& r);
QRect TwipsRect(double left, double top, double width, double height);
// Places a widget by twips; negative sizes (a window too small for its rows) become 0.
void PlaceTwips(QWidget* w, int left, int top, int width, int height);

class CalendarDayFrame : public QWidget {
 public:
  explicit CalendarDayFrame(frmCalendar* owner, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  frmCalendar* owner_;
};

class CalendarHourFrame : public QWidget {
 public:
  explicit CalendarHourFrame(frmCalendar* owner, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  frmCalendar* owner_;
};

class CalendarMonthFrame : public QWidget {
 public:
  explicit CalendarMonthFrame(frmCalendar* owner, QWidget* parent);
  // The day label under a point in twips of the frame, -1 for none; where neighbouring
  // labels overlap the later one lies in front.
  int LabelAt(double x, double y) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  frmCalendar* owner_;
  int pressed_ = -1;
  int clicked_ = -1;  // the label of the last click, until another label is pressed
  bool afterDoubleClick_ = false;
};
