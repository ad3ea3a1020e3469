#include "calendar/CalendarMouse.h"

#include <QDate>
#include <cmath>

#include "platform/variant.h"
#include "platform/vb.h"
#include "store/CONVERSION.h"

namespace CalendarMouse {

namespace {

using CalendarGrid::Grid;
using CalendarGrid::kHourColumn;
using CalendarGrid::kRowHeight;

int32_t Round(double v) { return static_cast<int32_t>(qve::vb::RoundHalfEven(v)); }
int32_t Floor(double v) { return static_cast<int32_t>(std::floor(v)); }

// The calendar's date limits as MinuteStamps: 1925-02-22 and 2069-04-15, 00:00.
int32_t LowerLimit() { return CONVERSION::DateToMinutes(qve::DateToSerial(QDate(1925, 2, 22))); }
int32_t UpperLimit() { return CONVERSION::DateToMinutes(qve::DateToSerial(QDate(2069, 4, 15))); }

// Steps 2 to 5 of the drop rules: the proxy's new left edge, or false when refused.
bool SnapLeft(const Grid& g, double x, int32_t grabX, int32_t w, int32_t frameWidth, int32_t& left) {
  double l = x - grabX;
  if (l + w / 2 < kHourColumn / 2 || l > frameWidth - w / 4) return false;
  if (l + w / 2 < kHourColumn) {
    l = kHourColumn;
  } else if (l > frameWidth - w) {
    l = frameWidth - w;
  }
  if (l < kHourColumn) l = kHourColumn;
  if (g.colWidth > 0) {
    const int32_t half = g.colWidth / 2;
    if (Round(l - kHourColumn + half) / g.colWidth < g.nNoDays && Round(l - kHourColumn) % g.colWidth > half) {
      l += half;
    }
  }
  left = Round(l);
  return true;
}

// The Left of the day column of a start: right of the column's stripe.
int32_t ColumnLeft(const Grid& g, int32_t start, int32_t periodFirst) {
  return DayOf(start - periodFirst) * g.colWidth + kHourColumn + kBoxLeftInColumn;
}

Scroll ScrollFor(bool on, int32_t dir) { return !on ? Scroll::Off : (dir < 0 ? Scroll::Up : Scroll::Down); }

}  // namespace

int32_t DayOf(int32_t stamp) {
  return static_cast<int32_t>(std::floor(static_cast<double>(stamp) / kMinutesPerDay));
}

int32_t MidnightOf(int32_t stamp) { return DayOf(stamp) * kMinutesPerDay; }

bool InDayColumns(const Grid& g, double x) {
  const int32_t c = Round(x - kHourColumn);
  if (c < 0 || c > g.gridWidth - kHourColumn || g.colWidth <= 0) return false;
  return c / g.colWidth < g.nNoDays;
}

// ---- selecting time ----

Press PressTimeGrid(Grid& g, double x, double y, int32_t periodFirst, int32_t slotMinutes, uint8_t& appoSelAllDay,
                    Selection& sel) {
  if (x < kHourColumn || x > g.gridWidth + kHourColumn || !InDayColumns(g, x)) return Press::Ignored;
  const int32_t m = CalendarGrid::PointToMinutes(g, x, y, false, periodFirst, appoSelAllDay);
  const int32_t s = Floor((m + 0.5) / slotMinutes) * slotMinutes;
  if (s < LowerLimit()) return Press::BelowLimit;
  if (s > UpperLimit()) return Press::AboveLimit;
  sel.active = true;
  sel.start = s;
  sel.end = Floor(static_cast<double>(s + slotMinutes) / slotMinutes) * slotMinutes;
  return Press::Selected;
}

DragResult DragTimeGrid(Grid& g, double x, double y, double frameHeight, double lastMouseY, int32_t periodFirst,
                        int32_t slotMinutes, uint8_t& appoSelAllDay, Selection& sel) {
  DragResult r;
  if (x < kHourColumn || x > g.gridWidth + kHourColumn || y <= 0 || y >= frameHeight || !InDayColumns(g, x)) {
    return r;
  }
  r.inGrid = true;
  if (y <= g.nRowFirst * kRowHeight + kScrollEdge) {
    r.scroll = Scroll::Up;
  } else if (y > (g.nRowFirst + g.nRowsVisible) * kRowHeight - kScrollEdge) {
    r.scroll = Scroll::Down;
  } else {
    r.scroll = Scroll::Off;
  }
  const int32_t m = CalendarGrid::PointToMinutes(g, x, y, false, periodFirst, appoSelAllDay);
  const int32_t p = slotMinutes * Floor(static_cast<double>(m) / slotMinutes);
  const int32_t d = MidnightOf(sel.start);
  if (p >= sel.end) {
    // Without a selection there is nothing to grow.
    if (!sel.active) return r;
    if (p + slotMinutes <= d + kMinutesPerDay) {
      sel.end = p + slotMinutes;
      r.show = true;
    }
  } else if (p < sel.start) {
    if (p >= d) {
      sel.start = p;
      r.show = true;
    }
  } else {
    const int32_t length = sel.end - sel.start;
    if (y > lastMouseY && length > 2 * slotMinutes && sel.start < m && m <= sel.start + slotMinutes) {
      sel.start += slotMinutes;
    } else if (y < lastMouseY && length > slotMinutes && sel.end - 2 * slotMinutes <= m &&
               m < sel.end - slotMinutes) {
      sel.end -= slotMinutes;
    }
    r.show = true;
  }
  return r;
}

bool PressAllDayBand(const Grid& g, double x, double y, double periodFirstDay, double& day) {
  if (x < kHourColumn || x > g.gridWidth + kHourColumn || y < g.headerHeight || g.colWidth <= 0) return false;
  int32_t column = Round(x - kHourColumn) / g.colWidth;
  // The few twips right of the last column (the grid's width is not a whole number of
  // columns) belong to the last day, not to the day after the period.
  if (column >= g.nNoDays) column = g.nNoDays - 1;
  day = periodFirstDay + column;
  return true;
}

Tick ScrollTick(int32_t& scrollTicks, int32_t scrollDir, int value, int minimum, int maximum) {
  Tick t;
  scrollTicks += 1;
  if (scrollTicks == kScrollPauseTick) {
    t.stop = true;
    return t;
  }
  if ((scrollDir == -1 && value <= minimum) || (scrollDir == 1 && value >= maximum) || scrollDir == 0) {
    t.stop = true;
    return t;
  }
  t.step = scrollDir < 0 ? -1 : 1;
  return t;
}

// ---- dropping and resizing ----

Drop TimedDrop(Grid& g, double x, double y, int32_t grabX, int32_t grabY, int32_t w, int32_t h, int32_t frameWidth,
               int32_t periodFirst, uint8_t& appoSelAllDay) {
  Drop d;
  int32_t left = 0;
  if (!SnapLeft(g, x, grabX, w, frameWidth, left)) return d;
  const double edge = y - grabY;
  int32_t top = (Round(edge) / kRowHeight) * kRowHeight;
  if (edge - kRowHeight / 2 > top) top += kRowHeight;
  // The rows the box stands for end at 24:00 at the latest, its top on a row boundary.
  const int32_t dayHeight = CalendarGrid::DayHeight(g);
  const int32_t span = h > 15 ? h - 15 : 0;
  if (top + span > dayHeight) top = Floor(static_cast<double>(dayHeight - span) / kRowHeight) * kRowHeight;
  if (top < 0) top = 0;
  d.start = CalendarGrid::PointToMinutes(g, left, top, false, periodFirst, appoSelAllDay);
  d.refused = false;
  d.left = ColumnLeft(g, d.start, periodFirst);
  d.top = top;
  return d;
}

Drop AllDayDrop(Grid& g, double x, int32_t grabX, int32_t w, int32_t periodFirst, uint8_t& appoSelAllDay) {
  Drop d;
  int32_t left = 0;
  if (!SnapLeft(g, x, grabX, w, g.gridWidth, left)) return d;
  d.top = g.headerHeight;
  d.start = CalendarGrid::PointToMinutes(g, left, d.top, true, periodFirst, appoSelAllDay);
  d.refused = false;
  d.left = ColumnLeft(g, d.start, periodFirst);
  return d;
}

Mode ModeOf(bool samePlace, bool allDay, bool resizing, int32_t a, int32_t b) {
  if (samePlace) return kNothing;
  if (allDay) return SameDay(a, b) ? kNothing : kMove;
  if (resizing) return kResize;
  return a == b ? kNothing : kMove;
}

Resize ResizeMove(const Grid& g, double y, double proxyTop, double& proxyHeight, int32_t moveStart, int32_t& moveEnd,
                  int32_t slotMinutes) {
  Resize r;
  if (y <= 0) return r;
  const int32_t bottom = (g.nRowFirst + g.nRowsVisible) * kRowHeight;
  if (y > proxyHeight) {
    r.scroll = proxyTop + y + 15 >= bottom ? Scroll::Down : Scroll::Off;
    // The end stays within the day of the time grid.
    if (moveEnd + slotMinutes > MidnightOf(moveStart) + kMinutesPerDay) return r;
    proxyHeight += kRowHeight;
    moveEnd += slotMinutes;
    r.changed = true;
  } else if (y < proxyHeight - kRowHeight) {
    r.scroll = ScrollFor(y >= (g.nRowsVisible - 2) * kRowHeight, -1);
    moveEnd -= slotMinutes;
    proxyHeight = static_cast<double>(moveEnd - moveStart) * kRowHeight / slotMinutes;
    r.changed = true;
  }
  return r;
}

void MovedRange(int32_t oldStart, int32_t oldEnd, bool allDay, int32_t newStart, int32_t& start, int32_t& end) {
  start = newStart;
  const int32_t dayEnd = MidnightOf(newStart) + kMinutesPerDay;
  if (allDay) {
    end = dayEnd;
    return;
  }
  const int64_t kept = static_cast<int64_t>(newStart) + (static_cast<int64_t>(oldEnd) - oldStart);
  end = kept > dayEnd ? dayEnd : static_cast<int32_t>(kept);
}

int32_t ResizedEnd(int32_t storedStart, int32_t boxStart, int32_t occurrenceEnd) {
  const int32_t occurrenceStart = MidnightOf(boxStart) + (storedStart - MidnightOf(storedStart));
  return storedStart + (occurrenceEnd - occurrenceStart);
}

}  // namespace CalendarMouse
