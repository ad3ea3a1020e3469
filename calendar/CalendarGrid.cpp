#include "calendar/CalendarGrid.h"

#include <cmath>

#include "platform/vb.h"
#include "store/CONVERSION.h"

namespace CalendarGrid {

namespace {

using qve::vb::RoundHalfEven;

constexpr int32_t kMinutesPerDay = 1440;

int32_t Round(double v) { return static_cast<int32_t>(RoundHalfEven(v)); }

// Hour and minute of a date value's time of day, the time rounded to the second as the
// date functions of the language do.
void HourMinute(double date, int32_t& hour, int32_t& minute) {
  const double fraction = std::fabs(date - std::trunc(date));
  int64_t seconds = std::llround(fraction * 86400.0);
  if (seconds >= 86400) seconds = 0;
  hour = static_cast<int32_t>(seconds / 3600);
  minute = static_cast<int32_t>(seconds / 60 % 60);
}

}  // namespace

int32_t TimeToRow(const qve::Variant& t, int32_t nSlotsPerHour) {
  if (!t.isDate()) return 0;
  int32_t hour = 0;
  int32_t minute = 0;
  HourMinute(t.toDouble(), hour, minute);
  return Round(nSlotsPerHour * (60.0 * hour + minute) / 60.0);
}

void InitTimeScale(Grid& g, int32_t slotMinutes, double displayFrom, double workStart, double workEnd) {
  if (slotMinutes <= 0 || slotMinutes > 60) slotMinutes = 30;
  g = Grid{};
  g.nSlotsPerHour = 60 / slotMinutes;
  g.nRowFirst = TimeToRow(qve::Variant::Date(displayFrom), g.nSlotsPerHour);
  g.nRowWorkStart = TimeToRow(qve::Variant::Date(workStart), g.nSlotsPerHour);
  g.nRowWorkEnd = TimeToRow(qve::Variant::Date(workEnd), g.nSlotsPerHour);
  g.headerHeight = kHeaderHeight;
}

int32_t PointToMinutes(Grid& g, double x, double y, bool allDay, int32_t periodFirst, uint8_t& appoSelAllDay) {
  const int32_t c = Round(x - kHourColumn);
  if (c < 0 || c > g.gridWidth - kHourColumn) return 0;
  // Before the first layout there are no columns; past the last one there is no day.
  if (g.colWidth <= 0) return 0;
  const int32_t day = static_cast<int32_t>(std::floor(static_cast<double>(c) / g.colWidth));
  if (day >= g.nNoDays) return 0;
  const int32_t m = periodFirst + day * kMinutesPerDay;
  if (allDay) {
    appoSelAllDay = 1;
    g.selIsAllDay = true;
    return m;
  }
  appoSelAllDay = 0;
  g.selIsAllDay = false;
  const double row = std::floor(y / kRowHeight);
  return Round(row * 60.0 / g.nSlotsPerHour + m);
}

Rect RangeToRect(const Grid& g, int32_t start, int32_t end, bool allDay, int32_t periodFirst) {
  const int64_t d = static_cast<int64_t>(start) - periodFirst;
  const int64_t day = d / kMinutesPerDay;  // truncates toward zero
  const int64_t s = d % kMinutesPerDay;    // with the sign of d
  int64_t e = (static_cast<int64_t>(end) - periodFirst) % kMinutesPerDay;
  if (e == 0) e = kMinutesPerDay;
  Rect r;
  if (allDay) {
    r.top = g.headerHeight;
    r.height = Round(g.allDayHeight);
  } else {
    r.top = Round(g.nSlotsPerHour * static_cast<double>(s) / 60.0 * kRowHeight);
    if (r.top < 0) r.top = 0;
    r.height = Round(static_cast<double>(e - s) / 60.0 * g.nSlotsPerHour * kRowHeight);
    if (r.height < 0) r.height = 30;
  }
  r.left = static_cast<int32_t>(day * g.colWidth + kHourColumn);
  r.width = g.colWidth;
  return r;
}

bool LayoutWeekView(Grid& g, int32_t innerWidth, int32_t innerHeight) {
  if (innerHeight == 0 || g.nNoDays <= 0) return false;
  const double column = static_cast<double>(innerWidth - kHourColumn - kScrollBar - g.panelWidth) / g.nNoDays;
  if (column - kDivider < kLeastColumn) return false;
  g.nRowsVisible = static_cast<int32_t>(qve::vb::IntDiv(innerHeight - kHeaderHeight - kRowHeight, kRowHeight));
  g.scrollMax = RowsPerDay(g) - g.nRowsVisible;
  g.allDayHeight =
      std::floor(static_cast<double>(innerHeight - g.headerHeight - g.nRowsVisible * kRowHeight) / 15.0) * 15.0;
  g.dayFrameHeight = Round(g.headerHeight + g.allDayHeight);
  if (RowsPerDay(g) - g.nRowFirst < g.nRowsVisible) g.nRowFirst = RowsPerDay(g) - g.nRowsVisible;
  g.gridWidth = innerWidth - kScrollBar - g.panelWidth;
  g.colWidth = (g.gridWidth - kHourColumn) / g.nNoDays;
  g.laidOut = true;
  return true;
}

MonthLayout LayoutMonthView(int32_t innerWidth, int32_t frameHeight, int32_t top) {
  MonthLayout m;
  m.top = top;
  m.gridWidth = static_cast<int32_t>(std::floor((innerWidth - kHourColumn) / static_cast<double>(kMonthQuantum))) *
                    kMonthQuantum + kWeekColumn;
  m.cellWidth = (m.gridWidth - kWeekColumn) / 7;
  m.rowHeight = 30 * static_cast<int32_t>(std::floor((frameHeight - top - kDayLabelHeight) / 180.0));
  return m;
}

Selection PlaceSelection(const Grid& g, int32_t& selStart, int32_t& selEnd, int32_t periodFirst) {
  Selection sel;
  if (selEnd <= selStart) {
    selEnd = selStart + 15;
    return sel;
  }
  sel.allDay = g.selIsAllDay;
  const Rect r = RangeToRect(g, selStart, selEnd, selEnd - selStart == kMinutesPerDay, periodFirst);
  if (r.height == 0) return sel;
  sel.shown = true;
  sel.box = {r.top + kSelectionTopInset, r.left + kSelectionLeftInset, r.height - kSelectionTopInset,
             r.width - kSelectionLeftInset};
  return sel;
}

double RowLineStart(int32_t r, int32_t nSlotsPerHour) {
  if (r % nSlotsPerHour == 0) return 45;
  if ((2 * r) % nSlotsPerHour == 0) return kHourColumn * 0.75;
  return kHourColumn * 0.875;
}

}  // namespace CalendarGrid
