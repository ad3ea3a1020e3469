#pragma once
// The balance of a budget over a period: the amounts of its transactions summed exactly
// per category and per CDBW code (0 public credit, 1 public debit, 2 private credit,
// 3 private debit), with the totals over all categories.
#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "budget/Money.h"

namespace BudgetBalance {

// One category row of the balance.
struct Position {
  int32_t category = 0;
  QString name;
};

struct Totals {
  std::vector<Position> positions;
  // sums[k][x]: the amounts of CDBW x in position k.
  std::vector<std::array<Money::Currency, 4>> sums;
  std::array<Money::Currency, 4> total{};
};

// The sum, held at the end of the currency range when it would leave it.
Money::Currency Add(Money::Currency a, Money::Currency b);
Money::Currency Subtract(Money::Currency a, Money::Currency b);

// The query of the balance between two date codes (kind 2), both included.
std::string Query(int32_t section, int32_t lo, int32_t hi);

// The date codes the balance covers for the pickers' days. A From on the first day the
// pickers offer (or earlier) reaches back to the first storable day, so that the whole
// stored range can be summed although the pickers start later.
int32_t LowerCode(const QDate& from, const QDate& firstPickerDay);
int32_t UpperCode(const QDate& to);

// Sets up empty sums for the positions.
void Reset(Totals& totals, std::vector<Position> positions);
// Adds one amount of CDBW x and category g: to the first position of that category, else
// to the position of Unfiled (0), else to the last position.
void AddAmount(Totals& totals, int x, int32_t category, Money::Currency amount);
// Sums the rows of budget `section` between the codes, reading MainDatabase.
void SumPeriod(Totals& totals, int32_t section, int32_t lo, int32_t hi);

}  // namespace BudgetBalance
