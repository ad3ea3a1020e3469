// The order index of names: the rank of a row among the rows of its name bucket.
#include <algorithm>
#include <cctype>

#include "platform/dao.h"
#include "platform/msgbox.h"
#include "platform/transaction.h"
#include "platform/vb.h"
#include "store/CRY.h"
#include "store/Global.h"
#include "store/INDICES.h"
#include "store/LanguageUS.h"
#include "store/db.h"
#include "store/dbRows.h"

namespace INDICES {
namespace {

using qve::Variant;
using qve::dao::Recordset;

constexpr int32_t kTop = 2147483647;
constexpr int32_t kNoRecordFound = 31;

// Column names go into the bucket's query text, so only plain names are taken.
const std::string& CheckedColumn(const std::string& name) {
  const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_';
  });
  if (!plain) qve::dao::Raise(qve::dao::errInvalidName, name);
  return name;
}

int32_t Slot(int32_t k, int32_t m) { return ToSlotCode(k, m, 0, kTop).value; }

int32_t LongOf(const Variant& v) { return v.isBlank() ? 0 : qve::vb::CLng(v.toDouble()); }

void MoveToPosition(Recordset& bucket, int32_t position) {
  bucket.MoveFirst();
  if (position > 0) bucket.Move(position);
}

// K(position): the folded, deciphered key of the row at that position.
std::string KeyAt(Recordset& bucket, const std::string& keyColumn, int32_t position) {
  MoveToPosition(bucket, position);
  return Global::FoldAccents(CRY::CryptField(2, bucket.Fields(keyColumn).Value()));
}

int32_t OrderAt(Recordset& bucket, const std::string& orderColumn, int32_t position) {
  MoveToPosition(bucket, position);
  return LongOf(bucket.Fields(orderColumn).Value());
}

// Rows left alone by a move keep the values of an earlier count, which after deletions
// need not lie below (or above) the slots the moved rows get. When the neighbour just
// outside the rewritten span would break the order, that side of the bucket is given the
// slots of its own positions too. Span [from, to] receives slots [lowSlot, highSlot] of m.
void KeepOuterRowsInOrder(Recordset& bucket, const std::string& orderColumn, int32_t n,
                          int32_t from, int32_t to, int32_t lowSlot, int32_t highSlot) {
  const SlotCode low = ToSlotCode(lowSlot, n, 0, kTop);
  const SlotCode high = ToSlotCode(highSlot, n, 0, kTop);
  if (from > 0 && OrderAt(bucket, orderColumn, from - 1) >= low.lower)
    RespreadOrderIndex(bucket, orderColumn, n, 0, from - 1, n, 0);
  if (to < n - 1 && OrderAt(bucket, orderColumn, to + 1) <= high.upper)
    RespreadOrderIndex(bucket, orderColumn, n, to + 1, n - 1, n, 0);
}

// The row is new to the bucket of n rows: its rank, and every row renumbered to n + 1.
int32_t JoinBucket(Recordset& bucket, const std::string& keyColumn, const std::string& orderColumn,
                   const std::string& folded, int32_t n) {
  int32_t r;
  if (folded >= KeyAt(bucket, keyColumn, n - 1)) {
    r = n;
  } else if (folded <= KeyAt(bucket, keyColumn, 0)) {
    r = 0;
  } else {
    r = FindOrderPosition(bucket, keyColumn, folded, 0, n - 1);
  }
  const int32_t result = Slot(r, n + 1);
  RespreadOrderIndex(bucket, orderColumn, r, 0, n - 1, n + 1, 0);
  return result;
}

// The row's order value as the table holds it (the caller has not written the row yet):
// from the bucket, else from the row itself; 0 when there is no such row.
int32_t CurrentOrder(Recordset& bucket, const std::string& orderColumn, int32_t pk) {
  const std::string criteria = "fPK=" + std::to_string(pk);
  bucket.FindFirst(criteria);
  if (!bucket.NoMatch()) return LongOf(bucket.Fields(orderColumn).Value());
  Recordset row = db::MainDatabase.OpenRecordset("SELECT fPK, " + orderColumn + " FROM tt WHERE " + criteria + ";",
                                                 qve::dao::dbOpenSnapshot);
  const int32_t order = row.Eof() ? 0 : LongOf(row.Fields(orderColumn).Value());
  row.Close();
  return order;
}

