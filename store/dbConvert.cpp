#include "store/dbConvert.h"

#include <cmath>

#include "platform/vb.h"
#include "store/CONVERSION.h"

namespace db {

std::string LongToBytes(const qve::Variant& value, int n) {
  const double v = value.toDouble();
  // Splitting in floating point keeps every byte exact and never overflows.
  double magnitude = qve::vb::RoundHalfEven(std::fabs(v));
  if (!std::isfinite(magnitude)) magnitude = 0;
  std::vector<uint8_t> bytes;
  for (int i = 0; i < n; ++i) {
    bytes.push_back(static_cast<uint8_t>(std::fmod(magnitude, 256.0)));
    magnitude = std::floor(magnitude / 256.0);
  }
  if (v < 0) CONVERSION::NegateBytes(bytes);
  return std::string(bytes.begin(), bytes.end());
}

int32_t BytesToLong(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return 0;
  std::vector<uint8_t> a = bytes;
  const bool negative = (a.back() & 0x80) != 0;
  if (negative) CONVERSION::NegateBytes(a);
  uint64_t magnitude = 0;
  for (size_t i = a.size(); i-- > 0;) magnitude = magnitude * 256 + a[i];
  // Modular arithmetic: exact for 1..4 bytes, where -2^31 has the magnitude 2^31.
  return static_cast<int32_t>(static_cast<uint32_t>(negative ? uint64_t{0} - magnitude : magnitude));
}

int32_t TextToLong(const std::string& text) {
  if (text.empty() || text.size() > 4) return 0;
  return BytesToLong(std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace db
