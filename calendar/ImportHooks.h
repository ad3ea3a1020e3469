#pragma once
// Imports of the calendar and the task list are done by the importers, which build on
// the calendar: the program installs them here at start-up and the windows call them.
// An appointment import adds its rows and reports its own result; the calendar redraws
// afterwards in any case. The task import gets the task list's reload, to run after a
// successful import.
#include <functional>

namespace Calendar {

using AppointmentImport = std::function<void()>;
using TaskImport = std::function<void(const std::function<void()>& reloadWindow)>;

void SetPalmDatebookImport(AppointmentImport import);
void SetOutlookCalendarImport(AppointmentImport import);
void SetPalmTodoImport(TaskImport import);

// The installed imports; empty while none is installed.
const AppointmentImport& PalmDatebookImporter();
const AppointmentImport& OutlookCalendarImporter();
const TaskImport& PalmTodoImporter();

}  // namespace Calendar
