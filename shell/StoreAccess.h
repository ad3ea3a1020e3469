#pragma once
// What the shell's windows ask of the store: opening, creating and closing the file, the
// exit routine, the PIN and passphrase checks, and the session state that the main
// window reads. app/ installs the store's own routines; tests install a fake. While
// nothing is installed the shell runs with no file open: every opening fails, the PIN
// and the passphrase are refused, and Exit ends the program.
#include <cstdint>
#include <string>

class StoreAccess {
 public:
  virtual ~StoreAccess();

  // db: the most recent file, the test open, opening, creating, choosing.
  virtual void ReadRecentFile() = 0;               // sets CurrentDbPath and LastUserName
  virtual int32_t TestOpenFile() = 0;              // 0 when CurrentDbPath opens
  virtual int32_t OpenExistingDatabase() = 0;      // 0, or the error; may end the program
  virtual int32_t CreateNewDatabase() = 0;         // 0, or the error (32755 cancelled)
  virtual int32_t ChooseDatabaseFile() = 0;        // 0, or the error (32755 cancelled)
  // Global: closing the file and ending the program.
  virtual void CloseDatabase() = 0;
  virtual void ExitProgram() = 0;
  // The user's PIN settings and the preferences of the open file.
  virtual void LoadUserSettings(bool digestAtHand) = 0;
  virtual void LoadStartVariables() = 0;
  // 1 correct, 2 wrong (message shown), 3 cancelled.
  virtual int16_t AskPIN() = 0;
  // True when the typed passphrase is the current user's (a wrong one shows message 85).
  virtual bool VerifyPassphrase(bool keepHash) = 0;

  // Session state.
  virtual bool DatabaseOpen() = 0;
  virtual bool MainDatabaseOpen() = 0;             // the database object is open
  virtual std::string CurrentDbPath() = 0;         // Windows-1252 bytes
  // CurrentDbPath = path and UsePresetDbPath = True: the next creation takes that path
  // without a file dialog.
  virtual void UsePresetDbPath(const std::string& path) = 0;
  virtual uint8_t StartOption() = 0;               // 0 start screen, 1 open StartSection
  virtual uint8_t StartSection() = 0;
  virtual uint8_t BudgetViewFlags(int budget) = 0; // budget 0 to 2; bit 3 "Private"
  virtual bool ShowHiddenNotice() = 0;             // CurrentUser.ShowHiddenNotice
  virtual int16_t IdleMinutes() = 0;               // 0 = never
  virtual int32_t PinSections() = 0;
  virtual bool PinEveryAccess() = 0;

  // Repair and backup: a copy of the key pool kept across a close of the file (true
  // when one was loaded), the reopen of CurrentDbPath with it without the passphrase (0,
  // or the engine's error; the copy is wiped either way), and the copy's end.
  virtual bool KeepKeyPool() { return false; }
  virtual int32_t ReopenWithKeptKeyPool() { return -1; }
  virtual void ForgetKeptKeyPool() {}
  // A restore names the file it put in place (or "" when the exchange failed).
  virtual void SetCurrentDbPath(const std::string& path) { (void)path; }
};

// The installed store access, or the stand-in with no file open.
StoreAccess* Store();
// Installs the store access (null restores the stand-in). The caller keeps ownership.
void SetStore(StoreAccess* store);
