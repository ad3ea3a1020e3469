#include "calendar/RecurrencePanel.h"

#include <QDate>
#include <algorithm>
#include <cmath>

#include "platform/msgbox.h"
#include "platform/variant.h"
#include "store/CALENDAR.h"
#include "store/CONVERSION.h"
#include "store/GlobalShared.h"
#include "store/LanguageUS.h"
#include "store/dbConvert.h"

namespace CALENDAR {
namespace {

constexpr int kMsgNoWeekday = 10;
constexpr int kMsgNotANumber = 12;
constexpr int kMsgOutOfRange = 13;
constexpr int32_t kMinutesPerDay = 1440;
// Sunday-based Monday and Friday: the working days of "every workday".
constexpr int kMonday = 2;
constexpr int kFriday = 6;

double NoEndDate() { return qve::DateToSerial(QDate(2050, 1, 1)); }
double Day(double date) { return std::trunc(date); }
QDate QDateOf(double date) { return qve::SerialToDate(date); }
int LocalWeekdayOf(double date) { return WeekdayOf(date, 0); }
size_t LocalIndexOfSunday(int sundayBased) { return static_cast<size_t>(SundayToLocalWeekday(static_cast<uint8_t>(sundayBased)) - 1); }

WeekdayFlags WorkdayFlags() {
  WeekdayFlags flags{};
  for (int w = kMonday; w <= kFriday; ++w) flags[LocalIndexOfSunday(w)] = 1;
  return flags;
}

int32_t Clamp255(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 1, RecurrencePanel::kMaxByte)); }

// The digits of a box as a number; -1 for no number, a large value for many digits.
int64_t RawNumber(const std::string& text) {
  if (text.empty() || text.size() > 12) return text.empty() ? -1 : INT64_MAX;
  int64_t v = 0;
  for (const char ch : text) {
    if (ch < '0' || ch > '9') return -1;
    v = 10 * v + (ch - '0');
  }
  return v;
}

void Message(int number) { qve::MsgBox(LanguageUS::GetText(number), qve::vbOKOnly); }

// A day number of the rule (2 characters) as a date.
double RuleDate(const std::string& twoChars) {
  return Day(CONVERSION::MinutesToDate(db::TextToLong(twoChars) * kMinutesPerDay));
}

// Runs with the panel's SkipEvents rule: true while code fills the controls.
bool Skipping() { return Global::SkipEvents; }

}  // namespace

int16_t RecurrencePanel::KindOf(int16_t mode, int16_t alt) {
  switch (mode) {
    case modeWeekly: return 1;
    case modeDaily: return static_cast<int16_t>(2 + alt);
    case modeMonthly: return static_cast<int16_t>(4 + alt);
    case modeYearly: return static_cast<int16_t>(6 + alt);
    default: return 0;
  }
}

int16_t RecurrencePanel::ModeOfKind(int16_t kind) {
  static constexpr int16_t modes[8] = {0, 1, 2, 2, 3, 3, 4, 4};
  return kind >= 0 && kind < 8 ? modes[kind] : 0;
}

int16_t RecurrencePanel::AltOfKind(int16_t kind) {
  static constexpr int16_t alts[8] = {0, 0, 0, 1, 0, 1, 0, 1};
  return kind >= 0 && kind < 8 ? alts[kind] : 0;
}

void RecurrencePanel::ShowRedo() {
  Global::SkipEvents = true;
  // The editor's date follows the panel's anchor (moved by the second forms).
  if (RedoMode != modeNone && AnchorDate != 0 && SetEditorDate) SetEditorDate(AnchorDate);
  if (OnShow) OnShow();
  Global::SkipEvents = false;
}

