// Arbitrary bytes as recurrence rules (the importers write them from outside files, and a
// damaged file holds anything), expanded over a period the first bytes choose. The
// expansion must never crash, loop without end or show a message, and every occurrence
// must lie in the period at the series' time of day, in strictly ascending order.
#include <QLocale>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "calendar/CALENDAR_Redo.h"
#include "platform/msgbox.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  qve::SetMsgBoxHandler([](const std::string&, int, const std::string&) -> int { __builtin_trap(); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  // The period: a first day within the calendar's dates, up to 42 days long.
  const int32_t firstDay = static_cast<int16_t>(data[0] | (data[1] << 8)) % 26000;
  const int32_t length = data[2] % 42;
  const int32_t timeOfDay = (data[3] | (data[4] << 8)) % 1440;
  const std::string rule(reinterpret_cast<const char*>(data) + 5, size - 5);
  if (data[2] & 0x80) QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

  std::vector<int32_t> starts{-1};
  CALENDAR::ExpandRedo(firstDay * 1440, (firstDay + length) * 1440, timeOfDay, rule, starts);
  Check(!starts.empty() && starts[0] == -1);
  for (size_t i = 1; i < starts.size(); ++i) {
    const int64_t day = (static_cast<int64_t>(starts[i]) - timeOfDay) / 1440;
    Check(static_cast<int64_t>(day) * 1440 + timeOfDay == starts[i]);
    Check(day >= firstDay && day <= firstDay + length);
    if (i > 1) Check(starts[i - 1] < starts[i]);
  }
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  return 0;
}
