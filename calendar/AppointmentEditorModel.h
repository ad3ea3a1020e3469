#pragma once
// The appointment editor without its widgets: the day shown, the start and end as
// edited, the six time boxes and four sliders that show them, the step of the duration,
// the all-day, alarm and private flags, the three texts, the field table loaded when the
// editor opened, and the recurrence panel. The window (frmAppointment) copies this state
// into its controls after every operation; tests drive it directly.
//
// Times are MinuteStamps (minutes since 1997-03-20 00:00); dates are day serials.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "calendar/CALENDAR_Appointment.h"
#include "calendar/RecurrencePanel.h"

namespace CALENDAR {

// One entry of the alarm list: its text and the minutes the save subtracts from the
// start.
struct AlarmEntry {
  const char* text;
  int32_t lead;
};
inline constexpr int kAlarmEntryCount = 11;
// The entries for timed and for all-day appointments; an all-day entry's lead is minus
// its clock time, so that start minus lead is that time on the day.
const std::array<AlarmEntry, kAlarmEntryCount>& TimedAlarmEntries();
const std::array<AlarmEntry, kAlarmEntryCount>& AllDayAlarmEntries();

class AppointmentEditorModel {
 public:
  static constexpr int32_t kMinutesPerDay = 1440;
  static constexpr int kDefaultAlarmIndex = 3;

  AppointmentEditorModel();  // the window's Load: the field table

  // ---- state ----
  int32_t DayStart = 0;
  std::array<int32_t, 2> AppoTimes{};
  std::array<int32_t, 2> SavedTimes{};
  int16_t DurationButton = 0;
  AppoFieldTable FieldValues;
  // Texts of ctlHH(0..2) and ctlNN(0..2): start, end, duration.
  std::array<std::string, 3> HH{"00", "00", "00"};
  std::array<std::string, 3> NN{"00", "00", "00"};
  // SliderHH(0), SliderHH(1) and SliderNN(0), SliderNN(1): start and end.
  std::array<int, 2> SliderHH{};
  std::array<int, 2> SliderNN{};
  bool AllDay = false;
  bool TimeFrameVisible = true;
  bool Alarm = false;
  bool AlarmListAllDay = false;  // which entries the alarm list holds
  int AlarmIndex = -1;           // the selected alarm entry, -1 none
  bool Private = false;
  std::string Subject, Location, Notes;  // Windows-1252
  double DateValue = 0;                  // ctlDate
  bool DateEnabled = true;
  RecurrencePanel Panel;

  // Run after the model changed what the controls show.
  std::function<void()> OnChanged;

  // ---- operations ----
  // The first activation: reads the hand-over (and the row), fills the state. False when
  // the editor is to close as Cancel (the row to open is gone and message 11 was
  // answered No). calendarDate: the calendar's month picker, 0 for none.
  bool Activate(double calendarDate);
  // Writes the six time boxes and the four sliders; an end a day or more after DayStart
  // shows as 24:00 and is cut back to its midnight in the caller's variable.
  void ShowTimes(int32_t start, int32_t& end);
  // Validate of ctlHH(i) and ctlNN(i): false (the focus stays) for a text that is not a
  // number; out-of-range values become their bounds in `text`; then TimesFromText.
  bool ValidateHH(int index, std::string& text);
  bool ValidateNN(int index, std::string& text);
  void TimesFromText(int index);
  // After a slider moved: index 0 a start slider, 1 an end slider.
  void TimesFromSliders(int index);
  void StepDuration();
  void ctlAllday_Click(bool ticked);
  void ctlAlarmYN_Click(bool ticked);
  // ctlDate receives a value (by the user or the panel); its Change runs when it differs.
  void SetDate(double date);
  void ctlDate_Change(double date);
  // False when the window stays open (message 10).
  bool cmdOK_Click();
  void cmdEsc_Click();

  // The lead the save subtracts for the alarm.
  int32_t AlarmLead() const;

 private:
  void Changed() {
    if (OnChanged) OnChanged();
  }
  void LoadNew(double calendarDate);
  // False when the row is gone and the user declined to treat it as new.
  bool LoadExisting(bool& treatAsNew);
  void FillAlarm();
  int32_t Box(const std::string& text) const;
  // A lead loaded from a stored alarm that no entry of the list carries.
  std::optional<int32_t> keptLead_;
};

}  // namespace CALENDAR
