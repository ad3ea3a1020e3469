#pragma once
// Exact money for the budgets: an amount is a whole count of ten-thousandths in 64 bits,
// as the currency fields of a record hold it, so sums and comparisons never pass through
// a binary fraction. Texts are read and written in the default locale's decimal sign and
// group separator.
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

#include "platform/variant.h"

namespace Money {

// An amount: the value x 10000. The range is that of the 64-bit count,
// -922337203685477.5808 to 922337203685477.5807.
struct Currency {
  int64_t scaled = 0;

  static constexpr Currency FromScaled(int64_t tenThousandths) { return Currency{tenThousandths}; }
  // Whole units and hundredths, e.g. FromCents(-1250) is -12.50.
  static constexpr Currency FromCents(int64_t cents) { return Currency{cents * 100}; }
  qve::Variant ToVariant() const { return qve::Variant::Currency(scaled); }
  bool IsZero() const { return scaled == 0; }
  friend constexpr auto operator<=>(const Currency&, const Currency&) = default;
};

// The sum, or no value when it leaves the range.
std::optional<Currency> CheckedAdd(Currency a, Currency b);
// The difference, or no value when it leaves the range.
std::optional<Currency> CheckedSubtract(Currency a, Currency b);

// Reads a typed amount in the default locale: blanks around it, an optional leading "+"
// or "-", digits with the locale's group separator between groups of three, and the
// locale's decimal sign followed by digits. Decimals beyond the fourth are rounded half
// to even, as the currency conversion does. No value for anything else, including an
// empty text and an amount beyond the range.
std::optional<Currency> Parse(const QString& text);

// "#,##0.00": group separators, two decimals rounded half away from zero.
QString FormatGrouped(Currency amount);
// "0.00": no group separators, two decimals rounded half away from zero.
QString FormatPlain(Currency amount);

}  // namespace Money
