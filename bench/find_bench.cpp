// Searching 50,000 memos with the dialog "Find" (every row read from the file, its record
// deciphered and searched, the window's events processed after every row, the hits
// listed), against deciphering the same 50,000 records alone, held in memory. The last
// line gives the ratio of the two, measured in this run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <string>
#include <vector>

#include "notes/MemoRecord.h"
#include "platform/cp1252.h"
#include "platform/dao.h"
#include "shell/frmFind.h"
#include "store/CRY.h"
#include "store/INDICES.h"
#include "store/db.h"

#include "bench_file.h"
#include "ratio_reporter.h"

namespace {

constexpr int kMemos = 50000;
// One memo in this many holds the text searched.
constexpr int kHitEvery = 100;

struct MemoFile {
  QTemporaryDir dir;
  std::vector<qve::Variant> records;  // every row's fEtx, as stored
  bool ok = false;

  MemoFile() {
    if (!OpenNewBenchFile(dir)) return;
    auto& ws = qve::dao::DBEngine().Workspaces(0);
    ws.BeginTrans();
    qve::dao::Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenDynaset);
    MemoRecord::FieldTable fields;
    MemoRecord::DefineFields(fields);
    for (int i = 0; i < kMemos; ++i) {
      const std::string subject = "Memo number " + std::to_string(i);
      const std::string body = (i % kHitEvery == 0 ? "Find the needle in this one. " : "Nothing to see here. ") +
                               std::string("Some lines of text about the day, the plans and the people met.");
      fields[MemoRecord::fldUserNumber].Value = qve::Variant(uint8_t{0});
      fields[MemoRecord::fldPrivate].Value = qve::Variant(false);
      fields[MemoRecord::fldDateCreated].Value = qve::Variant::Date(45000.5);
      fields[MemoRecord::fldDateLastModified].Value = qve::Variant::Date(45001.25);
      fields[MemoRecord::fldSubject].Value = qve::Variant(subject);
      fields[MemoRecord::fldMemo].Value = qve::Variant(body);
      rs.AddNew();
      rs.Fields("fSec") = qve::Variant(MemoRecord::kSection);
      rs.Fields("AE") = qve::Variant(int16_t{1});
      rs.Fields("fEtx") = qve::Variant(CRY::CryptField(1, qve::Variant(MemoRecord::BuildRecord(fields))));
      rs.Fields("fT1") = qve::Variant(CRY::CryptField(1, qve::Variant(subject)));
      rs.Fields("fG1") = qve::Variant(int16_t{0});
      rs.Fields("fR2") = qve::Variant(INDICES::SortKeyOfName(subject));
      rs.Fields("fR1") = qve::Variant(INDICES::RandomLong());
      records.push_back(rs.Fields("fEtx").Value());
      rs.Update();
    }
    rs.Close();
    ws.CommitTrans();
    ok = true;
  }
};

MemoFile& File() {
  static MemoFile file;
  return file;
}

void BM_SearchMemos(benchmark::State& state) {
  if (!File().ok) {
    state.SkipWithError("the memo file was not made");
    return;
  }
  frmFind find;
  find.cmdDeselect_Click();
  find.PinApp[3]->setChecked(true);  // the memos
  for (auto _ : state) {
    find.LV->clear();
    find.SearchSections("NEEDLE");
    benchmark::DoNotOptimize(find.LV->topLevelItemCount());
  }
  if (find.LV->topLevelItemCount() != kMemos / kHitEvery) state.SkipWithError("not every hit was found");
}
BENCHMARK(BM_SearchMemos)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecipherRecords(benchmark::State& state) {
  if (!File().ok) {
    state.SkipWithError("the memo file was not made");
    return;
  }
  for (auto _ : state) {
    for (const qve::Variant& v : File().records) benchmark::DoNotOptimize(CRY::CryptField(2, v));
  }
}
BENCHMARK(BM_DecipherRecords)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading the 50,000 rows alone, through the query the search runs (not part of the ratio).
void BM_ReadRows(benchmark::State& state) {
  if (!File().ok) {
    state.SkipWithError("the memo file was not made");
    return;
  }
  for (auto _ : state) {
    qve::dao::Recordset rs = db::MainDatabase.OpenRecordset(frmFind::SectionQuery(3),
                                                            qve::dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) benchmark::DoNotOptimize(rs.Fields(1).Value());
    rs.Close();
  }
}
BENCHMARK(BM_ReadRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// What processing the window's events after a row costs when none are pending (not part
// of the ratio).
void BM_ProcessEvents(benchmark::State& state) {
  for (auto _ : state) QCoreApplication::processEvents();
}
BENCHMARK(BM_ProcessEvents);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int code = RunWithRatios(argc, argv, [](const RatioReporter& r) {
    r.PrintRatio("searching 50,000 memos / deciphering their 50,000 records", "BM_SearchMemos", "BM_DecipherRecords",
                 1.2);
  });
  db::MainDatabase.Close();
  return code;
}
