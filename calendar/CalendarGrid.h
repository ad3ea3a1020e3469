#pragma once
// The coordinate system of the calendar window's views, in twips: the time scale of the
// week views (rows per hour, working-day rows, the first row in view), the conversions
// between a point of the grid, a time of day and a MinuteStamp, the rectangle of a time
// range, and the layouts of the week views and of the month grid. Plain functions on a
// plain state; the window converts their twips to pixels at its own edge.
//
// Coordinates: the day frame (headers and all-day band) and the hour frame (the whole
// day's time grid) each count from their own top left corner. Day column i spans
// X = 615 + i x colWidth .. 615 + (i + 1) x colWidth; row r spans Y = r x 330 ..
// (r + 1) x 330 and stands for r x 60 / nSlotsPerHour minutes after midnight.
#include <cstdint>

#include "platform/variant.h"

namespace CalendarGrid {

inline constexpr int32_t kRowHeight = 330;     // one slot of the time grid
inline constexpr int32_t kHourColumn = 615;    // day columns begin here
inline constexpr int32_t kHeaderHeight = 525;  // Int(528 / 15) x 15
inline constexpr int32_t kDivider = 60;        // a column's divider; headers start past it
inline constexpr int32_t kScrollBar = 270;
inline constexpr int32_t kLeastColumn = 300;   // column - divider must reach this
inline constexpr int32_t kDayHeightPerSlot = 7920;  // 24 x 330 per row of an hour
// The month grid: week-number column, weekday-name row, day label height, width quantum.
inline constexpr int32_t kWeekColumn = 600;
inline constexpr int32_t kWeekdayRow = 225;
inline constexpr int32_t kDayLabelHeight = 240;
inline constexpr int32_t kMonthQuantum = 105;
// The selection box sits this far inside its rectangle.
inline constexpr int32_t kSelectionTopInset = 15;
inline constexpr int32_t kSelectionLeftInset = 75;

// The geometry state of the window (reset at each load).
struct Grid {
  int32_t nSlotsPerHour = 2;
  int32_t nRowFirst = 0;
  int32_t nRowWorkStart = 0;
  int32_t nRowWorkEnd = 0;
  int32_t headerHeight = kHeaderHeight;
  int32_t nNoDays = 1;  // 1, 5 or 7; 30 in the month view, where the grid does not read it
  int32_t nRowsVisible = 0;
  double allDayHeight = 0;
  int32_t dayFrameHeight = 0;
  int32_t gridWidth = 0;  // header band and time grid, hour column included
  int32_t colWidth = 0;
  int32_t panelWidth = 0;          // kept free at the right for the picker panel
  int32_t panelDesignHeight = 2595;
  int32_t scrollMax = 0;  // of the vertical scroll bar
  bool selIsAllDay = false;
  bool laidOut = false;  // a week layout has run
};

// Rows of a whole day.
inline int32_t RowsPerDay(const Grid& g) { return 24 * g.nSlotsPerHour; }
// Height of a whole day in the time grid.
inline int32_t DayHeight(const Grid& g) { return kDayHeightPerSlot * g.nSlotsPerHour; }

// The grid row of a time of day: nSlotsPerHour x (60 x hour + minute) / 60, rounded; 0 when
// the value is not a date or time.
int32_t TimeToRow(const qve::Variant& t, int32_t nSlotsPerHour);

// The time scale: rows per hour from the row length (15, 20, 30 or 60 minutes; another
// value counts as 30, so that no division by zero can follow), the first row in view and
// the working day's rows. headerHeight 525.
void InitTimeScale(Grid& g, int32_t slotMinutes, double displayFrom, double workStart, double workEnd);

// The MinuteStamp under a point of the hour frame (or of the day frame when allDay): 0
// left of the day columns, right of the grid, past the last column or before any layout.
// Otherwise sets appoSelAllDay (1 or 0) and selIsAllDay, and gives the day's midnight
// (all-day) or the start of the row under Y. periodFirst is PeriodFirst's MinuteStamp.
int32_t PointToMinutes(Grid& g, double x, double y, bool allDay, int32_t periodFirst, uint8_t& appoSelAllDay);

struct Rect {
  int32_t top = 0;
  int32_t left = 0;
  int32_t height = 0;
  int32_t width = 0;
  bool operator==(const Rect&) const = default;
};
// The rectangle of a time range (MinuteStamps, end exclusive) in its day column: the
// all-day band, or the rows of its times of day. An end at midnight closes its day; an end
// earlier in its day than the start gives a box 30 high at the start; a start before
// PeriodFirst falls into column 0 (truncation) at Top 0.
Rect RangeToRect(const Grid& g, int32_t start, int32_t end, bool allDay, int32_t periodFirst);

// The week layout for an inner size (twips): rows in view, the all-day band, the grid and
// column widths, the scroll bar's maximum, and nRowFirst kept so that the day's last row
// stays at the bottom. False, changing nothing, when the window has no height or its
// columns would be narrower than 360.
bool LayoutWeekView(Grid& g, int32_t innerWidth, int32_t innerHeight);

// The month grid: top of the weekday row, grid width G (week column included), cell width
// w (a multiple of 15) and row height h.
struct MonthLayout {
  int32_t top = 0;
  int32_t gridWidth = 0;
  int32_t cellWidth = 0;
  int32_t rowHeight = 0;
};
MonthLayout LayoutMonthView(int32_t innerWidth, int32_t frameHeight, int32_t top);

// Where the timed selection box goes: the range's rectangle moved 15 down and 75 right
// and made as much smaller; shown is false when the selection is empty (it is then
// lengthened to start + 15) or its rectangle has no height.
struct Selection {
  bool shown = false;
  bool allDay = false;  // in the all-day band (selAreaD), else on the hour grid (selArea)
  Rect box;
};
Selection PlaceSelection(const Grid& g, int32_t& selStart, int32_t& selEnd, int32_t periodFirst);

// X1 of row line r: 45 on a whole hour, 461.25 on a half hour, else 538.125.
double RowLineStart(int32_t r, int32_t nSlotsPerHour);

}  // namespace CalendarGrid
