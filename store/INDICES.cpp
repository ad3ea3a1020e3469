#include "store/INDICES.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/random.h"
#include "platform/vb.h"
#include "store/Global.h"

namespace INDICES {
namespace {

constexpr int32_t kNameSlots = 42;
constexpr int32_t kLongMax = 2147483647;

}  // namespace

double Random31() {
  const double a = qve::vb::Int(qve::Rnd() * 32768.0);
  const double b = qve::vb::Int(qve::Rnd() * 65536.0);
  return (a * 65536.0 + b) / 2147483647.0;
}

int32_t RandomLong() {
  // The single draw of exactly 1 would give 2^31, one past the Long range; it is held at
  // the top of the range.
  const double r = qve::vb::RoundHalfEven(Random31() * 2147483648.0);
  return static_cast<int32_t>(std::min(r, static_cast<double>(kLongMax)));
}

SlotCode ToSlotCode(int32_t k, int32_t n, int32_t low, int32_t high) {
  n = std::max(n, 1);  // every caller counts at least one slot
  const int64_t w = static_cast<int64_t>(
      std::floor((static_cast<double>(high) - static_cast<double>(low)) / n));
  const int64_t limit = n - 1;
  int64_t slot = k;
  if (std::llabs(slot) > limit) slot = slot < 0 ? -limit : limit;

  qve::Randomize();
  const int64_t sign = slot < 0 ? -1 : 1;
  const int64_t magnitude = std::llabs(slot);
  int64_t offset = static_cast<int64_t>(qve::vb::RoundHalfEven(Random31() * static_cast<double>(w)));
  offset = std::min(offset, w - 1);
  offset = std::max<int64_t>(offset, 0);

  SlotCode code;
  code.value = static_cast<int32_t>(sign * (low + magnitude * w + offset));
  if (slot >= 0) {
    code.lower = static_cast<int32_t>(low + magnitude * w);
    code.upper = static_cast<int32_t>(low + (magnitude + 1) * w - 1);
  } else {
    code.upper = static_cast<int32_t>(-(low + magnitude * w));
    code.lower = static_cast<int32_t>(-(low + (magnitude + 1) * w - 1));
  }
  return code;
}

int32_t FromSlotCode(int32_t value, int32_t n, int32_t low, int32_t high) {
  const int64_t w = qve::vb::IntDiv(static_cast<double>(high) - low, n);
  // Integer division truncates toward zero, which undoes the mirrored negative slots.
  return static_cast<int32_t>(qve::vb::IntDiv(value, static_cast<double>(w)));
}

int32_t SortKeyOfName(const std::string& name) {
  return ToSlotCode(Global::GetNameBucket(name), kNameSlots, 0, kLongMax).value;
}

}  // namespace INDICES
