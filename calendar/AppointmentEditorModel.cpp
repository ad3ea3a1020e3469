#include "calendar/AppointmentEditorModel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/clock.h"
#include "platform/dao.h"
#include "platform/msgbox.h"
#include "platform/variant.h"
#include "shell/Sections.h"
#include "store/CONVERSION.h"
#include "store/GlobalShared.h"
#include "store/LanguageUS.h"
#include "store/Record_Get.h"
#include "store/db.h"

namespace CALENDAR {
namespace {

using qve::Variant;

constexpr int kMsgNoWeekday = 10;
constexpr int kMsgIdConflict = 11;
constexpr int32_t kDefaultStartMinute = 540;  // 09:00
constexpr int32_t kDefaultLength = 30;

int32_t FloorTo(int32_t v, int32_t step) { return v - (((v % step) + step) % step); }
double NumberOf(const Variant& v) { return v.isBlank() ? 0.0 : v.toDouble(); }
int32_t LongOf(const Variant& v) { return static_cast<int32_t>(NumberOf(v)); }
bool IsMidnight(int32_t stamp) { return stamp == CONVERSION::DayStartMinutes(stamp); }
double DayValueOf(int32_t stamp) { return std::trunc(CONVERSION::MinutesToDate(CONVERSION::DayStartMinutes(stamp))); }

std::string TwoDigits(int64_t v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? std::string(2 - s.size(), '0') + s : s;
}

// The number a time box holds, as the editor's boxes read it: blanks around, an optional
// sign, digits with an optional decimal part. Nothing for any other text.
std::optional<double> BoxValue(const std::string& text) {
  const size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return std::nullopt;
  const std::string t = text.substr(a, text.find_last_not_of(' ') - a + 1);
  size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  bool digits = false;
  bool point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      digits = true;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  return std::strtod(t.c_str(), nullptr);
}

}  // namespace

const std::array<AlarmEntry, kAlarmEntryCount>& TimedAlarmEntries() {
  static const std::array<AlarmEntry, kAlarmEntryCount> entries = {{
      {"0 Min", 0}, {"5 Min", 5}, {"10 Min", 10}, {"15 Min", 15}, {"30 Min", 30}, {"1 Hour", 60},
      {"2 hours", 120}, {"3 hours", 180}, {"6 hours", 360}, {"12 hours", 720}, {"1 Day", 1440}}};
  return entries;
}

const std::array<AlarmEntry, kAlarmEntryCount>& AllDayAlarmEntries() {
  // "18:00" carries minus its own clock time like every other entry.
  static const std::array<AlarmEntry, kAlarmEntryCount> entries = {{
      {"07:00", -420}, {"08:00", -480}, {"09:00", -540}, {"10:00", -600}, {"11:00", -660}, {"12:00", -720},
      {"14:00", -840}, {"15:00", -900}, {"16:00", -960}, {"18:00", -1080}, {"20:00", -1200}}};
  return entries;
}

AppointmentEditorModel::AppointmentEditorModel() : FieldValues(InitAppoFields()) {
  Panel.EditorDate = [this]() { return DateValue; };
  Panel.SetEditorDate = [this](double date) { SetDate(date); };
}

int32_t AppointmentEditorModel::Box(const std::string& text) const {
  const std::optional<double> v = BoxValue(text);
  return v ? static_cast<int32_t>(std::trunc(*v)) : 0;
}

// ---- activation ----

void AppointmentEditorModel::LoadNew(double calendarDate) {
  if (AppoSelStart == 0) {
    if (calendarDate != 0) {
      AppoSelStart = CONVERSION::DateToMinutes(calendarDate);
      if (IsMidnight(AppoSelStart)) AppoSelStart += kDefaultStartMinute;
    } else {
      AppoSelStart = FloorTo(CONVERSION::DateToMinutes(qve::clock::Now()), 30);
    }
    AppoSelEnd = std::min(AppoSelStart + kDefaultLength, CONVERSION::DayStartMinutes(AppoSelStart + kMinutesPerDay));
  }
  FieldValues.values[fldStart] = Variant(AppoSelStart);
  FieldValues.values[fldEnd] = Variant(AppoSelEnd);
  FieldValues.values[fldAlarmTime] = Variant(AppoSelStart);
  FieldValues.values[fldAllDay] = Variant(AppoSelAllDay);
}

bool AppointmentEditorModel::LoadExisting(bool& treatAsNew) {
  treatAsNew = false;
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset(
      "SELECT * FROM tt WHERE fPK=" + std::to_string(AppoPK) + " WITH OWNERACCESS OPTION;", qve::dao::dbOpenDynaset);
  if (!rs.Eof()) {
    std::vector<Variant> values(kAppoFieldCount);
    Record_Get::DecodeRecord(values, rs.Fields("fEtx").Value().toText(), true);
    for (int i = 0; i < kAppoFieldCount; ++i) FieldValues.values[static_cast<size_t>(i)] = values[static_cast<size_t>(i)];
    const int32_t start = LongOf(FieldValues.values[fldStart]);
    const int32_t end = LongOf(FieldValues.values[fldEnd]);
    if (FieldValues.values[fldRedoString].isBlank()) {
      AppoSelStart = start;
      AppoSelEnd = end;
    } else {
      // The occurrence the calendar opened; opened without one, the stored start.
      if (AppoSelStart == 0) AppoSelStart = start;
      AppoSelEnd = AppoSelStart + (end - start);
    }
    return true;
  }
  if (qve::MsgBox(LanguageUS::GetText(kMsgIdConflict), qve::vbYesNo | qve::vbQuestion) != qve::vbYes) return false;
  AppoIsNew = -1;
  treatAsNew = true;
  return true;
}

bool AppointmentEditorModel::Activate(double calendarDate) {
  SavedTimes = {0, 0};
  for (const AppoField f : {fldSubject, fldLocation, fldNotes, fldRedoString}) FieldValues.values[f] = Variant(std::string());
  FieldValues.values[fldAlarmYN] = Variant(uint8_t{0});
  FieldValues.values[fldPrivate] = Variant(false);

  if (AppoIsNew == -1) {
    LoadNew(calendarDate);
  } else if (AppoIsNew == 0) {
    bool treatAsNew = false;
    // Answering No to message 11 leaves nothing to edit: the editor closes as Cancel.
    if (!LoadExisting(treatAsNew)) return false;
    if (treatAsNew) LoadNew(calendarDate);
  }

  Subject = FieldValues.values[fldSubject].toText();
  Location = FieldValues.values[fldLocation].toText();
  Notes = FieldValues.values[fldNotes].toText();
  AppoTimes = {AppoSelStart, AppoSelEnd};
  DayStart = CONVERSION::DayStartMinutes(AppoSelStart);
  DateValue = DayValueOf(AppoSelStart);
  int32_t shownEnd = AppoSelEnd;
  ShowTimes(AppoSelStart, shownEnd);

  if (NumberOf(FieldValues.values[fldAllDay]) != 0) {
    AllDay = true;
    ctlAllday_Click(true);
  }
  FillAlarm();

  const std::string rule = FieldValues.values[fldRedoString].toText();
  if (rule.empty()) {
    Panel.SetRedoMode(RecurrencePanel::modeNone, 0);
    DateEnabled = true;
  } else {
    Panel.ParseRedoString(rule);
    // An existing series moves only through its panel.
    DateEnabled = false;
  }

  if (FieldValues.values[fldPrivate].isBlank()) FieldValues.values[fldPrivate] = Variant(false);
  Private = FieldValues.values[fldPrivate].toBool();
  Changed();
  return true;
}

void AppointmentEditorModel::FillAlarm() {
  AlarmListAllDay = AllDay;
  if (NumberOf(FieldValues.values[fldAlarmYN]) != 0) ctlAlarmYN_Click(true);
  const int32_t lead = LongOf(FieldValues.values[fldStart]) - LongOf(FieldValues.values[fldAlarmTime]);
  const auto& entries = AlarmListAllDay ? AllDayAlarmEntries() : TimedAlarmEntries();
  const auto found = std::find_if(entries.begin(), entries.end(), [lead](const AlarmEntry& e) { return e.lead == lead; });
  if (found != entries.end()) {
    AlarmIndex = static_cast<int>(found - entries.begin());
  } else if (Alarm) {
    // The list cannot be shown, so a stored alarm of another lead is kept as it is.
    keptLead_ = lead;
  }
}

int32_t AppointmentEditorModel::AlarmLead() const {
  if (keptLead_) return *keptLead_;
  if (AlarmIndex < 0) return 0;
  return (AlarmListAllDay ? AllDayAlarmEntries() : TimedAlarmEntries())[static_cast<size_t>(AlarmIndex)].lead;
}

// ---- times ----

void AppointmentEditorModel::ShowTimes(int32_t start, int32_t& end) {
  HH[0] = CONVERSION::HourText(start);
  NN[0] = CONVERSION::MinuteText(start);
  const bool endOfDay = end - DayStart >= kMinutesPerDay;
  if (endOfDay) {
    HH[1] = "24";
    end = CONVERSION::DayStartMinutes(end);
    NN[1] = "00";
  } else {
    HH[1] = CONVERSION::HourText(end);
    NN[1] = CONVERSION::MinuteText(end);
  }
  const int64_t length = std::llabs(static_cast<int64_t>(end) - start);
  HH[2] = TwoDigits(length / 60);
  NN[2] = TwoDigits(length % 60);
  SliderHH[0] = CONVERSION::HourOf(start);
  SliderHH[1] = endOfDay ? 24 : CONVERSION::HourOf(end);
  SliderNN[0] = CONVERSION::MinuteOf(start) / 5;
  SliderNN[1] = CONVERSION::MinuteOf(end) / 5;
}

bool AppointmentEditorModel::ValidateHH(int index, std::string& text) {
  const std::optional<double> v = BoxValue(text);
  if (!v) return false;
  if (index == 0 && *v > 23) text = "23";
  if (index == 1 && *v > 24) text = "24";
  if (*v < 0) text = "00";
  HH[static_cast<size_t>(index)] = text;
  TimesFromText(index);
  return true;
}

bool AppointmentEditorModel::ValidateNN(int index, std::string& text) {
  const std::optional<double> v = BoxValue(text);
  if (!v) return false;
  if (*v > 59) text = "55";
  if (*v < 0) text = "00";
  NN[static_cast<size_t>(index)] = text;
  TimesFromText(index);
  return true;
}

void AppointmentEditorModel::TimesFromText(int index) {
  const int32_t start = DayStart + 60 * Box(HH[0]) + FloorTo(Box(NN[0]), 5);
  int32_t end;
  if (index == 2) {
    end = start + 60 * Box(HH[2]) + FloorTo(Box(NN[2]), 5);
  } else {
    end = DayStart + 60 * Box(HH[1]) + FloorTo(Box(NN[1]), 5);
  }
  if (end <= start) end = start;
  AppoTimes = {start, end};
  ShowTimes(AppoTimes[0], AppoTimes[1]);
  Changed();
}

void AppointmentEditorModel::TimesFromSliders(int index) {
  const int32_t a = 60 * SliderHH[0] + 5 * SliderNN[0];
  int32_t f = 60 * SliderHH[1] + 5 * SliderNN[1];
  const int32_t d = 60 * Box(HH[2]) + Box(NN[2]);
  if (f - a == d) return;
  if (index == 0) {
    // The length stays the same up to midnight.
    f = a + d >= kMinutesPerDay ? kMinutesPerDay : a + d;
  } else if (f > kMinutesPerDay) {
    f = kMinutesPerDay;
  }
  const int32_t start = DayStart + a;
  AppoTimes = {start, f > a ? DayStart + f : start};
  ShowTimes(AppoTimes[0], AppoTimes[1]);
  Changed();
}

void AppointmentEditorModel::StepDuration() {
  const int32_t start = DayStart + 60 * Box(HH[0]) + Box(NN[0]);
  int32_t end = DayStart + 60 * Box(HH[1]) + Box(NN[1]);
  if (DurationButton == 0) {
    if (end != start) end = std::max(FloorTo(end, 5) - 5, start);
  } else if (end - DayStart < kMinutesPerDay) {
    end = FloorTo(end, 5) + 5;
  }
  AppoTimes = {start, end};
  ShowTimes(AppoTimes[0], AppoTimes[1]);
  Changed();
}

void AppointmentEditorModel::ctlAllday_Click(bool ticked) {
  AllDay = ticked;
  if (SavedTimes[0] == 0) SavedTimes = AppoTimes;
  TimeFrameVisible = !ticked;
  if (ticked) {
    SavedTimes = AppoTimes;
    AppoTimes = {DayStart, DayStart + kMinutesPerDay};
  } else {
    // The remembered times of day on the day shown now.
    const int32_t start = DayStart + (SavedTimes[0] - CONVERSION::DayStartMinutes(SavedTimes[0]));
    AppoTimes = {start, start + (SavedTimes[1] - SavedTimes[0])};
  }
  ShowTimes(AppoTimes[0], AppoTimes[1]);
  Changed();
}

void AppointmentEditorModel::ctlAlarmYN_Click(bool ticked) {
  Alarm = ticked;
  AlarmIndex = kDefaultAlarmIndex;
  Changed();
}

// ---- date ----

void AppointmentEditorModel::SetDate(double date) {
  if (std::trunc(date) == DateValue) return;
  ctlDate_Change(date);
}

void AppointmentEditorModel::ctlDate_Change(double date) {
  DateValue = std::trunc(date);
  const int32_t newDayStart = CONVERSION::DateToMinutes(DateValue);
  const int32_t days = (newDayStart - CONVERSION::DayStartMinutes(AppoTimes[0])) / kMinutesPerDay;
  const int32_t length = AppoTimes[1] - AppoTimes[0];
  AppoTimes[0] += kMinutesPerDay * days;
  AppoTimes[1] = AppoTimes[0] + length;
  DayStart = newDayStart;
  if (Panel.RedoMode != RecurrencePanel::modeNone && (DateValue < Panel.SeriesStart || DateValue > Panel.SeriesEnd)) {
    Panel.ctlDateStartRedo_Change(DateValue);
  }
  Changed();
}

// ---- OK and Esc ----

bool AppointmentEditorModel::cmdOK_Click() {
  const RecurrencePanel& p = Panel;
  if (p.RedoMode == RecurrencePanel::modeWeekly &&
      std::count(p.RedoWeekdays.begin(), p.RedoWeekdays.end(), uint8_t{1}) == 0) {
    qve::MsgBox(LanguageUS::GetText(kMsgNoWeekday), qve::vbOKOnly);
    return false;
  }
  if (AppoTimes[1] == AppoTimes[0] + kMinutesPerDay && IsMidnight(AppoTimes[0]) && !AllDay) ctlAllday_Click(true);
  if (AllDay) {
    AppoTimes[0] = CONVERSION::DayStartMinutes(AppoTimes[0]);
    AppoTimes[1] = AppoTimes[0] + kMinutesPerDay;
  }
  Panel.CheckForSave();

  AppointmentInput in;
  in.start = AppoTimes[0];
  in.end = AppoTimes[1];
  in.allDay = AllDay;
  in.alarm = Alarm;
  in.isPrivate = Private;
  in.alarmLead = AlarmLead();
  in.subject = Subject;
  in.location = Location;
  in.notes = Notes;
  in.redo = Panel.BuildRedoString();
  in.anchorDate = Panel.AnchorDate;
  in.seriesStart = Panel.SeriesStart;
  in.seriesEnd = Panel.SeriesEnd;
  in.endRule = Panel.PanelEndRule;
  in.redoMode = Panel.RedoMode;
  in.redoAltIndex = Panel.RedoAltIndex;
  in.redoMonth = Panel.RedoMonth;
  SaveAppointment(in, FieldValues);
  Global::DialogResult = Variant::Date(CONVERSION::MinutesToDate(AppoSelStart));
  return true;
}

void AppointmentEditorModel::cmdEsc_Click() {
  Sections::CalReload = false;
  Global::DialogResult = Variant(std::string());
}

}  // namespace CALENDAR
