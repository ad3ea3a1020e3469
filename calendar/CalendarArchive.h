#pragma once
// Removing the appointments up to a day from the open file, optionally copying them
// first, unchanged, into the archive file beside it: every single appointment of that
// day or before, and every series whose last day (by its rule) is that day or before. A
// series still running after the day, and a series without end date, stay.
#include <cstdint>
#include <string>
#include <vector>

namespace CALENDAR {

struct ArchiveCounts {
  int32_t singles = 0;  // rows removed (and copied when archiving)
  int32_t series = 0;
};

// The fPKs of the series rows of db::MainDatabase whose rule ends on or before the day
// (a date value; its time of day is ignored), in table order. Rows whose rule does not
// decipher to a rule with an end stay out.
std::vector<int32_t> EndedSeriesKeys(double lastDay);

// Deletes the appointments up to lastDay (inclusive) from db::MainDatabase; with an
// archive path, copies them into that file's table tt first. Copying and deleting run in
// one transaction of the default workspace, committed only when as many rows were copied
// as were deleted; on any failure (the engine's, or a count that differs, reported as
// EngineError 3219) everything is rolled back, in both files, and the error reaches the
// caller. An archive path naming the open file itself fails with 3045 before anything
// is written.
ArchiveCounts ArchiveAppointments(double lastDay, const std::string& archivePath);

}  // namespace CALENDAR
