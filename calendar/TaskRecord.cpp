#include "calendar/TaskRecord.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/clock.h"
#include "platform/dao.h"
#include "shell/Sections.h"
#include "store/CALENDAR.h"
#include "store/CRY.h"
#include "store/FieldTypeCode.h"
#include "store/INDICES.h"
#include "store/Record_Get.h"
#include "store/Record_Put.h"
#include "store/GlobalShared.h"
#include "store/db.h"
#include "store/dbRows.h"

namespace TaskRecord {

const std::array<const char*, FieldTable::kCount> FieldTable::kNames = {"Description", "Memo", "Private",
                                                                       "UserNumber"};
const std::array<uint8_t, FieldTable::kCount> FieldTable::kTypes = {ftText, ftLongText, ftBoolean, ftByte};

namespace {

constexpr int32_t kSlotHigh = 2147483647;

int32_t LongOf(const qve::Variant& v) { return static_cast<int32_t>(std::lround(v.toDouble())); }

}  // namespace

int32_t Today() { return DaySerial(qve::clock::Now()); }

int32_t DaySerial(double date) { return static_cast<int32_t>(std::floor(date)); }

Task ClearTask(int32_t filterCategory) {
  Task t;
  t.category = filterCategory < 0 ? int16_t{0} : static_cast<int16_t>(filterCategory);
  return t;
}

bool IsOverdue(bool hasDueDate, double dueDate, int32_t today) { return hasDueDate && DaySerial(dueDate) < today; }

std::string DueDatePart(bool hasDueDate, double dueDate) {
  if (!hasDueDate) return "1999999";
  return "0" + QString::number(DaySerial(dueDate)).rightJustified(6, '0').toStdString();
}

std::string SortKey(const Task& t, int32_t today) {
  std::string key = t.completed ? "1" : "0";
  key += IsOverdue(t.hasDueDate, t.dueDate, today) ? "0" : "1";
  key += DueDatePart(t.hasDueDate, t.dueDate);
  key += std::to_string(t.priority);
  return key;
}

std::string CalendarSortKey(bool overdue, int16_t priority, bool hasDueDate, double dueDate) {
  return std::string(overdue ? "0" : "1") + std::to_string(priority) + DueDatePart(hasDueDate, dueDate);
}

bool ShowsDueDate(double dueDate) { return DaySerial(dueDate) > kDueDateBase + 1; }

bool ShowsCompletionDate(double completionDate) { return DaySerial(completionDate) > kCompletionDateBase + 1; }

int16_t PriorityOfSlotCode(int32_t fR1) {
  const int32_t slot = INDICES::FromSlotCode(fR1, kPrioritySlots, 0, kSlotHigh);
  return static_cast<int16_t>(std::clamp<int32_t>(slot, kHigh, kLow));
}

std::string PlainRecord(const Task& t, uint8_t userNumber, FieldTable& fields) {
  fields.values = {qve::Variant(t.description), qve::Variant(t.note), qve::Variant(t.isPrivate),
                   qve::Variant(userNumber)};
  std::string record;
  for (int i = 0; i < FieldTable::kCount; ++i) {
    const qve::Variant& value = fields.values[static_cast<size_t>(i)];
    if (value.isString() && value.str().empty()) continue;
    record.push_back(static_cast<char>(i));
    record += Record_Put::EncodeField(value, FieldTable::kTypes[static_cast<size_t>(i)]);
  }
  return record;
}

bool PrivateOfField(const qve::Variant& v) {
  if (v.isBlank() || v.str() == "False") return false;
  return true;
}

bool DecodeTaskRecord(FieldTable& fields, const std::string& fEtx) {
  fields.values.assign(FieldTable::kCount, qve::Variant(std::string()));
  try {
    Record_Get::DecodeRecord(fields.values, fEtx, true);
    return true;
  } catch (const std::exception&) {
    fields.values.assign(FieldTable::kCount, qve::Variant(std::string()));
    return false;
  }
}

void ReadTask(qve::dao::Recordset& rs, Task& t, FieldTable& fields, int32_t today) {
  const bool intact = DecodeTaskRecord(fields, rs.Fields("fEtx").Value().str());
  t.key = LongOf(rs.Fields("fPK").Value());
  t.description = fields.values[0].toText();
  t.note = fields.values[1].toText();
  t.isPrivate = !intact || PrivateOfField(fields.values[2]);
  t.completed = rs.Fields("fF3").Value().toBool();
  t.hasDueDate = rs.Fields("fF1").Value().toBool();
  t.hasNote = rs.Fields("fF2").Value().toBool();
  t.priority = PriorityOfSlotCode(LongOf(rs.Fields("fR1").Value()));
  t.dueDate = CALENDAR::SlotCodeToDate(LongOf(rs.Fields("fR3").Value()), kDueDateKind);
  t.completionDate = CALENDAR::SlotCodeToDate(LongOf(rs.Fields("fR2").Value()), kCompletionDateKind);
  t.category = static_cast<int16_t>(LongOf(rs.Fields("fG1").Value()));
  t.sortKey = SortKey(t, today);
}

bool LoadTask(int32_t key, Task& t, FieldTable& fields, int32_t today) {
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset(
      "SELECT * FROM tt WHERE fPK=" + std::to_string(key) + " WITH OWNERACCESS OPTION;", qve::dao::dbOpenDynaset);
  const bool found = !rs.Eof();
  if (found) ReadTask(rs, t, fields, today);
  rs.Close();
  return found;
}

SaveResult SaveTask(Task& t, uint8_t userNumber, FieldTable& fields) {
  std::string record = PlainRecord(t, userNumber, fields);
  const std::string etx = CRY::CryptField(1, qve::Variant(record));
  CRY::WipeString(record);
  const std::string t1 = CRY::CryptField(1, qve::Variant(t.description));
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenDynaset);
  // A task not yet stored is always a new row: no row carries the key -1.
  bool found = false;
  if (t.key != -1) {
    rs.FindFirst("fPK=" + std::to_string(t.key));
    found = !rs.NoMatch();
  }
  if (!found) {
    rs.AddNew();
    rs.Fields("AE") = qve::Variant(int16_t{1});
    Global::RecordIsNew = true;
    t.key = LongOf(rs.Fields("fPK").Value());
  } else if (LongOf(rs.Fields("fSec").Value()) != kSection) {
    rs.Close();
    return SaveResult::WrongSection;
  } else {
    db::EditRowMarked(rs);
    Global::RecordIsNew = false;
  }
  rs.Fields("fEtx") = qve::Variant(etx);
  rs.Fields("fSec") = qve::Variant(static_cast<uint8_t>(kSection));
  rs.Fields("fG1") = qve::Variant(t.category);
  rs.Fields("fR1") = qve::Variant(INDICES::ToSlotCode(t.priority, kPrioritySlots, 0, kSlotHigh).value);
  rs.Fields("fR2") = qve::Variant(CALENDAR::DateToSlotCode(t.completionDate, kCompletionDateKind).value);
  rs.Fields("fR3") = qve::Variant(CALENDAR::DateToSlotCode(t.dueDate, kDueDateKind).value);
  rs.Fields("fF1") = qve::Variant(t.hasDueDate);
  rs.Fields("fF2") = qve::Variant(t.hasNote);
  rs.Fields("fF3") = qve::Variant(t.completed);
  rs.Fields("fT1") = qve::Variant(t1);
  rs.Update();
  rs.Close();
  Sections::CalReload = true;
  return SaveResult::Stored;
}

}  // namespace TaskRecord
