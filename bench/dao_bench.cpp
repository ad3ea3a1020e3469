// The engine's recordsets against raw SQLite doing the same work in the same run:
// 10,000 rows of table tt added in one transaction (AddNew/Update against a prepared
// INSERT), then every row read back (a dynaset against a stepped SELECT). The ratio
// counter is the engine's time over the raw time.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <chrono>
#include <random>
#include <string>

#include "platform/cp1252.h"
#include "platform/dao.h"
#include "store/db.h"

using namespace qve;
using namespace qve::dao;

namespace {

constexpr int kRows = 10000;

struct RowValues {
  std::string etx, t1, t2, t3;
  int32_t r1, r2, r3, r4;
  int sub;
};

std::vector<RowValues> MakeRows() {
  std::mt19937 g(42);
  auto bytes = [&](size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(g());
    return s;
  };
  std::vector<RowValues> rows;
  for (int i = 0; i < kRows; ++i) {
    rows.push_back({bytes(64), bytes(24), bytes(24), bytes(24), static_cast<int32_t>(g() >> 1), static_cast<int32_t>(g() >> 1),
                    static_cast<int32_t>(g() >> 1), static_cast<int32_t>(g() >> 1), i % 3});
  }
  return rows;
}

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

struct Times {
  double add = 0, scan = 0;
};

// `source` is "tt" (a table dynaset, rows read as visited) or a SELECT (rows read at once).
Times ThroughEngine(const std::string& path, const std::vector<RowValues>& rows, const std::string& source) {
  Times t;
  Database db = DBEngine().OpenDatabase(path);
  auto start = std::chrono::steady_clock::now();
  Workspace& ws = DBEngine().Workspaces(0);
  ws.BeginTrans();
  Recordset rs = db.OpenRecordset("tt", dbOpenDynaset);
  for (const auto& r : rows) {
    rs.AddNew();
    rs.Fields("fEtx") = Variant(r.etx);
    rs.Fields("fSec") = Variant(11);
    rs.Fields("fSub") = Variant(r.sub);
    rs.Fields("fR1") = Variant(r.r1);
    rs.Fields("fR2") = Variant(r.r2);
    rs.Fields("fR3") = Variant(r.r3);
    rs.Fields("fR4") = Variant(r.r4);
    rs.Fields("fT1") = Variant(r.t1);
    rs.Fields("fT2") = Variant(r.t2);
    rs.Fields("fT3") = Variant(r.t3);
    rs.Fields("fG1") = Variant(1);
    rs.Fields("AE") = Variant(1);
    rs.Update();
  }
  ws.CommitTrans();
  rs.Close();
  t.add = Seconds(start);
  start = std::chrono::steady_clock::now();
  Recordset scan = db.OpenRecordset(source, dbOpenDynaset);
  int64_t sum = 0;
  size_t bytes = 0;
  for (; !scan.Eof(); scan.MoveNext()) {
    sum += static_cast<int64_t>(scan.Fields("fPK").Value().toDouble()) + static_cast<int64_t>(scan.Fields("fR1").Value().toDouble()) +
           static_cast<int64_t>(scan.Fields("fSec").Value().toDouble());
    bytes += scan.Fields("fEtx").Value().str().size() + scan.Fields("fT1").Value().str().size();
  }
  t.scan = Seconds(start);
  benchmark::DoNotOptimize(sum);
  benchmark::DoNotOptimize(bytes);
  return t;
}

Times ThroughSqlite(const std::string& path, const std::vector<RowValues>& rows) {
  Times t;
  std::mt19937 keys(7);
  sqlite3* db = nullptr;
  sqlite3_open_v2(QFile::encodeName(FromBytes(path)).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  auto start = std::chrono::steady_clock::now();
  sqlite3_stmt* ins = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO tt (fPK, fEtx, fSec, fSub, fR1, fR2, fR3, fR4, fT1, fT2, fT3, fG1, AE) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)",
                     -1, &ins, nullptr);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (const auto& r : rows) {
    sqlite3_bind_int64(ins, 1, static_cast<int32_t>(keys()));
    sqlite3_bind_blob(ins, 2, r.etx.data(), static_cast<int>(r.etx.size()), SQLITE_STATIC);
    sqlite3_bind_int(ins, 3, 11);
    sqlite3_bind_int(ins, 4, r.sub);
    sqlite3_bind_int(ins, 5, r.r1);
    sqlite3_bind_int(ins, 6, r.r2);
    sqlite3_bind_int(ins, 7, r.r3);
    sqlite3_bind_int(ins, 8, r.r4);
    sqlite3_bind_blob(ins, 9, r.t1.data(), static_cast<int>(r.t1.size()), SQLITE_STATIC);
    sqlite3_bind_blob(ins, 10, r.t2.data(), static_cast<int>(r.t2.size()), SQLITE_STATIC);
    sqlite3_bind_blob(ins, 11, r.t3.data(), static_cast<int>(r.t3.size()), SQLITE_STATIC);
    sqlite3_bind_int(ins, 12, 1);
    sqlite3_bind_int(ins, 13, 1);
    sqlite3_step(ins);
    sqlite3_reset(ins);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_finalize(ins);
  t.add = Seconds(start);
  start = std::chrono::steady_clock::now();
  sqlite3_stmt* sel = nullptr;
  sqlite3_prepare_v2(db, "SELECT * FROM tt ORDER BY rowid", -1, &sel, nullptr);
  int64_t sum = 0;
  size_t bytes = 0;
  while (sqlite3_step(sel) == SQLITE_ROW) {
    sum += sqlite3_column_int64(sel, 0) + sqlite3_column_int64(sel, 4) + sqlite3_column_int64(sel, 2);
    const std::string etx(static_cast<const char*>(sqlite3_column_blob(sel, 1)), static_cast<size_t>(sqlite3_column_bytes(sel, 1)));
    const std::string t1(static_cast<const char*>(sqlite3_column_blob(sel, 12)), static_cast<size_t>(sqlite3_column_bytes(sel, 12)));
    bytes += etx.size() + t1.size();
  }
  sqlite3_finalize(sel);
  t.scan = Seconds(start);
  sqlite3_close(db);
  benchmark::DoNotOptimize(sum);
  benchmark::DoNotOptimize(bytes);
  return t;
}

// Both sides in every iteration, each on a fresh file, so drift hits both alike.
void BM_AddAndScan(benchmark::State& state, const std::string& source) {
  const std::vector<RowValues> rows = MakeRows();
  QTemporaryDir dir;
  int n = 0;
  Times dao, raw;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string a = ToBytes(dir.filePath(QString("e%1.qve").arg(++n)));
    const std::string b = ToBytes(dir.filePath(QString("r%1.qve").arg(n)));
    db::CreateDatabaseFile(a);  // table tt as the store makes it
    db::CreateDatabaseFile(b);
    state.ResumeTiming();
    const Times d = ThroughEngine(a, rows, source);
    const Times r = ThroughSqlite(b, rows);
    dao.add += d.add;
    dao.scan += d.scan;
    raw.add += r.add;
    raw.scan += r.scan;
  }
  state.counters["engine_ms"] = benchmark::Counter((dao.add + dao.scan) * 1000 / state.iterations());
  state.counters["raw_ms"] = benchmark::Counter((raw.add + raw.scan) * 1000 / state.iterations());
  state.counters["ratio"] = (dao.add + dao.scan) / (raw.add + raw.scan);
  state.counters["add_ratio"] = dao.add / raw.add;
  state.counters["engine_scan_ms"] = dao.scan * 1000 / state.iterations();
  state.counters["raw_scan_ms"] = raw.scan * 1000 / state.iterations();
  state.counters["scan_ratio"] = dao.scan / raw.scan;
}

}  // namespace

BENCHMARK_CAPTURE(BM_AddAndScan, query_dynaset, std::string("SELECT * FROM tt"))->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK_CAPTURE(BM_AddAndScan, table_dynaset, std::string("tt"))->Unit(benchmark::kMillisecond)->MinTime(3);
