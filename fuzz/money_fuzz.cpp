// Arbitrary bytes as typed amounts, read in a locale with a decimal point and in one with
// a decimal comma. Reading must never crash or overflow; an amount read must show as a
// text that reads back as the same amount rounded to cents.
#include <QLocale>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "budget/Money.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// The amount rounded half away from zero to whole cents, when that stays in range.
bool RoundedToCents(int64_t scaled, int64_t* out) {
  const __int128 magnitude = scaled < 0 ? -static_cast<__int128>(scaled) : scaled;
  const __int128 cents = (magnitude + 50) / 100 * 100;
  const __int128 v = scaled < 0 ? -cents : cents;
  if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min()) return false;
  *out = static_cast<int64_t>(v);
  return true;
}

void ReadAndShow(const QString& text) {
  const std::optional<Money::Currency> amount = Money::Parse(text);
  if (!amount) return;
  int64_t rounded = 0;
  if (!RoundedToCents(amount->scaled, &rounded)) return;
  for (const QString& shown : {Money::FormatGrouped(*amount), Money::FormatPlain(*amount)}) {
    const std::optional<Money::Currency> back = Money::Parse(shown);
    Check(back.has_value() && back->scaled == rounded);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  ReadAndShow(text);
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  ReadAndShow(text);
  return 0;
}
