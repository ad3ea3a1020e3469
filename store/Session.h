#pragma once
// The life of the open database file: asking for the passphrase (at most three tries,
// with a "Stand By" pause after each failure), opening an existing file, creating a new
// one, starting the session, removing duplicate rows after an opening, and the most
// recent file in the settings. Closing the file and ending the program are in
// store/Exit.h. Texts are Windows-1252 bytes.
//
// Every secret (EnteredPassphrase, its hash and digest, the master secret) is wiped on
// every way out of an opening or a creation; a failed one wipes the key pool as well.
#include <cstdint>
#include <string>

#include "store/CRY.h"

namespace db {

// What the passphrase dialog returned at OK; wiped as soon as its hashes are made.
extern CRY::SecretText EnteredPassphrase;
// CRY::HashPassphrase of the passphrase just typed (32 bytes).
extern CRY::SecretText EnteredPassphraseHash;
// CRY::HashSHA1x47 of the passphrase just typed (20 bytes).
extern CRY::SecretText EnteredPassphraseDigest;
// The user name saved with the most recent file.
extern std::string LastUserName;
// The try counter of passphrase entry: set by each opening, raised by each retry.
extern int16_t PassphraseTry;
// When set, CreateNewDatabase takes CurrentDbPath without a file dialog; it clears it.
extern bool UsePresetDbPath;

// Results besides 0 and the engine's error numbers.
inline constexpr int32_t kPassphraseCancelled = -98;
inline constexpr int32_t kPassphraseTooShort = -40;
inline constexpr int32_t kPassphraseWrong = -85;
inline constexpr int16_t kLatestFormatVersion = 201;

// The status line while a file is checked and while the session starts.
inline constexpr const char* kCheckingDatabase = "Checking Database...";
inline constexpr const char* kCheckOkOpening = "Database Check OK. Opening...";
inline constexpr const char* kStandBy = "Stand By";

// Opens CurrentDbPath: asks for the passphrase, checks the file, refuses a newer format
// (message 94, the program ends), starts the session, removes duplicate rows and
// remembers the file. 0, or the error of the failed step; when the tries are used up
// or the last one is cancelled and no file is open, the program ends.
int32_t OpenExistingDatabase();

// Asks for a file name (unless UsePresetDbPath) and a new passphrase, builds the new
// file beside the chosen one and puts it in its place once its key rows and system row
// are written, then starts the session. 0, or the error (32755 when the file dialog was
// cancelled). A file that is replaced stays as it was until the new one is complete.
int32_t CreateNewDatabase();

// Asks for the passphrase (isNew: a new one, typed twice) and leaves its hash and digest
// in EnteredPassphraseHash and EnteredPassphraseDigest: 0; -98 cancelled; another
// error. A too-short entry is offered again with a pause while tries remain.
int32_t GetPassphrase(bool isNew);

// Shows the passphrase dialog for CurrentDbPath: 0 with EnteredPassphrase set, -98
// cancelled, -40 fewer than 8 characters.
int32_t ShowPassphraseDialog(bool isNew);

// Opens CurrentDbPath as MainDatabase, sets DatabaseOpen, enables the database menus,
// loads the user's PIN settings and the preferences, sets the show-private state and
// names the file on the start screen. Engine failures raise qve::dao::EngineError.
void StartSession();

// Wipes what an opening or a creation leaves that must not outlive it: the passphrase,
// its hash and digest, and the master secret. withKeys: the value key, the key pool and
// the deciphered bytes as well (a failed opening with no other file open, a closing).
void WipeOpeningSecrets(bool withKeys);

// Enables or disables the Edit, View and Tools menus and the toolbar's "Find" button.
void EnableDbMenus(bool enabled);

// CurrentDbPath and LastUserName from the settings, and back.
void ReadRecentFile();
void SaveRecentFile();
inline constexpr const char* kRecentFileValue =
    "HKEY_CURRENT_USER\\Software\\Zendrevo\\Quorvane\\MostRecentFiles\\1";
inline constexpr const char* kLastUserValue = "HKEY_CURRENT_USER\\Software\\Zendrevo\\Quorvane\\User\\LastUser";

// Within each section above 10, of the rows that share one fT1 text, the first in the
// table's order stays and every later one is deleted; rows with an empty fT1 stay. One
// transaction: a failure rolls back and is reported.
void RemoveDuplicateRecords();

}  // namespace db
