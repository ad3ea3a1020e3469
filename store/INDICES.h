#pragma once
// Order-keeping slot codes. A small whole number k (a name bucket, a rank, a priority, a
// day) is stored as a random Long inside the k-th of n equal slices of a range, so rows can
// be selected with a range test and sorted by the column while the stored numbers differ
// from row to row. Every caller passes the range 0..2147483647.
#include <cstdint>
#include <string>

namespace qve::dao {
class Recordset;
}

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

// The order index of a row whose sort name is new or changes, for its order column.
//
// Rows of one section whose bucket column lies in one name slot form a bucket, ranked by
// their order column; the order column holds the slot code of that rank. Names are
// compared in their folded form (Global::FoldAccents), byte by byte. A row joins the
// bucket of its new name when it is added (oldName "") or its bucket changes: every row
// of the bucket is renumbered to the new count. A row that stays in its bucket and
// moves renumbers the rows between its old and its new place. Other rows are rewritten
// through their own dynaset on db::MainDatabase, each with AE Or 2, while the caller's
// row is still unwritten; the caller then stores the result in the row and writes it.
// A row that should stay in its bucket but is not found there shows message 31 and gets
// 0. Engine errors reach the caller.
int32_t OrderIndexOfName(const std::string& keyColumn, const std::string& bucketColumn,
                         const std::string& orderColumn, const std::string& newName,
                         const std::string& oldName, int32_t pk, int32_t section,
                         int32_t nameSlots);

// The position at which the folded name belongs in the bucket, lo < position <= hi, by a
// binary search over the deciphered, folded keys; the caller has made sure that
// K(lo) <= folded <= K(hi). An equal key is placed before.
int32_t FindOrderPosition(qve::dao::Recordset& bucket, const std::string& keyColumn,
                          const std::string& folded, int32_t lo, int32_t hi);

// Rewrites the order column of the rows at positions first..last of the bucket, in one
// transaction, with slot codes of count m: slot i + d when d is not 0, else i below the
// insertion rank r and i + 1 from it on. Each row rewritten gets AE Or 2.
void RespreadOrderIndex(qve::dao::Recordset& bucket, const std::string& orderColumn, int32_t r,
                        int32_t first, int32_t last, int32_t m, int32_t d);

}  // namespace INDICES
