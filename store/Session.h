#pragma once
// What the passphrase entry leaves for the routines that open or create a file. Texts are
// byte strings; the two hashes are secrets and are wiped as soon as they have served.
#include <string>

namespace db {

// CRY::HashPassphrase of the passphrase just typed (32 bytes).
extern std::string EnteredPassphraseHash;
// CRY::HashSHA1x47 of the passphrase just typed (20 bytes).
extern std::string EnteredPassphraseDigest;
// The user name saved with the most recent file.
extern std::string LastUserName;

}  // namespace db
