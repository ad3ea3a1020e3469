// The balance of a year against the raw work it cannot avoid: 20,000 transactions of one
// budget in one year, summed by category through the balance query and the amount reader,
// against deciphering the same 20,000 stored amounts alone (already in memory). The last
// line gives the ratio, measured in this same run.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QTemporaryDir>
#include <random>
#include <string>
#include <vector>

#include "budget/BudgetBalance.h"
#include "budget/BudgetRecord.h"
#include "platform/cp1252.h"
#include "platform/dao.h"
#include "store/CALENDAR.h"
#include "store/CRY.h"
#include "store/FieldTypeCode.h"
#include "store/Record_Put.h"
#include "store/db.h"

#include "bench_file.h"
#include "ratio_reporter.h"

namespace {

constexpr int kRows = 20000;
constexpr int16_t kBudget = 17;

struct Fixture {
  QTemporaryDir dir;
  std::vector<std::string> amounts;  // the stored fT1 values
  int32_t lo = 0, hi = 0;
  std::vector<BudgetBalance::Position> positions;
  bool ready = false;

  Fixture() {
    if (!OpenNewBenchFile(dir)) return;
    std::mt19937 g(7);
    qve::dao::Workspace& ws = qve::dao::DBEngine().Workspaces(0);
    ws.BeginTrans();
    qve::dao::Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenDynaset);
    for (int i = 0; i < kRows; ++i) {
      const QDate day = QDate(2024, 1, 1).addDays(static_cast<int>(g() % 366));
      const auto amount = Money::Currency::FromScaled(static_cast<int64_t>(g() % 100000000));
      const std::string plain = Record_Put::EncodeField(amount.ToVariant(), ftCurrency);
      const std::string stored = CRY::CryptField(1, qve::Variant(plain));
      amounts.push_back(stored);
      rs.AddNew();
      rs.Fields("AE") = qve::Variant(int16_t{1});
      rs.Fields("fSec") = qve::Variant(static_cast<uint8_t>(kBudget));
      rs.Fields("fG1") = qve::Variant(static_cast<int16_t>(g() % 12));
      rs.Fields("fR1") = qve::Variant(BudgetRecord::CdbwColumn(static_cast<int16_t>(g() % 4), (g() % 1000) / 1000.0));
      rs.Fields("fR3") = qve::Variant(CALENDAR::DateToSlotCode(qve::DateToSerial(day), 2).value);
      rs.Fields("fT1") = qve::Variant(stored);
      rs.Update();
    }
    rs.Close();
    ws.CommitTrans();
    for (int k = 1; k < 12; ++k) positions.push_back({k, QString("Category %1").arg(k)});
    positions.push_back({0, "Unfiled"});
    lo = BudgetBalance::LowerCode(QDate(2024, 1, 1), QDate(1925, 2, 22));
    hi = BudgetBalance::UpperCode(QDate(2024, 12, 31));
    ready = true;
  }
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void BM_BalanceOfAYear(benchmark::State& state) {
  Fixture& f = Data();
  if (!f.ready) {
    state.SkipWithError("no database");
    return;
  }
  int64_t check = 0;
  for (auto _ : state) {
    BudgetBalance::Totals totals;
    BudgetBalance::Reset(totals, f.positions);
    BudgetBalance::SumPeriod(totals, kBudget, f.lo, f.hi);
    check = totals.total[0].scaled;
    benchmark::DoNotOptimize(check);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BalanceOfAYear)->Unit(benchmark::kMillisecond);

void BM_DecipherAmountsAlone(benchmark::State& state) {
  Fixture& f = Data();
  if (!f.ready) {
    state.SkipWithError("no database");
    return;
  }
  for (auto _ : state) {
    for (const std::string& stored : f.amounts) {
      std::string plain = CRY::CryptField(2, qve::Variant(stored));
      benchmark::DoNotOptimize(plain.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_DecipherAmountsAlone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv, [](const RatioReporter& r) {
    r.PrintRatio("balance of 20,000 transactions / deciphering their amounts", "BM_BalanceOfAYear",
                 "BM_DecipherAmountsAlone", 1.2);
  });
}
