#include "importers/PalmTodoImport.h"

#include <algorithm>
#include <cmath>

#include "importers/PalmHead.h"
#include "importers/PalmImportFrame.h"
#include "platform/dao.h"
#include "store/CALENDAR.h"
#include "store/CRY.h"
#include "store/INDICES.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "store/dbRows.h"

namespace ImportPalm {

namespace {

using qve::Variant;

constexpr uint8_t kSection = static_cast<uint8_t>(TaskRecord::kSection);
constexpr const char* kFileName = "todo.dat";
constexpr int kMsgImported = 30;
constexpr double kUnixEpochSerial = 25569;  // 1970-01-01
// Due-date values from this one on (hex 749E235F) mean no due date.
constexpr int32_t kNoDueDate = 1956520799;
constexpr int32_t kSlotHigh = 2147483647;

// The section's category of a record's Palm category.
int16_t SectionCategory(int32_t category) {
  if (category == 0) return 0;
  if (category < 0 || static_cast<size_t>(category) > PalmCategoryMap.size()) {
    throw PalmReadError("Category not listed in the head");
  }
  return static_cast<int16_t>(PalmCategoryMap[static_cast<size_t>(category - 1)]);
}

void AddTaskRow(qve::dao::Recordset& rs, const TaskRecord::Task& t) {
  TaskRecord::FieldTable fields;
  std::string record = TaskRecord::PlainRecord(t, db::CurrentUser.Number, fields);
  const std::string encRecord = CRY::CryptField(1, Variant(record));
  CRY::WipeString(record);
  rs.AddNew();
  rs.Fields("fEtx") = Variant(encRecord);
  rs.Fields("fT1") = Variant(CRY::CryptField(1, Variant(t.description)));
  rs.Fields("fSec") = Variant(kSection);
  rs.Fields("fG1") = Variant(t.category);
  rs.Fields("fR3") = Variant(CALENDAR::DateToSlotCode(t.dueDate, TaskRecord::kDueDateKind).value);
  rs.Fields("fR1") = Variant(INDICES::ToSlotCode(t.priority, TaskRecord::kPrioritySlots, 0, kSlotHigh).value);
  rs.Fields("fR2") = Variant(CALENDAR::DateToSlotCode(t.completionDate, TaskRecord::kCompletionDateKind).value);
  rs.Fields("fR5") = Variant(PalmRecordId);
  rs.Fields("fF1") = Variant(t.hasDueDate);
  rs.Fields("fF2") = Variant(t.hasNote);
  rs.Fields("fF3") = Variant(t.completed);
  rs.Fields("AE") = Variant(int16_t{1});
  db::FillDecoyFields(rs, false, true, true, false, false, false, true);
  rs.Update();
}

void ImportRecords(PalmFile& f, int32_t recordCount) {
  const int32_t count = CheckedRecordCount(recordCount);
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenDynaset);
  for (int32_t n = 1; n <= count; ++n) {
    const PalmTodoRecord record = ReadTodoRecord(f);
    PalmRecordId = record.RecordID;
    AddTaskRow(rs, MapTodoRecord(record));
    ShowProgress(n, count);
  }
  rs.Close();
}

}  // namespace

PalmTodoRecord ReadTodoRecord(PalmFile& f) {
  PalmTodoRecord r;
  r.RecordID = ReadIntField(f);
  r.Status = ReadIntField(f);
  r.Position = ReadIntField(f);
  r.Description = ReadStringField(f);
  r.DueDate = ReadIntField(f);
  r.Completed = ReadBoolField(f);
  r.Priority = ReadIntField(f);
  r.Private = ReadBoolField(f);
  r.Category = ReadIntField(f);
  r.Note = ReadStringField(f);
  return r;
}

TaskRecord::Task MapTodoRecord(const PalmTodoRecord& r) {
  TaskRecord::Task t;
  t.description = r.Description;
  t.note = r.Note;
  t.hasNote = !r.Note.empty();
  t.isPrivate = r.Private;
  t.hasDueDate = r.DueDate < kNoDueDate;
  t.dueDate = t.hasDueDate ? kUnixEpochSerial + static_cast<double>(r.DueDate) / 86400.0 : 0;
  t.completed = r.Completed;
  t.completionDate = t.completed ? t.dueDate : 0;
  const int16_t p = ToInt16(r.Priority);
  // 1 and 2 High, 3 and 4 Normal, 5 Low; what lies outside keeps to the three priorities.
  const int32_t folded = static_cast<int32_t>(std::floor((p + 1) / 2.0)) - 1;
  t.priority = static_cast<int16_t>(std::clamp<int32_t>(folded, TaskRecord::kHigh, TaskRecord::kLow));
  t.category = SectionCategory(r.Category);
  return t;
}

void ImportTodoFile(const std::string& path, const std::function<void()>& reloadWindow) {
  if (!ImportFileInOneChange(path, kFileName, kSection, ImportRecords)) return;
  if (reloadWindow) reloadWindow();
  ShowImported(kMsgImported);
}

void ImportPalmTodo(const std::function<void()>& reloadWindow) {
  const std::string path = GetPalmFileName("Enter Palm Todo File", "Palm todo |*.dat", kFileName);
  if (path.empty()) return ShowAborted();
  ImportTodoFile(path, reloadWindow);
}

}  // namespace ImportPalm
