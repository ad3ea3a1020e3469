#pragma once
// Conversions between dates and the store's minute and day stamps, the hour and minute
// routines of the appointment editor, and the byte forms of currency amounts and floats
// (through bit texts of "0" and "1", most significant bit first).
//
// Dates are OLE serials (days since 1899-12-30, the fraction the time of day). A routine
// that takes "a value of any type" counts it as a date when it is a date or a text that
// reads as one in the user's locale; any other value gives 0.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/variant.h"

namespace CONVERSION {

using Bytes = std::vector<uint8_t>;

// ---- minute and day stamps (minutes and days since 1997-03-20 00:00) ----

double MinutesToDate(int32_t minutes);
// Minutes from the base to the date, its time rounded down to the whole minute.
int32_t DateToMinutes(const qve::Variant& value);
inline int32_t DateToMinutes(double serial) { return DateToMinutes(qve::Variant::Date(serial)); }
// Calendar days from the base day to the date's day, held within -32768..32767.
int16_t DateToDays(const qve::Variant& value);
inline int16_t DateToDays(double serial) { return DateToDays(qve::Variant::Date(serial)); }
int32_t DayOf(int32_t minutes);
int32_t DayStartMinutes(int32_t minutes);
// Minutes since midnight of the date's time of day, rounded to the nearest (0..1440).
int32_t TimeOfDayMinutes(const qve::Variant& value);
inline int32_t TimeOfDayMinutes(double serial) { return TimeOfDayMinutes(qve::Variant::Date(serial)); }
// A universal time as local time, by the system time zone's own rules.
double UtcToLocal(double utcSerial);

// ---- hours and minutes of a stamp (the appointment editor's boxes and sliders) ----

int32_t HourOf(int32_t minutes);
int32_t MinuteOf(int32_t minutes);
std::string HourText(int32_t minutes);
std::string MinuteText(int32_t minutes);
int32_t MinuteSlot(int32_t minutes, int32_t step);
// An end a day or more after the start shows as 24:00.
int32_t EndHourOf(int32_t start, int32_t end);
std::string EndHourText(int32_t start, int32_t end);
// When end lies a day or more after start, end is moved back to the midnight that begins
// its day in the caller's variable.
int32_t EndMinuteOf(int32_t start, int32_t& end);
std::string EndMinuteText(int32_t start, int32_t& end);
int32_t EndMinuteSlot(int32_t start, int32_t& end, int32_t step);

// ---- currency and floats ----

// The 8 little-endian bytes of the 64-bit two's complement of amount x 10000.
std::string CurrencyToBytes(int64_t amountTimes10000);
// Amount x 10000 of 8 little-endian bytes; 0 for any other length.
int64_t BytesToCurrency(const Bytes& bytes);
int64_t TextToCurrency(const std::string& text);

// The IEEE 754 bit text (32 or 64 characters) of a number, the fraction cut off, not
// rounded; a non-numeric value and any magnitude below 1E-200 give all zeros.
std::string FloatToBits(const qve::Variant& value, int bits);
// The float of 4 (binary32) or 8 (binary64) little-endian bytes, as a locale text.
std::string BytesToFloatText(const Bytes& bytes);
// The same as a number; a text of any other length gives 0.
double TextToFloat(const std::string& text);

// ---- bit texts ----

std::string ByteToBits(uint8_t byte);
// The n-character bit text of 0 <= v < 2^n.
std::string NumberToBits(uint64_t v, int n);
// The bit text of a byte text read as a little-endian number: the last byte's bits first.
std::string TextToBits(const std::string& text);
// The little-endian byte text of a bit text; message 32 and "0" when its length is not a
// multiple of 8.
std::string BitsToText(const std::string& bits);
// The byte of the first 8 characters; message 33 and 0 when the length is not a multiple
// of 8.
uint8_t BitsToByte(const std::string& bits);
// Two's complement, in place; also returned.
std::string NegateBits(std::string& bits);
void NegateBytes(Bytes& bytes);

}  // namespace CONVERSION
