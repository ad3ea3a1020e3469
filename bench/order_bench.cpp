// One name joining a bucket of 5,000 rows (the binary search over the deciphered names
// and the renumbering of every row of the bucket in one transaction), against raw SQLite
// updating the same 5,000 fR1 values by rowid in one transaction, on the same file with
// the engine's settings. The raw side writes slot codes of 5,001 ranks drawn beforehand,
// a fresh set each time, so its index entries move as the join's do. The last line gives
// the ratio of the two, measured in this run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "platform/cp1252.h"
#include "platform/dao.h"
#include "store/CRY.h"
#include "store/INDICES.h"
#include "store/db.h"

#include "ratio_reporter.h"

namespace {

constexpr int kBucketRows = 5000;
constexpr int32_t kMemo = 14;
constexpr int32_t kTop = 2147483647;

// "Ma" and four letters counting up: 5,000 names of one bucket, in ascending order.
std::string NameOf(int i) {
  std::string name = "Ma";
  for (int div = 26 * 26 * 26; div > 0; div /= 26) name.push_back(static_cast<char>('a' + (i / div) % 26));
  return name;
}

struct BucketFile {
  QTemporaryDir dir;
  std::string path;
  bool ok = false;

  BucketFile() {
    const CRY::SecretText pool = CRY::RandomSecret(270);
    CRY::KeyPoolBytes.assign(pool.begin(), pool.end());
    path = qve::ToBytes(dir.filePath("Bench.qve"));
    db::CurrentDbPath = path;
    if (db::CreateDatabaseFile(path) != 0) return;
    db::MainDatabase = qve::dao::DBEngine().OpenDatabase(path);
    auto& ws = qve::dao::DBEngine().Workspaces(0);
    ws.BeginTrans();
    qve::dao::Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenDynaset);
    for (int i = 0; i < kBucketRows; ++i) {
      const std::string name = NameOf(i);
      rs.AddNew();
      rs.Fields("fSec") = qve::Variant(static_cast<uint8_t>(kMemo));
      rs.Fields("AE") = qve::Variant(int16_t{1});
      rs.Fields("fEtx") = qve::Variant(CRY::CryptField(1, qve::Variant("a memo of about forty characters of text")));
      rs.Fields("fT1") = qve::Variant(CRY::CryptField(1, qve::Variant(name)));
      rs.Fields("fR2") = qve::Variant(INDICES::SortKeyOfName(name));
      rs.Fields("fR1") = qve::Variant(INDICES::ToSlotCode(i, kBucketRows, 0, kTop).value);
      rs.Update();
    }
    rs.Close();
    ws.CommitTrans();
    ok = true;
  }
};

BucketFile& File() {
  static BucketFile file;
  return file;
}

void BM_JoinBucketOf5000(benchmark::State& state) {
  if (!File().ok) {
    state.SkipWithError("the bucket file was not made");
    return;
  }
  for (auto _ : state) {
    // A new row "Mamzz" joins: its rank, and all 5,000 rows renumbered to 5,001 slots.
    // Its own row is not written, so every iteration finds the same bucket.
    const int32_t order = INDICES::OrderIndexOfName("fT1", "fR2", "fR1", "Mamzz", "", 1, kMemo, 42);
    benchmark::DoNotOptimize(order);
  }
}
BENCHMARK(BM_JoinBucketOf5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawUpdate5000(benchmark::State& state) {
  if (!File().ok) {
    state.SkipWithError("the bucket file was not made");
    return;
  }
  sqlite3* c = nullptr;
  sqlite3_open_v2(File().path.c_str(), &c, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_exec(c, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
  sqlite3_exec(c, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  std::vector<int64_t> rowids;
  {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(c, "SELECT rowid FROM tt WHERE fSec = 14 ORDER BY fR1", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) rowids.push_back(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
  }
  if (rowids.size() != static_cast<size_t>(kBucketRows)) state.SkipWithError("the bucket is not whole");
  constexpr int kValueSets = 16;
  std::vector<std::vector<int32_t>> values(kValueSets);
  for (auto& set : values) {
    for (int i = 0; i < kBucketRows; ++i) set.push_back(INDICES::ToSlotCode(i + 1, kBucketRows + 1, 0, kTop).value);
  }
  size_t round = 0;
  sqlite3_stmt* update = nullptr;
  sqlite3_prepare_v2(c, "UPDATE tt SET fR1 = ?1 WHERE rowid = ?2", -1, &update, nullptr);
  for (auto _ : state) {
    const std::vector<int32_t>& set = values[round++ % kValueSets];
    sqlite3_exec(c, "BEGIN", nullptr, nullptr, nullptr);
    for (size_t i = 0; i < rowids.size(); ++i) {
      sqlite3_bind_int(update, 1, set[i]);
      sqlite3_bind_int64(update, 2, rowids[i]);
      sqlite3_step(update);
      sqlite3_reset(update);
    }
    if (sqlite3_exec(c, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError("commit failed");
  }
  sqlite3_finalize(update);
  sqlite3_close(c);
}
BENCHMARK(BM_RawUpdate5000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  const int code = RunWithRatios(argc, argv, [](const RatioReporter& r) {
    r.PrintRatio("join of a 5,000-row bucket / raw update of 5,000 rows", "BM_JoinBucketOf5000", "BM_RawUpdate5000", 3.0);
  });
  db::MainDatabase.Close();
  return code;
}
