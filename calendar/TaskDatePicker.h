#pragma once
// A date picker that can be empty: a tick box and, while it is ticked, the date. The task
// editor keeps its rules in the picker's width in twips (510 empty, 1800 filled by the
// program, 2100 after a change by the user), which the picker keeps as it is set; on the
// screen a picker that holds a date is always wide enough to show it.
//
// The date handed in is kept exactly until the user picks another, also when it lies
// outside the range that the picker offers (1925-02-23 to 2069-04-14, the days both date
// codes of a task can store), so showing a task never changes its dates.
#include <QDate>
#include <QWidget>

class QCheckBox;
class QDateEdit;

class TaskDatePicker : public QWidget {
  Q_OBJECT

 public:
  static QDate FirstDate() { return QDate(1925, 2, 23); }
  static QDate LastDate() { return QDate(2069, 4, 14); }

  explicit TaskDatePicker(QWidget* parent = nullptr);

  // Set by the program: no change event.
  void SetDate(double date);  // ticks the box
  void SetEmpty();            // unticks it; the date is kept for the next tick
  bool HoldsDate() const;
  // The date value shown, or the one kept while empty.
  double Date() const { return date_; }

  int WidthTwips() const { return widthTwips_; }
  void SetWidthTwips(int twips);

  QCheckBox* const tick;
  QDateEdit* const edit;

 signals:
  // The user ticked, unticked or picked a date.
  void Change();

 private:
  void ApplyLayout();
  void UserTicked();
  void UserPicked(const QDate& date);

  double date_ = 0;
  int widthTwips_ = 600;
};
