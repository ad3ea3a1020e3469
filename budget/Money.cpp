#include "budget/Money.h"

#include <QLocale>
#include <limits>

namespace Money {

namespace {

using Wide = __int128;
constexpr Wide kMax = std::numeric_limits<int64_t>::max();
constexpr Wide kMinMagnitude = kMax + 1;  // |INT64_MIN|

std::optional<Currency> Checked(Wide v) {
  if (v > kMax || v < -kMinMagnitude) return std::nullopt;
  return Currency{static_cast<int64_t>(v)};
}

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Locales that group with a no-break space are typed with a plain one as well.
bool IsGroupSeparator(const QString& text, qsizetype i, const QString& group, qsizetype* length) {
  if (!group.isEmpty() && text.mid(i, group.size()) == group) {
    *length = group.size();
    return true;
  }
  const bool spaceGroup = group == QString(QChar(0x00A0)) || group == QString(QChar(0x202F));
  if (spaceGroup && text.at(i) == QLatin1Char(' ')) {
    *length = 1;
    return true;
  }
  return false;
}

// The whole units of "1,234,567" (groups of three after the first) or of plain digits.
// Advances i past them; false when the grouping is broken.
bool ReadWholeUnits(const QString& text, qsizetype& i, const QString& group, Wide* units, int* digits) {
  int groupDigits = 0;  // digits since the last separator
  bool grouped = false;
  *units = 0;
  *digits = 0;
  while (i < text.size()) {
    qsizetype sepLength = 0;
    if (IsDigit(text.at(i))) {
      *units = *units * 10 + (text.at(i).unicode() - '0');
      if (*units > kMinMagnitude) return false;  // beyond any range: no need to read on
      ++*digits;
      ++groupDigits;
      ++i;
    } else if (*digits > 0 && i + 1 < text.size() && IsGroupSeparator(text, i, group, &sepLength) &&
               i + sepLength < text.size() && IsDigit(text.at(i + sepLength))) {
      if ((grouped && groupDigits != 3) || (!grouped && groupDigits > 3)) return false;
      grouped = true;
      groupDigits = 0;
      i += sepLength;
    } else {
      break;
    }
  }
  return !grouped || groupDigits == 3;
}

QString TwoDecimals(Currency amount, bool grouped) {
  const bool negative = amount.scaled < 0;
  const uint64_t magnitude = negative ? uint64_t{0} - static_cast<uint64_t>(amount.scaled)
                                      : static_cast<uint64_t>(amount.scaled);
  // Hundredths, the half rounded away from zero.
  const uint64_t cents = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
  const QLocale locale;
  QString whole = QString::number(cents / 100);
  if (grouped) {
    const QString group = locale.groupSeparator();
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3) whole.insert(at, group);
  }
  const QString fraction = QString::number(cents % 100).rightJustified(2, QLatin1Char('0'));
  QString text = whole + locale.decimalPoint() + fraction;
  // A value that rounds to zero shows no sign.
  if (negative && cents != 0) text.prepend(locale.negativeSign());
  return text;
}

}  // namespace

std::optional<Currency> CheckedAdd(Currency a, Currency b) { return Checked(Wide{a.scaled} + b.scaled); }

std::optional<Currency> CheckedSubtract(Currency a, Currency b) { return Checked(Wide{a.scaled} - b.scaled); }

std::optional<Currency> Parse(const QString& typed) {
  const QLocale locale;
  const QString text = typed.trimmed();
  qsizetype i = 0;
  bool negative = false;
  if (text.startsWith(locale.negativeSign()) || text.startsWith(QLatin1Char('-'))) {
    negative = true;
    i = text.startsWith(locale.negativeSign()) ? locale.negativeSign().size() : 1;
  } else if (text.startsWith(locale.positiveSign()) || text.startsWith(QLatin1Char('+'))) {
    i = text.startsWith(locale.positiveSign()) ? locale.positiveSign().size() : 1;
  }

  Wide units = 0;
  int wholeDigits = 0;
  if (!ReadWholeUnits(text, i, locale.groupSeparator(), &units, &wholeDigits)) return std::nullopt;

  // Decimals: four kept, the rest rounded half to even.
  Wide fraction = 0;
  int fractionDigits = 0;
  int roundDigit = -1;     // the fifth decimal
  bool beyondHalf = false; // a non-zero decimal after the fifth
  const QString point = locale.decimalPoint();
  if (i < text.size() && text.mid(i, point.size()) == point) {
    i += point.size();
    for (; i < text.size() && IsDigit(text.at(i)); ++i) {
      const int d = text.at(i).unicode() - '0';
      if (fractionDigits < 4) fraction = fraction * 10 + d;
      else if (fractionDigits == 4) roundDigit = d;
      else if (d != 0) beyondHalf = true;
      ++fractionDigits;
    }
  }
  if (i != text.size() || wholeDigits + fractionDigits == 0) return std::nullopt;
  for (int k = fractionDigits; k < 4; ++k) fraction *= 10;

  Wide magnitude = units * 10000 + fraction;
  if (roundDigit > 5 || (roundDigit == 5 && (beyondHalf || magnitude % 2 != 0))) ++magnitude;
  return Checked(negative ? -magnitude : magnitude);
}

QString FormatGrouped(Currency amount) { return TwoDecimals(amount, true); }

QString FormatPlain(Currency amount) { return TwoDecimals(amount, false); }

}  // namespace Money
