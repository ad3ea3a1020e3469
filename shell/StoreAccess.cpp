#include "shell/StoreAccess.h"

#include "platform/process.h"
#include "store/ShellInterface.h"

StoreAccess::~StoreAccess() = default;

namespace {

// Used until the store's routines are installed: nothing opens, nothing is unlocked.
class NoStore : public StoreAccess {
 public:
  void ReadRecentFile() override {}
  int32_t TestOpenFile() override { return -1; }
  int32_t OpenExistingDatabase() override { return kCancelled; }
  int32_t CreateNewDatabase() override { return kCancelled; }
  int32_t ChooseDatabaseFile() override { return kCancelled; }
  void CloseDatabase() override {}
  void ExitProgram() override {
    // The main window's unload calls this again; the second entry only returns.
    if (exiting_) return;
    exiting_ = true;
    if (ShellInterface* shell = Shell()) shell->UnloadMainWindow();
    qve::EndProgram(0);
    exiting_ = false;
  }
  void LoadUserSettings(bool) override {}
  void LoadStartVariables() override {}
  int16_t AskPIN() override { return 3; }
  bool VerifyPassphrase(bool) override { return false; }
  bool DatabaseOpen() override { return false; }
  bool MainDatabaseOpen() override { return false; }
  std::string CurrentDbPath() override { return ""; }
  void UsePresetDbPath(const std::string&) override {}
  uint8_t StartOption() override { return 0; }
  uint8_t StartSection() override { return 0; }
  uint8_t BudgetViewFlags(int) override { return 7; }
  bool ShowHiddenNotice() override { return true; }
  int16_t IdleMinutes() override { return 0; }
  int32_t PinSections() override { return 0; }
  bool PinEveryAccess() override { return false; }

 private:
  static constexpr int32_t kCancelled = 32755;
  bool exiting_ = false;
};

NoStore& StandIn() {
  static NoStore store;
  return store;
}

StoreAccess* g_store = nullptr;

}  // namespace

StoreAccess* Store() { return g_store != nullptr ? g_store : &StandIn(); }
void SetStore(StoreAccess* store) { g_store = store; }
