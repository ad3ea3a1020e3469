#pragma once
// "Appointment": the modal editor of one appointment. The calendar sets the hand-over
// variables of CALENDAR (AppoIsNew, AppoPK, AppoSelStart, AppoSelEnd, AppoSelAllDay),
// shows it through qve::RunModal and reads Global::DialogResult afterwards.
#include <QDialog>

class frmAppointment : public QDialog {
  Q_OBJECT

 public:
  // calendarDate: the value of the calendar's month picker (a date value, 0 for none).
  explicit frmAppointment(double calendarDate, QWidget* parent = nullptr);
  ~frmAppointment() override;

 private:
  double calendarDate_;
};
