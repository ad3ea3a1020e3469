#pragma once
// A store for shell tests: session state set by the test, scripted answers of the PIN and
// passphrase prompts and of the opening routines, and a record of every routine called.
#include <deque>
#include <string>
#include <vector>

#include "shell/StoreAccess.h"
#include "store/ShellInterface.h"

class FakeStore : public StoreAccess {
 public:
  FakeStore() { SetStore(this); }
  ~FakeStore() override { SetStore(nullptr); }

  void ReadRecentFile() override {
    calls.push_back("ReadRecentFile");
    currentDbPath = recentPath;
  }
  int32_t TestOpenFile() override {
    calls.push_back("TestOpenFile");
    if (testOpenResult != 0) currentDbPath.clear();  // a failed test empties the path
    return testOpenResult;
  }
  int32_t OpenExistingDatabase() override {
    calls.push_back("OpenExistingDatabase");
    return Opening(openResults);
  }
  int32_t CreateNewDatabase() override {
    calls.push_back(usePresetDbPath ? "CreateNewDatabase(preset)" : "CreateNewDatabase");
    usePresetDbPath = false;
    return Opening(createResults);
  }
  int32_t ChooseDatabaseFile() override {
    calls.push_back("ChooseDatabaseFile");
    currentDbPath.clear();
    const int32_t r = Next(chooseResults, 32755);
    if (r == 0) currentDbPath = chosenPath;
    return r;
  }
  // As the store: the open section is unloaded and the start screen says so.
  void CloseDatabase() override {
    calls.push_back("CloseDatabase");
    databaseOpen = false;
    if (ShellInterface* shell = Shell()) {
      shell->UnloadActiveSection();
      shell->SetDbNameBox("   No database open");
    }
    mainDatabaseOpen = false;
  }
  void ExitProgram() override { calls.push_back("ExitProgram"); }
  void LoadUserSettings(bool digestAtHand) override {
    calls.push_back(digestAtHand ? "LoadUserSettings(True)" : "LoadUserSettings(False)");
  }
  void LoadStartVariables() override { calls.push_back("LoadStartVariables"); }
  int16_t AskPIN() override {
    calls.push_back("AskPIN");
    return static_cast<int16_t>(Next(pinAnswers, 3));
  }
  bool VerifyPassphrase(bool keepHash) override {
    calls.push_back(keepHash ? "VerifyPassphrase(True)" : "VerifyPassphrase(False)");
    return Next(passphraseAnswers, 0) != 0;
  }

  bool DatabaseOpen() override { return databaseOpen; }
  bool MainDatabaseOpen() override { return mainDatabaseOpen; }
  std::string CurrentDbPath() override { return currentDbPath; }
  void UsePresetDbPath(const std::string& path) override {
    currentDbPath = path;
    usePresetDbPath = true;
  }
  uint8_t StartOption() override { return startOption; }
  uint8_t StartSection() override { return startSection; }
  uint8_t BudgetViewFlags(int budget) override { return budgetViewFlags[budget]; }
  bool ShowHiddenNotice() override { return showHiddenNotice; }
  int16_t IdleMinutes() override { return idleMinutes; }
  int32_t PinSections() override { return pinSections; }
  bool PinEveryAccess() override { return pinEveryAccess; }

  // How many times a routine was called.
  int count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += (c == call) ? 1 : 0;
    return n;
  }
  // A file is open from now on.
  void Open(const std::string& path = "/data/Work.qve") {
    databaseOpen = true;
    mainDatabaseOpen = true;
    currentDbPath = path;
  }

  std::vector<std::string> calls;
  bool databaseOpen = false;
  bool mainDatabaseOpen = false;
  std::string currentDbPath;
  std::string recentPath;  // what the registry names as the most recent file
  bool usePresetDbPath = false;
  std::string chosenPath = "/data/Chosen.qve";
  int32_t testOpenResult = -1;
  std::deque<int32_t> openResults;    // OpenExistingDatabase; an empty queue opens
  std::deque<int32_t> createResults;  // CreateNewDatabase; an empty queue creates
  std::deque<int32_t> chooseResults;  // ChooseDatabaseFile; an empty queue cancels
  std::deque<int32_t> pinAnswers;     // an empty queue cancels
  std::deque<int32_t> passphraseAnswers;  // 1 right, 0 wrong; an empty queue is wrong
  uint8_t startOption = 0;
  uint8_t startSection = 0;
  uint8_t budgetViewFlags[3] = {7, 7, 7};
  bool showHiddenNotice = true;
  bool showPrivateAtStart = false;
  int16_t idleMinutes = 0;
  int32_t pinSections = 0;
  bool pinEveryAccess = false;

 private:
  static int32_t Next(std::deque<int32_t>& answers, int32_t otherwise) {
    if (answers.empty()) return otherwise;
    const int32_t a = answers.front();
    answers.pop_front();
    return a;
  }
  // An opening or creation that succeeds starts a session as the store does: the file
  // is open, the database menus come on, the show-private state is set and the start
  // screen names the file.
  int32_t Opening(std::deque<int32_t>& results) {
    const int32_t r = Next(results, 0);
    if (r != 0) return r;
    Open(currentDbPath.empty() ? chosenPath : currentDbPath);
    if (ShellInterface* shell = Shell()) {
      shell->EnableDbMenus(true);
      shell->SetShowPrivate(showPrivateAtStart);
      shell->SetDbNameBox(currentDbPath.substr(currentDbPath.find_last_of('/') + 1));
    }
    return r;
  }
};