void RecurrencePanel::SetRedoMode(int16_t mode, int16_t alt) {
  RedoMode = mode;
  RedoAltIndex = alt;
  PanelKind = KindOf(mode, alt);
  if (mode == modeNone) return;
  RedoInterval = 1;
  RedoNthInterval = 1;
  SeriesCount = kDefaultCount;
  AnchorDate = Day(Editor());
  SeriesStart = AnchorDate;
  if (PanelKind == 1) {
    RedoWeekdays.fill(0);
    RedoWeekdays[static_cast<size_t>(LocalWeekdayOf(AnchorDate) - 1)] = 1;
  } else if (PanelKind == 3) {
    RedoWeekdays = WorkdayFlags();
  }
  if (mode == modeMonthly || mode == modeYearly) {
    RedoWhich = static_cast<uint8_t>(WeekOfMonth(AnchorDate));
    RedoWeekday = static_cast<uint8_t>(LocalWeekdayOf(AnchorDate));
    if (mode == modeYearly) RedoMonth = static_cast<uint8_t>(QDateOf(AnchorDate).month());
  }
  PanelEndRule = 1;
  RecalcRedoEnd();
  ShowRedo();
}

void RecurrencePanel::Redo_Click(int16_t index) {
  if (Skipping()) return;
  RedoMode = index;
  SetRedoMode(index, 0);
  ShowRedo();
}

void RecurrencePanel::RedoAlt_Click(int16_t index) {
  if (Skipping()) return;
  SetRedoMode(RedoMode, index);
}

void RecurrencePanel::ParseRedoString(const std::string& given) {
  const std::string rule = given.size() == 7 ? given : std::string(7, '\0');
  uint8_t b0 = static_cast<uint8_t>(rule[0]);
  if (b0 >= 128) b0 = static_cast<uint8_t>(255 - b0);
  if (b0 == 0) {
    RedoMode = modeNone;
    PanelKind = 0;
    return;
  }
  uint8_t b1 = static_cast<uint8_t>(rule[1]);
  const uint8_t b2 = static_cast<uint8_t>(rule[2]);
  PanelKind = static_cast<int16_t>(b0 & 7);
  RedoMode = ModeOfKind(PanelKind);
  RedoAltIndex = AltOfKind(PanelKind);
  PanelEndRule = static_cast<int16_t>((b0 >> 3) & 3);
  SeriesStart = RuleDate(rule.substr(3, 2));
  SeriesEnd = RuleDate(rule.substr(5, 2));
  AnchorDate = Day(Editor());

  const auto fromAnchor = [this](bool month) {
    RedoWhich = static_cast<uint8_t>(WeekOfMonth(AnchorDate));
    RedoWeekday = static_cast<uint8_t>(LocalWeekdayOf(AnchorDate));
    if (month) RedoMonth = static_cast<uint8_t>(QDateOf(AnchorDate).month());
  };
  const auto nthFromByte = [this, b1]() {
    RedoWhich = static_cast<uint8_t>((b1 >> 3) & 7);
    RedoWeekday = SundayToLocalWeekday(static_cast<uint8_t>(b1 & 7));
  };
  switch (PanelKind) {
    case 1:
      RedoInterval = b2;
      for (int w = 7; w >= 1; --w) {
        RedoWeekdays[LocalIndexOfSunday(w)] = static_cast<uint8_t>(b1 >> w);
        b1 = static_cast<uint8_t>(b1 % (1 << w));
      }
      break;
    case 2: RedoInterval = b2 == 0 ? 1 : b2; break;
    case 3:
      RedoInterval = 1;
      RedoWeekdays = WorkdayFlags();
      break;
    case 4:
      RedoInterval = b2;
      RedoNthInterval = 1;
      fromAnchor(false);
      break;
    case 5:
      RedoInterval = 1;
      RedoNthInterval = b2;
      nthFromByte();
      break;
    case 6: fromAnchor(true); break;
    case 7:
      nthFromByte();
      RedoMonth = b2;
      break;
    default: break;
  }
  RedoCountFromEnd();
  ShowRedo();
}

void RecurrencePanel::RecalcRedoEnd() {
  if (!Skipping() && PanelKind != 0) {
    if (PanelEndRule == 1) {
      RedoEndFromCount();
    } else {
      RedoCountFromEnd();
    }
  }
  ShowRedo();
}

