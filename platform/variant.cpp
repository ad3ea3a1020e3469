#include "platform/variant.h"

#include <QLocale>
#include <cmath>
#include <cstdio>

#include "platform/cp1252.h"

namespace qve {
namespace {

const QDate kEpoch(1899, 12, 30);

}  // namespace

Variant Variant::CurrencyFromDouble(double amount) {
  return Currency(static_cast<int64_t>(std::nearbyint(amount * 10000.0)));
}

bool Variant::isNumeric() const {
  switch (type_) {
    case VarType::Boolean: case VarType::Byte: case VarType::Integer: case VarType::Long:
    case VarType::Currency: case VarType::Single: case VarType::Double:
      return true;
    case VarType::String: {
      double d;
      return ParseVbNumber(s_, &d);
    }
    default:
      return false;
  }
}

double Variant::toDouble() const {
  switch (type_) {
    case VarType::Boolean: case VarType::Byte: case VarType::Integer: case VarType::Long:
      return static_cast<double>(i_);
    case VarType::Currency:
      return static_cast<double>(i_) / 10000.0;
    case VarType::Single: case VarType::Double: case VarType::Date:
      return d_;
    case VarType::String: {
      double d = 0;
      return ParseVbNumber(s_, &d) ? d : 0.0;
    }
    default:
      return 0.0;
  }
}

bool Variant::toBool() const {
  if (type_ == VarType::String) {
    if (QString::fromLatin1(s_.c_str()).compare("True", Qt::CaseInsensitive) == 0) return true;
    if (QString::fromLatin1(s_.c_str()).compare("False", Qt::CaseInsensitive) == 0) return false;
  }
  return toDouble() != 0.0;
}

int64_t Variant::currencyScaled() const {
  if (type_ == VarType::Currency) return i_;
  const double scaled = std::nearbyint(toDouble() * 10000.0);
  // Beyond the currency range the amount is held at its ends rather than failing.
  if (std::isnan(scaled)) return 0;
  if (scaled >= 9223372036854775807.0) return INT64_MAX;
  if (scaled <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(scaled);
}

std::string Variant::toText() const {
  switch (type_) {
    case VarType::Empty: case VarType::Null:
      return "";
    case VarType::Boolean:
      return i_ ? "True" : "False";
    case VarType::Byte: case VarType::Integer: case VarType::Long:
      return std::to_string(i_);
    case VarType::Currency:
      return FormatVbCurrency(i_);
    case VarType::Single:
      return FormatVbNumber(d_, 7);
    case VarType::Double:
      return FormatVbNumber(d_, 15);
    case VarType::Date:
      return FormatGeneralDate(d_);
    case VarType::String:
      return s_;
  }
  return "";
}

double DateToSerial(const QDate& d) { return static_cast<double>(kEpoch.daysTo(d)); }

double DateTimeToSerial(const QDateTime& dt) {
  const double day = DateToSerial(dt.date());
  const double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
  // Before the epoch the fraction still counts forward from midnight of its day.
  return day >= 0 ? day + frac : day - frac;
}

QDate SerialToDate(double serial) {
  return kEpoch.addDays(static_cast<qint64>(std::trunc(serial)));
}

QTime SerialToTime(double serial) {
  const double frac = std::fabs(serial - std::trunc(serial));
  int ms = static_cast<int>(std::llround(frac * 86400000.0));
  // Whole seconds: the program's dates carry no milliseconds.
  ms = static_cast<int>(std::llround(ms / 1000.0)) * 1000;
  if (ms >= 86400000) ms = 86400000 - 1000;
  return QTime::fromMSecsSinceStartOfDay(ms);
}

QDateTime SerialToDateTime(double serial) {
  return QDateTime(SerialToDate(serial), SerialToTime(serial));
}

std::string FormatVbNumber(double v, int significantDigits) {
  if (v == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*G", significantDigits, v);
  std::string s = buf;
  // %G writes the exponent as E+05: at least two digits, never a longer run of leading
  // zeros, which is the form wanted here.
  const QString dec = QLocale().decimalPoint();
  for (char& c : s) {
    if (c == '.') c = static_cast<char>(UnicodeToCp1252(dec.at(0).unicode()));
  }
  return s;
}

std::string FormatVbCurrency(int64_t amountTimes10000) {
  const bool negative = amountTimes10000 < 0;
  const uint64_t magnitude = negative ? uint64_t{0} - static_cast<uint64_t>(amountTimes10000)
                                      : static_cast<uint64_t>(amountTimes10000);
  std::string s = (negative ? "-" : "") + std::to_string(magnitude / 10000);
  std::string decimals = std::to_string(magnitude % 10000);
  decimals.insert(0, 4 - decimals.size(), '0');
  while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
  if (!decimals.empty()) {
    s.push_back(static_cast<char>(UnicodeToCp1252(QLocale().decimalPoint().at(0).unicode())));
    s += decimals;
  }
  return s;
}

std::string FormatGeneralDate(double serial) {
  const QLocale loc;
  const QDate date = SerialToDate(serial);
  const QTime time = SerialToTime(serial);
  QString dateFmt = loc.dateFormat(QLocale::ShortFormat);
  if (!dateFmt.contains("yyyy")) dateFmt.replace("yy", "yyyy");  // four-digit years
  QString timeFmt = loc.timeFormat(QLocale::ShortFormat);
  if (!timeFmt.contains("ss")) timeFmt.replace("mm", "mm:ss");
  const bool hasTime = time.msecsSinceStartOfDay() != 0;
  const bool hasDate = std::trunc(serial) != 0;
  QString text;
  if (hasDate || !hasTime) text = loc.toString(date, dateFmt);
  if (hasTime) text += (text.isEmpty() ? QString() : QString(" ")) + loc.toString(time, timeFmt);
  return ToBytes(text);
}

bool ParseVbNumber(const std::string& text, double* out) {
  const QString t = FromBytes(text).trimmed();
  if (t.isEmpty()) return false;
  const QLocale loc;
  bool ok = false;
  double d = loc.toDouble(t, &ok);
  if (!ok) d = QLocale::c().toDouble(t, &ok);
  if (ok) *out = d;
  return ok;
}

}  // namespace qve
