// Backing up a 50 MB database file (read, compressed, written with its trailer through
// a temporary file) against zlib's compress of the same bytes in memory, in one run.
// The ratio is the backup's time over the raw compression's.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <random>
#include <string>

#include "ratio_reporter.h"
#include "platform/cp1252.h"
#include "shell/ZLib.h"

namespace {

constexpr size_t kSize = 50u * 1024 * 1024;

// Pages of a database: an SQLite header, then rows of random cipher bytes among runs of
// repeated column bytes, so the data compresses as a real file of enciphered rows does.
const std::string& Data() {
  static const std::string data = [] {
    std::string d(kSize, '\0');
    std::memcpy(d.data(), "SQLite format 3", 16);
    std::mt19937 g(7);
    for (size_t at = 100; at + 128 <= d.size(); at += 128) {
      for (size_t i = 0; i < 64; ++i) d[at + i] = static_cast<char>(g());
      for (size_t i = 64; i < 128; ++i) d[at + i] = static_cast<char>(i & 0x0F);
    }
    return d;
  }();
  return data;
}

QTemporaryDir& Folder() {
  static QTemporaryDir dir;
  return dir;
}

void BM_Backup(benchmark::State& state) {
  const QString source = Folder().filePath("PersonalData.qve");
  {
    QFile f(source);
    f.open(QIODevice::WriteOnly);
    f.write(Data().data(), static_cast<qint64>(Data().size()));
  }
  std::string target = qve::ToBytes(Folder().filePath("PersonalData050208143015.qvz"));
  for (auto _ : state) {
    const int32_t length = ZLib::CompressFile(true, qve::ToBytes(source), target);
    if (length <= 0) state.SkipWithError("backup failed");
    benchmark::DoNotOptimize(length);
  }
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RawCompress(benchmark::State& state) {
  const std::string& d = Data();
  std::string out(compressBound(static_cast<uLong>(d.size())), '\0');
  for (auto _ : state) {
    uLongf length = static_cast<uLongf>(out.size());
    compress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(d.data()),
             static_cast<uLong>(d.size()));
    benchmark::DoNotOptimize(length);
  }
}
BENCHMARK(BM_RawCompress)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv, [](const RatioReporter& r) {
    r.PrintRatio("backup of 50 MB / zlib compress", "BM_Backup", "BM_RawCompress", 1.3);
  });
}
