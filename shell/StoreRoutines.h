#pragma once
// The store's own routines behind the shell's StoreAccess: each method calls the routine
// of module db, Global or Startvariables of the same name. Routines that raise an engine
// error have it caught here and shown with the engine's description, so a failing file
// never takes the program down with it.
#include <memory>

#include "shell/StoreAccess.h"

namespace db {
class KeptKeyPool;
}

class StoreRoutines : public StoreAccess {
 public:
  void ReadRecentFile() override;
  int32_t TestOpenFile() override;
  int32_t OpenExistingDatabase() override;
  int32_t CreateNewDatabase() override;
  int32_t ChooseDatabaseFile() override;
  void CloseDatabase() override;
  void ExitProgram() override;
  void LoadUserSettings(bool digestAtHand) override;
  void LoadStartVariables() override;
  int16_t AskPIN() override;
  bool VerifyPassphrase(bool keepHash) override;

  bool DatabaseOpen() override;
  bool MainDatabaseOpen() override;
  std::string CurrentDbPath() override;
  void UsePresetDbPath(const std::string& path) override;
  uint8_t StartOption() override;
  uint8_t StartSection() override;
  uint8_t BudgetViewFlags(int budget) override;
  bool ShowHiddenNotice() override;
  int16_t IdleMinutes() override;
  int32_t PinSections() override;
  bool PinEveryAccess() override;

  StoreRoutines();
  ~StoreRoutines() override;
  bool KeepKeyPool() override;
  int32_t ReopenWithKeptKeyPool() override;
  void ForgetKeptKeyPool() override;
  void SetCurrentDbPath(const std::string& path) override;

 private:
  std::unique_ptr<db::KeptKeyPool> kept_;
};
