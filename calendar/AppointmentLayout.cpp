#include "calendar/AppointmentLayout.h"

#include <algorithm>
#include <array>

namespace CALENDAR {

namespace {

constexpr int32_t kMinutesPerDay = 1440;
constexpr int kDaysInWeek = 7;
constexpr int kMaxColumns = 255;

uint8_t Count8(size_t n) { return static_cast<uint8_t>(std::min<size_t>(n, kMaxColumns)); }

// The timed entries of the cluster being built: their rows and, per column, the latest
// end of the entries placed in it.
struct Cluster {
  std::vector<size_t> members;
  std::vector<int32_t> columnEnds;

  void Open(std::vector<AppoEntry>& entries, size_t e) {
    members.assign(1, e);
    columnEnds.assign(1, entries[e].endMin);
    entries[e].column = 1;
    entries[e].columns = 1;
  }

  void Join(std::vector<AppoEntry>& entries, size_t e) {
    AppoEntry& entry = entries[e];
    members.push_back(e);
    for (size_t c = 0; c < columnEnds.size(); ++c) {
      if (columnEnds[c] <= entry.startMin) {
        entry.column = Count8(c + 1);
        entry.columns = Count8(columnEnds.size());
        columnEnds[c] = std::max(columnEnds[c], entry.endMin);
        return;
      }
    }
    columnEnds.push_back(entry.endMin);
    entry.column = Count8(columnEnds.size());
    for (const size_t m : members) entries[m].columns = Count8(columnEnds.size());
  }
};

}  // namespace

void AssignOverlapColumns(std::vector<AppoEntry>& entries, int32_t periodFirstMinute, bool showPrivate) {
  std::array<std::vector<size_t>, kDaysInWeek> allDayPerDay;
  Cluster cluster;
  bool anyTimed = false;
  int32_t latestEnd = 0;
  for (size_t e = 0; e < entries.size(); ++e) {
    AppoEntry& entry = entries[e];
    if (!IsShown(entry, showPrivate)) continue;
    entry.column = 1;
    entry.columns = 1;
    if (entry.allDay) {
      const int64_t d = (static_cast<int64_t>(entry.startMin) - periodFirstMinute) / kMinutesPerDay;
      if (d < 0 || d >= kDaysInWeek) continue;  // outside a week view's days
      std::vector<size_t>& day = allDayPerDay[static_cast<size_t>(d)];
      day.push_back(e);
      entry.column = Count8(day.size());
      for (const size_t m : day) entries[m].columns = Count8(day.size());
      continue;
    }
    if (!anyTimed || entry.startMin >= latestEnd) {
      cluster.Open(entries, e);
    } else {
      cluster.Join(entries, e);
    }
    latestEnd = anyTimed ? std::max(latestEnd, entry.endMin) : entry.endMin;
    anyTimed = true;
  }
}

BoxSpan PlaceBox(int32_t rectLeft, int32_t rectWidth, int32_t colWidth, uint8_t column, uint8_t columns) {
  const int n = std::max<int>(1, columns);
  const int c = std::max<int>(1, column);
  BoxSpan span;
  span.left = rectLeft + kStripeWidth + (c - 1) * static_cast<double>(colWidth - kColumnMargin) / n;
  span.width = static_cast<double>(rectWidth - kColumnMargin) / n;
  return span;
}

}  // namespace CALENDAR
