#pragma once
// Stand-in for the shared decoy writer until it is in this tree: the same name and
// arguments, so callers need only change the include when it arrives.
#include "platform/dao.h"

namespace db {

// Writes a DecoyValue into each flagged column of the recordset's row being added or
// edited: 8, 16 or 24 random bytes into fT1..fT3, a random Long 0..2147483647 into
// fR1..fR4. The row is not written here.
void FillDecoyFields(qve::dao::Recordset& rs, bool fT1, bool fT2, bool fT3, bool fR1, bool fR2, bool fR3, bool fR4);

}  // namespace db
