#pragma once
// Order-keeping slot codes. A small whole number k (a name bucket, a rank, a priority, a
// day) is stored as a random Long inside the k-th of n equal slices of a range, so rows can
// be selected with a range test and sorted by the column while the stored numbers differ
// from row to row. Every caller passes the range 0..2147483647.
#include <cstdint>
#include <string>

namespace INDICES {

// What ToSlotCode gives: the value to store and the inclusive bounds of its slot, for a
// "Between lower And upper" test on the column.
struct SlotCode {
  int32_t value;
  int32_t upper;
  int32_t lower;
};

// A fraction 0..1 made of 31 random bits; both ends can come out.
double Random31();
// A random Long 0..2147483647.
int32_t RandomLong();

// k in slot k of n slices of low..high (k held within -(n - 1)..n - 1; a negative k takes
// the mirrored slot below zero). Reseeds the program's generator from the clock.
SlotCode ToSlotCode(int32_t k, int32_t n, int32_t low, int32_t high);
// The slot number of a stored value: value \ ((high - low) \ n), truncated toward zero.
int32_t FromSlotCode(int32_t value, int32_t n, int32_t low, int32_t high);

// The NameSortKey of a sort name: the slot code of its name bucket among 42 slots.
int32_t SortKeyOfName(const std::string& name);

}  // namespace INDICES
