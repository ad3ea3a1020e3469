#pragma once
// The texts of the calendar's appointment boxes and month lines. A box shows its
// appointment's icon letters ("A" alarm, "B" private, "C" recurring, "G" notes, in this
// order), two blanks, then the subject; these functions build and take apart such texts.
#include <QString>
#include <cstdint>

namespace CALENDAR {

inline constexpr QChar kIconAlarm = u'A';
inline constexpr QChar kIconPrivate = u'B';
inline constexpr QChar kIconRecurring = u'C';
inline constexpr QChar kIconNotes = u'G';

// The icon letters of an appointment's flags, "" when none is set.
QString IconLetters(bool alarm, bool isPrivate, bool recurring, bool hasNotes);

// The box text without its icon prefix: when the first pair of blanks starts at one of
// the first five characters, everything up to and including it is dropped; the rest (or
// the whole text) comes back without leading and trailing blanks. A subject with two
// blanks further in comes back whole.
QString StripIcons(const QString& text);

// Whether the icon prefix of a box text holds the character `code`: the prefix ends at the
// last double blank within the first six characters; false without one.
bool HasIcon(const QString& text, int code);

// "hh:nn" of a MinuteStamp's time of day (also before the MinuteStamp origin).
QString MinuteClock(int32_t stamp);
// "hh:nn-hh:nn" of a time range, the text of a timed box without subject.
QString TimeRangeText(int32_t startMin, int32_t endMin);

// A line of a month cell: "--- " and the subject for an all-day entry; for a timed one the
// range "hh:nn-hh:nn", a blank and the subject, so the end always stands at characters 7
// to 11.
QString MonthLine(bool allDay, int32_t startMin, int32_t endMin, const QString& subject);

}  // namespace CALENDAR
