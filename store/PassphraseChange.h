#pragma once
// Changing the master passphrase of the open file: the master secret is sealed again
// under the new passphrase's hash, the user row gets a new verifier, and the PIN settings
// go back to their defaults derived from the new passphrase.
#include <cstdint>

namespace db {

enum class PassphraseChangeResult : int16_t {
  Changed = 0,       // the file now opens with the new passphrase only
  NotConfirmed = 1,  // the current passphrase was wrong or its entry cancelled
  Failed = 2,        // message 124 shown; the file still opens with the old passphrase
};

// Asks for the current passphrase (a wrong one shows message 85), then for the new one
// twice under the quality check, and writes the user row and the reset PIN settings in
// one transaction. Any failure after the current passphrase was confirmed (the user row
// not found, the new entry cancelled, an engine error) leaves the file and the PIN
// settings as they were and shows message 124. The passphrase texts, their hashes and
// digests and every copy of the master secret are wiped on every way out.
PassphraseChangeResult ChangePassphrase();

}  // namespace db
