#pragma once
// The key rows, the system row and the user rows of a database file.
//
// Section 1 holds the key pool sealed under the master secret (fSub 1), a second sealed
// copy from which that row is restored (fSub 2) and the system information with the
// file's format version (fSub 3). Each user has a row in section 2 (fSub = the user's
// number) holding the user record sealed under the user's passphrase hash, and a
// passphrase verifier in fT3. The passphrase itself is never stored: the routines work on
// db::EnteredPassphraseHash (store/Session.h).
//
// Every routine opens the file at db::CurrentDbPath by itself and releases its handles.
// Integer results are 0 for success, else the engine's error number or the negative
// number of a message.
#include <cstdint>
#include <string>

#include "store/CRY.h"

namespace db {

// The logged-in user.
struct UserInfo {
  int32_t RowId = 0;          // fPK of the user's row
  uint8_t Number = 0;         // the user's number, fSub of the row
  CRY::SecretText CheckHash;  // CRY::HashSHA1x47 of the passphrase hash (20 bytes)
  // The master secret: sealed under the passphrase hash after a file was created, in
  // clear from FindUser until CheckDatabase has unsealed the key pool, empty after that.
  CRY::SecretText MasterSecret;
  bool ShowHiddenNotice = false;  // the user is told that private records are hidden
  bool Flag4 = false;
  int32_t Value5 = 0;
  std::string UserName;
};

// The system information stored in the system row.
struct SystemInfo {
  int16_t FormatVersion = 0;
};

// The format version of every file this program makes; a newer one is refused.
constexpr int16_t kFormatVersion = 201;

extern UserInfo CurrentUser;
// The open file's format version.
extern int16_t FormatVersion;

// Makes the key pool and the master secret of a new file, writes the two key rows and the
// first user ("Admin", number 0) under EnteredPassphraseHash, loads CRY::KeyPoolBytes and
// CurrentUser, and resets the user settings with EnteredPassphraseDigest. 0 or the error
// number; a key pool that fails its self-test ends the program.
int32_t CreateKeyRecords();

// Finds the user that EnteredPassphraseHash opens and unseals the key pool into
// CRY::KeyPoolBytes, restoring the key-pool row from its copy when it is missing or does
// not open. 0, the error number, or -85 for a wrong passphrase. The file or its table not
// opening shows "Fatal Error #102"; the copy missing (105) or not opening (106) ends the
// program.
int32_t CheckDatabase();

// Loads CurrentUser from the first user row that EnteredPassphraseHash opens: 0, or -85
// when none does (CurrentUser is then left as it was). A file without user rows shows
// message 96 and ends the program.
int32_t FindUser();

// Writes the user's row in one transaction: added when the user's number has none yet
// (u.RowId then receives its fPK), else edited. 0 or the error number; on failure the row
// and u are left as they were.
int32_t WriteUserRecord(UserInfo& u);

// The initial system information of a new file.
void NewSystemInfo(SystemInfo& info);
// Writes FormatVersion into the system row (the key pool must be loaded). 0 or the error
// number.
int32_t WriteSystemInfo();
// Loads FormatVersion from the system row. A missing row, or one that does not decode, is
// written again with the initial values. 0 or the error number.
int32_t ReadSystemInfo();

// The PassphraseVerifier of a passphrase hash: one 24-byte block of the verifier cipher
// followed by 0 to 5 random bytes.
std::string PassphraseVerifier(std::string_view passphraseHash);
// The user's FieldRecord: the fields 0 to 6, all written.
std::string BuildUserRecord(const UserInfo& u);

}  // namespace db