std::string RecurrencePanel::BuildRedoString() const {
  if (RedoMode == modeNone) return "";
  const QDate anchor = QDateOf(AnchorDate);
  const auto nthByte = [this]() { return 8 * RedoWhich + LocalToSundayWeekday(RedoWeekday); };
  int b1 = 0;
  int b2 = 0;
  switch (PanelKind) {
    case 1:
      for (int i = 0; i < 7; ++i)
        b1 += RedoWeekdays[static_cast<size_t>(i)] * (1 << LocalToSundayWeekday(static_cast<uint8_t>(i + 1)));
      b2 = RedoInterval;
      break;
    case 2: b2 = RedoInterval; break;
    case 3: b1 = 124; break;
    case 4:
      b1 = anchor.day();
      b2 = RedoInterval;
      break;
    case 5:
      b1 = nthByte();
      b2 = RedoNthInterval;
      break;
    case 6:
      b1 = anchor.day();
      b2 = anchor.month();
      break;
    case 7:
      b1 = nthByte();
      b2 = RedoMonth;
      break;
    default: break;
  }
  std::string rule;
  rule.push_back(static_cast<char>(8 * PanelEndRule + PanelKind));
  rule.push_back(static_cast<char>(b1));
  rule.push_back(static_cast<char>(b2));
  rule += db::LongToBytes(qve::Variant(CONVERSION::DateToDays(SeriesStart)), 2);
  rule += db::LongToBytes(qve::Variant(CONVERSION::DateToDays(SeriesEnd)), 2);
  return rule;
}

// ---- count and end ----

// The occurrences of day D (SeriesStart's) every RedoInterval months from SeriesStart to
// end, a day beyond a month's length running into the next month as the expansion does.
int32_t RecurrencePanel::MonthlyDayCount(double end) const {
  const QDate s = QDateOf(SeriesStart);
  const int32_t n = std::max<int32_t>(RedoInterval, 1);
  int64_t j = MonthsBetween(SeriesStart, end) / n;
  while (j >= 0 && DaySerial(s.year(), static_cast<int32_t>(s.month() + j * n), s.day()) > Day(end)) --j;
  return static_cast<int32_t>(j + 1);
}

// The years from SeriesStart to end whose day (29 February running into 1 March) is not
// after end.
int32_t RecurrencePanel::YearlyDayCount(double end) const {
  const QDate s = QDateOf(SeriesStart);
  const QDate e = QDateOf(end);
  int32_t c = YearsBetween(SeriesStart, end) + 1;
  if (DaySerial(e.year(), s.month(), s.day()) > Day(end)) --c;
  return c;
}

void RecurrencePanel::CalcRedoEnd(double& e, int32_t& c) {
  const int32_t count = std::max<int32_t>(SeriesCount, 1);
  const int64_t n = std::max<int32_t>(RedoInterval, 1);
  const QDate s = QDateOf(SeriesStart);
  switch (PanelKind) {
    case 1:
    case 3: {
      const WeekdayFlags flags = PanelKind == 3 ? WorkdayFlags() : RedoWeekdays;
      const int32_t k = PanelKind == 3 ? 1 : static_cast<int32_t>(n);
      e = ClampMaxDate(WeeklyEndDate(SeriesStart, count, k, flags));
      double start = SeriesStart;
      c = CountWeeklyOccurrences(start, e, flags, k);
      break;
    }
    case 2:
      // In doubles: a large count and interval must not overflow before the clamp.
      e = ClampMaxDate(SeriesStart + static_cast<double>(count - 1) * static_cast<double>(n));
      c = static_cast<int32_t>((Day(e) - SeriesStart) / static_cast<double>(n)) + 1;
      break;
    case 4:
      e = ClampMaxDate(DaySerial(s.year(), static_cast<int32_t>(s.month() + (count - 1) * n), s.day()));
      c = MonthlyDayCount(e);
      break;
    case 5:
    case 7: {
      const bool yearly = PanelKind == 7;
      const std::string unit = yearly ? "yyyy" : "m";
      int32_t k = yearly ? 1 : RedoNthInterval;
      uint8_t month = yearly ? RedoMonth : 0;
      SeriesStart = Day(NthWeekdayOccurrenceDate(SeriesStart, RedoWhich, RedoWeekday, 1, unit, k, month));
      k = yearly ? 1 : RedoNthInterval;
      month = yearly ? RedoMonth : 0;
      e = ClampMaxDate(Day(NthWeekdayOccurrenceDate(SeriesStart, RedoWhich, RedoWeekday, count, unit, k, month)));
      c = CountNthWeekdayOccurrences(SeriesStart, RedoWhich, RedoWeekday, e, unit, k);
      break;
    }
    case 6:
      e = ClampMaxDate(DaySerial(s.year() + count - 1, s.month(), s.day()));
      c = YearlyDayCount(e);
      break;
    default:
      e = SeriesStart;
      c = count;
      break;
  }
  e = Day(e);
}

