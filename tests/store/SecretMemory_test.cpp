// After a file is created, opened and closed, no secret of it is left anywhere in the
// process: the test reads its own writable memory through /proc/self/mem and looks for
// every 16-byte run of the key pool, the master secret, the passphrase hash and the
// user's check hash. The test keeps no copy of them itself, only a hash of each run.
#include <QtTest>
#include <array>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "store/CRY.h"
#include "store/Exit.h"
#include "store/Session.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "support/session_fixture.h"
#include "support/test_main.h"

namespace {

constexpr size_t kRun = 16;
const std::string kPassphrase = "Memory!Scan#2024";

uint64_t RunHash(const unsigned char* p) {
  uint64_t a;
  uint64_t b;
  std::memcpy(&a, p, 8);
  std::memcpy(&b, p + 8, 8);
  uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
  return h ^ (h >> 29);
}

// Hashes of every 16-byte run of the secrets, each naming its secret. A run is hashed
// where the secret lies and nothing else of it is kept.
class Fingerprints {
 public:
  void add(const char* name, std::string_view secret) {
    const auto* p = reinterpret_cast<const unsigned char*>(secret.data());
    for (size_t i = 0; i + kRun <= secret.size(); ++i) {
      const uint64_t h = RunHash(p + i);
      runs_.emplace(h, name);
      filter_[h & kFilterMask] = true;
    }
  }
  // The names of the secrets found, with how many of their runs are still in memory.
  std::map<std::string, int> scan() const {
    std::map<std::string, int> found;
    const size_t chunk = 1 << 20;
    // The scan's own buffer is a mapping of its own, left out of the scan.
    auto* buffer = static_cast<unsigned char*>(mmap(nullptr, chunk, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    if (buffer == MAP_FAILED) return {{"(no buffer)", 1}};
    const int mem = open("/proc/self/mem", O_RDONLY);
    for (const auto& [from, to] : WritableMappings()) {
      if (from == reinterpret_cast<uintptr_t>(buffer)) continue;
      for (uintptr_t at = from; at < to;) {
        const size_t want = std::min<uintptr_t>(chunk, to - at);
        const ssize_t got = pread(mem, buffer, want, static_cast<off_t>(at));
        if (got < static_cast<ssize_t>(kRun)) break;
        for (size_t i = 0; i + kRun <= static_cast<size_t>(got); ++i) {
          const uint64_t h = RunHash(buffer + i);
          if (!filter_[h & kFilterMask]) continue;
          if (const auto hit = runs_.find(h); hit != runs_.end()) ++found[hit->second];
        }
        if (static_cast<size_t>(got) < want) break;
        at += static_cast<uintptr_t>(got) - (kRun - 1);  // runs across the chunk's end
        if (to - at < kRun) break;
      }
    }
    close(mem);
    OPENSSL_cleanse(buffer, chunk);
    munmap(buffer, chunk);
    return found;
  }
  bool empty() const { return runs_.empty(); }

 private:
  static std::vector<std::pair<uintptr_t, uintptr_t>> WritableMappings() {
    std::vector<std::pair<uintptr_t, uintptr_t>> out;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
      std::istringstream fields(line);
      std::string range;
      std::string perms;
      fields >> range >> perms;
      if (perms.size() < 2 || perms[0] != 'r' || perms[1] != 'w') continue;
      if (line.find("[vvar]") != std::string::npos || line.find("[vsyscall]") != std::string::npos) continue;
      const size_t dash = range.find('-');
      out.emplace_back(std::stoull(range.substr(0, dash), nullptr, 16), std::stoull(range.substr(dash + 1), nullptr, 16));
    }
    return out;
  }

  static constexpr uint64_t kFilterMask = (1u << 20) - 1;
  std::unordered_multimap<uint64_t, std::string> runs_;
  std::vector<bool> filter_ = std::vector<bool>(kFilterMask + 1);
};

std::string Report(const std::map<std::string, int>& found) {
  std::string text;
  for (const auto& [name, runs] : found) text += name + ": " + std::to_string(runs) + " runs; ";
  return text;
}

// Fingerprints of the open file's secrets, taken from where the program holds them.
void TakeFingerprints(Fingerprints& prints) {
  std::string_view pool(reinterpret_cast<const char*>(CRY::KeyPoolBytes.data()), CRY::KeyPoolBytes.size());
  prints.add("key pool", pool);
  CRY::SecretText hash = CRY::HashPassphrase(kPassphrase);
  prints.add("passphrase hash", hash);
  prints.add("check hash", db::CurrentUser.CheckHash);
  // The master secret is held sealed under the passphrase hash once the file is open.
  db::UserInfo u = db::CurrentUser;
  CRY::SecretText master = CRY::DecryptAesPbe(u.MasterSecret, hash);
  if (master.empty()) {
    // Opened: the clear master secret was wiped, so it is read again from the user row.
    CRY::SecretText saved = std::move(db::EnteredPassphraseHash);
    db::EnteredPassphraseHash = hash;
    db::FindUser();
    master = db::CurrentUser.MasterSecret;
    CRY::WipeString(db::CurrentUser.MasterSecret);
    CRY::WipeString(db::EnteredPassphraseHash);
    db::EnteredPassphraseHash = std::move(saved);
  }
  prints.add("master secret", master);
  CRY::WipeString(master);
  CRY::WipeString(hash);
}

}  // namespace

class SecretMemoryTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
#if defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer the writable mappings include its shadow memory (terabytes)
    // and freed blocks sit in its quarantine untouched, so the scan is neither feasible
    // nor meaningful there; the plain build runs it.
    QSKIP("the memory scan runs in the build without AddressSanitizer");
#endif
  }

  void theScanFindsWhatIsThere() {
    // A secret still held is found: the scan itself works.
    CRY::SecretText held = CRY::RandomSecret(64);
    Fingerprints prints;
    prints.add("held", held);
    QCOMPARE(prints.scan()["held"] > 0, true);
    CRY::WipeString(held);
    QVERIFY2(prints.scan().empty(), Report(prints.scan()).c_str());
  }

  void noSecretOutlivesCloseDatabase() {
    SessionFixture f;
    const std::string p = f.path("Scanned.qve");
    Fingerprints prints;

    db::CurrentDbPath = p;
    db::UsePresetDbPath = true;
    f.shell.type(kPassphrase);
    QCOMPARE(db::CreateNewDatabase(), 0);
    TakeFingerprints(prints);
    QVERIFY(prints.scan().size() > 0);  // open: the key pool is held
    Global::CloseDatabase();
    std::map<std::string, int> left = prints.scan();
    QVERIFY2(left.empty(), ("after creating: " + Report(left)).c_str());

    db::CurrentDbPath = p;
    f.shell.type(kPassphrase);
    QCOMPARE(db::OpenExistingDatabase(), 0);
    Fingerprints opened;
    TakeFingerprints(opened);
    Global::CloseDatabase();
    left = opened.scan();
    QVERIFY2(left.empty(), ("after opening: " + Report(left)).c_str());
  }
};

QVE_TEST_MAIN(SecretMemoryTest)
#include "SecretMemory_test.moc"
