#include "calendar/frmAppointment.h"

frmAppointment::frmAppointment(double calendarDate, QWidget* parent)
    : QDialog(parent), calendarDate_(calendarDate) {
  setObjectName("frmAppointment");
  setWindowTitle("Appointment");
}

frmAppointment::~frmAppointment() = default;