// The row stays in its bucket of n rows, its folded name changing from oldFolded.
int32_t MoveInBucket(Recordset& bucket, const std::string& keyColumn, const std::string& orderColumn,
                     const std::string& folded, const std::string& oldFolded, int32_t pk, int32_t n) {
  // Only letter case or accents changed: the row keeps its place, decided before the row
  // is looked for, so a row missing from its bucket is no error here.
  if (folded == oldFolded) return CurrentOrder(bucket, orderColumn, pk);
  bucket.FindFirst("fPK=" + std::to_string(pk));
  if (bucket.NoMatch()) {
    qve::MsgBox(LanguageUS::GetText(kNoRecordFound), qve::vbOKOnly);
    return 0;
  }
  const int32_t current = LongOf(bucket.Fields(orderColumn).Value());
  const int32_t p = bucket.AbsolutePosition();
  const bool forward = folded < oldFolded;
  if ((forward && p == 0) || (!forward && p == n - 1)) return current;

  if (forward) {
    if (folded >= KeyAt(bucket, keyColumn, p - 1)) return current;
    const int32_t r = folded < KeyAt(bucket, keyColumn, 0) ? 0 : FindOrderPosition(bucket, keyColumn, folded, 0, p - 1);
    const int32_t result = Slot(r, n);
    qve::dao::Transaction t;
    RespreadOrderIndex(bucket, orderColumn, r, r, p - 1, n, +1);
    KeepOuterRowsInOrder(bucket, orderColumn, n, r, p, r, p);
    t.Commit();
    return result;
  }
  if (folded <= KeyAt(bucket, keyColumn, p + 1)) return current;
  const int32_t h = folded <= KeyAt(bucket, keyColumn, n - 1)
                        ? FindOrderPosition(bucket, keyColumn, folded, p + 1, n - 1)
                        : n;
  const int32_t r = h - 1;
  const int32_t result = Slot(r, n);
  qve::dao::Transaction t;
  RespreadOrderIndex(bucket, orderColumn, r, p + 1, r, n, -1);
  KeepOuterRowsInOrder(bucket, orderColumn, n, p, r, p, r);
  t.Commit();
  return result;
}

}  // namespace

int32_t OrderIndexOfName(const std::string& keyColumn, const std::string& bucketColumn,
                         const std::string& orderColumn, const std::string& newName,
                         const std::string& oldName, int32_t pk, int32_t section,
                         int32_t nameSlots) {
  const int32_t b = Global::GetNameBucket(newName);
  const std::string folded = Global::FoldAccents(newName);
  const std::string oldFolded = Global::FoldAccents(oldName);
  const bool joins = oldName.empty() || Global::GetNameBucket(oldName) != b;

  const SlotCode slot = ToSlotCode(b, nameSlots, 0, kTop);
  const std::string& bucketName = CheckedColumn(bucketColumn);
  const std::string& orderName = CheckedColumn(orderColumn);
  const std::string sql = "SELECT fPK, AE, " + CheckedColumn(keyColumn) + ", " + bucketName + ", " + orderName +
                          " FROM tt WHERE " + bucketName + " Between " + std::to_string(slot.lower) + " And " +
                          std::to_string(slot.upper) + " And fSec=" + std::to_string(section) + " ORDER BY " +
                          orderName + ";";
  Recordset bucket = db::MainDatabase.OpenRecordset(sql, qve::dao::dbOpenDynaset);
  int32_t n = 0;
  if (bucket.RecordCount() > 0) {
    bucket.MoveLast();
    n = bucket.RecordCount();
  }
  int32_t result;
  if (n == 0) {
    result = Slot(0, 1);
  } else if (joins) {
    result = JoinBucket(bucket, keyColumn, orderColumn, folded, n);
  } else {
    result = MoveInBucket(bucket, keyColumn, orderColumn, folded, oldFolded, pk, n);
  }
  bucket.Close();
  return result;
}

int32_t FindOrderPosition(qve::dao::Recordset& bucket, const std::string& keyColumn,
                          const std::string& folded, int32_t lo, int32_t hi) {
  if (hi - lo <= 1) return hi;
  for (;;) {
    const int32_t mid = lo + (hi - lo) / 2;
    const std::string key = KeyAt(bucket, keyColumn, mid);
    if (folded < key) {
      hi = mid;
      if (mid - lo == 1) return mid;
    } else if (folded == key) {
      return mid;
    } else {
      lo = mid;
      if (hi - mid <= 1) return mid + 1;
    }
  }
}

void RespreadOrderIndex(qve::dao::Recordset& bucket, const std::string& orderColumn, int32_t r,
                        int32_t first, int32_t last, int32_t m, int32_t d) {
  if (first > last) return;
  qve::dao::Transaction t;
  MoveToPosition(bucket, first);
  for (int32_t i = first; i <= last; ++i) {
    const int32_t s = d != 0 ? i + d : (i < r ? i : i + 1);
    db::EditRowMarked(bucket);
    bucket.Fields(orderColumn) = Variant(Slot(s, m));
    bucket.Update();
    bucket.MoveNext();
  }
  t.Commit();
}

}  // namespace INDICES
