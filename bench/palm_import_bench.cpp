// Importing Palm files of 5,000 contacts, 5,000 memos and 5,000 appointments, each
// against storing the same records through the section's own save, each into a fresh
// file. The last lines give the ratios, measured in this run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "address/AddressRecord.h"
#include "calendar/CALENDAR_Appointment.h"
#include "importers/PalmAddressImport.h"
#include "importers/PalmDatebookImport.h"
#include "importers/PalmMemoImport.h"
#include "notes/MemoRecord.h"
#include "platform/cp1252.h"
#include "platform/dao.h"
#include "platform/msgbox.h"
#include "store/CONVERSION.h"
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

// The head of a file without categories: tag, stored name, c fields per record.
std::string Head(const std::string& tag, const std::string& name, int fields, int records) {
  std::string b = tag;
  b.push_back(static_cast<char>(name.size()));
  b += name;
  b.push_back('\0');  // no table string
  Long(b, 0);
  Long(b, 0);  // no categories
  for (int k = 0; k < 5; ++k) Long(b, 0);
  b.push_back(static_cast<char>(fields));
  b.push_back('\0');
  for (int k = 0; k < fields; ++k) b += std::string("\x01\x00", 2);
  Long(b, static_cast<uint32_t>(records * fields));
  return b;
}

std::string MemoSubject(int i) { return LastName(i) + " notes"; }

std::string MemoFileBytes() {
  std::string b = Head(std::string("\x00\x01\x50\x4d", 4), "C:\\Palm\\memopad.dat", 6, kContacts);
  for (int i = 0; i < kContacts; ++i) {
    Int(b, static_cast<uint32_t>(i + 1));
    Int(b, 0);
    Int(b, 0);
    Text(b, MemoSubject(i) + "\r\nThe body of the memo.");
    Long(b, 6);
    Long(b, 0);
    Int(b, 0);
  }
  return b;
}

// Appointments of an hour, one every 90 minutes from 2005-01-01 08:00 UTC.
constexpr uint32_t kFirstStart = 1104566400;
std::string DatebookFileBytes() {
  std::string b = Head(std::string("\x00\x01\x42\x44", 4), "C:\\Palm\\datebook.dat", 15, kContacts);
  for (int i = 0; i < kContacts; ++i) {
    const uint32_t start = kFirstStart + static_cast<uint32_t>(i) * 5400;
    Int(b, static_cast<uint32_t>(i + 1));
    Int(b, 0);
    Int(b, 0);
    Int(b, start);
    Int(b, start + 3600);
    Text(b, "Meeting");
    Int(b, 0);
    Text(b, "");
    for (int k = 0; k < 2; ++k) {
      Long(b, 6);
      Long(b, 0);
    }
    Int(b, 0);
    Long(b, 6);
    Long(b, 0);
    Int(b, 0);
    Int(b, 0);
    Long(b, 8);
    b += std::string(4, '\0');  // no exceptions, no rule
  }
  return b;
}

std::string WriteBeside(const QTemporaryDir& dir, const char* name, const std::string& bytes) {
  const std::string path = dir.filePath(name).toStdString();
  QFile out(QString::fromStdString(path));
  if (out.open(QIODevice::WriteOnly)) out.write(bytes.data(), static_cast<qint64>(bytes.size()));
  return path;
}

struct Bench {
  QTemporaryDir dir;
  std::string palmPath;
  std::string memoPath;
  std::string datebookPath;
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
    memoPath = WriteBeside(dir, "memopad.dat", MemoFileBytes());
    datebookPath = WriteBeside(dir, "datebook.dat", DatebookFileBytes());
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

void BM_ImportPalmMemos(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    if (!B().FreshFile()) state.SkipWithError("no file");
    state.ResumeTiming();
    ImportPalm::ImportMemoFile(B().memoPath, {});
  }
}
BENCHMARK(BM_ImportPalmMemos)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_SaveMemos(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    if (!B().FreshFile()) state.SkipWithError("no file");
    state.ResumeTiming();
    for (int i = 0; i < kContacts; ++i) {
      MemoRecord::MemoState memo;
      MemoRecord::FieldTable fields;
      MemoRecord::DefineFields(fields);
      MemoRecord::NewMemoDefaults(memo, 0);
      memo.Subject = MemoSubject(i);
      memo.Body = "The body of the memo.";
      MemoRecord::SaveMemo(memo, fields);
    }
  }
}
BENCHMARK(BM_SaveMemos)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ImportPalmDatebook(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    if (!B().FreshFile()) state.SkipWithError("no file");
    state.ResumeTiming();
    ImportPalm::ImportDatebookFile(B().datebookPath);
  }
}
BENCHMARK(BM_ImportPalmDatebook)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same appointments through the editor's save (in the time zone the program runs in).
void BM_SaveAppointments(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    if (!B().FreshFile()) state.SkipWithError("no file");
    state.ResumeTiming();
    for (int i = 0; i < kContacts; ++i) {
      CALENDAR::AppointmentInput in;
      in.start = CONVERSION::DateToMinutes(ImportPalm::LocalOfPalmTime(static_cast<int32_t>(kFirstStart + i * 5400)));
      in.end = in.start + 60;
      in.subject = "Meeting";
      CALENDAR::AppoIsNew = -1;
      CALENDAR::AppoFieldTable fields = CALENDAR::InitAppoFields();
      CALENDAR::SaveAppointment(in, fields);
    }
  }
}
BENCHMARK(BM_SaveAppointments)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int code = RunWithRatios(argc, argv, [](const RatioReporter& r) {
    r.PrintRatio("importing 5,000 Palm addresses / saving 5,000 contacts", "BM_ImportPalmAddresses",
                 "BM_SaveContacts", 1.3);
    r.PrintRatio("importing 5,000 Palm memos / saving 5,000 memos", "BM_ImportPalmMemos", "BM_SaveMemos", 1.3);
    r.PrintRatio("importing 5,000 Palm appointments / saving 5,000 appointments", "BM_ImportPalmDatebook",
                 "BM_SaveAppointments", 1.3);
  });
  if (B().files > 0) db::MainDatabase.Close();
  return code;
}