void RecurrencePanel::RedoEndFromCount() {
  if (SeriesCount <= 0) {
    SeriesEnd = SeriesStart;
    SeriesCount = 1;
    return;
  }
  double e = 0;
  int32_t c = 0;
  CalcRedoEnd(e, c);
  if (c != SeriesCount) {
    SeriesEnd = e;
    CalcRedoEnd(e, c);
    SeriesCount = c;
  }
  // The second forms: the appointment moves to the series' first occurrence.
  if (RedoAltIndex == 1 && SeriesStart != AnchorDate) AnchorDate = SeriesStart;
  SeriesEnd = e;
}

void RecurrencePanel::RedoCountFromEnd() {
  SeriesEnd = Day(ClampMaxDate(SeriesEnd));
  if (SeriesEnd < SeriesStart) SeriesEnd = SeriesStart;
  if (SeriesEnd == SeriesStart) {
    SeriesCount = 1;
    return;
  }
  const int32_t n = std::max<int32_t>(RedoInterval, 1);
  switch (PanelKind) {
    case 1: SeriesCount = CountWeeklyOccurrences(SeriesStart, SeriesEnd, RedoWeekdays, n); break;
    case 2: SeriesCount = static_cast<int32_t>((SeriesEnd - SeriesStart) / n) + 1; break;
    case 3: SeriesCount = CountWeeklyOccurrences(SeriesStart, SeriesEnd, WorkdayFlags(), 1); break;
    case 4: SeriesCount = MonthlyDayCount(SeriesEnd); break;
    case 5:
    case 7: {
      const bool yearly = PanelKind == 7;
      const std::string unit = yearly ? "yyyy" : "m";
      int32_t k = yearly ? 1 : RedoNthInterval;
      uint8_t month = yearly ? RedoMonth : 0;
      SeriesCount = CountNthWeekdayOccurrences(SeriesStart, RedoWhich, RedoWeekday, SeriesEnd, unit, k);
      SeriesEnd = Day(ClampMaxDate(
          NthWeekdayOccurrenceDate(SeriesStart, RedoWhich, RedoWeekday, std::max(SeriesCount, 1), unit, k, month)));
      break;
    }
    case 6: SeriesCount = YearlyDayCount(SeriesEnd); break;
    default: break;
  }
  if (SeriesCount < 1) SeriesCount = 1;
  double e = 0;
  int32_t c = 0;
  CalcRedoEnd(e, c);
  SeriesEnd = e;
  SeriesCount = c;
}

// ---- handlers ----

void RecurrencePanel::cboRedoWhen_Click(int position) {
  if (Skipping()) return;
  RedoWhich = static_cast<uint8_t>(position + 1);
  RecalcRedoEnd();
}

void RecurrencePanel::cboRedoWeekday_Click(int position) {
  if (Skipping()) return;
  RedoWeekday = static_cast<uint8_t>(position + 1);
  RecalcRedoEnd();
}

