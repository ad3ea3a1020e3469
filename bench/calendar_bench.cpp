// The appointments of a 42-day month grid holding 2,000 single appointments and 100
// series (daily, weekly, monthly and yearly rules), with as many appointments again in
// the months around it, against deciphering only the values of the rows the grid needs:
// the start of every row and the rule of every series. The last line gives the ratio of
// the two, measured in this run.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QTemporaryDir>
#include <random>
#include <string>
#include <vector>

#include "calendar/CALENDAR_Dates.h"
#include "calendar/CALENDAR_Period.h"
#include "calendar/CALENDAR_Redo.h"
#include "platform/cp1252.h"
#include "platform/dao.h"
#include "platform/variant.h"
#include "store/CALENDAR.h"
#include "store/CRY.h"
#include "store/Record_Put.h"
#include "store/db.h"

#include "bench_file.h"
#include "ratio_reporter.h"

namespace {

using qve::Variant;

constexpr int kSingles = 2000;
constexpr int kSeries = 100;
constexpr int kOutside = 2000;
const QDate kBase(1997, 3, 20);

int16_t DayNo(const QDate& d) { return static_cast<int16_t>(kBase.daysTo(d)); }
int32_t Stamp(const QDate& d, int minutes) { return static_cast<int32_t>(kBase.daysTo(d)) * 1440 + minutes; }
std::string Enciphered(const std::string& plain) { return CRY::CryptField(1, Variant(plain)); }
std::string TypedStart(int32_t start) { return Record_Put::EncodeField(Variant(start), ftLong); }

struct GridFile {
  QTemporaryDir dir;
  bool ok = false;
  double first = 0, last = 0;
  std::vector<Variant> starts;  // fT1 of the rows the grid selects
  std::vector<Variant> rules;   // fT3 of its series

  GridFile() {
    if (!OpenNewBenchFile(dir)) return;
    const CALENDAR::ViewPeriod grid = CALENDAR::GetViewPeriod(qve::DateToSerial(QDate(2009, 2, 15)), 3);
    first = grid.first;
    last = grid.last;
    const QDate gridFirst = qve::SerialToDate(first);
    std::mt19937 rng(20090215);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    const std::string record(120, 'x');

    auto& ws = qve::dao::DBEngine().Workspaces(0);
    ws.BeginTrans();
    qve::dao::Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenDynaset);
    auto addRow = [&](int sub, int32_t start, const std::string& t3, int32_t r4, int32_t r2) {
      rs.AddNew();
      rs.Fields("fSec") = Variant(uint8_t{12});
      rs.Fields("fSub") = Variant(static_cast<uint8_t>(sub));
      rs.Fields("AE") = Variant(int16_t{1});
      rs.Fields("fEtx") = Variant(Enciphered(record));
      const std::string t1 = Enciphered(TypedStart(start));
      rs.Fields("fT1") = Variant(t1);
      rs.Fields("fT3") = Variant(t3);
      rs.Fields("fR1") = Variant(pick(0, 2147483647));
      rs.Fields("fR2") = Variant(r2);
      rs.Fields("fR3") = Variant(CALENDAR::DateToSlotCode(qve::DateToSerial(kBase.addDays(start / 1440)), 1).value);
      rs.Fields("fR4") = Variant(r4);
      rs.Update();
      return Variant(t1);
    };
    for (int i = 0; i < kSingles + kOutside; ++i) {
      const bool inside = i < kSingles;
      // The others lie up to a year before or after the grid.
      const QDate day = inside ? gridFirst.addDays(pick(0, 41))
                               : pick(0, 1) ? gridFirst.addDays(41 + pick(1, 365)) : gridFirst.addDays(-pick(1, 365));
      const Variant t1 = addRow(pick(0, 147), Stamp(day, pick(0, 1439)), Enciphered(CRY::RandomBytes(7)), pick(0, 2147483647),
                                pick(0, 2147483647));
      if (inside) starts.push_back(t1);
    }
    for (int i = 0; i < kSeries; ++i) {
      const QDate q = gridFirst.addDays(-pick(0, 400));
      std::string rule;
      switch (i % 5) {
        case 0: rule = CALENDAR::MakeRedoString(2, 0, 0, static_cast<uint8_t>(pick(1, 3)), DayNo(q), DayNo(QDate(2050, 1, 1))); break;
        case 1: rule = CALENDAR::MakeRedoString(1, 0, static_cast<uint8_t>(pick(1, 127) << 1), 1, DayNo(q), DayNo(QDate(2050, 1, 1))); break;
        case 2: rule = CALENDAR::MakeRedoString(3, 0, 124, 0, DayNo(q), DayNo(QDate(2050, 1, 1))); break;
        case 3: rule = CALENDAR::MakeRedoString(4, 0, static_cast<uint8_t>(q.day()), 1, DayNo(q), DayNo(QDate(2050, 1, 1))); break;
        default: rule = CALENDAR::MakeRedoString(7, 0, 8 * 2 + 3, static_cast<uint8_t>(pick(1, 12)), DayNo(q), DayNo(QDate(2050, 1, 1))); break;
      }
      const std::string t3 = Enciphered(rule);
      const Variant t1 = addRow(200, Stamp(q, pick(0, 1439)), t3, CALENDAR::DateToSlotCode(qve::DateToSerial(q), 2).value,
                                CALENDAR::DateToSlotCode(qve::DateToSerial(QDate(2065, 1, 1)), 3).value);
      starts.push_back(t1);
      rules.push_back(Variant(t3));
    }
    rs.Close();
    ws.CommitTrans();
    ok = true;
  }
};

GridFile& File() {
  static GridFile file;
  return file;
}

void BM_MonthGridOccurrences(benchmark::State& state) {
  if (!File().ok) {
    state.SkipWithError("the grid file was not made");
    return;
  }
  std::vector<int32_t> pk, start;
  for (auto _ : state) {
    CALENDAR::GetAppointmentsInPeriod(File().first, File().last, pk, start);
    benchmark::DoNotOptimize(start.data());
  }
  state.counters["occurrences"] = static_cast<double>(start.size() - 1);
}
BENCHMARK(BM_MonthGridOccurrences)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecipherGridRows(benchmark::State& state) {
  if (!File().ok) {
    state.SkipWithError("the grid file was not made");
    return;
  }
  for (auto _ : state) {
    for (const Variant& v : File().starts) benchmark::DoNotOptimize(CRY::CryptField(2, v));
    for (const Variant& v : File().rules) {
      CRY::DecryptIndexedText(v);
      benchmark::DoNotOptimize(CRY::DecipheredBytes.data());
    }
  }
}
BENCHMARK(BM_DecipherGridRows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  const int code = RunWithRatios(argc, argv, [](const RatioReporter& r) {
    r.PrintRatio("month grid of 2,000 singles and 100 series / deciphering its rows", "BM_MonthGridOccurrences",
                 "BM_DecipherGridRows", 1.3);
  });
  db::MainDatabase.Close();
  return code;
}
