#include "calendar/AppointmentText.h"

#include "store/CONVERSION.h"

namespace CALENDAR {

namespace {
const QString kDoubleBlank = QStringLiteral("  ");
// The longest icon prefix (four letters) ends with its double blank at position 5.
constexpr int kLastPrefixPair = 5;
constexpr int kPrefixWindow = 6;
}  // namespace

QString IconLetters(bool alarm, bool isPrivate, bool recurring, bool hasNotes) {
  QString letters;
  if (alarm) letters += kIconAlarm;
  if (isPrivate) letters += kIconPrivate;
  if (recurring) letters += kIconRecurring;
  if (hasNotes) letters += kIconNotes;
  return letters;
}

QString StripIcons(const QString& text) {
  if (text.isEmpty()) return text;
  const int p = text.indexOf(kDoubleBlank) + 1;  // counted from 1, 0 for none
  const QString rest = (p >= 1 && p <= kLastPrefixPair) ? text.mid(p + 1) : text;
  // Only blanks are trimmed, as the box text holds no other white space of its own.
  int from = 0;
  int to = static_cast<int>(rest.size());
  while (from < to && rest[from] == u' ') ++from;
  while (to > from && rest[to - 1] == u' ') --to;
  return rest.mid(from, to - from);
}

bool HasIcon(const QString& text, int code) {
  if (text.isEmpty()) return false;
  const QString window = text.left(kPrefixWindow);
  const int p = window.lastIndexOf(kDoubleBlank) + 1;
  if (p == 0) return false;
  return text.left(p).contains(QChar(code));
}

QString MinuteClock(int32_t stamp) {
  const int32_t tod = stamp - CONVERSION::DayStartMinutes(stamp);
  return QStringLiteral("%1:%2").arg(tod / 60, 2, 10, QChar(u'0')).arg(tod % 60, 2, 10, QChar(u'0'));
}

QString TimeRangeText(int32_t startMin, int32_t endMin) { return MinuteClock(startMin) + u'-' + MinuteClock(endMin); }

QString MonthLine(bool allDay, int32_t startMin, int32_t endMin, const QString& subject) {
  if (allDay) return QStringLiteral("--- ") + subject;
  return TimeRangeText(startMin, endMin) + u' ' + subject;
}

}  // namespace CALENDAR
