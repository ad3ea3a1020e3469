#pragma once
// The write-back of a moved or resized appointment box into its row of tt.
#include <cstdint>

#include "calendar/CalendarMouse.h"

namespace CalendarMouse {

// What the row holds after the write.
struct Written {
  bool found = false;  // the row still exists (a deleted row is passed over)
  int32_t start = 0;   // the stored start and end as written
  int32_t end = 0;
};

// Rewrites the row fPK on db::MainDatabase, in one transaction. moveStart is the start
// read from the box or the dropped proxy (for an occurrence of a series: on the
// occurrence's day), moveEnd the end read from it.
// - kMove: the stored start becomes moveStart and the end keeps the stored length, no
//   later than 24:00 of that day (an all-day appointment takes the whole day); the alarm
//   time moves with the start; fT1, fT2 and fR3 follow the start as the editor writes
//   them, and fR1 is the row's place among the appointments of its new day.
// - kResize: only the end changes, so that the stored appointment lasts as long as the
//   resized box (a series keeps its first day and takes the new length).
// AE gets Or 2. Sections::CalReload is set, also when the row has gone. Engine errors
// roll the transaction back and reach the caller.
Written UpdateAppointment(int32_t fPK, Mode mode, int32_t moveStart, int32_t moveEnd);

}  // namespace CalendarMouse
