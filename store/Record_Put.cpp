#include "store/Record_Put.h"

#include <cmath>

#include "store/CONVERSION.h"
#include "store/dbConvert.h"

namespace Record_Put {
namespace {

constexpr size_t kMaxTextLength = 65000;
constexpr unsigned char kLongLengthMark = 255;

std::string FloatBytes(const qve::Variant& value, int bits) {
  return CONVERSION::BitsToText(CONVERSION::FloatToBits(value, bits));
}

// Up to 254 characters take one length byte; longer texts the byte 255 and two bytes of
// length (low byte first), cut to their first 65000 characters.
std::string TextBytes(const qve::Variant& value) {
  std::string text = value.toText();
  if (text.size() > kMaxTextLength) text.resize(kMaxTextLength);
  const size_t n = text.size();
  std::string out;
  if (n < kLongLengthMark) {
    out.push_back(static_cast<char>(n));
  } else {
    out.push_back(static_cast<char>(kLongLengthMark));
    out.push_back(static_cast<char>(n % 256));
    out.push_back(static_cast<char>(n / 256));
  }
  return out + text;
}

}  // namespace

std::string EncodeField(const qve::Variant& value, uint8_t code) {
  const bool blank = value.isBlank();
  std::string bytes;
  switch (code) {
    case ftBoolean:
      bytes.push_back(!blank && value.toBool() ? 1 : 0);
      break;
    case ftByte:
      bytes = blank ? std::string(1, '\0') : db::LongToBytes(value, 1);
      break;
    case ftInteger:
      bytes = db::LongToBytes(value, 2);
      break;
    case ftLong:
      bytes = db::LongToBytes(value, 4);
      break;
    case ftCurrency:
      bytes = CONVERSION::CurrencyToBytes(blank ? 0 : value.currencyScaled());
      break;
    case ftSingle:
      bytes = FloatBytes(value, 32);
      break;
    case ftDouble:
      bytes = FloatBytes(value, 64);
      break;
    case ftDoubleValue:
      bytes = FloatBytes(qve::Variant(value.toDouble()), 64);
      break;
    case ftText:
    case ftLongText:
      bytes = TextBytes(value);
      break;
    case ftTime: {
      const double v = value.toDouble();
      bytes = FloatBytes(qve::Variant(static_cast<float>(v - std::floor(v))), 32);
      break;
    }
    case ftDate:
      bytes = db::LongToBytes(qve::Variant(CONVERSION::DateToMinutes(value)), 4);
      break;
    default:
      return "";
  }
  return std::string(1, static_cast<char>(code)) + bytes;
}

}  // namespace Record_Put
