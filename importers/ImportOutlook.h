#pragma once
// The imports of Outlook's contacts and calendar items through its automation interface,
// and their error log. Each import adds rows in the layout of the section's own save and
// never compares them with the stored ones, so importing twice stores everything twice.
// All rows of one import are written in one transaction; a row that cannot be stored is
// left out, the others are kept.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calendar/CALENDAR_Appointment.h"
#include "platform/variant.h"

namespace ImportOutlook {

// ---- the error log ----

inline constexpr const char* kErrorLogName = "OutlookImportErrorLog.txt";

// A log that cannot be opened or written.
class LogWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The log's path (UTF-8): in the program's folder under the user's documents, where the
// first database is made; "" when the system names no documents folder.
std::string ErrorLogPath();

// Appends one entry to the log (made, with its folder, when missing), in Windows-1252:
//   time of day, TAB, message, CR LF
//   TAB, "Fehler ", number, ": ", description, CR LF
//   CR LF
// then lets pending window events run. Raises LogWriteError when it cannot write.
void LogImportError(const std::string& message, int number, const std::string& description);

// ---- contacts ----

// Puts a non-empty communication value into the slot (field 41..49) with its label code
// nine fields further, or, once the slots are full (slot 50 on), appends CR LF, the
// label text, ":  " and the value to Notes (field 60). Returns the next slot, which
// `slot` also receives; an empty value changes nothing.
int AddImportedCom(std::vector<qve::Variant>& values, const qve::Variant& value, int& slot, const std::string& label,
                   uint8_t labelCode);

// Imports every item of Outlook's default contacts folder and of its direct subfolders
// as new contacts (category "Unfiled"). Message 128 when Outlook is missing (nothing
// else happens), 155 after a failure to set up (then reloadWindow), else 156 and
// reloadWindow. True unless the setup failed.
bool ImportOutlookAddressbook(const std::function<void()>& reloadWindow);

// ---- calendar ----

// One day's piece of an item: its start and end as MinuteStamps.
struct Piece {
  int32_t start;
  int32_t end;
  bool operator==(const Piece&) const = default;
};
// The pieces of an item from S to E, one per calendar day it touches: the first from S
// to the end of its day or E, each further one from midnight to the next midnight or E.
// An item ending at a midnight gets no piece for the day that begins there; an end not
// after the start gives the one piece S..E.
std::vector<Piece> SplitIntoDays(int32_t S, int32_t E);

// Imports every item of Outlook's default calendar folder as new appointment rows: an
// item that does not recur as one row per day it touches, a recurring one as one series
// row with its rule. The table's count fixes the number of fields. Message 128 when
// Outlook is missing, 155 after a failure to set up; true unless the setup failed.
bool ImportOutlookCalendar(const CALENDAR::AppoFieldTable& fieldTable);

}  // namespace ImportOutlook
