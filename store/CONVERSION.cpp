#include "store/CONVERSION.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QTime>
#include <QTimeZone>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/cp1252.h"
#include "platform/msgbox.h"
#include "platform/vb.h"
#include "store/GlobalShared.h"
#include "store/LanguageUS.h"

namespace CONVERSION {
namespace {

constexpr int32_t kMinutesPerDay = 1440;
const QDate kBaseDate(1997, 3, 20);

// The serial of a day and a time of day in minutes. Before 1899-12-30 the fraction still
// counts forward from midnight, so it is taken off the negative day number.
double SerialOf(const QDate& day, int64_t minuteOfDay) {
  const double whole = qve::DateToSerial(day);
  const double fraction = static_cast<double>(minuteOfDay) / kMinutesPerDay;
  return whole >= 0 ? whole + fraction : whole - fraction;
}

double SerialOf(const QDate& day, const QTime& time) {
  const double whole = qve::DateToSerial(day);
  const double fraction = time.msecsSinceStartOfDay() / 86400000.0;
  return whole >= 0 ? whole + fraction : whole - fraction;
}

// The time forms of the locale, with and without seconds, and the 24-hour forms.
QStringList TimeFormats(const QLocale& locale) {
  QStringList formats;
  for (const QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
    const QString f = locale.timeFormat(type);
    formats << f;
    if (!f.contains("ss")) formats << QString(f).replace("mm", "mm:ss");
  }
  formats << "H:mm:ss" << "H:mm" << "h:mm:ss AP" << "h:mm AP";
  formats.removeDuplicates();
  return formats;
}

std::optional<QTime> ParseTime(const QString& text) {
  const QLocale locale;
  for (const QString& f : TimeFormats(locale)) {
    const QTime t = locale.toTime(text, f);
    if (t.isValid()) return t;
  }
  return std::nullopt;
}

// A text that reads as a date: a date in the user's regional forms (or ISO form), a time of
// day, or a date followed by a time. A time alone lies on day 0, 1899-12-30.
bool ParseDateText(const std::string& bytes, QDate* day, QTime* time) {
  const QString text = qve::FromBytes(bytes).simplified();
  if (text.isEmpty()) return false;
  // The time begins with the word that holds the first colon (in ISO texts: after the T).
  QString datePart = text;
  QString timePart;
  const qsizetype colon = text.indexOf(':');
  if (colon >= 0) {
    const qsizetype cut = std::max(text.lastIndexOf(' ', colon), text.lastIndexOf('T', colon));
    datePart = cut >= 0 ? text.left(cut).trimmed() : QString();
    timePart = text.mid(cut + 1);
  }
  *day = QDate(1899, 12, 30);
  if (!datePart.isEmpty()) {
    const std::optional<QDate> d = Global::ParseUserDate(datePart);
    *day = d ? *d : QDate::fromString(datePart, Qt::ISODate);
    if (!day->isValid()) return false;
  }
  *time = QTime(0, 0);
  if (!timePart.isEmpty()) {
    const std::optional<QTime> t = ParseTime(timePart);
    if (!t) return false;
    *time = *t;
  }
  return true;
}

// A value counts as a date when it is a date or a text that reads as one.
bool AsDate(const qve::Variant& value, double* serial) {
  if (value.isDate()) {
    *serial = value.dateSerial();
    return true;
  }
  QDate day;
  QTime time;
  if (!value.isString() || !ParseDateText(value.str(), &day, &time)) return false;
  *serial = SerialOf(day, time);
  return true;
}


int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// t(x): the time of day of a stamp, 0..1439, for negative stamps too.
int32_t TimeOfStamp(int32_t minutes) {
  return static_cast<int32_t>(minutes - kMinutesPerDay * FloorDiv(minutes, kMinutesPerDay));
}

bool EndsADayOrMoreLater(int32_t start, int32_t end) {
  return static_cast<int64_t>(end) - start >= kMinutesPerDay;
}

std::string TwoDigits(int32_t v) {
  std::string s = std::to_string(v);
  if (s.size() < 2) s.insert(s.begin(), '0');
  return s;
}

int32_t ClampToLong(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The double of an IEEE 754 pattern of 4 or 8 little-endian bytes, read as sign x 2^(E -
// bias) x (1 + fraction) for every pattern but all zeros. Patterns the writer never makes
// (an exponent field of all zeros or all ones) follow the same formula, held within the
// finite doubles.
double FloatOfBytes(const uint8_t* bytes, size_t n) {
  if (n != 4 && n != 8) return 0;
  if (std::all_of(bytes, bytes + n, [](uint8_t b) { return b == 0; })) return 0;
  uint64_t raw = 0;
  for (size_t i = 0; i < n; ++i) raw |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  const int fractionBits = n == 4 ? 23 : 52;
  const int exponentBits = n == 4 ? 8 : 11;
  const int bias = n == 4 ? 127 : 1023;
  const uint64_t fraction = raw & ((uint64_t{1} << fractionBits) - 1);
  const int exponent = static_cast<int>((raw >> fractionBits) & ((uint64_t{1} << exponentBits) - 1));
  const bool negative = (raw >> (fractionBits + exponentBits)) & 1;
  const double mantissa = static_cast<double>((uint64_t{1} << fractionBits) | fraction);
  double v = std::ldexp(mantissa, exponent - bias - fractionBits);
  if (std::isinf(v)) v = DBL_MAX;
  return negative ? -v : v;
}

}  // namespace

// ---- minute and day stamps ----

double MinutesToDate(int32_t minutes) {
  const int64_t day = FloorDiv(minutes, kMinutesPerDay);
  return SerialOf(kBaseDate.addDays(day), minutes - day * kMinutesPerDay);
}

int32_t DateToMinutes(const qve::Variant& value) {
  double serial = 0;
  if (!AsDate(value, &serial)) return 0;
  const QTime time = qve::SerialToTime(serial);
  const int64_t days = kBaseDate.daysTo(qve::SerialToDate(serial));
  return ClampToLong(days * kMinutesPerDay + time.hour() * 60 + time.minute());
}

int16_t DateToDays(const qve::Variant& value) {
  double serial = 0;
  if (!AsDate(value, &serial)) return 0;
  const int64_t days = kBaseDate.daysTo(qve::SerialToDate(serial));
  return static_cast<int16_t>(std::clamp<int64_t>(days, -32768, 32767));
}

int32_t DayOf(int32_t minutes) { return static_cast<int32_t>(FloorDiv(minutes, kMinutesPerDay)); }

int32_t DayStartMinutes(int32_t minutes) {
  return ClampToLong(kMinutesPerDay * FloorDiv(minutes, kMinutesPerDay));
}

int32_t TimeOfDayMinutes(const qve::Variant& value) {
  double serial = 0;
  if (!AsDate(value, &serial)) return 0;
  const int ms = qve::SerialToTime(serial).msecsSinceStartOfDay();
  return static_cast<int32_t>(qve::vb::RoundHalfEven(ms / 60000.0));
}

double UtcToLocal(double utcSerial) {
  const QDateTime utc(qve::SerialToDate(utcSerial), qve::SerialToTime(utcSerial), QTimeZone::utc());
  const QDateTime local = utc.toTimeZone(QTimeZone::systemTimeZone());
  return SerialOf(local.date(), local.time());
}

// ---- hours and minutes ----

int32_t HourOf(int32_t minutes) { return TimeOfStamp(minutes) / 60; }
int32_t MinuteOf(int32_t minutes) { return TimeOfStamp(minutes) % 60; }
std::string HourText(int32_t minutes) { return TwoDigits(HourOf(minutes)); }
std::string MinuteText(int32_t minutes) { return TwoDigits(MinuteOf(minutes)); }

int32_t MinuteSlot(int32_t minutes, int32_t step) {
  return static_cast<int32_t>(qve::vb::IntDiv(MinuteOf(minutes), step));
}

int32_t EndHourOf(int32_t start, int32_t end) {
  return EndsADayOrMoreLater(start, end) ? 24 : TimeOfStamp(end) / 60;
}

std::string EndHourText(int32_t start, int32_t end) {
  return EndsADayOrMoreLater(start, end) ? std::string("24") : TwoDigits(TimeOfStamp(end) / 60);
}

int32_t EndMinuteOf(int32_t start, int32_t& end) {
  if (EndsADayOrMoreLater(start, end)) end = DayStartMinutes(end);
  return TimeOfStamp(end) % 60;
}

std::string EndMinuteText(int32_t start, int32_t& end) { return TwoDigits(EndMinuteOf(start, end)); }

int32_t EndMinuteSlot(int32_t start, int32_t& end, int32_t step) {
  return static_cast<int32_t>(qve::vb::IntDiv(EndMinuteOf(start, end), step));
}

// ---- currency and floats ----

std::string CurrencyToBytes(int64_t amountTimes10000) {
  const bool negative = amountTimes10000 < 0;
  const uint64_t magnitude = negative ? uint64_t{0} - static_cast<uint64_t>(amountTimes10000)
                                      : static_cast<uint64_t>(amountTimes10000);
  std::string bits = NumberToBits(magnitude, 64);
  if (negative) NegateBits(bits);
  return BitsToText(bits);
}

int64_t BytesToCurrency(const Bytes& bytes) {
  if (bytes.size() != 8) return 0;
  Bytes a = bytes;
  const bool negative = (a[7] & 0x80) != 0;
  if (negative) NegateBytes(a);
  uint64_t magnitude = 0;
  for (size_t i = 0; i < 8; ++i) magnitude |= static_cast<uint64_t>(a[i]) << (8 * i);
  // The magnitude of the most negative amount is 2^63, which only the negation can hold.
  return negative ? static_cast<int64_t>(uint64_t{0} - magnitude) : static_cast<int64_t>(magnitude);
}

int64_t TextToCurrency(const std::string& text) {
  if (text.size() != 8) return 0;
  return BytesToCurrency(Bytes(text.begin(), text.end()));
}

std::string FloatToBits(const qve::Variant& value, int bits) {
  const bool single = bits == 32;
  const int width = single ? 32 : 64;
  const double v = value.isNumeric() ? value.toDouble() : 0.0;
  // NaN fails this test too and is stored as 0.
  if (!(std::fabs(v) >= 1E-200)) return std::string(width, '0');

  std::string out = v < 0 ? "1" : "0";
  const double magnitude = std::fabs(v);
  // e = floor(log2 |v|) and the fraction bits straight from the double's own pattern: the
  // binary32 fraction is the binary64 one cut after 23 bits.
  uint64_t raw = 0;
  std::memcpy(&raw, &magnitude, sizeof raw);
  int e = static_cast<int>((raw >> 52) & 0x7FF) - 1023;
  uint64_t fraction = raw & ((uint64_t{1} << 52) - 1);
  if (std::isinf(magnitude)) {  // held at the largest finite double
    e = 1023;
    fraction = (uint64_t{1} << 52) - 1;
  }
  if (single) {
    // Beyond the binary32 range: too small is stored as 0, too large as its largest value.
    if (e < -126) return std::string(width, '0');
    if (e > 127) {
      e = 127;
      fraction = (uint64_t{1} << 52) - 1;
    }
    out += NumberToBits(static_cast<uint64_t>(e + 127), 8);
    out += NumberToBits(fraction >> 29, 23);
  } else {
    out += NumberToBits(static_cast<uint64_t>(e + 1023), 11);
    out += NumberToBits(fraction, 52);
  }
  return out;
}

std::string BytesToFloatText(const Bytes& bytes) {
  return qve::Variant(FloatOfBytes(bytes.data(), bytes.size())).toText();
}

double TextToFloat(const std::string& text) {
  return FloatOfBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// ---- bit texts ----

std::string ByteToBits(uint8_t byte) { return NumberToBits(byte, 8); }

std::string NumberToBits(uint64_t v, int n) {
  std::string bits;
  bits.reserve(static_cast<size_t>(std::max(n, 0)));
  for (int k = n - 1; k >= 0; --k) bits.push_back(k < 64 && ((v >> k) & 1) ? '1' : '0');
  return bits;
}

std::string TextToBits(const std::string& text) {
  std::string bits;
  bits.reserve(text.size() * 8);
  for (auto it = text.rbegin(); it != text.rend(); ++it) bits += ByteToBits(static_cast<uint8_t>(*it));
  return bits;
}

std::string BitsToText(const std::string& bits) {
  if (bits.size() % 8 != 0) {
    qve::MsgBox(LanguageUS::GetText(32), qve::vbOKOnly);
    return "0";
  }
  const size_t n = bits.size() / 8;
  std::string text(n, '\0');
  for (size_t i = 0; i < n; ++i) text[n - 1 - i] = static_cast<char>(BitsToByte(bits.substr(8 * i, 8)));
  return text;
}

uint8_t BitsToByte(const std::string& bits) {
  if (bits.size() % 8 != 0) {
    qve::MsgBox(LanguageUS::GetText(33), qve::vbOKOnly);
    return 0;
  }
  uint8_t byte = 0;
  for (size_t position = 0; position < 8 && position < bits.size(); ++position) {
    if (bits[position] == '1') byte |= static_cast<uint8_t>(1u << (7 - position));
  }
  return byte;
}

std::string NegateBits(std::string& bits) {
  for (char& c : bits) c = (c == '0') ? '1' : '0';
  for (auto it = bits.rbegin(); it != bits.rend(); ++it) {
    if (*it == '1') {
      *it = '0';
    } else {
      *it = '1';
      break;
    }
  }
  return bits;
}

void NegateBytes(Bytes& bytes) {
  for (uint8_t& b : bytes) b ^= 0xFF;
  for (uint8_t& b : bytes) {
    if (b == 255) {
      b = 0;
    } else {
      ++b;
      break;
    }
  }
}

}  // namespace CONVERSION
