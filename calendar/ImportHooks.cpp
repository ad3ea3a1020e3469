#include "calendar/ImportHooks.h"

namespace Calendar {

namespace {
struct Installed {
  AppointmentImport palmDatebook;
  AppointmentImport outlookCalendar;
  TaskImport palmTodo;
};
Installed& Imports() {
  static Installed imports;
  return imports;
}
}  // namespace

void SetPalmDatebookImport(AppointmentImport import) { Imports().palmDatebook = std::move(import); }
void SetOutlookCalendarImport(AppointmentImport import) { Imports().outlookCalendar = std::move(import); }
void SetPalmTodoImport(TaskImport import) { Imports().palmTodo = std::move(import); }

const AppointmentImport& PalmDatebookImporter() { return Imports().palmDatebook; }
const AppointmentImport& OutlookCalendarImporter() { return Imports().outlookCalendar; }
const TaskImport& PalmTodoImporter() { return Imports().palmTodo; }

}  // namespace Calendar
