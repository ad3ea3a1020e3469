#pragma once
// The program's integer arithmetic, written out once: integer division "\"
// truncates, Int floors, Mod keeps the dividend's sign, CLng and CInt round halves to
// even, and True is -1 in variables.
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace qve::vb {

constexpr int16_t True = -1;
constexpr int16_t False = 0;
constexpr int16_t Bool(bool b) { return b ? True : False; }

// Round half to even, as CLng, CInt and "\" do with their operands.
inline double RoundHalfEven(double v) { return std::nearbyint(v); }  // default FE_TONEAREST

inline int32_t CLng(double v) {
  const double r = RoundHalfEven(v);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw std::overflow_error("Overflow");
  return static_cast<int32_t>(r);
}
inline int16_t CInt(double v) {
  const double r = RoundHalfEven(v);
  if (!(r >= -32768.0 && r <= 32767.0)) throw std::overflow_error("Overflow");
  return static_cast<int16_t>(r);
}

// a \ b: both operands rounded to whole numbers, then the quotient truncated.
inline int64_t IntDiv(double a, double b) {
  const int64_t x = static_cast<int64_t>(RoundHalfEven(a));
  const int64_t y = static_cast<int64_t>(RoundHalfEven(b));
  if (y == 0) throw std::domain_error("Division by zero");
  return x / y;
}

// Int(v): the largest whole number not above v.
inline double Int(double v) { return std::floor(v); }
// Fix(v): v truncated towards zero.
inline double Fix(double v) { return std::trunc(v); }

// a Mod b: operands rounded, remainder with the dividend's sign.
inline int64_t Mod(double a, double b) {
  const int64_t x = static_cast<int64_t>(RoundHalfEven(a));
  const int64_t y = static_cast<int64_t>(RoundHalfEven(b));
  if (y == 0) throw std::domain_error("Division by zero");
  return x % y;
}

}  // namespace qve::vb