void RecurrencePanel::cboRedoMonth_Click(int position) {
  if (Skipping()) return;
  RedoMonth = static_cast<uint8_t>(position + 1);
  RecalcRedoEnd();
}

void RecurrencePanel::QQ_Change(int index, const std::string& text) {
  if (Skipping()) return;
  if (index == 3) {
    RedoNthInterval = BoxNumber(text);
  } else {
    RedoInterval = BoxNumber(text);
  }
  RecalcRedoEnd();
}

void RecurrencePanel::occ_Change(const std::string& text) {
  if (Skipping()) return;
  PanelEndRule = 1;
  SeriesCount = BoxNumber(text);
  RecalcRedoEnd();
}

void RecurrencePanel::RedoWD_Click(int index, bool ticked) {
  if (Skipping()) return;
  WeekdayFlags after = RedoWeekdays;
  after[static_cast<size_t>(index)] = ticked ? 1 : 0;
  if (std::count(after.begin(), after.end(), uint8_t{1}) == 0) {
    Message(kMsgNoWeekday);
    ticked = true;  // the box is ticked again, which stores the flag
  }
  RedoWeekdays[static_cast<size_t>(index)] = ticked ? 1 : 0;
  RecalcRedoEnd();
}

void RecurrencePanel::ctlDateStartRedo_Change(double date) {
  if (Skipping()) return;
  SeriesStart = Day(date);
  if (RedoMode == modeMonthly || RedoMode == modeYearly) {
    RedoWhich = static_cast<uint8_t>(WeekOfMonth(SeriesStart));
    RedoWeekday = static_cast<uint8_t>(LocalWeekdayOf(SeriesStart));
    AnchorDate = SeriesStart;
    if (RedoMode == modeYearly) RedoMonth = static_cast<uint8_t>(QDateOf(SeriesStart).month());
  }
  RecalcRedoEnd();
}

void RecurrencePanel::ctlDateEndRedo_Change(double date) {
  if (Skipping()) return;
  PanelEndRule = 2;
  SeriesEnd = Day(date);
  RecalcRedoEnd();
}

void RecurrencePanel::RedoEnd_Click(int16_t index) {
  if (Skipping()) return;
  PanelEndRule = index;
  if (index == 0) {
    SeriesEnd = NoEndDate();
  } else if (index == 1) {
    if (SeriesCount > 10) SeriesCount = kDefaultCount;
  } else if (index == 2) {
    if (SeriesEnd == NoEndDate()) {
      SeriesCount = kDefaultCount;
      RedoEndFromCount();
    }
    if (SeriesEnd < SeriesStart) SeriesEnd = SeriesStart;
  }
  RecalcRedoEnd();
}

char RecurrencePanel::FilterNumberKey(char key, const std::string& text, bool wholeTextSelected, bool checkRange) {
  const bool digit = key >= '0' && key <= '9';
  if (!digit && key != '\r') {
    Message(kMsgNotANumber);
    return '1';
  }
  if (key == '0' && (wholeTextSelected || text.empty())) return '1';
  if (checkRange && !text.empty() && RawNumber(text) > kMaxByte) {
    Message(kMsgOutOfRange);
    return text.back();
  }
  return key;
}

int32_t RecurrencePanel::BoxNumber(const std::string& text) {
  const int64_t v = RawNumber(text);
  return v < 0 ? 1 : Clamp255(v);
}

void RecurrencePanel::CheckForSave() {
  if (PanelKind == 0) return;
  const int32_t interval = Clamp255(RedoInterval);
  const int32_t nth = Clamp255(RedoNthInterval);
  const bool changed = interval != RedoInterval || nth != RedoNthInterval || SeriesCount < 1;
  RedoInterval = interval;
  RedoNthInterval = nth;
  if (SeriesCount < 1) SeriesCount = 1;
  if (changed) RecalcRedoEnd();
}

}  // namespace CALENDAR
