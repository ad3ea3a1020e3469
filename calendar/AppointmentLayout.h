#pragma once
// The table of drawn appointment occurrences and how they share their day column:
// occurrences that overlap in time stand side by side in overlap columns, and all-day
// occurrences of one day share the all-day band. Plain functions on plain data, so the
// window's drawing and its tests use the same rules.
#include <QString>
#include <cstdint>
#include <vector>

namespace CALENDAR {

// One occurrence of the shown period, as the last full draw read it.
struct AppoEntry {
  bool found = false;   // its row was read; an entry not found takes part in nothing
  int32_t pk = 0;       // fPK of the appointment's row (the series row for an occurrence)
  int32_t startMin = 0; // timed: the start; all-day: midnight of its day (MinuteStamps)
  int32_t endMin = 0;   // all-day: startMin + 1440; timed: startMin + the stored duration
  bool allDay = false;
  QString subject;      // a time text stands in for an empty subject once it is boxed
  bool alarm = false;
  bool recurring = false;
  bool hasNotes = false;
  bool isPrivate = false;
  uint8_t column = 0;   // overlap column, from 1
  uint8_t columns = 0;  // overlap columns of the entry's group, at least 1
};

// Whether an entry is shown: found, and not a private one while private rows are hidden.
inline bool IsShown(const AppoEntry& e, bool showPrivate) { return e.found && (showPrivate || !e.isPrivate); }

// Sets column and columns of every shown entry, in entry order. All-day entries of a day
// (whole days from periodFirstMinute, 0 to 6) take columns 1, 2, ... and share their
// count. Timed entries form clusters: an entry starting at or after the latest end of the
// timed entries before it opens a new one; within a cluster an entry takes the lowest
// column whose last end is not after its start, or opens a new column, and every member
// of the cluster ends with the cluster's number of columns. Entries not shown (not found,
// or private while private rows are hidden) take no part, so a hidden appointment leaves
// no gap beside its neighbours. Counts stop at 255.
void AssignOverlapColumns(std::vector<AppoEntry>& entries, int32_t periodFirstMinute, bool showPrivate);

// The horizontal place of a box in twips: the day column's left edge and width (from
// RangeToRect) and the window's column width. The box starts 60 twips in, after the
// stripe, and the width less 78 twips is shared by the overlap columns.
struct BoxSpan {
  double left = 0;
  double width = 0;
};
inline constexpr int32_t kStripeWidth = 60;
inline constexpr int32_t kColumnMargin = 78;  // 1.3 x the stripe
BoxSpan PlaceBox(int32_t rectLeft, int32_t rectWidth, int32_t colWidth, uint8_t column, uint8_t columns);

}  // namespace CALENDAR
