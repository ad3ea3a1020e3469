#pragma once
// The diary row of table tt (fSec 13): one per day that has been written. fEtx holds the
// enciphered DiaryRecord (field 0 the day's text, code 12; field 1 the day, code 25),
// fR2 the kind-1 date slot code of the day, fT1 the enciphered code-25 field of the day,
// decoys in fT2, fT3, fR1, fR3 and fR4. The record has no private flag, so every diary
// row counts as private.
//
// The diary window shows one week at a time in seven panels; each panel remembers the
// row of its day in a tag: the row's fPK as decimal text, or "-1" when there is none.
// Texts are Windows-1252 byte strings; dates are OLE serials.
#include <array>
#include <cstdint>
#include <string>

namespace DiaryRecord {

inline constexpr uint8_t kSection = 13;
inline constexpr int kSlotKind = 1;
inline constexpr int kDays = 7;

// One day panel: the day's text and the tag naming its row.
struct DiaryPanel {
  std::string Text;
  std::string Tag = "-1";
};
using DiaryWeek = std::array<DiaryPanel, kDays>;

// The first and the last day that the kind-1 slot codes tell apart; the diary offers
// only these days.
double FirstDay();
double LastDay();

// 1..7: the weekday of the date counted from the first day of the week of the default
// locale.
int WeekdayFromWeekStart(double date);
// The first day of the week that holds the date (midnight).
double WeekStart(double date);

// The plain record of one day: field 0 (left out when the text is empty), field 1.
std::string BuildRecord(const std::string& text, double day);

// Fills the seven panels with the week of the date read from db::MainDatabase; panels
// without a row get "" and "-1". A row whose day lies outside the week or whose record
// gives no day is skipped. Returns the week's first day.
double LoadDiaryWeek(DiaryWeek& week, double date);

// Stores the panel's text as the diary text of the day: edits the row its tag names (AE
// Or 2), or adds one (AE 1) when the tag is empty, "-1" or names no row; then the tag
// names the row written. Sets Sections' calendar reload flag. Engine errors roll back
// and reach the caller.
void SaveDiaryEntry(DiaryPanel& panel, double day);

}  // namespace DiaryRecord
