#include "budget/BudgetBalance.h"

#include <cmath>
#include <limits>

#include "budget/BudgetRecord.h"
#include "platform/dao.h"
#include "store/CALENDAR.h"
#include "store/db.h"

namespace BudgetBalance {

namespace {

constexpr int kDateCodeKind = 2;

Money::Currency Saturated(bool positive) {
  return Money::Currency::FromScaled(positive ? std::numeric_limits<int64_t>::max()
                                              : std::numeric_limits<int64_t>::min());
}

int32_t LongOf(const qve::Variant& v) { return v.isBlank() ? 0 : static_cast<int32_t>(std::lround(v.toDouble())); }

}  // namespace

Money::Currency Add(Money::Currency a, Money::Currency b) {
  if (auto sum = Money::CheckedAdd(a, b)) return *sum;
  return Saturated(b.scaled > 0);
}

Money::Currency Subtract(Money::Currency a, Money::Currency b) {
  if (auto difference = Money::CheckedSubtract(a, b)) return *difference;
  return Saturated(b.scaled < 0);
}

std::string Query(int32_t section, int32_t lo, int32_t hi) {
  return "SELECT [fR1] Mod 4 AS CDBW, fT1, fG1 FROM tt WHERE ((fR3 Between " + std::to_string(lo) + " And " +
         std::to_string(hi) + ") AND (fSec=" + std::to_string(section) + "));";
}

int32_t LowerCode(const QDate& from, const QDate& firstPickerDay) {
  const QDate day = from <= firstPickerDay ? BudgetRecord::kFirstStorableDate : from;
  return CALENDAR::DateToSlotCode(qve::DateToSerial(day), kDateCodeKind).lower;
}

int32_t UpperCode(const QDate& to) {
  const QDate day = to > BudgetRecord::kLastStorableDate ? BudgetRecord::kLastStorableDate : to;
  return CALENDAR::DateToSlotCode(qve::DateToSerial(day), kDateCodeKind).upper;
}

void Reset(Totals& totals, std::vector<Position> positions) {
  totals.positions = std::move(positions);
  totals.sums.assign(totals.positions.size(), {});
  totals.total = {};
}

void AddAmount(Totals& totals, int x, int32_t category, Money::Currency amount) {
  if (x < 0 || x > 3 || totals.positions.empty()) return;
  size_t k = totals.positions.size();
  size_t unfiled = totals.positions.size() - 1;
  for (size_t i = 0; i < totals.positions.size(); ++i) {
    if (totals.positions[i].category == category) {
      k = i;
      break;
    }
  }
  if (k == totals.positions.size()) {
    for (size_t i = 0; i < totals.positions.size(); ++i) {
      if (totals.positions[i].category == 0) {
        unfiled = i;
        break;
      }
    }
    k = unfiled;
  }
  const auto slot = static_cast<size_t>(x);
  totals.sums[k][slot] = Add(totals.sums[k][slot], amount);
  totals.total[slot] = Add(totals.total[slot], amount);
}

void SumPeriod(Totals& totals, int32_t section, int32_t lo, int32_t hi) {
  if (!db::MainDatabase.IsOpen()) return;  // no file open: nothing to sum
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset(Query(section, lo, hi), qve::dao::dbOpenSnapshot);
  for (; !rs.Eof(); rs.MoveNext()) {
    const int32_t g = LongOf(rs.Fields("fG1").Value());
    const int x = LongOf(rs.Fields("CDBW").Value());
    AddAmount(totals, x, g, BudgetRecord::DecryptAmount(rs.Fields("fT1").Value().str()));
  }
  rs.Close();
}

}  // namespace BudgetBalance
