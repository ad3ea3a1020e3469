#pragma once
// The import of a Palm Desktop to-do file as tasks: each record becomes a new task row of
// the to-do list, with the file's categories merged into the task categories. Nothing
// stored is compared or replaced, so a file imported twice is stored twice.
#include <cstdint>
#include <functional>
#include <string>

#include "calendar/TaskRecord.h"
#include "importers/PalmReader.h"

namespace ImportPalm {

// A record of the to-do file: ten typed fields.
struct PalmTodoRecord {
  int32_t RecordID = 0;
  int32_t Status = 0;
  int32_t Position = 0;
  std::string Description;
  int32_t DueDate = 0;  // seconds since 1970-01-01 00:00
  bool Completed = false;
  int32_t Priority = 0;
  bool Private = false;
  int32_t Category = 0;
  std::string Note;
};
PalmTodoRecord ReadTodoRecord(PalmFile& f);

// The task a record becomes. A due-date value from 1956520799 (2031-12-31 22:00 UTC) on
// means no due date; a due date is taken as it stands, without time-zone conversion, and
// a completed task is completed on its due date. The Palm priorities 1 to 5 give High,
// High, Normal, Normal, Low; priorities outside 1..5 are held within High..Low. A
// priority beyond a signed 16-bit number, or a category the head does not list, raise
// PalmReadError.
TaskRecord::Task MapTodoRecord(const PalmTodoRecord& record);

// Imports the file at path (UTF-8) after the head check; the head's categories and all
// its tasks are written in one transaction. reloadWindow runs before the closing message
// of a successful import. Shows message 9, 30, or 103 with the number of records
// imported.
void ImportTodoFile(const std::string& path, const std::function<void()>& reloadWindow);

// The menu command: asks for the file, then imports it.
void ImportPalmTodo(const std::function<void()>& reloadWindow);

}  // namespace ImportPalm
