// Importing a Palm address file of 5,000 contacts, against storing the same 5,000
// contacts through the address record's own save, each into a fresh file. The last line
// gives the ratio of the two, measured in this run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "address/AddressRecord.h"
#include "importers/PalmAddressImport.h"
#include "platform/cp1252.h"
#include "platform/dao.h"
#include "platform/msgbox.h"
#include "store/CRY.h"
#include "store/db.h"

#include "ratio_reporter.h"

namespace {

constexpr int kContacts = 5000;

std::string LastName(int i) {
  std::string last;
  for (int div = 26 * 26 * 26; div > 0; div /= 26) last.push_back(static_cast<char>('a' + (i / div) % 26));
  last[0] = static_cast<char>('A' + (i * 7) % 26);
  return last;
}

void Long(std::string& out, uint32_t v) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>(v >> (8 * k)));
}
void Int(std::string& out, uint32_t v) { Long(out, 1); Long(out, v); }
void Text(std::string& out, const std::string& s) {
  Long(out, 5);
  Long(out, 0);
  out.push_back(static_cast<char>(s.size()));
  out += s;
}

// An address file of the contacts: "Last", "Pat" and a mobile number each.
std::string PalmFileBytes() {
  std::string b("\x00\x01\x42\x41", 4);
  const std::string name = "C:\\Palm\\address.dat", table = "1\n2\n3\n4\n";
  b.push_back(static_cast<char>(name.size()));
  b += name;
  b.push_back(static_cast<char>(table.size()));
  b += table;
  Long(b, 0);
  Long(b, 0);  // no categories
  for (int k = 0; k < 5; ++k) Long(b, 0);
  b += std::string("\x1e\x00", 2);
  for (int k = 0; k < 30; ++k) b += std::string("\x01\x00", 2);
  Long(b, kContacts * 30);
  for (int i = 0; i < kContacts; ++i) {
    Int(b, static_cast<uint32_t>(i + 1));
    Int(b, 0);
    Int(b, 0);
    Text(b, LastName(i));
    Text(b, "Pat");
    Text(b, "");
    Text(b, "");
    Int(b, 7);
    Text(b, "555-" + std::to_string(1000 + i));
    for (int k = 0; k < 4; ++k) {
      Int(b, 0);
      Text(b, "");
    }
    for (int k = 0; k < 6; ++k) Text(b, "");
    Long(b, 6);
    Long(b, 0);
    Int(b, 0);
    for (int k = 0; k < 4; ++k) Text(b, "");
    Int(b, 1);
  }
  return b;
}

struct Bench {
  QTemporaryDir dir;
  std::string palmPath;
  int files = 0;

  Bench() {
    const std::string pool = CRY::RandomBytes(270);
    CRY::KeyPoolBytes.assign(pool.begin(), pool.end());
    palmPath = dir.filePath("address.dat").toStdString();
    QFile out(QString::fromStdString(palmPath));
    if (out.open(QIODevice::WriteOnly)) {
      const std::string bytes = PalmFileBytes();
      out.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    qve::SetMsgBoxHandler([](const std::string&, int, const std::string&) { return 1; });
  }
  // A fresh, empty file opened as the main database.
  bool FreshFile() {
    if (files > 0) db::MainDatabase.Close();
    const std::string path = qve::ToBytes(dir.filePath(QString("B%1.qve").arg(++files)));
    db::CurrentDbPath = path;
    if (db::CreateDatabaseFile(path) != 0) return false;
    db::MainDatabase = qve::dao::DBEngine().OpenDatabase(path);
    return true;
  }
};

Bench& B() {
  static Bench bench;
  return bench;
}

void BM_ImportPalmAddresses(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    if (!B().FreshFile()) state.SkipWithError("no file");
    state.ResumeTiming();
    ImportPalm::ImportAddressFile(B().palmPath, {});
  }
}
BENCHMARK(BM_ImportPalmAddresses)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_SaveContacts(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    if (!B().FreshFile()) state.SkipWithError("no file");
    state.ResumeTiming();
    for (int i = 0; i < kContacts; ++i) {
      Address::AddressRecord record;
      Address::ContactEditorValues v;
      v.text[Address::fLastName] = LastName(i);
      v.text[Address::fFirstName] = "Pat";
      v.text[Address::fCom1] = "555-" + std::to_string(1000 + i);
      v.comLabel[0] = 8;
      v.fileAs = LastName(i) + ", Pat";
      record.SaveRecord(v);
    }
  }
}
BENCHMARK(BM_SaveContacts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int code = RunWithRatios(argc, argv, [](const RatioReporter& r) {
    r.PrintRatio("importing 5,000 Palm addresses / saving 5,000 contacts", "BM_ImportPalmAddresses",
                 "BM_SaveContacts", 1.3);
  });
  if (B().files > 0) db::MainDatabase.Close();
  return code;
}
