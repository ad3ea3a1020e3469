#pragma once
// What the mouse does in the calendar's week views, as computations on the grid geometry
// (calendar/CalendarGrid.h) and on MinuteStamps, without widgets: selecting rows of the
// time grid and days of the all-day band, the steps of the automatic scroll, the snapping
// of a dropped appointment to its day column and row, and the resizing of a box row by
// row. Positions are twips of the frame that receives the event.
#include <cstdint>

#include "calendar/CalendarGrid.h"

namespace CalendarMouse {

inline constexpr int32_t kMinutesPerDay = 1440;
// A drop this close to the press point, either way, is a click.
inline constexpr int32_t kClickTolerance = 30;
// The selection scrolls when the pointer is this close to the first or last row in view.
inline constexpr int32_t kScrollEdge = 30;
// The lowest part of a timed proxy is its resize handle.
inline constexpr double kResizeHandle = 247.5;
// Left of a box in its day column: past the column's 60-twip stripe.
inline constexpr int32_t kBoxLeftInColumn = 60;
// The scroll timer pauses on the tick that brings its count to this.
inline constexpr int32_t kScrollPauseTick = 5;

// Day arithmetic on MinuteStamps floors, so that a stamp before 1997-03-20 (negative)
// gives its own day and not the next one.
int32_t DayOf(int32_t stamp);
int32_t MidnightOf(int32_t stamp);
inline bool SameDay(int32_t a, int32_t b) { return DayOf(a) == DayOf(b); }

// The point lies in a day column (not in the hour column, not right of the last column).
// Only then is PointToMinutes' answer a time: its 0 outside is also a real stamp.
bool InDayColumns(const CalendarGrid::Grid& g, double x);

// ---- selecting time ----

// The calendar's selection. "None" is its own state: the stamp 0 is 1997-03-20 00:00,
// a day the calendar shows like any other. The editor reads AppoSelStart = 0 as none,
// so the window hands a selection that is not active over as 0.
struct Selection {
  bool active = false;
  int32_t start = 0;
  int32_t end = 0;  // exclusive
};

enum class Press { Ignored, BelowLimit, AboveLimit, Selected };

// A press in the time grid: the row under the point becomes the selection. Ignored in
// the hour column; BelowLimit / AboveLimit for a row before 1925-02-22 or after
// 2069-04-15 00:00 (the selection then stays). Sets appoSelAllDay and selIsAllDay to a
// timed reading.
Press PressTimeGrid(CalendarGrid::Grid& g, double x, double y, int32_t periodFirst, int32_t slotMinutes,
                    uint8_t& appoSelAllDay, Selection& sel);

// What the automatic scroll is to do: switched off, or on upwards (-1) or downwards (1).
enum class Scroll { Keep, Off, Up, Down };

struct DragResult {
  bool inGrid = false;  // the point lies in the day columns and the frame's height
  bool show = false;    // the selection changed (or is to be shown again)
  Scroll scroll = Scroll::Keep;
};
// A move with a button held while the timed selection is shown: grows the selection row
// by row towards the pointer within the midnights of its day, and gives back rows from
// the far end when the pointer moves back into it. lastMouseY is the Y of the last press
// or move.
DragResult DragTimeGrid(CalendarGrid::Grid& g, double x, double y, double frameHeight, double lastMouseY,
                        int32_t periodFirst, int32_t slotMinutes, uint8_t& appoSelAllDay, Selection& sel);

// A press in the all-day band: the day of the column under the point (a date value), or
// false for a point in the hour column, right of the grid or in the header band.
bool PressAllDayBand(const CalendarGrid::Grid& g, double x, double y, double periodFirstDay, double& day);

// One tick of the scroll timer. step is -1, 0 or 1 rows; stop switches the timer off.
struct Tick {
  bool stop = false;
  int step = 0;
};
Tick ScrollTick(int32_t& scrollTicks, int32_t scrollDir, int value, int minimum, int maximum);

// ---- dropping and resizing a box ----

// Where a dropped proxy goes: refused, or its snapped Left and Top and the start they
// stand for (the timed reading, or the day's 00:00 for the all-day band).
struct Drop {
  bool refused = true;
  int32_t left = 0;
  int32_t top = 0;
  int32_t start = 0;
};
// The timed drop rule at (x, y) of the hour frame for a proxy of w x h pressed at
// (grabX, grabY), frameWidth the width of the hour frame. A top edge past the middle of
// a row goes to the next row; the box ends at 24:00 at the latest, its top on a row
// boundary (h is the box's height, 15 more than its rows); it starts at 00:00 at the
// earliest. A left edge past the middle of a column goes to the next day, except in the
// last column.
Drop TimedDrop(CalendarGrid::Grid& g, double x, double y, int32_t grabX, int32_t grabY, int32_t w, int32_t h,
               int32_t frameWidth, int32_t periodFirst, uint8_t& appoSelAllDay);
// The all-day drop rule at x of the day frame.
Drop AllDayDrop(CalendarGrid::Grid& g, double x, int32_t grabX, int32_t w, int32_t periodFirst,
                uint8_t& appoSelAllDay);

// What a finished gesture writes.
enum Mode : int { kNothing = 0, kResize = 1, kMove = 2 };
// a and b are the old and new starts read from the box and the proxy. Nothing when the
// proxy lies exactly on its box, or the drop lands on the row and day (for an all-day
// box the day) the appointment already has; a resize writes the end, a drop the start.
Mode ModeOf(bool samePlace, bool allDay, bool resizing, int32_t a, int32_t b);

// One move of the pointer over the timed proxy while its lower edge is dragged; y is
// relative to the proxy. Below the proxy it grows by a row (not past 24:00), above its
// last row it shrinks by one. changed says whether height and moveEnd changed.
struct Resize {
  bool changed = false;
  Scroll scroll = Scroll::Keep;
};
Resize ResizeMove(const CalendarGrid::Grid& g, double y, double proxyTop, double& proxyHeight, int32_t moveStart,
                  int32_t& moveEnd, int32_t slotMinutes);

// The start and end a move writes: the new start keeps the appointment's stored length
// (oldEnd - oldStart), the end no later than 24:00 of the new start's day; an all-day
// appointment takes the whole new day.
void MovedRange(int32_t oldStart, int32_t oldEnd, bool allDay, int32_t newStart, int32_t& start, int32_t& end);
// The stored end a resize writes. occurrenceEnd is the dragged end of the box, which
// shows the occurrence on its own day; the stored start may lie on another day (the
// first day of a series), so the stored end keeps the occurrence's new length.
int32_t ResizedEnd(int32_t storedStart, int32_t boxStart, int32_t occurrenceEnd);

}  // namespace CalendarMouse
