#include "shell/StoreRoutines.h"

#include <exception>
#include <functional>

#include "platform/dao.h"
#include "platform/msgbox.h"
#include "store/CRY.h"
#include "store/Exit.h"
#include "store/KeptKeyPool.h"
#include "store/Session.h"
#include "store/Startvariables.h"
#include "store/UserSettings.h"
#include "store/db.h"
#include "store/dbKeys.h"

namespace {

// The engine's description of a failure; its standard text when the engine gave none,
// so the box is never empty.
void ShowEngineError(const qve::dao::EngineError& e) {
  const std::string text = e.description.empty() ? qve::dao::ErrorDescription(e.number) : e.description;
  qve::MsgBox(text.empty() ? "Error " + std::to_string(e.number) : text, qve::vbExclamation);
}

// Runs a routine that returns an error number; an engine error it raises is shown and
// returned as its number.
int32_t ReportedNumber(const std::function<int32_t()>& routine) {
  try {
    return routine();
  } catch (const qve::dao::EngineError& e) {
    ShowEngineError(e);
    return e.number != 0 ? e.number : qve::dao::errReserved;
  }
}

void Reported(const std::function<void()>& routine) {
  try {
    routine();
  } catch (const qve::dao::EngineError& e) {
    ShowEngineError(e);
  }
}

// An opening or creation cut short by an engine error: the passphrase's traces and, with
// no file open, the key material go as they would on any other failed opening.
int32_t WipedAfterFailure(int32_t r) {
  db::WipeOpeningSecrets(db::DatabaseOpen == 0);
  return r;
}

}  // namespace

void StoreRoutines::ReadRecentFile() { db::ReadRecentFile(); }

int32_t StoreRoutines::TestOpenFile() {
  return ReportedNumber([] { return static_cast<int32_t>(db::TestOpenFile(db::CurrentDbPath)); });
}

int32_t StoreRoutines::OpenExistingDatabase() {
  const int32_t r = ReportedNumber(db::OpenExistingDatabase);
  return r == 0 ? 0 : WipedAfterFailure(r);
}

int32_t StoreRoutines::CreateNewDatabase() {
  const int32_t r = ReportedNumber(db::CreateNewDatabase);
  return r == 0 ? 0 : WipedAfterFailure(r);
}

int32_t StoreRoutines::ChooseDatabaseFile() {
  return ReportedNumber([] { return static_cast<int32_t>(db::ChooseDatabaseFile()); });
}

void StoreRoutines::CloseDatabase() { Reported(Global::CloseDatabase); }

void StoreRoutines::ExitProgram() { Global::ExitProgram(); }

void StoreRoutines::LoadUserSettings(bool digestAtHand) {
  Reported([digestAtHand] { db::LoadUserSettings(digestAtHand); });
}

void StoreRoutines::LoadStartVariables() { Reported(Startvariables::LoadStartVariables); }

int16_t StoreRoutines::AskPIN() { return db::AskPIN(); }

bool StoreRoutines::VerifyPassphrase(bool keepHash) { return db::VerifyPassphrase(keepHash); }

bool StoreRoutines::DatabaseOpen() { return db::DatabaseOpen != 0; }

bool StoreRoutines::MainDatabaseOpen() { return db::MainDatabase.IsOpen(); }

std::string StoreRoutines::CurrentDbPath() { return db::CurrentDbPath; }

void StoreRoutines::UsePresetDbPath(const std::string& path) {
  db::CurrentDbPath = path;
  db::UsePresetDbPath = true;
}

uint8_t StoreRoutines::StartOption() { return Startvariables::StartOption; }

uint8_t StoreRoutines::StartSection() { return Startvariables::StartSection; }

uint8_t StoreRoutines::BudgetViewFlags(int budget) {
  if (budget < 0 || budget >= static_cast<int>(Startvariables::BudgetViewFlags.size())) return 0;
  return Startvariables::BudgetViewFlags[static_cast<size_t>(budget)];
}

bool StoreRoutines::ShowHiddenNotice() { return db::CurrentUser.ShowHiddenNotice; }

int16_t StoreRoutines::IdleMinutes() { return Startvariables::IdleMinutes; }

int32_t StoreRoutines::PinSections() { return db::PinSections; }

bool StoreRoutines::PinEveryAccess() { return db::PinEveryAccess; }

StoreRoutines::StoreRoutines() = default;
StoreRoutines::~StoreRoutines() = default;

bool StoreRoutines::KeepKeyPool() {
  kept_ = std::make_unique<db::KeptKeyPool>();
  return kept_->Loaded();
}

int32_t StoreRoutines::ReopenWithKeptKeyPool() {
  if (!kept_) return -1;
  std::unique_ptr<db::KeptKeyPool> kept = std::move(kept_);
  return ReportedNumber([&] {
    kept->Reopen();
    return 0;
  });
}

void StoreRoutines::ForgetKeptKeyPool() { kept_.reset(); }

void StoreRoutines::SetCurrentDbPath(const std::string& path) { db::CurrentDbPath = path; }
