#pragma once
// A small tagged value (no value, null, Boolean, Byte, Integer, Long, Currency, Single,
// Double, Date, String), so that the cipher and the record codec receive typed values. Texts are Windows-1252 byte strings.
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstdint>
#include <string>

namespace qve {

enum class VarType : uint8_t { Empty, Null, Boolean, Byte, Integer, Long, Currency, Single, Double, Date, String };

class Variant {
 public:
  Variant() = default;  // no value
  Variant(bool b) : type_(VarType::Boolean), i_(b ? -1 : 0) {}
  Variant(uint8_t v) : type_(VarType::Byte), i_(v) {}
  Variant(int16_t v) : type_(VarType::Integer), i_(v) {}
  Variant(int32_t v) : type_(VarType::Long), i_(v) {}
  Variant(float v) : type_(VarType::Single), d_(v) {}
  Variant(double v) : type_(VarType::Double), d_(v) {}
  Variant(std::string s) : type_(VarType::String), s_(std::move(s)) {}
  Variant(const char* s) : type_(VarType::String), s_(s) {}

  static Variant Null() { Variant v; v.type_ = VarType::Null; return v; }
  // Currency: the amount times 10000, a whole number.
  static Variant Currency(int64_t scaled) { Variant v; v.type_ = VarType::Currency; v.i_ = scaled; return v; }
  static Variant CurrencyFromDouble(double amount);
  // Date: an OLE serial (days since 1899-12-30, the fraction the time of day).
  static Variant Date(double serial) { Variant v; v.type_ = VarType::Date; v.d_ = serial; return v; }

  VarType type() const { return type_; }
  bool isEmpty() const { return type_ == VarType::Empty; }
  bool isNull() const { return type_ == VarType::Null; }
  bool isString() const { return type_ == VarType::String; }
  bool isDate() const { return type_ == VarType::Date; }
  // A number type, a Boolean, or a text that reads as a number in the current locale.
  bool isNumeric() const;
  // No value, null or the empty text.
  bool isBlank() const { return isEmpty() || isNull() || (isString() && s_.empty()); }

  // The value as a number (CDbl); no value and null count as 0, a text that is no
  // number as 0.
  double toDouble() const;
  // The value as a Boolean (CBool): non-zero numbers and the text "True" are true.
  bool toBool() const;
  int64_t currencyScaled() const;  // amount x 10000 of a number value, rounded half to even
  double dateSerial() const { return d_; }
  // The value's text as CStr gives it (locale decimal separator, general date form);
  // no value and null give "".
  std::string toText() const;
  const std::string& str() const { return s_; }
  std::string& str() { return s_; }

  friend bool operator==(const Variant& a, const Variant& b) {
    return a.type_ == b.type_ && a.i_ == b.i_ && a.d_ == b.d_ && a.s_ == b.s_;
  }

 private:
  VarType type_ = VarType::Empty;
  int64_t i_ = 0;  // Boolean, Byte, Integer, Long, Currency
  double d_ = 0;   // Single, Double, Date
  std::string s_;
};

// OLE date serials.
double DateTimeToSerial(const QDateTime& dt);
double DateToSerial(const QDate& d);
QDateTime SerialToDateTime(double serial);  // local-free: Qt::LocalTime unused, plain wall time
QDate SerialToDate(double serial);
QTime SerialToTime(double serial);

// Number and date texts in the default locale; a number with at most significantDigits
// significant digits.
std::string FormatVbNumber(double v, int significantDigits = 15);
// A currency amount (x 10000) as CStr writes it: every digit exact, at most four decimals,
// no trailing zeros.
std::string FormatVbCurrency(int64_t amountTimes10000);
std::string FormatGeneralDate(double serial);
// Reads a number in the default locale (its decimal and group separators); false when
// the text is no number.
bool ParseVbNumber(const std::string& text, double* out);

}  // namespace qve
