#pragma once
// The row of a task of the to-do list in table tt (fSec 15) and the transfers between a
// row and the To Do window's current task.
//
// Columns: fEtx the enciphered FieldRecord (0 Description, 1 Memo, 2 Private, 3
// UserNumber); fT1 the enciphered description alone; fG1 the category (0 Unfiled); fR1 the
// priority as a slot code of 3 slots (0 High, 1 Normal, 2 Low); fR2 the completion date as
// a date code of kind 3, fR3 the due date as a date code of kind 2 (the date value 0 when
// there is none); fF1 a due date is set, fF2 a note is present, fF3 completed; AE 1 when
// added, Or 2 at each later save. fSub, fT2, fT3, fR4 and fR5 are never written here, so
// the decoys and the Palm id of an imported task survive its saves. Texts are
// Windows-1252 bytes; dates are OLE serials.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/variant.h"

namespace qve::dao {
class Recordset;
}

namespace TaskRecord {

inline constexpr int16_t kSection = 15;

// Priorities as stored and as the editor's option buttons number them.
inline constexpr int16_t kHigh = 0;
inline constexpr int16_t kNormal = 1;
inline constexpr int16_t kLow = 2;
inline constexpr int32_t kPrioritySlots = 3;

// The date code kinds of the two dates.
inline constexpr int kDueDateKind = 2;
inline constexpr int kCompletionDateKind = 3;
// The day serials of the kinds' base dates (1989-04-28, 1997-03-20). The lists show a
// date only when its day serial is more than one above its base, so the stand-ins that
// an absent date reads back as (1909-05-12, 1925-02-23) are never shown.
inline constexpr int32_t kDueDateBase = 32626;
inline constexpr int32_t kCompletionDateBase = 35509;

// The field table: names and FieldTypeCodes of fields 0 to 3, and the value slots through
// which a record is encoded and decoded.
struct FieldTable {
  static constexpr int kCount = 4;
  static const std::array<const char*, kCount> kNames;
  static const std::array<uint8_t, kCount> kTypes;
  std::vector<qve::Variant> values = std::vector<qve::Variant>(kCount);
};

// The window's current task.
struct Task {
  int32_t key = -1;  // fPK of its row; -1 until it is stored
  std::string description;
  std::string note;
  bool isPrivate = false;
  int16_t priority = kNormal;
  bool hasDueDate = false;
  double dueDate = 0;  // the date value 0 without a due date
  bool completed = false;
  double completionDate = 0;  // the date value 0 while open
  bool hasNote = false;
  int16_t category = 0;
  std::string sortKey;  // 10 characters, the order of the To Do list
};

// Today's day serial from the program's clock.
int32_t Today();
// The whole day serial of a date value.
int32_t DaySerial(double date);

// A new task filed under the category chosen in the filter ("All", -1, gives Unfiled).
Task ClearTask(int32_t filterCategory);

// Open with a due date before today.
bool IsOverdue(bool hasDueDate, double dueDate, int32_t today);
// "0" and the day serial in six digits with a due date, else "1999999".
std::string DueDatePart(bool hasDueDate, double dueDate);
// The To Do list's key: completed, not overdue, the due date part, the priority digit.
std::string SortKey(const Task& t, int32_t today);
// The calendar list's key: not overdue, the priority digit, the due date part.
std::string CalendarSortKey(bool overdue, int16_t priority, bool hasDueDate, double dueDate);
// The lists leave a date column empty at or below one day above the kind's base.
bool ShowsDueDate(double dueDate);
bool ShowsCompletionDate(double completionDate);
// A stored priority slot held within 0..2 (an importer may write any number).
int16_t PriorityOfSlotCode(int32_t fR1);

// The plain FieldRecord of the task: fields 0 and 1 only when not empty, 2 and 3 always.
// The slots of `fields` receive the values.
std::string PlainRecord(const Task& t, uint8_t userNumber, FieldTable& fields);

// A private flag as read from a record: empty or "False" is public, "True" private, and
// anything unreadable private, so that nothing is shown by mistake.
bool PrivateOfField(const qve::Variant& v);

// Decodes a task's enciphered FieldRecord into the field table (every slot emptied
// first). False for a damaged record, one whose field numbers go beyond the table; its
// fields are then left empty.
bool DecodeTaskRecord(FieldTable& fields, const std::string& fEtx);

// Reads the current row of an open recordset on a task row into t, with its sort key
// made against `today`. A damaged record reads as an empty private task, so that nothing
// is shown by mistake.
void ReadTask(qve::dao::Recordset& rs, Task& t, FieldTable& fields, int32_t today);

// Reads the row with that key into t; false when no row has it (t then unchanged).
bool LoadTask(int32_t key, Task& t, FieldTable& fields, int32_t today);

enum class SaveResult { Stored, WrongSection };
// Stores t, adding a row when its key is -1 or names no row, and sets t.key to the row's
// fPK. A key of a row of another section is refused and nothing is written. Sets
// CalReload after a write. Engine failures pass to the caller.
SaveResult SaveTask(Task& t, uint8_t userNumber, FieldTable& fields);

}  // namespace TaskRecord
