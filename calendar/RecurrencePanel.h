#pragma once
// The recurrence panel of the appointment editor, without its widgets: the chosen form of
// the rule, its interval and weekday fields, the series' first day and its end given as
// no end date, a number of occurrences or an end date. Count and end date are kept in
// step after every change; the state turns into a rule (BuildRedoString) and back
// (ParseRedoString).
//
// Dates are whole day serials. Weekday numbers and flags are local (store order of the
// system's week, CALENDAR_Dates.h); the rule holds Sunday-based ones.
//
// End dates derived from a count and counts derived from an end date follow the rule's
// expansion: a monthly day beyond a month's length and 29 February in other years run
// over into the next month, so the last occurrence counted never lies after the end.
// Typed counts and intervals are kept within 1..255 (the interval is one byte of the
// rule).
#include <cstdint>
#include <functional>
#include <string>

#include "calendar/CALENDAR_Dates.h"

namespace CALENDAR {

class RecurrencePanel {
 public:
  // Option indexes of Redo.
  enum Mode : int16_t { modeNone = 0, modeWeekly = 1, modeDaily = 2, modeMonthly = 3, modeYearly = 4 };
  // Inner heights of the editor in twips without and with a rule.
  static constexpr int kHeightWithoutRule = 5025;
  static constexpr int kHeightWithRule = 6840;
  static constexpr int32_t kMaxByte = 255;
  static constexpr int32_t kDefaultCount = 5;

  // ---- state ----
  int16_t RedoMode = modeNone;
  int16_t RedoAltIndex = 0;
  int16_t PanelKind = 0;
  int16_t PanelEndRule = 1;  // the option "after ... occurrencies" is chosen at design
  double AnchorDate = 0;
  double SeriesStart = 0;
  double SeriesEnd = 0;
  int32_t SeriesCount = 10;  // the count box holds "10" at design
  int32_t RedoInterval = 1;
  int32_t RedoNthInterval = 1;
  WeekdayFlags RedoWeekdays{};
  uint8_t RedoWeekday = 1;
  uint8_t RedoWhich = 1;
  uint8_t RedoMonth = 1;

  // ---- the editor around the panel ----
  // The value of the editor's date picker ctlDate.
  std::function<double()> EditorDate;
  // Writes a value into ctlDate (whose own change handler then moves the times).
  std::function<void(double)> SetEditorDate;
  // Copies the state into the panel's widgets (run by ShowRedo while SkipEvents is set).
  std::function<void()> OnShow;

  // ---- operations ----
  static int16_t KindOf(int16_t mode, int16_t alt);
  static int16_t ModeOfKind(int16_t kind);
  static int16_t AltOfKind(int16_t kind);

  void ShowRedo();
  // Starts a fresh rule of the chosen form on the editor's date.
  void SetRedoMode(int16_t mode, int16_t alt);
  void Redo_Click(int16_t index);
  void RedoAlt_Click(int16_t index);
  // The state from a stored rule; a rule that is not 7 characters long is no rule.
  void ParseRedoString(const std::string& rule);
  // Recomputes the count or the end by the end rule, then ShowRedo.
  void RecalcRedoEnd();
  // The rule of the state; "" for None.
  std::string BuildRedoString() const;
  // The editor's inner height in twips for the chosen kind.
  int InnerHeight() const { return PanelKind == 0 ? kHeightWithoutRule : kHeightWithRule; }

  void RedoEndFromCount();
  void RedoCountFromEnd();
  // For SeriesCount occurrences: the last one's day e and the recount c from SeriesStart
  // to e; may move SeriesStart onto the first occurrence.
  void CalcRedoEnd(double& e, int32_t& c);

  // ---- handlers of the panel's fields ----
  void cboRedoWhen_Click(int position);
  void cboRedoWeekday_Click(int position);
  void cboRedoMonth_Click(int position);
  void QQ_Change(int index, const std::string& text);
  void occ_Change(const std::string& text);
  // ticked: the box's new value. When it was the last ticked box, message 10 is shown and
  // the box is ticked again.
  void RedoWD_Click(int index, bool ticked);
  void ctlDateStartRedo_Change(double date);
  void ctlDateEndRedo_Change(double date);
  void RedoEnd_Click(int16_t index);

  // The key a count or interval box receives for a typed key: a key other than a digit
  // or Enter becomes "1" after message 12; a "0" over the whole text (or into an empty
  // box) becomes "1"; with checkRange, a text already above 255 shows message 13 and the
  // key becomes the text's last character.
  static char FilterNumberKey(char key, const std::string& text, bool wholeTextSelected, bool checkRange);
  // The number of a count or interval box, kept within 1..255 (no number: 1).
  static int32_t BoxNumber(const std::string& text);

  // The check at OK: intervals back into 1..255 and a count of at least 1, the end
  // recomputed when that changed anything.
  void CheckForSave();

 private:
  double Editor() const { return EditorDate ? EditorDate() : AnchorDate; }
  int32_t MonthlyDayCount(double end) const;
  int32_t YearlyDayCount(double end) const;
};

}  // namespace CALENDAR
