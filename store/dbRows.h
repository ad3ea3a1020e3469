#pragma once
// What every writer of table tt uses when it stores a row: random decoys for the columns
// the row does not use, and the private flag of a deciphered record.
#include <cstdint>
#include <string>

namespace qve::dao {
class Recordset;
}

namespace db {

// A decoy for a text column: 8, 16 or 24 random bytes, each length with equal chances.
std::string DecoyText();

// Fills the flagged columns of the row being added or edited on rs with decoys: random
// texts into fT1..fT3, random Longs 0..2147483647 into fR1..fR4 (fR5 never gets one).
// The row is not written; the caller updates it.
void FillDecoyFields(qve::dao::Recordset& rs, bool t1, bool t2, bool t3, bool r1, bool r2,
                     bool r3, bool r4);

// Starts editing the current row of rs and sets its AE to the old value Or 2 (a row
// without a mark gets 2), the mark of a row that was edited.
void EditRowMarked(qve::dao::Recordset& rs);

// Gets the row of one section and kind ready to be written, marked for the change:
// the first row of rs that meets criteria is made current and edited as EditRowMarked
// does (AE Or 2); when none does, a row is added with that fSec and fSub and AE 1.
// True when a row was added. The row is not written; the caller sets its columns and
// updates it.
//   if (db::FindOrAddRowMarked(rs, "fSec=1 And fSub=3", 1, 3)) ...  // a new row
bool FindOrAddRowMarked(qve::dao::Recordset& rs, const std::string& criteria, uint8_t section, uint8_t kind);
// The same for a caller that has found the row itself: add is true when there is none
// (a row is then added with fSec, fSub and AE 1), else the current row is edited.
// Returns add.
bool AddOrEditRowMarked(qve::dao::Recordset& rs, bool add, uint8_t section, uint8_t kind);

// Whether a deciphered FieldRecord is private. sectionIndex is the section's place in the
// search order: 0 address, 1 calendar, 2 diary, 3 memo, 4 to do, 5 confidential, 6 to 8
// the budgets. Only a private field that holds false makes a record public: a true,
// absent or unreadable field, a damaged record, a diary record (which has no such field)
// and an index outside 0..8 all count as private, so nothing is shown by mistake.
bool IsPrivateRecord(const std::string& record, int32_t sectionIndex);

}  // namespace db
