// Listing 10,000 contacts in the address window (the query, the two deciphered values and
// the private flag of every row, the list rows and their sort by name, and the first row
// shown), against deciphering the same 20,000 list values alone, held in memory. The last
// line gives the ratio of the two, measured in this run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>
#include <string>
#include <vector>

#include "address/AddressRecord.h"
#include "address/frmAddress.h"
#include "platform/cp1252.h"
#include "platform/dao.h"
#include "store/CRY.h"
#include "store/INDICES.h"
#include "store/db.h"

#include "bench_file.h"
#include "ratio_reporter.h"

namespace {

constexpr int kContacts = 10000;

// "Lastname, First" names spread over the alphabet, and a phone number each.
std::string NameOf(int i) {
  std::string last;
  for (int div = 26 * 26 * 26; div > 0; div /= 26) last.push_back(static_cast<char>('a' + (i / div) % 26));
  last[0] = static_cast<char>('A' + (i * 7) % 26);
  return last + ", Pat";
}

struct ContactFile {
  QTemporaryDir dir;
  std::vector<qve::Variant> listValues;  // every row's fT1 and fT2, as stored
  bool ok = false;

  ContactFile() {
    if (!OpenNewBenchFile(dir)) return;
    auto& ws = qve::dao::DBEngine().Workspaces(0);
    ws.BeginTrans();
    qve::dao::Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenDynaset);
    std::vector<qve::Variant> values(Address::kFieldCount);
    for (int i = 0; i < kContacts; ++i) {
      const std::string name = NameOf(i);
      const std::string phone = "555-" + std::to_string(1000 + i);
      values[Address::fLastName] = qve::Variant(name.substr(0, 4));
      values[Address::fFirstName] = qve::Variant("Pat");
      values[Address::fCom1] = qve::Variant(phone);
      values[Address::fComLabel1] = qve::Variant(uint8_t{8});
      values[Address::fComDisplay] = qve::Variant(uint8_t{0});
      rs.AddNew();
      rs.Fields("fSec") = qve::Variant(Address::kSection);
      rs.Fields("AE") = qve::Variant(int16_t{1});
      rs.Fields("fEtx") = qve::Variant(CRY::CryptField(1, qve::Variant(Address::BuildFieldRecord(values))));
      rs.Fields("fT1") = qve::Variant(CRY::CryptField(1, qve::Variant(name)));
      rs.Fields("fT2") = qve::Variant(CRY::CryptField(1, qve::Variant(phone + " (M)")));
      rs.Fields("fT3") = qve::Variant(Address::PrivateFlagText(false));
      rs.Fields("fG1") = qve::Variant(int16_t{0});
      rs.Fields("fR2") = qve::Variant(INDICES::SortKeyOfName(name));
      rs.Fields("fR1") = qve::Variant(INDICES::RandomLong());
      listValues.push_back(rs.Fields("fT1").Value());
      listValues.push_back(rs.Fields("fT2").Value());
      rs.Update();
    }
    rs.Close();
    ws.CommitTrans();
    ok = true;
  }
};

ContactFile& File() {
  static ContactFile file;
  return file;
}

void BM_ListContacts(benchmark::State& state) {
  if (!File().ok) {
    state.SkipWithError("the contact file was not made");
    return;
  }
  frmAddress window;
  if (window.ListSelect->topLevelItemCount() != kContacts) state.SkipWithError("not every contact is listed");
  for (auto _ : state) {
    window.showListitems();
    benchmark::DoNotOptimize(window.ListSelect->topLevelItemCount());
  }
}
BENCHMARK(BM_ListContacts)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecipherListValues(benchmark::State& state) {
  if (!File().ok) {
    state.SkipWithError("the contact file was not made");
    return;
  }
  for (auto _ : state) {
    for (const qve::Variant& v : File().listValues) benchmark::DoNotOptimize(CRY::CryptField(2, v));
  }
}
BENCHMARK(BM_DecipherListValues)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int code = RunWithRatios(argc, argv, [](const RatioReporter& r) {
    r.PrintRatio("listing 10,000 contacts / deciphering their 20,000 list values", "BM_ListContacts",
                 "BM_DecipherListValues", 1.2);
  });
  db::MainDatabase.Close();
  return code;
}
